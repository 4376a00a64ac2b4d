#include "masters/ReportesNiifDatos.h"

#include "masters/ReportesNiif.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace masters {

namespace {

const QString kFormaReportesNiif = QStringLiteral("TReportesNIIF");

[[noreturn]] void rechazarReporteNiif(const QString& mensaje, const QString& control, bool simple = false)
{
    if (simple)
        dialogs::current().message(mensaje);
    else
        dialogs::current().warning(mensaje);
    patron::enfocar(kFormaReportesNiif, control);
    throw db::Abort();
}

db::FieldDef llaveReporteNiif(const char* nombre)
{
    db::FieldDef f;
    f.name = QLatin1String(nombre);
    f.type = db::FieldType::Integer;
    f.key = true;
    return f;
}

} // namespace

void EnlazarReportesNiif(db::DataSet& reportes, db::DataSet& lineas)
{
    reportes.setDatabase(&DatosC().BDActual);
    reportes.addField(llaveReporteNiif("REPORTID"));
    reportes.setUpdateTable(QStringLiteral("REPORTENIIF"));
    lineas.setDatabase(&DatosC().BDActual);
    lineas.addField(llaveReporteNiif("DEREPNIIFID"));
    lineas.setUpdateTable(QStringLiteral("DEREPORTENIIF"));
    lineas.setCommandText(QStringLiteral("DEREPORTENIIF"));
    lineas.setMaster(&reportes, QStringLiteral("REPORTID"), QStringLiteral("REPORTID"));
    lineas.setIndexFieldNames(QStringLiteral("REPORTID;DEREPNIIFID"));

    // ------------------------------------------------------------------ headers
    patron::Descriptor r;
    r.forma = kFormaReportesNiif;
    r.controlCodigo = QStringLiteral("EdCampo1");
    r.honraNoEditar = true;
    r.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Reporte de NIIF No. "), QStringLiteral("CODIGOREP"));
    // The form leaves its insert mode once the row is written by statement.
    r.trasInsertar = [](db::DataSet&) { patron::actualizarForma(kFormaReportesNiif, QStringLiteral("TrasInsertarReporte")); };
    r.confirmarEliminar = QStringLiteral("Eliminar Reporte");
    r.enfocarTrasSi = false;
    r.rechazoEliminar = patron::fijo(QStringLiteral("Reporte no se puede Eliminar. Es necesario eliminar las Cuentas "
                                                    "Asociadas en los Items Marcados como ACUMULA!!!"));
    r.verificarEliminar = [](db::DataSet& ds) {
        // The accounts of every line go first, each by its own statement.
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("DELETE FROM REPUCREPNIIF WHERE DEREPNIIFID IN "
                                "(SELECT DEREPNIIFID FROM DEREPORTENIIF WHERE REPORTID = :ID)"));
        q.setParam(QStringLiteral("ID"), ds.field(QStringLiteral("REPORTID")).value());
        q.execute();
    };
    r.verificarGrabar = [](db::DataSet& ds) {
        if (ds.state() != db::DataSetState::Insert)
            return;
        const QString codigo = ds.field(QStringLiteral("CODIGOREP")).asString().trimmed();
        if (GlobalC().ExisteRegistro(codigo, QStringLiteral("REPORTENIIF"), QStringLiteral("CODIGOREP")))
            rechazarReporteNiif(QStringLiteral("Reporte ") + codigo + QStringLiteral("  Ya Existe!!!"), QStringLiteral("EdCampo1"));
    };
    patron::Enlazar(reportes, r);

    // ------------------------------------------------------------------ lines
    patron::Descriptor l;
    l.forma = kFormaReportesNiif;
    l.controlCodigo = QStringLiteral("EdCampo1De");
    l.auditoriaInsertar = [&reportes](db::DataSet&) {
        return QStringLiteral("Insertar Item para Reporte NIIF No. ") + reportes.field(QStringLiteral("CODIGOREP")).asString().trimmed();
    };
    l.trasInsertar = [](db::DataSet&) { patron::actualizarForma(kFormaReportesNiif, QStringLiteral("TrasInsertarItem")); };
    l.auditoriaEditar = patron::texto(QStringLiteral("Edita Item No. "), QStringLiteral("ITEM"));
    l.confirmarEliminar = QStringLiteral("Eliminar Item");
    l.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Item No. "), QStringLiteral("ITEM"), true);
    l.trasEliminar = patron::TrasEliminar::MensajeSimple;
    l.rechazoEliminar = patron::fijo(QString::fromUtf8(patron::MensajeConflicto));
    l.verificarGrabar = [&reportes](db::DataSet& ds) {
        const qlonglong reportid = reportes.field(QStringLiteral("REPORTID")).asString().toLongLong();
        if (ds.field(QStringLiteral("REPORTID")).isNull())
            ds.field(QStringLiteral("REPORTID")).setValue(reportid);
        const QString item = ds.field(QStringLiteral("ITEM")).asString().trimmed();
        if (ds.state() == db::DataSetState::Insert) {
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("SELECT COUNT(*) FROM DEREPORTENIIF WHERE REPORTID = :R AND ITEM = :I"));
            q.setParam(QStringLiteral("R"), ds.field(QStringLiteral("REPORTID")).value());
            q.setParam(QStringLiteral("I"), item);
            q.open();
            const bool existe = q.field(0).asInteger() > 0;
            q.close();
            if (existe)
                rechazarReporteNiif(QStringLiteral("Item ") + item + QStringLiteral("  Ya Existe!!!"), QStringLiteral("EdCampo1De"));
        }
        patron::FormaDuena* forma = patron::forma(kFormaReportesNiif);
        static const char* const clases[] = {"C", "N", "T"};
        const int cna = forma ? forma->ItemElegido(QStringLiteral("cmbcna")) : -1;
        if (cna >= 0 && cna < 3)
            ds.field(QStringLiteral("CNA")).setValue(QLatin1String(clases[cna]));
        else
            ds.field(QStringLiteral("CNA")).clear();
        const bool calcula = forma && forma->Marcado(QStringLiteral("chkCalcula"));
        const bool acumula = forma && forma->Marcado(QStringLiteral("chkacumula"));
        auto marca = [&ds](const char* campo, bool si) {
            if (si)
                ds.field(QLatin1String(campo)).setValue(QStringLiteral("S"));
            else
                ds.field(QLatin1String(campo)).clear();
        };
        marca("CALCULA", calcula);
        marca("ACUMULA", acumula);
        const QString formula = ds.field(QStringLiteral("CALCULO")).asString();
        if (calcula && !formula.isEmpty()) {
            const QString falta = ItemFaltante(DatosC().BDActual, int(ds.field(QStringLiteral("REPORTID")).asString().toLongLong()), formula);
            if (!falta.isEmpty())
                rechazarReporteNiif(QStringLiteral("Item ") + falta + QStringLiteral(" no Existe!!!"), QStringLiteral("DBEdit1"), true);
        }
    };
    patron::Enlazar(lineas, l);
}

} // namespace masters
