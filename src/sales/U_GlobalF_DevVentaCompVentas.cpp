#include "sales/U_GlobalF_DevVentaComp.h"

#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Asentar.h"

#include "services/U_GlobalC.h"

// The sales side of a return's voucher: income by accounting group (with the AIU item and the
// income of associates), VAT by rate with its withholding, excluded VAT, consumption tax, the net
// adjustment and the deduction concepts; on returns of lease invoices the income, VAT and
// deductions go to the property's owners.

using sales::asiento::ajuste;
using sales::asiento::ajusteSi;
using sales::asiento::centavos;
using sales::compventa::cuentaId;
using sales::compventa::leer;
using sales::compventa::num;
using sales::compventa::txt;

namespace sales::compdev {

QList<std::pair<QVariant, double>> repartoPropietarios(double valor, const QList<std::pair<QVariant, double>>& pesos)
{
    QList<std::pair<QVariant, double>> r;
    double resto = valor;
    for (int i = 0; i < pesos.size(); ++i) {
        const double parte = i + 1 == pesos.size() ? centavos(resto) : centavos(valor * pesos[i].second);
        resto -= parte;
        r << std::pair{pesos[i].first, parte};
    }
    return r;
}

bool ComprobanteDV::Contrato::esArrendatario(const QVariant& t) const
{
    for (const QVariant& a : arrendatario)
        if (cuentaId(a).isValid() && txt(a) == txt(t))
            return true;
    return false;
}

void ComprobanteDV::leerContrato()
{
    contrato = Contrato();
    if (!ajusteSi(QStringLiteral("GFACT_INM")) || nrofactven.isEmpty())
        return;
    const QList<Fila> r = leer(QStringLiteral("SELECT C.ARRENDATARIO1, C.ARRENDATARIO2, C.ARRENDATARIO3, I.PROPIETARIO1, I.PROPIETARIO2, "
                                              "I.PROPIETARIO3, I.PORCPROP1, I.PORCPROP2, I.PORCPROP3, "
                                              "(SELECT REGSIMPLIF FROM TERCEROSSELF WHERE TERID = I.PROPIETARIO1), "
                                              "(SELECT REGSIMPLIF FROM TERCEROSSELF WHERE TERID = I.PROPIETARIO2), "
                                              "(SELECT REGSIMPLIF FROM TERCEROSSELF WHERE TERID = I.PROPIETARIO3) "
                                              "FROM KARDEX K JOIN CONTRATOINM C ON C.CONTRATOINMID = K.CONTRATOINMID "
                                              "LEFT JOIN INMUEBLE I ON I.INMUEBLEID = C.INMUEBLEID "
                                              "WHERE K.CODPREFIJO || K.NUMERO = ? ORDER BY K.KARDEXID"),
                               {nrofactven});
    if (r.isEmpty())
        return;
    const Fila& f = r.first();
    contrato.hay = true;
    for (int i = 0; i < 3; ++i) {
        contrato.arrendatario[i] = cuentaId(f[i]);
        contrato.propietario[i] = cuentaId(f[3 + i]);
        contrato.porcentaje[i] = num(f[6 + i]);
        contrato.simplificado[i] = txt(f[9 + i]) == QLatin1String("S");
    }
}

bool ComprobanteDV::repartir(const LineaDV& fila, const QList<std::pair<QVariant, double>>& partes, bool conCeros)
{
    for (const auto& [tercero, valor] : partes) {
        if (!conCeros && valor <= 0)
            continue;
        LineaDV l = fila;
        l.terid = tercero;
        l.valor = valor;
        l.ref = Ref::FV;
        l.credFiscal = true;
        if (!linea(l))
            return false;
    }
    return true;
}

bool ComprobanteDV::ladoVentas()
{
    // 1. the income account by the kind of return; only a national one may use the associates' accounts
    const QString columna = exportacion ? QStringLiteral("DEVVTAEXP") : zonafranca ? QStringLiteral("DEVVTAZNFRANCA") : QStringLiteral("DEVVCR");
    const bool nacional = !exportacion && !zonafranca;
    leerContrato();
    const QString clasifAso = ajuste(QStringLiteral("GCLASIFASO")).trimmed();
    const QVariant ctaDevAso = cuentaAjuste(QStringLiteral("GCTADEVASO"));
    const bool asociado = nacional && !clasifAso.isEmpty() && ctaDevAso.isValid()
        && txt(leer(QStringLiteral("SELECT CLASIFICAID FROM TERCEROS WHERE TERID = ?"), {cliente}).value(0).value(0)) == clasifAso;
    const bool conContrato = contrato.hay;
    const bool aArrendatario = conContrato && contrato.esArrendatario(cliente);

    // The owners that take part in an income row (variants for associates and others).
    auto propietariosIngreso = [&](double valor) {
        QList<std::pair<QVariant, double>> pesos;
        const bool primerArrendatario = cuentaId(contrato.arrendatario[0]).isValid() && txt(contrato.arrendatario[0]) == txt(cliente);
        if (!primerArrendatario) {
            int n = 0;
            for (const QVariant& p : contrato.propietario)
                n += cuentaId(p).isValid() && txt(p) == txt(cliente) ? 1 : 0;
            for (const QVariant& p : contrato.propietario)
                if (cuentaId(p).isValid() && txt(p) == txt(cliente))
                    pesos << std::pair{p, 1.0 / n};
        } else {
            for (int i = 0; i < 3; ++i)
                if (cuentaId(contrato.propietario[i]).isValid())
                    pesos << std::pair{contrato.propietario[i], contrato.porcentaje[i] / 100};
        }
        return repartoPropietarios(valor, pesos);
    };
    auto ingreso = [&](const QVariant& cuenta, double valor, const QString& falta) {
        LineaDV l;
        l.pucid = cuenta;
        l.lado = lado;
        l.valor = valor;
        l.ref = Ref::Propia;
        l.ivaNulos = true;
        l.falta = falta;
        if (conContrato) {
            const QList<std::pair<QVariant, double>> partes = propietariosIngreso(valor);
            // no owner takes part: the income stays on the customer rather than leaving the voucher
            if (!partes.isEmpty())
                return repartir(l, partes, asociado);
        }
        return linea(l);
    };

    // 3. income by group, adding up to the rounded base
    const QList<Fila> grupos = leer(QStringLiteral("SELECT G.") + columna + QStringLiteral(", SUM((COALESCE(D.PRECIOBASE, 0) + COALESCE(D.DAJUSTEBASE, 0)) "
                                                                                 "* COALESCE(D.CANLISTA, 0)), MIN(G.CODIGO) FROM DEKARDEX D "
                                                                                 "JOIN MATERIAL M ON M.MATID = D.MATID JOIN GCMAT G ON G.GCMATID = M.GCMATID "
                                                                                 "WHERE D.KARDEXID = ? GROUP BY 1 ORDER BY 2"),
                                    {kardexid});
    const bool manAiu = ajusteSi(QStringLiteral("GMANAIU"));
    const bool contAiu = ajusteSi(QStringLiteral("GCONTAIU"));
    const QString articuloAiu = ajuste(QStringLiteral("GARTICULOAIU")).trimmed();
    double corrido = 0, aiu = 0;
    for (int i = 0; i < grupos.size(); ++i) {
        const Fila& g = grupos[i];
        double valor = centavos(num(g[1]));
        corrido += valor;
        if (i + 1 == grupos.size())
            valor = centavos(vrbase + ajusteBase) - corrido + valor;
        if (valor != 0) {
            if (aiu != 0)
                valor -= aiu;
        } else {
            QVariant vtacrAiu;
            if (manAiu && !articuloAiu.isEmpty()) {
                const QList<Fila> a = leer(QStringLiteral("SELECT FIRST 1 D.PRECIOBASE, G.VTACR FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                                          "LEFT JOIN GCMAT G ON G.GCMATID = M.GCMATID WHERE D.KARDEXID = ? AND M.CODIGO = ? "
                                                          "ORDER BY D.DEKARDEXID"),
                                           {kardexid, articuloAiu});
                if (!a.isEmpty()) {
                    aiu = num(a.first()[0]);
                    vtacrAiu = cuentaId(a.first()[1]);
                }
            }
            if (manAiu && !ajusteSi(QStringLiteral("GSUMAIUBASE")) && !ajuste(QStringLiteral("GCUENTAAIU")).trimmed().isEmpty()
                && vtacrAiu.isValid()) {
                if (!contAiu) {
                    LineaDV d;
                    d.pucid = vtacrAiu;
                    d.lado = lado;
                    d.valor = aiu;
                    d.ref = Ref::Propia;
                    d.falta = QStringLiteral("ventas del grupo del artículo AIU");
                    if (!linea(d))
                        return false;
                }
                LineaDV c;
                c.pucid = asociado ? ctaDevAso : g[0];
                c.lado = contAiu ? 'D' : 'C';
                c.valor = aiu;
                c.ref = Ref::Propia;
                c.falta = QStringLiteral("devoluciones en ventas del grupo contable ") + txt(g[2]);
                if (!linea(c))
                    return false;
                lado = 'D';
                if (!contAiu)
                    aiu = 0;
                continue;
            }
        }
        const bool ok = asociado ? (conContrato ? ingreso(cuentaAjuste(QStringLiteral("GCTAINGASO")), valor, QStringLiteral("ingresos de asociados"))
                                                : ingreso(ctaDevAso, valor, QStringLiteral("devoluciones de asociados")))
                                 : ingreso(g[0], valor, QStringLiteral("devoluciones en ventas del grupo contable ") + txt(g[2]));
        if (!ok)
            return false;
    }

    // 5. VAT by rate and its withholding
    QList<Fila> ivas = leer(QStringLiteral("SELECT D.PORCIVA, T.CTAIVADEVVTA, SUM(D.PRECIOIVA * D.CANLISTA) FROM DEKARDEX D "
                                           "JOIN MATERIAL M ON M.MATID = D.MATID LEFT JOIN TIPOIVA T ON T.TIPOIVAID = M.TIPOIVAID "
                                           "WHERE D.KARDEXID = ? AND COALESCE(D.PRECIOBASE, 0) + COALESCE(D.DAJUSTEBASE, 0) <> 0 GROUP BY 1, 2"),
                            {kardexid});
    ivas += leer(QStringLiteral("SELECT D.PORCIVA, T.CTAIVABONIDEVVTA, SUM(D.PRECIOIVA * D.CANLISTA) FROM DEKARDEX D "
                                "JOIN MATERIAL M ON M.MATID = D.MATID LEFT JOIN TIPOIVA T ON T.TIPOIVAID = M.TIPOIVAID "
                                "WHERE D.KARDEXID = ? AND D.PORCIVA > 0 AND COALESCE(D.PRECIOBASE, 0) + COALESCE(D.DAJUSTEBASE, 0) = 0 "
                                "AND COALESCE(D.DAJUSTEBASE, 0) <> 0 GROUP BY 1, 2"),
                 {kardexid});
    const bool divideIva = ajusteSi(QStringLiteral("GINMDIVFACTCOMXPROP"));
    double retCorrido = 0;
    for (int i = 0; i < ivas.size(); ++i) {
        const Fila& r = ivas[i];
        const bool ultimo = i + 1 == ivas.size();
        double valor = centavos(num(r[2]));
        if (ultimo)
            valor += ajusteIva;
        if (valor == 0)
            continue;
        const double porc = num(r[0]);
        const double base = porc != 0 ? valor / (porc / 100) : 0;
        LineaDV l;
        l.pucid = r[1];
        l.lado = lado;
        l.valor = valor;
        l.ref = Ref::Propia;
        l.baseret = base;
        l.porcret = porc;
        l.falta = QStringLiteral("IVA en devoluciones de la tarifa ") + QString::number(porc);
        if (ajusteSi(QStringLiteral("GFACT_INM")) && aArrendatario) {
            QList<std::pair<QVariant, double>> pesos;
            if (divideIva) {
                double calificado = 0;
                for (int p = 0; p < 3; ++p)
                    if (cuentaId(contrato.propietario[p]).isValid() && !contrato.simplificado[p] && contrato.porcentaje[p] > 0)
                        calificado += contrato.porcentaje[p];
                for (int p = 0; p < 3; ++p)
                    if (cuentaId(contrato.propietario[p]).isValid() && !contrato.simplificado[p] && contrato.porcentaje[p] > 0)
                        pesos << std::pair{contrato.propietario[p], contrato.porcentaje[p] / calificado};
            }
            // no owner qualifies (or no division): the first owner present takes the whole VAT
            if (pesos.isEmpty())
                for (const QVariant& p : contrato.propietario)
                    if (cuentaId(p).isValid()) {
                        pesos << std::pair{p, 1.0};
                        break;
                    }
            if (pesos.isEmpty() ? !linea(l) : !repartir(l, repartoPropietarios(valor, pesos), pesos.size() == 1))
                return false;
        } else if (!linea(l)) {
            return false;
        }
        if (retiva > 0) {
            double ret = centavos(retiva / 100 * valor);
            retCorrido += ret;
            if (ultimo)
                ret = vrriva - retCorrido + ret;
            LineaDV w;
            w.pucid = cuentaAjuste(QStringLiteral("GCTAVTARETEIVA"));
            w.lado = 'C';
            w.valor = ret;
            w.ref = Ref::Propia;
            w.poriva = porc;
            w.baseret = valor;
            w.porcret = retiva;
            w.falta = QStringLiteral("retención de IVA en ventas");
            if (!linea(w))
                return false;
        }
    }

    // 6. excluded VAT, on the tax authority
    if (ajusteSi(QStringLiteral("GMANDEC2694")) || vrivaexc > 0) {
        const QVariant dian = leer(QStringLiteral("SELECT FIRST 1 TERID FROM TERCEROS WHERE NIT = ?"), {ajuste(QStringLiteral("GNITDIAN")).trimmed()})
                                  .value(0)
                                  .value(0);
        QList<Fila> excluidos = leer(QStringLiteral("SELECT D.PORCIVA, T.CTAIVAEXC, SUM(D.PRECIOIVA * D.CANLISTA) FROM DEKARDEX D "
                                                    "JOIN MATERIAL M ON M.MATID = D.MATID LEFT JOIN TIPOIVA T ON T.TIPOIVAID = M.TIPOIVAID "
                                                    "WHERE D.KARDEXID = ? AND D.EXCLUIDO = 'S' GROUP BY 1, 2 ORDER BY 3"),
                                     {kardexid});
        excluidos += leer(QStringLiteral("SELECT D.PORCIVA, T.CTAIVAEXC, SUM(D.PRECIOIVA) FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                         "LEFT JOIN TIPOIVA T ON T.TIPOIVAID = M.TIPOIVAID WHERE D.KARDEXID = ? AND D.EXCLUIDO = 'S' "
                                         "AND COALESCE(D.CANLISTA, 0) = 0 AND COALESCE(D.PRECIOLISTA, 0) = 0 GROUP BY 1, 2 ORDER BY 3"),
                          {kardexid});
        double corridoExc = 0;
        for (int i = 0; i < excluidos.size(); ++i) {
            const Fila& r = excluidos[i];
            double valor = centavos(num(r[2]));
            corridoExc += valor;
            if (i + 1 == excluidos.size())
                valor = vrivaexc - corridoExc + valor;
            if (valor == 0)
                continue;
            const double porc = num(r[0]);
            LineaDV l;
            l.pucid = r[1];
            l.lado = 'C';
            l.valor = valor;
            l.terid = dian;
            l.ref = Ref::DV;
            l.sinControl = true;
            l.baseret = porc != 0 ? valor / (porc / 100) : 0.0;
            l.porcret = porc;
            l.falta = QStringLiteral("IVA excluido de la tarifa ") + QString::number(porc);
            if (!linea(l))
                return false;
        }
    }

    // 7. consumption tax per account
    for (const Fila& r : leer(QStringLiteral("SELECT COALESCE(G.IMPCONSDEVVTA, G.IMPCONSVTA), SUM(D.PRECIOICONSUMO * D.CANLISTA) FROM DEKARDEX D "
                                             "JOIN MATERIAL M ON M.MATID = D.MATID JOIN GCMAT G ON G.GCMATID = M.GCMATID "
                                             "WHERE D.KARDEXID = ? AND D.PRECIOICONSUMO > 0 GROUP BY 1"),
                              {kardexid})) {
        if (num(r[1]) <= 0)
            continue;
        LineaDV l;
        l.pucid = r[0];
        l.lado = lado;
        l.valor = num(r[1]);
        l.ref = Ref::Propia;
        l.falta = QStringLiteral("impuesto al consumo en devoluciones");
        if (!linea(l))
            return false;
    }
    lado = 'D';

    // 8. net adjustment
    if (ajusteNeto != 0 && ajusteSi(QStringLiteral("GAJUSTARNETO"))) {
        LineaDV l;
        l.pucid = cuentaAjuste(QStringLiteral("GCTAAJUSTENETO"));
        l.lado = lado;
        l.valor = ajusteNeto;
        l.ref = Ref::Propia;
        l.falta = QStringLiteral("ajuste al neto");
        if (!linea(l))
            return false;
    }

    // 9. deduction concepts
    for (const Fila& r : leer(QStringLiteral("SELECT C.CTAVAL, D.VALORDTO, D.BASERETD, D.PORCRETD, D.PORIVAD, C.CODIGO FROM DEKARDEXDTO D "
                                             "LEFT JOIN CONCEPTO C ON C.CONCID = D.CONCID WHERE D.KARDEXID = ? ORDER BY D.DEKARDEXDTOID"),
                              {kardexid})) {
        LineaDV l;
        l.pucid = r[0];
        l.lado = 'C';
        l.valor = num(r[1]);
        l.ref = Ref::DV;
        l.baseret = r[2];
        l.porcret = r[3];
        l.poriva = r[4];
        l.falta = QStringLiteral("el concepto ") + txt(r[5]);
        if (ajusteSi(QStringLiteral("GFACT_INM")) && aArrendatario) {
            QList<std::pair<QVariant, double>> pesos;
            if (divideIva) {
                const bool iva = txt(r[5]).contains(QLatin1String("IVA"));
                double calificado = 0;
                for (int p = 0; p < 3; ++p)
                    if (cuentaId(contrato.propietario[p]).isValid() && contrato.porcentaje[p] > 0 && (!iva || !contrato.simplificado[p]))
                        calificado += contrato.porcentaje[p];
                for (int p = 0; p < 3; ++p)
                    if (cuentaId(contrato.propietario[p]).isValid() && contrato.porcentaje[p] > 0 && (!iva || !contrato.simplificado[p]))
                        pesos << std::pair{contrato.propietario[p], contrato.porcentaje[p] / (iva ? calificado : 100.0)};
            }
            if (pesos.isEmpty())
                for (const QVariant& p : contrato.propietario)
                    if (cuentaId(p).isValid()) {
                        pesos << std::pair{p, 1.0};
                        break;
                    }
            if (pesos.isEmpty() ? !linea(l) : !repartir(l, repartoPropietarios(l.valor, pesos), pesos.size() == 1))
                return false;
        } else if (!linea(l)) {
            return false;
        }
    }
    return true;
}

} // namespace sales::compdev
