// Save rules of the companies (administration database) and of the branches.
#include "services/U_DatosC_Empresas.h"

#include "services/Sucursales.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "schema/Schema.h"
#include "db/Database.h"
#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kFormaEmpresas = QStringLiteral("TfrmListEmpresas");
const QString kFormaSucursal = QStringLiteral("TSucursal");

[[noreturn]] void rechazarEmpresa(const QString& control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(kFormaEmpresas, control);
    throw db::Abort();
}

// A refusal of the branch rule: the warning, the page of the box, the focus and the post ends.
[[noreturn]] void rechazarSucursal(const QString& control, int pagina, const QString& texto)
{
    dialogs::current().warning(texto);
    if (patron::FormaDuena* f = patron::forma(kFormaSucursal))
        f->MostrarPagina(QString::number(pagina));
    patron::enfocar(kFormaSucursal, control);
    throw db::Abort();
}

const patron::Descriptor& descEmpresas()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = kFormaEmpresas;
        x.trasGrabar = patron::TrasGrabar::AvisoYSigue;
        x.auditoriaEditar = patron::texto(QStringLiteral("Edita Empresa No. "), QStringLiteral("CODIGO"), true);
        x.auditoriaEditarAdmin = true;
        x.operacionAdmin = QStringLiteral("903");
        x.confirmarEliminar = QStringLiteral("Eliminar Empresa");
        x.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Empresa No. "), QStringLiteral("CODIGO"), true);
        x.operacionAdminEliminar = QStringLiteral("904");
        x.trasEliminar = patron::TrasEliminar::Silencioso;
        return x;
    }();
    return d;
}

const patron::Descriptor& descSucursal()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = kFormaSucursal;
        x.controlCodigo = QStringLiteral("EdCampo1");
        x.camposLlave = 1;
        x.confirmarEliminar = QStringLiteral("Eliminar Sucursal");
        x.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Sucursal No. "), QStringLiteral("CODSUC"), true);
        x.rechazoEliminar = patron::fijo(QStringLiteral("Sucursal tiene movimiento. No se puede Eliminar!!!"));
        return x;
    }();
    return d;
}

