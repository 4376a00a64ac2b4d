#include "services/ui/U_EditorEventos.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_FuncionesScript.h"
#include "services/ui/U_CopRecEventoFS.h"
#include "services/ui/U_DialogosEventos.h"
#include "services/ui/U_EliminarEvento.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QSyntaxHighlighter>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace services {

namespace {

class Resaltador : public QSyntaxHighlighter {
public:
    explicit Resaltador(QTextDocument* doc) : QSyntaxHighlighter(doc)
    {
        palabra_.setForeground(Qt::red);
        palabra_.setFontWeight(QFont::Bold);
        comentario_.setForeground(Qt::darkCyan);
        comentario_.setFontItalic(true);
        texto_.setForeground(Qt::blue);
        otro_.setForeground(Qt::darkGreen);
    }

protected:
    void highlightBlock(const QString& t) override
    {
        static const QRegularExpression palabras(QStringLiteral(
            "\\b(and|array|begin|break|case|const|continue|div|do|downto|else|end|except|exit|finally|for|"
            "function|if|in|mod|nil|not|of|on|or|procedure|program|raise|repeat|shl|shr|then|to|try|until|"
            "uses|var|while|xor)\\b"), QRegularExpression::CaseInsensitiveOption);
        setFormat(0, static_cast<int>(t.size()), otro_);
        for (auto it = palabras.globalMatch(t); it.hasNext();) {
            const auto m = it.next();
            setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), palabra_);
        }
        static const QRegularExpression textos(QStringLiteral("'[^']*'?"));
        for (auto it = textos.globalMatch(t); it.hasNext();) {
            const auto m = it.next();
            setFormat(static_cast<int>(m.capturedStart()), static_cast<int>(m.capturedLength()), texto_);
        }
        // { } and (* *) may span lines: block state 1 and 2 carry them over
        setCurrentBlockState(0);
        qsizetype i = 0;
        int estado = previousBlockState() > 0 ? previousBlockState() : 0;
        while (i < t.size()) {
            qsizetype inicio = i;
            if (estado == 0) {
                const qsizetype a = t.indexOf(QLatin1Char('{'), i), b = t.indexOf(QStringLiteral("(*"), i), c = t.indexOf(QStringLiteral("//"), i);
                qsizetype menor = -1;
                for (qsizetype p : {a, b, c})
                    if (p >= 0 && (menor < 0 || p < menor))
                        menor = p;
                if (menor < 0)
                    break;
                if (menor == c) {
                    setFormat(static_cast<int>(c), static_cast<int>(t.size() - c), comentario_);
                    break;
                }
                estado = menor == a ? 1 : 2;
                inicio = menor;
                i = menor + (estado == 1 ? 1 : 2);
            }
            const qsizetype fin = estado == 1 ? t.indexOf(QLatin1Char('}'), i) : t.indexOf(QStringLiteral("*)"), i);
            if (fin < 0) {
                setFormat(static_cast<int>(inicio), static_cast<int>(t.size() - inicio), comentario_);
                setCurrentBlockState(estado);
                return;
            }
            const qsizetype hasta = fin + (estado == 1 ? 1 : 2);
            setFormat(static_cast<int>(inicio), static_cast<int>(hasta - inicio), comentario_);
            i = hasta;
            estado = 0;
        }
    }

private:
    QTextCharFormat palabra_, comentario_, texto_, otro_;
};

// The script memo with its gutter of line numbers.
class MemoScript : public QPlainTextEdit {
public:
    explicit MemoScript(QWidget* parent) : QPlainTextEdit(parent), gutter_(new Gutter(this))
    {
        connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { ajustarMargen(); });
        connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& r, int dy) {
            if (dy)
                gutter_->scroll(0, dy);
            else
                gutter_->update(0, r.y(), gutter_->width(), r.height());
        });
        ajustarMargen();
    }

    int anchoGutter() const
    {
        const int cifras = static_cast<int>(QString::number(std::max(1, blockCount())).size());
        return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * std::max(3, cifras);
    }

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QPlainTextEdit::resizeEvent(e);
        const QRect r = contentsRect();
        gutter_->setGeometry(r.left(), r.top(), anchoGutter(), r.height());
    }

