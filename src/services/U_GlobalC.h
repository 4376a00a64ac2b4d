#pragma once

#include "db/Database.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TDatosC;

// A menu entry as the rights see it: the operation code in its help keyword, its caption ("-" for
// a separator), whether it shows, and its sub-entries. Forms map their menus onto this tree.
struct EntradaMenu {
    QString palabraClave;
    QString titulo;
    bool visible = true;
    std::vector<EntradaMenu> hijos;
};

namespace db {
class DataSet;
}
namespace report {
class Report;
}
namespace services {
class TFuncionesScript;
}

// The shared services module: the working context of the running program (company, branch,
// period, user, module, start-up file values) and the services every subsystem calls (settings,
// lookups, rights, audit, company opening). One instance, reached through GlobalC().
class TGlobalC {
public:
    TGlobalC();
    ~TGlobalC();
    TGlobalC(const TGlobalC&) = delete;
    TGlobalC& operator=(const TGlobalC&) = delete;

    // --- program and start-up file
    QString Version;
    QString Terminal;
    bool SalirPrograma = false;
    QString Servidor;
    bool ServidorPredeterminado = true;
    bool TerminalAdministrador = false;
    bool BloqueoEntrada = false;
    QString EmpresaPredeterminada;
    QString EmpresaListado;
    QString ClaveBD;  // never logged or shown
    QString ArchivoAdvertencias;
    db::TransactionDesc TD1;
    db::TransactionDesc TD2;
    QString RutaBDAdmin;  // the administration database as connected

    // --- company
    QString EmpresaId;
    QString CodigoEmpresa;
    QString NombreEmpresa;
    QString NitEmpresa;
    int AnoFiscal = 0;
    QString RutaBD;
    QString VersionTablas;
    bool SucursalUnica = false;
    QString TipoBackup;
    bool CopiaFallida = false;
    QString BDCopia;
    QString ArchivoCopia;
    bool OcultarFuentesRecurso = false;

    // --- branch, period and locks
    int SucursalActual = 0;
    QString CodigoSucursal;
    QString PeriodoActual;
    QString CarpetaEspecificos;
    QString BodegasSucursal;
    QString BloqueoContabilidad;
    QString BloqueoInventario;
    QString BloqueoFacturacion;
    QString BloqueoCartera;
    QString BloqueoTesoreria;

    // --- user
    QString UsuarioId;
    QString NombreUsuario;
    bool UsuarioAdministrador = false;
    QString SucursalesUsuario;
    QString RutaUsuario;

    // --- module
    QString ModuloActivo;
    bool CambioModulo = false;
    QString FormaContabilidad, FormaFacturacion, FormaInventario, FormaCartera, FormaTesoreria;
    QString FiltroActivacion = QStringLiteral(" ");
    int ContadorVariables = 0;
    bool NIIFLocal = false;
    bool InformesPersonalizados = false;

    // --- values handed between forms and services
    QString CodigoSeleccionado;
    // Account prefix an opener leaves for the chart-of-accounts picker; the picker clears it.
    QString FiltroCuenta;
    bool NoEditar = false;
    QString RetornoEvento;
    QString ParametroEvento1, ParametroEvento2, ParametroEvento3, ParametroEvento4, ParametroEvento5;
    QString TablaReferencia;
    // Document editing state the sales data module shares with the document forms. The current
    // document, line and action are ParametroEvento1 to 3; the event answer is RetornoEvento.
    bool GrillaEnfocada = false;      // the list grid got the focus once since the form was made or resized
    QString CodBarraLineaEdicion;     // barcode of the size/colour of the line being edited
    QString ArticuloLineaEdicion;     // item of the line being edited
    QString SiguienteVentaPropuesta;  // the quick sale's next proposed number
    bool ImprimirFechaHora = false;
    bool ModoSilencioso = false;
    bool ModoDesatendido = false;
    QString MensajesDesatendido;
    bool AdvertenciasEnVentana = false;
    bool HayAdvertencias = false;
    QString ArchivoTexto, PuertoTexto, PuertoPrefijo;
    bool ImprimirCopia = false;
    QString ImpresoraCopiaPrefijo, ImpresoraCopiaUsuario;
    int TipoImpresora = 0;
    QString UsuarioCorreo, ClaveCorreo, CorreoRemitente;
    bool LoginCorreoCancelado = false;

    // --- user restriction lists loaded with the settings
    QString PrefijosPermitidos;   // "GAD_PREFPR_" + user
    QString PrefijosAdicionales;  // "GAD_PREFSI_" + user

