#include "sales/U_VentasDescuentos.h"

#include "sales/U_DatosFAux.h"
#include "sales/U_GlobalF.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QLocale>
#include <QSet>

namespace ventas {

namespace {

bool vdPrivilegiado()
{
    TGlobalC& gc = GlobalC();
    return gc.NombreUsuario == QLatin1String("ADMIN") || gc.TienePermiso(QStringLiteral("XB4"), false) ||
           gc.TienePermiso(QStringLiteral("ADM"), false);
}

// The conditions shared by the rule selection and the cash discounts; the line range is added by
// the rule selection only.
const char* const kVdCondiciones =
    " WHERE (COALESCE(E.ARTICULOINI, '') = '' OR :ART >= E.ARTICULOINI)"
    " AND (COALESCE(E.ARTICULOFIN, '') = '' OR :ART <= E.ARTICULOFIN)"
    " AND (COALESCE(E.GRUPOINI, '') = '' OR :GRU >= E.GRUPOINI)"
    " AND (COALESCE(E.GRUPOFIN, '') = '' OR :GRU <= E.GRUPOFIN)"
    " AND (COALESCE(E.CLIENTE, '') = '' OR E.CLIENTE = :CLI)"
    " AND (COALESCE(E.CLASIFICADOR, '') = '' OR E.CLASIFICADOR = :CLA)"
    " AND (COALESCE(E.ZONA, '') = '' OR E.ZONA = :ZON)"
    " AND (COALESCE(E.EMPRESA, '') = '' OR E.EMPRESA = :EMP)"
    " AND (E.FECHAINI IS NULL OR (E.FECHAINI <= :FEC AND (E.FECHAFIN IS NULL OR :FEC <= E.FECHAFIN)))"
    " AND (E.HORAINI IS NULL OR (:HORA >= (CASE WHEN E.HORAINI = '' THEN '00:00' ELSE E.HORAINI END)"
    " AND :HORA <= (CASE WHEN COALESCE(E.HORAFIN, '') = '' THEN '23:59' ELSE E.HORAFIN END)))"
    " AND (COALESCE(E.CLASIFIC2, '') = '' OR E.CLASIFIC2 = :CLA2)"
    " AND (COALESCE(E.CODPREFIJO, '') = '' OR E.CODPREFIJO = :PRE)";

struct VdClaves {
    QString grupo, linea, clasifica, clasifica2, zona, empresa;
};

VdClaves vdClaves(const ConsultaDescuento& c)
{
    VdClaves k;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT G.CODIGO, L.CODIGO FROM MATERIAL M LEFT JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
                            "LEFT JOIN LINEAMAT L ON L.LINEAMATID = M.LINEAMATID WHERE M.CODIGO = :ART"));
    q.setParam(QStringLiteral("ART"), c.codArticulo.trimmed());
    q.open();
    if (!q.eof()) {
        k.grupo = q.field(0).asString().trimmed();
        k.linea = q.field(1).asString().trimmed();
    }
    q.close();
    q.reset();
    q.setSql(QStringLiteral(
        "SELECT C1.CODIGO, C2.CODIGO, Z.CODIGO, E.NIT FROM TERCEROS T LEFT JOIN CLASIFICA C1 ON C1.CLASIFICAID = "
        "T.CLASIFICAID LEFT JOIN ZONAS Z ON Z.ZONAID = T.ZONA1 LEFT JOIN TERCEROSSELF S ON S.TERID = T.TERID "
        "LEFT JOIN CLASIFICA C2 ON C2.CLASIFICAID = S.CLASIFICAID LEFT JOIN TERCEROS E ON E.TERID = S.EMPRESA "
        "WHERE T.NIT = :NIT"));
    q.setParam(QStringLiteral("NIT"), c.nitCliente.trimmed());
    q.open();
    if (!q.eof()) {
        k.clasifica = q.field(0).asString().trimmed();
        k.clasifica2 = q.field(1).asString().trimmed();
        k.zona = q.field(2).asString().trimmed();
        k.empresa = q.field(3).asString().trimmed();
    }
    q.close();
    return k;
}

