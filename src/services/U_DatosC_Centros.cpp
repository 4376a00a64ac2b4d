#include "services/U_DatosC_Centros.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

const QString DatosCentros::ConsultaCiexcc = QStringLiteral(
    "SELECT C.*,CN.DESCRIP,CN.NRO,P.CODIGO, P.NOMBRE FROM CIEXCC C, CENTROS CN,PLANCUENTAS P  WHERE "
    "C.CENID=CN.CENID AND C.CTACIERRE=P.PUCID");

namespace {

const QString kCodigo = QStringLiteral("EdCampo1");

// A refusal of a save rule: the warning, the focus on the control, and the post ends quietly.
[[noreturn]] void rechazarDatosCCentros(const QString& forma, const QString& control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(forma, control);
    throw db::Abort();
}

QString idCuenta(const QString& codigo)
{
    return GlobalC().ConsultarCampo(codigo, QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"),
                                    QStringLiteral("CODIGO"));
}

const patron::Descriptor& descCentros()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = QStringLiteral("TCentros");
        x.controlCodigo = kCodigo;
        x.camposLlave = 1;
        x.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Centro de Costo No. "), QStringLiteral("NRO"));
        x.trasInsertar = [](db::DataSet&) { patron::actualizarForma(QStringLiteral("TCentros"), QStringLiteral("Actualizalockup")); };
        x.auditoriaEditar = patron::texto(QStringLiteral("Edita Centro de Costo No. "), QStringLiteral("NRO"));
        x.confirmarEliminar = QStringLiteral("Eliminar Centro de Costo");
        x.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Centro de Costo No. "), QStringLiteral("NRO"), true);
        x.rechazoEliminar = patron::fijo(QStringLiteral("Centro de Costo tiene movimiento. No se puede Eliminar!!!"));
        return x;
    }();
    return d;
}

const patron::Descriptor& descAread()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = QStringLiteral("TAread");
        x.controlCodigo = kCodigo;
        x.camposLlave = 1;
        x.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Area Admin. No. "), QStringLiteral("CODAREAD"));
        x.auditoriaEditar = patron::texto(QStringLiteral("Edita Area Admin. No. "), QStringLiteral("CODAREAD"));
        x.confirmarEliminar = QStringLiteral("Eliminar Area Admin.");
        x.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Area Admin. No. "), QStringLiteral("CODAREAD"), true);
        x.rechazoEliminar = patron::fijo(QStringLiteral("Area Administrativa tiene movimiento. No se puede Eliminar!!!"));
        return x;
    }();
    return d;
}

const patron::Descriptor& descRecurso()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = QStringLiteral("TFuenteRec");
        x.controlCodigo = kCodigo;
        x.camposLlave = 1;
        x.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Fuente de Recurso "), QStringLiteral("FUENCODIGO"));
        x.auditoriaEditar = patron::texto(QStringLiteral("Grabar Fuente de Recurso "), QStringLiteral("FUENCODIGO"));
        x.auditoriaIniciarEdicion = patron::texto(QStringLiteral("Editar Fuente de Recurso "), QStringLiteral("FUENCODIGO"));
        x.auditoriaCancelarEdicion =
            patron::texto(QStringLiteral("Cancelar Edición de Fuente de Recurso "), QStringLiteral("FUENCODIGO"), true);
        x.confirmarEliminar = QStringLiteral("Eliminar Fuente de Recurso ");
        x.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Fuente de Recurso "), QStringLiteral("FUENCODIGO"), true);
        x.rechazoEliminar = patron::fijo(QStringLiteral("Fuente de Recurso tiene movimiento. No se puede Eliminar!!!"));
        return x;
    }();
    return d;
}

const patron::Descriptor& descCiexcc()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = QStringLiteral("TCenxCta");
        x.insercion = patron::Insercion::Filtrado;
        x.alias = QStringLiteral("C");
        x.consultaBase = [] { return DatosCentros::ConsultaCiexcc; };
        x.camposLlave = 2;
        x.trasGrabar = patron::TrasGrabar::Actualizar;
        x.auditoriaEditar = patron::texto(QStringLiteral("Editar Cuenta por Centro No. "), QStringLiteral("CodCen"));
        x.trasEliminar = patron::TrasEliminar::MensajeSimple;
        x.rechazoEliminar = patron::fijo(QStringLiteral("Posiblemente otro usuario está editando este registro. Si no es "
                                                        "así pulse el botón refrescar antes de editarlo"));
        return x;
    }();
    return d;
}

} // namespace

// ------------------------------------------------------------------ cost centres

