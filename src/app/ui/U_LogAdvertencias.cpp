#include "app/ui/U_LogAdvertencias.h"

#include "app/KVR_Libreria.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

TLogAdvertencias::TLogAdvertencias(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TLogAdvertencias"));
    setWindowTitle(QStringLiteral("Mensajes de Advertencias"));
    setWindowOpacity(250.0 / 255.0);
    resize(560, 360);
    auto* info = new QGroupBox(QString::fromUtf8("Información"), this);
    auto* factura = new QLabel(QStringLiteral("Factura:"), info);
    factura->hide();
    auto* li = new QHBoxLayout(info);
    li->addWidget(factura);
    auto* salidas = new QGroupBox(QStringLiteral("Salidas"), this);
    memo_ = new QPlainTextEdit(salidas);
    memo_->setObjectName(QStringLiteral("memoLog"));
    memo_->setReadOnly(true);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* ls = new QVBoxLayout(salidas);
    ls->addWidget(memo_);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(info);
    lay->addWidget(salidas, 1);
}

void TLogAdvertencias::agregar(const QString& linea)
{
    memo_->appendPlainText(linea);
}

bool TLogAdvertencias::enVentana(const QString& usuario)
{
    return Lib().LeerVariable(QStringLiteral("GLOGMEMO") + usuario) == QLatin1String("S");
}

TAsesoresKVR::Paginas& TAsesoresKVR::paginas()
{
    static Paginas p;
    return p;
}

TAsesoresKVR::TAsesoresKVR(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TAsesoresKVR"));
    setWindowTitle(QStringLiteral("Servicio al Cliente KVR"));
    auto* lay = new QVBoxLayout(this);
    auto* aviso = new QLabel(QString::fromUtf8("Servicio de soporte y cotizaciones en línea: comuníquese con un asesor."), this);
    aviso->setWordWrap(true);
    lay->addWidget(aviso);
    auto* botones = new QHBoxLayout;
    struct B { const char* name; const char* text; QString Paginas::*page; };
    const B defs[] = {{"BitBtn2", "Curso", &Paginas::curso},
                      {"BitBtn3", "Actualizaciones y Software", &Paginas::actualizaciones},
                      {"BitBtn4", "Quejas y Reclamos", &Paginas::quejas},
                      {"BitBtn1", "Sitio Web", &Paginas::sitio},
                      {"lblAsesores", "Asesores", &Paginas::asesores}};
    for (const B& d : defs) {
        auto* b = new QPushButton(QString::fromUtf8(d.text), this);
        b->setObjectName(QLatin1String(d.name));
        const auto page = d.page;
        b->setEnabled(!(paginas().*page).isEmpty());
        connect(b, &QPushButton::clicked, this, [page] { Lib().EjecutarPrograma(paginas().*page); });
        botones->addWidget(b);
    }
    lay->addLayout(botones);
    auto* ok = new QPushButton(QStringLiteral("&Continuar"), this);
    ok->setObjectName(QStringLiteral("Btnaceptar"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    lay->addWidget(ok, 0, Qt::AlignRight);
}

} // namespace app
