#include "masters/ui/U_ReportesNIIF.h"

#include "masters/DatosNiif.h"
#include "masters/ReportesNiif.h"
#include "masters/ui/U_CuentaInforNIIF.h"
#include "services/ReporteGlobal.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "app/KVR_Libreria.h"
#include "db/DataSet.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "report/Report.h"
#include "ui/DataGrid.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace masters {

namespace {

const QString kClaseReportesNiif = QStringLiteral("TReportesNIIF");
const QString kConsultaReportesNiif = QStringLiteral("SELECT REPORTID, CODIGOREP, DESCRIPCION, FECHA, TIPONIIF FROM REPORTENIIF");

QLineEdit* editReporteNiif(QWidget* padre, const char* nombre, db::DataSet* ds, const char* campo, int largo)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    if (largo > 0)
        e->setMaxLength(largo);
    if (ds && campo)
        ui::FieldLink::bind(e, ds, QLatin1String(campo));
    return e;
}

bool esEnterNiif(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

bool editandoNiif(const db::DataSet& ds)
{
    return ds.state() == db::DataSetState::Insert || ds.state() == db::DataSetState::Edit;
}

} // namespace

TReportesNIIF::TReportesNIIF(QWidget* parent) : app::TfrmMaestraMD(parent)
{
    setObjectName(kClaseReportesNiif);
    setWindowTitle(QStringLiteral("Reportes NIIF"));
    TDatosNiif& d = DatosNiif();
    db::DataSet* cab = &d.TReporteNIIF;
    db::DataSet* lin = &d.TDereporteNIIF;

    // --- header
    enlazar(cab, QStringLiteral("CODIGOREP"));
    EdCampo1()->setMaxLength(10);
    ui::forceUpperCase(EdCampo1());
    ctipo_ = new QCheckBox(QStringLiteral("Aplica Valores NIIF"), this);
    ctipo_->setObjectName(QStringLiteral("CTIPONIIF"));
    ui::FieldLink::bind(ctipo_, cab, QStringLiteral("TIPONIIF"));
    fecha_ = editReporteNiif(this, "DBFecha", cab, "FECHA", 0);
    obs_ = new QPlainTextEdit(this);
    obs_->setObjectName(QStringLiteral("DBObservaciones"));
    obs_->setMaximumHeight(60);
    ui::FieldLink::bind(obs_, cab, QStringLiteral("DESCRIPCION"));
    QFormLayout* f = detalle();
    if (QWidget* etiqueta = f->labelForField(EdCampo1()))
        if (auto* l = qobject_cast<QLabel*>(etiqueta))
            l->setText(QStringLiteral("Reporte No."));
    f->addRow(QString(), ctipo_);
    f->addRow(QStringLiteral("Fecha"), fecha_);
    f->addRow(QStringLiteral("Descripción"), obs_);
    cboxBuscar()->addItems({QStringLiteral("Número"), QStringLiteral("Fecha"), QStringLiteral("Descripción")});
    cboxPeriodo()->hide();
    DBGdDatos()->setColumns({{QStringLiteral("CODIGOREP"), QStringLiteral("Numero"), 70},
                             {QStringLiteral("DESCRIPCION"), QStringLiteral("Descripción"), 400}});
    QAction* copiar = Popmenu()->addAction(QStringLiteral("Copiar Reporte"));
    copiar->setObjectName(QStringLiteral("CopiarReporte1"));
    connect(copiar, &QAction::triggered, this, [this] { CopiarReporte1Click(); });

    btnImprimir_ = new QPushButton(QStringLiteral("Imprimir"), pnOpciones());
    btnImprimir_->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir_->setToolTip(QStringLiteral("Ver Diseño del Reporte"));
    static_cast<QVBoxLayout*>(pnOpciones()->layout())->insertWidget(0, btnImprimir_);
    connect(btnImprimir_, &QPushButton::clicked, this, [this] { btnImprimirClick(); });

    abrirCabecera(QString(), {}, QStringLiteral("CODIGOREP"));

    // --- lines
    lin->setIndexFieldNames(QStringLiteral("REPORTID;DEREPNIIFID"));
    if (!lin->isActive())
        lin->open();
    enlazarDe(lin, QStringLiteral("ITEM"));
    EdCampo1De()->setMaxLength(10);
    chkCalcula_ = new QCheckBox(QStringLiteral("Calculo"), this);
    chkCalcula_->setObjectName(QStringLiteral("chkCalcula"));
    chkAcumula_ = new QCheckBox(QStringLiteral("Acumula"), this);
    chkAcumula_->setObjectName(QStringLiteral("chkacumula"));
    descrip_ = editReporteNiif(this, "DBEDESCRIP", lin, "DESCRIP", 240);
    formula_ = editReporteNiif(this, "DBEdit1", lin, "CALCULO", 50);
    porcentaje_ = editReporteNiif(this, "dbedtPorcentaje", lin, "PORCENTAJE", 5);
    notas_ = editReporteNiif(this, "DBNOTAS", lin, "NOTAS", 120);
    cna_ = new QComboBox(this);
    cna_->setObjectName(QStringLiteral("cmbcna"));
    cna_->addItems({QStringLiteral("Corriente"), QStringLiteral("No Corriente"), QStringLiteral("No Aplica")});
    QFormLayout* fd = detalleDe();
    if (QWidget* etiqueta = fd->labelForField(EdCampo1De()))
        if (auto* l = qobject_cast<QLabel*>(etiqueta))
            l->setText(QStringLiteral("Item"));
    fd->addRow(QString(), chkCalcula_);
    fd->addRow(QString(), chkAcumula_);
    fd->addRow(QStringLiteral("Descripción"), descrip_);
    fd->addRow(QStringLiteral("Calculo"), formula_);
    fd->addRow(QStringLiteral("% de Impuesto"), porcentaje_);
    fd->addRow(QStringLiteral("Notas"), notas_);
    fd->addRow(QStringLiteral("Tipo Corriente"), cna_);
    CboxBuscarDe()->addItems({QStringLiteral("Item"), QStringLiteral("Descripción")});
    DBGdDatosDe()->setColumns({{QStringLiteral("ITEM"), QStringLiteral("Orden"), 70},
                               {QStringLiteral("DESCRIP"), QStringLiteral("Descripción"), 300},
                               {QStringLiteral("CALCULO"), QStringLiteral("Calculo"), 100}});
    popMenuDet_ = new QMenu(this);
    popMenuDet_->setObjectName(QStringLiteral("PopMenuDet"));
    QAction* asignar = popMenuDet_->addAction(QStringLiteral("Asignar Cuentas"));
    asignar->setObjectName(QStringLiteral("AsignarCuentas1"));
    connect(asignar, &QAction::triggered, this, [this] { AsignarCuentas1Click(); });
    connect(chkCalcula_, &QCheckBox::clicked, this, [this] { chkCalculaClick(); });
    connect(chkAcumula_, &QCheckBox::clicked, this, [this] { chkacumulaClick(); });
    connect(DBGdDatosDe(), &QAbstractItemView::clicked, this, [this] {
        if (DatosNiif().TDereporteNIIF.isActive() && !DatosNiif().TDereporteNIIF.isEmpty())
            ActualizaDetalleReporteNIIF();
    });
    for (QWidget* w : std::initializer_list<QWidget*>{EdCampo1(), ctipo_, fecha_, obs_, EdCampo1De(), chkCalcula_, chkAcumula_,
                                                      descrip_, formula_, porcentaje_, notas_, cna_})
        w->installEventFilter(this);
    registro_ = std::make_unique<patron::FormaRegistrada>(kClaseReportesNiif, *this);
}

