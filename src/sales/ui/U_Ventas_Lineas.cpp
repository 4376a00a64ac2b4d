// Line entry, prices, taxes and discounts of the sales invoice form.
#include "sales/ui/U_Ventas.h"

#include "sales/U_DatosF.h"
#include "sales/U_DatosFAux.h"
#include "sales/U_DatosFAux_VentasLin.h"
#include "sales/U_GlobalF.h"
#include "sales/U_VentasDescuentos.h"
#include "sales/U_VentasEntrada.h"
#include "sales/U_VentasLinea.h"
#include "sales/U_VentasPrecios.h"
#include "sales/U_VentasReglas.h"
#include "sales/U_VentasTotales.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "ui/DBNavigator.h"
#include "ui/DataGrid.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QToolButton>

namespace sales {

namespace {

QLineEdit* vlEdit(QWidget* padre, const char* nombre, db::DataSet* ds = nullptr, const char* campo = nullptr)
{
    auto* e = new QLineEdit(padre);
    e->setObjectName(QLatin1String(nombre));
    if (ds && campo)
        ui::FieldLink::bind(e, ds, QLatin1String(campo));
    return e;
}

QLabel* vlEtiqueta(QWidget* padre, const char* nombre, const QString& texto = QString())
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QLatin1String(nombre));
    return l;
}

QWidget* vlFila(QWidget* padre, std::initializer_list<QWidget*> ws, const char* nombre = nullptr)
{
    auto* f = new QWidget(padre);
    if (nombre)
        f->setObjectName(QLatin1String(nombre));
    auto* h = new QHBoxLayout(f);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : ws)
        h->addWidget(w);
    h->addStretch();
    return f;
}

} // namespace

void TVentas::construirLineas()
{
    TDatosF& d = DatosF();
    db::DataSet* ds = &d.TDVentas;
    QFormLayout* f = detalleDe();
    auto* articulo = vlEdit(this, "EdArticulo");
    ui::forceUpperCase(articulo);
    auto* btnArt = new QToolButton(this);
    btnArt->setObjectName(QStringLiteral("BtnArticulo"));
    btnArt->setText(QStringLiteral("..."));
    btnArt->setFocusPolicy(Qt::NoFocus);
    f->addRow(QStringLiteral("Artículo"), vlFila(this, {articulo, btnArt, vlEtiqueta(this, "LbNomArticulo")}));
    auto* tipund = new QComboBox(this);
    tipund->setObjectName(QStringLiteral("cmbTipund"));
    tipund->addItems({QStringLiteral("Detal"), QStringLiteral("Mayor")});
    auto* btnBod = new QToolButton(this);
    btnBod->setObjectName(QStringLiteral("BtnBodega"));
    btnBod->setText(QStringLiteral("..."));
    btnBod->setFocusPolicy(Qt::NoFocus);
    f->addRow(QStringLiteral("Bodega"), vlFila(this, {vlEdit(this, "EdBodega"), btnBod, tipund, vlEtiqueta(this, "lbUnd")}));
    f->addRow(QStringLiteral("Cantidad"), vlFila(this, {vlEdit(this, "DBCantidad", ds, "CANLISTA"),
                                                         new QLabel(QStringLiteral("Vr. Unidad"), this),
                                                         vlEdit(this, "DBVrUnidad", ds, "PRECIOLISTA"),
                                                         vlEdit(this, "EdTasaConvDet")}));
    auto* pnDto = vlFila(this, {new QLabel(QStringLiteral("Dto.A."), this), vlEtiqueta(this, "lblDtoAdic")}, "pndtoadic");
    pnDto->hide();
    f->addRow(QStringLiteral("Descuento %"), vlFila(this, {vlEdit(this, "DBDcto", ds, "DESCUENTO"),
                                                            vlEdit(this, "DBDcto2", ds, "DCTOADIC"),
                                                            vlEdit(this, "DBDcto3", ds, "DESCUENTO3"), pnDto}));
    auto* exc = new QCheckBox(QStringLiteral("Exento de I.V.A."), this);
    exc->setObjectName(QStringLiteral("ChkExcIva"));
    f->addRow(QStringLiteral("IVA %"), vlFila(this, {vlEdit(this, "edPorcIva", ds, "PORCIVA"), exc,
                                                      new QLabel(QStringLiteral("Recargo"), this),
                                                      vlEdit(this, "DBExcento", ds, "PRECIOEXCENTO"),
                                                      new QLabel(QStringLiteral("I.Consumo"), this),
                                                      vlEdit(this, "DBiconsumo", ds, "PRECIOICONSUMO")}));
    auto* base = vlEdit(this, "DBPreciobase", ds, "PRECIOBASE");
    base->hide();
    f->addRow(QStringLiteral("Vr. Base"),
              vlFila(this, {vlEtiqueta(this, "lblPreciobase"), base,
                            vlFila(this, {new QLabel(QStringLiteral("Ajuste"), this), vlEdit(this, "DbDAjuste", ds, "DAJUSTEBASE")},
                                   "PnDajus")}));
    f->addRow(QStringLiteral("Valores"),
              vlFila(this, {new QLabel(QStringLiteral("Iva"), this), vlEtiqueta(this, "lblPrecioIva"),
                            new QLabel(QStringLiteral("Neto"), this), vlEtiqueta(this, "lblPrecioNeto"),
                            new QLabel(QStringLiteral("Parcial"), this), vlEtiqueta(this, "lblParcVta"),
                            new QLabel(QStringLiteral("INC"), this), vlEtiqueta(this, "lblexccon"),
                            new QLabel(QStringLiteral("IPUU"), this), vlEtiqueta(this, "Lblipuu"),
                            new QLabel(QStringLiteral("ICUI"), this), vlEtiqueta(this, "lblICUI")}));
    auto* cant = vlFila(this, {new QLabel(QStringLiteral("Cant. Articulos"), this), vlEtiqueta(this, "lblsumcantidad")});
    f->addRow(QString(), cant);
    f->addRow(QStringLiteral("Existencias"),
              vlFila(this, {vlEtiqueta(this, "lblexisttotal"), vlEtiqueta(this, "lblexistbod"), vlEtiqueta(this, "lblUltCosto"),
                            vlEtiqueta(this, "lblCostoProm")},
                     "pnExiCos"));
    for (const char* n : {"EdArticulo", "EdBodega", "DBCantidad", "DBVrUnidad", "DBDcto", "DBDcto2", "DBDcto3", "edPorcIva",
                          "DBExcento", "DBiconsumo", "DBPreciobase", "DbDAjuste", "EdTasaConvDet", "ChkExcIva", "cmbTipund"})
        hijo(QLatin1String(n))->installEventFilter(this);
    PonerFormatosLinea();
    connect(tipund, QOverload<int>::of(&QComboBox::activated), this, [this](int) { cmbTipundClick(); });
    connect(exc, &QCheckBox::clicked, this, [this] { ChkExcIvaClick(); });
}

