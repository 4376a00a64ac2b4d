// Payment forms (TFormaPago) and the exchange rates of foreign-currency payment forms (TDeFPTasa).
#include "sales/U_DatosF.h"

#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

namespace {

const QString kFormaFormaPago = QStringLiteral("TFormaPago");
const QString kFormaTasa = QStringLiteral("TTasaCambio");

// The id of a code typed in a box: "" for an empty box (the field is cleared), the id when found;
// a code that does not exist is refused with `mensaje`.
void resolverCodigoFP(db::DataSet& ds, const QString& campo, const QString& control, const QString& tabla,
                      const QString& columnaId, const QString& columnaCodigo, const QString& mensaje)
{
    const QString codigo = patron::textoForma(kFormaFormaPago, control).trimmed();
    if (codigo.isEmpty()) {
        ds.field(campo).clear();
        return;
    }
    const QString id = GlobalC().ConsultarCampo(codigo, tabla, columnaId, columnaCodigo);
    if (id.isEmpty())
        docf::Rechazar(kFormaFormaPago, control, mensaje);
    ds.field(campo).setValue(id.toLongLong());
}

QString fechaTasa(db::DataSet& ds)
{
    return ds.field(QStringLiteral("FECHA")).asDate().toString(QStringLiteral("dd/MM/yyyy"));
}

QString codigoFormaPago()
{
    return DatosF().TFormaPago.isActive() ? DatosF().TFormaPago.field(QStringLiteral("CODIGO")).asString() : QString();
}

const patron::Descriptor& descFormaPago()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = kFormaFormaPago;
        x.camposLlave = 1;
        x.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Forma de Pago No. "), QStringLiteral("CODIGO"));
        x.trasInsertar = [](db::DataSet&) { patron::actualizarForma(kFormaFormaPago, QStringLiteral("Actualizalockup")); };
        x.confirmarEliminar = QStringLiteral("Eliminar Forma de Pago");
        x.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Forma Pago No. "), QStringLiteral("CODIGO"), true);
        x.rechazoEliminar = patron::fijo(QStringLiteral("Forma de Pago tiene movimiento. No se puede Eliminar!!!"));
        return x;
    }();
    return d;
}

const patron::Descriptor& descTasa()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = kFormaTasa;
        x.camposLlave = 0;
        x.auditoriaInsertar = [](db::DataSet& ds) {
            return QStringLiteral("Inserta Tasa de Cambio del ") + fechaTasa(ds) + QStringLiteral(" a Forma Pago No. ") +
                   codigoFormaPago();
        };
        x.confirmarEliminar = QStringLiteral("Eliminar Tasa de Cambio");
        x.auditoriaEliminar = [](db::DataSet& ds) {
            return QStringLiteral("Borra Tasa de Cambio del ") + fechaTasa(ds) + QStringLiteral(" a Forma Pago No. ") +
                   codigoFormaPago();
        };
        return x;
    }();
    return d;
}

} // namespace

void TDatosF::enlazarFormaPago()
{
    TFormaPago.setUpdateTable(QStringLiteral("FORMAPAGO"));
    {
        db::FieldDef f;
        f.name = QStringLiteral("nomtipo");
        f.type = db::FieldType::String;
        f.size = 18;
        f.calculated = true;
        TFormaPago.addField(f);
    }
    TFormaPago.onNewRecord = [this](db::DataSet& ds) { TFormaPagoNewRecord(ds); };
    TFormaPago.beforePost = [this](db::DataSet& ds) { TFormaPagoBeforePost(ds); };
    TFormaPago.afterPost = [this](db::DataSet& ds) { TFormaPagoAfterPost(ds); };
    TFormaPago.beforeDelete = [](db::DataSet& ds) { patron::AntesDeEliminar(ds, descFormaPago()); };
    TFormaPago.afterDelete = [](db::DataSet& ds) { patron::DespuesDeEliminar(ds, descFormaPago()); };
    TFormaPago.onCalcFields = [this](db::DataSet& ds) { TFormaPagoCalcFields(ds); };

    TDeFPTasa.setCommandText(QStringLiteral("DEFPTASA"));
    TDeFPTasa.setMaster(&TFormaPago, QStringLiteral("FORMAPAGOID"), QStringLiteral("FORMAPAGOID"));
    TDeFPTasa.setIndexFieldNames(QStringLiteral("FORMAPAGOID"));
    TDeFPTasa.beforePost = [this](db::DataSet& ds) { TDeFPTasaBeforePost(ds); };
    TDeFPTasa.afterPost = [this](db::DataSet& ds) { TDeFPTasaAfterPost(ds); };
    TDeFPTasa.beforeDelete = [](db::DataSet& ds) { patron::AntesDeEliminar(ds, descTasa()); };
    TDeFPTasa.afterDelete = [](db::DataSet& ds) {
        docf::Documento d;
        d.forma = kFormaTasa;
        docf::AplicarLinea(ds, d, docf::FallaLinea::Estandar);
    };
}

void TDatosF::TFormaPagoNewRecord(db::DataSet& ds)
{
    ds.field(QStringLiteral("TIPO")).setValue(QStringLiteral("1"));
    ds.field(QStringLiteral("MONEDAEXT")).setValue(QStringLiteral("N"));
}

