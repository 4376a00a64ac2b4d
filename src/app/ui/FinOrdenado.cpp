#include "app/ui/FinOrdenado.h"

#include <QSocketNotifier>

#include <csignal>
#include <memory>
#include <sys/socket.h>
#include <unistd.h>

namespace app {

namespace {

int tuberia[2] = {-1, -1};
std::unique_ptr<QSocketNotifier> aviso;
std::function<void()> accionAlTerminar;

void alRecibir(int)
{
    const char c = 1;
    // Only async-signal-safe work here: one byte to the event loop.
    [[maybe_unused]] const ssize_t n = ::write(tuberia[1], &c, 1);
}

void instalarManejadores()
{
    struct sigaction sa = {};
    sa.sa_handler = alRecibir;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &sa, nullptr);
    sigaction(SIGINT, &sa, nullptr);
}

} // namespace

void instalarFinOrdenado(std::function<void()> alTerminar)
{
    accionAlTerminar = std::move(alTerminar);
    if (tuberia[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, tuberia) != 0) {
        tuberia[0] = tuberia[1] = -1;
        return;
    }
    if (!aviso) {
        aviso = std::make_unique<QSocketNotifier>(tuberia[0], QSocketNotifier::Read);
        QObject::connect(aviso.get(), &QSocketNotifier::activated, [] {
            char c;
            [[maybe_unused]] const ssize_t n = ::read(tuberia[0], &c, 1);
            if (accionAlTerminar)
                accionAlTerminar();
        });
    }
    instalarManejadores();
}

void reafirmarFinOrdenado()
{
    if (!aviso)
        return;
    struct sigaction actual = {};
    for (int s : {SIGTERM, SIGINT}) {
        if (sigaction(s, nullptr, &actual) == 0 && actual.sa_handler != alRecibir) {
            instalarManejadores();
            return;
        }
    }
}

void quitarFinOrdenado()
{
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    aviso.reset();
    accionAlTerminar = nullptr;
    for (int& fd : tuberia) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace app
