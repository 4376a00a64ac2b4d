#include "sales/U_VentasAnular.h"

#include "services/U_DatosC.h"

#include "db/Database.h"
#include "db/Query.h"

#include <cmath>

namespace ventas {

namespace {

ConfirmarMotivo& vanDialogo()
{
    static ConfirmarMotivo d;
    return d;
}

QString vanCifra(double v)
{
    return QString::number(std::fabs(v), 'f', 2);
}

} // namespace

QString TextoAnulado(const EncabezadoAnulado& e, long long kardexid)
{
    const QString sp = QStringLiteral(" ê ");
    QString t = QStringLiteral("Numero: ") + e.prefijo + QString(12, QLatin1Char(' ')) + e.numero + QStringLiteral("        Fecha: ") +
                e.fecha + QStringLiteral("   ") + sp;
    t += QStringLiteral("Cliente: ") + e.codCliente + QStringLiteral("     ") + e.nomCliente + QString(18, QLatin1Char(' ')) + sp;
    t += QStringLiteral("Vendedor: ") + e.codVendedor + QStringLiteral("   ") + e.nomVendedor + QStringLiteral("          Despachar a: ") +
         e.codDespachar + QStringLiteral("   ") + e.nomDespachar + QLatin1Char(' ') + sp;
    t += QStringLiteral("Forma de Pago: ") + e.formaPago + QStringLiteral("  ") + sp;
    t += QStringLiteral("Observaciones: ") + e.observaciones + QLatin1Char(' ') + sp;
    t += QStringLiteral("Ret. Fuente: ") + e.retFuente + QStringLiteral("          R. Ica: ") + e.codIca + QStringLiteral("        R. Iva: ") +
         e.retIva + (e.anoFiscal > 2016 ? QStringLiteral("          R. Renta: ") : QStringLiteral("          R. Cree: ")) + e.codCree +
         QStringLiteral("   ") + sp;
    t += QStringLiteral("C. Costo: ") + e.codCentro + QStringLiteral("   ") + e.nomCentro + QStringLiteral("          Area: ") + e.codArea +
         QStringLiteral("    ") + e.nomArea + QStringLiteral("            Contrato: ") + e.contrato + QStringLiteral("            Propina: ") +
         e.propina + QLatin1Char(' ') + QStringLiteral(" êê ");
    const auto col = [](const QString& s, int ancho) { return s.leftJustified(ancho, QLatin1Char(' ')) + QLatin1Char(' '); };
    t += col(QStringLiteral("COD. ARTICULO"), 15) + col(QStringLiteral("ARTICULO"), 50) + col(QStringLiteral("BOD."), 10) +
         col(QStringLiteral("UND"), 12) + col(QStringLiteral("CANTIDAD"), 12) + col(QStringLiteral("VR. NETO"), 12) +
         col(QStringLiteral("VR. PARCIAL"), 12) + col(QStringLiteral("IVA"), 12) + sp;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT M.CODIGO, M.DESCRIP, B.CODIGO, M.UNIDAD, D.CANMAT, D.PRECIONETO, D.PARCVTA, D.PORCIVA "
                            "FROM DEKARDEX D LEFT JOIN BODEGA B ON B.BODID = D.BODID LEFT JOIN MATERIAL M ON M.MATID = D.MATID "
                            "WHERE D.KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid);
    q.open();
    QString filas;
    for (; !q.eof(); q.next()) {
        const QString fila = col(q.field(0).asString().trimmed(), 15) + col(q.field(1).asString().trimmed(), 50) +
                             col(q.field(2).asString().trimmed(), 10) + col(q.field(3).asString().trimmed().left(3), 12) +
                             col(QString::number(q.field(4).asFloat()), 12) + col(vanCifra(q.field(5).asFloat()), 12) +
                             col(vanCifra(q.field(6).asFloat()), 12) + col(vanCifra(q.field(7).asFloat()), 12) + sp;
        filas.prepend(fila);  // each row read goes before the earlier ones
    }
    return t + filas + QLatin1Char(' ');
}

void GuardarTextoAnulado(long long kardexid, const QString& texto)
{
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("UPDATE OR INSERT INTO KARDEXSELF (KARDEXID, FVANUTXT) VALUES (?, ?) MATCHING (KARDEXID)"),
               {kardexid, texto});
}

void InstalarConfirmarMotivo(ConfirmarMotivo dialogo)
{
    vanDialogo() = std::move(dialogo);
}

bool HayDialogoMotivo()
{
    return static_cast<bool>(vanDialogo());
}

bool PedirMotivoAnulacion(long long kardexid)
{
    return vanDialogo() ? vanDialogo()(kardexid) : false;
}

} // namespace ventas
