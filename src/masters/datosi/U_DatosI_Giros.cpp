// Save rules of money orders (sales documents marked GIRO = "S") and of the offices they travel between.
#include "masters/datosi/U_DatosI.h"
#include "masters/datosi/U_DatosI_Reglas.h"
#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace {

const QString kFormaOficina = QStringLiteral("TOficina");
const QString kFormaGiros = QStringLiteral("TGiros");
const QString kGirosBase = QStringLiteral("SELECT K.* FROM KARDEX K WHERE K.CODCOMP = 'FV' AND K.GIRO = 'S'");

[[noreturn]] void giRechazar(const QString& forma, const QString& control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(forma, control);
    throw db::Abort();
}

QString giTexto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// ------------------------------------------------------------------ offices

void enlazarOficina(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TOficina"));
    d.forma = kFormaOficina;
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Oficina No. "), QStringLiteral("CODIGO"));
    d.auditoriaEditar = patron::texto(QStringLiteral("Editar Oficina No. "), QStringLiteral("CODIGO"));
    d.confirmarEliminar = QStringLiteral("Eliminar Oficina");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Oficna No. "), QStringLiteral("CODIGO"));
    d.trasEliminar = patron::TrasEliminar::MensajeSimple;
    d.verificarGrabar = [](db::DataSet& ds) {
        const QString& f = kFormaOficina;
        if (ds.field(QStringLiteral("CODIGO")).asString().trimmed().isEmpty())
            giRechazar(f, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Código a la Oficina"));
        if (ds.field(QStringLiteral("NOMBRE")).asString().trimmed().isEmpty())
            giRechazar(f, QStringLiteral("DBDescripcion"), QStringLiteral("Debe asignar un Nombre a la Oficina"));
        const struct {
            const char* control;
            const char* tabla;
            const char* llave;
            const char* columna;
            const char* vacio;
            const char* noExiste;
        } codigos[] = {
            {"EdCiudad", "CIUDANE", "CIUDANEID", "CIUDANEID", "Debe asignar una Ciudad a la Oficina", "La Ciudad Asignada no Existe !!!"},
            {"EdArticulo", "MATERIAL", "MATID", "MATID", "Debe asignar un Articulo a la Oficina", "El Articulo Asignado no Existe !!!"},
            {"Edconcepto", "CONCEPTO", "CONCID", "CONCID", "Debe asignar un Concepto a la Oficina", "El Concepto Asignado no Existe !!!"},
        };
        for (const auto& c : codigos) {
            const QString codigo = patron::textoForma(f, QLatin1String(c.control)).trimmed();
            if (codigo.isEmpty())
                giRechazar(f, QLatin1String(c.control), QString::fromUtf8(c.vacio));
            const QString id = GlobalC().ConsultarCampo(codigo, QLatin1String(c.tabla), QLatin1String(c.llave), QStringLiteral("CODIGO"));
            if (id.isEmpty())
                giRechazar(f, QLatin1String(c.control), QString::fromUtf8(c.noExiste));
            ds.field(QLatin1String(c.columna)).setValue(id.toLongLong());
        }
    };
    patron::Enlazar(ds, d);
}

// ------------------------------------------------------------------ money orders

struct GiLinea {
    QVariant matid;
    double porcIva = 0, valor = 0, iva = 0;
};

// A typed amount: empty is 0, "," thousands separators dropped; false when it is no number.
bool giImporte(QString texto, double* valor)
{
    texto.remove(QLatin1Char(','));
    texto = texto.trimmed();
    if (texto.isEmpty()) {
        *valor = 0;
        return true;
    }
    bool ok = false;
    *valor = texto.toDouble(&ok);
    return ok;
}

void giValorLinea(db::Query& q, const GiLinea& l)
{
    q.setParam(QStringLiteral("M"), l.matid);
    q.setParam(QStringLiteral("PI"), l.porcIva);
    q.setParam(QStringLiteral("V"), l.valor);
    q.setParam(QStringLiteral("I"), l.iva);
    q.setParam(QStringLiteral("N"), l.valor + l.iva);
}

void giInsertarLinea(const QString& kardexid, const GiLinea& l)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, CANMAT, CANLISTA, DAJUSTEBASE, PORCIVA, PRECIOVTA, "
                            "PRECIOBASE, PRECIOLISTA, PRECIOIVA, PRECIONETO, PARCVTA) VALUES (:K, :M, 1, 1, 1, 0, :PI, :V, :V, :V, "
                            ":I, :N, :N)"));
    q.setParam(QStringLiteral("K"), kardexid.toLongLong());
    giValorLinea(q, l);
    q.execute();
}

