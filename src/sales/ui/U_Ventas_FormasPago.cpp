// The payment-form page of a "MU" sales invoice.
#include "sales/ui/U_Ventas.h"
#include "sales/ui/U_Ventas_Controles.h"

#include "sales/U_DatosF.h"
#include "sales/U_VentasFormasPago.h"
#include "sales/U_VentasLinea.h"
#include "sales/U_VentasTotales.h"
#include "sales/ui/U_Ventas_Marco.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "ui/DBNavigator.h"
#include "ui/DataGrid.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace sales {

void TVentas::construirFormasPago()
{
    db::DataSet* ds = &DatosF().TDVentasFP;
    ventasui::PaginaDetalle pagina(this, "Pagina2", 1, ds);
    pagina2_ = pagina.pagina;
    navFP_ = pagina.navegador;
    QWidget* editor = pagina.editor;
    QFormLayout* f = pagina.campos;
    auto* codigo = ventasui::edit(editor, "EdFormaPago");
    ui::forceUpperCase(codigo);
    f->addRow(QStringLiteral("Forma de Pago"), ventasui::fila(editor, {codigo, ventasui::boton(editor, "BtnFormaPago"),
                                                                     ventasui::etiqueta(editor, "Lblnomfp")}));
    f->addRow(QStringLiteral("Valor"), ventasui::fila(editor, {ventasui::edit(editor, "EdValor"), ventasui::etiqueta(editor, "lblvalor"),
                                                        ventasui::fila(editor, {new QLabel(QStringLiteral("M. Ext."), editor)},
                                                               "pnMonedaExt")}));
    f->addRow(QString(), ventasui::fila(editor, {new QLabel(QStringLiteral("Iva"), editor), ventasui::edit(editor, "Edvriva", ds, "VRIVA"),
                                         new QLabel(QStringLiteral("Subtotal"), editor), ventasui::etiqueta(editor, "lblsubtotal")},
                                "pnFPtarcred"));
    f->addRow(QString(), ventasui::fila(editor, {new QLabel(QStringLiteral("Documento"), editor),
                                         ventasui::edit(editor, "DBTipoDoc", ds, "TIPODOC"), ventasui::edit(editor, "DBDocumento1", ds, "DOCUMENTO"),
                                         ventasui::edit(editor, "dbNOMBANFP", ds, "NOMBANFP")},
                                "pnFPContado"));
    f->addRow(QString(), ventasui::fila(editor, {new QLabel(QStringLiteral("Plazo"), editor), ventasui::edit(editor, "DBPlazoFP", ds, "PLAZO"),
                                         new QLabel(QStringLiteral("Vence"), editor), ventasui::edit(editor, "DBFecVence", ds, "FECVENCE"),
                                         ventasui::edit(editor, "DBVrPronPag", ds, "VRPRONPAG")},
                                "pnFPCredito"));
    f->addRow(QString(), ventasui::fila(editor, {new QLabel(QStringLiteral("Nota Credito a Cruzar"), editor), ventasui::edit(editor, "EdbCodpr"),
                                         ventasui::edit(editor, "EdbNum")},
                                "GbDocNC"));
    f->addRow(QStringLiteral("Tercero"), ventasui::fila(editor, {ventasui::edit(editor, "EdTerFP"), ventasui::etiqueta(editor, "lblNomTerFP")}));
    gridFP_ = pagina.ponerGrilla({{QStringLiteral("codigo"), QStringLiteral("Código"), 60},
                                  {QStringLiteral("descrip"), QStringLiteral("Forma de Pago"), 200},
                                  {QStringLiteral("valorconv"), QStringLiteral("Valor"), 110},
                                  {QStringLiteral("FECVENCE"), QStringLiteral("Fec. Vence"), 80}});
    paginas()->addTab(pagina2_, QStringLiteral(" Forma de Pago  "));
    paginas()->setTabVisible(paginas()->indexOf(pagina2_), false);
    for (const char* n : {"pnFPCredito", "pnFPContado", "pnMonedaExt", "pnFPtarcred", "GbDocNC"})
        mostrarControl(n, false);
    for (const char* n : {"EdFormaPago", "EdValor", "EdTerFP", "DBPlazoFP"})
        hijo(QLatin1String(n))->installEventFilter(this);
    MarcoDetalleVenta::Piezas piezas = pagina.piezas();
    piezas.campoBusqueda = QStringLiteral("Forma de Pago");
    piezas.campoLlave = QStringLiteral("FORMAPAGOID");
    piezas.llaveDeCodigo = [](const QString& codigo) {
        return GlobalC().ConsultarCampo(codigo, QStringLiteral("FORMAPAGO"), QStringLiteral("FORMAPAGOID"),
                                        QStringLiteral("CODIGO"));
    };
    piezas.mostrarEditor = [this] { MostrarDatosFormaPago(); };
    piezas.alTerminarEdicion = [this] { BloquearEncabezado(false); };
    marcoFP_ = new MarcoDetalleVenta(this, piezas);
    navFP_->beforeAction = [this](ui::DBNavigator::Button b) { return DBNavigatorDe1BeforeAction(b); };
    navFP_->onClick = [this](ui::DBNavigator::Button b) { DBNavigatorDe1Click(b); };
}