// ------------------------------------------------------------------ computation

void TVentas::CalcularImpuestosLinea()
{
    db::DataSet& l = DatosF().TDVentas;
    if (!EnEdicion(l))
        return;
    const db::DataSet& v = DatosF().TVentas;
    ventas::Linea linea = ventas::LeerLinea(l);
    const ventas::ArticuloLinea a =
        ventas::LeerArticuloLinea(edit(QStringLiteral("EdArticulo"))->text(), GlobalC().SucursalActual);
    ventas::EncabezadoLinea e;
    e.factorConv = v.field(QStringLiteral("FACTORCONV")).asFloat();
    e.exportacion = v.field(QStringLiteral("EXPORTACION")).asString().trimmed() == QLatin1String("S");
    e.incTecleado = incTecleado_;
    e.tasaConvDet = edit(QStringLiteral("EdTasaConvDet"))->text();
    ventas::CalcularImpuestosLinea(linea, a, ventas::LeerAjustesLinea(), e);
    ventas::EscribirLinea(l, linea);
    const int dec = qMax(0, GlobalC().LeerVariable(QStringLiteral("GDECVALORESDETFAC")).trimmed().isEmpty()
                                ? 2
                                : GlobalC().LeerVariable(QStringLiteral("GDECVALORESDETFAC")).trimmed().toInt());
    ponerEtiqueta("lblexccon", ventas::Miles(linea.precioIconsumo, dec));
    ponerEtiqueta("Lblipuu", ventas::Miles(linea.ipuuUnidad, dec));
    ponerEtiqueta("lblICUI", ventas::Miles(linea.icuiUnidad, dec));
    ponerEtiqueta("lblPreciobase", ventas::Miles(linea.precioBase, dec));
    ponerEtiqueta("lblPrecioIva", ventas::Miles(linea.precioIva, dec));
    ponerEtiqueta("lblPrecioNeto", ventas::Miles(linea.precioNeto, dec));
    ponerEtiqueta("lblParcVta", ventas::Miles(linea.parcVta));
}

void TVentas::recalcularLinea()
{
    CalcularImpuestosLinea();
}

void TVentas::MostrarPrecioBase()
{
    const bool editor = ventas::MostrarEditorPrecioBase(edit(QStringLiteral("DBVrUnidad"))->text(),
                                                        edit(QStringLiteral("DBCantidad"))->text());
    mostrarControl("DBPreciobase", editor);
    mostrarControl("lblPreciobase", !editor);
}

bool TVentas::diaSinIvaPrecio()
{
    db::DataSet& l = DatosF().TDVentas;
    const bool exento = ventas::ValidaExcencionIVA(l, DatosF().TVentas, edit(QStringLiteral("EdArticulo"))->text(), true,
                                                   Hoy(), [this] { recalcularLinea(); });
    if (exento) {
        l.field(QStringLiteral("PORCIVA")).setValue(0);
        recalcularLinea();
    }
    return exento;
}

// ------------------------------------------------------------------ item, unit, warehouse

void TVentas::EdArticuloExit()
{
    if (!lineaEditando())
        return;
    TGlobalC& g = GlobalC();
    db::DataSet& l = DatosF().TDVentas;
    const db::DataSet& v = DatosF().TVentas;
    QLineEdit* ed = edit(QStringLiteral("EdArticulo"));
    const ventas::ArticuloVenta a = ventas::BuscarArticuloVenta(ed->text());
    if (a.encontrado && a.codigo != ed->text().trimmed())
        ed->setText(a.codigo);  // found by barcode
    ponerEtiqueta("LbNomArticulo", a.descrip);
    if (a.encontrado) {
        l.field(QStringLiteral("MATID")).setValue(a.matid);
        if (a.impadvaNulo)
            l.field(QStringLiteral("IMPADVA")).setValue(0);
        else if (a.impadva > 0)
            l.field(QStringLiteral("IMPADVA")).setValue(a.impadva);
        bool vaciar = false;
        const QString rechazo = ventas::RechazoArticulo(a, v.field(QStringLiteral("FECHA")).asDate(),
                                                        bandera(QStringLiteral("GMOSREGSAN")),
                                                        bandera(QStringLiteral("GPERFACTMT")), &vaciar);
        if (!rechazo.isEmpty()) {
            dialogs::current().warning(rechazo);
            if (vaciar)
                ed->clear();
            Enfocar(QStringLiteral("EdArticulo"));
            return;
        }
        if (bandera(QStringLiteral("GMANDEC2694")) && (a.grupoExcluido || a.excluido) &&
            l.state() == db::DataSetState::Insert)
            if (auto* c = findChild<QCheckBox*>(QStringLiteral("ChkExcIva"))) {
                c->setChecked(true);
                ChkExcIvaClick();
            }
        factorArticulo_ = QString::number(a.factor, 'g', 15);
        grupoArticulo_ = a.grupo;
    }
    // VAT rate.
    ventas::EstadoIvaLinea iva;
    iva.porcivaVacio = l.field(QStringLiteral("PORCIVA")).isNull();
    iva.porcivaActual = l.field(QStringLiteral("PORCIVA")).asFloat();
    iva.insertando = l.state() == db::DataSetState::Insert;
    iva.codigoTecleado = ed->text();
    iva.codigoPreciado = articuloPreciado_;
    iva.exportacion = v.field(QStringLiteral("EXPORTACION")).asString().trimmed() == QLatin1String("S");
    iva.zonaFranca = v.field(QStringLiteral("ZONAFRANCA")).asString().trimmed() == QLatin1String("S");
    l.field(QStringLiteral("PORCIVA")).setValue(ventas::PorcIvaLinea(iva, a.porcivaTipo));
    // Price list of the line.
    QString listaCliente;
    double descuentoCliente = 0;
    {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT S.LISTAVALART, T.DESCUENTO FROM TERCEROS T LEFT JOIN TERCEROSSELF S ON S.TERID = "
                                "T.TERID WHERE T.TERID = :T"));
        q.setParam(QStringLiteral("T"), v.field(QStringLiteral("CLIENTE")).asInt64());
        q.open();
        if (!q.eof()) {
            listaCliente = q.field(0).asString();
            descuentoCliente = q.field(1).asFloat();
        }
        q.close();
    }
    QString predeterminada = g.LeerVariable(QStringLiteral("GPRELISART") + g.NombreUsuario);
    if (predeterminada.trimmed().isEmpty())
        predeterminada = g.LeerVariable(QStringLiteral("GPRELISART"));
    listaPrecios_ = ventas::ListaPreciosLinea(listaCliente, predeterminada);
    if (bandera(QStringLiteral("GSUGDCTOLISTA")) && a.encontrado) {
        const std::optional<ventas::PrecioDeLista> p =
            ventas::PrecioListaNumero(a.codigo, g.SucursalActual, listaPrecios_.toInt(), false);
        l.field(QStringLiteral("DESCUENTO")).setValue(qMax(p ? p->descuento : 0.0, descuentoCliente));
    }
    // Special discounts and prices.
    if (l.field(QStringLiteral("DESCUENTO")).asFloat() == 0 || l.state() != db::DataSetState::Edit) {
        ventas::ConsultaDescuento c;
        c.codArticulo = ed->text();
        c.nitCliente = edit(QStringLiteral("EdNitTer"))->text();
        c.prefijo = edit(QStringLiteral("EdCodPrefijo"))->text();
        c.fecha = v.field(QStringLiteral("FECHA")).asDate();
        c.hora = HoraServidor();
        c.formaPago = v.field(QStringLiteral("FORMAPAGO")).asString();
        c.sucid = g.SucursalActual;
        const ventas::DescuentoEspecial esp = ventas::CalDcto(c);
        precioEspecialDetal_ = esp.precioDetal;
        precioEspecialMayor_ = esp.precioMayor;
        if (esp.hallado)
            l.field(QStringLiteral("DESCUENTO4")).setValue(esp.descuento4);
        mostrarControl("pndtoadic", l.field(QStringLiteral("DESCUENTO4")).asFloat() != 0);
        ponerEtiqueta("lblDtoAdic", QString::number(l.field(QStringLiteral("DESCUENTO4")).asFloat(), 'f', 2));
    }
    cmbTipundClick();
}

