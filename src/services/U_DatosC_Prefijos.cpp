// Save rules of the document prefixes, the numbering rows and the sequences.
#include "services/U_DatosC_Empresas.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "net/SecretStore.h"

namespace {

const QString kFormaPrefijo = QStringLiteral("TPrefijo");
const QString kFormaConsecutivos = QStringLiteral("TConsecutivos");
const QString kFormaSecuencias = QStringLiteral("TSecuencias");

[[noreturn]] void rechazarPrefijo(const QString& forma, const QString& control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(forma, control);
    throw db::Abort();
}

const patron::Descriptor& descPrefijo()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = kFormaPrefijo;
        x.controlCodigo = QStringLiteral("EdCampo1");
        x.insercion = patron::Insercion::EnCache;
        x.auditoriaEditar = [](db::DataSet& ds) {
            return QStringLiteral("Grabar Prefijo No. ") + ds.field(QStringLiteral("CODPREFIJO")).asString();
        };
        x.trasAplicar = [](db::DataSet& ds) {
            TGlobalC& g = GlobalC();
            g.ParametroEvento1 = ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
            if (g.EjecutarEvento(QStringLiteral("EDIT_PREFIJO")))
                ds.refresh();
        };
        x.confirmarEliminar = QStringLiteral("Eliminar Prefijo");
        x.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Prefijo No. "), QStringLiteral("CODPREFIJO"), true);
        x.rechazoEliminar = patron::fijo(QStringLiteral("Prefijo tiene movimiento. No se puede Eliminar!!!"));
        return x;
    }();
    return d;
}

const patron::Descriptor& descConsecutivo()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = kFormaConsecutivos;
        x.insercion = patron::Insercion::EnCache;
        x.auditoriaEditar = [](db::DataSet& ds) {
            return QStringLiteral("Grabar Consecutivo del Tipo ") + ds.field(QStringLiteral("CODCOMP")).asString() +
                   QStringLiteral(" Prefijo ") + ds.field(QStringLiteral("CODPREFIJO")).asString();
        };
        return x;
    }();
    return d;
}

const patron::Descriptor& descSecuencias()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = kFormaSecuencias;
        x.controlCodigo = QStringLiteral("EdCampo1");
        x.camposLlave = 1;
        x.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Secuencia No. "), QStringLiteral("SECUENCIA"));
        x.auditoriaEditar = patron::texto(QStringLiteral("Grabar Secuencia No. "), QStringLiteral("SECUENCIA"));
        x.confirmarEliminar = QStringLiteral("Eliminar Secuencia");
        x.refrescarEnNo = true;
        x.rechazoEliminar = patron::fijo(QStringLiteral("No se puede Eliminar!!!"));
        return x;
    }();
    return d;
}

QStringList itemsPrefijo(std::initializer_list<const char*> items)
{
    QStringList l;
    for (const char* i : items)
        l << QString::fromUtf8(i);
    return l;
}

} // namespace

// ------------------------------------------------------------------ format combos

const std::vector<DatosEmpresas::FormatoPrefijo>& DatosEmpresas::FormatosPrefijo()
{
    static const std::vector<FormatoPrefijo> formatos = [] {
        const QStringList factura = itemsPrefijo({"Ninguno", "Diseñada", "Estandar Grafica", "POS Estandar", "Especifica",
                                                  "Estandar Texto", "Diseñada II", "Personalizada", "Estándar Grafica II",
                                                  "Pos Grafica", "Estándar Grafica III - POS"});
        const auto hospital = [](const char* septimo) {
            return itemsPrefijo({"", "Estándar Gráfica", "Estándar Texto", "Específica Gráfica", "POS Estándar",
                                 "Personalizada", septimo, "Agrupado Grupo Serv.", "POS Gráfica"});
        };
        return std::vector<FormatoPrefijo>{
            {QStringLiteral("FORMATOFACVTA"), QStringLiteral("cmbformatofacvta"), true, factura},
            {QStringLiteral("FORMENVFACVTA"), QStringLiteral("cmbformenvfact"), true, factura},
            {QStringLiteral("FORMATOTRAS"), QStringLiteral("CmbTipoTraslado"), true,
             itemsPrefijo({"Ninguno", "Estándar Gráfica", "POS Estándar", "Personalizado", "Estándar Grafica II"})},
            {QStringLiteral("FORMATODV"), QStringLiteral("cmbtipoDevVen"), true,
             itemsPrefijo({"Ninguno", "Estándar ", "POS Estándar", "Específica", "Personalizado", "Estándar Gráfica II"})},
            {QStringLiteral("FORMATOCAJAMENOR"), QStringLiteral("cmbtipocajamenor"), true,
             itemsPrefijo({"Ninguno", "Pos Estándar", "Pos Gráfica"})},
            {QStringLiteral("FORMATOFACTHOS"), QStringLiteral("CmbTipoFactHos"), true, hospital("Estándar Gráfica II")},
            {QStringLiteral("FORMATOPSHOS"), QStringLiteral("CmbTipoPSHos"), true, hospital("Estándar Grafica II")},
            {QStringLiteral("FORMATORECAJA"), QStringLiteral("cmbtiporeccaj"), false,
             itemsPrefijo({"Ninguno", "Diseñado - Gráfico", "Estandar - Texto", "Estandar - Gráfico", "Estandar - POS",
                           "Especifico", "Personalizado", "Estandar Contabilidad", "Estandar - Gráfico II",
                           "Resumido por Documentos", "Resumido por grupo de Conceptos", "Estandar  Gráfico III - POS"})},
        };
    }();
    return formatos;
}

