// Save rules of sales promotions: special and fair discounts, gift rules and loyalty-point movements.
#include "masters/datosi/U_DatosI.h"
#include "masters/datosi/U_DatosI_Reglas.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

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

const QString kFormaDescEsp = QStringLiteral("TDescEsp");

bool prExisteEn(const QString& valor, const char* tabla, const char* columna)
{
    return !GlobalC().ConsultarCampo(valor, QLatin1String(tabla), QLatin1String(columna), QLatin1String(columna)).isEmpty();
}

// Step 15/16: a pair of masked edits (dates or times) into their two fields. `vacio` is the empty
// edit trimmed, `borrar` the text that empties it, `mascara` what an emptied edit shows.
struct PrPar {
    const char* editIni;
    const char* editFin;
    const char* campoIni;
    const char* campoFin;
    QString vacio, borrar, mascara;
    const char* iniInvalido;
    const char* finInvalido;
    const char* faltaFin;
    const char* faltaIni;
    const char* orden;
};

QVariant prLeer(const QString& texto, bool fecha)
{
    if (fecha) {
        const QDate d = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
    }
    const QTime t = QTime::fromString(texto, QStringLiteral("hh:mm"));
    return t.isValid() ? QVariant(t) : QVariant();
}

void prRango(db::DataSet& ds, const PrPar& p, bool fecha)
{
    const QString& f = kFormaDescEsp;
    QString ini = patron::textoForma(f, QLatin1String(p.editIni)).trimmed();
    QString fin = patron::textoForma(f, QLatin1String(p.editFin)).trimmed();
    auto borrar = [&](QString& texto, const char* edit, const char* campo) {
        if (texto == p.borrar) {
            patron::ponerTexto(f, QLatin1String(edit), p.mascara);
            ds.field(QLatin1String(campo)).clear();
            texto = p.vacio;
        }
    };
    borrar(ini, p.editIni, p.campoIni);
    if (ini != p.vacio && prLeer(ini, fecha).isNull())
        prRechazar(f, QLatin1String(p.editIni), QString::fromUtf8(p.iniInvalido));
    borrar(fin, p.editFin, p.campoFin);
    if (fin != p.vacio && prLeer(fin, fecha).isNull())
        prRechazar(f, QLatin1String(p.editFin), QString::fromUtf8(p.finInvalido));
    if (!fecha) {
        // The stored times: a field holding the bare separator counts as blank.
        const bool iniBlanco = ds.field(QLatin1String(p.campoIni)).asString().trimmed() == p.vacio;
        const bool finBlanco = ds.field(QLatin1String(p.campoFin)).asString().trimmed() == p.vacio;
        if (!iniBlanco && finBlanco)
            prRechazar(f, QLatin1String(p.editFin), QString::fromUtf8(p.faltaFin));
        if (!finBlanco && iniBlanco)
            prRechazar(f, QLatin1String(p.editIni), QString::fromUtf8(p.faltaIni));
    }
    if (ini == p.vacio && fin == p.vacio) {
        patron::ponerTexto(f, QLatin1String(p.editIni), p.mascara);
        patron::ponerTexto(f, QLatin1String(p.editFin), p.mascara);
        ds.field(QLatin1String(p.campoIni)).clear();
        ds.field(QLatin1String(p.campoFin)).clear();
        return;
    }
    if (ini != p.vacio && fin != p.vacio) {
        const QVariant a = prLeer(ini, fecha), b = prLeer(fin, fecha);
        const bool alReves = fecha ? b.toDateTime() < a.toDateTime() : b.toTime() < a.toTime();
        if (alReves)
            prRechazar(f, QLatin1String(p.editIni), QString::fromUtf8(p.orden));
        ds.field(QLatin1String(p.campoIni)).setValue(fecha ? a : QVariant(ini));
        ds.field(QLatin1String(p.campoFin)).setValue(fecha ? b : QVariant(fin));
        return;
    }
    if (fecha) {
        if (fin == p.vacio)
            prRechazar(f, QLatin1String(p.editFin), QString::fromUtf8(p.faltaFin));
        prRechazar(f, QLatin1String(p.editIni), QString::fromUtf8(p.faltaIni));
    }
}