void TVentas::cmbTipundClick()
{
    if (!lineaEditando())
        return;
    TGlobalC& g = GlobalC();
    db::DataSet& l = DatosF().TDVentas;
    const db::DataSet& v = DatosF().TVentas;
    const bool mayor = ItemElegido(QStringLiteral("cmbTipund")) == 1;
    l.field(QStringLiteral("TIPUND")).setValue(mayor ? QStringLiteral("M") : QStringLiteral("D"));
    if (bandera(QStringLiteral("GPREFIJOMAYOR")))
        hijo(QStringLiteral("DBVrUnidad"))->setEnabled(!mayor || g.TienePermiso(QStringLiteral("XB4"), false));
    const ventas::ArticuloVenta a = ventas::BuscarArticuloVenta(edit(QStringLiteral("EdArticulo"))->text());
    const QString tipo = mayor ? QStringLiteral("M") : QStringLiteral("D");
    const QString codigo = edit(QStringLiteral("EdArticulo"))->text().trimmed();
    if (a.encontrado) {
        // A lot item priced by lot takes its lot's prices ("LOTE"), else the line's numbered list.
        const bool porLote = a.tipserial == QLatin1String("L") && bandera(QStringLiteral("GPRECIOSXLOTES"));
        std::optional<ventas::PrecioUnidad> p;
        std::optional<double> descuentoLote;
        if (porLote) {
            // the lot just picked for the line, else the one stored with it
            QString loteLinea = TDatosFAux::marcasLineaVenta().LoteLinea.trimmed();
            if (loteLinea.isEmpty())
                loteLinea = ventas::LoteLinea(l.field(QStringLiteral("DEKARDEXID")).asInt64());
            const std::optional<ventas::PrecioLote> lote =
                ventas::LeerPrecioLote(a.matid, g.SucursalActual, Texto(QStringLiteral("EdBodega")), loteLinea, mayor);
            if (lote) {
                p = ventas::PrecioUnidad{lote->precio, lote->impcons, 0, lote->unidad};
                descuentoLote = lote->descuento;
            }
        } else {
            p = ventas::PrecioListaUnidad(a.matid, g.SucursalActual, listaPrecios_.isEmpty() ? QStringLiteral("1") : listaPrecios_,
                                          mayor);
        }
        if (descuentoLote && l.field(QStringLiteral("DESCUENTO")).asFloat() == 0)
            l.field(QStringLiteral("DESCUENTO")).setValue(*descuentoLote);
        if (p)
            ponerEtiqueta("lbUnd", p->unidad);
        bool reemplazar = l.state() == db::DataSetState::Insert;
        if (!reemplazar)
            reemplazar = (!hijo(QStringLiteral("DBVrUnidad"))->isEnabled()) || tipo != tipoUndPreciado_ ||
                         codigo != articuloPreciado_;
        if (reemplazar && p) {
            l.field(QStringLiteral("PRECIOLISTA")).setValue(p->precio);
            tipoUndPreciado_ = tipo;
            articuloPreciado_ = codigo;
        }
        l.field(QStringLiteral("IMPADVA")).setValue(mayor ? a.impadva * a.factor : a.impadva);
    }
    if (!mayor && precioEspecialDetal_ != 0)
        l.field(QStringLiteral("PRECIOLISTA")).setValue(precioEspecialDetal_);
    else if (mayor && precioEspecialMayor_ != 0)
        l.field(QStringLiteral("PRECIOLISTA")).setValue(precioEspecialMayor_);
    if (bandera(QStringLiteral("GTASACONVVTAS"))) {
        const double r = v.field(QStringLiteral("FACTORCONV")).asFloat();
        const double tasa = l.field(QStringLiteral("PRECIOTASA")).asFloat();
        edit(QStringLiteral("EdTasaConvDet"))->setText(QString::number(
            tasa != 0 ? tasa : l.field(QStringLiteral("PRECIOLISTA")).asFloat() / (r == 0 ? 1 : r), 'f', 2));
    } else {
        edit(QStringLiteral("EdTasaConvDet"))->clear();
    }
    PrecioListaCliente();
    if (a.encontrado && bandera(QStringLiteral("GPREINCIVA")) &&
        (l.state() == db::DataSetState::Insert || l.field(QStringLiteral("PORCIVA")).isNull()) &&
        (v.field(QStringLiteral("EXPORTACION")).asString().trimmed() == QLatin1String("S") ||
         v.field(QStringLiteral("ZONAFRANCA")).asString().trimmed() == QLatin1String("S")))
        l.field(QStringLiteral("PRECIOLISTA"))
            .setValue(l.field(QStringLiteral("PRECIOLISTA")).asFloat() / (1 + a.porcivaTipo.value_or(0) / 100));
    recalcularLinea();
    MostrarExistenciaLinea();
}

