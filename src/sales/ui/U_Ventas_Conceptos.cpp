// The withholdings of the sales invoice form: the header's withholding panel (rates and types) and
// the page of withholding-concept lines.
#include "sales/ui/U_Ventas.h"
#include "sales/ui/U_Ventas_Controles.h"

#include "sales/U_DatosF.h"
#include "sales/U_VentasConceptos.h"
#include "sales/U_VentasFormasPago.h"
#include "sales/U_VentasLinea.h"
#include "sales/ui/U_Ventas_Marco.h"

#include "app/ui/KVR_MaestraSel.h"
#include "app/ui/U_GlobalM.h"
#include "db/Error.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "ui/DBNavigator.h"
#include "ui/DataGrid.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace sales {

void TVentas::construirConceptos()
{
    db::DataSet* ds = &DatosF().TDVentasDto;
    ventasui::PaginaDetalle pagina(this, "Paginas3", 2, ds);
    pagina3_ = pagina.pagina;
    navDto_ = pagina.navegador;
    QWidget* editor = pagina.editor;
    QFormLayout* f = pagina.campos;
    auto* codigo = ventasui::edit(editor, "EdCampo1De2");
    ui::forceUpperCase(codigo);
    f->addRow(QStringLiteral("Concepto"), ventasui::fila(editor, {codigo, ventasui::boton(editor, "Btnconcepto"),
                                                          ventasui::etiqueta(editor, "Lblnomconcep")}));
    f->addRow(QStringLiteral("Base"), ventasui::edit(editor, "DBBaseret", ds, "BASERETD"));
    auto* porcentaje = ventasui::etiqueta(editor, "Label55", QStringLiteral("% Ret."));
    f->addRow(porcentaje, ventasui::edit(editor, "DBPorcRet", ds, "PORCRETD"));
    auto* grupoIva = new QGroupBox(QStringLiteral("% Iva"), editor);
    grupoIva->setObjectName(QStringLiteral("grpporiva"));
    auto* gi = new QHBoxLayout(grupoIva);
    gi->addWidget(ventasui::edit(grupoIva, "DBPorIva", ds, "PORIVAD"));
    f->addRow(QString(), grupoIva);
    f->addRow(QStringLiteral("Valor"), ventasui::edit(editor, "DBvalordto", ds, "VALORDTO"));
    gridDto_ = pagina.ponerGrilla({{QStringLiteral("CONCEPTO"), QStringLiteral("Concepto"), 200},
                                   {QStringLiteral("BASERETD"), QStringLiteral("Base"), 110},
                                   {QStringLiteral("PORCRETD"), QStringLiteral("%"), 60},
                                   {QStringLiteral("VALORDTO"), QStringLiteral("Valor"), 110}});
    paginas()->addTab(pagina3_, QStringLiteral(" Retenciones  "));
    grupoIva->hide();
    for (const char* n : {"EdCampo1De2", "DBBaseret", "DBPorcRet", "DBPorIva", "DBvalordto"})
        hijo(QLatin1String(n))->installEventFilter(this);
    MarcoDetalleVenta::Piezas piezas = pagina.piezas();
    piezas.campoBusqueda = QStringLiteral("Concepto");
    piezas.campoLlave = QStringLiteral("CONCID");
    piezas.llaveDeCodigo = [](const QString& codigo) {
        const ventas::ConceptoRetencion c = ventas::LeerConcepto(codigo);
        return c.encontrado ? QString::number(c.concid) : QString();
    };
    piezas.mostrarEditor = [this] {
        MostrarConceptoDto();
        MostrarRet();
    };
    piezas.alTerminarEdicion = [this] { BloquearEncabezado(false); };
    marcoDto_ = new MarcoDetalleVenta(this, piezas);
    navDto_->beforeAction = [this](ui::DBNavigator::Button b) { return DBNavigatorDe2BeforeAction(b); };
    navDto_->onClick = [this](ui::DBNavigator::Button b) { DBNavigatorDe2Click(b); };
    connect(findChild<QToolButton*>(QStringLiteral("Btnconcepto")), &QToolButton::clicked, this,
            [this] { BtnconceptoClick(); });
    for (const auto& [boton, accion] : std::initializer_list<std::pair<const char*, void (TVentas::*)()>>{
             {"BtnTipoica", &TVentas::BtnTipoicaClick},
             {"BtnCreeC", &TVentas::BtnCreeCClick},
             {"BtnTipoRetencion", &TVentas::BtnTipoRetencionClick}})
        if (auto* b = findChild<QToolButton*>(QLatin1String(boton))) {
            const auto a = accion;
            connect(b, &QToolButton::clicked, this, [this, a] { (this->*a)(); });
        }
}

