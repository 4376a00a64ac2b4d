#pragma once

#include <QDialog>
#include <functional>

class QCheckBox;
class QPushButton;

namespace app {

// The notice about the search of the document forms, shown until the user asks not to see it again.
class TAyudaBuscar : public QDialog {
public:
    // Stores a setting (the settings store of the shared services module), wired at start-up.
    static std::function<void(const QString& clave, const QString& valor)>& grabarVariable();
    // The setting that remembers the answer for a user.
    static QString clave(const QString& usuario) { return QStringLiteral("GAYUDABUSCAR") + usuario; }
    // True while the user's setting is empty, so the document forms show the notice.
    static bool debeMostrarse(const QString& usuario);

    explicit TAyudaBuscar(QWidget* parent = nullptr);
    QCheckBox* chkNoMostrar() const { return chk_; }
    void BitBtn1Click();

private:
    QCheckBox* chk_;
};

} // namespace app
