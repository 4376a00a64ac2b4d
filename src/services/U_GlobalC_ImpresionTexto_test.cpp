#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "services/U_ImpresionTexto.h"
#include "support/ServicesFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using dialogs::Kind;

namespace {

QByteArray contenidoGlobalCImpresionTexto(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin archivo>");
}

void escribir(const QString& ruta, const QByteArray& datos, bool ejecutable = false)
{
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(datos);
    if (ejecutable)
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// The print routine of a small voucher listing.
void escribirListado(TGlobalC& g)
{
    g.TextoCondensado();
    g.TextoEnfatizado();
    g.ImprimirEnPosicion(0, 0, QStringLiteral("CG-15 Caja"));
    g.ImprimirEnPosicion(0, 20, QStringLiteral("17/12/2026"));
    g.TextoNoEnfatizado();
    g.ImprimirEnPosicion(1, 0, QString::fromUtf8("Año"));
    g.ImprimirEnPosicion(1, 10, QStringLiteral("150.000"));
    g.ImprimirEnPosicion(3, 2, QStringLiteral("Total"));
    g.ImprimirEnPosicion(3, 12, QStringLiteral("150.000"));
    g.TextoNormal();
}

const QByteArray kTrabajo = "pr_conden()\n"
                            "pr_enfa()\n"
                            "0,0,\"CG-15 Caja\"\n"
                            "0,20,\"17/12/2026\"\n"
                            "pr_noenfa()\n"
                            "1,0,\"A\xC3\xB1o\"\n"
                            "1,10,\"150.000\"\n"
                            "3,2,\"Total\"\n"
                            "3,12,\"150.000\"\n"
                            "pr_normal()\n";

// What the converter lays out of it, and what the raw road sends.
const QByteArray kConvertido = "\x0F"
                               "\r\nCG-15 Caja          17/12/2026"
                               "\r\nA\xC3\xB1o       150.000 \r\n"
                               "\r\n  Total     150.000"
                               "\r\n\r\n\r\n\r\n\x1Bi\x12\r\n";
const QByteArray kCrudo = "\x0F"
                          "CG-15 Caja          17/12/2026\r\n"
                          "A\xA4o       150.000\r\n"
                          "\r\n  Total     150.000"
                          "\x12\x12\x12\x12\x12";

const QString kDocumento = QStringLiteral("Documento Ledgora");

// Stand-ins for the CUPS client programs, first on PATH: `lp` keeps each call's arguments and
// data and refuses queues whose name begins with "MALA"; `lpstat` knows three queues.
class ImpresionTexto : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        ASSERT_TRUE(bin_.isValid());
        escribir(bin_.filePath(QStringLiteral("lp")),
                 QStringLiteral("#!/bin/sh\n"
                                "n=$(ls '%1' | grep -c '^datos')\n"
                                "echo \"$@\" >> '%1/llamadas'\n"
                                "cat > \"%1/datos$n\"\n"
                                "case \"$2\" in MALA*) echo 'lp: cola desconocida' >&2; exit 1;; esac\n")
                     .arg(bin_.path())
                     .toUtf8(),
                 true);
        escribir(bin_.filePath(QStringLiteral("lpstat")),
                 "#!/bin/sh\n"
                 "case \"$1\" in\n"
                 "-e) printf 'OFICINA_LASER\\nEPSON_FX890\\nMALA_TM20\\n';;\n"
                 "-d) echo 'system default destination: OFICINA_LASER';;\n"
                 "esac\n",
                 true);
        path_ = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin_.path()) + ':' + path_);

        connectCompany();
        TGlobalC& g = GlobalC();
        g.NombreUsuario = QStringLiteral("CAJA1");
        g.RutaUsuario = carpeta();
        setSetting(QStringLiteral("GPTOTEXTOCAJA1"), QStringLiteral("epson"));
    }
    void TearDown() override
    {
        qputenv("PATH", path_);
        ServicesFixture::TearDown();
    }

    QString carpeta() const { return workFolder() + QLatin1Char('/'); }
    QString fteRep() const { return carpeta() + QStringLiteral("FteRep.txt"); }
    QStringList llamadas() const
    {
        const QString ruta = bin_.filePath(QStringLiteral("llamadas"));
        if (!QFile::exists(ruta))
            return {};
        return QString::fromUtf8(contenidoGlobalCImpresionTexto(ruta)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    QByteArray datos(int n) const { return contenidoGlobalCImpresionTexto(bin_.filePath(QStringLiteral("datos%1").arg(n))); }

    void prepararTrabajo()
    {
        TGlobalC& g = GlobalC();
        ASSERT_TRUE(g.AbrirArchivoReporte());
        escribirListado(g);
        g.CerrarArchivoTexto();
    }

    QTemporaryDir bin_;
    QByteArray path_;
};

} // namespace