void vdEnlazar(db::Query& q, const ConsultaDescuento& c, const VdClaves& k)
{
    q.setParam(QStringLiteral("ART"), c.codArticulo.trimmed());
    q.setParam(QStringLiteral("GRU"), k.grupo);
    q.setParam(QStringLiteral("CLI"), c.nitCliente.trimmed());
    q.setParam(QStringLiteral("CLA"), k.clasifica);
    q.setParam(QStringLiteral("ZON"), k.zona);
    q.setParam(QStringLiteral("EMP"), k.empresa);
    q.setParam(QStringLiteral("FEC"), QDateTime(c.fecha, QTime(0, 0)));
    q.setParam(QStringLiteral("HORA"), c.hora.toString(QStringLiteral("HH:mm")));
    q.setParam(QStringLiteral("CLA2"), k.clasifica2);
    q.setParam(QStringLiteral("PRE"), c.prefijo.trimmed());
}

} // namespace

bool ExcedeDescuentoMaximo(int cual, double valor, std::optional<double> dctomax)
{
    if (!dctomax.has_value())
        return false;
    if (cual == 1)
        return *dctomax > 0 && valor > *dctomax;
    return valor > *dctomax;
}

std::optional<double> DescuentoMaximo(const QString& codArticulo, int sucid)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT S.DCTOMAX FROM MATERIALSUC S JOIN MATERIAL M ON M.MATID = S.MATID "
                            "WHERE M.CODIGO = :ART AND S.SUCID = :SUC"));
    q.setParam(QStringLiteral("ART"), codArticulo.trimmed());
    q.setParam(QStringLiteral("SUC"), sucid);
    q.open();
    std::optional<double> r;
    if (!q.eof() && !q.field(0).isNull())
        r = q.field(0).asFloat();
    q.close();
    return r;
}

bool ControlarDescuentoMaximo(int cual, double valor, const QString& codArticulo, int sucid)
{
    TGlobalC& gc = GlobalC();
    if (gc.LeerVariable(QStringLiteral("GCONTROLARMAXDCTO")).trimmed() == QLatin1String("S") || vdPrivilegiado())
        return true;
    const std::optional<double> maximo = DescuentoMaximo(codArticulo, sucid);
    if (!ExcedeDescuentoMaximo(cual, valor, maximo))
        return true;
    dialogs::current().warning(QStringLiteral("Porcentaje del Descuento Supera el Máximo de Porcentaje Permitido, ") +
                               QLocale::c().toString(TDatosFAux::Redondear(2, *maximo), 'g', 15) + QStringLiteral("!!!"));
    if (!GlobalF().AutorizarOperacion(QStringLiteral("Autorizar Descuento Menor al Minimo Permitido"),
                                      QStringLiteral("Contraseña"),
                                      QStringLiteral("Facturar con Descuento Menor al Minimo Permitido."),
                                      QStringLiteral("T")))
        return false;
    gc.GrabarLogAudi(QStringLiteral("Autorización para Facturar con Descuento Menor al Minimo Permitido. "));
    return true;
}

double DescuentoMinimoCliente(double descuento, bool tieneLista, bool sugerir, double descuentoCliente)
{
    return tieneLista && sugerir && descuento < descuentoCliente ? descuentoCliente : descuento;
}

double DescuentoCompuesto(const QList<double>& descuentos, const QList<double>& contado)
{
    double f = 1;
    for (double d : descuentos)
        f *= 1 - d / 100;
    for (double d : contado)
        f *= 1 - d / 100;
    return TDatosFAux::Redondear(2, (1 - f) * 100);
}

