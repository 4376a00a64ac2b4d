#include "masters/ui/U_TercerosServPub.h"
#include "masters/CompanerosTerceros.h"
#include "masters/ui/U_CompanerosTerceros.h"

#include "app/ui/U_GlobalM.h"
#include "masters/Masters.h"
#include "masters/ui/MastersForms.h"
#include "masters/ui/PruebaFormaTerceros.h"
#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/QtHarness.h"
#include "support/ServicesFixture.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace testsupport;
using NavSp = ui::DBNavigator;

class ServPubTerceros : public PruebaFormaTerceros {
protected:
    template <class T>
    T* hijoSp(const char* n)
    {
        return forma->findChild<T*>(QLatin1String(n));
    }
    void crear(const QString& codigo, const QString& nombre)
    {
        if (forma->vistaGrid())
            forma->btnListaClick();
        ASSERT_TRUE(forma->DBNavigator()->btnClick(NavSp::Insert));
        QTest::keyClicks(forma->EdCampo1(), codigo);
        forma->EdCampo1Exit();
        QTest::keyClicks(hijoSp<QLineEdit>("DBNombre"), nombre);
        forma->DBNombreExit();
        forma->DBNavigator()->btnClick(NavSp::Post);
    }
    void elegir(const char* lista, int item)
    {
        auto* c = hijoSp<QComboBox>(lista);
        c->setCurrentIndex(item);
        emit c->activated(item);
    }
};

bool tienePaginaSp(QTabWidget* t, const char* nombre)
{
    for (int i = 0; i < t->count(); ++i)
        if (t->widget(i)->objectName() == QLatin1String(nombre))
            return true;
    return false;
}

} // namespace

TEST_F(ServPubTerceros, TabsOnlyWithUtilityBilling)
{
    setSetting(QStringLiteral("GFACT_SERVPUB"), QStringLiteral("N"));
    abrir();
    EXPECT_FALSE(tienePaginaSp(forma->PaginaDatos(), "PagServPub"));
    EXPECT_FALSE(tienePaginaSp(forma->PaginaDatos(), "PagSUIServPub"));
    emit forma->popMenu()->aboutToShow();
    EXPECT_FALSE(forma->popMenu()->findChild<QAction*>(QStringLiteral("HistorialSuspencinReinstalacin1"))->isVisible());
    setSetting(QStringLiteral("GFACT_SERVPUB"), QStringLiteral("S"));
    forma->hide();
    forma->show();
    processEvents();
    EXPECT_TRUE(tienePaginaSp(forma->PaginaDatos(), "PagServPub"));
    EXPECT_TRUE(tienePaginaSp(forma->PaginaDatos(), "PagSUIServPub"));
    emit forma->popMenu()->aboutToShow();
    EXPECT_TRUE(forma->popMenu()->findChild<QAction*>(QStringLiteral("HistorialdeMedidor1"))->isVisible());
}

