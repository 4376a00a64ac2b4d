// Save rule of third parties: the writing steps. Every reference is checked before the first
// statement; a new third party is inserted with its extension and marketing rows in one
// transaction, so a refusal leaves nothing half written. The event, the audit and the copy to the
// integration database follow the commit.
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Patrones.h"
#include "sales/U_DatosF_Terceros.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "net/NetError.h"
#include "net/SecretStore.h"

#include <QSet>

namespace {

using terceros::FormaTerceros;

QString cajaGrabar(const char* control)
{
    return patron::textoForma(FormaTerceros(), QString::fromLatin1(control));
}

[[noreturn]] void rechazarGrabar(const char* control, const QString& mensaje)
{
    docf::Rechazar(FormaTerceros(), QString::fromLatin1(control), mensaje);
}

int elegidoGrabar(const char* combo)
{
    patron::FormaDuena* f = patron::forma(FormaTerceros());
    return f ? f->ItemElegido(QString::fromLatin1(combo)) : -1;
}

bool ajusteGrabar(const char* clave)
{
    return GlobalC().LeerVariable(QString::fromLatin1(clave)).trimmed() == QLatin1String("S");
}

// A text box kept as typed; null when empty.
QVariant textoONulo(const char* control)
{
    const QString t = cajaGrabar(control);
    return t.trimmed().isEmpty() ? QVariant() : QVariant(t);
}

// A number box; `vacio` is what an empty box writes (null or zero). A text that is no number is refused.
QVariant numeroGrabar(const char* control, bool entero, const QVariant& vacio)
{
    const QString texto = cajaGrabar(control).trimmed();
    if (texto.isEmpty())
        return vacio;
    bool ok = false;
    if (entero) {
        const long long n = texto.toLongLong(&ok);
        if (ok)
            return n;
    } else {
        const double d = texto.toDouble(&ok);
        if (ok)
            return d;
    }
    rechazarGrabar(control, QStringLiteral("El valor ") + texto + QStringLiteral(" no es un número válido"));
}

// A code box resolved to its id; null when empty, refused when unknown.
QVariant referenciaGrabar(const char* control, const char* tabla, const char* id, const char* codigo,
                          const QString& mensaje)
{
    const QString texto = cajaGrabar(control).trimmed();
    if (texto.isEmpty())
        return QVariant();
    const QString valor = GlobalC().ConsultarCampo(texto, QString::fromLatin1(tabla), QString::fromLatin1(id),
                                                   QString::fromLatin1(codigo));
    if (valor.isEmpty())
        rechazarGrabar(control, mensaje + texto + QStringLiteral(" no existe"));
    return valor.toLongLong();
}

QString siNo(int elegido)
{
    return elegido == 0 ? QStringLiteral("S") : QStringLiteral("N");
}

QSet<QString> columnasTerceros(db::Database& bd)
{
    QSet<QString> r;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TERCEROS'"));
    q.open();
    for (; !q.eof(); q.next())
        r.insert(q.field(0).asString().trimmed().toUpper());
    return r;
}

QVariant valorColumnaTercero(const db::DataField& f)
{
    if (f.isNull())
        return QVariant();
    if (f.type() == db::FieldType::String || f.type() == db::FieldType::Text)
        return TGlobalC::ReemplazarCaracteres(f.asString());
    return f.value();
}

// Inserts the TERCEROS row from the record and gives back its new TERID.
long long insertarTercero(db::DataSet& ds, db::Database& bd)
{
    const QSet<QString> columnas = columnasTerceros(bd);
    QStringList nombres, marcas;
    QVariantList valores;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const db::DataField& f = ds.field(i);
        const QString nombre = f.name().toUpper();
        if (f.def().calculated || nombre == QLatin1String("TERID") || !columnas.contains(nombre) || f.isNull())
            continue;
        nombres << nombre;
        marcas << QStringLiteral(":P%1").arg(valores.size());
        valores << valorColumnaTercero(f);
    }
    db::Query q(&bd);
    q.setSql(QStringLiteral("INSERT INTO TERCEROS (%1) VALUES (%2) RETURNING TERID")
                 .arg(nombres.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), valores[i]);
    q.execute();
    return q.field(0).asInt64();
}

