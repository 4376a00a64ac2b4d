#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_Comun.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"

#include <QHash>
#include <QSet>
#include <vector>

using namespace sales::comun;

namespace {

const QStringList kSalidaLote = {QStringLiteral("FV"), QStringLiteral("DC"), QStringLiteral("RS"), QStringLiteral("CO"),
                                 QStringLiteral("OC"), QStringLiteral("PS")};
const QStringList kSalida = {QStringLiteral("FV"), QStringLiteral("DC"), QStringLiteral("RS"), QStringLiteral("CO"),
                             QStringLiteral("OC")};
const QStringList kEntrada = {QStringLiteral("FC"), QStringLiteral("RE"), QStringLiteral("NI"), QStringLiteral("PT"),
                              QStringLiteral("TR"), QStringLiteral("DV")};
const char* const kSinSaldos = "'CT', 'PV', 'PC', 'TC', 'RQ', 'NE'";

// One SERIAL row as the run sees it.
struct FilaSerial {
    long long serialid = 0;  // 0: not in the database yet
    long long matid = 0;
    long long bodid = 0;
    QString nro;
    double saldo = 0;
    QDate fecha;
    QDate fecvence;
    double precioVta = 0, descuento = 0, costo = 0, precioMay = 0;
    QString celular;
    bool nueva = false, modificada = false, borrada = false;
};

// The serial and batch balances of the items a run touches, held in memory: a document or a whole
// year is applied row by row here and written back at the end, so a rebuild costs one read and one
// write per balance row instead of several statements per document line.
class AlmacenSeriales {
public:
    void cargar(db::Database& bd, const QString& condicion, const std::function<void(db::Query&)>& enlazar)
    {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT SERIALID, MATID, BODID, NROSERIAL, SALDO, FECHA, FECVENCE, PRECIOVTALOTE, "
                                "DESCUENTOLOTE, COSTOLOTE, PRECIOMAYLOTE, NUMCELULAR FROM SERIAL WHERE ")
                 + condicion);
        enlazar(q);
        q.open();
        for (; !q.eof(); q.next()) {
            FilaSerial f;
            f.serialid = q.field(0).asInt64();
            f.matid = q.field(1).asInt64();
            f.bodid = q.field(2).asInt64();
            f.nro = q.field(3).asString();
            f.saldo = q.field(4).asFloat();
            f.fecha = q.field(5).asDate();
            f.fecvence = q.field(6).asDate();
            f.precioVta = q.field(7).asFloat();
            f.descuento = q.field(8).asFloat();
            f.costo = q.field(9).asFloat();
            f.precioMay = q.field(10).asFloat();
            f.celular = q.field(11).asString();
            const QString k = llave(f.matid, f.bodid, f.nro);
            if (!indice_.contains(k)) {
                indice_.insert(k, int(filas_.size()));
                filas_.push_back(f);
            }
        }
        q.close();
    }

    FilaSerial* buscar(long long matid, long long bodid, const QString& nro)
    {
        const auto it = indice_.constFind(llave(matid, bodid, nro));
        if (it == indice_.constEnd())
            return nullptr;
        FilaSerial& f = filas_[size_t(*it)];
        return f.borrada ? nullptr : &f;
    }

    FilaSerial& agregar(FilaSerial f)
    {
        f.nueva = true;
        const QString k = llave(f.matid, f.bodid, f.nro);
        const auto it = indice_.constFind(k);
        if (it != indice_.constEnd()) {
            // a row deleted earlier in the run comes back under its own key
            FilaSerial& vieja = filas_[size_t(*it)];
            f.serialid = vieja.serialid;
            f.nueva = vieja.serialid == 0;
            f.modificada = true;
            vieja = f;
            return vieja;
        }
        indice_.insert(k, int(filas_.size()));
        filas_.push_back(f);
        return filas_.back();
    }

    void grabar(db::Database& bd)
    {
        db::Query ins(&bd), upd(&bd), del(&bd);
        ins.setSql(QStringLiteral("INSERT INTO SERIAL (MATID, BODID, NROSERIAL, SALDO, FECHA, FECVENCE, PRECIOVTALOTE, "
                                  "DESCUENTOLOTE, COSTOLOTE, PRECIOMAYLOTE, NUMCELULAR) VALUES (:MATID, :BODID, :NRO, "
                                  ":SALDO, :FECHA, :FECVENCE, :PV, :DESC, :COSTO, :PMAY, :CEL)"));
        upd.setSql(QStringLiteral("UPDATE SERIAL SET SALDO = :SALDO, FECHA = :FECHA, FECVENCE = :FECVENCE, "
                                  "PRECIOVTALOTE = :PV, DESCUENTOLOTE = :DESC, COSTOLOTE = :COSTO, PRECIOMAYLOTE = :PMAY, "
                                  "NUMCELULAR = :CEL WHERE SERIALID = :ID"));
        del.setSql(QStringLiteral("DELETE FROM SERIAL WHERE SERIALID = :ID"));
        for (const FilaSerial& f : filas_) {
            if (f.borrada) {
                if (f.serialid != 0) {
                    del.setParam(QStringLiteral("ID"), f.serialid);
                    del.execute();
                }
                continue;
            }
            if (!f.nueva && !f.modificada)
                continue;
            db::Query& q = f.nueva ? ins : upd;
            if (f.nueva) {
                q.setParam(QStringLiteral("MATID"), f.matid);
                q.setParam(QStringLiteral("BODID"), f.bodid);
                q.setParam(QStringLiteral("NRO"), f.nro);
            } else {
                q.setParam(QStringLiteral("ID"), f.serialid);
            }
            q.setParam(QStringLiteral("SALDO"), f.saldo);
            q.setParam(QStringLiteral("FECHA"), f.fecha.isValid() ? QVariant(f.fecha) : QVariant());
            q.setParam(QStringLiteral("FECVENCE"), f.fecvence.isValid() ? QVariant(f.fecvence) : QVariant());
            q.setParam(QStringLiteral("PV"), f.precioVta);
            q.setParam(QStringLiteral("DESC"), f.descuento);
            q.setParam(QStringLiteral("COSTO"), f.costo);
            q.setParam(QStringLiteral("PMAY"), f.precioMay);
            q.setParam(QStringLiteral("CEL"), f.celular.isEmpty() ? QVariant() : QVariant(f.celular));
            q.execute();
        }
    }

