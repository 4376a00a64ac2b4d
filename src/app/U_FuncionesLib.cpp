#include "app/U_FuncionesLib.h"

#include "app/KVR_Libreria.h"
#include "script/Interpreter.h"
#include "services/U_FuncionesScript.h"

#include <QDate>

namespace app {

namespace {

script::Value ejecutar(const QString& nombre, std::vector<script::Value>& a)
{
    if (nombre == QLatin1String("KVR_GE_MONTO_ESC"))
        return script::Value(Lib().ValorLetras(a[0].toFloat()));
    // the currency word as the script gives it; cents always as digits
    if (nombre == QLatin1String("KVR_GE_MONTO_ESC2") || nombre == QLatin1String("KVR_GE_VALORLETRAS"))
        return script::Value(TLib::ValorLetrasMoneda(a[1].toString(), a[0].toFloat()));
    if (nombre == QLatin1String("KVR_GE_DIASEMANALETRAS") || nombre == QLatin1String("KVR_GE_FECHADIALETRAS")) {
        double dias = 0;
        if (!script::parseDate(a[0].toString(), dias))
            throw script::ScriptError(QStringLiteral("'%1' no es una fecha válida").arg(a[0].toString()),
                                      QStringLiteral("EConvertError"));
        int y, m, d;
        script::decodeDate(dias, y, m, d);
        const QDate fecha(y, m, d);
        if (nombre == QLatin1String("KVR_GE_DIASEMANALETRAS"))
            return script::Value(TLib::NombreDia(fecha));
        return script::Value(TLib::NombreDia(fecha) + QStringLiteral(", ") + TLib::FechaLetras(fecha));
    }
    return script::Value();
}

} // namespace

void RegistrarFuncionesLib(script::Interpreter& interprete)
{
    interprete.addFunction(QStringLiteral("function KVR_GE_Monto_Esc(valor: Double): String"), ejecutar);
    interprete.addFunction(QStringLiteral("function KVR_GE_Monto_Esc2(valor: Double, vmoneda: string): String"), ejecutar);
    interprete.addFunction(QStringLiteral("function KVR_GE_ValorLetras(vvalor:Double; vmoneda:String='):String"), ejecutar);
    interprete.addFunction(QStringLiteral("function KVR_GE_DIASEMANALETRAS(vfecha: String): String"), ejecutar);
    interprete.addFunction(QStringLiteral("function KVR_GE_FECHADIALETRAS(vfecha: String): String"), ejecutar);
}

void InstalarFuncionesLib(services::TFuncionesScript& funciones)
{
    funciones.AgregarFamilia(QStringLiteral("libreria"), [&funciones](script::Interpreter& in) {
        RegistrarFuncionesLib(in);
        RegistrarFuncionesExportar(in, funciones);
        RegistrarFuncionesMotores(in);
        RegistrarFuncionesArchivos(in);
    });
}

} // namespace app
