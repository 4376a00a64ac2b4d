// captura: screenshots of the program's forms for review (see docs/captura.md).
#include "app/ui/Captura.h"
#include "modules/Modules.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.contains(QLatin1String("--ayuda")) || args.contains(QLatin1String("-h"))) {
        std::fputs(app::usoCaptura().toUtf8().constData(), stdout);
        return 0;
    }
    if (args.size() < 2 || args.size() > 4) {
        std::fputs(app::usoCaptura().toUtf8().constData(), stderr);
        return 2;
    }
    QString carpeta = args.value(2);
    QTemporaryDir temporal;
    if (carpeta.isEmpty())
        carpeta = temporal.path();
    // work files of the forms stay beside the demo databases
    if (qEnvironmentVariableIsEmpty("CONTABLE_CARPETA_TRABAJO"))
        qputenv("CONTABLE_CARPETA_TRABAJO", QFile::encodeName(carpeta));
    QSize tamano(1024, 700);
    if (args.size() == 4) {
        const QStringList wh = args[3].split(QLatin1Char('x'));
        if (wh.size() == 2 && wh[0].toInt() > 0 && wh[1].toInt() > 0)
            tamano = QSize(wh[0].toInt(), wh[1].toInt());
    }
    modules::registrarTodo();
    return app::Captura(args[0].toLower(), QDir::current().absoluteFilePath(args[1]), carpeta, tamano);
}
