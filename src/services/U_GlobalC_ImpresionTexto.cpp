#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "dialogs/Warnings.h"
#include "services/U_DatosC.h"
#include "services/U_ImpresionTexto.h"

#include <QDir>
#include <QFile>

#include <sys/file.h>

// The module's one text output. While open it holds an exclusive lock, so another run of the
// program on the same folder sees the file as busy (what a file open for writing is elsewhere).
struct TGlobalC::SalidaTexto {
    QFile archivo;

    bool abrir(const QString& ruta)
    {
        archivo.setFileName(ruta);
        // no truncation before the lock: the file may be another run's
        if (!archivo.open(QIODevice::ReadWrite | QIODevice::Append | QIODevice::Unbuffered))
            return false;
        if (::flock(archivo.handle(), LOCK_EX | LOCK_NB) != 0 || !archivo.resize(0)) {
            archivo.close();
            return false;
        }
        return true;
    }
};

namespace {

const QString kEsperar = QStringLiteral("Posiblemente se está procesando un Reporte Anterior");
const QString kIntentar = QStringLiteral("Por Favor espere un momento y vuelva a Intentarlo");

} // namespace

QString TGlobalC::rutaUsuarioArchivo(const QString& nombre) const
{
    // file names go straight after the folder, which ends with its separator
    QString carpeta = RutaUsuario;
    if (carpeta.isEmpty())
        carpeta = dialogs::warnings().folder();
    if (!carpeta.endsWith(QLatin1Char('/')))
        carpeta += QLatin1Char('/');
    return carpeta + nombre;
}

bool TGlobalC::ArchivoTextoAbierto() const
{
    return salidaTexto_ && salidaTexto_->archivo.isOpen();
}

void TGlobalC::CerrarArchivoTexto()
{
    if (salidaTexto_)
        salidaTexto_->archivo.close();
    salidaTexto_.reset();
    ArchivoTexto.clear();
}

bool TGlobalC::abrirSalidaTexto(const QString& ruta)
{
    CerrarArchivoTexto();
    auto salida = std::make_shared<SalidaTexto>();
    if (!salida->abrir(ruta))
        return false;
    salidaTexto_ = std::move(salida);
    ArchivoTexto = ruta;
    return true;
}

void TGlobalC::escribirSalidaTexto(const QString& linea)
{
    if (!ArchivoTextoAbierto())
        throw impresion::ErrorEntradaSalida(QStringLiteral("Error de entrada/salida: el archivo de texto no está abierto"));
    const QByteArray bytes = (linea + QLatin1Char('\n')).toUtf8();
    if (salidaTexto_->archivo.write(bytes) != bytes.size())
        throw impresion::ErrorEntradaSalida(QStringLiteral("Error de entrada/salida al escribir ") + ArchivoTexto);
}

bool TGlobalC::AbrirArchivoReporte()
{
    CerrarArchivoTexto();
    const QString ruta = rutaUsuarioArchivo(QStringLiteral("FteRep.txt"));
    if (!impresion::borrarSiExiste(ruta)) {
        dialogs::current().warning(QStringLiteral("No se puede Borrar el Archivo FteRep.txt\n") + kEsperar
                                   + QLatin1Char('\n') + kIntentar);
        return false;
    }
    if (!abrirSalidaTexto(ruta)) {
        dialogs::current().warning(QStringLiteral("No se pudo Crear el Archivo FteRep.txt"));
        return false;
    }
    return true;
}

void TGlobalC::ImprimirEnPosicion(int fila, int columna, const QString& texto)
{
    escribirSalidaTexto(QString::number(fila) + QLatin1Char(',') + QString::number(columna) + QStringLiteral(",\"")
                        + texto + QLatin1Char('"'));
}

