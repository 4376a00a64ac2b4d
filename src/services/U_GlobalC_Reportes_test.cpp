#include "services/ReporteGlobal.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "support/ServicesFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using dialogs::Kind;

namespace {

struct Contador : report::Presenter {
    int vistas = 0, impresiones = 0;
    bool conDialogo = true;
    void preview(const report::PreparedReport&, const report::PreviewOptions&) override { ++vistas; }
    void print(const report::PreparedReport&, const report::PrintOptions& o) override
    {
        ++impresiones;
        conDialogo = o.showDialog;
    }
};

class CargarReporte : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        GlobalC().CarpetaPrograma = programa_.path();
        // A template of the program's folder that asks the module for a variable.
        QFile f(QDir(programa_.path()).filePath(QStringLiteral("RepF_Prueba.fr3")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<contable-report version=\"1\" name=\"Prueba\">\n"
                "  <page size=\"Letter\" orientation=\"portrait\" left=\"10\" top=\"10\" right=\"10\" bottom=\"10\"/>\n"
                "  <band type=\"PageHeader\" name=\"Cabecera\" height=\"10\">\n"
                "    <text x=\"0\" y=\"0\" width=\"140\" height=\"6\">[vnomemp]</text>\n"
                "  </band>\n"
                "</contable-report>\n");
    }
    QTemporaryDir programa_;
    Contador contador_;
    report::ScopedPresenter presenter_{&contador_};
};

} // namespace

TEST_F(CargarReporte, PreviewsOrPrintsStraightAwayAndAMissingTemplateEndsTheAction)
{
    report::Report r;
    GlobalC().cargarreporte(QStringLiteral("RepF_Prueba.fr3"), r);
    EXPECT_EQ(contador_.vistas, 1);
    EXPECT_EQ(contador_.impresiones, 0);

    setSetting(QStringLiteral("GFVIMPDIRECTA"), QStringLiteral("S"));
    report::Report directo;
    GlobalC().cargarreporte(QStringLiteral("RepF_Prueba.fr3"), directo);
    EXPECT_EQ(contador_.impresiones, 1);
    EXPECT_FALSE(contador_.conDialogo);
    EXPECT_TRUE(dialogs().noMessages()) << dialogs().dump().toStdString();

    report::Report falta;
    EXPECT_THROW(GlobalC().cargarreporte(QStringLiteral("RepF_NoExiste.fr3"), falta), db::Abort);
    EXPECT_EQ(dialogs().texts(Kind::Warning), QStringList{QStringLiteral("No se encuentra el archivo RepF_NoExiste.fr3")});
    EXPECT_EQ(contador_.vistas + contador_.impresiones, 2);
}

TEST_F(CargarReporte, WorkFolderIsCreatedOrAssignedWithItsWarning)
{
    TGlobalC& g = GlobalC();
    g.NombreUsuario = QStringLiteral("ANA");
    QTemporaryDir raiz;

    // An existing folder: nothing to say.
    setSetting(QStringLiteral("GRUTAUSUANA"), raiz.path());
    EXPECT_TRUE(g.VerificarCarpetaTemporal());
    EXPECT_TRUE(dialogs().noMessages());

    // A configured folder that is not there yet is created.
    const QString nueva = QDir(raiz.path()).filePath(QStringLiteral("ana/trabajo"));
    setSetting(QStringLiteral("GRUTAUSUANA"), nueva);
    EXPECT_TRUE(g.VerificarCarpetaTemporal());
    EXPECT_TRUE(QDir(nueva).exists());
    EXPECT_EQ(dialogs().texts(Kind::Warning),
              QStringList{QStringLiteral("Se Creo La carpeta\n") + nueva + QStringLiteral("\n Para el Usuario: ANA")});
    EXPECT_EQ(g.RutaUsuario, nueva);
}
