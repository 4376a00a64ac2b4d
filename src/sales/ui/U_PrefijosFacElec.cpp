#include "sales/ui/U_PrefijosFacElec.h"

#include "sales/U_DatosF.h"
#include "sales/U_PrefijosFacElec.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "dialogs/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

TPrefijosFacElec::TPrefijosFacElec(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TPrefijosFacElec"));
    setWindowTitle(QStringLiteral("Prefijos FEL"));
    auto* grupo = new QGroupBox(QStringLiteral("Prefijos De Facturacion Electronica"), this);
    auto* fila = new QHBoxLayout(grupo);
    fila->addWidget(new QLabel(QStringLiteral("Prefijos"), grupo));
    EdPrefijo = new QLineEdit(grupo);
    EdPrefijo->setObjectName(QStringLiteral("EdPrefijo"));
    EdPrefijo->setMaxLength(2);
    fila->addWidget(EdPrefijo);
    btnPrefijo = new QPushButton(QStringLiteral("..."), grupo);
    btnPrefijo->setObjectName(QStringLiteral("btnPrefijo"));
    fila->addWidget(btnPrefijo);
    LbNomArt = new QLabel(grupo);
    LbNomArt->setObjectName(QStringLiteral("LbNomArt"));
    fila->addWidget(LbNomArt, 1);
    BtnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    BtnAceptar->setObjectName(QStringLiteral("BtnAceptar"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(grupo);
    l->addWidget(BtnAceptar, 0, Qt::AlignRight);
    EdPrefijo->installEventFilter(this);
    connect(btnPrefijo, &QPushButton::clicked, this, &TPrefijosFacElec::btnPrefijoClick);
    connect(BtnAceptar, &QPushButton::clicked, this, &TPrefijosFacElec::BtnAceptarClick);
}

void TPrefijosFacElec::showEvent(QShowEvent* e)
{
    EdPrefijo->clear();
    EdPrefijo->setFocus();
    QDialog::showEvent(e);
}

bool TPrefijosFacElec::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdPrefijo && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_Space) {
            btnPrefijoClick();
            return true;
        }
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            BtnAceptar->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TPrefijosFacElec::btnPrefijoClick()
{
    const auto prefijos = sales::PrefijosFacElec(GlobalC().TextoCargado(QStringLiteral("GCADPREFIJOS")));
    if (prefijos.isEmpty()) {
        dialogs::current().warning(QStringLiteral("El Usuario No Cuenta con Préfijos Permitidos Para esta Accion"));
        return;
    }
    db::DataSet lista(&DatosC().BDActual);
    for (const char* c : {"DESPREFIJO", "CODPREFIJO"}) {
        db::FieldDef f;
        f.name = QString::fromLatin1(c);
        f.type = db::FieldType::String;
        f.size = 40;
        lista.addField(f);
    }
    lista.createDataSet();
    for (const auto& p : prefijos) {
        lista.append();
        lista.field(QStringLiteral("CODPREFIJO")).setValue(p.first);
        lista.field(QStringLiteral("DESPREFIJO")).setValue(p.second);
        lista.post();
    }
    lista.first();
    QString codigo;
    if (hasDatosF() && DatosF().SeleccionarDataSet)
        codigo = DatosF().SeleccionarDataSet(lista, QStringLiteral("prefijo"),
                                             {QStringLiteral("DESPREFIJO"), QStringLiteral("CODPREFIJO")},
                                             {QStringLiteral("Nombre"), QStringLiteral("Código")});
    EdPrefijo->setFocus();
    if (!codigo.trimmed().isEmpty())
        EdPrefijo->setText(codigo.trimmed());
}

void TPrefijosFacElec::BtnAceptarClick()
{
    Resultado.clear();
    const sales::ResultadoPrefijoFacElec r = sales::AceptarPrefijoFacElec(IdFactura, EdPrefijo->text());
    if (!r.cerrar) {
        EdPrefijo->setFocus();
        return;
    }
    if (r.movida)
        Resultado = QStringLiteral("S");
    accept();
}

namespace sales {

void instalarPrefijosFacElec()
{
    InstalarDialogoPrefijosFacElec([](const QString& kardexid) {
        static QPointer<TPrefijosFacElec> dialogo;
        if (!dialogo)
            dialogo = new TPrefijosFacElec();
        dialogo->Resultado.clear();
        dialogo->IdFactura = kardexid;
        dialogo->exec();
        return dialogo->Resultado == QLatin1String("S");
    });
}

} // namespace sales
