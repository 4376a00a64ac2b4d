// Third parties (TTerceros, table TERCEROS): new-record defaults, the edit-start snapshot the change
// audit compares, the write-back of an edit, deletion and its refusal, the document-type text.
// The save rule itself lives in the files that follow this one.
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Terceros.h"

#include "sales/U_GlobalF.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

namespace {

const QString kFormaTerceros = QStringLiteral("TTerceros");

// The focus back to the form and Cancel on its navigator, as every failed write-back ends.
void cancelarFormaTerceros()
{
    patron::enfocar(kFormaTerceros);
    patron::presionarNavegador(kFormaTerceros, QStringLiteral("DBNavigator"), QStringLiteral("Cancel"));
}

// Text of a field as the snapshot keeps it: null is "", a date is dd/MM/yyyy.
QString textoTercero(const db::DataField& f)
{
    if (f.isNull())
        return QString();
    if (f.type() == db::FieldType::DateTime || f.type() == db::FieldType::Date)
        return f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    return f.asString();
}

QString textoConsulta(const db::Query& q, const char* campo)
{
    const QString nombre = QString::fromLatin1(campo);
    if (!q.hasField(nombre) || q.eof())
        return QString();
    const db::Field f = q.field(nombre);
    if (f.isNull())
        return QString();
    if (f.type() == db::FieldType::DateTime || f.type() == db::FieldType::Date)
        return f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    return f.asString();
}

// TERCEROS columns kept as they stand (trimmed where the change audit compares trimmed values).
const char* const kSnapshotTerceros[] = {
    "NOMBRE", "ZONA1", "NIT", "NITTRI", "TIPODOCIDEN", "CLASIFICAID", "CIUDANEID", "FECHACT", "FECAFILIA",
    "CLIENTE", "PROVEED", "EMPLEADO", "MESA", "INMINQUILINO", "OTRO", "COBRA", "VENDED", "FIADOR", "MOSTRADOR",
    "INMPROPIETARIO", "ACCIONISTA", "ASOCIADO", "CONTRATISTA", "CIUDADREXP", "FECHAEXP", "LUGARDENACI", "FECNACI",
    "NACIONALIDAD", "DIRECC1", "TELEF1", "EMAIL", "REPLEG", "TIPODOCRLEGAL", "NITREPLEG", "NOMEMPRESA",
    "CAMARA_COMER", "DIRECC2", "TELEF2", "CIUDANEID1", "EMAILEMP", "ACTCOMERID", "PEP", "TACTIVOS", "TPASIVOS",
    "ESTRATO", "CONSRUTA", "DESCUENTO", "DESCPP", "EXTLOCAL", "CONCDEUDO", "CONCACREE", "TIPOCONTRATO",
    "JORNADALABORAL", "MAXCREDCXP", "MAXCREDDIAS", "ETERRITORIAL", "SECTORECO", "TASOCIADO", "NIVELINGRESO",
    "NIVELGASTOS"};
const char* const kSnapshotTercerosRecortados[] = {"TIPEMPRE", "NIVELESCOLAR", "OCUPID"};
const char* const kSnapshotExtension[] = {
    "REGSIMPLIF", "AUTORRETEN", "TEREXENTO", "GRANCONTRI", "NUMPERCARGO", "VIVIENDAPROPIA", "PROFESION", "CARGO",
    "INGMENSUALES", "OTROINGVALOR", "OTROING", "EGRMENSUALES", "DECLARARENTA", "MESIF", "ANOIF", "OPERAMONEDAEXT",
    "CUALESMONEDA", "POSEEMONEDAEXT", "BANCO_SARLAFT", "NUMCUENTA", "CIUDANEID2", "PAISID", "SMERID", "MONEDA",
    "VAPORTE", "NOMPERSONAL", "NOMFAMILIAR", "NOMCOMERCIAL", "TELPERSONAL", "TELFAMILIAR", "TELCOMERCIAL",
    "CIUDANEIDPER", "CIUDANEIDFAMI", "CIUDANEIDCOMER", "CUOTAMOD", "LISTAVALART", "PORCOMIVEN", "MAXPLAZO",
    "PLAZOPP1", "PLAZOPP2", "PLAZOPP3", "PORCPP1", "PORCPP2", "PORCPP3"};
// Columns of the extension row that hold another third party, kept by that one's NIT.
const char* const kSnapshotRelacionados[] = {"VENDEDOR1", "VENDEDOR2", "EMPRESA", "CONDUCTOR",
                                             "COBRADOR1", "FIADOR1",   "FIADOR2"};

} // namespace

