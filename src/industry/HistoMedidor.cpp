#include "industry/HistoMedidor.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDate>
#include <QDateTime>

namespace industry {

QString DescripcionMotivo(const QString& codigo)
{
    if (codigo.trimmed().isEmpty())
        return QString();
    return GlobalC().ConsultarCampo(codigo.trimmed(), QStringLiteral("MOTIVODEV"), QStringLiteral("DESCRIPCION"),
                                    QStringLiteral("CODIGO"));
}

bool RegistrarCambioMedidor(const CambioMedidor& c, const QString& fecha, const QString& motivo)
{
    TGlobalC& g = GlobalC();
    const QString motivoId = motivo.trimmed().isEmpty()
                                 ? QString()
                                 : g.ConsultarCampo(motivo.trimmed(), QStringLiteral("MOTIVODEV"),
                                                    QStringLiteral("MOTIVODEVID"), QStringLiteral("CODIGO"));
    if (motivoId.isEmpty()) {
        dialogs::current().warning(QStringLiteral("Motivo no Existe"));
        return false;
    }
    const QDate dia = QDate::fromString(fecha.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!dia.isValid()) {
        dialogs::current().warning(QStringLiteral("'") + fecha + QStringLiteral("' no es una fecha válida"));
        return false;
    }
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("INSERT INTO HISTOMEDIDOR (TERID, FECHA, MEDIDOR, MARCA, DIAMETRO, MOTIVODEVID) "
                            "VALUES (:T, :F, :M, :MA, :D, :MO)"));
    q.setParam(QStringLiteral("T"), c.terid.toLongLong());
    q.setParam(QStringLiteral("F"), QDateTime(dia, QTime(0, 0)));
    q.setParam(QStringLiteral("M"), c.medidor);
    q.setParam(QStringLiteral("MA"), c.marca);
    q.setParam(QStringLiteral("D"), c.diametro);
    q.setParam(QStringLiteral("MO"), motivoId.toLongLong());
    q.execute();
    const QString nit = g.ConsultarCampo(c.terid, QStringLiteral("TERCEROS"), QStringLiteral("NIT"), QStringLiteral("TERID"));
    g.GrabarLogAudi(fecha + QStringLiteral(" Registra Historial de Medidor por Motivo: ") + motivo.trimmed() +
                    QStringLiteral(" a Tercero: ") + nit);
    patron::actualizarForma(QStringLiteral("TTerceros"), QStringLiteral("Act_TerLookup"));
    return true;
}

} // namespace industry
