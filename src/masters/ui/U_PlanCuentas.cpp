#include "masters/ui/U_PlanCuentas.h"

#include "masters/CuentasListas.h"
#include "masters/MovimientoMes.h"
#include "masters/PlanCuentas.h"
#include "masters/ui/U_AsignaConcepto.h"
#include "masters/ui/U_CenxCta.h"

#include "app/ui/U_SaldoCta.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace masters {

namespace {

const QString kPaginaDepreciacion = QStringLiteral(" Depreciación");
const QString kPaginaOtros = QStringLiteral(" Otros ");
const QString kAvisoEdicion = QStringLiteral("El registro debe estar en modo edición");
QString& posicionPendiente()
{
    static QString codigo;
    return codigo;
}

const QString kHintRegcon = QStringLiteral("Seleccione Tipo de Campo para el Formato 2276");

const QStringList kCodigosRetTipo{QStringLiteral("N"), QStringLiteral("R"), QStringLiteral("I"), QStringLiteral("C"),
                                  QStringLiteral("V"), QStringLiteral("O"), QStringLiteral("E")};
const QStringList kCodigosTipoSal{QStringLiteral("C"), QStringLiteral("N"), QStringLiteral("T")};
const QStringList kCodigosTipoC{QStringLiteral("N"), QStringLiteral("F"), QStringLiteral("A")};

DescriptorMaestra descriptorPlan()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TPlanCuentas");
    d.caption = QStringLiteral("Plan Unico de Cuentas");
    d.dataSet = &DatosC().TPlanCuentas;
    d.tabla = QStringLiteral("PLANCUENTAS");
    d.llave = QStringLiteral("PUCID");
    d.campoCodigo = QStringLiteral("CODIGO");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")}, {QStringLiteral("Nombre"), QStringLiteral("NOMBRE")}};
    d.filtroMayusculas = true;
    d.abrirAlCrear = false;
    d.noEncontrado = QStringLiteral("Cuenta no Encontrada!!!");
    d.derechoInsertar = QStringLiteral("001");
    d.derechoEditar = QStringLiteral("002");
    d.derechoEliminar = QStringLiteral("004");
    d.derechoPopup = QStringLiteral("006");
    return d;
}

