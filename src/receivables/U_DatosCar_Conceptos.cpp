#include "receivables/U_DatosCar.h"

#include "services/U_DatosC_Cuentas.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace {

const QString& formaConc()
{
    return TDatosCar::FormaConceptos;
}

QString cajaConc(const char* control)
{
    return patron::textoForma(formaConc(), QLatin1String(control)).trimmed();
}

bool marcadoConc(const char* control)
{
    patron::FormaDuena* f = patron::forma(formaConc());
    return f && f->Marcado(QLatin1String(control));
}

[[noreturn]] void rechazarConc(const char* control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(formaConc(), QLatin1String(control));
    throw db::Abort();
}

// Id of the row whose code column holds `codigo`; "" when none.
QString idConc(const QString& codigo, const char* tabla, const char* llave, const char* columna = "CODIGO")
{
    return GlobalC().ConsultarCampo(codigo, QLatin1String(tabla), QLatin1String(llave), QLatin1String(columna));
}

// A lookup box stored as an id in `campo`: empty box, empty field; an unknown code is refused.
void resolverConc(db::DataSet& ds, const char* campo, const char* control, const char* tabla, const char* llave,
                  const char* columna, const QString& mensaje)
{
    const QString codigo = cajaConc(control);
    db::DataField& f = ds.field(QLatin1String(campo));
    if (codigo.isEmpty()) {
        f.clear();
        return;
    }
    const QString id = idConc(codigo, tabla, llave, columna);
    if (id.isEmpty())
        rechazarConc(control, mensaje);
    f.setValue(id.toLongLong());
}

void cuentaConc(db::DataSet& ds, const char* campo, const char* control, const QString& mensaje)
{
    resolverConc(ds, campo, control, "PLANCUENTAS", "PUCID", "CODIGO", mensaje);
}

// A concept of the extension row: null when the box is empty, refused when unknown.
QVariant extensionConc(const char* control, const QString& mensaje, const char* tabla = "CONCEPTO",
                       const char* llave = "CONCID")
{
    const QString codigo = cajaConc(control);
    if (codigo.isEmpty())
        return QVariant();
    const QString id = idConc(codigo, tabla, llave);
    if (id.isEmpty())
        rechazarConc(control, mensaje);
    return QVariant(id.toLongLong());
}

