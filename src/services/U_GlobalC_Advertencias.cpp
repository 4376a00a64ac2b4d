#include "services/U_GlobalC.h"

#include "dialogs/Dialogs.h"
#include "dialogs/Warnings.h"

#include <QDir>
#include <QRegularExpression>

namespace {

const QString kNombreBase = QStringLiteral("advertencias.log");

// 0..10 for "advertenciasN.log", -1 for any other name.
int numeroArchivo(const QString& nombre)
{
    static const QRegularExpression re(QStringLiteral("^advertencias(\\d{1,2})\\.log$"));
    const auto m = re.match(nombre);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

bool TGlobalC::AbrirArchivoAdvertencias()
{
    CerrarArchivoTexto();
    if (ArchivoAdvertencias.isEmpty())
        ArchivoAdvertencias = kNombreBase;
    const QString carpeta = rutaUsuarioArchivo(QString());
    bool abierto = abrirSalidaTexto(carpeta + ArchivoAdvertencias);
    // the name only moves forward in a run: a numbered name in use is followed by the next ones
    for (int n = numeroArchivo(ArchivoAdvertencias) + 1; !abierto && n <= 10; ++n) {
        ArchivoAdvertencias = QStringLiteral("advertencias%1.log").arg(n);
        abierto = abrirSalidaTexto(carpeta + ArchivoAdvertencias);
    }
    if (!abierto) {
        CerrarArchivoTexto();
        dialogs::current().error(QStringLiteral("No se puede Crear el Archivo ") + carpeta + ArchivoAdvertencias
                                 + QStringLiteral("\nVerifique que no se esté procesando otro reporte \n"
                                                  "o Intente borrar el Archivo de Advertencias.log por Explorador de Windows"));
        return false;
    }
    // the process's warnings file is this one: its lines, and the messages of a headless run,
    // are appended to it and it is what gets shown at the end
    dialogs::WarningsFile& archivo = dialogs::warnings();
    archivo.setFolder(carpeta);
    archivo.setFileName(ArchivoAdvertencias);
    archivo.begin();
    return true;
}

void TGlobalC::EscribirAdvertencia(const QString& linea)
{
    if (AdvertenciasEnVentana && AgregarLineaVentanaAdvertencias)
        AgregarLineaVentanaAdvertencias(linea);
    else
        dialogs::warnings().append(linea);
    HayAdvertencias = true;
}

void TGlobalC::MostrarAdvertencias()
{
    if (AdvertenciasEnVentana) {
        AdvertenciasEnVentana = false;
        // without a window (no screen) the lines went to the file, shown below
        if (AgregarLineaVentanaAdvertencias && MostrarVentanaAdvertencias) {
            MostrarVentanaAdvertencias();
            return;
        }
    }
    if (!ArchivoTexto.isEmpty() && QDir::cleanPath(ArchivoTexto) == QDir::cleanPath(dialogs::warnings().path()))
        CerrarArchivoTexto();
    dialogs::warnings().show();
}

void TGlobalC::ComunicarRazon(const QString& razon, bool interactivo)
{
    if (ModoDesatendido)
        MensajesDesatendido += razon;
    else if (!interactivo)
        EscribirAdvertencia(razon);
    else
        dialogs::current().warning(razon);
}
