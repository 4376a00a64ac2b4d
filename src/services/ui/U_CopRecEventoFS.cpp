#include "services/ui/U_CopRecEventoFS.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Error.h"
#include "dialogs/Dialogs.h"
#include "services/U_GlobalC.h"
#include "services/ui/U_DialogosEventos.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace services {

namespace {

const QString kEvento = QStringLiteral("**EVENTO:");
const QString kMenu = QStringLiteral("**MENU**");
const QString kScripKvr = QStringLiteral("**SCRIPKVR**");
const QString kArchivoMenu = QStringLiteral("MENU.txt");
const QString kArchivoScripKvr = QStringLiteral("SCRIPKVR.txt");

bool esMarca(const QString& linea)
{
    return linea.contains(kEvento) || linea.contains(kMenu) || linea.contains(kScripKvr);
}

// A name read from a backup file goes into SCRIPTS and is run by name: it must fit the column and
// look like a name, not like a path or a control sequence.
bool nombreValido(const QString& nombre)
{
    if (nombre.size() > 20 || nombre.contains(QLatin1Char('/')) || nombre.contains(QLatin1Char('\\'))
        || nombre.contains(QStringLiteral("..")))
        return false;
    for (QChar c : nombre)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    return true;
}

void escribir(QFile& f, const QString& linea)
{
    const QByteArray bytes = linea.toUtf8() + "\r\n";
    if (f.write(bytes) != bytes.size())
        throw std::runtime_error(QStringLiteral("No se pudo escribir el archivo %1: %2")
                                     .arg(f.fileName(), f.errorString()).toStdString());
}

void abrir(QFile& f, QIODevice::OpenMode modo)
{
    if (!f.open(modo))
        throw std::runtime_error(QStringLiteral("No se pudo crear el archivo %1: %2")
                                     .arg(f.fileName(), f.errorString()).toStdString());
}

void cerrar(QFile& f)
{
    if (!f.flush())
        throw std::runtime_error(QStringLiteral("No se pudo escribir el archivo %1: %2")
                                     .arg(f.fileName(), f.errorString()).toStdString());
    f.close();
}

// The lines of a block without the separators that the copy puts around them: the line after the
// marker and the empty line that closes the block.
QStringList contenido(QStringList lineas, const QString& separador)
{
    if (!lineas.isEmpty() && lineas.first() == separador)
        lineas.removeFirst();
    if (!lineas.isEmpty() && lineas.last().isEmpty())
        lineas.removeLast();
    return lineas;
}

} // namespace

