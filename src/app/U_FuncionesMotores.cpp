#include "app/U_FuncionesLib.h"

#include "script/Interpreter.h"
#include "services/U_GlobalC.h"

// The posting of cash receipts and payment vouchers from scripts: they reach the posting routine
// that the receivables and treasury modules install; until one is installed the call stops the
// script and says what it waits for.
namespace app {

namespace {

script::Value asentarMotorScript(const QString& nombre, std::vector<script::Value>& a)
{
    TGlobalC& g = GlobalC();
    const bool egreso = nombre == QLatin1String("KVR_GE_ASENTARCE");
    const TGlobalC::MotoresAsentamiento::AsentarConMarca& motor =
        egreso ? g.Motores.AsentarComprobanteEgreso : g.Motores.AsentarReciboCaja;
    if (!motor)
        throw script::ScriptError(
            QStringLiteral("La función %1 no está disponible: necesita la contabilización de %2, que aún no está instalada")
                .arg(nombre, egreso ? QStringLiteral("comprobantes de egreso de tesorería") : QStringLiteral("recibos de caja de cartera")),
            QStringLiteral("ENotSupported"));
    return script::Value(motor(a[0].toString(), a[1].toBool(), a[2].toBool(), a[3].toBool()));
}

} // namespace

void RegistrarFuncionesMotores(script::Interpreter& interprete)
{
    interprete.addFunction(
        QStringLiteral("function KVR_GE_ASENTARCE(vrecfid: String; vmodo, vprog, vabonar: Boolean): Boolean"), asentarMotorScript);
    interprete.addFunction(
        QStringLiteral("function KVR_GE_ASENTARCI(vrecfid: String; vmodo, vprog, vabonar: Boolean): Boolean"), asentarMotorScript);
}

} // namespace app