// Lists store the digit their item begins with, and only while editing; the cleaning components
// follow "Usuario Aseo" and the component setting.
TEST_F(ServPubTerceros, ListsAndCleaningComponents)
{
    setSetting(QStringLiteral("GFACT_SERVPUB"), QStringLiteral("S"));
    setSetting(QStringLiteral("GCOMPONENTEASEO"), QStringLiteral("S"));
    abrir();
    crear(QStringLiteral("96001"), QStringLiteral("SUSCRIPTOR Q"));
    db::DataSet& ds = DatosF().TTerceros;
    ASSERT_EQ(ds.field(QStringLiteral("NIT")).asString(), QStringLiteral("96001"));
    // Browsing: a choice stores nothing, and the boxes are locked.
    elegir("Cmbvivienda", 2);
    EXPECT_TRUE(ds.field(QStringLiteral("CONDICIONES_ESP")).isNull());
    EXPECT_FALSE(hijoSp<QCheckBox>("DBChkAseo")->isEnabled());

    ASSERT_TRUE(forma->DBNavigator()->btnClick(NavSp::Edit));
    elegir("Cmbvivienda", 1);  // "0- Predio sin cond. espec." stores "0"
    elegir("cmbUbicacion", 2);
    elegir("CmbInteresSocial", 0);
    hijoSp<QCheckBox>("DBChkAseo")->setChecked(true);
    EXPECT_TRUE(hijoSp<QCheckBox>("DBChkSN_ASEO1")->isEnabled());
    EXPECT_FALSE(hijoSp<QCheckBox>("dbchkLimpieza")->isEnabled());
    EXPECT_EQ(hijoSp<QCheckBox>("DBChkSN_ASEO1")->text(), QStringLiteral("Recolección"));
    hijoSp<QCheckBox>("DBChkSN_ASEO1")->setChecked(true);
    hijoSp<QCheckBox>("ChkFuentesAlternas")->setChecked(true);
    hijoSp<QCheckBox>("DBChkServDesc")->setChecked(true);
    EXPECT_TRUE(hijoSp<QLineEdit>("DBFECDESCONEC")->isEnabled());
    hijoSp<QLineEdit>("DBFECDESCONEC")->setText(QStringLiteral("31/02/2024"));
    dialogs().clear();
    forma->DBNavigator()->btnClick(NavSp::Post);
    EXPECT_TRUE(dialogs().shown(dialogs::Kind::Warning, QStringLiteral("La Fecha de Desconexión no es válida ")));
    hijoSp<QLineEdit>("DBFECDESCONEC")->setText(QStringLiteral("01/02/2024"));
    dialogs().clear();
    forma->DBNavigator()->btnClick(NavSp::Post);
    ASSERT_EQ(ds.state(), db::DataSetState::Browse) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT CONDICIONES_ESP FROM TERCEROS WHERE NIT = '96001'")).toInt(), 0);
    EXPECT_FALSE(valor(QStringLiteral("SELECT CONDICIONES_ESP FROM TERCEROS WHERE NIT = '96001'")).isNull());
    EXPECT_EQ(valor(QStringLiteral("SELECT UBICACION FROM TERCEROS WHERE NIT = '96001'")).toInt(), 2);
    EXPECT_TRUE(valor(QStringLiteral("SELECT INTERESSOCIAL FROM TERCEROS WHERE NIT = '96001'")).isNull());
    EXPECT_EQ(valor(QStringLiteral("SELECT SN_ASEO1 FROM TERCEROS WHERE NIT = '96001'")).toString(), QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("SELECT S.FUENTESALTERNAS FROM TERCEROSSELF S JOIN TERCEROS T ON T.TERID = S.TERID "
                                   "WHERE T.NIT = '96001'"))
                  .toString(),
              QStringLiteral("S"));
    // Shown again from the stored row.
    EXPECT_EQ(hijoSp<QComboBox>("cmbUbicacion")->currentIndex(), 2);
    EXPECT_EQ(hijoSp<QComboBox>("Cmbvivienda")->currentIndex(), 1);
    EXPECT_EQ(hijoSp<QLineEdit>("DBFECDESCONEC")->text(), QStringLiteral("01/02/2024"));

    // Unticking "Usuario Aseo" keeps the components and locks them.
    ASSERT_TRUE(forma->DBNavigator()->btnClick(NavSp::Edit));
    hijoSp<QCheckBox>("DBChkAseo")->setChecked(false);
    EXPECT_FALSE(hijoSp<QCheckBox>("DBChkSN_ASEO1")->isEnabled());
    forma->DBNavigator()->btnClick(NavSp::Post);
    EXPECT_EQ(valor(QStringLiteral("SELECT SN_ASEO1 FROM TERCEROS WHERE NIT = '96001'")).toString(), QStringLiteral("S"));
}

// A successful card reading fills the identification and names of the record being edited.
TEST_F(ServPubTerceros, IdCardReadingFillsTheForm)
{
    abrir();
    if (forma->vistaGrid())
        forma->btnListaClick();
    ASSERT_TRUE(forma->DBNavigator()->btnClick(NavSp::Insert));
    TGlobalC& g = GlobalC();
    const QString u = g.NombreUsuario;
    const struct {
        const char* clave;
        const char* valor;
    } leidos[] = {{"GCEDULAPUSU", "0079123456"}, {"GAPELL1PUSU", "PEREZ"}, {"GAPELL2PUSU", "GOMEZ"}, {"GNOMBRE1PUSU", "JUAN"},
                  {"GNOMBRE2PUSU", ""},          {"GRHPUSU", "O+"},       {"GCONTROLPUSU", "S"}};
    for (const auto& l : leidos)
        g.GrabarVariable(QLatin1String(l.clave) + u, QLatin1String(l.valor));
    masters::LlenarDesdeCedula(forma.get());
    db::DataSet& ds = DatosF().TTerceros;
    EXPECT_EQ(forma->EdCampo1()->text(), QStringLiteral("79123456"));
    EXPECT_EQ(ds.field(QStringLiteral("NITTRI")).asString(), QStringLiteral("79123456"));
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("JUAN  PEREZ GOMEZ"));
    EXPECT_EQ(g.LeerVariable(QStringLiteral("GCONTROLPUSU") + u), QStringLiteral("N"));
    // Without a reading nothing changes.
    ds.field(QStringLiteral("NOMBRE")).setValue(QStringLiteral("OTRO"));
    masters::LlenarDesdeCedula(forma.get());
    EXPECT_EQ(ds.field(QStringLiteral("NOMBRE")).asString(), QStringLiteral("OTRO"));
    forma->DBNavigator()->btnClick(NavSp::Cancel);
    for (const char* b : {"BtnRepMov", "BtnRepMovPro", "BtnPrint1", "btncedula"})
        EXPECT_NE(forma->findChild<QWidget*>(QLatin1String(b)), nullptr) << b;
}