Seleccion lookupCuentas()
{
    // The related accounts pick from the plain lookup, never from this same form.
    return {QString(), QStringLiteral("PLANCUENTAS"), QStringLiteral("Plan de Cuentas "),
            {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")}, {QStringLiteral("Código"), QStringLiteral("Nombre")}};
}

CampoEnlazado campo(const char* control, const char* boton, const char* etiqueta, Seleccion sel, const QString& tabla,
                    const QString& codigo, const QString& nombre, bool soloEditando, const QString& aviso)
{
    CampoEnlazado c;
    c.control = QLatin1String(control);
    c.boton = QLatin1String(boton);
    c.etiqueta = QLatin1String(etiqueta);
    c.tabla = tabla;
    c.codigo = codigo;
    c.nombre = nombre;
    c.picker = std::move(sel);
    c.soloEditando = soloEditando;
    c.avisoNoEditando = aviso;
    return c;
}

QString texto(const db::DataSet& ds, const char* campo)
{
    const db::DataField* f = const_cast<db::DataSet&>(ds).findField(QLatin1String(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

} // namespace

const QStringList& TPlanCuentas::itemsRetTipo()
{
    static const QStringList l{QStringLiteral("Ninguna"),          QStringLiteral("Retención en la Fuente"),
                               QStringLiteral("Retención de IVA"), QStringLiteral("Retención de ICA"),
                               QStringLiteral("IVA en Ventas"),    QStringLiteral("Otro con Base"),
                               QStringLiteral("Retención CREE")};
    return l;
}

QString TPlanCuentas::codigoRetTipo(int indice)
{
    return indice >= 0 && indice < kCodigosRetTipo.size() ? kCodigosRetTipo[indice] : QString();
}

TPlanCuentas::TPlanCuentas(QWidget* parent) : TMaestraPatron(descriptorPlan(), parent)
{
    construir();
    TGlobalC& g = GlobalC();
    const QString prefijo = g.FiltroCuenta.trimmed();
    abrirPrefijo(prefijo.isEmpty() ? QString() : prefijo, QStringLiteral("CODIGO"));
    g.FiltroCuenta.clear();
    iniciar();
    DBGdDatos()->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                             {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 170},
                             {QStringLiteral("MANEJATERC"), QStringLiteral("Ter"), 35},
                             {QStringLiteral("DeconceptoNIIF"), QStringLiteral("Conc. NIIF"), 160},
                             {QStringLiteral("Tipo"), QStringLiteral("Tipo"), 60},
                             {QStringLiteral("Corriente"), QStringLiteral("Corriente"), 110},
                             {QStringLiteral("NOMBRENIIF"), QStringLiteral("NIIF")}});
    Actualizarcmb();
    crearPopup();
}

void TPlanCuentas::abrirPrefijo(const QString& prefijo, const QString& orden)
{
    const QString columna = orden == QLatin1String("NOMBRE") ? orden : QStringLiteral("CODIGO");
    if (prefijo.isEmpty())
        abrirConsulta(QStringLiteral("SELECT * FROM PLANCUENTAS WHERE CODIGO = :CODIGO ORDER BY CODIGO"),
                      {{QStringLiteral("CODIGO"), QStringLiteral("1")}});
    else
        abrirConsulta(QStringLiteral("SELECT * FROM PLANCUENTAS WHERE CODIGO LIKE :CODIGO ORDER BY ") + columna,
                      {{QStringLiteral("CODIGO"), prefijo + QLatin1Char('%')}});
}

void TPlanCuentas::construir()
{
    db::DataSet* ds = d_.dataSet;
    QFormLayout* f = detalle();
    auto nuevoEdit = [this](const char* nombre, QWidget* padre = nullptr) {
        auto* e = new QLineEdit(padre ? padre : this);
        e->setObjectName(QLatin1String(nombre));
        return e;
    };
    auto nuevoCheck = [this](const char* nombre, const QString& texto, QWidget* padre = nullptr) {
        auto* c = new QCheckBox(texto, padre ? padre : this);
        c->setObjectName(QLatin1String(nombre));
        return c;
    };
    auto nuevoCombo = [this](const char* nombre, const QStringList& items, QWidget* padre = nullptr) {
        auto* c = new QComboBox(padre ? padre : this);
        c->setObjectName(QLatin1String(nombre));
        c->addItems(items);
        return c;
    };

    const Seleccion centros{QStringLiteral("TCentros"), QStringLiteral("CENTROS"), QStringLiteral("Centros de Costos"),
                            {QStringLiteral("NRO"), QStringLiteral("DESCRIP")},
                            {QStringLiteral("Código"), QStringLiteral("Descripción")}};
    const Seleccion dian{QStringLiteral("TConcDian"), QStringLiteral("CONCDIAN"), QStringLiteral("Conceptos Dian"),
                         {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                         {QStringLiteral("Código"), QStringLiteral("Nombre")}};
    const Seleccion niif{QString(), QStringLiteral("CONCEPTONIIF"), QStringLiteral("Conceptos NIIF "),
                         {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                         {QStringLiteral("Código"), QStringLiteral("Descripción")}};
    const Seleccion sarlaft{QStringLiteral("TConceSARLAFT"), QStringLiteral("CONCEPTOSARLAFT"),
                            QStringLiteral("Conceptos SARLAFT"), {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                            {QStringLiteral("Código"), QStringLiteral("Nombre")}};
    const Seleccion areas{QStringLiteral("TAread"), QStringLiteral("AREAD"), QStringLiteral("Areas Administrativas"),
                          {QStringLiteral("CODAREAD"), QStringLiteral("NOMAREAD")},
                          {QStringLiteral("Código"), QStringLiteral("Nombre")}};
    const Seleccion terceros{QStringLiteral("TTerceros"), QStringLiteral("TERCEROS"), QStringLiteral("Terceros"),
                             {QStringLiteral("NIT"), QStringLiteral("NOMBRE")},
                             {QStringLiteral("Nit"), QStringLiteral("Nombre")}};
    const QString puc = QStringLiteral("PLANCUENTAS"), cod = QStringLiteral("CODIGO"), nom = QStringLiteral("NOMBRE");

    // --- both levels
    EdCampo1()->setMaxLength(16);
    pnHomologo_ = new QWidget(this);
    pnHomologo_->setObjectName(QStringLiteral("pnHomologo"));
    {
        auto* h = new QHBoxLayout(pnHomologo_);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new QLabel(QStringLiteral("Código Homologo"), pnHomologo_));
        auto* e = nuevoEdit("DBHomologo", pnHomologo_);
        e->setMaxLength(8);
        h->addWidget(e);
        ui::FieldLink::bind(e, ds, QStringLiteral("CODHOMOLOGO"));
    }
    f->addRow(pnHomologo_);
    lblCtaMayorTitulo_ = new QLabel(QStringLiteral("Cuenta Mayor"), this);
    lblCtaMayorTitulo_->setObjectName(QStringLiteral("Label3"));
    lblCtaMayor_ = new QLabel(this);
    lblCtaMayor_->setObjectName(QStringLiteral("lblCtaMayor"));
    f->addRow(lblCtaMayorTitulo_, lblCtaMayor_);
    dbNombre_ = nuevoEdit("DBNombre");
    dbNombre_->setMaxLength(80);
    f->addRow(QStringLiteral("Nombre"), dbNombre_);
    ui::FieldLink::bind(dbNombre_, ds, QStringLiteral("NOMBRE"));
    connect(dbNombre_, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (nombreMayusculas_ && t != t.toUpper()) {
            const int pos = dbNombre_->cursorPosition();
            dbNombre_->setText(t.toUpper());
            dbNombre_->setCursorPosition(pos);
        }
    });
    auto* nombreNiif = nuevoEdit("DBNomniifM");
    nombreNiif->setMaxLength(80);
    f->addRow(QStringLiteral("Nombre NIIF"), nombreNiif);
    ui::FieldLink::bind(nombreNiif, ds, QStringLiteral("NOMBRENIIF"));
    chkInactiva_ = nuevoCheck("ChkINACTIVA", QStringLiteral("Inactivar Cuenta"));
    f->addRow(chkInactiva_);
    ui::FieldLink::bind(chkInactiva_, ds, QStringLiteral("INACTIVA"));
    pnDian_ = new QWidget(this);
    pnDian_->setObjectName(QStringLiteral("pnDian"));
    filaCampo(f, QStringLiteral("Concepto DIAN"),
              campo("eddian", "botondian", "lbldian", dian, QStringLiteral("CONCDIAN"), cod, nom, true, kAvisoEdicion),
              pnDian_);

    // --- auxiliary accounts
    pnAux_ = new QWidget(this);
    pnAux_->setObjectName(QStringLiteral("pnAux"));
    auto* aux = new QFormLayout(pnAux_);
    aux->setContentsMargins(0, 0, 0, 0);
    f->addRow(pnAux_);
    filaCampo(aux, QStringLiteral("Concepto NIIF"),
              campo("EdConceptoNIIF", "bTnConceptoNiif", "lbConceptoNiif", niif, QStringLiteral("CONCEPTONIIF"), cod, nom,
                    true, QString()));
    auto* tipo = new QGroupBox(QStringLiteral("Tipo de Cuenta"), pnAux_);
    tipo->setObjectName(QStringLiteral("GroupBox1"));
    auto* tf = new QFormLayout(tipo);
    cmbRetTipo_ = nuevoCombo("cmbRetTipo", itemsRetTipo(), tipo);
    tf->addRow(QStringLiteral("Tipo"), cmbRetTipo_);
    chkAsumida_ = nuevoCheck("chkASUMIDA", QStringLiteral("Asumida"), tipo);
    chkAsumida_->setToolTip(QStringLiteral("Asumida - Exogenas"));
    tf->addRow(chkAsumida_);
    ui::FieldLink::bind(chkAsumida_, ds, QStringLiteral("ASUMIDA"));
    auto* porc = nuevoEdit("EdRetPorc", tipo);
    tf->addRow(QStringLiteral("Porcentaje"), porc);
    ui::FieldLink::bind(porc, ds, QStringLiteral("RETPORC"));
    auto* base = nuevoEdit("EdRetBaseMin", tipo);
    tf->addRow(QStringLiteral("Base Mínima"), base);
    ui::FieldLink::bind(base, ds, QStringLiteral("RETBASEMIN"));
    auto* antImp = nuevoCheck("DBChcManImp", QStringLiteral("Anticipo de Impuesto"), tipo);
    antImp->setToolTip(QStringLiteral("Maneja Anticipos de Impuestos"));
    tf->addRow(antImp);
    ui::FieldLink::bind(antImp, ds, QStringLiteral("CTAANTIMP"));
    auto* bienInt = nuevoCheck("ChkBienInt", QStringLiteral("Bien Intangible"), tipo);
    bienInt->setToolTip(QStringLiteral("Amortizar Cuenta Como Bien Intangible"));
    tf->addRow(bienInt);
    ui::FieldLink::bind(bienInt, ds, QStringLiteral("BIENINT"));
    aux->addRow(tipo);
    chkManTer_ = nuevoCheck("chkManTer", QStringLiteral("Cuenta se subdivide en Terceros"), pnAux_);
    chkManTer_->setToolTip(QStringLiteral("Evita crear un auxiliar por tercero"));
    aux->addRow(chkManTer_);
    ui::FieldLink::bind(chkManTer_, ds, QStringLiteral("MANEJATERC"));
    auto* deducible = nuevoCheck("ChkDeducible", QStringLiteral("No Deducible"), pnAux_);
    aux->addRow(deducible);
    ui::FieldLink::bind(deducible, ds, QStringLiteral("DEDUCIBLE"));
    auto* fiscal = nuevoCheck("ChkTipoFis", QStringLiteral("No Fiscal"), pnAux_);
    fiscal->hide();
    ui::FieldLink::bind(fiscal, ds, QStringLiteral("TIPOFIS"));
    cmbTipoCuenta_ = nuevoCombo("Cmbtipcuenta", {QStringLiteral("Ajuste NIIF"), QStringLiteral("Local"), QStringLiteral("Ambas")},
                                pnAux_);
    aux->addRow(QStringLiteral("Permitir movimientos"), cmbTipoCuenta_);

    paginas_ = new QTabWidget(pnAux_);
    paginas_->setObjectName(QStringLiteral("paginas"));
    aux->addRow(paginas_);
    auto* dep = new QWidget(paginas_);
    dep->setObjectName(QStringLiteral("Depreciacion"));
    paginas_->addTab(dep, kPaginaDepreciacion);
    auto* depGrupo = new QGroupBox(QStringLiteral("Cuentas de Depreciación/Amortización"), dep);
    (new QVBoxLayout(dep))->addWidget(depGrupo);
    auto* df = new QFormLayout(depGrupo);
    filaCampo(df, QStringLiteral("Debite a"),
              campo("EdDepDB", "btnDepDB", "lblDepDB", lookupCuentas(), puc, cod, nom, true, QString()));
    pnCCDepDB_ = new QWidget(depGrupo);
    pnCCDepDB_->setObjectName(QStringLiteral("pnCCDepDB"));
    filaCampo(df, QStringLiteral("C.Costo"),
              campo("EdDepDBCC", "btnDepDBCC", "lblDepDBCC", centros, QStringLiteral("CENTROS"), QStringLiteral("NRO"),
                    QStringLiteral("DESCRIP"), true, kAvisoEdicion),
              pnCCDepDB_);
    filaCampo(df, QStringLiteral("Acredite a"),
              campo("EdDepCR", "btnDepCR", "lblDepCR", lookupCuentas(), puc, cod, nom, true, QString()));
    pnCCDepCr_ = new QWidget(depGrupo);
    pnCCDepCr_->setObjectName(QStringLiteral("pnCCDepCr"));
    filaCampo(df, QStringLiteral("C.Costo"),
              campo("EdDepCRCC", "btnDepCRCC", "lblDepCRCC", centros, QStringLiteral("CENTROS"), QStringLiteral("NRO"),
                    QStringLiteral("DESCRIP"), true, kAvisoEdicion),
              pnCCDepCr_);
    filaCampo(df, QStringLiteral("CR NIIF"),
              campo("EdCTACRNIIF", "BtnCTACRNIIF", "lCTACRNIIF", lookupCuentas(), puc, cod, nom, true, QString()));
    df->addRow(QStringLiteral("Vida Util Local (en años)"), nuevoEdit("EdVidaUtil", depGrupo));
    df->addRow(QStringLiteral("V. Salvamento Local"), nuevoEdit("EdtSalvaLocal", depGrupo));
    df->addRow(QStringLiteral("Vida Util Niif (en años)"), nuevoEdit("EdtNiifVida", depGrupo));
    df->addRow(QStringLiteral("Valor Residual NIIF"), nuevoEdit("EdtSalvaNiif", depGrupo));

    auto* otros = new QWidget(paginas_);
    otros->setObjectName(QStringLiteral("otros"));
    paginas_->addTab(otros, kPaginaOtros);
    auto* of = new QFormLayout(otros);
    auto* cierre = new QGroupBox(QStringLiteral("Cuentas de Cierre"), otros);
    auto* cf = new QFormLayout(cierre);
    filaCampo(cf, QStringLiteral("Cuenta Débito"),
              campo("Edcierrecos", "btncierrecos", "", lookupCuentas(), puc, cod, nom, true, QString()));
    filaCampo(cf, QStringLiteral("Cuenta Crédito"),
              campo("edcierreCR", "btncierreCR", "", lookupCuentas(), puc, cod, nom, true, QString()));
    of->addRow(cierre);
    auto* centrosEd = nuevoEdit("EdCentros", otros);
    centrosEd->setMaxLength(25);
    centrosEd->setToolTip(QStringLiteral("Restringe los C.C. en los que se debe mover esta cuenta"));
    of->addRow(QStringLiteral("Centros permitidos"), centrosEd);
    ui::FieldLink::bind(centrosEd, ds, QStringLiteral("CENTROS"));
    cmbTipoSal_ = nuevoCombo("CmbTipoSal", {QStringLiteral("Corriente"), QStringLiteral("No Corriente"), QStringLiteral("No Aplica")},
                             otros);
    of->addRow(QStringLiteral("Tipo Corriente"), cmbTipoSal_);
    filaCampo(of, QStringLiteral("Concepto DIAN"),
              campo("EdConcdian", "BtnDIAN", "lblconcdian", dian, QStringLiteral("CONCDIAN"), cod, nom, true, kAvisoEdicion));
    cmbRegcon_ = nuevoCombo("CmbRegcon", cuentas::Items(cuentas::Declaracion::Regcon), otros);
    cmbRegcon_->setToolTip(kHintRegcon);
    of->addRow(QStringLiteral("Formato 2276"), cmbRegcon_);
    filaCampo(of, QStringLiteral("Tercero para Pago"),
              campo("Edterpago", "btnterpago", "lbterpago", terceros, QStringLiteral("TERCEROS"), QStringLiteral("NIT"), nom,
                    true, QString()));
    chkRetenciones_ = nuevoCheck("ChkRetenciones", QStringLiteral("Retenciones Practicadas para Terceros"), otros);
    chkRetenciones_->setToolTip(QStringLiteral("Valor Retencion reintegradara transferida al tercero"));
    of->addRow(chkRetenciones_);
    const QString hintRet = QStringLiteral("Seleccione tipo si la cuenta es tipo retención");
    cmbIva_ = nuevoCombo("cmbDeclaracionImpuestos", cuentas::Items(cuentas::Declaracion::Iva), otros);
    cmbIva_->setToolTip(hintRet);
    of->addRow(QStringLiteral("Formato de IVA"), cmbIva_);
    cmbRetFuente_ = nuevoCombo("CmbDeclaRetFuente", cuentas::Items(cuentas::Declaracion::RetFuente), otros);
    cmbRetFuente_->setToolTip(hintRet);
    of->addRow(QStringLiteral("Formato ReteFuente"), cmbRetFuente_);
    cmbRetIca_ = nuevoCombo("CmbRetFteICA", cuentas::Items(cuentas::Declaracion::RetIca), otros);
    cmbRetIca_->setToolTip(hintRet);
    of->addRow(QStringLiteral("Formato RetFte ICA"), cmbRetIca_);
    pnarea_ = new QWidget(otros);
    pnarea_->setObjectName(QStringLiteral("pnarea"));
    auto* area = filaCampo(of, QStringLiteral("Area Adm.Permitida"),
                           campo("EdAread", "btnAread", "lblAread", areas, QStringLiteral("AREAD"),
                                 QStringLiteral("CODAREAD"), QStringLiteral("NOMAREAD"), true, kAvisoEdicion),
                           pnarea_);
    ui::forceUpperCase(area);
    pnarea_->setToolTip(QStringLiteral("Area Administrativa Ejecutora"));
    filaCampo(of, QStringLiteral("Concepto SARLAFT"),
              campo("EdConceSarlaft", "BtnConcepSarlaft", "LbConceSarlaft", sarlaft, QStringLiteral("CONCEPTOSARLAFT"), cod,
                    nom, true, kAvisoEdicion));

    // Combos of the record: written only while inserting or editing.
    for (QComboBox* c : {cmbRetTipo_, cmbTipoSal_, cmbTipoCuenta_, cmbIva_, cmbRetFuente_, cmbRetIca_, cmbRegcon_})
        connect(c, &QComboBox::activated, this, [this, c](int) { escribirCombo(c); });
    connect(chkManTer_, &QCheckBox::clicked, this, [this] { chkManTerClick(); });
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("DBHomologo"), QStringLiteral("DBNombre"),
                  QStringLiteral("DBNomniifM"), QStringLiteral("eddian"), QStringLiteral("chkManTer"),
                  QStringLiteral("ChkDeducible"), QStringLiteral("Cmbtipcuenta"), QStringLiteral("EdConceptoNIIF"),
                  QStringLiteral("cmbRetTipo"), QStringLiteral("chkASUMIDA"), QStringLiteral("EdRetPorc"),
                  QStringLiteral("EdRetBaseMin"), QStringLiteral("DBChcManImp"), QStringLiteral("ChkBienInt"),
                  QStringLiteral("EdDepDB"), QStringLiteral("EdDepDBCC"), QStringLiteral("EdDepCR"),
                  QStringLiteral("EdDepCRCC"), QStringLiteral("EdCTACRNIIF"), QStringLiteral("EdVidaUtil"),
                  QStringLiteral("EdtSalvaLocal"), QStringLiteral("EdtNiifVida"), QStringLiteral("EdtSalvaNiif"),
                  QStringLiteral("Edcierrecos"), QStringLiteral("edcierreCR"), QStringLiteral("EdCentros"),
                  QStringLiteral("CmbTipoSal"), QStringLiteral("EdConcdian"), QStringLiteral("CmbRegcon"),
                  QStringLiteral("Edterpago"), QStringLiteral("ChkRetenciones"),
                  QStringLiteral("cmbDeclaracionImpuestos"), QStringLiteral("CmbDeclaRetFuente"),
                  QStringLiteral("CmbRetFteICA"), QStringLiteral("EdAread"), QStringLiteral("EdConceSarlaft"),
                  QStringLiteral("ChkINACTIVA"), QStringLiteral("ChkTipoFis")});
}

// The Enter order of the detail view; "" saves the record.
QString TPlanCuentas::siguienteControl(const QString& c) const
{
    const bool auxiliar = EdCampo1()->text().contains(QLatin1Char('.'));
    const bool centros = !pnCCDepDB_->isHidden();
    if (c == QLatin1String("EdCampo1"))
        return pnHomologo_->isHidden() ? QStringLiteral("DBNombre") : QStringLiteral("DBHomologo");
    if (c == QLatin1String("DBNomniifM"))
        return auxiliar ? QStringLiteral("chkManTer") : QStringLiteral("eddian");
    if (c == QLatin1String("eddian") || c == QLatin1String("EdConceSarlaft"))
        return QString();
    if (c == QLatin1String("ChkDeducible") || c == QLatin1String("ChkINACTIVA") || c == QLatin1String("ChkTipoFis"))
        return QStringLiteral("Cmbtipcuenta");
    if (c == QLatin1String("cmbRetTipo"))
        return chkAsumida_->isEnabled() ? QStringLiteral("chkASUMIDA") : QStringLiteral("EdRetPorc");
    if (c == QLatin1String("EdDepDB"))
        return centros ? QStringLiteral("EdDepDBCC") : QStringLiteral("EdDepCR");
    if (c == QLatin1String("EdDepCR"))
        return centros ? QStringLiteral("EdDepCRCC") : QStringLiteral("EdCTACRNIIF");
    if (c == QLatin1String("CmbRetFteICA"))
        return pnarea_->isHidden() ? QString() : QStringLiteral("EdAread");
    return TMaestraPatron::siguienteControl(c);
}

bool TPlanCuentas::teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers mods)
{
    if (w == EdCampo1() && key == Qt::Key_Period && !plan::AceptaPunto(EdCampo1()->text()))
        return true;
    if (w == EdCampo1() && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab))
        aplicarNivel(true);
    // A combo's choice reaches the record before a save from the keyboard.
    if (auto* c = qobject_cast<QComboBox*>(w); c && (key == Qt::Key_F11 || key == Qt::Key_Return || key == Qt::Key_Enter))
        escribirCombo(c);
    return TMaestraPatron::teclaDetalle(w, key, mods);
}

