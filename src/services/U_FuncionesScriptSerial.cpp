#include "services/U_FuncionesScriptSerial.h"

#include <QSerialPort>

namespace services {

using script::ScriptError;
using script::Value;

namespace {

const int kBaudios[] = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 56000, 57600, 115200, 128000, 256000};
const QSerialPort::Parity kParidades[] = {QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity,
                                          QSerialPort::MarkParity, QSerialPort::SpaceParity};
const QSerialPort::DataBits kBits[] = {QSerialPort::Data5, QSerialPort::Data5, QSerialPort::Data6, QSerialPort::Data7, QSerialPort::Data8};

long long posicion(const Value& v, long long maximo, const char* que)
{
    bool ok = false;
    const long long n = v.toString().trimmed().toLongLong(&ok);
    if (!ok || n < 0 || n > maximo)
        throw ScriptError(QStringLiteral("Valor de %1 del puerto serial no válido: %2").arg(QLatin1String(que), v.toString()),
                          QStringLiteral("EConvertError"));
    return n;
}

} // namespace

SerialScript::SerialScript() = default;
SerialScript::~SerialScript() = default;

QString& SerialScript::PlantillaDispositivo()
{
    static QString plantilla = QStringLiteral("/dev/ttyS%0");
    return plantilla;
}

QString SerialScript::Dispositivo(int puerto)
{
    QString d = PlantillaDispositivo();
    d.replace(QStringLiteral("%0"), QString::number(puerto - 1));
    d.replace(QStringLiteral("%1"), QString::number(puerto));
    return d;
}

void SerialScript::registrar(script::Interpreter& in)
{
    auto h = [this](const QString& n, std::vector<Value>& a) { return ejecutar(n, a); };
    for (const char* d : {"function KVR_GE_AbrirCom(vport: Integer; vbaudios, vparidad, vbitdata: String): Boolean",
                          "function KVR_GE_LeerCom(): String", "function KVR_GE_EscribirCom(vtexto: String): Boolean",
                          "procedure KVR_GE_LimpiarCom()", "procedure KVR_GE_CerrarCom()", "function KVR_GE_ActivoCom(): Boolean"})
        in.addFunction(QLatin1String(d), h);
}

Value SerialScript::ejecutar(const QString& n, std::vector<Value>& a)
{
    if (n == QLatin1String("KVR_GE_ABRIRCOM")) {
        const int baudios = kBaudios[posicion(a[1], 14, "velocidad")];
        const QSerialPort::Parity paridad = kParidades[posicion(a[2], 4, "paridad")];
        const QSerialPort::DataBits bits = kBits[posicion(a[3], 4, "bits de datos")];
        puerto_ = std::make_unique<QSerialPort>();
        puerto_->setPortName(Dispositivo(static_cast<int>(a[0].toInt())));
        puerto_->setBaudRate(baudios);
        puerto_->setParity(paridad);
        puerto_->setDataBits(bits);
        return Value(puerto_->open(QIODevice::ReadWrite));
    }
    const bool abierto = puerto_ && puerto_->isOpen();
    if (n == QLatin1String("KVR_GE_ACTIVOCOM")) return Value(abierto);
    if (n == QLatin1String("KVR_GE_CERRARCOM")) {
        if (abierto)
            puerto_->close();
        return Value();
    }
    if (!abierto)
        throw ScriptError(QStringLiteral("El puerto serial no está abierto"), QStringLiteral("EInOutError"));
    if (n == QLatin1String("KVR_GE_LEERCOM")) {
        puerto_->waitForReadyRead(0);  // what has arrived so far, without waiting
        return Value(QString::fromLatin1(puerto_->readAll()));
    }
    if (n == QLatin1String("KVR_GE_ESCRIBIRCOM")) {
        const QByteArray bytes = a[0].toString().toLatin1();
        const qint64 escritos = puerto_->write(bytes);
        puerto_->waitForBytesWritten(2000);
        return Value(escritos == bytes.size());
    }
    if (n == QLatin1String("KVR_GE_LIMPIARCOM")) {
        puerto_->clear();
        return Value();
    }
    return Value();
}

} // namespace services
