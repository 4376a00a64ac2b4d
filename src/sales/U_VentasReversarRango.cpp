#include "sales/U_VentasReversarRango.h"

#include "sales/U_GlobalF.h"
#include "sales/U_VentasAsentar.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"

#include <QDateTime>
#include <QVariant>

namespace ventas {

namespace {

bool vrrExiste(const QString& sql, const QVariantList& valores)
{
    db::Query q(&DatosC().BDActual);
    QString conNombres;
    int n = 0;
    for (QChar c : sql)
        conNombres += c == QLatin1Char('?') ? QStringLiteral(":R%1").arg(n++) : QString(c);
    q.setSql(conNombres);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(QStringLiteral("R%1").arg(i), valores[i]);
    q.open();
    return !q.eof();
}

QString vrrPeriodoCartera(int sucid)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT PERBLOQCAR FROM SUCURSAL WHERE SUCID = :S"));
    q.setParam(QStringLiteral("S"), sucid);
    q.open();
    const QString p = q.eof() ? QString() : q.field(0).asString().trimmed();
    return p.isEmpty() ? QStringLiteral("00") : p;
}

} // namespace

RechazoRango ValidarRango(const RangoReversar& r)
{
    const bool fi = r.fechaIni.isValid(), ff = r.fechaFin.isValid();
    const bool pi = !r.prefijoIni.trimmed().isEmpty(), pf = !r.prefijoFin.trimmed().isEmpty();
    const bool ni = !r.numeroIni.trimmed().isEmpty(), nf = !r.numeroFin.trimmed().isEmpty();
    if (!fi && !ff && !pi && !pf && !ni && !nf)
        return {QStringLiteral("Debe seleccionar un rango de facturas o un rango de fechas."), QStringLiteral("edprefini")};
    if (fi && !ff)
        return {QStringLiteral("Digitar Fecha Final"), QStringLiteral("Edfechafin")};
    if (ff && !fi)
        return {QStringLiteral("Digitar Fecha Inicial"), QStringLiteral("Edfechaini")};
    if (fi && ff && r.fechaFin < r.fechaIni)
        return {QStringLiteral("La Fecha Inicial debe se menor que la Final"), QStringLiteral("Edfechaini")};
    if (pf && !pi)
        return {QStringLiteral("Digitar Prefijo Inicial "), QStringLiteral("edprefini"), true};
    if (pi && !pf)
        return {QStringLiteral("Digitar Prefijo Final "), QStringLiteral("edpreffin"), true};
    if (nf && !ni)
        return {QStringLiteral("Digitar Número Inicial "), QStringLiteral("EdNumIni"), true};
    if (ni && !nf)
        return {QStringLiteral("Digitar Número Final "), QStringLiteral("EdNumfin"), true};
    return {};
}