TCopRecEventoFS::TCopRecEventoFS(db::Database& db, QWidget* parent) : QDialog(parent), db_(db)
{
    setObjectName(QStringLiteral("TCopRecEventoFS"));
    setWindowTitle(QStringLiteral("Copia de Seguridad"));
    if (hasGlobalC()) {
        carpetaPrograma = GlobalC().CarpetaPrograma;
        archivoBD = GlobalC().RutaBD;
    }
    if (carpetaPrograma.isEmpty())
        carpetaPrograma = QDir::currentPath();

    auto* raiz = new QVBoxLayout(this);
    auto* opciones = new QHBoxLayout;
    copia_ = new QRadioButton(QStringLiteral("Harcer Copia"), this);
    copia_->setObjectName(QStringLiteral("RbCopia"));
    recuperar_ = new QRadioButton(QStringLiteral("Recuperar Copia"), this);
    recuperar_->setObjectName(QStringLiteral("RbRecuperar"));
    opciones->addWidget(copia_);
    opciones->addWidget(recuperar_);
    raiz->addLayout(opciones);

    grupoEvento_ = new QGroupBox(QStringLiteral("Recuperar Evento"), this);
    grupoEvento_->setObjectName(QStringLiteral("GbRecuperarEvento"));
    auto* ge = new QHBoxLayout(grupoEvento_);
    nombre_ = campoTexto(grupoEvento_, QStringLiteral("EdNombre"), 20);
    ge->addWidget(new QLabel(QStringLiteral("Nombre"), grupoEvento_));
    ge->addWidget(nombre_);
    raiz->addWidget(grupoEvento_);

    auto* grupoArchivo = new QGroupBox(QStringLiteral("Archivo Copia"), this);
    grupoArchivo->setObjectName(QStringLiteral("GbArchivoCopia"));
    auto* ga = new QHBoxLayout(grupoArchivo);
    ruta_ = campoTexto(grupoArchivo, QStringLiteral("EdRuta"));
    archivo_ = botonDialogo(grupoArchivo, QStringLiteral("BtnArchivo"), QStringLiteral("..."));
    ga->addWidget(new QLabel(QStringLiteral("Ruta"), grupoArchivo));
    ga->addWidget(ruta_);
    ga->addWidget(archivo_);
    raiz->addWidget(grupoArchivo);

    auto* aceptar = botonDialogo(this, QStringLiteral("BtnAceptar"), QStringLiteral("&Aceptar"));
    aceptar->setDefault(true);
    auto* cancelar = botonDialogo(this, QStringLiteral("BtnCancelar"), QStringLiteral("&Cancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    raiz->addLayout(botones);

    new TeclasEventos(this, {nombre_, ruta_}, aceptar);

    elegirArchivo = [this] {
        return QFileDialog::getOpenFileName(this, QStringLiteral("Abrir"), CarpetaInicial(), QStringLiteral("*.txt"));
    };
    connect(copia_, &QRadioButton::clicked, this, &TCopRecEventoFS::OpcionCopia);
    connect(recuperar_, &QRadioButton::clicked, this, &TCopRecEventoFS::OpcionRecuperar);
    connect(archivo_, &QPushButton::clicked, this, [this] {
        const QString ruta = elegirArchivo();
        if (!ruta.isEmpty())
            ruta_->setText(ruta);
    });
    connect(aceptar, &QPushButton::clicked, this, [this] {
        try {
            if (Aceptar())
                accept();
        } catch (const db::Abort&) {
            return;  // the handler has told the user
        } catch (const std::exception& e) {
            dialogs::current().error(QString::fromStdString(e.what()));
        }
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    OpcionCopia();
}

QString TCopRecEventoFS::NombreCopia(const QString& carpeta, const QString& archivoBD, const QDateTime& momento)
{
    // "servidor:ruta", a Windows path or a plain one: the file name is what follows the last separator
    QString base = archivoBD.mid(std::max({archivoBD.lastIndexOf(QLatin1Char('/')),
                                            archivoBD.lastIndexOf(QLatin1Char('\\')),
                                            archivoBD.lastIndexOf(QLatin1Char(':'))}) + 1);
    if (base.endsWith(QStringLiteral(".GDB"), Qt::CaseInsensitive))
        base.chop(4);
    return QDir(carpeta).filePath(QStringLiteral("Eventos-") + base + QLatin1Char('-')
                                  + momento.toString(QStringLiteral("yyyyMMdd-HHmm")) + QStringLiteral(".txt"));
}

QString TCopRecEventoFS::especifico(const QString& archivo) const
{
    return QDir(carpetaPrograma).filePath(QStringLiteral("Especificos/") + archivo);
}

void TCopRecEventoFS::OpcionCopia()
{
    copia_->setChecked(true);
    if (ruta_->text().isEmpty())
        ruta_->setText(NombreCopia(CarpetaInicial(), archivoBD, QDateTime::currentDateTime()));
    archivo_->hide();
    grupoEvento_->setEnabled(false);
}

void TCopRecEventoFS::OpcionRecuperar()
{
    recuperar_->setChecked(true);
    archivo_->show();
    grupoEvento_->setEnabled(true);
}

bool TCopRecEventoFS::Aceptar()
{
    const QString ruta = ruta_->text();
    if (recuperar_->isChecked()) {
        if (!QFileInfo(ruta).isFile()) {
            dialogs::current().warning(QStringLiteral("Archivo No Existe."));
            ruta_->setFocus();
            return false;
        }
        RecuperarCopia(ruta);
    } else {
        HacerCopia(ruta);
    }
    return true;
}

void TCopRecEventoFS::HacerCopia(const QString& ruta)
{
    std::vector<std::pair<QString, QString>> eventos;
    {
        db::Query q(&db_);
        q.setSql(QStringLiteral("SELECT NOMSCRIPT, CONSCRIPT FROM SCRIPTS"));
        q.open();
        for (; !q.eof(); q.next())
            eventos.emplace_back(q.field(0).asString(), q.field(1).asString());
    }
    QFile f(ruta);
    abrir(f, QIODevice::WriteOnly | QIODevice::Truncate);
    auto progreso = dialogs::current().progress(QStringLiteral("Realizando Copia..."), static_cast<int>(eventos.size()));
    for (const auto& [nombre, fuente] : eventos) {
        escribir(f, kEvento + nombre + QStringLiteral("**"));
        escribir(f, QStringLiteral(" "));
        for (const QString& linea : DividirLineas(fuente))
            escribir(f, linea);
        escribir(f, QString());
        progreso->step();
    }
    for (const auto& [marca, archivo] : {std::pair{kMenu, kArchivoMenu}, std::pair{kScripKvr, kArchivoScripKvr}}) {
        const QFileInfo info(especifico(archivo));
        if (!info.isFile() || info.size() == 0)
            continue;
        escribir(f, marca);
        escribir(f, QString());
        for (const QString& linea : LeerLineas(info.filePath()))
            escribir(f, linea);
        escribir(f, QString());
    }
    cerrar(f);
    progreso->finish();
    dialogs::current().information(QStringLiteral("Copia Realizada."));
}

void TCopRecEventoFS::RecuperarCopia(const QString& ruta)
{
    const QStringList lineas = LeerLineas(ruta);
    const auto total = lineas.size();
    auto progreso = dialogs::current().progress(QStringLiteral("Recuperando Copia..."), static_cast<int>(total));
    qsizetype i = 0;
    while (i < total && !esMarca(lineas[i]))
        ++i;
    while (i < total) {
        const QString marca = lineas[i];
        qsizetype fin = i + 1;
        if (marca.contains(kEvento)) {
            while (fin < total && !esMarca(lineas[fin]))
                ++fin;
            const qsizetype desde = marca.indexOf(kEvento) + kEvento.size();
            const qsizetype hasta = marca.indexOf(QStringLiteral("**"), desde);
            const QString nombre = marca.mid(desde, hasta < 0 ? -1 : hasta - desde);
            restaurarEvento(nombre, contenido(lineas.mid(i + 1, fin - i - 1), QStringLiteral(" ")));
        } else {
            // a section runs up to the next event or the other section; its own marker is content
            const bool menu = marca.contains(kMenu);
            const QString otra = menu ? kScripKvr : kMenu;
            while (fin < total && !lineas[fin].contains(kEvento) && !lineas[fin].contains(otra))
                ++fin;
            restaurarArchivo(menu ? kArchivoMenu : kArchivoScripKvr, contenido(lineas.mid(i + 1, fin - i - 1), QString()));
        }
        i = fin;
        progreso->setPosition(static_cast<int>(i));
    }
    progreso->finish();
    dialogs::current().information(QStringLiteral("Copia Recuperada con Exito."));
}

void TCopRecEventoFS::restaurarEvento(const QString& nombre, const QStringList& lineas)
{
    if (nombre.isEmpty())
        return;
    if (!nombreValido(nombre)) {
        dialogs::current().warning(QStringLiteral("Nombre de evento no válido en la copia: ") + nombre);
        return;
    }
    const QString filtro = nombre_->text().trimmed();
    if (!filtro.isEmpty() && filtro.compare(nombre, Qt::CaseInsensitive) != 0)
        return;
    // names are unique in capitals: an existing row is replaced whatever its letter case
    db::Query q(&db_);
    q.setSql(QStringLiteral("SELECT NOMSCRIPT FROM SCRIPTS WHERE UPPER(NOMSCRIPT) = :N"));
    q.setParam(QStringLiteral("N"), nombre.toUpper());
    q.open();
    const bool existe = !q.eof();
    q.close();
    if (existe) {
        if (!dialogs::current().confirm(QStringLiteral("El evento ") + nombre + QStringLiteral(" Ya Existe. Desea reemplazarlo?")))
            return;
    } else {
        db_.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT) VALUES (?)"), {nombre});
    }
    db_.execute(QStringLiteral("UPDATE SCRIPTS SET CONSCRIPT = ? WHERE UPPER(NOMSCRIPT) = ?"),
                {lineas.join(QLatin1Char('\n')), nombre.toUpper()});
}

void TCopRecEventoFS::restaurarArchivo(const QString& archivo, const QStringList& lineas)
{
    // the two target names are fixed: nothing read from the copy takes part in a path
    const QString destino = especifico(archivo);
    if (!QDir().mkpath(QFileInfo(destino).absolutePath()))
        throw std::runtime_error(QStringLiteral("No se pudo crear la carpeta %1").arg(QFileInfo(destino).absolutePath()).toStdString());
    QFile f(destino);
    const bool existe = f.exists();
    abrir(f, existe ? QIODevice::WriteOnly | QIODevice::Append : QIODevice::WriteOnly);
    if (existe)
        escribir(f, QString());
    for (const QString& linea : lineas)
        escribir(f, linea);
    cerrar(f);
}

} // namespace services