// Every check and lookup of a concept before anything is written.
void verificarConcepto(db::DataSet& ds)
{
    TDatosCar& car = DatosCar();
    if (ds.field(QStringLiteral("CODIGO")).asString().trimmed().isEmpty())
        rechazarConc("EdCampo1", QStringLiteral("Debe asignar un Código al Concepto"));
    if (ds.field(QStringLiteral("TIPOIE")).asString().trimmed().isEmpty())
        rechazarConc("RdIngreso", QStringLiteral("Debe asignar un Tipo al Concepto"));
    for (const char* c : {"Edctaval", "Edctaint", "Edctamor", "Edctaorden", "EdCtaAcreedora"}) {
        const QString codigo = cajaConc(c);
        if (!codigo.isEmpty() && !codigo.contains(QLatin1Char('.')))
            rechazarConc(c, QStringLiteral("Debe asignar una Cuenta Auxiliar."));
    }
    if (!cajaConc("EdCtaAcreedora").isEmpty() && cajaConc("Edctaorden").isEmpty())
        rechazarConc("Edctaorden", QStringLiteral("Para utilizar la cuenta acreedora debe parametrizar la cuenta de orden."));
    {
        const QString niif = cajaConc("EdCtaAuxNIIF");
        if (!niif.isEmpty() && !niif.contains(QLatin1Char('.')))
            rechazarConc("EdCtaAuxNIIF", QStringLiteral("Debe asignar una Cuenta Auxiliar para NIIF."));
    }
    {
        // An unknown discount code leaves the field as it was.
        const QString id = idConc(cajaConc("EdCodDescuent"), "CODIGOSDESCUENTOS", "CODDESCUENTOID");
        if (!cajaConc("EdCodDescuent").isEmpty() && !id.isEmpty())
            ds.field(QStringLiteral("CODDESCUENTOID")).setValue(id.toLongLong());
    }
    cuentaConc(ds, "CTAVAL", "Edctaval", QStringLiteral("Cuenta NO EXISTE!!!"));
    cuentaConc(ds, "CTAINT", "Edctaint", QStringLiteral("Cuenta de interes financiero NO EXISTE!!!"));
    cuentaConc(ds, "CTAMOR", "Edctamor", QStringLiteral("Cuenta de interes moratorio NO EXISTE!!!"));
    resolverConc(ds, "IVA", "EdIva", "TIPOIVA", "TIPOIVAID", "CODIGO", QStringLiteral("IVA NO EXISTE!!!"));
    cuentaConc(ds, "CTAAUXNIIF", "EdCtaAuxNIIF", QStringLiteral("Cuenta Auxiliar NIIF no Existe!!!"));
    TDatosCar::ExtensionConcepto ext;
    ext.concMora = extensionConc("EdConMora", QStringLiteral("Concepto NO EXISTE!!!"));
    ext.concRefinan = extensionConc("EdConcRefinan", QStringLiteral("Concepto NO EXISTE!!!"));
    ext.matId = extensionConc("EdArticulo", QStringLiteral("Articulo NO EXISTE!!!"), "MATERIAL", "MATID");
    cuentaConc(ds, "CTAORDEN", "Edctaorden", QStringLiteral("Cuenta de Orden NO EXISTE!!!"));
    cuentaConc(ds, "CTAACREE", "EdCtaAcreedora", QStringLiteral("Cuenta de Acreedor NO EXISTE!!!"));
    ds.field(QStringLiteral("EXCLUIRM")).setValue(marcadoConc("chkexcluirm") ? QStringLiteral("S") : QStringLiteral("N"));
    if (marcadoConc("chkCtaxPagar")) {
        if (cajaConc("Edctaval").isEmpty())
            rechazarConc("Edctaval", QStringLiteral("Debe parametrizar la Cuenta de Concepto "));
        ds.field(QStringLiteral("CTAXPAGAR")).setValue(QStringLiteral("S"));
    } else {
        ds.field(QStringLiteral("CTAXPAGAR")).setValue(QStringLiteral("N"));
    }
    {
        const QString codigo = cajaConc("EdGrupCon");
        const QString id = codigo.isEmpty() ? QString() : idConc(codigo, "GRUPOCONCEPTO", "GRUPOCONCEPTOID");
        if (id.isEmpty())
            rechazarConc("EdGrupCon", QStringLiteral("Grupo de Concepto NO EXISTE, el dato es obligatorio!!!"));
        ds.field(QStringLiteral("GRUPOCONCEPTOID")).setValue(id.toLongLong());
    }
    if (ds.field(QStringLiteral("RETTIPO")).asString().trimmed() == QLatin1String("I") && !cajaConc("Edctaretiva").isEmpty())
        cuentaConc(ds, "CTAIVARSIMP", "Edctaretiva",
                   QStringLiteral("Cuenta de Retención de IVA Régimen Simplificado NO EXISTE!!!"));
    else
        ds.field(QStringLiteral("CTAIVARSIMP")).clear();
    ext.conDocInt = extensionConc("EdCptoGenDocInt",
                                  QStringLiteral("Concepto Para generar Documento de Interés NO EXISTE!!!"));
    {
        const QString porc = cajaConc("EdPorcDocInt");
        db::DataField& f = ds.field(QStringLiteral("PORCDOCINT"));
        if (porc.isEmpty()) {
            f.clear();
        } else {
            bool ok = false;
            const double v = QString(porc).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
            if (!ok)
                rechazarConc("EdPorcDocInt", QStringLiteral("El porcentaje para generación de Documento de Interés no es válido"));
            f.setValue(v);
        }
    }
    cuentaConc(ds, "CTACARTERA", "EdCtaCartera", QStringLiteral("Cuenta NO EXISTE!!!"));
    if (GlobalC().LeerVariable(QStringLiteral("GCHKDISTRIBUIRCONCXBCO_SP")).trimmed() == QLatin1String("S")) {
        for (auto [campo, control] : {std::pair{"BCOID", "EdBanco1"}, std::pair{"BCOID2", "EdBanco2"}}) {
            const QString codigo = cajaConc(control);
            const QString id = codigo.isEmpty() ? QString() : idConc(codigo, "BANCO", "BCOID");
            db::DataField& f = ds.field(QLatin1String(campo));
            if (id.isEmpty())
                f.clear();
            else
                f.setValue(id.toLongLong());
        }
    }
    resolverConc(ds, "TIPOFUENTEID", "EdTipoFuente", "TIPOFUENTE", "TIPOFUENTEID", "CODIGO",
                 QStringLiteral("Tipo de Retencion Fuente NO EXISTE!!!"));
    resolverConc(ds, "TIPOICA2ID", "EdCodigoica", "TIPOICA2", "TIPOICA2ID", "CODICA",
                 QStringLiteral("Tipo de ICA NO EXISTE!!!"));
    resolverConc(ds, "TIPOCREEID", "EdAutoCree", "TIPOCREE", "TIPOCREEID", "CODCREE",
                 QStringLiteral("Tipo de CREE NO EXISTE!!!"));
    car.Extension = ext;
}

