// Real-estate masters: properties (TInmo), their photos (TFotoinm), types (TTipoinm), states
// (TEstadoInm) and the history of state changes (THistoEstadoInm).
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

const QString kFormaInmueble = QStringLiteral("TInmueble");
const QString kFormaFoto = QStringLiteral("TFotoInm");
const QString kFormaHistorial = QStringLiteral("THistorialInmueble");

QString codigoInmueble(db::DataSet& ds)
{
    return GlobalC().ConsultarCampo(ds.field(QStringLiteral("INMUEBLEID")).asString(), QStringLiteral("INMUEBLE"),
                                    QStringLiteral("CODIGO"), QStringLiteral("INMUEBLEID"));
}

std::function<QString(db::DataSet&)> conCodigo(const QString& prefijo, bool recortar = false)
{
    return [prefijo, recortar](db::DataSet& ds) {
        const QString c = ds.field(QStringLiteral("CODIGO")).asString();
        return prefijo + (recortar ? c.trimmed() : c);
    };
}

std::function<QString(db::DataSet&)> conInmueble(const QString& prefijo)
{
    return [prefijo](db::DataSet& ds) { return prefijo + codigoInmueble(ds); };
}

const docf::Maestro& maestroInmueble()
{
    static const docf::Maestro m = [] {
        docf::Maestro x;
        x.forma = kFormaInmueble;
        x.auditoriaInsertar = conCodigo(QStringLiteral("Insertar un Inmueble "));
        x.rutinaInsertar = QStringLiteral("Actualizar");
        x.auditoriaEditarAntes = conCodigo(QStringLiteral("Se edito el inmueble con codigo "));
        x.auditoriaEditarDespues = conCodigo(QStringLiteral("Editar el Inmueble con Codigo. "));
        x.pregunta = QStringLiteral("Esta seguro de Eliminar el Inmueble");
        x.focoNo = QStringLiteral("EdCampo1");
        x.auditoriaEliminar = conCodigo(QStringLiteral("Eliminaron el Inmueble con Codigo "), true);
        x.recargar = QStringLiteral("ConsxDef");
        return x;
    }();
    return m;
}

const docf::Maestro& maestroFoto()
{
    static const docf::Maestro m = [] {
        docf::Maestro x;
        x.forma = kFormaFoto;
        x.auditoriaInsertar = [](db::DataSet& ds) {
            return QStringLiteral("Insertar una Foto ") + ds.field(QStringLiteral("RUTAFOTO")).asString();
        };
        x.rutinaInsertar = QStringLiteral("Actualizar");
        x.auditoriaEditarAntes = conInmueble(QStringLiteral("Se edito la ruta de la foto del inmueble con codigo"));
        x.pregunta = QStringLiteral("Esta seguro de Eliminar la foto");
        x.auditoriaEliminar = [](db::DataSet& ds) {
            return QStringLiteral("Eliminaron la foto con ruta ") + ds.field(QStringLiteral("RUTAFOTO")).asString().trimmed();
        };
        x.recargar = QStringLiteral("ConsxDef");
        return x;
    }();
    return m;
}

const docf::Maestro& maestroTipo()
{
    static const docf::Maestro m = [] {
        docf::Maestro x;
        x.forma = QStringLiteral("TTipoInmueble");
        x.auditoriaInsertar = conCodigo(QStringLiteral("Insertar Tipo de Inmueble "));
        x.auditoriaEditarAntes = conCodigo(QStringLiteral("Se edito el Tipo de inmueble "));
        x.auditoriaEditarDespues = conCodigo(QStringLiteral("Editar Tipo de Inmueble con Codigo. "));
        x.pregunta = QStringLiteral("Esta seguro de Eliminar el Tipo de Inmueble");
        x.focoNo = QStringLiteral("EdCampo1");
        x.auditoriaEliminar = conCodigo(QStringLiteral("Eliminaron Tipo de Inmueble con Codigo "), true);
        x.recargar = QStringLiteral("ConsxDef");
        return x;
    }();
    return m;
}