private:
    class Gutter : public QWidget {
    public:
        explicit Gutter(MemoScript* memo) : QWidget(memo), memo_(memo) { setObjectName(QStringLiteral("Gutter")); }
        QSize sizeHint() const override { return {memo_->anchoGutter(), 0}; }

    protected:
        void paintEvent(QPaintEvent* e) override { memo_->pintarGutter(e->rect()); }

    private:
        MemoScript* memo_;
    };

    void ajustarMargen() { setViewportMargins(anchoGutter(), 0, 0, 0); }

    void pintarGutter(const QRect& zona)
    {
        QPainter p(gutter_);
        p.fillRect(zona, palette().window());
        p.setPen(palette().color(QPalette::PlaceholderText));
        QTextBlock bloque = firstVisibleBlock();
        int arriba = qRound(blockBoundingGeometry(bloque).translated(contentOffset()).top());
        while (bloque.isValid() && arriba <= zona.bottom()) {
            const int alto = qRound(blockBoundingRect(bloque).height());
            if (bloque.isVisible() && arriba + alto >= zona.top())
                p.drawText(0, arriba, gutter_->width() - 4, fontMetrics().height(), Qt::AlignRight,
                           QString::number(bloque.blockNumber() + 1));
            bloque = bloque.next();
            arriba += alto;
        }
    }

    Gutter* gutter_;
};

QPushButton* boton(QHBoxLayout* barra, QWidget* padre, const QString& nombre, const QString& texto)
{
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    barra->addWidget(b);
    return b;
}

} // namespace

TEditorEventos::TEditorEventos(TFuncionesScript& funciones, db::Database& baseEmpresa, QWidget* parent)
    : QWidget(parent), funciones_(funciones), db_(baseEmpresa)
{
    setObjectName(QStringLiteral("TEditorEventos"));
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    connect(boton(barra, this, QStringLiteral("BtnNuevo"), QStringLiteral("&Nuevo")), &QPushButton::clicked, this, &TEditorEventos::nuevo);
    connect(boton(barra, this, QStringLiteral("BtnAbrir"), QStringLiteral("&Abrir")), &QPushButton::clicked, this, &TEditorEventos::abrirDialogo);
    connect(boton(barra, this, QStringLiteral("BtnGuardar"), QStringLiteral("&Guardar")), &QPushButton::clicked, this, &TEditorEventos::guardar);
    auto* como = boton(barra, this, QStringLiteral("BtnGuardarComo"), QStringLiteral("G. C&omo"));
    como->setToolTip(QStringLiteral("Guardar Como..."));
    connect(como, &QPushButton::clicked, this, &TEditorEventos::guardarComoDialogo);
    connect(boton(barra, this, QStringLiteral("BtnEjecutar"), QStringLiteral("&Ejecutar")), &QPushButton::clicked, this, [this] { ejecutar(false); });
    connect(boton(barra, this, QStringLiteral("BtnPasoAPaso"), QStringLiteral("&Paso a Paso")), &QPushButton::clicked, this, [this] { ejecutar(true); });
    // stops a run that does not end (the run lets the window's messages in now and then)
    connect(boton(barra, this, QStringLiteral("BtnDetener"), QStringLiteral("De&tener")), &QPushButton::clicked, this, [this] {
        if (corriendo_)
            interprete_.terminate();
    });
    connect(boton(barra, this, QStringLiteral("BtnEvaluar"), QStringLiteral("E&valuar")), &QPushButton::clicked, this, &TEditorEventos::evaluarDialogo);
    connect(boton(barra, this, QStringLiteral("BtnEliminar"), QStringLiteral("El&iminar")), &QPushButton::clicked, this, &TEditorEventos::eliminar);
    connect(boton(barra, this, QStringLiteral("BtnCopia"), QStringLiteral("&Copia Seg.")), &QPushButton::clicked, this, &TEditorEventos::copiaSeguridad);
    connect(boton(barra, this, QStringLiteral("BtnReportes"), QStringLiteral("&Reportes")), &QPushButton::clicked, this, &TEditorEventos::reportes);
    connect(boton(barra, this, QStringLiteral("BtnSalir"), QStringLiteral("&Salir")), &QPushButton::clicked, this, &TEditorEventos::salir);
    barra->addStretch();

    memo_ = new MemoScript(this);
    memo_->setObjectName(QStringLiteral("Memo"));
    QFont fuente(QStringLiteral("Courier New"));
    fuente.setStyleHint(QFont::Monospace);
    memo_->setFont(fuente);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    new Resaltador(memo_->document());

    arbol_ = new QTreeWidget(this);
    arbol_->setObjectName(QStringLiteral("fsTree1"));
    arbol_->setHeaderHidden(true);
    connect(arbol_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // a declaration goes into the text at the caret by its name
        if (item->childCount() > 0)
            return;
        memo_->insertPlainText(item->data(0, Qt::UserRole).toString());
        memo_->setFocus();
    });
    // the footer under the memo: the caret's line and column
    auto* pie = new QLabel(this);
    pie->setObjectName(QStringLiteral("Footer"));
    connect(memo_, &QPlainTextEdit::cursorPositionChanged, pie, [this, pie] {
        const QTextCursor c = memo_->textCursor();
        pie->setText(QStringLiteral("%1: %2").arg(c.blockNumber() + 1).arg(c.positionInBlock() + 1));
    });
    pie->setText(QStringLiteral("1: 1"));
    auto* conPie = new QWidget(this);
    auto* capas = new QVBoxLayout(conPie);
    capas->setContentsMargins(0, 0, 0, 0);
    capas->addWidget(memo_, 1);
    capas->addWidget(pie);
    auto* division = new QSplitter(this);
    division->addWidget(conPie);
    division->addWidget(arbol_);
    division->setStretchFactor(0, 3);
    division->setStretchFactor(1, 1);
    raiz->addWidget(division, 1);

    status_ = new QPlainTextEdit(this);
    status_->setObjectName(QStringLiteral("Status"));
    status_->setReadOnly(true);
    status_->setMaximumHeight(80);
    raiz->addWidget(status_);
    fijarTitulo();
    llenarArbol();
}

