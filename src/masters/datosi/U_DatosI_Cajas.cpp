#include "masters/datosi/U_DatosI.h"
#include "masters/datosi/U_DatosI_Reglas.h"

#include "sales/U_DatosF.h"
#include "sales/U_DatosFAux.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

namespace {

const QString kFormaCajas = QStringLiteral("TCajas");
const QString kFormaDescDias = QStringLiteral("TDescDias");
const QString kFormaDevComprasFP = QStringLiteral("TDevolucionesCompras");

[[noreturn]] void rechazarCaja(const QString& forma, const QString& control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(forma, control);
    throw db::Abort();
}

bool vacioCaja(db::DataSet& ds, const char* campo)
{
    const db::DataField& f = ds.field(QLatin1String(campo));
    return f.isNull() || f.asString().trimmed().isEmpty();
}

void enlazarCajas(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TCajas"));
    d.forma = kFormaCajas;
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.confirmarEliminar = QStringLiteral("Eliminar Caja");
    d.trasEliminar = patron::TrasEliminar::MensajeSimple;
    d.verificarGrabar = [](db::DataSet& ds) {
        if (vacioCaja(ds, "CODIGO"))
            rechazarCaja(kFormaCajas, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Código a la Caja"));
        if (vacioCaja(ds, "RUTA"))
            rechazarCaja(kFormaCajas, QStringLiteral("EdRuta"), QStringLiteral("Debe asignar una Ruta a la Caja"));
        const patron::FormaDuena* f = patron::forma(kFormaCajas);
        ds.field(QStringLiteral("INACTIVA"))
            .setValue(f && f->Marcado(QStringLiteral("chkinactiva")) ? QStringLiteral("S") : QStringLiteral("N"));
    };
    patron::Enlazar(ds, d);
}

patron::Accion auditarDescDias(const char* operacion, const char* prefijo)
{
    return [operacion, prefijo](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QLatin1String(operacion), QString::fromUtf8(prefijo) +
                                                             ds.field(QStringLiteral("DIAS")).asString() +
                                                             QStringLiteral(" - ") + ds.field(QStringLiteral("PORC")).asString());
    };
}

void enlazarDescuentoDia(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TDescuentoDia"));
    d.forma = kFormaDescDias;
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.trasAplicar = auditarDescDias("BN2", "Editar Descuento por Días ");
    d.confirmarEliminar = QStringLiteral("Eliminar Descuento por Días");
    d.verificarEliminar = auditarDescDias("BN4", "Borrar Descuento por Días ");
    d.trasEliminar = patron::TrasEliminar::MensajeSimple;
    d.verificarGrabar = [](db::DataSet& ds) {
        if (ds.field(QStringLiteral("DIAS")).isNull())
            rechazarCaja(kFormaDescDias, QStringLiteral("EdCampo1"), QStringLiteral("Debe ingresar la cantidad de Días"));
        if (ds.field(QStringLiteral("PORC")).isNull())
            rechazarCaja(kFormaDescDias, QStringLiteral("DBdescuento"), QStringLiteral("Debe ingresar el Descuento"));
    };
    patron::Enlazar(ds, d);
}

// ------------------------------------------------------------------ purchase-return payment lines

db::DataSet* devolucionFP()
{
    return hasDatosF() ? &DatosF().TDevCompras : nullptr;
}

// The return's prefix and number as the audit lines show them.
QString documentoDevFP()
{
    db::DataSet* h = devolucionFP();
    if (!h || !h->isActive())
        return QString();
    return h->field(QStringLiteral("CODPREFIJO")).asString() + h->field(QStringLiteral("NUMERO")).asString();
}

// A typed amount: thousands separators "," dropped, "." the decimal point.
bool leerValorDevFP(QString texto, double* valor)
{
    texto.remove(QLatin1Char(','));
    bool ok = false;
    *valor = texto.trimmed().toDouble(&ok);
    return ok;
}

// The return's lines may not change once it is posted (its stamp read afresh).
bool devolucionAsentadaFP(db::DataSet& ds)
{
    QString kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
    if (kardexid.isEmpty())
        if (db::DataSet* h = devolucionFP(); h && h->isActive())
            kardexid = h->field(QStringLiteral("KARDEXID")).asString();
    if (kardexid.isEmpty())
        return false;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT FECASENTAD FROM KARDEX WHERE KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid.toLongLong());
    q.open();
    return !q.eof() && !q.field(0).isNull();
}

const QString kDevFPAsentada = QStringLiteral("Devolución asentada. No se puede modificar");