void DatosCentros::TCentrosBeforePost(db::DataSet& ds)
{
    const QString forma = descCentros().forma;
    if (ds.field(QStringLiteral("NRO")).asString().trimmed().isEmpty())
        rechazarDatosCCentros(forma, kCodigo, QStringLiteral("Debe asignar un Código al Centro de Costo"));
    struct Cuenta {
        const char* caja;
        const char* campo;
        const char* rechazo;
    };
    static const Cuenta cuentas[] = {
        {"Edctautilcc", "CTAUTILCC", "Cuenta de utilidad NO EXISTE!!!"},
        {"Edctaperejecc", "CTAPEREJECC", "Cuenta de pérdida NO EXISTE!!!"},
    };
    for (const Cuenta& c : cuentas) {
        const QString caja = QString::fromLatin1(c.caja);
        const QString codigo = patron::textoForma(forma, caja).trimmed();
        QString id;
        if (!codigo.isEmpty()) {
            id = idCuenta(codigo);
            if (id.isEmpty())
                rechazarDatosCCentros(forma, caja, QString::fromUtf8(c.rechazo));
        }
        ds.field(QString::fromLatin1(c.campo)).setValue(id.isEmpty() ? QVariant() : QVariant(id.toInt()));
    }
    patron::AntesDeGrabar(ds, descCentros());
}

void DatosCentros::TCentrosAfterPost(db::DataSet& ds)
{
    patron::DespuesDeGrabar(ds, descCentros());
}

void DatosCentros::TCentrosBeforeDelete(db::DataSet& ds)
{
    patron::AntesDeEliminar(ds, descCentros());
}

void DatosCentros::TCentrosAfterDelete(db::DataSet& ds)
{
    patron::DespuesDeEliminar(ds, descCentros());
}

// ------------------------------------------------------------------ administrative areas

void DatosCentros::TAreadBeforePost(db::DataSet& ds)
{
    const QString forma = descAread().forma;
    const QString prefijos = patron::textoForma(forma, QStringLiteral("EdCodPrefijo"));
    const QStringList items = prefijos.contains(QLatin1Char(',')) ? prefijos.split(QLatin1Char(',')) : QStringList{prefijos};

    // A prefix belongs to one area at most; the test is plain containment in the other lists.
    db::Query& q = DatosC().QConsulTemp;
    q.reset();
    q.setSql(QStringLiteral("SELECT CODAREAD, CODPREFIJO FROM AREAD WHERE CODAREAD <> :CODAREAD"));
    q.setParam(QStringLiteral("CODAREAD"), ds.field(QStringLiteral("CODAREAD")).asString());
    QString otraArea;
    q.open();
    for (; !q.eof() && otraArea.isNull(); q.next()) {
        const QString lista = q.field(1).asString();
        for (const QString& item : items) {
            if (!item.isEmpty() && lista.contains(item)) {
                otraArea = q.field(0).asString();
                break;
            }
        }
    }
    q.close();
    q.reset();
    if (!otraArea.isNull())
        rechazarDatosCCentros(forma, QStringLiteral("EdCodPrefijo"),
                 QStringLiteral("Prefijos ") + prefijos + QStringLiteral(" estan parametrizados en el area administrativa ") +
                     otraArea);

    if (ds.field(QStringLiteral("CODAREAD")).asString().trimmed().isEmpty())
        rechazarDatosCCentros(forma, kCodigo, QStringLiteral("Debe asignar un Código al Area"));

    // An area without prefixes keeps null, never an empty text. The null goes through the apply that
    // follows (not a statement of its own) so that the apply still finds the row as it was read.
    db::DataField& prefijo = ds.field(QStringLiteral("CODPREFIJO"));
    if (ds.state() == db::DataSetState::Edit && prefijo.asString().isEmpty())
        prefijo.clear();

    patron::AntesDeGrabar(ds, descAread());
}

void DatosCentros::TAreadAfterPost(db::DataSet& ds)
{
    patron::DespuesDeGrabar(ds, descAread());
}

void DatosCentros::TAreadBeforeDelete(db::DataSet& ds)
{
    patron::AntesDeEliminar(ds, descAread());
}

void DatosCentros::TAreadAfterDelete(db::DataSet& ds)
{
    patron::DespuesDeEliminar(ds, descAread());
}

// ------------------------------------------------------------------ funding sources

void DatosCentros::TRecursoBeforeEdit(db::DataSet& ds)
{
    patron::AntesDeEditar(ds, descRecurso());
}