void TEditorEventos::llenarArbol()
{
    // the library's functions under their family code (KVR_GE, KVR_BD...), by declaration where the
    // library gives it
    funciones_.RegistrarFuncionesScript(interprete_);
    QHash<QString, QString> declaraciones;
    static const QRegularExpression nombre(QStringLiteral("^\\s*\\w+\\s+(\\w+)"));
    for (const QString& d : TFuncionesScript::declaracionesGenerales())
        declaraciones.insert(nombre.match(d).captured(1).toUpper(), d);
    arbol_->clear();
    auto* raiz = new QTreeWidgetItem(arbol_, {QStringLiteral("Funciones")});
    QHash<QString, QTreeWidgetItem*> familias;
    for (const QString& funcion : interprete_.functionNames()) {
        const QStringList partes = funcion.split(QLatin1Char('_'));
        const QString familia = partes.size() > 2 && partes[0].compare(QStringLiteral("KVR"), Qt::CaseInsensitive) == 0
            ? partes[0].toUpper() + QLatin1Char('_') + partes[1].toUpper()
            : QStringLiteral("Otras");
        QTreeWidgetItem*& grupo = familias[familia];
        if (!grupo)
            grupo = new QTreeWidgetItem(raiz, {familia});
        auto* hoja = new QTreeWidgetItem(grupo, {declaraciones.value(funcion.toUpper(), funcion)});
        hoja->setData(0, Qt::UserRole, funcion);
    }
    raiz->setExpanded(true);
}

TEditorEventos::~TEditorEventos()
{
    if (corriendo_)
        interprete_.terminate();
}

void TEditorEventos::fijarTitulo()
{
    setWindowTitle(nombre_.isEmpty() ? QStringLiteral("Editor De Eventos Personalizados ")
                                     : QStringLiteral("Editor De Eventos Personalizados ") + nombre_);
}

void TEditorEventos::ponerCursor(int linea, int columna)
{
    memo_->setFocus();
    QTextCursor c(memo_->document()->findBlockByNumber(std::max(0, linea - 1)));
    c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, std::max(0, columna - 1));
    memo_->setTextCursor(c);
}

bool TEditorEventos::compilar()
{
    funciones_.RegistrarFuncionesScript(interprete_);
    interprete_.setSource(memo_->toPlainText());
    if (interprete_.compile())
        return true;
    ponerCursor(interprete_.errorLine(), interprete_.errorColumn());
    status_->setPlainText(interprete_.errorMessage());
    return false;
}

void TEditorEventos::nuevo()
{
    if (!dialogs::current().confirm(QStringLiteral("Recuerde Grabar el documento actual.\n\nDesea Crear un Nuevo Documento?")))
        return;
    memo_->clear();
    nombre_.clear();
    fijarTitulo();
}

void TEditorEventos::salir()
{
    if (dialogs::current().confirm(QStringLiteral("Recuerde Grabar el documento actual\n\nDesea Salir del Editor?")))
        close();
}

