#include "masters/ui/U_SelecCodigos.h"

#include "masters/Masters.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>

namespace {

using namespace testsupport;

class SelecPrefijos : public ServicesFixture {
protected:
    void SetUp() override
    {
        masters::registrar();
        ServicesFixture::SetUp();
        qtApp();
        connectCompany();
        for (const char* c : {"10", "20"})
            insertar(QStringLiteral("PREFIJO"), QStringLiteral("CODPREFIJO"),
                     {QStringLiteral("CODPREFIJO"), QStringLiteral("DESPREFIJO")},
                     {QLatin1String(c), QStringLiteral("PREFIJO ") + QLatin1String(c)});
    }
    // The check state of each code as listed.
    QMap<QString, bool> marcados(masters::TSelecCodigos& d)
    {
        QMap<QString, bool> r;
        for (int i = 0; i < d.ChkListaCampos()->count(); ++i) {
            const QListWidgetItem* it = d.ChkListaCampos()->item(i);
            r.insert(it->text().left(2).trimmed(), it->checkState() == Qt::Checked);
        }
        return r;
    }
    bool habilitado(masters::TSelecCodigos& d, const QString& codigo)
    {
        for (int i = 0; i < d.ChkListaCampos()->count(); ++i)
            if (d.ChkListaCampos()->item(i)->text().left(2).trimmed() == codigo)
                return d.ChkListaCampos()->item(i)->flags() & Qt::ItemIsEnabled;
        return false;
    }
};

} // namespace

TEST_F(SelecPrefijos, ChecksWholeCodesAndSelectAllLeavesExclusionsOut)
{
    masters::TSelecPrefijos d;
    GlobalC().CodigoSeleccionado = QStringLiteral("10,");
    d.ValorAnterior = QStringLiteral("10,");
    d.Excluidos = QStringLiteral("20,");
    d.FormShow();
    const auto m = marcados(d);
    EXPECT_TRUE(m.value(QStringLiteral("10")));
    EXPECT_FALSE(m.value(QStringLiteral("1")));  // "1" is not in "10,"
    EXPECT_FALSE(m.value(QStringLiteral("20")));
    EXPECT_FALSE(habilitado(d, QStringLiteral("20")));

    d.chkSelTodos()->click();
    EXPECT_FALSE(marcados(d).value(QStringLiteral("20")));
    EXPECT_EQ(GlobalC().CodigoSeleccionado, QStringLiteral("00,01,1,10,MC,RC,XC,XP,"));
    // Cancel gives back the previous list.
    d.BtnCancelarClick();
    EXPECT_EQ(GlobalC().CodigoSeleccionado, QStringLiteral("10,"));

    // Nothing checked: an empty list.
    d.Excluidos.clear();
    GlobalC().CodigoSeleccionado.clear();
    d.FormShow();
    d.BtnAceptarClick();
    EXPECT_EQ(GlobalC().CodigoSeleccionado, QString());
    // Two checked: each with its comma, the last one too.
    GlobalC().CodigoSeleccionado = QStringLiteral("1,20");
    d.FormShow();
    d.BtnAceptarClick();
    EXPECT_EQ(GlobalC().CodigoSeleccionado, QStringLiteral("1,20,"));
}

// The payment-form and fiscal-responsibility pickers list their own tables and hand back the codes checked.
TEST_F(SelecPrefijos, PaymentFormsAndFiscalResponsibilitiesListTheirTables)
{
    insertar(QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")},
             {QStringLiteral("EF"), QStringLiteral("EFECTIVO")});
    {
        masters::TSelecFormaPago d;
        GlobalC().CodigoSeleccionado = QStringLiteral("EF,");
        d.FormShow();
        EXPECT_TRUE(marcados(d).value(QStringLiteral("EF")));
        d.BtnAceptarClick();
        EXPECT_EQ(GlobalC().CodigoSeleccionado, QStringLiteral("EF,"));
    }
    {
        masters::TSelecResponsabilidades d;
        GlobalC().CodigoSeleccionado.clear();
        d.FormShow();
        ASSERT_GT(d.ChkListaCampos()->count(), 0);  // the seeded "R-99-PN"
        EXPECT_TRUE(d.ChkListaCampos()->item(0)->text().startsWith(QStringLiteral("R-99-PN")));
    }
}