TReportesNIIF::~TReportesNIIF()
{
    registro_.reset();
    delete cuentas_;
}

void TReportesNIIF::abrirCabecera(const QString& condicion, const QList<QPair<QString, QVariant>>& params,
                                  const QString& orden)
{
    db::DataSet& ds = DatosNiif().TReporteNIIF;
    app::TLib::LimpiarConsulta(ds);
    ds.clearParams();
    ds.setCommandText(kConsultaReportesNiif + condicion + QStringLiteral(" ORDER BY ") + orden);
    for (const auto& p : params)
        ds.setParam(p.first, p.second);
    ds.open();
}

QString TReportesNIIF::SiguienteCodigo() { return SiguienteCodigoReporte(DatosC().BDActual); }

void TReportesNIIF::FormShow()
{
    app::TfrmMaestraMD::FormShow();
    cboxBuscar()->setCurrentIndex(0);
    cboxBuscarClick();
    CboxBuscarDe()->setCurrentIndex(0);
    CboxBuscarDeClick();
}

void TReportesNIIF::cboxBuscarClick()
{
    static const char* const columnas[] = {"CODIGOREP", "FECHA", "DESCRIPCION"};
    campo_ = QLatin1String(columnas[qBound(0, cboxBuscar()->currentIndex(), 2)]);
    DatosNiif().TReporteNIIF.setIndexFieldNames(campo_);
    app::TfrmMaestraMD::cboxBuscarClick();
}

