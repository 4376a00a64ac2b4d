#pragma once

#include <QApplication>

namespace app {

// The program's application object. An error that leaves an event handler (a script run-time
// error that stops the action in progress, a database error) is shown here instead of ending the
// program: the handler stopped where the error was raised and the program goes on.
class AplicacionSegura : public QApplication {
public:
    AplicacionSegura(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace app