void TGlobalC::ImprimirLinea(const QString& texto) { escribirSalidaTexto(texto); }
void TGlobalC::TextoEnfatizado() { escribirSalidaTexto(QStringLiteral("pr_enfa()")); }
void TGlobalC::TextoNoEnfatizado() { escribirSalidaTexto(QStringLiteral("pr_noenfa()")); }
void TGlobalC::TextoCondensado() { escribirSalidaTexto(QStringLiteral("pr_conden()")); }
void TGlobalC::TextoNormal() { escribirSalidaTexto(QStringLiteral("pr_normal()")); }
void TGlobalC::TextoExtendido() { escribirSalidaTexto(QStringLiteral("pr_Extend()")); }
void TGlobalC::TextoNoExtendido() { escribirSalidaTexto(QStringLiteral("pr_NoExtend()")); }

void TGlobalC::genarchivoTxt(const QString& archivo, const QString& salida)
{
    QStringList lineas;
    if (!impresion::leerLineas(archivo, lineas)) {
        dialogs::current().warning(QStringLiteral("No se pudo Abrir el Archivo FteRep.txt"));
        return;
    }
    QFile out(salida);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        dialogs::current().warning(QStringLiteral("No se pudo Crear el Archivo tempo.txt"));
        return;
    }
    out.write(impresion::convertirATexto(lineas));
}

QString TGlobalC::gentextoRaw(const QString& archivo)
{
    QStringList lineas;
    if (!impresion::leerLineas(archivo, lineas)) {
        dialogs::current().warning(QStringLiteral("No se pudo Abrir el Archivo FteRep.txt"));
        return {};
    }
    const bool salto = SaltoCondensado;
    SaltoCondensado = false;
    return impresion::convertirARaw(lineas, salto);
}

bool TGlobalC::ImprimirRaw(const QString& impresora, const QString& texto)
{
    const QString cola = impresora.isEmpty() ? impresion::impresoraPredeterminada()
                                             : impresion::elegirImpresora(impresora, impresion::impresorasInstaladas());
    if (cola.isEmpty())
        return false;
    QByteArray bytes;
    const bool completo = impresion::decodificarRaw(texto, bytes);
    // lp refuses an empty job; a text with nothing to send has nothing to print
    if (bytes.isEmpty())
        return completo;
    return impresion::enviarRaw(cola, bytes) && completo;
}

void TGlobalC::genarchivoblk(const QString& archivo)
{
    const QString impresora = PuertoTexto;
    if (ImprimirRaw(impresora, gentextoRaw(archivo)))
        return;
    dialogs::current().error(
        QStringLiteral("Advertencia de Impresión. Verifique la conexión y el nombre de la Impresora: ") + impresora);
    // A failed print changes no document: the open invoice may be another one, or already accepted.
    throw db::Abort();
}

void TGlobalC::IMPTXT(const QString& archivo, int tipoImpresora, const QString& puerto, const QString& carpeta)
{
    // every printer of this road takes the same plain layout; the type is kept for the call's shape
    Q_UNUSED(tipoImpresora);
    QString dir = carpeta;
    if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    QString motivo;
    QStringList lineas;
    QByteArray bytes;
    if (!impresion::leerLineas(archivo, lineas)) {
        motivo = QStringLiteral("No se pudo Abrir el Archivo ") + archivo;
    } else {
        try {
            bytes = impresion::convertirATexto(lineas);
        } catch (const impresion::ErrorConversion& e) {
            motivo = QString::fromStdString(e.what());
        }
    }
    if (motivo.isEmpty()) {
        QFile tempo(dir + QStringLiteral("tempo.txt"));
        if (!tempo.open(QIODevice::WriteOnly | QIODevice::Truncate) || tempo.write(bytes) != bytes.size())
            motivo = QStringLiteral("No se pudo Crear el Archivo tempo.txt");
    }
    if (motivo.isEmpty()) {
        const QString cola = puerto.isEmpty() ? impresion::impresoraPredeterminada()
                                              : impresion::elegirImpresora(puerto, impresion::impresorasInstaladas());
        if (cola.isEmpty())
            motivo = QStringLiteral("No hay impresora predeterminada");
        else
            impresion::enviarRaw(cola, bytes, &motivo);
    }
    QFile respuesta(dir + (motivo.isEmpty() ? QStringLiteral("Fin.txt") : QStringLiteral("ErrGen.txt")));
    if (respuesta.open(QIODevice::WriteOnly | QIODevice::Truncate) && !motivo.isEmpty())
        respuesta.write((motivo + QLatin1Char('\n')).toUtf8());
}

