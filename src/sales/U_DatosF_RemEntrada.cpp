// Incoming remissions: headers (TRemEntrada, KARDEX rows of kind "RE"). Goods a supplier delivers
// ahead of (or instead of) the invoice; numbered in the posting transaction like the other documents.
#include "sales/U_DatosF.h"

#include "sales/U_DatosF_Numeracion.h"
#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace {

const docf::Documento& docRemEntrada()
{
    static const docf::Documento d = [] {
        docf::Documento x;
        x.forma = QStringLiteral("TRemEntrada");
        x.etiqueta = QStringLiteral("Remisión de Entrada");
        return x;
    }();
    return d;
}

QString reNit(const QString& terid)
{
    return GlobalC().ConsultarCampo(terid, QStringLiteral("TERCEROS"), QStringLiteral("NIT"), QStringLiteral("TERID"));
}

} // namespace

void TDatosF::enlazarRemEntrada()
{
    TRemEntrada.setUpdateTable(QStringLiteral("KARDEX"));
    TRemEntrada.onNewRecord = [this](db::DataSet& ds) { TRemEntradaNewRecord(ds); };
    TRemEntrada.beforeEdit = [this](db::DataSet& ds) { TRemEntradaBeforeEdit(ds); };
    TRemEntrada.beforePost = [this](db::DataSet& ds) { TRemEntradaBeforePost(ds); };
    TRemEntrada.afterPost = [this](db::DataSet& ds) { TRemEntradaAfterPost(ds); };
    TRemEntrada.beforeDelete = [this](db::DataSet& ds) { TRemEntradaBeforeDelete(ds); };
    TRemEntrada.afterScroll = [](db::DataSet&) { docf::EnfocarGrilla(docRemEntrada()); };
}

QString TDatosF::ConsultaRemEntrada()
{
    const QString condicion = CondicionRemEntrada ? CondicionRemEntrada()
                                                  : QStringLiteral(" k.SUCID = %1 AND k.CODCOMP = 'RE' ").arg(GlobalC().SucursalActual);
    return QStringLiteral("SELECT k.*,t.nit,t.nombre FROM kardex k, terceros t WHERE t.terid= k.cliente AND ") + condicion;
}

void TDatosF::TRemEntradaNewRecord(db::DataSet& ds)
{
    docf::ValoresNuevos v;
    v.codcomp = QStringLiteral("RE");
    v.prefijoPredeterminado = GlobalC().TextoCargado(QStringLiteral("GPREFIJORE"));
    v.ceros = {QStringLiteral("TOTAL"),     QStringLiteral("RETFTE"),     QStringLiteral("RETIVA"),
               QStringLiteral("RETICA"),    QStringLiteral("AJUSTEIVA"),  QStringLiteral("AJUSTENETO"),
               QStringLiteral("VRRCREE"),   QStringLiteral("RETCREE")};
    v.restablecerForma = true;
    v.cajasCero = {QStringLiteral("EdNitTer"), QStringLiteral("EdNitTer2"), QStringLiteral("EdBanco")};
    v.etiquetas = {QStringLiteral("lblNomTer"), QStringLiteral("lblNomTer2"), QStringLiteral("lblnombanco")};
    docf::NuevoEncabezado(ds, docRemEntrada(), v);
}

void TDatosF::TRemEntradaBeforeEdit(db::DataSet& ds)
{
    docf::GuardiaEdicion(ds, docRemEntrada(), QStringLiteral("TRemEntrada"),
                         {QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"), QStringLiteral("CLIENTE"),
                          QStringLiteral("VENDEDOR"), QStringLiteral("FORMAPAGO"), QStringLiteral("FECHA")});
}

