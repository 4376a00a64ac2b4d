#include "masters/ui/U_ConfCheque.h"

#include "receivables/U_DatosCar.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"
#include "ui/FieldLink.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace masters {

namespace {

struct FilaCheque {
    const char* campo;    // "Campo"
    const char* fila;     // edit of the row
    const char* columnaF; // row column of BANCO
    const char* col;      // edit of the column
    const char* columnaC; // column column of BANCO
};

const FilaCheque kFilasCheque[] = {
    {"Año", "EdFilaAno", "FFECHA", "EdColAno", "CFECHANO"},
    {"Mes", "EdFilaMes", "FFECHA", "EdColMes", "CFECHMM"},
    {"Día", "EdFilaDia", "FFECHA", "EdColDia", "CFECHDD"},
    {"Ciudad", "EdFilaCiudad", "FCIUDAD", "EdColCiudad", "CCIUDAD"},
    {"Valor", "EdFilaValor", "FVALOR", "EdColValor", "CVALOR"},
    {"Nombre", "EdFilaNombre", "FNOMBRE", "EdColNombre", "CNOMBRE"},
    {"Valor en Letras", "EdFilaLetras", "F1VRLETRAS", "EdColLetras", "C1VRLETRAS"},
};

// Enter order of the dialog; the last moves to "&Aceptar".
const char* const kOrdenCheque[] = {"EdFilaAno", "EdColAno", "EdFilaMes", "EdColMes", "EdFilaDia", "EdColDia",
                                    "EdFilaCiudad", "EdColCiudad", "EdFilaValor", "EdColValor", "EdFilaNombre",
                                    "EdColNombre", "EdFilaLetras", "EdColLetras", "EdAncho", "ChkMesLetras",
                                    "EdRepCheque", "EdNumReg"};

} // namespace