void TPlanCuentas::showEvent(QShowEvent* event)
{
    TMaestraPatron::showEvent(event);
    // The area panel follows its setting each time the form is activated.
    pnarea_->setVisible(GlobalC().LeerVariable(QStringLiteral("GMANAREA")).trimmed() == QLatin1String("S"));
}

void TPlanCuentas::Posicionar(const QString& codigo)
{
    posicionPendiente() = codigo.trimmed();
}

void TPlanCuentas::FormShow()
{
    TMaestraPatron::FormShow();
    TGlobalC& g = GlobalC();
    if (!posicionPendiente().isEmpty()) {
        abrirConsulta(QStringLiteral("SELECT * FROM PLANCUENTAS WHERE CODIGO = :CODIGO"),
                      {{QStringLiteral("CODIGO"), posicionPendiente()}});
        posicionPendiente().clear();
    }
    const bool centros = g.LeerVariable(QStringLiteral("GMANCEN")).trimmed() == QLatin1String("S");
    pnCCDepDB_->setVisible(centros);
    pnCCDepCr_->setVisible(centros);
    const QString prefijo = g.FiltroCuenta.trimmed();
    if (!prefijo.isEmpty()) {
        abrirPrefijo(prefijo, campo_);
        g.FiltroCuenta.clear();
    }
    Actualizarcmb();
}