bool TVentas::DBNavigatorDe1BeforeAction(ui::DBNavigator::Button b)
{
    if (b == ui::DBNavigator::Delete && DatosF().TDVentasFP.isEmpty())
        throw db::Abort();
    if (EdCampo1()->text().trimmed().isEmpty() || kardexid() == 0) {
        dialogs::current().warning(QStringLiteral("Debe Insertar primero el encabezado del documento"));
        return false;
    }
    const char accion = ventasui::accionLinea(b);
    if (!accion)
        return true;
    bool informacion = false;
    const QString rechazo = ventas::RechazoAccionFormaPago(accion, kardexid(), &informacion);
    if (ventasui::avisarRechazo(rechazo, informacion)) {
        Enfocar(QStringLiteral("DBGdDatosDe1"));
        return false;
    }
    TGlobalC& g = GlobalC();
    if (b == ui::DBNavigator::Insert) {
        g.ParametroEvento1 = QString::number(kardexid());
        g.ParametroEvento2 = DatosF().TVentas.field(QStringLiteral("NETO")).asString();
        if (g.EjecutarEvento(QStringLiteral("INS_FPFVANT"))) {
            MostrarTotalFP();
            DatosF().TDVentasFP.refresh();
            MostrarDatosFormaPago();
        }
    } else if (b == ui::DBNavigator::Edit) {
        const bool fijo = bandera(QStringLiteral("GNOMODTERFP") + g.NombreUsuario);
        hijo(QStringLiteral("EdTerFP"))->setEnabled(!fijo);
    }
    return true;
}

void TVentas::DBNavigatorDe1Click(ui::DBNavigator::Button b)
{
    marcoFP_->DespuesDeAccion(b == ui::DBNavigator::Insert || b == ui::DBNavigator::Edit);
    BloquearEncabezado(b == ui::DBNavigator::Insert || b == ui::DBNavigator::Edit);
    if (b == ui::DBNavigator::Insert) {
        MostrarDatosFormaPago();
        QLineEdit* valor = edit(QStringLiteral("EdValor"));
        valor->clear();
        // The difference still to distribute is proposed as the value, and the customer as third party.
        if (ventas::NumeroTecleado(Texto(QStringLiteral("lblDiferencia"))) > 0)
            valor->setText(Texto(QStringLiteral("lblDiferencia")));
        edit(QStringLiteral("EdTerFP"))->setText(edit(QStringLiteral("EdNitTer"))->text());
        Enfocar(QStringLiteral("EdFormaPago"));
    } else if (b == ui::DBNavigator::Edit) {
        Enfocar(QStringLiteral("EdFormaPago"));
    } else {
        MostrarDatosFormaPago();
    }
}