void verificarDevComprasFP(db::DataSet& ds)
{
    const QString& f = kFormaDevComprasFP;
    const QString ctlFP = QStringLiteral("EdFormaPago");
    if (devolucionAsentadaFP(ds))
        rechazarCaja(f, QString(), kDevFPAsentada);
    // 1-2. The payment form's code.
    const QString codigo = patron::textoForma(f, ctlFP);
    const QString recortado = codigo.trimmed();
    if (recortado.isEmpty())
        rechazarCaja(f, ctlFP, QStringLiteral("Debe Ingresar la Forma de Pago"));
    if (recortado.startsWith(QLatin1String("CEA")) || codigo == QLatin1String("CND"))
        rechazarCaja(f, ctlFP, QStringLiteral("Forma de Pago no Valida para Facturas de Venta"));
    // 3-4. Value and third party typed.
    const QString textoValor = patron::textoForma(f, QStringLiteral("EdValor"));
    if (textoValor.trimmed().isEmpty())
        rechazarCaja(f, QStringLiteral("EdValor"), QStringLiteral("Debe Ingresar el valor de la Forma de Pago"));
    double valor = 0;
    if (!leerValorDevFP(textoValor, &valor))
        rechazarCaja(f, QStringLiteral("EdValor"), QStringLiteral("Valor inválido"));
    const QString nit = patron::textoForma(f, QStringLiteral("EdTerFP")).trimmed();
    if (nit.isEmpty())
        rechazarCaja(f, QStringLiteral("EdTerFP"), QStringLiteral("Debe ingresar el tercero de la forma de pago"));
    // 5. The payment form.
    db::Database& bd = DatosC().BDActual;
    db::Query fp(&bd);
    fp.setSql(QStringLiteral("SELECT FORMAPAGOID, MONEDAEXT FROM FORMAPAGO WHERE CODIGO = :C"));
    fp.setParam(QStringLiteral("C"), recortado);
    fp.open();
    if (fp.eof())
        rechazarCaja(f, ctlFP, QStringLiteral("Forma de Pago NO Existe!"));
    const long long formapagoid = fp.field(0).asInt64();
    const bool extranjera = fp.field(1).asString().trimmed() == QLatin1String("S");
    fp.close();
    ds.field(QStringLiteral("FORMAPAGOID")).setValue(formapagoid);
    // 6. The amount in local currency; a foreign one at the rate of the return's date.
    if (extranjera) {
        db::DataSet* h = devolucionFP();
        const QDate dia = h && h->isActive() ? h->field(QStringLiteral("FECHA")).asDate() : QDate::currentDate();
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT FACTORCONV FROM DEFPTASA WHERE FORMAPAGOID = :F AND FECHA >= :D AND FECHA < :D1"));
        q.setParam(QStringLiteral("F"), formapagoid);
        q.setParam(QStringLiteral("D"), QDateTime(dia, QTime(0, 0)));
        q.setParam(QStringLiteral("D1"), QDateTime(dia.addDays(1), QTime(0, 0)));
        q.open();
        double factor = 0;
        if (!q.eof()) {
            factor = q.field(0).asFloat();
            q.close();
        } else {
            q.close();
            const QString falta = QStringLiteral("Debe Ingresar la Tasa de Cambio a la Forma de Pago");
            if (!dialogs::current().confirm(
                    QStringLiteral("No existe tasa de cambio para la fecha de la factura. Desea agregarla?"), true))
                rechazarCaja(f, ctlFP, falta);
            const auto respuesta =
                dialogs::current().input(QStringLiteral("Agregar Tasa de Cambio"), QStringLiteral("Digite la Tasa de Cambio"));
            const QString tasa = respuesta ? respuesta->trimmed() : QString();
            if (tasa.isEmpty())
                rechazarCaja(f, ctlFP, falta);
            bool ok = false;
            factor = tasa.toDouble(&ok);
            if (!ok)
                rechazarCaja(f, ctlFP, QStringLiteral("Factor de Conversión inválido"));
            // The rate stays even when this line's save is abandoned later.
            db::Query ins(&bd);
            ins.setSql(QStringLiteral("INSERT INTO DEFPTASA (FORMAPAGOID, FECHA, FACTORCONV) VALUES (:F, :D, :T)"));
            ins.setParam(QStringLiteral("F"), formapagoid);
            ins.setParam(QStringLiteral("D"), QDateTime(dia, QTime(0, 0)));
            ins.setParam(QStringLiteral("T"), factor);
            ins.execute();
        }
        ds.field(QStringLiteral("FACTORCONV")).setValue(factor);
        ds.field(QStringLiteral("VALOR")).setValue(TDatosFAux::RedondearPar(factor * valor));
    } else {
        ds.field(QStringLiteral("VALOR")).setValue(valor);
    }
    // 7. The payment's third party.
    const QString terid = GlobalC().ConsultarCampo(nit, QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
    if (terid.isEmpty())
        rechazarCaja(f, QStringLiteral("EdTerFP"), QStringLiteral("Tercero No Existe!"));
    ds.field(QStringLiteral("TERID")).setValue(terid.toLongLong());
    // A new line belongs to the current return.
    if (ds.state() == db::DataSetState::Insert && ds.field(QStringLiteral("KARDEXID")).isNull())
        if (db::DataSet* h = devolucionFP(); h && h->isActive())
            ds.field(QStringLiteral("KARDEXID")).setValue(h->field(QStringLiteral("KARDEXID")).asInt64());
}

QString codigoFormaPagoFP(db::DataSet& ds)
{
    const QString typed = patron::textoForma(kFormaDevComprasFP, QStringLiteral("EdFormaPago")).trimmed();
    if (!typed.isEmpty())
        return typed;
    return GlobalC().ConsultarCampo(ds.field(QStringLiteral("FORMAPAGOID")).asString(), QStringLiteral("FORMAPAGO"),
                                    QStringLiteral("CODIGO"), QStringLiteral("FORMAPAGOID"))
        .trimmed();
}

patron::Accion auditarDevFP(const char* operacion, const char* accion)
{
    return [operacion, accion](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QLatin1String(operacion), QString::fromUtf8(accion) + codigoFormaPagoFP(ds) +
                                                             QStringLiteral(" en Devolución de Venta No. ") + documentoDevFP());
    };
}