void giActualizarLinea(const QVariant& dekardexid, const GiLinea& l)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("UPDATE DEKARDEX SET MATID = :M, PORCIVA = :PI, PRECIOVTA = :V, PRECIOBASE = :V, PRECIOLISTA = :V, "
                            "PRECIOIVA = :I, PRECIONETO = :N, PARCVTA = :N WHERE DEKARDEXID = :D"));
    q.setParam(QStringLiteral("D"), dekardexid);
    giValorLinea(q, l);
    q.execute();
}

// Step 10: the fee line and the optional service line, in the caller's transaction.
void giLineas(const QString& kardexid, const QVariant& ciudad, const GiLinea& cuota, const GiLinea* servicio)
{
    db::Database& bd = DatosC().BDActual;
    QVariantList lineas;
    {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT DEKARDEXID, MATID FROM DEKARDEX WHERE KARDEXID = :K ORDER BY DEKARDEXID"));
        q.setParam(QStringLiteral("K"), kardexid.toLongLong());
        q.open();
        while (!q.eof()) {
            lineas << q.field(0).value() << q.field(1).value();
            q.next();
        }
    }
    if (lineas.isEmpty()) {
        if (!cuota.matid.isNull())
            giInsertarLinea(kardexid, cuota);
        if (servicio)
            giInsertarLinea(kardexid, *servicio);
        return;
    }
    bd.execute(QStringLiteral("UPDATE KARDEXSELF SET CIUDANEID = ? WHERE KARDEXID = ?"), {ciudad, kardexid.toLongLong()});
    giActualizarLinea(lineas[0], cuota);
    const bool hayDos = lineas.size() >= 4;
    if (servicio && hayDos && giTexto(lineas[3]) == giTexto(servicio->matid)) {
        giActualizarLinea(lineas[2], *servicio);
        return;
    }
    if (hayDos)
        bd.execute(QStringLiteral("DELETE FROM DEKARDEX WHERE DEKARDEXID = ?"), {lineas[2]});
    if (servicio)
        giInsertarLinea(kardexid, *servicio);
}

bool giAsentado(db::DataSet& ds)
{
    if (ds.field(QStringLiteral("KARDEXID")).isNull())
        return false;
    const QVariantList r = docf::PrimeraFila(QStringLiteral("SELECT FECASENTAD FROM KARDEX WHERE KARDEXID = :P0"),
                                  {ds.field(QStringLiteral("KARDEXID")).asInt64()});
    return !r.isEmpty() && !r[0].isNull();
}