private:
    static QString llave(long long matid, long long bodid, const QString& nro)
    {
        return QString::number(matid) + QLatin1Char('|') + QString::number(bodid) + QLatin1Char('|') + nro;
    }
    QHash<QString, int> indice_;
    std::vector<FilaSerial> filas_;
};

// The rules of one run over the balances held in an AlmacenSeriales.
class MotorSeriales {
public:
    MotorSeriales(TGlobalF& f, AlmacenSeriales& almacen)
        : f_(f)
        , almacen_(almacen)
    {
        manLinTel_ = TGlobalF::Bandera(QStringLiteral("GMANLINTEL"));
        noRepetir_ = TGlobalF::Bandera(QStringLiteral("GNOREPSEREXI"));
        preciosLote_ = TGlobalF::Bandera(QStringLiteral("GPRECIOSXLOTES"));
        const QString d1 = TGlobalF::Ajuste(QStringLiteral("GCANTDECARTITEM")).trimmed();
        const QString d2 = TGlobalF::Ajuste(QStringLiteral("GCANTDECARTITEMC")).trimmed();
        decimales_ = d1.isEmpty() && d2.isEmpty() ? 2 : qMax(d1, d2).toInt();
    }

    bool existe(const QString& tipo, long long matid, const QDate& fecha, const QString& serial, long long bodid)
    {
        FilaSerial* fila = almacen_.buscar(matid, bodid, serial);
        if (!fila && manLinTel_ && serial.contains(QLatin1Char(';')))
            fila = almacen_.buscar(matid, bodid, serial.section(QLatin1Char(';'), 0, 0));
        if (!fila)
            return false;
        if (fila->fecha.isValid() && fecha.isValid() && fila->fecha > fecha)
            return false;
        if (tipo == QLatin1String("S") && (f_.TrasladoSucursales || noRepetir_) && fila->saldo == 0)
            return false;
        return true;
    }

