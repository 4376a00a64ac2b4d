#include "masters/ui/U_SelecCodigos.h"

#include "masters/ListaCodigos.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace masters {

TSelecCodigos::TSelecCodigos(Config c, QWidget* parent) : QDialog(parent), c_(std::move(c))
{
    setObjectName(c_.clase);
    setWindowTitle(c_.caption);
    auto* grupo = new QGroupBox(c_.grupo, this);
    auto* g = new QVBoxLayout(grupo);
    auto* titulos = new QHBoxLayout;
    titulos->addWidget(new QLabel(QStringLiteral("Codigo"), grupo));
    titulos->addWidget(new QLabel(QStringLiteral("Nombre"), grupo), 1);
    g->addLayout(titulos);
    lista_ = new QListWidget(grupo);
    lista_->setObjectName(QStringLiteral("ChkListaCampos"));
    g->addWidget(lista_);
    auto* botones = new QHBoxLayout;
    if (c_.todos) {
        todos_ = new QCheckBox(QStringLiteral("Seleccionar Todos"), this);
        todos_->setObjectName(QStringLiteral("chkSelTodos"));
        connect(todos_, &QCheckBox::clicked, this, [this] { chkSelTodosClick(); });
        botones->addWidget(todos_);
    }
    botones->addStretch();
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("BtnAceptar"));
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("BtnCancelar"));
    connect(aceptar, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { BtnCancelarClick(); });
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    auto* todo = new QVBoxLayout(this);
    todo->addWidget(grupo);
    todo->addLayout(botones);
    resize(480, 420);
}

void TSelecCodigos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormShow();
}

void TSelecCodigos::FormShow()
{
    const QString actual = GlobalC().CodigoSeleccionado;
    lista_->clear();
    cantidad_ = 0;
    if (todos_)
        todos_->setChecked(false);
    db::Query& q = DatosC().QConsulTemp;
    q.reset();
    q.setSql(c_.consulta);
    q.open();
    for (; !q.eof(); q.next()) {
        const QString codigo = q.field(0).asString().trimmed();
        auto* item = new QListWidgetItem(listas::Item(codigo, c_.ancho, q.field(1).asString().trimmed(), c_.conNombre), lista_);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(listas::Contiene(actual, codigo, c_.separador) ? Qt::Checked : Qt::Unchecked);
        if (c_.anteriorYExcluidos && listas::Contiene(Excluidos, codigo, c_.separador)) {
            item->setCheckState(Qt::Unchecked);
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        }
        ++cantidad_;
    }
    q.close();
}

QString TSelecCodigos::listaMarcada() const
{
    QStringList codigos;
    for (int i = 0; i < cantidad_ && i < lista_->count(); ++i) {
        const QListWidgetItem* item = lista_->item(i);
        if (item->checkState() == Qt::Checked)
            codigos << listas::CodigoDeItem(item->text(), c_.ancho);
    }
    return listas::Unir(codigos, c_.separador, c_.separadorFinal);
}

void TSelecCodigos::BtnAceptarClick()
{
    {
        auto progreso = dialogs::current().progress(c_.progreso, cantidad_);
        progreso->setItem(QStringLiteral("Un momento por favor"));
        progreso->setPosition(cantidad_);
        GlobalC().CodigoSeleccionado = listaMarcada();
        progreso->finish();
    }
    accept();
}

void TSelecCodigos::BtnCancelarClick()
{
    if (c_.anteriorYExcluidos)
        GlobalC().CodigoSeleccionado = ValorAnterior;
    QDialog::reject();
}

void TSelecCodigos::chkSelTodosClick()
{
    // Every code the user may choose: the excluded ones stay unchecked.
    const Qt::CheckState estado = todos_ && todos_->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < lista_->count(); ++i) {
        QListWidgetItem* item = lista_->item(i);
        if (item->flags() & Qt::ItemIsEnabled)
            item->setCheckState(estado);
    }
    GlobalC().CodigoSeleccionado = listaMarcada();
}

TSelecPrefijos::TSelecPrefijos(QWidget* parent)
    : TSelecCodigos({QStringLiteral("TSelecPrefijos"), QStringLiteral("Prefijos"), QStringLiteral("Listado de Prefijos"),
                     QStringLiteral("SELECT CODPREFIJO, DESPREFIJO FROM PREFIJO ORDER BY CODPREFIJO"), 2, true,
                     QLatin1Char(','), true, true, true, QStringLiteral("Prefijos")},
                    parent)
{
}

TSelecFormaPago::TSelecFormaPago(QWidget* parent)
    : TSelecCodigos({QStringLiteral("TSelecFormaPago"), QStringLiteral("Formas de Pago"),
                     QStringLiteral("Listado de Formas de Pago"),
                     QStringLiteral("SELECT CODIGO, DESCRIP FROM FORMAPAGO ORDER BY CODIGO"), 10, false,
                     QLatin1Char(','), true, false, false, QStringLiteral("Forma de Pago ")},
                    parent)
{
}

TSelecResponsabilidades::TSelecResponsabilidades(QWidget* parent)
    : TSelecCodigos({QStringLiteral("TSelecResponsabilidades"), QStringLiteral("Responsabilidades  Fiscales"),
                     QStringLiteral("Listado de Responsabilidades"),
                     QStringLiteral("SELECT CODIGO, DESCRIPCION FROM RESPONSABILIDADFISCAL ORDER BY CODIGO"), 8, true,
                     QLatin1Char(';'), false, true, true, QStringLiteral("Responsabilidad Fiscal")},
                    parent)
{
}

} // namespace masters