void TReportesNIIF::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed();
    if (!texto.isEmpty()) {
        db::DataSet& ds = DatosNiif().TReporteNIIF;
        const QString anteriorSql = ds.commandText();
        const QVariant anteriorTexto = anteriorSql.contains(QLatin1String(":TEXTO")) ? ds.param(QStringLiteral("TEXTO")) : QVariant();
        const QString anteriorFiltro = filtro_;
        const int item = cboxBuscar()->currentIndex();
        if (item == 0)
            filtro_ = QStringLiteral("CODIGOREP ='") + texto + QLatin1Char('\'');
        else if (item == 2)
            filtro_ = campo_ + QStringLiteral("='") + texto + QLatin1Char('\'');
        QString cond;
        QList<QPair<QString, QVariant>> params;
        if (item == 1) {
            const QDate fecha = QDate::fromString(texto, QStringLiteral("d/M/yyyy"));
            if (!fecha.isValid()) {
                dialogs::current().error(QStringLiteral("'") + texto + QStringLiteral("' no es una fecha válida"));
                return;
            }
            cond = QStringLiteral(" WHERE FECHA = :TEXTO");
            params.append({QStringLiteral("TEXTO"), fecha});
        } else if (texto != QLatin1String("*")) {
            cond = QStringLiteral(" WHERE ") + campo_ + QStringLiteral(" LIKE :TEXTO");
            params.append({QStringLiteral("TEXTO"), texto + QLatin1Char('%')});
        }
        abrirCabecera(cond, params, campo_);
        if (ds.isEmpty() && texto != QLatin1String("*")) {
            dialogs::current().warning(QStringLiteral("Reporte no Encontrado!!!"));
            app::TLib::LimpiarConsulta(ds);
            ds.clearParams();
            ds.setCommandText(anteriorSql);
            if (anteriorTexto.isValid())
                ds.setParam(QStringLiteral("TEXTO"), anteriorTexto);
            ds.open();
            filtro_ = anteriorFiltro;
        }
        if (vistaGrid() && !filtro_.trimmed().isEmpty())
            lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + filtro_);
    }
    app::TfrmMaestraMD::bbtnBuscarClick();
}

void TReportesNIIF::btnListaClick()
{
    app::TfrmMaestraMD::btnListaClick();
    if (!vistaGrid())
        ActualizaDetalleReporteNIIF();
}

void TReportesNIIF::DBNavigatorClick(ui::DBNavigator::Button b)
{
    app::TfrmMaestraMD::DBNavigatorClick(b);
    db::DataSet& ds = DatosNiif().TReporteNIIF;
    if (b == ui::DBNavigator::Insert && ds.state() == db::DataSetState::Insert) {
        ds.field(QStringLiteral("CODIGOREP")).setValue(SiguienteCodigo());
        ds.field(QStringLiteral("TIPONIIF")).setValue(QStringLiteral("N"));
    }
}

bool TReportesNIIF::EdCampo1Exit()
{
    db::DataSet& ds = DatosNiif().TReporteNIIF;
    if (ds.state() != db::DataSetState::Insert)
        return true;
    const QString codigo = EdCampo1()->text().trimmed();
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT MAX(CODIGOREP) FROM REPORTENIIF"));
    q.open();
    const QString maximo = q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
    q.close();
    if (!codigo.isEmpty() && codigo == maximo) {
        dialogs::current().warning(QStringLiteral("Codigo de Reporte ya Existe !!!"));
        EdCampo1()->setFocus();
        return false;
    }
    return true;
}

bool TReportesNIIF::lineaCalculada() const
{
    const db::DataSet& l = DatosNiif().TDereporteNIIF;
    return l.isActive() && !l.isEmpty() && l.field(QStringLiteral("CALCULA")).asString().trimmed() == QLatin1String("S");
}

