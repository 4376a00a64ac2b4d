// Save rules of the delivery-note lines typed on the form (imported lines are written by the header).
#include "masters/datosi/U_DatosI.h"
#include "masters/datosi/U_DatosI_Reglas.h"

#include "sales/U_DialogosVentas.h"
#include "sales/U_GlobalI_TallaColor.h"
#include "sales/U_DatosF_Patrones.h"
#include "services/Registros.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

namespace {

const QString kFormaDne = QStringLiteral("TNotaEntrega");

[[noreturn]] void dneRechazar(const QString& control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(kFormaDne, control);
    throw db::Abort();
}

QString dneCaja(const char* control)
{
    return patron::textoForma(kFormaDne, QLatin1String(control));
}

QString dneTexto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

QString dneNota()
{
    db::DataSet& h = DatosI().TNotaEntrega;
    if (!h.isActive())
        return QString();
    return h.field(QStringLiteral("CODPREFIJO")).asString() + h.field(QStringLiteral("NUMERO")).asString();
}

void dneReleerNota()
{
    db::DataSet& h = DatosI().TNotaEntrega;
    if (h.isActive() && h.state() == db::DataSetState::Browse) {
        const long long id = h.field(QStringLiteral("KARDEXID")).asInt64();
        h.refresh();
        h.locate(QStringLiteral("KARDEXID"), id);
    }
}

struct DneSerial {
    QString texto;
    QVariant vence;
};

// The serial, lot or size-and-colour data of the line being saved.
DneSerial dneSeguimiento(db::DataSet& ds, const QString& codigo, const QString& matid, const QString& bodid)
{
    TGlobalC& g = GlobalC();
    TDatosI& d = DatosI();
    DneSerial r;
    ds.field(QStringLiteral("TALLACOLOR")).clear();
    const QString tipserial =
        dneTexto(docf::PrimeraFila(QStringLiteral("SELECT TIPSERIAL FROM MATERIAL WHERE CODIGO = :P0"), {codigo}).value(0));
    if (!g.BanderaCargada(QStringLiteral("GPRECIOSLOTE")) && tipserial != QLatin1String("L"))
        return r;
    sales::DialogosLotes* dialogos = sales::dialogosLotes();
    if (tipserial == QLatin1String("S")) {
        QString texto;
        if (dialogos) {
            sales::DialogosLotes::EntradaSerialesArt e;
            e.LineaId = ds.state() == db::DataSetState::Insert ? QString() : ds.field(QStringLiteral("DEKARDEXID")).asString();
            e.TipoLinea = QStringLiteral("K");
            e.MatId = matid;
            e.BodId = bodid;
            e.Titulo = QStringLiteral("Seriales Artículo ") + codigo;
            texto = dialogos->SerialesArt(e).edseriales;
        }
        texto.remove(QLatin1Char('\r'));
        texto.remove(QLatin1Char('\n'));
        int cuantos = 0, largos = 0;
        for (const QString& s : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            if (s.trimmed().isEmpty())
                continue;
            ++cuantos;
            if (s.trimmed().size() > 40)
                ++largos;
        }
        const double canmat = ds.field(QStringLiteral("CANMAT")).asFloat();
        if (double(cuantos) != canmat)
            dneRechazar(QStringLiteral("DBCantidad"), QStringLiteral("La Cantidad de Seriales (") + QString::number(cuantos) +
                                                          QStringLiteral(") no es la misma Cantidad del Artículo (") +
                                                          QString::number(canmat, 'g', 15) + QStringLiteral(")"));
        if (largos > 0)
            dneRechazar(QStringLiteral("DBCantidad"),
                        QStringLiteral("La longitud de los seriales no debe ser mayor a 40 caracteres.\r\n\r\nHay ") +
                            QString::number(largos) + QStringLiteral(" Serial(es) mayor(es) a 40 caracteres"));
        r.texto = texto.trimmed();
    } else if (tipserial == QLatin1String("L")) {
        if (!dialogos)
            dneRechazar(QStringLiteral("EdArticulo"),
                        QStringLiteral("El Artículo maneja Lote!!! por favor verificar el Administrador del sistema."));
        // Nothing handed over by the form: the lot dialog is asked here.
        if (d.LotePendiente.trimmed().isEmpty()) {
            sales::DialogosLotes::EntradaLoteArt e;
            e.TipoLinea = QStringLiteral("K");
            e.LoteEntrada = QStringLiteral("N");
            e.MatId = matid;
            e.BodId = bodid;
            e.CodArticulo = codigo;
            e.Titulo = QStringLiteral("Lote de Artículo ") + codigo;
            const sales::DialogosLotes::SalidaLoteArt s = dialogos->LotesArt(e);
            d.LotePendiente = s.EdNumero;
            d.FecVenLotePendiente = s.edFecha;
        }
        r.texto = d.LotePendiente;
        const QDate vence = QDate::fromString(d.FecVenLotePendiente.trimmed(), QStringLiteral("dd/MM/yyyy"));
        r.vence = vence.isValid() ? QVariant(QDateTime(vence, QTime(0, 0))) : QVariant();
        d.LotePendiente.clear();
        d.FecVenLotePendiente.clear();
        if (r.texto.trimmed().isEmpty() || r.texto.trimmed() == QLatin1String("/  /"))
            dneRechazar(QStringLiteral("EdArticulo"), QStringLiteral("Debe asignar el Número del Lote del Artículo"));
    } else if (tipserial == QLatin1String("T")) {
        r.texto = d.TallaColorPendiente;
        if (!globali::CrearCodBarraTallaColor(r.texto, QString(), matid))
            throw db::Abort();
        ds.field(QStringLiteral("TALLACOLOR")).setValue(r.texto);
    }
    return r;
}

// The line's companion row with its serial text and expiry.
void dneCompanera(const QString& linea, const DneSerial& s, const QString& codigo)
{
    db::Database& bd = DatosC().BDActual;
    const bool existe = !docf::PrimeraFila(QStringLiteral("SELECT DEKARDEXID FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), {linea.toLongLong()})
                             .isEmpty();
    if (existe)
        bd.execute(QStringLiteral("UPDATE DEKARDEXSELF SET SERIALES = ?, FECVENLOTE = ? WHERE DEKARDEXID = ?"),
                   {s.texto, s.vence, linea.toLongLong()});
    else if (!s.texto.isEmpty())
        bd.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES, FECVENLOTE) VALUES (?, ?, ?)"),
                   {linea.toLongLong(), s.texto, s.vence});
    if (!s.texto.trimmed().isEmpty() && (existe || !s.texto.isEmpty()))
        GlobalC().GrabarLogAudi(QStringLiteral("Insertar Lote/Serial ") + s.texto + QStringLiteral(" del Artículo ") + codigo +
                                QStringLiteral(" en Nota de Entrega No. ") + dneNota());
}

void dneAntesDeGrabar(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const QString codigo = dneCaja("EdArticulo").trimmed();
    if (codigo.isEmpty())
        dneRechazar(QStringLiteral("EdArticulo"), QStringLiteral("Debe asignar el Código del Artículo"));
    const QVariantList a = docf::PrimeraFila(QStringLiteral("SELECT M.MATID, M.FACTOR, S.INACTIVO, G.CODIGO, S.MATID FROM MATERIAL M "
                                                  "LEFT JOIN MATERIALSUC S ON S.MATID = M.MATID AND S.SUCID = :P1 "
                                                  "LEFT JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID WHERE M.CODIGO = :P0"),
                                   {codigo, g.SucursalActual});
    if (a.isEmpty())
        dneRechazar(QStringLiteral("EdArticulo"), QStringLiteral("El Artículo No. ") + codigo + QStringLiteral(" no existe"));
    if (dneTexto(a[2]) == QLatin1String("S"))
        dneRechazar(QStringLiteral("EdArticulo"), QStringLiteral("Artículo Inactivo. No permite Movimientos "));
    const QString matid = dneTexto(a[0]);
    ds.field(QStringLiteral("MATID")).setValue(matid.toLongLong());
    const QString codBodega = dneCaja("EdBodega").trimmed();
    if (codBodega.isEmpty()) {
        const bool fija = g.BanderaCargada(g.ModuloActivo == QLatin1String("INVENTARIOS") ? QStringLiteral("GBODFIJAI")
                                                                                         : QStringLiteral("GBODFIJA"));
        if (fija)
            dneRechazar(QStringLiteral("EdArticulo"), QStringLiteral("Debe Configurar Bodega Predeterminada en Parametros de Usuario"));
        dneRechazar(QStringLiteral("EdBodega"), QStringLiteral("Debe asignar el Código de la Bodega"));
    }
    const QString bodid = dneTexto(docf::PrimeraFila(QStringLiteral("SELECT BODID FROM BODEGA WHERE CODIGO = :P0"), {codBodega}).value(0));
    if (bodid.isEmpty())
        dneRechazar(QStringLiteral("EdBodega"), QStringLiteral("La Bodega No. ") + codBodega + QStringLiteral(" no existe"));
    ds.field(QStringLiteral("BODID")).setValue(bodid.toLongLong());
    if (ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("M") && a[1].isNull())
        dneRechazar(QStringLiteral("cmbTipund"), QStringLiteral("El articulo no tiene factor para unidad mayor"));
    // Items of a "00" group may be delivered in negative quantities.
    const db::DataField& canlista = ds.field(QStringLiteral("CANLISTA"));
    if (!canlista.isNull() && !a[4].isNull() && !dneTexto(a[3]).startsWith(QLatin1String("00")) && canlista.asFloat() < 0)
        dneRechazar(QStringLiteral("DBCantidad"), QStringLiteral("La cantidad del Artículo no debe ser menor a 0"));

    const DneSerial serial = dneSeguimiento(ds, codigo, matid, bodid);
    if (ds.state() != db::DataSetState::Insert) {
        dneCompanera(ds.field(QStringLiteral("DEKARDEXID")).asString(), serial, codigo);
        g.LimpiarCamposTexto(ds);
        return;
    }
    // A new line and its companion row together; the id is the one the insert gave.
    if (ds.field(QStringLiteral("KARDEXID")).isNull() && DatosI().TNotaEntrega.isActive())
        ds.field(QStringLiteral("KARDEXID")).setValue(DatosI().TNotaEntrega.field(QStringLiteral("KARDEXID")).asInt64());
    db::Database& bd = DatosC().BDActual;
    try {
        db::TransactionGuard tx(bd, g.TD1);
        if (!g.InsertarRegistro(ds, 0)) {
            tx.rollback();
            throw db::Abort();
        }
        const QString linea = services::ultimaLlaveInsertada().toString();
        dneCompanera(linea, serial, codigo);
        tx.commit();
    } catch (const db::Error& e) {
        if (ds.isActive() && ds.state() == db::DataSetState::Browse)
            ds.refresh();
        dialogs::current().error(e.message());
        throw db::Abort();
    }
    g.GrabarLogAudi(QStringLiteral("E23"), QStringLiteral("Insertar Artículo ") + codigo + QStringLiteral(" en Nota de Entrega No. ") +
                                               dneNota());
    dneReleerNota();
    patron::actualizarForma(kFormaDne, QStringLiteral("ActualizalockupDeNotaEntrega"));
    if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
        patron::presionarNavegador(kFormaDne, QStringLiteral("DBNavigatorDe"), QStringLiteral("Insert"));
    throw db::Abort();
}

void dneDespuesDeGrabar(db::DataSet& ds)
{
    if (ds.applyUpdates(-1) > 0) {
        ds.cancelUpdates();
        patron::presionarNavegador(kFormaDne, QStringLiteral("DBNavigatorDe"), QStringLiteral("Cancel"));
        dialogs::current().warning(TDatosI::MensajeOtroUsuario());
        return;
    }
    GlobalC().GrabarLogAudi(QStringLiteral("E24"), QStringLiteral("Editar Artículo ") + dneCaja("EdArticulo") +
                                                       QStringLiteral(" en Nota de Entrega No.") + dneNota());
    dneReleerNota();
}

// The line whose delete was confirmed; its companion row goes once the delete is applied.
long long& dneLineaBorrada()
{
    static long long id = 0;
    return id;
}

void dneAntesDeEliminar(db::DataSet& ds)
{
    if (!dialogs::current().confirm(QStringLiteral("Eliminar Artículo de Nota de Entrega"))) {
        patron::enfocar(kFormaDne);
        throw db::Abort();
    }
    TDatosI& d = DatosI();
    dneLineaBorrada() = ds.field(QStringLiteral("DEKARDEXID")).asInt64();
    d.SerialesBorrar = dneTexto(
        docf::PrimeraFila(QStringLiteral("SELECT SERIALES FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"), {ds.field(QStringLiteral("DEKARDEXID")).asInt64()})
            .value(0));
    const QString articulo = dneCaja("EdArticulo");
    if (!d.SerialesBorrar.isEmpty())
        GlobalC().GrabarLogAudi(QStringLiteral("Borrar Artículo ") + articulo + QStringLiteral(" con lote/Serial ") + d.SerialesBorrar +
                                QStringLiteral(" en Nota de Entrega No. ") + dneNota());
    else
        GlobalC().GrabarLogAudi(QStringLiteral("E26"), QStringLiteral("Borrar Artículo ") + articulo +
                                                           QStringLiteral(" en Nota de Entrega No. ") + dneNota());
    patron::enfocar(kFormaDne);
}

void dneDespuesDeEliminar(db::DataSet& ds)
{
    if (ds.applyUpdates(-1) > 0) {
        ds.cancelUpdates();
        ds.refresh();
        dialogs::current().warning(TDatosI::MensajeOtroUsuario());
        throw db::Abort();
    }
    // The companion row goes with its line.
    DatosC().BDActual.execute(QStringLiteral("DELETE FROM DEKARDEXSELF WHERE DEKARDEXID = ?"), {dneLineaBorrada()});
    dneReleerNota();
}

void dneNueva(db::DataSet& ds)
{
    ds.field(QStringLiteral("PRIORIDAD")).setValue(QStringLiteral("4"));
    ds.field(QStringLiteral("CANLISTA")).setValue(1);
}

void dneCalcular(db::DataSet& ds)
{
    if (!patron::formaVisible(kFormaDne) || patron::formaVisible(kFormaDne, QStringLiteral("DBGdDatos")))
        return;
    if (ds.field(QStringLiteral("MATID")).isNull() || ds.field(QStringLiteral("BODID")).isNull())
        return;
    try {
        const QVariantList m = docf::PrimeraFila(QStringLiteral("SELECT M.CODIGO, M.DESCRIP, M.UNIMAY, M.UNIDAD, M.TIPSERIAL, B.CODIGO "
                                                      "FROM MATERIAL M, BODEGA B WHERE M.MATID = :P0 AND B.BODID = :P1"),
                                       {ds.field(QStringLiteral("MATID")).asInt64(), ds.field(QStringLiteral("BODID")).asInt64()});
        if (m.isEmpty())
            return;
        ds.field(QStringLiteral("codarticulo")).setValue(dneTexto(m[0]));
        ds.field(QStringLiteral("Nomarticulo")).setValue(dneTexto(m[1]));
        ds.field(QStringLiteral("Codbodega")).setValue(dneTexto(m[5]));
        const bool detal = ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("D");
        ds.field(QStringLiteral("nomunidad")).setValue(dneTexto(detal ? m[3] : m[2]).left(3));
        if (dneTexto(m[4]) != QLatin1String("T"))
            return;
        const QString tc = dneTexto(docf::PrimeraFila(QStringLiteral("SELECT SERIALES FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"),
                                            {ds.field(QStringLiteral("DEKARDEXID")).asInt64()})
                                        .value(0))
                               .left(4);
        const QVariantList b = docf::PrimeraFila(QStringLiteral("SELECT D.CODBARRA, T.DESTALLA, C.DESCOLOR FROM DEMATBARRA D "
                                                      "JOIN TALLA T ON T.TALLAID = D.TALLAID JOIN COLOR C ON C.COLORID = D.COLORID "
                                                      "WHERE D.MATID = :P0 AND T.CODTALLA = :P1 AND C.CODCOLOR = :P2"),
                                       {ds.field(QStringLiteral("MATID")).asInt64(), tc.left(2), tc.mid(2, 2)});
        if (!b.isEmpty()) {
            ds.field(QStringLiteral("codbarra")).setValue(dneTexto(b[0]));
            ds.field(QStringLiteral("destalla")).setValue(dneTexto(b[1]));
            ds.field(QStringLiteral("descolor")).setValue(dneTexto(b[2]));
        }
    } catch (const db::Error&) {
        // Names beside the line are not worth an error.
    }
}

} // namespace

void enlazarDatosIDNotaEntrega(TDatosI& datos)
{
    db::DataSet& ds = datos.TDNotaEntrega;
    ds.beforePost = dneAntesDeGrabar;
    ds.afterPost = dneDespuesDeGrabar;
    ds.beforeDelete = dneAntesDeEliminar;
    ds.afterDelete = dneDespuesDeEliminar;
    ds.onCalcFields = dneCalcular;
    ds.onNewRecord = dneNueva;
}