// A new concept and its extension row in one transaction; the new CONCID comes back from the
// insert itself. Then the list shows the new concept and the form is refreshed.
void insertarConcepto(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    g.LimpiarCamposTexto(ds);
    QStringList columnas, marcas;
    QVariantList valores;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const db::DataField& f = ds.field(i);
        if (f.def().calculated || f.name().compare(QLatin1String("CONCID"), Qt::CaseInsensitive) == 0
            || !TGlobalC::IdentificadorValido(f.name()) || f.isNull())
            continue;
        columnas << f.name();
        marcas << QStringLiteral(":P%1").arg(valores.size());
        valores << f.value();
    }
    const QString codigo = ds.field(QStringLiteral("CODIGO")).asString().trimmed();
    QVariant concid;
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    try {
        db::TransactionGuard tx(bd, g.TD1);
        q.setTransactionId(tx.id());
        q.setSql(QStringLiteral("INSERT INTO CONCEPTO (%1) VALUES (%2) RETURNING CONCID")
                     .arg(columnas.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(QStringLiteral("P%1").arg(i), valores[i]);
        q.execute();
        concid = q.field(0).value();
        q.reset();
        cartera::EscribirExtension(concid, DatosCar().Extension);
        tx.commit();
    } catch (const db::Error& e) {
        dialogs::current().error(QStringLiteral("Advertencia al Insertar. No se pudo Insertar Registro por Validación "
                                                "Interna de Base de Datos.") + e.message());
        patron::enfocar(formaConc(), QStringLiteral("EdCampo1"));
        throw db::Abort();
    }
    g.GrabarLogAudi(QStringLiteral("133"), QStringLiteral("Grabar Concepto No. ") + codigo);
    ds.cancel();
    ds.close();
    ds.clearParams();
    ds.setCommandText(QStringLiteral("SELECT * FROM CONCEPTO WHERE CONCID = :LLAVE1"));
    ds.setParam(QStringLiteral("LLAVE1"), concid);
    ds.open();
    patron::actualizarForma(formaConc(), QStringLiteral("Actualizalockup"));
    throw db::Abort();
}

} // namespace