QString TVentas::BodegaPredeterminada() const
{
    TGlobalC& g = GlobalC();
    QString bodega = g.LeerVariable(QStringLiteral("GBODEGA") + g.NombreUsuario).trimmed();
    if (bodega.isEmpty())
        bodega = g.LeerVariable(QStringLiteral("GBODEGAPRED")).trimmed();
    if (bodega.isEmpty())
        bodega = QStringLiteral("00");
    return bodega;
}

bool TVentas::ElegirLoteLinea(const QString& codigoBodega)
{
    db::DataSet& l = DatosF().TDVentas;
    if (!lineaEditando() || !bandera(QStringLiteral("GPRECIOSLOTE")))
        return true;
    const ventas::ArticuloVenta a = ventas::BuscarArticuloVenta(Texto(QStringLiteral("EdArticulo")));
    if (!a.encontrado)
        return true;
    TDatosFAux::MarcasLineaVenta& m = TDatosFAux::marcasLineaVenta();
    TGlobalF::SeleccionLinea sel;
    sel.TallaColorSel = m.TallaColorLinea;
    if (!GlobalF().SeleccionarSerialLote(l, a.codigo, codigoBodega.trimmed(), QStringLiteral("K"), QStringLiteral("S"),
                                         QStringLiteral("N"), QStringLiteral("N"), sel))
        return false;
    if (a.tipserial == QLatin1String("L")) {
        m.LoteLinea = sel.LoteSel.trimmed();
        m.FecVenceLote = QDate::fromString(sel.FecVenceLoteSel.trimmed(), QStringLiteral("MM/dd/yyyy"));
        if (bandera(QStringLiteral("GPRECIOSXLOTES")))
            cmbTipundClick();
    } else if (a.tipserial == QLatin1String("T")) {
        m.TallaColorLinea = sel.TallaColorSel;
    }
    return true;
}

void TVentas::EdBodegaExit()
{
    // a lot item priced by lot takes the price of its lot in this warehouse
    if (lineaEditando() && bandera(QStringLiteral("GPRECIOSXLOTES")) &&
        ventas::BuscarArticuloVenta(Texto(QStringLiteral("EdArticulo"))).tipserial == QLatin1String("L"))
        cmbTipundClick();
    MostrarExistenciaLinea();
    const QString codigo = edit(QStringLiteral("EdBodega"))->text().trimmed();
    if (lineaEditando() && !codigo.isEmpty() && !GlobalC().BodegaPermitidaFac(codigo)) {
        dialogs::current().warning(QStringLiteral("Bodega ") + codigo + QStringLiteral(" No es permitida para el Usuario"));
        Enfocar(QStringLiteral("EdBodega"));
        return;
    }
    if (lineaEditando()) {
        const QString bodid = GlobalC().ConsultarCampo(codigo, QStringLiteral("BODEGA"), QStringLiteral("BODID"),
                                                       QStringLiteral("CODIGO"));
        if (!bodid.isEmpty())
            DatosF().TDVentas.field(QStringLiteral("BODID")).setValue(bodid.toLongLong());
    }
}

void TVentas::MostrarExistenciaLinea()
{
    for (const char* n : {"lblexisttotal", "lblexistbod", "lblUltCosto", "lblCostoProm"})
        ponerEtiqueta(n, QString());
    const ventas::ArticuloVenta a = ventas::BuscarArticuloVenta(edit(QStringLiteral("EdArticulo"))->text());
    existenciaBodega_ = -1;
    if (!a.encontrado)
        return;
    const QString bodid = GlobalC().ConsultarCampo(edit(QStringLiteral("EdBodega"))->text().trimmed(), QStringLiteral("BODEGA"),
                                                   QStringLiteral("BODID"), QStringLiteral("CODIGO"));
    TGlobalF& gf = GlobalF();
    gf.MostrarExistenciaCosto(QString::number(a.matid), bodid,
                              DatosF().TVentas.isActive() ? DatosF().TVentas.field(QStringLiteral("CLIENTE")).asString()
                                                          : QString());
    const double factor = ItemElegido(QStringLiteral("cmbTipund")) == 1 && a.factor != 0 ? a.factor : 1.0;
    const auto n = [](const QString& t) { return ventas::NumeroTecleado(t); };
    existenciaBodega_ = n(gf.ExistenciaBodega);
    ponerEtiqueta("lblexisttotal", ventas::Miles(n(gf.ExistenciaSucursal) / factor));
    ponerEtiqueta("lblexistbod", ventas::Miles(n(gf.ExistenciaBodega) / factor));
    ponerEtiqueta("lblUltCosto", ventas::Miles(n(gf.UltPrecioProv) * factor));
    ponerEtiqueta("lblCostoProm", ventas::Miles(n(gf.CostoArticulo) * factor));
}

// ------------------------------------------------------------------ quantity and price