    // === settings store (VARIOS)
    QString LeerVariable(const QString& key);
    // Keys are stored upper case in their ASCII letters only: "GTIEMPOCONTRASEÑA" keeps its Ñ.
    static QString ClaveMayuscula(const QString& key);
    // False when the insert or the update failed (the user has been told).
    bool GrabarVariable(const QString& key, const QString& value);
    QString LeerVariableAdmin(const QString& key);
    void GrabarVariableAdmin(const QString& key, const QString& value);
    // In-memory copy of the settings, loaded by CargarVariablesSesion.
    QString LeerVariableCargada(const QString& key) const;
    QString LeerVariableSesion(const QString& key) const { return LeerVariableCargada(key); }
    void CargarVariablesSesion();
    void CargarPrefijosUsuario();

    // === lookups
    QString ConsultarCampo(const QString& value, const QString& table, const QString& column, const QString& keyColumn);
    QString BuscarValorOficial(const QString& value, const QString& table, const QString& column, const QString& keyColumn);
    QString BuscarValorAnterior(const QString& value, const QString& table, const QString& column, const QString& keyColumn);
    bool ExisteRegistro(const QString& value, const QString& table, const QString& column);
    bool SucursalPermitida(const QString& codigo) const;
    bool CentroPermitidoCuenta(const QString& centro, const QString& cuenta);
    static QString ReemplazarCaracteres(const QString& text);
    bool LimpiarCamposTexto(db::DataSet& dataset);
    // Identifiers that callers pass as table or column names: plain SQL names only.
    static bool IdentificadorValido(const QString& name);

    // === rights
    bool VerificarPermiso(const QString& codigo) { return TienePermiso(codigo, true); }
    bool TienePermiso(const QString& codigo, bool mostrarMensaje);
    void CrearUsuarioAdmin();
    // Shows and hides the entries by the rights of that user (the role user when there is one).
    void AplicarPermisosMenu(std::vector<EntradaMenu>& menu, const QString& usuarioId);
    bool DeterminarModuloActivo();
    bool PrefijoPermitido(const QString& prefijo) const;
    // The SQL condition on CODPREFIJO and the codes to bind for ":PREFn" in order.
    QString FiltroPrefijosUsuario(const QString& alias, QStringList* codigos);
    static bool ValidarClave(const QString& clave);
    bool VerificarClaveUsuario(const QString& usuario, const QString& clave);

    // === audit and tracking
    void GrabarLogAudi(const QString& operacion, const QString& texto);
    void GrabarLogAudi(const QString& texto) { GrabarLogAudi(QString(), texto); }
    QString RegistrarSeguimiento(const QString& id, const QString& texto);
    void RegistrarLogAdmin(const QString& operacion, const QString& texto);
    // The stored audit text: branch mark appended, double quotes removed, 120 characters at most.
    QString TextoAuditoria(const QString& texto) const;

    // === start-up and administration database
    bool IniciarBDAdmin();
    bool ConectarBDAdmin();
    QString LeerAdminBD();
    void verificaProcesadores();
    // Adds the backup columns that an older company table lacks; returns the columns added.
    QStringList ActualizarTablaEmpresas();
    // Date format the program reads and writes short dates in.
    QString FormatoFechaCorta = QStringLiteral("dd/MM/yyyy");
    // Workstation conventions the program relies on; the locale checked is the program's own.
    QLocale Regional = QLocale::c();
    // Folder of "ADMINBD.inf", "TABLASKVR.inf" and the template copies; the working folder when empty.
    QString CarpetaPrograma;

    // === company opening
    void AbrirEmpresa();
    void AbrirEmpresaPorCodigo();
    void ReconectarEmpresa();
    bool VerificarVersionBD();
    QString EspacioDisco(const QString& raiz);
    QString ParametroBDEmpresa(const QString& archivo, const QString& rutaLogo);
    static QString NombreBDLog(const QString& companyDatabase);
    // The version rule alone: true when the database may be opened without the question.
    static bool VersionCompatible(const QString& versionBD, const QString& versionArchivo);
    // The structure upgrade runs when its stamp (trimmed; "S" or empty count as 01/01/2019) is
    // older than the program's date.
    static bool DebeActualizarEstructura(const QString& stamp, const QDate& fechaPrograma);
    // Date of the running program (its build date).
    QDate FechaPrograma;
    // The structure upgrade of the company database; true when it completed.
    std::function<bool()> ActualizarEstructura;