void TReportesNIIF::ActualizaDetalleReporteNIIF()
{
    const db::DataSet& l = DatosNiif().TDereporteNIIF;
    if (!l.isActive() || l.isEmpty())
        return;
    const QString clase = l.field(QStringLiteral("CNA")).asString().trimmed();
    if (clase == QLatin1String("C"))
        cna_->setCurrentIndex(0);
    else if (clase == QLatin1String("N"))
        cna_->setCurrentIndex(1);
    else if (clase == QLatin1String("T"))
        cna_->setCurrentIndex(2);
    const bool calcula = l.field(QStringLiteral("CALCULA")).asString().trimmed() == QLatin1String("S");
    const bool acumula = l.field(QStringLiteral("ACUMULA")).asString().trimmed() == QLatin1String("S");
    if (calcula) {
        chkCalcula_->setChecked(true);
        chkCalcula_->setEnabled(true);
        formula_->setEnabled(true);
        chkAcumula_->setChecked(false);
        chkAcumula_->setEnabled(false);
    } else if (acumula) {
        chkAcumula_->setChecked(true);
        chkAcumula_->setEnabled(true);
        chkCalcula_->setChecked(false);
        chkCalcula_->setEnabled(false);
        formula_->setEnabled(false);
    } else {
        chkCalcula_->setChecked(false);
        chkAcumula_->setChecked(false);
        chkCalcula_->setEnabled(true);
        chkAcumula_->setEnabled(true);
        formula_->setEnabled(true);
    }
    porcentaje_->setEnabled(!(l.field(QStringLiteral("PORCENTAJE")).isNull() && !calcula));
}

void TReportesNIIF::chkCalculaClick()
{
    db::DataSet& l = DatosNiif().TDereporteNIIF;
    if (chkCalcula_->isChecked()) {
        chkAcumula_->setChecked(false);
        chkAcumula_->setEnabled(false);
        formula_->setEnabled(true);
        porcentaje_->setEnabled(true);
    } else {
        chkAcumula_->setEnabled(true);
        if (editandoNiif(l))
            l.field(QStringLiteral("PORCENTAJE")).clear();
        porcentaje_->clear();
        porcentaje_->setEnabled(false);
        formula_->setEnabled(false);
    }
}

void TReportesNIIF::chkacumulaClick()
{
    db::DataSet& l = DatosNiif().TDereporteNIIF;
    if (chkAcumula_->isChecked()) {
        chkCalcula_->setChecked(false);
        chkCalcula_->setEnabled(false);
        if (editandoNiif(l))
            l.field(QStringLiteral("CALCULO")).clear();
        formula_->clear();
        formula_->setEnabled(false);
    } else {
        chkCalcula_->setEnabled(true);
        formula_->setEnabled(true);
    }
}

void TReportesNIIF::DBNavigatorDeClick(ui::DBNavigator::Button b)
{
    app::TfrmMaestraMD::DBNavigatorDeClick(b);
    db::DataSet& l = DatosNiif().TDereporteNIIF;
    if (b == ui::DBNavigator::Insert && l.state() == db::DataSetState::Insert) {
        l.field(QStringLiteral("DESCRIP")).clear();
        l.field(QStringLiteral("CALCULO")).clear();
        chkCalcula_->setChecked(false);
        chkAcumula_->setChecked(false);
        chkCalcula_->setEnabled(true);
        chkAcumula_->setEnabled(true);
        formula_->setEnabled(false);
        porcentaje_->setEnabled(false);
        return;
    }
    ActualizaDetalleReporteNIIF();
}

bool TReportesNIIF::PopMenuDetPopup()
{
    const db::DataSet& l = DatosNiif().TDereporteNIIF;
    if (!l.isActive() || l.isEmpty() || lineaCalculada()) {
        popMenuDet_->actions().value(0)->setVisible(false);
        return false;
    }
    popMenuDet_->actions().value(0)->setVisible(true);
    return true;
}

bool TReportesNIIF::DBGdDatosDeKeyDown(int key, Qt::KeyboardModifiers mods)
{
    if (app::TfrmMaestraMD::DBGdDatosDeKeyDown(key, mods))
        return true;
    if (key != Qt::Key_Space)
        return false;
    if (PopMenuDetPopup()) {
        // Centred on the screen, a little left, and below the middle of the pages.
        const QRect pantalla = screen() ? screen()->geometry() : QRect(0, 0, 1024, 768);
        const int y = paginas()->mapToGlobal(QPoint(0, paginas()->height() / 2)).y() + 100;
        popMenuDet_->popup(QPoint(pantalla.center().x() - 85, y));
    }
    return true;
}