int DatosEmpresas::PosicionFormato(const FormatoPrefijo& f, const QVariant& valor)
{
    bool entero = false;
    const int v = valor.toString().trimmed().toInt(&entero);
    if (!entero)
        return 0;
    const int pos = f.desplazado ? v + 1 : v;
    return pos >= 0 && pos < f.items.size() ? pos : 0;
}

QStringList DatosEmpresas::ItemsFormaPagoPrefijo()
{
    return {QStringLiteral("Ninguno"), QStringLiteral("Contado"), QStringLiteral("Credito"), QStringLiteral("Multiple")};
}

QString DatosEmpresas::CodigoFormaPagoPrefijo(int item)
{
    static const char* const codigos[] = {"NI", "CO", "CR", "MU"};
    return item >= 0 && item < 4 ? QLatin1String(codigos[item]) : QString();
}

int DatosEmpresas::ItemFormaPagoPrefijo(const QString& codigo)
{
    const QString c = codigo.trimmed();
    if (c.isEmpty() || c == QLatin1String("NI"))
        return 0;
    if (c == QLatin1String("CO"))
        return 1;
    if (c == QLatin1String("CR"))
        return 2;
    return 3;
}

// ------------------------------------------------------------------ technical key

QString DatosEmpresas::NombreSecretoClaveTecnica(const QString& codigoPrefijo)
{
    return QStringLiteral("PREFIJO.CLAVETECNICAFV.") + codigoPrefijo.trimmed();
}

QString DatosEmpresas::ProtegerClaveTecnica(const QString& codigoPrefijo, const QString& clave)
{
    if (clave.isEmpty() || net::SecretStore::isProtected(clave))
        return clave;
    return net::SecretStore().protect(NombreSecretoClaveTecnica(codigoPrefijo), clave);
}

QString DatosEmpresas::ClaveTecnicaPrefijo(const QString& codigoPrefijo)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT CLAVETECNICAFV FROM PREFIJO WHERE CODPREFIJO = :CODPREFIJO"));
    q.setParam(QStringLiteral("CODPREFIJO"), codigoPrefijo.trimmed());
    q.open();
    const QString guardada = q.eof() ? QString() : q.field(0).asString();
    q.close();
    const QString nombre = NombreSecretoClaveTecnica(codigoPrefijo);
    return net::SecretStore().read(nombre, guardada, [&](const QString& protegida) {
        db::Query u(&DatosC().BDActual);
        u.setSql(QStringLiteral("UPDATE PREFIJO SET CLAVETECNICAFV = :CLAVE WHERE CODPREFIJO = :CODPREFIJO"));
        u.setParam(QStringLiteral("CLAVE"), protegida);
        u.setParam(QStringLiteral("CODPREFIJO"), codigoPrefijo.trimmed());
        u.execute();
    });
}

QString DatosEmpresas::LlaveLineaPrefijo(const QString& base, const QString& codigoPrefijo)
{
    QString codigo = codigoPrefijo.trimmed();
    while (codigo.size() < 2)
        codigo += QLatin1Char('_');
    return base + codigo;
}

// ------------------------------------------------------------------ prefixes

