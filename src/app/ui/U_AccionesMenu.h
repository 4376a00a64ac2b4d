#pragma once

#include <QString>

// More menu entries that do their own work: the layaway advances, the receivables listings, the
// API log and the touch-screen walk.
namespace app::acciones {

// "Recalcular Apartados": each order's additional advance becomes the sum of the posted petty-cash
// movements that pay for it; one transaction, all or nothing.
void RecalcularApartados();
// "Bancos" and "Conceptos" of the receivables menu.
void ListadoBancos();
void ListadoConceptos();
// "Log API": the log lines in the picker.
void LogApi();
// "Visualización": walks the configured touch screens, again while the sequence form was accepted.
void Visualizacion();
// "Informe Ventas", "Informe Gastos", "Informe Utilidad": the guide filled and the result opened.
// "Generar Comprobantes a Q83917-4" and "Actualizar Precios Open Cart": the companion programs'
// files written, then the programs started.
void GenerarComprobantesDinarex();
void ActualizarPreciosOpenCart();
void InformeExcel(const QString& guia, const QString& salida);

void registrarAccionesMenu();

} // namespace app::acciones