void giAntesDeGrabar(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const QString& f = kFormaGiros;
    // 1.
    if (giAsentado(ds)) {
        dialogs::current().warning(QStringLiteral("Giro asentado. No se puede Modificar"));
        patron::presionarNavegador(f, QStringLiteral("DBNavigator"), QStringLiteral("Cancel"));
        patron::presionarNavegador(f, QStringLiteral("DBNavigator"), QStringLiteral("Refresh"));
        patron::enfocar(f, patron::formaVisible(f, QStringLiteral("DBGdDatos")) ? QStringLiteral("DBGdDatos") : QStringLiteral("EdBuscar"));
        throw db::Abort();
    }
    // 2.
    if (ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed().isEmpty())
        giRechazar(f, QStringLiteral("EdCodPrefijo"), QStringLiteral("Debe asignar un prefijo al Giro"));
    if (ds.field(QStringLiteral("NUMERO")).asString().trimmed().isEmpty())
        giRechazar(f, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Número al Giro"));
    if (ds.field(QStringLiteral("FECHA")).isNull())
        giRechazar(f, QStringLiteral("EdFecha"), QStringLiteral("Debe asignar una Fecha al Giro"));
    // 3.
    const QString sqlTercero = QStringLiteral("SELECT TERID, INACTIVO FROM TERCEROS WHERE NIT = :P0");
    const QVariantList remitente = docf::PrimeraFila(sqlTercero, {patron::textoForma(f, QStringLiteral("EdRemitente")).trimmed()});
    const QVariantList destinatario = docf::PrimeraFila(sqlTercero, {patron::textoForma(f, QStringLiteral("EdDestinatario")).trimmed()});
    if (!remitente.isEmpty() && giTexto(remitente[1]) == QLatin1String("S"))
        giRechazar(f, QStringLiteral("EdRemitente"), QStringLiteral("Remitente Inactivo "));
    if (!destinatario.isEmpty() && giTexto(destinatario[1]) == QLatin1String("S"))
        giRechazar(f, QStringLiteral("EdDestinatario"), QStringLiteral("Destinatario Inactivo "));
    if (remitente.isEmpty())
        giRechazar(f, QStringLiteral("EdRemitente"), QStringLiteral("El Remitente Asignado no Existe"));
    if (destinatario.isEmpty())
        giRechazar(f, QStringLiteral("EdDestinatario"), QStringLiteral("El Destinatario Asignado no Existe"));
    ds.field(QStringLiteral("CLIENTE")).setValue(remitente[0]);
    ds.field(QStringLiteral("DESPACHAR_A")).setValue(destinatario[0]);
    // 4.
    const QString ciudad = g.ConsultarCampo(patron::textoForma(f, QStringLiteral("EdCiudadDest")).trimmed(), QStringLiteral("CIUDANE"),
                                            QStringLiteral("CIUDANEID"), QStringLiteral("CODIGO"));
    if (ciudad.isEmpty())
        giRechazar(f, QStringLiteral("EdCiudadDest"), QStringLiteral("Debe Asignar Ciudad de Destino"));
    // 5.
    ds.field(QStringLiteral("PERIODO"))
        .setValue(QStringLiteral("%1").arg(ds.field(QStringLiteral("FECHA")).asDate().month(), 2, 10, QLatin1Char('0')));
    // 6.
    const QString origen = g.ConsultarCampo(g.LeerVariable(QStringLiteral("GOFIORIGEN") + g.NombreUsuario).trimmed(),
                                            QStringLiteral("OFICINA"), QStringLiteral("OFICINAID"), QStringLiteral("CODIGO"));
    if (origen.isEmpty())
        giRechazar(f, QStringLiteral("EdCodPrefijo"), QStringLiteral("Debe Configurar la Oficina en Parametros de Usuario!!!"));
    ds.field(QStringLiteral("OFIORIGEN")).setValue(origen.toLongLong());
    const QString destino = g.ConsultarCampo(patron::textoForma(f, QStringLiteral("EdOficinaDest")).trimmed(), QStringLiteral("OFICINA"),
                                             QStringLiteral("OFICINAID"), QStringLiteral("CODIGO"));
    if (destino.isEmpty())
        giRechazar(f, QStringLiteral("EdCodPrefijo"), QStringLiteral("Debe Seleccionar la Oficina Destino!!!"));
    ds.field(QStringLiteral("OFIDESTINO")).setValue(destino.toLongLong());
    // 7.
    const QString banco = g.ConsultarCampo(g.LeerVariable(QStringLiteral("GBANCOCON")).trimmed(), QStringLiteral("BANCO"),
                                           QStringLiteral("BCOID"), QStringLiteral("CODIGO"));
    if (banco.isEmpty())
        giRechazar(f, QStringLiteral("EdCodPrefijo"),
                   QStringLiteral("Debe Configurar el Banco en Archivo\\Configuraciones Generales\\Parametros Predeterminados\\Banco-Caja!!!"));
    ds.field(QStringLiteral("BCOID")).setValue(banco.toLongLong());
    // 8.
    TDatosI& datos = DatosI();
    GiLinea cuota, servicio;
    if (!giImporte(patron::textoForma(f, QStringLiteral("EdPorcIVA")), &cuota.porcIva))
        giRechazar(f, QStringLiteral("DBValor"), QStringLiteral("Porcentaje Inválido"));
    if (!giImporte(patron::textoForma(f, QStringLiteral("EdImporte")), &cuota.valor))
        giRechazar(f, QStringLiteral("DBValor"), QStringLiteral("Importe Inválido"));
    if (!giImporte(datos.VrIvaGiro, &cuota.iva))
        giRechazar(f, QStringLiteral("DBValor"), QStringLiteral("Vr IVA Inválido"));
    if (!giImporte(datos.VrIvaServAdic, &servicio.iva))
        giRechazar(f, QStringLiteral("EdServFAX"), QStringLiteral("Vr IVA del Articulo del Servicio Adicional es Inválido"));
    if (!giImporte(patron::textoForma(f, QStringLiteral("EdPorcIVAServ")), &servicio.porcIva))
        giRechazar(f, QStringLiteral("EdServFAX"), QStringLiteral("Porcentaje Inválido"));
    const QString codServicio = patron::textoForma(f, QStringLiteral("EdServFAX")).trimmed();
    if (!codServicio.isEmpty())
        servicio.matid = docf::PrimeraFila(QStringLiteral("SELECT MATID FROM MATERIAL WHERE CODIGO = :P0"), {codServicio}).value(0);
    if (!giImporte(patron::textoForma(f, QStringLiteral("EdVrServicio")), &servicio.valor))
        giRechazar(f, QStringLiteral("EdServFAX"), QStringLiteral("Vr Servicio Inválido"));
    cuota.matid = docf::PrimeraFila(QStringLiteral("SELECT M.MATID FROM OFICINA O JOIN MATERIAL M ON M.MATID = O.MATID WHERE O.OFICINAID = :P0"),
                         {origen.toLongLong()})
                      .value(0);
    const GiLinea* conServicio = servicio.matid.isNull() ? nullptr : &servicio;

    db::Database& bd = DatosC().BDActual;
    if (ds.state() == db::DataSetState::Insert) {
        // 9-10. Header, numbering and lines all or nothing.
        const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
        const QString numero = ds.field(QStringLiteral("NUMERO")).asString().trimmed();
        try {
            db::TransactionGuard tx(bd, g.TD1);
            if (!g.InsertarRegistroFiltrado(ds, QStringLiteral("K"), kGirosBase, 4)) {
                tx.rollback();
                throw db::Abort();
            }
            const QString kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
            bd.execute(QStringLiteral("INSERT INTO KARDEXSELF (KARDEXID, CIUDANEID) VALUES (?, ?)"),
                       {kardexid.toLongLong(), ciudad.toLongLong()});
            const QString siguiente = TGlobalC::SiguienteConsecutivo(bd, g.SucursalActual, QStringLiteral("FV"), prefijo);
            if (QString::compare(siguiente, numero) <= 0)
                bd.execute(QStringLiteral("UPDATE CONSECUTIVO SET CONSECUTIVO = ? WHERE CODCOMP = 'FV' AND CODPREFIJO = ?"),
                           {numero, prefijo});
            giLineas(kardexid, ciudad.toLongLong(), cuota, conServicio);
            tx.commit();
            g.GrabarLogAudi(QStringLiteral("Insertar Giro No. ") + prefijo + numero);
            ds.refresh();
            ds.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong());
        } catch (const db::Error& e) {
            if (e.isDuplicateKey())
                dialogs::current().warning(QStringLiteral("Número de Giro YA EXISTE !!!"));
            else
                dialogs::current().error(e.message());
            if (ds.isActive() && ds.state() == db::DataSetState::Browse)
                ds.refresh();
        } catch (const db::Abort&) {
        }
        patron::actualizarForma(f, QStringLiteral("Act_Lookup"));
        throw db::Abort();
    }
    // An edit rewrites its lines together, then goes through the change log.
    try {
        db::TransactionGuard tx(bd, g.TD1);
        giLineas(ds.field(QStringLiteral("KARDEXID")).asString(), ciudad.toLongLong(), cuota, conServicio);
        tx.commit();
    } catch (const db::Error& e) {
        dialogs::current().error(e.message());
        throw db::Abort();
    }
    g.LimpiarCamposTexto(ds);
    patron::actualizarForma(f, QStringLiteral("Act_Lookup"));
}

