#pragma once

#include <QString>
#include <Qt>

class QKeyEvent;

// The keyboard map shared by the master, document and lookup forms.
namespace ui::keys {

enum class Action {
    None,
    DetailView,   // Enter or Return in the grid view
    Close,        // Escape in the grid view
    StartFilter,  // a typed character starts a filter with it
    Edit,         // F9
    Refresh,      // F12
    Insert,       // Insert
    Delete,       // Delete
    Selector1, Selector2, Selector3, Selector4,  // F5 to F8
    Export,       // Tab
    Prior, First, Next, Last,  // Left, Up, Right, Down in the detail view
    Period,       // F4 (document forms)
    SearchBack, SearchNext,    // Ctrl+J, Ctrl+K (document lines)
};

// The form's own keys (seen before the focused control while key preview is on).
struct Context {
    bool gridView = true;
    bool filterEmpty = true;  // the filter box holds nothing after trimming
};

// The common keys ("Teclas_Comunes"): acted on only while the filter box is empty.
Action common(int key, Qt::KeyboardModifiers mods, const Context& c);
// Enter, Return and Escape of the grid view, then the common keys.
Action form(int key, Qt::KeyboardModifiers mods, const Context& c);
Action form(const QKeyEvent& e, const Context& c);
// A typed character that starts a filter in the grid view: "0" to "z", and "*" and "%" where the
// form accepts them. Returns the character in capitals, or an empty text.
QString filterStart(const QString& text, bool acceptWildcards = true);
// F5 to F8 as 0 to 3, -1 for other actions.
int selectorIndex(Action a);
// Keys that are swallowed in a code edit: apostrophe, double quote and comma.
bool blockedInCode(const QString& text);

} // namespace ui::keys
