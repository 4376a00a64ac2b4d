#include "sales/ui/U_Ventas_Marco.h"

#include "db/DataSet.h"
#include "ui/DBNavigator.h"
#include "ui/DataGrid.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QToolButton>

namespace sales {

MarcoDetalleVenta::MarcoDetalleVenta(QObject* padre, const Piezas& piezas) : QObject(padre), p_(piezas)
{
    QWidget* barra = p_.barra;
    buscar_ = new QLineEdit(barra);
    buscar_->setObjectName(QStringLiteral("EdBuscar") + p_.sufijo);
    campo_ = new QComboBox(barra);
    campo_->setObjectName(QStringLiteral("CBoxBuscar") + p_.sufijo);
    campo_->addItem(p_.campoBusqueda);
    botonBuscar_ = new QToolButton(barra);
    botonBuscar_->setObjectName(QStringLiteral("BBtnBuscar") + p_.sufijo);
    botonBuscar_->setText(QStringLiteral("Buscar"));
    botonLista_ = new QToolButton(barra);
    botonLista_->setObjectName(QStringLiteral("BtnLista") + p_.sufijo);
    botonLista_->setText(QStringLiteral("Lista"));
    if (auto* h = qobject_cast<QHBoxLayout*>(barra->layout())) {
        const int fin = h->count() > 0 ? h->count() - 1 : 0;  // before the closing stretch
        for (QWidget* w : {static_cast<QWidget*>(buscar_), static_cast<QWidget*>(campo_),
                           static_cast<QWidget*>(botonBuscar_), static_cast<QWidget*>(botonLista_)})
            h->insertWidget(fin + (w == buscar_ ? 0 : w == campo_ ? 1 : w == botonBuscar_ ? 2 : 3), w);
    }
    connect(botonLista_, &QToolButton::clicked, this, [this] { BtnListaClick(); });
    connect(botonBuscar_, &QToolButton::clicked, this, [this] { BBtnBuscarClick(); });
    connect(buscar_, &QLineEdit::returnPressed, this, [this] { BBtnBuscarClick(); });
    buscar_->installEventFilter(this);
    p_.grilla->installEventFilter(this);
    p_.grilla->onDoubleClick = [this] { BtnListaClick(); };
    if (p_.lineas)
        p_.lineas->addObserver(this);
    mostrarVista();
}

MarcoDetalleVenta::~MarcoDetalleVenta()
{
    if (p_.lineas)
        p_.lineas->removeObserver(this);
}

void MarcoDetalleVenta::stateChanged(db::DataSet& ds)
{
    const bool editando = ds.state() == db::DataSetState::Edit || ds.state() == db::DataSetState::Insert;
    if (editando_ && !editando) {
        DespuesDeAccion(false);
        if (p_.alTerminarEdicion)
            p_.alTerminarEdicion();
    }
}

void MarcoDetalleVenta::mostrarVista()
{
    p_.grilla->setVisible(lista_);
    p_.editor->setVisible(!lista_);
}

void MarcoDetalleVenta::BtnListaClick()
{
    lista_ = !lista_;
    mostrarVista();
    buscar_->clear();
    if (lista_) {
        p_.grilla->setFocus();
    } else {
        buscar_->setFocus();
        if (p_.mostrarEditor)
            p_.mostrarEditor();
    }
}

void MarcoDetalleVenta::BBtnBuscarClick()
{
    const QString texto = buscar_->text().trimmed();
    db::DataSet* l = p_.lineas;
    if (!texto.isEmpty()) {
        const QString llave = p_.llaveDeCodigo ? p_.llaveDeCodigo(texto) : QString();
        if (!llave.isEmpty() && l && l->isActive() && l->locate(p_.campoLlave, llave.toLongLong()) && !lista_ &&
            p_.mostrarEditor)
            p_.mostrarEditor();
    } else if (l && l->isActive() && !l->isEmpty()) {
        p_.navegador->btnClick(ui::DBNavigator::Edit);
        return;
    }
    buscar_->clear();
    if (lista_)
        p_.grilla->setFocus();
    else
        buscar_->setFocus();
}

void MarcoDetalleVenta::DespuesDeAccion(bool editando)
{
    editando_ = editando;
    if (editando && lista_) {
        lista_ = false;
        mostrarVista();
    }
    for (QWidget* w : {static_cast<QWidget*>(buscar_), static_cast<QWidget*>(campo_), static_cast<QWidget*>(botonBuscar_),
                       static_cast<QWidget*>(botonLista_)})
        w->setEnabled(!editando);
    if (!editando && !lista_)
        buscar_->setFocus();
}

bool MarcoDetalleVenta::teclasComunes(int tecla)
{
    if (!buscar_->text().isEmpty())
        return false;
    ui::DBNavigator* nav = p_.navegador;
    switch (tecla) {
    case Qt::Key_F9: nav->btnClick(ui::DBNavigator::Edit); return true;
    case Qt::Key_Insert: nav->btnClick(ui::DBNavigator::Insert); return true;
    case Qt::Key_Delete: nav->btnClick(ui::DBNavigator::Delete); return true;
    default: break;
    }
    if (lista_)
        return false;
    switch (tecla) {
    case Qt::Key_Left: nav->btnClick(ui::DBNavigator::Prior); break;
    case Qt::Key_Up: nav->btnClick(ui::DBNavigator::First); break;
    case Qt::Key_Right: nav->btnClick(ui::DBNavigator::Next); break;
    case Qt::Key_Down: nav->btnClick(ui::DBNavigator::Last); break;
    default: return false;
    }
    if (p_.mostrarEditor)
        p_.mostrarEditor();
    return true;
}

bool MarcoDetalleVenta::eventFilter(QObject* objeto, QEvent* evento)
{
    if (evento->type() != QEvent::KeyPress)
        return QObject::eventFilter(objeto, evento);
    auto* k = static_cast<QKeyEvent*>(evento);
    const int tecla = k->key();
    if (objeto == buscar_) {
        if (tecla == Qt::Key_Escape) {
            if (lista_ || buscar_->text().isEmpty()) {
                buscar_->clear();
                if (lista_)
                    p_.grilla->setFocus();
                else
                    BtnListaClick();
            } else {
                buscar_->clear();
            }
            return true;
        }
        return teclasComunes(tecla);
    }
    if (objeto == p_.grilla) {
        if (lista_ && (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)) {
            BtnListaClick();
            return true;
        }
        const QString t = k->text();
        if (lista_ && t.size() == 1 && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('z') &&
            k->modifiers() == Qt::NoModifier) {
            buscar_->setText(t.toUpper());
            buscar_->setFocus();
            buscar_->setCursorPosition(1);
            return true;
        }
        return teclasComunes(tecla);
    }
    return QObject::eventFilter(objeto, evento);
}

} // namespace sales