void TPlanCuentas::bbtnBuscarClick()
{
    TMaestraPatron::bbtnBuscarClick();  // the search, then the code fields
    Actualizarcmb();
}

void TPlanCuentas::btnListaClick()
{
    TMaestraPatron::btnListaClick();
    Actualizarcmb();
    Actualizalockup();
}

bool TPlanCuentas::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    using N = ui::DBNavigator;
    if (b == N::Post && editando()) {
        const QString nuevo = EdCampo1()->text().trimmed();
        if (!codigoEdicion_.isEmpty() && plan::CambioDeNivel(codigoEdicion_, nuevo)) {
            dialogs::current().warning(QStringLiteral("No puede cambiar el código de una Cuenta Mayor a una Auxiliar o viceversa"));
            EdCampo1()->setFocus();
            return false;
        }
        // The combos' shown choices are what is saved.
        for (QComboBox* c : {cmbRetTipo_, cmbTipoSal_, cmbTipoCuenta_, cmbIva_, cmbRetFuente_, cmbRetIca_, cmbRegcon_})
            if (c->hasFocus())
                escribirCombo(c);
    }
    if (!TMaestraPatron::DBNavigatorBeforeAction(b))
        return false;
    if (b == N::Insert)
        codigoEdicion_.clear();
    else if (b == N::Edit)
        codigoEdicion_ = EdCampo1()->text().trimmed();
    return true;
}