void cartera::EscribirExtension(const QVariant& concid, const TDatosCar::ExtensionConcepto& e)
{
    db::Database& bd = DatosC().BDActual;
    const QVariantList valores{e.concMora, e.matId, e.concRefinan, e.conDocInt, concid};
    const long long n = bd.execute(QStringLiteral("UPDATE CONCEPTOSELF SET CONCMORA = ?, MATID = ?, CONCREFINAN = ?, "
                                                  "CONDOCINT = ? WHERE CONCID = ?"),
                                   valores);
    if (n == 0)
        bd.execute(QStringLiteral("INSERT INTO CONCEPTOSELF (CONCMORA, MATID, CONCREFINAN, CONDOCINT, CONCID) "
                                  "VALUES (?, ?, ?, ?, ?)"),
                   valores);
}

void cartera::EnlazarConceptos(TDatosCar& d)
{
    db::DataSet& ds = d.TConcepto;
    patron::Descriptor desc;
    desc.forma = TDatosCar::FormaConceptos;
    desc.controlCodigo = QStringLiteral("EdCampo1");
    desc.confirmarEliminar = QStringLiteral("Desea eliminar el Concepto?");
    desc.rechazoEliminarTabla = [](db::DataSet&, const QString& tabla) {
        return QStringLiteral("Concepto tiene movimiento") + tabla + QStringLiteral(". No se puede Eliminar!!!");
    };
    ds.beforePost = [desc](db::DataSet& ds) {
        verificarConcepto(ds);
        if (ds.state() == db::DataSetState::Insert)
            insertarConcepto(ds);
        patron::AntesDeGrabar(ds, desc);
    };
    // The change is applied; the extension row follows only a change the database accepted.
    ds.afterPost = [](db::DataSet& ds) {
        const QString codigo = ds.field(QStringLiteral("CODIGO")).asString();
        const QVariant concid = ds.field(QStringLiteral("CONCID")).value();
        if (ds.applyUpdates(-1) > 0) {
            ds.cancelUpdates();
            dialogs::current().message(QString::fromUtf8(patron::MensajeConflicto));
            ds.refresh();
            GlobalC().GrabarLogAudi(QStringLiteral("135"),
                                    QStringLiteral("El sistema canceló la edición del Concepto ") + codigo.trimmed());
            throw db::Abort();
        }
        cartera::EscribirExtension(concid, DatosCar().Extension);
        GlobalC().GrabarLogAudi(QStringLiteral("133"), QStringLiteral("Grabar Concepto No. ") + codigo);
    };
    ds.afterInsert = [](db::DataSet&) {
        auto* f = dynamic_cast<FormaCuentas*>(patron::forma(TDatosCar::FormaConceptos));
        if (f && !f->ListaVisible())
            GlobalC().GrabarLogAudi(QStringLiteral("131"), QStringLiteral("Insertar Concepto"));
    };
    ds.beforeEdit = [](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QStringLiteral("132"), QStringLiteral("Editar Concepto No. ") +
                                                           ds.field(QStringLiteral("CODIGO")).asString());
    };
    ds.beforeCancel = [](db::DataSet& ds) {
        if (ds.state() == db::DataSetState::Insert)
            GlobalC().GrabarLogAudi(QStringLiteral("135"), QStringLiteral("Cancelar Inserción de Concepto"));
        else if (ds.state() == db::DataSetState::Edit)
            GlobalC().GrabarLogAudi(QStringLiteral("135"), QStringLiteral("Cancelar Edición de Concepto No. ") +
                                                               ds.field(QStringLiteral("CODIGO")).asString().trimmed());
    };
    ds.beforeDelete = [desc](db::DataSet& ds) {
        patron::AntesDeEliminar(ds, desc);
        GlobalC().GrabarLogAudi(QStringLiteral("134"), QStringLiteral("Borrar Concepto No. ") +
                                                           ds.field(QStringLiteral("CODIGO")).asString().trimmed());
    };
    ds.afterDelete = [desc](db::DataSet& ds) { patron::DespuesDeEliminar(ds, desc); };
}