void TEditorEventos::ejecutar(bool pasoAPaso)
{
    if (corriendo_) {
        // a paused run goes on; "Ejecutar" lets the rest run at full speed
        if (!pasoAPaso)
            conPasos_ = false;
        pausado_ = false;
        return;
    }
    if (!compilar())
        return;
    status_->setPlainText(QStringLiteral("Compiled OK, Running..."));
    QElapsedTimer reloj;
    reloj.start();
    corriendo_ = true;  // before letting events in: a second click must not start a second run
    QApplication::processEvents();
    conPasos_ = pasoAPaso;
    QElapsedTimer mensajes;
    mensajes.start();
    interprete_.setLineHook([this, &mensajes](int linea) {
        if (!conPasos_) {
            if (mensajes.elapsed() > 100) {
                QApplication::processEvents();
                mensajes.restart();
            }
            return;
        }
        setEnabled(true);
        ponerCursor(linea, 1);
        pausado_ = true;
        while (pausado_ && conPasos_ && corriendo_)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
    try {
        interprete_.run();
        status_->setPlainText(QStringLiteral("Executed in %1 ms").arg(reloj.elapsed()));
    } catch (const std::exception& e) {
        status_->setPlainText(QStringLiteral("Exception in the program"));
        dialogs::current().error(interprete_.errorMessage().isEmpty() ? QString::fromStdString(e.what()) : interprete_.errorMessage());
    }
    corriendo_ = false;
    pausado_ = false;
    interprete_.setLineHook(nullptr);
}

void TEditorEventos::guardar()
{
    compilado_.clear();
    if (!compilar())
        return;
    status_->setPlainText(QStringLiteral("Compilado OK"));
    compilado_ = interprete_.compiledForm();
    if (nombre_.isEmpty()) {
        guardarComoDialogo();
        return;
    }
    db_.execute(QStringLiteral("UPDATE SCRIPTS SET CONSCRIPT = ?, COMPILADO = ? WHERE NOMSCRIPT = ?"),
                {memo_->toPlainText(), compilado_, nombre_});
    dialogs::current().information(QStringLiteral("Proceso Finalizado con Exito"));
    activateWindow();
}

bool TEditorEventos::guardarComo(const QString& nombre, const QString& descripcion)
{
    const QString n = nombre.trimmed();
    if (n.isEmpty() || n.size() > 20) {
        dialogs::current().warning(QStringLiteral("El nombre del evento debe tener entre 1 y 20 caracteres"));
        return false;
    }
    if (compilado_.isEmpty()) {
        if (!compilar())
            return false;
        compilado_ = interprete_.compiledForm();
    }
    db::Query q(&db_);
    q.setSql(QStringLiteral("SELECT NOMSCRIPT FROM SCRIPTS WHERE UPPER(NOMSCRIPT) = :N"));
    q.setParam(QStringLiteral("N"), n.toUpper());
    q.open();
    const QString existente = q.eof() ? QString() : q.field(0).asString();
    q.close();
    if (existente.isEmpty())
        db_.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT, COMPILADO) VALUES (?, ?, ?, ?)"),
                    {n, descripcion, memo_->toPlainText(), compilado_});
    else
        db_.execute(QStringLiteral("UPDATE SCRIPTS SET CONCEPTO = ?, CONSCRIPT = ?, COMPILADO = ? WHERE NOMSCRIPT = ?"),
                    {descripcion, memo_->toPlainText(), compilado_, existente});
    nombre_ = existente.isEmpty() ? n : existente;
    fijarTitulo();
    return true;
}

