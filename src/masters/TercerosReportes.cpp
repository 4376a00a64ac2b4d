#include "masters/TercerosReportes.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "sheet/SheetWriter.h"

#include <QHash>
#include <optional>

namespace terceros {

QPair<QDate, QDate> MesDeTrabajo(const QString& periodo, int ano)
{
    int mes = periodo.trimmed().toInt();
    mes = qBound(1, mes, 12);
    const QDate primero(ano > 0 ? ano : QDate::currentDate().year(), mes, 1);
    return {primero, primero.addMonths(1).addDays(-1)};
}

SentenciaListado SentenciaProveedores(const FiltrosProveedores& f)
{
    SentenciaListado s;
    s.sql = QStringLiteral(
        "SELECT T.NIT, T.NOMBRE, T.REPLEG, T.TELEF1, T.OBSERV, T.CIUDAD, T.FECHCREAC, T.FECHACT, T.CIUDANEID, "
        "CI.NOMBRE AS X_CIUDANE FROM TERCEROS T LEFT JOIN CLASIFICA CL ON CL.CLASIFICAID = T.CLASIFICAID "
        "LEFT JOIN CIUDANE CI ON CI.CIUDANEID = T.CIUDANEID "
        "WHERE T.PROVEED = 'S' AND T.NIT BETWEEN :CODINI AND :CODFIN");
    s.parametros.insert(QStringLiteral("CODINI"), f.codigoInicial);
    s.parametros.insert(QStringLiteral("CODFIN"), f.codigoFinal);
    if (f.fechaIni.isValid()) {
        // the whole final day counts
        s.sql += QStringLiteral(" AND T.FECHACT >= :FECINI AND T.FECHACT < :FECFIN");
        s.parametros.insert(QStringLiteral("FECINI"), f.fechaIni.startOfDay());
        s.parametros.insert(QStringLiteral("FECFIN"), f.fechaFin.addDays(1).startOfDay());
    }
    if (!f.clasifica.trimmed().isEmpty()) {
        s.sql += QStringLiteral(" AND CL.CODIGO STARTING WITH :CLASIFICA");
        s.parametros.insert(QStringLiteral("CLASIFICA"), f.clasifica.trimmed());
    }
    return s;
}

SentenciaListado SentenciaUsuariosInternet(const FiltrosUsuariosInternet& f, bool resumen)
{
    SentenciaListado s;
    const QString from = QStringLiteral(
        " FROM TERCEROS T JOIN TERCEROSSELF TS ON TS.TERID = T.TERID JOIN CLASIFICA CL ON CL.CLASIFICAID = T.CLASIFICAID"
        " LEFT JOIN TERCEROS V ON V.TERID = TS.VENDEDOR1 LEFT JOIN TERCEROS I ON I.TERID = TS.VENDEDOR2");
    QStringList w;
    const auto filtro = [&](const QString& valor, const char* condicion, const char* param) {
        if (valor.trimmed().isEmpty())
            return;
        w << QLatin1String(condicion);
        s.parametros.insert(QLatin1String(param), valor.trimmed());
    };
    filtro(f.instalador, "I.NIT = :INSTALADOR", "INSTALADOR");
    filtro(f.vendedor, "V.NIT = :VENDEDOR", "VENDEDOR");
    filtro(f.clasifica, "CL.CODIGO STARTING WITH :CLASIFICA", "CLASIFICA");
    filtro(f.torre, "TS.TORRE STARTING WITH :TORRE", "TORRE");
    filtro(f.antena, "TS.ANTENA = :ANTENA", "ANTENA");
    filtro(f.mac, "TS.DIRMAC = :MAC", "MAC");
    filtro(f.ip, "TS.DIRIP = :IP", "IP");
    const QString donde = w.isEmpty() ? QString() : QStringLiteral(" WHERE ") + w.join(QStringLiteral(" AND "));
    if (resumen)
        s.sql = QStringLiteral("SELECT CL.CODIGO AS codigo, CL.NOMBRE AS nombre, COUNT(*) AS cantidad") + from + donde
                + QStringLiteral(" GROUP BY CL.CODIGO, CL.NOMBRE ORDER BY CL.CODIGO");
    else
        s.sql = QStringLiteral(
                    "SELECT T.NIT AS codigo, T.NITTRI AS nittri, T.NOMBRE AS nombre, T.DIRECC1 AS direccion, T.CIUDAD AS ciudad, "
                    "T.TELEF1 AS telefono, T.REPLEG AS representante, T.CELULAR AS celular, T.FECNACI AS fecnaci, "
                    "T.EMAIL AS email, TS.TORRE AS torre, TS.ANTENA AS antena, TS.FECHAINS AS fechains, TS.DIRIP AS dirip, "
                    "TS.DIRMAC AS dirmac, V.NIT AS codvendedor, V.NOMBRE AS nomvendedor, I.NIT AS codinstalador, "
                    "I.NOMBRE AS nominstalador, CL.CODIGO AS codtipo, CL.NOMBRE AS nomtipo")
                + from + donde + QStringLiteral(" ORDER BY T.NIT");
    return s;
}

QString FiltroUsuariosInternet(const FiltrosUsuariosInternet& f)
{
    QString r;
    const auto parte = [&r](const char* rotulo, const QString& valor) {
        if (!valor.trimmed().isEmpty())
            r += QLatin1String(rotulo) + valor + QStringLiteral("     ");
    };
    parte("INSTALADOR : ", f.instalador);
    parte("VENDEDOR : ", f.vendedor);
    parte("TIPO SERVICIO : ", f.clasifica);
    parte("TORRE : ", f.torre);
    parte("ANTENA : ", f.antena);
    parte("MAC : ", f.mac);
    parte("IP : ", f.ip);
    return r;
}

SentenciaListado SentenciaInactivos(const FiltrosInactivos& f)
{
    SentenciaListado s;
    s.sql = QStringLiteral("SELECT M.CODIGO, M.DESCRIPCION, T.NIT, T.NITTRI, T.NOMBRE, T.FECHINACTIVO, T.TERID "
                           "FROM TERCEROS T JOIN MOTIVODEV M ON M.MOTIVODEVID = T.MOTIVODEVID WHERE 1 = 1");
    if (!f.nit.trimmed().isEmpty()) {
        s.sql += QStringLiteral(" AND T.NIT = :NIT");
        s.parametros.insert(QStringLiteral("NIT"), f.nit.trimmed());
    }
    if (f.desde.isValid()) {
        s.sql += QStringLiteral(" AND T.FECHINACTIVO >= :DESDE");
        s.parametros.insert(QStringLiteral("DESDE"), f.desde.startOfDay());
    }
    if (f.hasta.isValid()) {
        s.sql += QStringLiteral(" AND T.FECHINACTIVO < :HASTA");
        s.parametros.insert(QStringLiteral("HASTA"), f.hasta.addDays(1).startOfDay());
    }
    if (!f.motivo.trimmed().isEmpty()) {
        s.sql += QStringLiteral(" AND M.CODIGO = :MOTIVO");
        s.parametros.insert(QStringLiteral("MOTIVO"), f.motivo.trimmed());
    }
    s.sql += QStringLiteral(" ORDER BY M.CODIGO, T.NITTRI");
    return s;
}

// ------------------------------------------------------------------ export by classification

namespace {

using CTE = ColumnaTerceroExp;

std::vector<ColumnaTerceroExp> columnasIntercambioExp()
{
    return {
        {"NIT", "NIT", CTE::Texto, false},                   {"TIPODOCIDEN", "TIPODOCIDEN", CTE::Texto, false},
        {"NITTRI", "NITTRI", CTE::Texto, false},             {"CIUDADREXP", "CIUDADREXP", CTE::SinSaltos, false},
        {"NOMBRE", "NOMBRE", CTE::SinSaltosNiComillas, false}, {"DIRECC1", "DIRECC1", CTE::SinSaltosNiComillas, false},
        {"DIRECC2", "DIRECC2", CTE::SinSaltosNiComillas, false}, {"CODZONA1", "X_CODZONA1", CTE::Texto, false},
        {"NOMZONA1", "X_NOMZONA1", CTE::Texto, false},       {"CODZONA2", "X_CODZONA2", CTE::Texto, false},
        {"CIUDAD", "X_CIUDAD1", CTE::Texto, false},          {"TELEF1", "TELEF1", CTE::Texto, false},
        {"TELEF2", "TELEF2", CTE::Texto, false},             {"REPLEG", "REPLEG", CTE::Texto, false},
        {"CLIENTE", "CLIENTE", CTE::Texto, false},           {"PROVEED", "PROVEED", CTE::Texto, false},
        {"VENDED", "VENDED", CTE::Texto, false},             {"COBRA", "COBRA", CTE::Texto, false},
        {"OBSERV", "OBSERV", CTE::SinSaltos, false},         {"EMAIL", "EMAIL", CTE::SinSaltos, false},
        {"BEEPER", "BEEPER", CTE::SinSaltos, false},         {"EMPBEEPER", "X_EMPBEEPER", CTE::Texto, false},
        {"CELULAR", "CELULAR", CTE::SinSaltos, false},       {"EMPCELULAR", "X_EMPCELULAR", CTE::Texto, false},
        {"FECHCREAC", "FECHCREAC", CTE::Fecha, false},       {"FECHACT", "FECHACT", CTE::Fecha, false},
        {"FECHULTCOM", "FECHULTCOM", CTE::Fecha, false},     {"VRULTCOM", "VRULTCOM", CTE::Numero, false},
        {"FECHULTVEN", "FECHULTVEN", CTE::Fecha, false},     {"VRULTVEN", "VRULTVEN", CTE::Numero, false},
        {"CODCLASIFICA", "X_CODCLASIFICA", CTE::Texto, false}, {"NOMCLASIFICA", "X_NOMCLASIFICA", CTE::Texto, false},
        {"MAXCREDCXP", "MAXCREDCXP", CTE::Numero, false},    {"MAXCREDCXC", "MAXCREDCXC", CTE::Numero, false},
        {"PORRETEN", "PORRETEN", CTE::Texto, false},         {"CUENTA1", "X_CUENTA1", CTE::Texto, false},
        {"CUENTA2", "X_CUENTA2", CTE::Texto, false},         {"CUENTA3", "X_CUENTA3", CTE::Texto, false},
        {"CUENTA4", "X_CUENTA4", CTE::Texto, false},         {"CUENTA5", "X_CUENTA5", CTE::Texto, false},
        {"CUENTA6", "X_CUENTA6", CTE::Texto, false},         {"FECNACI", "FECNACI", CTE::Fecha, false},
        {"CODRECIP", "CODRECIP", CTE::TextoCelda, false},    {"PORCRECIP", "PORCRECIP", CTE::Numero, false},
        {"INACTIVO", "INACTIVO", CTE::Texto, false},         {"CODVENDE", "X_CODVENDE", CTE::Texto, true},
        {"CODVENDE2", "X_CODVENDE2", CTE::Texto, true},      {"CODCOBRA", "X_CODCOBRA", CTE::Texto, true},
        {"CODFIA1", "X_CODFIA1", CTE::Texto, true},          {"CODFIA2", "X_CODFIA2", CTE::Texto, true},
        {"URL", "X_URL", CTE::SinSaltos, true},              {"USUARIO", "X_USUARIO", CTE::Texto, true},
        {"CLAVE", "X_CLAVE", CTE::Texto, true},              {"DIRIP", "X_DIRIP", CTE::Texto, true},
        {"DIRMAC", "X_DIRMAC", CTE::Texto, true},            {"DESCRIPEQ", "X_DESCRIPEQ", CTE::SinSaltos, true},
        {"EMPRESA", "X_EMPRESA", CTE::Texto, true},          {"CUOTAMOD", "X_CUOTAMOD", CTE::Cuota, true},
        {"LISTAVALART", "X_LISTAVALART", CTE::Texto, true},  {"LICENCIA", "X_LICENCIA", CTE::Texto, true},
        {"CATEGORIA", "X_CATEGORIA", CTE::Texto, true},      {"VENCIMIENT", "X_VENCIMIENT", CTE::Fecha, true},
        {"SUSPENDIDO", "X_SUSPENDIDO", CTE::Texto, true},    {"RUTAFOTO", "X_RUTAFOTO", CTE::SinSaltos, true},
        {"FECHAINS", "X_FECHAINS", CTE::Fecha, true},        {"TORRE", "X_TORRE", CTE::SinSaltos, true},
        {"ANTENA", "X_ANTENA", CTE::Texto, true},            {"NROCARNET", "X_NROCARNET", CTE::Texto, true},
        {"SALARIO BASICO", "X_SUELDO", CTE::Texto, true},    {"FECHA CONST. LEGAL", "FECLEGAL", CTE::Fecha, true},
    };
}

QString textoExp(const db::DataField& f, ColumnaTerceroExp::Tipo tipo)
{
    if (f.isNull())
        return QString();
    switch (tipo) {
    case CTE::Fecha:
        return f.asDate().toString(QStringLiteral("dd/MM/yyyy"));
    case CTE::Cuota: {
        // at most two decimals, right-aligned in eight characters
        QString t = QString::number(f.asFloat(), 'f', 2);
        while (t.contains(QLatin1Char('.')) && (t.endsWith(QLatin1Char('0')) || t.endsWith(QLatin1Char('.'))))
            t.chop(1);
        return t.rightJustified(8, QLatin1Char(' '));
    }
    default:
        break;
    }
    QString t = f.asString();
    if (tipo == CTE::SinSaltos || tipo == CTE::SinSaltosNiComillas) {
        t.remove(QLatin1Char('\r'));
        t.remove(QLatin1Char('\n'));
    }
    if (tipo == CTE::SinSaltosNiComillas)
        t.remove(QLatin1Char('\''));
    return t;
}

} // namespace

const std::vector<ColumnaTerceroExp>& ColumnasTercerosIntercambio()
{
    static const std::vector<ColumnaTerceroExp> c = columnasIntercambioExp();
    return c;
}

const std::vector<ColumnaTerceroExp>& ColumnasTercerosClasificacion()
{
    static const std::vector<ColumnaTerceroExp> c = [] {
        std::vector<ColumnaTerceroExp> r = columnasIntercambioExp();
        r.push_back({"NÚMERO VENTAS", "X_NUMVENTAS", CTE::Numero, false});
        r.push_back({"VALOR VENTAS", "X_VALVENTAS", CTE::Numero, false});
        r.push_back({"NÚMERO CREDITOS", "X_NUMCREDITOS", CTE::Numero, false});
        r.push_back({"VALOR CREDITOS", "X_VALCREDITOS", CTE::Numero, false});
        return r;
    }();
    return c;
}

SentenciaListado SentenciaTercerosClasificacion(const QString& clasifica)
{
    SentenciaListado s;
    QString sql = QStringLiteral(
        "SELECT T.*, Z1.CODIGO AS X_CODZONA1, Z1.NOMBRE AS X_NOMZONA1, Z2.CODIGO AS X_CODZONA2, "
        "CL.CODIGO AS X_CODCLASIFICA, CL.NOMBRE AS X_NOMCLASIFICA, CI.NOMBRE AS X_CIUDAD1, ");
    for (int i = 1; i <= 6; ++i)
        sql += QStringLiteral("P%1.CODIGO AS X_CUENTA%1, ").arg(i);
    sql += QStringLiteral(
        "EB.CODIGO AS X_EMPBEEPER, EC.CODIGO AS X_EMPCELULAR, TS.TERID AS X_EXTENSION, V1.NIT AS X_CODVENDE, "
        "V2.NIT AS X_CODVENDE2, C1.NIT AS X_CODCOBRA, F1.NIT AS X_CODFIA1, F2.NIT AS X_CODFIA2, TS.URL AS X_URL, "
        "TS.USUARIO AS X_USUARIO, TS.CLAVE AS X_CLAVE, TS.DIRIP AS X_DIRIP, TS.DIRMAC AS X_DIRMAC, "
        "TS.DESCRIPEQ AS X_DESCRIPEQ, E.NIT AS X_EMPRESA, TS.CUOTAMOD AS X_CUOTAMOD, TS.LISTAVALART AS X_LISTAVALART, "
        "TS.LICENCIA AS X_LICENCIA, TS.CATEGORIA AS X_CATEGORIA, TS.VENCIMIENT AS X_VENCIMIENT, "
        "TS.SUSPENDIDO AS X_SUSPENDIDO, TS.RUTAFOTO AS X_RUTAFOTO, TS.FECHAINS AS X_FECHAINS, TS.TORRE AS X_TORRE, "
        "TS.ANTENA AS X_ANTENA, TS.NROCARNET AS X_NROCARNET, TS.SUELDO AS X_SUELDO, "
        // the sales and open credits of the third party, index lookups on it
        "(SELECT SUM(IIF(K.CODCOMP = 'FV', 1, -1)) FROM KARDEX K WHERE K.CLIENTE = T.TERID AND K.FECASENTAD IS NOT NULL "
        "AND K.FECANULADO IS NULL AND K.CODCOMP IN ('FV', 'DV')) AS X_NUMVENTAS, "
        "(SELECT SUM(IIF(K.CODCOMP = 'FV', K.VRTOTAL, -K.VRTOTAL)) FROM KARDEX K WHERE K.CLIENTE = T.TERID "
        "AND K.FECASENTAD IS NOT NULL AND K.FECANULADO IS NULL AND K.CODCOMP IN ('FV', 'DV')) AS X_VALVENTAS, "
        "(SELECT COUNT(*) FROM DOCUFIN D JOIN LINEACRE L ON L.LINEACREID = D.LINEACREID WHERE D.TERID = T.TERID "
        "AND D.FECASENT IS NOT NULL AND D.FECANULADO IS NULL AND D.SALDO > 0 AND L.CODIGO NOT STARTING WITH 'AP') "
        "AS X_NUMCREDITOS, "
        "(SELECT SUM(D.SALDO) FROM DOCUFIN D JOIN LINEACRE L ON L.LINEACREID = D.LINEACREID WHERE D.TERID = T.TERID "
        "AND D.FECASENT IS NOT NULL AND D.FECANULADO IS NULL AND D.SALDO > 0 AND L.CODIGO NOT STARTING WITH 'AP') "
        "AS X_VALCREDITOS "
        "FROM TERCEROS T "
        "LEFT JOIN ZONAS Z1 ON Z1.ZONAID = T.ZONA1 LEFT JOIN ZONAS Z2 ON Z2.ZONAID = T.ZONA2 "
        "LEFT JOIN CLASIFICA CL ON CL.CLASIFICAID = T.CLASIFICAID LEFT JOIN CIUDANE CI ON CI.CIUDANEID = T.CIUDANEID "
        "LEFT JOIN PLANCUENTAS P1 ON P1.PUCID = T.CTACLI LEFT JOIN PLANCUENTAS P2 ON P2.PUCID = T.CTAPRO "
        "LEFT JOIN PLANCUENTAS P3 ON P3.PUCID = T.CTARETCLI LEFT JOIN PLANCUENTAS P4 ON P4.PUCID = T.CTARETPRO "
        "LEFT JOIN PLANCUENTAS P5 ON P5.PUCID = T.CTARETSCLI LEFT JOIN PLANCUENTAS P6 ON P6.PUCID = T.CTARETSPRO "
        "LEFT JOIN EMPCOMUNICA EB ON EB.EMPCOMUNICAID = T.EMPBEEPER "
        "LEFT JOIN EMPCOMUNICA EC ON EC.EMPCOMUNICAID = T.EMPCELULAR "
        "LEFT JOIN TERCEROSSELF TS ON TS.TERID = T.TERID "
        "LEFT JOIN TERCEROS V1 ON V1.TERID = TS.VENDEDOR1 LEFT JOIN TERCEROS V2 ON V2.TERID = TS.VENDEDOR2 "
        "LEFT JOIN TERCEROS C1 ON C1.TERID = TS.COBRADOR1 LEFT JOIN TERCEROS F1 ON F1.TERID = TS.FIADOR1 "
        "LEFT JOIN TERCEROS F2 ON F2.TERID = TS.FIADOR2 LEFT JOIN TERCEROS E ON E.TERID = TS.EMPRESA");
    if (!clasifica.trimmed().isEmpty()) {
        sql += QStringLiteral(" WHERE CL.CODIGO = :CLASIFICA");
        s.parametros.insert(QStringLiteral("CLASIFICA"), clasifica.trimmed());
    }
    s.sql = sql + QStringLiteral(" ORDER BY T.NIT");
    return s;
}

void EscribirTercerosClasificacion(db::DataSet& ds, sheet::Writer& w, const std::function<void()>& avance)
{
    const std::vector<ColumnaTerceroExp>& cols = ColumnasTercerosClasificacion();
    sheet::CellStyle cabecera;
    cabecera.bold = true;
    cabecera.whiteOnTeal = true;
    cabecera.border = true;
    cabecera.center = true;
    for (int c = 0; c < int(cols.size()); ++c)
        w.styledText(0, c, QString::fromUtf8(cols[c].titulo), cabecera);
    w.setColumnWidth(1, 12);
    w.setColumnWidth(2, 12);
    std::vector<int> campos;
    for (const ColumnaTerceroExp& c : cols)
        campos.push_back(ds.fieldIndex(QLatin1String(c.campo)));
    const int extension = ds.fieldIndex(QStringLiteral("X_EXTENSION"));
    sheet::CellStyle texto;
    texto.textFormat = true;
    int fila = 1;
    for (ds.first(); !ds.eof(); ds.next()) {
        const bool conExtension = !ds.field(extension).isNull();
        for (int c = 0; c < int(cols.size()); ++c) {
            if (campos[c] < 0 || (cols[c].extension && !conExtension))
                continue;
            const db::DataField& f = ds.field(campos[c]);
            if (f.isNull())
                continue;
            if (cols[c].tipo == CTE::Numero)
                w.number(fila, c, f.asFloat());
            else if (cols[c].tipo == CTE::TextoCelda)
                w.styledText(fila, c, textoExp(f, cols[c].tipo), texto);
            else
                w.text(fila, c, textoExp(f, cols[c].tipo));
        }
        ++fila;
        if (avance)
            avance();
    }
}

// ------------------------------------------------------------------ change of seller

RechazoListado CambiarVendedorClientes(const QString& actual, const QString& nuevo, RolCambio rol)
{
    TGlobalC& g = GlobalC();
    const auto terid = [&g](const QString& nit) {
        return g.ConsultarCampo(nit.trimmed(), QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
    };
    if (actual.trimmed().isEmpty())
        return {QStringLiteral("Debe Seleccionar el Tercero!"), QStringLiteral("EdCodTer")};
    const QString viejo = terid(actual);
    if (viejo.isEmpty())
        return {QStringLiteral("Tercero No Existe"), QStringLiteral("EdCodTer")};
    if (nuevo.trimmed().isEmpty())
        return {QStringLiteral("Debe Seleccionar el Nuevo Tercero!"), QStringLiteral("EdCodNuevoTer")};
    const QString otro = terid(nuevo);
    if (otro.isEmpty())
        return {QStringLiteral("Nuevo Tercero No Existe"), QStringLiteral("EdCodNuevoTer")};
    db::Database& bd = DatosC().BDActual;
    const QVariantList valores{otro.toLongLong(), viejo.toLongLong()};
    try {
        db::TransactionGuard tx(bd, g.TD1);
        switch (rol) {
        case RolCambio::Vendedor:
            bd.execute(QStringLiteral("UPDATE TERCEROSSELF SET VENDEDOR1 = ? WHERE VENDEDOR1 = ?"), valores);
            bd.execute(QStringLiteral("UPDATE CLIVEND SET VENDEDORID = ? WHERE VENDEDORID = ?"), valores);
            break;
        case RolCambio::Cobrador:
            bd.execute(QStringLiteral("UPDATE TERCEROSSELF SET COBRADOR1 = ? WHERE COBRADOR1 = ?"), valores);
            break;
        case RolCambio::Asesor:
            bd.execute(QStringLiteral("UPDATE TERCEROSSELF SET VENDEDOR2 = ? WHERE VENDEDOR2 = ?"), valores);
            break;
        }
        tx.commit();
    } catch (const db::Error&) {
        return {QStringLiteral("Ocurrió una Advertencia al actualizar el Tercero. Por favor vuelva a intentarlo."), QString()};
    }
    return {};
}

// ------------------------------------------------------------------ credit limits

QStringList TitulosCupos()
{
    return {QStringLiteral("NIT"), QStringLiteral("MAX. CREDITO COMPRAS"), QStringLiteral("MAX. CREDITO VENTAS"),
            QStringLiteral("PLAZO  CARTERA"), QStringLiteral("PLAZO MAXIMO EN MORA")};
}

namespace {

// A cell as a number: empty gives nothing; text that is no number gives an error.
std::optional<QVariant> numeroCupo(const QVariant& celda, bool entero, bool& error)
{
    error = false;
    if (!celda.isValid() || celda.isNull())
        return std::nullopt;
    if (celda.typeId() == QMetaType::Double || celda.typeId() == QMetaType::Int || celda.typeId() == QMetaType::LongLong) {
        const double d = celda.toDouble();
        if (entero)
            return QVariant(qlonglong(qRound64(d)));
        return QVariant(d);
    }
    const QString t = celda.toString().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double d = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok) {
        error = true;
        return std::nullopt;
    }
    return entero ? QVariant(qlonglong(qRound64(d))) : QVariant(d);
}

struct CambioCupo {
    long long terid;
    QStringList setsTer, setsSelf;
    QVariantList valTer, valSelf;
};

void escribirCupos(const std::vector<CambioCupo>& cambios, bool todos)
{
    db::Database& bd = DatosC().BDActual;
    db::TransactionGuard tx(bd, GlobalC().TD1);
    for (const CambioCupo& c : cambios) {
        if (!c.setsTer.isEmpty()) {
            QVariantList v = c.valTer;
            if (!todos)
                v << c.terid;
            bd.execute(QStringLiteral("UPDATE TERCEROS SET ") + c.setsTer.join(QStringLiteral(", "))
                           + (todos ? QString() : QStringLiteral(" WHERE TERID = ?")),
                       v);
        }
        if (!c.setsSelf.isEmpty()) {
            QVariantList v = c.valSelf;
            if (!todos)
                v << c.terid;
            bd.execute(QStringLiteral("UPDATE TERCEROSSELF SET ") + c.setsSelf.join(QStringLiteral(", "))
                           + (todos ? QString() : QStringLiteral(" WHERE TERID = ?")),
                       v);
        }
    }
    tx.commit();
}

// The four values into the two updates; false names the first value that is no number.
bool armarCupo(const QVariant valores[4], CambioCupo& c, QString& malo)
{
    static const struct {
        const char* columna;
        bool self, entero;
        const char* titulo;
    } kCampos[] = {
        {"MAXCREDCXP", false, false, "MAX. CREDITO COMPRAS"},
        {"MAXCREDCXC", false, false, "MAX. CREDITO VENTAS"},
        {"MAXPLAZO", true, true, "PLAZO  CARTERA"},
        {"MAXCREDDIAS", false, true, "PLAZO MAXIMO EN MORA"},
    };
    for (int i = 0; i < 4; ++i) {
        bool error = false;
        const std::optional<QVariant> v = numeroCupo(valores[i], kCampos[i].entero, error);
        if (error) {
            malo = QLatin1String(kCampos[i].titulo);
            return false;
        }
        if (!v)
            continue;
        (kCampos[i].self ? c.setsSelf : c.setsTer) << QLatin1String(kCampos[i].columna) + QStringLiteral(" = ?");
        (kCampos[i].self ? c.valSelf : c.valTer) << *v;
    }
    return true;
}

} // namespace

bool ActualizarCuposMasivo(const CuposMasivos& m, QString& mensaje)
{
    const QVariant valores[4] = {m.maxCredCompras, m.maxCredVentas, m.plazoCartera, m.plazoMora};
    CambioCupo c{0, {}, {}, {}, {}};
    QString malo;
    if (!armarCupo(valores, c, malo)) {
        mensaje = QStringLiteral("El valor de ") + malo + QStringLiteral(" no es un número");
        return false;
    }
    escribirCupos({c}, true);
    return true;
}

int ActualizarCuposDesdeFilas(const std::vector<std::vector<QVariant>>& filas)
{
    TGlobalC& g = GlobalC();
    g.EscribirAdvertencia(QStringLiteral("Inconsistencias encontradas al actualizar los cupos de los terceros"));
    g.HayAdvertencias = false;  // the heading alone is no warning
    const QHash<QString, QVariant> ids = [] {
        QHash<QString, QVariant> m;
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT NIT, TERID FROM TERCEROS"));
        for (q.open(); !q.eof(); q.next())
            m.insert(q.field(0).asString().trimmed(), q.field(1).value());
        q.close();
        return m;
    }();
    std::vector<CambioCupo> cambios;
    for (size_t i = 1; i < filas.size(); ++i) {
        const std::vector<QVariant>& fila = filas[i];
        const auto celda = [&fila](size_t c) { return c < fila.size() ? fila[c] : QVariant(); };
        QString nit = celda(0).toString().trimmed();
        if (celda(0).typeId() == QMetaType::Double) {
            const double d = celda(0).toDouble();
            nit = d == qRound64(d) ? QString::number(qlonglong(d)) : QString::number(d);
        }
        if (nit.isEmpty())
            continue;
        const QVariant terid = ids.value(nit);
        if (!terid.isValid()) {
            g.EscribirAdvertencia(QStringLiteral("Tercero con NIT ") + nit + QStringLiteral(" no Existe!!!.  "));
            continue;
        }
        const QVariant valores[4] = {celda(1), celda(2), celda(3), celda(4)};
        CambioCupo c{terid.toLongLong(), {}, {}, {}, {}};
        QString malo;
        if (!armarCupo(valores, c, malo)) {
            g.EscribirAdvertencia(QStringLiteral("Fila %1: el valor de %2 del Tercero con NIT %3 no es un número; la fila no se actualizó")
                                      .arg(i + 1)
                                      .arg(malo, nit));
            continue;
        }
        cambios.push_back(c);
    }
    escribirCupos(cambios, false);
    int escritas = 0;
    for (const CambioCupo& c : cambios)
        if (!c.setsTer.isEmpty() || !c.setsSelf.isEmpty())
            ++escritas;
    return escritas;
}

} // namespace terceros