QStringList ReversarRango(const RangoReversar& r, int* reversadas)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    QString sql = QStringLiteral("SELECT K.KARDEXID, K.CODPREFIJO, K.NUMERO, K.PERIODO, K.USUARIO, K.FORMAPAGO, K.IMPORTADO, "
                                 "K.FECASENTAD, K.FECANULADO, K.FECHA, K.SUCID FROM KARDEX K");
    QString donde = QStringLiteral(" WHERE K.CODCOMP = 'FV' AND K.FECASENTAD IS NOT NULL");
    QVariantList valores;
    if (!r.clasificacion.trimmed().isEmpty()) {
        sql += QStringLiteral(" JOIN TERCEROS T ON T.TERID = K.CLIENTE JOIN CLASIFICA C ON C.CLASIFICAID = T.CLASIFICAID");
        donde += QStringLiteral(" AND C.CODIGO = ?");
        valores << r.clasificacion.trimmed();
    }
    if (r.fechaIni.isValid()) {
        donde += QStringLiteral(" AND K.FECHA >= ? AND K.FECHA < ?");
        valores << QDateTime(r.fechaIni, QTime(0, 0)) << QDateTime(r.fechaFin.addDays(1), QTime(0, 0));
    }
    // Prefixes and numbers compare as text, as users have always typed them ("9" to "10" selects none).
    if (!r.prefijoIni.trimmed().isEmpty()) {
        donde += QStringLiteral(" AND K.CODPREFIJO BETWEEN CAST(? AS VARCHAR(10)) AND CAST(? AS VARCHAR(10))");
        valores << r.prefijoIni.trimmed() << r.prefijoFin.trimmed();
    }
    if (!r.numeroIni.trimmed().isEmpty()) {
        donde += QStringLiteral(" AND K.NUMERO BETWEEN CAST(? AS VARCHAR(20)) AND CAST(? AS VARCHAR(20))");
        valores << r.numeroIni.trimmed() << r.numeroFin.trimmed();
    }
    struct Fila {
        long long id;
        QString prefijo, numero, periodo, usuario, formapago;
        bool importada, asentada, anulada;
        int sucid;
    };
    std::vector<Fila> filas;
    {
        db::Query q(&bd);
        QString conNombres;
        int n = 0;
        for (QChar c : QString(sql + donde + QStringLiteral(" ORDER BY K.KARDEXID")))
            conNombres += c == QLatin1Char('?') ? QStringLiteral(":V%1").arg(n++) : QString(c);
        q.setSql(conNombres);
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(QStringLiteral("V%1").arg(i), valores[i]);
        for (q.open(); !q.eof(); q.next())
            filas.push_back({q.field(0).asInt64(), q.field(1).asString().trimmed(), q.field(2).asString().trimmed(),
                             q.field(3).asString().trimmed(), q.field(4).asString().trimmed(), q.field(5).asString().trimmed(),
                             q.field(6).asString().trimmed() == QLatin1String("S"), !q.field(7).isNull(), !q.field(8).isNull(),
                             q.field(10).asInteger()});
    }
    const bool xa7 = g.TienePermiso(QStringLiteral("XA7"), false);
    if (!g.AbrirArchivoAdvertencias())
        return {};
    g.EscribirAdvertencia(QStringLiteral("Las Siguientes Facturas no Pueden ser Reversadas:"));
    g.EscribirAdvertencia(QString());
    g.HayAdvertencias = false;
    const QString bloqueo = PeriodoBloqueoFacturacion();
    const bool cartera = g.LeerVariable(QStringLiteral("GINTFACCAR")).trimmed() == QLatin1String("S");
    const bool porUsuario = g.LeerVariable(QStringLiteral("GBLOQDOCXUSUARIO")).trimmed() == QLatin1String("S");
    const bool admin = g.NombreUsuario == QLatin1String("ADMIN") || g.TienePermiso(QStringLiteral("ADM"), false);
    QStringList razones;
    int hechas = 0;
    for (const Fila& f : filas) {
        const QString nombre = QStringLiteral("FV No. ") + f.prefijo + QLatin1Char('-') + f.numero;
        QString razon;
        if (vrrExiste(QStringLiteral("SELECT FIRST 1 1 FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID "
                                     "LEFT JOIN GRUPMAT G ON G.GRUPMATID = M.GRUPMATID WHERE D.KARDEXID = ? AND "
                                     "COALESCE(G.CODIGO, '') NOT STARTING WITH '00'"),
                      {f.id}))
            razon = QStringLiteral(" Tiene Movimiento de Inventario");
        else if (f.periodo < bloqueo)
            razon = QStringLiteral(" Periodo bloqueado.");
        else if (cartera && f.periodo < vrrPeriodoCartera(f.sucid) && f.formapago != QLatin1String("CO"))
            razon = QStringLiteral("  Periodo Bloqueado en Cartera.");
        else if (porUsuario && !f.usuario.isEmpty() && f.usuario != g.NombreUsuario && !admin)
            razon = QStringLiteral(" Corresponde a Otro usuario");
        else if (f.importada)
            razon = QStringLiteral(" Importada");
        else if (RelacionadaEnDevolucion(f.id, true))
            razon = QStringLiteral(" se encuentra Relacionada en una Devolución.");
        else if (!f.asentada)
            razon = QStringLiteral(" Factura YA REVERSADA.");
        else if (f.anulada && !xa7)
            razon = QStringLiteral(" Factura Anulada..");
        else if (vrrExiste(QStringLiteral("SELECT FIRST 1 1 FROM DOCUMENTO C JOIN DEDOCUM DD ON DD.DOCUID = C.DOCUID "
                                          "JOIN DERECIBO DR ON DR.DEDOCUMID = DD.DEDOCUMID JOIN RECIBO R ON R.RECIBOID = DR.RECIBOID "
                                          "WHERE C.CODCOMP = 'FV' AND C.CODPREFIJO = ? AND C.NUMERO = ? AND C.SUCID = ? AND "
                                          "C.TIPOIE = 'I' AND R.FECASENT IS NOT NULL"),
                           {f.prefijo, f.numero, f.sucid}))
            razon = QStringLiteral(" Documento de Cartera tiene abonos");
        else {
            bool hecho = false;
            try {
                hecho = GlobalF().AsentarVenta(QString::number(f.id), false, false, false, true);
            } catch (const db::Abort&) {
                hecho = false;
            }
            if (!hecho) {
                razon = QStringLiteral("No se Puede Reversar");
            } else {
                ++hechas;
                LimpiarAjustes(f.id);
                bd.execute(QStringLiteral("UPDATE KARDEX SET FECANULADO = NULL WHERE KARDEXID = ?"), {f.id});
            }
        }
        if (!razon.isEmpty()) {
            razones << nombre + razon;
            g.EscribirAdvertencia(nombre + razon);
        }
    }
    // the reasons are shown once, at the end of the run
    if (!razones.isEmpty())
        g.MostrarAdvertencias();
    g.HayAdvertencias = false;
    if (reversadas)
        *reversadas = hechas;
    return razones;
}

} // namespace ventas
