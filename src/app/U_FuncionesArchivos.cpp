#include "app/U_FuncionesLib.h"

#include "app/KVR_Libreria.h"
#include "app/U_ExcelAux.h"
#include "script/Interpreter.h"
#include "services/U_DatosC.h"
#include "services/U_FuncionesScript.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QFile>
#include <QFileInfo>

// Files kept in the image table: a file chosen by the user is held in memory, stored in a row, or a
// row's file written where the user says.
namespace app {

namespace {

struct ArchivoCargadoScript {
    QByteArray contenido;
    QString extension;  // upper case, with the dot
};

ArchivoCargadoScript& archivoCargadoScript()
{
    static ArchivoCargadoScript a;
    return a;
}

QString elegirArchivoScript(bool guardar, const QString& titulo, const QString& filtro)
{
    const ElegirArchivo& elegir = ElegirArchivoScript();
    return elegir ? elegir(guardar, titulo, filtro) : QString();
}

script::Value ejecutarArchivosScript(const QString& nombre, std::vector<script::Value>& a)
{
    if (nombre == QLatin1String("KVR_GE_QR")) {
        // the text drawn as a QR image in the folder of the document images
        TExcelAux aux;
        const QString codigo = a[1].toString();
        aux.textoQR = [codigo] { return codigo; };
        aux.GuardarImagenQR(a[0].toString());
        return script::Value();
    }
    // files of this computer: refused where the scripts may not reach them
    if (GlobalC().FuncionesScript().modoRestringido())
        throw script::ScriptError(QStringLiteral("La función %1 no está disponible: no está permitida en modo restringido").arg(nombre),
                                  QStringLiteral("ENotSupported"));
    if (nombre == QLatin1String("KVR_GE_ABRIRRUTA"))
        return script::Value(elegirArchivoScript(false, a[0].toString(), a[1].toString()).toUpper());
    if (nombre == QLatin1String("KVR_GE_CARGARARCHIVO")) {
        const QString ruta = elegirArchivoScript(false, a[0].toString(), a[1].toString());
        if (ruta.isEmpty())
            return script::Value(QString());
        const QFileInfo info(ruta);
        const QString extension = QLatin1Char('.') + info.suffix().toUpper();
        static const QStringList kPermitidas = {QStringLiteral(".BMP"), QStringLiteral(".JPG"), QStringLiteral(".JPEG"),
                                                QStringLiteral(".PDF"), QStringLiteral(".DOC"), QStringLiteral(".DOCX")};
        if (!kPermitidas.contains(extension)) {
            dialogs::current().warning(QStringLiteral("Formato de archivo no valido"));
            return script::Value(QString());
        }
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly))
            throw script::ScriptError(QStringLiteral("No se pudo leer el archivo ") + ruta, QStringLiteral("EFOpenError"));
        archivoCargadoScript() = {f.readAll(), extension};
        return script::Value(info.fileName().toUpper());
    }
    db::Database& bd = DatosC().BDActual;
    if (nombre == QLatin1String("KVR_GE_GUARDARARCHIVOENBD")) {
        bd.execute(QStringLiteral("UPDATE IMAGEN SET ARCHIVO = ? WHERE IMAGENID = ?"),
                   {archivoCargadoScript().contenido, a[0].toString().trimmed()});
        return script::Value();
    }
    if (nombre == QLatin1String("KVR_GE_GUARDARARCHIVOENDISCO")) {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT EXTENSION, ARCHIVO FROM IMAGEN WHERE IMAGENID = :ID"));
        q.setParam(QStringLiteral("ID"), a[0].toString().trimmed());
        q.open();
        if (q.eof())
            return script::Value();
        const QString extension = q.field(0).asString().trimmed();
        const QByteArray archivo = q.field(1).asBytes();
        q.close();
        if (extension.isEmpty())
            return script::Value();
        QString destino = elegirArchivoScript(true, QStringLiteral("Exportar Archivo"),
                                              QStringLiteral("Extension (*") + extension + QLatin1Char(')'));
        if (destino.isEmpty())
            return script::Value();
        if (!destino.toUpper().contains(QLatin1String(".PDF")))
            destino += extension;
        QFile f(destino);
        if (!f.open(QIODevice::WriteOnly) || f.write(archivo) != archivo.size())
            throw script::ScriptError(QStringLiteral("No se pudo escribir el archivo ") + destino, QStringLiteral("EFCreateError"));
        f.close();
        if (extension == QLatin1String(".pdf") && QFile::exists(destino))
            Lib().EjecutarPrograma(QStringLiteral("acrord32.exe"), QLatin1Char('"') + destino + QLatin1Char('"'));
        return script::Value();
    }
    return script::Value();
}

} // namespace

ElegirArchivo& ElegirArchivoScript()
{
    static ElegirArchivo elegir;
    return elegir;
}

void RegistrarFuncionesArchivos(script::Interpreter& interprete)
{
    for (const char* d : {"function KVR_GE_CargarArchivo(vtitulo, filtro: string): String",
                          "procedure KVR_GE_GuardarArchivoEnBD(vimagenid: string)",
                          "procedure KVR_GE_GuardarArchivoEnDisco(vimagenid: string)",
                          "function KVR_GE_AbrirRuta(vtitulo, filtro: string): String",
                          "function KVR_GE_QR(vnomimageQR, gcodeQR: string): String"})
        interprete.addFunction(QLatin1String(d), ejecutarArchivosScript);
}

} // namespace app
