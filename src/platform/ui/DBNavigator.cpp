#include "ui/DBNavigator.h"

#include "dialogs/Dialogs.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace ui {

namespace {
struct ButtonInfo {
    const char* name;
    const char* hint;
    QStyle::StandardPixmap icon;
    const char* text;
};
const ButtonInfo kButtons[] = {
    {"btnPrimero", "Primero (Arriba)", QStyle::SP_MediaSkipBackward, "|<"},
    {"btnAnterior", "Anterior (Izquierdo)", QStyle::SP_MediaSeekBackward, "<"},
    {"btnSiguiente", "Siguiente (Derecho)", QStyle::SP_MediaSeekForward, ">"},
    {"btnUltimo", "Ultimo (Abajo)", QStyle::SP_MediaSkipForward, ">|"},
    {"btnInsertar", "Insertar (INS)", QStyle::SP_FileIcon, "+"},
    {"btnEliminar", "Eliminar (DEL)", QStyle::SP_TrashIcon, "-"},
    {"btnEditar", "Editar (F9)", QStyle::SP_FileDialogDetailedView, "^"},
    {"btnGuardar", "Guardar (F11)", QStyle::SP_DialogSaveButton, "ok"},
    {"btnCancelar", "Cancelar (ESC)", QStyle::SP_DialogCancelButton, "x"},
    {"btnRefrescar", "Refrescar (F12)", QStyle::SP_BrowserReload, "@"},
};
} // namespace

DBNavigator::DBNavigator(QWidget* parent) : QWidget(parent)
{
    auto* lay = new QHBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(1);
    for (int b = First; b <= Refresh; ++b) {
        auto* btn = new QToolButton(this);
        btn->setObjectName(QLatin1String(kButtons[b].name));
        btn->setToolTip(QString::fromUtf8(kButtons[b].hint));
        btn->setIcon(style()->standardIcon(kButtons[b].icon));
        btn->setText(QLatin1String(kButtons[b].text));
        btn->setFocusPolicy(Qt::NoFocus);
        btn->setAutoRaise(true);
        connect(btn, &QToolButton::clicked, this, [this, b] { btnClick(Button(b)); });
        lay->addWidget(btn);
        buttons_[b] = btn;
    }
    updateButtons();
}

DBNavigator::~DBNavigator()
{
    if (ds_)
        ds_->removeObserver(this);
}

QString DBNavigator::hint(Button b)
{
    return QString::fromUtf8(kButtons[b].hint);
}

void DBNavigator::setDataSet(db::DataSet* dataSet)
{
    if (ds_)
        ds_->removeObserver(this);
    ds_ = dataSet;
    if (ds_)
        ds_->addObserver(this);
    updateButtons();
}

void DBNavigator::setVisibleButtons(const std::set<Button>& shown)
{
    for (int b = First; b <= Refresh; ++b)
        buttons_[b]->setVisible(shown.count(Button(b)) > 0);
}

bool DBNavigator::isShown(Button b) const
{
    return !buttons_[b]->isHidden();
}

bool DBNavigator::btnClick(Button b)
{
    if (!ds_ || !ds_->isActive())
        return false;
    try {
        if (beforeAction && !beforeAction(b))
            return false;
        switch (b) {
        case First: ds_->first(); break;
        case Prior: ds_->prior(); break;
        case Next: ds_->next(); break;
        case Last: ds_->last(); break;
        case Insert: ds_->insert(); break;
        case Delete:
            if (ds_->isEmpty())
                return false;
            ds_->remove();
            break;
        case Edit:
            if (ds_->isEmpty())
                return false;
            ds_->edit();
            break;
        case Post: ds_->post(); break;
        case Cancel: ds_->cancel(); break;
        case Refresh: ds_->refresh(); break;
        }
    } catch (const db::Abort&) {
        return false;
    } catch (const db::Error& e) {
        dialogs::current().error(e.message());
        return false;
    } catch (const std::exception& e) {
        dialogs::current().error(QString::fromUtf8(e.what()));
        return false;
    }
    if (onClick)
        onClick(b);
    return true;
}

void DBNavigator::updateButtons()
{
    const bool active = ds_ && ds_->isActive();
    const bool editing = active && (ds_->state() == db::DataSetState::Edit || ds_->state() == db::DataSetState::Insert);
    const bool browsing = active && !editing;
    const bool rows = active && !ds_->isEmpty();
    const bool atFirst = !rows || ds_->recNo() <= 1;
    const bool atLast = !rows || ds_->recNo() >= ds_->recordCount();
    buttons_[First]->setEnabled(browsing && !atFirst);
    buttons_[Prior]->setEnabled(browsing && !atFirst);
    buttons_[Next]->setEnabled(browsing && !atLast);
    buttons_[Last]->setEnabled(browsing && !atLast);
    buttons_[Insert]->setEnabled(browsing);
    buttons_[Delete]->setEnabled(browsing && rows);
    buttons_[Edit]->setEnabled(browsing && rows);
    buttons_[Post]->setEnabled(editing);
    buttons_[Cancel]->setEnabled(editing);
    buttons_[Refresh]->setEnabled(browsing);
}

} // namespace ui
