#include "sales/U_VentasBusqueda.h"

#include "services/U_GlobalC.h"

#include <QDateTime>

namespace ventas {

QString OrdenBusqueda(CampoBusqueda campo)
{
    switch (campo) {
    case CampoBusqueda::PrefijoNumero: return QStringLiteral("K.CODPREFIJO, K.NUMERO");
    // the invoice key breaks ties, so a list of one customer keeps one order
    case CampoBusqueda::Numero: return QStringLiteral("K.NUMERO, K.KARDEXID");
    case CampoBusqueda::Fecha: return QStringLiteral("K.FECHA, K.KARDEXID");
    case CampoBusqueda::Codigo: return QStringLiteral("T.NIT, K.KARDEXID");
    case CampoBusqueda::Cliente:
    case CampoBusqueda::DespacharA: return QStringLiteral("T.NOMBRE, K.KARDEXID");
    }
    return QStringLiteral("K.CODPREFIJO, K.NUMERO");
}

QDate FechaBusqueda(const QString& texto, const QString& periodo, int anoFiscal)
{
    const QString t = texto.trimmed();
    if (!t.isEmpty() && t.size() <= 2) {
        bool ok = false;
        const int dia = t.toInt(&ok);
        return ok ? QDate(anoFiscal, periodo.left(2).toInt(), dia) : QDate();
    }
    for (const char* f : {"d/M/yyyy", "yyyy-MM-dd", "d.M.yyyy", "d-M-yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return QDate();
}

Busqueda CondicionBusqueda(CampoBusqueda campo, const QString& texto, const Condicion& periodo,
                           const Condicion& lista, const QString& periodoActual, int anoFiscal)
{
    Busqueda b;
    b.orden = OrdenBusqueda(campo);
    static const char* const nombres[] = {"PREF+NUMERO", "NUMERO", "FECHA", "NOMBRE", "NIT", nullptr};
    const int i = static_cast<int>(campo);
    if (nombres[i])
        b.descripcion = QLatin1String(nombres[i]) + QStringLiteral("='") + texto + QLatin1Char('\'');
    Condicion& c = b.condicion;
    const bool todo = texto == QLatin1String("*");
    if (!todo) {
        // A "%" typed by the user stays a wildcard of the LIKE; the text itself is a bound value.
        const auto empieza = [&](const QString& expresion, const QString& valor) {
            c.sql = QStringLiteral(" AND ") + expresion + QStringLiteral(" LIKE CAST(:BUSCAR AS VARCHAR(200))");
            c.params << qMakePair(QStringLiteral("BUSCAR"), QVariant(valor + QLatin1Char('%')));
        };
        switch (campo) {
        case CampoBusqueda::PrefijoNumero:
            empieza(QStringLiteral("TRIM(K.CODPREFIJO) || TRIM(K.NUMERO)"), texto.trimmed());
            break;
        case CampoBusqueda::Numero: empieza(QStringLiteral("K.NUMERO"), texto); break;
        case CampoBusqueda::Cliente: empieza(QStringLiteral("T.NOMBRE"), texto); break;
        case CampoBusqueda::Codigo: empieza(QStringLiteral("T.NIT"), texto.trimmed()); break;
        case CampoBusqueda::DespacharA:
            c.sql = QStringLiteral(" AND EXISTS (SELECT 1 FROM TERCEROS D WHERE D.TERID = K.DESPACHAR_A AND "
                                   "D.NOMBRE LIKE CAST(:BUSCAR AS VARCHAR(200)))");
            c.params << qMakePair(QStringLiteral("BUSCAR"), QVariant(texto + QLatin1Char('%')));
            break;
        case CampoBusqueda::Fecha: {
            const QDate d = FechaBusqueda(texto, periodoActual, anoFiscal);
            if (!d.isValid()) {
                c.sql = QStringLiteral(" AND 1 = 0");  // not a date: nothing can match
            } else {
                c.sql = QStringLiteral(" AND K.FECHA >= :BFECHA1 AND K.FECHA < :BFECHA2");
                c.params << qMakePair(QStringLiteral("BFECHA1"), QVariant(QDateTime(d, QTime(0, 0))))
                         << qMakePair(QStringLiteral("BFECHA2"), QVariant(QDateTime(d.addDays(1), QTime(0, 0))));
            }
            break;
        }
        }
    }
    if (todo || GlobalC().LeerVariable(QStringLiteral("GFTODOSPERIODOS")).trimmed() != QLatin1String("S")) {
        c.sql += periodo.sql;
        c.params += periodo.params;
    }
    c.sql += lista.sql;
    c.params += lista.params;
    return b;
}

} // namespace ventas
