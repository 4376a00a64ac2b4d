#pragma once

#include <QString>
#include <functional>

namespace masters {

// The companion views of the item form's menu that other parts of the item masters bring (lots and
// serials, sizes and colours, locations, combos, sale prices); each shows its window modally for the
// item. An entry whose companion is not installed is left out of the menu.
struct CompanerosArticulo {
    std::function<void(const QString& matid)> PreciosPublico;                              // "Precios de Venta al Publico"
    std::function<void(const QString& matid, const QString& tipserial)> ExistenciaSerialLote;  // serials, lots, sizes/colours
    std::function<void(const QString& matid)> UbicacionBodega;                             // locations per warehouse
    std::function<void(const QString& matid)> Combos;                                      // combo components
    std::function<void(const QString& matid)> ComboInventario;                             // inventory combo
    // The size and colour dialog: true when accepted, with the comma-separated size and colour codes.
    // Unset, the two lists are asked for as plain text.
    std::function<bool(const QString& matid, QString* tallas, QString* colores)> PedirTallasColores;
    // Opens a photo or a technical sheet with the desktop's program for its kind; false when it could
    // not. Unset, the desktop services open it.
    std::function<bool(const QString& ruta)> AbrirArchivo;
};
CompanerosArticulo& companerosArticulo();

} // namespace masters