void TPlanCuentas::DBNavigatorClick(ui::DBNavigator::Button b)
{
    using N = ui::DBNavigator;
    TMaestraPatron::DBNavigatorClick(b);
    db::DataSet* ds = d_.dataSet;
    if (b == N::Insert) {
        pnAux_->hide();
        for (QLineEdit* e : findChildren<QLineEdit*>())
            if (enlazado(e->objectName()) || e->objectName().startsWith(QLatin1String("Ed")))
                if (e != EdCampo1() && !ui::FieldLink::of(e))
                    e->clear();
        for (const CampoEnlazado& c : d_.enlazados)
            if (auto* l = c.etiqueta.isEmpty() ? nullptr : findChild<QLabel*>(c.etiqueta))
                l->clear();
        chkRetenciones_->setChecked(false);
        Actualizarcmb();
        return;
    }
    if (b == N::Post && !codigoEdicion_.isEmpty() && ds->state() == db::DataSetState::Browse) {
        heredarConcDian();
        codigoEdicion_.clear();
    } else if (b == N::Cancel) {
        codigoEdicion_.clear();
    }
    if (b != N::Edit) {
        Actualizarcmb();
        Actualizalockup();
    }
    if (!ds->isEmpty())
        PucidActual = ds->field(QStringLiteral("PUCID")).asInteger();
}