    // === backup reminder and automatic copy
    void CopiaAutomaticaGBK(const QString& carpeta);
    // The service backup form; runs the backup of BDCopia into ArchivoCopia.
    std::function<void()> MostrarBackupLog;

    // === event scripts: false when no script of that name was run.
    bool EjecutarEvento(const QString& nombre);
    // The script function library of the runner; other modules add their families to it (U_GlobalC_Eventos.cpp).
    services::TFuncionesScript& FuncionesScript();
    // Generation switches that scripts change for the rest of the process: "CAR", "TES", "FACT", "INV" live in the
    // loaded settings (a new load restores them), "CARF" (loans) has no setting. False for an unknown code.
    bool FijarGeneracionContable(const QString& codigo, bool valor);
    void FijarGeneracionCartera(const QString&, bool) {}
    void FijarGeneracionInventario(const QString&, bool) {}
    bool GeneracionContablePrestamos = false;

    // === the user's work folder
    bool VerificarCarpetaTemporal();
    // The work folder of a user who has none configured: CONTABLE_CARPETA_TRABAJO, else the home folder
    // (with its final slash).
    static QString CarpetaTrabajoPredeterminada();

    // Each block below belongs to one source file; add declarations of that file inside its block.
    // === generic record statements and save-pattern helpers (U_GlobalC_Registros.cpp)
    // The current record of a dataset written by statement. The table is the one its command text
    // names; the first field is the surrogate key the database fills; every value is bound. On
    // success the dataset's pending insert is cancelled and the dataset reopened on the new row
    // (found again by its first `camposLlave` data fields, 1 to 5), positioned on its last row.
    // False after an error dialog when the database refused the row (the dataset is left as it was).
    bool InsertarRegistro(db::DataSet& dataset, int camposLlave);
    // The same for a dataset opened on `consultaBase` (which already ends in a condition) with the
    // table under `alias`.
    bool InsertarRegistroFiltrado(db::DataSet& dataset, const QString& alias, const QString& consultaBase,
                                  int camposLlave);
    // Writes the current record back by its first field, then discards the dataset's own pending
    // changes and refreshes it (an error is shown, the discard and refresh still happen).
    void ActualizarRegistro(db::DataSet& dataset);
    // Inserts into the administration database's table named by the command text (companies); a
    // database error reaches the caller. Then cancels, refreshes and locates the new row by its
    // second field.
    void InsertarRegistroTabla(db::DataSet& dataset);
    // " en la tabla X" for a foreign-key refusal naming the referring table X, else "".
    static QString TablaLlaveForanea(const QString& error);
    // The table a dataset writes to: the first word after "FROM" in its command text, or the
    // command text itself.
    static QString TablaDeComando(const QString& comando);
    // --- end registros

    // === document numbering (U_GlobalC_Consecutivo.cpp)
    // The next number of the series of the current branch for a document kind and prefix, as text;
    // creates the series ("000") when it is missing. Stores nothing: two callers asking before
    // either stores its number get the same one, so the number is claimed by GrabarConsecutivo.
    QString SiguienteConsecutivo(const QString& codcomp, const QString& prefijo);
    // Stores `numero` as the last number used of the series of the current branch, in the
    // connection's active transaction (the caller's posting), provided it is still the series'
    // next number. False on a clash: another workstation stored a number meanwhile, or holds the
    // row uncommitted; the caller's document must not keep that number.
    bool GrabarConsecutivo(const QString& codcomp, const QString& prefijo, const QString& numero);
    // The number after / before a document number held as text (trailing digits +1 / -1, width kept).
    static QString IncrementarConsecutivo(const QString& numero);
    static QString DecrementarConsecutivo(const QString& numero);
    // The prefix a series is kept under: "00" for every series in the accounting module when
    // "GCONSXTIPO" is "S".
    QString PrefijoConsecutivo(const QString& prefijo);
    // The same on a given attachment and branch, prefix as given (several workstations, tests).
    // LeerConsecutivo: the stored last number, empty when there is none (existe tells the row apart).
    static QString LeerConsecutivo(db::Database& bd, int sucid, const QString& codcomp, const QString& prefijo,
                                   bool* existe = nullptr);
    static QString SiguienteConsecutivo(db::Database& bd, int sucid, const QString& codcomp, const QString& prefijo);
    static bool GrabarConsecutivo(db::Database& bd, int sucid, const QString& codcomp, const QString& prefijo,
                                  const QString& numero);
    // Compare-and-set of the series row: from `anterior` (as read) to `numero`. False when the row
    // no longer holds `anterior` or another transaction holds it.
    static bool CambiarConsecutivo(db::Database& bd, int sucid, const QString& codcomp, const QString& prefijo,
                                   const QString& anterior, const QString& numero);
    // --- end consecutivo

