#include "masters/lotes/U_Lotes.h"
#include "masters/lotes/U_TallasColores.h"

#include "app/KVR_Libreria.h"
#include "sales/U_DatosF.h"
#include "sales/U_GlobalF.h"
#include "sales/U_GlobalI_TallaColor.h"
#include "sales/U_LotesLinea.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

namespace masters::lotes {

QString Ajuste(const QString& clave)
{
    return TGlobalF::Ajuste(clave);
}

bool Bandera(const QString& clave)
{
    return Ajuste(clave) == QLatin1String("S");
}

double DivisorUnidad(const QString& matid)
{
    const QString unidad = Ajuste(QStringLiteral("GUNIDADPRED")).trimmed();
    if (unidad.isEmpty() || unidad == QLatin1String("0"))
        return 1;
    const double factor =
        GlobalC().ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("FACTOR"), QStringLiteral("MATID")).toDouble();
    return factor == 0 ? 1 : factor;
}

LoteLinea LoteGuardado(const QString& tipoLinea, const QString& lineaId)
{
    LoteLinea r;
    if (lineaId.trimmed().isEmpty())
        return r;
    db::Query q(&DatosC().BDActual);
    if (tipoLinea == QLatin1String("K")) {
        q.setSql(QStringLiteral("SELECT SERIALES, FECVENLOTE, PRECIOVTALOTE, DESCUENTOLOTE, PRECIOMAYLOTE FROM DEKARDEXSELF "
                                "WHERE DEKARDEXID = :ID"));
        r.conPrecios = true;
    } else if (tipoLinea == QLatin1String("F")) {
        q.setSql(QStringLiteral("SELECT SERIALES, FECVENLOTE FROM DEFISICO WHERE DEFISICOID = :ID"));
    } else {
        q.setSql(QStringLiteral("SELECT SERIALES FROM DETRASLASELF WHERE DETRASLAID = :ID"));
    }
    try {
        q.setParam(QStringLiteral("ID"), lineaId.trimmed().toLongLong());
        q.open();
    } catch (const db::Error&) {
        // Physical counts live in a table this installation may not have yet: such a line reads empty.
        r.conPrecios = false;
        return r;
    }
    if (!q.eof()) {
        r.numero = q.field(0).asString().trimmed();
        if (q.fieldCount() > 1 && !q.field(1).isNull())
            r.fecha = q.field(1).asDate();
        if (r.conPrecios) {
            r.precioVta = q.field(2).asFloat();
            r.descuento = q.field(3).asFloat();
            r.precioMay = q.field(4).asFloat();
        }
    }
    q.close();
    return r;
}

QList<LoteBodega> LotesBodega(const QString& matid, const QString& bodid)
{
    const double divisor = DivisorUnidad(matid);
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT NROSERIAL, FECVENCE, SALDO, PRECIOVTALOTE, PRECIOMAYLOTE, DESCUENTOLOTE, COSTOLOTE FROM SERIAL "
                            "WHERE MATID = :M AND BODID = :B AND SALDO > 0.001 ORDER BY FECVENCE"));
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.setParam(QStringLiteral("B"), bodid.toLongLong());
    q.open();
    QList<LoteBodega> r;
    for (; !q.eof(); q.next()) {
        LoteBodega l;
        l.serial = q.field(0).asString().trimmed();
        l.fecvence = q.field(1).isNull() ? QString() : q.field(1).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        l.saldo = app::TLib::Redondear(QStringLiteral("2"), q.field(2).asFloat() / divisor);
        l.precio = q.field(3).asFloat();
        l.preciomay = q.field(4).asFloat();
        l.descuento = q.field(5).asFloat();
        l.costo = q.field(6).asFloat();
        r << l;
    }
    q.close();
    return r;
}

double PrecioSugerido(const QString& codigoArticulo)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT S.PRECIO1 FROM MATERIALSUC S JOIN MATERIAL M ON M.MATID = S.MATID "
                            "WHERE M.CODIGO = :C AND S.SUCID = :S"));
    q.setParam(QStringLiteral("C"), codigoArticulo.trimmed());
    q.setParam(QStringLiteral("S"), GlobalC().SucursalActual);
    q.open();
    const double r = q.eof() ? 0 : q.field(0).asFloat();
    q.close();
    return r;
}