// Inserts or updates a one-to-one row of the third party with the given columns (names are the
// rule's own constants, never typed text).
void escribirFila(db::Database& bd, const char* tabla, long long terid, const QHash<QString, QVariant>& valores)
{
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TERID = :T").arg(QString::fromLatin1(tabla)));
    q.setParam(QStringLiteral("T"), terid);
    q.open();
    const bool existe = q.field(0).asInteger() > 0;
    q.close();
    QStringList columnas = valores.keys();
    columnas.sort();
    if (columnas.isEmpty()) {
        if (!existe) {
            q.setSql(QStringLiteral("INSERT INTO %1 (TERID) VALUES (:T)").arg(QString::fromLatin1(tabla)));
            q.setParam(QStringLiteral("T"), terid);
            q.execute();
        }
        return;
    }
    QStringList partes;
    for (int i = 0; i < columnas.size(); ++i)
        partes << (existe ? QStringLiteral("%1 = :P%2").arg(columnas[i]).arg(i) : QStringLiteral(":P%1").arg(i));
    if (existe)
        q.setSql(QStringLiteral("UPDATE %1 SET %2 WHERE TERID = :T").arg(QString::fromLatin1(tabla), partes.join(QLatin1Char(','))));
    else
        q.setSql(QStringLiteral("INSERT INTO %1 (TERID,%2) VALUES (:T,%3)")
                     .arg(QString::fromLatin1(tabla), columnas.join(QLatin1Char(',')), partes.join(QLatin1Char(','))));
    for (int i = 0; i < columnas.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), valores.value(columnas[i]));
    q.setParam(QStringLiteral("T"), terid);
    q.execute();
}

// The copy to the integration database; false when that database cannot be opened or the copy
// failed (the warning is shown).
bool copiarIntegracion(const QString& nit)
{
    TGlobalC& g = GlobalC();
    if (!ajusteGrabar("GFACINTTER"))
        return true;
    const QString ruta = g.LeerVariable(QStringLiteral("GRUTATERCERO")).trimmed();
    if (ruta.isEmpty())
        return true;
    db::Database& segunda = DatosC().BDAnterior;
    try {
        segunda.close();
        db::ConnectionParams p = DatosC().BDActual.params();
        p.database = ruta;
        segunda.open(p);
    } catch (const std::exception&) {
        try {
            segunda.close();
        } catch (const std::exception&) {
        }
        dialogs::current().warning(QStringLiteral("Base de Datos: ") + ruta + QStringLiteral(" de Ledgora NO EXISTE!!!"));
        return false;
    }
    bool ok = true;
    const auto& replicar = DatosF().ReplicarTercero;
    if (!replicar) {
        dialogs::current().warning(QStringLiteral("No está disponible la copia de terceros a la base de datos ") + ruta);
        ok = false;
    } else {
        try {
            replicar(nit);
        } catch (const db::Error& e) {
            dialogs::current().warning(QStringLiteral("No se pudo copiar el tercero a la base de datos ") + ruta +
                                       QStringLiteral(": ") + e.message());
            ok = false;
        }
    }
    segunda.close();
    return ok;
}

