#include "masters/datosi/U_DatosI_Auxiliares.h"

#include "masters/datosi/U_DatosI.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

const char* const kConsultaLineas =
    "SELECT l.* FROM LINEA l JOIN MARCA m ON m.MARCAID = l.MARCAID WHERE 1 = 1";

namespace {

const QString kAuxCodigo = QStringLiteral("EdCampo1");

[[noreturn]] void rechazarAuxiliar(const QString& forma, const QString& control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(forma, control);
    throw db::Abort();
}

bool vacioAuxiliar(db::DataSet& ds, const char* campo)
{
    const db::DataField& f = ds.field(QLatin1String(campo));
    return f.isNull() || f.asString().trimmed().isEmpty();
}

// Audit line with its operation code, of the current record.
patron::Accion auditarAuxiliar(const QString& operacion, const QString& prefijo, const char* campo, bool recortar = false)
{
    return [operacion, prefijo, campo, recortar](db::DataSet& ds) {
        const QString v = ds.field(QLatin1String(campo)).asString();
        GlobalC().GrabarLogAudi(operacion, prefijo + (recortar ? v.trimmed() : v));
    };
}

patron::Accion seguidas(patron::Accion a, patron::Accion b)
{
    return [a, b](db::DataSet& ds) {
        if (a)
            a(ds);
        if (b)
            b(ds);
    };
}

void enlazarEmpComunica(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TEmpComunica"));
    d.forma = QStringLiteral("TEmpComunica");
    d.controlCodigo = kAuxCodigo;
    d.trasInsertar = auditarAuxiliar(QStringLiteral("061"), QStringLiteral("Insertar Emp. de Comunicaciones No. "), "CODIGO");
    d.trasAplicar = auditarAuxiliar(QStringLiteral("062"), QStringLiteral("Editar Emp. de Comunicaciones No. "), "CODIGO");
    d.confirmarEliminar = QStringLiteral("Eliminar Empresa de Comunicaciones");
    d.verificarEliminar = auditarAuxiliar(QStringLiteral("064"), QStringLiteral("Borrar Emp. de Comunicaciones No. "), "CODIGO");
    d.verificarGrabar = [](db::DataSet& ds) {
        if (vacioAuxiliar(ds, "CODIGO"))
            rechazarAuxiliar(QStringLiteral("TEmpComunica"), kAuxCodigo,
                             QStringLiteral("Debe asignar un Código a la Empresa de Comunicaciones"));
    };
    patron::Enlazar(ds, d);
}

void enlazarOcupacion(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TOcupacion"));
    d.forma = QStringLiteral("TOcupacion");
    d.controlCodigo = kAuxCodigo;
    d.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Ocupacion No. "), QStringLiteral("CODIGO"));
    d.auditoriaEditar = patron::texto(QStringLiteral("Grabar Ocupacion No. "), QStringLiteral("CODIGO"));
    d.rechazoEliminar = patron::fijo(QStringLiteral("Ocupacion tiene movimiento. No se puede Eliminar!!!"));
    d.verificarGrabar = [](db::DataSet& ds) {
        if (vacioAuxiliar(ds, "CODIGO"))
            rechazarAuxiliar(QStringLiteral("TOcupacion"), kAuxCodigo, QStringLiteral("Debe asignar un Código a la Ocupacion"));
    };
    patron::Enlazar(ds, d);
    // Deleted without a question; pending changes are applied first.
    ds.beforeDelete = [](db::DataSet& ds) {
        if (ds.changeCount() > 0 && ds.applyUpdates() > 0) {
            ds.cancelUpdates();
            dialogs::current().message(QString::fromLatin1(patron::MensajeConflicto));
            ds.refresh();
            throw db::Abort();
        }
        GlobalC().GrabarLogAudi(QString(), QStringLiteral("Grabar Ocupacion No. ") + ds.field(QStringLiteral("CODIGO")).asString());
    };
}

void enlazarSegmentoMer(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TSegmentoMer"));
    d.forma = QStringLiteral("TSegmentoMer");
    d.controlCodigo = kAuxCodigo;
    d.trasInsertar = auditarAuxiliar(QStringLiteral("031"), QStringLiteral("Insertar Segmento de Mercado No. "), "CODIGO");
    d.auditoriaEditar = patron::texto(QStringLiteral("Editar Segmento de Mercado No. "), QStringLiteral("CODIGO"));
    d.confirmarEliminar = QStringLiteral("Eliminar Segmento de mercado");
    d.verificarEliminar = auditarAuxiliar(QStringLiteral("034"), QStringLiteral("Borrar Segmento de mercado No. "), "CODIGO", true);
    d.trasEliminar = patron::TrasEliminar::MensajeSimple;
    d.verificarGrabar = [](db::DataSet& ds) {
        if (vacioAuxiliar(ds, "CODIGO"))
            rechazarAuxiliar(QStringLiteral("TSegmentoMer"), kAuxCodigo,
                             QStringLiteral("Debe asignar un Código al segmento de mercado"));
    };
    patron::Enlazar(ds, d);
}

void enlazarActComer(db::DataSet& ds)
{
    const QString forma = QStringLiteral("TActComer");
    patron::Descriptor d = TDatosI::DescriptorBase(forma);
    d.forma = forma;
    d.controlCodigo = kAuxCodigo;
    d.auditoriaIniciarEdicion = patron::texto(QStringLiteral("Editar Actividad Comercial No. "), QStringLiteral("CODIGO"));
    d.auditoriaCancelarEdicion =
        patron::texto(QStringLiteral("Cancelar Edición de Actividad Comercial No. "), QStringLiteral("CODIGO"), true);
    d.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Actividad Comercial No. "), QStringLiteral("CODIGO"));
    d.trasInsertar = [forma](db::DataSet&) { patron::actualizarForma(forma, QStringLiteral("Actualizalockup")); };
    d.auditoriaEditar = patron::texto(QStringLiteral("Grabar Actividad Comercial No. "), QStringLiteral("CODIGO"));
    d.confirmarEliminar = QStringLiteral("Eliminar Actividad Comercial");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Actividad Comercial No. "), QStringLiteral("CODIGO"), true);
    d.rechazoEliminar = patron::fijo(QStringLiteral("Ocurrió la siguiente advertencia al eliminar la Actividad Comercial: "));
    d.verificarGrabar = [forma](db::DataSet& ds) {
        if (vacioAuxiliar(ds, "CODIGO"))
            rechazarAuxiliar(forma, kAuxCodigo, QStringLiteral("Debe asignar un Código a la Actividad Comercial"));
        if (vacioAuxiliar(ds, "DESCRIP"))
            rechazarAuxiliar(forma, QStringLiteral("DBdescripcion"),
                             QStringLiteral("Debe asignar una Descripción a la Actividad Comercial"));
    };
    patron::Enlazar(ds, d);
}

void enlazarMarca(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TMarca"));
    d.forma = QStringLiteral("TMarcasF");
    d.controlCodigo = kAuxCodigo;
    d.auditoriaIniciarEdicion = patron::texto(QStringLiteral("Editar Marca de Vehiculo No. "), QStringLiteral("CODMARCA"));
    d.auditoriaCancelarEdicion =
        patron::texto(QStringLiteral("Cancelar Edición de Marca de Vehiculo No. "), QStringLiteral("CODMARCA"), true);
    d.trasInsertar = auditarAuxiliar(QStringLiteral("333"), QStringLiteral("Insertar Marca de Vehiculo No. "), "CODMARCA");
    d.trasAplicar = auditarAuxiliar(QStringLiteral("333"), QStringLiteral("Grabar Marca de Vehiculo No. "), "CODMARCA");
    d.confirmarEliminar = QStringLiteral("Eliminar Marca de Vehiculo");
    d.verificarEliminar = auditarAuxiliar(QStringLiteral("334"), QStringLiteral("Borrar Marca de Vehiculo No. "), "CODMARCA", true);
    d.rechazoEliminar = patron::fijo(QStringLiteral("Marca de Vehiculo tiene movimiento. No se puede Eliminar!!!"));
    d.verificarGrabar = [](db::DataSet& ds) {
        if (vacioAuxiliar(ds, "CODMARCA"))
            rechazarAuxiliar(QStringLiteral("TMarcasF"), kAuxCodigo,
                             QStringLiteral("Debe asignar un Código a la Marca de Vehiculo"));
    };
    patron::Enlazar(ds, d);
    // A make still named by a line stays: the lines table holds no constraint of its own.
    ds.beforeDelete = [d, previo = ds.beforeDelete](db::DataSet& ds) {
        const QVariant id = ds.field(QStringLiteral("MARCAID")).value();
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM LINEA WHERE MARCAID = :M"));
        q.setParam(QStringLiteral("M"), id);
        q.open();
        if (!q.eof() && q.field(0).asInt64() > 0) {
            dialogs::current().warning(QStringLiteral("Marca de Vehiculo tiene movimiento. No se puede Eliminar!!!"));
            throw db::Abort();
        }
        if (previo)
            previo(ds);
    };
}

void enlazarLinea(db::DataSet& ds)
{
    const QString forma = QStringLiteral("TlineasF");
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TLinea"));
    d.forma = forma;
    d.controlCodigo = kAuxCodigo;
    d.alias = QStringLiteral("l");
    d.consultaBase = [] { return QString::fromLatin1(kConsultaLineas); };
    d.auditoriaIniciarEdicion = patron::texto(QStringLiteral("Editar Linea de Vehiculo No. "), QStringLiteral("CODLINEA"));
    d.auditoriaCancelarEdicion =
        patron::texto(QStringLiteral("Cancelar Edición de Linea de Vehiculo No. "), QStringLiteral("CODLINEA"), true);
    d.trasInsertar = seguidas(auditarAuxiliar(QStringLiteral("353"), QStringLiteral("Insertar Linea de Vehiculo No. "), "CODLINEA"),
                              [forma](db::DataSet&) { patron::actualizarForma(forma, QStringLiteral("Actualizalockup")); });
    d.trasAplicar = auditarAuxiliar(QStringLiteral("353"), QStringLiteral("Grabar Linea de Vehiculo No. "), "CODLINEA");
    d.confirmarEliminar = QStringLiteral("Eliminar Linea de Vehiculo");
    d.operacionEliminar = QStringLiteral("354");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Linea de Vehiculo No. "), QStringLiteral("CODLINEA"), true);
    d.rechazoEliminar = patron::fijo(QStringLiteral("Ocurrió la siguiente advertencia al eliminar la linea: "));
    d.verificarGrabar = [forma](db::DataSet& ds) {
        if (vacioAuxiliar(ds, "CODLINEA"))
            rechazarAuxiliar(forma, kAuxCodigo, QStringLiteral("Debe asignar un Código a la Linea de Vehiculo"));
        if (vacioAuxiliar(ds, "DESLINEA"))
            rechazarAuxiliar(forma, QStringLiteral("DBdescripcion"),
                             QStringLiteral("Debe asignar una Descripción a la Linea de Vehiculo"));
        // The make is typed as its code and kept as its key; an empty code is no make.
        const QString marca = patron::textoForma(forma, QStringLiteral("edmarca")).trimmed();
        const QString id = marca.isEmpty() ? QString()
                                           : GlobalC().ConsultarCampo(marca, QStringLiteral("MARCA"),
                                                                      QStringLiteral("MARCAID"), QStringLiteral("CODMARCA"));
        if (id.isEmpty())
            rechazarAuxiliar(forma, QStringLiteral("edmarca"), QStringLiteral("Marca de Vehiculo NO EXISTE!!!"));
        ds.field(QStringLiteral("MARCAID")).setValue(id.toInt());
    };
    patron::Enlazar(ds, d);
    ds.onCalcFields = [](db::DataSet& ds) {
        if (ds.field(QStringLiteral("MARCAID")).isNull())
            return;
        ds.field(QStringLiteral("desmarca"))
            .setValue(GlobalC().ConsultarCampo(ds.field(QStringLiteral("MARCAID")).asString(), QStringLiteral("MARCA"),
                                               QStringLiteral("DESMARCA"), QStringLiteral("MARCAID")));
    };
}

// The classification's own data script, given its key; the dataset shows what the script wrote.
void eventoClasificacion(db::DataSet& ds)
{
    const db::DataField* id = ds.findField(QStringLiteral("CLASIFICAID"));
    if (!id || id->isNull())
        return;
    GlobalC().ParametroEvento1 = id->asString();
    if (GlobalC().EjecutarEvento(QStringLiteral("EDIT_CLASIFADIC")))
        ds.refresh();
}

void enlazarClasifica(db::DataSet& ds)
{
    const QString forma = QStringLiteral("TClasificacion");
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TClasifica"));
    d.forma = forma;
    d.controlCodigo = kAuxCodigo;
    d.trasInsertar = seguidas(eventoClasificacion, auditarAuxiliar(QStringLiteral("041"),
                                                                   QStringLiteral("Insertar Clasificación de Tercero No. "), "CODIGO"));
    d.trasAplicar = auditarAuxiliar(QStringLiteral("042"), QStringLiteral("Editar Clasificación de Tercero No. "), "CODIGO");
    d.confirmarEliminar = QStringLiteral("Eliminar Clasificación de Tercero");
    d.verificarEliminar =
        auditarAuxiliar(QStringLiteral("044"), QStringLiteral("Borrar Clasificación de Tercero No. "), "CODIGO");
    d.trasEliminar = patron::TrasEliminar::MensajeSimple;
    d.verificarGrabar = [forma](db::DataSet& ds) {
        if (vacioAuxiliar(ds, "CODIGO"))
            rechazarAuxiliar(forma, kAuxCodigo, QStringLiteral("Debe asignar un Código a la Clasificación de Tercero"));
        // The water, sewerage and cleaning codes are typed as codes and kept as keys; an empty edit
        // leaves its column as it was.
        const std::pair<const char*, const char*> servicios[] = {
            {"EdCodSUI", "CODSERPUBID"}, {"EdCodSUIAlc", "CODSERPUBALCID"}, {"EdCodSUIAseo", "CODSERPUBASEOID"}};
        for (const auto& [control, columna] : servicios) {
            const QString codigo = patron::textoForma(forma, QLatin1String(control)).trimmed();
            if (codigo.isEmpty())
                continue;
            const QString id = GlobalC().ConsultarCampo(codigo, QStringLiteral("CODSERPUB"), QStringLiteral("CODSERPUBID"),
                                                        QStringLiteral("CODIGO"));
            if (id.isEmpty())
                rechazarAuxiliar(forma, QLatin1String(control), QStringLiteral("El Codigo ") + codigo + QStringLiteral(" no Existe!!"));
            ds.field(QLatin1String(columna)).setValue(id.toInt());
        }
    };
    patron::Enlazar(ds, d);
    // After an edit is posted the data script runs whatever the apply gave.
    ds.afterPost = [previo = ds.afterPost](db::DataSet& ds) {
        if (previo)
            previo(ds);
        eventoClasificacion(ds);
    };
}

} // namespace

void enlazarDatosIAuxiliares(TDatosI& datos)
{
    enlazarClasifica(datos.TClasifica);
    enlazarEmpComunica(datos.TEmpComunica);
    enlazarOcupacion(datos.TOcupacion);
    enlazarSegmentoMer(datos.TSegmentoMer);
    enlazarActComer(datos.TActComer);
    enlazarMarca(datos.TMarca);
    enlazarLinea(datos.TLinea);
}
