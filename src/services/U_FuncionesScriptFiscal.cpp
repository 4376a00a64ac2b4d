#include "services/U_FuncionesScriptFiscal.h"

#include "dialogs/Dialogs.h"

#include <QLibrary>
#include <cstdint>

namespace services {

using script::ScriptError;
using script::Value;

namespace {

// The argument kinds of each Bematech export: T a text buffer, I a 32-bit integer.
struct ExportBematech {
    const char* nombre;
    const char* argumentos;  // parameter names as declared, each prefixed by its kind
};

const ExportBematech kBematech[] = {
    {"Bematech_FI_CambiaSimboloMoneda", "TSimboloMoneda"},
    {"Bematech_FI_ProgramaAlicuota", "TAliquota IICMS_ISS"},
    {"Bematech_FI_EspacioEntreLineas", "IDots"},
    {"Bematech_FI_AbreComprobanteDeVenta", "TRIF TNombre"},
    {"Bematech_FI_AbreComprobanteDeVentaEx", "TRIF TNombre TDireccion"},
    {"Bematech_FI_DevolucionArticulo", "TcCodigo TcDescripcion TcAlicuota TcTipoCantidad TcCantidad IiCasasDecimales TcValorUnit TcTipoDescuento TcValorDesc"},
    {"Bematech_FI_AbreNotaDeCredito", "TcNombre TcNumeroSerie TcRIF TcDia TcMes TcAno TcHora TcMinuto TcSecundo TcCOO"},
    {"Bematech_FI_VendeArticulo", "TCodigo TDescripcion TAlicuota TTipoCantidad TCantidad ICasasDecimales TValorUnitario TTipoDescuento TDescuento"},
    {"Bematech_FI_AnulaArticuloAnterior", ""},
    {"Bematech_FI_AnulaArticuloGenerico", "TNumeroItem"},
    {"Bematech_FI_AnulaCupon", ""},
    {"Bematech_FI_CierraCuponReducido", "TFormaPago TMensaje"},
    {"Bematech_FI_CierraCupon", "TFormaPago TIncrementoDescuento TTipoIncrementoDescuento TValorIncrementoDescuento TValorPago TMensaje"},
    {"Bematech_FI_ResetaImpresora", ""},
    {"Bematech_FI_IniciaCierreCupon", "TIncrementoDescuento TTipoincrementoDescuento TValorIncrementoDescuento"},
    {"Bematech_FI_EfectuaFormaPago", "TFormaPago TValorFormaPago"},
    {"Bematech_FI_FinalizarCierreCupon", "TMensaje"},
    {"Bematech_FI_UsaUnidadMedida", "TUnidadMedida"},
    {"Bematech_FI_ExtenderDescripcionArticulo", "TDescripcion"},
    {"Bematech_FI_LecturaX", ""},
    {"Bematech_FI_ReduccionZ", "TFecha THora"},
    {"Bematech_FI_NumeroSerie", "TNumeroSerie"},
    {"Bematech_FI_SubTotal", "TSubTotal"},
    {"Bematech_FI_NumeroCupon", "TNumeroCupon"},
    {"Bematech_FI_GranTotal", "TGranTotal"},
    {"Bematech_FI_ValorFormaPago", "TFormaPago TValor"},
    {"Bematech_FI_AbrePuertaSerial", ""},
    {"Bematech_FI_CierraPuertaSerial", ""},
    {"Bematech_FI_VerificaImpresoraPrendida", ""},
};

QStringList argumentos(const ExportBematech& e)
{
    return QString::fromLatin1(e.argumentos).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

QString declaracion(const ExportBematech& e)
{
    QStringList p;
    for (const QString& a : argumentos(e))
        p << a.mid(1) + (a.startsWith(QLatin1Char('I')) ? QStringLiteral(": Integer") : QStringLiteral(": String"));
    return QStringLiteral("function KVR_PR_%1(%2): Integer").arg(QLatin1String(e.nombre), p.join(QStringLiteral("; ")));
}

// Every export takes at most ten word-sized arguments (text pointers and 32-bit integers); extra
// trailing arguments are ignored by the callee under the platform's C calling convention.
using Export10 = intptr_t (*)(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t);

intptr_t llamarFiscal(QFunctionPointer f, const std::vector<intptr_t>& a)
{
    intptr_t x[10] = {};
    for (size_t i = 0; i < a.size() && i < 10; ++i)
        x[i] = a[i];
    return reinterpret_cast<Export10>(f)(x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9]);
}

} // namespace

FiscalScript::FiscalScript(std::function<QString(const QString&)> leerVariable) : leerVariable_(std::move(leerVariable)) {}
FiscalScript::~FiscalScript() = default;

QLibrary* FiscalScript::biblioteca(bool hka)
{
    const QString clave = hka ? QStringLiteral("GLIBFISCALHKA") : QStringLiteral("GLIBFISCALBEMATECH");
    const QString ruta = leerVariable_ ? leerVariable_(clave).trimmed() : QString();
    std::unique_ptr<QLibrary>& lib = hka ? hka_ : bematech_;
    if (ruta.isEmpty()) {
        dialogs::current().warning(QStringLiteral("No hay controlador de impresora fiscal configurado: la variable %1 no indica la librería")
                                       .arg(clave));
        return nullptr;
    }
    if (!lib || lib->fileName() != ruta) {
        lib = std::make_unique<QLibrary>(ruta);
        if (!lib->load()) {
            dialogs::current().warning(QStringLiteral("No se pudo cargar el controlador de impresora fiscal %1: %2").arg(ruta, lib->errorString()));
            lib.reset();
            return nullptr;
        }
    }
    return lib.get();
}

void FiscalScript::registrar(script::Interpreter& in)
{
    auto h = [this](const QString& n, std::vector<Value>& a) { return ejecutar(n, a); };
    for (const char* d : {"function KVR_PR_OPENFPCTRL(lpcstr: string): boolean", "function KVR_PR_CLOSEFPCTRL(): boolean",
                          "function KVR_PR_CHECKFPPRINTER(): boolean", "function KVR_PR_SENDCMD(cmd: string): boolean"})
        in.addFunction(QLatin1String(d), h);
    for (const ExportBematech& e : kBematech)
        in.addFunction(declaracion(e), h);
}

Value FiscalScript::ejecutar(const QString& n, std::vector<Value>& a)
{
    const bool hka = !n.startsWith(QLatin1String("KVR_PR_BEMATECH_"));
    // text copies live until the call returns
    std::vector<QByteArray> textos;
    textos.reserve(12);
    auto texto = [&](const Value& v) {
        QByteArray b = v.toString().toLatin1();
        const int largo = b.size();
        b.resize(std::max(largo + 1, kBufferMinimo), '\0');
        textos.push_back(b);
        return reinterpret_cast<intptr_t>(textos.back().data());
    };
    std::vector<intptr_t> args;
    QByteArray exportName;
    if (hka) {
        if (n == QLatin1String("KVR_PR_OPENFPCTRL")) {
            exportName = "OpenFpctrl";
            args.push_back(texto(a[0]));
        } else if (n == QLatin1String("KVR_PR_CLOSEFPCTRL")) {
            exportName = "CloseFpctrl";
        } else if (n == QLatin1String("KVR_PR_CHECKFPPRINTER")) {
            exportName = "CheckFprinter";
        } else {
            exportName = "SendCmd";
        }
    } else {
        const ExportBematech* e = nullptr;
        for (const ExportBematech& x : kBematech)
            if (n.mid(7).compare(QLatin1String(x.nombre), Qt::CaseInsensitive) == 0)
                e = &x;
        if (!e)
            return Value(0);
        exportName = e->nombre;
        const QStringList tipos = argumentos(*e);
        for (int i = 0; i < tipos.size(); ++i) {
            if (tipos[i].startsWith(QLatin1Char('I'))) {
                // the script's value as text, read as a decimal integer
                bool ok = false;
                const int v = a[size_t(i)].toString().trimmed().toInt(&ok, 10);
                if (!ok)
                    throw ScriptError(QStringLiteral("'%1' no es un valor entero válido").arg(a[size_t(i)].toString()),
                                      QStringLiteral("EConvertError"));
                args.push_back(static_cast<intptr_t>(v));
            } else {
                args.push_back(texto(a[size_t(i)]));
            }
        }
    }
    QLibrary* lib = biblioteca(hka);
    QFunctionPointer f = lib ? lib->resolve(exportName.constData()) : nullptr;
    if (lib && !f)
        dialogs::current().warning(QStringLiteral("El controlador de impresora fiscal no tiene la función %1").arg(QLatin1String(exportName)));
    if (!f)
        return hka ? Value(false) : Value(0);
    if (exportName == "SendCmd") {
        int32_t estado = 0, error = 0;  // the script is not given them
        const intptr_t cmd = texto(a[0]);
        const intptr_t r = llamarFiscal(f, {reinterpret_cast<intptr_t>(&estado), reinterpret_cast<intptr_t>(&error), cmd});
        return Value((r & 0xFF) != 0);
    }
    const intptr_t r = llamarFiscal(f, args);
    if (hka)
        return Value((r & 0xFF) != 0);  // the export answers a one-byte boolean
    return Value(static_cast<long long>(static_cast<int32_t>(r)));
}

} // namespace services
