#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;

namespace app {

// The window in which a process collects its warning lines while the user's setting "GLOGMEMO"
// followed by the user name holds "S", instead of the warnings file.
class TLogAdvertencias : public QDialog {
public:
    explicit TLogAdvertencias(QWidget* parent = nullptr);
    QPlainTextEdit* memoLog() const { return memo_; }
    void agregar(const QString& linea);
    // Whether processes of this user write their warnings here.
    static bool enVentana(const QString& usuario);

private:
    QPlainTextEdit* memo_;
};

// The maker's customer-service notice. The pages it opens are the maker's configuration.
class TAsesoresKVR : public QDialog {
public:
    struct Paginas {
        QString curso, actualizaciones, quejas, sitio, asesores;
    };
    static Paginas& paginas();
    explicit TAsesoresKVR(QWidget* parent = nullptr);
};

} // namespace app
