#include "sales/U_GlobalF_CompVenta.h"
#include "sales/U_GlobalF_Asentar.h"

#include "services/U_GlobalC.h"

#include <cmath>

using sales::asiento::ajuste;
using sales::asiento::ajusteSi;

namespace sales::compventa {

namespace {

// The lines of the invoice joined to their item, accounting group and line extension.
const QString& cviDesde()
{
    static const QString t = QStringLiteral(
        " FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID LEFT JOIN GCMAT G ON G.GCMATID = M.GCMATID "
        "LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID WHERE D.KARDEXID = ?");
    return t;
}

bool cviAiuActivo()
{
    return ajusteSi(QStringLiteral("GCONTAIU")) && ajusteSi(QStringLiteral("GMANAIU")) && !ajusteSi(QStringLiteral("GSUMAIUBASE"))
        && !ajuste(QStringLiteral("GCUENTAAIU")).trimmed().isEmpty();
}

} // namespace

bool ComprobanteFV::lineasIngresos()
{
    const QString cuenta = exportacion ? QStringLiteral("G.VTACREXP") : zonafranca ? QStringLiteral("G.VTAZNFRANCA") : QStringLiteral("G.VTACR");
    const bool conDescuento = ajusteSi(QStringLiteral("GCAUSDCTO"));
    const QString descuento = ajusteSi(QStringLiteral("GPREINCIVA"))
        ? QStringLiteral("SUM((D.PRECIOLISTA / (1 + COALESCE(D.PORCIVA, 0) / 100) - D.PRECIOBASE) * D.CANLISTA)")
        : QStringLiteral("SUM((D.PRECIOLISTA - D.PRECIOBASE) * D.CANLISTA)");
    const QString primera = conDescuento ? descuento + QStringLiteral(", ") : QStringLiteral("0, ");
    const bool inmuebles = ajuste(QStringLiteral("GFACT_INM")) == QLatin1String("S");
    const QString grupoSuc = (porSucursal ? QStringLiteral(", S.AREADID, S.CENID") : QString())
        + (inmuebles ? QStringLiteral(", M.CODIGO") : QString());
    const QString columnaArticulo = inmuebles ? QStringLiteral(", M.CODIGO") : QStringLiteral(", CAST(NULL AS VARCHAR(30))");
    const QString sql = QStringLiteral("SELECT ") + primera
        + QStringLiteral("SUM((D.PRECIOBASE + COALESCE(D.DAJUSTEBASE, 0)) * D.CANLISTA), ") + cuenta
        + QStringLiteral(", S.TERID, D.CENID, G.CODIGO") + sucursalColumnas() + columnaArticulo + cviDesde() + QStringLiteral(" GROUP BY ") + cuenta
        + QStringLiteral(", S.TERID, D.CENID, G.CODIGO") + grupoSuc + QStringLiteral(" UNION ALL SELECT ")
        + (conDescuento ? QStringLiteral("0, ") : primera) + QStringLiteral("SUM(D.PRECIOBASE), ") + cuenta
        + QStringLiteral(", S.TERID, D.CENID, G.CODIGO") + sucursalColumnas() + columnaArticulo + cviDesde()
        + QStringLiteral(" AND D.CANLISTA = 0 AND D.PRECIOLISTA = 0 GROUP BY ") + cuenta + QStringLiteral(", S.TERID, D.CENID, G.CODIGO")
        + grupoSuc + QStringLiteral(" ORDER BY ") + (conDescuento ? QStringLiteral("1") : QStringLiteral("2"));
    const QList<Fila> filas = leer(sql, {kardexid, kardexid});

    // AIU deduction: the AIU item's base spread over the sales accounts of the other items
    const bool aiu = cviAiuActivo();
    double aiuCuota = 0;
    if (aiu) {
        const QString articulo = ajuste(QStringLiteral("GARTICULOAIU")).trimmed();
        const double n = num(leer(QStringLiteral("SELECT COUNT(DISTINCT G.VTACR) FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                                  "JOIN GCMAT G ON G.GCMATID = M.GCMATID JOIN PLANCUENTAS P ON P.PUCID = G.VTACR "
                                                  "WHERE D.KARDEXID = ? AND M.CODIGO <> ?"),
                                   {kardexid, articulo})
                                  .value(0)
                                  .value(0));
        const double p = num(leer(QStringLiteral("SELECT FIRST 1 D.PRECIOBASE FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                                  "WHERE D.KARDEXID = ? AND M.CODIGO = ? ORDER BY D.DEKARDEXID"),
                                   {kardexid, articulo})
                                  .value(0)
                                  .value(0));
        aiuCuota = n == 0 ? p : sales::asiento::redondear(p / n, 2);
    }

    double acumulado = 0;
    for (int i = 0; i < filas.size(); ++i) {
        const Fila& r = filas[i];
        double valor = sales::asiento::redondear(num(r[1]), 2);
        acumulado += valor;
        if (i == filas.size() - 1)
            valor = sales::asiento::redondear(vrbase + ajusteBase, 2) - acumulado + valor;
        if (conDescuento)
            valor += sales::asiento::redondear(num(r[0]), 2);
        ultimoTercero = r[3];
        ultimoCentro = r[4];
        if (sales::asiento::redondear(valor, 2) == 0)
            continue;
        if (aiu) {
            cuentaAiuReducida = r[2];
            aiuReducido = true;
            valor -= aiuCuota;
        }
        if (anulada)
            valor = 0;
        Linea l;
        l.pucid = r[2];
        l.valor = valor;
        l.lado = 'C';
        if (cuentaId(r[3]).isValid()) {
            l.terid = r[3];
        }
        if (cuentaId(r[4]).isValid())
            l.cenid = r[4];
        sucursalFila(r, 6, &l);
        l.ivaNulos = true;
        l.falta = QStringLiteral("ventas del grupo contable ") + txt(r[5]);
        if (arriendo.hay) {
            if (!ingresoInmueble(l, txt(r[8]), asociado))
                return false;
        } else if (asociado) {
            l.pucid = ctaAsociado;
            if (!linea(l))
                return false;
        } else if (!linea(l)) {
            return false;
        }
        // from a line of a third party of its own on, the lines carry no fiscal credit
        if (cuentaId(r[3]).isValid())
            sinCredFiscalDesde = true;
    }
    return true;
}

bool ComprobanteFV::lineasDescuentos()
{
    if (!ajusteSi(QStringLiteral("GCAUSDCTO")))
        return true;
    const QString descuento = ajusteSi(QStringLiteral("GPREINCIVA"))
        ? QStringLiteral("ROUND(SUM((ROUND(D.PRECIOLISTA / (1 + COALESCE(D.PORCIVA, 0) / 100), 2) - D.PRECIOBASE) * D.CANLISTA), 1)")
        : QStringLiteral("SUM((D.PRECIOLISTA - D.PRECIOBASE) * D.CANLISTA)");
    const QString grupo = QStringLiteral(", G.CTADESCUENTO, S.TERID, D.CENID, G.CODIGO")
        + (porSucursal ? QStringLiteral(", S.AREADID, S.CENID") : QString());
    const QString columnas = QStringLiteral(", G.CTADESCUENTO, S.TERID, D.CENID, G.CODIGO") + sucursalColumnas();
    const QList<Fila> filas = leer(QStringLiteral("SELECT ") + descuento + columnas + cviDesde() + QStringLiteral(" GROUP BY")
                                       + grupo.mid(1) + QStringLiteral(" UNION ALL SELECT SUM(D.PRECIOVTA)") + columnas + cviDesde()
                                       + QStringLiteral(" AND D.CANLISTA = 0 AND D.PRECIOLISTA = 0 GROUP BY") + grupo.mid(1)
                                       + QStringLiteral(" ORDER BY 1"),
                                   {kardexid, kardexid});
    for (const Fila& r : filas) {
        if (!cuentaId(r[1]).isValid())
            return rechazar(QStringLiteral("Debe Configurar la Cuenta de Descuentos del grupo contable ") + txt(r[4]));
        ultimoTercero = r[2];
        ultimoCentro = r[3];
        const double valor = sales::asiento::redondear(num(r[0]), 2);
        if (valor == 0)
            continue;
        Linea l;
        l.pucid = r[1];
        l.valor = valor;
        if (cuentaId(r[2]).isValid())
            l.terid = r[2];
        if (cuentaId(r[3]).isValid())
            l.cenid = r[3];
        sucursalFila(r, 5, &l);
        l.ivaNulos = true;
        if (!linea(l))
            return false;
        if (cuentaId(r[2]).isValid())
            sinCredFiscalDesde = true;
    }
    return true;
}

bool ComprobanteFV::lineasAiu()
{
    const bool contaAiu = ajusteSi(QStringLiteral("GCONTAIU"));
    const QString cuentaAiu = ajuste(QStringLiteral("GCUENTAAIU")).trimmed();
    if (contaAiu && cuentaAiu.isEmpty())
        return rechazar(QStringLiteral("Debe configurar la Cuenta AIU de Ventas en la Opción Archivo/Configuración/Generales"));
    if (!ajusteSi(QStringLiteral("GMANAIU")) || ajusteSi(QStringLiteral("GSUMAIUBASE")) || cuentaAiu.isEmpty())
        return true;
    const QList<Fila> r = leer(QStringLiteral("SELECT FIRST 1 D.PRECIOBASE, G.VTACR FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                              "LEFT JOIN GCMAT G ON G.GCMATID = M.GCMATID WHERE D.KARDEXID = ? AND M.CODIGO = ? "
                                              "ORDER BY D.DEKARDEXID"),
                               {kardexid, ajuste(QStringLiteral("GARTICULOAIU")).trimmed()});
    if (r.isEmpty() || num(r.first()[0]) <= 0)
        return true;
    const double base = num(r.first()[0]);
    Linea l;
    l.valor = base;
    if (cuentaId(ultimoTercero).isValid())
        l.terid = ultimoTercero;
    if (cuentaId(ultimoCentro).isValid())
        l.cenid = ultimoCentro;
    l.ivaNulos = true;
    if (!contaAiu) {
        l.pucid = r.first()[1];
        l.lado = 'C';
        l.falta = QStringLiteral("ventas del artículo AIU");
        if (!linea(l))
            return false;
    }
    l.pucid = cuentaAjuste(QStringLiteral("GCUENTAAIU"), true);
    l.lado = contaAiu ? 'C' : 'D';
    l.falta = QStringLiteral("AIU de ventas");
    return linea(l);
}

void ComprobanteFV::cuadrarAiu()
{
    if (!cviAiuActivo() || !cuentaAiuReducida.isValid())
        return;
    const QList<Fila> s = leer(QStringLiteral("SELECT SUM(CASE WHEN TIPOCD = 'D' THEN VALORTRA ELSE -VALORTRA END) FROM DEMOVI "
                                              "WHERE MOVID = ?"),
                               {movid});
    const double diferencia = sales::asiento::redondear(num(s.value(0).value(0)), 2);
    if (diferencia == 0)
        return;
    const QList<Fila> primera = leer(QStringLiteral("SELECT FIRST 1 VALORTRA FROM DEMOVI WHERE MOVID = ? AND PUCID = ? ORDER BY DMVID"),
                                     {movid, cuentaAiuReducida});
    if (primera.isEmpty())
        return;
    sales::asiento::ejecutar(QStringLiteral("UPDATE DEMOVI SET VALORTRA = ? WHERE MOVID = ? AND PUCID = ?"),
                             {sales::asiento::redondear(num(primera.first()[0]) + diferencia, 2), movid, cuentaAiuReducida});
}

bool ComprobanteFV::lineasIva()
{
    const bool porTercero = ajusteSi(QStringLiteral("GCAUIVATERDET"));
    const QString boni = porTercero || porcutiaiu == 0 ? QStringLiteral("T.CTAIVABONI") : QStringLiteral("T.CTAIVAVENTAS");
    const QString ter = porTercero ? QStringLiteral(", S.TERID") : QStringLiteral(", CAST(NULL AS INTEGER)");
    const QString desde = QStringLiteral(" FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID LEFT JOIN TIPOIVA T ON T.TIPOIVAID = M.TIPOIVAID "
                                         "LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID WHERE D.KARDEXID = ?");
    const QString grupo = QStringLiteral(" GROUP BY 2, 3") + (porTercero ? QStringLiteral(", 4") : QString()) + sucursalGrupo(5);
    const QString sql = QStringLiteral("SELECT SUM(D.PRECIOIVA * D.CANLISTA), D.PORCIVA, T.CTAIVAVENTAS") + ter + sucursalColumnas() + desde
        + QStringLiteral(" AND (D.PRECIOBASE + COALESCE(D.DAJUSTEBASE, 0)) <> 0") + grupo
        + QStringLiteral(" UNION ALL SELECT SUM(D.PRECIOIVA * D.CANLISTA), D.PORCIVA, ") + boni + ter + sucursalColumnas() + desde
        + QStringLiteral(" AND (D.PRECIOBASE + COALESCE(D.DAJUSTEBASE, 0)) = 0") + grupo
        + QStringLiteral(" UNION ALL SELECT SUM(D.PRECIOIVA), D.PORCIVA, T.CTAIVAVENTAS") + ter + sucursalColumnas() + desde
        + QStringLiteral(" AND D.CANLISTA = 0 AND D.PRECIOLISTA = 0") + grupo + QStringLiteral(" ORDER BY 1");
    const QList<Fila> filas = leer(sql, {kardexid, kardexid, kardexid});
    double acumulado = 0, acumuladoRet = 0;
    for (int i = 0; i < filas.size(); ++i) {
        const Fila& r = filas[i];
        double valor = sales::asiento::redondear(num(r[0]), 2);
        acumulado += valor;
        const bool ultima = i == filas.size() - 1;
        if (ultima)
            valor = valor + ajusteIva + (vriva - acumulado);
        valor = sales::asiento::redondear(valor, 2);
        if (valor == 0)
            continue;
        const double tasa = num(r[1]);
        sucursalFila(r, 4, nullptr);
        Linea l;
        l.pucid = r[2];
        l.valor = anulada ? 0 : valor;
        l.lado = 'C';
        if (porTercero && cuentaId(r[3]).isValid())
            l.terid = r[3];
        l.baseret = tasa != 0 ? QVariant(l.valor / (tasa / 100)) : QVariant();
        l.porcret = tasa;
        l.falta = QStringLiteral("IVA en ventas del tipo de IVA ") + QString::number(tasa) + QLatin1Char('%');
        if (arriendo.hay && arriendo.esArrendatario(l.terid.isValid() ? l.terid : cliente)) {
            if (!ivaInmueble(l, l.baseret.toDouble()))
                return false;
        } else if (!linea(l)) {
            return false;
        }
        if (retiva > 0) {
            double monto = sales::asiento::redondear(retiva / 100 * l.valor, 2);
            acumuladoRet += monto;
            if (ultima)
                monto = vrriva - acumuladoRet + monto;
            Linea d;
            d.pucid = cuentaAjuste(QStringLiteral("GCTAVTARETEIVA"));
            d.valor = monto;
            d.poriva = tasa;
            d.baseret = l.valor;
            d.porcret = retiva;
            d.falta = QStringLiteral("Rete IVA en ventas");
            if (!linea(d))
                return false;
        }
    }
    return true;
}

bool ComprobanteFV::lineasIvaExcluido()
{
    if (!ajusteSi(QStringLiteral("GMANDEC2694")) && !(vrivaexc > 0))
        return true;
    const QList<Fila> dian = leer(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = ?"), {ajuste(QStringLiteral("GNITDIAN")).trimmed()});
    const QVariant terDian = dian.isEmpty() ? QVariant() : dian.first().value(0);
    const QString desde = QStringLiteral(" FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID LEFT JOIN TIPOIVA T ON T.TIPOIVAID = M.TIPOIVAID "
                                         "LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
                                         "WHERE D.KARDEXID = ? AND D.EXCLUIDO = 'S'");
    const QList<Fila> filas = leer(QStringLiteral("SELECT SUM(D.PRECIOIVA * D.CANLISTA), D.PORCIVA, T.CTAIVAEXC") + sucursalColumnas() + desde
                                       + QStringLiteral(" GROUP BY 2, 3") + sucursalGrupo(4)
                                       + QStringLiteral(" UNION ALL SELECT SUM(D.PRECIOIVA), D.PORCIVA, T.CTAIVAEXC") + sucursalColumnas() + desde
                                       + QStringLiteral(" AND D.CANLISTA = 0 AND D.PRECIOLISTA = 0 GROUP BY 2, 3") + sucursalGrupo(4)
                                       + QStringLiteral(" ORDER BY 1"),
                                   {kardexid, kardexid});
    double acumulado = 0;
    for (int i = 0; i < filas.size(); ++i) {
        double valor = sales::asiento::redondear(num(filas[i][0]), 2);
        acumulado += valor;
        if (i == filas.size() - 1)
            valor = valor + ajusteIvaExc + (vrivaexc - acumulado);
        valor = sales::asiento::redondear(valor, 2);
        if (valor == 0)
            continue;
        const double tasa = num(filas[i][1]);
        sucursalFila(filas[i], 3, nullptr);
        Linea l;
        l.pucid = filas[i][2];
        l.valor = valor;
        if (!terDian.isNull() && terDian.isValid())
            l.terid = terDian;
        l.baseret = tasa != 0 ? QVariant(valor / (tasa / 100)) : QVariant();
        l.porcret = tasa;
        l.falta = QStringLiteral("IVA de bienes excluidos del tipo de IVA ") + QString::number(tasa) + QLatin1Char('%');
        if (!linea(l))
            return false;
    }
    return true;
}

bool ComprobanteFV::lineasImpuestos()
{
    const QList<Fila> consumo = leer(QStringLiteral("SELECT G.IMPCONSVTA, G.CODIGO, ROUND(SUM(D.PRECIOICONSUMO * D.CANLISTA), 2)")
                                         + sucursalColumnas() + cviDesde() + QStringLiteral(" AND D.PRECIOICONSUMO > 0 GROUP BY 1, 2")
                                         + sucursalGrupo(4),
                                     {kardexid});
    for (const Fila& r : consumo) {
        if (num(r[2]) <= 0)
            continue;
        sucursalFila(r, 3, nullptr);
        Linea l;
        l.pucid = r[0];
        l.valor = num(r[2]);
        l.lado = 'C';
        l.falta = QStringLiteral("impuesto al consumo del grupo contable ") + txt(r[1]);
        if (!linea(l))
            return false;
    }
    const QList<Fila> advalorem = leer(QStringLiteral("SELECT G.IMPADVAVEN, G.CODIGO, ROUND(SUM(D.IMPADVA * D.CANLISTA), 2)")
                                           + sucursalColumnas() + cviDesde() + QStringLiteral(" AND D.IMPADVA > 0 GROUP BY 1, 2")
                                           + sucursalGrupo(4),
                                       {kardexid});
    for (const Fila& r : advalorem) {
        if (num(r[2]) <= 0)
            continue;
        sucursalFila(r, 3, nullptr);
        Linea l;
        l.pucid = r[0];
        l.valor = num(r[2]);
        l.lado = 'C';
        l.falta = QStringLiteral("impuesto ad valorem del grupo contable ") + txt(r[1]);
        if (!linea(l))
            return false;
    }
    // the invoice's cost centre and area again
    sucursalReiniciar();
    return true;
}

bool ComprobanteFV::lineasAjusteNeto()
{
    if (ajusteNeto == 0 || !ajusteSi(QStringLiteral("GAJUSTARNETO")))
        return true;
    Linea l;
    l.pucid = cuentaAjuste(QStringLiteral("GCTAAJUSTENETO"));
    l.valor = anulada ? 0 : ajusteNeto;
    l.lado = 'C';
    l.falta = QStringLiteral("ajustes al neto de la factura");
    return linea(l);
}

bool ComprobanteFV::lineasRemisiones()
{
    const QList<Fila> filas = leer(
        QStringLiteral("SELECT G.REMVTADB, G.REMVTACR, G.CODIGO, SUM(CASE WHEN COALESCE(R.CANMAT, 0) = 0 THEN 0 "
                       "ELSE R.PARCOSTO / R.CANMAT * D.CANMAT END)")
            + sucursalColumnas()
            + QStringLiteral(" FROM DEKARDEX D "
                             "JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID JOIN DEKARDEX R ON R.DEKARDEXID = S.REMISIONID "
                             "JOIN MATERIAL M ON M.MATID = D.MATID LEFT JOIN GCMAT G ON G.GCMATID = M.GCMATID "
                             "WHERE D.KARDEXID = ? GROUP BY 1, 2, 3")
            + sucursalGrupo(5),
        {kardexid});
    for (const Fila& r : filas) {
        sucursalFila(r, 4, nullptr);
        Linea c;
        c.pucid = r[0];
        c.valor = num(r[3]);
        c.lado = 'C';
        c.falta = QStringLiteral("remisiones de salida del grupo contable ") + txt(r[2]);
        Linea d = c;
        d.pucid = r[1];
        d.lado = 'D';
        if (!linea(c) || !linea(d))
            return false;
    }
    sucursalReiniciar();
    return true;
}

bool ComprobanteFV::lineasCombos()
{
    const QList<Fila> filas = leer(
        QStringLiteral("SELECT G.REMVTADB, G.REMVTACR, G.CODIGO, SUM(COALESCE(MS.COSTO, 0) * D.CANMAT) FROM DEKARDEX D "
                       "JOIN COMBOMAT C ON C.MATID = D.MATID JOIN MATERIAL M ON M.MATID = C.MATIDHIJO "
                       "LEFT JOIN GCMAT G ON G.GCMATID = M.GCMATID "
                       "LEFT JOIN MATERIALSUC MS ON MS.MATID = C.MATIDHIJO AND MS.SUCID = ? "
                       "LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
                       "WHERE D.KARDEXID = ? AND S.REMISIONID IS NULL GROUP BY G.GCMATID, 1, 2, 3"),
        {static_cast<long long>(GlobalC().SucursalActual), kardexid});
    for (const Fila& r : filas) {
        if (!cuentaId(r[0]).isValid())
            return rechazar(QStringLiteral("Debe Configurar la Cuenta de Remisiones de salida Debito del grupo contable ") + txt(r[2]));
        if (!cuentaId(r[1]).isValid())
            return rechazar(QStringLiteral("Debe Configurar la Cuenta de Remisiones de salida Credito del grupo contable ") + txt(r[2]));
        Linea c;
        c.pucid = r[0];
        c.valor = num(r[3]);
        c.lado = 'C';
        c.reducido = true;
        Linea d = c;
        d.pucid = r[1];
        d.lado = 'D';
        if (!linea(c) || !linea(d))
            return false;
    }
    return true;
}

} // namespace sales::compventa
