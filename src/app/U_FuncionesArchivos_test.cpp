#include "app/KVR_Libreria.h"
#include "app/U_FuncionesLib.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "support/ServicesFixture.h"

#include "db/Query.h"

#include <QDir>
#include <QFile>

namespace {

class FuncionesArchivos : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        app::InstalarFuncionesLib(GlobalC().FuncionesScript());
        app::ElegirArchivoScript() = [this](bool guardar, const QString& titulo, const QString& filtro) {
            pedidos << QStringLiteral("%1|%2|%3").arg(guardar ? QStringLiteral("G") : QStringLiteral("A"), titulo, filtro);
            return elegidos.isEmpty() ? QString() : elegidos.takeFirst();
        };
        app::TLib::Hooks h = app::Lib().hooks();
        antes_ = h;
        h.lanzar = [this](const QString& archivo, const QStringList& args, const QString&) {
            lanzados << archivo + QLatin1Char(' ') + args.join(QLatin1Char(' '));
            return true;
        };
        app::Lib().setHooks(h);
    }
    void TearDown() override
    {
        app::ElegirArchivoScript() = nullptr;
        app::Lib().setHooks(antes_);
        ServicesFixture::TearDown();
    }
    bool correr(const QString& cuerpo)
    {
        db::Database& bd = DatosC().BDActual;
        bd.execute(QStringLiteral("DELETE FROM SCRIPTS WHERE NOMSCRIPT = 'ARCHIVOS'"));
        bd.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES ('ARCHIVOS', 'prueba', ?)"),
                   {QStringLiteral("begin\n") + cuerpo + QStringLiteral("\nend.")});
        return GlobalC().EjecutarEvento(QStringLiteral("ARCHIVOS"));
    }
    QString escribir(const QString& nombre, const QByteArray& datos)
    {
        const QString ruta = dir() + QLatin1Char('/') + nombre;
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        f.write(datos);
        return ruta;
    }

    QStringList pedidos, elegidos, lanzados;
    app::TLib::Hooks antes_;
};

TEST_F(FuncionesArchivos, ArchivosDeLaTablaDeImagenes)
{
    db::Database& bd = DatosC().BDActual;
    bd.execute(QStringLiteral("INSERT INTO IMAGEN (IMAGENID, NOMBRE, EXTENSION) VALUES (5, 'FOTO', '.pdf')"));
    const QByteArray datos("%PDF-1.4\0binario\xff", 17);
    elegidos << escribir(QStringLiteral("otro.txt"), "texto") << escribir(QStringLiteral("Factura.pdf"), datos)
             << dir() + QStringLiteral("/salida.pdf") << dir() + QStringLiteral("/ruta.jpg");
    ASSERT_TRUE(correr(QStringLiteral(
        "KVR_GE_GrabaParam(1, KVR_GE_CargarArchivo('Cargar', 'Documentos|*.pdf;*.jpg'));\n"
        "KVR_GE_GrabaParam(2, KVR_GE_CargarArchivo('Cargar', 'Documentos|*.pdf'));\n"
        "KVR_GE_GuardarArchivoEnBD('5');\n"
        "KVR_GE_GuardarArchivoEnDisco('5');\n"
        "KVR_GE_GrabaParam(3, KVR_GE_AbrirRuta('Ruta', ''));")));
    EXPECT_EQ(GlobalC().ParametroEvento1, QString());  // a text file is refused
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Warning, QStringLiteral("Formato de archivo no valido")));
    EXPECT_EQ(GlobalC().ParametroEvento2, QStringLiteral("FACTURA.PDF"));
    EXPECT_EQ(GlobalC().ParametroEvento3, (dir() + QStringLiteral("/ruta.jpg")).toUpper());
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT ARCHIVO FROM IMAGEN WHERE IMAGENID = 5"));
    q.open();
    EXPECT_EQ(q.field(0).asBytes(), datos);
    q.close();
    QFile salida(dir() + QStringLiteral("/salida.pdf"));
    ASSERT_TRUE(salida.open(QIODevice::ReadOnly));
    EXPECT_EQ(salida.readAll(), datos);
    EXPECT_TRUE(pedidos.contains(QStringLiteral("G|Exportar Archivo|Extension (*.pdf)")));
    ASSERT_EQ(lanzados.size(), 1);
    EXPECT_TRUE(lanzados[0].contains(QStringLiteral("salida.pdf"))) << lanzados[0].toStdString();

    // a QR image of any text, in the folder of the document images
    const QString qr = QDir::temp().filePath(QStringLiteral("tempo/QRSCRIPTPRUEBA.bmp"));
    QFile::remove(qr);
    ASSERT_TRUE(correr(QStringLiteral("KVR_GE_QR('QRSCRIPTPRUEBA', 'https://ejemplo.co/?f=1');")));
    EXPECT_TRUE(QFile::exists(qr));
    QFile::remove(qr);

    // unattended: no file is chosen and nothing changes
    app::ElegirArchivoScript() = nullptr;
    ASSERT_TRUE(correr(QStringLiteral("KVR_GE_GrabaParam(1, KVR_GE_CargarArchivo('Cargar', '') + 'X');")));
    EXPECT_EQ(GlobalC().ParametroEvento1, QStringLiteral("X"));
}

} // namespace
