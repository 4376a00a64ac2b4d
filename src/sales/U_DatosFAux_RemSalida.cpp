// The outgoing remission header ("RS"): its checks, a new remission written with its numbering,
// customer branch and the lines of its sales order in one transaction, and the audit of an edit.
#include "sales/U_DatosFAux.h"
#include "sales/U_DatosFAux_Copia.h"
#include "sales/U_DatosFAux_VentasLin.h"

#include "sales/U_DatosF.h"
#include "sales/U_GlobalF.h"
#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

namespace TDatosFAux {

namespace {

const QString kVreForma = QStringLiteral("TRemSalida");

[[noreturn]] void vreRechazar(const QString& mensaje, const QString& control)
{
    dialogs::current().warning(mensaje);
    patron::enfocar(kVreForma, control);
    throw db::Abort();
}

QString vreCaja(const char* control) { return patron::textoForma(kVreForma, QString::fromLatin1(control)); }

QString vreTexto(const QVariant& v) { return v.isNull() ? QString() : v.toString().trimmed(); }

struct VreTercero {
    QString terid, vended, inactivo;
};

VreTercero vreTercero(const QString& nit)
{
    VreTercero t;
    if (nit.trimmed().isEmpty())
        return t;
    const QVariantList f =
        docf::PrimeraFila(QStringLiteral("SELECT TERID, VENDED, INACTIVO FROM TERCEROS WHERE NIT = :P0"), {nit.trimmed()});
    if (!f.isEmpty()) {
        t.terid = vreTexto(f[0]);
        t.vended = vreTexto(f[1]);
        t.inactivo = vreTexto(f[2]);
    }
    return t;
}

QDate vreFechaTecleada(const QDate& guardada)
{
    const QString t = vreCaja("EdFecha").trimmed();
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return guardada;
}

void vreSucursalTercero(const QString& kardexid, const QString& detersucid)
{
    DatosC().BDActual.execute(QStringLiteral("UPDATE OR INSERT INTO KARDEXSELF (KARDEXID, DETERSUCID) VALUES (?, ?) "
                                             "MATCHING (KARDEXID)"),
                              {kardexid.toLongLong(), detersucid.isEmpty() ? QVariant() : QVariant(detersucid.toLongLong())});
}

// The insert path; always ends the save silently.
[[noreturn]] void vreInsertar(db::DataSet& ds, const QString& detersucid, const QString& pedidoId)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString().trimmed();
    const QString consulta = QStringLiteral("SELECT K.*, T.NIT, T.NOMBRE FROM KARDEX K LEFT JOIN TERCEROS T ON "
                                            "T.TERID = K.CLIENTE WHERE K.SUCID = %1 AND K.CODCOMP = 'RS'")
                                 .arg(g.SucursalActual);
    try {
        bool importadas = false;
        QString kardexid;
        {
            db::TransactionGuard tx(bd, g.TD1);
            if (!g.InsertarRegistroFiltrado(ds, QStringLiteral("K"), consulta, 4)) {
                tx.rollback();
                throw db::Abort();
            }
            kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
            vreSucursalTercero(kardexid, detersucid);
            patron::actualizarForma(kVreForma, QStringLiteral("ActualizalockupRemSalida"));
            // The remission's own prefix, compared as text; a number below the next fills a gap.
            for (int intento = 0;; ++intento) {
                const QString siguiente = TGlobalC::SiguienteConsecutivo(bd, g.SucursalActual, QStringLiteral("RS"), prefijo);
                if (QString::compare(siguiente, numero) > 0)
                    break;
                const QString anterior = TGlobalC::LeerConsecutivo(bd, g.SucursalActual, QStringLiteral("RS"), prefijo);
                if (TGlobalC::CambiarConsecutivo(bd, g.SucursalActual, QStringLiteral("RS"), prefijo, anterior, numero))
                    break;
                if (intento == 2)
                    throw db::Error(QStringLiteral("El consecutivo de RS") + prefijo +
                                    QStringLiteral(" está ocupado por otra estación. Intente grabar de nuevo."));
            }
            if (!pedidoId.isEmpty()) {
                g.RetornoEvento = QStringLiteral("S");
                g.ParametroEvento1 = pedidoId;
                if (dialogs::current().confirm(QStringLiteral("Importar Articulos del Pedido de Venta?"))) {
                    CopiarLineasFuente(VarianteCopia::F, pedidoId, kardexid, g.SucursalActual);
                    CalcularTotalesKdx(kardexid, QStringLiteral("RS"), ds.field(QStringLiteral("RETFTE")).asFloat(),
                                       ds.field(QStringLiteral("RETIVA")).asFloat(),
                                       ds.field(QStringLiteral("RETICA")).asFloat(),
                                       ds.field(QStringLiteral("RETCREE")).asFloat());
                    importadas = true;
                }
                CopiarDescuentosFuente(VarianteCopia::F, pedidoId, kardexid);
            }
            tx.commit();
        }
        g.GrabarLogAudi(QStringLiteral("661"), QStringLiteral("Insertar Remisión de Salida No. ") + prefijo + numero);
        if (importadas)
            g.GrabarLogAudi(QStringLiteral("681"),
                            QStringLiteral("Insertar  Artículos automaticamente del PV en Remision de Salida No. ") + prefijo +
                                numero);
        ds.refresh();
        ds.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong());
        if (DatosF().TDRemSalida.isActive())
            DatosF().TDRemSalida.refresh();
        g.ParametroEvento1 = kardexid;
        if (g.EjecutarEvento(QStringLiteral("EDIT_REMSAL"))) {
            ds.refresh();
            ds.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong());
        }
        if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
            patron::presionarNavegador(kVreForma, QStringLiteral("DBNavigatorDe"), QStringLiteral("Insert"));
    } catch (const db::Error& err) {
        if (err.isDuplicateKey())
            dialogs::current().warning(QStringLiteral("Número de Remision de Salida YA EXISTE !!!"));
        else
            dialogs::current().error(err.message());
    } catch (const db::Abort&) {
    }
    g.NoEditar = true;
    if (g.BanderaCargada(QStringLiteral("GALMACENADORA")) && dialogosLineaVenta().DatosPaseSalida)
        dialogosLineaVenta().DatosPaseSalida();
    throw db::Abort();
}

