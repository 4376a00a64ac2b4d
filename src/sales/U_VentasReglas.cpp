#include "sales/U_VentasReglas.h"

#include "sales/U_DatosFAux.h"
#include "sales/U_GlobalF.h"
#include "sales/U_VentasLinea.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QLocale>

namespace ventas {

namespace {

const QString kVrForma = QStringLiteral("TVentas");

QDate vrFechaAjuste(const QString& texto)
{
    const QString t = texto.trimmed();
    for (const char* formato : {"d/M/yyyy", "yyyy-MM-dd", "d.M.yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return QDate();
}

} // namespace

DiaSinIva DecidirDiaSinIva(const EntradaDiaSinIva& e)
{
    const double tope = e.topeUvt * e.valorUvt;
    if (e.topeUvt > 0 && e.precioBase < tope) {
        if (e.vendidos >= 3)
            return DiaSinIva::NoAplica;
        if (e.canLista > 3)
            return DiaSinIva::ExcedePorItem;
        if (e.canLista + e.vendidos > 3)
            return DiaSinIva::ExcedePorDia;
        return DiaSinIva::Exento;
    }
    return e.porciva == 0 ? DiaSinIva::SuperaTope : DiaSinIva::NoAplica;
}

double VendidosSinIva(long long terid, const QDate& fecha, long long tipobienid, long long dekardexidExcluida)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral(
        "SELECT SUM(CASE WHEN K.CODCOMP = 'FV' THEN D.CANMAT ELSE -D.CANMAT END) FROM DEKARDEX D "
        "JOIN KARDEX K ON K.KARDEXID = D.KARDEXID JOIN MATERIAL M ON M.MATID = D.MATID "
        "WHERE K.CLIENTE = :T AND K.FECHA >= :F1 AND K.FECHA < :F2 AND D.PORCIVA = 0 AND M.TIPOBIENID = :TB "
        "AND D.DEKARDEXID <> :L"));
    q.setParam(QStringLiteral("T"), terid);
    q.setParam(QStringLiteral("F1"), QDateTime(fecha, QTime(0, 0)));
    q.setParam(QStringLiteral("F2"), QDateTime(fecha.addDays(1), QTime(0, 0)));
    q.setParam(QStringLiteral("TB"), tipobienid);
    q.setParam(QStringLiteral("L"), dekardexidExcluida);
    q.open();
    const double n = q.eof() ? 0.0 : q.field(0).asFloat();
    q.close();
    return n;
}

bool ValidaExcencionIVA(db::DataSet& lineas, const db::DataSet& enc, const QString& codArticulo, bool modoPrecio,
                        const QDate& hoy, const std::function<void()>& recalcular)
{
    TGlobalC& gc = GlobalC();
    const double uvt = NumeroTecleado(gc.LeerVariable(QStringLiteral("GVALORUVT")));
    if (!(uvt > 0)) {
        dialogs::current().warning(
            QStringLiteral("Se Debe Parametrizar Valor UVT en Configuraciones de Cartera, Pestaña Financiamiento"));
        patron::enfocar(kVrForma, QStringLiteral("EdArticulo"));
        return false;
    }
    const QDate dia = vrFechaAjuste(gc.LeerVariable(QStringLiteral("GFECEXCENTOIVA")));
    const QDate fecha = enc.field(QStringLiteral("FECHA")).asDate();
    if (!dia.isValid() || hoy != dia || fecha != dia)
        return false;
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT P.FACTELECTRONICA, T.NATJURIDICA FROM KARDEX K LEFT JOIN PREFIJO P ON P.CODPREFIJO = "
                            "K.CODPREFIJO LEFT JOIN TERCEROS T ON T.TERID = :T WHERE K.KARDEXID = :K"));
    q.setParam(QStringLiteral("T"), enc.field(QStringLiteral("CLIENTE")).asInt64());
    q.setParam(QStringLiteral("K"), enc.field(QStringLiteral("KARDEXID")).asInt64());
    q.open();
    QString electronica, natJuridica;
    if (!q.eof()) {
        electronica = q.field(0).asString().trimmed();
        natJuridica = q.field(1).asString().trimmed();
    }
    q.close();
    if (electronica != QLatin1String("S") || natJuridica == QLatin1String("J"))
        return false;

    q.reset();
    q.setSql(QStringLiteral("SELECT M.TIPOBIENID, B.TOPEUVT, I.PORCIVA FROM MATERIAL M LEFT JOIN TIPOBIEN B ON "
                            "B.TIPOBIENID = M.TIPOBIENID LEFT JOIN TIPOIVA I ON I.TIPOIVAID = M.TIPOIVAID "
                            "WHERE M.CODIGO = :ART"));
    q.setParam(QStringLiteral("ART"), codArticulo.trimmed());
    q.open();
    long long tipobien = 0;
    double tope = 0, ivaItem = 0;
    bool conTipo = false;
    if (!q.eof()) {
        conTipo = !q.field(0).isNull();
        tipobien = q.field(0).asInt64();
        tope = q.field(1).asFloat();
        ivaItem = q.field(2).asFloat();
    }
    q.close();

    EntradaDiaSinIva e;
    e.topeUvt = tope;
    e.valorUvt = uvt;
    e.precioBase = lineas.field(QStringLiteral("PRECIOBASE")).asFloat();
    e.canLista = lineas.field(QStringLiteral("CANLISTA")).asFloat();
    e.porciva = lineas.field(QStringLiteral("PORCIVA")).asFloat();
    if (tope > 0 && e.precioBase < tope * uvt)
        e.vendidos = VendidosSinIva(enc.field(QStringLiteral("CLIENTE")).asInt64(), fecha, tipobien,
                                    lineas.field(QStringLiteral("DEKARDEXID")).isNull()
                                        ? -1
                                        : lineas.field(QStringLiteral("DEKARDEXID")).asInt64());
    switch (DecidirDiaSinIva(e)) {
    case DiaSinIva::Exento:
        if (modoPrecio)
            lineas.field(QStringLiteral("PRECIOLISTA")).setValue(e.precioBase);
        return true;
    case DiaSinIva::ExcedePorItem:
    case DiaSinIva::ExcedePorDia:
        dialogs::current().warning(DecidirDiaSinIva(e) == DiaSinIva::ExcedePorItem
                                       ? QStringLiteral("Articulo Excento de IVA, Solo se Permiten 3 Articulos por Item")
                                       : QStringLiteral("Articulo Excento de IVA, Solo se Permiten 3 Articulos por Dia"));
        lineas.field(QStringLiteral("CANLISTA")).setValue(0);
        patron::enfocar(kVrForma, QStringLiteral("DBCantidad"));
        return false;
    case DiaSinIva::SuperaTope:
        dialogs::current().warning(QStringLiteral("Articulo Supera el Tope UVT para Excencion de IVA por Unidad, \nTope =") +
                                   QLocale::c().toString(tope * uvt, 'f', QLocale::FloatingPointShortest));
        lineas.field(QStringLiteral("PORCIVA")).setValue(conTipo ? ivaItem : 0.0);
        if (recalcular)
            recalcular();
        return false;
    case DiaSinIva::NoAplica:
        break;
    }
    return false;
}