    // === ledger voucher posting, balances, withholding check (U_GlobalC_Asentar.cpp, U_GlobalC_Retencion.cpp)
    // Posts (asentar true) or reverses a voucher; interactive or batch. Starts no transaction.
    bool AsentarComprobante(const QString& movid, bool asentar, bool interactivo);
    bool ComprobanteAsentado(const QString& movid);
    // Adds (sumar) or subtracts the amount to the column ("TOTDB"/"TOTCR" + two-digit period) of the
    // SALCUENTAS row of those ids, creating the row, and recomputes its opening balances.
    void ActualizarSaldoCuenta(const QString& sucid, const QString& areadid, bool sumar, const QString& valor,
                               const QString& columna, const QString& periodo, const QString& pucid,
                               const QString& terid, const QString& cenid);
    // True when the withholding of that account may be credited to that supplier; reports its refusal
    // (dialog when interactive, else a warnings line naming the document).
    bool ValidarRetencionTercero(const QString& terid, const QString& pucid, bool interactivo,
                                 const QString& regimenEmpresa, const QString& numero, const QString& prefijo,
                                 const QString& codcomp, const QString& terceroEmpresa);
    // Supervisor authorisation for one operation (caption, label, group, text); true when granted.
    // The sales services install it; while unset every request is refused.
    std::function<bool(const QString& titulo, const QString& etiqueta, const QString& grupo, const QString& texto)>
        AutorizarOperacion;
    // The workstation's date (today's when unset); a posting stamps it when the user's "GFECHATERMINAL" is "S".
    std::function<QDate()> FechaTerminal;
    // --- end asentar

    // === warnings file and reason channels (U_GlobalC_Advertencias.cpp)
    // Opens the warnings file afresh as the module's text output; false (after a message) when no
    // file could be created.
    bool AbrirArchivoAdvertencias();
    // One batch line: to the warnings window in window mode, else to the warnings file; raises
    // HayAdvertencias.
    void EscribirAdvertencia(const QString& linea);
    // The callers' end of a batch: closes the warnings file and shows it (in window mode: leaves the
    // mode and shows the window).
    void MostrarAdvertencias();
    // Where a routine's reason goes: the unattended text when unattended, a batch line when not
    // interactive, else a warning dialog.
    void ComunicarRazon(const QString& razon, bool interactivo);
    // Window mode, installed by the application: the first adds a line to the memo of the warnings
    // window (creating it), the second shows the window.
    std::function<void(const QString&)> AgregarLineaVentanaAdvertencias;
    std::function<void()> MostrarVentanaAdvertencias;
    // --- end advertencias

    // === text printing (U_GlobalC_ImpresionTexto.cpp)
    // The module's text output (ArchivoTexto holds its path while open): the work file or the
    // warnings file, one at a time. Writing while none is open throws ErrorEntradaSalida.
    bool AbrirArchivoReporte();
    void ImprimirEnPosicion(int fila, int columna, const QString& texto);
    void ImprimirLinea(const QString& texto);
    void TextoEnfatizado();
    void TextoNoEnfatizado();
    void TextoCondensado();
    void TextoNormal();
    void TextoExtendido();
    void TextoNoExtendido();
    void CerrarArchivoTexto();
    bool ArchivoTextoAbierto() const;
    // Prints a closed work file on the user's port (or the prefix port), then the copy if asked.
    void ImprimirTexto(const QString& archivo);
    // The work file laid out byte for byte into `salida`.
    void genarchivoTxt(const QString& archivo, const QString& salida);
    // The work file as escaped text for ImprimirRaw; clears SaltoCondensado.
    QString gentextoRaw(const QString& archivo);
    // One raw job with the decoded bytes; true when it started and every escape was valid.
    bool ImprimirRaw(const QString& impresora, const QString& texto);
    // The work file on the text printer; on failure warns and aborts, changing no document.
    void genarchivoblk(const QString& archivo);
    // The in-process converter: lays out the work file into "tempo.txt", sends it to the port and
    // leaves "Fin.txt" (or "ErrGen.txt" with the reason) in the folder.
    void IMPTXT(const QString& archivo, int tipoImpresora, const QString& puerto, const QString& carpeta);
    // Point-of-sale tickets: "pr_conden()" also feeds a line in the raw text.
    bool SaltoCondensado = false;
    // Installed by the sales module: KARDEXID of the current invoice (empty when none).
    std::function<QString()> KardexIdVentaActual;
    struct SalidaTexto;
private:
    QString rutaUsuarioArchivo(const QString& nombre) const;
    bool abrirSalidaTexto(const QString& ruta);
    void escribirSalidaTexto(const QString& linea);
    std::shared_ptr<SalidaTexto> salidaTexto_;
public:
    // --- end impresion