void TVentas::MostrarDatosFormaPago()
{
    for (const char* n : {"EdFormaPago", "Lblnomfp", "EdTerFP", "lblNomTerFP", "EdValor", "lblvalor"})
        ponerEtiqueta(n, QString());
    for (const char* n : {"pnFPCredito", "pnFPContado", "pnMonedaExt", "pnFPtarcred", "GbDocNC"})
        mostrarControl(n, false);
    const db::DataSet& l = DatosF().TDVentasFP;
    if (!l.isActive() || l.isEmpty() || l.field(QStringLiteral("FORMAPAGOID")).isNull())
        return;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT F.CODIGO, F.DESCRIP, F.TIPO, T.NIT, T.NOMBRE FROM FORMAPAGO F LEFT JOIN TERCEROS T ON "
                            "T.TERID = :T WHERE F.FORMAPAGOID = :F"));
    q.setParam(QStringLiteral("T"), l.field(QStringLiteral("TERID")).asInt64());
    q.setParam(QStringLiteral("F"), l.field(QStringLiteral("FORMAPAGOID")).asInt64());
    q.open();
    QString tipo, codigo;
    if (!q.eof()) {
        codigo = q.field(0).asString().trimmed();
        ponerEtiqueta("EdFormaPago", codigo);
        ponerEtiqueta("Lblnomfp", q.field(1).asString().trimmed());
        tipo = q.field(2).asString().trimmed();
        ponerEtiqueta("EdTerFP", q.field(3).asString().trimmed());
        ponerEtiqueta("lblNomTerFP", q.field(4).asString().trimmed());
    }
    q.close();
    if (tipo == QLatin1String("2"))
        mostrarControl(codigo == QLatin1String("CNC") ? "GbDocNC" : "pnFPCredito", true);
    else
        mostrarControl("pnFPContado", true);
    const double factor = l.field(QStringLiteral("FACTORCONV")).asFloat();
    const double valor = l.field(QStringLiteral("VALOR")).asFloat();
    const double local = factor != 0 ? ventas::RedondearFP(valor / factor) : valor;
    if (tipo == QLatin1String("3")) {
        mostrarControl("pnFPtarcred", true);
        ponerEtiqueta("lblsubtotal", ventas::Miles(local - l.field(QStringLiteral("VRIVA")).asFloat()));
    }
    mostrarControl("pnMonedaExt", factor != 0);
    ponerEtiqueta("EdValor", ventas::Miles(local));
}

void TVentas::EdFormaPagoExit()
{
    db::DataSet& l = DatosF().TDVentasFP;
    const QString codigo = edit(QStringLiteral("EdFormaPago"))->text().trimmed();
    if (codigo.isEmpty() || !EnEdicion(l))
        return;
    TGlobalC& g = GlobalC();
    if (!g.FormaPagoPermitida(codigo)) {
        dialogs::current().warning(QStringLiteral("Forma de Pago ") + codigo + QStringLiteral(" No es permitida para el Usuario"));
        edit(QStringLiteral("EdFormaPago"))->clear();
        Enfocar(QStringLiteral("EdFormaPago"));
        return;
    }
    const ventas::FormaPagoVenta fp = ventas::LeerFormaPago(codigo);
    ponerEtiqueta("Lblnomfp", fp.descrip);
    const db::DataSet& v = DatosF().TVentas;
    const QDate fecha = v.field(QStringLiteral("FECHA")).asDate();
    const long long cliente = v.field(QStringLiteral("CLIENTE")).asInt64();
    QLineEdit* valor = edit(QStringLiteral("EdValor"));
    if (fp.tipo != QLatin1String("2")) {
        mostrarControl("pnFPContado", true);
        mostrarControl("pnFPCredito", false);
        mostrarControl("pnFPtarcred", fp.tipo == QLatin1String("3"));
        mostrarControl("dbNOMBANFP", fp.tipo == QLatin1String("4"));
        if (fp.monedaExt == QLatin1String("S") && l.field(QStringLiteral("VALOR")).asFloat() == 0) {
            const double tasa = ventas::TasaFormaPago(fp.formapagoid, fecha);
            l.field(QStringLiteral("FACTORCONV")).setValue(tasa);
            const double extranjero = tasa != 0 ? ventas::RedondearFP(ventas::NumeroTecleado(valor->text()) / tasa) : 0.0;
            valor->setText(ventas::Miles(extranjero));
            l.field(QStringLiteral("VALOR")).setValue(ventas::RedondearFP(tasa * extranjero));
        }
        mostrarControl("pnMonedaExt", fp.monedaExt == QLatin1String("S"));
    } else {
        if (l.field(QStringLiteral("FECVENCE")).isNull()) {
            l.field(QStringLiteral("PLAZO")).setValue(0);
            l.field(QStringLiteral("FECVENCE")).setValue(v.field(QStringLiteral("FECHA")).value());
        }
        const bool cnc = codigo == QLatin1String("CNC");
        mostrarControl("GbDocNC", cnc);
        mostrarControl("pnFPCredito", !cnc);
        mostrarControl("pnFPContado", false);
        edit(QStringLiteral("EdTerFP"))->setText(edit(QStringLiteral("EdNitTer"))->text());
    }
    if (codigo.startsWith(QLatin1String("CIA"))) {
        double saldo = 0;
        if (bandera(QStringLiteral("GCHKCRUANTPED")))
            saldo = ventas::AnticiposPedidos(kardexid());
        else
            saldo = ventas::SaldoAnticipos(cliente, codigo.mid(3), fecha,
                                           bandera(QStringLiteral("GMANANTXUSU")) ? g.NombreUsuario : QString());
        if (!bandera(QStringLiteral("GCHKCRUANTPED")))
            l.field(QStringLiteral("VALOR")).setValue(saldo);
        valor->setText(ventas::Miles(saldo));
    }
    if (fp.saldoCont == QLatin1String("S")) {
        const std::optional<double> saldo = ventas::SaldoContable(fp.bcoid, cliente);
        if (saldo)
            ponerEtiqueta("lblvalor", ventas::Miles(*saldo));
        valor->setText(ventas::Miles(ventas::PropuestaSaldoContable(v.field(QStringLiteral("NETO")).asFloat(),
                                                                    ventas::NumeroTecleado(Texto(QStringLiteral("lblTotalFP"))),
                                                                    saldo)));
    }
    if (fp.tipo == QLatin1String("2") && codigo != QLatin1String("CNC") && fp.terid != 0)
        edit(QStringLiteral("EdTerFP"))->setText(GlobalC().ConsultarCampo(QString::number(fp.terid), QStringLiteral("TERCEROS"),
                                                                          QStringLiteral("NIT"), QStringLiteral("TERID")));
}

