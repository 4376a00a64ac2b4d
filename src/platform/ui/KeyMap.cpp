#include "ui/KeyMap.h"

#include <QKeyEvent>

namespace ui::keys {

Action common(int key, Qt::KeyboardModifiers mods, const Context& c)
{
    if (!c.filterEmpty || (mods & (Qt::ControlModifier | Qt::AltModifier)))
        return Action::None;
    switch (key) {
    case Qt::Key_F9: return Action::Edit;
    case Qt::Key_F12: return Action::Refresh;
    case Qt::Key_Insert: return Action::Insert;
    case Qt::Key_Delete: return Action::Delete;
    case Qt::Key_F5: return Action::Selector1;
    case Qt::Key_F6: return Action::Selector2;
    case Qt::Key_F7: return Action::Selector3;
    case Qt::Key_F8: return Action::Selector4;
    case Qt::Key_Tab: return Action::Export;
    case Qt::Key_Left: return c.gridView ? Action::None : Action::Prior;
    case Qt::Key_Up: return c.gridView ? Action::None : Action::First;
    case Qt::Key_Right: return c.gridView ? Action::None : Action::Next;
    case Qt::Key_Down: return c.gridView ? Action::None : Action::Last;
    default: return Action::None;
    }
}

Action form(int key, Qt::KeyboardModifiers mods, const Context& c)
{
    if (c.gridView && (key == Qt::Key_Return || key == Qt::Key_Enter))
        return Action::DetailView;
    if (c.gridView && key == Qt::Key_Escape)
        return Action::Close;
    return common(key, mods, c);
}

Action form(const QKeyEvent& e, const Context& c)
{
    return form(e.key(), e.modifiers(), c);
}

QString filterStart(const QString& text, bool acceptWildcards)
{
    if (text.size() != 1)
        return QString();
    const ushort u = text[0].unicode();
    if ((u >= '0' && u <= 'z') || (acceptWildcards && (u == '*' || u == '%')))
        return text.toUpper();
    return QString();
}

int selectorIndex(Action a)
{
    switch (a) {
    case Action::Selector1: return 0;
    case Action::Selector2: return 1;
    case Action::Selector3: return 2;
    case Action::Selector4: return 3;
    default: return -1;
    }
}

bool blockedInCode(const QString& text)
{
    return text == QLatin1String("'") || text == QLatin1String("\"") || text == QLatin1String(",");
}

} // namespace ui::keys