TEST_F(ImpresionTexto, ArchivoDeTrabajoByteAByte)
{
    TGlobalC& g = GlobalC();
    escribir(fteRep(), "de un reporte anterior\n");
    ASSERT_TRUE(g.AbrirArchivoReporte());
    EXPECT_EQ(g.ArchivoTexto, fteRep());
    escribirListado(g);
    g.ImprimirEnPosicion(5, 10, QStringLiteral("ABC"));
    g.ImprimirEnPosicion(6, 0, QStringLiteral("Dijo \"sí\""));
    g.ImprimirLinea(QStringLiteral("línea tal cual"));
    g.TextoExtendido();
    g.TextoNoExtendido();
    g.CerrarArchivoTexto();
    EXPECT_EQ(contenidoGlobalCImpresionTexto(fteRep()), kTrabajo + "5,10,\"ABC\"\n6,0,\"Dijo \"s\xC3\xAD\"\"\nl\xC3\xADnea tal cual\n"
                                              "pr_Extend()\npr_NoExtend()\n");
    EXPECT_THROW(g.TextoNormal(), impresion::ErrorEntradaSalida);
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(ImpresionTexto, ArchivoDeTrabajoDeOtraEjecucionNoSeBorra)
{
    TGlobalC& g = GlobalC();
    {
        // another run on the same folder is still writing its work file (it holds the file's lock)
        const int fd = ::open(QFile::encodeName(fteRep()).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        EXPECT_FALSE(g.AbrirArchivoReporte());
        ::close(fd);
    }
    EXPECT_FALSE(g.ArchivoTextoAbierto());
    EXPECT_TRUE(QFile::exists(fteRep()));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QString::fromUtf8("No se puede Borrar el Archivo FteRep.txt\n"
                                                                        "Posiblemente se está procesando un Reporte Anterior\n"
                                                                        "Por Favor espere un momento y vuelva a Intentarlo")));
    ASSERT_TRUE(g.AbrirArchivoReporte());
    EXPECT_TRUE(impresion::archivoRetenido(fteRep()));
}

TEST_F(ImpresionTexto, ConversorEnProcesoImprimeEnElPuertoDelUsuario)
{
    prepararTrabajo();
    TGlobalC& g = GlobalC();
    escribir(carpeta() + QStringLiteral("Fin.txt"), "viejo");
    g.ImprimirTexto(fteRep());
    EXPECT_EQ(llamadas(), QStringList{QStringLiteral("-d EPSON_FX890 -t Documento Ledgora -o raw -")});
    EXPECT_EQ(datos(0), kConvertido);
    EXPECT_EQ(contenidoGlobalCImpresionTexto(carpeta() + QStringLiteral("tempo.txt")), kConvertido);
    EXPECT_EQ(contenidoGlobalCImpresionTexto(carpeta() + QStringLiteral("Fin.txt")), QByteArray());
    EXPECT_FALSE(QFile::exists(carpeta() + QStringLiteral("ErrGen.txt")));
    EXPECT_EQ(g.PuertoTexto, QStringLiteral("epson"));
    ASSERT_EQ(dialogs().progresses().size(), 1u);
    EXPECT_EQ(dialogs().progresses()[0]->caption, QStringLiteral("Procesando Reporte"));
    EXPECT_TRUE(dialogs().progresses()[0]->finished);
    EXPECT_TRUE(dialogs().noMessages());

    // the converter's failure reaches the user only as its error file
    setSetting(QStringLiteral("GPTOTEXTOCAJA1"), QStringLiteral("MALA_TM20"));
    g.ImprimirTexto(fteRep());
    EXPECT_FALSE(QFile::exists(carpeta() + QStringLiteral("Fin.txt")));
    EXPECT_TRUE(contenidoGlobalCImpresionTexto(carpeta() + QStringLiteral("ErrGen.txt")).contains("cola desconocida"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Error, QStringLiteral("Advertencia de IMPTXT al procesar Reporte.")));
}

