#include "app/ui/U_EnlaceServicios.h"

#include "app/KVR_Libreria.h"
#include "app/U_FuncionesLib.h"
#include "app/ui/KVR_MaestraCLX.h"
#include "app/ui/KVR_MaestraSel.h"
#include "app/ui/U_AyudaBuscar.h"
#include "app/ui/U_LogAdvertencias.h"
#include "app/ui/U_LogBackupRestore.h"
#include "app/ui/U_SaldoCta.h"
#include "dialogs/HeadlessDialogs.h"
#include "script/Value.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "services/U_PlantillasExcel.h"
#include "services/ui/U_DialogosCorreo.h"
#include "services/ui/U_FormasScript.h"

#include <QApplication>
#include <QFileDialog>
#include <QPointer>

namespace app {

void enlazarServicios()
{
    TLib::Hooks h;
    h.leerVariable = [](const QString& key) { return hasGlobalC() ? GlobalC().LeerVariable(key) : QString(); };
    h.usuario = [] { return hasGlobalC() ? GlobalC().NombreUsuario : QString(); };
    h.guardarComo = [](const QString& title, const QString& ext) -> std::optional<QString> {
        QFileDialog dlg(QApplication::activeWindow(), title);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix(ext);
        dlg.setNameFilter(QStringLiteral("*.") + ext);
        dlg.setOption(QFileDialog::DontConfirmOverwrite, false);
        if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
            return std::nullopt;
        return dlg.selectedFiles().first();
    };
    Lib().setHooks(h);
    // the form and control classes of the scripts' global unit
    if (hasGlobalC())
        services::InstalarFormasScript(GlobalC().FuncionesScript());
    if (hasDatosC())
        Lib().setQConsulTemp(&DatosC().QConsulTemp);

    // administrators pass every check; anybody else holding "XI1" may not export
    TfrmMaestra::entorno().exportarDenegado = [] {
        return hasGlobalC() && !GlobalC().UsuarioAdministrador && GlobalC().TienePermiso(QStringLiteral("XI1"), false);
    };
    TfrmMaestraSel::codigoSeleccionado() = [](const QString& codigo) {
        if (hasGlobalC())
            GlobalC().CodigoSeleccionado = codigo;
    };
    TAyudaBuscar::grabarVariable() = [](const QString& clave, const QString& valor) {
        if (hasGlobalC())
            GlobalC().GrabarVariable(clave, valor);
    };

    // The warnings window of batch processes, made on first use and kept for the run.
    if (hasGlobalC()) {
        static QPointer<TLogAdvertencias> ventana;
        auto laVentana = [] {
            if (!ventana)
                ventana = new TLogAdvertencias(QApplication::activeWindow());
            return ventana.data();
        };
        GlobalC().AgregarLineaVentanaAdvertencias = [laVentana](const QString& linea) { laVentana()->agregar(linea); };
        GlobalC().MostrarVentanaAdvertencias = [laVentana] { laVentana()->show(); };

        // Script functions that need the routine library (amounts and dates in words).
        app::InstalarFuncionesLib(GlobalC().FuncionesScript());
        services::plantillas::AbrirGenerado() = [](const QString& ruta) { app::Lib().EjecutarPrograma(ruta); };
        // a template's table picker; without a screen it answers at once with the reason
        services::plantillas::Seleccionar() = [](const QString& tabla, const QString& titulo, const QStringList& campos,
                                                 const QStringList& titulos) -> std::optional<QString> {
            if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || dynamic_cast<dialogs::HeadlessDialogs*>(&dialogs::current()))
                throw script::ScriptError(QStringLiteral("No se puede mostrar la selección \"%1\": el programa corre sin pantalla").arg(titulo));
            return pickers::SeleccionarTabla(DatosC().BDActual, DatosC().QSeleccion, tabla, titulo, campos, titulos);
        };
        services::plantillas::MontoEnLetras() = [](double valor) {
            return app::TLib::ValorLetrasMoneda(GlobalC().LeerVariable(QStringLiteral("GMONEDA")), valor);
        };
        app::ElegirArchivoScript() = [](bool guardar, const QString& titulo, const QString& filtro) {
            // "Desc|*.jpg;*.bmp|..." as the file dialog writes it: "Desc (*.jpg *.bmp);;..."
            QStringList partes = filtro.split(QLatin1Char('|'));
            QStringList filtros;
            for (int i = 0; i + 1 < partes.size(); i += 2)
                filtros << partes[i] + QStringLiteral(" (") + QString(partes[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '))
                               + QLatin1Char(')');
            const QString f = filtros.isEmpty() ? filtro : filtros.join(QStringLiteral(";;"));
            return guardar ? QFileDialog::getSaveFileName(QApplication::activeWindow(), titulo, QString(), f)
                           : QFileDialog::getOpenFileName(QApplication::activeWindow(), titulo, QString(), f);
        };
        // The mail senders ask for a missing account with the login dialog.
        services::InstalarLoginCorreo(GlobalC());
    }
    app::TLogBackupRestore::registrar();
    app::TSaldoCta::registrar();
}

} // namespace app
