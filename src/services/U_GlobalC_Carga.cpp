#include "services/U_GlobalC.h"

#include "services/U_DatosC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"
#include "net/NetError.h"
#include "net/SecretStore.h"

#include <QDateTime>
#include <QDir>

#include <tuple>
#include <utility>

// The settings load: every key the routine modules read while a user works, copied once from the
// snapshot into typed loaded values, with per-user and per-branch keys completed and missing
// defaults stored so the settings forms show them.

namespace {

using TenedorGlobalCCarga = TGlobalC::Tenedor;
using Valor = TGlobalC::ValorCargado;

enum class Clase { Bandera, BanderaAbierta, Texto, Recortado, SN, Entero, Decimal };

enum class Forma {
    General,      // the key alone, from the snapshot
    BaseDatos,    // the key alone, read from VARIOS at load time
    Usuario,      // key + user; an empty value stays empty or takes the default
    UsuarioAparte,  // as Usuario, for keys also loaded in general: held under key + user
    Completada,   // key + user, completed from the general key (or `desde`) and stored
};

// Keys sharing holder, kind, form and default; `graba` stores the default under the key's form when
// the value is empty (for completed keys: when the general key is empty too).
struct GrupoGlobalCCarga {
    TenedorGlobalCCarga tenedor;
    Clase clase;
    Forma forma;
    const char* defecto;
    bool graba;
    const char* claves;
    const char* desde = nullptr;  // general key of another name, for a single completed key
};

constexpr TenedorGlobalCCarga C = TenedorGlobalCCarga::Global;
constexpr TenedorGlobalCCarga F = TenedorGlobalCCarga::Facturacion;
constexpr TenedorGlobalCCarga I = TenedorGlobalCCarga::Inventario;
constexpr TenedorGlobalCCarga Car = TenedorGlobalCCarga::Cartera;
constexpr TenedorGlobalCCarga T = TenedorGlobalCCarga::Tesoreria;

// Keys with a rule of their own (invoice type, copies, prefixes, operating date, ...) are loaded by
// the code after this table.
const GrupoGlobalCCarga kGrupos[] = {
    // --- shared services
    {C, Clase::Bandera, Forma::General, nullptr, false,
     "GCALCINTDIARIO GMANAREA GMANCEN GMODICONS GCONSXTIPO GMAYPUC1A1 GAREAADMMULNIVEL GMANARECOMP "
     "GCTRLPRESUPUESTO GMUESTRALF GMUESTRALC GMUESTRAMF GMUESTRAIVA GCONSART GCAUSARMANIFI GFACT_INM "
     "GFACT_SERVPUB GGENTENEDOR GGENPROPI GINVINTEGRAR GFACINTEGRAR GFACCONTRATOS GFACINTTER GINTFACCAR "
     "GMOSNOMMES GSEGTOUCH GMANCLIEMOS GMANCODPREFIMPRESION GACTCONSECEGRESO GACTCONSECINGRESO "
     "GCONHOMOREFINAN GRESDIAOPERCONT GLOCALNIIF GFCCONTROL"},
    {C, Clase::Bandera, Forma::BaseDatos, nullptr, false, "CHILKAT GPROVEEDOREXTERNO"},
    {C, Clase::Bandera, Forma::Usuario, nullptr, false, "GPORCIVAFIJO"},
    {C, Clase::BanderaAbierta, Forma::General, nullptr, false, "GGENCONDUCTOR GFECHOR"},
    {C, Clase::Texto, Forma::Usuario, nullptr, false, "GUSUARIOMAIL GMAIL GPTOTXTCOPIA"},
    {C, Clase::Texto, Forma::Completada, nullptr, false, "GPTOTEXTO"},
    {C, Clase::Texto, Forma::General, nullptr, false,
     "GEFFIRMA1 GEFFIRMA2 GEFFIRMA3 GEFFIRMA4 GEFCARGO1 GEFCARGO2 GEFCARGO3 GEFCARGO4 GTIPRCESP "
     "GCTAVTARETEIVA GMOSTRARDETREC GCTAINVGASTOS GCTAINVINGRESOS GCTACOMRETEIVA GCTADETERIORO GCTAIVARS "
     "GCTARETEIVARS GVALRETFUENTE GVALRETFUENTEINV GUNIGLB GDESVENDEVTATOUCH GPREFIJOCAST GCODDESCOND "
     "GCODDESNOCOND GCODDESNOCONDND GPROV_TEC_FEL"},
    {C, Clase::Texto, Forma::BaseDatos, nullptr, false, "GFECEXCENTOIVA GCTAIMPSALUDABLE"},
    {C, Clase::Entero, Forma::General, "66", false, "GLONGCCTXT GLONGNCTXT"},
    {C, Clase::Entero, Forma::Usuario, "1", false, "GTIPOIMPRESORA"},
    {C, Clase::Entero, Forma::General, "0", false, "GTIPOPRESU GDIASMORA GDIASCOBRAR GDIASPAGAR GWBTNMESA GHBTNMESA"},
    {C, Clase::Decimal, Forma::BaseDatos, "0", false, "GVALORUVT"},

    // --- invoicing
    {F, Clase::Bandera, Forma::General, nullptr, false,
     "GMANFACTELEC GBLOQDOCXUSUARIO GTASACONVVTAS GDCTOCASCADA GMODTRANS GIMP64BITS GCAUSACXPXCONCEPTO "
     "GEMPAUTOCREE GCAUSAXCONCEPTO GPREINCIVA GRETENINV GTASACONVMON GAJUSIVACOM GCODXPROV GPEDREMXARTI "
     "GPEDRECARI GDCTOXART GIMPCONSUMO GAEXCENTO GAJUSTARNETO GAJUSTARIVA GMANBODPREDDV GREFLISART GCODBARART "
     "GLISAUTOART GINSAUTOART GPRECONDCTO GPRECIOSLOTE GACTPRECVTA GIMPCONCOS GOBSTRASLA GVALTRASLADO "
     "GPREIMPCOSTO GECOARTINVFI GFECHAKARDEX GRESDIAOPERINV GMANEJOPACK GPRECIOSXLOTES GGENCEDEVCOM "
     "GLOTETALLACOLOR GDCTOCASCADAFIJO GGENCODEAN13 GFECVENCEXLOTES GCONFIRMARBASEFC GCONFIRMARBASEFV "
     "GMANIMPORT GSUGLOTESANT GFIJOLOTEANTIGUO GCANTDECARTC GIMPCONALFA GIMPRIMIRBLOCK GREFERENCIA GCANTDECART "
     "GIMPREGRAF GMOSPRECM GMANEJAPROPINA GRETENFAC GMOSTPRODTERM GINTERNET GIMPCODEUDOR GACTCONSECIMP "
     "GACTPRECAJ GACTFECASENT GARTACTIVOS GIVAFIJO GAPARTADO GMANANTXUSU GPREFACFIJO GPREPVFIJO GNUMPVFIJO "
     "GPREREMFIJO GNUMREMFIJO GPRECOTFIJO GTIPOUNDFIJO GNUMCOTFIJO GNUMCAJAFIJO GTPUNDFIJODV GPEDREMXARTF "
     "GAJUSTARPAGOSFAC GREIMPRIMIRVR GCONTROLARMAXDCTO GNOFACTURAR GNOFACULCOS GVENTAMOSPOS GFVCAMBIOANT "
     "GFVIMPDIRECTA GTIPCOTVM GMANEJACOMLINEA GCONSECTERMINAL GFVTASACONV GRESDIAOPER GNOFACTPEN GVENFIJO "
     "GIMPCOMSIMUL GCONSECUTIVOMESA GUBICALISART GEDITBODEGA GTOUCHPVENTA GCONTROLTERCEROS GIMPCONSFIJO "
     "GCANCELARCOMAN GIMPCOMALFACT GIMPCOMGRAF GBLOQVTAIMP GMANEJAPUNTOS GGENCOASENTAR GTOUCHSCREEN GENCABFAC "
     "GCONSECUNICOFAC GSOLOGANAPUN GNUMFACFIJO GFVP_IMPDESCUENTO GDIAOPERFAC GFVP_IMPSUBTOTDESC "
     "GMANARTPERECEDERO GMANEXPORTACION GFPIMPPREFACT GCONFDATOSPV GCONFDATOSCT GSUGDCTOLISTA GCERRARPVFACT "
     "GFVP_IMPTALLACOLOR GFVP_IMPOBSART GMOSTRARVEN GCONTROLARDCTOLISTA GIMPARTCOD GIMPARTNOM GMODOBSFACT "
     "GPAGOFIJOFACT GGENPEDCOMP GCONSOLIDAPRECNETO GCAMBIOMESA GMANMOSCOMOMESA GIMPAUTPEDADIC GCALPROPINABASE "
     "GIMPCODVENREF GMANEJADAJUS GGENPEDCOMPOBS GNOIMPTALLA GNOIMPCOLOR GFVP_NOIMPCANTART GPREGMOTELI "
     "GFVP_MOSNUMCUOTAS GFVP_ORDCANDES GCOPIOBSCOMP GGENFACAUTOPROG GIMPOBSENC GCONTROLMAXPEDIDO GFVP_IMPBONGAN "
     "GCRUANTOTRTER GREIMPFACTURAMOS GACTCONSEDITFV GFVP_IMPIMPCONSUMO GMOSDESPACHARA GIVA4DECIMALESFAC "
     "GARTIGRUPO GNORESPONSABLEIVA GMUESTRAPENDFACT GMANAIU"},
    {F, Clase::Bandera, Forma::General, "S", false, "GASENTARIMPINV GIMPVALCONSUMOS GASENTARIMP GASENTARREMIMP GVALRESVEP"},
    {F, Clase::Bandera, Forma::General, "N", true, "GREDONDEARRETINV GREDONDEARRETFAC GCONTROLMAXCREDITO"},
    {F, Clase::Bandera, Forma::Completada, nullptr, false, "GALMACENADORA GFACPORHORAS GFACSALONBELL GMOSTRARDESPA"},
    {F, Clase::Bandera, Forma::Usuario, nullptr, false, "GAPARTADOUSU"},
    {F, Clase::BanderaAbierta, Forma::General, nullptr, false,
     "GTDEG_MOSTCOSTOS GCALIVAREC GGENTESNPROV GTIPIMPVM GIMPMOEXPREFAC GTOUCHREST GMANZONAFRANCA"},
    {F, Clase::SN, Forma::General, "S", false, "GFVP_FPAGO GFVP_IMDEIVA GFVP_IMPFECHA GFVP_IMPHORA"},
    {F, Clase::SN, Forma::General, nullptr, false, "GFVP_NUFACERO GFVP_CONDENSA GMENAJUBASECOMPRAS"},
    {F, Clase::Texto, Forma::Completada, nullptr, false,
     "GFVP_ENCAB1 GFVP_ENCAB2 GFVP_ENCAB3 GFVP_ENCAB4 GFVP_ENCAB5 GFVP_PIE1 GFVP_PIE2 GFVP_PIE3 GFVP_PIE4 "
     "GFVP_PIE5 GFVP_PIE6 GFVP_PIE7 GFVP_PIE8 GFVP_PIE9 GFVP_PIE10 GFVP_PIE11 GFVP_PIE12 GFVP_APERCAJA "
     "GFVP_NOMFAC GFVP_NOMVEN GPDP_NOMPED GPDP_ENCABEZADO1 GPDP_ENCABEZADO2 GPDP_ENCABEZADO3 GPDP_ENCABEZADO4 "
     "GPDP_ENCABEZADO5"},
    {F, Clase::Texto, Forma::Completada, "00", true, "GBODEGA", "GBODEGAPRED"},
    {F, Clase::Texto, Forma::Completada, "00", true, "GPREFIJO", "GPREFIJOPRED"},
    {F, Clase::Texto, Forma::Usuario, nullptr, false,
     "GFILPREFIJOS GCADPREFIJOS GFILEXCPREFACT GCADEXCPREFACT GCENCOSTO GBANCOPREUSU GFVAREAADMITIVA GBODPERFV "
     "GBODEGASPERFV GBODEGASPERINV GBODPERINV GCENTROSCOSTOSPERI GCCOSTOSPERI GCENCOSTOSPERF GCCOSTOSPERF "
     "GCIUDADPER"},
    {F, Clase::Texto, Forma::UsuarioAparte, nullptr, false, "GBODEGAT GPREFIJOT"},
    {F, Clase::Texto, Forma::Usuario, "00", true, "GPREFIJORS GVENDE"},
    {F, Clase::Texto, Forma::Usuario, "00", false, "GPREFIJOPV"},
    {F, Clase::Texto, Forma::General, nullptr, false,
     "GFVP_CORTE GCTAPRO GCTARETPRO GCTARETSPRO GCTAGRAVAMOVFIN GCTACLI GCTARETCLI GCTARETSCLI GCARETTARJCRED "
     "GCTACOMITARJE GPORCRETTARJ GPORCBASETARJ GFVP_CODIGO GFVP_PRECIOUNI GCTAAJUSTENETO GGASAD1 GGASAD2 "
     "GGASAD3 GGASAD4 GGASAD5 GGASAD6 GGASAD7 GGASAD8 GGASAD9 GGASAD10 GGASAD11 GGASAD12 GGASAD13 GGASAD14 "
     "GGASAD15 GPREFIJOAD GCTACOSTOAD1 GCTACOSTOAD2 GCTACOSTOAD3 GCTACOSTOAD4 GCTACOSTOAD5 GCTACOSTOAD6 "
     "GCTACOSTOAD7 GCTACOSTOAD8 GCTACOSTOAD9 GCTACOSTOAD10 GCTACOSTOAD11 GCTACOSTOAD12 GCTACOSTOAD13 "
     "GCTACOSTOAD14 GCTACOSTOAD15 GARTPROPINA GFVP_IMPTIPOIVA GBANCOVTARAP GFPCREDITO GTIPDEVESP GTEXTODISPLAY "
     "GTEXTODISPLAY2 GBODEGAT GPREFIJOT GCLIENTECON GBANCOCON GRETCREE GFVESPRESOL GFVS_GRUPOTERC "
     "GFVS_GRUPOINGR GTIPOCOMANSIMUL GCTAAUTORETE GCTAAUTORETECREE GPORCPROPINA GPDP_CORTE GFVP_PTEXTO1 "
     "GFVP_PTEXTO2 GFVP_PTEXTO3 GFVP_PTEXTO4 GFVP_PTEXTO5 GFVP_PTEXTO6 GFVP_PTEXTO7 GFVP_PTEXTO8 GFVP_PTEXTO9 "
     "GFVP_PTEXTO10 GFVP_PTEXTO11 GFVP_PTEXTO12 GCTARETCREE GCTARETCREEPRO GARTICULOAIU"},
    {F, Clase::Texto, Forma::General, "N", false, "GCALPRECVTA"},
    {F, Clase::Texto, Forma::General, "0", true, "GCANTDECARTITEMC GCANTDECARTITEM GNUMAJUSPRECIO"},
    {F, Clase::Texto, Forma::General, "RepF_FactVenEst.frf", true, "GARCHFACEST"},
    {F, Clase::Texto, Forma::General, "B", false, "GFVP_DETIVA"},
    {F, Clase::Texto, Forma::General, "Habitación", false, "GNOMBRESERVICIO"},
    {F, Clase::Texto, Forma::General, "1", true, "GFVS_MARGENSUP"},
    // Stored empty so their rows exist for the settings forms.
    {F, Clase::Texto, Forma::General, "", true,
     "GFVP_TEXTO1 GFVP_TEXTO2 GFVP_TEXTO3 GFVP_TEXTO4 GFVP_TEXTO5 GFVP_TEXTO6 GFVP_TEXTO7 GFVP_TEXTO8 "
     "GFVP_TEXTO9 GFVP_TEXTO10 GFVP_TEXTO11 GFVP_TEXTO12"},
    {F, Clase::Recortado, Forma::General, nullptr, false, "GTIPFACESP"},
    {F, Clase::Entero, Forma::Completada, "0", true, "GPRELISART"},
    {F, Clase::Entero, Forma::Completada, "0", false, "GPTOMONE", "GPTOMONEDERO"},
    {F, Clase::Entero, Forma::Completada, "0", false, "GPTODISP", "GPTODISPLAY"},
    {F, Clase::Entero, Forma::General, "40", true, "GFVP_ANCHO"},
    {F, Clase::Entero, Forma::General, "13", true, "GFVP_CDANCHO"},
    {F, Clase::Entero, Forma::General, "0", true,
     "GTIPOTRASLADO GTIPONOTAI GFPPREDINV GTIPODEVVEN GTIPOREMISION GTIPOMINUTA GTIPOCOTIZACION GTIPOCAJAMENOR "
     "GFV_RENFACT GFPPRED"},
    {F, Clase::Entero, Forma::General, "1", true, "GFVP_MARGENSUP GPDP_COPIAS"},
    {F, Clase::Entero, Forma::General, "0", false, "GTIPOCONSUMO GTIPOPEDVTA"},
    {F, Clase::Entero, Forma::Usuario, "0", false, "GTIPOBALANZA GFORMAPAGOVAL"},
    {F, Clase::Decimal, Forma::General, "0", false, "GPORCTARRETIVA GFACTGLOPUN"},

    // --- inventory
    {I, Clase::Bandera, Forma::General, nullptr, false,
     "GBLOQDOCXUSUARIOI GDCTOCASCADAINV GPRECIOCONS GBODINIFIJO GNUMFIJTRAS GNROFIJONI GNUMINVFIJO GNUMCONFIJO "
     "GINVFISPOS GNUMREFIJO GPREREMENTFIJO GPEDIDOFIJO GNUMENTALMACENFIJO GIVA4DECIMALESINV"},

    // --- receivables
    {Car, Clase::Bandera, Forma::General, nullptr, false,
     "GBLOQDOCXUSUARIOCAR GESTADODOC GFPPOSRECIBOS GCONSERECIFIJO GCOMISIONREC GMANPRONPAGO GASENTARIMPRC "
     "GGENRECRESCON GCAR_ABDOCPRE GCAR_NOABONCUOTA GFECHACOBRO GAREAGRID"},
    {Car, Clase::BanderaAbierta, Forma::General, nullptr, false, "GFECCPRC"},
    {Car, Clase::Texto, Forma::General, nullptr, false,
     "GCAR_ENCAB1 GCAR_ENCAB2 GCAR_ENCAB3 GCAR_ENCAB4 GCAR_ENCAB5 GCAR_PIE1 GCAR_PIE2 GCAR_PIE3 GCAR_PIE4 "
     "GRCC_ENCAB1 GRCC_ENCAB2 GRCC_ENCAB3 GRCC_ENCAB4 GRCC_ENCAB5 GRCC_PIE3 GRCE_ENCAB1 GRCE_ENCAB2 GRCE_ENCAB3 "
     "GRCE_PIE1 GRCE_PIE2 GRCE_PIE3 GCONAJUSCAMTARCDOC GBANCOAJUSCAMTARCDOC GCLASDOC GCTARECADI GCTAORDEN "
     "GPLAZOPP1 GPLAZOPP2 GPLAZOPP3 GPORCPP1 GPORCPP2 GPORCPP3 GPORCINTMORA GBANCORF GCONAJUSCAMTARCDOCE"},
    {Car, Clase::Texto, Forma::Completada, nullptr, false, "GFVP_APERCAJA"},
    {Car, Clase::Texto, Forma::General, "____________________", true, "GRCC_PIE1"},
    {Car, Clase::Texto, Forma::General, "FIRMA Y SELLO", true, "GRCC_PIE2"},
    {Car, Clase::Texto, Forma::General, "0", false, "GTIPDOCESP"},
    {Car, Clase::Entero, Forma::General, "5", true, "GRCC_LININI"},
    {Car, Clase::Entero, Forma::General, "33", true, "GRCC_LONGREC"},
    {Car, Clase::Entero, Forma::General, "0", true, "GTIPODOCU"},

    // --- treasury
    {T, Clase::Bandera, Forma::General, nullptr, false,
     "GMOSTRARSALDO GBLOQDOCXUSUARIOT GRESDIAOPERTES GFPPOSCE GGENCOMRESCON GTES_ABDOCPRE GNUMDOCFIJO"},
    {T, Clase::Texto, Forma::Usuario, nullptr, false, "GTFILPREFIJOS GEXCLUIRPREFIJOS"},
    {T, Clase::Texto, Forma::General, nullptr, false, "GCONAJUSCAMTA GBANCOAJUSCAMTA GCONAJUSCAMTAI"},
};

const char* const kFet[] = {"GFET_NOMDOC", "GFET_TEXTOREC"};
const char* const kFetModelos[] = {"GFET_MODENC1", "GFET_MODENC2", "GFET_MODENC3", "GFET_MODENC4",
                                   "GFET_MODENC5", "GFET_MODPIE1", "GFET_MODPIE2", "GFET_MODPIE3"};

bool esEntero(const QString& texto, long long* n)
{
    bool ok = false;
    *n = texto.trimmed().toLongLong(&ok);
    return ok;
}

// A value of the given kind from its text; a whole or decimal number that does not read as one
// takes the default (or 0), so one bad row never stops the load.
Valor convertir(Clase clase, const QString& texto, const char* defecto)
{
    Valor v;
    switch (clase) {
    case Clase::Bandera:
        v.texto = texto;
        v.bandera = texto == QLatin1String("S");
        break;
    case Clase::BanderaAbierta:
        v.texto = texto;
        v.bandera = texto != QLatin1String("N");
        break;
    case Clase::Texto:
        v.texto = texto;
        break;
    case Clase::Recortado:
        v.texto = texto.trimmed();
        break;
    case Clase::SN:
        v.texto = texto == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N");
        v.bandera = v.texto == QLatin1String("S");
        break;
    case Clase::Entero:
        v.texto = texto.trimmed();
        if (!esEntero(v.texto, &v.entero) && defecto)
            esEntero(QString::fromUtf8(defecto), &v.entero);
        break;
    case Clase::Decimal: {
        v.texto = texto.trimmed();
        bool ok = false;
        v.decimal = v.texto.toDouble(&ok);
        if (!ok)
            v.decimal = 0;
        break;
    }
    }
    return v;
}

// One load: reads go to the snapshot, except the values this load stored, which are read as
// stored (the snapshot is never refreshed in between).
class Carga {
public:
    explicit Carga(TGlobalC& g) : g_(g) {}