const docf::Maestro& maestroEstado()
{
    static const docf::Maestro m = [] {
        docf::Maestro x;
        x.forma = QStringLiteral("TEstadoInm");
        x.auditoriaInsertar = conCodigo(QStringLiteral("Insertar Estado del Inmueble "));
        x.auditoriaEditarAntes = conCodigo(QStringLiteral("Se edito el Estado del inmueble "));
        x.auditoriaEditarDespues = conCodigo(QStringLiteral("Editar Estado Inmueble con Codigo. "));
        x.pregunta = QStringLiteral("Esta seguro de Eliminar el Estado del Inmueble");
        x.focoNo = QStringLiteral("EdCampo1");
        x.auditoriaEliminar = conCodigo(QStringLiteral("Eliminaron Estado del Inmueble con Codigo "), true);
        x.recargar = QStringLiteral("ConsxDef");
        return x;
    }();
    return m;
}

const docf::Maestro& maestroHistorial()
{
    static const docf::Maestro m = [] {
        docf::Maestro x;
        x.forma = kFormaHistorial;
        x.auditoriaInsertar = conInmueble(QStringLiteral("Insertar Historial de Inmueble "));
        x.auditoriaEditarAntes = conInmueble(QStringLiteral("Se edito el Historial de inmueble "));
        x.auditoriaEditarDespues = conInmueble(QStringLiteral("Editar Historial de Inmueble con Codigo. "));
        x.pregunta = QStringLiteral("Esta seguro de Eliminar el cambio de estado del Historial del Inmueble");
        x.focoNo = QStringLiteral("EdCampo1");
        x.auditoriaEliminar = conInmueble(QStringLiteral("Eliminaron Historial del Inmueble con Codigo "));
        return x;
    }();
    return m;
}

void enlazarMaestro(db::DataSet& ds, const docf::Maestro& m, std::function<void(db::DataSet&)> verificar)
{
    ds.beforePost = [&m, verificar](db::DataSet& x) {
        if (verificar)
            verificar(x);
        docf::MaestroAntesDeGrabar(x, m);
    };
    ds.afterPost = [&m](db::DataSet& x) { docf::MaestroDespuesDeGrabar(x, m); };
    ds.beforeDelete = [&m](db::DataSet& x) { docf::MaestroAntesDeEliminar(x, m); };
    ds.afterDelete = [&m](db::DataSet& x) { docf::MaestroDespuesDeEliminar(x, m); };
}

// A refusal on a page of the property form: the page first, then the control.
[[noreturn]] void rechazarInm(const QString& pagina, const QString& control, const QString& mensaje)
{
    dialogs::current().warning(mensaje);
    if (patron::FormaDuena* f = patron::forma(kFormaInmueble)) {
        if (!pagina.isEmpty())
            f->MostrarPagina(pagina);
        f->Enfocar(control);
    }
    throw db::Abort();
}

// Type and state masters: code and name required, a code not taken twice.
void verificarCodigoInm(db::DataSet& ds, const QString& forma, const QString& tabla)
{
    if (ds.field(QStringLiteral("CODIGO")).asString().trimmed().isEmpty())
        docf::Rechazar(forma, QStringLiteral("EdCampo1"), QStringLiteral("El Código es un dato obligatorio"));
    if (ds.field(QStringLiteral("DESCRIP")).asString().trimmed().isEmpty())
        docf::Rechazar(forma, QStringLiteral("EdDescrip"), QStringLiteral("El Nombre es un dato obligatorio"));
    if (ds.state() == db::DataSetState::Insert &&
        GlobalC().ExisteRegistro(ds.field(QStringLiteral("CODIGO")).asString(), tabla, QStringLiteral("CODIGO"))) {
        dialogs::current().warning(QStringLiteral("Codigo ya Existe"));
        throw db::Abort();
    }
}

} // namespace