void TVentas::DBCantidadExit()
{
    TGlobalC& g = GlobalC();
    db::DataSet& l = DatosF().TDVentas;
    const db::DataSet& v = DatosF().TVentas;
    if (!l.isActive() || !lineaEditando())
        return;
    const ventas::ArticuloVenta a = ventas::BuscarArticuloVenta(edit(QStringLiteral("EdArticulo"))->text());
    const double cantidad = l.field(QStringLiteral("CANLISTA")).asFloat();
    const bool mayor = ItemElegido(QStringLiteral("cmbTipund")) == 1;
    // Quantity scales, only for customers without a price list of their own.
    QString lista, listaNum;
    {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT T.LISTAPRECIOID, S.LISTAVALART FROM TERCEROS T LEFT JOIN TERCEROSSELF S ON S.TERID = "
                                "T.TERID WHERE T.TERID = :T"));
        q.setParam(QStringLiteral("T"), v.field(QStringLiteral("CLIENTE")).asInt64());
        q.open();
        if (!q.eof()) {
            lista = q.field(0).asString().trimmed();
            listaNum = q.field(1).asString().trimmed();
        }
        q.close();
    }
    QString precFijos = g.LeerVariable(QStringLiteral("GPRECFIJOS") + g.NombreUsuario);
    if (precFijos.trimmed().isEmpty())
        precFijos = g.LeerVariable(QStringLiteral("GPRECFIJOS"));
    const bool porLote = a.tipserial == QLatin1String("L") && bandera(QStringLiteral("GPRECIOSXLOTES"));
    if (a.encontrado && lista.isEmpty() && listaNum.isEmpty() && !porLote && cantidad > 0 &&
        (l.state() == db::DataSetState::Insert || precFijos.trimmed() == QLatin1String("S"))) {
        if (const auto p = ventas::PrecioPorEscala(ventas::LeerEscalas(a.matid, g.SucursalActual), cantidad, mayor)) {
            l.field(QStringLiteral("PRECIOLISTA")).setValue(p->precio);
            l.field(QStringLiteral("DESCUENTO")).setValue(p->descuento);
        }
    }
    if (!mayor && precioEspecialDetal_ != 0)
        l.field(QStringLiteral("PRECIOLISTA")).setValue(precioEspecialDetal_);
    else if (mayor && precioEspecialMayor_ != 0)
        l.field(QStringLiteral("PRECIOLISTA")).setValue(precioEspecialMayor_);
    recalcularLinea();
    MostrarPrecioBase();
    // Stock over the user's sales warehouses.
    const QString bodegas = g.LeerVariable(QStringLiteral("GBODPERFV") + g.NombreUsuario).trimmed();
    if (!bandera(QStringLiteral("GNOVALBODEGAS")) && a.encontrado && !bodegas.isEmpty() &&
        !a.grupo.startsWith(QLatin1String("00"))) {
        const bool sinControl = bandera(QStringLiteral("GLOTETALLACOLOR")) && !bandera(QStringLiteral("GPRECIOSLOTE"));
        QLineEdit* bod = edit(QStringLiteral("EdBodega"));
        const QString cabe = ventas::BodegaConExistencia(a.matid, bod->text(), bodegas.split(QLatin1Char(',')),
                                                         l.field(QStringLiteral("CANMAT")).asFloat(), g.SucursalActual,
                                                         g.AnoFiscal, v.field(QStringLiteral("FECHA")).asDate());
        if (!cabe.isEmpty() && cabe != bod->text().trimmed() && !sinControl) {
            bod->setText(cabe);
            EdBodegaExit();
        } else if (cabe.isEmpty() && !sinControl) {
            dialogs::current().warning(QStringLiteral("No hay Existencia de el Articulo ") + a.codigo +
                                       QStringLiteral(" en las Bodegas ") + bodegas + QStringLiteral(" a esta Fecha en ") +
                                       v.field(QStringLiteral("CODCOMP")).asString().trimmed() +
                                       v.field(QStringLiteral("CODPREFIJO")).asString().trimmed() +
                                       v.field(QStringLiteral("NUMERO")).asString().trimmed());
            Enfocar(QStringLiteral("EdBodega"));
            return;
        }
    }
    if (v.field(QStringLiteral("FORMAPAGO")).asString().trimmed() == QLatin1String("MU"))
        ventas::ValidaExcencionIVA(l, v, edit(QStringLiteral("EdArticulo"))->text(), false, Hoy(),
                                   [this] { recalcularLinea(); });
}

void TVentas::DBVrUnidadExit()
{
    db::DataSet& l = DatosF().TDVentas;
    if (!l.isActive() || !lineaEditando())
        return;
    GuardaPrecioRemision();
    incTecleado_ = false;
    recalcularLinea();
    MostrarPrecioBase();
    if (!hijo(QStringLiteral("edPorcIva"))->isEnabled() &&
        DatosF().TVentas.field(QStringLiteral("FORMAPAGO")).asString().trimmed() == QLatin1String("MU") &&
        l.field(QStringLiteral("DESCUENTO")).asFloat() == 0)
        diaSinIvaPrecio();
}

void TVentas::EdTasaConvDetExit()
{
    QLineEdit* e = edit(QStringLiteral("EdTasaConvDet"));
    if (!lineaEditando() || e->text().trimmed().isEmpty())
        return;
    const double r0 = DatosF().TVentas.field(QStringLiteral("FACTORCONV")).asFloat();
    const double r = r0 == 0 ? 1 : r0;
    const double f = ventas::NumeroTecleado(e->text());
    DatosF().TDVentas.field(QStringLiteral("PRECIOLISTA")).setValue(f * r);
    DBVrUnidadExit();
    const int dec = bandera(QStringLiteral("GCANTVALTASA"))
                        ? GlobalC().LeerVariable(QStringLiteral("GCANTDECVALTASA")).trimmed().toInt()
                        : 2;
    e->setText(ventas::Miles(f, dec == 0 ? 2 : dec));
}

bool TVentas::TeclaIconsumoAceptada(QChar c)
{
    return c == QLatin1Char('\b') || c == QLatin1Char('.') || c == QLatin1Char('0');
}

bool TVentas::TeclaTasaAceptada(QChar c, const QString& texto)
{
    if (c == QLatin1Char('\b'))
        return true;
    if (c == QLatin1Char('.'))
        return !texto.contains(QLatin1Char('.'));
    return c.isDigit();
}

