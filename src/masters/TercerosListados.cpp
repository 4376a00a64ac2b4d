#include "masters/TercerosListados.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Query.h"

#include <QRegularExpression>
#include <functional>
#include <map>
#include <set>

namespace terceros {

namespace {

const char* const kCondicionTipoLis[kTiposTercero] = {
    "T.CLIENTE = 'S'",        "T.VENDED = 'S'",         "T.COBRA = 'S'", "T.EMPLEADO = 'S'", "T.PROVEED = 'S'",
    "T.FIADOR = 'S'",         "T.OTRO = 'S'",           "T.MESA = 'S'",  "T.MOSTRADOR = 'S'", "T.INMINQUILINO = 'S'",
    "T.INMPROPIETARIO = 'S'", "T.PEP = 'S'",            "T.ASOCIADO = 'S'",
    // a number column here: 1 stands for the flag
    "T.HOGARICBF = 1",
};
const char* const kNombreTipoLis[] = {"CLIENTE,", "VENDEDOR,", "COBRADOR,", "EMPLEADO,", "PROVEEDOR,", "FIADOR,",
                                      "OTRO,",    "MESA,",     "MOSTRADOR,", "INQUILINO,", "PROPIETARIO,", "PEP  "};

// Columns the previous year's rows bring along.
const char* const kCopiadasAnterior[] = {"RUTAFOTO", "TERID",     "NIT",     "NITTRI",     "NOMBRE",   "TIPODOCIDEN",
                                         "NITTRI_1", "DIRECC1",   "CIUDAD",  "TELEF1",     "CODIGO2",  "OBSERV",
                                         "CIUDANEID", "FECHULTVEN", "VRULTVEN", "NROULTVEN", "FECHA",    "NUMERO"};

QString textoLis(const db::DataSet& ds, const char* campo)
{
    const int i = ds.fieldIndex(QLatin1String(campo));
    if (i < 0 || ds.isEmpty())
        return QString();
    return ds.field(i).asString().trimmed();
}

QString nombrePorCodigoLis(const QString& codigo, const QString& tabla, const QString& columna = QStringLiteral("NOMBRE"))
{
    return codigo.trimmed().isEmpty() ? QString()
                                      : GlobalC().ConsultarCampo(codigo.trimmed(), tabla, columna, QStringLiteral("CODIGO")).trimmed();
}

QString fechaTextoLis(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

FechaTexto LeerFechaListado(const QString& texto)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char(' '));
    if (t.isEmpty() || t == QLatin1String("//"))
        return {};
    FechaTexto r;
    r.fecha = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!r.fecha.isValid())
        r.fecha = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    r.valida = r.fecha.isValid();
    return r;
}

bool ModoDosBasesListado(const FiltrosListado& f, int anoFiscal)
{
    return f.ventaIni.isValid() && f.ventaFin.isValid() && f.ventaIni.year() < anoFiscal;
}

RechazoListado ValidarListado(const FiltrosListado& f, QHash<QString, QVariant>& llaves)
{
    if (f.ventaIni.isValid() && !f.ventaFin.isValid())
        return {QStringLiteral("Debe digitar la Fecha Final "), QStringLiteral("EdFechafin")};
    if (f.ventaFin.isValid() && !f.ventaIni.isValid())
        return {QStringLiteral("Debe digitar la Fecha Inicial "), QStringLiteral("Edfechaini")};
    if (f.ventaIni.isValid() && f.ventaIni > f.ventaFin)
        return {QStringLiteral("Debe digitar la Fecha Final mayor que la Fecha Inicial "), QStringLiteral("EdFechafin")};
    TGlobalC& g = GlobalC();
    const auto buscar = [&](const QString& codigo, const char* tabla, const char* llave, const char* columna, const char* nombre) {
        const QString v = g.ConsultarCampo(codigo.trimmed(), QLatin1String(tabla), QLatin1String(llave), QLatin1String(columna));
        if (v.isEmpty())
            return false;
        llaves.insert(QLatin1String(nombre), v.toLongLong());
        return true;
    };
    if (!f.ciudad.trimmed().isEmpty() && !buscar(f.ciudad, "CIUDANE", "CIUDANEID", "CODIGO", "CIUDAD"))
        return {QStringLiteral("Código de ciudad no existe!! "), QStringLiteral("edciudad")};
    if (!f.barrio.trimmed().isEmpty() && !buscar(f.barrio, "BARRIOIN", "BARRIOINID", "CODIGO", "BARRIO"))
        return {QStringLiteral("Código de barrio no existe!! "), QStringLiteral("EdBarrio")};
    if (!f.vendedor.trimmed().isEmpty() && !buscar(f.vendedor, "TERCEROS", "TERID", "NIT", "VENDEDOR"))
        return {QStringLiteral("Código de Vendedor no Existe!! "), QStringLiteral("Edvendedor")};
    if (!f.asesor.trimmed().isEmpty() && !buscar(f.asesor, "TERCEROS", "TERID", "NIT", "ASESOR"))
        return {QStringLiteral("Código de Asesor no Existe!! "), QStringLiteral("EdVend2")};
    if (!f.cuenta.trimmed().isEmpty()) {
        // an account with no row gives no key: the filter then keeps nobody
        const QString v = g.ConsultarCampo(f.cuenta.trimmed(), QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"),
                                           QStringLiteral("CODIGO"));
        llaves.insert(QStringLiteral("CUENTA"), v.isEmpty() ? QVariant() : QVariant(v.toLongLong()));
    }
    return {};
}