ValoresAIU CalcularAIU(double baseServicios, double porcentaje, bool sumaAiuBaseN, bool ajustar, int decimales)
{
    ValoresAIU v;
    v.valor = porcentaje * baseServicios / 100;
    v.ajuste = sumaAiuBaseN ? -v.valor : 0;
    if (ajustar) {
        v.valor = TDatosFAux::Redondear(decimales, v.valor);
        v.ajuste = TDatosFAux::Redondear(decimales, v.ajuste);
    }
    if (v.ajuste == 0)
        v.ajuste = 0;  // no negative zero
    return v;
}

bool InsertarArticuloAIU(long long kardexid)
{
    TGlobalC& gc = GlobalC();
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT FECASENTAD, PORCUTIAIU FROM KARDEX WHERE KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid);
    q.open();
    if (q.eof()) {
        q.close();
        return false;
    }
    const bool asentada = !q.field(0).isNull();
    const double porcentaje = q.field(1).asFloat();
    q.close();
    if (asentada) {
        dialogs::current().information(QStringLiteral("Venta asentada, no se puede modificar"));
        return false;
    }
    if (gc.LeerVariable(QStringLiteral("GMANAIU")).trimmed() != QLatin1String("S"))
        return true;
    const QString artAiu = gc.LeerVariable(QStringLiteral("GARTICULOAIU")).trimmed();
    q.reset();
    q.setSql(QStringLiteral("SELECT SUM(D.PRECIOBASE * D.CANLISTA) FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                            "JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID WHERE D.KARDEXID = :K "
                            "AND G.CODIGO STARTING WITH '00.' AND M.CODIGO <> :ART"));
    q.setParam(QStringLiteral("K"), kardexid);
    q.setParam(QStringLiteral("ART"), artAiu);
    q.open();
    const double base = q.eof() ? 0.0 : q.field(0).asFloat();
    q.close();
    const bool ajustar = gc.LeerVariable(QStringLiteral("GAJUSTARPRECITEM")).trimmed() == QLatin1String("S") &&
                         gc.LeerVariable(QStringLiteral("GTASACONVVTAS")).trimmed() != QLatin1String("S");
    const ValoresAIU v = CalcularAIU(base, porcentaje,
                                     gc.LeerVariable(QStringLiteral("GSUMAIUBASE")).trimmed() == QLatin1String("N"),
                                     ajustar, gc.LeerVariable(QStringLiteral("GNUMAJUSPRECIO")).trimmed().toInt());

    q.reset();
    q.setSql(QStringLiteral("SELECT FIRST 1 D.DEKARDEXID FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                            "WHERE D.KARDEXID = :K AND M.CODIGO = :ART ORDER BY D.DEKARDEXID"));
    q.setParam(QStringLiteral("K"), kardexid);
    q.setParam(QStringLiteral("ART"), artAiu);
    q.open();
    const QString linea = q.eof() ? QString() : q.field(0).asString();
    q.close();
    q.reset();
    if (!linea.isEmpty()) {
        q.setSql(QStringLiteral("UPDATE DEKARDEX SET PRECIOLISTA = :V, PRECIOBASE = :V, PRECIOIVA = 0, DAJUSTEBASE = :J, "
                                "PARCVTA = :V WHERE DEKARDEXID = :L"));
        q.setParam(QStringLiteral("L"), linea.toLongLong());
    } else {
        q.setSql(QStringLiteral(
            "INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, TIPUND, PORCIVA, CANLISTA, CANMAT, PRECIOLISTA, PRECIOBASE, "
            "PRECIOIVA, PRECIONETO, DAJUSTEBASE, PARCVTA, PRIORIDAD, PRECIOVTA, PRECIOEXCENTO) "
            "SELECT :K, M.MATID, 1, 'D', COALESCE(I.PORCIVA, 0), 1, 1, :V, :V, 0, :V, :J, :V, 7, :V, 0 "
            "FROM MATERIAL M LEFT JOIN TIPOIVA I ON I.TIPOIVAID = M.TIPOIVAID WHERE M.CODIGO = :ART"));
        q.setParam(QStringLiteral("K"), kardexid);
        q.setParam(QStringLiteral("ART"), artAiu);
    }
    q.setParam(QStringLiteral("V"), v.valor);
    q.setParam(QStringLiteral("J"), v.ajuste);
    q.execute();
    GlobalF().RecalcularDocumento(QString::number(kardexid), false);
    return true;
}

} // namespace ventas
