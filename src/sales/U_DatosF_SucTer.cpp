// Branches of a third party (TDeSucTer, table DETERSUC).
#include "sales/U_DatosF.h"

#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

namespace {

const QString kFormaSucTer = QStringLiteral("TDeSucTer");

QString nitSucursal(db::DataSet& ds)
{
    return GlobalC().ConsultarCampo(ds.field(QStringLiteral("TERID")).asString(), QStringLiteral("TERCEROS"),
                                    QStringLiteral("NIT"), QStringLiteral("TERID"));
}

QString ciudadSucursal(db::DataSet& ds)
{
    return ds.field(QStringLiteral("CIUDAD")).asString();
}

const docf::Maestro& maestroSucTer()
{
    static const docf::Maestro m = [] {
        docf::Maestro x;
        x.forma = kFormaSucTer;
        // The branches of one third party: the new row is found again by the key its insert returns.
        x.camposLlave = -1;
        x.tabla = QStringLiteral("DETERSUC");
        x.llave = QStringLiteral("DETERSUCID");
        x.auditoriaInsertar = [](db::DataSet& ds) {
            return QStringLiteral("Insertar Ciudad Detalle de Suc. del Tercero ") + ciudadSucursal(ds) +
                   QStringLiteral(" del Tercero ") + nitSucursal(ds);
        };
        x.rutinaInsertar = QStringLiteral("Act_DSucLookup");
        x.auditoriaEditarDespues = [](db::DataSet& ds) {
            return QStringLiteral("Editar Ciudad de Detalle Suc. del Tercero ") + ciudadSucursal(ds) +
                   QStringLiteral(" de Tercero ") + nitSucursal(ds);
        };
        x.pregunta = QStringLiteral("Eliminar Ciudad Detalle de Suc. del Tercero");
        x.siPorDefecto = false;
        x.auditoriaEliminar = [](db::DataSet& ds) {
            return QStringLiteral("Borrar Ciudad Detalle de Suc. del Tercero ") + ciudadSucursal(ds) +
                   QStringLiteral(" de Tercero ") + nitSucursal(ds);
        };
        return x;
    }();
    return m;
}

// A code typed in a box resolved to its id; an empty box clears the field.
void resolverSucTer(db::DataSet& ds, const char* control, const char* campo, const char* tabla, const char* id,
                    const char* codigo, const QString& mensaje)
{
    const QString texto = patron::textoForma(kFormaSucTer, QString::fromLatin1(control)).trimmed();
    db::DataField& f = ds.field(QString::fromLatin1(campo));
    if (texto.isEmpty()) {
        f.clear();
        return;
    }
    const QString valor =
        GlobalC().ConsultarCampo(texto, QString::fromLatin1(tabla), QString::fromLatin1(id), QString::fromLatin1(codigo));
    if (valor.isEmpty())
        docf::Rechazar(kFormaSucTer, QString::fromLatin1(control), mensaje.arg(texto));
    f.setValue(valor.toLongLong());
}

} // namespace

void TDatosF::enlazarSucTer()
{
    TDeSucTer.setCommandText(QStringLiteral("SELECT * FROM DETERSUC WHERE TERID = :TERID ORDER BY DETERSUCID"));
    {
        db::FieldDef f;
        f.name = QStringLiteral("nomciudad");
        f.type = db::FieldType::String;
        f.size = 40;
        f.calculated = true;
        TDeSucTer.addField(f);
    }
    TDeSucTer.onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("TERID")).setValue(TerceroSucursales.toLongLong());
    };
    TDeSucTer.beforePost = [this](db::DataSet& ds) {
        TDeSucTerVerificar(ds);
        docf::MaestroAntesDeGrabar(ds, maestroSucTer());
    };
    TDeSucTer.afterPost = [](db::DataSet& ds) {
        // The message before the refresh, and the action ends there.
        const QString auditoria = maestroSucTer().auditoriaEditarDespues(ds);
        docf::Documento d;
        d.forma = kFormaSucTer;
        docf::AplicarLinea(ds, d, docf::FallaLinea::MensajeAntes);
        GlobalC().GrabarLogAudi(auditoria);
    };
    TDeSucTer.beforeDelete = [](db::DataSet& ds) { docf::MaestroAntesDeEliminar(ds, maestroSucTer()); };
    TDeSucTer.afterDelete = [](db::DataSet& ds) {
        docf::Documento d;
        d.forma = kFormaSucTer;
        docf::AplicarLinea(ds, d, docf::FallaLinea::Estandar);
    };
    TDeSucTer.onCalcFields = [](db::DataSet& ds) {
        try {
            if (ds.field(QStringLiteral("DETERSUCID")).isNull())
                return;
            ds.field(QStringLiteral("nomciudad"))
                .setValue(GlobalC().ConsultarCampo(ds.field(QStringLiteral("CIUDANEID")).asString(), QStringLiteral("CIUDANE"),
                                                   QStringLiteral("NOMBRE"), QStringLiteral("CIUDANEID")));
        } catch (...) {
        }
    };
}

void TDatosF::TDeSucTerVerificar(db::DataSet& ds)
{
    if (patron::textoForma(kFormaSucTer, QStringLiteral("EdCampo1")).trimmed().isEmpty() &&
        ds.field(QStringLiteral("CIUDAD")).asString().trimmed().isEmpty())
        docf::Rechazar(kFormaSucTer, QStringLiteral("EdCampo1"),
                       QStringLiteral("Debe asignar la Ciudad al Detalle de Suc. del Tercero"));
    resolverSucTer(ds, "edciudad", "CIUDANEID", "CIUDANE", "CIUDANEID", "CODIGO", QStringLiteral("Ciudad  No. %1 no existe"));
    resolverSucTer(ds, "EdArea", "AREADID", "AREAD", "AREADID", "CODAREAD", QStringLiteral("Area  No. %1 no existe"));
    resolverSucTer(ds, "EdCentro", "CENID", "CENTROS", "CENID", "NRO", QStringLiteral("Centro de Costo  No. %1 no existe"));
    ds.field(QStringLiteral("FECHACT")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
    // The branch number is unique within the third party.
    QString sede = patron::textoForma(kFormaSucTer, QStringLiteral("DBSede")).trimmed();
    if (sede.isEmpty())
        sede = ds.field(QStringLiteral("SEDE")).asString().trimmed();
    const bool nueva = ds.state() == db::DataSetState::Insert;
    patron::FormaDuena* forma = patron::forma(kFormaSucTer);
    const bool habilitada = !forma || forma->Habilitado(QStringLiteral("DBSede"));
    if (!sede.isEmpty() && (nueva || habilitada)) {
        bool ok = false;
        const long long numero = sede.toLongLong(&ok);
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM DETERSUC WHERE TERID = :T AND SEDE = :S AND DETERSUCID <> :D"));
        q.setParam(QStringLiteral("T"), ds.field(QStringLiteral("TERID")).asInt64());
        q.setParam(QStringLiteral("S"), ok ? QVariant(numero) : QVariant());
        q.setParam(QStringLiteral("D"), nueva ? -1LL : ds.field(QStringLiteral("DETERSUCID")).asInt64());
        q.open();
        if (q.field(0).asInteger() > 0)
            docf::Rechazar(kFormaSucTer, QStringLiteral("DBSede"),
                           QStringLiteral("Sede No. ") + sede + QStringLiteral(" ya existe en el Tercero "));
    }
}