bool TVentas::CambioPrecio(int key, Qt::KeyboardModifiers mods)
{
    if (!(mods & Qt::ControlModifier))
        return false;
    const int n = key - Qt::Key_0;
    const QString codigo = edit(QStringLiteral("EdArticulo"))->text().trimmed();
    if (n < 1 || n > 5 || codigo.isEmpty() || !lineaEditando())
        return true;
    if (hijo(QStringLiteral("DBCantidad"))->hasFocus()) {
        // In the quantity the keys act only while the unit price is not typed, and may be barred.
        TGlobalC& gc = GlobalC();
        QString sinCambio = gc.LeerVariable(QStringLiteral("GNOCAMBPRECLIS") + gc.NombreUsuario);
        if (sinCambio.trimmed().isEmpty())
            sinCambio = gc.LeerVariable(QStringLiteral("GNOPERCAMBPRECLIS"));
        if (hijo(QStringLiteral("DBVrUnidad"))->isEnabled() || sinCambio.trimmed() == QLatin1String("S"))
            return true;
    }
    const db::DataSet& v = DatosF().TVentas;
    db::DataSet& l = DatosF().TDVentas;
    const bool tasa = bandera(QStringLiteral("GTASACONVVTAS"));
    const double r = v.field(QStringLiteral("FACTORCONV")).asFloat();
    if (tasa && r == 0) {
        dialogs::current().warning(QStringLiteral("La tasa de la moneda debe ser Diferente de Cero "));
        return false;
    }
    const std::optional<ventas::PrecioDeLista> p =
        ventas::PrecioListaNumero(codigo, GlobalC().SucursalActual, n, ItemElegido(QStringLiteral("cmbTipund")) == 1);
    if (!p)
        return true;
    l.field(QStringLiteral("PRECIOLISTA")).setValue(p->precio);
    edit(QStringLiteral("EdTasaConvDet"))->setText(QString::number(tasa ? p->precio / r : p->precio, 'g', 15));
    if (bandera(QStringLiteral("GSUGDCTOLISTA")))
        l.field(QStringLiteral("DESCUENTO")).setValue(p->descuento);
    return true;
}

// ------------------------------------------------------------------ discounts and taxes

void TVentas::DBDctoExit()
{
    db::DataSet& l = DatosF().TDVentas;
    if (!l.isActive() || !lineaEditando())
        return;
    if (!listaPrecios_.isEmpty() && bandera(QStringLiteral("GSUGDCTOLISTA"))) {
        const double cliente = GlobalC()
                                   .ConsultarCampo(DatosF().TVentas.field(QStringLiteral("CLIENTE")).asString(),
                                                   QStringLiteral("TERCEROS"), QStringLiteral("DESCUENTO"),
                                                   QStringLiteral("TERID"))
                                   .toDouble();
        l.field(QStringLiteral("DESCUENTO"))
            .setValue(ventas::DescuentoMinimoCliente(l.field(QStringLiteral("DESCUENTO")).asFloat(), true, true, cliente));
    }
    if (!ventas::ControlarDescuentoMaximo(1, l.field(QStringLiteral("DESCUENTO")).asFloat(),
                                          edit(QStringLiteral("EdArticulo"))->text(), GlobalC().SucursalActual)) {
        Enfocar(QStringLiteral("DBDcto"));
        return;
    }
    if (DatosF().TVentas.field(QStringLiteral("FORMAPAGO")).asString().trimmed() == QLatin1String("MU") &&
        l.field(QStringLiteral("DESCUENTO")).asFloat() != 0)
        diaSinIvaPrecio();
    recalcularLinea();
}

void TVentas::DBDcto2Exit()
{
    db::DataSet& l = DatosF().TDVentas;
    if (!l.isActive() || !lineaEditando())
        return;
    if (!ventas::ControlarDescuentoMaximo(2, l.field(QStringLiteral("DCTOADIC")).asFloat(),
                                          edit(QStringLiteral("EdArticulo"))->text(), GlobalC().SucursalActual)) {
        Enfocar(QStringLiteral("DBDcto2"));
        return;
    }
    recalcularLinea();
}

void TVentas::DBDcto3Exit()
{
    db::DataSet& l = DatosF().TDVentas;
    if (!l.isActive() || !lineaEditando())
        return;
    if (!ventas::ControlarDescuentoMaximo(3, l.field(QStringLiteral("DESCUENTO3")).asFloat(),
                                          edit(QStringLiteral("EdArticulo"))->text(), GlobalC().SucursalActual)) {
        Enfocar(QStringLiteral("DBDcto3"));
        return;
    }
    recalcularLinea();
}

void TVentas::edPorcIvaExit()
{
    db::DataSet& l = DatosF().TDVentas;
    if (!l.isActive() || !lineaEditando())
        return;
    recalcularLinea();
    if (DatosF().TVentas.field(QStringLiteral("FORMAPAGO")).asString().trimmed() == QLatin1String("MU") &&
        l.field(QStringLiteral("DESCUENTO")).asFloat() == 0)
        diaSinIvaPrecio();
}

void TVentas::DBExcentoExit()
{
    recalcularLinea();
}

void TVentas::DBiconsumoExit()
{
    if (!lineaEditando())
        return;
    incTecleado_ = true;
    recalcularLinea();
}

void TVentas::DBPreciobaseExit()
{
    recalcularLinea();
}

void TVentas::DbDAjusteExit()
{
    recalcularLinea();
}

void TVentas::ChkExcIvaClick()
{
    if (!lineaEditando())
        return;
    DatosF().TDVentas.field(QStringLiteral("EXCLUIDO"))
        .setValue(Marcado(QStringLiteral("ChkExcIva")) ? QVariant(QStringLiteral("S")) : QVariant());
}

// ------------------------------------------------------------------ line display and navigator

// Amounts and quantities of the line are typed plain and shown grouped; the decimals follow the
// settings, read again for every line shown.
void TVentas::PonerFormatosLinea()
{
    const ventas::FormatosLinea f = ventas::LeerFormatosLinea();
    for (const char* n : {"DBVrUnidad", "DBExcento", "DBiconsumo", "DbDAjuste"})
        ui::FieldLink::setFormats(edit(QLatin1String(n)), f.valorMuestra, f.valorEdicion);
    ui::FieldLink::setFormats(edit(QStringLiteral("DBPreciobase")), f.valorMuestra, QStringLiteral("#############.00"));
    ui::FieldLink::setFormats(edit(QStringLiteral("DBCantidad")), f.cantidadMuestra, f.cantidadEdicion);
    for (const char* n : {"DBDcto", "DBDcto2", "DBDcto3"})
        ui::FieldLink::setFormats(edit(QLatin1String(n)), QString(), QStringLiteral("##0.00"));
}

