// Save rules of sales promotions: fair discounts, gift rules and loyalty-point movements.
#include "masters/datosi/U_DatosI.h"
#include "masters/datosi/U_DatosI_Reglas.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace {

const QString kFormaFerias = QStringLiteral("TDescFerias");
const QString kFormaPuntos = QStringLiteral("TPuntos");

[[noreturn]] void prRechazar(const QString& forma, const QString& control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(forma, control);
    throw db::Abort();
}

QString prTexto(db::DataSet& ds, const char* campo)
{
    return ds.field(QLatin1String(campo)).asString().trimmed();
}

bool prExiste(const QString& codigo, const char* tabla)
{
    return !GlobalC().ConsultarCampo(codigo, QLatin1String(tabla), QStringLiteral("CODIGO"), QStringLiteral("CODIGO")).isEmpty();
}

void enlazarFerias(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TDescFerias"));
    d.forma = kFormaFerias;
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.trasInsertar = [](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QStringLiteral("AK1"), QStringLiteral("Insertar Descuento De Ferias No. ") + ds.field(QStringLiteral("CODIGO")).asString());
        patron::actualizarForma(kFormaFerias, QStringLiteral("Actualizalookup"));
    };
    d.confirmarEliminar = QStringLiteral("Eliminar Descuento De Ferias");
    d.verificarEliminar = [](db::DataSet& ds) {
        if (prTexto(ds, "APLICADO") == QLatin1String("S"))
            prRechazar(kFormaFerias, QString(),
                       QStringLiteral("No puede Eliminar el Descuento por que se encuentra Activo\\r Debe Desactivarlo con Click derecho"));
        GlobalC().GrabarLogAudi(QStringLiteral("AK4"), QStringLiteral("Borrar Descuento De Ferias ") + ds.field(QStringLiteral("CODIGO")).asString());
    };
    d.verificarGrabar = [](db::DataSet& ds) {
        const QString& f = kFormaFerias;
        if (prTexto(ds, "CODIGO").isEmpty())
            prRechazar(f, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Código al Descuento Especial"));
        const QString artIni = prTexto(ds, "CODARTINI"), artFin = prTexto(ds, "CODARTFIN");
        const QString grIni = prTexto(ds, "GRUPOINI"), grFin = prTexto(ds, "GRUPOFIN");
        if (!artIni.isEmpty() && !prExiste(artIni, "MATERIAL"))
            prRechazar(f, QStringLiteral("DBArtInicial"), QStringLiteral("Codigo del Articulo Inicial no Válido"));
        if (!artFin.isEmpty() && !prExiste(artFin, "MATERIAL"))
            prRechazar(f, QStringLiteral("DBArtFinal"), QStringLiteral("Codigo del Articulo Final no Válido"));
        if (!grIni.isEmpty() && !prExiste(grIni, "GRUPMAT"))
            prRechazar(f, QStringLiteral("DBGrupoIni"), QStringLiteral("Codigo del Grupo del Articulo Inicial no Valido"));
        if (grFin != QLatin1String("ZZ") && !grFin.isEmpty() && !prExiste(grFin, "GRUPMAT"))
            prRechazar(f, QStringLiteral("DBGrupoFin"), QStringLiteral("Codigo del Grupo del Articulo final no Valido"));
        if (grIni.isEmpty() && grFin.isEmpty() && artIni.isEmpty() && artFin.isEmpty())
            prRechazar(f, QStringLiteral("DBArtInicial"), QStringLiteral("No puede Crear un Descuento con Grupo y Articulos Vacios"));
        if (ds.field(QStringLiteral("PORCDESC")).isNull())
            prRechazar(f, QStringLiteral("DBPORCDESC"), QStringLiteral("Debe ingresar el porcentaje de Descuento "));
        const db::DataField& ini = ds.field(QStringLiteral("FECHAINI"));
        const db::DataField& fin = ds.field(QStringLiteral("FECHAFIN"));
        if (!ini.isNull() && fin.isNull())
            prRechazar(f, QStringLiteral("DBFechaFin"), QStringLiteral("Debe ingresar la fecha en que vence el Descuento"));
        if (ini.isNull() && !fin.isNull())
            prRechazar(f, QStringLiteral("DBFechaIni"), QStringLiteral("Debe ingresar la fecha en que inicia el Descuento"));
        if (!ini.isNull() && fin.asDateTime() < ini.asDateTime())
            prRechazar(f, QStringLiteral("DBFechaFin"), QStringLiteral("Fecha Inicial es mayor que la Fecha Final"));
    };
    patron::Enlazar(ds, d);
    ds.beforeEdit = [](db::DataSet& ds) { DatosI().CodigoAnterior = ds.field(QStringLiteral("CODIGO")).asString(); };
    ds.onNewRecord = [](db::DataSet& ds) {
        ds.field(QStringLiteral("GRUPOINI")).setValue(QString());
        ds.field(QStringLiteral("GRUPOFIN")).setValue(QStringLiteral("ZZ"));
    };
}