void TPlanCuentas::heredarConcDian()
{
    db::DataSet* ds = d_.dataSet;
    const QString codigo = texto(*ds, "CODIGO");
    const db::DataField& f = ds->field(QStringLiteral("CONCDIANID"));
    const QVariant nuevo = f.isNull() ? QVariant() : f.value();
    if (!plan::HeredaConcDian(codigo, DatosC().ConcDianAnterior, nuevo))
        return;
    if (!dialogs::current().confirm(QStringLiteral("Actualizar el Concepto Dian en Cuentas Auxiliares?")))
        return;
    plan::HeredarConcDian(*ds->database(), codigo, nuevo.toInt());
    ds->refresh();
}

void TPlanCuentas::escribirCombo(QComboBox* c)
{
    if (llenando_ || !editando())
        return;
    db::DataSet* ds = d_.dataSet;
    const int i = c->currentIndex();
    auto fijar = [ds](const char* campo, const QString& valor) {
        db::DataField& f = ds->field(QLatin1String(campo));
        if (valor.isEmpty())
            f.clear();
        else if (f.asString().trimmed() != valor)
            f.setAsString(valor);
    };
    if (c == cmbRetTipo_) {
        fijar("RETTIPO", codigoRetTipo(i));
        vlrasumida();
    } else if (c == cmbTipoSal_) {
        if (i >= 0)
            fijar("TIPOSAL", kCodigosTipoSal.value(i));
    } else if (c == cmbTipoCuenta_) {
        if (i >= 0)
            fijar("TIPOC", kCodigosTipoC.value(i));
    } else if (c == cmbIva_) {
        fijar("CODIVA", cuentas::CodigoItem(c->currentText(), cuentas::Declaracion::Iva));
    } else if (c == cmbRetFuente_) {
        fijar("CODRETFTE", cuentas::CodigoItem(c->currentText(), cuentas::Declaracion::RetFuente));
    } else if (c == cmbRetIca_) {
        fijar("CODRETFTEICA", cuentas::CodigoItem(c->currentText(), cuentas::Declaracion::RetIca));
    } else if (c == cmbRegcon_) {
        fijar("REGCON", cuentas::CodigoItem(c->currentText(), cuentas::Declaracion::Regcon));
        c->setToolTip(i <= 0 ? kHintRegcon : c->currentText());
    }
}

void TPlanCuentas::vlrasumida()
{
    const int i = cmbRetTipo_->currentIndex();
    const bool permite = i == 1 || i == 6;
    chkAsumida_->setEnabled(permite);
    if (!permite) {
        if (editando() && texto(*d_.dataSet, "ASUMIDA") == QLatin1String("S"))
            d_.dataSet->field(QStringLiteral("ASUMIDA")).setAsString(QStringLiteral("N"));
        chkAsumida_->setChecked(false);
    }
}

void TPlanCuentas::Actualizarcmb()
{
    db::DataSet* ds = d_.dataSet;
    llenando_ = true;
    const bool hay = ds->isActive() && !ds->isEmpty();
    auto valor = [&](const char* campo) { return hay ? texto(*ds, campo) : QString(); };
    const QString retTipo = valor("RETTIPO");
    cmbRetTipo_->setCurrentIndex(qMax(0, int(kCodigosRetTipo.indexOf(retTipo.isEmpty() ? QStringLiteral("N") : retTipo))));
    cmbTipoSal_->setCurrentIndex(-1);
    cmbTipoSal_->setCurrentIndex(int(kCodigosTipoSal.indexOf(valor("TIPOSAL"))));
    const int tipoC = int(kCodigosTipoC.indexOf(valor("TIPOC")));
    if (tipoC >= 0)
        cmbTipoCuenta_->setCurrentIndex(tipoC);
    const struct {
        QComboBox* combo;
        const char* campo;
        cuentas::Declaracion d;
    } declaraciones[] = {{cmbIva_, "CODIVA", cuentas::Declaracion::Iva},
                         {cmbRetFuente_, "CODRETFTE", cuentas::Declaracion::RetFuente},
                         {cmbRetIca_, "CODRETFTEICA", cuentas::Declaracion::RetIca},
                         {cmbRegcon_, "REGCON", cuentas::Declaracion::Regcon}};
    for (const auto& x : declaraciones)
        x.combo->setCurrentIndex(cuentas::IndiceCodigo(valor(x.campo), x.d));
    cmbRegcon_->setToolTip(cmbRegcon_->currentIndex() <= 0 ? kHintRegcon : cmbRegcon_->currentText());
    chkRetenciones_->setChecked(valor("RETENCIONES") == QLatin1String("S"));
    llenando_ = false;
    aplicarNivel(false);
    vlrasumida();
}

