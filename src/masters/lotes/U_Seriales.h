#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Items tracked one by one (MATERIAL.TIPSERIAL "S"): the serial list of a document line as the
// serial dialog edits it, the serials in stock, the spreadsheet import and the per-warehouse view.
namespace masters::seriales {

// The rows of the serial dialog's grid: serial and phone line, ordered by serial.
class ListaSeriales {
public:
    struct Fila {
        QString serial, celular;
    };
    // Rebuilds the rows from a line's text; with phone lines an entry is "serial;phone".
    void CargarTexto(const QString& texto, bool conTelefono);
    // The text of the rows in serial order ("S1,S2"; with phone lines "S1;phone" where a row has one).
    QString Texto(bool conTelefono) const;
    bool Contiene(const QString& serial) const;  // without regard to case
    void Agregar(const QString& serial, const QString& celular = QString());
    bool Eliminar(const QString& serial);
    void Limpiar() { filas_.clear(); }
    int Cantidad() const { return int(filas_.size()); }
    const QList<Fila>& Filas() const { return filas_; }

    // An entry as typed: a serial, or a range (one "-") standing for its serials. Range serials are
    // not compared with the rows already there. False with `error` ("Rango no Valido" ...) otherwise.
    bool AgregarEntrada(const QString& entrada, const QString& celular, QString* error);

private:
    void ordenar();
    QList<Fila> filas_;
};

// The serial text stored on a line: "K" DEKARDEXSELF.SERIALES, "F" DEFISICO.NUMSERIALES, other
// DETRASLASELF.SERIALES; "" for an empty id, no row or a table this installation lacks.
QString SerialesGuardados(const QString& tipoLinea, const QString& lineaId);

// Stock rows of the item in the warehouse with balance whose serial is `x` or, with packs, ends with
// ":" + x or begins with x + ":" (x bound).
struct SerialExistencia {
    QString serial, celular;
};
QList<SerialExistencia> BuscarEnExistencia(const QString& matid, const QString& bodid, const QString& x, bool conPack);
// The phone line activated on the stock rows that match `x`: NUMCELULAR := phone and
// NROSERIAL := serial + ";" + phone.
void ActivarLineaTelefonica(const QString& matid, const QString& bodid, const QString& x, const QString& telefono, bool conPack);
// The serials in stock of the item in the warehouse, in serial order.
QStringList SerialesEnExistencia(const QString& matid, const QString& bodid);

// The import of a spreadsheet into the dialog's rows: column A of the first sheet, one serial or
// range a row; `sinTitulos` false leaves the first row out as a title. Refused rows go to the
// warnings file ("Rango no Valido " + cell). Returns "" or the message that ended the import.
struct ResultadoImportacion {
    QString error;
    int filas = 0;
    bool advertencias = false;
};
ResultadoImportacion ImportarSeriales(const QString& archivo, bool sinTitulos, bool conTelefono, ListaSeriales& lista);

// One row of the per-warehouse serial and lot view.
struct FilaSerialBodega {
    QString serialId, codigo, nombre, nroserial, numcelular, fecvence;
    double valor = 0, precio = 0, descuento = 0, neto = 0;
};
QList<FilaSerialBodega> SerialesPorBodega(const QString& matid);
// The view's search: serials (with the warehouse code) of the item with balance like `x`, or with
// packs by pack or phone number.
QList<QPair<QString, QString>> BuscarSerialVista(const QString& matid, const QString& x);
// The phone number of one stock serial; the audit line when it changed. False on a refused update.
bool ActualizarCelular(const QString& serialId, const QString& numero, const QString& codigoArticulo);

} // namespace masters::seriales
