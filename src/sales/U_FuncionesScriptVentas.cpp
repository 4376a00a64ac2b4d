#include "sales/U_FuncionesScriptVentas.h"

#include "sales/U_DatosF.h"
#include "sales/U_GlobalF.h"
#include "sales/U_GlobalI_Combos.h"

#include "script/Interpreter.h"
#include "services/U_FuncionesScript.h"
#include "services/U_GlobalC.h"

namespace sales {

namespace {

const QString kFamiliaVentas = QStringLiteral("ventas");

script::Value ejecutarScriptVentas(const QString& nombre, std::vector<script::Value>& a)
{
    if (nombre == QLatin1String("KVR_GE_CALVALORES")) {
        if (hasGlobalF())
            GlobalF().RecalcularDocumento(a[0].toString().trimmed(), false);
        return script::Value();
    }
    if (nombre == QLatin1String("KVR_GE_ACTDKDXCOMBO")) {
        globali::ExpandirComboLinea(a[0].toString().trimmed(), a[1].toString().trimmed());
        return script::Value(QString());
    }
    if (nombre == QLatin1String("KVR_GE_REFTRASLA")) {
        // an open transfer form shows what the script changed
        if (hasDatosF() && DatosF().TTrasla.isActive())
            DatosF().TTrasla.refresh();
        return script::Value();
    }
    return script::Value();
}

} // namespace

void RegistrarFuncionesScriptVentas(script::Interpreter& interprete)
{
    interprete.addFunction(QStringLiteral("function KVR_GE_CalValores(vkdxid: String)"), ejecutarScriptVentas);
    interprete.addFunction(QStringLiteral("function KVR_GE_ActDkdxCombo(vmatid, vdekardexid: String): String"), ejecutarScriptVentas);
    interprete.addFunction(QStringLiteral("function KVR_GE_RefTrasla(vtrasla: String)"), ejecutarScriptVentas);
}

void InstalarFuncionesScriptVentas()
{
    if (hasGlobalC())
        GlobalC().FuncionesScript().AgregarFamilia(kFamiliaVentas, RegistrarFuncionesScriptVentas);
}

void RetirarFuncionesScriptVentas()
{
    // the module is leaving: its functions wait again for it
    if (hasGlobalC())
        GlobalC().FuncionesScript().AgregarFamilia(kFamiliaVentas, [](script::Interpreter&) {});
}

} // namespace sales
