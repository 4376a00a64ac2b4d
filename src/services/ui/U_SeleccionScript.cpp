#include "services/ui/U_SeleccionScript.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "dialogs/HeadlessDialogs.h"
#include "script/Interpreter.h"
#include "services/U_FuncionesScript.h"
#include "services/U_FuncionesScriptAreas.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

namespace services {

namespace {

using script::ScriptError;
using script::Value;

struct ColumnaSel {
    QString campo, titulo;
    int ancho = 0;
};

// The grid dialogs' maintenance: insert, delete and edit run the named event with the action and
// the row's key in the event parameters; a table name lets a confirmed delete remove the row.
struct MantenimientoSel {
    TFuncionesScript* funciones;
    QString evento;
    QString tabla;
};

// The picker: rows of the dataset in the given columns; typing filters on the first column.
class SelectorScript : public QDialog {
public:
    SelectorScript(db::DataSet& ds, const QString& titulo, const std::vector<ColumnaSel>& columnas, MantenimientoSel m = MantenimientoSel{nullptr, QString(), QString()})
        : QDialog(QApplication::activeWindow()), ds_(ds), columnas_(columnas), m_(std::move(m))
    {
        setObjectName(QStringLiteral("TFSSeleccion"));
        setWindowTitle(QStringLiteral("Seleccionar"));
        resize(615, 381);
        auto* l = new QVBoxLayout(this);
        auto* cabeza = new QLabel(titulo, this);
        cabeza->setObjectName(QStringLiteral("lbltitulo"));
        cabeza->setAlignment(Qt::AlignCenter);
        buscar_ = new QLineEdit(this);
        buscar_->setObjectName(QStringLiteral("EdBuscar"));
        buscar_->setPlaceholderText(QStringLiteral("Buscar"));
        tabla_ = new QTableWidget(this);
        tabla_->setObjectName(QStringLiteral("DBGdDatos"));
        tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
        tabla_->setSelectionBehavior(QAbstractItemView::SelectRows);
        tabla_->setSelectionMode(QAbstractItemView::SingleSelection);
        l->addWidget(cabeza);
        l->addWidget(buscar_);
        l->addWidget(tabla_);

        llenar();
        connect(buscar_, &QLineEdit::textChanged, this, [this](const QString& t) { filtrar(t); });
        connect(tabla_, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { elegir(r); });
        buscar_->installEventFilter(this);
        tabla_->installEventFilter(this);
    }

    QString resultado;

    void llenar()
    {
        std::vector<int> indices;
        QStringList titulos;
        for (const ColumnaSel& c : columnas_) {
            if (c.campo.trimmed().isEmpty())
                continue;
            const int i = ds_.fieldIndex(c.campo.trimmed());
            if (i < 0)
                throw ScriptError(QStringLiteral("Campo %1 no encontrado").arg(c.campo), QStringLiteral("EDatabaseError"));
            indices.push_back(i);
            titulos << c.titulo;
        }
        tabla_->clear();
        tabla_->setColumnCount(int(indices.size()));
        tabla_->setHorizontalHeaderLabels(titulos);
        tabla_->setRowCount(ds_.recordCount());
        for (int r = 0; r < ds_.recordCount(); ++r)
            for (size_t c = 0; c < indices.size(); ++c)
                tabla_->setItem(r, int(c), new QTableWidgetItem(ds_.displayText(r, indices[c])));
        int k = 0;
        for (const ColumnaSel& c : columnas_)
            if (!c.campo.trimmed().isEmpty()) {
                if (c.ancho > 0)
                    tabla_->setColumnWidth(k, c.ancho);
                ++k;
            }
        if (tabla_->rowCount() > 0)
            tabla_->selectRow(0);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(e);
            if (m_.funciones && buscar_->text().isEmpty()) {
                if (k->key() == Qt::Key_Insert) { accion(QStringLiteral("INSERT")); return true; }
                if (k->key() == Qt::Key_Delete) { accion(QStringLiteral("DELETE")); return true; }
                if (k->key() == Qt::Key_F9 || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                    accion(QStringLiteral("EDIT"));
                    return true;
                }
            }
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter || k->key() == Qt::Key_Tab) {
                elegir(tabla_->currentRow());
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                reject();
                return true;
            }
        }
        return QDialog::eventFilter(o, e);
    }

private:
    void filtrar(const QString& texto)
    {
        // "*" or nothing shows every row; otherwise rows whose first column begins with the text
        const QString t = texto.trimmed().toUpper();
        int primera = -1;
        for (int r = 0; r < tabla_->rowCount(); ++r) {
            const bool ver = t.isEmpty() || t == QLatin1String("*") || (tabla_->item(r, 0) && tabla_->item(r, 0)->text().toUpper().startsWith(t));
            tabla_->setRowHidden(r, !ver);
            if (ver && primera < 0)
                primera = r;
        }
        if (primera >= 0)
            tabla_->selectRow(primera);
    }
    void elegir(int fila)
    {
        if (fila < 0 || fila >= tabla_->rowCount() || tabla_->isRowHidden(fila) || !tabla_->item(fila, 0))
            return;
        resultado = tabla_->item(fila, 0)->text();
        accept();
    }