QString FormatoPrecio(double valor)
{
    return app::TLib::FormatoNumero(QStringLiteral("###,###,##0.00"), valor);
}

namespace {

double redondear(int decimales, double v)
{
    return app::TLib::Redondear(QString::number(decimales), v);
}

} // namespace

bool DividirLinea(const QString& lineaId, const QList<FilaLote>& filas, Division modo)
{
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral(
        "SELECT K.KARDEXID, K.CODCOMP, K.RETFTE, K.RETIVA, K.RETICA, K.RETCREE, D.MATID, D.BODID, D.PRIORIDAD, "
        "D.PRECIOLISTA, D.PRECIOVTA, D.PRECIOBASE, D.PRECIOIVA, D.PRECIONETO, D.DESCUENTO, D.DESCUENTO3, D.DESCUENTO4, "
        "D.DCTOADIC, D.PRECIOICONSUMO, D.PRECIOEXCENTO, D.PORCIVA, D.TIPUND, D.PARCOSTO, D.TIPOVTA, M.FACTOR, K.FECASENTAD "
        "FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID LEFT JOIN MATERIAL M ON M.MATID = D.MATID "
        "WHERE D.DEKARDEXID = :D"));
    q.setParam(QStringLiteral("D"), lineaId.trimmed().toLongLong());
    q.open();
    if (q.eof()) {
        dialogs::current().warning(QStringLiteral("No existe la línea del documento"));
        return false;
    }
    if (!q.field(QStringLiteral("FECASENTAD")).isNull()) {
        dialogs::current().warning(QStringLiteral("Documento Asentado. No se puede modificar"));
        return false;
    }
    const QString kardexid = q.field(0).asString();
    const QString codcomp = q.field(1).asString().trimmed();
    const double retfte = q.field(2).asFloat(), retiva = q.field(3).asFloat(), retica = q.field(4).asFloat(),
                 retcree = q.field(5).asFloat();
    const QString matid = q.field(QStringLiteral("MATID")).asString();
    const QVariant bodid = q.field(QStringLiteral("BODID")).value();
    const QVariant prioridad = q.field(QStringLiteral("PRIORIDAD")).value();
    const double precioLista = q.field(QStringLiteral("PRECIOLISTA")).asFloat();
    const double precioVta = q.field(QStringLiteral("PRECIOVTA")).asFloat();
    const double precioBase = q.field(QStringLiteral("PRECIOBASE")).asFloat();
    const double precioNeto = q.field(QStringLiteral("PRECIONETO")).asFloat();
    const double parcostoFuente = q.field(QStringLiteral("PARCOSTO")).asFloat();
    const QString tipund = q.field(QStringLiteral("TIPUND")).asString().trimmed();
    const QVariant tipovta = q.field(QStringLiteral("TIPOVTA")).value();
    const double factor = q.field(QStringLiteral("FACTOR")).asFloat();
    QVariantList copiados;
    for (const char* c : {"PRECIOLISTA", "PRECIOVTA", "PRECIOBASE", "PRECIOIVA", "PRECIONETO", "DESCUENTO", "DESCUENTO3",
                          "DESCUENTO4", "DCTOADIC", "PRECIOICONSUMO", "PRECIOEXCENTO", "PORCIVA"})
        copiados << q.field(QLatin1String(c)).value();
    q.close();

    try {
        db::TransactionGuard tx(bd, GlobalC().TD1);
        for (const FilaLote& f : filas) {
            if (f.cantidad == 0)
                continue;
            const double cant = f.cantidad;
            if (modo == Division::TallaColor
                && !globali::CrearCodBarraTallaColor(f.tallaColor, f.codBarra == QLatin1String(".") ? QString() : f.codBarra, matid))
                continue;
            double canmat = cant;
            if (tipund == QLatin1String("M") && factor != 0)
                canmat = redondear(3, cant * factor);
            double parcosto = precioLista != 0 ? redondear(2, precioBase * cant) : precioBase;
            if (codcomp == QLatin1String("FV") || (modo == Division::TallaColor && codcomp == QLatin1String("PV")))
                parcosto = 0;
            else if (codcomp == QLatin1String("NI"))
                parcosto = precioVta != 0 ? redondear(2, precioVta * cant) : parcostoFuente;
            const double parcvta = precioLista != 0 ? redondear(2, precioNeto * cant) : precioNeto;
            db::Query ins(&bd);
            ins.setSql(QStringLiteral(
                "INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, PRIORIDAD, TIPUND, CANLISTA, CANMAT, PRECIOLISTA, PRECIOVTA, "
                "PRECIOBASE, PRECIOIVA, PRECIONETO, DESCUENTO, DESCUENTO3, DESCUENTO4, DCTOADIC, PRECIOICONSUMO, "
                "PRECIOEXCENTO, PORCIVA, PARCOSTO, PARCVTA, SALCAN, SALCOST, REMTOTFAC, TALLACOLOR, TIPOVTA, DAJUSTEBASE) "
                "VALUES (:K, :M, :B, :P, :TU, :CL, :CM, :C0, :C1, :C2, :C3, :C4, :C5, :C6, :C7, :C8, :C9, :C10, :C11, "
                ":PC, :PV, NULL, NULL, 0, :TC, :TV, 0) RETURNING DEKARDEXID"));
            ins.setParam(QStringLiteral("K"), kardexid.toLongLong());
            ins.setParam(QStringLiteral("M"), matid.toLongLong());
            ins.setParam(QStringLiteral("B"), bodid);
            ins.setParam(QStringLiteral("P"), prioridad);
            ins.setParam(QStringLiteral("TU"), tipund.isEmpty() ? QVariant() : QVariant(tipund));
            ins.setParam(QStringLiteral("CL"), cant);
            ins.setParam(QStringLiteral("CM"), canmat);
            for (int i = 0; i < copiados.size(); ++i)
                ins.setParam(QStringLiteral("C%1").arg(i), copiados[i]);
            ins.setParam(QStringLiteral("PC"), parcosto);
            ins.setParam(QStringLiteral("PV"), parcvta);
            ins.setParam(QStringLiteral("TC"), modo == Division::TallaColor ? f.tallaColor : QString());
            ins.setParam(QStringLiteral("TV"), codcomp == QLatin1String("FV") ? tipovta : QVariant());
            ins.execute();
            // The new line's id comes from the insert itself, never from the greatest id of the document.
            const long long nuevo = ins.field(0).asInt64();
            db::Query self(&bd);
            if (modo == Division::TallaColor) {
                self.setSql(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES) VALUES (:D, :S)"));
                self.setParam(QStringLiteral("S"), f.tallaColor);
            } else {
                self.setSql(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, SERIALES, FECVENLOTE, PRECIOVTALOTE, "
                                           "DESCUENTOLOTE, PRECIOMAYLOTE) VALUES (:D, :S, :F, :PV, :DS, :PM)"));
                self.setParam(QStringLiteral("S"), f.numero.left(20));
                self.setParam(QStringLiteral("F"), f.fecha.isValid() ? QVariant(QDateTime(f.fecha, QTime(0, 0))) : QVariant());
                self.setParam(QStringLiteral("PV"), f.precioVta);
                self.setParam(QStringLiteral("DS"), f.descuento);
                self.setParam(QStringLiteral("PM"), f.precioMay);
            }
            self.setParam(QStringLiteral("D"), nuevo);
            self.execute();
        }
        DatosF().CalcularTotKdx(kardexid, codcomp, retfte, retiva, retica, retcree);
        tx.commit();
    } catch (const db::Error& e) {
        dialogs::current().warning(QStringLiteral("No se pudieron crear las líneas. No se grabó nada.\n") + e.message());
        return false;
    }
    return true;
}

