#include "services/U_GlobalC.h"

#include "services/U_DatosC.h"

#include "dialogs/Dialogs.h"

namespace {

QVariant claveGlobalCRetencion(const QString& id)
{
    bool ok = false;
    const qlonglong n = id.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(id);
}

} // namespace

bool TGlobalC::ValidarRetencionTercero(const QString& terid, const QString& pucid, bool interactivo,
                                       const QString& regimenEmpresa, const QString& numero, const QString& prefijo,
                                       const QString& codcomp, const QString& terceroEmpresa)
{
    Q_UNUSED(terceroEmpresa);  // the caller has already classified it into regimenEmpresa

    // The supplier's regime: the first flag set wins.
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT S.REGSIMPLIF, S.AUTORRETEN, S.TEREXENTO, S.GRANCONTRI, T.PORCRECIP FROM TERCEROS T "
                            "LEFT JOIN TERCEROSSELF S ON S.TERID = T.TERID WHERE T.TERID = :TERID"));
    q.setParam(QStringLiteral("TERID"), claveGlobalCRetencion(terid));
    q.open();
    QString proveedor = QStringLiteral("C");
    bool porcentajeRecip = false;
    if (!q.eof()) {
        static const char* const codigos[] = {"S", "A", "E", "G"};
        for (int i = 0; i < 4; ++i) {
            if (q.field(i).asString().trimmed() == QLatin1String("S")) {
                proveedor = QLatin1String(codigos[i]);
                break;
            }
        }
        // As the column reads as text: a number (or nothing) is never the single blank.
        const QString texto = q.field(4).isNull() ? QString() : q.field(4).asString();
        porcentajeRecip = texto != QLatin1String(" ");
    }
    q.reset();

    q.setSql(QStringLiteral("SELECT RETTIPO FROM PLANCUENTAS WHERE PUCID = :PUCID"));
    q.setParam(QStringLiteral("PUCID"), claveGlobalCRetencion(pucid));
    q.open();
    const QString tipo = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.reset();

    // Each refusal has its batch text and its screen text (they differ only in the VAT's stop).
    QString lote;
    QString pantalla;
    auto rechazo = [&](const QString& texto, const QString& textoPantalla) {
        lote = texto;
        pantalla = textoPantalla;
    };
    if (proveedor == QLatin1String("A") || proveedor == QLatin1String("E")) {
        const QString nombre = proveedor == QLatin1String("A") ? QStringLiteral(" Proveedor es Autorretenedor")
                                                               : QStringLiteral(" Proveedor es Exento");
        if (tipo == QLatin1String("R") && proveedor == QLatin1String("A") && porcentajeRecip) {
            const QString t = nombre + QStringLiteral(", No se le Aplica Retención en la Fuente!!!");
            rechazo(t, t);
        } else if (tipo == QLatin1String("I")) {
            rechazo(nombre + QStringLiteral(", No se le Aplica Retención del I.V.A.!!!"),
                    nombre + QStringLiteral(", No se le Aplica Retención del I.V.A !!!"));
        }
    }
    if (lote.isEmpty() && proveedor == QLatin1String("G") && tipo == QLatin1String("I")
        && (regimenEmpresa == QLatin1String("G") || regimenEmpresa == QLatin1String("C"))) {
        rechazo(QStringLiteral(" Proveedor es Gran Contribuyente, No Aplica Retención del I.V.A.!!!"),
                QStringLiteral(" Proveedor es Gran Contribuyente, No Aplica Retención del I.V.A !!!"));
    }
    if (lote.isEmpty() && regimenEmpresa == QLatin1String("S")) {
        if (tipo == QLatin1String("I")) {
            rechazo(QStringLiteral(" Empresa Regimen Simplificado, No puede Aplicar Retención del I.V.A.!!!"),
                    QStringLiteral(" Empresa Regimen Simplificado, No puede Aplicar Retención del I.V.A !!!"));
        } else if (tipo == QLatin1String("R")) {
            const QString t = QStringLiteral(" Empresa Regimen Simplificado, No puede Aplicar Retención en la Fuente !!!");
            rechazo(t, t);
        }
    }
    if (lote.isEmpty())
        return true;

    if (interactivo)
        dialogs::current().warning(pantalla);
    else
        EscribirAdvertencia(QStringLiteral("En Documento ") + codcomp + QLatin1Char(' ') + prefijo + QLatin1Char(' ')
                            + numero + lote);
    return false;
}
