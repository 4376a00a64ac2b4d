#include "services/U_FuncionesScript.h"

#include "services/U_FastScript.h"
#include "services/U_FuncionesScriptAreas.h"
#include "services/U_FuncionesScriptCatalogo.h"
#include "services/U_FuncionesScriptDbf.h"
#include "services/U_FuncionesScriptExcel.h"
#include "services/U_FuncionesScriptFiscal.h"
#include "services/U_FuncionesScriptOdbc.h"
#include "services/U_FuncionesScriptSerial.h"

#include "dialogs/Dialogs.h"
#include "script/DataSetObject.h"
#include "script/Format.h"
#include "db/DataSet.h"

#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>
#include <cmath>

namespace services {

using script::ScriptError;
using script::Value;

namespace {

const char* const kMeses[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                              "Septiembre", "Octubre", "Noviembre", "Diciembre"};

QDate fechaTexto(const QString& texto)
{
    double dias;
    if (!script::parseDate(texto, dias))
        throw ScriptError(QStringLiteral("'%1' no es una fecha válida").arg(texto), QStringLiteral("EConvertError"));
    int y, m, d;
    script::decodeDate(dias, y, m, d);
    return QDate(y, m, d);
}

Value fechaValor(const QDate& d) { return Value::date(script::encodeDate(d.year(), d.month(), d.day())); }

QDate primerDia(long long mes, long long ano)
{
    const QDate d(static_cast<int>(ano), static_cast<int>(mes), 1);
    if (!d.isValid())
        throw ScriptError(QStringLiteral("Mes %1 del año %2 no válido").arg(mes).arg(ano), QStringLiteral("EConvertError"));
    return d;
}

QString rellenoFuncionesScript(const QString& texto, const QString& caracter, long long ancho, bool izquierda)
{
    if (caracter.isEmpty() || texto.size() >= ancho)
        return texto;  // nothing to fill with: the text as it is
    const QString fill(static_cast<qsizetype>(ancho - texto.size()), caracter[0]);
    return izquierda ? fill + texto : texto + fill;
}

double redondear(double valor, long long decimales)
{
    const double f = std::pow(10.0, static_cast<double>(decimales));
    // 2.675 * 100 is 267.4999...: settle the binary noise before rounding half away from zero
    const double p = std::round(valor * f * 1e6) / 1e6;
    return std::round(p) / f;
}

} // namespace

bool FijarGeneracionContable(InterruptoresGeneracion& s, const QString& codigo, bool valor)
{
    if (codigo == QLatin1String("CAR")) s.contableCartera = valor;
    else if (codigo == QLatin1String("TES")) s.contableTesoreria = valor;
    else if (codigo == QLatin1String("FACT")) s.facturacionIntegrada = valor;
    else if (codigo == QLatin1String("INV")) s.contableInventario = valor;
    else if (codigo == QLatin1String("CARF")) s.contablePrestamos = valor;
    else return false;
    return true;
}

QString CerosIzquierda(long long x, long long ancho)
{
    if (ancho <= 0)
        return QString();
    const QString t = QString(static_cast<qsizetype>(ancho), QLatin1Char('0')) + QString::number(x);
    return t.right(static_cast<qsizetype>(ancho));
}

QString FormatoTexto(const QString& mascara, double valor)
{
    const qsizetype w = mascara.size();
    return (QString(w, QLatin1Char(' ')) + script::formatFloat(mascara, valor)).right(w);
}

QString MesLetras(long long mes)
{
    if (mes == 0) return QStringLiteral("Inicial");
    if (mes == 13) return QStringLiteral("Cierres");
    if (mes >= 1 && mes <= 12) return QString::fromLatin1(kMeses[mes - 1]);
    return QString();
}

QString FechaLetras(const QString& fecha)
{
    const QDate d = fechaTexto(fecha);
    return QStringLiteral("%1 %2 de %3").arg(MesLetras(d.month())).arg(d.day()).arg(d.year(), 4, 10, QLatin1Char('0'));
}

std::vector<VariablePlantilla>& VariablesPlantilla()
{
    static std::vector<VariablePlantilla> v(100);
    return v;
}

QString AsignarVariablePlantilla(const QString& nombre, const QString& valor)
{
    std::vector<VariablePlantilla>& v = VariablesPlantilla();
    VariablePlantilla* libre = nullptr;
    for (VariablePlantilla& p : v) {
        if (p.nombre == nombre) {
            p.valor = valor;
            return valor;
        }
        if (!libre && p.nombre.isEmpty())
            libre = &p;
    }
    if (!libre)
        return QStringLiteral("***Advertencia:  Variables: ") + nombre + QLatin1Char('=') + valor;
    libre->nombre = nombre;
    libre->valor = valor;
    return valor;
}

const QStringList& TFuncionesScript::declaracionesGenerales()
{
    static const QStringList d = {
        QStringLiteral("function  KVR_GE_ceros_i(x: Integer; y: Integer):String"),
        QStringLiteral("function KVR_GE_input(vtexto: String): String"),
        QStringLiteral("function KVR_GE_LeeParam(vvar: Integer): String"),
        QStringLiteral("procedure KVR_GE_GrabaParam(vvar: Integer; valor: String)"),
        QStringLiteral("procedure KVR_GE_Retorna(valor: String)"),
        QStringLiteral("function KVR_GE_FechaLetras(valor: String): String"),
        QStringLiteral("function KVR_GE_Fecha_mda(valor: String): String"),
        QStringLiteral("function KVR_GE_Izq(valor: String, vvar: Integer): String"),
        QStringLiteral("function KVR_GE_Der(vcad: String, vlon: Integer): String"),
        QStringLiteral("procedure KVR_GE_EjecutarEvento(varchivo: String)"),
        QStringLiteral("function KVR_GE_Fecha_dd(valor: String): String"),
        QStringLiteral("function KVR_GE_Fecha_mm(valor: String): String"),
        QStringLiteral("function KVR_GE_Fecha_aa(valor: String): String"),
        QStringLiteral("procedure KVR_GE_EjecutarExe(vexe, vruta: string)"),
        QStringLiteral("procedure KVR_GE_EjecutarExeBack(vexe, vruta: string)"),
        QStringLiteral("function KVR_DE_StringReplace(vtexto, vcadI, vcadF: string): String"),
        QStringLiteral("function KVR_GE_Padr(vtexto: String; vcarac: String; x: Integer): String"),
        QStringLiteral("function KVR_GE_Padl(vtexto: String; vcarac: String; x: Integer): String"),
        QStringLiteral("function KVR_GE_LeeVar(vtexto: String): String"),
        QStringLiteral("procedure KVR_GE_GrabaVar(vtexto, vvalor: String)"),
        QStringLiteral("function KVR_GE_MesLetras(valor: Integer): String"),
        QStringLiteral("function KVR_GE_FecPridia(vmes, vano: Integer): String"),
        QStringLiteral("function KVR_GE_FecUltdia(vmes, vano: Integer): String"),
        QStringLiteral("function KVR_GE_FormatoTxt(vformato: String; vvalor: Double): String"),
        QStringLiteral("function KVR_GE_CopyFileTo(vorigen, vdestino: String): Boolean"),
        QStringLiteral("procedure KVR_GE_Sleep(vtiempo: Integer)"),
        QStringLiteral("function KVR_GE_Redondea(Valor: Real; Decimales: String): Real"),
        QStringLiteral("function KVR_GE_GUSUARIO(): String"),
        QStringLiteral("function KVR_GE_NOMUSUARIO(): String"),
        QStringLiteral("procedure KVR_GE_COPYCLIP(vtexto: String)"),
        QStringLiteral("function KVR_GE_LEERCLIP(): String"),
        QStringLiteral("function KVR_GE_ANOFIS(): String"),
        QStringLiteral("function KVR_GE_GNOMEMP(): String"),
        QStringLiteral("function KVR_GE_PERMISO(voperacion: string): Boolean"),
        QStringLiteral("procedure KVR_GE_SELSTART(vcontrol: TEdit; vvalor: Integer)"),
        QStringLiteral("function KVR_GE_VALIDAUSU(vmensforma, vmensimp, vmensaje, vusuario: string): Boolean"),
        QStringLiteral("procedure KVR_GE_ACTUALIZAVAR()"),
        QStringLiteral("function KVR_BD_RecordCount(varea: Integer): Integer"),
        QStringLiteral("function KVR_GE_verificlave(vusua, vclave: String): Boolean"),
        QStringLiteral("precedure KVR_VR_AsignarVariable(const Parameters: array of variant)"),
        QStringLiteral("precedure KVR_VR_MasterDetalle(const Parameters: array of variant)"),
        QStringLiteral("procedure KVR_GE_GenCon(vmodulo: string; vmodo: string)"),
        QStringLiteral("procedure KVR_GE_GenCar(vmodulo: string; vmodo: string)"),
        QStringLiteral("procedure KVR_GE_GenInv(vmodulo: string; vmodo: string)"),
        QStringLiteral("procedure KVR_GE_PlanoCrear(vnombre: String)"),
        QStringLiteral("procedure KVR_GE_PlanoCrear2(vnombre: String)"),
        QStringLiteral("procedure KVR_GE_PlanoAbrir(vnombre: String)"),
        QStringLiteral("procedure KVR_GE_PlanoAbrir2(vnombre: String)"),
        QStringLiteral("function KVR_GE_PlanoLeer(): String"),
        QStringLiteral("function KVR_GE_PlanoLeer2(): String"),
        QStringLiteral("procedure KVR_GE_PlanoEscribir(vtexto: string)"),
        QStringLiteral("procedure KVR_GE_PlanoEscribir2(vtexto: string)"),
        QStringLiteral("procedure KVR_GE_PlanoCerrar()"),
        QStringLiteral("procedure KVR_GE_PlanoCerrar2()"),
        QStringLiteral("function KVR_GE_PlanoEof(): boolean"),
        QStringLiteral("function KVR_GE_PlanoEof2(): boolean"),
    };
    return d;
}

TFuncionesScript::TFuncionesScript(ContextoScript& contexto)
    : ctx_(contexto),
      areas_(std::make_shared<AreasScript>([&contexto] { return &contexto.baseEmpresa(); },
                                           [&contexto] { return contexto.baseSegunda(); })),
      serial_(std::make_shared<SerialScript>()),
      dbf_(std::make_shared<DbfScript>()),
      excel_(std::make_shared<ExcelScript>()),
      fiscal_(std::make_shared<FiscalScript>([&contexto](const QString& clave) { return contexto.leerVariable(clave); })),
      odbc_(std::make_shared<OdbcScript>()),
      fastScript_(std::make_shared<ComponentesFastScript>(odbc_, dbf_, [this] { return restringido_; }))
{
    areas_->areaExterna = [&contexto](int n) { return contexto.areaTrabajo(n); };
    excel_->carpetaTrabajo = [&contexto] {
        const QStringList c = contexto.carpetasTrabajo();
        return c.isEmpty() ? QString() : c.first();
    };
}

AreasScript& TFuncionesScript::areas() { return *areas_; }

ComponentesFastScript& TFuncionesScript::fastScript() { return *fastScript_; }

void TFuncionesScript::AgregarFamilia(Familia familia) { familias_.emplace_back(QString(), std::move(familia)); }

void TFuncionesScript::AgregarFamilia(const QString& nombre, Familia familia)
{
    for (auto& f : familias_)
        if (!nombre.isEmpty() && f.first == nombre) {
            f.second = std::move(familia);
            return;
        }
    familias_.emplace_back(nombre, std::move(familia));
}

void TFuncionesScript::RegistrarFuncionesScript(script::Interpreter& interprete)
{
    interprete.clear();
    auto handler = [this](const QString& nombre, std::vector<Value>& args) { return EjecutarFuncionScript1(nombre, args); };
    for (const QString& d : declaracionesGenerales())
        interprete.addFunction(d, handler);
    interprete.addClass(QStringLiteral("TConsultaScript"), [this](std::vector<Value>&) {
        return script::makeDataSetObject(&ctx_.baseEmpresa());
    });
    areas_->registrar(interprete);
    if (!restringido_) {
        serial_->registrar(interprete);
        dbf_->registrar(interprete);
        excel_->registrar(interprete);
        fiscal_->registrar(interprete);
    }
    odbc_->registrar(interprete);
    interprete.addObject(QStringLiteral("FastScript"), fastScript_->objeto());
    for (const auto& f : familias_)
        f.second(interprete);
    RegistrarFuncionesPendientes(interprete, restringido_);
}

QString TFuncionesScript::rutaPermitida(const QString& ruta)
{
    if (restringido_)
        throw ScriptError(QStringLiteral("Función no permitida en modo restringido"));
    const QFileInfo fi(ruta);
    // the file may not exist yet: resolve its folder
    const QString carpeta = QFileInfo(fi.absolutePath()).canonicalFilePath();
    if (!carpeta.isEmpty()) {
        const QString completa = QDir(carpeta).filePath(fi.fileName());
        for (const QString& c : ctx_.carpetasTrabajo()) {
            const QString base = QFileInfo(c).canonicalFilePath();
            if (!base.isEmpty() && (completa.startsWith(base + QLatin1Char('/')) || carpeta == base))
                return completa;
        }
    }
    throw ScriptError(QStringLiteral("La ruta \"%1\" está fuera de las carpetas de trabajo").arg(ruta));
}

void TFuncionesScript::CerrarPlanos()
{
    for (Canal& c : canales_) {
        c.archivo.reset();
        c.lectura = false;
    }
}

namespace {

[[noreturn]] void errorArchivo(const QString& texto) { throw ScriptError(texto, QStringLiteral("EInOutError")); }

} // namespace

Value TFuncionesScript::plano(Canal& c, const QString& op, std::vector<Value>& a)
{
    if (op == QLatin1String("CREAR") || op == QLatin1String("ABRIR")) {
        const QString ruta = rutaPermitida(a[0].toString());
        c.archivo.reset();
        c.ruta = ruta;
        auto f = std::make_unique<QFile>(ruta);
        const bool crear = op == QLatin1String("CREAR");
        if (!f->open(crear ? QIODevice::WriteOnly | QIODevice::Truncate : QIODevice::ReadOnly))
            errorArchivo(QStringLiteral("No se puede abrir el archivo %1").arg(a[0].toString()));
        c.archivo = std::move(f);
        c.lectura = !crear;
        return Value();
    }
    if (op == QLatin1String("LEER") || op == QLatin1String("EOF")) {
        if (!c.archivo || !c.lectura)
            errorArchivo(QStringLiteral("El archivo no está abierto para lectura"));
        if (op == QLatin1String("EOF"))
            return Value(c.archivo->atEnd());
        if (c.archivo->atEnd())
            errorArchivo(QStringLiteral("Lectura más allá del final del archivo"));
        QByteArray linea = c.archivo->readLine();
        while (linea.endsWith('\n') || linea.endsWith('\r'))
            linea.chop(1);
        return Value(QString::fromLatin1(linea));
    }
    if (op == QLatin1String("ESCRIBIR")) {
        if (c.ruta.isEmpty())
            errorArchivo(QStringLiteral("El archivo no ha sido asignado"));
        // always to the end of the file, whatever the channel did before
        if (!c.archivo || c.lectura) {
            c.archivo.reset();
            auto f = std::make_unique<QFile>(c.ruta);
            if (!f->open(QIODevice::WriteOnly | QIODevice::Append))
                errorArchivo(QStringLiteral("No se puede escribir en el archivo %1").arg(c.ruta));
            c.archivo = std::move(f);
            c.lectura = false;
        }
        c.archivo->write(a[0].toString().toLatin1() + "\r\n");
        c.archivo->flush();
        return Value();
    }
    // CERRAR
    c.archivo.reset();
    c.lectura = false;
    return Value();
}

Value TFuncionesScript::EjecutarFuncionScript1(const QString& n, std::vector<Value>& a)
{
    if (n.startsWith(QLatin1String("KVR_GE_PLANO"))) {
        const bool segundo = n.endsWith(QLatin1Char('2'));
        const QString op = n.mid(12, n.size() - 12 - (segundo ? 1 : 0));
        return plano(canales_[segundo ? 1 : 0], op, a);
    }
    auto s = [&](size_t i) { return a[i].toString(); };
    auto i = [&](size_t k) { return a[k].toInt(); };

    // text
    if (n == QLatin1String("KVR_GE_CEROS_I")) return Value(CerosIzquierda(i(0), i(1)));
    if (n == QLatin1String("KVR_GE_IZQ")) return Value(s(0).left(static_cast<qsizetype>(std::max(0LL, i(1)))));
    if (n == QLatin1String("KVR_GE_DER")) return Value(s(0).right(static_cast<qsizetype>(std::max(0LL, i(1)))));
    if (n == QLatin1String("KVR_GE_PADR")) return Value(rellenoFuncionesScript(s(0), s(1), i(2), false));
    if (n == QLatin1String("KVR_GE_PADL")) return Value(rellenoFuncionesScript(s(0), s(1), i(2), true));
    if (n == QLatin1String("KVR_DE_STRINGREPLACE")) {
        QString t = s(0);
        return Value(s(1).isEmpty() ? t : t.replace(s(1), s(2), Qt::CaseSensitive));
    }
    if (n == QLatin1String("KVR_GE_FORMATOTXT")) return Value(FormatoTexto(s(0), a[1].toFloat()));

    // dates and amounts
    if (n == QLatin1String("KVR_GE_FECHALETRAS")) return Value(FechaLetras(s(0)));
    if (n == QLatin1String("KVR_GE_FECHA_MDA")) return Value(fechaTexto(s(0)).toString(QStringLiteral("MM/dd/yyyy")));
    if (n == QLatin1String("KVR_GE_FECHA_DD")) return Value(fechaTexto(s(0)).day());
    if (n == QLatin1String("KVR_GE_FECHA_MM")) return Value(fechaTexto(s(0)).month());
    if (n == QLatin1String("KVR_GE_FECHA_AA")) return Value(fechaTexto(s(0)).year());
    if (n == QLatin1String("KVR_GE_MESLETRAS")) return Value(MesLetras(i(0)));
    if (n == QLatin1String("KVR_GE_FECPRIDIA")) return fechaValor(primerDia(i(0), i(1)));
    if (n == QLatin1String("KVR_GE_FECULTDIA")) {
        const QDate d = primerDia(i(0), i(1));
        return fechaValor(d.addDays(d.daysInMonth() - 1));
    }
    if (n == QLatin1String("KVR_GE_REDONDEA")) return Value(redondear(a[0].toFloat(), s(1).trimmed().toLongLong()));

    // event parameters, settings, user and company
    if (n == QLatin1String("KVR_GE_LEEPARAM")) {
        const long long k = i(0);
        if (k >= 1 && k <= 5) return Value(ctx_.parametroEvento(static_cast<int>(k)));
        if (k == 7) return Value(ctx_.sucursalId());
        return Value();
    }
    if (n == QLatin1String("KVR_GE_GRABAPARAM")) {
        const long long k = i(0);
        if (k >= 1 && k <= 5) ctx_.parametroEvento(static_cast<int>(k)) = s(1);
        return Value();
    }
    if (n == QLatin1String("KVR_GE_RETORNA")) {
        ctx_.retornoEvento() = s(0);
        return Value();
    }
    if (n == QLatin1String("KVR_GE_LEEVAR")) return Value(ctx_.leerVariable(s(0).toUpper()));
    if (n == QLatin1String("KVR_GE_GRABAVAR")) {
        ctx_.grabarVariable(s(0).toUpper(), s(1));
        return Value();
    }
    if (n == QLatin1String("KVR_GE_GUSUARIO")) return Value(ctx_.usuarioId());
    if (n == QLatin1String("KVR_GE_NOMUSUARIO")) return Value(ctx_.nombreUsuario());
    if (n == QLatin1String("KVR_GE_GNOMEMP")) return Value(ctx_.nombreEmpresa());
    if (n == QLatin1String("KVR_GE_ANOFIS")) return Value(ctx_.anoFiscal());
    if (n == QLatin1String("KVR_GE_PERMISO")) return Value(ctx_.permiso(s(0)));
    if (n == QLatin1String("KVR_GE_VERIFICLAVE")) return Value(ctx_.verificarClave(s(0), s(1)));
    if (n == QLatin1String("KVR_GE_VALIDAUSU")) return Value(ctx_.autorizarOperacion(s(0), s(1), s(2), s(3)));
    if (n == QLatin1String("KVR_GE_ACTUALIZAVAR")) {
        ctx_.actualizarVariablesVentas();
        return Value();
    }
    if (n == QLatin1String("KVR_BD_RECORDCOUNT")) {
        const long long k = i(0);
        db::DataSet* area = k >= 1 && k <= 15 ? ctx_.areaTrabajo(static_cast<int>(k)) : nullptr;
        if (!area)
            throw ScriptError(QStringLiteral("Área de trabajo %1 no válida").arg(k));
        return Value(static_cast<long long>(area->recordCount()));
    }
    if (n == QLatin1String("KVR_GE_GENCON") || n == QLatin1String("KVR_GE_GENCAR") || n == QLatin1String("KVR_GE_GENINV")) {
        // only the ledger switches are read by the posting routines
        if (n == QLatin1String("KVR_GE_GENCON"))
            ctx_.fijarGeneracionContable(s(0), s(1) == QLatin1String("T"));
        return Value();
    }
    if (n == QLatin1String("KVR_VR_ASIGNARVARIABLE")) {
        // one array argument: name, value
        const std::vector<Value> p = a.empty() ? std::vector<Value>() : a[0].toArray()->items;
        if (p.size() >= 2)
            AsignarVariablePlantilla(p[0].toString(), p[1].toString());
        return Value();
    }

    // interaction, programs, files, nested events
    if (n == QLatin1String("KVR_GE_INPUT")) {
        const auto r = dialogs::current().input(QStringLiteral("Entrada de Datos"), s(0), QString());
        return Value(r ? *r : QString());
    }
    if (n == QLatin1String("KVR_GE_COPYCLIP") || n == QLatin1String("KVR_GE_LEERCLIP")) {
        if (restringido_)
            throw ScriptError(QStringLiteral("Función no permitida en modo restringido"));
        QClipboard* clip = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
        if (n == QLatin1String("KVR_GE_LEERCLIP"))
            return Value(clip ? clip->text() : QString());
        if (clip)
            clip->setText(s(0));
        return Value();
    }
    if (n == QLatin1String("KVR_GE_SELSTART")) {
        const std::shared_ptr<script::Object> control = a[0].toObject();
        if (!control || !control->setProperty(QStringLiteral("SELSTART"), Value(i(1))))
            throw ScriptError(QStringLiteral("El control no admite SelStart"), QStringLiteral("EConvertError"));
        return Value();
    }
    if (n == QLatin1String("KVR_GE_SLEEP")) {
        QThread::msleep(static_cast<unsigned long>(std::max(0LL, i(0))));
        return Value();
    }
    if (n == QLatin1String("KVR_GE_EJECUTAREXE") || n == QLatin1String("KVR_GE_EJECUTAREXEBACK")) {
        // any installed program, as the scripts' job asks; never through a shell: the parameters
        // are split into an argument list and handed over as they are
        if (restringido_)
            throw ScriptError(QStringLiteral("Función no permitida en modo restringido"));
        if (!s(0).trimmed().isEmpty())
            QProcess::startDetached(s(0).trimmed(), QProcess::splitCommand(s(1)));
        return Value();
    }
    if (n == QLatin1String("KVR_GE_COPYFILETO")) {
        // any path the user may write; the system's permissions decide
        if (restringido_)
            throw ScriptError(QStringLiteral("Función no permitida en modo restringido"));
        QFile::remove(s(1));
        return Value(QFile::copy(s(0), s(1)));
    }
    if (n == QLatin1String("KVR_GE_EJECUTAREVENTO")) {
        if (ejecutarEvento)
            ejecutarEvento(s(0));
        return Value();
    }
    // KVR_VR_MASTERDETALLE is declared and does nothing
    return Value();
}

} // namespace services
