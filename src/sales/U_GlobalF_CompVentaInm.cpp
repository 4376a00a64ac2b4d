#include "sales/U_GlobalF_CompVenta.h"
#include "sales/U_GlobalF_Asentar.h"

#include "services/U_GlobalC.h"

// The splits of a real-estate invoice's voucher among the owners of the leased property, and the
// income of associate customers on their own account.

using sales::asiento::ajuste;

namespace sales::compventa {

bool ComprobanteFV::Arriendo::esArrendatario(const QVariant& t) const
{
    for (const QVariant& a : arrendatario)
        if (cuentaId(a).isValid() && txt(a) == txt(t))
            return true;
    return false;
}

bool ComprobanteFV::Arriendo::ivaCalifica(int i) const
{
    return cuentaId(propietario[i]).isValid() && !simplificado[i] && porcentaje[i] != 0;
}

void ComprobanteFV::leerArriendo()
{
    const QString clasif = ajuste(QStringLiteral("GCLASIFASO")).trimmed();
    ctaAsociado = cuentaAjuste(QStringLiteral("GCTAINGASO"));
    if (!clasif.isEmpty() && ctaAsociado.isValid() && !exportacion && !zonafranca)
        asociado = txt(leer(QStringLiteral("SELECT CLASIFICAID FROM TERCEROS WHERE TERID = ?"), {cliente}).value(0).value(0)) == clasif;
    if (ajuste(QStringLiteral("GFACT_INM")) != QLatin1String("S"))
        return;
    const QList<Fila> r = leer(QStringLiteral("SELECT C.ARRENDATARIO1, C.ARRENDATARIO2, C.ARRENDATARIO3, C.PORCIVA, I.PROPIETARIO1, "
                                              "I.PROPIETARIO2, I.PROPIETARIO3, I.PORCPROP1, I.PORCPROP2, I.PORCPROP3, "
                                              "S1.REGSIMPLIF, S2.REGSIMPLIF, S3.REGSIMPLIF FROM KARDEX K "
                                              "JOIN CONTRATOINM C ON C.CONTRATOINMID = K.CONTRATOINMID "
                                              "JOIN INMUEBLE I ON I.INMUEBLEID = C.INMUEBLEID "
                                              "LEFT JOIN TERCEROSSELF S1 ON S1.TERID = I.PROPIETARIO1 "
                                              "LEFT JOIN TERCEROSSELF S2 ON S2.TERID = I.PROPIETARIO2 "
                                              "LEFT JOIN TERCEROSSELF S3 ON S3.TERID = I.PROPIETARIO3 WHERE K.KARDEXID = ?"),
                               {kardexid});
    if (r.isEmpty())
        return;
    const Fila& f = r.first();
    arriendo.hay = true;
    for (int i = 0; i < 3; ++i) {
        arriendo.arrendatario[i] = f[i];
        arriendo.propietario[i] = f[4 + i];
        arriendo.porcentaje[i] = num(f[7 + i]);
        arriendo.simplificado[i] = txt(f[10 + i]) == QLatin1String("S");
    }
    arriendo.porcIva = num(f[3]);
}

bool ComprobanteFV::repartir(const Linea& fila, const QList<std::pair<int, double>>& seleccion, bool conCeros)
{
    double resto = fila.valor;
    QList<int> hechos;
    for (int i = 0; i < seleccion.size(); ++i) {
        const int p = seleccion[i].first;
        if (hechos.contains(p))
            continue;
        hechos << p;
        const double monto = i == seleccion.size() - 1 ? resto : sales::asiento::redondear(seleccion[i].second, 2);
        resto -= monto;
        if (!conCeros && !(sales::asiento::redondear(monto, 2) > 0))
            continue;
        Linea l = fila;
        l.valor = monto;
        l.terid = arriendo.propietario[p];
        if (!linea(l))
            return false;
    }
    return true;
}

bool ComprobanteFV::ingresoInmueble(const Linea& fila, const QString& codigo, bool comoAsociado)
{
    QList<std::pair<int, double>> seleccion;
    const double valor = fila.valor;
    if (txt(arriendo.arrendatario[0]) != txt(cliente)) {
        // a commission invoice made to an owner
        QList<int> iguales;
        for (int i = 0; i < 3; ++i)
            if (cuentaId(arriendo.propietario[i]).isValid() && txt(arriendo.propietario[i]) == txt(cliente))
                iguales << i;
        for (int i : iguales)
            seleccion << std::pair{i, sales::asiento::redondear(valor / iguales.size(), 2)};
    } else if (codigo != ajuste(QStringLiteral("GArtIva")).trimmed()) {
        const bool dividir = ajuste(QStringLiteral("GINMDIVFACTCOMXPROP")) == QLatin1String("S");
        for (int i = 0; i < 3; ++i) {
            if (comoAsociado ? cuentaId(arriendo.propietario[i]).isValid() : (dividir && arriendo.porcentaje[i] != 0))
                seleccion << std::pair{i, arriendo.porcentaje[i] / 100 * valor};
        }
        if (!comoAsociado && !dividir)
            seleccion = {std::pair{0, valor}};
    } else {
        // the VAT of the rent, by each owner's share of the rent base
        const QList<Fila> b = leer(QStringLiteral("SELECT SUM((D.PRECIOBASE + COALESCE(D.DAJUSTEBASE, 0)) * D.CANLISTA) FROM DEKARDEX D "
                                                  "JOIN MATERIAL M ON M.MATID = D.MATID WHERE D.KARDEXID = ? AND M.CODIGO IN (?, ?) "
                                                  "GROUP BY M.CODIGO"),
                                   {kardexid, ajuste(QStringLiteral("GARR")).trimmed(), ajuste(QStringLiteral("GArr2")).trimmed()});
        const double base = num(b.value(0).value(0));
        for (int i = 0; i < 3; ++i)
            if (cuentaId(arriendo.propietario[i]).isValid() && !arriendo.simplificado[i])
                seleccion << std::pair{i, arriendo.porcIva / 100 * (arriendo.porcentaje[i] / 100 * base)};
    }
    Linea l = fila;
    if (comoAsociado)
        l.pucid = ctaAsociado;
    return repartir(l, seleccion, comoAsociado);
}

bool ComprobanteFV::ivaInmueble(const Linea& fila, double base)
{
    QList<std::pair<int, double>> seleccion;
    if (ajuste(QStringLiteral("GINMDIVFACTCOMXPROP")) != QLatin1String("S") || !arriendo.ivaCalifica(0)) {
        seleccion << std::pair{0, fila.valor};
    } else {
        double u = 0;
        for (int i = 0; i < 3; ++i)
            if (arriendo.ivaCalifica(i))
                u += arriendo.porcentaje[i];
        for (int i = 0; i < 3; ++i)
            if (arriendo.ivaCalifica(i))
                seleccion << std::pair{i, arriendo.porcentaje[i] / u * fila.valor};
    }
    Linea l = fila;
    l.baseret = base;
    return repartir(l, seleccion, false);
}

bool ComprobanteFV::conceptoInmueble(const Linea& fila, const QString& codigoConcepto)
{
    QList<std::pair<int, double>> seleccion;
    const bool dividir = ajuste(QStringLiteral("GINMDIVFACTCOMXPROP")) == QLatin1String("S");
    if (dividir) {
        const bool iva = codigoConcepto.contains(QLatin1String("IVA"));
        double u = 0;
        for (int i = 0; i < 3; ++i)
            if (arriendo.ivaCalifica(i))
                u += arriendo.porcentaje[i];
        for (int i = 0; i < 3; ++i) {
            if (iva ? arriendo.ivaCalifica(i) : arriendo.porcentaje[i] != 0)
                seleccion << std::pair{i, (iva ? arriendo.porcentaje[i] / u : arriendo.porcentaje[i] / 100) * fila.valor};
        }
    }
    if (!dividir || seleccion.isEmpty() || seleccion.first().first != 0) {
        // the whole value to owner 1, always written
        Linea l = fila;
        l.terid = arriendo.propietario[0];
        return linea(l);
    }
    return repartir(fila, seleccion, false);
}

void ComprobanteFV::cuadrarArriendo()
{
    const QList<Fila> s = leer(QStringLiteral("SELECT SUM(CASE WHEN TIPOCD = 'D' THEN VALORTRA ELSE 0 END), "
                                              "SUM(CASE WHEN TIPOCD = 'C' THEN VALORTRA ELSE 0 END) FROM DEMOVI WHERE MOVID = ?"),
                               {movid});
    const double d = num(s.value(0).value(0)), c = num(s.value(0).value(1));
    if (sales::asiento::redondear(std::abs(d - c), 2) != 0.01)
        return;
    const QString lado = d > c ? QStringLiteral("C") : QStringLiteral("D");
    const QVariant dmvid = leer(QStringLiteral("SELECT FIRST 1 DMVID FROM DEMOVI WHERE MOVID = ? AND TIPOCD = ? ORDER BY DMVID"), {movid, lado})
                               .value(0)
                               .value(0);
    if (dmvid.isValid())
        sales::asiento::ejecutar(QStringLiteral("UPDATE DEMOVI SET VALORTRA = VALORTRA + 0.01 WHERE DMVID = ?"), {dmvid});
}

} // namespace sales::compventa