bool DividirLineaLotes(const QString& lineaId, const QList<FilaLote>& filas)
{
    return DividirLinea(lineaId, filas, Division::Lotes);
}

bool EditarLote(const EdicionLote& e, QString* error, QString* control)
{
    using namespace sales::lotes;
    const bool conPrecios = Bandera(QStringLiteral("GPRECIOSXLOTES"));
    QDate fecha;
    if (!FechaEnBlanco(e.fecha)) {
        fecha = LeerFecha(e.fecha);
        if (!fecha.isValid()) {
            *error = QStringLiteral("Debe digitar una fecha válida");
            *control = QStringLiteral("Edfecven");
            return false;
        }
    }
    struct Precio {
        const QString* texto;
        const char* columna;
        const char* control;
        const char* mensaje;
        const char* auditoria;
        double valor = 0;
        bool dado = false;
    };
    Precio precios[] = {
        {&e.precioDetal, "PRECIOVTALOTE", "Edpredetal", "Precio no válido", "Modificar Precio Detal del Lote del Artículo "},
        {&e.precioMayor, "PRECIOMAYLOTE", "Edpremay", "Precio no válido", "Modificar Precio Mayor del Lote del Artículo "},
        {&e.descuento, "DESCUENTOLOTE", "Eddesc", "Descuento no válido", "Modificar Descuento del Lote del Artículo "},
    };
    QStringList asignaciones;
    if (fecha.isValid())
        asignaciones << QStringLiteral("FECVENCE = :FECVENCE");
    if (conPrecios) {
        for (Precio& p : precios) {
            const QString t = SinMiles(*p.texto);
            if (t.isEmpty())
                continue;
            bool ok = false;
            p.valor = redondear(2, t.toDouble(&ok));
            if (!ok) {
                *error = QString::fromUtf8(p.mensaje);
                *control = QLatin1String(p.control);
                return false;
            }
            p.dado = true;
            asignaciones << QStringLiteral("%1 = :%1").arg(QLatin1String(p.columna));
        }
    }
    // Nothing typed: there is nothing to write, and the dialog simply closes.
    if (asignaciones.isEmpty())
        return true;

    db::Database& bd = DatosC().BDActual;
    auto leer = [&] {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT FECVENCE, PRECIOVTALOTE, PRECIOMAYLOTE, DESCUENTOLOTE FROM SERIAL WHERE SERIALID = :S"));
        q.setParam(QStringLiteral("S"), e.serialId.toLongLong());
        q.open();
        QVariantList r;
        if (!q.eof())
            for (int i = 0; i < 4; ++i)
                r << q.field(i).value();
        q.close();
        return r;
    };
    const QVariantList antes = leer();
    db::Query u(&bd);
    u.setSql(QStringLiteral("UPDATE SERIAL SET ") + asignaciones.join(QStringLiteral(", ")) +
             QStringLiteral(" WHERE SERIALID = :SERIALID"));
    u.setParam(QStringLiteral("SERIALID"), e.serialId.toLongLong());
    if (fecha.isValid())
        u.setParam(QStringLiteral("FECVENCE"), QDateTime(fecha, QTime(0, 0)));
    for (const Precio& p : precios)
        if (p.dado)
            u.setParam(QLatin1String(p.columna), p.valor);
    u.execute();
    const QVariantList despues = leer();
    if (antes.size() == 4 && despues.size() == 4) {
        TGlobalC& g = GlobalC();
        auto textoFecha = [](const QVariant& v) { return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("dd/MM/yyyy")); };
        if (textoFecha(antes[0]) != textoFecha(despues[0]))
            g.GrabarLogAudi(QStringLiteral("Modificar Fecha de Vencimiento del Lote del Artículo ") + e.codigoArticulo +
                            QStringLiteral(" de ") + textoFecha(antes[0]) + QStringLiteral(" a ") + textoFecha(despues[0]));
        if (conPrecios)
            for (int i = 0; i < 3; ++i) {
                const QString a = FormatoPrecio(antes[i + 1].toDouble()), d = FormatoPrecio(despues[i + 1].toDouble());
                if (a != d)
                    g.GrabarLogAudi(QString::fromUtf8(precios[i].auditoria) + e.codigoArticulo + QStringLiteral(" de ") + a +
                                    QStringLiteral(" a ") + d);
            }
    }
    return true;
}

} // namespace masters::lotes