    // === operating day, voucher summaries, posting by document id, batch posting
    // (U_GlobalC_DiaOperativo.cpp, U_GlobalC_Resumen.cpp, U_GlobalC_Despacho.cpp)
    // True when a document of the module (code "F", "I", "D", "R", "DT", "RT", "CGR", "CGM", "CGF",
    // "H", "P", "CO", "PT", "CONT") may be dated so; a later day is confirmed twice by the user.
    bool ValidarDiaOperativo(const QString& modulo, const QDate& fecha);
    // The mark appended to posting audit texts: dated before the module's latest document or not.
    QString TextoDiaOperacion(const QString& modulo, const QDate& fecha);
    // Kept by the invoicing engine: brings "GFECHAOPERFACT" up to date; unset until it exists.
    std::function<void()> ActualizarDiaOperativo;

    // Merge a voucher's lines per account and analysis keys (run inside the caller's posting
    // transaction; database errors reach the caller). clase "1": classes 1-7, "2": 8 and 9.
    void ResumirComprobante(const QString& movid, const QString& tipdocum, const QString& clase,
                            const QString& nrodocum);
    void ResumirComprobanteAnterior(const QString& movid, const QString& tipdocum, const QString& nrodocum);
    void ResumirComprobanteSinTercero(const QString& movid, const QString& tipdocum, const QString& nrodocum);
    // Moves the debit/credit rounding difference into the first line of the short side.
    void CuadrarComprobante(const QString& movid, int clase);

    // The posting engines of the other modules, registered by their subsystems. An engine that is
    // not registered refuses with a message instead of pretending to post.
    struct MotoresAsentamiento {
        using Asentar = std::function<bool(const QString& id, bool asentar, bool mensajes)>;
        using AsentarConMarca = std::function<bool(const QString& id, bool asentar, bool mensajes, bool marca)>;
        // sales: the flag is "void"; AsentarVenta's last is "recalculate the lines first"
        std::function<bool(const QString& id, bool asentar, bool mensajes, bool anular, bool recalcular)> AsentarVenta;
        AsentarConMarca AsentarPedidoVenta, AsentarRemSalida;
        std::function<void()> LimpiarAnidamientoNotaInv;  // clears the sales engine's two nesting markers
        // inventory
        Asentar AsentarCompra, AsentarNotaInv, AsentarConsumo, AsentarRemEntrada;
        AsentarConMarca AsentarPedidoCompra;  // flag: void
        AsentarConMarca AsentarDevCompra;     // its last flag
        // receivables and payables
        Asentar AsentarDocumentoCxC, AsentarDocumentoCxP;
        AsentarConMarca AsentarReciboCaja, AsentarComprobanteEgreso;  // their last flag
        // printing; both throw when they cannot print
        std::function<void(const QString& id, const QString& numero, const QString& codcomp, const QString& prefijo,
                           const QString& extra, const QString& modo)> ImprimirFactura;
        std::function<void(const QString& id, const QString& codcomp, const QString& prefijo, const QString& numero,
                           const QString& extra1, const QString& extra2, const QString& extra3, const QString& modo)> ImprFact;
    };
    MotoresAsentamiento Motores;
    // The refusal of an engine that is not registered: a message, or a warnings-file line in batch.
    bool MotorNoDisponible(const QString& rutina, bool mensajes);

    // Posting by document key (text). Interactive: refusals are shown as messages.
    bool AsentarDocumentoKardex(const QString& kardexid, bool asentar);
    bool AnularDocumentoKardex(const QString& kardexid);
    void ImprimirFacturaKardex(const QString& kardexid);
    void ImprimirFacturaPOS(const QString& kardexid);
    bool AsentarRecibo(const QString& reciboid, bool asentar);
    bool AsentarDocumentoCartera(const QString& docuid, bool asentar);
    // Recomputes the payables document's totals, checks it and posts it in its own transaction;
    // a refused check throws db::Abort after its message.
    bool AsentarDocumentoTesoreria(const QString& docuid, bool asentar);
    int OpcionPendientesTesoreria = 9;  // choice of the treasury pending-posting dialog; 9 cancelled
    // --- end despacho

