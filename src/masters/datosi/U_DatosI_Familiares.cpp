#include "masters/datosi/U_DatosI_Familiares.h"

#include "masters/datosi/U_DatosI.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

#include <memory>

const char* const kConsultaVehiculos =
    "SELECT V.* FROM VEHICULO V JOIN LINEA L ON L.LINEAID = V.LINEAID JOIN MARCA M ON M.MARCAID = L.MARCAID "
    "JOIN COLOR C ON C.COLORID = V.COLORID JOIN TIPOCAR TC ON TC.TIPOCARID = V.TIPOCARID WHERE 1 = 1";

namespace {

[[noreturn]] void rechazarFamVeh(const QString& forma, const QString& control, const QString& texto,
                                 const QString& pagina = QString())
{
    dialogs::current().warning(texto);
    if (!pagina.isEmpty())
        if (patron::FormaDuena* f = patron::forma(forma))
            f->MostrarPagina(pagina);
    patron::enfocar(forma, control);
    throw db::Abort();
}

bool vacioFamVeh(db::DataSet& ds, const char* campo)
{
    const db::DataField& f = ds.field(QLatin1String(campo));
    return f.isNull() || f.asString().trimmed().isEmpty();
}

QString nitDeTerceroFam(const QVariant& terid)
{
    if (terid.isNull() || !terid.isValid())
        return QString();
    return GlobalC().ConsultarCampo(terid.toString(), QStringLiteral("TERCEROS"), QStringLiteral("NIT"), QStringLiteral("TERID"));
}

bool marcadoFamiliar(const QString& control)
{
    patron::FormaDuena* f = patron::forma(QStringLiteral("TFamiliares"));
    return f && f->Marcado(control);
}

QString parentescoNombre(const QString& codigo)
{
    static const char* const nombres[] = {"CONYUGUE", "HIJO", "PADRE", "MADRE", "HERMANO",
                                          "SOBRINO",  "PRIMO", "TIO",  "SUEGRO", "NIETO"};
    bool ok = false;
    const int i = codigo.trimmed().toInt(&ok);
    if (!ok || codigo.trimmed().size() != 2 || i < 1 || i > 10)
        return QString();
    return QLatin1String(nombres[i - 1]);
}

void enlazarFamiliar(db::DataSet& ds)
{
    const QString forma = QStringLiteral("TFamiliares");
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TFamiliar"));
    d.forma = forma;
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.auditoriaInsertar = [](db::DataSet& ds) {
        return QStringLiteral("Inserta Familiar ") + ds.field(QStringLiteral("NIUP")).asString() + QStringLiteral(" del tercero ") +
               nitDeTerceroFam(ds.field(QStringLiteral("TERID")).value());
    };
    d.trasAplicar = [](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QStringLiteral("003"), QStringLiteral("Edita Familiar No. ") +
                                                           ds.field(QStringLiteral("NIUP")).asString() + QStringLiteral(" del Tercero"));
    };
    d.confirmarEliminar = QStringLiteral("Esta seguro de Eliminar el Familiar");
    d.siPreseleccionado = true;
    d.controlFocoNo = QStringLiteral("EdCampo1");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Eliminaron Familiar con Codigo "), QStringLiteral("NIUP"), true);
    d.verificarGrabar = [forma](db::DataSet& ds) {
        if (vacioFamVeh(ds, "NIUP"))
            rechazarFamVeh(forma, QStringLiteral("EdCampo1"), QStringLiteral("Debe digitar una Identificación"));
        if (vacioFamVeh(ds, "NOMBRE"))
            rechazarFamVeh(forma, QStringLiteral("DBNombreFa"), QStringLiteral("Debe digitar un Nombre"));
        ds.field(QStringLiteral("INACTIVO")).setValue(marcadoFamiliar(QStringLiteral("chkinactivo")) ? QStringLiteral("S") : QString());
        // An empty code box leaves its column as it was.
        const struct {
            const char* control;
            const char* columna;
            const char* tabla;
            const char* llave;
            const char* mensaje;
        } codigos[] = {{"EdZona1", "ZONA1", "ZONAS", "ZONAID", "La Zona No. "},
                       {"EdZona2", "ZONA2", "ZONAS", "ZONAID", "La Zona No. "},
                       {"EdClasificacion", "CLASIFICAID", "CLASIFICA", "CLASIFICAID", "La Clasificación No. "}};
        for (const auto& c : codigos) {
            const QString codigo = patron::textoForma(forma, QLatin1String(c.control)).trimmed();
            if (codigo.isEmpty())
                continue;
            const QString id = GlobalC().ConsultarCampo(codigo, QLatin1String(c.tabla), QLatin1String(c.llave), QStringLiteral("CODIGO"));
            if (id.isEmpty())
                rechazarFamVeh(forma, QLatin1String(c.control), QString::fromUtf8(c.mensaje) + codigo + QStringLiteral(" no existe"));
            ds.field(QLatin1String(c.columna)).setValue(id.toLongLong());
        }
        if (marcadoFamiliar(QStringLiteral("chkDesafiliado"))) {
            ds.field(QStringLiteral("DESAFILIADO")).setValue(QStringLiteral("S"));
            ds.field(QStringLiteral("FECDESAFILIA")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        } else {
            ds.field(QStringLiteral("DESAFILIADO")).clear();
            ds.field(QStringLiteral("FECDESAFILIA")).clear();
        }
        ds.field(QStringLiteral("INHABIL")).setValue(marcadoFamiliar(QStringLiteral("chkinhabil")) ? QStringLiteral("S") : QStringLiteral("N"));
        if (ds.state() == db::DataSetState::Edit)
            GlobalC().GrabarLogAudi(QStringLiteral("Se edito Familiar ") + ds.field(QStringLiteral("NIUP")).asString() +
                                    QStringLiteral(" del tercero ") + nitDeTerceroFam(ds.field(QStringLiteral("TERID")).value()));
    };
    patron::Enlazar(ds, d);
    ds.onCalcFields = [](db::DataSet& ds) {
        ds.field(QStringLiteral("nomparentes")).setValue(parentescoNombre(ds.field(QStringLiteral("PARENTESCO")).asString()));
    };
}

// ------------------------------------------------------------------ vehicles

struct VehiculoAnterior {
    QVariant placa, placaTrail, linea, modelo, color, empresa, propietario, tenedor, conductor;
};

QVariant valorVeh(db::DataSet& ds, const char* campo)
{
    return ds.field(QLatin1String(campo)).value();
}

QString textoVeh(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// A code typed in a box resolved to its key; an empty or unknown code is refused.
long long resolverVeh(const QString& forma, const char* control, const char* tabla, const char* llave, const char* codigo,
                      const char* mensaje, const QString& pagina)
{
    const QString texto = patron::textoForma(forma, QLatin1String(control)).trimmed();
    const QString id =
        texto.isEmpty() ? QString()
                        : GlobalC().ConsultarCampo(texto, QLatin1String(tabla), QLatin1String(llave), QLatin1String(codigo));
    if (id.isEmpty())
        rechazarFamVeh(forma, QLatin1String(control), QLatin1String(mensaje), pagina);
    return id.toLongLong();
}

void enlazarVehiculo(db::DataSet& ds)
{
    const QString forma = QStringLiteral("TvehiculosF");
    const QString pag0 = QStringLiteral("0"), pag1 = QStringLiteral("1");
    auto anterior = std::make_shared<VehiculoAnterior>();
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TVehiculo"));
    d.forma = forma;
    d.controlCodigo = QStringLiteral("DBPlaca");
    d.alias = QStringLiteral("V");
    d.consultaBase = [] { return QString::fromLatin1(kConsultaVehiculos); };
    d.trasInsertar = [forma](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QStringLiteral("403"), QStringLiteral("Insertar Vehiculo No. ") + ds.field(QStringLiteral("PLACA")).asString());
        patron::actualizarForma(forma, QStringLiteral("Act_VehLookup"));
    };
    d.trasAplicar = [](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QStringLiteral("403"), QStringLiteral("Grabar Vehiculo No. ") + ds.field(QStringLiteral("PLACA")).asString());
    };
    d.confirmarEliminar = QStringLiteral("Eliminar Vehiculo");
    d.operacionEliminar = QStringLiteral("404");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Vehiculo No. "), QStringLiteral("PLACA"), true);
    d.rechazoEliminar = patron::fijo(QStringLiteral("No se pudo eliminar el Vehiculo: "));
    d.verificarGrabar = [forma, pag0, pag1, anterior](db::DataSet& ds) {
        if (vacioFamVeh(ds, "PLACA"))
            rechazarFamVeh(forma, QStringLiteral("DBPlaca"), QStringLiteral("Debe asignar la Placa del Vehiculo"));
        ds.field(QStringLiteral("LINEAID"))
            .setValue(resolverVeh(forma, "edlinea", "LINEA", "LINEAID", "CODLINEA", "Linea de Vehiculo NO EXISTE!!!", pag0));
        ds.field(QStringLiteral("COLORID"))
            .setValue(resolverVeh(forma, "edcolor", "COLOR", "COLORID", "CODCOLOR", "Color de Vehiculo NO EXISTE!!!", pag0));
        ds.field(QStringLiteral("CODEMPRESA"))
            .setValue(resolverVeh(forma, "edempresa", "TERCEROS", "TERID", "NIT", "Empresa NO EXISTE!!!", pag1));
        ds.field(QStringLiteral("PROPIETARIO"))
            .setValue(resolverVeh(forma, "edpropietario", "TERCEROS", "TERID", "NIT", "PROPIETARIO NO EXISTE!!!", pag1));
        ds.field(QStringLiteral("TENEDOR"))
            .setValue(resolverVeh(forma, "edtenedor", "TERCEROS", "TERID", "NIT", "TENEDOR NO EXISTE!!!", pag1));
        ds.field(QStringLiteral("CONDUCTOR"))
            .setValue(resolverVeh(forma, "edconductor", "TERCEROS", "TERID", "NIT", "CONDUCTOR NO EXISTE!!!", pag1));
        ds.field(QStringLiteral("TIPOCARID")).setValue(1);
        if (ds.state() != db::DataSetState::Edit)
            return;
        // Every changed value with its old and new value.
        TGlobalC& g = GlobalC();
        const QString placa = textoVeh(valorVeh(ds, "PLACA"));
        auto cambio = [&](const QVariant& viejo, const QVariant& nuevo, const std::function<QString()>& texto) {
            if (textoVeh(viejo) != textoVeh(nuevo))
                g.GrabarLogAudi(texto());
        };
        auto codigo = [&g](const QVariant& id, const char* tabla, const char* columna, const char* llave) {
            return id.isNull() ? QString()
                               : g.ConsultarCampo(id.toString(), QLatin1String(tabla), QLatin1String(columna), QLatin1String(llave));
        };
        const VehiculoAnterior& a = *anterior;
        cambio(a.placa, valorVeh(ds, "PLACA"), [&] { return QStringLiteral("Cambia vehículo ") + textoVeh(a.placa) + QStringLiteral(" a ") + placa; });
        cambio(a.placaTrail, valorVeh(ds, "PLACATRAIL"), [&] {
            return QStringLiteral("Cambia Placa Trail del Vehículo con Placa. ") + placa + QStringLiteral(" de ") + textoVeh(a.placaTrail) +
                   QStringLiteral(" a ") + textoVeh(valorVeh(ds, "PLACATRAIL"));
        });
        cambio(a.linea, valorVeh(ds, "LINEAID"), [&] {
            return QStringLiteral("Cambia Línea del Vehículo con Placa. ") + placa + QStringLiteral(" de código ") +
                   codigo(a.linea, "LINEA", "CODLINEA", "LINEAID") + QStringLiteral(" a código ") +
                   codigo(valorVeh(ds, "LINEAID"), "LINEA", "CODLINEA", "LINEAID");
        });
        cambio(a.modelo, valorVeh(ds, "MODELO"), [&] {
            return QStringLiteral("Cambia Modelo del Vehículo con Placa. ") + placa + QStringLiteral(" de ") + textoVeh(a.modelo) +
                   QStringLiteral(" a ") + textoVeh(valorVeh(ds, "MODELO"));
        });
        cambio(a.color, valorVeh(ds, "COLORID"), [&] {
            return QStringLiteral("Cambia Color del Vehículo con Placa. ") + placa + QStringLiteral(" de ") +
                   codigo(a.color, "COLOR", "DESCOLOR", "COLORID") + QStringLiteral(" a ") +
                   codigo(valorVeh(ds, "COLORID"), "COLOR", "DESCOLOR", "COLORID");
        });
        const struct {
            QVariant viejo;
            const char* campo;
            const char* prefijo;
        } terceros[] = {{a.empresa, "CODEMPRESA", "Cambia Empresa de vehículo . "},
                        {a.propietario, "PROPIETARIO", "Cambia Propietario de vehículo. "},
                        {a.tenedor, "TENEDOR", "Cambia Tenedor de vehículo . "},
                        {a.conductor, "CONDUCTOR", "Cambia Conductor de vehículo . "}};
        for (const auto& t : terceros)
            cambio(t.viejo, valorVeh(ds, t.campo), [&] {
                return QString::fromUtf8(t.prefijo) + placa + QStringLiteral(" de código ") + nitDeTerceroFam(t.viejo) +
                       QStringLiteral(" a código ") + nitDeTerceroFam(valorVeh(ds, t.campo));
            });
    };
    patron::Enlazar(ds, d);
    // The edit start remembers the values the save compares with, after its audit line.
    ds.beforeEdit = [anterior](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QStringLiteral("402"), QStringLiteral("Editar Vehiculo No. ") + ds.field(QStringLiteral("PLACA")).asString());
        VehiculoAnterior& a = *anterior;
        a.placa = valorVeh(ds, "PLACA");
        a.placaTrail = valorVeh(ds, "PLACATRAIL");
        a.linea = valorVeh(ds, "LINEAID");
        a.modelo = valorVeh(ds, "MODELO");
        a.color = valorVeh(ds, "COLORID");
        a.empresa = valorVeh(ds, "CODEMPRESA");
        a.propietario = valorVeh(ds, "PROPIETARIO");
        a.tenedor = valorVeh(ds, "TENEDOR");
        a.conductor = valorVeh(ds, "CONDUCTOR");
    };
    ds.beforeCancel = [](db::DataSet& ds) {
        if (ds.state() == db::DataSetState::Edit)
            GlobalC().GrabarLogAudi(QStringLiteral("405"), QStringLiteral("Cancelar Edición de Vehiculo No. ") +
                                                               ds.field(QStringLiteral("PLACA")).asString().trimmed());
    };
    ds.onNewRecord = [forma](db::DataSet&) {
        for (const char* c : {"edcolor", "edlinea", "edempresa", "edconductor", "edtenedor"})
            patron::ponerTexto(forma, QLatin1String(c), QStringLiteral("00"));
        patron::ponerTexto(forma, QStringLiteral("edpropietario"), QString());
    };
    ds.onCalcFields = [](db::DataSet& ds) {
        TGlobalC& g = GlobalC();
        const QString linea = ds.field(QStringLiteral("LINEAID")).asString();
        if (!linea.isEmpty()) {
            ds.field(QStringLiteral("deslinea")).setValue(g.ConsultarCampo(linea, QStringLiteral("LINEA"), QStringLiteral("DESLINEA"), QStringLiteral("LINEAID")));
            const QString marca = g.ConsultarCampo(linea, QStringLiteral("LINEA"), QStringLiteral("MARCAID"), QStringLiteral("LINEAID"));
            if (!marca.isEmpty())
                ds.field(QStringLiteral("desmarca"))
                    .setValue(g.ConsultarCampo(marca, QStringLiteral("MARCA"), QStringLiteral("DESMARCA"), QStringLiteral("MARCAID")));
        }
        const QString color = ds.field(QStringLiteral("COLORID")).asString();
        if (!color.isEmpty())
            ds.field(QStringLiteral("descolor")).setValue(g.ConsultarCampo(color, QStringLiteral("COLOR"), QStringLiteral("DESCOLOR"), QStringLiteral("COLORID")));
    };
}

} // namespace

void enlazarDatosIFamiliares(TDatosI& datos)
{
    enlazarFamiliar(datos.TFamiliar);
    enlazarVehiculo(datos.TVehiculo);
}