// ------------------------------------------------------------------ header rates

void TVentas::DBRFteExit()
{
    if (!editando())
        return;
    db::DataField& f = DatosF().TVentas.field(QStringLiteral("RETFTE"));
    if (f.isNull())
        f.setValue(0);
    CalcularRetenciones();
}

void TVentas::DBRIvaExit()
{
    if (!editando())
        return;
    db::DataField& f = DatosF().TVentas.field(QStringLiteral("RETIVA"));
    if (f.isNull())
        f.setValue(0);
    CalcularRetenciones();
}

void TVentas::DBCODICAExit()
{
    if (!editando())
        return;
    DatosF().TVentas.field(QStringLiteral("RETICA")).setValue(ventas::PorcentajeIca(Texto(QStringLiteral("DBCODICA"))));
    MostrarRetenciones();
    CalcularRetenciones();
}

void TVentas::EdRCreeExit()
{
    if (!editando())
        return;
    DatosF().TVentas.field(QStringLiteral("RETCREE")).setValue(ventas::PorcentajeCree(Texto(QStringLiteral("EdRCree"))));
    MostrarRetenciones();
    CalcularRetenciones();
}

void TVentas::MostrarRetenciones()
{
    const db::DataSet& v = DatosF().TVentas;
    const bool hay = v.isActive() && (!v.isEmpty() || editando());
    ponerEtiqueta("lbretica", hay ? QString::number(v.field(QStringLiteral("RETICA")).asFloat(), 'f', 2) : QString());
    ponerEtiqueta("DBRetCree", hay ? QString::number(v.field(QStringLiteral("RETCREE")).asFloat(), 'f', 2) : QString());
}

std::optional<QString> TVentas::elegirCodigo(const QString& clase, const QString& tabla, const QString& titulo,
                                             const QString& campo, const QString& nombre)
{
    TGlobalC& g = GlobalC();
    g.CodigoSeleccionado.clear();
    std::optional<QString> codigo;
    if (hasGlobalM() && app::formaRegistrada(clase)) {
        GlobalM().AbrirForma(clase, TGlobalM::Patron::Modal);
        if (!g.CodigoSeleccionado.isEmpty())
            codigo = g.CodigoSeleccionado;
    } else {
        codigo = app::pickers::SeleccionarTabla(DatosC().BDActual, DatosC().QSeleccion, tabla, titulo, {campo, nombre},
                                                {QStringLiteral("Código"), QStringLiteral("Nombre")});
    }
    g.CodigoSeleccionado.clear();
    return codigo;
}

void TVentas::BtnTipoicaClick()
{
    if (!editando())
        return;
    const std::optional<QString> codigo = elegirCodigo(QStringLiteral("TTipoICA"), QStringLiteral("TIPOICA2"),
                                                       QStringLiteral("Tipos de Rete ICA"), QStringLiteral("CODICA"),
                                                       QStringLiteral("ACTIVIDAD"));
    Enfocar(QStringLiteral("DBCODICA"));
    if (codigo && !codigo->isEmpty())
        edit(QStringLiteral("DBCODICA"))->setText(*codigo);
    DBCODICAExit();
}

void TVentas::BtnCreeCClick()
{
    if (!editando())
        return;
    const std::optional<QString> codigo = elegirCodigo(QStringLiteral("TTipoCREE"), QStringLiteral("TIPOCREE"),
                                                       QStringLiteral("Tipos de Rete CREE"), QStringLiteral("CODCREE"),
                                                       QStringLiteral("ACTIVIDAD"));
    Enfocar(QStringLiteral("EdRCree"));
    // The rate follows when the edit is left.
    if (codigo && !codigo->isEmpty())
        edit(QStringLiteral("EdRCree"))->setText(*codigo);
}