void vreEditar(db::DataSet& ds, const QString& detersucid)
{
    TGlobalC& g = GlobalC();
    vreSucursalTercero(ds.field(QStringLiteral("KARDEXID")).asString(), detersucid);
    auto antes = [&](const char* campo) {
        const QVariant v = ds.field(QString::fromLatin1(campo)).oldValue();
        return v.isNull() ? QString() : v.toString().trimmed();
    };
    auto nit = [&g](const QString& terid) {
        return g.ConsultarCampo(terid, QStringLiteral("TERCEROS"), QStringLiteral("NIT"), QStringLiteral("TERID"));
    };
    const QString numeroAnterior = antes("NUMERO");
    const struct {
        const char* campo;
        QString inicio, medio, fin;
        bool tercero;
    } cambios[] = {
        {"CODPREFIJO", QStringLiteral("Cambia prefijo de la Remisión de Salida No. ") + numeroAnterior + QStringLiteral(" de "),
         QStringLiteral(" a "), QString(), false},
        {"NUMERO", QStringLiteral("Cambia Número de la Remisión de Salida de "), QStringLiteral(" a "), QString(), false},
        {"CLIENTE", QStringLiteral("Cambia Cliente de la Remisión de Salida No. ") + numeroAnterior + QStringLiteral(" de nit "),
         QStringLiteral(" a nit "), QStringLiteral(" de la Remisión No. ") + numeroAnterior, true},
        {"VENDEDOR",
         QStringLiteral("Cambia Vendedor de la Remisión de Salida No. ") + numeroAnterior + QStringLiteral(" de nit "),
         QStringLiteral(" a nit "), QString(), true},
        {"DESPACHAR_A",
         QStringLiteral("Cambia Despachar a de la Remisión de Salida No. ") + numeroAnterior + QStringLiteral("de nit "),
         QStringLiteral(" a nit "), QString(), true},
    };
    for (const auto& c : cambios) {
        const QString viejo = antes(c.campo);
        const QString nuevo = ds.field(QString::fromLatin1(c.campo)).asString().trimmed();
        if (viejo == nuevo)
            continue;
        g.GrabarLogAudi(c.inicio + (c.tercero ? nit(viejo) : viejo) + c.medio + (c.tercero ? nit(nuevo) : nuevo) + c.fin);
    }
    g.LimpiarCamposTexto(ds);
}

} // namespace

void RemSalidaBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const bool insertando = ds.state() == db::DataSetState::Insert;

    // 1. Posted: the user's changes are dropped and the row reread.
    if (!insertando && GlobalF().RemSalidaAsentada(ds)) {
        dialogs::current().warning(QStringLiteral("Remisión de Salida asentada. No se puede modificar."));
        patron::presionarNavegador(kVreForma, QStringLiteral("DBNavigator"), QStringLiteral("Cancel"));
        patron::presionarNavegador(kVreForma, QStringLiteral("DBNavigator"), QStringLiteral("Refresh"));
        patron::enfocar(kVreForma, patron::formaVisible(kVreForma, QStringLiteral("DBGdDatos")) ? QStringLiteral("DBGdDatos")
                                                                                                 : QStringLiteral("EdBuscar"));
        throw db::Abort();
    }
    // 2-6.
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    if (prefijo.isEmpty())
        vreRechazar(QStringLiteral("Debe asignar un prefijo a la Remisión de Salida"), QStringLiteral("EdCodPrefijo"));
    if (!g.ExisteRegistro(vreCaja("EdCodPrefijo"), QStringLiteral("PREFIJO"), QStringLiteral("CODPREFIJO")))
        vreRechazar(QStringLiteral("Prefijo de Remisión de Salida NO ES VALIDO!!!"), QStringLiteral("EdCodPrefijo"));
    if (!g.PrefijosPermitidos.trimmed().isEmpty()) {
        if (!g.PrefijoPermitido(prefijo))
            vreRechazar(QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"), QStringLiteral("EdCodPrefijo"));
    } else {
        const QString lista = g.TextoCargado(QStringLiteral("GCADPREFIJOS"));
        if (!lista.trimmed().isEmpty() && !g.PrefijoEnCadena(lista, prefijo))
            vreRechazar(QStringLiteral("El Préfijo ") + prefijo + QStringLiteral(" No es permitido para el Usuario"),
                        QStringLiteral("EdCodPrefijo"));
    }
    if (ds.field(QStringLiteral("NUMERO")).asString().trimmed().isEmpty())
        vreRechazar(QStringLiteral("Debe asignar un Número a la Remisión de Salida"), QStringLiteral("EdCampo1"));
    if (ds.field(QStringLiteral("FECHA")).isNull())
        vreRechazar(QStringLiteral("Debe asignar una Fecha a la Remisión de Salida"), QStringLiteral("EdFecha"));

    // 7-9. Period, opening period and fiscal year.
    const QDate fecha = ds.field(QStringLiteral("FECHA")).asDate();
    const QDate tecleada = vreFechaTecleada(fecha);
    const QString activo = g.PeriodoActual.trimmed();
    const QString mes = QStringLiteral("%1").arg(fecha.month(), 2, 10, QLatin1Char('0'));
    if (insertando) {
        ds.field(QStringLiteral("PERIODO")).setValue(activo == QLatin1String("00") ? QStringLiteral("00") : mes);
        if (activo != QLatin1String("00") && QStringLiteral("%1").arg(tecleada.month(), 2, 10, QLatin1Char('0')) != activo)
            vreRechazar(QStringLiteral("Fecha no Corresponde al Periodo Actual"), QStringLiteral("EdFecha"));
    } else if (ds.field(QStringLiteral("PERIODO")).asString().trimmed() != QLatin1String("00")) {
        ds.field(QStringLiteral("PERIODO")).setValue(mes);
    }
    if (ds.field(QStringLiteral("PERIODO")).asString().trimmed() == QLatin1String("00") && tecleada.year() >= g.AnoFiscal)
        vreRechazar(QStringLiteral("Para Remisiones del Periodo Inicial sólo se permiten fecha de años anteriores"),
                    QStringLiteral("EdFecha"));
    if (tecleada.year() != g.AnoFiscal && activo != QLatin1String("00"))
        vreRechazar(QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"), QStringLiteral("EdFecha"));

    // 10-15. Parties.
    const VreTercero cliente = vreTercero(vreCaja("EdNitTer"));
    if (cliente.terid.isEmpty())
        vreRechazar(QStringLiteral("Cliente NO EXISTE!!!"), QStringLiteral("EdNitTer"));
    ds.field(QStringLiteral("CLIENTE")).setValue(cliente.terid.toLongLong());
    const QString sucursal = vreCaja("EdTercSuc").trimmed();
    QString detersucid;
    if (!sucursal.isEmpty()) {
        bool ok = false;
        const long long id = sucursal.toLongLong(&ok);
        if (!ok || docf::PrimeraFila(QStringLiteral("SELECT DETERSUCID FROM DETERSUC WHERE DETERSUCID = :P0"), {id}).isEmpty())
            vreRechazar(QStringLiteral("Tercero sucursal NO EXISTE!!!"), QStringLiteral("EdTercSuc"));
        detersucid = QString::number(id);
    }
    const QString nitVendedor = vreCaja("EdNitTer2");
    const VreTercero vendedor = vreTercero(nitVendedor);
    if (vendedor.terid.isEmpty())
        vreRechazar(QStringLiteral("Vendedor NO EXISTE!!!"), QStringLiteral("EdNitTer2"));
    ds.field(QStringLiteral("VENDEDOR")).setValue(vendedor.terid.toLongLong());
    if (cliente.inactivo == QLatin1String("S"))
        vreRechazar(QStringLiteral("Tercero Inactivo "), QStringLiteral("EdNitTer"));
    if (vendedor.inactivo == QLatin1String("S"))
        vreRechazar(QStringLiteral("Vendedor Inactivo "), QStringLiteral("EdNitTer2"));
    if (g.LeerVariable(QStringLiteral("VALTERCVEND")).trimmed() == QLatin1String("S") && vendedor.vended != QLatin1String("S"))
        vreRechazar(QStringLiteral("Tercero ") + nitVendedor + QStringLiteral(" no es Tipo Vendedor !!!"),
                    QStringLiteral("EdNitTer2"));
    const VreTercero despachar = vreTercero(vreCaja("EdDespachar"));
    if (despachar.terid.isEmpty())
        vreRechazar(QStringLiteral("Tercero Despachar a NO EXISTE!!!"), QStringLiteral("EdDespachar"));
    ds.field(QStringLiteral("DESPACHAR_A")).setValue(despachar.terid.toLongLong());

    // 16-17. Payment form.
    const QString formaPago = ds.field(QStringLiteral("FORMAPAGO")).asString().trimmed();
    if (g.LeerVariable(QStringLiteral("GNOREMCRE") + g.NombreUsuario).trimmed() == QLatin1String("S") &&
        formaPago == QLatin1String("CR") && g.NombreUsuario != QLatin1String("ADMIN") &&
        !g.TienePermiso(QStringLiteral("ADM"), false)) {
        dialogs::current().warning(QStringLiteral("Forma de Pago No es permitida para el Usuario!!!"));
        if (!GlobalF().AutorizarOperacion(QStringLiteral("Autorizar Facturar con Forma de Pago a Credito"),
                                          QStringLiteral("Contraseña"),
                                          QStringLiteral("Autorizar Facturar con Forma de Pago a Credito."),
                                          QStringLiteral("T"))) {
            patron::enfocar(kVreForma, QStringLiteral("cmbFormapago"));
            throw db::Abort();
        }
        g.GrabarLogAudi(QStringLiteral("Autorización para Facturar con Forma de Pago a Credito. "));
    }
    if (formaPago != QLatin1String("CO")) {
        if (ds.field(QStringLiteral("FECVENCE")).isNull())
            vreRechazar(QStringLiteral("Debe asignar la Fecha de Vencimiento"), QStringLiteral("DBFecVen"));
    } else {
        const QString banco = vreCaja("EdBanco").trimmed();
        const QVariantList b = banco.isEmpty() ? QVariantList()
                                               : docf::PrimeraFila(QStringLiteral("SELECT BCOID FROM BANCO WHERE CODIGO = :P0"), {banco});
        if (b.isEmpty())
            vreRechazar(QStringLiteral("Banco NO EXISTE!!!"), QStringLiteral("EdBanco"));
        ds.field(QStringLiteral("BCOID")).setValue(b[0]);
    }

    // 18. The sales order the remission delivers.
    ds.field(QStringLiteral("DOCUID")).clear();
    QString pedidoId;
    const QString pedido = vreCaja("EdNroPedVenta").trimmed();
    if (!pedido.isEmpty()) {
        const bool credito = formaPago == QLatin1String("CR");
        const QString base = QStringLiteral("SELECT FIRST 1 KARDEXID, CLIENTE FROM KARDEX WHERE CODCOMP = 'PV' AND "
                                            "FECASENTAD IS NOT NULL AND SUCID = :P0 AND TRIM(CODPREFIJO) || TRIM(NUMERO) = :P1");
        const QVariantList f =
            docf::PrimeraFila(base + (credito ? QString() : QStringLiteral(" AND FORMAPAGO IN ('CO', 'MU')")), {g.SucursalActual, pedido});
        if (f.isEmpty())
            vreRechazar(credito ? QStringLiteral("Pedido de Venta Credito no Existe")
                                : QStringLiteral("Pedido de Venta de Contado no Existe"),
                        QStringLiteral("EdNroPedVenta"));
        if (vreTexto(f[1]) != cliente.terid)
            vreRechazar(QStringLiteral("Pedido de Venta no pertenece al tercero"), QStringLiteral("EdNroPedVenta"));
        pedidoId = credito ? vreTexto(docf::PrimeraFila(base + QStringLiteral(" AND FORMAPAGO IN ('CR', 'MU')"), {g.SucursalActual, pedido})
                                          .value(0))
                           : vreTexto(f[0]);
    }
    // 19. Maximum term.
    if (formaPago == QLatin1String("CR") && g.BanderaCargada(QStringLiteral("GCONTROLMAXCREDITO"))) {
        const double maximo = docf::PrimeraFila(QStringLiteral("SELECT MAXPLAZO FROM TERCEROSSELF WHERE TERID = :P0"),
                                      {cliente.terid.toLongLong()})
                                  .value(0)
                                  .toDouble();
        if (maximo < ds.field(QStringLiteral("PLAZODIAS")).asFloat())
            vreRechazar(QStringLiteral("Máximo días de plazo debe ser menor o igual a los asignados al tercero!!!"),
                        QStringLiteral("DBPlazo"));
    }
    if (insertando)
        vreInsertar(ds, detersucid, pedidoId);
    vreEditar(ds, detersucid);
}

} // namespace TDatosFAux