    QString usuario(const QString& key) const { return key + g_.NombreUsuario; }
    QString sucursal(const QString& key) const { return key + QString::number(g_.SucursalActual); }

    QString leer(const QString& key) const
    {
        const auto it = grabados_.constFind(key.toUpper());
        return it != grabados_.constEnd() ? *it : g_.LeerVariableCargada(key);
    }

    bool grabar(const QString& key, const QString& value)
    {
        const QString k = key.toUpper();
        const bool igual = !grabados_.contains(k) && g_.ExisteVariableCargada(key) && g_.LeerVariableCargada(key) == value;
        grabados_.insert(k, value);
        // A row that already holds the value costs no write; most loads after the first write nothing.
        return igual || g_.GrabarVariable(key, value);
    }

    void fijar(TenedorGlobalCCarga t, const QString& key, const Valor& v) { g_.FijarCargado(t, key, v); }

    Valor actual(TenedorGlobalCCarga t, const QString& key) const { return g_.Cargado(t, key); }

    // Per-user completion: the user's own row, else the general one stored under the user's key.
    QString completar(const QString& key, const QString& general, const char* defecto, bool graba,
                      bool* fallo = nullptr)
    {
        const QString propio = leer(usuario(key));
        if (!propio.isEmpty())
            return propio;
        QString valor = leer(general);
        if (valor.isEmpty() && defecto && graba)
            valor = QString::fromUtf8(defecto);
        const bool ok = grabar(usuario(key), valor);
        if (fallo)
            *fallo = !ok;
        return valor;
    }

