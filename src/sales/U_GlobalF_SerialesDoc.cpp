#include "sales/U_DialogosVentas.h"
#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Comun.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QSet>

using namespace sales::comun;

namespace {

// The first item whose column equals the text, "" when none.
QString articuloPor(const QString& sql, const QString& texto)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    q.setParam(QStringLiteral("T"), texto);
    q.open();
    const QString r = q.eof() ? QString() : q.field(0).asString();
    q.close();
    return r;
}

QString campoLinea(db::DataSet& linea, const QString& nombre)
{
    return linea.fieldIndex(nombre) >= 0 ? linea.field(nombre).asString() : QString();
}

} // namespace

bool TGlobalF::ValidarSerialesRequeridos(bool interactivo, const QString& codcomp, const QString& numero,
                                         const QString& prefijo)
{
    TGlobalC& g = GlobalC();
    db::Query q(&DatosC().BDActual);
    const bool sinRemision = codcomp == QLatin1String("FC") || codcomp == QLatin1String("FV");
    q.setSql(QStringLiteral("SELECT FIRST 1 M.CODIGO, M.TIPSERIAL FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                            "JOIN MATERIAL M ON M.MATID = D.MATID LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
                            "WHERE K.CODCOMP = :K AND K.CODPREFIJO = :P AND K.NUMERO = :N AND K.SUCID = :SUCID "
                            "AND K.FECANULADO IS NULL AND D.CANMAT <> 0 AND COALESCE(TRIM(S.SERIALES), '') = '' AND ")
             + (codcomp == QLatin1String("PC") ? QStringLiteral("M.TIPSERIAL = 'T' ") : QStringLiteral("M.TIPSERIAL IN ('S', 'L', 'T') "))
             + (sinRemision ? QStringLiteral("AND S.REMISIONID IS NULL ") : QString())
             + QStringLiteral("ORDER BY D.DEKARDEXID"));
    q.setParam(QStringLiteral("K"), codcomp);
    q.setParam(QStringLiteral("P"), prefijo);
    q.setParam(QStringLiteral("N"), numero);
    q.setParam(QStringLiteral("SUCID"), g.SucursalActual);
    q.open();
    if (q.eof()) {
        q.close();
        return true;
    }
    const QString codigo = q.field(0).asString();
    const QString tipo = q.field(1).asString().trimmed();
    q.close();
    const QString palabra = tipo == QLatin1String("S") ? QStringLiteral("seriales")
        : tipo == QLatin1String("L")                   ? QStringLiteral("lote")
                                                       : QStringLiteral("talla/color");
    const QString texto = QStringLiteral("El Artículo ") + codigo + QStringLiteral(" no tiene ") + palabra;
    if (g.ModoDesatendido) {
        g.MensajesDesatendido = texto;
        g.HayAdvertencias = true;
    } else if (interactivo) {
        dialogs::current().warning(texto);
    } else {
        g.EscribirAdvertencia(QStringLiteral("Documento No. ") + codcomp + prefijo + numero + QStringLiteral(": Artículo ") + codigo
                              + QStringLiteral(" no tiene ") + palabra + QLatin1Char('.'));
    }
    return false;
}

