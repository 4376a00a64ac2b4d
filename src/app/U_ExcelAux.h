#pragma once

#include "sheet/Workbook.h"

#include <QString>
#include <functional>

namespace app {

// Workbook reading for the importers and the QR images of electronic documents.
class TExcelAux {
public:
    using Hoja = sheet::Workbook::Rows;

    // Opens the workbook read-only; false when anything fails (the importers show their message).
    bool AbrirLibro(const QString& archivo);
    // The values of a sheet (1-based) from A1 to its last used cell, whose row and column are kept.
    Hoja LeerHoja(int hoja);
    // The values from A1 to (filas, columnas) of the sheet read last.
    Hoja LeerRango(int filas, int columnas) const;
    int FilaActual() const { return fila_; }
    int ColumnaActual() const { return columna_; }
    // The element (fila, columna), 1-based, of a range read above; empty outside it.
    static QVariant ValorCelda(int fila, int columna, const Hoja& valores);
    void CerrarExcel();

    // The QR text of the current electronic document (built by the shared services module).
    std::function<QString()> textoQR;
    // Where the QR images go; the invoice templates load them from there.
    QString carpetaImagenes() const;
    void setCarpetaImagenes(const QString& carpeta) { carpeta_ = carpeta; }
    // Renders the QR text with one pixel per module and saves it as <carpeta>/<nombre>.bmp;
    // returns the file written, empty when there was nothing to draw.
    QString GuardarImagenQR(const QString& nombre);
    // The same through the report engine's QR component: the code drawn into a picture sized to
    // it, one pixel per module, saved as <carpeta>/<nombre>.bmp; returns the file written, empty
    // when there was nothing to draw.
    QString ReportBeforePrint(const QString& nombre);

private:
    sheet::Workbook libro_;
    Hoja ultima_;
    int fila_ = 0;
    int columna_ = 0;
    QString carpeta_;
};

} // namespace app