void TDatosF::enlazarInmuebles()
{
    docf::CampoCalculado(TInmo, "nombarrio", db::FieldType::String, 50);
    TInmo.onNewRecord = [this](db::DataSet& ds) { TInmoNewRecord(ds); };
    TInmo.beforeEdit = [this](db::DataSet& ds) { EstadoInmuebleAlEditar = ds.field(QStringLiteral("ESTADOINMID")).asString(); };
    enlazarMaestro(TInmo, maestroInmueble(), [this](db::DataSet& ds) { TInmoVerificar(ds); });
    TInmo.onCalcFields = [](db::DataSet& ds) {
        try {
            if (ds.field(QStringLiteral("INMUEBLEID")).isNull())
                return;
            ds.field(QStringLiteral("nombarrio"))
                .setValue(GlobalC().ConsultarCampo(ds.field(QStringLiteral("BARRIOINID")).asString(), QStringLiteral("BARRIOIN"),
                                                   QStringLiteral("NOMBRE"), QStringLiteral("BARRIOINID")));
        } catch (...) {
        }
    };

    enlazarMaestro(TFotoinm, maestroFoto(), [this](db::DataSet& ds) {
        if (ds.field(QStringLiteral("RUTAFOTO")).asString().trimmed().isEmpty())
            docf::Rechazar(kFormaFoto, QString(), QStringLiteral("La ruta de la foto es un dato obligatorio"));
        ds.field(QStringLiteral("INMUEBLEID")).setValue(InmuebleFoto.toLongLong());
    });
    enlazarMaestro(TTipoinm, maestroTipo(),
                   [](db::DataSet& ds) { verificarCodigoInm(ds, QStringLiteral("TTipoInmueble"), QStringLiteral("TIPOINM")); });
    enlazarMaestro(TEstadoInm, maestroEstado(),
                   [](db::DataSet& ds) { verificarCodigoInm(ds, QStringLiteral("TEstadoInm"), QStringLiteral("ESTADOINM")); });

    docf::CampoCalculado(THistoEstadoInm, "NomOrigen", db::FieldType::String, 20);
    docf::CampoCalculado(THistoEstadoInm, "NomDestino", db::FieldType::String, 20);
    enlazarMaestro(THistoEstadoInm, maestroHistorial(), [this](db::DataSet& ds) { THistoEstadoInmVerificar(ds); });
    THistoEstadoInm.onCalcFields = [](db::DataSet& ds) {
        try {
            if (ds.field(QStringLiteral("INMUEBLEID")).isNull())
                return;
            TGlobalC& g = GlobalC();
            for (const auto& [id, nombre] : {std::pair{"ESTADOORIGEN", "NomOrigen"}, std::pair{"ESTADODESTINO", "NomDestino"}})
                ds.field(QString::fromLatin1(nombre))
                    .setValue(g.ConsultarCampo(ds.field(QString::fromLatin1(id)).asString(), QStringLiteral("ESTADOINM"),
                                               QStringLiteral("DESCRIP"), QStringLiteral("ESTADOINMID")));
        } catch (...) {
        }
    };
}

void TDatosF::TInmoNewRecord(db::DataSet& ds)
{
    for (const char* c : {"PARAA", "PARAV", "TIPOPARQ", "AGUA", "LUZ", "GAS", "DIAL", "DIAM", "DIAMI", "DIAJ", "DIAV", "DIAS",
                          "DIAD", "AVISO"})
        ds.field(QString::fromLatin1(c)).setValue(QStringLiteral("0"));
    ds.field(QStringLiteral("ESTINM")).setValue(QStringLiteral("USADO"));
}