void DatosCentros::TRecursoBeforePost(db::DataSet& ds)
{
    if (ds.field(QStringLiteral("FUENCODIGO")).asString().trimmed().isEmpty())
        rechazarDatosCCentros(descRecurso().forma, kCodigo, QStringLiteral("Debe asignar un Código al Recurso "));
    patron::AntesDeGrabar(ds, descRecurso());
}

void DatosCentros::TRecursoAfterPost(db::DataSet& ds)
{
    patron::DespuesDeGrabar(ds, descRecurso());
}

void DatosCentros::TRecursoBeforeCancel(db::DataSet& ds)
{
    patron::AntesDeCancelar(ds, descRecurso());
}

void DatosCentros::TRecursoBeforeDelete(db::DataSet& ds)
{
    patron::AntesDeEliminar(ds, descRecurso());
}

void DatosCentros::TRecursoAfterDelete(db::DataSet& ds)
{
    patron::DespuesDeEliminar(ds, descRecurso());
}

// ------------------------------------------------------------------ closing accounts per centre

void DatosCentros::TCiexccBeforePost(db::DataSet& ds)
{
    const QString forma = descCiexcc().forma;
    const QString centro = patron::textoForma(forma, QStringLiteral("EdCen1")).trimmed();
    if (centro.isEmpty())
        rechazarDatosCCentros(forma, QStringLiteral("EdCen1"), QStringLiteral("Debe asignar un Centro"));
    const QString cenid =
        GlobalC().ConsultarCampo(centro, QStringLiteral("CENTROS"), QStringLiteral("CENID"), QStringLiteral("NRO"));
    if (cenid.isEmpty())
        rechazarDatosCCentros(forma, QStringLiteral("EdCen1"), QStringLiteral("El Centro No existe"));
    ds.field(QStringLiteral("CENID")).setValue(cenid.toInt());

    const QString cuenta = patron::textoForma(forma, QStringLiteral("EdPuc1")).trimmed();
    if (cuenta.isEmpty())
        rechazarDatosCCentros(forma, QStringLiteral("EdPuc1"), QStringLiteral("Debe asignar una Cuenta"));
    const QString pucid = idCuenta(cuenta);
    if (pucid.isEmpty())
        rechazarDatosCCentros(forma, QStringLiteral("EdPuc1"), QStringLiteral("la Cuenta No existe"));
    ds.field(QStringLiteral("CTACIERRE")).setValue(pucid.toInt());

    if (ds.state() == db::DataSetState::Insert) {
        const QString codCen =
            GlobalC().ConsultarCampo(cenid, QStringLiteral("CENTROS"), QStringLiteral("NRO"), QStringLiteral("CENID"));
        patron::Descriptor d = descCiexcc();
        d.auditoriaInsertar = patron::fijo(QStringLiteral("Insertar Centro No. ") + codCen +
                                           QStringLiteral(" a la Cuenta No. ") + cuenta);
        d.trasInsertar = [forma](db::DataSet&) { patron::actualizarForma(forma, QStringLiteral("Actualiza")); };
        patron::AntesDeGrabar(ds, d);  // ends the post
        return;
    }
    patron::AntesDeGrabar(ds, descCiexcc());
}

void DatosCentros::TCiexccAfterPost(db::DataSet& ds)
{
    patron::DespuesDeGrabar(ds, descCiexcc());
}

void DatosCentros::TCiexccBeforeDelete(db::DataSet& ds)
{
    const QString forma = descCiexcc().forma;
    if (dialogs::current().confirm(QStringLiteral("Eliminar Cuenta por Centros"))) {
        const QVariant pucid = ds.field(QStringLiteral("PUCID")).value();
        const QVariant cenid = ds.field(QStringLiteral("CENID")).value();
        const QString codCen = ds.field(QStringLiteral("CodCen")).asString();
        db::Query& q = DatosC().QConsulTemp;
        q.reset();
        q.setSql(QStringLiteral("DELETE FROM CIEXCC WHERE PUCID = :PUCID AND CENID = :CENID"));
        q.setParam(QStringLiteral("PUCID"), pucid);
        q.setParam(QStringLiteral("CENID"), cenid);
        try {
            q.execute();
        } catch (...) {
            q.reset();
            throw;
        }
        q.reset();
        // The chart form's current account is the one whose rows these are.
        const QString codigo = GlobalC().ConsultarCampo(pucid.toString(), QStringLiteral("PLANCUENTAS"),
                                                        QStringLiteral("CODIGO"), QStringLiteral("PUCID"));
        GlobalC().GrabarLogAudi(QStringLiteral("Borrar Centro No.") + codCen + QStringLiteral(" de la Cuetna No. ") + codigo);
        ds.refresh();
    }
    // The rows are gone by statement (or kept): the dataset's own delete never runs.
    patron::enfocar(forma);
    throw db::Abort();
}

