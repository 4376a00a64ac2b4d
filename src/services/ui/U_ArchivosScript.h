#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace script { class Interpreter; }

// The file pickers of the scripts: the chosen file's name (KVR_GE_AbrirRuta), or its content held
// in memory with its extension for the image store (KVR_GE_CargarArchivo).
namespace services {

void RegistrarArchivosScript(script::Interpreter& in);

// The open dialog (title, filter); empty when cancelled. Tests put their own answer here.
std::function<std::optional<QString>(const QString& titulo, const QString& filtro)>& DialogoAbrirArchivoScript();

// The content KVR_GE_CargarArchivo loaded last and its extension (upper-cased, with the dot).
struct ArchivoCargadoScript {
    QByteArray contenido;
    QString extension;
};
ArchivoCargadoScript& ArchivoCargado();

} // namespace services
