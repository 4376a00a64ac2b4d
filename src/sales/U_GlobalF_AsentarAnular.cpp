#include "sales/U_GlobalF.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"

#include <QDateTime>

namespace {

// The columns of the list that the table has (company databases gain columns with the years).
QStringList anularColumnas(const QString& tabla, const QStringList& columnas)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T"));
    q.setParam(QStringLiteral("T"), tabla);
    QStringList existentes;
    for (q.open(); !q.eof(); q.next())
        existentes << q.field(0).asString().trimmed().toUpper();
    q.close();
    QStringList r;
    for (const QString& c : columnas)
        if (existentes.contains(c))
            r << c;
    return r;
}

void anularEnCero(const QString& tabla, const QStringList& columnas, const QString& donde, const QVariant& id)
{
    const QStringList presentes = anularColumnas(tabla, columnas);
    if (presentes.isEmpty())
        return;
    QStringList sets;
    for (const QString& c : presentes)
        sets << c + QStringLiteral(" = 0");
    DatosC().BDActual.execute(QStringLiteral("UPDATE ") + tabla + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "))
                                  + QStringLiteral(" WHERE ") + donde,
                              {id});
}

const QStringList& anularLineas()
{
    static const QStringList l = {QStringLiteral("CANLISTA"),      QStringLiteral("CANMAT"),        QStringLiteral("PRECIOLISTA"),
                                  QStringLiteral("PRECIOVTA"),     QStringLiteral("PRECIOBASE"),    QStringLiteral("PRECIOIVA"),
                                  QStringLiteral("PRECIOEXCENTO"), QStringLiteral("PRECIOICONSUMO"), QStringLiteral("PRECIONETO"),
                                  QStringLiteral("PARCVTA"),       QStringLiteral("PARCOSTO"),      QStringLiteral("PARCOSTOFISCAL"),
                                  QStringLiteral("SALCOSTFISCAL"), QStringLiteral("SALCAN"),        QStringLiteral("SALCOST"),
                                  QStringLiteral("SOBRANTE"),      QStringLiteral("FALTANTE")};
    return l;
}

const QStringList& anularMontosBase()
{
    static const QStringList l = {QStringLiteral("AJUSTEIVA"), QStringLiteral("AJUSTENETO"), QStringLiteral("VRBASE"),
                                  QStringLiteral("VRIVA"),     QStringLiteral("VRICONSUMO"), QStringLiteral("VRRFTE"),
                                  QStringLiteral("VRRICA"),    QStringLiteral("VRRIVA"),     QStringLiteral("TOTAL"),
                                  QStringLiteral("FPCONTADO"), QStringLiteral("FPCREDITO")};
    return l;
}

// The customer becomes the annulment third party (NIT "ANULA") when the company has one, and the
// document counts as posted and annulled today.
void anularSellar(long long id)
{
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT FIRST 1 TERID FROM TERCEROS WHERE NIT = 'ANULA'"));
    q.open();
    const QVariant anula = q.eof() ? QVariant() : q.field(0).value();
    q.close();
    const QDateTime hoy(QDate::currentDate(), QTime(0, 0));
    if (anula.isValid())
        bd.execute(QStringLiteral("UPDATE KARDEX SET CLIENTE = ? WHERE KARDEXID = ?"), {anula, id});
    anularEnCero(QStringLiteral("DEKARDEXFP"), {QStringLiteral("VALOR"), QStringLiteral("VRPRONPAG")},
                 QStringLiteral("KARDEXID = ?"), id);
    bd.execute(QStringLiteral("UPDATE KARDEX SET FECASENTAD = ?, FECANULADO = ? WHERE KARDEXID = ?"), {hoy, hoy, id});
}

} // namespace