void TDatosF::TInmoVerificar(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    auto texto = [&](const char* c) { return ds.field(QString::fromLatin1(c)).asString().trimmed(); };
    auto vacio = [&](const char* c) { return ds.field(QString::fromLatin1(c)).isNull(); };
    auto caja = [](const char* c) { return patron::textoForma(kFormaInmueble, QString::fromLatin1(c)).trimmed(); };
    const QString sinPagina;
    if (texto("CODIGO").isEmpty())
        rechazarInm(sinPagina, QStringLiteral("EdCampo1"), QStringLiteral("El Código es un dato obligatorio"));
    if (vacio("FECHA"))
        rechazarInm(sinPagina, QStringLiteral("DBFecha"), QStringLiteral("La Fecha es un dato obligatorio"));
    const bool arrienda = texto("PARAA") != QLatin1String("0");
    const bool vende = texto("PARAV") != QLatin1String("0");
    if (!arrienda && !vende)
        rechazarInm(sinPagina, QStringLiteral("ChkParaa"),
                    QStringLiteral("El inmueble tiene que ser para arrendar, para vender o ambas; Por favor seleccione"));
    if (arrienda && vacio("VALORARR"))
        rechazarInm(sinPagina, QStringLiteral("DBValorArr"), QStringLiteral("El inmueble tiene que tener un valor para el arriendo"));
    if (!arrienda && !vacio("VALORARR"))
        rechazarInm(sinPagina, QStringLiteral("ChkParaa"),
                    QStringLiteral("El inmueble tiene un valor para el arriendo, por favor revise si el inmueble es para arrendar"));
    if (vende && vacio("VALORVEN"))
        rechazarInm(sinPagina, QStringLiteral("DBValorVen"), QStringLiteral("El inmueble tiene que tener un valor para la venta"));
    if (!vende && !vacio("VALORVEN"))
        rechazarInm(sinPagina, QStringLiteral("ChkParav"),
                    QStringLiteral("El inmueble tiene un valor para la venta, por favor revise si el inmueble es para la venta"));
    if (texto("PARAA") == QLatin1String("1") && texto("PARAV") == QLatin1String("1") &&
        ds.field(QStringLiteral("VALORARR")).asFloat() > ds.field(QStringLiteral("VALORVEN")).asFloat())
        rechazarInm(sinPagina, QStringLiteral("DBValorVen"),
                    QStringLiteral("El valor para la venta debe ser mayor que el valor del arriendo"));
    if (vacio("BARRIOINID"))
        rechazarInm(sinPagina, QStringLiteral("EdBarrio"), QStringLiteral("El Barrio del inmueble es un dato obligatorio "));
    if (vacio("ZONAID"))
        rechazarInm(sinPagina, QStringLiteral("EdZona"), QStringLiteral("La Zona del inmueble es un dato obligatorio "));
    if (vacio("TIPOINMID"))
        rechazarInm(sinPagina, QStringLiteral("EdTipoInm"), QStringLiteral("El tipo del inmueble es un dato obligatorio "));
    if (texto("DIRECCION").isEmpty())
        rechazarInm(sinPagina, QStringLiteral("DBDireccion"), QStringLiteral("La Dirección es un dato obligatorio"));
    const QString descripcion = QStringLiteral("Descripción"), registros = QStringLiteral("Registros"),
                  propietarios = QStringLiteral("Propietarios y Referido");
    if (texto("ESTINM").isEmpty())
        rechazarInm(descripcion, QStringLiteral("CmbEstInm"), QStringLiteral("El estado del inmueble es un dato obligatorio "));
    if (vacio("PROPIETARIO1"))
        rechazarInm(propietarios, QStringLiteral("EdPropietario1"),
                    QStringLiteral("El propietario principal del inmueble es un dato obligatorio "));
    // Codes typed that the form could not resolve.
    if (vacio("BCOID") && !caja("EdBanco").isEmpty())
        rechazarInm(registros, QStringLiteral("EdBanco"),
                    QStringLiteral("El Banco no existe por favor digite el CODIGO del Banco correctamente "));
    if (vacio("PROPIETARIO2") && !caja("EdPropietario2").isEmpty())
        rechazarInm(propietarios, QStringLiteral("EdPropietario2"),
                    QStringLiteral("El segundo propietario del inmueble no existe por favor digite el NIT correctamente "));
    if (vacio("PROPIETARIO3") && !caja("EdPropietario3").isEmpty())
        rechazarInm(propietarios, QStringLiteral("EdPropietario3"),
                    QStringLiteral("El tercer propietario del inmueble no existe por favor digite el NIT correctamente "));
    if (vacio("REFEID") && !caja("EdReferido").isEmpty())
        rechazarInm(propietarios, QStringLiteral("EdReferido"),
                    QStringLiteral("El Referido del inmueble no existe por favor digite el NIT correctamente "));
    // Ownership shares add up to 100 exactly, to the cent.
    const double p1 = ds.field(QStringLiteral("PORCPROP1")).asFloat(), p2 = ds.field(QStringLiteral("PORCPROP2")).asFloat(),
                 p3 = ds.field(QStringLiteral("PORCPROP3")).asFloat();
    if ((p1 > 0 || p2 > 0 || p3 > 0) && qRound64((p1 + p2 + p3) * 100) != 10000)
        rechazarInm(sinPagina, QStringLiteral("DBporcProp1"),
                    QStringLiteral("La Suma de % Participacion de los Propietarios debe ser 100% "));
    const QString estado = caja("EdEstados");
    if (estado.isEmpty()) {
        ds.field(QStringLiteral("ESTADOINMID")).clear();
    } else {
        const QString id = g.ConsultarCampo(estado, QStringLiteral("ESTADOINM"), QStringLiteral("ESTADOINMID"), QStringLiteral("CODIGO"));
        if (id.isEmpty())
            rechazarInm(sinPagina, QStringLiteral("EdEstados"), QStringLiteral("No Existe el Estado del Inmueble ") + estado);
        ds.field(QStringLiteral("ESTADOINMID")).setValue(id.toLongLong());
    }
    // A change of state is recorded at once, whatever the save does after.
    if (ds.state() == db::DataSetState::Edit) {
        const QString nuevo = ds.field(QStringLiteral("ESTADOINMID")).asString();
        if (!nuevo.isEmpty() && !EstadoInmuebleAlEditar.isEmpty() && nuevo != EstadoInmuebleAlEditar) {
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("INSERT INTO HISTOESTADOINM (FECHA, ESTADOORIGEN, ESTADODESTINO, INMUEBLEID, HORA) "
                                    "VALUES (:F, :O, :D, :I, :H)"));
            const QDateTime ahora = QDateTime::currentDateTime();
            q.setParam(QStringLiteral("F"), QDateTime(ahora.date(), QTime(0, 0)));
            q.setParam(QStringLiteral("O"), EstadoInmuebleAlEditar.toLongLong());
            q.setParam(QStringLiteral("D"), nuevo.toLongLong());
            q.setParam(QStringLiteral("I"), ds.field(QStringLiteral("INMUEBLEID")).asInt64());
            q.setParam(QStringLiteral("H"), ahora.time().toString(QStringLiteral("HH:mm:ss")));
            q.execute();
        }
    }
}