void giAntesDeEliminar(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    if (dialogs::current().confirm(QStringLiteral("Eliminar Giro"))) {
        db::Database& bd = DatosC().BDActual;
        const long long kardexid = ds.field(QStringLiteral("KARDEXID")).asInt64();
        const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString();
        const QString numero = ds.field(QStringLiteral("NUMERO")).asString().trimmed();
        const QString codcomp = ds.field(QStringLiteral("CODCOMP")).asString();
        try {
            db::TransactionGuard tx(bd, g.TD1);
            const QVariantList c = docf::PrimeraFila(QStringLiteral("SELECT FIRST 1 CONSECUTIVO FROM CONSECUTIVO WHERE CODCOMP = :P0 AND CODPREFIJO = :P1"),
                                          {codcomp, prefijo});
            if (!c.isEmpty() && giTexto(c[0]) == numero)
                bd.execute(QStringLiteral("UPDATE CONSECUTIVO SET CONSECUTIVO = ? WHERE CODCOMP = ? AND CODPREFIJO = ?"),
                           {TGlobalC::DecrementarConsecutivo(numero), codcomp, prefijo});
            bd.execute(QStringLiteral("DELETE FROM DEKARDEX WHERE KARDEXID = ?"), {kardexid});
            bd.execute(QStringLiteral("DELETE FROM KARDEXSELF WHERE KARDEXID = ?"), {kardexid});
            bd.execute(QStringLiteral("DELETE FROM KARDEX WHERE KARDEXID = ?"), {kardexid});
            g.GrabarLogAudi(QStringLiteral("644"), QStringLiteral("Borrar Giro No. ") + prefijo + numero);
            tx.commit();
        } catch (const db::Error& e) {
            ds.cancelUpdates();
            dialogs::current().warning(QStringLiteral("Ocurrió la siguiente advertencia al eliminar el Giro: ") + e.message());
        }
    }
    patron::enfocar(kFormaGiros);
    ds.close();
    ds.setCommandText(kGirosBase + QStringLiteral(" ORDER BY K.NUMERO"));
    ds.open();
    throw db::Abort();
}

