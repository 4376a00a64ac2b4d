#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Asentar.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <vector>

namespace {

struct CombosComponente {
    QVariant matid, bodid;
    double cantidad = 0;
};

QDate combosFecha(const QString& texto)
{
    for (const char* formato : {"dd/MM/yyyy", "yyyy-MM-dd", "MM/dd/yyyy"}) {
        const QDate d = QDate::fromString(texto.trimmed().left(10), QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

bool TGlobalF::GenerarConsumoCombo(bool asentar, bool interactivo, const QString& kardexid, const QString& clase)
{
    return sales::asiento::ConsumoCombos(asentar, interactivo, kardexid, clase, QStringLiteral("DEKDXCOMBO"));
}

namespace sales {

bool generarConsumoComboKardex(bool asentar, bool interactivo, const QString& kardexid, const QString& clase)
{
    return sales::asiento::ConsumoCombos(asentar, interactivo, kardexid, clase, QStringLiteral("COMBOKARDEX"));
}

} // namespace sales

bool sales::asiento::ConsumoCombos(bool asentar, bool interactivo, const QString& kardexid, const QString& clase,
                                   const QString& tabla)
{
    using sales::asiento::redondear;
    TGlobalF& f = GlobalF();
    auto Ajuste = [](const QString& clave) { return TGlobalF::Ajuste(clave); };
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    if (Ajuste(QStringLiteral("GGENCOASENTAR")) != QLatin1String("S"))
        return true;
    const long long id = kardexid.toLongLong();
    const bool devolucion = clase == QLatin1String("DV");

    // the source with its components
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT K.CODPREFIJO, K.NUMERO, K.FECHA, K.PERIODO, K.CENID, K.AREADID, K.SUCID, K.CLIENTE, "
                            "C.MATID, D.BODID, C.CANTIDAD * D.CANMAT FROM KARDEX K JOIN DEKARDEX D ON D.KARDEXID = K.KARDEXID "
                            "JOIN ") + tabla + QStringLiteral(" C ON C.DEKARDEXID = D.DEKARDEXID WHERE K.KARDEXID = :ID "
                            "ORDER BY D.DEKARDEXID, C.") + tabla + QStringLiteral("ID"));
    q.setParam(QStringLiteral("ID"), id);
    std::vector<CombosComponente> componentes;
    QString prefijo, numeroFuente;
    QVariant fecha, periodo, cenid, areadid, sucid, cliente;
    for (q.open(); !q.eof(); q.next()) {
        if (componentes.empty()) {
            prefijo = q.field(0).asString().trimmed();
            numeroFuente = q.field(1).asString().trimmed();
            fecha = q.field(2).value();
            periodo = q.field(3).value();
            cenid = q.field(4).value();
            areadid = q.field(5).value();
            sucid = q.field(6).value();
            cliente = q.field(7).value();
        }
        CombosComponente c;
        c.matid = q.field(8).value();
        c.bodid = q.field(9).value();
        c.cantidad = redondear(q.field(10).asFloat() * (devolucion ? -1 : 1), 3);
        componentes.push_back(c);
    }
    q.close();
    if (componentes.empty())
        return true;
    const QString numero = devolucion ? QStringLiteral("DV") + numeroFuente : numeroFuente;
    const QString etiqueta = QStringLiteral("CO") + prefijo + numero;
    auto rechazar = [&](const QString& dialogo, const QString& linea) {
        if (interactivo)
            dialogs::current().warning(dialogo);
        else
            g.EscribirAdvertencia(QStringLiteral("Documento No. ") + etiqueta + QStringLiteral(": ") + linea);
        return false;
    };

    q.reset();
    q.setSql(QStringLiteral("SELECT MAX(KARDEXID) FROM KARDEX WHERE CODCOMP = 'CO' AND CODPREFIJO = :P AND NUMERO = :N "
                            "AND SUCID = :S"));
    q.setParam(QStringLiteral("P"), prefijo);
    q.setParam(QStringLiteral("N"), numero);
    q.setParam(QStringLiteral("S"), g.SucursalActual);
    q.open();
    QVariant consumo = q.field(0).isNull() ? QVariant() : q.field(0).value();
    q.close();

    // costs already closed up to the source's date
    const QString cierre = Ajuste(QStringLiteral("GULTCOMPCOSTO") + QString::number(g.SucursalActual)).trimmed();
    const QDate hasta = combosFecha(cierre);
    if (hasta.isValid() && hasta >= fecha.toDate())
        return rechazar(QStringLiteral("No se puede realizar la transacción.\nYa se contabilizaron Documentos hasta ") + cierre
                            + QLatin1Char('.'),
                        QStringLiteral("No se puede realizar la transacción.\nYa se contabilizaron Documentos hasta ") + cierre
                            + QLatin1Char('.'));
    if (Ajuste(QStringLiteral("GINVINTEGRAR")) == QLatin1String("S") && periodo.toString() != QLatin1String("00")
        && periodo.toString() != QLatin1String("13"))
        return g.MotorNoDisponible(QStringLiteral("ComprobanteConsumo"), interactivo);

    if (asentar) {
        if (consumo.isValid())
            return rechazar(QStringLiteral("El documento ") + etiqueta + QStringLiteral(" Ya Existe."), QStringLiteral("Ya Existe."));
        // (the concept "00" of the header waits for the company's KARDEX to keep a concept column)
        q.reset();
        q.setSql(QStringLiteral("INSERT INTO KARDEX (CODCOMP, CODPREFIJO, NUMERO, FECHA, PERIODO, CENID, AREADID, SUCID, CLIENTE, "
                                "TOTAL, VRRIVA, VRRICA, VRRFTE, VRICONSUMO, VRIVA, VRBASE, OBSERV) VALUES ('CO', :P, :N, :F, :PE, "
                                ":CE, :AR, :S, :CL, 0, 0, 0, 0, 0, 0, 0, :OB) RETURNING KARDEXID"));
        q.setParam(QStringLiteral("P"), prefijo);
        q.setParam(QStringLiteral("N"), numero);
        q.setParam(QStringLiteral("F"), fecha);
        q.setParam(QStringLiteral("PE"), periodo);
        q.setParam(QStringLiteral("CE"), cenid);
        q.setParam(QStringLiteral("AR"), areadid);
        q.setParam(QStringLiteral("S"), sucid);
        q.setParam(QStringLiteral("CL"), cliente);
        q.setParam(QStringLiteral("OB"), QStringLiteral("Consumo de la Factura de Venta ") + prefijo + numeroFuente);
        q.open();
        consumo = q.field(0).value();
        q.close();
        double total = 0;
        for (const CombosComponente& c : componentes) {
            q.reset();
            q.setSql(QStringLiteral("SELECT COSTO, ULTCOSTPROM, EXISTENC FROM MATERIALSUC WHERE MATID = :M AND SUCID = :S"));
            q.setParam(QStringLiteral("M"), c.matid);
            q.setParam(QStringLiteral("S"), g.SucursalActual);
            q.open();
            double unitario = q.eof() ? 0 : q.field(0).asFloat();
            if (devolucion && unitario == 0 && !q.eof())
                unitario = q.field(1).asFloat();
            const double existencia = q.eof() ? 0 : q.field(2).asFloat();
            const bool hay = !q.eof();
            q.close();
            double costo = unitario * c.cantidad;
            if (hay && existencia == c.cantidad) {
                // the whole stock leaves with its whole value
                q.reset();
                q.setSql(QStringLiteral("SELECT SUM(COALESCE(SANVAL12, 0) + COALESCE(ENTVAL12, 0) - COALESCE(SALVAL12, 0)) "
                                        "FROM SALMATERIAL WHERE MATID = :M AND SUCID = :S"));
                q.setParam(QStringLiteral("M"), c.matid);
                q.setParam(QStringLiteral("S"), g.SucursalActual);
                q.open();
                costo = q.field(0).isNull() ? 0 : q.field(0).asFloat();
                q.close();
            }
            costo = redondear(costo, 2);
            total += costo;
            bd.execute(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, CANMAT, CANLISTA, PRECIOLISTA, PRECIOVTA, "
                                      "PARCOSTO, TIPUND, PRIORIDAD, DAJUSTEBASE) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'D', 8, 0)"),
                       {consumo, c.matid, c.bodid, c.cantidad, c.cantidad, redondear(unitario, 2), redondear(unitario, 2),
                        costo});
        }
        bd.execute(QStringLiteral("UPDATE KARDEX SET TOTAL = ? WHERE KARDEXID = ?"), {total, consumo});
        // the lines carry the customer as third party
        bd.execute(QStringLiteral("UPDATE DEKARDEXSELF S SET TERID = ? WHERE TERID IS NULL AND DEKARDEXID IN "
                                  "(SELECT DEKARDEXID FROM DEKARDEX WHERE KARDEXID = ?)"),
                   {cliente, consumo});
        bd.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, TERID) SELECT D.DEKARDEXID, ? FROM DEKARDEX D "
                                  "WHERE D.KARDEXID = ? AND NOT EXISTS (SELECT 1 FROM DEKARDEXSELF S WHERE S.DEKARDEXID = D.DEKARDEXID)"),
                   {cliente, consumo});
    } else if (!consumo.isValid()) {
        return rechazar(QStringLiteral("El documento ") + etiqueta + QStringLiteral(" No Existe."), QStringLiteral("No Existe."));
    }

    if (f.AsentarKardex(consumo.toString(), asentar, interactivo) != TGlobalF::ResultadoKardex::Hecho)
        return false;
    if (!asentar) {
        bd.execute(QStringLiteral("DELETE FROM DEKARDEXSELF WHERE DEKARDEXID IN (SELECT DEKARDEXID FROM DEKARDEX WHERE KARDEXID = ?)"),
                   {consumo});
        bd.execute(QStringLiteral("DELETE FROM DEKARDEX WHERE KARDEXID = ?"), {consumo});
        bd.execute(QStringLiteral("DELETE FROM KARDEX WHERE KARDEXID = ?"), {consumo});
    }
    return true;
}
