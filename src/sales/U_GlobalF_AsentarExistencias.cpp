#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Asentar.h"
#include "sales/U_GlobalF_Comun.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"

#include <cmath>

using namespace sales::comun;

namespace {

bool existenciasEntrada(const QString& k)
{
    static const QStringList l = {QStringLiteral("NI"), QStringLiteral("FC"), QStringLiteral("PT"),
                                  QStringLiteral("DV"), QStringLiteral("RE"), QStringLiteral("TR")};
    return l.contains(k);
}

bool existenciasSalida(const QString& k)
{
    static const QStringList l = {QStringLiteral("FV"), QStringLiteral("DC"), QStringLiteral("RS"),
                                  QStringLiteral("CO"), QStringLiteral("OC"), QStringLiteral("PS")};
    return l.contains(k);
}

QString existenciasMes(int m)
{
    return QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
}

// True when the line is booked in the month's entry columns (false: issue columns).
bool existenciasVaAEntradas(const QString& k, bool asentar, double q, double c)
{
    const bool compra = k == QLatin1String("FC") || k == QLatin1String("PT") || k == QLatin1String("DV")
        || k == QLatin1String("RE");
    const bool nota = k == QLatin1String("NI") || k == QLatin1String("TR");
    const bool consumo = k == QLatin1String("CO") || k == QLatin1String("OC");
    if (compra)
        return true;
    if (asentar) {
        if (nota)
            return q > 0 || (q == 0 && c > 0);
        if (consumo || k == QLatin1String("PS"))
            return q < 0;
        return false;
    }
    if (nota)
        return c > 0 || (c == 0 && q > 0);
    if (consumo)
        return c < 0;
    return false;
}

// The columns the openings are rebuilt from, returned by the update of the month and read by position
// (a row of this table has over a hundred columns, and finding each one by name costs more than the
// read): for each month 00 to 12 its entries and issues, quantity and value; then the openings of
// months 01 to 12.
const QString& existenciasColumnasMeses()
{
    static const QString columnas = [] {
        QStringList c;
        for (int k = 0; k <= 12; ++k)
            for (const char* col : {"ENTCAN", "SALCAN", "ENTVAL", "SALVAL"})
                c << QLatin1String(col) + existenciasMes(k);
        for (int k = 1; k <= 12; ++k)
            c << QStringLiteral("SANCAN") + existenciasMes(k) << QStringLiteral("SANVAL") + existenciasMes(k);
        return c.join(QStringLiteral(", "));
    }();
    return columnas;
}

enum class ExistenciasColumna { EntCan, SalCan, EntVal, SalVal };

int existenciasIndice(ExistenciasColumna c, int mes)
{
    return 4 * mes + int(c);
}

int existenciasIndiceApertura(bool valor, int mes)
{
    return 52 + 2 * (mes - 1) + (valor ? 1 : 0);
}

} // namespace