void TVentas::BtnTipoRetencionClick()
{
    db::DataSet& q = DatosC().QSeleccion;
    if (q.isActive())
        q.close();
    q.clearParams();
    q.setCommandText(QStringLiteral("SELECT CODIGO, DESCRIPCION FROM TIPOFUENTE ORDER BY DESCRIPCION"));
    q.open();
    const std::optional<QString> codigo = app::pickers::SeleccionarDataSet(
        q, QStringLiteral("Tipos de Retencion Fuente "), {QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION")},
        {QStringLiteral("Codigo"), QStringLiteral("Descripcion")});
    Enfocar(QStringLiteral("EdTipoFuente"));
    if (codigo && !codigo->isEmpty())
        edit(QStringLiteral("EdTipoFuente"))->setText(*codigo);
}

// ------------------------------------------------------------------ concept lines

bool TVentas::DBNavigatorDe2BeforeAction(ui::DBNavigator::Button b)
{
    db::DataSet& l = DatosF().TDVentasDto;
    if (b == ui::DBNavigator::Delete && l.isEmpty())
        throw db::Abort();
    if (EdCampo1()->text().trimmed().isEmpty() || kardexid() == 0) {
        dialogs::current().warning(QStringLiteral("Debe Insertar primero el encabezado del documento"));
        return false;
    }
    if (b == ui::DBNavigator::Post) {
        // What is being typed reaches the line before its save rule reads it.
        if (QWidget* editor = hijo(QStringLiteral("ScBoxDatosDe2")); editor && !ui::FieldLink::commitAll(editor))
            return false;
    }
    if (b == ui::DBNavigator::Post || b == ui::DBNavigator::Cancel) {
        if (Visible(QStringLiteral("ScBoxDatosDe2")))
            Enfocar(QStringLiteral("EdCampo1De2"));
        return true;
    }
    const char accion = ventasui::accionLinea(b);
    if (!accion)
        return true;
    bool informacion = false;
    const QString rechazo = ventas::RechazoAccionConcepto(accion, kardexid(), &informacion);
    if (ventasui::avisarRechazo(rechazo, informacion)) {
        Enfocar(QStringLiteral("DBGdDatosDe2"));
        return false;
    }
    return true;
}

void TVentas::DBNavigatorDe2Click(ui::DBNavigator::Button b)
{
    const bool editandoLinea = b == ui::DBNavigator::Insert || b == ui::DBNavigator::Edit;
    marcoDto_->DespuesDeAccion(editandoLinea);
    BloquearEncabezado(editandoLinea);
    if (b == ui::DBNavigator::Insert) {
        MostrarConceptoDto();
        edit(QStringLiteral("EdCampo1De2"))->clear();
        Enfocar(QStringLiteral("EdCampo1De2"));
    } else if (b == ui::DBNavigator::Edit) {
        Enfocar(QStringLiteral("EdCampo1De2"));
    } else {
        MostrarConceptoDto();
        MostrarDif();
        MostrarRet();
    }
}

void TVentas::MostrarConceptoDto()
{
    ponerEtiqueta("EdCampo1De2", QString());
    ponerEtiqueta("Lblnomconcep", QString());
    const db::DataSet& l = DatosF().TDVentasDto;
    if (!l.isActive() || l.isEmpty() || l.field(QStringLiteral("CONCID")).isNull())
        return;
    const ventas::ConceptoRetencion c = ventas::LeerConceptoId(l.field(QStringLiteral("CONCID")).asInt64());
    ponerEtiqueta("EdCampo1De2", c.codigo);
    ponerEtiqueta("Lblnomconcep", c.descrip);
}

void TVentas::MostrarRet()
{
    const ventas::ConceptoRetencion c = ventas::LeerConcepto(Texto(QStringLiteral("EdCampo1De2")));
    if (!c.encontrado || !ventas::ConceptoDeRetencion(c.rettipo))
        return;
    mostrarControl("grpporiva", c.rettipo == QLatin1String("I"));
    ponerEtiqueta("Label55", c.rettipo == QLatin1String("C") ? QStringLiteral("(xM) Ica ") : QStringLiteral("% Ret."));
}

void TVentas::EdCampo1De2Exit()
{
    if (!EnEdicion(DatosF().TDVentasDto))
        return;
    ponerEtiqueta("Lblnomconcep", ventas::LeerConcepto(Texto(QStringLiteral("EdCampo1De2"))).descrip);
    MostrarRet();
}

void TVentas::BtnconceptoClick()
{
    if (!EnEdicion(DatosF().TDVentasDto))
        return;
    const std::optional<QString> codigo = elegirCodigo(QStringLiteral("TConceptos"), QStringLiteral("CONCEPTO"),
                                                       QStringLiteral("Conceptos"), QStringLiteral("CODIGO"),
                                                       QStringLiteral("DESCRIP"));
    Enfocar(QStringLiteral("EdCampo1De2"));
    if (codigo && !codigo->isEmpty())
        edit(QStringLiteral("EdCampo1De2"))->setText(*codigo);
    EdCampo1De2Exit();
}

void TVentas::DBBaseretExit()
{
    db::DataSet& l = DatosF().TDVentasDto;
    if (!EnEdicion(l))
        return;
    const ventas::ConceptoRetencion c = ventas::LeerConcepto(Texto(QStringLiteral("EdCampo1De2")));
    l.field(QStringLiteral("VALORDTO"))
        .setValue(ventas::ValorConcepto(c.rettipo, l.field(QStringLiteral("BASERETD")).asFloat(),
                                        l.field(QStringLiteral("PORCRETD")).asFloat(),
                                        bandera(QStringLiteral("GREDONDEARRETFAC"))));
}

void TVentas::BloquearEncabezado(bool bloquear)
{
    // The header cannot move while a line of a detail page is being typed.
    for (const char* n : {"ScBoxDatos", "PnBarra", "pnRetenciones"})
        if (QWidget* w = hijo(QLatin1String(n)))
            w->setEnabled(!bloquear);
    if (DBNavigator())
        DBNavigator()->setEnabled(!bloquear);
}

// ------------------------------------------------------------------ keys

QString TVentas::SiguienteCampoRetencion(const QString& campo)
{
    auto caminoCree = [this]() {
        if (bandera(QStringLiteral("GFACTREMPOST")))
            return QStringLiteral("chkFactRemPost");
        if (bandera(QStringLiteral("GMANCEN")))
            return QStringLiteral("EdCentro");
        if (bandera(QStringLiteral("GMANAREA")))
            return QStringLiteral("EdArea");
        if (bandera(QStringLiteral("GFACCONTRATOS")))
            return QStringLiteral("DBContrato");
        return QStringLiteral("Post");
    };
    if (campo == QLatin1String("DBRFte"))
        return QStringLiteral("EdTipoFuente");
    if (campo == QLatin1String("EdTipoFuente"))
        return QStringLiteral("DBCODICA");
    if (campo == QLatin1String("DBCODICA"))
        return QStringLiteral("DBRIva");
    if (campo == QLatin1String("DBRIva"))
        return Habilitado(QStringLiteral("EdRCree")) ? QStringLiteral("EdRCree") : caminoCree();
    if (campo == QLatin1String("EdRCree"))
        return caminoCree();
    if (campo == QLatin1String("EdCampo1De2"))
        return QStringLiteral("DBBaseret");
    if (campo == QLatin1String("DBBaseret"))
        return QStringLiteral("DBPorcRet");
    if (campo == QLatin1String("DBPorcRet"))
        return Visible(QStringLiteral("grpporiva")) ? QStringLiteral("DBPorIva") : QStringLiteral("DBvalordto");
    if (campo == QLatin1String("DBPorIva"))
        return QStringLiteral("DBvalordto");
    return QStringLiteral("Post");
}

bool TVentas::TeclaRetencion(QObject* campo, QKeyEvent* k)
{
    static const QStringList panel = {QStringLiteral("DBRFte"), QStringLiteral("EdTipoFuente"), QStringLiteral("DBCODICA"),
                                      QStringLiteral("DBRIva"), QStringLiteral("EdRCree")};
    static const QStringList pagina = {QStringLiteral("EdCampo1De2"), QStringLiteral("DBBaseret"),
                                       QStringLiteral("DBPorcRet"), QStringLiteral("DBPorIva"),
                                       QStringLiteral("DBvalordto")};
    const QString n = campo->objectName();
    const bool enPanel = panel.contains(n);
    if (!enPanel && !pagina.contains(n))
        return false;
    const int key = k->key();
    if (key == Qt::Key_Space && !(k->modifiers() & Qt::ControlModifier)) {
        if (n == QLatin1String("EdTipoFuente")) {
            BtnTipoRetencionClick();
            return true;
        }
        if (n == QLatin1String("DBCODICA")) {
            BtnTipoicaClick();
            return true;
        }
        if (n == QLatin1String("EdRCree")) {
            BtnCreeCClick();
            return true;
        }
        if (n == QLatin1String("EdCampo1De2")) {
            BtnconceptoClick();
            return true;
        }
        return false;
    }
    ui::DBNavigator* nav = enPanel ? DBNavigator() : navDto_;
    if (!nav || !nav->dataSet() || !EnEdicion(*nav->dataSet()))
        return false;
    if (ventasui::cancelarOGrabar(nav, key))
        return true;
    if (!ventasui::esEnter(key))
        return false;
    const QString siguiente = SiguienteCampoRetencion(n);
    if (siguiente == QLatin1String("Post") || !hijo(siguiente))
        ventasui::grabarDesde(nav, campo);
    else
        Enfocar(siguiente);
    return true;
}

} // namespace sales