void TDatosF::TFormaPagoBeforePost(db::DataSet& ds)
{
    const QString& f = kFormaFormaPago;
    patron::FormaDuena* forma = patron::forma(f);
    auto marcado = [&](const char* control) { return forma && forma->Marcado(QString::fromLatin1(control)); };
    if (ds.field(QStringLiteral("CODIGO")).asString().trimmed().isEmpty())
        docf::Rechazar(f, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Código a la Forma de Pago"));
    if (ds.field(QStringLiteral("DESCRIP")).asString().trimmed().isEmpty())
        docf::Rechazar(f, QStringLiteral("EdDescrip"), QStringLiteral("Debe asignar una Descripción a la Forma de Pago"));
    const QString banco = patron::textoForma(f, QStringLiteral("EdBanco"));
    if ((marcado("rdContado") || marcado("rdTarjCred")) && banco.trimmed().isEmpty())
        docf::Rechazar(f, QStringLiteral("EdBanco"), QStringLiteral("Debe Asignar Banco a esta Forma Pago!!!"));
    resolverCodigoFP(ds, QStringLiteral("BCOID"), QStringLiteral("EdBanco"), QStringLiteral("BANCO"), QStringLiteral("BCOID"),
                     QStringLiteral("CODIGO"), QStringLiteral("Banco NO EXISTE!!!"));
    resolverCodigoFP(ds, QStringLiteral("CONCID"), QStringLiteral("EdConcepto"), QStringLiteral("CONCEPTO"),
                     QStringLiteral("CONCID"), QStringLiteral("CODIGO"), QStringLiteral("Concepto NO EXISTE!!!"));
    resolverCodigoFP(ds, QStringLiteral("CONEXPORTA"), QStringLiteral("edconexporta"), QStringLiteral("CONCEPTO"),
                     QStringLiteral("CONCID"), QStringLiteral("CODIGO"), QStringLiteral("Concepto NO EXISTE!!!"));
    // The credit's third party: an unknown NIT keeps the previous one, without a message.
    const QString nit = patron::textoForma(f, QStringLiteral("EdNitTer")).trimmed();
    if (nit.isEmpty()) {
        ds.field(QStringLiteral("TERID")).clear();
    } else {
        const QString terid = GlobalC().ConsultarCampo(nit, QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                                       QStringLiteral("NIT"));
        if (!terid.isEmpty())
            ds.field(QStringLiteral("TERID")).setValue(terid.toLongLong());
    }
    resolverCodigoFP(ds, QStringLiteral("MEDIOPAGOID"), QStringLiteral("EdMedioPago"), QStringLiteral("MEDIOPAGO"),
                     QStringLiteral("MEDIOPAGOID"), QStringLiteral("CODIGO"), QStringLiteral("Medio de Pago NO EXISTE!!!"));
    QString codigo = patron::textoForma(f, QStringLiteral("EdCampo1"));
    if (codigo.isEmpty())
        codigo = ds.field(QStringLiteral("CODIGO")).asString();
    if (codigo.startsWith(QLatin1String("CIA")))
        ds.field(QStringLiteral("TIPO")).setValue(QStringLiteral("8"));
    if (marcado("rdanticipos")) {
        if (!codigo.startsWith(QLatin1String("CIA")) && !codigo.startsWith(QLatin1String("CEA"))) {
            dialogs::current().warning(
                QStringLiteral("El código para este tipo de forma de pago debe comenzar con la palabra CIA "));
            throw db::Abort();
        }
        if (codigo.mid(2, 4) != banco.mid(2, 4)) {
            dialogs::current().warning(
                QStringLiteral("El código del Banco debe contener el mismo terminal del código de la Forma de Pago"));
            throw db::Abort();
        }
    }
    patron::AntesDeGrabar(ds, descFormaPago());
}

void TDatosF::TFormaPagoAfterPost(db::DataSet& ds)
{
    const QString codigo = ds.field(QStringLiteral("CODIGO")).asString();
    docf::Documento d;
    d.forma = kFormaFormaPago;
    docf::AplicarLinea(ds, d, docf::FallaLinea::MensajeAntes);
    GlobalC().GrabarLogAudi(QStringLiteral("Edita Forma Pago No. ") + codigo);
}

void TDatosF::TFormaPagoCalcFields(db::DataSet& ds)
{
    try {
        patron::FormaDuena* f = patron::forma(kFormaFormaPago);
        if (!f || !f->Visible(QString()) || !f->Visible(QStringLiteral("DBGdDatos")))
            return;
        if (ds.field(QStringLiteral("FORMAPAGOID")).isNull())
            return;
        static const char* const kTipos[] = {"CONTADO", "CREDITO", "TARJETA DE CREDITO", "CHEQUES",
                                             "BONOS",   "VALES",   "OTROS",              "ANTICIPOS"};
        const int tipo = ds.field(QStringLiteral("TIPO")).asString().trimmed().toInt();
        if (tipo >= 1 && tipo <= 8)
            ds.field(QStringLiteral("nomtipo")).setValue(QString::fromLatin1(kTipos[tipo - 1]));
    } catch (...) {
    }
}

void TDatosF::TDeFPTasaBeforePost(db::DataSet& ds)
{
    if (ds.field(QStringLiteral("FECHA")).isNull())
        docf::Rechazar(kFormaTasa, QStringLiteral("EdCampo1"), QStringLiteral("Debe ingresar la fecha de la tasa de cambio"));
    if (ds.field(QStringLiteral("FACTORCONV")).isNull())
        docf::Rechazar(kFormaTasa, QStringLiteral("DBFactorConv"), QStringLiteral("Debe ingresar la tasa de cambio"));
    patron::AntesDeGrabar(ds, descTasa());
}

void TDatosF::TDeFPTasaAfterPost(db::DataSet& ds)
{
    const QString texto = QStringLiteral("Edita Tasa de Cambio del ") + fechaTasa(ds) + QStringLiteral(" a Forma Pago No. ") +
                          codigoFormaPago();
    docf::Documento d;
    d.forma = kFormaTasa;
    docf::AplicarLinea(ds, d, docf::FallaLinea::MensajeAntes);
    GlobalC().GrabarLogAudi(texto);
}
