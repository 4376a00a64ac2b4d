#pragma once

#include "db/Database.h"

#include <QDate>
#include <QHash>
#include <QLocale>
#include <QString>
#include <QStringList>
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
    bool NoEditar = false;
    QString RetornoEvento;
    QString ParametroEvento1, ParametroEvento2, ParametroEvento3, ParametroEvento4, ParametroEvento5;
    QString TablaReferencia;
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

    // === the user's work folder
    bool VerificarCarpetaTemporal();

    // Each block below belongs to one source file; add declarations of that file inside its block.
    // === generic record statements and save-pattern helpers (U_GlobalC_Registros.cpp)
    // --- end registros

    // === document numbering (U_GlobalC_Consecutivo.cpp)
    // --- end consecutivo

    // === ledger voucher posting, balances, withholding check (U_GlobalC_Asentar.cpp, U_GlobalC_Retencion.cpp)
    // Posts (asentar true) or reverses a voucher; interactive or batch. Starts no transaction.
    bool AsentarComprobante(const QString& movid, bool asentar, bool interactivo);
    bool ComprobanteAsentado(const QString& movid);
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
    // --- end advertencias

    // === text printing (U_GlobalC_ImpresionTexto.cpp)
    // --- end impresion

    // === operating day, voucher summaries, posting by document id, batch posting
    // (U_GlobalC_DiaOperativo.cpp, U_GlobalC_Resumen.cpp, U_GlobalC_Despacho.cpp)
    // --- end despacho

    // === loaded settings and user checks (U_GlobalC_Variables.cpp, U_GlobalC_Permisos.cpp)
    // --- end variables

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
};

// The single instance; exists between createSharedModules() and destroySharedModules().
TGlobalC& GlobalC();
bool hasGlobalC();

namespace services {
// Creates the shared single instances in start-up order (a fresh set each time; the previous one
// is destroyed first) and destroys them in reverse order.
void createSharedModules();
void destroySharedModules();
}