SentenciaListado ConstruirSentenciaListado(const FiltrosListado& f, const QHash<QString, QVariant>& llaves, bool conVentas,
                                           const QDate& desde, const QDate& hasta)
{
    SentenciaListado s;
    const bool cliente = f.tipo(TipoTercero::Cliente);
    const bool carga = f.facturadosCarga;
    QStringList cols;
    cols << QStringLiteral("TS.RUTAFOTO AS RUTAFOTO") << QStringLiteral("T.TERID") << QStringLiteral("T.EMAIL")
         << QStringLiteral("T.REPLEG") << QStringLiteral("T.NIT") << QStringLiteral("T.NITTRI") << QStringLiteral("T.NOMBRE")
         << QStringLiteral("T.TIPODOCIDEN") << QStringLiteral("T.NITTRI AS NITTRI_1") << QStringLiteral("T.DIRECC1")
         << QStringLiteral("T.CIUDAD") << QStringLiteral("T.TELEF1") << QStringLiteral("Z1.CODIGO AS CODIGO")
         << QStringLiteral("Z1.NOMBRE AS NOMBZONA1") << QStringLiteral("Z2.NOMBRE AS NOMBZONA2")
         << QStringLiteral("Z2.CODIGO AS CODIGO2") << QStringLiteral("T.OBSERV") << QStringLiteral("T.CIUDANEID")
         << QStringLiteral("T.FECHULTVEN") << QStringLiteral("T.VRULTVEN") << QStringLiteral("T.NROULTVEN")
         << QStringLiteral("TS.LISTAVALART") << QStringLiteral("TS.MAXPLAZO")
         << (cliente ? QStringLiteral("COALESCE(TS.VENDEDOR1, CV.VENDEDORID) AS VENDEDOR1") : QStringLiteral("TS.VENDEDOR1 AS VENDEDOR1"))
         << QStringLiteral("T.MAXCREDCXC") << QStringLiteral("T.MAXCREDDIAS") << QStringLiteral("T.DESCUENTO")
         << QStringLiteral("CL.CODIGO AS CODCLA1") << QStringLiteral("CL.NOMBRE AS NOMCLA1")
         << QStringLiteral("CL2.CODIGO AS CODCLA2") << QStringLiteral("CL2.NOMBRE AS NOMCLA2")
         << QStringLiteral("CL.NOMBRE AS NOMCLASIFICACION")
         << (cliente ? QStringLiteral("COALESCE(SV.NIT, CVV.NIT, '') || ' - ' || COALESCE(SV.NOMBRE, CVV.NOMBRE, '') AS VENDEDOR")
                     : QStringLiteral("COALESCE(SV.NIT, '') || ' - ' || COALESCE(SV.NOMBRE, '') AS VENDEDOR"))
         // the latest invoice and the sum of the invoices, each an index lookup on the customer
         << QStringLiteral("(SELECT MAX(K1.FECHA) FROM KARDEX K1 WHERE K1.CLIENTE = T.TERID AND K1.CODCOMP = 'FV') AS FECHA")
         << QStringLiteral("(SELECT FIRST 1 K2.NUMERO FROM KARDEX K2 WHERE K2.CLIENTE = T.TERID AND K2.CODCOMP = 'FV' "
                           "ORDER BY K2.FECHA DESC, K2.NUMERO DESC) AS NUMERO");
    if (carga)
        cols << QStringLiteral("T.DIRECC1 AS DIRECCION") << QStringLiteral("T.TELEF1 AS TELEFONO");
    else
        cols << QStringLiteral("(SELECT SUM(K3.TOTAL) FROM KARDEX K3 WHERE K3.CLIENTE = T.TERID AND K3.CODCOMP = 'FV') AS TOTAL");
    // what the report variables and the exports read, in the same row
    cols << QStringLiteral("T.CTACLI") << QStringLiteral("T.CLASIFICAID") << QStringLiteral("T.OCUPID")
         << QStringLiteral("T.EMAILEMP AS X_EMAILEMP") << QStringLiteral("SV.NIT AS X_CODVEND")
         << QStringLiteral("SV.NOMBRE AS X_NOMVEND")
         << (cliente ? QStringLiteral("COALESCE(SV.NOMBRE, CVV.NOMBRE) AS X_NOMVENDEDOR1") : QStringLiteral("SV.NOMBRE AS X_NOMVENDEDOR1"))
         << QStringLiteral("AC.DESCRIP AS X_ACTI") << QStringLiteral("PC.CODIGO AS X_CTA")
         << QStringLiteral("CI.NOMBRE AS X_CIUDAD") << QStringLiteral("CI.DEPARTAMENTO AS X_DEPTO")
         << QStringLiteral("B.NOMBRE AS X_BARRIO") << QStringLiteral("B.CODIGO AS X_CODBARRIO")
         << QStringLiteral("OC.DESCRIPCION AS X_OCUPA") << QStringLiteral("E.NIT AS X_NITDES")
         << QStringLiteral("E.NOMBRE AS X_NOMDES") << QStringLiteral("T.CONDICIONES_ESP AS X_CONDESP")
         << QStringLiteral("F1.NIT AS X_CODFIA1") << QStringLiteral("F1.NOMBRE AS X_NOMFIA1")
         << QStringLiteral("F2.NIT AS X_CODFIA2") << QStringLiteral("F2.NOMBRE AS X_NOMFIA2")
         << QStringLiteral("T.FECNACI AS X_FECNACI") << QStringLiteral("T.INACTIVO AS X_INACTIVO");

    QString from = QStringLiteral(
        " FROM TERCEROS T"
        " LEFT JOIN CLASIFICA CL ON CL.CLASIFICAID = T.CLASIFICAID"
        " LEFT JOIN ZONAS Z1 ON Z1.ZONAID = T.ZONA1"
        " LEFT JOIN ZONAS Z2 ON Z2.ZONAID = T.ZONA2"
        " LEFT JOIN TERCEROSSELF TS ON TS.TERID = T.TERID"
        " LEFT JOIN CLASIFICA CL2 ON CL2.CLASIFICAID = TS.CLASIFICAID"
        " LEFT JOIN TERCEROS SV ON SV.TERID = TS.VENDEDOR1"
        " LEFT JOIN MOTIVODEV MD ON MD.MOTIVODEVID = T.MOTIVODEVID"
        " LEFT JOIN CIUDANE CI ON CI.CIUDANEID = T.CIUDANEID"
        " LEFT JOIN ACTCOMER AC ON AC.ACTCOMERID = T.ACTCOMERID"
        " LEFT JOIN PLANCUENTAS PC ON PC.PUCID = T.CTACLI"
        " LEFT JOIN BARRIOIN B ON B.BARRIOINID = T.BARRIOINID"
        " LEFT JOIN OCUPACION OC ON OC.OCUPID = T.OCUPID"
        " LEFT JOIN TERCEROS E ON E.TERID = TS.EMPRESA"
        " LEFT JOIN TERCEROS F1 ON F1.TERID = TS.FIADOR1"
        " LEFT JOIN TERCEROS F2 ON F2.TERID = TS.FIADOR2");
    if (carga)
        from += QStringLiteral(" JOIN FACTTRA FT ON FT.CLIENTE = T.TERID");
    if (cliente)
        from += QStringLiteral(" LEFT JOIN CLIVEND CV ON CV.CLIENTEID = T.TERID LEFT JOIN TERCEROS CVV ON CVV.TERID = CV.VENDEDORID");

    QStringList w;
    w << QStringLiteral("T.NIT BETWEEN :CODINI AND :CODFIN");
    s.parametros.insert(QStringLiteral("CODINI"), f.codigoInicial);
    s.parametros.insert(QStringLiteral("CODFIN"), f.codigoFinal);
    if (carga)
        w << QStringLiteral("T.CLIENTE = 'S'");
    if (f.creaIni.isValid() && f.creaFin.isValid()) {
        w << QStringLiteral("T.FECHCREAC >= :CREAINI AND T.FECHCREAC < :CREAFIN");
        s.parametros.insert(QStringLiteral("CREAINI"), f.creaIni.startOfDay());
        s.parametros.insert(QStringLiteral("CREAFIN"), f.creaFin.addDays(1).startOfDay());
    }
    if (f.inacIni.isValid() && f.inacFin.isValid()) {
        w << QStringLiteral("T.FECHINACTIVO >= :INACINI AND T.FECHINACTIVO < :INACFIN AND T.INACTIVO = 'S'");
        s.parametros.insert(QStringLiteral("INACINI"), f.inacIni.startOfDay());
        s.parametros.insert(QStringLiteral("INACFIN"), f.inacFin.addDays(1).startOfDay());
    }
    if (!f.clasifica.isEmpty()) {
        w << QStringLiteral("TRIM(CL.CODIGO) LIKE :CLASIFICA");  // the code is blank-padded
        s.parametros.insert(QStringLiteral("CLASIFICA"), f.clasifica);
    }
    if (!f.zona1.isEmpty()) {
        w << QStringLiteral("Z1.CODIGO = :ZONA1");
        s.parametros.insert(QStringLiteral("ZONA1"), f.zona1);
    }
    if (!f.zona2.isEmpty()) {
        w << QStringLiteral("Z2.CODIGO = :ZONA2");
        s.parametros.insert(QStringLiteral("ZONA2"), f.zona2);
    }
    if (cliente && f.agruparNit)
        // one row per tax identifier: the smallest key, so the choice is stable
        w << QStringLiteral("T.TERID = (SELECT MIN(T9.TERID) FROM TERCEROS T9 WHERE T9.NITTRI = T.NITTRI)");
    if (llaves.contains(QStringLiteral("VENDEDOR"))) {
        w << (cliente ? QStringLiteral("(TS.VENDEDOR1 = :VENDEDOR OR CV.VENDEDORID = :VENDEDOR)")
                      : QStringLiteral("TS.VENDEDOR1 = :VENDEDOR"));
        s.parametros.insert(QStringLiteral("VENDEDOR"), llaves.value(QStringLiteral("VENDEDOR")));
    }
    if (llaves.contains(QStringLiteral("ASESOR"))) {
        w << QStringLiteral("TS.VENDEDOR2 = :ASESOR");
        s.parametros.insert(QStringLiteral("ASESOR"), llaves.value(QStringLiteral("ASESOR")));
    }
    if (llaves.contains(QStringLiteral("CIUDAD"))) {
        w << QStringLiteral("T.CIUDANEID = :CIUDAD");
        s.parametros.insert(QStringLiteral("CIUDAD"), llaves.value(QStringLiteral("CIUDAD")));
    }
    if (llaves.contains(QStringLiteral("BARRIO"))) {
        w << QStringLiteral("T.BARRIOINID = :BARRIO");
        s.parametros.insert(QStringLiteral("BARRIO"), llaves.value(QStringLiteral("BARRIO")));
    }
    if (!f.clasifica2.isEmpty()) {
        w << QStringLiteral("CL2.CODIGO = :CLASIFICA2");
        s.parametros.insert(QStringLiteral("CLASIFICA2"), f.clasifica2);
    }
    if (llaves.contains(QStringLiteral("CUENTA"))) {
        w << QStringLiteral("T.CTACLI = :CUENTA");
        s.parametros.insert(QStringLiteral("CUENTA"), llaves.value(QStringLiteral("CUENTA")));
    }
    if (f.estado == FiltrosListado::Estado::Inactivo) {
        w << QStringLiteral("T.INACTIVO = 'S'");
        if (!f.motivo.trimmed().isEmpty()) {
            w << QStringLiteral("MD.CODIGO = :MOTIVO");
            s.parametros.insert(QStringLiteral("MOTIVO"), f.motivo.trimmed());
        }
    } else if (f.estado == FiltrosListado::Estado::Activo) {
        w << QStringLiteral("(T.INACTIVO <> 'S' OR T.INACTIVO IS NULL)");
    }
    QStringList tipos;
    for (int i = 0; i < kTiposTercero; ++i)
        if (f.tipos[i])
            tipos << QLatin1String(kCondicionTipoLis[i]);
    if (!tipos.isEmpty())
        w << QLatin1Char('(') + tipos.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    if (f.tipoPrecio >= 1 && f.tipoPrecio <= 5) {
        w << QStringLiteral("TS.LISTAVALART = :LISTA");
        s.parametros.insert(QStringLiteral("LISTA"), QString::number(f.tipoPrecio));
    }
    if (conVentas) {
        QString ventas = QStringLiteral("SELECT K.CLIENTE FROM KARDEX K WHERE K.SUCID = :SUCID AND K.FECASENTAD IS NOT NULL "
                                        "AND K.CODCOMP IN ('FV', 'DV')");
        s.parametros.insert(QStringLiteral("SUCID"), GlobalC().SucursalActual);
        if (desde.isValid()) {
            ventas += QStringLiteral(" AND K.FECHA >= :VENTAINI");
            s.parametros.insert(QStringLiteral("VENTAINI"), desde.startOfDay());
        }
        if (hasta.isValid()) {
            ventas += QStringLiteral(" AND K.FECHA < :VENTAFIN");
            s.parametros.insert(QStringLiteral("VENTAFIN"), hasta.addDays(1).startOfDay());
        }
        w << QStringLiteral("T.TERID %1 IN (%2)").arg(f.sinFacturas ? QStringLiteral("NOT") : QString(), ventas);
    }
    // the carga variant groups by every selected column: one row per distinct row
    s.sql = (carga ? QStringLiteral("SELECT DISTINCT ") : QStringLiteral("SELECT ")) + cols.join(QStringLiteral(", ")) + from
            + QStringLiteral(" WHERE ") + w.join(QStringLiteral(" AND "));
    s.sql += QStringLiteral(" ORDER BY ")
             + (f.ordenAlfabetico ? QStringLiteral("T.NOMBRE") : f.porNit ? QStringLiteral("T.NITTRI") : QStringLiteral("T.NIT"));
    return s;
}