void TEditorEventos::guardarComoDialogo()
{
    if (compilado_.isEmpty()) {
        if (!compilar())
            return;
        status_->setPlainText(QStringLiteral("Compilado OK"));
        compilado_ = interprete_.compiledForm();
    }
    QDialog d(this);
    d.setObjectName(QStringLiteral("TGuardarEvento"));
    d.setWindowTitle(QStringLiteral("Guardar Evento Personalizado"));
    auto* f = new QFormLayout(&d);
    auto* nombre = new QLineEdit(nombre_, &d);
    nombre->setObjectName(QStringLiteral("EdNombre"));
    nombre->setMaxLength(20);
    auto* descripcion = new QLineEdit(&d);
    descripcion->setObjectName(QStringLiteral("EdDescripcion"));
    f->addRow(QStringLiteral("Nombre Evento"), nombre);
    f->addRow(QStringLiteral("Descripción"), descripcion);
    auto* botones = new QDialogButtonBox(&d);
    auto* ok = botones->addButton(QStringLiteral("&Guardar"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnGuardar"));
    botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("BtnCancelar"));
    connect(botones, &QDialogButtonBox::accepted, &d, [&] {
        if (guardarComo(nombre->text(), descripcion->text()))
            d.accept();
    });
    connect(botones, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    f->addRow(botones);
    d.exec();
    activateWindow();
}

void TEditorEventos::eliminar()
{
    if (!eliminar_) {
        eliminar_ = new TEliminarEvento(db_, this);
        eliminar_->alEliminar = [this] {
            memo_->clear();
            nombre_.clear();
            compilado_.clear();
            fijarTitulo();
        };
    }
    eliminar_->exec();
}

void TEditorEventos::copiaSeguridad()
{
    if (!copia_)
        copia_ = new TCopRecEventoFS(db_, this);
    copia_->exec();
}

void TEditorEventos::reportes()
{
    if (abrirDisenadorReportes)
        abrirDisenadorReportes();
}

bool TEditorEventos::abrir(const QString& nombre)
{
    db::Query q(&db_);
    q.setSql(QStringLiteral("SELECT NOMSCRIPT, CONSCRIPT FROM SCRIPTS WHERE UPPER(NOMSCRIPT) = :N"));
    q.setParam(QStringLiteral("N"), nombre.trimmed().toUpper());
    q.open();
    if (q.eof())
        return false;
    nombre_ = q.field(0).asString();
    memo_->setPlainText(q.field(1).asString());
    compilado_.clear();
    fijarTitulo();
    return true;
}

void TEditorEventos::abrirDialogo()
{
    QDialog d(this);
    d.setObjectName(QStringLiteral("TAbrirEvento"));
    d.setWindowTitle(QStringLiteral("Abrir Eventos Personalizados"));
    auto* f = new QFormLayout(&d);
    auto* nombre = new QLineEdit(&d);
    nombre->setObjectName(QStringLiteral("EdNombre"));
    auto* buscar = new QPushButton(QStringLiteral("..."), &d);
    buscar->setObjectName(QStringLiteral("BtnBuscar"));
    buscar->setAutoDefault(false);
    connect(buscar, &QPushButton::clicked, &d, [&] {
        const QString elegido = SeleccionarEvento(db_, QStringLiteral("Eventos Personalizados"), QStringLiteral("Nombre"), &d);
        if (!elegido.isEmpty())
            nombre->setText(elegido);
    });
    auto* fila = new QHBoxLayout;
    fila->addWidget(nombre);
    fila->addWidget(buscar);
    f->addRow(QStringLiteral("Nombre Evento"), fila);
    auto* botones = new QDialogButtonBox(&d);
    botones->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole)->setObjectName(QStringLiteral("BtnAceptar"));
    botones->addButton(QStringLiteral("&Cancelar"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("BtnCancelar"));
    connect(botones, &QDialogButtonBox::accepted, &d, [&] {
        if (abrir(nombre->text()))
            d.accept();
        else
            dialogs::current().warning(QStringLiteral("Nombre del Evento Personalizado no Existe"));
    });
    connect(botones, &QDialogButtonBox::rejected, &d, &QDialog::reject);
    f->addRow(botones);
    d.exec();
    activateWindow();
}

QString TEditorEventos::evaluar(const QString& expresion)
{
    if (!interprete_.compiled() && !compilar())
        return interprete_.errorMessage();
    try {
        return interprete_.evaluate(expresion).toString();
    } catch (const script::ScriptError& e) {
        return e.message;
    }
}

void TEditorEventos::evaluarDialogo()
{
    QDialog d(this);
    d.setObjectName(QStringLiteral("TEvaluar"));
    d.setWindowTitle(QStringLiteral("Evaluar"));
    auto* f = new QFormLayout(&d);
    auto* expresion = new QLineEdit(&d);
    expresion->setObjectName(QStringLiteral("EdExpresion"));
    auto* resultado = new QLineEdit(&d);
    resultado->setObjectName(QStringLiteral("EdResultado"));
    resultado->setReadOnly(true);
    f->addRow(QStringLiteral("Expresión"), expresion);
    f->addRow(QStringLiteral("Resultado"), resultado);
    connect(expresion, &QLineEdit::returnPressed, &d, [&] { resultado->setText(evaluar(expresion->text())); });
    d.exec();
}

} // namespace services
