#include "app/ui/U_SelEmpresaSig.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "dialogs/Dialogs.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QLabel* label(const char* name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

QPushButton* button(const char* name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

QString campo(const char* name)
{
    db::DataSet& emp = DatosC().TEmpresas;
    db::DataField* f = emp.isActive() && !emp.isEmpty() ? emp.findField(QLatin1String(name)) : nullptr;
    return f ? f->asString() : QString();
}

const char* const kMeses[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto",
                              "Septiembre", "Octubre", "Noviembre", "Diciembre"};

} // namespace

TSelEmpresaSig::TSelEmpresaSig(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TSelEmpresaSig"));
    setWindowTitle(QStringLiteral("Seleccion de Empresa"));
    setAttribute(Qt::WA_DeleteOnClose);
    lblNombre = label("lblNombre", this);
    lblnit = label("lblnit", this);
    lblrepres = label("lblrepres", this);
    lblanofis = label("lblanofis", this);
    lblArchivo = label("lblArchivo", this);
    lblServidor = label("lblServidor", this);
    lbVersion = label("lbVersion", this);
    Label2 = label("Label2", this);
    lblFechaAct = label("lblFechaAct", this);
    btnAbrir = button("btnAbrir", QStringLiteral("A&brir"), this);
    btnListado = button("btnListado", QStringLiteral("&Listado de Empresas"), this);
    btnSalir = button("btnSalir", QStringLiteral("&Salir"), this);
    btnAbrir->setDefault(true);

    auto* form = new QFormLayout;
    form->addRow(lblNombre);
    form->addRow(QStringLiteral("Nit"), lblnit);
    form->addRow(QStringLiteral("Rep. Legal"), lblrepres);
    form->addRow(QStringLiteral("Año Fiscal"), lblanofis);
    form->addRow(QStringLiteral("Archivo"), lblArchivo);
    form->addRow(QStringLiteral("Servidor"), lblServidor);
    auto* version = new QHBoxLayout;
    auto* lbl2 = label("lbl2", this);
    lbl2->setText(QStringLiteral("VERSIÓN"));
    version->addWidget(lbl2);
    version->addWidget(lbVersion);
    version->addWidget(Label2);
    version->addStretch();
    version->addWidget(lblFechaAct);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAbrir);
    buttons->addWidget(btnListado);
    buttons->addStretch();
    buttons->addWidget(btnSalir);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(version);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(btnAbrir, &QPushButton::clicked, this, &TSelEmpresaSig::btnAbrirClick);
    connect(btnListado, &QPushButton::clicked, this, &TSelEmpresaSig::btnListadoClick);
    connect(btnSalir, &QPushButton::clicked, this, &TSelEmpresaSig::btnSalirClick);

    // FormCreate
    TGlobalC& g = GlobalC();
    TDatosC& d = DatosC();
    d.AbrirEmpresas();
    const QDate fecha = g.FechaPrograma;
    lblFechaAct->setText(QStringLiteral("%1 %2 de %3").arg(QLatin1String(kMeses[fecha.month() - 1])).arg(fecha.day()).arg(fecha.year()));
    const QString code = g.EmpresaListado.isEmpty() ? g.LeerVariableAdmin(QStringLiteral("ULTEMP")) : g.EmpresaListado;
    if (code.isEmpty() || !d.TEmpresas.locate(QStringLiteral("CODIGO"), code, db::LocateCaseInsensitive))
        d.TEmpresas.first();
    if (QDate::currentDate().year() > 2030)
        dialogs::current().warning(
            QStringLiteral("La Fecha del sistema es Incorrecta y puede causar inconsistencias de acceso al programa. "));
    lbVersion->setText(g.Version);
    Label2->setText(g.Version == QLatin1String("2021") ? QStringLiteral("A21") : QStringLiteral("A24"));
    g.ArchivoAdvertencias = QStringLiteral("advertencias.log");
    FormActivate();
}

