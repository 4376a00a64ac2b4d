#include "app/ui/Captura.h"

#include "app/KVR_SaldosTercero.h"
#include "app/Startup.h"
#include "app/ui/KVR_MaestraCLX.h"
#include "app/ui/StartupForms.h"
#include "app/ui/U_EnlaceServicios.h"
#include "app/ui/U_LogBackupRestore.h"
#include "app/ui/U_PrincipalC.h"
#include "app/ui/U_SaldoCta.h"
#include "app/ui/U_SelEmpresaSig.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/HeadlessDialogs.h"
#include "dialogs/Warnings.h"
#include "schema/Demo.h"
#include "schema/Schema.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace app {

namespace {

struct Forma {
    const char* nombre;
    const char* descripcion;
};

const Forma kFormas[] = {
    {"login", "ingreso del usuario (TPassword)"},
    {"sucper", "elección de sucursal y periodo (TfrmSucPer)"},
    {"empresa", "selección de empresa (TSelEmpresaSig)"},
    {"principal", "forma principal con el menú del módulo activo (TPrincipalC)"},
    {"maestra", "forma maestra de sucursales sobre la forma base (TfrmMaestra)"},
    {"saldocta", "saldo de la cuenta por periodo (TSaldoCta)"},
    {"backup", "registro de la copia de seguridad por el servicio (TLogBackupRestore)"},
};

void decir(const QString& texto)
{
    std::fputs((texto + QLatin1Char('\n')).toUtf8().constData(), stderr);
}

void asentar(QWidget* w)
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    w->repaint();
}

bool guardar(QWidget* w, const QString& png)
{
    asentar(w);
    return w->grab().save(png, "PNG");
}

// The start as the program runs it, answering the login and the branch and period itself and
// taking the picture where the form asked for shows.
class FormasCaptura : public StartupForms {
public:
    FormasCaptura(QString forma, QString png, QSize tamano)
        : forma_(std::move(forma)), png_(std::move(png)), tamano_(tamano)
    {
    }

    bool guardado = false;

    void login() override
    {
        QTimer::singleShot(0, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w)
                return;
            if (auto* usuario = w->findChild<QLineEdit*>(QStringLiteral("EdUsuario")))
                usuario->setText(QStringLiteral("ADMIN"));
            if (forma_ == QLatin1String("login"))
                guardado = guardar(w, png_);
            if (auto* b = w->findChild<QPushButton*>(QStringLiteral("BtnAceptar")))
                b->click();
        });
        StartupForms::login();
    }

    bool branchAndPeriod(bool show) override
    {
        if (show)
            QTimer::singleShot(0, [this] {
                QWidget* w = QApplication::activeModalWidget();
                if (!w)
                    return;
                if (forma_ == QLatin1String("sucper"))
                    guardado = guardar(w, png_);
                if (auto* b = w->findChild<QPushButton*>(QStringLiteral("BtnAceptar")))
                    b->click();
            });
        return StartupForms::branchAndPeriod(show);
    }

    int runEventLoop() override
    {
        TPrincipalC* p = principal();
        if (!p)
            return 1;
        p->show();
        asentar(p);
        // after showing: the platform fits a new window into its screen first
        p->resize(tamano_);
        asentar(p);
        if (forma_ == QLatin1String("principal"))
            guardado = guardar(p, png_);
        else if (forma_ == QLatin1String("empresa"))
            guardado = empresa();
        else if (forma_ == QLatin1String("maestra"))
            guardado = maestra();
        else if (forma_ == QLatin1String("saldocta"))
            guardado = saldoCta();
        else if (forma_ == QLatin1String("backup"))
            guardado = backup();
        return 0;
    }