QString TGlobalF::ValidarSerialesDuplicados(const QString& kardexid)
{
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT CODCOMP, FECASENTAD FROM KARDEX WHERE KARDEXID = :ID"));
    q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
    q.open();
    const QString kind = q.eof() ? QString() : q.field(0).asString().trimmed();
    const bool asentado = !q.eof() && !q.field(1).isNull();
    q.close();
    QString filtro;
    if (kind == QLatin1String("NI"))
        filtro = asentado ? QStringLiteral("AND D.CANMAT < 0 ") : QStringLiteral("AND D.CANMAT > 0 ");
    else if (kind == QLatin1String("FC") || kind == QLatin1String("FV"))
        filtro = QStringLiteral("AND S.REMISIONID IS NULL ");
    q.reset();
    q.setSql(QStringLiteral("SELECT M.CODIGO, S.SERIALES FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                            "JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID WHERE D.KARDEXID = :ID ")
             + filtro + QStringLiteral("ORDER BY D.DEKARDEXID"));
    q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
    q.open();
    QList<QPair<QString, QString>> lineas;
    for (; !q.eof(); q.next())
        lineas << qMakePair(q.field(0).asString(), q.field(1).asString());
    q.close();

    db::Query existe(&bd);
    existe.setSql(QStringLiteral("SELECT FIRST 1 M.CODIGO FROM SERIAL S JOIN MATERIAL M ON M.MATID = S.MATID "
                                 "WHERE S.NROSERIAL = :SERIAL AND S.SALDO > 0"));
    QSet<QString> vistos;
    for (const auto& [codigo, seriales] : lineas) {
        for (const QString& pieza : seriales.split(QLatin1Char(','))) {
            const QString serial = pieza.trimmed();
            if (serial.isEmpty())
                continue;
            existe.setParam(QStringLiteral("SERIAL"), serial);
            existe.open();
            const QString enStock = existe.eof() ? QString() : existe.field(0).asString();
            const bool hay = !existe.eof();
            existe.close();
            if (hay)
                return QStringLiteral("Serial Duplicado. El serial ") + serial + QStringLiteral(" del material ") + codigo
                    + QStringLiteral(" ") + QStringLiteral("ya fue usado y tiene existencia en el material ") + enStock
                    + QStringLiteral(".");
            if (vistos.contains(serial))
                return QStringLiteral("Serial Duplicado. El serial ") + serial + QStringLiteral(" del material ") + codigo
                    + QStringLiteral(" ") + QStringLiteral("esta siendo ya usado en la misma factura.");
            vistos.insert(serial);
        }
    }
    return QStringLiteral("OK");
}

QString TGlobalF::BuscarArticuloCodBarra(const QString& texto, SeleccionLinea& seleccion)
{
    if (texto.isEmpty())
        return QString();
    const QString relleno = texto.rightJustified(13, QLatin1Char('0'));
    QString r = articuloPor(QStringLiteral("SELECT FIRST 1 CODIGO FROM MATERIAL WHERE CODIGO = :T OR CODBARRA = :T"), texto);
    if (!r.isEmpty())
        return r;
    r = articuloPor(QStringLiteral("SELECT FIRST 1 CODIGO FROM MATERIAL WHERE CODBARRA = :T"), relleno);
    if (!r.isEmpty())
        return r;
    const bool tallaColor = Bandera(QStringLiteral("GLOTETALLACOLOR"));
    {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT FIRST 1 M.CODIGO, T.CODTALLA, C.CODCOLOR FROM DEMATBARRA B JOIN MATERIAL M ON M.MATID = B.MATID "
                                "LEFT JOIN TALLA T ON T.TALLAID = B.TALLAID LEFT JOIN COLOR C ON C.COLORID = B.COLORID "
                                "WHERE B.CODBARRA = :T"));
        q.setParam(QStringLiteral("T"), texto);
        q.open();
        if (!q.eof()) {
            r = q.field(0).asString();
            if (tallaColor)
                seleccion.TallaColorSel = q.field(1).asString().trimmed() + q.field(2).asString().trimmed();
        }
        q.close();
        if (!r.isEmpty())
            return r;
    }
    r = articuloPor(QStringLiteral("SELECT FIRST 1 M.CODIGO FROM DEMATBARRA B JOIN MATERIAL M ON M.MATID = B.MATID "
                                   "WHERE B.CODBARRA = :T"),
                    relleno);
    if (!r.isEmpty() || !tallaColor || texto.size() <= 4)
        return r;
    const QString corto = texto.left(texto.size() - 4);
    r = articuloPor(QStringLiteral("SELECT FIRST 1 CODIGO FROM MATERIAL WHERE CODIGO = :T"), corto);
    if (r.isEmpty() && Bandera(QStringLiteral("GGENCODEAN13")))
        r = articuloPor(QStringLiteral("SELECT FIRST 1 CODIGO FROM MATERIAL WHERE CODIGO = :T"), QStringLiteral("99") + corto);
    if (!r.isEmpty())
        seleccion.TallaColorSel = texto.right(4);
    return r;
}

