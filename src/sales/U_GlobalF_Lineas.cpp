#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Comun.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

using namespace sales::comun;

bool TGlobalF::GuardarLineaEliminada(const QString& dekardexid, const QString& razon, const QString& usuarioAutoriza,
                                     const QString& usuario)
{
    if (dekardexid.trimmed().isEmpty())
        return false;
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const QString codigoRazon = razon.trimmed().isEmpty() ? QStringLiteral("00") : razon.trimmed();
    const QString quien = usuario.trimmed().isEmpty() ? g.NombreUsuario : usuario;
    const QDate hoy = g.FechaTerminal ? g.FechaTerminal() : QDate::currentDate();
    try {
        // The key is drawn first so the observation row goes with this very line.
        const long long id = bd.generatorNext(QStringLiteral("DEKARDEXELID_gen"));
        db::Query q(&bd);
        // Item, warehouse and cost centre are looked up, not required: a line is logged even when
        // its document carries no cost centre.
        q.setSql(QStringLiteral(
            "INSERT INTO DEKARDEXEL (DEKARDEXELID, NUMKDX, CODMAT, CODBOD, CODDEV, CODCEN, PRIORIDAD, REMTOTFAC, TIPUND, "
            "PORCIVA, DESCUENTO, CANLISTA, CANMAT, PRECIOLISTA, PRECIOVTA, PRECIOBASE, PRECIOIVA, PRECIOEXCENTO, "
            "PRECIOICONSUMO, PRECIONETO, PARCVTA, PARCOSTO, SALCAN, SALCOST, DCTOADIC, IMPRESO, DESCUENTO3, SOBRANTE, "
            "FALTANTE, CAMBIO, CALIDAD, DESCUENTO4, TALLACOLOR, CONREM, TIPOVTA, DAJUSTEBASE, EXCLUIDO, REALID, IMPRESOP, "
            "FECHAEL, HORAEL, USUARIO, USUARIOAUT) "
            "SELECT :ID, TRIM(K.CODCOMP) || TRIM(K.CODPREFIJO) || TRIM(K.NUMERO), M.CODIGO, B.CODIGO, :RAZON, TRIM(C.NRO), "
            "D.PRIORIDAD, D.REMTOTFAC, D.TIPUND, D.PORCIVA, D.DESCUENTO, D.CANLISTA, D.CANMAT, D.PRECIOLISTA, D.PRECIOVTA, "
            "D.PRECIOBASE, D.PRECIOIVA, D.PRECIOEXCENTO, D.PRECIOICONSUMO, D.PRECIONETO, D.PARCVTA, D.PARCOSTO, D.SALCAN, "
            "D.SALCOST, D.DCTOADIC, D.IMPRESO, D.DESCUENTO3, D.SOBRANTE, D.FALTANTE, D.CAMBIO, D.CALIDAD, D.DESCUENTO4, "
            "D.TALLACOLOR, D.CONREM, D.TIPOVTA, D.DAJUSTEBASE, D.EXCLUIDO, D.REALID, D.IMPRESOP, :FECHA, "
            "SUBSTRING(CAST(CURRENT_TIMESTAMP AS VARCHAR(30)) FROM 12 FOR 8), :USUARIO, :AUTORIZA "
            "FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID LEFT JOIN MATERIAL M ON M.MATID = D.MATID "
            "LEFT JOIN BODEGA B ON B.BODID = D.BODID LEFT JOIN CENTROS C ON C.CENID = K.CENID "
            "WHERE D.DEKARDEXID = :LINEA"));
        q.setParam(QStringLiteral("ID"), id);
        q.setParam(QStringLiteral("RAZON"), codigoRazon);
        q.setParam(QStringLiteral("FECHA"), hoy);
        q.setParam(QStringLiteral("USUARIO"), quien.left(10));
        q.setParam(QStringLiteral("AUTORIZA"), usuarioAutoriza.left(10));
        q.setParam(QStringLiteral("LINEA"), dekardexid.trimmed().toLongLong());
        if (q.execute() == 0)
            return false;
        q.reset();
        q.setSql(QStringLiteral("INSERT INTO DEKARDEXELSELF (DEKARDEXELID, OBSMAT, SERIALES) "
                                "SELECT :ID, OBSMAT, SERIALES FROM DEKARDEXSELF WHERE DEKARDEXID = :LINEA"));
        q.setParam(QStringLiteral("ID"), id);
        q.setParam(QStringLiteral("LINEA"), dekardexid.trimmed().toLongLong());
        q.execute();
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

bool TGlobalF::GrupoInactivoFacturar(const QString& codigoArticulo)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT G.INAFACT FROM MATERIAL M JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
                            "WHERE M.CODIGO = :CODIGO"));
    q.setParam(QStringLiteral("CODIGO"), codigoArticulo);
    q.open();
    const bool inactivo = !q.eof() && q.field(0).asString().trimmed() == QLatin1String("S");
    q.close();
    return inactivo;
}