// Where each value of the rule comes from: a column of the extension ("X."), of the marketing row
// ("M.") or of the third party itself, and the control of the form that holds it.
const char* const kOrigenes[][2] = {
    {"X.REGSIMPLIF", "ChkRegSimplif"}, {"X.DEPECONOMICO", "chkDepEcono"}, {"X.TEREXENTO", "ChkTerExento"},
    {"X.DESCRIPRENTA", "ChkTerExento"}, {"X.REGIMEN", "CmbRegimen"}, {"X.AUTORRETEN", "chkautorretenedor"},
    {"X.GRANCONTRI", "ChkGranContri"}, {"X.CREDFISCAL", "ChkSinDerCredFis"}, {"X.SUELDO", "EdSalario"},
    {"X.APORTE", "Edaporte"}, {"X.RUTAFOTO", "Edrutafoto"}, {"X.LICENCIA", "edlicencia"}, {"X.NROCARNET", "edcarnet"},
    {"X.RUTAFIRMA", "Edrutafirma"}, {"X.CATEGORIA", "edcategoria"}, {"X.VENCIMIENT", "EdVencimiento"},
    {"X.LISTAVALART", "EdListaValArt"}, {"X.SUSPENDIDO", "chksuspendido"}, {"X.FUENTESALTERNAS", "ChkFuentesAlternas"},
    {"X.FECSUSPEND", "DBFECSUSPEND"}, {"X.FECDESCONEC", "DBFECDESCONEC"}, {"X.FECCOMPASEO", "DBFECCOMPASEO"},
    {"X.FECHAINS", "Edfechains"}, {"X.TORRE", "edtorre"}, {"X.ANTENA", "edantena"}, {"X.OBSERVCAR", "EdObservcar"},
    {"X.CLASIFICAID", "EdClasificacion2"}, {"X.CLIENTETIPO", "chkclientetipo"}, {"X.BCOID", "EdBanco"},
    {"X.PORCANTI", "EdPorcAnticipo"}, {"X.REFPERSONAL1", "EdNitC1Personal"}, {"X.REFPERSONAL2", "EdNitC2Personal"},
    {"X.REFEMPRESARIAL1", "EdNitC1Empresa"}, {"X.REFEMPRESARIAL2", "EdNitC2Empresa"}, {"X.VENDEDOR1", "EdVendedor1"},
    {"X.VENDEDOR2", "EdVendedor2"}, {"X.FIADOR1", "Edfiador1"}, {"X.FIADOR2", "Edfiador2"}, {"X.EMPRESA", "EdEmpresa"},
    {"X.CONDUCTOR", "Edconductor"}, {"X.COBRADOR1", "EdCobrador"}, {"X.CUOTAMOD", "EdCuotaMod"},
    {"X.PORCOMIVEN", "Edporcomivent"}, {"X.MAXPLAZO", "Edplazo"}, {"X.CIUDANEID2", "EdCiudadSarlaf"},
    {"X.PAISID", "EdPais"}, {"X.SMERID", "EdSegmento"}, {"X.CIUDANEIDPER", "EdCiuPersonal"},
    {"X.CIUDANEIDFAMI", "EdCiuFamiliar"}, {"X.CIUDANEIDCOMER", "EdCiuComercial"}, {"X.PLAZOPP1", "EdPlazoPP1"},
    {"X.PLAZOPP2", "EdPlazoPP2"}, {"X.PLAZOPP3", "EdPlazoPP3"}, {"X.PORCPP1", "EdPorcPP1"}, {"X.PORCPP2", "EdPorcPP2"},
    {"X.PORCPP3", "EdPorcPP3"}, {"X.NOMPERSONAL", "EdNomPersonal"}, {"X.NOMFAMILIAR", "EdNomFamiliar"},
    {"X.NOMCOMERCIAL", "EdNomComercial"}, {"X.TELPERSONAL", "EdTelPersonal"}, {"X.TELFAMILIAR", "EdTelFamiliar"},
    {"X.TELCOMERCIAL", "EdTelComercial"}, {"X.VIVIENDAPROPIA", "cmbViviendaPropio"}, {"X.DECLARARENTA", "cmbrenta"},
    {"X.OPERAMONEDAEXT", "cmbRealizaMonedaExt"}, {"X.POSEEMONEDAEXT", "cmbCtasMonedaExt"},
    {"X.NUMPERCARGO", "EdNumPersonas"}, {"X.INGMENSUALES", "EdIngMensual"}, {"X.EGRMENSUALES", "EdEgMensual"},
    {"X.OTROINGVALOR", "EdOtroIngValor"}, {"X.VAPORTE", "EdValorAporte"}, {"X.MESIF", "cmbMessarlaft"},
    {"X.MONEDA", "cmbMoneda"}, {"X.PROFESION", "EdProfesionSarlaft"}, {"X.CARGO", "EdCargosarlaft"},
    {"X.OTROING", "EdOtroIngSarlaft"}, {"X.ANOIF", "EdAnoSarlaft"}, {"X.CUALESMONEDA", "Edcualesarlaft"},
    {"X.BANCO_SARLAFT", "EdbancoSarlaf"}, {"X.NUMCUENTA", "Ednumcta"}, {"X.URL", "EdUrl"}, {"X.USUARIO", "EdUsuario"},
    {"X.CLAVE", "EdClave"}, {"X.DIRIP", "EdDirIP"}, {"X.DIRMAC", "EdDirMAC"}, {"X.DESCRIPEQ", "edDescripeq"},
    {"M.NOMCONYU", "Edconyu"}, {"M.NOMHIJO1", "Ednomh1"}, {"M.NOMHIJO2", "Ednomh2"}, {"M.NOMHIJO3", "Ednomh3"},
    {"M.SEXOTER", "cmbsexoter"}, {"M.SEXOCONYU", "cmbsexoconyu"}, {"M.SEXOHIJO1", "cmbsexoh1"},
    {"M.SEXOHIJO2", "cmbsexoh2"}, {"M.SEXOHIJO3", "cmbsexoh3"}, {"M.ESTCIVIL", "cmbestciv"},
    {"M.FECNACCON", "DBNacicon"}, {"M.FECNACH1", "DBNacih1"}, {"M.FECNACH2", "DBNacih2"}, {"M.FECNACH3", "DBNacih3"},
    {"CTACLI", "Edctacli"}, {"CTARETCLI", "Edctaretcli"}, {"CTARETSCLI", "Edctaretscli"}, {"CTAPRO", "Edctapro"},
    {"CTARETPRO", "Edctaretpro"}, {"CTARETSPRO", "Edctaretspro"}, {"CTACLASDEUDOR", "EdClasDeudor"},
    {"CTACLASDEUDORSUB", "EdClasDeudorSub"}, {"CTACLASACREEDOR", "EdClasAcreedor"}, {"PORCRICAC", "EdCodicac"},
    {"PORCRICAV", "EdCodica"}, {"TIPOCREEV", "EdRetCreeV"}, {"TIPOCREEC", "EdRetCreeC"}, {"ACTCOMERID", "edtActComer"},
    {"BARRIOINID", "EdBarrio"}, {"FACTELECT", "chkFacturaElec"}, {"NOREPORCIR", "ChkNoRepor030"},
    {"TIPCUE", "CmbTipCue"}, {"NOMEMPRESA", "EdNomEmpresa"}, {"FECINICERTIFICACION", "DBFecIniCert"},
    {"FECFINCERTIFICACION", "DBFecFinCert"}, {"INACTIVO", "chkinactivo"}, {"ZONA2", "EdZona2"},
    {"EMPBEEPER", "EdEmpBeeper"}, {"EMPCELULAR", "EdEmpCelular"}, {"ETERRITORIAL", "CmbTipEnti"},
    {"CAMARA_COMER", "EdCamaraComercio"}, {"TIPNATJUR", "chkprivada"}};

