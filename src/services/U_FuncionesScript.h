#pragma once

#include "script/Interpreter.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace db { class Database; class DataSet; }

// The script function library: its registration in an interpreter, the general functions of the
// first handler, and the generation switches that scripts may change.
namespace services {

// What event scripts and the general functions use of the shared services module. The shared
// services module supplies it (its event texts, settings, user, company, rights and audit).
class ContextoScript {
public:
    virtual ~ContextoScript() = default;

    virtual db::Database& baseEmpresa() = 0;
    // Event parameters 1 to 5 and the return text: one set for the whole process.
    virtual QString& parametroEvento(int numero) = 0;
    virtual QString& retornoEvento() = 0;
    // Audit line with an empty operation code (the audit service appends the branch).
    virtual void auditar(const QString& texto) = 0;

    virtual QString usuarioId() = 0;
    virtual QString nombreUsuario() = 0;
    virtual QString nombreEmpresa() = 0;
    virtual int anoFiscal() = 0;
    virtual int sucursalId() = 0;
    virtual QString leerVariable(const QString& clave) = 0;
    virtual void grabarVariable(const QString& clave, const QString& valor) = 0;
    virtual bool permiso(const QString& operacion) = 0;        // shows the refusal itself
    virtual bool verificarClave(const QString& usuario, const QString& clave) = 0;
    // Folders where the plain-file channels of the scripts may read and write.
    virtual QStringList carpetasTrabajo() = 0;

    // Supervisor authorisation (caption, group caption, operation text, mode "T" or "A"); refused
    // where no authorisation step is installed.
    virtual bool autorizarOperacion(const QString&, const QString&, const QString&, const QString&) { return false; }
    // Reloads the sales module's cached flags GPRECIOSLOTE, GMANEJOPACK, GPRECIOSXLOTES, GLOTETALLACOLOR.
    virtual void actualizarVariablesVentas() {}
    // Work area 1 to 15 of the scripts; null where the number has none.
    virtual db::DataSet* areaTrabajo(int) { return nullptr; }
    // The generation switches of KVR_GE_GenCon ("CAR", "TES", "FACT", "INV", "CARF").
    virtual bool fijarGeneracionContable(const QString&, bool) { return false; }
    // The second company connection of the scripts (KVR_BD_Conectar2); null where there is none.
    virtual db::Database* baseSegunda() { return nullptr; }
};

class AreasScript;
class SerialScript;
class DbfScript;
class ExcelScript;
class FiscalScript;
class OdbcScript;
class ComponentesFastScript;

// In-memory switches that the posting routines read; loaded from the settings at start-up and
// changed by scripts for the rest of the process.
struct InterruptoresGeneracion {
    bool contableCartera = false;     // GGENCONCAR
    bool contableTesoreria = false;   // GGENCONTES
    bool facturacionIntegrada = false;  // GFACINTEGRAR
    bool contableInventario = false;  // GGENCOASENTAR
    bool contablePrestamos = false;   // no setting; off at start-up
};

// "CAR", "TES", "FACT", "INV", "CARF"; any other code changes nothing (returns false).
bool FijarGeneracionContable(InterruptoresGeneracion& s, const QString& codigo, bool valor);
// No switch that a posting routine reads.
inline void FijarGeneracionCartera(InterruptoresGeneracion&, const QString&, bool) {}
inline void FijarGeneracionInventario(InterruptoresGeneracion&, const QString&, bool) {}

class TFuncionesScript {
public:
    explicit TFuncionesScript(ContextoScript& contexto);

    // A family of functions that registers its declarations in an interpreter; subsystems add
    // theirs once, and every registration declares them after the general functions.
    using Familia = std::function<void(script::Interpreter&)>;
    void AgregarFamilia(Familia familia);
    // The same under a name: adding a family of that name again replaces it.
    void AgregarFamilia(const QString& nombre, Familia familia);

    // Clears the interpreter and declares the whole library in it.
    void RegistrarFuncionesScript(script::Interpreter& interprete);

    // Handler of the general functions: name in capitals, arguments in declared order.
    script::Value EjecutarFuncionScript1(const QString& nombre, std::vector<script::Value>& args);

    // Runs a nested event (KVR_GE_EjecutarEvento); set by the event runner.
    std::function<bool(const QString&)> ejecutarEvento;

    // No files, programs or clipboard: those functions raise an error instead.
    void setModoRestringido(bool on) { restringido_ = on; }
    bool modoRestringido() const { return restringido_; }

    // The declaration texts of the general functions, in registration order.
    static const QStringList& declaracionesGenerales();

    // Closes both plain-file channels (they otherwise stay open between events).
    void CerrarPlanos();

    ContextoScript& contexto() { return ctx_; }

    // The work areas, kept for the life of the library (scripts find their rows again in later events).
    AreasScript& areas();

    // The components behind the scripts' object FastScript (ODBC, DBF, SMTP ...), kept for the
    // life of the library.
    ComponentesFastScript& fastScript();

private:
    ContextoScript& ctx_;
    std::shared_ptr<AreasScript> areas_;
    std::shared_ptr<SerialScript> serial_;
    std::shared_ptr<DbfScript> dbf_;
    std::shared_ptr<ExcelScript> excel_;
    std::shared_ptr<FiscalScript> fiscal_;
    std::shared_ptr<OdbcScript> odbc_;
    std::shared_ptr<ComponentesFastScript> fastScript_;
    std::vector<std::pair<QString, Familia>> familias_;
    bool restringido_ = false;

    // A plain-file channel: the file it is bound to and how it is open.
    struct Canal {
        QString ruta;
        std::unique_ptr<QFile> archivo;
        bool lectura = false;
    };
    Canal canales_[2];
    script::Value plano(Canal& canal, const QString& operacion, std::vector<script::Value>& a);

    QString rutaPermitida(const QString& ruta);
};

// Pieces of the general functions, usable by other families.
QString CerosIzquierda(long long x, long long ancho);     // KVR_GE_ceros_i
QString FormatoTexto(const QString& mascara, double valor);  // KVR_GE_FormatoTxt
QString MesLetras(long long mes);                          // KVR_GE_MesLetras
QString FechaLetras(const QString& fecha);                 // KVR_GE_FechaLetras

// The template variables: 100 named texts shared by the whole process and never cleared.
struct VariablePlantilla {
    QString nombre, valor;
};
std::vector<VariablePlantilla>& VariablesPlantilla();
// Stores `valor` under `nombre` (the slot of that name, else the first free one) and returns it; with
// no slot free nothing is stored and the result is the warning text.
QString AsignarVariablePlantilla(const QString& nombre, const QString& valor);

} // namespace services