void TVentas::MostrarDatosLinea()
{
    PonerFormatosLinea();
    for (const char* n : {"EdArticulo", "LbNomArticulo", "EdBodega", "lbUnd", "EdTasaConvDet"})
        ponerEtiqueta(n, QString());
    for (const char* n : {"lblexccon", "Lblipuu", "lblICUI"})
        ponerEtiqueta(n, QStringLiteral("0.00"));
    mostrarControl("lblPreciobase", true);
    mostrarControl("DBPreciobase", false);
    const db::DataSet& l = DatosF().TDVentas;
    if (!l.isActive() || l.isEmpty() || l.state() == db::DataSetState::Insert)
        return;
    db::Query q(&DatosC().BDActual);
    // One statement for the display fields of the line.
    q.setSql(QStringLiteral("SELECT M.CODIGO, M.DESCRIP, B.CODIGO, M.UNIDAD, M.UNIMAY FROM DEKARDEX D "
                            "LEFT JOIN MATERIAL M ON M.MATID = D.MATID LEFT JOIN BODEGA B ON B.BODID = D.BODID "
                            "WHERE D.DEKARDEXID = :L"));
    q.setParam(QStringLiteral("L"), l.field(QStringLiteral("DEKARDEXID")).asInt64());
    q.open();
    if (!q.eof()) {
        ponerEtiqueta("EdArticulo", q.field(0).asString().trimmed());
        ponerEtiqueta("LbNomArticulo", q.field(1).asString().trimmed());
        ponerEtiqueta("EdBodega", q.field(2).asString().trimmed());
        const bool detal = l.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("D");
        findChild<QComboBox*>(QStringLiteral("cmbTipund"))->setCurrentIndex(detal ? 0 : 1);
        ponerEtiqueta("lbUnd", (detal ? q.field(3) : q.field(4)).asString().trimmed());
    }
    q.close();
    ponerEtiqueta("lblexccon", ventas::Miles(l.field(QStringLiteral("PRECIOICONSUMO")).asFloat()));
    ponerEtiqueta("lblPreciobase", ventas::Miles(l.field(QStringLiteral("PRECIOBASE")).asFloat()));
    ponerEtiqueta("lblParcVta", ventas::Miles(l.field(QStringLiteral("PARCVTA")).asFloat()));
    mostrarControl("pndtoadic", l.field(QStringLiteral("DESCUENTO4")).asFloat() != 0);
    ponerEtiqueta("lblDtoAdic", QString::number(l.field(QStringLiteral("DESCUENTO4")).asFloat(), 'f', 2));
    if (auto* c = findChild<QCheckBox*>(QStringLiteral("ChkExcIva")))
        c->setChecked(l.field(QStringLiteral("EXCLUIDO")).asString().trimmed() == QLatin1String("S"));
    tipoUndPreciado_ = l.field(QStringLiteral("TIPUND")).asString().trimmed();
    articuloPreciado_ = edit(QStringLiteral("EdArticulo"))->text().trimmed();
}

bool TVentas::rechazarLinea(const QString& mensaje, bool informacion)
{
    if (informacion)
        dialogs::current().information(mensaje);
    else
        dialogs::current().warning(mensaje);
    Enfocar(DBGdDatosDe()->isVisible() ? QStringLiteral("DBGdDatosDe") : QStringLiteral("EdBuscarDe"));
    return false;
}

bool TVentas::DBNavigatorDeBeforeAction(ui::DBNavigator::Button b)
{
    if (!app::TfrmMaestraMD::DBNavigatorDeBeforeAction(b))
        return false;
    if (b != ui::DBNavigator::Insert && b != ui::DBNavigator::Delete && b != ui::DBNavigator::Edit)
        return true;
    TGlobalC& g = GlobalC();
    TGlobalF& gf = GlobalF();
    const db::DataSet& v = DatosF().TVentas;
    if (!v.isActive() || v.isEmpty() || v.field(QStringLiteral("KARDEXID")).isNull())
        return rechazarLinea(QStringLiteral("Debe Insertar primero el encabezado del documento"));
    const QString id = v.field(QStringLiteral("KARDEXID")).asString();
    const QString enProceso = QStringLiteral("Venta en Proceso de Asentar por otro Usuario. No se pueden insertar artículos");
    if (b == ui::DBNavigator::Edit && !g.TienePermiso(QStringLiteral("XE4"), false))
        return rechazarLinea(QStringLiteral(
            "Detalle no se puede modificar. Para realizar cualquier cambio elimine el articulo e inserte uno nuevo"));
    if (!g.VerificarPermiso(QStringLiteral("642")))
        return false;
    // Posted, being posted, printed: read afresh by the shared reader of the save rules.
    if (gf.DocumentoAsentado(id))
        return rechazarLinea(b == ui::DBNavigator::Insert   ? QStringLiteral("Factura asentada. No se pueden insertar artículos")
                             : b == ui::DBNavigator::Delete ? QStringLiteral("Factura asentada. No puede eliminar el artículo.")
                                                            : QStringLiteral("Factura asentada. No puede modificar el artículo."));
    const bool asentando =
        GlobalC().ConsultarCampo(id, QStringLiteral("KARDEX"), QStringLiteral("ASENTANDO"), QStringLiteral("KARDEXID")).trimmed() ==
        QLatin1String("S");
    if (asentando)
        return rechazarLinea(enProceso);
    if (gf.FacturaImpresaBloqueada(id))
        return rechazarLinea(b == ui::DBNavigator::Insert   ? QStringLiteral("Factura Impresa. No se puede insertar artículos")
                             : b == ui::DBNavigator::Delete ? QStringLiteral("Factura Impresa. No puede eliminar el artículo.")
                                                            : QStringLiteral("Factura Impresa. No puede modificar el artículo."));
    const QString duenio = v.field(QStringLiteral("USUARIO")).asString().trimmed();
    if (bandera(QStringLiteral("GBLOQDOCXUSUARIO")) && !duenio.isEmpty() && duenio != g.NombreUsuario &&
        g.NombreUsuario != QLatin1String("ADMIN") && !g.TienePermiso(QStringLiteral("ADM"), false))
        return rechazarLinea(QStringLiteral("Factura no corresponde al usuario."), true);
    if (b == ui::DBNavigator::Delete && bandera(QStringLiteral("GAUTORIZELIMINAR")) &&
        !gf.AutorizarOperacion(QStringLiteral("Autorizar eliminar Artículo"), QStringLiteral("Contraseña"),
                               QStringLiteral("Eliminar artículo de la Factura de Venta"), QStringLiteral("T")))
        return false;
    try {
        gf.ValidarPeriodoFacturacion(g.PeriodoActual,
                                     v.field(QStringLiteral("CODPREFIJO")).asString().trimmed() +
                                         v.field(QStringLiteral("NUMERO")).asString().trimmed(),
                                     true);
    } catch (const db::Abort&) {
        return false;
    }
    if (b != ui::DBNavigator::Delete)
        incTecleado_ = false;
    return true;
}