void TDatosF::THistoEstadoInmVerificar(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const QString origen = patron::textoForma(kFormaHistorial, QStringLiteral("EdEstadoOrigen")).trimmed();
    const QString destino = patron::textoForma(kFormaHistorial, QStringLiteral("EdEstadoDestino")).trimmed();
    if (origen.isEmpty())
        docf::Rechazar(kFormaHistorial, QStringLiteral("EdEstadoOrigen"), QStringLiteral("Debe colocar estado de origen"));
    if (destino.isEmpty())
        docf::Rechazar(kFormaHistorial, QStringLiteral("EdEstadoDestino"), QStringLiteral("Debe colocar estado destino"));
    ds.field(QStringLiteral("HORA")).setValue(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    ds.field(QStringLiteral("INMUEBLEID")).setValue(InmuebleHistorial.toLongLong());
    auto estado = [&](const QString& codigo, const char* campo) {
        const QString id = g.ConsultarCampo(codigo, QStringLiteral("ESTADOINM"), QStringLiteral("ESTADOINMID"), QStringLiteral("CODIGO"));
        id.isEmpty() ? ds.field(QString::fromLatin1(campo)).clear()
                     : ds.field(QString::fromLatin1(campo)).setValue(id.toLongLong());
        return id;
    };
    estado(origen, "ESTADOORIGEN");
    const QString nuevo = estado(destino, "ESTADODESTINO");
    if (!nuevo.isEmpty()) {
        // The property takes the new state unless a change dated today or later is already recorded.
        db::Database& bd = DatosC().BDActual;
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM HISTOESTADOINM WHERE INMUEBLEID = :I AND FECHA >= :F"));
        q.setParam(QStringLiteral("I"), InmuebleHistorial.toLongLong());
        q.setParam(QStringLiteral("F"), QDateTime(QDate::currentDate(), QTime(0, 0)));
        q.open();
        const bool hayHoy = q.field(0).asInteger() > 0;
        q.close();
        if (!hayHoy) {
            db::Query u(&bd);
            u.setSql(QStringLiteral("UPDATE INMUEBLE SET ESTADOINMID = :E WHERE INMUEBLEID = :I"));
            u.setParam(QStringLiteral("E"), nuevo.toLongLong());
            u.setParam(QStringLiteral("I"), InmuebleHistorial.toLongLong());
            u.execute();
        }
        patron::actualizarForma(kFormaInmueble, QStringLiteral("Actualizar"));
        if (TInmo.isActive() && TInmo.state() == db::DataSetState::Browse && TInmo.changeCount() == 0)
            TInmo.refresh();
    }
}