// A value whose control the form lacks or locks is not the user's: the stored one stays (an edit
// writes nothing for it, a new third party leaves it empty).
void conservarAusentes(db::DataSet& ds, terceros::Trabajo& t)
{
    patron::FormaDuena* f = patron::forma(FormaTerceros());
    if (!f)
        return;
    const bool nuevo = ds.state() == db::DataSetState::Insert;
    for (const auto& o : kOrigenes) {
        if (f->Habilitado(QString::fromLatin1(o[1])))
            continue;
        const QString destino = QString::fromLatin1(o[0]);
        if (destino.startsWith(QLatin1String("X.")))
            t.extension.remove(destino.mid(2));
        else if (destino.startsWith(QLatin1String("M.")))
            t.mercadeo.remove(destino.mid(2));
        else if (db::DataField* campo = ds.findField(destino))
            campo->setValue(nuevo ? QVariant() : campo->oldValue());
    }
}

} // namespace

void terceros::VerificarReferencias(Trabajo& t)
{
    QHash<QString, QVariant>& x = t.extension;
    const QString ciudad = QStringLiteral("Ciudad  No. ");
    x.insert(QStringLiteral("CIUDANEID2"), referenciaGrabar("EdCiudadSarlaf", "CIUDANE", "CIUDANEID", "CODIGO", ciudad));
    x.insert(QStringLiteral("PAISID"), referenciaGrabar("EdPais", "PAIS", "PAISID", "CODIGO", QStringLiteral("Pais  No. ")));
    x.insert(QStringLiteral("SMERID"), referenciaGrabar("EdSegmento", "SMERCADO", "SMERID", "CODIGO",
                                                         QStringLiteral("Segmento de Mercado  No. ")));
    x.insert(QStringLiteral("CIUDANEIDPER"), referenciaGrabar("EdCiuPersonal", "CIUDANE", "CIUDANEID", "CODIGO", ciudad));
    x.insert(QStringLiteral("CIUDANEIDFAMI"), referenciaGrabar("EdCiuFamiliar", "CIUDANE", "CIUDANEID", "CODIGO", ciudad));
    x.insert(QStringLiteral("CIUDANEIDCOMER"), referenciaGrabar("EdCiuComercial", "CIUDANE", "CIUDANEID", "CODIGO", ciudad));

    // Prompt-payment terms and percentages.
    for (int i = 1; i <= 3; ++i) {
        const QByteArray plazo = "EdPlazoPP" + QByteArray::number(i);
        const QByteArray porc = "EdPorcPP" + QByteArray::number(i);
        x.insert(QStringLiteral("PLAZOPP%1").arg(i), numeroGrabar(plazo.constData(), true, QVariant()));
        x.insert(QStringLiteral("PORCPP%1").arg(i), numeroGrabar(porc.constData(), false, QVariant()));
    }

    // References and KYC data.
    for (const auto& c : {std::pair{"EdNomPersonal", "NOMPERSONAL"}, std::pair{"EdNomFamiliar", "NOMFAMILIAR"},
                          std::pair{"EdNomComercial", "NOMCOMERCIAL"}, std::pair{"EdTelPersonal", "TELPERSONAL"},
                          std::pair{"EdTelFamiliar", "TELFAMILIAR"}, std::pair{"EdTelComercial", "TELCOMERCIAL"},
                          std::pair{"EdProfesionSarlaft", "PROFESION"}, std::pair{"EdCargosarlaft", "CARGO"},
                          std::pair{"EdOtroIngSarlaft", "OTROING"}, std::pair{"EdAnoSarlaft", "ANOIF"},
                          std::pair{"Edcualesarlaft", "CUALESMONEDA"}, std::pair{"EdbancoSarlaf", "BANCO_SARLAFT"},
                          std::pair{"Ednumcta", "NUMCUENTA"}})
        x.insert(QString::fromLatin1(c.second), textoONulo(c.first));
    x.insert(QStringLiteral("VIVIENDAPROPIA"), siNo(elegidoGrabar("cmbViviendaPropio")));
    x.insert(QStringLiteral("DECLARARENTA"), siNo(elegidoGrabar("cmbrenta")));
    x.insert(QStringLiteral("OPERAMONEDAEXT"), siNo(elegidoGrabar("cmbRealizaMonedaExt")));
    x.insert(QStringLiteral("POSEEMONEDAEXT"), siNo(elegidoGrabar("cmbCtasMonedaExt")));
    x.insert(QStringLiteral("NUMPERCARGO"), numeroGrabar("EdNumPersonas", true, 0LL));
    x.insert(QStringLiteral("INGMENSUALES"), numeroGrabar("EdIngMensual", false, 0.0));
    x.insert(QStringLiteral("EGRMENSUALES"), numeroGrabar("EdEgMensual", false, 0.0));
    x.insert(QStringLiteral("OTROINGVALOR"), numeroGrabar("EdOtroIngValor", false, 0.0));
    x.insert(QStringLiteral("VAPORTE"), numeroGrabar("EdValorAporte", false, 0.0));
    const int mes = elegidoGrabar("cmbMessarlaft");
    x.insert(QStringLiteral("MESIF"), mes >= 0 && mes < 12 ? QStringLiteral("%1").arg(mes + 1, 2, 10, QLatin1Char('0'))
                                                          : QString());
    static const char* const monedas[] = {"Dolares", "Euros", "Bolivares", "Pesos"};
    const int moneda = elegidoGrabar("cmbMoneda");
    x.insert(QStringLiteral("MONEDA"), moneda >= 1 && moneda <= 4 ? QVariant(QString::fromLatin1(monedas[moneda - 1]))
                                                                  : QVariant());

    // Internet service data; the password is kept protected.
    for (const auto& c : {std::pair{"EdUrl", "URL"}, std::pair{"EdUsuario", "USUARIO"}, std::pair{"EdDirIP", "DIRIP"},
                          std::pair{"EdDirMAC", "DIRMAC"}, std::pair{"edDescripeq", "DESCRIPEQ"}})
        x.insert(QString::fromLatin1(c.second), cajaGrabar(c.first));
    const QString clave = cajaGrabar("EdClave");
    if (clave.isEmpty()) {
        x.insert(QStringLiteral("CLAVE"), QString());
    } else {
        try {
            x.insert(QStringLiteral("CLAVE"), ClaveProtegida(clave));
        } catch (const net::NetError&) {
            rechazarGrabar("EdClave", QStringLiteral("No se pudo proteger la clave del servicio de Internet"));
        }
    }
}

