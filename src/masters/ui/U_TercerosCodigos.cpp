// The form of third parties: the "Contabilidad" and "SARLAFT" tabs, the price lists, the coded and
// socio-economic lists of the other tabs, the photo and signature paths, the regime interlocks and
// the pickers of every code field. The save rule of third parties reads the unbound controls by name.
#include "masters/ui/U_Terceros.h"

#include "masters/Servicios.h"
#include "masters/Terceros.h"
#include "masters/ui/U_SelecCodigos.h"
#include "masters/datosi/U_DatosI.h"

#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "ui/FieldLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>

#include <algorithm>
#include <functional>
#include <iterator>
#include <tuple>
#include <utility>

namespace masters {

namespace {

// The master form that picks each table's codes (the shared lookup while it is not registered).
const QHash<QString, QString>& clasesPicker()
{
    static const QHash<QString, QString> r = {
        {QStringLiteral("ZONAS"), QStringLiteral("TZonas")},
        {QStringLiteral("CLASIFICA"), QStringLiteral("TClasificacion")},
        {QStringLiteral("CIUDANE"), QStringLiteral("TCiudane")},
        {QStringLiteral("EMPCOMUNICA"), QStringLiteral("TEmpComunica")},
        {QStringLiteral("BARRIOIN"), QStringLiteral("TBarrioin")},
        {QStringLiteral("OCUPACION"), QStringLiteral("TOcupacion")},
        {QStringLiteral("RUTAS"), QStringLiteral("TRutas")},
        {QStringLiteral("BANCO"), QStringLiteral("TBancos")},
        {QStringLiteral("PLANCUENTAS"), QStringLiteral("TPlanCuentas")},
        {QStringLiteral("TIPOICA2"), QStringLiteral("TTipoICA")},
        {QStringLiteral("TIPOCREE"), QStringLiteral("TTipoCREE")},
        {QStringLiteral("ACTCOMER"), QStringLiteral("TActComer")},
        {QStringLiteral("SMERCADO"), QStringLiteral("TSegmentoMer")}};
    return r;
}

// The master dataset a picker reopens on the typed code, and whether it takes the codes beginning with it.
std::pair<db::DataSet*, bool> reabrirPickerTer(const QString& tabla)
{
    const QString t = tabla.toUpper();
    if (t == QLatin1String("OCUPACION"))
        return {&DatosI().TOcupacion, true};
    if (t == QLatin1String("RUTAS"))
        return {&DatosI().TRutas, true};
    if (t == QLatin1String("ZONAS"))
        return {&DatosI().TZonas, false};
    if (t == QLatin1String("EMPCOMUNICA"))
        return {&DatosI().TEmpComunica, false};
    if (t == QLatin1String("CLASIFICA"))
        return {&DatosI().TClasifica, false};
    if (t == QLatin1String("SMERCADO"))
        return {&DatosI().TSegmentoMer, false};
    if (t == QLatin1String("CIUDANE"))
        return {&DatosF().TCiudane, false};
    return {nullptr, false};
}

const char* const kCuentasTercero[][4] = {
    {"Edctacli", "LbNomctacli", "CTACLI", "Auxiliar Deudores"},
    {"Edctaretcli", "LbNomCtaretcli", "CTARETCLI", "Auxiliar Ret. Fuente Ventas"},
    {"Edctaretscli", "LbNomctaretscli", "CTARETSCLI", "Auxiliar Ret. Fuente Servicios"},
    {"EdClasDeudor", "lblClasDeudor", "CTACLASDEUDOR", "Clase de Deudor"},
    {"EdClasDeudorSub", "lblClasDeudorSub", "CTACLASDEUDORSUB", "Clase de Deudor Subsidiado"},
    {"Edctapro", "LbNomctapro", "CTAPRO", "Auxiliar Proveedores"},
    {"Edctaretpro", "LbNomctaretpro", "CTARETPRO", "Auxiliar Ret. Fuente Compras"},
    {"Edctaretspro", "LbNomctaretspro", "CTARETSPRO", "Auxiliar Ret. Fuente Servicios"},
    {"EdClasAcreedor", "lblClasAcreedor", "CTACLASACREEDOR", "Clase de Acreedor"}};

const char* const kExenciones[] = {"",
                                   "ENERGIA (15 AÑOS)",
                                   "TRANSPORTE FLUVIAL (30 AÑOS)",
                                   "NUEVOS HOTELES (30)",
                                   "HOTEL REMODELACION (30 AÑOS)",
                                   "ECOTURISMO (20 AÑOS)",
                                   "PLANTACIONES FORESTALES",
                                   "CONTRATOS LEASING (10 AÑOS)",
                                   "MEDICINA, SOFTWARE (5 AÑOS)",
                                   "ENAJENACION PUBLICA (10 AÑOS)",
                                   "SISMICA HIDROCARBUROS (5 AÑOS)"};

// Lists of the record's own columns: the position of the chosen item is the stored value.
struct ListaRegistro {
    const char* combo;
    const char* columna;
    bool entero;  // integer column (else text)
};
const ListaRegistro kListasRegistro[] = {
    {"CmbDeudores", "CONCDEUDO", true},          {"CmbAcreedores", "CONCACREE", true},
    {"cmbTipoContrato", "TIPOCONTRATO", true},   {"cmbJornadaLaboral", "JORNADALABORAL", true},
    {"cmbAsociado", "TASOCIADO", false},         {"cmbNivelEscolaridad", "NIVELESCOLAR", false},
    {"cmbEstrato", "ESTRATO", false},            {"cmbNivelIngreso", "NIVELINGRESO", false},
    {"cmbSectorEco", "SECTORECO", true}};

const char* const kTiposDocRLegal[][2] = {{"CEDULA", "C"},      {"NIT", "N"}, {"TARJETA", "T"},   {"EXTRANJERIA", "E"},
                                          {"NUIP", "U"},        {"PE", "P"},  {"PASAPORTE", "F"}};

QStringList listaTextosTer(std::initializer_list<const char*> l)
{
    QStringList r;
    for (const char* t : l)
        r << QString::fromUtf8(t);
    return r;
}

QFormLayout* formaPaginaTer(QWidget* raiz, const char* pagina)
{
    QWidget* p = raiz->findChild<QWidget*>(QString::fromLatin1(pagina));
    return p ? qobject_cast<QFormLayout*>(p->layout()) : nullptr;
}

QString textoVariantTer(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString().trimmed();
}

} // namespace

const QStringList& TTercerosForma::ClavesCodigos()
{
    static const QStringList r = [] {
        QStringList k = {QStringLiteral("IC.CODIGO"), QStringLiteral("IV.CODIGO"), QStringLiteral("TC.CODIGO"),
                         QStringLiteral("TV.CODIGO"), QStringLiteral("LV.CODIGO"), QStringLiteral("LV.NOMBRE"),
                         QStringLiteral("LC.CODIGO"), QStringLiteral("LC.NOMBRE")};
        for (const char* c : {"REGSIMPLIF", "AUTORRETEN", "GRANCONTRI", "CREDFISCAL", "TEREXENTO", "DESCRIPRENTA", "REGIMEN",
                              "DEPECONOMICO", "VIVIENDAPROPIA", "DECLARARENTA", "NUMPERCARGO", "PROFESION", "CARGO",
                              "INGMENSUALES", "OTROINGVALOR", "OTROING", "EGRMENSUALES", "MESIF", "ANOIF", "OPERAMONEDAEXT",
                              "CUALESMONEDA", "POSEEMONEDAEXT", "BANCO_SARLAFT", "MONEDA", "NUMCUENTA", "VAPORTE",
                              "NOMPERSONAL", "TELPERSONAL", "NOMFAMILIAR", "TELFAMILIAR", "NOMCOMERCIAL", "TELCOMERCIAL"})
            k << QStringLiteral("X.") + QLatin1String(c);
        k << QStringLiteral("CS.CODIGO") << QStringLiteral("CS.NOMBRE") << QStringLiteral("PA.CODIGO")
          << QStringLiteral("PA.NOMBRE") << QStringLiteral("SM.CODIGO") << QStringLiteral("SM.NOMBRE")
          << QStringLiteral("CP.CODIGO") << QStringLiteral("CF.CODIGO") << QStringLiteral("CC.CODIGO");
        for (int i = 0; i < 9; ++i)
            k << QStringLiteral("P%1.CODIGO").arg(i) << QStringLiteral("P%1.NOMBRE").arg(i);
        return k;
    }();
    return r;
}

// ------------------------------------------------------------------ building

void TTercerosForma::construirCodigos()
{
    // The pickers of the code fields open their masters, only while inserting or editing (the
    // bank's excepted).
    for (CampoEnlazado& c : d_.enlazados) {
        if (c.picker.clase.isEmpty())
            c.picker.clase = clasesPicker().value(c.tabla);
        c.soloEditando = c.control != QLatin1String("EdBanco");
    }
    // Exits that write into the record at once.
    const auto alSalir = [this](const char* caja, std::function<void(const QString&)> accion) {
        auto* e = findChild<QLineEdit*>(QString::fromLatin1(caja));
        connect(e, &QLineEdit::editingFinished, this, [this, e, accion] {
            if (editando() && !mostrando_)
                accion(e->text().trimmed());
        });
    };
    alSalir("edciudad", [](const QString& codigo) {
        db::DataSet& ds = DatosF().TTerceros;
        TGlobalC& g = GlobalC();
        ds.field(QStringLiteral("CIUDAD")).setValue(
            g.ConsultarCampo(codigo, QStringLiteral("CIUDANE"), QStringLiteral("NOMBRE"), QStringLiteral("CODIGO")).left(25));
        ds.field(QStringLiteral("DEPARTAMENTO"))
            .setValue(g.ConsultarCampo(codigo, QStringLiteral("CIUDANE"), QStringLiteral("DEPARTAMENTO"), QStringLiteral("CODIGO"))
                          .left(30));
    });
    alSalir("EdCiudadLabora", [](const QString& codigo) {
        DatosF().TTerceros.field(QStringLiteral("DEPARTAMENTO"))
            .setValue(GlobalC().ConsultarCampo(codigo, QStringLiteral("CIUDANE"), QStringLiteral("DEPARTAMENTO"),
                                               QStringLiteral("CODIGO"))
                          .left(30));
    });
    for (const auto& c : {std::pair{"Edocupa", "OCUPID"}, std::pair{"EdRuta", "RUTASID"}}) {
        const QString columna = QString::fromLatin1(c.second);
        alSalir(c.first, [columna](const QString& codigo) {
            if (codigo.isEmpty())
                DatosF().TTerceros.field(columna).setValue(QVariant());
        });
    }
    // A table or a counter, never both.
    for (const auto& c : {std::pair{"DBChkMesa", "MOSTRADOR"}, std::pair{"DBChkMostrador", "MESA"}}) {
        auto* caja = findChild<QCheckBox*>(QString::fromLatin1(c.first));
        const QString otra = QString::fromLatin1(c.second);
        connect(caja, &QCheckBox::clicked, this, [this, otra](bool marcado) {
            db::DataSet& ds = DatosF().TTerceros;
            if (!editando() || ds.field(otra).asString().trimmed() != QLatin1String("S"))
                return;
            ds.field(otra).setValue(marcado ? QStringLiteral("N") : QStringLiteral("S"));
        });
    }
    // The e-mail a customer must have.
    if (auto* correo = findChild<QLineEdit*>(QStringLiteral("DBEmail")))
        connect(correo, &QLineEdit::editingFinished, this, [this, correo] {
            const QString t = correo->text().trimmed();
            if (!editando() || mostrando_ || !ajuste("GCHKOBLIMAILTER"))
                return;
            if (t.indexOf(QLatin1Char('@')) >= 1 && t.contains(QLatin1Char('.')))
                return;
            dialogs::current().warning(QStringLiteral("Debe Digitar una Cuenta de Correo Al Cliente!!"));
            enfocarControl(correo);
        });
    alSalir("EdVendedor1", [this](const QString& codigo) {
        if (codigo.isEmpty() || !ajuste("VALTERCVEND"))
            return;
        if (GlobalC().ConsultarCampo(codigo, QStringLiteral("TERCEROS"), QStringLiteral("VENDED"), QStringLiteral("NIT")).trimmed() !=
            QLatin1String("S")) {
            dialogs::current().information(QStringLiteral("Tercero ") + codigo + QStringLiteral(" no es Tipo Vendedor!!!"));
            findChild<QLineEdit*>(QStringLiteral("EdVendedor1"))->setFocus();
        }
    });

    const auto nuevoCodigo = [this](QFormLayout* f, const char* caption, const char* control, const char* etiqueta,
                                    const char* tabla, const char* llave, const char* nombreCol, const char* codigoCol) {
        QLineEdit* e = codigo(f, QString::fromUtf8(caption), control, etiqueta, tabla, llave, nombreCol, codigoCol);
        for (CampoEnlazado& c : d_.enlazados)
            if (c.control == QLatin1String(control)) {
                c.picker.clase = clasesPicker().value(c.tabla);
                c.soloEditando = true;
            }
        return e;
    };

    // "Contabilidad", third of the tabs.
    auto* cont = new QWidget(paginas_);
    cont->setObjectName(QStringLiteral("PagCont"));
    auto* fc = new QFormLayout(cont);
    paginas_->insertTab(2, cont, QStringLiteral("  &Contabilidad"));
    auto* cliente = new QGroupBox(QStringLiteral("Cliente"), cont);
    auto* fcli = new QFormLayout(cliente);
    auto* proveedor = new QGroupBox(QStringLiteral("Proveedor"), cont);
    auto* fpro = new QFormLayout(proveedor);
    for (int i = 0; i < 9; ++i) {
        const auto& c = kCuentasTercero[i];
        QFormLayout* destino = i < 5 ? fcli : fpro;
        if (i == 4) {
            auto* sub = new QGroupBox(cliente);
            sub->setObjectName(QStringLiteral("PnClaseDeudor"));
            auto* fs = new QFormLayout(sub);
            nuevoCodigo(fs, c[3], c[0], c[1], "PLANCUENTAS", "PUCID", "NOMBRE", "CODIGO");
            sub->setEnabled(false);
            fcli->addRow(sub);
            continue;
        }
        nuevoCodigo(destino, c[3], c[0], c[1], "PLANCUENTAS", "PUCID", "NOMBRE", "CODIGO");
        if (i == 3) {
            if (auto* l = qobject_cast<QLabel*>(fcli->labelForField(fcli->itemAt(fcli->rowCount() - 1, QFormLayout::FieldRole)->widget())))
                l->setObjectName(QStringLiteral("lbl7"));
            marca(fcli, QStringLiteral("Tercero Tipo Clase Deudor Contributivo y Subsidiado"), "ChkTerTipConSub");
        }
    }
    fc->addRow(cliente);
    fc->addRow(proveedor);
    auto* tributarios = new QGroupBox(QStringLiteral("Datos Tributarios "), cont);
    auto* ft = new QFormLayout(tributarios);
    marca(ft, QStringLiteral("No Responsable de IVA"), "ChkRegSimplif");
    marca(ft, QStringLiteral("Agente Autorretenedor"), "chkautorretenedor");
    marca(ft, QStringLiteral("Gran Contribuyente"), "ChkGranContri");
    marca(ft, QStringLiteral("Tercero Exento"), "ChkTerExento");
    QStringList exenciones;
    for (const char* e : kExenciones)
        exenciones << QString::fromUtf8(e);
    lista(ft, QString(), "CboxExento", exenciones)->setVisible(false);
    marca(ft, QStringLiteral("Sin Derecho a Credito Fiscal"), "ChkSinDerCredFis");
    lista(ft, QStringLiteral("Regimen"), "CmbRegimen", {QString(), QStringLiteral("Simple"), QStringLiteral("Ordinario")});
    marca(ft, QStringLiteral("Dependiente Economico"), "chkDepEcono");
    caja(ft, QStringLiteral("% Ret.Fte. Compra"), "EdPorcRet", "PORCRECIP");
    caja(ft, QStringLiteral("% Ret.Fte. Venta"), "EdPorcRetVen", "PORCRETVEN");
    caja(ft, QStringLiteral("% Ret.IVA Compra"), "EdPorcRIvaC", "PORCRIVAC");
    caja(ft, QStringLiteral("% Ret.IVA Venta"), "EdPorcRivaV", "PORCRIVAV");
    nuevoCodigo(ft, "% Ret.ICA Compra", "EdCodicac", nullptr, "TIPOICA2", "TIPOICA2ID", "ACTIVIDAD", "CODICA");
    nuevoCodigo(ft, "% Ret.ICA Venta", "EdCodica", nullptr, "TIPOICA2", "TIPOICA2ID", "ACTIVIDAD", "CODICA");
    nuevoCodigo(ft, "% Ret.CREE. Compra", "EdRetCreeC", nullptr, "TIPOCREE", "TIPOCREEID", "ACTIVIDAD", "CODCREE");
    caja(ft, QString(), "DBRetCreeC", "PORCRCREEC")->setVisible(false);
    nuevoCodigo(ft, "% Ret.CREE. Venta", "EdRetCreeV", nullptr, "TIPOCREE", "TIPOCREEID", "ACTIVIDAD", "CODCREE");
    caja(ft, QString(), "DBRetCreeV", "PORCRCREEV")->setVisible(false);
    ui::FieldLink::setFormats(caja(ft, QStringLiteral("Base Ret. Ica Venta"), "EdBaseRetIcaVta", "BASERETICA"),
                              QStringLiteral("###,###,###,##0.00"));
    ui::FieldLink::setFormats(caja(ft, QStringLiteral("Base Ret. Fte Venta"), "EdBaseRetFteVta", "BASERETFTE"),
                              QStringLiteral("###,###,###,##0.00"));
    caja(ft, QStringLiteral("Base Ret. IVA Venta"), "EdBaseRetIvaVta", "BASERETIVA");
    fc->addRow(tributarios);
    for (QWidget* w : {ft->labelForField(control<QWidget>("DBRetCreeC")), ft->labelForField(control<QWidget>("DBRetCreeV"))})
        if (w)
            w->setVisible(false);

    // Regime interlocks.
    const auto alMarcar = [this](const char* nombre, std::function<void(bool)> accion) {
        auto* c = findChild<QCheckBox*>(QString::fromLatin1(nombre));
        connect(c, &QCheckBox::clicked, this, [this, accion](bool marcado) {
            if (!mostrando_)
                accion(marcado);
        });
    };
    const auto desmarcar = [this](std::initializer_list<const char*> nombres) {
        for (const char* n : nombres)
            findChild<QCheckBox*>(QString::fromLatin1(n))->setChecked(false);
    };
    alMarcar("ChkRegSimplif", [this, desmarcar](bool m) {
        if (m && editando())
            desmarcar({"chkautorretenedor", "ChkGranContri", "ChkTerExento"});
        findChild<QWidget*>(QStringLiteral("CboxExento"))->setVisible(findChild<QCheckBox*>(QStringLiteral("ChkTerExento"))->isChecked());
    });
    for (const char* n : {"chkautorretenedor", "ChkGranContri"})
        alMarcar(n, [this, desmarcar](bool m) {
            if (m && editando())
                desmarcar({"ChkRegSimplif"});
        });
    alMarcar("ChkTerExento", [this, desmarcar](bool m) {
        findChild<QWidget*>(QStringLiteral("CboxExento"))->setVisible(m);
        if (m)
            desmarcar({"ChkRegSimplif"});
    });
    connect(findChild<QCheckBox*>(QStringLiteral("ChkTerTipConSub")), &QCheckBox::toggled, this,
            [this](bool m) { DeudorContributivo(m); });
    for (const auto& s : {std::pair{"chkprivada", 0}, std::pair{"chkmixta", 1}, std::pair{"chkPublica", 2}}) {
        const QString nombre = QString::fromLatin1(s.first);
        connect(findChild<QCheckBox*>(nombre), &QCheckBox::clicked, this, [this, nombre](bool m) {
            if (!m)
                return;
            for (const char* otro : {"chkprivada", "chkmixta", "chkPublica"})
                if (nombre != QLatin1String(otro))
                    findChild<QCheckBox*>(QString::fromLatin1(otro))->setChecked(false);
        });
    }
    // Rates a large taxpayer or a self-withholder does not carry.
    const auto vaciarAlSalir = [this](const char* caja, std::function<bool()> condicion, const char* columna) {
        auto* e = findChild<QLineEdit*>(QString::fromLatin1(caja));
        const QString col = QString::fromLatin1(columna);
        connect(e, &QLineEdit::editingFinished, this, [this, condicion, col] {
            if (editando() && condicion())
                DatosF().TTerceros.field(col).setValue(QVariant());
        });
    };
    const auto marcado = [this](const char* n) { return findChild<QCheckBox*>(QString::fromLatin1(n))->isChecked(); };
    vaciarAlSalir("EdPorcRIvaC", [marcado] { return marcado("ChkGranContri"); }, "PORCRIVAC");
    for (const auto& c : {std::pair{"DBRetCreeC", "PORCRCREEC"}, std::pair{"DBRetCreeV", "PORCRCREEV"}})
        vaciarAlSalir(c.first, [marcado] { return marcado("chkautorretenedor") || marcado("ChkGranContri"); }, c.second);

    // "Datos Facturación": prompt-payment discount, price lists and local extension.
    if (QFormLayout* ff = formaPaginaTer(this, "PagFact")) {
        caja(ff, QStringLiteral("Descuento Pronto Pago"), "DBDescPP", "DESCPP", 15);
        QLineEdit* venta = nuevoCodigo(ff, "Lista de Precios", "EdListaPre", "lblListaPrecios", "LISTAPRECIO",
                                       "LISTAPRECIOID", "DESCRIPCION", "CODIGO");
        QLineEdit* compra = nuevoCodigo(ff, "Lista de Precios Compra", "edListPreComp", "lblListPreComp", "LISTAPRECIO",
                                        "LISTAPRECIOID", "DESCRIPCION", "CODIGO");
        connect(venta, &QLineEdit::editingFinished, this, [this] { EdListaPreExit(false); });
        connect(compra, &QLineEdit::editingFinished, this, [this] { EdListaPreExit(true); });
        QLineEdit* ext = caja(ff, QStringLiteral("Ext. Local"), "EdExtLocal");
        connect(ext, &QLineEdit::editingFinished, this, [this, ext] {
            if (!editando())
                return;
            bool ok = false;
            const double n = ext->text().trimmed().toDouble(&ok);
            DatosF().TTerceros.field(QStringLiteral("EXTLOCAL")).setValue(ok ? QVariant(n) : QVariant());
        });
    }

    // "Datos Cartera": retention flag, health-sector concepts, employment and socio-economic data.
    if (QFormLayout* fk = formaPaginaTer(this, "PagCart")) {
        marca(fk, QStringLiteral("Cliente Aplica Retención"), "DBCkRetencion", "PORRETEN");
        lista(fk, QStringLiteral("Concepto Deudores"), "CmbDeudores",
              listaTextosTer({"", "Plan Obligatorio de Salud", "Planes Adicionales de Salud", "Recobros No POS",
                      "Reembolsos por Incapacidades", "SOAT y ARL", "Reclamaciones (ECAT)", "Otras"}));
        lista(fk, QStringLiteral("Concepto Acreencia"), "CmbAcreedores",
              listaTextosTer({"", "Prestación de Servicios de Salud", "Insumos y Medicamentos",
                      "Dispositivo Medico o Eq. Biometrico", "Administrativo", "Restitución de Recursos", "Otro"}));
        lista(fk, QStringLiteral("Tipo de Contrato"), "cmbTipoContrato",
              listaTextosTer({"No Empleado", "Término Indefinido", "Término Fijo", "Culminacion de Obra", "Otro"}));
        lista(fk, QStringLiteral("Jornada Laboral"), "cmbJornadaLaboral",
              listaTextosTer({"No Empleado", "Tiempo Total", "Tiempo Parcial"}));
        lista(fk, QStringLiteral("Asociado"), "cmbAsociado",
              listaTextosTer({"Proveedor y/o Externo", "Asociado", "Exasociado", "Entidad Financiera",
                      "Empleado de la entidad no Asociado", "Otros", "Despacho Judicial"}));
        lista(fk, QStringLiteral("Nivel de Escolaridad"), "cmbNivelEscolaridad",
              listaTextosTer({"Ninguna", "Primaria", "Bachillerato", "Técnico", "Tecnología", "Universitario", "Especialización",
                      "Maestría", "Doctorado", "Postdoctorado"}));
        lista(fk, QStringLiteral("Estrato"), "cmbEstrato", listaTextosTer({"0 ", "1 ", "2", "3", "4", "5", "6"}));
        lista(fk, QStringLiteral("Nivel de Ingreso"), "cmbNivelIngreso",
              listaTextosTer({"NO APLICA", "SIN INGRESOS MENSUALES ", "MAYOR A 0 HASTA 1 SMMLV", "MAYOR A 1 HASTA 2 SMMLV",
                      "MAYOR A 2 HASTA 3 SMMLV", "MAYOR A 3 HASTA 4 SMMLV", "MAYOR A 4 HASTA 6 SMMLV",
                      "MAYOR A 6 HASTA 8 SMMLV", "MAYOR A 8 HASTA 11 SMMLV", "MAYOR A 11 HASTA 17 SMMLV",
                      "MAYOR A 17 HASTA 24 SMMLV", "MAYOR A 24 HASTA 28 SMMLV", "SUPERIOR A 48 SMMLV"}));
        lista(fk, QStringLiteral("Sector Economico"), "cmbSectorEco",
              listaTextosTer({"", "Intermediacion Financiera", "Servicio de Ahorro y Credito", "Organismo de Representacion",
                      "Agricola", "Pecuaria", "Pesca", "Mineria", "Educacion", "Transporte", "Vivienda",
                      "Consumo (Comercio)", "Industria", "Servicios Funerarios", "Comunicaciones", "Obras Publicas",
                      "Hoteles, Restaurante, Bares y Similares", "Turismo", "Aseo Mantenimiento y Reciclaje",
                      "Inmobiliarias y de Alquiler", "Seguros", "Salud", "Vigilancia y Seguridad",
                      "Servicios de Credito", "Otras Actividades"}));
        caja(fk, QStringLiteral("Nivel de gastos"), "DBENivelgastos", "NIVELGASTOS", 10);
        for (QLineEdit* e : {caja(fk, QStringLiteral("Total Pasivos"), "DBEPasivos", "TPASIVOS"),
                             caja(fk, QStringLiteral("Total Activos"), "DBEActivos", "TACTIVOS")})
            ui::FieldLink::setFormats(e, QStringLiteral("###,###,###,##0.00"), QStringLiteral("###########0.00"));
        marca(fk, QStringLiteral("Mujer Cabeza de Hogar"), "DBMujerCabeza", "MCABEZAHOGAR");
        for (const ListaRegistro& l : kListasRegistro) {
            auto* combo = findChild<QComboBox*>(QString::fromLatin1(l.combo));
            const QString columna = QString::fromLatin1(l.columna);
            const bool entero = l.entero;
            connect(combo, &QComboBox::currentIndexChanged, this, [this, columna, entero](int i) {
                if (mostrando_ || !editando() || i < 0)
                    return;
                DatosF().TTerceros.field(columna).setValue(entero ? QVariant(i) : QVariant(QString::number(i)));
            });
        }
        // The prompt-payment steps take digits and one decimal point.
        static const QRegularExpression numero(QStringLiteral("^\\d*\\.?\\d*$"));
        for (int k = 1; k <= 3; ++k)
            for (const QString& n : {QStringLiteral("EdPlazoPP%1").arg(k), QStringLiteral("EdPorcPP%1").arg(k)})
                if (auto* e = findChild<QLineEdit*>(n))
                    e->setValidator(new QRegularExpressionValidator(numero, e));
    }

    // "Datos Generales": the legal representative's document, fiscal responsibilities, photo and signature.
    if (QFormLayout* fg = formaPaginaTer(this, "Pagina1")) {
        QStringList tipos;
        for (const auto& t : kTiposDocRLegal)
            tipos << QString::fromLatin1(t[0]);
        if (auto* resp = findChild<QLineEdit*>(QStringLiteral("DBResponsabilidadFiscal"))) {
            auto* boton = new QPushButton(QStringLiteral("Responsabilidades..."), this);
            boton->setObjectName(QStringLiteral("BtnRespFiscal"));
            boton->setFocusPolicy(Qt::NoFocus);
            fg->addRow(QString(), boton);
            connect(boton, &QPushButton::clicked, this, [this, resp] {
                TGlobalC& g = GlobalC();
                g.CodigoSeleccionado = resp->text();
                auto* d = findChild<TSelecResponsabilidades*>();
                if (!d)
                    d = new TSelecResponsabilidades(this);
                d->ValorAnterior = resp->text();
                d->exec();
                // The field is bound: the text typed goes to the record like a typed one.
                if (resp->text() != g.CodigoSeleccionado) {
                    resp->setText(g.CodigoSeleccionado);
                    emit resp->textEdited(resp->text());
                    emit resp->editingFinished();
                }
                g.CodigoSeleccionado.clear();
            });
        }
        auto* tipo = lista(fg, QStringLiteral("Tipo Doc. Rep. Legal"), "cmbTipoDocRLegal", tipos);
        connect(tipo, &QComboBox::activated, this, [this](int i) {
            if (editando() && i >= 0 && i < int(std::size(kTiposDocRLegal)))
                DatosF().TTerceros.field(QStringLiteral("TIPODOCRLEGAL")).setValue(QString::fromLatin1(kTiposDocRLegal[i][1]));
        });
        for (const auto& r : {std::tuple{"Edrutafoto", "BtnArchivo", "imgfoto", "Abrir Archivo de Foto", "F O T O"},
                              std::tuple{"Edrutafirma", "BtnFirma", "imgfirma", "Abrir Archivo de Firma", "F I R M A"}}) {
            auto* ruta = findChild<QLineEdit*>(QString::fromLatin1(std::get<0>(r)));
            if (!ruta)
                continue;
            auto* boton = new QPushButton(QStringLiteral("..."), this);
            boton->setObjectName(QString::fromLatin1(std::get<1>(r)));
            boton->setFocusPolicy(Qt::NoFocus);
            auto* imagen = new QLabel(this);
            imagen->setObjectName(QString::fromLatin1(std::get<2>(r)));
            imagen->setFixedSize(120, 90);
            imagen->setScaledContents(true);
            imagen->setAlignment(Qt::AlignCenter);
            const QString hueco = QStringLiteral("E S P A C I O\n") + QString::fromLatin1(std::get<4>(r));
            imagen->setText(hueco);
            auto* fila = new QWidget(this);
            auto* h = new QHBoxLayout(fila);
            h->setContentsMargins(0, 0, 0, 0);
            h->addWidget(boton);
            h->addWidget(imagen);
            fg->addRow(QString(), fila);
            const QString titulo = QString::fromLatin1(std::get<3>(r));
            connect(ruta, &QLineEdit::editingFinished, this, [this, ruta] { CargarImagen(ruta->objectName()); });
            connect(boton, &QPushButton::clicked, this, [this, ruta, titulo] {
                if (!editando())
                    return;
                const QString actual = ruta->text().trimmed();
                const QString inicio = actual.isEmpty() ? QStringLiteral("C:\\") : actual;
                const QString elegido = QFileDialog::getOpenFileName(
                    this, titulo, inicio,
                    QStringLiteral("Todos (*.jpg *.ddw *.bmp *.png *.xpm *.ico);;JPG (*.jpeg);;Drawing (*.ddw);;"
                                   "Bitmaps (*.bmp);;PINGs (*.png);;Pixmaps (*.xpm);;Icons (*.ico)"));
                if (!elegido.isEmpty())
                    ruta->setText(elegido);
                CargarImagen(ruta->objectName());
                ruta->setFocus();
            });
        }
    }

    // "SARLAFT", the last tab.
    QFormLayout* fs = nullptr;
    pagina("tsSARLAFT", QStringLiteral("SARLAFT"), &fs);
    const QStringList siNo = {QStringLiteral("SI"), QStringLiteral("NO")};
    lista(fs, QStringLiteral("Vivienda Propio"), "cmbViviendaPropio", siNo);
    lista(fs, QStringLiteral("Declara Renta"), "cmbrenta", siNo);
    caja(fs, QStringLiteral("N° de Personas a Cargo"), "EdNumPersonas");
    caja(fs, QStringLiteral("Profesión"), "EdProfesionSarlaft", nullptr, 30);
    caja(fs, QStringLiteral("Cargo"), "EdCargosarlaft", nullptr, 30);
    caja(fs, QStringLiteral("Ingresos Mensuales"), "EdIngMensual");
    caja(fs, QStringLiteral("Otros Ingresos"), "EdOtroIngValor", nullptr, 30);
    caja(fs, QStringLiteral("Cuales"), "EdOtroIngSarlaft", nullptr, 30);
    caja(fs, QStringLiteral("Egresos Mensuales"), "EdEgMensual");
    lista(fs, QStringLiteral("Mes IF"), "cmbMessarlaft",
          listaTextosTer({"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre",
                  "Noviembre", "Diciembre"}));
    caja(fs, QStringLiteral("Año IF"), "EdAnoSarlaft", nullptr, 4);
    lista(fs, QStringLiteral("Realiza operaciones en moneda extranjera"), "cmbRealizaMonedaExt", siNo);
    caja(fs, QStringLiteral("Cuales"), "Edcualesarlaft", nullptr, 30);
    lista(fs, QStringLiteral("Posee cuentas en moneda extranjera"), "cmbCtasMonedaExt", siNo);
    caja(fs, QStringLiteral("Banco"), "EdbancoSarlaf", nullptr, 30);
    lista(fs, QStringLiteral("Moneda"), "cmbMoneda",
          {QString(), QStringLiteral("Dolar"), QStringLiteral("Euros"), QStringLiteral("Bolivares"), QStringLiteral("Pesos")});
    caja(fs, QStringLiteral("N° de Cuenta"), "Ednumcta", nullptr, 50);
    nuevoCodigo(fs, "Ciudad", "EdCiudadSarlaf", "LbNomCiudadSarlaf", "CIUDANE", "CIUDANEID", "NOMBRE", "CODIGO");
    nuevoCodigo(fs, "País", "EdPais", "LbNomPais", "PAIS", "PAISID", "NOMBRE", "CODIGO");
    caja(fs, QStringLiteral("Valor de Aporte o Ahorro"), "EdValorAporte", nullptr, 50);
    nuevoCodigo(fs, "Segmento de Mercado", "EdSegmento", "LbSegmento", "SMERCADO", "SMERID", "NOMBRE", "CODIGO");
    auto* refs = new QGroupBox(QStringLiteral("Referencias"), this);
    auto* fr = new QFormLayout(refs);
    for (const auto& r : {std::tuple{"Personal", "EdNomPersonal", "EdTelPersonal", "EdCiuPersonal"},
                          std::tuple{"Familiar", "EdNomFamiliar", "EdTelFamiliar", "EdCiuFamiliar"},
                          std::tuple{"Comercial", "EdNomComercial", "EdTelComercial", "EdCiuComercial"}}) {
        fr->addRow(new QLabel(QString::fromLatin1(std::get<0>(r)), refs));
        caja(fr, QStringLiteral("Nombres y Apellidos"), std::get<1>(r), nullptr, 100);
        caja(fr, QStringLiteral("Teléfono"), std::get<2>(r), nullptr, 100);
        nuevoCodigo(fr, "Ciudad", std::get<3>(r), nullptr, "CIUDANE", "CIUDANEID", "NOMBRE", "CODIGO");
    }
    fs->addRow(refs);

    // Enter order of these fields.
    const char* const cadenas[][2] = {
        {"Edctacli", "Edctaretcli"},          {"Edctaretcli", "Edctaretscli"},    {"Edctaretscli", "EdClasDeudor"},
        {"EdClasDeudor", "ChkTerTipConSub"},  {"EdClasDeudorSub", "Edctapro"},    {"Edctapro", "Edctaretpro"},
        {"Edctaretpro", "Edctaretspro"},      {"Edctaretspro", "EdClasAcreedor"}, {"EdClasAcreedor", "EdPorcRet"},
        {"EdPorcRet", "EdPorcRetVen"},        {"EdPorcRetVen", "EdPorcRIvaC"},    {"EdPorcRIvaC", "EdPorcRivaV"},
        {"EdPorcRivaV", "EdCodicac"},         {"EdCodicac", "EdCodica"},          {"EdCodica", "EdRetCreeC"},
        {"EdRetCreeC", "EdRetCreeV"},         {"EdRetCreeV", "EdBaseRetIcaVta"},  {"EdBaseRetIcaVta", "EdBaseRetFteVta"},
        {"EdBaseRetFteVta", "ChkRegSimplif"}, {"ChkRegSimplif", "chkautorretenedor"}, {"chkautorretenedor", "ChkGranContri"},
        {"ChkGranContri", "ChkTerExento"},    {"CboxExento", "CmbRegimen"},       {"ChkSinDerCredFis", "CmbRegimen"},
        {"CmbRegimen", "EdBaseRetIvaVta"},    {"EdBaseRetIvaVta", "EdVendedor1"}, {"DBdescuento", "DBDescPP"},
        {"DBDescPP", "EdListaPre"},           {"EdListaPre", "EdExtLocal"},       {"EdExtLocal", "edListPreComp"},
        {"edListPreComp", "EdCobrador"},      {"EdCobrador", "CmbDeudores"},      {"CmbDeudores", "Edfiador1"},
        {"Edfiador1", "CmbAcreedores"},       {"CmbAcreedores", "Edfiador2"},     {"Edfiador2", "cmbTipoContrato"},
        {"cmbTipoContrato", "cmbJornadaLaboral"}, {"cmbJornadaLaboral", "DBMaxCrCom"}, {"DBMaxCrCom", "DBMaxCrVen"},
        {"DBMaxCrVen", "Edplazo"},            {"DBMaxCrdias", "EdObservcar"},     {"EdPlazoPP1", "EdPorcPP1"},
        {"EdPorcPP1", "EdPlazoPP2"},          {"EdPlazoPP2", "EdPorcPP2"},        {"EdPorcPP2", "EdPlazoPP3"},
        {"EdPlazoPP3", "EdPorcPP3"},          {"EdPorcPP3", "cmbSectorEco"},      {"cmbSectorEco", "cmbAsociado"},
        {"cmbAsociado", "cmbNivelEscolaridad"}, {"cmbNivelEscolaridad", "cmbEstrato"}, {"cmbEstrato", "cmbNivelIngreso"},
        {"EdListaValArt", "Edporcomivent"},   {"cmbViviendaPropio", "cmbrenta"},  {"cmbrenta", "EdNumPersonas"},
        {"EdNumPersonas", "EdProfesionSarlaft"}, {"EdProfesionSarlaft", "EdCargosarlaft"},
        {"EdCargosarlaft", "EdIngMensual"},   {"EdIngMensual", "EdOtroIngValor"}, {"EdOtroIngValor", "EdOtroIngSarlaft"},
        {"EdOtroIngSarlaft", "EdEgMensual"},  {"EdEgMensual", "cmbMessarlaft"},   {"cmbMessarlaft", "EdAnoSarlaft"},
        {"EdAnoSarlaft", "cmbRealizaMonedaExt"}, {"cmbRealizaMonedaExt", "Edcualesarlaft"},
        {"Edcualesarlaft", "cmbCtasMonedaExt"}, {"cmbCtasMonedaExt", "EdbancoSarlaf"}, {"EdbancoSarlaf", "cmbMoneda"},
        {"cmbMoneda", "Ednumcta"},            {"Ednumcta", "EdCiudadSarlaf"},     {"EdCiudadSarlaf", "EdPais"},
        {"EdPais", "EdValorAporte"},          {"EdValorAporte", "EdSegmento"},    {"EdSegmento", "EdNomPersonal"},
        {"EdNomPersonal", "EdTelPersonal"},   {"EdTelPersonal", "EdCiuPersonal"}, {"EdCiuPersonal", "EdNomFamiliar"},
        {"EdNomFamiliar", "EdTelFamiliar"},   {"EdTelFamiliar", "EdCiuFamiliar"}, {"EdCiuFamiliar", "EdNomComercial"},
        {"EdNomComercial", "EdTelComercial"}, {"EdTelComercial", "EdCiuComercial"}, {"EdCiuComercial", ""}};
    for (const auto& c : cadenas) {
        siguientesCodigos_.insert(QString::fromLatin1(c[0]), QString::fromLatin1(c[1]));
        ordenCodigos_ << QString::fromLatin1(c[0]);
    }
    ordenCodigos_ << QStringLiteral("ChkTerExento") << QStringLiteral("ChkTerTipConSub") << QStringLiteral("cmbNivelIngreso");

    // The masters of these pickers list only the typed code: occupations and routes every code that
    // begins with it, the others that very code. The second classification opens on all its rows.
    for (CampoEnlazado& c : d_.enlazados)
        if (c.control != QLatin1String("EdClasificacion2"))
            std::tie(c.reabrirEn, c.reabrirPrefijo) = reabrirPickerTer(c.tabla);
}

std::optional<QString> TTercerosForma::siguienteCodigos(const QString& nombre) const
{
    // Where Enter goes depends on the boxes.
    if (nombre == QLatin1String("ChkTerExento"))
        return control<QCheckBox>("ChkTerExento")->isChecked() ? QStringLiteral("CboxExento") : QStringLiteral("CmbRegimen");
    if (nombre == QLatin1String("CboxExento"))
        return ajuste("GFCCONTROL") ? std::optional<QString>(QStringLiteral("ChkSinDerCredFis")) : std::nullopt;
    if (nombre == QLatin1String("ChkTerTipConSub"))
        return control<QWidget>("PnClaseDeudor")->isEnabled() ? QStringLiteral("EdClasDeudorSub") : QStringLiteral("Edctapro");
    if (nombre == QLatin1String("cmbNivelIngreso"))
        return nombre;
    if (const auto it = siguientesCodigos_.constFind(nombre); it != siguientesCodigos_.cend())
        return it.value();
    return std::nullopt;
}

// The debtor class of a third party with both classes: the subsidised one is typed apart.
void TTercerosForma::DeudorContributivo(bool ambos)
{
    if (auto* l = control<QLabel>("lbl7"))
        l->setText(ambos ? QStringLiteral("Clase de Deudor Contributivo") : QStringLiteral("Clase de Deudor"));
    control<QWidget>("PnClaseDeudor")->setEnabled(ambos);
    if (!ambos && !mostrando_) {
        PonerTexto(QStringLiteral("EdClasDeudorSub"), QString());
        PonerTexto(QStringLiteral("lblClasDeudorSub"), QString());
    }
}

// The price lists are checked and written into the record as soon as they are left.
void TTercerosForma::EdListaPreExit(bool compras)
{
    if (!editando())
        return;
    auto* e = findChild<QLineEdit*>(compras ? QStringLiteral("edListPreComp") : QStringLiteral("EdListaPre"));
    auto* l = findChild<QLabel*>(compras ? QStringLiteral("lblListPreComp") : QStringLiteral("lblListaPrecios"));
    const QString columna = compras ? QStringLiteral("LISTAPRECIOINV") : QStringLiteral("LISTAPRECIOID");
    const QString codigo = e->text().trimmed();
    db::DataSet& ds = DatosF().TTerceros;
    if (codigo.isEmpty()) {
        ds.field(columna).setValue(QVariant());
        l->clear();
        return;
    }
    db::Query q(&DatosC().BDActual);
    q.setSql(compras ? QStringLiteral("SELECT LISTAPRECIOID, DESCRIPCION FROM LISTAPRECIO WHERE MODULO = 'I' AND CODIGO = :C")
                     : QStringLiteral("SELECT LISTAPRECIOID, DESCRIPCION FROM LISTAPRECIO WHERE (MODULO IS NULL OR "
                                      "MODULO = '' OR MODULO = 'F') AND CODIGO = :C"));
    q.setParam(QStringLiteral("C"), codigo);
    q.open();
    if (q.eof()) {
        dialogs::current().warning(compras ? QStringLiteral("¡Lista de Precios Costos no existe!")
                                           : QStringLiteral("¡Lista de Precios de ventas no existe!"));
        e->clear();
        e->setFocus();
        return;
    }
    ds.field(columna).setValue(q.field(0).asInt64());
    l->setText(q.field(1).asString().trimmed());
}

// The photo or signature of a path box; the placeholder when it cannot be shown. The path is only read.
void TTercerosForma::CargarImagen(const QString& caja)
{
    const bool foto = caja == QLatin1String("Edrutafoto");
    auto* imagen = control<QLabel>(foto ? "imgfoto" : "imgfirma");
    auto* e = control<QLineEdit>(caja);
    if (!imagen || !e)
        return;
    const QString ruta = e->text().trimmed();
    const QString hueco = QStringLiteral("E S P A C I O\n") + (foto ? QStringLiteral("F O T O") : QStringLiteral("F I R M A"));
    if (!mostrando_ && !ruta.isEmpty()) {
        static const char* const validas[] = {".jpg", ".JPG", ".bmp", ".BMP"};
        if (std::none_of(std::begin(validas), std::end(validas), [&](const char* x) { return ruta.contains(QLatin1String(x)); }))
            dialogs::current().warning(QStringLiteral("Las imagenes deben ser de extensión .JPG o .BMP "));
    }
    QImage img;
    if (!ruta.isEmpty() && QFileInfo(ruta).isFile()) {
        const bool jpeg = ruta.contains(QLatin1String(".jpg")) || ruta.contains(QLatin1String(".JPG")) ||
                          ruta.contains(QLatin1String(".jpeg")) || ruta.contains(QLatin1String(".JPEG"));
        if (jpeg) {
            try {
                servicios::cargarjpg(ruta);
                img = servicios::Imagen();
            } catch (const std::exception&) {
            }
        } else
            img.load(ruta);
    }
    if (img.isNull()) {
        imagen->setPixmap(QPixmap());
        imagen->setText(hueco);
    } else {
        imagen->setPixmap(QPixmap::fromImage(img));
    }
}

// ------------------------------------------------------------------ display

void TTercerosForma::ajustesCodigos()
{
    TGlobalC& g = GlobalC();
    if (QWidget* p = control<QWidget>("PagCont"))
        paginas_->setTabVisible(paginas_->indexOf(p), g.TienePermiso(QStringLiteral("XF4"), false));
    const bool listas = g.LeerVariable(QStringLiteral("GLISTAPRECIOS")).trimmed() != QLatin1String("N");
    for (const char* c : {"EdListaPre", "btnEdListaPre", "lblListaPrecios"})
        if (QWidget* w = control<QWidget>(c))
            w->parentWidget()->setVisible(listas);
    control<QWidget>("ChkSinDerCredFis")->setVisible(ajuste("GFCCONTROL"));
    // A fixed zone: neither its button nor the space bar picks another.
    const bool zonaFija = !g.TienePermiso(QStringLiteral("XB4"), false) && ajuste("GZONAFIJA");
    if (QWidget* b = control<QWidget>("btnEdZona1"))
        b->setEnabled(!zonaFija);
}

void TTercerosForma::mostrarCodigos(terceros::LectorTercero& lector)
{
    db::DataSet& ds = DatosF().TTerceros;
    // Lists of the record's own columns.
    for (const ListaRegistro& l : kListasRegistro) {
        auto* combo = control<QComboBox>(l.combo);
        const QString texto = ds.findField(QString::fromLatin1(l.columna)) ? campoTextoRegistro(l.columna) : QString();
        bool ok = false;
        const int i = texto.toInt(&ok);
        combo->setCurrentIndex(ok && i >= 0 && i < combo->count() ? i : -1);
    }
    {
        const QString tipo = campoTextoRegistro("TIPODOCRLEGAL");
        int indice = -1;
        for (int i = 0; i < int(std::size(kTiposDocRLegal)); ++i)
            if (tipo == QLatin1String(kTiposDocRLegal[i][1]))
                indice = i;
        control<QComboBox>("cmbTipoDocRLegal")->setCurrentIndex(indice);
    }
    PonerTexto(QStringLiteral("EdExtLocal"), campoTextoRegistro("EXTLOCAL"));

    // The coded fields and the extension's values of these tabs come with the display's one read.
    if (lectorCodigos_ != &lector || indicesCodigos_.isEmpty()) {
        indicesCodigos_.clear();
        for (const QString& k : ClavesCodigos())
            indicesCodigos_ << lector.Indice(k);
        lectorCodigos_ = &lector;
    }
    const auto texto = [this, &lector](int i) { return textoVariantTer(lector.Valor(indicesCodigos_.value(i, -1))); };
    int i = 0;
    for (const char* c : {"EdCodicac", "EdCodica", "EdRetCreeC", "EdRetCreeV", "EdListaPre", "lblListaPrecios",
                          "edListPreComp", "lblListPreComp"})
        PonerTexto(QString::fromLatin1(c), texto(i++));
    const auto marcar = [this](const char* n, const QString& v) {
        control<QCheckBox>(n)->setChecked(v == QLatin1String("S"));
    };
    for (const char* c : {"ChkRegSimplif", "chkautorretenedor", "ChkGranContri", "ChkSinDerCredFis", "ChkTerExento"})
        marcar(c, texto(i++));
    const bool exento = control<QCheckBox>("ChkTerExento")->isChecked();
    auto* razon = control<QComboBox>("CboxExento");
    bool ok = false;
    const int r = texto(i++).toInt(&ok);
    razon->setCurrentIndex(ok && r > 0 && r < razon->count() ? r : 0);
    razon->setVisible(exento);
    const int regimen = texto(i++).toInt(&ok);
    control<QComboBox>("CmbRegimen")->setCurrentIndex(ok && regimen >= 0 && regimen <= 2 ? regimen : 0);
    marcar("chkDepEcono", texto(i++));
    const auto siNo = [this](const char* combo, const QString& v) {
        control<QComboBox>(combo)
            ->setCurrentIndex(v == QLatin1String("S") ? 0 : v == QLatin1String("N") ? 1 : -1);
    };
    siNo("cmbViviendaPropio", texto(i++));
    siNo("cmbrenta", texto(i++));
    for (const char* c : {"EdNumPersonas", "EdProfesionSarlaft", "EdCargosarlaft", "EdIngMensual", "EdOtroIngValor",
                          "EdOtroIngSarlaft", "EdEgMensual"})
        PonerTexto(QString::fromLatin1(c), texto(i++));
    const int mes = texto(i++).toInt(&ok);
    control<QComboBox>("cmbMessarlaft")->setCurrentIndex(ok && mes >= 1 && mes <= 12 ? mes - 1 : -1);
    PonerTexto(QStringLiteral("EdAnoSarlaft"), texto(i++));
    siNo("cmbRealizaMonedaExt", texto(i++));
    PonerTexto(QStringLiteral("Edcualesarlaft"), texto(i++));
    siNo("cmbCtasMonedaExt", texto(i++));
    PonerTexto(QStringLiteral("EdbancoSarlaf"), texto(i++));
    static const QStringList monedas = {QString(), QStringLiteral("Dolares"), QStringLiteral("Euros"),
                                        QStringLiteral("Bolivares"), QStringLiteral("Pesos")};
    control<QComboBox>("cmbMoneda")->setCurrentIndex(std::max<qsizetype>(0, monedas.indexOf(texto(i++))));
    for (const char* c : {"Ednumcta", "EdValorAporte", "EdNomPersonal", "EdTelPersonal", "EdNomFamiliar", "EdTelFamiliar",
                          "EdNomComercial", "EdTelComercial", "EdCiudadSarlaf", "LbNomCiudadSarlaf", "EdPais", "LbNomPais",
                          "EdSegmento", "LbSegmento", "EdCiuPersonal", "EdCiuFamiliar", "EdCiuComercial"})
        PonerTexto(QString::fromLatin1(c), texto(i++));
    for (const auto& c : kCuentasTercero) {
        PonerTexto(QString::fromLatin1(c[0]), texto(i++));
        PonerTexto(QString::fromLatin1(c[1]), texto(i++));
    }
    const bool ambos = !control<QLineEdit>("EdClasDeudorSub")->text().isEmpty();
    control<QCheckBox>("ChkTerTipConSub")->setChecked(ambos);
    DeudorContributivo(ambos);
    CargarImagen(QStringLiteral("Edrutafoto"));
    CargarImagen(QStringLiteral("Edrutafirma"));
}

QString TTercerosForma::campoTextoRegistro(const char* columna) const
{
    db::DataField* f = DatosF().TTerceros.findField(QString::fromLatin1(columna));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

} // namespace masters