    QString claveActual() const
    {
        const int f = tabla_->currentRow();
        return f >= 0 && tabla_->item(f, 0) ? tabla_->item(f, 0)->text() : QString();
    }

    void accion(const QString& que)
    {
        ContextoScript& ctx = m_.funciones->contexto();
        ctx.parametroEvento(1) = que;
        const QString clave = claveActual();
        if (que != QLatin1String("INSERT"))
            ctx.parametroEvento(2) = clave;
        if (que == QLatin1String("DELETE"))
            ctx.retornoEvento() = QStringLiteral("S");
        if (m_.funciones->ejecutarEvento)
            m_.funciones->ejecutarEvento(m_.evento);
        if (que == QLatin1String("DELETE")) {
            if (ctx.retornoEvento() == QLatin1String("N"))
                return;
            if (!m_.tabla.isEmpty()) {
                if (!dialogs::current().confirm(QStringLiteral("Eliminar Registro"), false)) {
                    tabla_->setFocus();
                    return;
                }
                try {
                    db::Query q(ds_.database());
                    q.setSql(QStringLiteral("DELETE FROM %1 WHERE %2 = :VALOR").arg(m_.tabla, columnas_[0].campo.trimmed()));
                    q.setParam(QStringLiteral("VALOR"), clave);
                    q.execute();
                } catch (const std::exception&) {
                    dialogs::current().warning(QStringLiteral("No se puede borrar el Registro porque está relacionado con otra tabla"));
                    return;
                }
            }
        }
        ds_.open();  // refreshed
        llenar();
    }

    db::DataSet& ds_;
    std::vector<ColumnaSel> columnas_;
    MantenimientoSel m_;
    QLineEdit* buscar_;
    QTableWidget* tabla_;
};

QString seleccionar(db::DataSet& ds, const QString& titulo, const std::vector<ColumnaSel>& columnas,
                    MantenimientoSel m = {})
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || dynamic_cast<dialogs::HeadlessDialogs*>(&dialogs::current()))
        throw ScriptError(QStringLiteral("No se puede mostrar la selección \"%1\": el programa corre sin pantalla").arg(titulo));
    SelectorScript d(ds, titulo, columnas, std::move(m));
    d.exec();
    return d.resultado;
}

// The query datasets of the pickers keep their rows between calls.
db::DataSet& consulta(std::unique_ptr<db::DataSet>& ds, db::Database* base, const QString& sql)
{
    if (!base || !base->isOpen())
        throw ScriptError(QStringLiteral("La base de datos no está conectada"), QStringLiteral("EDatabaseError"));
    if (!ds)
        ds = std::make_unique<db::DataSet>(base);
    ds->close();
    ds->setDatabase(base);
    ds->setCommandText(sql);
    ds->open();
    return *ds;
}

} // namespace

