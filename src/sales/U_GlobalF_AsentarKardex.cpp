#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Asentar.h"
#include "sales/U_GlobalF_Comun.h"
#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QLocale>
#include <QSet>
#include <QTime>
#include <algorithm>
#include <optional>
#include <vector>

using namespace sales::comun;

namespace {

struct KardexLinea {
    long long dekardexid = 0, matid = 0, bodid = 0, sucid = 0, remisionid = 0, pedidoid = 0;
    double canmat = 0, canlista = 0, precioexcento = 0, parcosto = 0;
    QString codigo, grupo, tipserial, codcomp, prefijo, numero, periodo, codigoBodega, seriales;
    QDate fecha;
};

QString kardexRelleno(const QString& t, int n)
{
    return t.leftJustified(n, QLatin1Char(' '));
}

QString kardexMonto(double v)
{
    static const QLocale en(QLocale::English, QLocale::UnitedStates);
    return en.toString(sales::asiento::redondear(v, 2), 'f', 2);
}

QDate kardexHoyServidor()
{
    db::Query& q = sales::asiento::consulta(QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"));
    q.open();
    const QDate d = q.field(0).asDate();
    q.close();
    return d;
}

// The invoicing operating date kept in the settings; invalid when none.
QDate kardexOperativa()
{
    const QString t = TGlobalF::Ajuste(QStringLiteral("GFECHAOPERFACT")).trimmed().left(10);
    for (const char* formato : {"dd/MM/yyyy", "yyyy-MM-dd", "MM/dd/yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(formato));
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

TGlobalF::ResultadoKardex TGlobalF::AsentarKardex(const QString& kardexid, bool asentar, bool interactivo)
{
    TGlobalC& g = GlobalC();
    const long long id = kardexid.toLongLong();
    const sales::asiento::MemoAjustes memo;
    g.HayAdvertencias = false;

    // 3. the document and its lines, read once before anything is written
    db::Query& q = sales::asiento::consulta(QStringLiteral(
        "SELECT D.DEKARDEXID, D.MATID, D.BODID, K.SUCID, S.REMISIONID, D.CANMAT, D.CANLISTA, D.PRECIOEXCENTO, "
        "D.PARCOSTO, M.CODIGO, G.CODIGO, M.TIPSERIAL, K.CODCOMP, K.CODPREFIJO, K.NUMERO, K.PERIODO, B.CODIGO, K.FECHA, S.SERIALES, "
        "S.PEDIDOID FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID JOIN MATERIAL M ON M.MATID = D.MATID "
        "LEFT JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID LEFT JOIN BODEGA B ON B.BODID = D.BODID "
        "LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID WHERE D.KARDEXID = :ID ORDER BY D.DEKARDEXID"));
    q.setParam(QStringLiteral("ID"), id);
    std::vector<KardexLinea> lineas;
    for (q.open(); !q.eof(); q.next()) {
        KardexLinea l;
        l.dekardexid = q.field(0).asInt64();
        l.matid = q.field(1).asInt64();
        l.bodid = q.field(2).asInt64();
        l.sucid = q.field(3).asInt64();
        l.remisionid = q.field(4).isNull() ? 0 : q.field(4).asInt64();
        l.canmat = q.field(5).asFloat();
        l.canlista = q.field(6).asFloat();
        l.precioexcento = q.field(7).asFloat();
        l.parcosto = q.field(8).asFloat();
        l.codigo = q.field(9).asString().trimmed();
        l.grupo = q.field(10).asString().trimmed();
        l.tipserial = q.field(11).asString().trimmed();
        l.codcomp = q.field(12).asString().trimmed();
        l.prefijo = q.field(13).asString().trimmed();
        l.numero = q.field(14).asString().trimmed();
        l.periodo = q.field(15).asString().trimmed();
        l.codigoBodega = q.field(16).asString().trimmed();
        l.fecha = q.field(17).asDate();
        l.pedidoid = q.field(19).isNull() ? 0 : q.field(19).asInt64();
        l.seriales = q.field(18).asString();
        lineas.push_back(l);
    }
    q.close();
    db::Query& k = sales::asiento::consulta(QStringLiteral("SELECT CODCOMP, CODPREFIJO, NUMERO, SUCID FROM KARDEX WHERE KARDEXID = :ID"));
    k.setParam(QStringLiteral("ID"), id);
    k.open();
    if (k.eof()) {
        k.close();
        return ResultadoKardex::Advertencias;
    }
    const QString codcomp = k.field(0).asString().trimmed();
    const QString documento = k.field(1).asString().trimmed() + k.field(2).asString().trimmed();
    k.close();
    const QString cabeza = QStringLiteral("Documento No. ") + codcomp + documento + QStringLiteral(": ");
    const QString periodo = g.PeriodoActual.trimmed();

    // 4. warehouses allowed at the branch. A run without a user gets a warnings line, never a dialog.
    if (asentar && codcomp != QLatin1String("TR") && !g.BodegasSucursal.trimmed().isEmpty()) {
        QStringList vistos;
        for (const KardexLinea& l : lineas) {
            if (vistos.contains(l.codigoBodega))
                continue;
            vistos << l.codigoBodega;
            if (!BodegaPermitida(l.codigoBodega)) {
                const QString texto = QStringLiteral("La Bodega No. ") + l.codigoBodega
                    + QStringLiteral(" no está permitida para la sucursal actual");
                if (g.ModoDesatendido)
                    g.MensajesDesatendido += texto;
                else if (interactivo)
                    dialogs::current().warning(texto);
                else
                    g.EscribirAdvertencia(cabeza + texto);
                g.HayAdvertencias = true;
                return ResultadoKardex::Advertencias;
            }
        }
    }
    // 5. stock of the document
    static const QStringList conChequeo = {QStringLiteral("NI"), QStringLiteral("CO"), QStringLiteral("TR"),
                                           QStringLiteral("PS")};
    if (asentar && periodo != QLatin1String("00") && conChequeo.contains(codcomp)) {
        if (!ValidarExistenciaDocumento(kardexid, interactivo)) {
            g.HayAdvertencias = true;
            return ResultadoKardex::Advertencias;
        }
    }
    // 6. later documents
    static const QStringList entradas = {QStringLiteral("FC"), QStringLiteral("NI"), QStringLiteral("RE"),
                                         QStringLiteral("TR"), QStringLiteral("DV"), QStringLiteral("PT")};
    if (interactivo && periodo != QLatin1String("00") && entradas.contains(codcomp)) {
        if (!RevalidarDocumentosPosteriores(kardexid, asentar)) {
            g.HayAdvertencias = true;
            return ResultadoKardex::Advertencias;
        }
    }
    g.HayAdvertencias = false;

    // 7. the posting stamp, which is also the claim: only a document in the other state changes
    if (!asentar) {
        if (sales::asiento::ejecutar(QStringLiteral("UPDATE KARDEX SET FECASENTAD = NULL WHERE KARDEXID = ? AND FECASENTAD IS NOT NULL"),
                       {id})
            == 0)
            return ResultadoKardex::Reclamado;
    } else {
        const QDate terminal = g.FechaTerminal ? g.FechaTerminal() : QDate::currentDate();
        const QDate fechaAsiento = g.LeerVariable(QStringLiteral("GFECHATERMINAL") + g.NombreUsuario) == QLatin1String("S")
            ? terminal
            : kardexHoyServidor();
        const bool usuarioHora = sales::asiento::ajuste(QStringLiteral("GACTUSUASENT")) == QLatin1String("S")
            || sales::asiento::ajuste(QStringLiteral("GMOSTRARDESPA") + g.NombreUsuario) == QLatin1String("S")
            || sales::asiento::ajuste(QStringLiteral("GFACPORHORAS") + g.NombreUsuario) == QLatin1String("S");
        const QString hora = QTime::currentTime().toString(QStringLiteral("HH:mm"));
        const QString extra = usuarioHora ? QStringLiteral(", USUARIO = ?, HORA = ?") : QString();
        QVariantList valores{QDateTime(fechaAsiento, QTime(0, 0))};
        if (usuarioHora)
            valores << g.NombreUsuario.left(10) << hora;
        valores << id;
        if (sales::asiento::ejecutar(QStringLiteral("UPDATE KARDEX SET FECASENTAD = ?") + extra
                           + QStringLiteral(" WHERE KARDEXID = ? AND FECASENTAD IS NULL"),
                       valores)
            == 0)
            return ResultadoKardex::Reclamado;
        if (sales::asiento::ajuste(QStringLiteral("GACTFECASENT")) == QLatin1String("S")) {
            QDate nueva = terminal;
            const QDate operativa = kardexOperativa();
            if (sales::asiento::ajuste(QStringLiteral("GDIAOPERFAC")) == QLatin1String("S") && operativa.isValid()
                && codcomp == QLatin1String("FV"))
                nueva = operativa;
            valores[0] = QDateTime(nueva, QTime(0, 0));
            sales::asiento::ejecutar(QStringLiteral("UPDATE KARDEX SET FECHA = ?") + extra + QStringLiteral(" WHERE KARDEXID = ?"),
                       valores);
            for (KardexLinea& l : lineas)
                l.fecha = nueva;
        }
    }
    // 8. the opening period only stamps remissions and their like
    if (periodo == QLatin1String("00")
        && (codcomp == QLatin1String("RS") || codcomp == QLatin1String("RE") || codcomp == QLatin1String("OC")))
        return g.HayAdvertencias ? ResultadoKardex::Advertencias : ResultadoKardex::Hecho;
    if (lineas.empty())
        return ResultadoKardex::Hecho;

    // 9. the lines take the bar of the posting's window for a while
    std::optional<sales::asiento::EtapaProgreso> etapa;
    if (interactivo)
        etapa.emplace(asentar ? QStringLiteral("Asentando Documento...") : QStringLiteral("Reversando Documento..."),
                      static_cast<int>(lineas.size()));

    // 10. date and month of the document
    const QDate fecha = lineas.front().fecha;
    const QString mes = docf::MesDosDigitos(fecha);

    const bool directo = asentar && sales::asiento::ajuste(QStringLiteral("GAVULTCOSTDIA")) == QLatin1String("S")
        && (codcomp == QLatin1String("FV") || codcomp == QLatin1String("RS"));
    const QString prefijoAd = sales::asiento::ajuste(QStringLiteral("GPREFIJOAD")).trimmed();
    const bool sinAdicional = sales::asiento::ajuste(QStringLiteral("GChkNoSumAdUlPreCom")) == QLatin1String("S");

    // 11. batches shared with a later document: their balances are rebuilt, one item at a time
    if (asentar && sales::asiento::ajuste(QStringLiteral("GPRECIOSLOTE")) == QLatin1String("S")) {
        db::Query& q = sales::asiento::consulta(QStringLiteral(
            "SELECT DISTINCT D.MATID FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID JOIN MATERIAL M ON M.MATID = D.MATID "
            "JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID WHERE D.KARDEXID = :ID AND M.TIPSERIAL IN ('L', 'T') "
            "AND S.SERIALES IS NOT NULL AND EXISTS (SELECT 1 FROM DEKARDEX D2 JOIN KARDEX K2 ON K2.KARDEXID = D2.KARDEXID "
            "JOIN MATERIAL M2 ON M2.MATID = D2.MATID JOIN DEKARDEXSELF S2 ON S2.DEKARDEXID = D2.DEKARDEXID "
            "WHERE K2.FECASENTAD IS NOT NULL AND K2.CLIENTE IS NOT NULL AND K2.CODCOMP NOT IN ('PV', 'PC', 'CT', 'TC', 'RQ', 'NE') "
            "AND (K2.CODCOMP <> 'OC' OR K2.PERIODO <> '00') AND K2.FECHA >= K.FECHA AND K2.KARDEXID > K.KARDEXID "
            "AND M2.CODIGO = M.CODIGO AND D2.BODID = D.BODID AND M2.TIPSERIAL = M.TIPSERIAL AND S2.SERIALES IS NOT NULL "
            "AND POSITION(S.SERIALES IN S2.SERIALES) > 0) ORDER BY 1"));
        q.setParam(QStringLiteral("ID"), id);
        QList<long long> regenerar;
        for (q.open(); !q.eof(); q.next())
            regenerar << q.field(0).asInt64();
        q.close();
        for (long long m : regenerar)
            RegenerarSeriales(QString::number(m));
    }

    // Items of the document lock their branch row in id order before any cost replay, so that two
    // workstations posting one item run one after the other.
    {
        std::vector<long long> items;
        for (const KardexLinea& l : lineas)
            items.push_back(l.matid);
        std::sort(items.begin(), items.end());
        items.erase(std::unique(items.begin(), items.end()), items.end());
        for (long long m : items)
            sales::asiento::ejecutar(QStringLiteral("UPDATE MATERIALSUC SET EXISTENC = EXISTENC WHERE MATID = ? AND SUCID = ?"),
                       {m, static_cast<long long>(g.SucursalActual)});
    }

    // the cost replays of the lines take their items' recent lines from one read
    std::vector<long long> costeados;
    for (const KardexLinea& l : lineas)
        if (!l.grupo.startsWith(QLatin1String("00.")))
            costeados.push_back(l.matid);
    const sales::asiento::LineasRecientesCosteo recientes(std::move(costeados), fecha, g.SucursalActual);

    QSet<long long> articulos;
    for (const KardexLinea& l : lineas) {
        articulos.insert(l.matid);
        if (interactivo) {
            sales::asiento::progresoItem(l.codigo);
            sales::asiento::progresoAvanzar();
        }
        // 14. links of the line (origin quantities and last data come later in their own steps)
        const bool precioPropio = l.remisionid != 0 && codcomp != QLatin1String("RS") && codcomp != QLatin1String("RE")
            && codcomp != QLatin1String("DV");
        sales::asiento::AvanzarOrigen(l.remisionid ? l.remisionid : l.pedidoid, codcomp, l.prefijo + l.numero, l.codigo, l.canmat, asentar);
        // 15. items without stock
        if (l.grupo.startsWith(QLatin1String("00.")))
            continue;

        // 16. the batch's balance over the year may not fall below zero
        if (l.tipserial == QLatin1String("L") && !l.seriales.isEmpty()) {
            db::Query& lote = sales::asiento::consulta(QStringLiteral(
                "SELECT SUM(ROUND(CASE WHEN K.CODCOMP IN ('FV', 'RS', 'DC', 'CO', 'PS', 'OC') THEN -D.CANMAT ELSE D.CANMAT END, 5)) "
                "FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
                "WHERE D.MATID = :M AND D.BODID = :B AND K.SUCID = :S AND K.FECASENTAD IS NOT NULL AND K.FECHA >= :F "
                "AND K.CODCOMP NOT IN ('PV', 'PC', 'CT', 'TC', 'RQ', 'NE') AND NOT (K.CODCOMP = 'OC' AND K.PERIODO <> '00') "
                "AND (S.REMISIONID IS NULL OR K.CODCOMP IN ('RE', 'RS', 'DV', 'DC')) "
                "AND S.SERIALES IS NOT NULL AND POSITION(:SER IN S.SERIALES) > 0"));
            lote.setParam(QStringLiteral("M"), l.matid);
            lote.setParam(QStringLiteral("B"), l.bodid);
            lote.setParam(QStringLiteral("S"), l.sucid);
            lote.setParam(QStringLiteral("F"), QDateTime(inicioAno(g.AnoFiscal), QTime(0, 0)));
            lote.setParam(QStringLiteral("SER"), l.seriales);
            lote.open();
            const double saldo = lote.field(0).isNull() ? 0 : sales::asiento::redondear(lote.field(0).asFloat(), 5);
            lote.close();
            if (saldo < 0) {
                g.EscribirAdvertencia(cabeza + QStringLiteral("Documentos Posteriores Dejarian Saldo de Inventario Negativo en el Articulo ")
                                      + l.codigo + QLatin1Char(' '));
                break;
            }
        }
        // 17. cost of the line
        bool fallo = false;
        bool usarDirecto = false;
        if (directo) {
            db::Query& q1 = sales::asiento::consulta(QStringLiteral("SELECT MAX(K.FECHA) FROM KARDEX K JOIN DEKARDEX D ON D.KARDEXID = K.KARDEXID "
                                    "WHERE D.MATID = :M AND K.KARDEXID <> :ID AND K.FECASENTAD IS NOT NULL "
                                    "AND K.FECANULADO IS NULL"));
            q1.setParam(QStringLiteral("M"), l.matid);
            q1.setParam(QStringLiteral("ID"), id);
            q1.open();
            QDate maxima = q1.field(0).isNull() ? inicioAno(g.AnoFiscal) : q1.field(0).asDate();
            q1.close();
            usarDirecto = maxima <= l.fecha;
        }
        if (usarDirecto) {
            QString pendiente;
            // quantity of the item in the warehouse up to the document's date, this one left out
            db::Query& q2 = sales::asiento::consulta(QStringLiteral(
                "SELECT SUM(CASE WHEN K.CODCOMP IN ('NI', 'FC', 'PT', 'DV', 'RE', 'TR') THEN D.CANMAT "
                "WHEN K.CODCOMP IN ('RS', 'FV', 'DC', 'CO', 'OC', 'PS') THEN -D.CANMAT ELSE 0 END) "
                "FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID WHERE D.MATID = :M AND D.BODID = :B "
                "AND K.SUCID = :S AND K.KARDEXID <> :ID AND K.FECASENTAD IS NOT NULL AND K.FECHA >= :F1 AND K.FECHA < :F2 "
                "AND (TRIM(COALESCE(D.CONREM, '')) = '' OR K.CODCOMP IN ('RE', 'RS'))"));
            q2.setParam(QStringLiteral("M"), l.matid);
            q2.setParam(QStringLiteral("B"), l.bodid);
            q2.setParam(QStringLiteral("S"), l.sucid);
            q2.setParam(QStringLiteral("ID"), id);
            q2.setParam(QStringLiteral("F1"), QDateTime(inicioAno(g.AnoFiscal), QTime(0, 0)));
            q2.setParam(QStringLiteral("F2"), QDateTime(l.fecha.addDays(1), QTime(0, 0)));
            q2.open();
            const double cantFecha = q2.field(0).isNull() ? 0 : q2.field(0).asFloat();
            q2.close();
            if (cantFecha < 0) {
                pendiente = QStringLiteral("Cantidad Quedaría Negativa en Articulo ") + l.codigo + QStringLiteral(" a la Fecha ");
                if (g.ModoDesatendido)
                    g.MensajesDesatendido += pendiente;
                g.HayAdvertencias = true;
            }
            double nuevaCant = 0, nuevoValor = 0, costo = 0;
            if (!g.HayAdvertencias) {
                db::Query& q3 = sales::asiento::consulta(QStringLiteral("SELECT ROUND(SUM(COALESCE(SANVAL12, 0) + COALESCE(ENTVAL12, 0) - COALESCE(SALVAL12, 0)), 2), "
                                        "ROUND(SUM(COALESCE(SANCAN12, 0) + COALESCE(ENTCAN12, 0) - COALESCE(SALCAN12, 0)), 2) "
                                        "FROM SALMATERIAL WHERE MATID = :M AND SUCID = :S"));
                q3.setParam(QStringLiteral("M"), l.matid);
                q3.setParam(QStringLiteral("S"), static_cast<long long>(g.SucursalActual));
                q3.open();
                const double valor = q3.field(0).isNull() ? 0 : q3.field(0).asFloat();
                const double cant = q3.field(1).isNull() ? 0 : q3.field(1).asFloat();
                q3.close();
                if (l.remisionid != 0) {
                    // the remission already moved the stock: the line costs what it was bought for
                    // and leaves the balance and its average as they are
                    costo = cant != 0 ? l.canlista * l.precioexcento : 0;
                    nuevaCant = cant;
                    nuevoValor = valor;
                } else {
                    costo = cant == 0 ? 0 : l.canmat * valor / cant;
                    nuevaCant = cant - l.canmat;
                    nuevoValor = valor - costo;
                }
                const QString inicio = QStringLiteral("Documento No. ") + codcomp + QLatin1Char(' ')
                    + kardexRelleno(l.prefijo, 2) + QLatin1Char(' ') + kardexRelleno(l.numero, 8)
                    + QStringLiteral(": El Articulo ") + kardexRelleno(l.codigo, 15);
                if (nuevaCant < 0) {
                    pendiente = inicio + QStringLiteral(" quedaría Existencia Negativa ");
                    g.HayAdvertencias = true;
                } else if (nuevoValor < 0 && nuevaCant != 0) {
                    pendiente = inicio + QStringLiteral(" quedaría Costo Negativo (") + kardexMonto(nuevoValor)
                        + QStringLiteral("). Costo Total=") + kardexMonto(costo + nuevoValor) + QLatin1Char(')');
                    g.HayAdvertencias = true;
                }
                sales::asiento::ejecutar(QStringLiteral("UPDATE DEKARDEX SET SALCAN = ROUND(CAST(? AS DOUBLE PRECISION), 5), "
                                          "SALCOST = ROUND(CAST(? AS DOUBLE PRECISION), 2), "
                                          "PARCOSTO = ROUND(CAST(? AS DOUBLE PRECISION), 2) WHERE DEKARDEXID = ?"),
                           {nuevaCant, nuevoValor, costo, l.dekardexid});
            }
            if (g.HayAdvertencias) {
                if (!pendiente.isEmpty())
                    g.EscribirAdvertencia(pendiente);
                fallo = true;
            } else {
                SaldoCosteo.Promedio = SaldoCosteo.PromedioFiscal = nuevaCant == 0 ? 0 : sales::asiento::redondear(nuevoValor / nuevaCant, 2);
                SaldoCosteo.UltimoPromedio = 0;
            }
        } else {
            fallo = RecalcularCostoPromedio(l.matid, l.fecha, g.SucursalActual, false, interactivo);
        }
        if (fallo)
            continue;

        // 18. stock of the line, with the cost as stored after the replay
        double cantidad = l.canmat, costo = 0;
        db::Query& q4 = sales::asiento::consulta(QStringLiteral("SELECT PARCOSTO FROM DEKARDEX WHERE DEKARDEXID = :ID"));
        q4.setParam(QStringLiteral("ID"), l.dekardexid);
        q4.open();
        costo = q4.field(0).isNull() ? 0 : q4.field(0).asFloat();
        q4.close();
        if (precioPropio) {
            cantidad = 0;
            costo = l.precioexcento * l.canlista;
        }
        bool falloExistencias = false;
        if (!(sinAdicional && !prefijoAd.isEmpty() && l.prefijo == prefijoAd)) {
            MensajeExistencias.clear();
            if (ActualizarExistencias(codcomp, l.prefijo + l.numero, interactivo, asentar, costo, cantidad, l.codigo,
                                      l.sucid, l.bodid, l.matid, mes)) {
                g.EscribirAdvertencia(cabeza + QStringLiteral("Inconsistencias al actualizar Existencias de ") + l.codigo
                                      + QLatin1Char(' ') + MensajeExistencias);
                falloExistencias = true;
            }
        }
        if (falloExistencias)
            continue;
        // 19. the branch cost
        const QString ultimo = SaldoCosteo.UltimoPromedio > 0 ? QStringLiteral(", ULTCOSTPROM = ?") : QString();
        QVariantList valores{SaldoCosteo.Promedio, SaldoCosteo.PromedioFiscal};
        if (SaldoCosteo.UltimoPromedio > 0)
            valores << SaldoCosteo.UltimoPromedio;
        valores << l.matid << l.sucid;
        sales::asiento::ejecutar(QStringLiteral("UPDATE MATERIALSUC SET COSTO = ?, COSTOFICAL = ?") + ultimo
                       + QStringLiteral(" WHERE MATID = ? AND SUCID = ?"),
                   valores);
    }

    // 20. the third party's last document, written once
    sales::asiento::UltimoDocumentoTercero(id, codcomp, asentar);

    // 21. items left without stock at the branch lose their cost
    const long long sucDoc = lineas.front().sucid;
    for (long long m : articulos) {
        db::Query& q5 = sales::asiento::consulta(QStringLiteral("SELECT SUM(COALESCE(SANCAN12, 0) + COALESCE(ENTCAN12, 0) - COALESCE(SALCAN12, 0)) "
                                "FROM SALMATERIAL WHERE MATID = :M AND SUCID = :S"));
        q5.setParam(QStringLiteral("M"), m);
        q5.setParam(QStringLiteral("S"), sucDoc);
        q5.open();
        const bool cero = !q5.field(0).isNull() && q5.field(0).asFloat() == 0;
        q5.close();
        if (cero)
            sales::asiento::ejecutar(QStringLiteral("UPDATE MATERIALSUC SET COSTO = 0, COSTOFICAL = 0 WHERE MATID = ? AND SUCID = ?"),
                       {m, sucDoc});
    }
    // 22.
    return g.HayAdvertencias ? ResultadoKardex::Advertencias : ResultadoKardex::Hecho;
}
