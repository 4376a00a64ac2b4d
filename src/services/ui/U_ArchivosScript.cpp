#include "services/ui/U_ArchivosScript.h"

#include "dialogs/Dialogs.h"
#include "dialogs/HeadlessDialogs.h"
#include "script/Interpreter.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>

namespace services {

using script::Value;

std::function<std::optional<QString>(const QString&, const QString&)>& DialogoAbrirArchivoScript()
{
    static std::function<std::optional<QString>(const QString&, const QString&)> dialogo =
        [](const QString& titulo, const QString& filtro) -> std::optional<QString> {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || dynamic_cast<dialogs::HeadlessDialogs*>(&dialogs::current()))
            throw script::ScriptError(QStringLiteral("No se puede mostrar el diálogo \"%1\": el programa corre sin pantalla").arg(titulo));
        const QString f = QFileDialog::getOpenFileName(QApplication::activeWindow(), titulo, QString(), filtro);
        if (f.isEmpty())
            return std::nullopt;
        return f;
    };
    return dialogo;
}

ArchivoCargadoScript& ArchivoCargado()
{
    static ArchivoCargadoScript a;
    return a;
}

void RegistrarArchivosScript(script::Interpreter& in)
{
    auto h = [](const QString& n, std::vector<Value>& a) -> Value {
        const std::optional<QString> elegido = DialogoAbrirArchivoScript()(a[0].toString(), a[1].toString());
        if (!elegido || elegido->isEmpty())
            return Value(QString());
        if (n == QLatin1String("KVR_GE_ABRIRRUTA"))
            return Value(elegido->toUpper());
        const QFileInfo fi(*elegido);
        const QString extension = QLatin1Char('.') + fi.suffix().toUpper();
        static const QStringList validas = {QStringLiteral(".BMP"), QStringLiteral(".JPG"), QStringLiteral(".JPEG"),
                                            QStringLiteral(".PDF"), QStringLiteral(".DOC"), QStringLiteral(".DOCX")};
        if (!validas.contains(extension)) {
            dialogs::current().warning(QStringLiteral("Formato de archivo no valido"));
            return Value(QString());
        }
        QFile f(*elegido);
        if (!f.open(QIODevice::ReadOnly))
            throw script::ScriptError(QStringLiteral("No se puede leer el archivo %1").arg(*elegido), QStringLiteral("EInOutError"));
        ArchivoCargado() = ArchivoCargadoScript{f.readAll(), extension};
        return Value(fi.fileName().toUpper());
    };
    in.addFunction(QStringLiteral("function KVR_GE_CargarArchivo(vtitulo, filtro: string): String"), h);
    in.addFunction(QStringLiteral("function KVR_GE_AbrirRuta(vtitulo, filtro: string): String"), h);
}

} // namespace services