void TDatosF::enlazarTerceros()
{
    // Edits are written by NIT; a new third party is inserted by the save rule.
    TTerceros.setUpdateTable(QStringLiteral("TERCEROS"));
    {
        db::FieldDef f;
        f.name = QStringLiteral("NIT");
        f.size = 20;
        f.key = true;
        TTerceros.addField(f);
    }
    {
        db::FieldDef f;
        f.name = QStringLiteral("TERID");
        f.type = db::FieldType::Integer;
        f.readOnly = true;
        TTerceros.addField(f);
    }
    {
        db::FieldDef f;
        f.name = QStringLiteral("TipoDoc");
        f.size = 25;
        f.calculated = true;
        TTerceros.addField(f);
    }
    TTerceros.onNewRecord = [this](db::DataSet& ds) { TTercerosNewRecord(ds); };
    TTerceros.beforeEdit = [this](db::DataSet& ds) { TTercerosBeforeEdit(ds); };
    TTerceros.beforePost = [this](db::DataSet& ds) { TTercerosBeforePost(ds); };
    TTerceros.afterPost = [this](db::DataSet& ds) { TTercerosAfterPost(ds); };
    TTerceros.beforeDelete = [this](db::DataSet& ds) { TTercerosBeforeDelete(ds); };
    TTerceros.afterDelete = [this](db::DataSet& ds) { TTercerosAfterDelete(ds); };
    TTerceros.onCalcFields = [this](db::DataSet& ds) { TTercerosCalcFields(ds); };
    TTerceros.onUpdateError = [this](db::DataSet& ds, const db::UpdateError& e) { return TTercerosUpdateError(ds, e); };
    AuditarCambiosTercero = [](db::DataSet& ds) { terceros::AuditarCambios(ds); };
    // The structure upgrade of older companies makes room for the dialogs' data.
    if (hasGlobalC()) {
        auto previa = GlobalC().ActualizarEstructura;
        GlobalC().ActualizarEstructura = [previa] {
            const bool ok = !previa || previa();
            terceros::ActualizarEstructura(DatosC().BDActual);
            return ok;
        };
    }
}

void TDatosF::TTercerosNewRecord(db::DataSet& ds)
{
    const QDateTime hoy(QDate::currentDate(), QTime(0, 0));
    ds.field(QStringLiteral("FECHCREAC")).setValue(hoy);
    ds.field(QStringLiteral("FECHACT")).setValue(hoy);
    ds.field(QStringLiteral("TIPODOCIDEN")).setValue(QStringLiteral("C"));
    for (const char* c : {"PROVEED", "VENDED", "PORRETEN", "TOMADOR", "CONDUCTOR", "PROPIETARIO", "CLIENTE", "COBRA",
                          "EMPLEADO", "FIADOR", "OTRO", "MOSTRADOR", "MESA"})
        ds.field(QString::fromLatin1(c)).setValue(QStringLiteral("N"));
    for (const char* c : {"VRULTCOM", "VRULTVEN", "MAXCREDCXP", "MAXCREDCXC"})
        ds.field(QString::fromLatin1(c)).setValue(0.0);
}

void TDatosF::TTercerosBeforeEdit(db::DataSet& ds)
{
    QHash<QString, QString>& v = ValoresAnterioresTercero;
    v.clear();
    const auto campo = [&ds](const char* c) -> QString {
        const QString nombre = QString::fromLatin1(c);
        return ds.findField(nombre) ? textoTercero(ds.field(nombre)) : QString();
    };
    v.insert(QStringLiteral("MAXCREDCXC"), QString::number(ds.field(QStringLiteral("MAXCREDCXC")).asFloat()));
    for (const char* c : kSnapshotTerceros)
        v.insert(QString::fromLatin1(c), campo(c));
    for (const char* c : kSnapshotTercerosRecortados)
        v.insert(QString::fromLatin1(c), campo(c).trimmed());
    // The activity is compared twice: by its description and by its CIIU code.
    v.insert(QStringLiteral("ACTCOMERID_CIIU"), v.value(QStringLiteral("ACTCOMERID")));

    const long long terid = ds.field(QStringLiteral("TERID")).asInt64();
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT * FROM TERCEROSSELF WHERE TERID = :T"));
    q.setParam(QStringLiteral("T"), terid);
    q.open();
    for (const char* c : kSnapshotExtension)
        v.insert(QString::fromLatin1(c), textoConsulta(q, c));
    for (const char* c : kSnapshotRelacionados) {
        const QString id = textoConsulta(q, c).trimmed();
        v.insert(QString::fromLatin1(c),
                 id.isEmpty() ? QString()
                              : GlobalC().ConsultarCampo(id, QStringLiteral("TERCEROS"), QStringLiteral("NIT"),
                                                         QStringLiteral("TERID")));
    }
    q.close();
    for (const char* c : {"LISTAPRECIOID", "LISTAPRECIOINV"}) {
        const QString id = campo(c).trimmed();
        v.insert(QString::fromLatin1(c), id.isEmpty() ? QString()
                                                      : GlobalC().ConsultarCampo(id, QStringLiteral("LISTAPRECIO"),
                                                                                 QStringLiteral("CODIGO"),
                                                                                 QStringLiteral("LISTAPRECIOID")));
    }
    q.setSql(QStringLiteral("SELECT * FROM TERMERCADEO WHERE TERID = :T"));
    q.setParam(QStringLiteral("T"), terid);
    q.open();
    v.insert(QStringLiteral("SEXOTER"), textoConsulta(q, "SEXOTER").trimmed());
    v.insert(QStringLiteral("ESTCIVIL"), textoConsulta(q, "ESTCIVIL").trimmed());
    q.close();

    if (hasGlobalF())
        GlobalF().NitTerceroEdicion = ds.field(QStringLiteral("NIT")).asString();
}