void TGlobalC::ImprimirTexto(const QString& archivo)
{
    // the prefix's port wins for this print; the user's is back on every exit
    struct RestaurarPuerto {
        TGlobalC& g;
        bool activo;
        QString puerto;
        ~RestaurarPuerto()
        {
            if (activo)
                g.PuertoTexto = puerto;
        }
    } restaurar{*this, !PuertoPrefijo.isEmpty(), PuertoTexto};
    if (!PuertoPrefijo.isEmpty())
        PuertoTexto = PuertoPrefijo;
    else
        PuertoTexto = LeerVariable(QStringLiteral("GPTOTEXTO") + NombreUsuario);

    const QString fin = rutaUsuarioArchivo(QStringLiteral("Fin.txt"));
    const QString errGen = rutaUsuarioArchivo(QStringLiteral("ErrGen.txt"));
    const QString tempo = rutaUsuarioArchivo(QStringLiteral("tempo.txt"));
    if (!impresion::borrarSiExiste(fin)) {
        if (!ModoSilencioso)
            dialogs::current().warning(QStringLiteral("No se puede Borrar Archivo Fin.txt\n\n") + kEsperar
                                       + QLatin1Char('\n') + kIntentar);
        return;
    }
    if (!impresion::borrarSiExiste(errGen)) {
        if (!ModoSilencioso)
            dialogs::current().warning(QStringLiteral("No se puede Borrar Archivo ") + errGen + QStringLiteral("\n\n")
                                       + kEsperar + QLatin1Char('\n') + kIntentar);
        return;
    }
    if (!impresion::borrarSiExiste(tempo)) {
        if (!ModoSilencioso)
            dialogs::current().error(
                QStringLiteral("Advertencia de Impresión. No puede Borrar ") + tempo
                + QStringLiteral("\n\nReinicie el Equipo y Configure el puerto de la Impresora con Trabajos de "
                                 "Impresión MS-DOS en Cola y Activar Cola de Impresión"));
        return;
    }

    if (LeerVariable(QStringLiteral("GIMP64BITS")) == QLatin1String("S"))
        genarchivoblk(archivo);
    else
        IMPTXT(archivo, TipoImpresora, PuertoTexto, rutaUsuarioArchivo(QString()));

    if (QFile::exists(errGen)) {
        if (!ModoSilencioso)
            dialogs::current().error(QStringLiteral("Advertencia de IMPTXT al procesar Reporte."));
        return;
    }
    {
        std::unique_ptr<dialogs::Progress> progreso;
        for (int i = 0; i < 200; ++i) {
            if (!progreso) {
                progreso = dialogs::current().progress(QStringLiteral("Procesando Reporte"), 200);
                progreso->setMessage(QStringLiteral("Un momento por favor..."));
            }
            progreso->step();
            if (QFile::exists(fin))
                break;
        }
        progreso->finish();
    }

    if (ImprimirCopia) {
        ImprimirCopia = false;
        const QString copia = !ImpresoraCopiaPrefijo.isEmpty() ? ImpresoraCopiaPrefijo : ImpresoraCopiaUsuario;
        if (!copia.isEmpty() && !ImprimirRaw(copia, gentextoRaw(archivo))) {
            dialogs::current().error(QStringLiteral(
                "Advertencia de Impresión de la copia de la Factura. Verifique la conexión y el nombre de la Impresora: ")
                                     + copia);
            throw db::Abort();
        }
    }
}
