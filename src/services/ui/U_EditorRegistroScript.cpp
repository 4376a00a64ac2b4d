// The record editor of the scripts (KVR_GE_TablaEditable): the rows of a work area in a grid whose
// chosen columns can be edited in the area's memory copy; "Aceptar" runs the script's event.
#include "services/ui/U_EditorRegistroScript.h"

#include "db/DataSet.h"
#include "dialogs/Dialogs.h"
#include "dialogs/HeadlessDialogs.h"
#include "script/Interpreter.h"
#include "services/U_FuncionesScript.h"
#include "services/U_FuncionesScriptAreas.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace services {

namespace {

using script::ScriptError;
using script::Value;

struct ColumnaEditor {
    int campo = -1;
    QString titulo;
    int ancho = 0;
    bool editable = false;
    bool textoLargo = false;
};

class EditorRegistroScript : public QDialog {
public:
    EditorRegistroScript(db::DataSet& ds, const QString& titulo, std::vector<ColumnaEditor> cols, int ancho, int alto,
                         std::function<void()> aceptar)
        : QDialog(QApplication::activeWindow()), ds_(ds), cols_(std::move(cols)), aceptar_(std::move(aceptar))
    {
        setObjectName(QStringLiteral("TfrmMaestraEdit"));
        setWindowTitle(QStringLiteral("Seleccionar"));
        resize(ancho > 0 ? ancho : 602, alto > 0 ? alto : 407);
        auto* l = new QVBoxLayout(this);
        auto* cabeza = new QLabel(titulo, this);
        cabeza->setObjectName(QStringLiteral("lbltitulo"));
        cabeza->setAlignment(Qt::AlignCenter);
        tabla_ = new QTableWidget(this);
        tabla_->setObjectName(QStringLiteral("DBGdDatos"));
        l->addWidget(cabeza);
        l->addWidget(tabla_);
        auto* pie = new QHBoxLayout;
        auto* ok = new QPushButton(QStringLiteral("Aceptar"), this);
        ok->setObjectName(QStringLiteral("btnAceptar"));
        auto* no = new QPushButton(QStringLiteral("Cancelar"), this);
        no->setObjectName(QStringLiteral("btnCancelar"));
        ok->setAutoDefault(false);
        no->setAutoDefault(false);
        pie->addStretch();
        pie->addWidget(ok);
        pie->addWidget(no);
        pie->addStretch();
        l->addLayout(pie);
        connect(ok, &QPushButton::clicked, this, [this] {
            aceptar_();
            accept();
        });
        connect(no, &QPushButton::clicked, this, [this] { salir(); });
        llenar();
        connect(tabla_, &QTableWidget::cellChanged, this, [this](int r, int c) { guardar(r, c); });
        tabla_->installEventFilter(this);
    }

protected:
    void reject() override { salir(); }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == tabla_ && e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            const int c = tabla_->currentColumn();
            const bool largo = c > 0 && c < int(cols_.size()) && cols_[size_t(c)].editable && cols_[size_t(c)].textoLargo;
            if (largo && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
                editarLargo(tabla_->currentRow(), c);
                return true;
            }
            if (largo && k->key() == Qt::Key_F11) {
                findChild<QPushButton*>(QStringLiteral("btnAceptar"))->click();
                return true;
            }
        }
        return QDialog::eventFilter(o, e);
    }

