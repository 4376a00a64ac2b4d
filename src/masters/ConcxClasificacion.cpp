#include "masters/ConcxClasificacion.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"

#include <QStringList>

namespace masters::clasificacion {

namespace {
struct ClaseUso {
    const char* sufijo;
    const char* nombre;
};
const ClaseUso kClasesUso[] = {{"com", "Comercial"}, {"ind", "Industrial"}, {"ofi", "Oficial"}, {"res", "Residencial"}};
} // namespace

const std::vector<Campo>& Campos()
{
    static const std::vector<Campo> campos = [] {
        std::vector<Campo> v;
        for (const ClaseUso& c : kClasesUso) {
            const QString x = QLatin1String(c.sufijo);
            const QString X = x.toUpper();
            const QString n = QLatin1String(c.nombre);
            v.push_back({QStringLiteral("Edctaconc") + x, QStringLiteral("CTAVAL") + X, true,
                         QStringLiteral("Cuenta Concepto ") + n + QStringLiteral(" no Existe!")});
            v.push_back({QStringLiteral("Edctaacree") + x, QStringLiteral("CTAACREE") + X, true,
                         QStringLiteral("Cuenta Acreedora ") + n + QStringLiteral(" no Existe!")});
            v.push_back({QStringLiteral("EdConctes") + x, QStringLiteral("CONVACT") + X, false, QString()});
            v.push_back({QStringLiteral("EdConVAnteriores") + x, QStringLiteral("CONVANTERIORES") + X, false, QString()});
            v.push_back({QStringLiteral("Edctaconc") + x + QStringLiteral("sinmed"), QStringLiteral("CTAVAL") + X + QStringLiteral("SM"),
                         true, QStringLiteral("Cuenta Cuenta Concepto sin Medición ") + n + QStringLiteral(" no Existe!")});
            v.push_back({QStringLiteral("Edctaacree") + x + QStringLiteral("sinmed"), QStringLiteral("CTAACREE") + X + QStringLiteral("SM"),
                         true, QStringLiteral("Cuenta Acreedora sin Medición ") + n + QStringLiteral(" no Existe!")});
        }
        return v;
    }();
    return campos;
}

QHash<QString, QString> Leer(const QVariant& concid)
{
    QHash<QString, QString> textos;
    QStringList columnas;
    for (const Campo& c : Campos()) {
        textos.insert(c.control, QString());
        columnas << (c.cuenta ? QStringLiteral("(SELECT P.CODIGO FROM PLANCUENTAS P WHERE P.PUCID = S.%1)").arg(c.columna)
                              : QStringLiteral("S.") + c.columna);
    }
    db::Query& q = DatosC().QConsulta;
    q.reset();
    q.setSql(QStringLiteral("SELECT %1 FROM CONCEPTOSELF S WHERE S.CONCID = :ID").arg(columnas.join(QStringLiteral(", "))));
    q.setParam(QStringLiteral("ID"), concid);
    q.open();
    if (!q.eof()) {
        int i = 0;
        for (const Campo& c : Campos())
            textos[c.control] = c.cuenta ? q.field(i++).asString().trimmed() : q.field(i++).asString();
    }
    q.close();
    return textos;
}

std::optional<Rechazo> Guardar(const QVariant& concid, const QHash<QString, QString>& textos)
{
    // Accounts are checked class by class: concept, creditor, then the two without metering.
    QHash<QString, QVariant> valores;
    for (int clase = 0; clase < 4; ++clase) {
        for (int k : {0, 1, 4, 5}) {
            const Campo& c = Campos()[size_t(clase * 6 + k)];
            const QString texto = textos.value(c.control);
            if (texto.isEmpty()) {
                valores.insert(c.columna, QVariant());
                continue;
            }
            const QString id = texto.trimmed().isEmpty()
                                   ? QString()
                                   : GlobalC().ConsultarCampo(texto.trimmed(), QStringLiteral("PLANCUENTAS"),
                                                              QStringLiteral("PUCID"), QStringLiteral("CODIGO"));
            if (id.isEmpty())
                return Rechazo{c.mensaje, c.control};
            valores.insert(c.columna, id.toLongLong());
        }
    }
    for (const Campo& c : Campos())
        if (!c.cuenta)
            valores.insert(c.columna, textos.value(c.control));
    db::Query& q = DatosC().QConsulta;
    q.reset();
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM CONCEPTOSELF WHERE CONCID = :ID"));
    q.setParam(QStringLiteral("ID"), concid);
    q.open();
    const bool existe = q.field(0).asInteger() > 0;
    q.close();
    QStringList asignaciones, columnas, marcas;
    for (const Campo& c : Campos()) {
        asignaciones << c.columna + QStringLiteral(" = :") + c.columna;
        columnas << c.columna;
        marcas << QStringLiteral(":") + c.columna;
    }
    q.reset();
    q.setSql(existe ? QStringLiteral("UPDATE CONCEPTOSELF SET %1 WHERE CONCID = :ID").arg(asignaciones.join(QStringLiteral(", ")))
                    : QStringLiteral("INSERT INTO CONCEPTOSELF (CONCID, %1) VALUES (:ID, %2)")
                          .arg(columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    q.setParam(QStringLiteral("ID"), concid);
    for (const Campo& c : Campos())
        q.setParam(c.columna, valores.value(c.columna));
    q.execute();
    q.reset();
    return std::nullopt;
}

} // namespace masters::clasificacion