    // === e-mail (U_GlobalC_Correo.cpp): forwards to the module's TEnvioCorreo, made on first use with
    // the installation's mail settings; the module's mail account above is handed to it and back.
    bool EnviarCorreo(const QString& servidor, const QString& destinatarios, const QString& copia, const QString& asunto,
                      const QString& cuerpo, const QString& adjunto, QString& resultado, int puerto, bool pedirLogin);
    bool EnviarCorreoCuentaH(const QString& servidor, const QString& destinatarios, const QString& copia,
                             const QString& asunto, const QString& cuerpo, const QString& adjunto, QString& resultado,
                             int puerto, bool pedirLogin, bool cuerpoHtml);
    bool EnviarCorreoNotificacion(const QString& servidor, const QString& destinatarios, const QString& copia,
                                  const QString& asunto, const QString& cuerpo, const QStringList& adjuntos,
                                  QString& resultado, int puerto, bool pedirLogin);
    bool EnviaEmail(const QString& destinatarios, const QString& asunto, const QString& cuerpo, const QStringList& adjuntos);
    // The mail login dialog: fills login, password and sender; false when cancelled. Installed by the app.
    std::function<bool(QString& usuario, QString& clave, QString& remitente)> PedirLoginCorreo;
    // A credential of the settings: read (revealed) and saved (protected at rest).
    QString LeerClaveProtegida(const QString& key);
    bool GrabarClaveProtegida(const QString& key, const QString& value);
    // --- end correo

    // === reports and voucher printing (U_GlobalC_Reportes.cpp)
    bool PrefijoEnCadena(const QString& prefijosPermitidos, const QString& prefijo) const;
    bool PrefijoExceptuado(const QString& prefijosExceptuados, const QString& prefijo) const;
    bool FormaPagoPermitida(const QString& formaPago);
    void ImprimirComprobante(const QString& codComp, const QString& codPrefijo, const QString& numero);
    bool ReportGetValue(const QString& name, QVariant& value);
    // Loads a template by file name (the company's folder first, then the program's) into `reporte`, gives
    // it the module's report variables, and previews it, or prints it straight away with "GFVIMPDIRECTA"; a missing template is warned about
    // and ends the caller's action with db::Abort.
    void cargarreporte(const QString& archivo, report::Report& reporte);
    // Utility bills: the kind chosen in "Impresión Servicios Publicos" (1 bill, 2 payments, 3 copy, 4 standard
    // invoice, 5 with return; 0 cancelled); the NETO of the sales invoice on screen, which the sales module
    // supplies. The QR image name of the last document is NomImageQR.
    int TipoImpresionServPub = 4;
    std::function<double()> NetoVentaActual;
    // --- end reportes

    // === loaded settings and user checks (U_GlobalC_Variables.cpp, U_GlobalC_Permisos.cpp)
    // The routine module that holds a loaded value; a key may be held by more than one.
    enum class Tenedor { Global, Facturacion, Inventario, Cartera, Tesoreria };
    // A loaded value: the text as loaded (after its default) and its reading by the key's kind.
    struct ValorCargado {
        QString texto;
        bool bandera = false;
        long long entero = 0;
        double decimal = 0;
        QDate fecha;
    };
    // The points of the load where routines of other modules are called, in load order.
    enum class LlamadaCarga {
        AsignarCarpetaEspecificos,
        ActivarDescuentosFerias,
        CargarGruposPermitidos,
        ActualizarFechaCompCostos,
        CrearFormasLotes,
        CrearLoteTallaColor,
        CrearConfBaseCompra,
        CrearDevArtprcedero,
        AbrirPuertoDisplay,
        FinCarga,
    };
    // Called at each point; what it throws is ignored, so a failing form never stops the load.
    std::function<void(LlamadaCarga)> LlamadasCarga;
    bool ConfCarteraAceptada = false;
    bool ConfTesoreriaAceptada = false;
    // "2" while the latest quick-sale invoice used print type 5: picks "GFV2_PARIVADES".
    QString VarianteFormatoFV;
    // TERID of the third party "00" and FUENTERECID of the source of funds "00"; empty when missing.
    QString TerceroCeroId;
    QString FuenteRecursoCeroId;
    // Who the freight vouchers are generated for: "T" holder, "P" owner or "C" driver.
    QString GeneradorManifiesto;
    // Number masks of the detail values of invoicing and inventory.
    QString MascaraDecimalesFac;
    QString MascaraDecimalesInv;
    // The loaded value of a key (upper-cased); without a holder the first holder that has it.
    // A key loaded both in general and per user keeps the per-user value under the user's key.
    ValorCargado Cargado(const QString& key) const;
    ValorCargado Cargado(Tenedor tenedor, const QString& key) const;
    // Whether the snapshot of the last load holds a row of that key (its value may be empty).
    bool ExisteVariableCargada(const QString& key) const;
    bool BanderaCargada(const QString& key) const { return Cargado(key).bandera; }
    long long EnteroCargado(const QString& key) const { return Cargado(key).entero; }
    double DecimalCargado(const QString& key) const { return Cargado(key).decimal; }
    QString TextoCargado(const QString& key) const { return Cargado(key).texto; }
    // Settings forms that set a loaded value themselves (receivables, treasury, cost dates).
    void FijarCargado(Tenedor tenedor, const QString& key, const ValorCargado& valor);
    // User lists: empty lists allow everything.
    bool BodegaPermitidaFac(const QString& bodega) const;
    bool BodegaPermitidaInv(const QString& bodega) const;
    bool CCostosPermitidos(const QString& centro) const;
    bool buscarCuenta(const QString& pucid);

private:
    void cargarConfiguracion();  // the load itself (U_GlobalC_Carga.cpp)
    QHash<QString, ValorCargado> cargados_;  // holder number ":" upper-cased key -> value

public:
    // --- end variables