TConfCheque::TConfCheque(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TConfCheque"));
    setWindowTitle(QStringLiteral("Configuración del Cheque"));
    db::DataSet* ds = &DatosCar().TBanco;
    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Campo"), this), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Fila (mm)"), this), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Columna (mm)"), this), 0, 2);
    auto entero = [this, ds](const char* nombre, const char* campo) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nombre));
        e->setValidator(new QIntValidator(0, 9999, e));
        ui::FieldLink::bind(e, ds, QLatin1String(campo));
        e->installEventFilter(this);
        return e;
    };
    int r = 1;
    for (const FilaCheque& f : kFilasCheque) {
        g->addWidget(new QLabel(QString::fromUtf8(f.campo), this), r, 0);
        g->addWidget(entero(f.fila, f.columnaF), r, 1);
        g->addWidget(entero(f.col, f.columnaC), r, 2);
        ++r;
    }
    g->addWidget(new QLabel(QStringLiteral("Ancho Valor Letras"), this), r, 0);
    g->addWidget(entero("EdAncho", "ANCHO"), r, 1);
    ++r;
    chkMesLetras_ = new QCheckBox(QStringLiteral("Mes en Letras"), this);
    chkMesLetras_->setObjectName(QStringLiteral("ChkMesLetras"));
    chkMesLetras_->installEventFilter(this);
    g->addWidget(chkMesLetras_, r, 0, 1, 3);
    v->addLayout(g);
    auto* rep = new QGroupBox(QStringLiteral("Reporte para Impresion de Cheque sin Anexo"), this);
    auto* gr = new QGridLayout(rep);
    gr->addWidget(new QLabel(QStringLiteral("Nombre de Archivo del Reporte"), rep), 0, 0);
    auto* archivo = new QLineEdit(rep);
    archivo->setObjectName(QStringLiteral("EdRepCheque"));
    archivo->setMaxLength(50);
    archivo->installEventFilter(this);
    ui::FieldLink::bind(archivo, ds, QStringLiteral("REPCHEQUE"));
    gr->addWidget(archivo, 0, 1);
    gr->addWidget(new QLabel(QStringLiteral("Numero de Registros del Detalle"), rep), 1, 0);
    gr->addWidget(entero("EdNumReg", "NUMREG"), 1, 1);
    v->addWidget(rep);
    auto* h = new QHBoxLayout;
    auto* aceptar = new QPushButton(QStringLiteral("&Aceptar"), this);
    aceptar->setObjectName(QStringLiteral("BtnAceptar"));
    auto* cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cancelar->setObjectName(QStringLiteral("BtnCancelar"));
    auto* predet = new QPushButton(QStringLiteral("&Predeterminado"), this);
    predet->setObjectName(QStringLiteral("BtnPredeterminado"));
    for (QPushButton* b : {aceptar, cancelar, predet}) {
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    v->addLayout(h);
    connect(aceptar, &QPushButton::clicked, this, [this] { BtnAceptarClick(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { BtnCancelarClick(); });
    connect(predet, &QPushButton::clicked, this, [this] { BtnPredeterminadoClick(); });
}

db::DataSet& TConfCheque::banco() const
{
    return DatosCar().TBanco;
}

void TConfCheque::FormShow()
{
    db::DataSet& ds = banco();
    if (ds.state() == db::DataSetState::Browse)
        ds.edit();
    if (auto* e = findChild<QLineEdit*>(QStringLiteral("EdFilaAno")))
        e->setFocus();
    chkMesLetras_->setChecked(ds.field(QStringLiteral("MESLETRAS")).asString().trimmed() == QLatin1String("S"));
}

void TConfCheque::Mostrar()
{
    FormShow();
    exec();
}

void TConfCheque::BtnPredeterminadoClick()
{
    db::DataSet& ds = banco();
    if (ds.state() != db::DataSetState::Edit)
        return;
    const std::pair<const char*, int> valores[] = {{"FFECHA", 24}, {"CFECHANO", 95}, {"CFECHMM", 109}, {"CFECHDD", 120},
                                                   {"FVALOR", 22}, {"CVALOR", 140},  {"FNOMBRE", 30},  {"CNOMBRE", 25},
                                                   {"F1VRLETRAS", 37}, {"C1VRLETRAS", 25}, {"ANCHO", 160}};
    for (const auto& [campo, valor] : valores)
        ds.field(QLatin1String(campo)).setValue(valor);
    ds.field(QStringLiteral("NUMREG")).clear();
    ds.field(QStringLiteral("REPCHEQUE")).clear();
}

void TConfCheque::BtnAceptarClick()
{
    db::DataSet& ds = banco();
    ui::FieldLink::commitAll(this);
    if (ds.field(QStringLiteral("FVALOR")).isNull() || ds.field(QStringLiteral("CVALOR")).isNull()) {
        dialogs::current().warning(QStringLiteral("Debe asignarle un valor a la fila y a \rla columna del campo Valor."));
        return;
    }
    ds.field(QStringLiteral("MESLETRAS")).setValue(chkMesLetras_->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
    try {
        ds.post();
    } catch (const db::Abort&) {
        return;  // refused by the bank's save rule, which showed why
    }
    cerrando_ = true;
    accept();
    cerrando_ = false;
}

void TConfCheque::BtnCancelarClick()
{
    reject();
}

void TConfCheque::reject()
{
    db::DataSet& ds = banco();
    if (ds.state() == db::DataSetState::Edit)
        ds.cancel();
    QDialog::reject();
}

bool TConfCheque::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Escape) {
            BtnCancelarClick();
            return true;
        }
        if (key == Qt::Key_F11) {
            BtnAceptarClick();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            const QString nombre = watched->objectName();
            const int n = int(sizeof(kOrdenCheque) / sizeof(kOrdenCheque[0]));
            for (int i = 0; i < n; ++i) {
                if (nombre != QLatin1String(kOrdenCheque[i]))
                    continue;
                QWidget* siguiente = i + 1 < n ? findChild<QWidget*>(QLatin1String(kOrdenCheque[i + 1]))
                                               : findChild<QWidget*>(QStringLiteral("BtnAceptar"));
                if (siguiente)
                    siguiente->setFocus();
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace masters