void TDatosF::TRemEntradaBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = docRemEntrada();
    const QString& f = doc.forma;
    const bool nueva = ds.state() == db::DataSetState::Insert;
    auto campo = [&](const char* c) -> db::DataField& { return ds.field(QString::fromLatin1(c)); };
    auto caja = [&](const char* c) { return patron::textoForma(f, QString::fromLatin1(c)).trimmed(); };

    // 1. A posted remission is not changed.
    if (!nueva && docf::DocumentoAsentado(campo("KARDEXID").asString())) {
        dialogs::current().warning(QStringLiteral("Remisión de Entrada asentada. No se puede modificar."));
        patron::presionarNavegador(f, doc.navegador, QStringLiteral("Cancel"));
        patron::presionarNavegador(f, doc.navegador, QStringLiteral("Refresh"));
        patron::enfocar(f, patron::formaVisible(f, doc.grilla) ? doc.grilla : doc.buscar);
        throw db::Abort();
    }
    // 2-6. Prefix, cost centre, area.
    const QString prefijo = campo("CODPREFIJO").asString().trimmed();
    if (prefijo.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdCodPrefijo"), QStringLiteral("Debe asignar un prefijo a la Remisión de Entrada"));
    if (!g.ExisteRegistro(caja("EdCodPrefijo"), QStringLiteral("PREFIJO"), QStringLiteral("CODPREFIJO")))
        docf::Rechazar(f, QStringLiteral("EdCodPrefijo"), QStringLiteral("Prefijo de Remisión de Entrada NO ES VALIDO!!!"));
    if (g.BanderaCargada(QStringLiteral("GMANCEN"))) {
        const QString centro = caja("edCentro");
        if (centro.isEmpty())
            docf::Rechazar(f, QStringLiteral("edCentro"), QStringLiteral("Debe asignar el Centro de Costo a la Remisión de Entrada"));
        const QString id = g.ConsultarCampo(centro, QStringLiteral("CENTROS"), QStringLiteral("CENID"), QStringLiteral("NRO"));
        if (id.isEmpty())
            docf::Rechazar(f, QStringLiteral("edCentro"), QStringLiteral("Centro de Costo No. ") + centro + QStringLiteral(" no existe"));
        campo("CENID").setValue(id.toLongLong());
    }
    if (g.BanderaCargada(QStringLiteral("GMANAREA"))) {
        const QString area = caja("EdArea");
        if (area.isEmpty())
            docf::Rechazar(f, QStringLiteral("EdArea"), QStringLiteral("Debe asignar el Area Administrativa a la Remisión de Entrada"));
        const QString id = g.ConsultarCampo(area, QStringLiteral("AREAD"), QStringLiteral("AREADID"), QStringLiteral("CODAREAD"));
        if (id.isEmpty())
            docf::Rechazar(f, QStringLiteral("EdArea"), QStringLiteral("Area Administrativa  No. ") + area + QStringLiteral(" no existe"));
        campo("AREADID").setValue(id.toLongLong());
    }
    if (!g.PrefijosPermitidos.trimmed().isEmpty() && !g.PrefijoPermitido(caja("EdCodPrefijo")))
        docf::Rechazar(f, QStringLiteral("EdCodPrefijo"), QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"));
    // 7-11. Number, date, period and fiscal year.
    if (campo("NUMERO").asString().trimmed().isEmpty())
        docf::Rechazar(f, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Número a la Remisión de Entrada"));
    if (campo("FECHA").isNull())
        docf::Rechazar(f, QStringLiteral("EdFecha"), QStringLiteral("Debe asignar una Fecha a la Remisión de Entrada"));
    const QDate fecha = campo("FECHA").asDate();
    const QString mes = docf::MesDosDigitos(fecha);
    const QString actual = g.PeriodoActual.trimmed();
    if (nueva) {
        if (actual == QLatin1String("00")) {
            campo("PERIODO").setValue(QStringLiteral("00"));
        } else {
            campo("PERIODO").setValue(mes);
            if (mes != actual)
                docf::Rechazar(f, QStringLiteral("EdFecha"), QStringLiteral("Fecha no Corresponde al Periodo Actual"));
        }
    } else if (campo("PERIODO").asString().trimmed() != QLatin1String("00")) {
        campo("PERIODO").setValue(mes);
    }
    if (campo("PERIODO").asString().trimmed() == QLatin1String("00") && fecha.year() >= g.AnoFiscal)
        docf::Rechazar(f, QStringLiteral("EdFecha"),
                       QStringLiteral("Para Remisiones del Periodo Inicial sólo se permiten fecha de años anteriores"));
    if (fecha.year() != g.AnoFiscal && actual != QLatin1String("00"))
        docf::Rechazar(f, QStringLiteral("EdFecha"), QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"));
    // 12-14. Supplier (with its cost list when remissions need one) and seller.
    const QString proveedor = g.ConsultarCampo(caja("EdNitTer"), QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
    if (proveedor.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdNitTer"), QStringLiteral("Proveedor NO EXISTE!!!"));
    campo("CLIENTE").setValue(proveedor.toLongLong());
    if (g.LeerVariable(QStringLiteral("GREMLISTPRE")).trimmed() == QLatin1String("S") &&
        g.ConsultarCampo(proveedor, QStringLiteral("TERCEROS"), QStringLiteral("LISTAPRECIOINV"), QStringLiteral("TERID"))
            .trimmed()
            .isEmpty()) {
        // The form tells the missing list when the supplier box is left.
        patron::enfocar(f, QStringLiteral("EdNitTer"));
        throw db::Abort();
    }
    const QString vendedor = g.ConsultarCampo(caja("EdNitTer2"), QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
    if (vendedor.isEmpty())
        docf::Rechazar(f, QStringLiteral("EdNitTer2"), QStringLiteral("Vendedor NO EXISTE!!!"));
    campo("VENDEDOR").setValue(vendedor.toLongLong());
    // 15. Payment.
    if (campo("FORMAPAGO").asString().trimmed() == QLatin1String("CO")) {
        const QString banco = g.ConsultarCampo(caja("EdBanco"), QStringLiteral("BANCO"), QStringLiteral("BCOID"), QStringLiteral("CODIGO"));
        if (banco.isEmpty())
            docf::Rechazar(f, QStringLiteral("EdBanco"), QStringLiteral("Banco NO EXISTE!!!"));
        campo("BCOID").setValue(banco.toLongLong());
    } else if (campo("FECVENCE").isNull()) {
        docf::Rechazar(f, QStringLiteral("DBFecVen"), QStringLiteral("Debe asignar la Fecha de Vencimiento"));
    }

    if (nueva) {
        // 16. Written with its number; the next edit request is swallowed once whatever happened.
        docf::InsercionNumerada ins;
        ins.consulta = ConsultaRemEntrada();
        ins.auditoria = QStringLiteral("Insertar Remisión de Entrada No. ") + campo("CODPREFIJO").asString() + campo("NUMERO").asString();
        ins.rutina = QStringLiteral("ActualizalockupRemEntrada");
        ins.duplicado = QStringLiteral("Número de Remisión de Entrada YA EXISTE !!!");
        if (docf::InsertarNumerado(ds, doc, ins) && g.BanderaCargada(QStringLiteral("GINSAUTOART")))
            patron::presionarNavegador(f, doc.navegadorLineas, QStringLiteral("Insert"));
        g.NoEditar = true;
        if (g.BanderaCargada(QStringLiteral("GALMACENADORA")) && MostrarDatosAlmacena)
            MostrarDatosAlmacena();
        throw db::Abort();
    }

    // 17. An edited remission: one audit line per change.
    auto guardado = [&](const char* c) { return ValorGuardado(QStringLiteral("TRemEntrada"), QString::fromLatin1(c)); };
    const QString numAnt = guardado("NUMERO");
    if (guardado("CODPREFIJO") != campo("CODPREFIJO").asString())
        g.GrabarLogAudi(QStringLiteral("Cambia prefijo de la Remisión de Entrada No. ") + numAnt + QStringLiteral(" de ") +
                        guardado("CODPREFIJO") + QStringLiteral(" a ") + campo("CODPREFIJO").asString());
    if (numAnt != campo("NUMERO").asString())
        g.GrabarLogAudi(QStringLiteral("Cambia Número de la Remisión de Entrada de ") + numAnt + QStringLiteral(" a ") +
                        campo("NUMERO").asString());
    if (guardado("CLIENTE") != campo("CLIENTE").asString())
        g.GrabarLogAudi(QStringLiteral("Cambia Proveedor de la Remisión de Entrada No. ") + numAnt + QStringLiteral(" de nit ") +
                        reNit(guardado("CLIENTE")) + QStringLiteral(" a nit ") + reNit(campo("CLIENTE").asString()));
    if (guardado("VENDEDOR") != campo("VENDEDOR").asString())
        g.GrabarLogAudi(QStringLiteral("Cambia Vendedor de la Remisión de Entrada No. ") + numAnt + QStringLiteral(" de nit ") +
                        reNit(guardado("VENDEDOR")) + QStringLiteral(" a nit ") + reNit(campo("VENDEDOR").asString()));
    if (guardado("FORMAPAGO") != campo("FORMAPAGO").asString())
        g.GrabarLogAudi(QStringLiteral("Cambia Forma de Pago de la Remisión de Entrada No. ") + numAnt + QStringLiteral(" de ") +
                        guardado("FORMAPAGO") + QStringLiteral(" a ") + campo("FORMAPAGO").asString());
    if (guardado("FECHA") != campo("FECHA").asString())
        g.GrabarLogAudi(QStringLiteral("Cambia Fecha de la Remisión de Entrada No. ") + numAnt + QStringLiteral(" de ") +
                        guardado("FECHA") + QStringLiteral(" a ") + campo("FECHA").asString());
    g.LimpiarCamposTexto(ds);
}

void TDatosF::TRemEntradaAfterPost(db::DataSet& ds)
{
    GlobalC().ActualizarRegistro(ds);
    if (GlobalC().BanderaCargada(QStringLiteral("GALMACENADORA")) && MostrarDatosAlmacena)
        MostrarDatosAlmacena();
}

void TDatosF::TRemEntradaBeforeDelete(db::DataSet& ds)
{
    docf::Eliminacion e;
    e.pregunta = QStringLiteral("Eliminar Remisión de Entrada");
    e.auditoria = QStringLiteral("Borrar Remisión de Entrada No. ");
    e.objeto = QStringLiteral("la factura: ");
    e.devuelveNumero = false;
    if (docf::EliminarDocumento(ds, e).confirmado)
        ds.refresh();
    patron::enfocar(docRemEntrada().forma);
    throw db::Abort();
}
