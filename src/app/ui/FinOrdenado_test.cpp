#include "app/ui/FinOrdenado.h"

#include "support/QtHarness.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <csignal>

// A termination signal runs the program's own way out on the event loop, even after another
// library replaced the handlers, instead of killing the process.
TEST(FinOrdenado, TerminationSignalsRunTheOrderlyEnd)
{
    testsupport::qtApp();
    int fines = 0;
    app::instalarFinOrdenado([&] { ++fines; });
    auto esperar = [&](int n) {
        QElapsedTimer t;
        t.start();
        while (fines < n && t.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    };
    std::raise(SIGTERM);
    esperar(1);
    EXPECT_EQ(fines, 1);

    std::signal(SIGINT, SIG_IGN);  // as a library attached later might
    app::reafirmarFinOrdenado();
    std::raise(SIGINT);
    esperar(2);
    EXPECT_EQ(fines, 2);
    app::quitarFinOrdenado();
}