void DatosEmpresas::TPrefijoBeforePost(db::DataSet& ds)
{
    const QString& f = kFormaPrefijo;
    TGlobalC& g = GlobalC();
    const QString codigo = ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    if (codigo.isEmpty())
        rechazarPrefijo(f, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Código al Prefijo"));

    // The unbound controls of the form; without the form (a batch) the record keeps its values.
    if (patron::FormaDuena* forma = patron::forma(f)) {
        for (const FormatoPrefijo& formato : FormatosPrefijo()) {
            const int pos = forma->ItemElegido(formato.combo);
            if (pos < 0)
                continue;
            ds.field(formato.columna).setValue(formato.desplazado ? pos - 1 : pos);
        }
        const QString pago = CodigoFormaPagoPrefijo(forma->ItemElegido(QStringLiteral("cmbformapago")));
        if (!pago.isEmpty())
            ds.field(QStringLiteral("FORMAPAGO")).setValue(pago);
        auto sn = [&](const char* control) {
            return forma->Marcado(QLatin1String(control)) ? QStringLiteral("S") : QStringLiteral("N");
        };
        ds.field(QStringLiteral("CAJOMONE")).setValue(sn("ChkCajoMone"));
        ds.field(QStringLiteral("SOLONIIF")).setValue(sn("ChkSoloNiif"));
        ds.field(QStringLiteral("NOENVIARFE")).setValue(sn("ChkNoEnviarPrefFactElect"));
        ds.field(QStringLiteral("NOENVIARDEVFE")).setValue(sn("ChkNoEnviarPrefDevElect"));

        db::DataField& dias = ds.field(QStringLiteral("DIASMORA"));
        if (forma->Marcado(QStringLiteral("ChkNoFacTerceros"))) {
            if (dias.isNull() || dias.asInteger() < 1) {
                dialogs::current().warning(QStringLiteral("Debe parametrizar los Dias de Mora!!"));
                patron::enfocar(f, QStringLiteral("DBDiasMora"));
                ds.field(QStringLiteral("NOFACTERCEROS")).setValue(QStringLiteral("N"));
                dias.clear();
                throw db::Abort();
            }
            ds.field(QStringLiteral("NOFACTERCEROS")).setValue(QStringLiteral("S"));
        } else {
            ds.field(QStringLiteral("NOFACTERCEROS")).setValue(QStringLiteral("N"));
            dias.clear();
        }

        const QString cuenta = forma->Texto(QStringLiteral("Edctaclideu")).trimmed();
        QString pucid;
        if (!cuenta.isEmpty()) {
            pucid = g.ConsultarCampo(cuenta, QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"), QStringLiteral("CODIGO"));
            if (pucid.isEmpty())
                rechazarPrefijo(f, QStringLiteral("Edctaclideu"),
                                QStringLiteral("La Cuenta ") + cuenta + QStringLiteral(" no Existe!!"));
        }
        ds.field(QStringLiteral("CTACLIDEU")).setValue(pucid.isEmpty() ? QVariant() : QVariant(pucid.toLongLong()));

        const QString bodega = forma->Texto(QStringLiteral("EdBodega")).trimmed();
        QString bodid;
        if (!bodega.isEmpty()) {
            bodid = g.ConsultarCampo(bodega, QStringLiteral("BODEGA"), QStringLiteral("BODID"), QStringLiteral("CODIGO"));
            if (bodid.isEmpty())
                rechazarPrefijo(f, QStringLiteral("EdBodega"),
                                QStringLiteral("La Bodega ") + bodega + QStringLiteral(" no Existe!!"));
        }
        ds.field(QStringLiteral("BODEGA")).setValue(bodid.isEmpty() ? QVariant() : QVariant(bodid.toLongLong()));

        // The technical key is typed in clear into a masked box and kept protected.
        ds.field(QStringLiteral("CLAVETECNICAFV")).setValue(forma->Texto(QStringLiteral("EdClaveTecnica")).trimmed());
    }

    if (ds.field(QStringLiteral("PREFE")).asString().trimmed() == QLatin1String("VALIDA")
        && ds.field(QStringLiteral("NOENVIARFE")).asString() == QLatin1String("S"))
        rechazarPrefijo(f, QStringLiteral("EdCampo1"),
                        QStringLiteral("Check NO Enviar Prefijo al Facturar Activado, NO Permitido Cuando el Prefijo es VALIDA "));

    db::DataField& clave = ds.field(QStringLiteral("CLAVETECNICAFV"));
    const QString texto = clave.asString();
    if (texto.isEmpty())
        clave.clear();
    else
        clave.setValue(ProtegerClaveTecnica(codigo, texto));
    patron::AntesDeGrabar(ds, descPrefijo());
}

void DatosEmpresas::TPrefijoAfterPost(db::DataSet& ds)
{
    patron::DespuesDeGrabar(ds, descPrefijo());
}

void DatosEmpresas::TPrefijoBeforeDelete(db::DataSet& ds)
{
    patron::AntesDeEliminar(ds, descPrefijo());
}

void DatosEmpresas::TPrefijoAfterDelete(db::DataSet& ds)
{
    patron::DespuesDeEliminar(ds, descPrefijo());
}

void DatosEmpresas::TConsecutivoAfterPost(db::DataSet& ds)
{
    patron::DespuesDeGrabar(ds, descConsecutivo());
}

// ------------------------------------------------------------------ sequences

void DatosEmpresas::TSecuenciasBeforePost(db::DataSet& ds)
{
    const QString& f = kFormaSecuencias;
    const QString secuencia = patron::textoForma(f, QStringLiteral("EdCampo1"));
    if (secuencia.trimmed().isEmpty())
        rechazarPrefijo(f, QStringLiteral("EdCampo1"), QStringLiteral("Por Favor Digite la Secuencia"));
    ds.field(QStringLiteral("SECUENCIA")).setValue(secuencia);
    const QString articulo = patron::textoForma(f, QStringLiteral("EdcodArtIni")).trimmed();
    const QString matid =
        articulo.isEmpty()
            ? QString()
            : GlobalC().ConsultarCampo(articulo, QStringLiteral("MATERIAL"), QStringLiteral("MATID"), QStringLiteral("CODIGO"));
    if (matid.isEmpty())
        rechazarPrefijo(f, QStringLiteral("EdcodArtIni"), QStringLiteral("Articulo no Existe"));
    ds.field(QStringLiteral("MATID")).setValue(matid.toLongLong());
    patron::AntesDeGrabar(ds, descSecuencias());
}

void DatosEmpresas::TSecuenciasAfterPost(db::DataSet& ds)
{
    patron::DespuesDeGrabar(ds, descSecuencias());
}

void DatosEmpresas::TSecuenciasBeforeDelete(db::DataSet& ds)
{
    patron::AntesDeEliminar(ds, descSecuencias());
}

void DatosEmpresas::TSecuenciasAfterDelete(db::DataSet& ds)
{
    patron::DespuesDeEliminar(ds, descSecuencias());
}

void DatosEmpresas::TSecuenciasCalcFields(db::DataSet& ds)
{
    const QString matid = ds.field(QStringLiteral("MATID")).asString();
    if (matid.isEmpty())
        return;
    TGlobalC& g = GlobalC();
    ds.field(QStringLiteral("codArticulo"))
        .setValue(g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("CODIGO"), QStringLiteral("MATID")));
    ds.field(QStringLiteral("NOMARTICULO"))
        .setValue(g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("DESCRIP"), QStringLiteral("MATID")));
}

