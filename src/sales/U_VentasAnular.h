#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Voiding a posted sales invoice from its form: the frozen text of what it said and the reason.
namespace ventas {

// The header part of the void text, line by line, as the form shows it.
struct EncabezadoAnulado {
    QString prefijo, numero, fecha, codCliente, nomCliente, codVendedor, nomVendedor, codDespachar, nomDespachar, formaPago,
        observaciones, retFuente, codIca, retIva, codCree, codCentro, nomCentro, codArea, nomArea, contrato, propina;
    int anoFiscal = 0;
};

// The void text: header lines, the line heading and the invoice's lines in the reverse of the order
// the database returns them, "ê" between lines.
QString TextoAnulado(const EncabezadoAnulado& e, long long kardexid);
// Stores it in KARDEXSELF.FVANUTXT (the row is made when missing).
void GuardarTextoAnulado(long long kardexid, const QString& texto);

// The reason dialog: given the invoice, writes the chosen reason to KARDEX.MOTIVODEVID and answers
// whether the user confirmed one. Tests and the program install theirs; none installed asks nothing
// and answers no.
using ConfirmarMotivo = std::function<bool(long long kardexid)>;
void InstalarConfirmarMotivo(ConfirmarMotivo dialogo);
bool PedirMotivoAnulacion(long long kardexid);
bool HayDialogoMotivo();

} // namespace ventas
