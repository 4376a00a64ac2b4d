#include "services/ui/U_PantallasTouch.h"

#include "services/U_Touch.h"

#include <QFile>
#include <QHash>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>

namespace touchui {

namespace {

// The open screens by index; a screen closed by the engine is not reported back as a user close.
QHash<int, QPointer<TPantallaTouch>>& abiertasTouch()
{
    static QHash<int, QPointer<TPantallaTouch>> a;
    return a;
}

QFont fuenteTouch(const QString& nombre, int size, bool negrilla, bool inclinada, bool subrayada, bool tachada)
{
    QFont f(nombre.isEmpty() ? QStringLiteral("Arial") : nombre);
    f.setPointSize(std::max(1, size));
    f.setBold(negrilla);
    f.setItalic(inclinada);
    f.setUnderline(subrayada);
    f.setStrikeOut(tachada);
    return f;
}

} // namespace

TPantallaTouch::TPantallaTouch(touch::Motor& motor, const touch::Pantalla& p, QWidget* parent)
    : QDialog(parent)
    , motor_(motor)
    , indice_(p.indice)
{
    setObjectName(QStringLiteral("PantallaTouch") + p.codigo);
    setWindowTitle(p.descripcion);
    setToolTip(QString());
    setFixedSize(int(p.ancho), int(p.alto));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setStyleSheet(QStringLiteral("QDialog { background: %1; }").arg(touch::ColorDeNombre(p.colorFondo)));
    const QString letra = touch::ColorDeNombre(p.colorLetra, QStringLiteral("#000000"));
    for (const touch::Celda& c : touch::Disponer(p, motor.BotonesDe(p.codigo))) {
        auto* b = new QPushButton(c.texto, this);
        b->setGeometry(int(c.left), int(c.top), int(c.ancho), int(c.alto));
        b->setFocusPolicy(Qt::StrongFocus);
        b->setAutoDefault(false);
        if (c.tipo == touch::Celda::Configurado) {
            b->setObjectName(QStringLiteral("BotonTouch") + c.codigo);
            b->setFont(fuenteTouch(p.tipoLetra, p.sizeLetra, p.negrilla, p.inclinada, p.subrayada, p.tachada));
            b->setStyleSheet(QStringLiteral("color: %1;").arg(letra));
            for (const touch::Boton& bt : motor.BotonesDe(p.codigo))
                if (bt.codigo == c.codigo && !bt.imagen.isEmpty() && QFile::exists(bt.imagen))
                    b->setIcon(QIcon(QPixmap(bt.imagen)));  // a missing file leaves the button without a picture
            const QString codigo = c.codigo;
            const int accion = c.indiceAccion;
            connect(b, &QPushButton::clicked, this, [this, codigo, accion] { motor_.PulsarBoton(codigo, accion); });
            continue;
        }
        b->setFont(fuenteTouch(QStringLiteral("Arial"), 14, true, false, false, false));
        b->setStyleSheet(QStringLiteral("color: %1;").arg(touch::ColorDeNombre(c.color)));
        b->setToolTip(c.codigo);
        switch (c.tipo) {
        case touch::Celda::Retornar:
            b->setObjectName(QStringLiteral("btnRetornar"));
            connect(b, &QPushButton::clicked, this, [this] { motor_.Retornar(); });
            break;
        case touch::Celda::Principal:
            b->setObjectName(QStringLiteral("btnPrincipal"));
            connect(b, &QPushButton::clicked, this, [this] { motor_.Principal(); });
            break;
        default:
            b->setObjectName(QStringLiteral("btnSalir"));
            connect(b, &QPushButton::clicked, this, [this] { motor_.Salir(); });
            break;
        }
    }
}

void TPantallaTouch::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        motor_.Escape();
        return;
    }
    QDialog::keyPressEvent(e);
}

void InstalarPantallas(touch::Motor& motor)
{
    touch::Motor* m = &motor;
    motor.MostrarPantalla = [m](int indice) {
        const auto& pantallas = m->Pantallas();
        const auto it = std::find_if(pantallas.begin(), pantallas.end(),
                                     [indice](const touch::Pantalla& p) { return p.indice == indice; });
        if (it == pantallas.end())
            return;
        TPantallaTouch pantalla(*m, *it);
        abiertasTouch().insert(indice, &pantalla);
        pantalla.exec();
        // closed by the user (not by the engine): the engine drops the code that led here
        if (abiertasTouch().value(indice) == &pantalla) {
            abiertasTouch().remove(indice);
            m->PantallaCerrada();
        }
    };
    motor.CerrarPantalla = [m](int indice) {
        QPointer<TPantallaTouch> p = abiertasTouch().take(indice);
        if (p) {
            m->PantallaCerrada();
            p->done(QDialog::Rejected);
        }
    };
}

} // namespace touchui