void DatosCentros::TCiexccAfterDelete(db::DataSet& ds)
{
    patron::DespuesDeEliminar(ds, descCiexcc());
}

void DatosCentros::TCiexccCalcFields(db::DataSet& ds)
{
    const QString cenid = ds.field(QStringLiteral("CENID")).asString();
    const QString cierre = ds.field(QStringLiteral("CTACIERRE")).asString();
    TGlobalC& g = GlobalC();
    const QString centros = QStringLiteral("CENTROS"), cuentas = QStringLiteral("PLANCUENTAS");
    ds.field(QStringLiteral("CodCen")).setValue(g.ConsultarCampo(cenid, centros, QStringLiteral("NRO"), QStringLiteral("CENID")));
    ds.field(QStringLiteral("Nomcen")).setValue(g.ConsultarCampo(cenid, centros, QStringLiteral("DESCRIP"), QStringLiteral("CENID")));
    ds.field(QStringLiteral("CodCierre")).setValue(g.ConsultarCampo(cierre, cuentas, QStringLiteral("CODIGO"), QStringLiteral("PUCID")));
    ds.field(QStringLiteral("NomCtaCierre"))
        .setValue(g.ConsultarCampo(cierre, cuentas, QStringLiteral("NOMBRE"), QStringLiteral("PUCID")));
}

// ------------------------------------------------------------------ wiring

void DatosCentros::enlazarCentros(TDatosC& datos)
{
    for (db::DataSet* ds : {&TCentros, &TAread, &TRecurso, &TCiexcc})
        ds->setDatabase(&datos.BDActual);
    TCentros.setCommandText(QStringLiteral("CENTROS"));
    TAread.setCommandText(QStringLiteral("AREAD"));
    TRecurso.setCommandText(QStringLiteral("FUENTEREC"));
    TCiexcc.setCommandText(ConsultaCiexcc);
    TCiexcc.setUpdateTable(QStringLiteral("CIEXCC"));
    const struct {
        const char* nombre;
        int largo;
    } calculados[] = {{"CodCen", 8}, {"Nomcen", 40}, {"CodCierre", 16}, {"NomCtaCierre", 40}};
    for (const auto& c : calculados) {
        db::FieldDef f;
        f.name = QString::fromLatin1(c.nombre);
        f.type = db::FieldType::String;
        f.size = c.largo;
        f.calculated = true;
        TCiexcc.addField(f);
    }

    TCentros.beforePost = [this](db::DataSet& ds) { TCentrosBeforePost(ds); };
    TCentros.afterPost = [this](db::DataSet& ds) { TCentrosAfterPost(ds); };
    TCentros.beforeDelete = [this](db::DataSet& ds) { TCentrosBeforeDelete(ds); };
    TCentros.afterDelete = [this](db::DataSet& ds) { TCentrosAfterDelete(ds); };

    TAread.beforePost = [this](db::DataSet& ds) { TAreadBeforePost(ds); };
    TAread.afterPost = [this](db::DataSet& ds) { TAreadAfterPost(ds); };
    TAread.beforeDelete = [this](db::DataSet& ds) { TAreadBeforeDelete(ds); };
    TAread.afterDelete = [this](db::DataSet& ds) { TAreadAfterDelete(ds); };

    TRecurso.beforeEdit = [this](db::DataSet& ds) { TRecursoBeforeEdit(ds); };
    TRecurso.beforePost = [this](db::DataSet& ds) { TRecursoBeforePost(ds); };
    TRecurso.afterPost = [this](db::DataSet& ds) { TRecursoAfterPost(ds); };
    TRecurso.beforeCancel = [this](db::DataSet& ds) { TRecursoBeforeCancel(ds); };
    TRecurso.beforeDelete = [this](db::DataSet& ds) { TRecursoBeforeDelete(ds); };
    TRecurso.afterDelete = [this](db::DataSet& ds) { TRecursoAfterDelete(ds); };

    TCiexcc.beforePost = [this](db::DataSet& ds) { TCiexccBeforePost(ds); };
    TCiexcc.afterPost = [this](db::DataSet& ds) { TCiexccAfterPost(ds); };
    TCiexcc.beforeDelete = [this](db::DataSet& ds) { TCiexccBeforeDelete(ds); };
    TCiexcc.afterDelete = [this](db::DataSet& ds) { TCiexccAfterDelete(ds); };
    TCiexcc.onCalcFields = [this](db::DataSet& ds) { TCiexccCalcFields(ds); };
}