void TReportesNIIF::CboxBuscarDeClick()
{
    app::TfrmMaestraMD::CboxBuscarDeClick();
    bbtnBuscarDeClick();
}

void TReportesNIIF::bbtnBuscarDeClick()
{
    const QString texto = EdBuscarDe()->text().trimmed();
    db::DataSet& l = DatosNiif().TDereporteNIIF;
    if (texto.isEmpty() || !l.isActive() || l.isEmpty()) {
        app::TfrmMaestraMD::bbtnBuscarDeClick();
        return;
    }
    // The line of the current report whose item begins with the text, or whose text holds it.
    const bool porItem = CboxBuscarDe()->currentIndex() == 0;
    const QString campo = porItem ? QStringLiteral("ITEM") : QStringLiteral("DESCRIP");
    const int indice = l.fieldIndex(campo);
    for (int fila = 0; fila < l.recordCount(); ++fila) {
        const QString valor = l.value(fila, indice).toString();
        if (porItem ? valor.startsWith(texto, Qt::CaseInsensitive) : valor.contains(texto, Qt::CaseInsensitive)) {
            l.moveTo(fila);
            break;
        }
    }
    ActualizaDetalleReporteNIIF();
}

void TReportesNIIF::AsignarCuentas1Click()
{
    const db::DataSet& l = DatosNiif().TDereporteNIIF;
    if (!l.isActive() || l.isEmpty() || lineaCalculada())
        return;
    if (!cuentas_)
        cuentas_ = new TCuentaInforNIIF();
    cuentas_->Abrir(l.field(QStringLiteral("DEREPNIIFID")).asString());
    cuentas_->show();
    cuentas_->raise();
}

void TReportesNIIF::btnImprimirClick()
{
    db::DataSet& cab = DatosNiif().TReporteNIIF;
    if (!cab.isActive() || cab.isEmpty())
        return;
    TGlobalC& g = GlobalC();
    const QString archivo = QStringLiteral("RepC_DisRepNIIF.fr3");
    const report::TemplateFolders carpetas = services::CarpetasReportes(g);
    if (report::findTemplate(archivo, carpetas).isEmpty()) {
        dialogs::current().warning(QStringLiteral("No se encuentra el archivo RepC_DisRepNIIF.fr3 "));
        return;
    }
    db::DataSet& q = DatosC().QGeneral;
    q.close();
    q.clearParams();
    q.setCommandText(QStringLiteral(
        "SELECT R.CODIGOREP, R.DESCRIPCION, R.FECHA, D.ITEM, D.DESCRIP, D.CALCULO, "
        "CASE WHEN D.CNA = 'C' THEN 'CORRIENTE' ELSE 'NO CORRIENTE' END AS CNA, D.CALCULA, D.ACUMULA "
        "FROM REPORTENIIF R JOIN DEREPORTENIIF D ON D.REPORTID = R.REPORTID "
        "WHERE R.REPORTID = :REPORTID ORDER BY D.REPORTID, D.DEREPNIIFID"));
    q.setParam(QStringLiteral("REPORTID"), cab.field(QStringLiteral("REPORTID")).value());
    q.open();
    report::Report r;
    if (!r.load(archivo, carpetas))
        return;
    r.setDataSet(QStringLiteral("Rniif"), &q);
    r.setVariables(services::VariablesReporte(g, DatosC()));
    report::PreviewOptions o;
    o.title = QStringLiteral("Vista previa del Diseño de Reportes NIIF  RepC_DisRepNIIF.fr3");
    r.showPreview(o);
}

void TReportesNIIF::CopiarReporte1Click()
{
    db::DataSet& cab = DatosNiif().TReporteNIIF;
    if (!cab.isActive() || cab.isEmpty() || cab.field(QStringLiteral("REPORTID")).isNull()) {
        dialogs::current().warning(QStringLiteral("No se puede Insertar Reporte!!!"));
        return;
    }
    const int nuevo = CopiarReporteNiif(DatosC().BDActual, cab.field(QStringLiteral("REPORTID")).asInteger());
    if (nuevo == 0) {
        dialogs::current().warning(QStringLiteral("No se puede Insertar Reporte!!!"));
        return;
    }
    dialogs::current().information(QStringLiteral("Reporte Copiado con Exito!!!"));
    cab.refresh();
    cab.locate(QStringLiteral("REPORTID"), nuevo);
}

