#pragma once

// What the handlers of outgoing remissions, sales orders and quotes share.
#include "sales/U_DatosF_Patrones.h"

#include <QString>
#include <functional>
#include <memory>

namespace db {
class DataSet;
}

namespace docventas {

// One document kind's line dataset.
struct Lineas {
    docf::Documento doc;
    db::DataSet* encabezado = nullptr;
    db::DataSet* lineas = nullptr;
    QString regla;              // the line save rule in DatosF().ReglasGrabacion
    QString eventoLinea;        // custom event after a line is written back
    QString prioridad;          // PRIORIDAD of a new line ("" leaves it)
    bool cantidadUno = true;    // CANLISTA 1 on a new line
    bool tallaColor = true;     // size, colour and barcode display fields
    bool volverALinea = false;  // after the event: back to the line and header refreshed
    QString preguntaEliminar;
    // Audit text of an edited line before prefix and number, given the item box's text.
    std::function<QString(const QString& articulo)> auditoriaEditar;
};

// Defines the display fields and binds every line handler of the descriptor.
void EnlazarLineas(const Lineas& descriptor, std::unique_ptr<docf::CamposLinea>& campos);
void NuevaLinea(const Lineas& l, db::DataSet& ds);
void EditarLinea(db::DataSet& ds);
void LineaDespuesDeGrabar(const Lineas& l, db::DataSet& ds);
void LineaAntesDeEliminar(const Lineas& l, db::DataSet& ds);
void LineaDespuesDeEliminar(const Lineas& l, db::DataSet& ds);
void CamposLinea(const Lineas& l, docf::CamposLinea* campos, db::DataSet& ds);

// The header deletion of these documents: confirmed, deleted in the posting transaction with its
// audit line, no number given back; always ends the dataset's own delete.
[[noreturn]] void EliminarEncabezado(db::DataSet& ds, const docf::Documento& doc, const QString& pregunta,
                                     const QString& auditoria, const QString& objeto);

QString CodigoArticulo(const QString& matid);
const docf::Documento& DocRemision();

} // namespace docventas