void prVerificarDescEsp(db::DataSet& ds)
{
    const QString& f = kFormaDescEsp;
    if (prTexto(ds, "CODIGO").isEmpty())
        prRechazar(f, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Código al Descuento Especial"));
    const struct {
        const char* campo;
        bool fin;  // "ZZ" is the open end; an empty end is refused
        const char* tabla;
        const char* columna;
        const char* control;
        const char* mensaje;
    } rangos[] = {
        {"ARTICULOINI", false, "MATERIAL", "CODIGO", "DBArticuloIni", "Codigo del Articulo Inicial no Valido"},
        {"ARTICULOFIN", true, "MATERIAL", "CODIGO", "DBArticuloFin", "Codigo del Articulo Final no Valido"},
        {"GRUPOINI", false, "GRUPMAT", "CODIGO", "DBGrupoIni", "Codigo del Grupo del Articulo Inicial no Valido"},
        {"GRUPOFIN", true, "GRUPMAT", "CODIGO", "DBGrupoFin", "Codigo del Grupo del Articulo final no Valido"},
        {"LINEAINI", false, "LINEAMAT", "CODIGO", "DBLinIni", "Codigo de la Linea del Articulo Inicial no Valido"},
        {"LINEAFIN", true, "LINEAMAT", "CODIGO", "DBLinFin", "Codigo de la Linea del Articulo final no Valido"},
    };
    for (const auto& r : rangos) {
        const QString v = prTexto(ds, r.campo);
        const bool pasa = r.fin ? v == QLatin1String("ZZ") || prExisteEn(v, r.tabla, r.columna)
                                : v.isEmpty() || prExisteEn(v, r.tabla, r.columna);
        if (!pasa)
            prRechazar(f, QLatin1String(r.control), QString::fromUtf8(r.mensaje));
    }
    const QString cliente = prTexto(ds, "CLIENTE");
    if (!cliente.isEmpty()) {
        const QString nombre = GlobalC().ConsultarCampo(cliente, QStringLiteral("TERCEROS"), QStringLiteral("NOMBRE"), QStringLiteral("NIT"));
        if (!prExisteEn(cliente, "TERCEROS", "NIT"))
            prRechazar(f, QStringLiteral("DBCliente"), QStringLiteral("NIT del Cliente no Valido"));
        ds.field(QStringLiteral("NOMCLIENTE")).setValue(nombre);
    }
    const struct {
        const char* campo;
        const char* tabla;
        const char* columna;
        const char* control;
        const char* mensaje;
    } otros[] = {
        {"CLASIFICADOR", "CLASIFICA", "CODIGO", "DBClasificacion", "Clasificacion 1 no valida"},
        {"CLASIFIC2", "CLASIFICA", "CODIGO", "DBClasific2", "Clasificacion 2  no valida"},
        {"ZONA", "ZONAS", "CODIGO", "DBZona", "Zona  no valida"},
        {"EMPRESA", "TERCEROS", "NIT", "DBEmpresa", "Empresa  no valida"},
        {"PROVEEDOR", "TERCEROS", "NIT", "DBProveedor", "Proveedor  no valida"},
    };
    for (const auto& o : otros) {
        const QString v = prTexto(ds, o.campo);
        if (!v.isEmpty() && !prExisteEn(v, o.tabla, o.columna))
            prRechazar(f, QLatin1String(o.control), QString::fromUtf8(o.mensaje));
    }
    if (ds.field(QStringLiteral("DESCUENTO")).isNull() && ds.field(QStringLiteral("VALOR")).isNull() &&
        ds.field(QStringLiteral("VALORM")).isNull() && ds.field(QStringLiteral("DPGCONTAD")).isNull())
        prRechazar(f, QStringLiteral("DBDescuento"),
                   QStringLiteral("Debe ingresar el porcentaje de Descuento, Porcentaje Pago de Contado o Precio Sugerido "));
    static const PrPar fechas{"DBFechaini", "DBFechafin", "FECHAINI", "FECHAFIN", QStringLiteral("/  /"), QStringLiteral("99/99/9999"),
                              QStringLiteral("  /  /    "), "Fecha Inicial NO válida !!!", "Fecha Final NO válida !!!",
                              "Debe ingresar la fecha en que vence el Descuento", "Debe ingresar la fecha en que inicia el Descuento",
                              "Fecha Inicial debe ser menor que la fecha Final !!!"};
    static const PrPar horas{"DBhoraini", "DBhorafin", "HORAINI", "HORAFIN", QStringLiteral(":"), QStringLiteral("99:99"),
                             QStringLiteral("  :  "), "Hora Inicial NO válida !!!", "Hora Final NO válida !!!",
                             "Debe ingresar la hora en que vence el Descuento", "Debe ingresar la hora en que inicia el Descuento",
                             "Hora Inicial debe ser menor que la hora Final !!!"};
    prRango(ds, fechas, true);
    prRango(ds, horas, false);
}

void enlazarDescEsp(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TDescEsp"));
    d.forma = kFormaDescEsp;
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.trasInsertar = [](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QStringLiteral("AK1"), QStringLiteral("Insertar Descuento Especial No. ") + ds.field(QStringLiteral("CODIGO")).asString());
        patron::actualizarForma(kFormaDescEsp, QStringLiteral("Actualizalookup"));
    };
    d.trasAplicar = [](db::DataSet& ds) {
        const QString codigo = ds.field(QStringLiteral("CODIGO")).asString();
        const QString anterior = DatosI().CodigoAnterior;
        GlobalC().GrabarLogAudi(QStringLiteral("AK2"), QStringLiteral("Editar Descuento Especial ") +
                                                           (codigo != anterior ? anterior + QStringLiteral(" como ") + codigo : codigo));
    };
    d.confirmarEliminar = QStringLiteral("Eliminar Descuento Especial");
    d.verificarEliminar = [](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QStringLiteral("AK4"), QStringLiteral("Borrar Descuento Especial ") + ds.field(QStringLiteral("CODIGO")).asString());
    };
    d.verificarGrabar = prVerificarDescEsp;
    patron::Enlazar(ds, d);
    ds.beforeEdit = [](db::DataSet& ds) { DatosI().CodigoAnterior = ds.field(QStringLiteral("CODIGO")).asString(); };
    ds.onNewRecord = [](db::DataSet& ds) {
        for (const char* c : {"ARTICULOINI", "GRUPOINI", "LINEAINI", "CLIENTE", "CLASIFICADOR", "ZONA", "EMPRESA"})
            ds.field(QLatin1String(c)).setValue(QString());
        for (const char* c : {"ARTICULOFIN", "GRUPOFIN", "LINEAFIN"})
            ds.field(QLatin1String(c)).setValue(QStringLiteral("ZZ"));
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
    enlazarDescEsp(datos.TDescEsp);
    enlazarObsequios(datos.TObsequio);
    enlazarFerias(datos.TDescFerias);
    enlazarPuntos(datos.TPuntos);
}