void giNuevo(db::DataSet& ds)
{
    ds.field(QStringLiteral("CODCOMP")).setValue(QStringLiteral("FV"));
    ds.field(QStringLiteral("SUCID")).setValue(GlobalC().SucursalActual);
    ds.field(QStringLiteral("AREADID")).setValue(1);
    ds.field(QStringLiteral("CENID")).setValue(1);
    ds.field(QStringLiteral("GIRO")).setValue(QStringLiteral("S"));
    ds.field(QStringLiteral("IMPORTADO")).setValue(QStringLiteral("S"));
    ds.field(QStringLiteral("FORMAPAGO")).setValue(QStringLiteral("CO"));
}

void giCalcular(db::DataSet& ds)
{
    try {
        const QVariantList t = docf::PrimeraFila(QStringLiteral("SELECT NIT, NOMBRE FROM TERCEROS WHERE TERID = :P0"),
                                      {ds.field(QStringLiteral("CLIENTE")).value()});
        if (!t.isEmpty()) {
            ds.field(QStringLiteral("nit")).setValue(giTexto(t[0]));
            ds.field(QStringLiteral("nombre")).setValue(giTexto(t[1]));
        }
    } catch (const db::Error&) {
        // The sender's name beside the row is not worth an error.
    }
}

void enlazarGiros(db::DataSet& ds)
{
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TGiros"));
    d.forma = kFormaGiros;
    d.trasGrabar = patron::TrasGrabar::AvisoSinAbortar;
    d.avisoConflicto = TDatosI::MensajeOtroUsuario();
    d.trasAplicar = [](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QStringLiteral("Editar Giro No. ") + ds.field(QStringLiteral("CODPREFIJO")).asString() +
                                ds.field(QStringLiteral("NUMERO")).asString());
    };
    d.limpiarTexto = false;  // the save rule cleans them itself
    ds.beforePost = giAntesDeGrabar;
    ds.afterPost = [d](db::DataSet& ds) { patron::DespuesDeGrabar(ds, d); };
    ds.beforeDelete = giAntesDeEliminar;
    ds.onNewRecord = giNuevo;
    ds.onCalcFields = giCalcular;
}

} // namespace

void enlazarDatosIGiros(TDatosI& datos)
{
    enlazarOficina(datos.TOficina);
    enlazarGiros(datos.TGiros);
}