void TVentas::EdValorEnter()
{
    QLineEdit* e = edit(QStringLiteral("EdValor"));
    QString t = e->text();
    t.remove(QLatin1Char(','));
    e->setText(t);
}

void TVentas::EdValorExit()
{
    db::DataSet& l = DatosF().TDVentasFP;
    QLineEdit* e = edit(QStringLiteral("EdValor"));
    bool ok = false;
    const double valor = ventas::NumeroTecleado(e->text(), &ok);
    if (!ok || !EnEdicion(l))
        return;
    const double factor = l.field(QStringLiteral("FACTORCONV")).asFloat();
    if (factor != 0)
        l.field(QStringLiteral("VALOR")).setValue(ventas::RedondearFP(valor * factor));
    if (Visible(QStringLiteral("pnFPtarcred"))) {
        const db::DataSet& v = DatosF().TVentas;
        const std::optional<double> iva =
            ventas::IvaTarjeta(valor, v.field(QStringLiteral("VRIVA")).asFloat(), v.field(QStringLiteral("NETO")).asFloat());
        if (!iva)
            return;
        l.field(QStringLiteral("VRIVA")).setValue(*iva);
        ponerEtiqueta("lblsubtotal", ventas::Miles(valor - *iva));
    }
    e->setText(ventas::Miles(valor));
}

void TVentas::EdTerFPExit()
{
    ponerEtiqueta("lblNomTerFP", GlobalC().ConsultarCampo(edit(QStringLiteral("EdTerFP"))->text().trimmed(),
                                                          QStringLiteral("TERCEROS"), QStringLiteral("NOMBRE"),
                                                          QStringLiteral("NIT")));
}

void TVentas::DBPlazoFPExit()
{
    db::DataSet& l = DatosF().TDVentasFP;
    if (!EnEdicion(l))
        return;
    l.field(QStringLiteral("FECVENCE"))
        .setValue(QDateTime(ventas::VencimientoCredito(DatosF().TVentas.field(QStringLiteral("FECHA")).asDate(),
                                                       l.field(QStringLiteral("PLAZO")).asInteger()),
                            QTime(0, 0)));
}

void TVentas::BtnDisPagosClick()
{
    if (kardexid() == 0)
        return;
    const db::DataSet& v = DatosF().TVentas;
    if (!v.field(QStringLiteral("FECASENTAD")).isNull()) {
        dialogs::current().warning(QStringLiteral("Venta Asentada !!!"));
        return;
    }
    if (v.field(QStringLiteral("FORMAPAGO")).asString().trimmed() != QLatin1String("MU")) {
        dialogs::current().warning(QStringLiteral("Opción Activa solo para Ventas con Forma de Pago : Múltiples !!!"));
        return;
    }
    const double diferencia = v.field(QStringLiteral("NETO")).asFloat() - ventas::TotalFormasPago(kardexid());
    if (!(diferencia > 0)) {
        dialogs::current().warning(QStringLiteral("No hay Diferencia para Distribuir Formas de Pago !!!"));
        return;
    }
    // The instalment dialog belongs to the companion dialogs; until it is installed nothing opens.
    MostrarTotalFP();
    setFocus();
}

} // namespace sales