bool TGlobalF::ValidarGruposInactivos(const QString& kardexid)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT M.CODIGO, M.DESCRIP FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                            "JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID "
                            "WHERE D.KARDEXID = :ID AND G.INAFACT = 'S' ORDER BY D.DEKARDEXID"));
    q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
    q.open();
    QString lista;
    for (; !q.eof(); q.next())
        lista += QLatin1Char('\n') + q.field(0).asString() + QLatin1Char('-') + q.field(1).asString();
    q.close();
    if (lista.isEmpty())
        return false;
    const QString texto = QStringLiteral("El grupo de los siguientes articulos estan inactivos para facturar o cotizar:") + lista;
    TGlobalC& g = GlobalC();
    if (g.ModoDesatendido)
        g.MensajesDesatendido += texto;
    else
        dialogs::current().information(texto);
    return true;
}

void TGlobalF::CargarGruposPermitidos()
{
    TGlobalC& g = GlobalC();
    GruposPermitidos = g.LeerVariable(QStringLiteral("GAD_GRART_") + g.NombreUsuario).trimmed();
    GruposPermitidos.replace(QStringLiteral(",,"), QStringLiteral(","));
}

bool TGlobalF::GrupoArtPermitido(const QString& grupo) const
{
    if (GruposPermitidos.isEmpty())
        return true;
    const QString buscado = grupo.trimmed();
    for (const QString& pieza : GruposPermitidos.split(QLatin1Char(',')))
        if (pieza == buscado)
            return true;
    return false;
}