void enlazarPuntos(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TPuntos"));
    d.forma = kFormaPuntos;
    d.controlCodigo = QStringLiteral("Edtercero");
    d.trasInsertar = [](db::DataSet&) { patron::actualizarForma(kFormaPuntos, QStringLiteral("Actualizalookup")); };
    d.confirmarEliminar = QStringLiteral("Eliminar Puntos del Cliente");
    // A refused delete of a movement is silent.
    d.rechazoEliminarSentencia = [](db::DataSet&, const QString&) { return QString(); };
    d.verificarGrabar = [](db::DataSet& ds) {
        const QString& f = kFormaPuntos;
        const QString nit = patron::textoForma(f, QStringLiteral("Edtercero")).trimmed();
        if (nit.isEmpty())
            prRechazar(f, QStringLiteral("Edtercero"), QStringLiteral("Debe asignar el cliente"));
        const QString terid = GlobalC().ConsultarCampo(nit, QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
        if (terid.isEmpty())
            prRechazar(f, QStringLiteral("Edtercero"), QStringLiteral("Cliente No Existe"));
        ds.field(QStringLiteral("TERID")).setValue(terid.toLongLong());
        if (ds.field(QStringLiteral("PUNTOS")).isNull())
            prRechazar(f, QStringLiteral("Edpuntos"), QStringLiteral("Debe asignar los puntos del cliente"));
        const patron::FormaDuena* forma = patron::forma(f);
        const bool redime = forma && forma->Marcado(QStringLiteral("optredime"));
        ds.field(QStringLiteral("TIPORA")).setValue(redime ? QStringLiteral("R") : QStringLiteral("A"));
        if (ds.field(QStringLiteral("FECHA")).isNull())
            prRechazar(f, QStringLiteral("Edfecha"), QStringLiteral("Debe asignar la fecha de los puntos"));
        const double puntos = ds.field(QStringLiteral("PUNTOS")).asFloat();
        if ((redime && puntos > 0) || (!redime && puntos < 0))
            ds.field(QStringLiteral("PUNTOS")).setValue(-puntos);
    };
    patron::Enlazar(ds, d);
    ds.onCalcFields = [](db::DataSet& ds) {
        if (ds.state() == db::DataSetState::Insert || ds.field(QStringLiteral("TERID")).isNull())
            return;
        try {
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("SELECT NIT, NOMBRE FROM TERCEROS WHERE TERID = :T"));
            q.setParam(QStringLiteral("T"), ds.field(QStringLiteral("TERID")).asInt64());
            q.open();
            if (!q.eof()) {
                ds.field(QStringLiteral("nit")).setValue(q.field(0).asString());
                ds.field(QStringLiteral("nombre")).setValue(q.field(1).asString());
            }
        } catch (const db::Error&) {
            // The customer's name beside the row is not worth an error.
        }
    };
}

const QString kFormaObsequios = QStringLiteral("TObsequios");

// A code typed in a box of the gift form kept as its key; empty clears the column when `opcional`.
void prCodigoObsequio(db::DataSet& ds, const char* control, const char* tabla, const char* llave, const char* busca,
                      const char* columna, const char* vacio, const char* noExiste)
{
    const QString codigo = patron::textoForma(kFormaObsequios, QLatin1String(control)).trimmed();
    if (codigo.isEmpty()) {
        if (vacio)
            prRechazar(kFormaObsequios, QLatin1String(control), QString::fromUtf8(vacio));
        ds.field(QLatin1String(columna)).clear();
        return;
    }
    const QString id = GlobalC().ConsultarCampo(codigo, QLatin1String(tabla), QLatin1String(llave), QLatin1String(busca));
    if (id.isEmpty())
        prRechazar(kFormaObsequios, QLatin1String(control), QString::fromUtf8(noExiste));
    ds.field(QLatin1String(columna)).setValue(id.toLongLong());
}

