// Petty-cash entries and exits (TCajaMenor): checked against the form's boxes, written by statement
// with the "CM" counter, the value converted at the payment form's exchange rate.
#include "sales/U_DatosF.h"

#include "sales/U_DatosFAux.h"
#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

namespace {

const QString& formaCajaMenor()
{
    static const QString f = QStringLiteral("TCajaMenor");
    return f;
}

QString cajaCajaMenor(const char* control)
{
    return patron::textoForma(formaCajaMenor(), QString::fromLatin1(control));
}

[[noreturn]] void rechazarCajaMenor(const char* control, const QString& mensaje)
{
    docf::Rechazar(formaCajaMenor(), QString::fromLatin1(control), mensaje);
}

} // namespace

const char* const TDatosF::ConsultaCajaMenor =
    "SELECT c.*,p.codigo,p.descrip FROM cajamenor c, concepto p where c.concid=p.concid ";

bool TDatosF::ValorTecleadoCajaMenor(const QString& texto, double& valor)
{
    QString t = texto;
    t.remove(QLatin1Char(','));
    bool ok = false;
    valor = t.trimmed().toDouble(&ok);
    return ok;
}

double TDatosF::ValorMonedaCajaMenor(double tasa, double valor)
{
    // Whole units, halves to the even neighbour.
    return TDatosFAux::RedondearPar(tasa * valor);
}

bool TDatosF::SaldoPedidoAlcanza(double saldo, double valor)
{
    return TDatosFAux::Redondear(2, saldo - valor) >= 0;
}

void TDatosF::enlazarCajaMenor()
{
    TCajaMenor.setUpdateTable(QStringLiteral("CAJAMENOR"));
    docf::CampoCalculado(TCajaMenor, "nomcliente", db::FieldType::String, 120);
    docf::CampoCalculado(TCajaMenor, "nitcliente", db::FieldType::String, 20);
    TCajaMenor.onNewRecord = [](db::DataSet& ds) {
        ds.field(QStringLiteral("CODPREFIJO")).setValue(docf::PrefijoUsuario(GlobalC().TextoCargado(QStringLiteral("GPREFIJO"))));
    };
    TCajaMenor.beforeEdit = [](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QStringLiteral("Edita E/S Caja Menor No. ") + ds.field(QStringLiteral("CODPREFIJO")).asString() +
                                ds.field(QStringLiteral("NUMERO")).asString());
    };
    TCajaMenor.beforePost = [this](db::DataSet& ds) { TCajaMenorBeforePost(ds); };
    TCajaMenor.afterPost = [](db::DataSet& ds) { GlobalC().ActualizarRegistro(ds); };
    TCajaMenor.beforeDelete = [this](db::DataSet& ds) { TCajaMenorBeforeDelete(ds); };
    TCajaMenor.onCalcFields = [](db::DataSet& ds) {
        const QString terid = ds.field(QStringLiteral("TERID")).asString();
        TGlobalC& g = GlobalC();
        ds.field(QStringLiteral("nomcliente"))
            .setValue(terid.isEmpty() ? QString()
                                      : g.ConsultarCampo(terid, QStringLiteral("TERCEROS"), QStringLiteral("NOMBRE"),
                                                         QStringLiteral("TERID")));
        ds.field(QStringLiteral("nitcliente"))
            .setValue(terid.isEmpty() ? QString()
                                      : g.ConsultarCampo(terid, QStringLiteral("TERCEROS"), QStringLiteral("NIT"),
                                                         QStringLiteral("TERID")));
    };
}