TEST_F(ImpresionTexto, PuertoDelPrefijoGanaYElDelUsuarioVuelve)
{
    prepararTrabajo();
    TGlobalC& g = GlobalC();
    g.PuertoTexto = QStringLiteral("EPSON_FX890");
    g.PuertoPrefijo = QStringLiteral("oficina");
    g.ImprimirTexto(fteRep());
    EXPECT_EQ(llamadas(), QStringList{QStringLiteral("-d OFICINA_LASER -t Documento Ledgora -o raw -")});
    EXPECT_EQ(g.PuertoTexto, QStringLiteral("EPSON_FX890"));

    // also when the print ends by aborting
    setSetting(QStringLiteral("GIMP64BITS"), QStringLiteral("S"));
    g.PuertoPrefijo = QStringLiteral("MALA_TM20");
    EXPECT_THROW(g.ImprimirTexto(fteRep()), db::Abort);
    EXPECT_EQ(g.PuertoTexto, QStringLiteral("EPSON_FX890"));
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Error, QString::fromUtf8("Advertencia de Impresión. Verifique la conexión y el nombre de la Impresora: MALA_TM20")));
}

TEST_F(ImpresionTexto, CaminoCrudoNoUsaElConversor)
{
    prepararTrabajo();
    TGlobalC& g = GlobalC();
    setSetting(QStringLiteral("GIMP64BITS"), QStringLiteral("S"));
    g.SaltoCondensado = true;
    g.ImprimirTexto(fteRep());
    ASSERT_EQ(llamadas(), QStringList{QStringLiteral("-d EPSON_FX890 -t Documento Ledgora -o raw -")});
    QByteArray esperado = kCrudo;
    esperado.replace(0, 1, "\x0F\n");  // condensed with its line feed, then the flag is down
    EXPECT_EQ(datos(0), esperado);
    EXPECT_FALSE(g.SaltoCondensado);
    for (const char* archivo : {"tempo.txt", "Fin.txt", "ErrGen.txt"})
        EXPECT_FALSE(QFile::exists(carpeta() + QLatin1String(archivo))) << archivo;
    ASSERT_EQ(dialogs().progresses().size(), 1u);
    EXPECT_EQ(dialogs().progresses()[0]->position, 200);  // nobody writes "Fin.txt" on this road
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(ImpresionTexto, ArchivoDelConversorQueNoSePuedeBorrarDetieneLaImpresion)
{
    prepararTrabajo();
    TGlobalC& g = GlobalC();
    // a leftover that will not go away (a folder with something in it)
    ASSERT_TRUE(QDir().mkpath(carpeta() + QStringLiteral("ErrGen.txt/x")));
    g.ImprimirTexto(fteRep());
    EXPECT_TRUE(llamadas().isEmpty());
    EXPECT_FALSE(QFile::exists(carpeta() + QStringLiteral("tempo.txt")));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("No se puede Borrar Archivo ") + carpeta()
                                                          + QString::fromUtf8("ErrGen.txt\n\nPosiblemente se está procesando un "
                                                                              "Reporte Anterior\nPor Favor espere un momento "
                                                                              "y vuelva a Intentarlo")));
    // printing quietly: the same stop, no message
    dialogs().clear();
    g.ModoSilencioso = true;
    g.ImprimirTexto(fteRep());
    EXPECT_TRUE(llamadas().isEmpty());
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(ImpresionTexto, CopiaEnLaSegundaImpresora)
{
    prepararTrabajo();
    TGlobalC& g = GlobalC();
    g.ImprimirCopia = true;
    g.ImpresoraCopiaUsuario = QStringLiteral("oficina");
    g.ImprimirTexto(fteRep());
    ASSERT_EQ(llamadas(), (QStringList{QStringLiteral("-d EPSON_FX890 -t Documento Ledgora -o raw -"),
                                       QStringLiteral("-d OFICINA_LASER -t Documento Ledgora -o raw -")}));
    EXPECT_EQ(datos(1), kCrudo);
    EXPECT_FALSE(g.ImprimirCopia);

    // the prefix's copy printer wins; a failed copy abandons the action
    g.ImprimirCopia = true;
    g.ImpresoraCopiaPrefijo = QStringLiteral("MALA_TM20");
    EXPECT_THROW(g.ImprimirTexto(fteRep()), db::Abort);
    EXPECT_FALSE(g.ImprimirCopia);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Error, QString::fromUtf8("Advertencia de Impresión de la copia de la Factura. "
                                                                      "Verifique la conexión y el nombre de la Impresora: MALA_TM20")));
}