    QString mover(const QString& codcomp, const QString& clave, const QString& tipo, QString modo, long long matid,
                  long long bodid, const QString& serial, double cantidad, const QDate& fecVence, const QDate& fecha,
                  bool asentar, double pv, double desc, double costo, double pmay)
    {
        QString nro = serial;
        QString celular;
        if (manLinTel_ && serial.contains(QLatin1Char(';'))) {
            nro = serial.section(QLatin1Char(';'), 0, 0);
            celular = serial.section(QLatin1Char(';'), 1);
        }
        FilaSerial* fila = almacen_.buscar(matid, bodid, serial);
        if (!fila && nro != serial)
            fila = almacen_.buscar(matid, bodid, nro);
        const bool entrada = kEntrada.contains(codcomp);
        const bool escribePrecio = tipo == QLatin1String("L") && preciosLote_ && !kSalidaLote.contains(codcomp)
            && codcomp != QLatin1String("DV") && codcomp != QLatin1String("NI");
        QString razones;

        if (asentar && modo == QLatin1String("A")) {
            if (!fila) {
                if (codcomp != QLatin1String("TR"))
                    return razones;
                modo = QStringLiteral("I");
            } else {
                fila->saldo = redondear(fila->saldo + cantidad, decimales_);
                if (entrada && fecVence.isValid())
                    fila->fecvence = fecVence;
                if (escribePrecio) {
                    fila->precioVta = redondear(pv, 2);
                    fila->descuento = redondear(desc, 2);
                    fila->costo = redondear(costo, 2);
                    fila->precioMay = redondear(pmay, 2);
                }
                fila->modificada = true;
                razones += revisarSaldo(*fila, codcomp, clave, tipo, serial);
                return razones;
            }
        }
        if (asentar && modo == QLatin1String("I")) {
            if (fila) {
                if (tipo == QLatin1String("S")) {
                    fila->saldo = redondear(cantidad, decimales_);
                } else {
                    // a batch already held in the warehouse from a later date: one row keeps the
                    // whole balance, dated from its earliest movement
                    fila->saldo = redondear(fila->saldo + cantidad, decimales_);
                    if (fecha.isValid() && (!fila->fecha.isValid() || fecha < fila->fecha))
                        fila->fecha = fecha;
                    if (entrada && fecVence.isValid())
                        fila->fecvence = fecVence;
                }
                fila->modificada = true;
                return razones;
            }
            FilaSerial nueva;
            nueva.matid = matid;
            nueva.bodid = bodid;
            nueva.nro = nro;
            nueva.saldo = cantidad;
            nueva.fecha = fecha;
            if (entrada && fecVence.isValid())
                nueva.fecvence = fecVence;
            if (tipo == QLatin1String("L") && preciosLote_) {
                nueva.precioVta = redondear(pv, 2);
                nueva.descuento = redondear(desc, 2);
                nueva.costo = redondear(costo, 2);
                nueva.precioMay = redondear(pmay, 2);
            }
            nueva.celular = celular;
            almacen_.agregar(nueva);
            return razones;
        }
        if (!asentar) {
            if (!fila)
                return razones;
            fila->saldo = redondear(fila->saldo - cantidad, decimales_);
            fila->modificada = true;
            if (redondear(fila->saldo, 2) < 0)
                razones += textoNegativo(*fila, clave, tipo, serial);
            if (redondear(fila->saldo, 2) == 0
                && (codcomp == QLatin1String("FC") || codcomp == QLatin1String("RE") || codcomp == QLatin1String("PT")
                    || (codcomp == QLatin1String("NI") && cantidad > 0)))
                fila->borrada = true;
        }
        return razones;
    }