    // === module activation sequence and start-up notices (U_GlobalC_Sesion.cpp)
    // CargarVariablesSesion (above) activates ModuloActivo: the module's settings read afresh, its
    // start event script, alerts and start-up reports; while ContadorVariables is below 1 also the
    // settings load with the start-up notices, the e-invoicing endpoints, the repair of e-invoice
    // states and the operating day. A report that aborts (db::Abort) ends the activation there.
    // Values it sets at every activation (read with Cargado): Inventario "GDIAALERTADEV" (flag),
    // "GDIASDEALERTADEV" (text), and in inventory "GDIAALERTART" (flag), "GDIASALERTART" (text);
    // Global "GNOMREMENT", "GNOMCASTCAR"; Facturacion "GBODFIJA" (fixed warehouse, from "GBODFIJAI"
    // in inventory), "GBASEIVA" (VAT base, from "GBASEIVAFAC" or "GBASEIVACOM"),
    // "GIVASOBREBASECOMPRA", "GAJUSTARIVASOBREBASE", "GEXISBODPRED", "GARTCONEXIST".
    // Customer-service window once a week per user, then one notice with the pending cost voucher
    // and the pending inventory recalculation.
    void AbrirInfoSAC();
    // Routines of subsystems of their own that the activation calls; what they throw ends the
    // activation as a report's abort does. Unset: skipped.
    enum class LlamadaSesion {
        InformeFacturasContCartera,  // invoicing: invoices missing in accounting or receivables
        RepFactElectonica,           // invoicing with e-invoicing: invoices still without CUFE
        VentanaAsesores,             // the customer-service window
    };
    std::function<void(LlamadaSesion)> LlamadasSesion;
    // GetToken of the e-invoicing services: the company's service token; unset: none is stored.
    std::function<QString()> TokenServicioFEL;
    // E-invoicing provider of the last load ("0" is read as "7"); empty when none is set.
    QString ProveedorFEL;
    // Steps of the settings load: the provider's endpoints (and token) stored afresh, then the
    // repair of e-invoice states; nothing while no provider is set.
    void actualizarEndpointsFEL();
    void repararEstadosFEL();
    // --- end sesion

    // === start-up and alert reports (U_GlobalC_Alertas.cpp)
    // Each decides whether to show (daily gates store today's date before the query), runs its query
    // on QGeneral or QInforme (left open) and previews its template. A missing template is warned
    // about and ends the caller's action with db::Abort; RepExportacionCP swallows that and every
    // database error.
    void RepCarPendiente();
    void RepResCXC(int dias);
    // Forced (menu entry): shown even when it was shown today.
    void RepResCXP(int dias, bool forzado);
    void RepHolgInv();
    void RepDevolucionesPendientes();
    void RepAlertArticulosVenc();
    void RepExportacionCP();
    // Variables of the inventory alerts (returns due, expiring batches); false leaves the value.
    bool frReport1GetValue(const QString& name, QVariant& value);
    // Set once the export certificates were shown; the menu entry clears it.
    bool ExportacionesMostradas = false;
    // Picture of the QR code of printed invoices, kept by the e-invoicing services.
    QString NomImageQR;
    // --- end alertas

