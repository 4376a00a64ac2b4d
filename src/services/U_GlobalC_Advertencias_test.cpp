#include "services/U_GlobalC.h"

#include "dialogs/Warnings.h"
#include "services/U_ImpresionTexto.h"
#include "support/AppFixture.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using dialogs::Kind;

namespace {

// Another run of the program writing that file: it holds the file's lock.
class OtraEjecucion {
public:
    explicit OtraEjecucion(const QString& ruta)
        : fd_(::open(QFile::encodeName(ruta).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644))
    {
        EXPECT_GE(fd_, 0);
        EXPECT_EQ(::flock(fd_, LOCK_EX | LOCK_NB), 0);
        EXPECT_EQ(::write(fd_, "otra\n", 5), 5);
    }
    ~OtraEjecucion() { ::close(fd_); }
    OtraEjecucion(const OtraEjecucion&) = delete;
    OtraEjecucion& operator=(const OtraEjecucion&) = delete;

private:
    int fd_;
};

QByteArray contenido(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sin archivo>");
}

class Advertencias : public testsupport::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        GlobalC().RutaUsuario = carpeta();
        GlobalC().ArchivoAdvertencias = QStringLiteral("advertencias.log");
    }
    QString carpeta() const { return workFolder() + QLatin1Char('/'); }
};

} // namespace