// ------------------------------------------------------------------ wiring

void DatosEmpresas::enlazarPrefijos(TDatosC& datos)
{
    for (db::DataSet* ds : {&TPrefijo, &TConsecutivo, &TSecuencias})
        ds->setDatabase(&datos.BDActual);
    TPrefijo.setCommandText(QStringLiteral("SELECT * FROM PREFIJO ORDER BY CODPREFIJO"));
    TPrefijo.setUpdateTable(QStringLiteral("PREFIJO"));
    TConsecutivo.setCommandText(QStringLiteral("SELECT * FROM CONSECUTIVO"));
    TConsecutivo.setUpdateTable(QStringLiteral("CONSECUTIVO"));
    TSecuencias.setCommandText(QStringLiteral("SELECT * FROM SECUENCIAS"));
    TSecuencias.setUpdateTable(QStringLiteral("SECUENCIAS"));
    for (const auto& [nombre, largo] : {std::pair{"codArticulo", 12}, std::pair{"NOMARTICULO", 80}}) {
        db::FieldDef fd;
        fd.name = QLatin1String(nombre);
        fd.type = db::FieldType::String;
        fd.size = largo;
        fd.calculated = true;
        TSecuencias.addField(fd);
    }

    TPrefijo.beforePost = [this](db::DataSet& ds) { TPrefijoBeforePost(ds); };
    TPrefijo.afterPost = [this](db::DataSet& ds) { TPrefijoAfterPost(ds); };
    TPrefijo.beforeDelete = [this](db::DataSet& ds) { TPrefijoBeforeDelete(ds); };
    TPrefijo.afterDelete = [this](db::DataSet& ds) { TPrefijoAfterDelete(ds); };
    TConsecutivo.afterPost = [this](db::DataSet& ds) { TConsecutivoAfterPost(ds); };
    TSecuencias.beforePost = [this](db::DataSet& ds) { TSecuenciasBeforePost(ds); };
    TSecuencias.afterPost = [this](db::DataSet& ds) { TSecuenciasAfterPost(ds); };
    TSecuencias.beforeDelete = [this](db::DataSet& ds) { TSecuenciasBeforeDelete(ds); };
    TSecuencias.afterDelete = [this](db::DataSet& ds) { TSecuenciasAfterDelete(ds); };
    TSecuencias.onCalcFields = [this](db::DataSet& ds) { TSecuenciasCalcFields(ds); };
}