void TDatosF::TTercerosAfterPost(db::DataSet& ds)
{
    const QString terid = ds.field(QStringLiteral("TERID")).asString();
    if (ds.applyUpdates(-1) == 0) {
        GlobalC().GrabarLogAudi(QStringLiteral("Editar Tercero No. ") + ds.field(QStringLiteral("NIT")).asString());
        if (ds.field(QStringLiteral("CONSRUTA")).asString() != ValorAnteriorTercero("CONSRUTA") && RenumerarRuta)
            RenumerarRuta(ds.field(QStringLiteral("ZONA1")).asString(), terid);
        // The integration database gets the row as stored, so the copy follows the write.
        terceros::CopiarEdicion(ds.field(QStringLiteral("NIT")).asString());
    } else {
        ds.cancelUpdates();
        cancelarFormaTerceros();
    }
    TGlobalC& g = GlobalC();
    g.ParametroEvento1 = terid;
    g.ParametroEvento2 = hasGlobalF() ? GlobalF().NitTerceroEdicion : QString();
    g.ParametroEvento3 = QStringLiteral("EDIT");
    if (g.EjecutarEvento(QStringLiteral("EDIT_TERADIC")))
        ds.refresh();
}

void TDatosF::TTercerosBeforeDelete(db::DataSet& ds)
{
    if (!dialogs::current().confirm(QStringLiteral("Eliminar Tercero"), true)) {
        patron::enfocar(kFormaTerceros);
        throw db::Abort();
    }
    GlobalC().GrabarLogAudi(QStringLiteral("Borrar Tercero No. ") + ds.field(QStringLiteral("NIT")).asString());
    patron::enfocar(kFormaTerceros);
}

void TDatosF::TTercerosAfterDelete(db::DataSet& ds)
{
    GlobalC().TablaReferencia.clear();
    if (ds.applyUpdates(-1) == 0)
        return;
    ds.cancelUpdates();
    dialogs::current().warning(QStringLiteral("Tercero tiene movimiento ") + GlobalC().TablaReferencia +
                               QStringLiteral(". No se puede Eliminar!!!"));
    ds.refresh();
    throw db::Abort();
}

db::UpdateAction TDatosF::TTercerosUpdateError(db::DataSet&, const db::UpdateError& e)
{
    if (e.message.contains(QLatin1String("IDX_TER_NITTRI"), Qt::CaseInsensitive))
        dialogs::current().warning(QStringLiteral("Nit Ya EXISTE!!!"));
    else
        GlobalC().TablaReferencia = TGlobalC::TablaLlaveForanea(e.message);
    return db::UpdateAction::Fail;
}

void TDatosF::TTercerosCalcFields(db::DataSet& ds)
{
    static const QHash<QString, QString> textos = {
        {QStringLiteral("C"), QStringLiteral("CEDULA")},        {QStringLiteral("N"), QStringLiteral("NIT")},
        {QStringLiteral("T"), QStringLiteral("TARJETA")},       {QStringLiteral("E"), QStringLiteral("EXTRANJERIA")},
        {QStringLiteral("U"), QStringLiteral("REGISTRO")},      {QStringLiteral("R"), QStringLiteral("RIF")},
        {QStringLiteral("P"), QStringLiteral("PE")},            {QStringLiteral("F"), QStringLiteral("PASAPORTE")},
        {QStringLiteral("D"), QStringLiteral("C.C EXTRANJERO")}, {QStringLiteral("O"), QStringLiteral("NIT OTRO PAIS")},
        {QStringLiteral("L"), QStringLiteral("PPT")}};
    ds.field(QStringLiteral("TipoDoc")).setValue(textos.value(ds.field(QStringLiteral("TIPODOCIDEN")).asString()));
}
