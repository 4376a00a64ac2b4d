#include "services/ui/U_EjecutarScriptArchivo.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "services/ui/U_DialogosEventos.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace services {

TEjecutarScriptarchivo::TEjecutarScriptarchivo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TEjecutarScriptarchivo"));
    setWindowTitle(QStringLiteral("Ejecutar Script desde Archivo"));
    auto* f = new QFormLayout(this);
    ruta_ = campoTexto(this, QStringLiteral("EdRuta"));
    auto* archivo = botonDialogo(this, QStringLiteral("BtnArchivo"), QStringLiteral("..."));
    auto* fila = new QHBoxLayout;
    fila->addWidget(ruta_);
    fila->addWidget(archivo);
    f->addRow(QStringLiteral("Ruta del Archivo"), fila);
    nombre_ = campoTexto(this, QStringLiteral("EdNombre"), 20);
    f->addRow(QStringLiteral("Nombre Evento"), nombre_);
    std::vector<QWidget*> campos{ruta_, nombre_};
    for (int i = 0; i < 5; ++i) {
        parametros_[i] = campoTexto(this, QStringLiteral("EdParametro%1").arg(i + 1));
        f->addRow(QStringLiteral("Parámetro %1").arg(i + 1), parametros_[i]);
        campos.push_back(parametros_[i]);
    }
    auto* ejecutar = botonDialogo(this, QStringLiteral("BtnEjecutar"), QStringLiteral("&Ejecutar"));
    ejecutar->setDefault(true);
    auto* cancelar = botonDialogo(this, QStringLiteral("BtnCancelar"), QStringLiteral("&Cancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(ejecutar);
    botones->addWidget(cancelar);
    f->addRow(botones);
    new TeclasEventos(this, campos, ejecutar);

    elegirArchivo = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Abrir Archivo Plano"), CarpetaInicial(),
                                            QStringLiteral("Archivo Plano (*.txt)"));
    };
    connect(archivo, &QPushButton::clicked, this, [this] {
        const QString ruta = elegirArchivo();
        if (!ruta.isEmpty())
            ruta_->setText(ruta);
    });
    connect(ejecutar, &QPushButton::clicked, this, [this] { done(kEjecutar); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TEjecutarScriptarchivo::PermisoAbrir()
{
    if (GlobalC().TienePermiso(QStringLiteral("ADM"), false))
        return true;
    dialogs::current().warning(QStringLiteral("El Usuario no Tiene Permiso para Ingresar"));
    return false;
}

void TEjecutarScriptarchivo::Mostrar()
{
    while (exec() == kEjecutar) {
        try {
            if (!Ejecutar())
                return;
        } catch (const db::Abort&) {
            return;  // the handler has told the user
        } catch (const std::exception& e) {
            dialogs::current().error(QString::fromStdString(e.what()));
            return;
        }
    }
}

bool TEjecutarScriptarchivo::Ejecutar()
{
    hide();
    const QString ruta = ruta_->text();
    const QString nombre = nombre_->text().trimmed();
    if (ruta.trimmed().isEmpty()) {
        dialogs::current().warning(QStringLiteral("Debe asignar la ruta del Archivo a Importar"));
        return false;
    }
    if (!QFileInfo(ruta).isFile()) {
        dialogs::current().warning(QStringLiteral("No Existe el Archivo ") + ruta + QStringLiteral(", no se puede Importar"));
        return false;
    }
    if (nombre.isEmpty()) {
        dialogs::current().warning(QStringLiteral("Debe asignar el nombre al evento"));
        return false;
    }

    QString texto;
    for (const QString& linea : LeerLineas(ruta))
        texto += linea.toUpper() + QLatin1Char('\n');

    // Names are unique in capitals, so an existing row is found whatever the case typed.
    db::Database& db = DatosC().BDActual;
    try {
        db.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO) VALUES (?, ?)"), {nombre, nombre});
    } catch (const db::Error&) {
        db.execute(QStringLiteral("UPDATE SCRIPTS SET CONSCRIPT = ? WHERE UPPER(NOMSCRIPT) = ?"),
                   {QString(), nombre.toUpper()});
    }
    // the compiled form stays: a row that has one goes on running it
    db.execute(QStringLiteral("UPDATE SCRIPTS SET CONSCRIPT = ? WHERE UPPER(NOMSCRIPT) = ?"), {texto, nombre.toUpper()});

    TGlobalC& g = GlobalC();
    QString* destino[5] = {&g.ParametroEvento1, &g.ParametroEvento2, &g.ParametroEvento3, &g.ParametroEvento4,
                           &g.ParametroEvento5};
    for (int i = 0; i < 5; ++i)
        *destino[i] = parametros_[i]->text();
    g.EjecutarEvento(nombre);
    return true;
}

} // namespace services