    // === custom menu entries and small utilities (U_GlobalC_Utilidades.cpp)
    // A menu level as the custom entries see it (the menu bar is the root); forms adapt their menus.
    class NodoMenu {
    public:
        virtual ~NodoMenu() = default;
        // The caption as shown, "-" for a separator.
        virtual QString Titulo() const = 0;
        virtual int CantidadHijos() const = 0;
        virtual std::unique_ptr<NodoMenu> Hijo(int indice) const = 0;
        // A new sub-entry at that position: caption, image index and the script it runs (help keyword).
        virtual void InsertarHijo(int posicion, const QString& titulo, int imagen, const QString& script) = 0;
    };

    // One line of the custom menu file, ready to be placed.
    struct EntradaEspecifica {
        QString tipo;
        QString titulo;
        QString script;
        int imagen = -1;
    };
    // The installation's own entries ("Especificos/MENU.txt" under the program folder) of a module,
    // added once per module and program run; each runs the stored script named on its line.
    void CargarMenuEspecifico(NodoMenu& menu, const QString& modulo, int imagen);
    // Places the entry at every item the path (captions separated by ",") names among the level's
    // items, at any depth.
    void UbicarMenuEspecifico(NodoMenu& nivel, const QString& ruta, const EntradaEspecifica& entrada);
    void CrearMenuEspecifico(NodoMenu& nivel, int posicion, const EntradaEspecifica& entrada);
    // What a custom entry does when chosen: runs the script kept in its help keyword, if any.
    void MenuEspecificoClick(const QString& palabraClave);
    // Modules whose custom entries were added in this run.
    QStringList MenusEspecificosCargados;
    // Field `numero` (from 1) of a text split at `separador`. A field past the end is empty when
    // ModoSilencioso, else "Número de Campo No Existe" is shown and `siNoExiste` returned. Numbers
    // below 1 give an empty text.
    QString CampoSeparado(const QString& texto, int numero, QChar separador, const QString& siNoExiste = QString());
    // Runs the program with those arguments (no shell) and returns when it has ended, keeping the
    // screen alive meanwhile; false when it could not be started.
    bool EjecutarYEsperar(const QString& programa, const QStringList& parametros);
    // Library registration has nothing to do on this platform; only the version stamp
    // "versiondll.txt" of the work folder is kept. True when the stamp was renewed.
    bool RegistrarLibreria();
    // --- end utilidades

    // === automatic copy through the database service (U_GlobalC_Copia.cpp)
    // Backs up BDCopia on Servidor (the local engine when empty) into ArchivoCopia through the
    // database service, as SYSDBA with ClaveBD; every output line of the service goes to `linea`.
    // Success clears CopiaFallida; a failure raises it and shows the warning. True on success.
    bool BackupServicio(const std::function<void(const QString&)>& linea);
    // What follows the closing of the backup form: with TipoBackup "G", the company row located by
    // CodigoEmpresa, the company reconnected and, after a good copy, GFECULCOP := today. Errors are ignored.
    void FinalizarBackup();
    // --- end copia

private:
    void abrirEmpresa(bool interactive);
    bool conectarEmpresa(const QString& archivo, const QString& rutaLogo);
    bool conectarBDAdmin(bool full);
    void chequearIntegridad();
    void recordatorioCopia(bool interactive, bool realizaBackup);
    void copiaComprimida();
    QString lookup(db::Database& database, const QString& value, const QString& table, const QString& column,
                   const QString& keyColumn);
    QString carpeta(const QString& file) const;

    QHash<QString, QString> variablesCargadas_;  // upper-cased key -> value

    struct Eventos;
    std::unique_ptr<Eventos> eventos_;  // the event-script runner, made on first use
    std::unique_ptr<class TEnvioCorreo> correo_;  // made on first send
    class TEnvioCorreo& correo();
};

// The single instance; exists between createSharedModules() and destroySharedModules().
TGlobalC& GlobalC();
bool hasGlobalC();

namespace services {
// Creates the shared single instances in start-up order (a fresh set each time; the previous one
// is destroyed first) and destroys them in reverse order.
void createSharedModules();
void destroySharedModules();

// The data modules of the domain modules (sales, items, receivables ...) join the start-up order
// here: each domain module registers, once, its place in that order (`orden`, smaller first; they
// all come after TDatosC and TGlobalC), a routine that makes its single instance and one that
// destroys it. A second registration under the same name replaces the first.
void registrarModuloCompartido(int orden, const QString& nombre, std::function<void()> crear,
                               std::function<void()> destruir);
}