QString TSelEmpresaSig::acortarRuta(const QString& path)
{
    if (path.size() <= 38)
        return path;
    const QChar sep = path.contains(QLatin1Char('\\')) ? QLatin1Char('\\') : QLatin1Char('/');
    // The first folder is kept: on a path from the root (also after a server's name) that is the one
    // after the leading separator; a drive letter stands for its root.
    const int dosPuntos = int(path.indexOf(QLatin1Char(':')));
    int inicio = dosPuntos > 1 && dosPuntos < int(path.indexOf(sep)) ? dosPuntos + 1 : 0;
    if (inicio < path.size() && path.at(inicio) == sep)
        ++inicio;
    const int primera = int(path.indexOf(sep, inicio));
    const int ultima = int(path.lastIndexOf(sep));
    if (primera < 0 || primera >= ultima)
        return path;
    return path.left(primera + 1) + QStringLiteral("..") + path.mid(ultima);
}

void TSelEmpresaSig::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    FormActivate();
}

void TSelEmpresaSig::FormActivate()
{
    TGlobalC& g = GlobalC();
    lblNombre->setText(campo("NOMBRE"));
    lblnit->setText(campo("NIT"));
    lblrepres->setText(campo("REPRES"));
    lblanofis->setText(campo("ANOFIS"));
    const QString archivo = campo("ARCHIVO");
    lblArchivo->setText(acortarRuta(archivo));
    lblArchivo->setToolTip(archivo);
    lblServidor->setText(g.ServidorPredeterminado ? g.Servidor : campo("RUTALOGO"));
    btnAbrir->setFocus();
    g.SalirPrograma = true;
}

void TSelEmpresaSig::btnAbrirClick()
{
    TGlobalC& g = GlobalC();
    g.AbrirEmpresa();
    if (!g.SalirPrograma)
        accept();
}

void TSelEmpresaSig::btnListadoClick()
{
    TfrmListEmpresas list(this);
    list.exec();
    GlobalC().GrabarVariableAdmin(QStringLiteral("ULTEMP"), campo("CODIGO"));
    FormActivate();
}

void TSelEmpresaSig::btnSalirClick()
{
    GlobalC().SalirPrograma = true;
    reject();
}

TfrmListEmpresas::TfrmListEmpresas(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TfrmListEmpresas"));
    setWindowTitle(QStringLiteral("Empresas "));
    DBGrid = new QTableWidget(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setColumnCount(4);
    DBGrid->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Archivo"), QStringLiteral("Año")});
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid->setColumnWidth(0, 40);
    DBGrid->setColumnWidth(1, 250);
    DBGrid->setColumnWidth(2, 240);
    DBGrid->setColumnWidth(3, 40);
    btnExporta = button("btnExporta", QStringLiteral("Aceptar"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid);
    layout->addWidget(btnExporta, 0, Qt::AlignRight);

    db::DataSet& emp = DatosC().TEmpresas;
    emp.setIndexFieldNames(QStringLiteral("CODIGO"));
    const int current = emp.currentRow();
    DBGrid->setRowCount(emp.recordCount());
    const char* const fields[] = {"CODIGO", "NOMBRE", "ARCHIVO", "ANOFIS"};
    for (int row = 0; row < emp.recordCount(); ++row)
        for (int c = 0; c < 4; ++c)
            DBGrid->setItem(row, c, new QTableWidgetItem(emp.displayText(row, emp.fieldIndex(QLatin1String(fields[c])))));
    DBGrid->selectRow(current < 0 ? 0 : current);
    connect(btnExporta, &QPushButton::clicked, this, &TfrmListEmpresas::btnExportaClick);
    connect(DBGrid, &QTableWidget::cellDoubleClicked, this, &TfrmListEmpresas::btnExportaClick);
}

void TfrmListEmpresas::btnExportaClick()
{
    db::DataSet& emp = DatosC().TEmpresas;
    const int row = DBGrid->currentRow();
    if (row >= 0)
        emp.moveTo(row);
    GlobalC().CodigoSeleccionado = campo("CODIGO");
    accept();
}
