#include "app/ui/U_AyudaBuscar.h"

#include "app/KVR_Libreria.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

std::function<void(const QString&, const QString&)>& TAyudaBuscar::grabarVariable()
{
    static std::function<void(const QString&, const QString&)> f;
    return f;
}

bool TAyudaBuscar::debeMostrarse(const QString& usuario)
{
    return Lib().LeerVariable(clave(usuario)).isEmpty();
}

TAyudaBuscar::TAyudaBuscar(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("TAyudaBuscar"));
    setWindowTitle(QString::fromUtf8("Información..."));
    auto* lay = new QVBoxLayout(this);
    auto* titulo = new QLabel(QStringLiteral("Nueva forma de Busqueda de Documentos"), this);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    lay->addWidget(titulo);
    lay->addWidget(new QLabel(QString::fromUtf8("Se eliminó el botón de ver todos los periodos o periodo actual"), this));
    lay->addWidget(new QLabel(QStringLiteral("Ahora en la parte superior de cada ventana de documento aparece la opción "
                                             "por el cual desea buscar"), this));
    chk_ = new QCheckBox(QStringLiteral("No volver a mostrar este mensaje"), this);
    chk_->setObjectName(QStringLiteral("chkNoMostrar"));
    lay->addWidget(chk_);
    auto* ok = new QPushButton(QStringLiteral("Aceptar"), this);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    lay->addWidget(ok, 0, Qt::AlignRight);
    connect(ok, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TAyudaBuscar::BitBtn1Click()
{
    if (chk_->isChecked() && grabarVariable()) {
        const QString usuario = Lib().hooks().usuario ? Lib().hooks().usuario() : QString();
        grabarVariable()(clave(usuario), QStringLiteral("N"));
    }
    accept();
}

} // namespace app