namespace {

void abrirSentenciaLis(db::DataSet& ds, const SentenciaListado& s)
{
    ds.close();
    ds.clearFields();
    ds.clearParams();
    ds.setCommandText(s.sql);
    for (auto it = s.parametros.constBegin(); it != s.parametros.constEnd(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
}

QString columnaOrdenLis(const FiltrosListado& f)
{
    return f.ordenAlfabetico ? QStringLiteral("NOMBRE") : f.porNit ? QStringLiteral("NITTRI") : QStringLiteral("NIT");
}

} // namespace

void AbrirListado(const FiltrosListado& f, const QHash<QString, QVariant>& llaves, db::DataSet& ds, db::Database* anterior,
                  int anoFiscal)
{
    ds.setIndexFieldNames(QString());
    if (anterior && ModoDosBasesListado(f, anoFiscal)) {
        abrirSentenciaLis(ds, ConstruirSentenciaListado(f, llaves, true, QDate(f.ventaFin.year(), 1, 1), f.ventaFin));
        db::DataSet previo(anterior);
        abrirSentenciaLis(previo, ConstruirSentenciaListado(f, llaves, true, f.ventaIni, QDate(f.ventaIni.year(), 12, 31)));
        UnirInfoTerceros(ds, previo);
        previo.close();
    } else if (f.facturadosEntre) {
        abrirSentenciaLis(ds, ConstruirSentenciaListado(f, llaves, true, f.ventaIni, f.ventaFin));
    } else {
        abrirSentenciaLis(ds, ConstruirSentenciaListado(f, llaves, false, QDate(), QDate()));
    }
    ds.setIndexFieldNames(columnaOrdenLis(f));
    ds.first();
}

void UnirInfoTerceros(db::DataSet& actual, db::DataSet& anterior)
{
    const int idAnt = anterior.fieldIndex(QStringLiteral("TERID"));
    const int fechaAnt = anterior.fieldIndex(QStringLiteral("FECHA"));
    const int numeroAnt = anterior.fieldIndex(QStringLiteral("NUMERO"));
    // the previous year's rows by key, read once
    std::map<long long, int> porId;
    for (int r = 0; r < anterior.recordCount(); ++r)
        porId.emplace(anterior.value(r, idAnt).toLongLong(), r);
    std::set<int> usadas;
    const int idAct = actual.fieldIndex(QStringLiteral("TERID"));
    const int fechaAct = actual.fieldIndex(QStringLiteral("FECHA"));
    for (int r = 0; r < actual.recordCount(); ++r) {
        const auto it = porId.find(actual.value(r, idAct).toLongLong());
        if (it == porId.end())
            continue;
        usadas.insert(it->second);
        const QDateTime previa = anterior.value(it->second, fechaAnt).toDateTime();
        const QDateTime propia = actual.value(r, fechaAct).toDateTime();
        // an empty date counts as the earliest
        if (previa.isValid() && (!propia.isValid() || previa > propia)) {
            actual.moveTo(r);
            actual.edit();
            actual.field(fechaAct).setValue(previa);
            actual.field(QStringLiteral("NUMERO")).setValue(anterior.value(it->second, numeroAnt));
            actual.post();
        }
    }
    for (int r = 0; r < anterior.recordCount(); ++r) {
        if (usadas.count(r))
            continue;
        actual.append();
        for (const char* c : kCopiadasAnterior) {
            const int i = anterior.fieldIndex(QLatin1String(c));
            if (i >= 0 && actual.fieldIndex(QLatin1String(c)) >= 0)
                actual.field(QLatin1String(c)).setValue(anterior.value(r, i));
        }
        actual.post();
    }
}

QString PlantillaListado(const FiltrosListado& f)
{
    const QString base = f.clasiVend ? QStringLiteral("ClasVen") : QString();
    if (f.formato2)
        return QStringLiteral("RepC_Terceros2") + base + QStringLiteral(".fr3");
    if (f.foto)
        return QStringLiteral("RepC_TercerosFoto") + base + QStringLiteral(".fr3");
    if (f.clasiVend)
        return f.datosAdic ? QStringLiteral("RepC_TercerosClasVenAdic.fr3") : QStringLiteral("RepC_TercerosClasVen.fr3");
    return f.datosAdic ? QStringLiteral("RepC_TercerosAdic.fr3") : QStringLiteral("RepC_Terceros.fr3");
}

TextosListado TextosFiltroListado(const FiltrosListado& f)
{
    TextosListado t;
    if (f.facturadosCarga) {
        t.vtipoter = QStringLiteral("CLIENTE");
    } else {
        for (int i = 0; i < 12; ++i)
            if (f.tipos[i])
                t.vtipoter += QLatin1String(kNombreTipoLis[i]);
        t.vtipoter.chop(1);
    }
    if (t.vtipoter.isEmpty())
        t.vtipoter = QStringLiteral("TODOS");
    if (!f.clasifica.isEmpty())
        t.vclasifica = QStringLiteral("Clasificación 1: ") + nombrePorCodigoLis(f.clasifica, QStringLiteral("CLASIFICA")) + QLatin1Char(' ');
    if (!f.clasifica2.isEmpty())
        t.vclasifica += QStringLiteral("Clasificación 2: ") + nombrePorCodigoLis(f.clasifica2, QStringLiteral("CLASIFICA"));
    if (t.vclasifica.isEmpty())
        t.vclasifica = QStringLiteral("TODOS");
    if (!f.zona1.isEmpty())
        t.vzona = QStringLiteral("Zona 1:  ") + nombrePorCodigoLis(f.zona1, QStringLiteral("ZONAS"));
    if (!f.zona2.isEmpty())
        t.vzona += QStringLiteral("  Zona 2:  ") + nombrePorCodigoLis(f.zona2, QStringLiteral("ZONAS"));
    t.vfiltrocta = f.cuenta.trimmed().isEmpty() ? QStringLiteral("TODAS") : f.cuenta;
    if (f.ventaIni.isValid())
        t.vfacturado = fechaTextoLis(f.ventaIni) + QStringLiteral(" - ") + fechaTextoLis(f.ventaFin);
    if (f.creaIni.isValid() && f.creaFin.isValid())
        t.vcreados = fechaTextoLis(f.creaIni) + QStringLiteral(" - ") + fechaTextoLis(f.creaFin);
    const auto nombreTer = [](const QString& nit) {
        return nit.trimmed().isEmpty() ? QString()
                                       : GlobalC().ConsultarCampo(nit.trimmed(), QStringLiteral("TERCEROS"), QStringLiteral("NOMBRE"),
                                                                  QStringLiteral("NIT"));
    };
    t.vvendedor = nombreTer(f.vendedor);
    t.vasesor = nombreTer(f.asesor);
    t.vfilciudad = nombrePorCodigoLis(f.ciudad, QStringLiteral("CIUDANE"));
    t.vfilbarrio = f.barrio.trimmed().isEmpty() ? QStringLiteral("TODOS") : nombrePorCodigoLis(f.barrio, QStringLiteral("BARRIOIN"));
    return t;
}

namespace {

struct ContextoLis {
    const FiltrosListado& f;
    const TextosListado& t;
    const db::DataSet& ds;
};
using ValorLis = std::function<QVariant(const ContextoLis&)>;

QString banderaLis(bool b)
{
    return b ? QStringLiteral("S") : QStringLiteral("N");
}

ValorLis columnaLis(const char* campo)
{
    return [campo](const ContextoLis& c) { return QVariant(textoLis(c.ds, campo)); };
}

// The report variables of the listing, by name.
const std::map<QString, ValorLis>& tablaVariablesLis()
{
    static const std::map<QString, ValorLis> tabla{
        {QStringLiteral("vnomemp"), [](const ContextoLis&) { return QVariant(GlobalC().NombreEmpresa); }},
        {QStringLiteral("vnitemp"), [](const ContextoLis&) { return QVariant(GlobalC().NitEmpresa); }},
        {QStringLiteral("vemailempre"), columnaLis("X_EMAILEMP")},
        {QStringLiteral("vnvend"), columnaLis("X_NOMVEND")},
        {QStringLiteral("vcvend"), columnaLis("X_CODVEND")},
        {QStringLiteral("vvendedor1"), columnaLis("X_NOMVENDEDOR1")},
        {QStringLiteral("vruta"), columnaLis("RUTAFOTO")},
        {QStringLiteral("vacti"), columnaLis("X_ACTI")},
        {QStringLiteral("vclicarga"),
         [](const ContextoLis& c) {
             return QVariant(c.f.facturadosCarga ? QStringLiteral("FACTURADOS EN EL MODULO DE CARGA") : QString());
         }},
        {QStringLiteral("videntificacion"), [](const ContextoLis& c) { return QVariant(textoLis(c.ds, c.f.porNit ? "NITTRI" : "NIT")); }},
        {QStringLiteral("videntificacion2"), [](const ContextoLis& c) { return QVariant(textoLis(c.ds, c.f.porNit ? "NIT" : "NITTRI")); }},
        {QStringLiteral("vcodigo"), [](const ContextoLis& c) { return QVariant(c.f.porNit ? QStringLiteral("NIT") : QStringLiteral("CODIGO")); }},
        {QStringLiteral("vcodigo2"), [](const ContextoLis& c) { return QVariant(c.f.porNit ? QStringLiteral("CODIGO") : QStringLiteral("NIT")); }},
        {QStringLiteral("vcta"), columnaLis("X_CTA")},
        {QStringLiteral("vfiltrocta"), [](const ContextoLis& c) { return QVariant(c.t.vfiltrocta); }},
        {QStringLiteral("vzona"), [](const ContextoLis& c) { return QVariant(c.t.vzona); }},
        {QStringLiteral("vobserv"), [](const ContextoLis& c) { return QVariant(banderaLis(c.f.observaciones)); }},
        {QStringLiteral("vtotal"), [](const ContextoLis& c) { return QVariant(banderaLis(c.f.ventas)); }},
        {QStringLiteral("vmostrarvip"), [](const ContextoLis& c) { return QVariant(banderaLis(c.f.tipoVip)); }},
        {QStringLiteral("vobservacion"),
         [](const ContextoLis& c) { return QVariant(textoLis(c.ds, "OBSERV").remove(QLatin1Char('\r')).remove(QLatin1Char('\n'))); }},
        {QStringLiteral("vfacturado"), [](const ContextoLis& c) { return QVariant(c.t.vfacturado); }},
        {QStringLiteral("vcreados"), [](const ContextoLis& c) { return QVariant(c.t.vcreados); }},
        {QStringLiteral("vvendedor"), [](const ContextoLis& c) { return QVariant(c.t.vvendedor); }},
        {QStringLiteral("vasesor"), [](const ContextoLis& c) { return QVariant(c.t.vasesor); }},
        {QStringLiteral("vciudad"), [](const ContextoLis& c) { return QVariant(textoLis(c.ds, "X_CIUDAD").left(20)); }},
        {QStringLiteral("vdepartamento"), [](const ContextoLis& c) { return QVariant(textoLis(c.ds, "X_DEPTO").left(20)); }},
        {QStringLiteral("vfilciudad"), [](const ContextoLis& c) { return QVariant(c.t.vfilciudad); }},
        {QStringLiteral("vfilbarrio"), [](const ContextoLis& c) { return QVariant(c.t.vfilbarrio); }},
        {QStringLiteral("vbarrio"), columnaLis("X_BARRIO")},
        {QStringLiteral("vcodbarrio"), columnaLis("X_CODBARRIO")},
        {QStringLiteral("vtipoter"), [](const ContextoLis& c) { return QVariant(c.t.vtipoter); }},
        {QStringLiteral("vclasifica"), [](const ContextoLis& c) { return QVariant(c.t.vclasifica); }},
        {QStringLiteral("vclasificacion"), columnaLis("NOMCLA1")},
        {QStringLiteral("vocupa"), columnaLis("X_OCUPA")},
        {QStringLiteral("vnomdes"), columnaLis("X_NOMDES")},
        {QStringLiteral("vnitdes"), columnaLis("X_NITDES")},
        {QStringLiteral("vvip"),
         [](const ContextoLis& c) {
             bool ok = false;
             const double d = textoLis(c.ds, "X_CONDESP").toDouble(&ok);
             static const char* const kVip[] = {"PREDIO SIN COND. ESPEC.", "ES VIP", "EDU", "VIP y EDU"};
             return QVariant(ok && d >= 0 && d <= 3 && d == int(d) ? QString::fromLatin1(kVip[int(d)]) : QString());
         }},
        {QStringLiteral("vcodfiador1"), columnaLis("X_CODFIA1")},
        {QStringLiteral("vnomfiador1"), columnaLis("X_NOMFIA1")},
        {QStringLiteral("vcodfiador2"), columnaLis("X_CODFIA2")},
        {QStringLiteral("vnomfiador2"), columnaLis("X_NOMFIA2")},
    };
    return tabla;
}

} // namespace

bool VariableListado(const FiltrosListado& f, const TextosListado& t, const db::DataSet& ds, const QString& n, QVariant& v)
{
    const auto& tabla = tablaVariablesLis();
    const auto it = tabla.find(n);
    if (it == tabla.end())
        return false;
    v = it->second(ContextoLis{f, t, ds});
    return true;
}

report::VariableTable VariablesListado(const FiltrosListado& f, const db::DataSet& ds)
{
    report::VariableTable tabla;
    auto textos = std::make_shared<TextosListado>(TextosFiltroListado(f));
    auto filtros = std::make_shared<FiltrosListado>(f);
    for (const auto& [nombre, valor] : tablaVariablesLis()) {
        const ValorLis leer = valor;
        tabla.add(nombre, [leer, filtros, textos, &ds] { return leer(ContextoLis{*filtros, *textos, ds}); });
    }
    return tabla;
}

} // namespace terceros