void TVentas::DBNavigatorDeClick(ui::DBNavigator::Button b)
{
    app::TfrmMaestraMD::DBNavigatorDeClick(b);
    if (b == ui::DBNavigator::Insert) {
        TGlobalC& g = GlobalC();
        MostrarDatosLinea();
        ponerEtiqueta("Ednroped", QString());
        ponerEtiqueta("Ednrorem", QString());
        findChild<QComboBox*>(QStringLiteral("cmbTipund"))
            ->setCurrentIndex(qBound(0, g.LeerVariable(QStringLiteral("GUNIDADPRED")).trimmed().toInt(), 1));
        edit(QStringLiteral("EdBodega"))->setText(BodegaPredeterminada());
        // a lot or size and colour picked for a line left unsaved is not the new line's
        TDatosFAux::marcasLineaVenta().TallaColorLinea.clear();
        if (bandera(QStringLiteral("GPRECIOSLOTE"))) {
            TDatosFAux::marcasLineaVenta().LoteLinea.clear();
            TDatosFAux::marcasLineaVenta().FecVenceLote = QDate();
        }
        tipoUndPreciado_.clear();
        articuloPreciado_.clear();
        if (auto* c = findChild<QCheckBox*>(QStringLiteral("ChkExcIva")))
            c->setChecked(false);
        if (QWidget* w = hijo(QStringLiteral("DBExcento")))
            w->setEnabled(g.TienePermiso(QStringLiteral("ADM"), false) ||
                          bandera(QStringLiteral("GUSUEXCENTOFACT") + g.NombreUsuario));
        Enfocar(QStringLiteral("EdArticulo"));
    } else if (b == ui::DBNavigator::Edit) {
        MostrarDatosLinea();
    } else if (b == ui::DBNavigator::Post || b == ui::DBNavigator::Delete || b == ui::DBNavigator::Cancel) {
        MostrarDatosLinea();
        MostrarTotales();
        MostrarDif();
    } else {
        MostrarDatosLinea();
    }
}

// ------------------------------------------------------------------ line list and search

void TVentas::btnListaDeClick()
{
    app::TfrmMaestraMD::btnListaDeClick();
    if (!vistaGrid())
        MostrarDatosLinea();
}

int TVentas::BuscarLinea(const QString& texto, bool porNombre) const
{
    return BuscarLinea(texto, porNombre, 0, 1);
}

int TVentas::BuscarLinea(const QString& texto, bool porNombre, int desde, int paso) const
{
    const db::DataSet& l = DatosF().TDVentas;
    if (!l.isActive() || texto.trimmed().isEmpty())
        return -1;
    QStringList partes;
    for (const QString& p : texto.trimmed().split(QLatin1Char('%')))
        partes << QRegularExpression::escape(p);
    const QString patron = partes.join(QStringLiteral(".*"));
    const QRegularExpression re(porNombre ? patron : QStringLiteral("^") + patron, QRegularExpression::CaseInsensitiveOption);
    const int campo = l.fieldIndex(porNombre ? QStringLiteral("Nomarticulo") : QStringLiteral("codarticulo"));
    if (campo < 0)
        return -1;
    for (int i = desde; i >= 0 && i < l.recordCount(); i += paso)
        if (re.match(l.value(i, campo).toString()).hasMatch())
            return i;
    return -1;
}

void TVentas::bbtnBuscarDeClick()
{
    const QString texto = EdBuscarDe()->text();
    if (!texto.trimmed().isEmpty()) {
        busquedaLinea_ = texto;
        busquedaPorNombre_ = CboxBuscarDe()->currentIndex() == 1;
        const int fila = BuscarLinea(texto, busquedaPorNombre_);
        if (fila >= 0) {
            db::DataSet& l = DatosF().TDVentas;
            l.first();
            for (int i = 0; i < fila; ++i)
                l.next();
            if (!vistaGrid())
                MostrarDatosLinea();
        }
    }
    app::TfrmMaestraMD::bbtnBuscarDeClick();
}

// ------------------------------------------------------------------ menu actions

void TVentas::btnAIUClick()
{
    if (kardexid() == 0)
        return;
    ventas::InsertarArticuloAIU(kardexid());
    if (DatosF().TDVentas.isActive())
        DatosF().TDVentas.refresh();
    DatosF().TVentas.refresh();
    MostrarDatosEncabezado();
}

void TVentas::DescuentoGeneralenCascada1Click()
{
    if (kardexid() == 0)
        return;
    const QString refusal = QStringLiteral("Factura asentada o anulada\nno se puede modificar");
    if (ventas::VentaAsentadaOAnulada(kardexid())) {
        dialogs::current().warning(refusal);
        return;
    }
    TGlobalC& g = GlobalC();
    if (!g.TienePermiso(QStringLiteral("XB4"), false)) {
        if (!GlobalF().AutorizarOperacion(QStringLiteral("Autorizar Configuración"), QStringLiteral("Contraseña"),
                                          QStringLiteral("Configurar Parámetros de Usuarios"), QStringLiteral("T")))
            return;
        g.GrabarLogAudi(QStringLiteral("Modificar Configuración del Usuario ") + g.NombreUsuario);
    }
    const std::optional<QString> texto =
        dialogs::current().input(QStringLiteral("Descuento General en cascada"), QStringLiteral("Digite el Decuento"),
                                   QStringLiteral("0"));
    bool ok = true;
    const double valor = texto ? texto->trimmed().toDouble(&ok) : 0.0;
    if (!ok) {
        dialogs::current().warning(QStringLiteral("Descuento No valido"));
        return;
    }
    ventas::AplicarDescuentoCascada(kardexid(), valor);
    if (DatosF().TDVentas.isActive())
        DatosF().TDVentas.refresh();
    setFocus();
}

} // namespace sales