void TPlanCuentas::aplicarNivel(bool desdeCodigo)
{
    const QString codigo = EdCampo1()->text().trimmed();
    const bool auxiliar = codigo.contains(QLatin1Char('.'));
    pnAux_->setVisible(auxiliar);
    lblCtaMayorTitulo_->setVisible(auxiliar);
    lblCtaMayor_->setVisible(auxiliar);
    pnHomologo_->setVisible(auxiliar);
    pnDian_->setVisible(!auxiliar);
    if (!desdeCodigo)
        chkInactiva_->setVisible(auxiliar);
    if (auxiliar) {
        const QString mayor = DatosC().CtaMayor(codigo);
        lblCtaMayor_->setText(GlobalC().ConsultarCampo(mayor, QStringLiteral("PLANCUENTAS"), QStringLiteral("NOMBRE"),
                                                       QStringLiteral("CODIGO")));
    } else {
        lblCtaMayor_->clear();
    }
    // Parent accounts are named in capitals.
    if (desdeCodigo)
        nombreMayusculas_ = !auxiliar;
}

void TPlanCuentas::chkManTerClick()
{
    if (!chkManTer_->isChecked() || !editando())
        return;
    if (plan::PreguntaTerceros(EdCampo1()->text())
        && !dialogs::current().confirm(QStringLiteral("Esta seguro de Marcar esta Cuenta para que se Subdivida en Terceros?"))) {
        chkManTer_->setChecked(false);
        d_.dataSet->field(QStringLiteral("MANEJATERC")).setAsString(QStringLiteral("N"));
    }
}

void TPlanCuentas::actualizarRutina(const QString& rutina)
{
    if (rutina == QLatin1String("Actualizarcmb"))
        Actualizarcmb();
}

void TPlanCuentas::Actualizalockup()
{
    static const char* const editores[] = {"EdDepDB",   "lblDepDB",     "EdDepDBCC",   "lblDepDBCC",     "EdDepCR",
                                           "lblDepCR",  "EdDepCRCC",    "lblDepCRCC",  "EdCTACRNIIF",    "lCTACRNIIF",
                                           "EdVidaUtil", "EdtNiifVida", "EdtSalvaLocal", "EdtSalvaNiif", "Edcierrecos",
                                           "edcierreCR", "EdAread",     "lblAread",    "Edterpago",      "lbterpago",
                                           "EdConcdian", "lblconcdian", "eddian",      "lbldian",        "EdConceSarlaft",
                                           "LbConceSarlaft", "EdConceptoNIIF", "lbConceptoNiif"};
    for (const char* n : editores) {
        QWidget* w = findChild<QWidget*>(QLatin1String(n));
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->clear();
        else if (auto* l = qobject_cast<QLabel*>(w))
            l->clear();
    }
    db::DataSet* ds = d_.dataSet;
    if (!ds->isActive() || ds->isEmpty() || ds->state() == db::DataSetState::Insert
        || ds->field(QStringLiteral("PUCID")).isNull()) {
        vlrasumida();
        return;
    }
    // Every editor and label of the record from one statement.
    db::Query& q = DatosC().QConsulta;
    q.reset();
    q.setSql(QStringLiteral(
        "SELECT CC.CODIGO, DB.CODIGO, DB.NOMBRE, CR.CODIGO, CR.NOMBRE, CN.CODIGO, CN.NOMBRE, CCR.CODIGO, "
        "CDB.NRO, CDB.DESCRIP, CCC.NRO, CCC.DESCRIP, AR.CODAREAD, AR.NOMAREAD, TE.NIT, TE.NOMBRE, "
        "S.VIDAUTIL, S.NIIFVIDAUTIL, S.SALVLOCAL, S.SALVNIIF, D.CODIGO, D.NOMBRE, SA.CODIGO, SA.NOMBRE, "
        "NI.CODIGO, NI.NOMBRE "
        "FROM PLANCUENTAS P "
        "LEFT JOIN PLANCUENTASSELF S ON S.PUCID = P.PUCID "
        "LEFT JOIN PLANCUENTAS CC ON CC.PUCID = S.CIERRECOST "
        "LEFT JOIN PLANCUENTAS DB ON DB.PUCID = S.DEPDB "
        "LEFT JOIN PLANCUENTAS CR ON CR.PUCID = S.DEPCR "
        "LEFT JOIN PLANCUENTAS CN ON CN.PUCID = S.DEPCRNIIF "
        "LEFT JOIN PLANCUENTAS CCR ON CCR.PUCID = S.CIERRECR "
        "LEFT JOIN CENTROS CDB ON CDB.CENID = S.DEPDBCC "
        "LEFT JOIN CENTROS CCC ON CCC.CENID = S.DEPCRCC "
        "LEFT JOIN AREAD AR ON AR.AREADID = S.AREADID "
        "LEFT JOIN TERCEROS TE ON TE.TERID = S.TERPAGOID "
        "LEFT JOIN CONCDIAN D ON D.CONCDIANID = P.CONCDIANID "
        "LEFT JOIN CONCEPTOSARLAFT SA ON SA.CONCISARLAFTID = P.CONCISARLAFTID "
        "LEFT JOIN CONCEPTONIIF NI ON NI.CONCEPTONIIFID = P.CONCEPTONIIFID "
        "WHERE P.PUCID = :PUCID"));
    q.setParam(QStringLiteral("PUCID"), ds->field(QStringLiteral("PUCID")).value());
    q.open();
    if (!q.eof()) {
        auto poner = [this, &q](const char* control, int columna) {
            const QString v = q.field(columna).isNull() ? QString() : q.field(columna).asString().trimmed();
            QWidget* w = findChild<QWidget*>(QLatin1String(control));
            if (auto* e = qobject_cast<QLineEdit*>(w))
                e->setText(v);
            else if (auto* l = qobject_cast<QLabel*>(w))
                l->setText(v);
        };
        const bool auxiliar = EdCampo1()->text().contains(QLatin1Char('.'));
        poner("Edcierrecos", 0);
        poner("EdDepDB", 1);
        poner("lblDepDB", 2);
        poner("EdDepCR", 3);
        poner("lblDepCR", 4);
        poner("EdCTACRNIIF", 5);
        poner("lCTACRNIIF", 6);
        poner("edcierreCR", 7);
        poner("EdDepDBCC", 8);
        poner("lblDepDBCC", 9);
        poner("EdDepCRCC", 10);
        poner("lblDepCRCC", 11);
        poner("EdAread", 12);
        poner("lblAread", 13);
        poner("Edterpago", 14);
        poner("lbterpago", 15);
        poner("EdVidaUtil", 16);
        poner("EdtNiifVida", 17);
        poner("EdtSalvaLocal", 18);
        poner("EdtSalvaNiif", 19);
        poner(auxiliar ? "EdConcdian" : "eddian", 20);
        poner(auxiliar ? "lblconcdian" : "lbldian", 21);
        poner("EdConceSarlaft", 22);
        poner("LbConceSarlaft", 23);
        if (auxiliar) {
            poner("EdConceptoNIIF", 24);
            poner("lbConceptoNiif", 25);
        }
    }
    q.close();
    PucidActual = ds->field(QStringLiteral("PUCID")).asInteger();
    vlrasumida();
}

} // namespace masters