bool TGlobalF::SeleccionarSerialLote(db::DataSet& linea, const QString& codigoArticulo, const QString& codigoBodega,
                                     const QString& origen, const QString& flag1, const QString& flag2,
                                     const QString& flagTallaColor, SeleccionLinea& seleccion)
{
    const db::DataSetState estado = linea.state();
    if ((estado != db::DataSetState::Edit && estado != db::DataSetState::Insert) || !Bandera(QStringLiteral("GPRECIOSLOTE")))
        return true;
    sales::DialogosLotes* formas = sales::dialogosLotes();
    TGlobalC& g = GlobalC();
    const QString matid = g.ConsultarCampo(codigoArticulo, QStringLiteral("MATERIAL"), QStringLiteral("MATID"), QStringLiteral("CODIGO"));
    const QString tipo = g.ConsultarCampo(codigoArticulo, QStringLiteral("MATERIAL"), QStringLiteral("TIPSERIAL"),
                                          QStringLiteral("CODIGO")).trimmed();
    const QString lineaId = origen == QLatin1String("T") ? campoLinea(linea, QStringLiteral("DETRASLAID"))
        : origen == QLatin1String("F")                   ? campoLinea(linea, QStringLiteral("DEFISICOID"))
                                                         : campoLinea(linea, QStringLiteral("DEKARDEXID"));
    if (tipo == QLatin1String("L")) {
        const QString bodid = g.ConsultarCampo(codigoBodega, QStringLiteral("BODEGA"), QStringLiteral("BODID"), QStringLiteral("CODIGO"));
        if (bodid.isEmpty() || !formas)
            return true;
        sales::DialogosLotes::PedidoLote pedido;
        pedido.matid = matid;
        pedido.bodid = bodid;
        pedido.flag1 = flag1;
        pedido.flag2 = flag2;
        pedido.origen = origen;
        pedido.lineaId = lineaId;
        pedido.codigoArticulo = codigoArticulo;
        if (origen == QLatin1String("F")) {
            pedido.serialesLinea = campoLinea(linea, QStringLiteral("SERIALES"));
            pedido.fecVenceLinea = campoLinea(linea, QStringLiteral("FECVENLOTE"));
            pedido.flag2 = QStringLiteral("S");
        }
        const QString kardexid = campoLinea(linea, QStringLiteral("KARDEXID"));
        const QString kind = kardexid.isEmpty() ? QString()
                                                : g.ConsultarCampo(kardexid, QStringLiteral("KARDEX"), QStringLiteral("CODCOMP"),
                                                                   QStringLiteral("KARDEXID")).trimmed();
        if (Bandera(QStringLiteral("GSUGLOTESANT")) && estado == db::DataSetState::Insert) {
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("SELECT S.NROSERIAL, S.SALDO, (SELECT SUM(D.CANMAT) FROM DEKARDEX D JOIN DEKARDEXSELF X "
                                    "ON X.DEKARDEXID = D.DEKARDEXID WHERE D.KARDEXID = :K AND D.MATID = S.MATID "
                                    "AND D.BODID = S.BODID AND SUBSTRING(X.SERIALES FROM 1 FOR 40) = S.NROSERIAL) "
                                    "FROM SERIAL S WHERE S.MATID = :M AND S.BODID = :B AND S.SALDO > 0 ORDER BY S.FECVENCE"));
            q.setParam(QStringLiteral("K"), origen == QLatin1String("K") ? kardexid.toLongLong() : 0);
            q.setParam(QStringLiteral("M"), matid.toLongLong());
            q.setParam(QStringLiteral("B"), bodid.toLongLong());
            q.open();
            QString ultimo;
            for (; !q.eof(); q.next()) {
                ultimo = q.field(0).asString();
                const bool usado = !q.field(2).isNull();
                if (origen != QLatin1String("K") || !usado || q.field(1).asFloat() - q.field(2).asFloat() > 0) {
                    pedido.loteSugerido = ultimo;
                    break;
                }
            }
            q.close();
            if (pedido.loteSugerido.isEmpty())
                pedido.loteSugerido = ultimo;
        }
        pedido.titulo = QStringLiteral("Lote de Artículo ") + codigoArticulo;
        pedido.grupoDatosHabilitado = !(Bandera(QStringLiteral("GFIJOLOTEANTIGUO"))
                                        && (kind == QLatin1String("FV") || kind == QLatin1String("RS") || kind == QLatin1String("CO")));
        const sales::DialogosLotes::ResultadoLote r = formas->Lote(pedido);
        seleccion.LoteSel = r.numero;
        if (!r.fecha.trimmed().isEmpty())
            seleccion.FecVenceLoteSel = r.fecha;
        return true;
    }
    if (tipo == QLatin1String("T") && Bandera(QStringLiteral("GLOTETALLACOLOR")) && seleccion.TallaColorSel.isEmpty()) {
        if (!formas)
            return true;
        sales::DialogosLotes::PedidoTallaColor pedido;
        pedido.lineaId = lineaId;
        pedido.origen = origen;
        if (origen == QLatin1String("T"))
            pedido.bodid = g.ConsultarCampo(codigoBodega, QStringLiteral("BODEGA"), QStringLiteral("BODID"), QStringLiteral("CODIGO"));
        if (origen == QLatin1String("F"))
            pedido.tallaColorLinea = campoLinea(linea, QStringLiteral("TALLACOLOR"));
        if (flagTallaColor == QLatin1String("N"))
            pedido.codigoArticulo = codigoArticulo;
        pedido.titulo = QStringLiteral("Lote de Artículo ") + codigoArticulo;
        const sales::DialogosLotes::ResultadoTallaColor r = formas->TallaColor(pedido);
        if (r.codigo == QLatin1String("N"))
            return false;
        seleccion.TallaColorSel = r.codigo;
        if (flagTallaColor == QLatin1String("S"))
            seleccion.CodBarraTallaColorSel = r.codBarra;
    }
    return true;
}