bool TReportesNIIF::teclaEntrada(QWidget* w, int key)
{
    db::DataSet& cab = DatosNiif().TReporteNIIF;
    db::DataSet& lin = DatosNiif().TDereporteNIIF;
    const bool enLineas = ScBoxDatosDe()->isAncestorOf(w);
    ui::DBNavigator* nav = enLineas ? DBNavigatorDe() : DBNavigator();
    if (!editandoNiif(enLineas ? lin : cab))
        return false;
    if (key == Qt::Key_Escape) {
        nav->btnClick(ui::DBNavigator::Cancel);
        return true;
    }
    if (key == Qt::Key_F11) {
        nav->btnClick(ui::DBNavigator::Post);
        return true;
    }
    if (!esEnterNiif(key))
        return false;
    auto siguiente = [](QWidget* a, QWidget* b) { return a->isEnabled() ? a : b; };
    QWidget* destino = nullptr;
    if (w == EdCampo1()) {
        if (!EdCampo1Exit())
            return true;
        destino = ctipo_;
    } else if (w == ctipo_) {
        destino = fecha_;
    } else if (w == fecha_) {
        destino = obs_;
    } else if (w == obs_) {
        nav->btnClick(ui::DBNavigator::Post);
        return true;
    } else if (w == EdCampo1De()) {
        destino = siguiente(chkCalcula_, chkAcumula_);
    } else if (w == chkCalcula_) {
        destino = siguiente(chkAcumula_, descrip_);
    } else if (w == chkAcumula_) {
        destino = descrip_;
    } else if (w == descrip_) {
        destino = siguiente(formula_, notas_);
    } else if (w == formula_) {
        destino = siguiente(porcentaje_, notas_);
    } else if (w == porcentaje_) {
        destino = notas_;
    } else if (w == notas_) {
        destino = cna_;
    } else if (w == cna_) {
        nav->btnClick(ui::DBNavigator::Post);
        return true;
    }
    if (!destino)
        return false;
    destino->setFocus();
    return true;
}

bool TReportesNIIF::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (w && event->type() == QEvent::KeyPress && w->hasFocus()) {
        if (teclaEntrada(w, static_cast<QKeyEvent*>(event)->key()))
            return true;
    } else if (watched == EdCampo1() && event->type() == QEvent::FocusOut) {
        EdCampo1Exit();
    }
    return app::TfrmMaestraMD::eventFilter(watched, event);
}

QString TReportesNIIF::Texto(const QString& control) const
{
    if (auto* e = findChild<QLineEdit*>(control))
        return e->text();
    if (auto* m = findChild<QPlainTextEdit*>(control))
        return m->toPlainText();
    return QString();
}

void TReportesNIIF::Enfocar(const QString& control)
{
    if (control.isEmpty()) {
        setFocus();
        return;
    }
    if (auto* w = findChild<QWidget*>(control))
        w->setFocus();
}

void TReportesNIIF::Actualizar(const QString& rutina)
{
    if (rutina == QLatin1String("ActualizaDetalleReporteNIIF")) {
        ActualizaDetalleReporteNIIF();
    } else if (rutina == QLatin1String("TrasInsertarReporte")) {
        // Written by statement: the post itself is aborted, so the form leaves insert mode here.
        app::TfrmMaestraMD::DBNavigatorClick(ui::DBNavigator::Post);
    } else if (rutina == QLatin1String("TrasInsertarItem")) {
        app::TfrmMaestraMD::DBNavigatorDeClick(ui::DBNavigator::Post);
        ActualizaDetalleReporteNIIF();
    }
}

int TReportesNIIF::ItemElegido(const QString& combo) const
{
    if (auto* c = findChild<QComboBox*>(combo))
        return c->currentIndex();
    return -1;
}

bool TReportesNIIF::Marcado(const QString& control) const
{
    if (auto* c = findChild<QCheckBox*>(control))
        return c->isChecked();
    return false;
}

bool TReportesNIIF::Habilitado(const QString& control) const
{
    if (auto* w = findChild<QWidget*>(control))
        return w->isEnabled();
    return false;
}

} // namespace masters