void RegistrarSeleccionScript(script::Interpreter& in, TFuncionesScript& funciones)
{
    AreasScript& areas = funciones.areas();
    static std::unique_ptr<db::DataSet> qSeleccion, qAnterior;
    auto h = [&areas](const QString& n, std::vector<Value>& a) -> Value {
        auto s = [&](size_t i) { return i < a.size() ? a[i].toString() : QString(); };
        std::vector<ColumnaSel> cols;
        if (n == QLatin1String("KVR_GE_SELECCIONAR") || n == QLatin1String("KVR_BD_AREASELECCIONAR")) {
            const size_t base = n == QLatin1String("KVR_GE_SELECCIONAR") ? 2 : 2;
            for (size_t k = 0; k < 3; ++k)
                cols.push_back({s(base + k), s(base + 3 + k), 0});
            if (n == QLatin1String("KVR_BD_AREASELECCIONAR")) {
                const long long k = a[0].toInt();
                if (k < 6) {
                    dialogs::current().message(QStringLiteral("No se puede  Utilizar TSQLQuery Use las areas del 6 al 12"));
                    return Value();
                }
                db::DataSet* ds = areas.area(static_cast<int>(k));
                if (!ds || !ds->isActive())
                    throw ScriptError(QStringLiteral("El área de trabajo %1 no está abierta").arg(k));
                seleccionar(*ds, s(1), cols);
                return Value();
            }
            // the table's rows in the three columns
            QString sql = QStringLiteral("SELECT ") + s(2);
            for (size_t k = 3; k <= 4; ++k)
                if (!s(k).trimmed().isEmpty())
                    sql += QStringLiteral(", ") + s(k);
            sql += QStringLiteral(" FROM ") + s(0);
            return Value(seleccionar(consulta(qSeleccion, areas.baseEmpresa(), sql), s(1), cols));
        }
        // QSeleccionar, QSeleccionar2 (with widths), QSeleccionarAnt (second database)
        for (size_t k = 0; k < 7; ++k)
            cols.push_back({s(2 + k), s(9 + k), n == QLatin1String("KVR_GE_QSELECCIONAR2") ? static_cast<int>(a[16 + k].toInt()) : 0});
        if (n == QLatin1String("KVR_GE_QSELECCIONARANT"))
            return Value(seleccionar(consulta(qAnterior, areas.baseSegunda(), s(0)), s(1), cols));
        return Value(seleccionar(consulta(qSeleccion, areas.baseEmpresa(), s(0)), s(1), cols));
    };
    for (const char* d : {
             "function KVR_GE_Seleccionar(vtabla, vcaption, vcampo1, vcampo2, vcampo3, vnombre1, vnombre2, vnombre3: String): String",
             "function KVR_GE_QSeleccionar(vsql, vcaption, vcampo1, vcampo2, vcampo3, vcampo4, vcampo5, vcampo6, vcampo7, vnombre1, vnombre2, vnombre3, vnombre4, vnombre5, vnombre6, vnombre7: String): String",
             "function KVR_GE_QSeleccionar2(vsql, vcaption, vcampo1, vcampo2, vcampo3, vcampo4, vcampo5, vcampo6, vcampo7, vnombre1, vnombre2, vnombre3, vnombre4, vnombre5, vnombre6, vnombre7: String; vlog1, vlog2, vlog3, vlog4, vlog5, vlog6, vlog7: Integer): String",
             "function KVR_GE_QSeleccionarAnt(vsql, vcaption, vcampo1, vcampo2, vcampo3, vcampo4, vcampo5, vcampo6, vcampo7, vnombre1, vnombre2, vnombre3, vnombre4, vnombre5, vnombre6, vnombre7: String): String",
             "procedure KVR_BD_AREASELECCIONAR(varea: Integer; vcaption, vcampo1, vcampo2, vcampo3, vnombre1, vnombre2, vnombre3: String)"})
        in.addFunction(QLatin1String(d), h);

    // the grid dialogs whose insert, delete and edit run an event of the script's
    static std::unique_ptr<db::DataSet> fsEditarTabla, fsEditarTablaAnt;
    TFuncionesScript* f = &funciones;
    auto g = [&areas, f](const QString& n, std::vector<Value>& a) -> Value {
        auto s = [&](size_t i) { return i < a.size() ? a[i].toString() : QString(); };
        const bool seis = n != QLatin1String("KVR_GE_EDITARTABLA") && n != QLatin1String("KVR_GE_EDITARQTABLA")
            && n != QLatin1String("KVR_GE_EDITARQTABLAANT");
        const size_t nc = seis ? 6 : 3;
        std::vector<ColumnaSel> cols;
        for (size_t k = 0; k < nc; ++k)
            cols.push_back({s(2 + k), s(2 + nc + k), 0});
        MantenimientoSel m{f, s(2 + 2 * nc), QString()};
        db::DataSet* ds = nullptr;
        if (n == QLatin1String("KVR_GE_EDITARTABLA")) {
            QString sql = QStringLiteral("SELECT ") + s(2);
            for (size_t k = 3; k <= 4; ++k)
                if (!s(k).trimmed().isEmpty())
                    sql += QStringLiteral(", ") + s(k);
            sql += QStringLiteral(" FROM ") + s(0);
            m.tabla = s(0).trimmed();
            ds = &consulta(fsEditarTabla, areas.baseEmpresa(), sql);
        } else if (n == QLatin1String("KVR_GE_EDITARQTABLA") || n == QLatin1String("KVR_GE_EDITARQTABLA6")) {
            ds = &consulta(fsEditarTabla, areas.baseEmpresa(), s(0));
        } else if (n == QLatin1String("KVR_GE_EDITARQTABLAANT")) {
            ds = &consulta(fsEditarTablaAnt, areas.baseSegunda(), s(0));
        } else if (n == QLatin1String("KVR_GE_EDITARQTABLA2")) {
            areas.EjecutarSQLAreaActual(11, s(0));
            ds = areas.area(11);
        } else {
            const long long k = a[0].toInt();
            if (k < 6) {
                dialogs::current().message(QStringLiteral("No se puede  Utilizar TSQLQuery Use las areas del 6 al 12"));
                return Value(QString());
            }
            ds = areas.area(static_cast<int>(k));
            if (!ds || !ds->isActive())
                throw ScriptError(QStringLiteral("El área de trabajo %1 no está abierta").arg(k));
        }
        return Value(seleccionar(*ds, s(1), cols, m));
    };
    for (const char* d : {
             "function KVR_GE_EditarTabla(vtabla, vcaption, vcampo1, vcampo2, vcampo3, vnombre1, vnombre2, vnombre3, vnomevento: String): String",
             "function KVR_GE_EditarQTabla(vsql, vcaption, vcampo1, vcampo2, vcampo3, vnombre1, vnombre2, vnombre3, vnomevento: String): String",
             "function KVR_GE_EditarQTablaAnt(vsql, vcaption, vcampo1, vcampo2, vcampo3, vnombre1, vnombre2, vnombre3, vnomevento: String): String",
             "function KVR_GE_EditarQTabla6(vsql, vcaption, vcampo1, vcampo2, vcampo3, vcampo4, vcampo5, vcampo6, vnombre1, vnombre2, vnombre3, vnombre4, vnombre5, vnombre6, vnomevento: String): String",
             "function KVR_GE_EDITARQTABLAAREA(area: Integer; vcaption, vcampo1, vcampo2, vcampo3, vcampo4, vcampo5, vcampo6, vnombre1, vnombre2, vnombre3, vnombre4, vnombre5, vnombre6, vnomevento: String): String",
             "function KVR_GE_EDITARQTABLAAREA2(area: Integer; vcaption, vcampo1, vcampo2, vcampo3, vcampo4, vcampo5, vcampo6, vnombre1, vnombre2, vnombre3, vnombre4, vnombre5, vnombre6, vnomevento: String): String",
             "function KVR_GE_EDITARQTABLA2(vsql, vcaption, vcampo1, vcampo2, vcampo3, vcampo4, vcampo5, vcampo6, vnombre1, vnombre2, vnombre3, vnombre4, vnombre5, vnombre6, vnomevento: String): String"})
        in.addFunction(QLatin1String(d), g);
}

} // namespace services