QString terceros::ClaveProtegida(const QString& clave)
{
    return net::SecretStore().protect(QStringLiteral("TERCEROSSELF.CLAVE"), clave);
}

QString terceros::ClaveLegible(long long terid, const QString& guardada)
{
    if (guardada.isEmpty())
        return QString();
    const auto regrabar = [terid](const QString& protegida) {
        DatosC().BDActual.execute(QStringLiteral("UPDATE TERCEROSSELF SET CLAVE = ? WHERE TERID = ?"),
                                  {protegida, terid});
    };
    try {
        return net::SecretStore().read(QStringLiteral("TERCEROSSELF.CLAVE"), guardada, regrabar);
    } catch (const std::exception&) {
        // A value protected with another installation's key cannot be shown here.
        return QString();
    }
}

void terceros::Grabar(db::DataSet& ds, Trabajo& t)
{
    TGlobalC& g = GlobalC();
    TDatosF& f = DatosF();
    db::Database& bd = DatosC().BDActual;
    const QString nit = t.codigo.trimmed().isEmpty() ? ds.field(QStringLiteral("NIT")).asString() : t.codigo;
    conservarAusentes(ds, t);

    if (ds.state() == db::DataSetState::Insert) {
        ds.field(QStringLiteral("FECHACT")).setValue(ds.field(QStringLiteral("FECHCREAC")).value());
        long long terid = 0;
        try {
            db::TransactionGuard tx(bd, g.TD1);
            terid = insertarTercero(ds, bd);
            escribirFila(bd, "TERCEROSSELF", terid, t.extension);
            escribirFila(bd, "TERMERCADEO", terid, t.mercadeo);
            tx.commit();
        } catch (const db::Error& e) {
            if (e.isDuplicateKey() && e.message().contains(QLatin1String("IDX_TER_NITTRI"), Qt::CaseInsensitive))
                rechazarGrabar("DBNitTri", QStringLiteral("Nit Ya EXISTE!!!"));
            if (e.isDuplicateKey())
                rechazarGrabar("EdCampo1", QStringLiteral("Advertencia al Insertar.  Registro ya Existente."));
            dialogs::current().error(
                QStringLiteral("Advertencia al Insertar. No se pudo Insertar Registro por Validación Interna de Base de Datos.") +
                e.message());
            patron::enfocar(FormaTerceros());
            throw db::Abort();
        }
        const QString id = QString::number(terid);
        if (f.RenumerarRuta)
            f.RenumerarRuta(ds.field(QStringLiteral("ZONA1")).asString(), id);
        g.GrabarLogAudi(QStringLiteral("Insertar Tercero No. ") + ds.field(QStringLiteral("NIT")).asString());
        g.ParametroEvento1 = id;
        g.ParametroEvento2 = ds.field(QStringLiteral("NIT")).asString();
        g.ParametroEvento3 = QStringLiteral("INSERT");
        // The dataset leaves the insert and shows the stored row.
        ds.cancel();
        ds.close();
        ds.clearParams();
        ds.setCommandText(QStringLiteral("SELECT * FROM TERCEROS WHERE TERID = :TERID"));
        ds.setParam(QStringLiteral("TERID"), terid);
        ds.open();
        if (g.EjecutarEvento(QStringLiteral("EDIT_TERADIC")))
            ds.refresh();
        copiarIntegracion(nit);
        patron::actualizarForma(FormaTerceros(), QStringLiteral("Act_TerLookup"));
        return;
    }

    const long long terid = ds.field(QStringLiteral("TERID")).asInt64();
    // The row itself is written after the rule: an identification another third party holds is
    // refused before the extension rows change.
    {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE NITTRI = :N AND TERID <> :T"));
        q.setParam(QStringLiteral("N"), ds.field(QStringLiteral("NITTRI")).asString());
        q.setParam(QStringLiteral("T"), terid);
        q.open();
        if (q.field(0).asInteger() > 0)
            rechazarGrabar("DBNitTri", QStringLiteral("Nit Ya EXISTE!!!"));
    }
    try {
        db::TransactionGuard tx(bd, g.TD1);
        escribirFila(bd, "TERCEROSSELF", terid, t.extension);
        escribirFila(bd, "TERMERCADEO", terid, t.mercadeo);
        tx.commit();
    } catch (const db::Error& e) {
        dialogs::current().error(QStringLiteral("Advertencia al Grabar. ") + e.message());
        patron::enfocar(FormaTerceros());
        throw db::Abort();
    }
    if (f.AuditarCambiosTercero)
        f.AuditarCambiosTercero(ds);
    g.LimpiarCamposTexto(ds);
    if (ajusteGrabar("GFACT_SERVPUB") && f.MostrarHistorialMedidor) {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT MEDIDOR, SN_MEDIDOR FROM TERCEROS WHERE TERID = :T"));
        q.setParam(QStringLiteral("T"), terid);
        q.open();
        const QString medidor = q.eof() ? QString() : q.field(0).asString();
        const QString conMedidor = q.eof() ? QString() : q.field(1).asString();
        q.close();
        if (medidor != ds.field(QStringLiteral("MEDIDOR")).asString() ||
            conMedidor != ds.field(QStringLiteral("SN_MEDIDOR")).asString())
            f.MostrarHistorialMedidor(QString::number(terid), ds.field(QStringLiteral("MEDIDOR")).asString(),
                                      ds.field(QStringLiteral("MARCA")).asString(),
                                      ds.field(QStringLiteral("DIAMETRO")).asString());
    }
}

void terceros::CopiarEdicion(const QString& nit)
{
    copiarIntegracion(nit);
}