void TDatosF::TCajaMenorBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    auto campo = [&](const char* c) -> db::DataField& { return ds.field(QString::fromLatin1(c)); };

    // 1-3. Prefix and the user's prefix rights.
    const QString prefijo = campo("CODPREFIJO").asString().trimmed();
    if (prefijo.isEmpty())
        rechazarCajaMenor("EdCodPrefijo", QStringLiteral("Debe asignar un Prefijo "));
    if (!g.ExisteRegistro(prefijo, QStringLiteral("PREFIJO"), QStringLiteral("CODPREFIJO")))
        rechazarCajaMenor("EdCodPrefijo", QStringLiteral("Prefijo NO VALIDO!!!"));
    const QString noPermitido = QStringLiteral("El Préfijo ") + prefijo + QStringLiteral(" No es permitido para el Usuario");
    if (!g.PrefijosPermitidos.trimmed().isEmpty()) {
        if (!g.PrefijoPermitido(prefijo)) {
            dialogs::current().warning(QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"));
            throw db::Abort();
        }
    } else if (!g.TextoCargado(QStringLiteral("GFILPREFIJOS")).isEmpty() &&
               !g.PrefijoEnCadena(g.TextoCargado(QStringLiteral("GCADPREFIJOS")), prefijo)) {
        rechazarCajaMenor("EdCodPrefijo", noPermitido);
    }
    if (!g.TextoCargado(QStringLiteral("GFILEXCPREFACT")).isEmpty() &&
        g.PrefijoExceptuado(g.TextoCargado(QStringLiteral("GCADEXCPREFACT")), prefijo))
        rechazarCajaMenor("EdCodPrefijo", noPermitido);
    // 4-8. Number, concept, branch, third party, value typed.
    const QString numero = campo("NUMERO").asString();
    if (numero.trimmed().isEmpty())
        rechazarCajaMenor("EdCampo1", QStringLiteral("Debe asignar un Numero "));
    const QString concepto = cajaCajaMenor("Edconcepto").trimmed();
    if (concepto.isEmpty())
        rechazarCajaMenor("Edconcepto", QStringLiteral("Debe asignar un Concepto"));
    const QString concid = g.ConsultarCampo(concepto, QStringLiteral("CONCEPTO"), QStringLiteral("CONCID"), QStringLiteral("CODIGO"));
    if (concid.isEmpty())
        rechazarCajaMenor("Edconcepto", QStringLiteral("Concepto No Existe"));
    campo("CONCID").setValue(concid.toLongLong());
    campo("SUCID").setValue(g.SucursalActual);
    const QString nit = cajaCajaMenor("EdNitTer").trimmed();
    if (nit.isEmpty())
        rechazarCajaMenor("EdNitTer", QStringLiteral("Debe asignar un Tercero"));
    const QString terid = g.ConsultarCampo(nit, QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
    if (terid.isEmpty())
        rechazarCajaMenor("EdNitTer", QStringLiteral("Tercero No Existe"));
    campo("TERID").setValue(terid.toLongLong());
    const QString valorTexto = cajaCajaMenor("EdValor");
    if (valorTexto.trimmed().isEmpty())
        rechazarCajaMenor("EdValor", QStringLiteral("Debe asignar un valor"));

    // 9. The sales order the money is for: posted, of this third party, not wholly invoiced.
    const QString prefPedido = cajaCajaMenor("Edprefijo").trimmed();
    const QString numPedido = cajaCajaMenor("EdNumero").trimmed();
    long long pedido = 0;
    if (prefPedido.isEmpty() && numPedido.isEmpty()) {
        campo("KARDEXID").clear();
    } else {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT FIRST 1 K.KARDEXID FROM KARDEX K WHERE K.SUCID = :S AND K.CODCOMP = 'PV' "
                                "AND K.FECASENTAD IS NOT NULL AND K.CODPREFIJO = :P AND K.NUMERO = :N AND K.CLIENTE = :T "
                                "AND EXISTS (SELECT 1 FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                "WHERE D.KARDEXID = K.KARDEXID AND COALESCE(D.CANMAT, 0) - COALESCE(D.REMTOTFAC, 0) > 0)"));
        q.setParam(QStringLiteral("S"), g.SucursalActual);
        q.setParam(QStringLiteral("P"), prefPedido);
        q.setParam(QStringLiteral("N"), numPedido);
        q.setParam(QStringLiteral("T"), terid.toLongLong());
        q.open();
        if (q.eof())
            rechazarCajaMenor("EdNumero",
                              QStringLiteral("No existe este pedido o No corresponde al tercero o el PV ya está facturado"));
        pedido = q.field(0).asInt64();
        campo("KARDEXID").setValue(pedido);
    }
    // 10. Cost centre.
    QString centro = cajaCajaMenor("EdCentro").trimmed();
    if (centro.isEmpty()) {
        centro = QStringLiteral("00");
        patron::ponerTexto(formaCajaMenor(), QStringLiteral("EdCentro"), centro);
    }
    if (g.BanderaCargada(QStringLiteral("GMANCEN"))) {
        const QString cenid = g.ConsultarCampo(centro, QStringLiteral("CENTROS"), QStringLiteral("CENID"), QStringLiteral("NRO"));
        if (cenid.isEmpty())
            rechazarCajaMenor("EdCentro", QStringLiteral("Centro  No. ") + centro + QStringLiteral(" no existe"));
        campo("CENID").setValue(cenid.toLongLong());
    }
    // 11. The value as typed: "," are thousands separators, "." the decimal point.
    double valor = 0;
    if (!ValorTecleadoCajaMenor(valorTexto, valor))
        rechazarCajaMenor("EdValor", QStringLiteral("Valor inválido"));
    // 12-13. Payment form and, for a foreign currency, its rate of the day.
    QString formaPago = cajaCajaMenor("EdFormapago").trimmed();
    if (formaPago.isEmpty()) {
        formaPago = QStringLiteral("00");
        patron::ponerTexto(formaCajaMenor(), QStringLiteral("EdFormapago"), formaPago);
    }
    const QString formapagoid =
        g.ConsultarCampo(formaPago, QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"), QStringLiteral("CODIGO"));
    if (formapagoid.isEmpty())
        rechazarCajaMenor("EdFormapago", QStringLiteral("Forma de Pago NO Existe!"));
    campo("FORMAPAGOID").setValue(formapagoid.toLongLong());
    if (g.ConsultarCampo(formapagoid, QStringLiteral("FORMAPAGO"), QStringLiteral("MONEDAEXT"), QStringLiteral("FORMAPAGOID"))
            .trimmed() == QLatin1String("S")) {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT FIRST 1 FACTORCONV FROM DEFPTASA WHERE FORMAPAGOID = :F AND FECHA = :D"));
        q.setParam(QStringLiteral("F"), formapagoid.toLongLong());
        q.setParam(QStringLiteral("D"), campo("FECHA").value());
        q.open();
        double tasa = 0;
        if (!q.eof()) {
            tasa = q.field(0).asFloat();
        } else {
            q.close();
            const QString falta = QStringLiteral("Debe Ingresar la Tasa de Cambio a la Forma de Pago");
            if (!dialogs::current().confirm(
                    QStringLiteral("No existe tasa de cambio para la fecha de la E/S CajaMenor. Desea agregarla?"), true))
                rechazarCajaMenor("EdFormapago", falta);
            const std::optional<QString> r =
                dialogs::current().input(QStringLiteral("Agregar Tasa de Cambio"), QStringLiteral("Digite la Tasa de Cambio"));
            if (!r || r->trimmed().isEmpty())
                rechazarCajaMenor("EdFormapago", falta);
            bool ok = false;
            tasa = r->trimmed().toDouble(&ok);
            if (!ok)
                rechazarCajaMenor("EdFormapago", QStringLiteral("Factor de Conversión inválido"));
            bd.execute(QStringLiteral("INSERT INTO DEFPTASA (FORMAPAGOID, FECHA, FACTORCONV) VALUES (?, ?, ?)"),
                       {formapagoid.toLongLong(), campo("FECHA").value(), tasa});
        }
        campo("FACTORCONV").setValue(tasa);
        campo("VALOR").setValue(ValorMonedaCajaMenor(tasa, valor));
    } else {
        campo("VALOR").setValue(valor);
    }
    // 14. The order's open balance covers the value, to the cent.
    if (pedido) {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT COALESCE(TOTAL, 0) + COALESCE(AJUSTENETO, 0) - (COALESCE(ANTICIPO, 0) + "
                                "COALESCE(ANTICIPOADIC, 0)) FROM KARDEX WHERE KARDEXID = :K"));
        q.setParam(QStringLiteral("K"), pedido);
        q.open();
        if (!SaldoPedidoAlcanza(q.field(0).asFloat(), campo("VALOR").asFloat()))
            rechazarCajaMenor("EdValor", QStringLiteral("Valor Mayor que el Saldo del Pedido"));
    }

    if (ds.state() != db::DataSetState::Insert) {
        g.LimpiarCamposTexto(ds);
        return;
    }
    // 15. The new movement and the counter, together.
    try {
        db::TransactionGuard tx(bd, g.TD1);
        if (g.InsertarRegistroFiltrado(ds, QStringLiteral("c"), QLatin1String(ConsultaCajaMenor), 2)) {
            g.GrabarLogAudi(QStringLiteral("Insertar E/S Caja Menor No. ") + prefijo + numero);
            if (g.SiguienteConsecutivo(QStringLiteral("CM"), prefijo) <= numero) {
                db::Query q(&bd);
                q.setSql(QStringLiteral("UPDATE CONSECUTIVO SET CONSECUTIVO = :N WHERE SUCID = :S AND CODCOMP = 'CM' "
                                        "AND CODPREFIJO = :P"));
                q.setParam(QStringLiteral("N"), numero);
                q.setParam(QStringLiteral("S"), g.SucursalActual);
                q.setParam(QStringLiteral("P"), prefijo);
                q.execute();
            }
            tx.commit();
            patron::actualizarForma(formaCajaMenor(), QStringLiteral("ActualizaLookup"));
        }
    } catch (const db::Error& e) {
        dialogs::current().error(e.message());
    }
    throw db::Abort();
}