bool TGlobalF::AnularFactura(const QString& kardexid, bool interactivo)
{
    db::Database& bd = DatosC().BDActual;
    const long long id = kardexid.toLongLong();
    bd.execute(QStringLiteral("DELETE FROM DEKARDEXSELF WHERE DEKARDEXID IN (SELECT DEKARDEXID FROM DEKARDEX WHERE KARDEXID = ?)"),
               {id});
    anularEnCero(QStringLiteral("DEKARDEX"),
                 anularLineas() + QStringList{QStringLiteral("DAJUSTEBASE"), QStringLiteral("IMPADVA")},
                 QStringLiteral("KARDEXID = ?"), id);
    // the former amounts stay in the extension row
    static const QStringList guardados = {QStringLiteral("AJUSTEIVA"), QStringLiteral("AJUSTENETO"), QStringLiteral("AJUSTEBASE"),
                                          QStringLiteral("VRBASE"),    QStringLiteral("VRIVA"),      QStringLiteral("VRIVAEXC"),
                                          QStringLiteral("AJUSTEIVAEXC"), QStringLiteral("TOTAL")};
    QStringList ks;
    for (const QString& c : guardados)
        ks << QStringLiteral("KS") + c;
    const QStringList destino = anularColumnas(QStringLiteral("KARDEXSELF"), ks);
    if (!destino.isEmpty()) {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM KARDEXSELF WHERE KARDEXID = :ID"));
        q.setParam(QStringLiteral("ID"), id);
        q.open();
        const bool existe = q.field(0).asInt64() > 0;
        q.close();
        if (!existe)
            bd.execute(QStringLiteral("INSERT INTO KARDEXSELF (KARDEXID) VALUES (?)"), {id});
        QStringList sets;
        for (const QString& c : destino)
            sets << c + QStringLiteral(" = (SELECT K.") + c.mid(2) + QStringLiteral(" FROM KARDEX K WHERE K.KARDEXID = ?)");
        QVariantList valores;
        for (int i = 0; i < destino.size(); ++i)
            valores << id;
        valores << id;
        bd.execute(QStringLiteral("UPDATE KARDEXSELF SET ") + sets.join(QStringLiteral(", "))
                       + QStringLiteral(" WHERE KARDEXID = ?"),
                   valores);
    }
    anularEnCero(QStringLiteral("KARDEX"),
                 anularMontosBase()
                     + QStringList{QStringLiteral("VRRCREE"), QStringLiteral("VRIVAEXC"), QStringLiteral("AJUSTEIVAEXC"),
                                   QStringLiteral("VRDCTOS"), QStringLiteral("NETOIVA"), QStringLiteral("NETOIVAEXC"),
                                   QStringLiteral("VRTOTAL"), QStringLiteral("NETO"), QStringLiteral("NETOBASE"),
                                   QStringLiteral("VRADVA")},
                 QStringLiteral("KARDEXID = ?"), id);
    anularEnCero(QStringLiteral("DEKARDEXDTO"),
                 {QStringLiteral("VALORDTO"), QStringLiteral("BASERETD"), QStringLiteral("PORCRETD"), QStringLiteral("PORIVAD")},
                 QStringLiteral("KARDEXID = ?"), id);
    anularSellar(id);
    if (Bandera(QStringLiteral("GFACINTEGRAR")) && ComprobanteVenta)
        return ComprobanteVenta(true, interactivo, kardexid);
    return true;
}

void TGlobalF::AnularRemSalida(const QString& kardexid, bool interactivo)
{
    const long long id = kardexid.toLongLong();
    anularEnCero(QStringLiteral("DEKARDEX"), anularLineas(), QStringLiteral("KARDEXID = ?"), id);
    anularEnCero(QStringLiteral("KARDEX"), anularMontosBase(), QStringLiteral("KARDEXID = ?"), id);
    anularSellar(id);
    // the zero-valued voucher of the emptied remission; the voiding goes on whatever it answers
    if (Bandera(QStringLiteral("GFACINTEGRAR")))
        ComprobanteRemSalida(true, interactivo, kardexid);
}

void TGlobalF::AnularPedidoVenta(const QString& kardexid)
{
    const long long id = kardexid.toLongLong();
    anularEnCero(QStringLiteral("DEKARDEX"), anularLineas(), QStringLiteral("KARDEXID = ?"), id);
    anularEnCero(QStringLiteral("KARDEX"), anularMontosBase(), QStringLiteral("KARDEXID = ?"), id);
    anularSellar(id);
}
