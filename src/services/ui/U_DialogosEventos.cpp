#include "services/ui/U_DialogosEventos.h"

#include "db/Query.h"
#include "services/U_GlobalC.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace services {

TeclasEventos::TeclasEventos(QDialog* dialogo, std::vector<QWidget*> campos, QPushButton* principal)
    : QObject(dialogo), campos_(std::move(campos)), principal_(principal)
{
    for (QWidget* c : campos_)
        c->installEventFilter(this);
}

void TeclasEventos::selector(QLineEdit* campo, std::function<void()> abrir)
{
    campoSelector_ = campo;
    abrirSelector_ = std::move(abrir);
}

bool TeclasEventos::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return false;
    const auto* tecla = static_cast<QKeyEvent*>(evento);
    if (objeto == campoSelector_ && tecla->key() == Qt::Key_Space && abrirSelector_) {
        abrirSelector_();
        return true;
    }
    if (tecla->key() != Qt::Key_Return && tecla->key() != Qt::Key_Enter)
        return false;
    for (std::size_t i = 0; i < campos_.size(); ++i) {
        if (campos_[i] != objeto)
            continue;
        // the next field that can take the focus; after the last, the main button
        for (std::size_t j = i + 1; j < campos_.size(); ++j) {
            if (campos_[j]->isEnabled() && campos_[j]->isVisibleTo(campos_[j]->window())) {
                campos_[j]->setFocus();
                return true;
            }
        }
        principal_->setFocus();
        return true;
    }
    return false;
}

TSelEvento::TSelEvento(db::Database& db, const QString& titulo, const QString& tituloNombre, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TSelEvento"));
    setWindowTitle(titulo);
    auto* raiz = new QVBoxLayout(this);
    grid_ = new QTableWidget(0, 2, this);
    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->setHorizontalHeaderLabels({tituloNombre, QStringLiteral("Descripción")});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->verticalHeader()->hide();
    raiz->addWidget(grid_);

    db::Query q(&db);
    q.setSql(QStringLiteral("SELECT NOMSCRIPT, CONCEPTO FROM SCRIPTS ORDER BY NOMSCRIPT"));
    q.open();
    for (int fila = 0; !q.eof(); q.next(), ++fila) {
        grid_->insertRow(fila);
        grid_->setItem(fila, 0, new QTableWidgetItem(q.field(0).asString()));
        grid_->setItem(fila, 1, new QTableWidgetItem(q.field(1).asString()));
    }
    if (grid_->rowCount() > 0)
        grid_->selectRow(0);

    auto* botones = new QDialogButtonBox(this);
    botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("BtnAceptar"));
    botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("BtnCancelar"));
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    raiz->addWidget(botones);
    resize(480, 360);
}

QString TSelEvento::elegido() const
{
    const int fila = grid_->currentRow();
    return fila < 0 ? QString() : grid_->item(fila, 0)->text();
}

QString SeleccionarEvento(db::Database& db, const QString& titulo, const QString& tituloNombre, QWidget* parent)
{
    TSelEvento sel(db, titulo, tituloNombre, parent);
    return sel.exec() == QDialog::Accepted ? sel.elegido() : QString();
}

QStringList LeerLineas(const QString& ruta)
{
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("No se pudo leer el archivo %1: %2").arg(ruta, f.errorString()).toStdString());
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw std::runtime_error(QStringLiteral("No se pudo leer el archivo %1: %2").arg(ruta, f.errorString()).toStdString());
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8(bytes);
    if (utf8.hasError())
        texto = QString::fromLatin1(bytes);
    return DividirLineas(texto);
}

QStringList DividirLineas(const QString& texto)
{
    static const QRegularExpression fin(QStringLiteral("\\r\\n|\\n|\\r"));
    if (texto.isEmpty())
        return {};
    QStringList lineas = texto.split(fin);
    if (lineas.last().isEmpty())
        lineas.removeLast();  // the end of the last line, not a line of its own
    return lineas;
}

QString CarpetaInicial()
{
    const QString ruta = hasGlobalC() ? GlobalC().RutaUsuario : QString();
    return ruta.isEmpty() ? TGlobalC::CarpetaTrabajoPredeterminada() : ruta;
}

QLineEdit* campoTexto(QWidget* padre, const QString& nombre, int largo)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(nombre);
    if (largo > 0)
        e->setMaxLength(largo);
    return e;
}

QPushButton* botonDialogo(QWidget* padre, const QString& nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setAutoDefault(false);
    return b;
}

} // namespace services
