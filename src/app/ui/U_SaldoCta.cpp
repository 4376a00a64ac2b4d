#include "app/ui/U_SaldoCta.h"

#include "app/KVR_Libreria.h"
#include "app/KVR_SaldosTercero.h"
#include "app/ui/KVR_MaestraSel.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace app {

namespace {

const char* const kPeriodos[] = {"Inicial", "Enero",      "Febrero", "Marzo",     "Abril",     "Mayo",      "Junio",
                                 "Julio",   "Agosto",     "Septiembre", "Octubre", "Noviembre", "Diciembre", "Cierres"};
const QString kFormato = QStringLiteral("###,###,###,##0.00");

QString dos(int p)
{
    return TLib::CerosIzquierda(p, 2);
}

QTableWidget* nuevaGrilla(QWidget* parent, const QString& nombre)
{
    auto* g = new QTableWidget(14, 4, parent);
    g->setObjectName(nombre);
    g->setHorizontalHeaderLabels({QStringLiteral(" PERIODO"), QStringLiteral("DEBITOS"), QStringLiteral("CREDITOS"),
                                  QStringLiteral("SALDO")});
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    for (int c = 1; c < 4; ++c)
        g->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    for (int p = 0; p < 14; ++p)
        g->setItem(p, 0, new QTableWidgetItem(dos(p) + QStringLiteral(" - ") + QLatin1String(kPeriodos[p])));
    return g;
}

} // namespace

TSaldoCta::TSaldoCta(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TSaldoCta"));
    setWindowTitle(QStringLiteral("Saldo de la Cuenta"));
    resize(620, 540);

    auto* cuenta = new QHBoxLayout;
    cuenta->addWidget(new QLabel(QStringLiteral("Cuenta :"), this));
    dbCodigo_ = new QLineEdit(this);
    dbCodigo_->setObjectName(QStringLiteral("DBCodigo"));
    dbNombre_ = new QLineEdit(this);
    dbNombre_->setObjectName(QStringLiteral("DBNombre"));
    for (QLineEdit* e : {dbCodigo_, dbNombre_})
        e->setReadOnly(true);
    lblCodCta_ = new QLabel(this);
    lblCodCta_->setObjectName(QStringLiteral("lblCodCta"));
    lbNomCta_ = new QLabel(this);
    lbNomCta_->setObjectName(QStringLiteral("lbNomCta"));
    cuenta->addWidget(dbCodigo_);
    cuenta->addWidget(lblCodCta_);
    cuenta->addWidget(dbNombre_, 1);
    cuenta->addWidget(lbNomCta_, 1);

    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("PageControl1"));
    auto* pagina1 = new QWidget(paginas_);
    pagina1->setObjectName(QStringLiteral("Pagina1"));
    gridSuc_ = nuevaGrilla(pagina1, QStringLiteral("GridSuc"));
    (new QVBoxLayout(pagina1))->addWidget(gridSuc_);
    auto* pagina2 = new QWidget(paginas_);
    pagina2->setObjectName(QStringLiteral("Pagina2"));
    gridTot_ = nuevaGrilla(pagina2, QStringLiteral("GridTot"));
    (new QVBoxLayout(pagina2))->addWidget(gridTot_);
    paginas_->addTab(pagina1, QStringLiteral("Sucursal Actual"));
    paginas_->addTab(pagina2, QStringLiteral("  &Todas las Sucursales  "));

    auto* botones = new QHBoxLayout;
    auto* excel = new QPushButton(QStringLiteral("Exportar a Excel"), this);
    excel->setObjectName(QStringLiteral("btnGridExcel"));
    connect(excel, &QPushButton::clicked, this, [this] { btnGridExcelClick(); });
    auto* cancelar = new QPushButton(QStringLiteral("&Cerrar"), this);
    cancelar->setObjectName(QStringLiteral("Button1"));
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    botones->addWidget(excel);
    botones->addStretch(1);
    botones->addWidget(cancelar);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(cuenta);
    lay->addWidget(paginas_, 1);
    lay->addLayout(botones);
    usarEtiquetas(false);

    if (QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect r = s->availableGeometry();
        move(r.x() + r.width() / 2 - width() / 2, r.y() + r.height() / 2 - height() / 2);
    }
}

TSaldoCta& TSaldoCta::instancia()
{
    static QPointer<TSaldoCta> forma;
    if (!forma)
        forma = new TSaldoCta(QApplication::activeWindow());
    return *forma;
}

void TSaldoCta::registrar()
{
    TfrmMaestraSelTer::mostrarSaldos() = [](const QString& cuenta) {
        MostrarSaldosTercero(cuenta, TfrmMaestraSelTer::tercero());
    };
}

void TSaldoCta::MostrarSaldosTercero(const QString& cuenta, int terid)
{
    TGlobalC& g = GlobalC();
    TDatosC& d = DatosC();
    const QString pucid = g.ConsultarCampo(cuenta, QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"),
                                           QStringLiteral("CODIGO"));
    const QString nombre = g.ConsultarCampo(cuenta, QStringLiteral("PLANCUENTAS"), QStringLiteral("NOMBRE"),
                                            QStringLiteral("CODIGO"));
    CargarSaldosCuentaTercero(d.QSalCtaSuc, d.BDActual, pucid.toInt(), g.AnoFiscal, terid, g.SucursalActual);
    CargarSaldosCuentaTercero(d.QSalCtaTot, d.BDActual, pucid.toInt(), g.AnoFiscal, terid, std::nullopt);
    TSaldoCta& f = instancia();
    f.PUCID = pucid;
    f.CODIGO = cuenta;
    f.lblCodCta()->setText(cuenta);
    f.lbNomCta()->setText(nombre);
    f.usarEtiquetas(true);
    f.mostrarTodasSucursales(false);
    f.exec();
    f.mostrarTodasSucursales(true);
    f.usarEtiquetas(false);
}