void TDatosF::TCajaMenorBeforeDelete(db::DataSet& ds)
{
    if (dialogs::current().confirm(QStringLiteral("Eliminar Registro"))) {
        db::Database& bd = DatosC().BDActual;
        try {
            db::TransactionGuard tx(bd, GlobalC().TD1);
            db::Query q(&bd);
            q.setSql(QStringLiteral("DELETE FROM CAJAMENOR WHERE CAJAMENORID = :C"));
            q.setParam(QStringLiteral("C"), ds.field(QStringLiteral("CAJAMENORID")).asInt64());
            q.execute();
            GlobalC().GrabarLogAudi(QStringLiteral("Borra E/S Caja Menor No. ") + ds.field(QStringLiteral("CODPREFIJO")).asString() +
                                    ds.field(QStringLiteral("NUMERO")).asString());
            tx.commit();
        } catch (const db::Error& e) {
            ds.cancelUpdates();
            dialogs::current().warning(QStringLiteral("Ocurrió la siguiente advertencia al eliminar el registro: ") + e.message());
        }
        patron::presionarNavegador(formaCajaMenor(), QStringLiteral("DBNavigator"), QStringLiteral("Refresh"));
        ds.refresh();
    }
    patron::enfocar(formaCajaMenor());
    throw db::Abort();
}