// Whether a company database answers at that connection text (a local file, or a server's).
bool existeBaseDatos(const QString& ruta)
{
    const bool servidor = ruta.indexOf(QLatin1Char(':')) > 1;  // "C:" alone is not a host
    if (!servidor)
        return QFileInfo::exists(ruta);
    db::Database bd;
    db::ConnectionParams p;
    p.database = ruta;
    p.password = GlobalC().ClaveBD;
    try {
        bd.open(p);
        bd.close();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The two settings a branch keeps outside its row, as its form's boxes show them.
struct AjustesSucursal {
    bool hay = false;  // the form is open
    QString carpeta, bodegas;
};

AjustesSucursal ajustesDeLaForma()
{
    AjustesSucursal a;
    a.hay = patron::forma(kFormaSucursal) != nullptr;
    a.carpeta = patron::textoForma(kFormaSucursal, QStringLiteral("Ednomepecificos")).trimmed();
    a.bodegas = patron::textoForma(kFormaSucursal, QStringLiteral("Edbodper")).trimmed();
    return a;
}

// The branch settings under the branch's id; the working branch follows.
void grabarAjustesSucursal(int sucid, const AjustesSucursal& a)
{
    if (!a.hay || sucid <= 0)
        return;
    TGlobalC& g = GlobalC();
    const QString id = QString::number(sucid);
    const QString& bodegas = a.bodegas;
    g.GrabarVariable(QStringLiteral("GNOMESPECIFICOS") + id, a.carpeta);
    g.GrabarVariable(QStringLiteral("GBODEGASPER") + id, bodegas);
    if (sucid == g.SucursalActual) {
        services::AsignarCarpetaEspecificos();
        g.BodegasSucursal = bodegas;
    }
}

} // namespace

// ------------------------------------------------------------------ companies

QString DatosEmpresas::NormalizarArchivoEmpresa(const QString& archivo, const QString& carpetaDatos)
{
    QString a = archivo.trimmed();
    if (a.isEmpty())
        return a;
    const qsizetype barra = std::max(a.lastIndexOf(QLatin1Char('/')), a.lastIndexOf(QLatin1Char('\\')));
    if (!a.mid(barra + 1).contains(QLatin1Char('.')))
        a += QStringLiteral(".GDB");
    const QString carpeta = carpetaDatos.trimmed();
    if (barra < 0 && !carpeta.isEmpty())
        a = QDir(carpeta).filePath(a);
    return a;
}

void DatosEmpresas::TEmpresasNewRecord(db::DataSet& ds)
{
    ds.field(QStringLiteral("TIPOEMP")).setValue(1);
}

void DatosEmpresas::TEmpresasBeforePost(db::DataSet& ds)
{
    auto valor = [&](const char* campo) { return ds.field(QLatin1String(campo)).asString().trimmed(); };
    if (valor("CODIGO").isEmpty())
        rechazarEmpresa(QStringLiteral("CODIGO"), QStringLiteral("Debe asignar el Código de la Empresa"));
    if (valor("NOMBRE").isEmpty())
        rechazarEmpresa(QStringLiteral("NOMBRE"), QStringLiteral("Debe asignar Nombre a la Empresa"));
    const QString ano = valor("ANOFIS");
    if (ano.isEmpty())
        rechazarEmpresa(QStringLiteral("ANOFIS"), QStringLiteral("Debe asignar Año Fiscal a la Empresa"));
    bool entero = false;
    ano.toInt(&entero);
    if (!entero)
        rechazarEmpresa(QStringLiteral("ANOFIS"), QStringLiteral("Año Fiscal No válido"));
    if (valor("ARCHIVO").isEmpty())
        rechazarEmpresa(QStringLiteral("ARCHIVO"), QStringLiteral("Debe asignar Nombre de Archivo a la Empresa"));

    TGlobalC& g = GlobalC();
    const QString archivo = NormalizarArchivoEmpresa(valor("ARCHIVO"), g.LeerVariableAdmin(ClaveCarpetaDatos()));
    ds.field(QStringLiteral("ARCHIVO")).setValue(archivo);

    if (ds.state() != db::DataSetState::Insert) {
        // A changed company is only a row: its files are never touched.
        patron::AntesDeGrabar(ds, descEmpresas());
        return;
    }
    const QString ruta = g.ParametroBDEmpresa(archivo, valor("RUTALOGO"));
    if (existeBaseDatos(ruta)) {
        dialogs::current().information(
            QStringLiteral("La Base de Datos ya esta creada, por lo tanto solo se registrará la Empresa"));
    } else {
        // A new company's databases are built from the program's own structure.
        db::ConnectionParams p;
        p.password = g.ClaveBD;
        p.database = ruta;
        try {
            schema::createCompany(p);
        } catch (const std::exception& e) {
            dialogs::current().error(QStringLiteral("No Existe la Ruta especificada para la creación de la empresa\n") +
                                     QString::fromUtf8(e.what()));
            patron::enfocar(kFormaEmpresas, QStringLiteral("ARCHIVO"));
            throw db::Abort();
        }
        p.database = TGlobalC::NombreBDLog(ruta);
        try {
            if (!existeBaseDatos(p.database))
                schema::createLog(p);
        } catch (const std::exception&) {
            // as before: the company stands without its log file until the opening reports it
        }
        dialogs::current().information(QStringLiteral("Empresa Creada con Exito."));
    }
    const QString codigo = valor("CODIGO");
    try {
        g.InsertarRegistroTabla(ds);
    } catch (const db::Error& e) {
        dialogs::current().error(e.message());
        throw db::Abort();
    }
    g.RegistrarLogAdmin(QStringLiteral("901"), QStringLiteral("Inserta Empresa No. ") + codigo);
    throw db::Abort();
}

void DatosEmpresas::TEmpresasAfterPost(db::DataSet& ds)
{
    patron::DespuesDeGrabar(ds, descEmpresas());
}

void DatosEmpresas::TEmpresasBeforeDelete(db::DataSet& ds)
{
    patron::AntesDeEliminar(ds, descEmpresas());
}

void DatosEmpresas::TEmpresasAfterDelete(db::DataSet& ds)
{
    patron::DespuesDeEliminar(ds, descEmpresas());
}

// ------------------------------------------------------------------ branches

const std::vector<DatosEmpresas::CampoSucursal>& DatosEmpresas::CamposSucursal()
{
    static const std::vector<CampoSucursal> campos = {
        {"Edctaremxfac", "CTACARREMXFAC", false, 1, "Remesas por Facturar", "lblctaremxfac", "btnctaremxfac"},
        {"Edctaingrecter", "CTACARINGREC", false, 1, "Ing. Recibidos para Terceros", "lblctaingrecter", "btnctaingrecter"},
        {"Edctaing", "CTACARING", false, 1, "Ingresos", "lblctaing", "btnctaing"},
        {"Edctactasxcob", "CTACARCTAXCOB", false, 1, "Cuentas por Cobrar", "lblctactasxcob", "btnctactasxcob"},
        {"EdDtoDV", "CTADTODVPARCIAL", false, 1, "Dto Devoluciones Parciales", "lblDtoDV", "btnDtoDV"},
        {"EdDvTot", "CTADVTOTAL", false, 1, "Devoluciones Totales", "lblDvTot", "btnDvTot"},
        {"Edctartefte", "CTACARRETFTE", false, 1, "Ret.  Fuente", "lblctartefte", "btnctartefte"},
        {"Edctarteica", "CTACARRETICA", false, 1, "Ret.  Ica", "lblctarteica", "btnctarteica"},
        {"Edctartecree", "CTACARRETCREE", false, 1, "Ret.  Cree", "lblctartecree", "btnctartecree"},
        {"Edctaautocree", "CTACARAUTORETCREE", false, 1, "AutoRet.  Cree", "lblctaautocree", "btnctaautocree"},
        {"EdRetFteVen", "CTARETFTVEN", false, 1, "Ret. Fuentete en Ventas", "lblRetFteVen", "btnRetFteVen"},
        {"Edctadcto1", "CTACARDCTO1", false, 1, "Descuento 1", "lblctadcto1", "btnctadcto1"},
        {"Edctadcto2", "CTACARDCTO2", false, 1, "Descuento 2", "lblctadcto2", "btnctadcto2"},
        {"Edctadcto3", "CTACARDCTO3", false, 1, "Descuento 3", "lblctadcto3", "btnctadcto3"},
        {"Edctadcto4", "CTACARDCTO4", false, 1, "Descuento 4", "lblctadcto4", "btnctadcto4"},
        {"Edctadcto5", "CTACARDCTO5", false, 1, "Descuento 5", "lblctadcto5", "btnctadcto5"},
        {"Edctadcto6", "CTACARDCTO6", false, 1, "Descuento 6", "lblctadcto6", "btnctadcto6"},
        {"Edctadcto7", "CTACARDCTO7", false, 1, "Descuento 7", "lblctadcto7", "btnctadcto7"},
        {"Edctadcto8", "CTACARDCTO8", false, 1, "Descuento 8", "lblctadcto8", "btnctadcto8"},
        {"Edctadcto9", "CTACARDCTO9", false, 1, "Descuento 9", "lblctadcto9", "btnctadcto9"},
        {"Edctaanticipo", "CTACARANTICIPO", false, 1, "Anticipo", "lblctaanticipo", "btnctaanticipo"},
        {"edctacostos", "CTACOSTOS", false, 1, "Costos", "lblctacostos", "btnctacostos"},
        {"Edctareteiva", "CTACARRETEIVA", false, 1, "Ret. Iva", "lblctareteiva", "btnctareteiva"},
        {"Edconceptofac", "CONCEPTOFAC", true, 2, "&Factura Transporte", "lblconceptofac", "btnconceptofac"},
        {"edconceptoman", "CONCEPTOMAN", true, 2, "&Manifiesto de Carga", "lblconceptoman", "btnconceptoman"},
        {"edrtefte", "CONCEPTORFTE", true, 2, "&Ret. Fuente", "lblrtefte", "btnrtefte"},
        {"edrteica", "CONCEPTORICA", true, 2, "Ret. ICA", "lblrteica", "btnrteica"},
        {"EdRteCree", "CONCEPTORCREE", true, 2, "Ret.  Cree", "lblRteCree", "btnRteCree"},
        {"eddescto1", "CONCEPTODCTO1", true, 2, "Descuento 1", "lbldescto1", "btndescto1"},
        {"eddescto2", "CONCEPTODCTO2", true, 2, "Descuento 2", "lbldescto2", "btndescto2"},
        {"eddescto3", "CONCEPTODCTO3", true, 2, "Descuento 3", "lbldescto3", "btndescto3"},
        {"eddescto4", "CONCEPTODCTO4", true, 2, "Descuento 4", "lbldescto4", "btndescto4"},
        {"eddescto5", "CONCEPTODCTO5", true, 2, "Descuento 5", "lbldescto5", "btndescto5"},
        {"eddescto6", "CONCEPTODCTO6", true, 2, "Descuento 6", "lbldescto6", "btndescto6"},
        {"eddescto7", "CONCEPTODCTO7", true, 2, "Descuento 7", "lbldescto7", "btndescto7"},
        {"eddescto8", "CONCEPTODCTO8", true, 2, "Descuento 8", "lbldescto8", "btndescto8"},
        {"eddescto9", "CONCEPTODCTO9", true, 2, "Descuento 9", "lbldescto9", "btndescto9"},
        {"EdCtaxp", "CTACXP", false, 1, "Cuenta por Pagar", "lblCtaxp", "btnCtaxp"},
        {"EdConCxP", "CONCXP", true, 2, "Cuenta por Pagar", "lblConCxP", "btnConCxP"},
        {"EdConDev", "CONCEPTODEV", true, 2, "Devolución en factura", "lblConDev", "btnConDev"},
        {"EdCtaAjus", "CTAAJUS", false, 1, "Ajustes", "lblCtaAjus", "btnCtaAjus"},
    };
    return campos;
}

void DatosEmpresas::TSucursalNewRecord(db::DataSet& ds)
{
    ds.field(QStringLiteral("PERBLOQ")).setValue(QStringLiteral("00"));
    for (const char* c : {"Edctaremxfac", "lblctaremxfac", "Edctaingrecter", "lblctaingrecter", "Edctaing", "lblctaing",
                          "Edctactasxcob", "lblctactasxcob"})
        patron::ponerTexto(kFormaSucursal, QLatin1String(c), QString());
}

void DatosEmpresas::TSucursalBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const QString& f = kFormaSucursal;
    const QString codigo = ds.field(QStringLiteral("CODSUC")).asString().trimmed();
    if (codigo.isEmpty())
        rechazarSucursal(QStringLiteral("EdCampo1"), 0, QStringLiteral("Debe asignar un Código a la Sucursal"));

    const QString ciudad = patron::textoForma(f, QStringLiteral("EdCiudad")).trimmed();
    if (ciudad.isEmpty())
        rechazarSucursal(QStringLiteral("EdCiudad"), 0, QStringLiteral("Debe asignar la Ciudad de la Sucursal"));
    const QString ciudadId =
        g.ConsultarCampo(ciudad, QStringLiteral("CIUDANE"), QStringLiteral("CIUDANEID"), QStringLiteral("CODIGO"));
    if (ciudadId.isEmpty())
        rechazarSucursal(QStringLiteral("EdCiudad"), 0, QStringLiteral("Ciudad NO EXISTE!!!"));
    ds.field(QStringLiteral("CIUDANEID")).setValue(ciudadId.toLongLong());

    if (patron::formaVisible(f, QStringLiteral("DBoperacion"))
        && ds.field(QStringLiteral("CODOPEEMP")).asString().trimmed().isEmpty())
        rechazarSucursal(QStringLiteral("DBoperacion"), 0,
                         QStringLiteral("Debe asignar el Código de Operación de la Sucursal"));

    // A branch being edited has its id: its settings are written now and stay written. A new one
    // gets them once its insert has given it an id.
    const bool nueva = ds.state() == db::DataSetState::Insert;
    const AjustesSucursal ajustes = ajustesDeLaForma();  // read before a reopen refreshes the form
    if (!nueva)
        grabarAjustesSucursal(ds.field(QStringLiteral("SUCID")).asInteger(), ajustes);

    const bool paginas = patron::formaVisible(f, QStringLiteral("paginadatos"));
    for (const CampoSucursal& c : CamposSucursal()) {
        const QString caja = QLatin1String(c.caja);
        const bool ajustes = caja == QLatin1String("EdCtaAjus");
        if (!paginas && !ajustes)
            continue;
        const QString cod = patron::textoForma(f, caja).trimmed();
        db::DataField& campo = ds.field(QLatin1String(c.columna));
        if (cod.isEmpty()) {
            campo.clear();
            continue;
        }
        const QString id = c.concepto
                               ? g.ConsultarCampo(cod, QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), QStringLiteral("CODIGO"))
                               : g.ConsultarCampo(cod, QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"), QStringLiteral("CODIGO"));
        if (id.isEmpty())
            rechazarSucursal(caja, c.pagina,
                             (c.concepto ? QStringLiteral("El Concepto ") : QStringLiteral("La Cuenta ")) + cod +
                                 QStringLiteral(" no Existe!!"));
        campo.setValue(id.toLongLong());
    }

    auto bandera = [&](const char* control) {
        patron::FormaDuena* forma = patron::forma(f);
        return forma && forma->Marcado(QLatin1String(control)) ? QVariant(QStringLiteral("S")) : QVariant();
    };
    ds.field(QStringLiteral("NOPLANOMIN")).setValue(bandera("ChkNoPlanoMin"));
    ds.field(QStringLiteral("NORADICADOFEL")).setValue(bandera("ChkNoRadicadoFEL"));

    if (nueva) {
        const QString comando = ds.commandText();
        if (g.InsertarRegistro(ds, 1)) {
            g.GrabarLogAudi(QStringLiteral("Insertar Sucursal No. ") + codigo);
            // The branch dataset is the whole table: the insert reopened it on the new row alone.
            ds.close();
            ds.clearParams();
            ds.setCommandText(comando);
            ds.open();
            if (ds.locate(QStringLiteral("CODSUC"), codigo))
                grabarAjustesSucursal(ds.field(QStringLiteral("SUCID")).asInteger(), ajustes);
            patron::actualizarForma(f, QStringLiteral("Actualizalockup"));
        } else {
            patron::enfocar(f, QStringLiteral("EdCampo1"));
        }
        throw db::Abort();
    }
    patron::AntesDeGrabar(ds, descSucursal());
}