const char* const kObsequiosBase = "SELECT O.*, P.CODIGO AS MATPRI, B.CODIGO AS MATOBS FROM OBSEQUIO O "
                                   "JOIN MATERIAL P ON P.MATID = O.MATPRIID JOIN MATERIAL B ON B.MATID = O.MATOBSID WHERE 1=1";

void enlazarObsequios(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TObsequio"));
    d.forma = kFormaObsequios;
    d.controlCodigo = QStringLiteral("DBCodigo");
    d.alias = QStringLiteral("O");
    d.consultaBase = [] { return QString::fromLatin1(kObsequiosBase); };
    d.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Obsequio No. "), QStringLiteral("CODIGO"));
    d.trasInsertar = [](db::DataSet&) { patron::actualizarForma(kFormaObsequios, QStringLiteral("Actualizalockup")); };
    d.auditoriaEditar = patron::texto(QStringLiteral("Grabar Obsequio No. "), QStringLiteral("CODIGO"));
    d.auditoriaIniciarEdicion = patron::texto(QStringLiteral("Editar Obsequio No. "), QStringLiteral("CODIGO"));
    d.auditoriaCancelarEdicion = patron::texto(QStringLiteral("Cancelar Edición de Obsequio No. "), QStringLiteral("CODIGO"), true);
    d.confirmarEliminar = QStringLiteral("Eliminar Obsequio? ");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Obsequio No. "), QStringLiteral("OBSEQUIOID"), true);
    d.rechazoEliminar = patron::fijo(QStringLiteral("Ocurrió la siguiente advertencia al eliminar el Obsequio: "));
    d.verificarGrabar = [](db::DataSet& ds) {
        const QString& f = kFormaObsequios;
        if (prTexto(ds, "CODIGO").isEmpty())
            prRechazar(f, QStringLiteral("DBCodigo"), QStringLiteral("Debe asignar un Código al Obsequio"));
        const patron::FormaDuena* forma = patron::forma(f);
        ds.field(QStringLiteral("ACTIVO"))
            .setValue(forma && forma->Marcado(QStringLiteral("ChkActivo")) ? QStringLiteral("S") : QStringLiteral("N"));
        prCodigoObsequio(ds, "EdArticuloPri", "MATERIAL", "MATID", "CODIGO", "MATPRIID", "Debe asignar un Articulo Principal",
                         "El Codigo del Articulo Principal no Existe");
        if (ds.field(QStringLiteral("CANTPARAOBS")).isNull())
            prRechazar(f, QStringLiteral("DBCantParaObs"), QStringLiteral("Debe asignar una Cantidad para Obsequio"));
        prCodigoObsequio(ds, "EdArticuloObs", "MATERIAL", "MATID", "CODIGO", "MATOBSID", "Debe asignar un Articulo Obsequio",
                         "El Codigo del Articulo Obsequio no Existe");
        if (ds.field(QStringLiteral("CANTIDAD")).isNull())
            prRechazar(f, QStringLiteral("DBCantidad"), QStringLiteral("Debe asignar una Cantidad de Obsequio"));
        prCodigoObsequio(ds, "edtEdNitTer", "TERCEROS", "TERID", "NIT", "TERID", nullptr, "Tercero no Existe");
        prCodigoObsequio(ds, "edtEdClasificacion", "CLASIFICA", "CLASIFICAID", "CODIGO", "CLASIFICAID", nullptr,
                         "Clasificacion no Existe");
        prCodigoObsequio(ds, "edtEdArticuloObsSec", "MATERIAL", "MATID", "CODIGO", "MATSEC", nullptr,
                         "Articulo Obsequio Secundario no Existe");
    };
    patron::Enlazar(ds, d);
}

} // namespace

void enlazarDatosIPromociones(TDatosI& datos)
{
    enlazarObsequios(datos.TObsequio);
    enlazarFerias(datos.TDescFerias);
    enlazarPuntos(datos.TPuntos);
}
