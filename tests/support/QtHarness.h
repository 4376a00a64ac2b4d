#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>
#include <functional>
#include <stdexcept>

// Helpers for form tests on Qt's offscreen platform. Lookups that fail throw, which GoogleTest
// reports as a failure of the test naming the widget that was missing.
namespace testsupport {

// The one QApplication of the test process (offscreen unless QT_QPA_PLATFORM says otherwise).
QApplication& qtApp();

void processEvents();

// The descendant of root with this object name; throws when there is none.
QWidget* findWidget(const QObject* root, const QString& name);

template <class T>
T* find(const QObject* root, const QString& name)
{
    QWidget* w = findWidget(root, name);
    T* typed = qobject_cast<T*>(w);
    if (!typed)
        throw std::runtime_error("el control \"" + name.toStdString() + "\" es un "
                                 + std::string(w->metaObject()->className()) + ", no un "
                                 + std::string(T::staticMetaObject.className()));
    return typed;
}

// A visible top-level widget with this object name, or nullptr.
QWidget* topLevel(const QString& name);

// Types into an edit as a user would (replacing its text) and ends the entry; also takes combo
// boxes (current text) and spin boxes.
void setText(const QObject* root, const QString& name, const QString& text);
// Clicks a button.
void click(const QObject* root, const QString& name);

// Runs `act` on the next modal dialog that opens (a message box shown with exec(), say) from inside
// its own event loop; `act` must close it. Fails the test when none opens within timeoutMs.
void onNextModal(std::function<void(QWidget*)> act, int timeoutMs = 5000);

} // namespace testsupport