void TGlobalF::VerSerialesLotes(const QString& lineaId, const QString& matid, const QString& flag, const QString& modo,
                                const QString& origen)
{
    TGlobalC& g = GlobalC();
    const QString tipo = g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("TIPSERIAL"), QStringLiteral("MATID")).trimmed();
    const QString codigo = g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("CODIGO"), QStringLiteral("MATID"));
    sales::DialogosLotes* formas = sales::dialogosLotes();
    if (tipo == QLatin1String("S")) {
        if (formas)
            formas->Seriales(origen, lineaId, modo, QStringLiteral("Seriales Artículo ") + codigo);
    } else if (tipo == QLatin1String("L")) {
        if (formas) {
            sales::DialogosLotes::PedidoLote p;
            p.matid = matid;
            p.lineaId = lineaId;
            p.origen = origen;
            p.flag1 = QStringLiteral("N");
            p.flag2 = flag;
            p.titulo = QStringLiteral("Lote de Artículo ") + codigo;
            p.soloConsulta = true;
            formas->Lote(p);
        }
    } else if (tipo == QLatin1String("T")) {
        if (formas) {
            sales::DialogosLotes::PedidoTallaColor p;
            p.lineaId = lineaId;
            p.origen = origen;
            p.codigoArticulo = codigo;
            p.titulo = QStringLiteral("Lote de Artículo ") + codigo;
            p.soloConsulta = true;
            formas->TallaColor(p);
        }
    } else {
        dialogs::current().warning(QStringLiteral("El Artículo no es de Tipo Serial ó Lote!!"));
    }
}