    void grupo(const GrupoGlobalCCarga& gr)
    {
        const QString defecto = gr.defecto ? QString::fromUtf8(gr.defecto) : QString();
        for (const QString& key : QString::fromLatin1(gr.claves).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            QString texto;
            QString formada = key;
            switch (gr.forma) {
            case Forma::General:
                texto = leer(key);
                break;
            case Forma::BaseDatos:
                texto = g_.LeerVariable(key);
                break;
            case Forma::Usuario:
            case Forma::UsuarioAparte:
                formada = usuario(key);
                texto = leer(formada);
                break;
            case Forma::Completada:
                texto = completar(key, gr.desde ? QString::fromLatin1(gr.desde) : key, gr.defecto, gr.graba);
                break;
            }
            const bool vacio = (gr.clase == Clase::Entero || gr.clase == Clase::Decimal || gr.clase == Clase::Recortado)
                ? texto.trimmed().isEmpty()
                : texto.isEmpty();
            if (vacio && gr.defecto) {
                texto = defecto;
                if (gr.graba && gr.forma != Forma::Completada)
                    grabar(formada, texto);
            }
            fijar(gr.tenedor, gr.forma == Forma::UsuarioAparte ? formada : key, convertir(gr.clase, texto, gr.defecto));
        }
    }