TEST_F(Advertencias, ArchivoNuevoRecibeLasLineasYSeMuestraAlFinal)
{
    TGlobalC& g = GlobalC();
    const QString ruta = carpeta() + QStringLiteral("advertencias.log");
    {
        QFile viejo(ruta);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("de una corrida anterior\n");
    }
    g.HayAdvertencias = false;
    ASSERT_TRUE(g.AbrirArchivoAdvertencias());
    EXPECT_EQ(g.ArchivoTexto, ruta);
    EXPECT_EQ(contenido(ruta), QByteArray());
    g.EscribirAdvertencia(QStringLiteral("Advertencia en Documento CG 01 15: Cuenta inexistente"));
    g.EscribirAdvertencia(QString::fromUtf8("Advertencia en Documento CG 01 16: Año cerrado"));
    EXPECT_TRUE(g.HayAdvertencias);
    g.MostrarAdvertencias();
    EXPECT_FALSE(g.ArchivoTextoAbierto());
    EXPECT_EQ(contenido(ruta), QByteArray("Advertencia en Documento CG 01 15: Cuenta inexistente\n"
                                          "Advertencia en Documento CG 01 16: A\xC3\xB1o cerrado\n"));
    EXPECT_TRUE(dialogs().shownExactly(Kind::WarningsFile, ruta));
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(Advertencias, ArchivoRetenidoPasaAlNumeradoYElNombreSeQuedaEnLaCorrida)
{
    TGlobalC& g = GlobalC();
    {
        OtraEjecucion otra(carpeta() + QStringLiteral("advertencias.log"));
        ASSERT_TRUE(g.AbrirArchivoAdvertencias());
        EXPECT_EQ(g.ArchivoAdvertencias, QStringLiteral("advertencias0.log"));
        g.EscribirAdvertencia(QStringLiteral("primera"));
        g.MostrarAdvertencias();
    }
    // the other run has let go of the file; this run keeps its numbered name
    EXPECT_EQ(contenido(carpeta() + QStringLiteral("advertencias.log")), QByteArray("otra\n"));
    ASSERT_TRUE(g.AbrirArchivoAdvertencias());
    EXPECT_EQ(g.ArchivoTexto, carpeta() + QStringLiteral("advertencias0.log"));
    g.EscribirAdvertencia(QStringLiteral("segunda"));
    EXPECT_EQ(contenido(carpeta() + QStringLiteral("advertencias0.log")), QByteArray("segunda\n"));

    // a numbered name that is held moves on to the next number, never back
    g.CerrarArchivoTexto();
    g.ArchivoAdvertencias = QStringLiteral("advertencias3.log");
    OtraEjecucion tres(carpeta() + QStringLiteral("advertencias3.log"));
    ASSERT_TRUE(g.AbrirArchivoAdvertencias());
    EXPECT_EQ(g.ArchivoAdvertencias, QStringLiteral("advertencias4.log"));
    EXPECT_TRUE(dialogs().noMessages());
}

TEST_F(Advertencias, OnceNumeradosRetenidosNoDejanEmpezar)
{
    TGlobalC& g = GlobalC();
    std::vector<std::unique_ptr<OtraEjecucion>> otras;
    otras.push_back(std::make_unique<OtraEjecucion>(carpeta() + QStringLiteral("advertencias.log")));
    for (int n = 0; n <= 10; ++n)
        otras.push_back(std::make_unique<OtraEjecucion>(carpeta() + QStringLiteral("advertencias%1.log").arg(n)));
    EXPECT_FALSE(g.AbrirArchivoAdvertencias());
    EXPECT_FALSE(g.ArchivoTextoAbierto());
    EXPECT_EQ(g.ArchivoAdvertencias, QStringLiteral("advertencias10.log"));
    EXPECT_TRUE(dialogs().shownExactly(
        Kind::Error, QStringLiteral("No se puede Crear el Archivo ") + carpeta()
                         + QString::fromUtf8("advertencias10.log\nVerifique que no se esté procesando otro reporte \n"
                                             "o Intente borrar el Archivo de Advertencias.log por Explorador de Windows")));
    // nobody's file was emptied
    for (int n = 0; n <= 10; ++n)
        EXPECT_EQ(contenido(carpeta() + QStringLiteral("advertencias%1.log").arg(n)), QByteArray("otra\n")) << n;
}

TEST_F(Advertencias, AbrirlasTerminaElArchivoDeTrabajoDeImpresion)
{
    TGlobalC& g = GlobalC();
    const QString fteRep = carpeta() + QStringLiteral("FteRep.txt");
    ASSERT_TRUE(g.AbrirArchivoReporte());
    g.ImprimirEnPosicion(0, 0, QStringLiteral("Reporte"));
    EXPECT_TRUE(impresion::archivoRetenido(fteRep));

    ASSERT_TRUE(g.AbrirArchivoAdvertencias());
    EXPECT_FALSE(impresion::archivoRetenido(fteRep));
    g.ImprimirEnPosicion(1, 0, QStringLiteral("va a la salida abierta"));
    EXPECT_EQ(contenido(fteRep), QByteArray("0,0,\"Reporte\"\n"));
    EXPECT_EQ(contenido(carpeta() + QStringLiteral("advertencias.log")), QByteArray("1,0,\"va a la salida abierta\"\n"));

    g.CerrarArchivoTexto();
    EXPECT_THROW(g.ImprimirLinea(QStringLiteral("sin archivo")), impresion::ErrorEntradaSalida);
}

TEST_F(Advertencias, CanalDeLaRazonSegunElModo)
{
    TGlobalC& g = GlobalC();
    ASSERT_TRUE(g.AbrirArchivoAdvertencias());

    g.ModoDesatendido = true;
    g.ComunicarRazon(QStringLiteral("Primera."), false);
    g.ComunicarRazon(QStringLiteral("Segunda."), true);
    EXPECT_EQ(g.MensajesDesatendido, QStringLiteral("Primera.Segunda."));
    EXPECT_FALSE(g.HayAdvertencias);

    g.ModoDesatendido = false;
    g.ComunicarRazon(QStringLiteral("En lote"), false);
    EXPECT_TRUE(g.HayAdvertencias);
    g.ComunicarRazon(QStringLiteral("En pantalla"), true);

    EXPECT_EQ(dialogs::warnings().lines(), QStringList{QStringLiteral("En lote")});
    EXPECT_TRUE(dialogs().shownExactly(Kind::Warning, QStringLiteral("En pantalla")));
    EXPECT_EQ(dialogs().messages().size(), 1u);
}

TEST_F(Advertencias, ModoVentanaLlevaLasLineasALaVentana)
{
    TGlobalC& g = GlobalC();
    QStringList memo;
    int mostrada = 0;
    g.AgregarLineaVentanaAdvertencias = [&memo](const QString& l) { memo << l; };
    g.MostrarVentanaAdvertencias = [&mostrada] { ++mostrada; };
    ASSERT_TRUE(g.AbrirArchivoAdvertencias());
    g.AdvertenciasEnVentana = true;
    g.EscribirAdvertencia(QStringLiteral("a la ventana"));
    EXPECT_TRUE(g.HayAdvertencias);
    g.MostrarAdvertencias();
    EXPECT_EQ(memo, QStringList{QStringLiteral("a la ventana")});
    EXPECT_EQ(mostrada, 1);
    EXPECT_FALSE(g.AdvertenciasEnVentana);
    EXPECT_EQ(contenido(carpeta() + QStringLiteral("advertencias.log")), QByteArray());
    EXPECT_TRUE(dialogs().messages().empty());
}