void DatosEmpresas::TSucursalAfterPost(db::DataSet& ds)
{
    const QString codigo = ds.field(QStringLiteral("CODSUC")).asString();
    patron::DespuesDeGrabar(ds, descSucursal());  // a conflict ends here
    GlobalC().GrabarLogAudi(QStringLiteral("153"), QStringLiteral("Edita Sucursal No. ") + codigo);
}

void DatosEmpresas::TSucursalBeforeDelete(db::DataSet& ds)
{
    patron::AntesDeEliminar(ds, descSucursal());
}

void DatosEmpresas::TSucursalAfterDelete(db::DataSet& ds)
{
    patron::DespuesDeEliminar(ds, descSucursal());
}

// ------------------------------------------------------------------ wiring

void DatosEmpresas::enlazarEmpresas(TDatosC& datos)
{
    datos.TEmpresas.onNewRecord = [this](db::DataSet& ds) { TEmpresasNewRecord(ds); };
    datos.TEmpresas.beforePost = [this](db::DataSet& ds) { TEmpresasBeforePost(ds); };
    datos.TEmpresas.afterPost = [this](db::DataSet& ds) { TEmpresasAfterPost(ds); };
    datos.TEmpresas.beforeDelete = [this](db::DataSet& ds) { TEmpresasBeforeDelete(ds); };
    datos.TEmpresas.afterDelete = [this](db::DataSet& ds) { TEmpresasAfterDelete(ds); };

    datos.TSucursal.onNewRecord = [this](db::DataSet& ds) { TSucursalNewRecord(ds); };
    datos.TSucursal.beforePost = [this](db::DataSet& ds) { TSucursalBeforePost(ds); };
    datos.TSucursal.afterPost = [this](db::DataSet& ds) { TSucursalAfterPost(ds); };
    datos.TSucursal.beforeDelete = [this](db::DataSet& ds) { TSucursalBeforeDelete(ds); };
    datos.TSucursal.afterDelete = [this](db::DataSet& ds) { TSucursalAfterDelete(ds); };

    enlazarPrefijos(datos);
}