    QString codigoArticulo(long long matid) { return codigo(articulos_, QStringLiteral("MATERIAL"), QStringLiteral("MATID"), matid); }
    QString codigoBodega(long long bodid) { return codigo(bodegas_, QStringLiteral("BODEGA"), QStringLiteral("BODID"), bodid); }
    void conocerCodigos(long long matid, const QString& articulo, const QString& tipserial, long long bodid,
                        const QString& bodega)
    {
        articulos_.insert(matid, articulo);
        tipos_.insert(matid, tipserial);
        bodegas_.insert(bodid, bodega);
    }

private:
    QString revisarSaldo(const FilaSerial& fila, const QString& codcomp, const QString& clave, const QString& tipo,
                         const QString& serial)
    {
        if (tipo == QLatin1String("S")) {
            if (codcomp == QLatin1String("DC") || codcomp == QLatin1String("DV"))
                return QString();
            if (fila.saldo > 1)
                return QStringLiteral("En ") + clave + QStringLiteral(" el saldo del Serial No. ") + serial
                    + QStringLiteral(" Artículo ") + codigoArticulo(fila.matid) + QStringLiteral(" en bodega ")
                    + codigoBodega(fila.bodid) + QStringLiteral(" quedaria mayor a 1") + QStringLiteral("\r\n");
            if (fila.saldo < 0)
                return textoNegativo(fila, clave, tipo, serial);
            return QString();
        }
        return redondear(fila.saldo, 2) < 0 ? textoNegativo(fila, clave, tipo, serial) : QString();
    }

    QString textoNegativo(const FilaSerial& fila, const QString& clave, const QString& tipo, const QString& serial)
    {
        if (tipo == QLatin1String("S"))
            return QStringLiteral("En ") + clave + QStringLiteral(" el saldo del Serial No. ") + serial
                + QStringLiteral(" Artículo ") + codigoArticulo(fila.matid) + QStringLiteral(" en bodega ")
                + codigoBodega(fila.bodid) + QStringLiteral(" quedaria negativo") + QStringLiteral("\r\n");
        return QStringLiteral("En ") + clave + QStringLiteral(" el saldo del Lote No. ") + serial + QStringLiteral(" Artículo ")
            + codigoArticulo(fila.matid) + textoTallaColor(fila.matid, serial) + QStringLiteral(" en bodega ")
            + codigoBodega(fila.bodid) + QStringLiteral(" quedaria negativo (") + formatoCantidad(fila.saldo)
            + QStringLiteral(")") + QStringLiteral("\r\n");
    }

    QString textoTallaColor(long long matid, const QString& codigo)
    {
        if (!tipos_.contains(matid))
            tipos_.insert(matid, GlobalC().ConsultarCampo(QString::number(matid), QStringLiteral("MATERIAL"),
                                                          QStringLiteral("TIPSERIAL"), QStringLiteral("MATID")));
        if (tipos_.value(matid).trimmed() != QLatin1String("T"))
            return QString();
        TGlobalC& g = GlobalC();
        return QStringLiteral(" Talla ")
            + g.ConsultarCampo(codigo.left(2), QStringLiteral("TALLA"), QStringLiteral("DESTALLA"), QStringLiteral("CODTALLA"))
            + QStringLiteral(" Color ")
            + g.ConsultarCampo(codigo.right(2), QStringLiteral("COLOR"), QStringLiteral("DESCOLOR"), QStringLiteral("CODCOLOR"));
    }

    QString codigo(QHash<long long, QString>& cache, const QString& tabla, const QString& llave, long long id)
    {
        const auto it = cache.constFind(id);
        if (it != cache.constEnd())
            return *it;
        const QString c = GlobalC().ConsultarCampo(QString::number(id), tabla, QStringLiteral("CODIGO"), llave);
        cache.insert(id, c);
        return c;
    }

    TGlobalF& f_;
    AlmacenSeriales& almacen_;
    bool manLinTel_ = false, noRepetir_ = false, preciosLote_ = false;
    int decimales_ = 2;
    QHash<long long, QString> articulos_, bodegas_, tipos_;
};

// Balances of one item, for the single operations offered to other routines.
AlmacenSeriales almacenArticulo(const QString& matid)
{
    AlmacenSeriales a;
    a.cargar(DatosC().BDActual, QStringLiteral("MATID = :MATID"),
             [&](db::Query& q) { q.setParam(QStringLiteral("MATID"), matid.toLongLong()); });
    return a;
}

} // namespace

bool TGlobalF::ExisteSerial(const QString& tipo, const QString& matid, const QDate& fecha, const QString& serial,
                            const QString& bodid)
{
    AlmacenSeriales almacen = almacenArticulo(matid);
    MotorSeriales motor(*this, almacen);
    return motor.existe(tipo, matid.toLongLong(), fecha, serial, bodid.toLongLong());
}