// Typed text reaches the printer as typed: a "\\027" in a name is four characters, not a control byte.
// A failed raw print changes no document: the open invoice keeps its e-invoice code.
TEST_F(ImpresionTexto, TextoTecleadoNoSeVuelveCodigoYUnaFallaNoCambiaDocumentos)
{
    TGlobalC& g = GlobalC();
    ASSERT_TRUE(g.AbrirArchivoReporte());
    g.ImprimirEnPosicion(0, 0, QStringLiteral("ACME \\027@ \\x1B"));
    g.CerrarArchivoTexto();
    QByteArray bytes;
    ASSERT_TRUE(impresion::decodificarRaw(g.gentextoRaw(fteRep()), bytes));
    EXPECT_EQ(bytes, QByteArray("ACME \\027@ \\x1B"));
    EXPECT_FALSE(bytes.contains('\x1B'));

    const QString kardex = testsupport::insertar(QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"),
                                                 {QStringLiteral("CODCOMP"), QStringLiteral("CUFE")},
                                                 {QStringLiteral("FV"), QStringLiteral("cufe-aceptado")});
    g.KardexIdVentaActual = [kardex] { return kardex; };
    g.PuertoTexto = QStringLiteral("MALA_TM20");
    EXPECT_THROW(g.genarchivoblk(fteRep()), db::Abort);
    EXPECT_EQ(testsupport::valor(QStringLiteral("SELECT CUFE FROM KARDEX WHERE KARDEXID = :P0"), {kardex}).toString(),
              QStringLiteral("cufe-aceptado"));
    g.KardexIdVentaActual = nullptr;
}

TEST_F(ImpresionTexto, ImpresionCrudaDirecta)
{
    TGlobalC& g = GlobalC();
    // escapes of 27, 'p', 0, 100, 250: the cash drawer pulse, on the current (default) printer
    EXPECT_TRUE(g.ImprimirRaw(QString(), QStringLiteral("\\x1Bp\\000\\100\\250")));
    // a bad escape ends the job there: what came before is sent
    EXPECT_FALSE(g.ImprimirRaw(QStringLiteral("EPSON"), QStringLiteral("AB\\12aC")));
    // names no command could read otherwise never reach lp
    EXPECT_FALSE(g.ImprimirRaw(QStringLiteral("\\\\servidor\\caja"), QStringLiteral("X")));
    EXPECT_EQ(llamadas(), (QStringList{QStringLiteral("-d OFICINA_LASER -t Documento Ledgora -o raw -"),
                                       QStringLiteral("-d EPSON_FX890 -t Documento Ledgora -o raw -")}));
    EXPECT_EQ(datos(0), QByteArray("\x1Bp\x00\x64\xFA", 5));
    EXPECT_EQ(datos(1), QByteArray("AB"));
}

TEST_F(ImpresionTexto, ConversionAArchivo)
{
    prepararTrabajo();
    TGlobalC& g = GlobalC();
    const QString salida = carpeta() + QStringLiteral("AB0001.txt");
    escribir(salida, "contenido viejo mas largo que todo");
    g.genarchivoTxt(fteRep(), salida);
    EXPECT_EQ(contenidoGlobalCImpresionTexto(salida), kConvertido);

    g.genarchivoTxt(carpeta() + QStringLiteral("no-existe.txt"), salida);
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("No se pudo Abrir el Archivo FteRep.txt")));
    EXPECT_EQ(g.gentextoRaw(carpeta() + QStringLiteral("no-existe.txt")), QString());
    g.genarchivoTxt(fteRep(), carpeta() + QStringLiteral("no/hay/carpeta.txt"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("No se pudo Crear el Archivo tempo.txt")));
}
