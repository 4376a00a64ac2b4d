#pragma once

// The event-script runner held by the shared services module. The runner sees the working context
// through this adapter, so scripts read the same settings, rights and audit as the rest of the program.
#include "services/U_DatosC.h"
#include "services/U_EventosScript.h"
#include "services/U_FuncionesScript.h"
#include "services/U_GlobalC.h"

#include <QDir>

namespace services {

class ContextoGlobalC : public services::ContextoScript {
public:
    explicit ContextoGlobalC(TGlobalC& g) : g_(g) {}

    db::Database& baseEmpresa() override { return DatosC().BDActual; }
    QString& parametroEvento(int numero) override
    {
        switch (numero) {
        case 1: return g_.ParametroEvento1;
        case 2: return g_.ParametroEvento2;
        case 3: return g_.ParametroEvento3;
        case 4: return g_.ParametroEvento4;
        default: return g_.ParametroEvento5;
        }
    }
    QString& retornoEvento() override { return g_.RetornoEvento; }
    void auditar(const QString& texto) override { g_.GrabarLogAudi(texto); }
    QString usuarioId() override { return g_.UsuarioId; }
    QString nombreUsuario() override { return g_.NombreUsuario; }
    QString nombreEmpresa() override { return g_.NombreEmpresa; }
    int anoFiscal() override { return g_.AnoFiscal; }
    int sucursalId() override { return g_.SucursalActual; }
    QString leerVariable(const QString& clave) override { return g_.LeerVariable(clave); }
    void grabarVariable(const QString& clave, const QString& valor) override { g_.GrabarVariable(clave, valor); }
    bool permiso(const QString& operacion) override { return g_.VerificarPermiso(operacion); }
    bool verificarClave(const QString& usuario, const QString& clave) override
    {
        return g_.VerificarClaveUsuario(usuario, clave);
    }
    QStringList carpetasTrabajo() override
    {
        QStringList carpetas;
        if (!g_.RutaUsuario.isEmpty())
            carpetas << g_.RutaUsuario;
        carpetas << QDir::tempPath();
        return carpetas;
    }
    bool autorizarOperacion(const QString& titulo, const QString& grupo, const QString& texto, const QString& modo) override
    {
        return g_.AutorizarOperacion && g_.AutorizarOperacion(titulo, grupo, modo, texto);
    }
    void actualizarVariablesVentas() override;
    bool fijarGeneracionContable(const QString& codigo, bool valor) override
    {
        return g_.FijarGeneracionContable(codigo, valor);
    }
    db::Database* baseSegunda() override { return &DatosC().BDAnterior; }

private:
    TGlobalC& g_;
};

} // namespace services

// The generation switches as the posting routines see them now.
services::InterruptoresGeneracion InterruptoresActuales(const TGlobalC& g);

// The script functions that call routines of the shared module (U_GlobalC_EventosFamilias.cpp).
void RegistrarFuncionesModulo(TGlobalC& g, script::Interpreter& in);
// Text printing and report templates (U_GlobalC_EventosReportes.cpp).
void RegistrarFuncionesReportes(TGlobalC& g, script::Interpreter& in);
// E-mail (U_GlobalC_EventosCorreo.cpp).
void RegistrarFuncionesCorreo(TGlobalC& g, script::Interpreter& in);

struct TGlobalC::Eventos {
    explicit Eventos(TGlobalC& g) : contexto(g), runner(contexto)
    {
        runner.funciones().AgregarFamilia(QStringLiteral("modulo"),
                                          [&g](script::Interpreter& in) { RegistrarFuncionesModulo(g, in); });
        runner.funciones().AgregarFamilia(QStringLiteral("reportes"),
                                          [&g](script::Interpreter& in) { RegistrarFuncionesReportes(g, in); });
        runner.funciones().AgregarFamilia(QStringLiteral("correo"),
                                          [&g](script::Interpreter& in) { RegistrarFuncionesCorreo(g, in); });
    }
    services::ContextoGlobalC contexto;
    services::TEventosScript runner;
};