QString TGlobalF::MoverSerial(const QString& codcomp, const QString& clave, const QString& tipo, const QString& modo,
                              const QString& matid, const QString& bodid, const QString& serial, double cantidad,
                              const QDate& fecVence, const QDate& fecha, bool asentar, double precioVta, double descuento,
                              double costo, double precioMay)
{
    AlmacenSeriales almacen = almacenArticulo(matid);
    MotorSeriales motor(*this, almacen);
    const QString razones = motor.mover(codcomp, clave, tipo, modo, matid.toLongLong(), bodid.toLongLong(), serial,
                                        cantidad, fecVence, fecha, asentar, precioVta, descuento, costo, precioMay);
    almacen.grabar(DatosC().BDActual);
    return razones;
}

void TGlobalF::BorrarSerial(const QString& matid, const QString& bodid, const QString& alterno, const QString& serial)
{
    DatosC().BDActual.execute(QStringLiteral("DELETE FROM SERIAL WHERE MATID = ? AND BODID = ? AND NROSERIAL = ?"),
                              {matid.toLongLong(), bodid.toLongLong(), alterno.isEmpty() ? serial : alterno});
}

bool TGlobalF::ActualizarSeriales(const QString& kardexid, const QString& codcomp, bool interactivo, bool asentar)
{
    Q_UNUSED(codcomp);  // each line carries its own kind
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const QDate inicio = inicioAno(g.AnoFiscal);
    const bool porProcedimiento = Bandera(QStringLiteral("GACTSERIALESPROALM"));

    const QString columnas = QStringLiteral(
        "SELECT K.CODCOMP, K.CODPREFIJO, K.NUMERO, K.FECHA, D.DEKARDEXID, D.MATID, D.BODID, D.CANMAT, D.PRECIOLISTA, "
        "M.TIPSERIAL, M.CODIGO, B.CODIGO, S.SERIALES, S.FECVENLOTE, S.PRECIOVTALOTE, S.DESCUENTOLOTE, S.PRECIOMAYLOTE, "
        "S.REMISIONID, (SELECT RK.CODCOMP FROM DEKARDEX RD JOIN KARDEX RK ON RK.KARDEXID = RD.KARDEXID "
        "WHERE RD.DEKARDEXID = S.REMISIONID), "
        // an inventory note made by a posted transfer between branches, with the same serials
        "CASE WHEN K.CODCOMP = 'NI' THEN (SELECT COUNT(*) FROM TRASLA T JOIN DETRASLA DT ON DT.TRASLAID = T.TRASLAID "
        "JOIN DETRASLASELF DS ON DS.DETRASLAID = DT.DETRASLAID WHERE T.SUCFIN IS NOT NULL AND T.FECASENTAD IS NOT NULL "
        "AND T.CODPREFIJO = K.CODPREFIJO AND T.NUMERO = K.NUMERO AND (K.SUCID = T.SUCID OR K.SUCID = T.SUCFIN) "
        "AND DS.SERIALES = S.SERIALES) ELSE -1 END "
        "FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID JOIN MATERIAL M ON M.MATID = D.MATID "
        "LEFT JOIN BODEGA B ON B.BODID = D.BODID LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID ");
    db::Query q(&bd);
    AlmacenSeriales almacen;
    if (ModoCompleto) {
        const QString filtro = FiltroArticulo.trimmed();
        q.setSql(columnas
                 + QStringLiteral("WHERE K.FECASENTAD IS NOT NULL AND K.FECANULADO IS NULL AND K.CODCOMP NOT IN (")
                 + QLatin1String(kSinSaldos) + QStringLiteral(") AND K.FECHA >= :INICIO AND S.SERIALES IS NOT NULL ")
                 + (filtro.isEmpty() ? QString() : QStringLiteral("AND D.MATID = :MATID "))
                 + QStringLiteral("ORDER BY K.FECHA, D.PRIORIDAD, K.HORA, K.KARDEXID, D.DEKARDEXID"));
        if (!filtro.isEmpty())
            q.setParam(QStringLiteral("MATID"), filtro.toLongLong());
        almacen.cargar(bd, filtro.isEmpty() ? QStringLiteral("1 = 1") : QStringLiteral("MATID = :MATID"), [&](db::Query& c) {
            if (!filtro.isEmpty())
                c.setParam(QStringLiteral("MATID"), filtro.toLongLong());
        });
    } else {
        q.setSql(columnas
                 + QStringLiteral("WHERE D.KARDEXID = :ID AND K.FECANULADO IS NULL AND M.TIPSERIAL IN ('S', 'L', 'T') "
                                  "AND D.CANMAT <> 0 AND K.CODCOMP NOT IN (")
                 + QLatin1String(kSinSaldos) + QStringLiteral(") AND K.FECHA >= :INICIO ORDER BY S.SERIALES"));
        q.setParam(QStringLiteral("ID"), kardexid.toLongLong());
        almacen.cargar(bd, QStringLiteral("MATID IN (SELECT MATID FROM DEKARDEX WHERE KARDEXID = :ID)"),
                       [&](db::Query& c) { c.setParam(QStringLiteral("ID"), kardexid.toLongLong()); });
    }
    q.setParam(QStringLiteral("INICIO"), inicio);

    MotorSeriales motor(*this, almacen);
    QString razones;
    q.open();
    for (; !q.eof(); q.next()) {
        const QString kind = q.field(0).asString().trimmed();
        const QString prefijo = q.field(1).asString().trimmed();
        const QString numero = q.field(2).asString().trimmed();
        const QDate fecha = q.field(3).asDate();
        const long long linea = q.field(4).asInt64();
        const long long matid = q.field(5).asInt64();
        const long long bodid = q.field(6).asInt64();
        const double canmat = q.field(7).asFloat();
        const double costo = q.field(8).asFloat();
        QString tipo = q.field(9).asString().trimmed();
        const QString codArt = q.field(10).asString();
        const QString codBod = q.field(11).asString();
        const QString seriales = q.field(12).asString();
        const QDate fecVence = q.field(13).asDate();
        const double pv = q.field(14).asFloat(), desc = q.field(15).asFloat(), pmay = q.field(16).asFloat();
        const bool conRemision = !q.field(17).isNull();
        const QString kindRemision = q.field(18).asString().trimmed();
        if (q.field(19).asInteger() >= 0)
            TrasladoSucursales = q.field(19).asInteger() > 0;
        motor.conocerCodigos(matid, codArt, tipo, bodid, codBod);

        QString clave = kind + prefijo + numero;
        clave.remove(QLatin1Char(' '));
        const QString prefijoRazon = QStringLiteral("Documento ") + kind + QLatin1Char(' ') + prefijo + numero + QStringLiteral(" : ");
        if (tipo == QLatin1String("T"))
            tipo = QStringLiteral("L");
        if (tipo != QLatin1String("L") && tipo != QLatin1String("S"))
            continue;
        // lines brought from a remission moved their stock with it
        if (!(kind == QLatin1String("RE") || kind == QLatin1String("RS") || !conRemision || kind == QLatin1String("DV")))
            continue;

        if (tipo == QLatin1String("L")) {
            if (seriales.trimmed().isEmpty()) {
                razones += prefijoRazon + QStringLiteral(" Artículo ") + codArt + QStringLiteral(" Bodega ") + codBod
                    + QStringLiteral(" No Tiene Lote Asignado") + QStringLiteral("\r\n");
                continue;
            }
            const double cantidad = kSalidaLote.contains(kind) ? -canmat : canmat;
            if (asentar) {
                if (motor.existe(QStringLiteral("L"), matid, fecha, seriales, bodid)) {
                    razones += motor.mover(kind, clave, tipo, QStringLiteral("A"), matid, bodid, seriales, cantidad, fecVence,
                                           fecha, true, pv, desc, costo, pmay);
                } else if (!kSalida.contains(kind)
                           && !((kind == QLatin1String("NI") || kind == QLatin1String("TR")) && cantidad < 0)) {
                    motor.mover(kind, clave, tipo, QStringLiteral("I"), matid, bodid, seriales, cantidad, fecVence, fecha, true,
                                pv, desc, costo, pmay);
                } else {
                    razones += prefijoRazon + QStringLiteral(" Lote No. ") + seriales + QStringLiteral(" del Artículo ") + codArt
                        + QStringLiteral(" Bodega ") + codBod + QStringLiteral(" No Existe") + QStringLiteral("\r\n");
                }
            } else {
                razones += motor.mover(kind, clave, tipo, QString(), matid, bodid, seriales, cantidad, fecVence, fecha, false,
                                       pv, desc, costo, pmay);
            }
            continue;
        }

        // serial numbers
        if (porProcedimiento) {
            db::Query p(&bd);
            p.setSql(QStringLiteral("EXECUTE PROCEDURE KVR_INS_SERIALES(:ID, :MODO)"));
            p.setParam(QStringLiteral("ID"), linea);
            p.setParam(QStringLiteral("MODO"), asentar ? 1 : 0);
            p.execute();
            const QString mensaje = p.fieldCount() > 0 ? p.field(0).asString() : QString();
            if (!mensaje.trimmed().isEmpty())
                razones += mensaje + QStringLiteral("\r\n");
            continue;
        }
        double cantidad = 1;
        if (kSalida.contains(kind))
            cantidad = -1;
        else if (kind == QLatin1String("TR") || kind == QLatin1String("NI"))
            cantidad = canmat >= 0 ? 1 : -1;
        const bool salida = kSalida.contains(kind)
            || ((kind == QLatin1String("NI") || kind == QLatin1String("TR")) && cantidad < 0);
        const QStringList piezas = seriales.split(QLatin1Char(','));
        for (int i = 0; i < piezas.size(); ++i) {
            const QString serial = piezas[i];
            if (serial.isEmpty())
                continue;
            if (!asentar) {
                razones += motor.mover(kind, clave, tipo, QString(), matid, bodid, serial, cantidad, fecVence, fecha, false,
                                       pv, desc, costo, pmay);
                continue;
            }
            if (motor.existe(QStringLiteral("S"), matid, fecha, serial, bodid)) {
                const bool yaExiste = kind == QLatin1String("FC") || (kind == QLatin1String("NI") && cantidad > 0)
                    || (kind == QLatin1String("RE") && kindRemision != QLatin1String("RS"));
                if (yaExiste) {
                    if (i < piezas.size() - 1)
                        razones += prefijoRazon + QStringLiteral(" Serial No. ") + serial + QStringLiteral(" del Artículo ")
                            + codArt
                            + QStringLiteral(" ya Existe. Si no es así Actualice Saldos del Articulo con barra Espaciadora")
                            + QStringLiteral("\r\n");
                    else
                        razones += prefijoRazon + QStringLiteral(" Serial No. ") + serial + QStringLiteral(" del Artículo ")
                            + codArt + QStringLiteral(" ya Existe en la Bodega ") + codBod + QStringLiteral("\r\n");
                    continue;
                }
                razones += motor.mover(kind, clave, tipo, QStringLiteral("A"), matid, bodid, serial, cantidad, fecVence, fecha,
                                       true, pv, desc, costo, pmay);
            } else {
                if (salida)
                    razones += prefijoRazon + QStringLiteral(" Serial No. ") + serial + QStringLiteral(" del Artículo ") + codArt
                        + QStringLiteral(" No Existe") + QStringLiteral("\r\n");
                motor.mover(kind, clave, tipo, QStringLiteral("I"), matid, bodid, serial, cantidad, fecVence, fecha, true, pv,
                            desc, costo, pmay);
            }
        }
    }
    q.close();
    almacen.grabar(bd);

    if (!razones.isEmpty()) {
        EntregarRazones(razones, interactivo && !ModoCompleto);
        RazonesAcumuladas += razones;
    }
    return razones.isEmpty();
}

void TGlobalF::RegenerarSeriales(const QString& matid)
{
    db::Database& bd = DatosC().BDActual;
    const QString filtro = matid.trimmed();
    try {
        if (filtro.isEmpty())
            bd.execute(QStringLiteral("DELETE FROM SERIAL"));
        else
            bd.execute(QStringLiteral("DELETE FROM SERIAL WHERE MATID = ?"), {filtro.toLongLong()});
        ModoCompleto = true;
        FiltroArticulo = filtro;
        ActualizarSeriales(QString(), QString(), false, true);
    } catch (const db::Error& e) {
        // a rebuild reports what stopped it and leaves the caller to judge the balances
        GlobalC().EscribirAdvertencia(QStringLiteral("Seriales/Lotes: ") + QString::fromUtf8(e.what()));
    }
    ModoCompleto = false;
    FiltroArticulo.clear();
}