namespace masters {

// ------------------------------------------------------------------ popup commands

TPlanCuentas::~TPlanCuentas() = default;

void TPlanCuentas::crearPopup()
{
    QMenu* m = popMenu();
    m->addAction(QStringLiteral("Movimiento Total por mes"), this, [this] { Saldos1Click(); })
        ->setObjectName(QStringLiteral("Saldos1"));
    cierreCC_ = m->addAction(QStringLiteral("Cuentas de Cierre por C. Costo"), this,
                             [this] { CuentasdeCierreporCCosto1Click(); });
    cierreCC_->setObjectName(QStringLiteral("CuentasdeCierreporCCosto1"));
    m->addAction(QStringLiteral("Asignar Concepto NIF"), this, [this] { AsignarConceptoNIF1Click(); })
        ->setObjectName(QStringLiteral("AsignarConceptoNIF1"));
    cierreCC_->setVisible(false);
}

bool TPlanCuentas::popMenuPopup()
{
    TGlobalC& g = GlobalC();
    const QString cargada = g.LeerVariableCargada(QStringLiteral("GMANCEN"));
    const QString centros = (cargada.isEmpty() ? g.LeerVariable(QStringLiteral("GMANCEN")) : cargada).trimmed();
    cierreCC_->setVisible(centros == QLatin1String("S"));
    return TMaestraPatron::popMenuPopup();
}

namespace {

bool hayCuentaPlan(db::DataSet& ds)
{
    return ds.isActive() && !ds.isEmpty();
}

// The chart keeps one instance of each form its commands show, made on first use.
template <class F>
F& formaModalPlan(std::unique_ptr<QWidget>& instancia)
{
    if (!instancia)
        instancia = std::make_unique<F>();
    return static_cast<F&>(*instancia);
}

} // namespace

void TPlanCuentas::Saldos1Click()
{
    TGlobalC& g = GlobalC();
    db::DataSet& ds = *d_.dataSet;
    if (!g.TienePermiso(QStringLiteral("M01"), true) || !hayCuentaPlan(ds))
        return;
    TDatosC& d = DatosC();
    const QString codigo = ds.field(QStringLiteral("CODIGO")).asString().trimmed();
    CargarMovimientoMes(d.QSalCtaSuc, d.BDActual, codigo, g.AnoFiscal, g.SucursalActual);
    CargarMovimientoMes(d.QSalCtaTot, d.BDActual, codigo, g.AnoFiscal, std::nullopt);
    app::TSaldoCta& f = app::TSaldoCta::instancia();
    f.PUCID = ds.field(QStringLiteral("PUCID")).asString();
    f.CODIGO = codigo;
    f.exec();
    activateWindow();
}

void TPlanCuentas::CuentasdeCierreporCCosto1Click()
{
    db::DataSet& ds = *d_.dataSet;
    if (!GlobalC().TienePermiso(QStringLiteral("M02"), true) || !hayCuentaPlan(ds))
        return;
    const QString codigo = ds.field(QStringLiteral("CODIGO")).asString().trimmed();
    if (!codigo.contains(QLatin1Char('.'))) {
        dialogs::current().information(QStringLiteral("Se debe parametrizar solo cuentas auxiliares"));
        return;
    }
    const QChar clase = codigo.at(0);
    if (clase < QLatin1Char('4') || clase > QLatin1Char('7')) {
        dialogs::current().information(
            QStringLiteral("Esta Opción aplica solo para cuentas que manejan centros de costos (4,5,6,7)"));
        return;
    }
    PucidActual = ds.field(QStringLiteral("PUCID")).asInteger();
    TCenxCta::PucidActual() = PucidActual;
    formaModalPlan<TCenxCta>(cenxCta_).exec();
    activateWindow();
}

void TPlanCuentas::AsignarConceptoNIF1Click()
{
    TGlobalC& g = GlobalC();
    db::DataSet& ds = *d_.dataSet;
    if (!g.VerificarPermiso(QStringLiteral("006")) || !g.VerificarPermiso(QStringLiteral("002"))
        || !g.TienePermiso(QStringLiteral("M03"), true) || !hayCuentaPlan(ds))
        return;
    const QString codigo = ds.field(QStringLiteral("CODIGO")).asString().trimmed();
    if (codigo.contains(QLatin1Char('.')) || codigo.size() <= 1) {
        dialogs::current().information(QStringLiteral("No se permite en cuentas auxiliares y las de 1 digito"));
        return;
    }
    TAsignaConcepto& f = formaModalPlan<TAsignaConcepto>(asigna_);
    f.CodigoCuenta = codigo;
    f.exec();
    activateWindow();
}

} // namespace masters