void TGlobalF::AsignarSerialPorDefecto(const QString& matids, const QString& tipo, bool tallaColor, const QString& valor)
{
    db::Database& bd = DatosC().BDActual;
    const QList<qlonglong> ids = listaIds(matids);
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT D.DEKARDEXID, S.DEKARDEXID FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                            "JOIN MATERIAL M ON M.MATID = D.MATID LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
                            "WHERE K.FECASENTAD IS NOT NULL AND K.FECANULADO IS NULL "
                            "AND K.CODCOMP NOT IN ('PV', 'PC', 'CT', 'TC', 'RQ') AND D.CANLISTA <> 0 "
                            "AND M.TIPSERIAL = :TIPO AND COALESCE(TRIM(S.SERIALES), '') = ''")
             + condicionIds(QStringLiteral("D.MATID"), ids));
    q.setParam(QStringLiteral("TIPO"), tipo);
    enlazarIds(q, ids);
    q.open();
    QList<QPair<qlonglong, bool>> lineas;
    for (; !q.eof(); q.next())
        lineas << qMakePair(q.field(0).asInt64(), !q.field(1).isNull());
    q.close();
    if (lineas.isEmpty())
        return;
    if (!dialogs::current().confirm(QStringLiteral("Artículo(s) presenta(n) movimientos sin ")
                                    + (tallaColor ? QStringLiteral("Talla/Color") : QStringLiteral("Lote"))
                                    + QStringLiteral(". \n\nDesea asignar valor por defecto. ")))
        return;
    auto progreso = dialogs::current().progress(QStringLiteral("Recalculando Existencias de Talla/Color o Lote ..."),
                                                int(lineas.size()));
    progreso->setItem(QString());
    if (tallaColor) {
        bd.execute(QStringLiteral("INSERT INTO TALLA (CODTALLA, DESTALLA) SELECT '00', 'SIN TALLA' FROM RDB$DATABASE "
                                  "WHERE NOT EXISTS (SELECT 1 FROM TALLA WHERE CODTALLA = '00')"));
        bd.execute(QStringLiteral("INSERT INTO COLOR (CODCOLOR, DESCOLOR) SELECT '00', 'SIN COLOR' FROM RDB$DATABASE "
                                  "WHERE NOT EXISTS (SELECT 1 FROM COLOR WHERE CODCOLOR = '00')"));
    }
    db::Query u(&bd);
    for (const auto& [linea, tieneSelf] : lineas) {
        u.reset();
        u.setSql(tieneSelf ? QStringLiteral("UPDATE DEKARDEXSELF SET SERIALES = :V WHERE DEKARDEXID = :ID")
                           : QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES) VALUES (:ID, :V)"));
        u.setParam(QStringLiteral("V"), valor);
        u.setParam(QStringLiteral("ID"), linea);
        u.execute();
        if (tallaColor) {
            u.reset();
            u.setSql(QStringLiteral("UPDATE DEKARDEX SET TALLACOLOR = :V WHERE DEKARDEXID = :ID"));
            u.setParam(QStringLiteral("V"), valor);
            u.setParam(QStringLiteral("ID"), linea);
            u.execute();
        }
        progreso->step();
    }
    progreso->finish();
}

void TGlobalF::ReversarAjusteContrato(const QString& contratoinmid, const QDate& fecha)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT NUMERO FROM CONTRATOINM WHERE CONTRATOINMID = :ID"));
    q.setParam(QStringLiteral("ID"), contratoinmid.toLongLong());
    q.open();
    const QString numero = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    q.reset();
    q.setSql(QStringLiteral("SELECT FIRST 1 HISTOINMID, FECHA, CANON FROM HISTOINM WHERE CONTRATOINMID = :ID "
                            "AND FECHA < :FECHA ORDER BY FECHA DESC, HISTOINMID DESC"));
    q.setParam(QStringLiteral("ID"), contratoinmid.toLongLong());
    q.setParam(QStringLiteral("FECHA"), fecha);
    q.open();
    if (q.eof()) {
        q.close();
        return;
    }
    const long long historia = q.field(0).asInt64();
    const QDate fechaHistoria = q.field(1).asDate();
    const double canon = redondear(q.field(2).asFloat(), 2);
    q.close();
    try {
        bd.execute(QStringLiteral("UPDATE CONTRATOINM SET CANON = ?, FECHAFIN = ? WHERE CONTRATOINMID = ?"),
                   {canon, fechaHistoria, contratoinmid.toLongLong()});
        bd.execute(QStringLiteral("DELETE FROM HISTOINM WHERE HISTOINMID = ?"), {historia});
        g.GrabarLogAudi(QStringLiteral("El contrato numero ") + numero + QStringLiteral(" se reverso al dia ")
                        + fechaHistoria.toString(g.FormatoFechaCorta) + QStringLiteral(" con un canon de ")
                        + QString::number(canon, 'f', 2));
    } catch (const db::Error&) {
        g.GrabarLogAudi(QStringLiteral("El contrato numero ") + numero
                        + QStringLiteral(" tuvo algún inconveniente y no se puedo reversar el ajuste anual, por favor revisar "
                                         "el número de contrato o la fecha de finalización del mismo "));
    }
}