// A suspension recorded while the subscriber is being edited leaves the state to the form's post,
// so that post is no conflict and the history, state and date all stay.
TEST_F(ServPubTerceros, SuspensionWhileEditingKeepsThePendingEdit)
{
    setSetting(QStringLiteral("GFACT_SERVPUB"), QStringLiteral("S"));
    abrir();
    crear(QStringLiteral("96002"), QStringLiteral("SUSCRIPTOR R"));
    db::DataSet& ds = DatosF().TTerceros;
    insertar(QStringLiteral("MOTIVODEV"), QStringLiteral("MOTIVODEVID"), {QStringLiteral("CODIGO")}, {QStringLiteral("M1")});
    ASSERT_TRUE(forma->DBNavigator()->btnClick(NavSp::Edit));
    hijoSp<QCheckBox>("DBChkServSusp")->setChecked(true);
    companeros::Suspension s;
    s.terid = ds.field(QStringLiteral("TERID")).asInt64();
    s.fecha = QDate(2026, 3, 15);
    s.motivo = QStringLiteral("M1");
    s.escribirEstado = false;
    ASSERT_TRUE(companeros::RegistrarSuspension(s).ok);
    dialogs().clear();
    forma->DBNavigator()->btnClick(NavSp::Post);
    EXPECT_EQ(ds.state(), db::DataSetState::Browse) << dialogs().dump().toStdString();
    EXPECT_EQ(valor(QStringLiteral("SELECT SN_SUSPEND FROM TERCEROS WHERE NIT = '96002'")).toString(), QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("SELECT S.FECSUSPEND FROM TERCEROSSELF S JOIN TERCEROS T ON T.TERID = S.TERID "
                                   "WHERE T.NIT = '96002'"))
                  .toDate(),
              QDate(2026, 3, 15));
    EXPECT_EQ(hijoSp<QLineEdit>("DBFECSUSPEND")->text(), QStringLiteral("15/03/2026"));
}

// Each companion window opens from its command on the form of third parties, on its third party;
// the vehicles open from their menu entry.
TEST_F(ServPubTerceros, WindowsOpenFromTheirCommands)
{
    setSetting(QStringLiteral("GFACT_SERVPUB"), QStringLiteral("S"));
    masters::registrarFormas();
    app::crearGlobalM();
    abrir();
    crear(QStringLiteral("96003"), QStringLiteral("SUSCRIPTOR S"));
    const struct {
        const char* accion;
        const char* titulo;
    } casos[] = {{"Sucursales1", "Detalle de Suc. del Tercero 96003 SUSCRIPTOR S"},
                 {"Familiares1", "Familiares de: SUSCRIPTOR S"},
                 {"EPresupuestodeVentas1", "Presupuesto de Ventas: SUSCRIPTOR S"},
                 {"LecturadeServicios1", "Lecturas de Servicios"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.accion);
        QString visto;
        onNextModal([&visto](QWidget* w) {
            visto = w->windowTitle();
            w->close();
        });
        forma->popMenu()->findChild<QAction*>(QLatin1String(c.accion))->trigger();
        EXPECT_EQ(visto, QString::fromUtf8(c.titulo));
    }
    QString visto;
    onNextModal([&visto](QWidget* w) {
        visto = w->objectName();
        w->close();
    });
    EXPECT_TRUE(GlobalM().EjecutarManejador(QStringLiteral("Vehculo1Click")));
    EXPECT_EQ(visto, QStringLiteral("TvehiculosF"));
}

TEST_F(ServPubTerceros, EnterFollowsTheUtilityTabs)
{
    setSetting(QStringLiteral("GFACT_SERVPUB"), QStringLiteral("S"));
    abrir();
    crear(QStringLiteral("96004"), QStringLiteral("SUSCRIPTOR T"));
    ASSERT_TRUE(forma->DBNavigator()->btnClick(NavSp::Edit));
    forma->PaginaDatos()->setCurrentWidget(forma->findChild<QWidget*>(QStringLiteral("PagServPub")));
    processEvents();
    const auto enter = [&](const char* desde) {
        QWidget* w = forma->findChild<QWidget*>(QLatin1String(desde));
        QKeyEvent e(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QString();
    };
    QApplication::setActiveWindow(forma.get());
    EXPECT_EQ(enter("DBChkMedidor"), QStringLiteral("DBChkServSusp"));
    hijoSp<QCheckBox>("DBChkMedidor")->setChecked(true);
    EXPECT_EQ(enter("DBChkMedidor"), QStringLiteral("DBMEDIDOR"));
    EXPECT_EQ(enter("DBChkAseo"), QStringLiteral("DBZona"));
    hijoSp<QCheckBox>("DBChkAseo")->setChecked(true);
    EXPECT_EQ(enter("DBChkAseo"), QStringLiteral("DBChkSN_ASEO2"));
    EXPECT_EQ(enter("DBChkSN_ASEO2"), QStringLiteral("dbchkLimpieza"));
    // The last field of the utility data goes on to "SARLAFT", brought to the front.
    EXPECT_EQ(enter("CmbInteresSocial"), QStringLiteral("cmbViviendaPropio"));
    EXPECT_EQ(forma->PaginaDatos()->currentWidget()->objectName(), QStringLiteral("tsSARLAFT"));
    forma->DBNavigator()->btnClick(NavSp::Cancel);
}