    void cargar();

private:
    void especialesGlobal();
    void especialesFacturacion();
    void prefijosCompras();
    void fechas();
    void diaOperativo();
    void llamar(TGlobalC::LlamadaCarga punto)
    {
        if (!g_.LlamadasCarga)
            return;
        try {
            g_.LlamadasCarga(punto);
        } catch (...) {
            // a form or port that cannot be made does not stop the load
        }
    }
    Valor bandera(const QString& texto) { return convertir(Clase::Bandera, texto, nullptr); }
    Valor texto(const QString& t) { return convertir(Clase::Texto, t, nullptr); }
    Valor entero(long long n)
    {
        Valor v;
        v.entero = n;
        v.texto = QString::number(n);
        return v;
    }

    TGlobalC& g_;
    QHash<QString, QString> grabados_;
};

QString fechaTextoGlobalCCarga(const QDate& d)
{
    return d.toString(QStringLiteral("dd/MM/yyyy"));
}

QDateTime ahoraServidor()
{
    db::Query& q = DatosC().QConsulTemp;
    q.reset();
    q.setSql(QStringLiteral("SELECT CURRENT_TIMESTAMP FROM RDB$DATABASE"));
    q.open();
    const QDateTime ahora = q.field(0).asDateTime();
    q.close();
    return ahora;
}

QString mascaraDecimales(const QString& decimales, bool conDecimales)
{
    if (!conDecimales)
        return QStringLiteral(".00");
    const int n = decimales.trimmed().toInt();
    return n > 0 ? QLatin1Char('.') + QString(n, QLatin1Char('0')) : QString();
}

void Carga::cargar()
{
    using L = TGlobalC::LlamadaCarga;
    // Templates of the notices are looked for in the branch's folder; the notices judge the cost
    // date stored before this load.
    llamar(L::AsignarCarpetaEspecificos);
    g_.AbrirInfoSAC();
    if (g_.ModuloActivo == QLatin1String("FACTURACION"))
        llamar(L::ActivarDescuentosFerias);
    llamar(L::CargarGruposPermitidos);
    g_.CargarPrefijosUsuario();

    for (const GrupoGlobalCCarga& gr : kGrupos)
        grupo(gr);
    especialesGlobal();
    especialesFacturacion();
    prefijosCompras();
    // Once the receivables settings were accepted in this run the pending report is not shown.
    if (leer(QStringLiteral("GREPINICIOMODULO")) == QLatin1String("S") && g_.ModuloActivo == QLatin1String("CARTERA")
        && !g_.ConfCarteraAceptada)
        g_.RepCarPendiente();
    fechas();

    // Keys with no loaded value of their own.
    for (const char* k : {"GIMPDETRC", "GIMPDETCE"}) {
        if (leer(QLatin1String(k)).isEmpty())
            grabar(QLatin1String(k), QStringLiteral("N"));
    }
    const QString noCambio = leer(QStringLiteral("GNOPERCAMBPRECLIS"));
    if (leer(usuario(QStringLiteral("GNOCAMBPRECLIS"))).isEmpty() && !noCambio.isEmpty())
        grabar(usuario(QStringLiteral("GNOCAMBPRECLIS")), noCambio);
    const QString nitIca = leer(QStringLiteral("GNITICA"));
    if (leer(sucursal(QStringLiteral("GNITICA"))).isEmpty() && !nitIca.isEmpty())
        grabar(sucursal(QStringLiteral("GNITICA")), nitIca);

    g_.TerceroCeroId = g_.ConsultarCampo(QStringLiteral("00"), QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                         QStringLiteral("NIT"));
    if (g_.TerceroCeroId.isEmpty())
        dialogs::current().warning(QStringLiteral(
            "Esta empresa No tiene creado el Tercero 00. \nPor favor creelo y reinicie la aplicación porque esto "
            "puede causar Inconsistencias en el módulo"));
    g_.FuenteRecursoCeroId = g_.ConsultarCampo(QStringLiteral("00"), QStringLiteral("FUENTEREC"),
                                               QStringLiteral("FUENTERECID"), QStringLiteral("FUENCODIGO"));
    g_.actualizarEndpointsFEL();
    diaOperativo();
    llamar(L::FinCarga);
}

void Carga::especialesGlobal()
{
    if (g_.ModuloActivo == QLatin1String("CONTABILIDAD"))
        fijar(C, QStringLiteral("GNOMANNIIF"), bandera(leer(QStringLiteral("GNOMANNIIF"))));

    // Mail password: kept protected, turned back here.
    const QString claveMail = usuario(QStringLiteral("GPASSWORDMAIL"));
    const QString guardada = leer(claveMail);
    QString clara;
    if (!guardada.isEmpty()) {
        try {
            clara = net::SecretStore().read(claveMail, guardada, [&](const QString& p) { grabar(claveMail, p); });
        } catch (const net::NetError&) {
            // protected by another installation: the user types it again when mail is sent
        }
    }
    fijar(C, QStringLiteral("GPASSWORDMAIL"), texto(clara));
    g_.UsuarioCorreo = actual(C, QStringLiteral("GUSUARIOMAIL")).texto;
    g_.ClaveCorreo = clara;
    g_.CorreoRemitente = actual(C, QStringLiteral("GMAIL")).texto;
    g_.PuertoTexto = actual(C, QStringLiteral("GPTOTEXTO")).texto;
    g_.TipoImpresora = int(actual(C, QStringLiteral("GTIPOIMPRESORA")).entero);
    g_.NIIFLocal = actual(C, QStringLiteral("GLOCALNIIF")).bandera;
    g_.InformesPersonalizados = actual(C, QStringLiteral("GFCCONTROL")).bandera;

    // The user's work folder; the default (the installation's work folder) is stored for the forms.
    const QString rutaKey = usuario(QStringLiteral("GRUTAUSU"));
    QString ruta = leer(rutaKey);
    if (ruta.isEmpty()) {
        ruta = TGlobalC::CarpetaTrabajoPredeterminada();
        grabar(rutaKey, ruta);
    }
    g_.RutaUsuario = ruta;
    fijar(C, QStringLiteral("GRUTAUSU"), texto(ruta));

    if (leer(QStringLiteral("GINVINTTESO")).isEmpty())
        fijar(C, QStringLiteral("GINVINTTESO"), actual(C, QStringLiteral("GINVINTEGRAR")));
    else
        fijar(C, QStringLiteral("GINVINTTESO"), bandera(leer(QStringLiteral("GINVINTTESO"))));

    // Who takes the generated vouchers of freight: the last switch that is on wins; the owner by default.
    QString letra;
    if (leer(QStringLiteral("GGENTENEDOR")) == QLatin1String("S"))
        letra = QStringLiteral("T");
    if (leer(QStringLiteral("GGENPROPI")) == QLatin1String("S"))
        letra = QStringLiteral("P");
    if (leer(QStringLiteral("GGENCONDUCTOR")) == QLatin1String("S"))
        letra = QStringLiteral("C");
    if (letra.isEmpty()) {
        letra = QStringLiteral("P");
        grabar(QStringLiteral("GGENPROPI"), QStringLiteral("S"));
        fijar(C, QStringLiteral("GGENPROPI"), bandera(QStringLiteral("S")));
    }
    g_.GeneradorManifiesto = letra;

    const QString variante = QStringLiteral("GFV") + g_.VarianteFormatoFV + QStringLiteral("_PARIVADES");
    fijar(C, QStringLiteral("GFV_PARIVADES"), bandera(leer(variante)));

    // Banks of the user's receivables, quoted, for the lists of values of the receivables filters.
    QStringList bancos;
    for (const QString& b : leer(usuario(QStringLiteral("GBANCOCAR"))).split(QLatin1Char(','), Qt::SkipEmptyParts))
        bancos << QLatin1Char('"') + b + QLatin1Char('"');
    fijar(C, QStringLiteral("GBANCOCAR"), texto(bancos.join(QLatin1Char(','))));

    if (!g_.ConfCarteraAceptada) {
        fijar(Car, QStringLiteral("GGENCONCAR"), bandera(leer(QStringLiteral("GGENCONCAR"))));
        fijar(Car, QStringLiteral("GRESDIAOPERCAR"), bandera(leer(QStringLiteral("GRESDIAOPERCAR"))));
    }
    if (!g_.ConfTesoreriaAceptada)
        fijar(T, QStringLiteral("GGENCONTES"), bandera(leer(QStringLiteral("GGENCONTES"))));

    // The receipt cash type of the branch, completed from the general one.
    const QString cajaKey = sucursal(QStringLiteral("GTIPORECCAJCAR"));
    QString caja = leer(cajaKey);
    if (caja.isEmpty()) {
        caja = leer(QStringLiteral("GTIPORECCAJ"));
        if (caja.isEmpty())
            caja = QStringLiteral("3");
        grabar(cajaKey, caja);
    }
    fijar(Car, QStringLiteral("GTIPORECCAJCAR"), convertir(Clase::Entero, caja, "3"));

    // Decimals of the detail values and their number masks.
    for (const auto& [dec, iva, tenedor, mascara] :
         {std::tuple{"GDECVALORESDETFAC", "GIVA4DECIMALESFAC", F, &g_.MascaraDecimalesFac},
          std::tuple{"GDECVALORESDETINV", "GIVA4DECIMALESINV", I, &g_.MascaraDecimalesInv}}) {
        QString d = leer(QLatin1String(dec));
        if (d.isEmpty())
            d = QStringLiteral("2");
        fijar(tenedor, QLatin1String(dec), texto(d));
        *mascara = mascaraDecimales(d, actual(tenedor, QLatin1String(iva)).bandera);
    }
}

void Carga::especialesFacturacion()
{
    using L = TGlobalC::LlamadaCarga;
    // Sales invoice type of the user: 7 when neither the user nor the company has one.
    bool fallo = false;
    const QString tipo = completar(QStringLiteral("GTIPOFACTVEN"), QStringLiteral("GTIPOFACTVEN"), nullptr, false, &fallo);
    if (fallo)
        dialogs::current().warning(QStringLiteral("Debe optimizar la Base de datos para que la configuración del tipo "
                                                  "de factura de venta por usuario quede almacenada"));
    const Valor tipoFact = convertir(Clase::Entero, tipo.isEmpty() ? QStringLiteral("7") : tipo, "7");
    fijar(F, QStringLiteral("GTIPOFACTVEN"), tipoFact);

    if (tipoFact.entero == 4) {
        for (const char* k : kFet)
            fijar(F, QLatin1String(k), texto(leer(QLatin1String(k))));
        for (const char* k : {"GFET_VALORLETRAS", "GFET_FECHAIMPRE", "GFET_PREFIJOFAC"})
            fijar(F, QLatin1String(k), bandera(leer(QLatin1String(k))));
        grupo({F, Clase::Entero, Forma::General, "1", true, "GFET_LININI GFET_LONGFAC"});
        grupo({F, Clase::Entero, Forma::General, "1", true, "GFET_IMPCODREF"});
        grupo({F, Clase::Entero, Forma::General, "2", true, "GFET_IMPCODVEN"});
        for (const char* k : kFetModelos) {
            const QString v = leer(QLatin1String(k));
            fijar(F, QLatin1String(k), texto(v.isEmpty() ? QStringLiteral("C") : v));
        }
    }
    if (tipoFact.entero == 3 && convertir(Clase::Entero, actual(F, QStringLiteral("GTIPFACESP")).texto, "0").entero == 12) {
        for (int i = 1; i <= 13; ++i) {
            const QString k = QStringLiteral("GFVS_ARTI%1").arg(i);
            fijar(F, k, texto(leer(k)));
        }
    }

    // Unit of the user: the per-user value replaces the general one.
    QString unidad = leer(QStringLiteral("GUNIDADPRED"));
    if (unidad.trimmed().isEmpty()) {
        unidad = QStringLiteral("0");
        grabar(QStringLiteral("GUNIDADPRED"), unidad);
    }
    fijar(F, QStringLiteral("GUNIDADPRED"),
          convertir(Clase::Entero, completar(QStringLiteral("GUNIDADPRED"), QStringLiteral("GUNIDADPRED"), "0", true), "0"));

    // Copies of the text invoice: general first, then the user's own row when it exists.
    QString copias = leer(QStringLiteral("GFVP_COPIAS"));
    if (copias.trimmed().isEmpty()) {
        copias = QStringLiteral("1");
        grabar(QStringLiteral("GFVP_COPIAS"), copias);
    }
    db::Query& q = DatosC().QConsulTemp;
    q.reset();
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM VARIOS WHERE VARIAB = :VARIAB"));
    q.setParam(QStringLiteral("VARIAB"), usuario(QStringLiteral("GFVP_COPIAS")).toUpper());
    q.open();
    const bool filaUsuario = q.field(0).asInteger() > 0;
    q.close();
    if (filaUsuario) {
        const QString propias = leer(usuario(QStringLiteral("GFVP_COPIAS"))).trimmed();
        copias = propias.isEmpty() ? QStringLiteral("1") : propias;
    } else {
        grabar(usuario(QStringLiteral("GFVP_COPIAS")), copias);
    }
    fijar(F, QStringLiteral("GFVP_COPIAS"), convertir(Clase::Entero, copias, "1"));

    // Fixed prices: the user's own value decides, else the general one is stored for him.
    const bool precios = leer(QStringLiteral("GPRECFIJOS")) == QLatin1String("S");
    const QString preciosUsuario = leer(usuario(QStringLiteral("GPRECFIJOS")));
    if (!preciosUsuario.isEmpty()) {
        fijar(F, QStringLiteral("GPRECFIJOS"), bandera(preciosUsuario));
    } else {
        grabar(usuario(QStringLiteral("GPRECFIJOS")), precios ? QStringLiteral("S") : QStringLiteral("N"));
        fijar(F, QStringLiteral("GPRECFIJOS"), bandera(precios ? QStringLiteral("S") : QString()));
    }

    // Payment form: the user's own value replaces the default.
    const QString formaPago = leer(usuario(QStringLiteral("GFORMAPAGOVAL"))).trimmed();
    if (!formaPago.isEmpty())
        fijar(F, QStringLiteral("GFPPRED"), convertir(Clase::Entero, formaPago, "0"));

    const bool ajustar = leer(QStringLiteral("GAJUSTARPRECITEM")) == QLatin1String("S")
        && leer(QStringLiteral("GTASACONVVTAS")) != QLatin1String("S");
    fijar(F, QStringLiteral("GAJUSTARPRECITEM"), bandera(ajustar ? QStringLiteral("S") : QString()));

    Valor boton = texto(leer(QStringLiteral("GINHABILIBTNFACTURA")));
    boton.bandera = boton.texto != QLatin1String("S");
    fijar(F, QStringLiteral("GINHABILIBTNFACTURA"), boton);

    for (const auto& [k, tenedor] : {std::pair{"GIMPCONSUMOFAC", F}, std::pair{"GIMPCONSUMOINV", I}}) {
        QString v = leer(QLatin1String(k));
        if (v.isEmpty()) {
            v = leer(QStringLiteral("GIMPCONSUMO"));
            grabar(QLatin1String(k), v);
        }
        fijar(tenedor, QLatin1String(k), bandera(v));
    }

    // The tip as an item: only while tips are handled and the tip item is set.
    const QString propina = actual(F, QStringLiteral("GARTPROPINA")).texto;
    grabar(QStringLiteral("GPROPCOMOART"), propina.isEmpty() ? QStringLiteral("N") : QStringLiteral("S"));
    fijar(F, QStringLiteral("GPROPCOMOART"),
          bandera(actual(F, QStringLiteral("GMANEJAPROPINA")).bandera && !propina.isEmpty() ? QStringLiteral("S")
                                                                                            : QString()));

    const QString vend = leer(QStringLiteral("GFVP_VEND"));
    fijar(F, QStringLiteral("GFVP_VEND"), texto(vend == QLatin1String("C") ? QStringLiteral("C") : QStringLiteral("N")));

    // Rows of the item grid by the size setting.
    long long tam = 0;
    int filas = 11;
    if (esEntero(leer(QStringLiteral("GTAMPREDGT")), &tam) && tam >= 1 && tam <= 4)
        filas = 10 + 5 * int(tam);
    fijar(F, QStringLiteral("GTAMPREDGT"), entero(filas));

    // Cost centre of the user's sales: the general one, when set, is stored for him.
    QString centro = leer(usuario(QStringLiteral("GFVCENTRO"))).trimmed();
    if (centro.isEmpty()) {
        centro = leer(QStringLiteral("GFVCENTRO")).trimmed();
        if (!centro.isEmpty())
            grabar(usuario(QStringLiteral("GFVCENTRO")), centro);
    }
    fijar(F, QStringLiteral("GFVCENTRO"), texto(centro));
    fijar(Car, QStringLiteral("GFVCENTRO"), texto(centro.isEmpty() ? QStringLiteral("00") : centro));

    // Whether the company withholds on itself: its third party's withholding mark.
    const QString terid = g_.ConsultarCampo(leer(QStringLiteral("GNITTEREMP")), QStringLiteral("TERCEROS"),
                                            QStringLiteral("TERID"), QStringLiteral("NIT"));
    const QString autorret = g_.ConsultarCampo(terid, QStringLiteral("TERCEROSSELF"), QStringLiteral("AUTORRETEN"),
                                               QStringLiteral("TERID"));
    Valor autorretiene = bandera(autorret);
    autorretiene.texto = leer(QStringLiteral("GNITTEREMP"));
    fijar(F, QStringLiteral("GNITTEREMP"), autorretiene);

    // Sales documents of the user only, unless he may see everyone's.
    const bool filtra = leer(QStringLiteral("GFILVENTUSU")) == QLatin1String("S") && !g_.UsuarioAdministrador
        && !g_.TienePermiso(QStringLiteral("ADM"), false) && !g_.TienePermiso(QStringLiteral("XB4"), false);
    Valor filtro = texto(filtra ? QStringLiteral(" AND USUARIO = :USUARIO ") : QStringLiteral(" "));
    filtro.bandera = filtra;
    fijar(F, QStringLiteral("GFILVENTUSU"), filtro);

    if (actual(F, QStringLiteral("GPRECIOSLOTE")).bandera)
        llamar(L::CrearFormasLotes);
    if (actual(F, QStringLiteral("GLOTETALLACOLOR")).bandera)
        llamar(L::CrearLoteTallaColor);
    if (actual(F, QStringLiteral("GCONFIRMARBASEFC")).bandera || actual(F, QStringLiteral("GCONFIRMARBASEFV")).bandera)
        llamar(L::CrearConfBaseCompra);
    if (actual(F, QStringLiteral("GMANARTPERECEDERO")).bandera) {
        fijar(F, QStringLiteral("GARTDEV_PRCEDERO"), texto(leer(QStringLiteral("GARTDEV_PRCEDERO"))));
        llamar(L::CrearDevArtprcedero);
    } else {
        fijar(F, QStringLiteral("GARTDEV_PRCEDERO"), Valor());
    }
    llamar(L::AbrirPuertoDisplay);
}

// Purchase and other prefixes of the user: an empty one takes its companion's loaded value, the
// last ones their own value of the previous load, then "00"; the choice is stored for him.
void Carga::prefijosCompras()
{
    const struct {
        const char* clave;
        const char* companero;
    } kPrefijos[] = {
        {"GPREFIJOFC", "GPREFIJO"}, {"GPREFIJORE", "GPREFIJORS"}, {"GPREFIJODC", "GPREFIJODV"},
        {"GPREFIJOPC", "GPREFIJOPV"}, {"GPREFIJOTC", "GPREFIJOCT"}, {"GPREFIJODV", "GPREFIJODV"},
        {"GPREFIJOCT", "GPREFIJOCT"},
    };
    for (const auto& p : kPrefijos) {
        const QString key = QLatin1String(p.clave);
        QString v = leer(usuario(key));
        if (v.isEmpty()) {
            v = actual(F, QLatin1String(p.companero)).texto;
            if (v.isEmpty())
                v = QStringLiteral("00");
            grabar(usuario(key), v);
        }
        fijar(F, key, texto(v));
    }
}

void Carga::fechas()
{
    using L = TGlobalC::LlamadaCarga;
    // Date of the latest cost voucher of the branch; one of an earlier fiscal year is not used.
    const QString costoKey = sucursal(QStringLiteral("GULTCOMPCOSTO"));
    QString costo = g_.LeerVariable(costoKey);
    if (costo.isEmpty()) {
        costo = leer(QStringLiteral("GULTCOMPCOSTO"));
        grabar(costoKey, costo);
    }
    QDate fecha = QDate::fromString(costo.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (fecha.isValid() && g_.AnoFiscal > 0 && fecha < QDate(g_.AnoFiscal, 1, 1))
        fecha = QDate();
    Valor v;
    v.fecha = fecha;
    v.texto = fecha.isValid() ? fechaTextoGlobalCCarga(fecha) : QString();
    fijar(F, QStringLiteral("GULTCOMPCOSTO"), v);
    llamar(L::ActualizarFechaCompCostos);
}

// The last step of the load: the invoicing engine's own when it is installed.
void Carga::diaOperativo()
{
    if (g_.ActualizarDiaOperativo) {
        g_.ActualizarDiaOperativo();
    } else if (leer(QStringLiteral("GACTDIAFAC")) == QLatin1String("S")) {
        // Operating date of invoicing: moved by the server clock when the day changes by hour.
        const QDateTime ahora = ahoraServidor();
        QDate dia = ahora.date();
        if (leer(QStringLiteral("GHORAFAC")) > ahora.toString(QStringLiteral("HH:mm")))
            dia = dia.addDays(-1);
        grabar(QStringLiteral("GFECHAOPERFACT"), fechaTextoGlobalCCarga(dia));
    }
    QDate operativa = QDate::fromString(g_.LeerVariable(QStringLiteral("GFECHAOPERFACT")).trimmed(),
                                        QStringLiteral("dd/MM/yyyy"));
    if (!operativa.isValid()) {
        // An empty or unreadable date: the workstation's date, stored.
        operativa = QDate::currentDate();
        grabar(QStringLiteral("GFECHAOPERFACT"), fechaTextoGlobalCCarga(operativa));
    }
    Valor op;
    op.fecha = operativa;
    op.texto = fechaTextoGlobalCCarga(operativa);
    fijar(F, QStringLiteral("GFECHAOPERFACT"), op);
}

} // namespace

void TGlobalC::cargarConfiguracion()
{
    db::DataSet& snap = DatosC().QTemporal;
    snap.close();
    snap.setCommandText(QStringLiteral("SELECT VARIAB, CONTENIDO FROM varios"));
    snap.open();
    variablesCargadas_.clear();
    const int k = snap.fieldIndex(QStringLiteral("VARIAB"));
    const int v = snap.fieldIndex(QStringLiteral("CONTENIDO"));
    for (int row = 0; row < snap.recordCount(); ++row) {
        const QString key = snap.value(row, k).toString().trimmed().toUpper();
        if (!variablesCargadas_.contains(key))
            variablesCargadas_.insert(key, snap.value(row, v).toString());
    }
    Carga(*this).cargar();
}