bool TGlobalF::ActualizarExistencias(const QString& codcomp, const QString& documento, bool /*interactivo*/,
                                     bool asentar, double costo, double cantidad, const QString& codigoArticulo,
                                     long long sucid, long long bodid, long long matid, const QString& mes)
{
    TGlobalC& g = GlobalC();
    const sales::asiento::MemoAjustes memo;
    const QString k = codcomp.trimmed();
    const int m = mes.toInt();
    const QString mm = existenciasMes(m);
    const double q = cantidad;
    const double c = costo;
    const double s = asentar ? 1.0 : -1.0;

    db::Query* r = nullptr;
    try {
        // 2. quantity on hand and the month's columns (1. the row of the item in the warehouse is made
        // first when there is none); the row comes back as it is left
        QStringList sets;
        QVariantList valores;
        if (existenciasEntrada(k) || existenciasSalida(k)) {
            const double signo = existenciasEntrada(k) ? s : -s;
            sets << QStringLiteral("EXISTENC = (COALESCE(EXISTENC, 0) * 100 + ?) / 100");
            valores << signo * q * 100;
        }
        const bool nota = k == QLatin1String("NI") || k == QLatin1String("TR");
        const double sm = asentar ? 1.0 : -1.0;
        if (asentar && nota && q == 0) {
            // a value adjustment: only the value column moves
            if (c > 0) {
                sets << QStringLiteral("ENTVAL%1 = COALESCE(ENTVAL%1, 0) + ?").arg(mm);
                valores << c;
            } else {
                sets << QStringLiteral("SALVAL%1 = COALESCE(SALVAL%1, 0) + ?").arg(mm);
                valores << std::fabs(c);
            }
        } else {
            const QString lado = existenciasVaAEntradas(k, asentar, q, c) ? QStringLiteral("ENT") : QStringLiteral("SAL");
            sets << QStringLiteral("%1CAN%2 = (COALESCE(%1CAN%2, 0) * 100 + ?) / 100").arg(lado, mm);
            valores << sm * std::fabs(q) * 100;
            sets << QStringLiteral("%1VAL%2 = COALESCE(%1VAL%2, 0) + ?").arg(lado, mm);
            valores << sm * std::fabs(c);
        }
        valores << matid << bodid << sucid;
        const QString mover = QStringLiteral("UPDATE SALMATERIAL SET ") + sets.join(QStringLiteral(", "))
            + QStringLiteral(" WHERE MATID = ? AND BODID = ? AND SUCID = ? RETURNING ") + existenciasColumnasMeses();
        r = &sales::asiento::sentencia(mover, valores);
        if (r->execute() == 0) {
            sales::asiento::ejecutar(QStringLiteral("INSERT INTO SALMATERIAL (MATID, BODID, SUCID, EXISTENC) VALUES (?, ?, ?, 0)"),
                                     {matid, bodid, sucid});
            r = &sales::asiento::sentencia(mover, valores);
            r->execute();
        }
    } catch (const db::Error& e) {
        MensajeExistencias = e.message();
        return true;
    }

    // 3. openings of the months from the document's on
    if (m < 1 || m > 12)
        throw db::Error(QStringLiteral("Mes de existencias no válido: ") + mes);
    auto col = [r](int i) {
        const db::Field f = r->field(i);
        return f.isNull() ? 0.0 : f.asFloat();
    };
    double cantidadLlevada = 0, valorLlevado = 0;
    if (m > 1) {
        cantidadLlevada = col(existenciasIndiceApertura(false, m - 1));
        valorLlevado = col(existenciasIndiceApertura(true, m - 1));
    }
    bool fallo = false;
    QString codigoBodega;
    auto bodega = [&]() {
        if (codigoBodega.isNull())
            codigoBodega = g.ConsultarCampo(QString::number(bodid), QStringLiteral("BODEGA"), QStringLiteral("CODIGO"),
                                            QStringLiteral("BODID"));
        return codigoBodega;
    };
    const QString inicio = QStringLiteral("Documento No. ") + k + QLatin1Char(' ') + documento
        + QStringLiteral(": Se generaría Existencia Negativa en Artículo ") + codigoArticulo + QStringLiteral(". Bodega ");
    QList<QPair<double, double>> aperturas;
    for (int mk = m; mk <= 12; ++mk) {
        const QString p = existenciasMes(mk - 1);
        const double cant = sales::asiento::redondear(col(existenciasIndice(ExistenciasColumna::EntCan, mk - 1)) + cantidadLlevada
                                                          - col(existenciasIndice(ExistenciasColumna::SalCan, mk - 1)),
                                                      3);
        const double val = sales::asiento::redondear(col(existenciasIndice(ExistenciasColumna::EntVal, mk - 1)) + valorLlevado
                                                         - col(existenciasIndice(ExistenciasColumna::SalVal, mk - 1)),
                                                     2);
        cantidadLlevada = cant;
        valorLlevado = val;
        aperturas << qMakePair(cant, val);
        if (cant < 0) {
            g.EscribirAdvertencia(inicio + bodega() + QStringLiteral(". Periodo ") + p);
            fallo = true;
        }
    }
    // 4. the close of the year
    const double cierre = sales::asiento::redondear(col(existenciasIndice(ExistenciasColumna::EntCan, 12)) + cantidadLlevada
                                                        - col(existenciasIndice(ExistenciasColumna::SalCan, 12)),
                                                    3);
    if (cierre < 0) {
        g.EscribirAdvertencia(inicio + bodega());
        fallo = true;
    }
    if (fallo)
        return true;

    try {
        // 6. the new openings
        QStringList sets;
        QVariantList valores;
        for (int mk = m; mk <= 12; ++mk) {
            sets << QStringLiteral("SANCAN%1 = ?, SANVAL%1 = ?").arg(existenciasMes(mk));
            valores << aperturas[mk - m].first << aperturas[mk - m].second;
        }
        valores << matid << bodid << sucid;
        sales::asiento::ejecutar(QStringLiteral("UPDATE SALMATERIAL SET ") + sets.join(QStringLiteral(", "))
                       + QStringLiteral(" WHERE MATID = ? AND BODID = ? AND SUCID = ?"),
                   valores);

        // 7. the branch stock
        if (existenciasEntrada(k) || existenciasSalida(k)) {
            const double signo = existenciasEntrada(k) ? s : -s;
            if (sales::asiento::ejecutar(QStringLiteral("UPDATE MATERIALSUC SET EXISTENC = (COALESCE(EXISTENC, 0) * 100 + ?) / 100 "
                                          "WHERE MATID = ? AND SUCID = ?"),
                           {signo * q * 100, matid, sucid})
                == 0)
                sales::asiento::ejecutar(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, EXISTENC) VALUES (?, ?, ?)"),
                           {matid, sucid, signo * q});
        }
    } catch (const db::Error& e) {
        MensajeExistencias = e.message();
        return true;
    }
    return false;
}
