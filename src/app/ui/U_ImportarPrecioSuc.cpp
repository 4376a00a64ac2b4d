#include "app/ui/U_ImportarPrecioSuc.h"

#include "app/ui/KVR_MaestraSel.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

TImportarPrecioSuc::TImportarPrecioSuc(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TImportarPrecioSuc"));
    setWindowTitle(QStringLiteral("Sucursal Origen"));
    auto* grupo = new QGroupBox(QStringLiteral(" Copiar Precios "), this);
    EdSuc = new QLineEdit(grupo);
    EdSuc->setObjectName(QStringLiteral("EdSuc"));
    BtnBuscarSuc = new QToolButton(grupo);
    BtnBuscarSuc->setObjectName(QStringLiteral("BtnBuscarSuc"));
    BtnBuscarSuc->setText(QStringLiteral("..."));
    BtnBuscarSuc->setFocusPolicy(Qt::NoFocus);
    chkactualizar = new QCheckBox(QStringLiteral("Actualizar Precios"), grupo);
    chkactualizar->setObjectName(QStringLiteral("chkactualizar"));
    auto* fila = new QHBoxLayout;
    fila->addWidget(EdSuc);
    fila->addWidget(BtnBuscarSuc);
    auto* fg = new QFormLayout(grupo);
    fg->addRow(QStringLiteral("Sucursal Origen"), fila);
    fg->addRow(chkactualizar);
    BtnAceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    BtnAceptar->setObjectName(QStringLiteral("BtnAceptar"));
    Btncancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    Btncancelar->setObjectName(QStringLiteral("Btncancelar"));
    for (QPushButton* b : {BtnAceptar, Btncancelar})
        b->setAutoDefault(false);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(BtnAceptar);
    botones->addWidget(Btncancelar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grupo);
    l->addLayout(botones);
    EdSuc->installEventFilter(this);
    chkactualizar->installEventFilter(this);
    connect(BtnAceptar, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
    connect(Btncancelar, &QPushButton::clicked, this, [this] { reject(); });
    connect(BtnBuscarSuc, &QToolButton::clicked, this, [this] { BuscarSucursal(); });
}

void TImportarPrecioSuc::showEvent(QShowEvent* e)
{
    ActualizarPrecios = false;
    EdSuc->setFocus();
    QDialog::showEvent(e);
}

bool TImportarPrecioSuc::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        const bool intro = tecla == Qt::Key_Return || tecla == Qt::Key_Enter;
        if (tecla == Qt::Key_Escape && (o == EdSuc || o == chkactualizar)) {
            Btncancelar->setFocus();
            return true;
        }
        if (intro && o == EdSuc) {
            chkactualizar->setFocus();
            return true;
        }
        if (intro && o == chkactualizar) {
            BtnAceptar->setFocus();
            return true;
        }
        if (tecla == Qt::Key_Space && o == EdSuc) {
            BuscarSucursal();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void TImportarPrecioSuc::reject()
{
    SucIdOrigen = QStringLiteral("-1");
    QDialog::reject();
}

void TImportarPrecioSuc::BtnAceptarClick()
{
    const QString codigo = EdSuc->text().trimmed();
    SucIdOrigen = codigo.isEmpty()
        ? QString()
        : GlobalC().ConsultarCampo(codigo, QStringLiteral("SUCURSAL"), QStringLiteral("SUCID"), QStringLiteral("CODSUC")).trimmed();
    ActualizarPrecios = chkactualizar->isChecked();
    accept();
}

void TImportarPrecioSuc::BuscarSucursal()
{
    db::DataSet seleccion;
    const std::optional<QString> codigo =
        pickers::SeleccionarTabla(DatosC().BDActual, seleccion, QStringLiteral("SUCURSAL"), QStringLiteral("Sucursales"),
                                  {QStringLiteral("CODSUC"), QStringLiteral("NOMSUC")},
                                  {QStringLiteral("Código"), QStringLiteral("Nombre")});
    EdSuc->setFocus();
    if (codigo && !codigo->isEmpty())
        EdSuc->setText(*codigo);
}

} // namespace app