DescuentoEspecial CalDcto(const ConsultaDescuento& c)
{
    DescuentoEspecial r;
    db::Database& bd = DatosC().BDActual;
    {
        db::Query hay(&bd);
        hay.setSql(QStringLiteral("SELECT FIRST 1 1 FROM DESCESP"));
        hay.open();
        const bool vacia = hay.eof();
        hay.close();
        if (vacia)
            return r;
    }
    const VdClaves k = vdClaves(c);
    QList<double> descuentos;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT E.DESCUENTO, E.VALOR, E.VALORM FROM DESCESP E") + QLatin1String(kVdCondiciones) +
             QStringLiteral(" AND (COALESCE(E.LINEAINI, '') = '' OR :LIN >= E.LINEAINI)"
                            " AND (COALESCE(E.LINEAFIN, '') = '' OR :LIN <= E.LINEAFIN)"
                            " AND (E.DESCUENTO IS NOT NULL OR E.VALOR IS NOT NULL OR E.VALORM IS NOT NULL)"
                            " ORDER BY E.CODIGO"));
    vdEnlazar(q, c, k);
    q.setParam(QStringLiteral("LIN"), k.linea);
    q.open();
    bool primera = true;
    while (!q.eof()) {
        if (primera) {
            r.precioDetal = q.field(1).asFloat();
            r.precioMayor = q.field(2).asFloat();
            primera = false;
        }
        descuentos << q.field(0).asFloat();
        r.hallado = true;
        q.next();
    }
    q.close();
    QList<double> contado;
    if (c.formaPago.trimmed() == QLatin1String("CO")) {
        q.reset();
        q.setSql(QStringLiteral("SELECT DISTINCT E.DPGCONTAD FROM DESCESP E") + QLatin1String(kVdCondiciones) +
                 QStringLiteral(" AND E.DPGCONTAD IS NOT NULL"));
        vdEnlazar(q, c, k);
        q.open();
        while (!q.eof()) {
            contado << q.field(0).asFloat();
            r.hallado = true;
            q.next();
        }
        q.close();
    }
    if (r.hallado)
        r.descuento4 = DescuentoCompuesto(descuentos, contado);
    return r;
}

QTime HoraServidor()
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"));
    q.open();
    const QTime t = q.eof() ? QTime::currentTime() : q.field(0).asDateTime().time();
    q.close();
    return t;
}

std::optional<PrecioDeLista> PrecioListaNumero(const QString& codArticulo, int sucid, int n, bool mayor)
{
    if (n < 1 || n > 5)
        return std::nullopt;
    // The column names come from the fixed list number, never from typed text.
    const QString columna = (mayor ? QStringLiteral("S.PRECIOM") : QStringLiteral("S.PRECIO")) + QString::number(n);
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT ") + columna + QStringLiteral(", S.DESCUENTO") + QString::number(n) +
             QStringLiteral(" FROM MATERIALSUC S JOIN MATERIAL M ON M.MATID = S.MATID WHERE M.CODIGO = :ART "
                            "AND S.SUCID = :SUC"));
    q.setParam(QStringLiteral("ART"), codArticulo.trimmed());
    q.setParam(QStringLiteral("SUC"), sucid);
    q.open();
    std::optional<PrecioDeLista> r;
    if (!q.eof())
        r = PrecioDeLista{q.field(0).asFloat(), q.field(1).asFloat()};
    q.close();
    return r;
}

bool VentaAsentadaOAnulada(long long kardexid)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT FECASENTAD, FECANULADO FROM KARDEX WHERE KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid);
    q.open();
    const bool r = !q.eof() && (!q.field(0).isNull() || !q.field(1).isNull());
    q.close();
    return r;
}

void AplicarDescuentoCascada(long long kardexid, double descuento)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("UPDATE DEKARDEX SET DESCUENTO3 = :D WHERE KARDEXID = :K"));
    q.setParam(QStringLiteral("D"), TDatosFAux::Redondear(2, descuento));
    q.setParam(QStringLiteral("K"), kardexid);
    q.execute();
    GlobalF().RecalcularDocumento(QString::number(kardexid), true);
}

} // namespace ventas