void TSaldoCta::usarEtiquetas(bool etiquetas)
{
    dbCodigo_->setVisible(!etiquetas);
    dbNombre_->setVisible(!etiquetas);
    lblCodCta_->setVisible(etiquetas);
    lbNomCta_->setVisible(etiquetas);
}

void TSaldoCta::mostrarTodasSucursales(bool mostrar)
{
    paginas_->setTabVisible(1, mostrar);
}

void TSaldoCta::llenar(QTableWidget* grid, db::DataSet& ds)
{
    const bool hay = ds.isActive() && !ds.isEmpty();
    if (hay)
        ds.first();
    const char* const prefijos[] = {"TOTDB", "TOTCR", "SALDO"};
    for (int p = 0; p < 14; ++p)
        for (int c = 0; c < 3; ++c) {
            QString texto;
            if (hay)
                if (const db::DataField* f = ds.findField(QLatin1String(prefijos[c]) + dos(p)))
                    texto = TLib::FormatoNumero(kFormato, f->asFloat());
            auto* item = new QTableWidgetItem(texto);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(p, c + 1, item);
        }
}

void TSaldoCta::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // the chart of accounts' current row, when the caller shows it
    db::DataSet& plan = DatosC().TPlanCuentas;
    if (dbCodigo_->isVisibleTo(this) && plan.isActive() && !plan.isEmpty()) {
        dbCodigo_->setText(plan.field(QStringLiteral("CODIGO")).asString());
        dbNombre_->setText(plan.field(QStringLiteral("NOMBRE")).asString());
    }
    llenar(gridSuc_, DatosC().QSalCtaSuc);
    llenar(gridTot_, DatosC().QSalCtaTot);
    paginas_->setCurrentIndex(0);
}

void TSaldoCta::done(int result)
{
    DatosC().QSalCtaSuc.close();
    DatosC().QSalCtaTot.close();
    QDialog::done(result);
}

void TSaldoCta::btnGridExcelClick()
{
    TGlobalC& g = GlobalC();
    TDatosC& d = DatosC();
    const QString pucid = PUCID.trimmed().isEmpty() ? QStringLiteral("0") : PUCID.trimmed();
    QString titulo;
    const QString codigoTitulo = g.ConsultarCampo(pucid, QStringLiteral("PLANCUENTAS"), QStringLiteral("CODIGO"),
                                                  QStringLiteral("PUCID"));
    if (!codigoTitulo.isEmpty())
        titulo = QStringLiteral("Cuenta: ") + codigoTitulo + QStringLiteral("    ")
            + g.ConsultarCampo(pucid, QStringLiteral("PLANCUENTAS"), QStringLiteral("NOMBRE"), QStringLiteral("PUCID"));
    const bool sucursal = paginas_->currentIndex() == 0;
    // the account and its sub-accounts; without a code nothing matches
    const QString codigo = CODIGO.trimmed();
    const QString cuentas = codigo.isEmpty() ? QStringLiteral("pc.PUCID IS NULL") : QStringLiteral("pc.CODIGO STARTING WITH :CODIGO");

    // Fourteen rows in period order; SALDO runs over the periods up to the row's own.
    QStringList partes;
    for (int p = 0; p < 14; ++p)
        partes << QStringLiteral(
                      "SELECT %1 ORDEN, \"%2-%3\" PERIODO, "
                      "SUM(CASE WHEN dm.TIPOCD = \"D\" AND m.PERIODO = :P%2 THEN dm.VALORTRA ELSE 0 END) DEBITOS, "
                      "SUM(CASE WHEN dm.TIPOCD = \"C\" AND m.PERIODO = :P%2 THEN dm.VALORTRA ELSE 0 END) CREDITOS, "
                      "SUM(CASE WHEN m.PERIODO <= :P%2 THEN "
                      "CASE WHEN dm.TIPOCD = \"D\" THEN dm.VALORTRA WHEN dm.TIPOCD = \"C\" THEN -dm.VALORTRA ELSE 0 END "
                      "ELSE 0 END) SALDO "
                      "FROM DEMOVI dm JOIN MOVI m ON m.MOVID = dm.MOVID JOIN PLANCUENTAS pc ON pc.PUCID = dm.PUCID "
                      "WHERE m.FECASENT IS NOT NULL AND %4%5")
                      .arg(QString::number(p), dos(p), QLatin1String(kPeriodos[p]), cuentas,
                           sucursal ? QStringLiteral(" AND m.SUCID = :SUCID") : QString());
    db::DataSet& q = d.QGeneral;
    TLib::LimpiarConsulta(q);
    q.clearFields();
    q.setCommandText(QStringLiteral("SELECT PERIODO, DEBITOS, CREDITOS, SALDO FROM (")
                     + partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") ORDER BY ORDEN"));
    if (!codigo.isEmpty())
        q.setParam(QStringLiteral("CODIGO"), codigo);
    for (int p = 0; p < 14; ++p)
        q.setParam(QStringLiteral("P") + dos(p), dos(p));
    if (sucursal)
        q.setParam(QStringLiteral("SUCID"), g.SucursalActual);
    q.open();
    Lib().ExportarExcelTitulo(q, titulo);
}

} // namespace app