private:
    void llenar()
    {
        cargando_ = true;
        QStringList titulos;
        for (const ColumnaEditor& c : cols_)
            titulos << c.titulo;
        tabla_->setColumnCount(int(cols_.size()));
        tabla_->setHorizontalHeaderLabels(titulos);
        tabla_->setRowCount(ds_.recordCount());
        const QColor soloLectura(0xEE, 0xEE, 0xEE);
        for (int r = 0; r < ds_.recordCount(); ++r)
            for (size_t c = 0; c < cols_.size(); ++c) {
                auto* it = new QTableWidgetItem(ds_.displayText(r, cols_[c].campo));
                if (!cols_[c].editable) {
                    it->setFlags(it->flags() & ~Qt::ItemIsEditable);
                    it->setBackground(soloLectura);
                }
                tabla_->setItem(r, int(c), it);
            }
        for (size_t c = 0; c < cols_.size(); ++c)
            if (cols_[c].ancho > 0)
                tabla_->setColumnWidth(int(c), cols_[c].ancho);
        cargando_ = false;
    }
    void guardar(int fila, int col)
    {
        if (cargando_ || col < 0 || size_t(col) >= cols_.size() || !cols_[size_t(col)].editable)
            return;
        // the area's memory copy; nothing goes to the database from here
        ds_.moveTo(fila);
        ds_.edit();
        ds_.field(cols_[size_t(col)].campo).setValue(tabla_->item(fila, col)->text());
        ds_.post();
    }
    void editarLargo(int fila, int col)
    {
        bool ok = false;
        const QString t = QInputDialog::getMultiLineText(this, QStringLiteral("Editar Campo"), QString(), tabla_->item(fila, col)->text(), &ok);
        if (ok)
            tabla_->item(fila, col)->setText(t);
        tabla_->setFocus();
    }
    void salir()
    {
        if (dialogs::current().confirm(QStringLiteral("Esta seguro/a de salir?"), false))
            QDialog::reject();
    }

    db::DataSet& ds_;
    std::vector<ColumnaEditor> cols_;
    std::function<void()> aceptar_;
    QTableWidget* tabla_;
    bool cargando_ = false;
};

} // namespace

void RegistrarEditorRegistroScript(script::Interpreter& in, TFuncionesScript& funciones)
{
    TFuncionesScript* f = &funciones;
    in.addFunction(
        QStringLiteral("function KVR_GE_TablaEditable(varea: integer; vcaption, vcampo1, vcampo2, vcampo3, vcampo4, vcampo5, vcampo6, vnombre1, "
                       "vnombre2, vnombre3, vnombre4, vnombre5, vnombre6: String; vancho1, vancho2, vancho3, vancho4, vancho5, vancho6: integer; "
                       "vedita2, vedita3, vedita4, vedita5, vedita6, vblob2, vblob3, vblob4, vblob5, vblob6: Boolean; vanv, valv: Integer; "
                       "vnomevento: String): String"),
        [f](const QString&, std::vector<Value>& a) -> Value {
            const long long k = a[0].toInt();
            db::DataSet* ds = f->areas().area(static_cast<int>(k));
            if (!ds || !ds->isActive())
                throw ScriptError(QStringLiteral("El área de trabajo %1 no está abierta").arg(k));
            std::vector<ColumnaEditor> cols;
            for (size_t c = 0; c < 6; ++c) {
                const QString campo = a[2 + c].toString().trimmed();
                if (campo.isEmpty())
                    continue;
                ColumnaEditor col;
                col.campo = ds->fieldIndex(campo);
                if (col.campo < 0)
                    throw ScriptError(QStringLiteral("Campo %1 no encontrado").arg(campo), QStringLiteral("EDatabaseError"));
                col.titulo = a[8 + c].toString();
                col.ancho = static_cast<int>(a[14 + c].toInt());
                col.editable = c > 0 && a[20 + c - 1].toBool();  // column 1 is never editable
                col.textoLargo = c > 0 && a[25 + c - 1].toBool();
                cols.push_back(col);
            }
            if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || dynamic_cast<dialogs::HeadlessDialogs*>(&dialogs::current()))
                throw ScriptError(QStringLiteral("No se puede mostrar el editor \"%1\": el programa corre sin pantalla").arg(a[1].toString()));
            const QString evento = a[32].toString();
            EditorRegistroScript d(*ds, a[1].toString(), cols, static_cast<int>(a[30].toInt()), static_cast<int>(a[31].toInt()), [f, evento] {
                f->contexto().parametroEvento(1) = QStringLiteral("ACEPTAR");
                if (f->ejecutarEvento)
                    f->ejecutarEvento(evento);
            });
            d.exec();
            return Value(QString());  // the editor never sets the selection result
        });
}

} // namespace services