void calcularDevComprasFP(db::DataSet& ds)
{
    const QString& f = kFormaDevComprasFP;
    if (!patron::formaVisible(f) || patron::formaVisible(f, QStringLiteral("DBGdDatos")))
        return;
    if (ds.field(QStringLiteral("FORMAPAGOID")).isNull())
        return;
    try {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT CODIGO, DESCRIP FROM FORMAPAGO WHERE FORMAPAGOID = :F"));
        q.setParam(QStringLiteral("F"), ds.field(QStringLiteral("FORMAPAGOID")).asInt64());
        q.open();
        if (!q.eof()) {
            ds.field(QStringLiteral("codigo")).setValue(q.field(0).asString());
            ds.field(QStringLiteral("descrip")).setValue(q.field(1).asString());
        }
        const double valor = ds.field(QStringLiteral("VALOR")).asFloat();
        const double factor = ds.field(QStringLiteral("FACTORCONV")).asFloat();
        ds.field(QStringLiteral("valorconv")).setValue(factor != 0 ? TDatosFAux::RedondearPar(valor / factor) : valor);
    } catch (const db::Error&) {
        // What the line shows beside its columns is not worth an error.
    }
}

void enlazarDevComprasFP(db::DataSet& ds)
{
    if (db::DataSet* h = devolucionFP()) {
        ds.setCommandText(QStringLiteral("DEKARDEXFP"));
        ds.setMaster(h, QStringLiteral("KARDEXID"), QStringLiteral("KARDEXID"));
    }
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TDDevComprasFP"));
    d.forma = kFormaDevComprasFP;
    d.controlCodigo = QStringLiteral("EdFormaPago");
    d.camposLlave = 0;
    d.trasInsertar = [](db::DataSet& ds) {
        auditarDevFP("641", "Insertar Forma de Pago ")(ds);
        patron::actualizarForma(kFormaDevComprasFP, QStringLiteral("ActualizalockupFPDevCompras"));
        patron::actualizarForma(kFormaDevComprasFP, QStringLiteral("MostrarTotalFP"));
    };
    d.trasAplicar = [](db::DataSet& ds) {
        auditarDevFP("642", "Editar Forma de Pago ")(ds);
        patron::actualizarForma(kFormaDevComprasFP, QStringLiteral("MostrarTotalFP"));
    };
    d.confirmarEliminar = QStringLiteral("Eliminar Forma de Pago de la Devolución de Venta");
    d.verificarEliminar = [](db::DataSet& ds) {
        if (devolucionAsentadaFP(ds))
            rechazarCaja(kFormaDevComprasFP, QString(), kDevFPAsentada);
        auditarDevFP("644", "Borrar Forma de Pago ")(ds);
    };
    d.trasEliminarExito = [](db::DataSet&) { patron::actualizarForma(kFormaDevComprasFP, QStringLiteral("MostrarTotalFP")); };
    d.verificarGrabar = verificarDevComprasFP;
    patron::Enlazar(ds, d);
    ds.onCalcFields = calcularDevComprasFP;
}

} // namespace

void enlazarDatosICajas(TDatosI& datos)
{
    enlazarCajas(datos.TCajas);
    enlazarDescuentoDia(datos.TDescuentoDia);
    enlazarDevComprasFP(datos.TDDevComprasFP);
}