private:
    bool empresa()
    {
        QPointer<TSelEmpresaSig> f = new TSelEmpresaSig;
        f->show();
        const bool ok = guardar(f, png_);
        if (f)
            f->close();
        return ok;
    }

    bool maestra()
    {
        TfrmMaestra f;
        f.setWindowTitle(QStringLiteral("Sucursales"));
        db::DataSet& ds = DatosC().TSucursal;
        if (!ds.isActive())
            ds.open();
        f.cboxBuscar()->addItems({QStringLiteral("Código"), QStringLiteral("Nombre")});
        f.enlazar(&ds, QStringLiteral("CODSUC"));
        f.resize(tamano_);
        f.show();
        const bool ok = guardar(&f, png_);
        f.close();
        return ok;
    }

    bool saldoCta()
    {
        // the first account that manages third parties, for the first third party
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT FIRST 1 PUCID, CODIGO, NOMBRE FROM PLANCUENTAS WHERE MANEJATERC = \"S\" ORDER BY CODIGO"));
        q.open();
        const int pucid = q.eof() ? 0 : q.field(0).asInteger();
        const QString codigo = q.eof() ? QString() : q.field(1).asString();
        const QString nombre = q.eof() ? QString() : q.field(2).asString();
        q.close();
        q.setSql(QStringLiteral("SELECT FIRST 1 TERID FROM TERCEROS ORDER BY TERID"));
        q.open();
        const int terid = q.eof() ? 0 : q.field(0).asInteger();
        q.close();
        TGlobalC& g = GlobalC();
        CargarSaldosCuentaTercero(DatosC().QSalCtaSuc, DatosC().BDActual, pucid, g.AnoFiscal, terid, g.SucursalActual);
        CargarSaldosCuentaTercero(DatosC().QSalCtaTot, DatosC().BDActual, pucid, g.AnoFiscal, terid, std::nullopt);
        TSaldoCta f;
        f.PUCID = QString::number(pucid);
        f.CODIGO = codigo;
        f.lblCodCta()->setText(codigo);
        f.lbNomCta()->setText(nombre);
        f.usarEtiquetas(true);
        f.show();
        const bool ok = guardar(&f, png_);
        f.close();
        return ok;
    }

    bool backup()
    {
        // a real backup of the demo company into the demo folder
        TGlobalC& g = GlobalC();
        g.BDCopia = DatosC().BDActual.params().database;
        g.ArchivoCopia = QFileInfo(g.RutaBD).absoluteDir().filePath(QStringLiteral("Copia Aut. captura.GBK"));
        TLogBackupRestore f;
        f.show();
        f.Backup();
        const bool ok = guardar(&f, png_);
        f.hide();
        QFile::remove(g.ArchivoCopia);
        return ok;
    }

    QString forma_;
    QString png_;
    QSize tamano_;
};

} // namespace

QStringList formasCaptura()
{
    QStringList r;
    for (const Forma& f : kFormas)
        r << QLatin1String(f.nombre);
    return r;
}

QString usoCaptura()
{
    QString s = QStringLiteral(
        "Uso: captura <forma> <archivo.png> [carpeta-demo] [ANCHOxALTO]\n\n"
        "Abre la forma indicada sobre la empresa de demostración, sin pantalla, y la guarda como imagen PNG.\n"
        "La empresa de demostración se crea en carpeta-demo (o en una carpeta temporal) y se reutiliza si ya existe.\n"
        "ANCHOxALTO es el tamaño de la forma principal y de las maestras (predeterminado 1024x700).\n\n"
        "Formas:\n");
    for (const Forma& f : kFormas)
        s += QStringLiteral("  %1  %2\n").arg(QString::fromLatin1(f.nombre).leftJustified(10), QString::fromUtf8(f.descripcion));
    s += QStringLiteral("\nEjemplo: captura principal principal.png /tmp/demo 1280x800\n");
    return s;
}

int Captura(const QString& forma, const QString& png, const QString& carpeta, QSize tamano)
{
    if (!formasCaptura().contains(forma)) {
        decir(QStringLiteral("Forma desconocida: ") + forma + QStringLiteral("\n\n") + usoCaptura());
        return 2;
    }
    // messages of the start go to stderr; questions get No
    dialogs::HeadlessDialogs mensajes;
    dialogs::ScopedDialogs instalados(mensajes);
    dialogs::warnings().setFolder(carpeta);
    int rc = 1;
    bool guardado = false;
    try {
        QDir().mkpath(carpeta);
        const schema::DemoPaths demo = schema::ensureDemo(carpeta);
        QFile version(QDir(demo.dir).filePath(QStringLiteral("TABLASKVR.inf")));
        if (!version.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)
            || version.write(QStringLiteral("VERSION=%1\n").arg(schema::databaseVersion()).toUtf8()) < 0)
            throw db::Error(QStringLiteral("No se pudo escribir ") + version.fileName());
        version.close();
        services::createSharedModules();
        GlobalC().CarpetaPrograma = demo.dir;
        GlobalC().ClaveBD = qEnvironmentVariable("CONTABLE_CLAVE_BD");
        enlazarServicios();
        {
            FormasCaptura formas(forma, png, tamano);
            rc = ProgramMain(parseStartArgs({}), formas);
            guardado = formas.guardado;
        }
    } catch (const db::Error& e) {
        decir(e.message());
        rc = 1;
    } catch (const std::exception& e) {
        decir(QString::fromUtf8(e.what()));
        rc = 1;
    }
    services::destroySharedModules();
    dialogs::warnings().setFolder(QString());
    if (!guardado) {
        decir(QStringLiteral("No se pudo capturar la forma ") + forma + QStringLiteral(" en ") + png);
        return 1;
    }
    return rc == 0 ? 0 : 1;
}

} // namespace app
