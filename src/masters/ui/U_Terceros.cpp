#include "masters/ui/U_Terceros.h"
#include "masters/ui/U_CompanerosTerceros.h"
#include "masters/ui/U_TercerosExtras.h"

#include "masters/Terceros.h"
#include "masters/ui/U_FuerzaVentas.h"
#include "app/ui/U_GlobalM.h"
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Terceros.h"
#include "sales/U_GlobalF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "ui/DataGrid.h"
#include "ui/FieldLink.h"

#include <QAction>
#include <algorithm>
#include <optional>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSet>
#include <QTabWidget>

#include <initializer_list>
#include <utility>
#include <QTextDocument>

namespace masters {

namespace {

const QString kFormaTerceros = QStringLiteral("TTerceros");

DescriptorMaestra descriptorTerceros()
{
    DescriptorMaestra d;
    d.clase = kFormaTerceros;
    d.caption = QStringLiteral("Terceros");
    d.dataSet = &DatosF().TTerceros;
    d.tabla = QStringLiteral("TERCEROS");
    d.llave = QStringLiteral("TERID");
    d.campoCodigo = QStringLiteral("NIT");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("NIT")},
                  {QStringLiteral("NIT"), QStringLiteral("NITTRI")},
                  {QStringLiteral("Nombre"), QStringLiteral("NOMBRE")},
                  {QStringLiteral("Zona"), QStringLiteral("ZONA1")},
                  {QStringLiteral("Dirección"), QStringLiteral("DIRECC1")},
                  {QStringLiteral("NIT-Código"), QStringLiteral("NIT")},
                  {QStringLiteral("Clasificación"), QStringLiteral("CLASIFICAID")}};
    // The form starts on the generic third party until the user searches.
    d.consultaInicial = QStringLiteral("SELECT * FROM TERCEROS WHERE TERID = 1");
    d.noEncontrado = QStringLiteral("Tercero no Encontrado!!!");
    d.derechoInsertar = QStringLiteral("101");
    d.derechoEditar = QStringLiteral("102");
    d.derechoEliminar = QStringLiteral("104");
    d.derechoPopup = QStringLiteral("106");
    return d;
}

// Document types of the list, in its order, with their codes.
const char* const kTiposDoc[][2] = {{"CEDULA", "C"},          {"NIT", "N"},           {"T. DE IDENTIDAD", "T"},
                                    {"C.C. EXTRANJERIA", "E"},  {"REGISTRO CIVIL", "U"}, {"PEP", "P"},
                                    {"PASAPORTE", "F"},         {"DOC. EXTRANJERO", "D"}, {"NIT OTRO PAIS", "O"},
                                    {"PPT", "L"},               {"RIF", "R"}};

// Unbound boxes and labels filled from the joined read of the third party.
const char* const kMostrados[][2] = {
    {"EdVendedor1", "V1.CODIGO"},      {"LbNomVendedor1", "V1.NOMBRE"},  {"EdVendedor2", "V2.CODIGO"},
    {"LbNomVendedor2", "V2.NOMBRE"},   {"EdCobrador", "CB.CODIGO"},      {"LbNomCobrador", "CB.NOMBRE"},
    {"Edfiador1", "F1.CODIGO"},        {"LbNomfiador1", "F1.NOMBRE"},    {"Edfiador2", "F2.CODIGO"},
    {"LbNomfiador2", "F2.NOMBRE"},     {"EdEmpresa", "EM.CODIGO"},       {"LbEmpresa", "EM.NOMBRE"},
    {"Edconductor", "CD.CODIGO"},      {"LblNomCondcutor", "CD.NOMBRE"}, {"EdNitC1Personal", "RP1.CODIGO"},
    {"LbC1Personal", "RP1.NOMBRE"},    {"EdNitC2Personal", "RP2.CODIGO"}, {"LbC2Personal", "RP2.NOMBRE"},
    {"EdNitC1Empresa", "RE1.CODIGO"},  {"LbC1Empresa", "RE1.NOMBRE"},    {"EdNitC2Empresa", "RE2.CODIGO"},
    {"LbC2Empresa", "RE2.NOMBRE"},     {"EdClasificacion2", "C2.CODIGO"}, {"LbNomClasifica2", "C2.NOMBRE"},
    {"EdBanco", "BC.CODIGO"},          {"EdZona1", "Z1.CODIGO"},         {"LbNomZona1", "Z1.NOMBRE"},
    {"EdZona2", "Z2.CODIGO"},          {"LbNomZona2", "Z2.NOMBRE"},      {"EdEmpBeeper", "EB.CODIGO"},
    {"LbNomEmpBeeper", "EB.NOMBRE"},   {"EdEmpCelular", "EC.CODIGO"},    {"LbNomEmpCelular", "EC.NOMBRE"},
    {"EdClasificacion", "C1.CODIGO"},  {"LbNomClasificacion", "C1.NOMBRE"}, {"EdBarrio", "BA.CODIGO"},
    {"LbNomBarrio", "BA.NOMBRE"},      {"edciudad", "CI.CODIGO"},        {"lbnomciudad", "CI.NOMBRE"},
    {"EdCiudadLabora", "CL.CODIGO"},   {"LbNombreC", "CL.NOMBRE"},       {"edciudadexp", "CE.CODIGO"},
    {"lblciudadexp", "CE.NOMBRE"},     {"edtActComer", "AC.CODIGO"},     {"LbNomActComer", "AC.NOMBRE"},
    {"Edocupa", "OC.CODIGO"},          {"lblocupa", "OC.NOMBRE"},        {"EdRuta", "RU.CODIGO"},
    {"lblRuta", "RU.NOMBRE"},          {"EdSalario", "X.SUELDO"},        {"Edaporte", "X.APORTE"},
    {"EdListaValArt", "X.LISTAVALART"}, {"EdCuotaMod", "X.CUOTAMOD"},    {"EdObservcar", "X.OBSERVCAR"},
    {"Edporcomivent", "X.PORCOMIVEN"}, {"Edplazo", "X.MAXPLAZO"},        {"EdPlazoPP1", "X.PLAZOPP1"},
    {"EdPorcPP1", "X.PORCPP1"},        {"EdPlazoPP2", "X.PLAZOPP2"},     {"EdPorcPP2", "X.PORCPP2"},
    {"EdPlazoPP3", "X.PLAZOPP3"},      {"EdPorcPP3", "X.PORCPP3"},       {"EdPorcAnticipo", "X.PORCANTI"},
    {"Edrutafoto", "X.RUTAFOTO"},      {"Edrutafirma", "X.RUTAFIRMA"},   {"Edconyu", "M.NOMCONYU"},
    {"Ednomh1", "M.NOMHIJO1"},         {"Ednomh2", "M.NOMHIJO2"},        {"Ednomh3", "M.NOMHIJO3"},
    {"DBNacicon", "M.FECNACCON"},      {"DBNacih1", "M.FECNACH1"},       {"DBNacih2", "M.FECNACH2"},
    {"DBNacih3", "M.FECNACH3"}};

// Enter in an editor of the pages moves to the next one of its chain.
const char* const kCadenas[][20] = {
    {"DBDireccion2", "DBTelefono2", "EdZona2"},
    {"DBBeeper", "DBCelular", "EdSalario", "Edaporte", "DBFecAfilia", "DBFecIniCert", "DBFecFinCert", "DBNitTriOfi",
     "DBEmail", "DBEmailEmp", "DBPagWeb", "EdCiudadLabora", "DBDep", "DBCODIGOREGIONAL"},  // on to "Contabilidad"
    {"CmbTipEmp", "EdBarrio"},
    {"EdCodRecip", "DBPorcRecip"},
    {"EdCamaraComercio", "Edocupa"},
    {"chkFacturaElec", "EdEmpBeeper", "EdEmpCelular", "EdNomEmpresa", "EdBanco", "CmbTipCue", "DBNumCue"},
    {"chkclientetipo", "EdCuotaMod", "EdListaValArt"},
    {"Edporcomivent", "DBdescuento"},
    {"Edplazo", "DBMaxCrdias"},
    {"EdUrl", "edDescripeq"},
    {"EdUsuario", "EdClave"},
    {"EdDirIP", "EdDirMAC", "Edfechains", "edtorre", "edantena"},
    {"DBtomador", "DBconductor"},
    {"edlicencia", "edcategoria", "edcarnet", "EdVencimiento", "chksuspendido", "EdPorcAnticipo"},
    {"DBFecNaci", "DBLugarNaci", "DBNacionalidad", "EdClasificacion2"},
    {"cmbestciv", "EdTarPuntos", "cmbsexoter", "Edconyu", "cmbsexoconyu", "DBNacicon", "Ednomh1", "cmbsexoh1",
     "DBNacih1", "Ednomh2", "cmbsexoh2", "DBNacih2", "Ednomh3", "cmbsexoh3", "DBNacih3"},
};

// The first field of the first of these tabs that is shown; a tab hidden by a right or a setting is
// passed over.
QString primeroDePaginaVisible(const QTabWidget* paginas, std::initializer_list<std::pair<const char*, const char*>> destinos)
{
    for (const auto& [pagina, campo] : destinos) {
        QWidget* p = paginas->findChild<QWidget*>(QLatin1String(pagina));
        if (p && paginas->isTabVisible(paginas->indexOf(p)))
            return QString::fromLatin1(campo);
    }
    return QString();
}

const QHash<QString, QString>& siguientesCadena()
{
    static const QHash<QString, QString> r = [] {
        QHash<QString, QString> h;
        for (const auto& cadena : kCadenas)
            for (int i = 0; i + 1 < 20 && cadena[i + 1]; ++i)
                h.insert(QString::fromLatin1(cadena[i]), QString::fromLatin1(cadena[i + 1]));
        return h;
    }();
    return r;
}

// Columns of the read the display takes one by one (beside the boxes above).
const char* const kLeidosAparte[] = {"X.CLIENTETIPO", "X.URL",      "X.DESCRIPEQ", "X.USUARIO",    "X.DIRIP",
                                     "X.DIRMAC",      "X.FECHAINS", "X.TORRE",     "X.ANTENA",     "X.CLAVE",
                                     "X.LICENCIA",    "X.CATEGORIA", "X.VENCIMIENT", "X.NROCARNET", "X.SUSPENDIDO",
                                     "M.ESTCIVIL",    "M.SEXOTER",  "M.SEXOCONYU", "M.SEXOHIJO1",  "M.SEXOHIJO2",
                                     "M.SEXOHIJO3"};

QString textoValor(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        return QString::number(d, 'g', 15);
    }
    return v.toString().trimmed();
}

QString campoTexto(db::DataSet& ds, const char* c)
{
    db::DataField* f = ds.findField(QString::fromLatin1(c));
    return f ? f->asString().trimmed() : QString();
}

} // namespace

TTercerosForma::TTercerosForma(QWidget* parent) : TMaestraPatron(descriptorTerceros(), parent)
{
    setWindowTitle(QStringLiteral("Terceros"));
    construirEncabezado();
    construirPaginas();
    construirCodigos();
    // The Enter order of the header and the first tab.
    QStringList orden = {QStringLiteral("DBFechaAct"), QStringLiteral("EdCampo1"), QStringLiteral("CBoxNaturaleza"),
                  QStringLiteral("CBoxTipo"), QStringLiteral("DBNitTri"), QStringLiteral("DBciudadexp"),
                  QStringLiteral("Dbfechaexp"), QStringLiteral("DBNombre"), QStringLiteral("DBnomtributario"),
                  QStringLiteral("primerApellido"), QStringLiteral("segundoApellido"), QStringLiteral("primerNombre"),
                  QStringLiteral("segundoNombre"), QStringLiteral("DBRepresentante"), QStringLiteral("DBNITRepresentante"), QStringLiteral("DBDireccion1"),
                  QStringLiteral("edciudad"), QStringLiteral("DBTelefono1"), QStringLiteral("DBCodPostal"),
                  QStringLiteral("Edrutafoto"), QStringLiteral("Edrutafirma"), QStringLiteral("DBEstablecimiento"),
                  QStringLiteral("EdZona1"), QStringLiteral("EdClasificacion"), QStringLiteral("DBObservaciones"),
                  QStringLiteral("DBMatriculaMercantil"), QStringLiteral("DBResponsabilidadFiscal"),
                  QStringLiteral("DBCkCliente")};
    // The editors of the pages' chains take Enter too.
    for (const auto& cadena : kCadenas)
        for (int i = 0; i < 20 && cadena[i]; ++i)
            orden << QString::fromLatin1(cadena[i]);
    orden << ordenCodigos_;
    orden << QStringLiteral("DBpropietario");  // on to "Mercadeo"
    ordenEntrada(orden);
    // Subscribers handled in route order show their zone and route sequence from the start.
    if (ajuste("GCHKFACTURARCONSRUTA_SP"))
        d_.consultaInicial = QStringLiteral("SELECT t.*, z.CODIGO || t.CONSRUTA AS ZONACONSEC FROM TERCEROS t "
                                            "INNER JOIN ZONAS z ON t.ZONA1 = z.ZONAID WHERE t.TERID = 1");
    iniciar();
    extrasTerceros::InstalarFechas(*this);
    for (QWidget* w : findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !controles_.contains(w->objectName()))
            controles_.insert(w->objectName(), w);

    // The type filter of the popup menu: the first items exclude each other, "Otro" combines.
    QMenu* filtro = popMenu()->addMenu(QStringLiteral("Filtro por Tipo de Terceros"));
    const struct {
        const char* caption;
        const char* columna;
        const char* derecho;
        const char* nombre;
    } tipos[] = {{"Cliente", "CLIENTE", "D85", "Cliente1"},       {"Cobrador", "COBRA", "D86", "Cobrador1"},
                 {"Proveedor", "PROVEED", "D87", "Proveedor1"},   {"Vendedor", "VENDED", "D88", "Vendedor1"},
                 {"Empleado", "EMPLEADO", "D89", "empleado1"},    {"Fiador", "FIADOR", "D90", "Fiador1"},
                 {"Tenedor", "TOMADOR", "D99", "Tenedor1"},       {"Conductor", "CONDUCTOR", "N01", "Conductor1"},
                 {"Propietario", "PROPIETARIO", "N02", "Propietario1"}, {"Otro", "OTRO", "D91", "Otro1"}};
    for (const auto& t : tipos) {
        QAction* a = filtro->addAction(QString::fromUtf8(t.caption));
        a->setObjectName(QString::fromLatin1(t.nombre));
        a->setCheckable(true);
        const QString columna = QString::fromLatin1(t.columna);
        const QString derecho = QString::fromLatin1(t.derecho);
        a->setProperty("derecho", derecho);
        tipos_.insert(columna, a);
        connect(a, &QAction::triggered, this, [this, a, columna, derecho] {
            // The check mark changes only with the right.
            a->setChecked(!a->isChecked());
            if (!GlobalC().TienePermiso(derecho, true))
                return;
            FiltrarTipo(columna);
        });
    }
    tipoOtro_ = tipos_.value(QStringLiteral("OTRO"));

    // The sellers of the current third party.
    QAction* vendedores = popMenu()->addAction(QStringLiteral("Vendedor en Tercero-Cliente"));
    vendedores->setObjectName(QStringLiteral("VendedorenTerceroCliente1"));
    connect(vendedores, &QAction::triggered, this, [] {
        db::DataSet& t = DatosF().TTerceros;
        if (!t.isActive() || t.isEmpty() || !hasGlobalM())
            return;
        TClienteVend::ClienteSiguiente = t.field(QStringLiteral("TERID")).value();
        GlobalM().AbrirForma(QStringLiteral("TClienteVend"), TGlobalM::Patron::Modal);
    });
    construirComandos();
    // The windows that hang off one third party (branches, family, budget, readings ...).
    agregarComandosCompaneros(this);
}

TTercerosForma::~TTercerosForma() = default;

bool TTercerosForma::ajuste(const char* clave) const
{
    return GlobalC().LeerVariable(QString::fromLatin1(clave)).trimmed() == QLatin1String("S");
}

// ------------------------------------------------------------------ building

QWidget* TTercerosForma::pagina(const char* nombre, const QString& caption, QFormLayout** forma)
{
    auto* p = new QWidget(paginas_);
    p->setObjectName(QString::fromLatin1(nombre));
    *forma = new QFormLayout(p);
    paginas_->addTab(p, caption);
    return p;
}

QLineEdit* TTercerosForma::caja(QFormLayout* f, const QString& caption, const char* nombre, const char* campo, int largo)
{
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(nombre));
    if (largo > 0)
        e->setMaxLength(largo);
    if (campo)
        ui::FieldLink::bind(e, &DatosF().TTerceros, QString::fromLatin1(campo));
    else
        libres_ << e;
    f->addRow(caption, e);
    return e;
}

QLineEdit* TTercerosForma::codigo(QFormLayout* f, const QString& caption, const char* control, const char* etiqueta,
                                  const char* tabla, const char* llave, const char* nombreCol, const char* codigoCol)
{
    CampoEnlazado c;
    c.control = QString::fromLatin1(control);
    c.boton = QStringLiteral("btn") + c.control;
    c.etiqueta = etiqueta ? QString::fromLatin1(etiqueta) : QString();
    c.caption = caption;
    c.columna.clear();  // the save rule writes it
    c.tabla = QString::fromLatin1(tabla);
    c.llave = QString::fromLatin1(llave);
    c.codigo = QString::fromLatin1(codigoCol);
    c.nombre = QString::fromLatin1(nombreCol);
    c.picker = {QString(), c.tabla, caption, {c.codigo, c.nombre}, {QStringLiteral("Código"), QStringLiteral("Nombre")}};
    if (c.tabla == QLatin1String("TERCEROS"))
        c.picker.clase = kFormaTerceros;
    QLineEdit* e = filaCampo(f, caption, c);
    libres_ << e;
    if (QLabel* l = etiqueta ? findChild<QLabel*>(c.etiqueta) : nullptr)
        libres_ << l;
    return e;
}

QCheckBox* TTercerosForma::marca(QFormLayout* f, const QString& caption, const char* nombre, const char* campo)
{
    auto* c = new QCheckBox(caption, this);
    c->setObjectName(QString::fromLatin1(nombre));
    if (campo)
        ui::FieldLink::bind(c, &DatosF().TTerceros, QString::fromLatin1(campo));
    else
        libres_ << c;
    if (f)
        f->addRow(c);
    return c;
}

QComboBox* TTercerosForma::lista(QFormLayout* f, const QString& caption, const char* nombre, const QStringList& items)
{
    auto* c = new QComboBox(this);
    c->setObjectName(QString::fromLatin1(nombre));
    c->addItems(items);
    c->setCurrentIndex(-1);
    if (f)
        f->addRow(caption, c);
    return c;
}

void TTercerosForma::construirEncabezado()
{
    QFormLayout* f = detalle();
    setEtiquetaCampo1(QStringLiteral("Código"));
    caja(f, QStringLiteral("Fecha Creación"), "DBFechaCreacion", "FECHCREAC");
    caja(f, QStringLiteral("Fecha Actualización"), "DBFechaAct", "FECHACT");
    auto* inactivo = marca(f, QStringLiteral("Inactivo"), "chkinactivo");
    inactivo->setEnabled(false);
    auto* aviso = new QLabel(this);
    aviso->setObjectName(QStringLiteral("Lbaviso"));
    f->addRow(aviso);
    auto* naturaleza = lista(f, QStringLiteral("Naturaleza Jurídica"), "CBoxNaturaleza",
                             {QStringLiteral("NATURAL"), QStringLiteral("JURÍDICA")});
    connect(naturaleza, &QComboBox::currentIndexChanged, this, [this] { CBoxNaturalezaChange(); });
    auto* sector = new QWidget(this);
    auto* hs = new QHBoxLayout(sector);
    hs->setContentsMargins(0, 0, 0, 0);
    for (const auto& s : {std::pair{"chkprivada", "Privada"}, std::pair{"chkmixta", "Mixta"}, std::pair{"chkPublica", "Pública"}}) {
        QCheckBox* c = marca(nullptr, QString::fromUtf8(s.second), s.first);
        hs->addWidget(c);
        c->setVisible(false);
    }
    f->addRow(sector);
    QStringList tipos;
    for (const auto& t : kTiposDoc)
        tipos << QString::fromLatin1(t[0]);
    tipos.removeLast();  // "RIF" only with Venezuelan company data
    // The list while inserting or editing, the stored type's text while browsing, in one row.
    auto* filaTipo = new QWidget(this);
    auto* ht = new QHBoxLayout(filaTipo);
    ht->setContentsMargins(0, 0, 0, 0);
    auto* tipo = lista(nullptr, QString(), "CBoxTipo", tipos);
    tipo->setVisible(false);
    connect(tipo, &QComboBox::activated, this, [this] { CBoxTipoClick(); });
    auto* tipoDoc = new QLineEdit(this);
    tipoDoc->setObjectName(QStringLiteral("DBCBoxTipo"));
    ui::FieldLink::bind(tipoDoc, &DatosF().TTerceros, QStringLiteral("TipoDoc"));
    tipoDoc->setReadOnly(true);
    tipoDoc->setFocusPolicy(Qt::NoFocus);
    ht->addWidget(tipo);
    ht->addWidget(tipoDoc);
    f->addRow(QStringLiteral("Tipo Documento"), filaTipo);
    QLineEdit* nitTri = caja(f, QStringLiteral("No. Identificación"), "DBNitTri", "NITTRI", 20);
    connect(nitTri, &QLineEdit::editingFinished, this, [this] { DBNitTriExit(); });
    caja(f, QStringLiteral("Expedida en"), "DBciudadexp", "CIUDADREXP", 20);
    caja(f, QStringLiteral("Fecha de Expedición"), "Dbfechaexp", "FECHAEXP");
    QLineEdit* nombre = caja(f, QStringLiteral("Nombre"), "DBNombre", "NOMBRE", 120);
    connect(nombre, &QLineEdit::editingFinished, this, [this] { DBNombreExit(); });
    caja(f, QStringLiteral("Nombre Tributario"), "DBnomtributario", "NOMREGTRI", 80);
    caja(f, QStringLiteral("Apellidos"), "primerApellido", "APELLIDO1", 15);
    caja(f, QString(), "segundoApellido", "APELLIDO2", 15);
    caja(f, QStringLiteral("Nombres"), "primerNombre", "NOMBRE1", 15);
    caja(f, QString(), "segundoNombre", "NOMBRE2", 15);
    connect(EdCampo1(), &QLineEdit::editingFinished, this, [this] { EdCampo1Exit(); });
    for (const char* n : {"EdCampo1", "DBNitTri", "DBNombre", "DBnomtributario", "DBciudadexp", "primerApellido",
                          "segundoApellido", "primerNombre", "segundoNombre"})
        if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(n)))
            // Codes and names are kept in capitals, without quotes or commas.
            connect(e, &QLineEdit::textEdited, e, [this, e](const QString& t) {
                QString limpio = t.toUpper();
                // "Validar NIT": the identification takes no letters.
                if (valNit_ && e->objectName() == QLatin1String("DBNitTri"))
                    limpio.remove(QRegularExpression(QStringLiteral("[A-Z]")));
                limpio.remove(QLatin1Char('"'));
                limpio.remove(QLatin1Char('\''));
                limpio.remove(QLatin1Char(','));
                if (limpio != t) {
                    const int pos = e->cursorPosition();
                    e->setText(limpio);
                    e->setCursorPosition(std::min(pos, int(limpio.size())));
                }
            });
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("PaginaDatos"));
    f->addRow(paginas_);
}

void TTercerosForma::construirPaginas()
{
    QFormLayout* f = nullptr;
    // 0: general data.
    pagina("Pagina1", QStringLiteral("  Da&tos Generales"), &f);
    caja(f, QStringLiteral("Rep.  Legal"), "DBRepresentante", "REPLEG", 40);
    caja(f, QStringLiteral("Nit Rep. Legal"), "DBNITRepresentante", "NITREPLEG", 16);
    caja(f, QStringLiteral("Dirección "), "DBDireccion1", "DIRECC1", 500);
    codigo(f, QStringLiteral("Ciudad"), "edciudad", "lbnomciudad", "CIUDANE", "CIUDANEID");
    caja(f, QStringLiteral("Departamento"), "DBDepartamento", "DEPARTAMENTO", 30);
    caja(f, QStringLiteral("Teléfonos "), "DBTelefono1", "TELEF1", 40);
    caja(f, QStringLiteral("Código Postal"), "DBCodPostal", "CODPOSTAL", 6);
    caja(f, QStringLiteral("Foto"), "Edrutafoto");
    caja(f, QStringLiteral("Firma"), "Edrutafirma");
    caja(f, QStringLiteral("Establecimiento"), "DBEstablecimiento", "ESTABLECIMIENTO", 120);
    codigo(f, QStringLiteral("Zona"), "EdZona1", "LbNomZona1", "ZONAS", "ZONAID");
    codigo(f, QStringLiteral("Clasificación"), "EdClasificacion", "LbNomClasificacion", "CLASIFICA", "CLASIFICAID");
    auto* obs = new QPlainTextEdit(this);
    obs->setObjectName(QStringLiteral("DBObservaciones"));
    ui::FieldLink::bind(obs, &DatosF().TTerceros, QStringLiteral("OBSERV"));
    f->addRow(QStringLiteral("Observaciones"), obs);
    caja(f, QStringLiteral("Matrícula Mercantil"), "DBMatriculaMercantil", "MATRICULAMERCANTIL", 50);
    caja(f, QStringLiteral("Camara de Comercio"), "EdCamaraComercio", nullptr, 30);
    caja(f, QStringLiteral("Responsabilidades Fiscales"), "DBResponsabilidadFiscal", "RESPONSABILIDADES", 255);
    auto* grupo = new QGroupBox(QStringLiteral(" Tipo de Tercero "), this);
    grupo->setObjectName(QStringLiteral("GpTipo"));
    auto* g = new QGridLayout(grupo);
    const char* const rolesGrupo[][3] = {
        {"Cliente", "DBCkCliente", "CLIENTE"},        {"Proveedor", "DBCkProveedor", "PROVEED"},
        {"Vendedor", "DBCkVendedor", "VENDED"},       {"Cobrador", "DBCkCobrador", "COBRA"},
        {"Empleado", "DBckempleado", "EMPLEADO"},     {"Fiador", "DBCkfiador", "FIADOR"},
        {"Otro", "DBCkotro", "OTRO"},                 {"Mostrador", "DBChkMostrador", "MOSTRADOR"},
        {"Mesa", "DBChkMesa", "MESA"},                {"Inquilino", "DBChkInq", "INMINQUILINO"},
        {"Propietario Inmueble", "DBChkPropiInm", "INMPROPIETARIO"}, {"Accionista o Socio", "DBChksocio", "ACCIONISTA"},
        {"Asociado", "BDChkAsociado", "ASOCIADO"},    {"Contratista", "DBCONTRATISTA", "CONTRATISTA"},
        {"Entidad Estado", "DBENTIDADESTADO", "ENTIDADESTADO"}};
    int i = 0;
    for (const auto& r : rolesGrupo) {
        QCheckBox* c = marca(nullptr, QString::fromUtf8(r[0]), r[1], r[2]);
        roles_ << c;
        g->addWidget(c, i / 3, i % 3);
        ++i;
    }
    f->addRow(grupo);
    roles_ << marca(f, QStringLiteral("Persona Expuesta Públicamente (PEP)"), "DBCkPEP", "PEP");
    roles_ << marca(f, QStringLiteral("Autorización para Reportar a CIFIN"), "DbchkCIFIN", "CIFIN");

    // 1: additional data.
    pagina("Pagina2", QStringLiteral("  Datos A&dicionales"), &f);
    caja(f, QStringLiteral("Dirección 2"), "DBDireccion2", "DIRECC2", 500);
    caja(f, QStringLiteral("Teléfono 2"), "DBTelefono2", "TELEF2", 40);
    codigo(f, QStringLiteral("Zona 2"), "EdZona2", "LbNomZona2", "ZONAS", "ZONAID");
    caja(f, QStringLiteral("Beeper"), "DBBeeper", "BEEPER", 20);
    caja(f, QStringLiteral("Celular"), "DBCelular", "CELULAR", 20);
    codigo(f, QStringLiteral("Empresa Beeper"), "EdEmpBeeper", "LbNomEmpBeeper", "EMPCOMUNICA", "EMPCOMUNICAID");
    codigo(f, QStringLiteral("Empresa Celular"), "EdEmpCelular", "LbNomEmpCelular", "EMPCOMUNICA", "EMPCOMUNICAID");
    caja(f, QStringLiteral("Salario Básico"), "EdSalario");
    caja(f, QStringLiteral("Aporte (%)"), "Edaporte");
    caja(f, QStringLiteral("Fecha Afiliación"), "DBFecAfilia", "FECAFILIA");
    caja(f, QStringLiteral("Fecha Ingreso"), "DBFecIniCert");
    caja(f, QStringLiteral("Fecha Retiro"), "DBFecFinCert");
    caja(f, QStringLiteral("Nit Oficial"), "DBNitTriOfi", "NITTRIOFI", 13);
    caja(f, QStringLiteral("E-Mail"), "DBEmail", "EMAIL", 200);
    caja(f, QStringLiteral("E-Mail Empresa"), "DBEmailEmp", "EMAILEMP", 60);
    caja(f, QStringLiteral("Página Web"), "DBPagWeb", "PAGWEB", 100);
    codigo(f, QStringLiteral("Ciudad"), "EdCiudadLabora", "LbNombreC", "CIUDANE", "CIUDANEID");
    // The department of the residence or the work city (one column), shown beside the work city.
    QLineEdit* dep = caja(f, QStringLiteral("Departamento"), "DBDep", "DEPARTAMENTO");
    connect(dep, &QLineEdit::textEdited, dep, [dep](const QString& t) {
        if (t != t.toUpper()) {
            const int cursor = dep->cursorPosition();
            dep->setText(t.toUpper());
            dep->setCursorPosition(cursor);
        }
    });
    QLineEdit* regional = caja(f, QStringLiteral("Codigo Regional"), "DBCODIGOREGIONAL", "CODIGOREGIONAL", 8);
    connect(regional, &QLineEdit::textEdited, regional, [regional](const QString& t) {
        if (t != t.toUpper()) {
            const int cursor = regional->cursorPosition();
            regional->setText(t.toUpper());
            regional->setCursorPosition(cursor);
        }
    });
    // Public-sector third parties: the participation is the purchase withholding rate of "Contabilidad".
    auto* oficial = new QGroupBox(QStringLiteral("Sector Oficial "), this);
    oficial->setObjectName(QStringLiteral("grpOficial"));
    auto* fo = new QFormLayout(oficial);
    caja(fo, QStringLiteral("Código Entidad Recíproca"), "EdCodRecip", "CODRECIP", 10);
    caja(fo, QStringLiteral("Porcentaje Participación"), "DBPorcRecip", "PORCRECIP", 7);
    f->addRow(oficial);
    oficial->setVisible(false);
    caja(f, QStringLiteral("Empresa"), "EdNomEmpresa", nullptr, 120);
    codigo(f, QStringLiteral("Ocupación"), "Edocupa", "lblocupa", "OCUPACION", "OCUPID", "DESCRIPCION");
    codigo(f, QStringLiteral("Barrio"), "EdBarrio", "LbNomBarrio", "BARRIOIN", "BARRIOINID");
    codigo(f, QStringLiteral("Actividad Comercial"), "edtActComer", "LbNomActComer", "ACTCOMER", "ACTCOMERID", "DESCRIP");
    codigo(f, QStringLiteral("Ruta"), "EdRuta", "lblRuta", "RUTAS", "RUTASID");
    lista(f, QStringLiteral("Tipo Entidad"), "CmbTipEnti",
          {QStringLiteral("Municipio"), QStringLiteral("Departamento"), QStringLiteral("Distrito"), QStringLiteral("NIT")});
    lista(f, QStringLiteral("Tipo Empresa"), "CmbTipEmp",
          {QStringLiteral("0 - Ninguna"), QStringLiteral("1 - Pequeña"), QStringLiteral("2 - Mediana"), QStringLiteral("3 - Grande")});
    marca(f, QStringLiteral("Envio de Factura Electronica a Correo"), "chkFacturaElec");
    marca(f, QStringLiteral("No Reportar en Circular 030"), "ChkNoRepor030");

    // 3: invoicing data.
    pagina("PagFact", QStringLiteral("  Dat&os Facturación"), &f);
    codigo(f, QStringLiteral("Vendedor 1"), "EdVendedor1", "LbNomVendedor1", "TERCEROS", "TERID", "NOMBRE", "NIT");
    codigo(f, QStringLiteral("Vendedor 2"), "EdVendedor2", "LbNomVendedor2", "TERCEROS", "TERID", "NOMBRE", "NIT");
    codigo(f, QStringLiteral("Facturar A"), "EdEmpresa", "LbEmpresa", "TERCEROS", "TERID", "NOMBRE", "NIT");
    codigo(f, QStringLiteral("Conductor"), "Edconductor", "LblNomCondcutor", "TERCEROS", "TERID", "NOMBRE", "NIT");
    marca(f, QStringLiteral("Cliente Tipo"), "chkclientetipo");
    caja(f, QStringLiteral("Cuota Moderadora"), "EdCuotaMod");
    caja(f, QStringLiteral("Lista de Precios Artículos"), "EdListaValArt", nullptr, 1);
    caja(f, QStringLiteral("% Comisión Vendedor"), "Edporcomivent");
    caja(f, QStringLiteral("Descuento"), "DBdescuento", "DESCUENTO");

    // 4: receivables data.
    pagina("PagCart", QStringLiteral("  Dato&s Cartera"), &f);
    codigo(f, QStringLiteral("Cobrador"), "EdCobrador", "LbNomCobrador", "TERCEROS", "TERID", "NOMBRE", "NIT");
    codigo(f, QStringLiteral("Fiador 1"), "Edfiador1", "LbNomfiador1", "TERCEROS", "TERID", "NOMBRE", "NIT");
    codigo(f, QStringLiteral("Fiador 2"), "Edfiador2", "LbNomfiador2", "TERCEROS", "TERID", "NOMBRE", "NIT");
    // Credit limits are typed without thousands separators and shown grouped.
    ui::FieldLink::setFormats(caja(f, QStringLiteral("Máx. Crédito Ventas"), "DBMaxCrVen", "MAXCREDCXC"),
                              QStringLiteral("###,###,###,##0.00"), QStringLiteral("###########0.00"));
    caja(f, QStringLiteral("Plazo  Cartera"), "Edplazo");
    caja(f, QStringLiteral("Plazo máximo en Mora"), "DBMaxCrdias", "MAXCREDDIAS");
    ui::FieldLink::setFormats(caja(f, QStringLiteral("Máx. Crédito Compras"), "DBMaxCrCom", "MAXCREDCXP"),
                              QStringLiteral("###,###,###,##0.00"), QStringLiteral("###########0.00"));
    auto* obsCar = new QPlainTextEdit(this);
    obsCar->setObjectName(QStringLiteral("EdObservcar"));
    libres_ << obsCar;
    f->addRow(QStringLiteral("Observaciones"), obsCar);
    auto* pp = new QGroupBox(QStringLiteral("Descuentos Pronto Pago"), this);
    pp->setObjectName(QStringLiteral("GroupPP"));
    auto* fpp = new QFormLayout(pp);
    for (int k = 1; k <= 3; ++k) {
        const QByteArray plazo = "EdPlazoPP" + QByteArray::number(k);
        const QByteArray porc = "EdPorcPP" + QByteArray::number(k);
        caja(fpp, QStringLiteral("Días %1").arg(k), plazo.constData());
        caja(fpp, QStringLiteral("% Descuento %1").arg(k), porc.constData());
    }
    f->addRow(pp);
    codigo(f, QStringLiteral("Banco"), "EdBanco", nullptr, "BANCO", "BCOID");
    lista(f, QStringLiteral("Tipo de Cuenta"), "CmbTipCue", {QStringLiteral("Ahorros"), QStringLiteral("Corriente")});
    caja(f, QStringLiteral("No. Cuenta"), "DBNumCue", "NUMCUE", 20);

    // 5: internet service.
    pagina("pagInternet", QStringLiteral("  &Internet"), &f);
    caja(f, QStringLiteral("Página"), "EdUrl", nullptr, 200);
    caja(f, QStringLiteral("Equipo"), "edDescripeq", nullptr, 100);
    auto* usuario = new QGroupBox(QStringLiteral("Datos Usuario  "), this);
    usuario->setObjectName(QStringLiteral("grpUsuario"));
    auto* fu = new QFormLayout(usuario);
    caja(fu, QStringLiteral("Usuario"), "EdUsuario", nullptr, 60);
    caja(fu, QStringLiteral("Clave"), "EdClave", nullptr, 60)->setEchoMode(QLineEdit::Password);
    f->addRow(usuario);
    auto* ip = new QGroupBox(QStringLiteral("Direcciones  "), this);
    ip->setObjectName(QStringLiteral("grpIP"));
    auto* fi = new QFormLayout(ip);
    caja(fi, QStringLiteral("Dirección IP"), "EdDirIP", nullptr, 40);
    caja(fi, QStringLiteral("Dirección MAC"), "EdDirMAC", nullptr, 40);
    caja(fi, QStringLiteral("Fecha Instalación"), "Edfechains");
    caja(fi, QStringLiteral("Torre"), "edtorre", nullptr, 30);
    caja(fi, QStringLiteral("Antena"), "edantena", nullptr, 30);
    f->addRow(ip);

    // 6: transport.
    pagina("pagTransporte", QStringLiteral("  T&ransporte"), &f);
    roles_ << marca(f, QStringLiteral("Tenedor Actual"), "DBtomador", "TOMADOR");
    roles_ << marca(f, QStringLiteral("Conductor"), "DBconductor", "CONDUCTOR");
    roles_ << marca(f, QStringLiteral("Propietario"), "DBpropietario", "PROPIETARIO");
    codigo(f, QStringLiteral("Ciudad  Cédula"), "edciudadexp", "lblciudadexp", "CIUDANE", "CIUDANEID");
    caja(f, QStringLiteral("Licencia"), "edlicencia", nullptr, 20);
    caja(f, QStringLiteral("Categoría"), "edcategoria", nullptr, 5);
    caja(f, QStringLiteral("Carnet"), "edcarnet", nullptr, 20);
    caja(f, QStringLiteral("Vencimiento"), "EdVencimiento");
    marca(f, QStringLiteral("Suspendido"), "chksuspendido");
    caja(f, QStringLiteral("% Anticipo"), "EdPorcAnticipo");
    codigo(f, QStringLiteral("Ref. Personal 1"), "EdNitC1Personal", "LbC1Personal", "TERCEROS", "TERID", "NOMBRE", "NIT");
    codigo(f, QStringLiteral("Ref. Personal 2"), "EdNitC2Personal", "LbC2Personal", "TERCEROS", "TERID", "NOMBRE", "NIT");
    codigo(f, QStringLiteral("Ref. Empresarial 1"), "EdNitC1Empresa", "LbC1Empresa", "TERCEROS", "TERID", "NOMBRE", "NIT");
    codigo(f, QStringLiteral("Ref. Empresarial 2"), "EdNitC2Empresa", "LbC2Empresa", "TERCEROS", "TERID", "NOMBRE", "NIT");

    // 7: marketing.
    pagina("PagMerca", QStringLiteral("Mercadeo"), &f);
    caja(f, QStringLiteral("Fecha Nacimiento"), "DBFecNaci", "FECNACI");
    caja(f, QStringLiteral("Lugar Nacimiento"), "DBLugarNaci", "LUGARDENACI", 30);
    caja(f, QStringLiteral("Nacionalidad"), "DBNacionalidad", "NACIONALIDAD", 30);
    codigo(f, QStringLiteral("Clasificación  2"), "EdClasificacion2", "LbNomClasifica2", "CLASIFICA", "CLASIFICAID");
    lista(f, QStringLiteral("Estado Civil"), "cmbestciv",
          {QStringLiteral("Soltero"), QStringLiteral("Casado"), QStringLiteral("Unión Libre"), QStringLiteral("Separado"),
           QStringLiteral("Viudo")});
    caja(f, QStringLiteral("Tarjeta Puntos"), "EdTarPuntos", "TARJETAPUNTOS", 45);
    const QStringList sexos = {QStringLiteral("M"), QStringLiteral("F")};
    lista(f, QStringLiteral("Sexo"), "cmbsexoter", sexos);
    caja(f, QStringLiteral("Cónyuge"), "Edconyu", nullptr, 80);
    lista(f, QStringLiteral("Sexo Cónyuge"), "cmbsexoconyu", sexos);
    caja(f, QStringLiteral("Nacimiento Cónyuge"), "DBNacicon");
    for (int k = 1; k <= 3; ++k) {
        const QByteArray nom = "Ednomh" + QByteArray::number(k);
        const QByteArray sexo = "cmbsexoh" + QByteArray::number(k);
        const QByteArray nac = "DBNacih" + QByteArray::number(k);
        caja(f, QStringLiteral("Hijo %1").arg(k), nom.constData(), nullptr, 80);
        lista(f, QStringLiteral("Sexo Hijo %1").arg(k), sexo.constData(), sexos);
        caja(f, QStringLiteral("Nacimiento Hijo %1").arg(k), nac.constData());
    }
}

// ------------------------------------------------------------------ show and activation

void TTercerosForma::showEvent(QShowEvent* e)
{
    aplicarAjustes();
    TMaestraPatron::showEvent(e);
}

void TTercerosForma::hideEvent(QHideEvent* e)
{
    // The prepared read goes with the showing: the connection may change while hidden.
    lector_.reset();
    lectorCodigos_ = nullptr;
    TMaestraPatron::hideEvent(e);
}

void TTercerosForma::FormShow()
{
    TMaestraPatron::FormShow();
    auto* tipo = findChild<QComboBox*>(QStringLiteral("CBoxTipo"));
    const bool rif = ajuste("GFCCONTROL");
    if (rif && tipo->count() == 10)
        tipo->addItem(QStringLiteral("RIF"));
    if (!rif && tipo->count() == 11)
        tipo->removeItem(10);
    const bool ruta = ajuste("GCHKFACTURARCONSRUTA_SP");
    if (ruta && cboxBuscar()->count() == 7) {
        cboxBuscar()->addItem(QStringLiteral("Zona-Cons. Ruta"));
        d_.busqueda.append({QStringLiteral("Zona-Cons. Ruta"), QStringLiteral("ZONA1;CONSRUTA")});
    }
}

void TTercerosForma::aplicarAjustes()
{
    TGlobalC& g = GlobalC();
    layoutNombre_ = -1;
    internet_ = ajuste("GINTERNET");
    transporte_ = ajuste("GMODTRANS");
    nomter_ = ajuste("GNOMTER");
    valNit_ = ajuste("GVALNIT");
    bool ok = false;
    diasMora_ = g.LeerVariable(QStringLiteral("GDIASMORA")).trimmed().toInt(&ok);
    if (!ok)
        diasMora_ = 0;
    const auto mostrarPagina = [this](const char* nombre, bool visible) {
        if (QWidget* p = findChild<QWidget*>(QString::fromLatin1(nombre)))
            paginas_->setTabVisible(paginas_->indexOf(p), visible);
    };
    mostrarPagina("pagInternet", internet_);
    mostrarPagina("pagTransporte", transporte_);
    mostrarPagina("PagCart", g.TienePermiso(QStringLiteral("HA8"), false));
    mostrarPagina("PagFact", g.TienePermiso(QStringLiteral("HA9"), false));
    findChild<QWidget*>(QStringLiteral("grpUsuario"))->setVisible(g.TienePermiso(QStringLiteral("XA1"), false));
    findChild<QWidget*>(QStringLiteral("grpIP"))->setVisible(g.TienePermiso(QStringLiteral("XA2"), false));
    for (const char* c : {"Tenedor1", "Conductor1", "Propietario1"})
        if (QAction* a = findChild<QAction*>(QString::fromLatin1(c)))
            a->setVisible(ajuste("GMODTRANS"));
    auto* zona = findChild<QLineEdit*>(QStringLiteral("EdZona1"));
    zona->setReadOnly(!g.TienePermiso(QStringLiteral("XB4"), false) && ajuste("GZONAFIJA"));
    findChild<QWidget*>(QStringLiteral("GroupPP"))->setEnabled(ajuste("GMANPRONPAGO"));
    setEtiquetaCampo1(ajuste("GFCCONTROL") ? QStringLiteral("RIF") : QStringLiteral("Código"));
    const bool sinInfo = g.LeerVariable(QStringLiteral("GNOINFTERC") + g.NombreUsuario).trimmed() == QLatin1String("S");
    GridExcel()->setVisible(!sinInfo);
    std::vector<ui::GridColumn> columnas = {{QStringLiteral("NIT"), QStringLiteral("Código")},
                                            {QStringLiteral("NITTRI"), QStringLiteral("NIT")},
                                            {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 300}};
    if (!sinInfo) {
        columnas.push_back({QStringLiteral("TELEF1"), QStringLiteral("Teléfono ")});
        columnas.push_back({QStringLiteral("DIRECC1"), QStringLiteral("Dirección"), 200});
    }
    if (ajuste("GCHKFACTURARCONSRUTA_SP"))
        columnas.push_back({QStringLiteral("ZONACONSEC"), QStringLiteral("Zona - Cons. Ruta")});
    if (ajuste("GFCCONTROL"))
        columnas[0].title = QStringLiteral("RIF");
    DBGdDatos()->setColumns(columnas);
    // The price-list number is fixed for new third parties unless the user may change it.
    const bool lista = !ajuste("GSURGLISPREC") || g.UsuarioAdministrador || g.NombreUsuario == QLatin1String("ADMIN") ||
                       g.LeerVariable(QStringLiteral("MODLISPRETER") + g.NombreUsuario).trimmed() == QLatin1String("S");
    control<QWidget>("EdListaValArt")->setEnabled(lista);
    control<QWidget>("ChkNoRepor030")->setEnabled(g.LeerVariable(QStringLiteral("GCLASDOC")).trimmed() == QLatin1String("S"));
    ajustesCodigos();
    habilitarRoles(editando());
}

void TTercerosForma::habilitarRoles(bool si)
{
    for (QCheckBox* c : roles_)
        c->setEnabled(si);
    if (auto* c = findChild<QCheckBox*>(QStringLiteral("chkFacturaElec")))
        c->setEnabled(si);
}

// ------------------------------------------------------------------ list and detail

void TTercerosForma::btnListaClick()
{
    TGlobalC& g = GlobalC();
    if (hasGlobalF())
        GlobalF().NitTerceroEdicion.clear();
    if (vistaGrid()) {
        if (g.TienePermiso(QStringLiteral("XC7"), false) && !g.UsuarioAdministrador &&
            !g.TienePermiso(QStringLiteral("ADM"), false)) {
            dialogs::current().warning(QStringLiteral("Este Usuario No tiene Permiso para ver detalle del Tercero"));
            return;
        }
        if (g.LeerVariable(QStringLiteral("GNOINFTERC") + g.NombreUsuario).trimmed() == QLatin1String("S"))
            return;
    }
    TMaestraPatron::btnListaClick();
    if (!vistaGrid())
        paginas_->setCurrentIndex(0);
}

void TTercerosForma::DBGdDatosDblClick()
{
    TGlobalC& g = GlobalC();
    if (g.LeerVariable(QStringLiteral("GNOINFTERC") + g.NombreUsuario).trimmed() == QLatin1String("S"))
        return;
    if (g.TienePermiso(QStringLiteral("XC7"), false) && !g.UsuarioAdministrador &&
        !g.TienePermiso(QStringLiteral("ADM"), false)) {
        dialogs::current().warning(QStringLiteral("Este Usuario No tiene Permiso para ver detalle del Tercero"));
        return;
    }
    TMaestraPatron::DBGdDatosDblClick();
}

// ------------------------------------------------------------------ search

void TTercerosForma::cboxBuscarClick()
{
    const int i = cboxBuscar()->currentIndex();
    if (i >= 0 && i <= int(terceros::CampoTercero::ZonaRuta))
        camposOrden_ = terceros::CamposOrden(terceros::CampoTercero(i));
    TMaestraPatron::cboxBuscarClick();
}

// The one routine that replaces the list: the statement of a search or of the type filter. When it
// finds nothing (and `avisar`), the warning is shown and the previous list comes back.
bool TTercerosForma::abrirBusqueda(const terceros::Consulta& c, bool avisar)
{
    db::DataSet& ds = DatosF().TTerceros;
    if (!c.error.isEmpty()) {
        dialogs::current().warning(c.error);
        return false;
    }
    const QString anterior = ds.commandText();
    QList<QPair<QString, QVariant>> parametros;
    static const QRegularExpression marca(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
    for (auto it = marca.globalMatch(anterior); it.hasNext();) {
        const QString nombre = it.next().captured(1);
        if (std::none_of(parametros.cbegin(), parametros.cend(), [&](const auto& x) { return x.first == nombre; }))
            parametros.append({nombre, ds.param(nombre)});
    }
    bool largo = false;
    try {
        abrirConsulta(c.sql, c.parametros);
    } catch (const db::Error& e) {
        // A text longer than the column matches nothing.
        if (!e.isTruncation())
            throw;
        largo = true;
    }
    bool hallado = !largo && ds.isActive() && !ds.isEmpty() && !ds.field(QStringLiteral("NIT")).asString().trimmed().isEmpty();
    if (!hallado && avisar) {
        dialogs::current().warning(QStringLiteral("Tercero no Encontrado!!!"));
        abrirConsulta(anterior, parametros);
    } else if (largo) {
        abrirConsulta(anterior, parametros);
    }
    if (db::DataField* f = ds.findField(QStringLiteral("NIT")))
        f->setKey(true);
    return hallado;
}

void TTercerosForma::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed().toUpper();
    const int i = cboxBuscar()->currentIndex();
    if (!texto.isEmpty() && i >= 0 && i <= int(terceros::CampoTercero::ZonaRuta)) {
        TGlobalC& g = GlobalC();
        const auto campo = terceros::CampoTercero(i);
        const terceros::Ciudades ciudades =
            terceros::CiudadesPermitidas(g.LeerVariable(QStringLiteral("GCIUDADPER") + g.NombreUsuario));
        const bool activos = g.LeerVariable(QStringLiteral("GTERACT") + g.NombreUsuario).trimmed() == QLatin1String("S");
        if (abrirBusqueda(terceros::ConsultaBusqueda(campo, texto, ciudades, activos), true))
            filtro_ = terceros::EtiquetaBusqueda(campo) + QLatin1Char('=') + texto;
        if (vistaGrid() && !filtro_.trimmed().isEmpty())
            lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + filtro_);
    }
    app::TfrmMaestra::bbtnBuscarClick();
    if (!vistaGrid())
        Act_TerLookup();
}

void TTercerosForma::FiltrarTipo(const QString& columna)
{
    QAction* a = tipos_.value(columna);
    if (!a)
        return;
    const bool marcar = !a->isChecked();
    if (a != tipoOtro_ && marcar)
        for (QAction* otra : std::as_const(tipos_))
            if (otra != tipoOtro_)
                otra->setChecked(false);
    a->setChecked(marcar);
    QStringList columnas;
    for (auto it = tipos_.cbegin(); it != tipos_.cend(); ++it)
        if (it.value()->isChecked())
            columnas << it.key();
    columnas.sort();
    abrirBusqueda(terceros::ConsultaTipo(columnas, camposOrden_), false);
    if (!vistaGrid())
        Act_TerLookup();
}

bool TTercerosForma::popMenuPopup()
{
    prepararComandos();
    return TMaestraPatron::popMenuPopup();
}

// ------------------------------------------------------------------ navigator

bool TTercerosForma::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    using N = ui::DBNavigator;
    if (b == N::Delete) {
        const QString nit = campoTexto(DatosF().TTerceros, "NIT");
        if (nit == QLatin1String("00") || nit == QLatin1String("ANULA")) {
            dialogs::current().information(QStringLiteral("Registro de Sistema. No se puede Borrar"));
            return false;
        }
    }
    return TMaestraPatron::DBNavigatorBeforeAction(b);
}

void TTercerosForma::DBNavigatorClick(ui::DBNavigator::Button b)
{
    using N = ui::DBNavigator;
    TGlobalC& g = GlobalC();
    db::DataSet& ds = DatosF().TTerceros;
    auto* tipo = findChild<QComboBox*>(QStringLiteral("CBoxTipo"));
    auto* tipoDoc = findChild<QWidget*>(QStringLiteral("DBCBoxTipo"));
    if (b == N::Insert) {
        app::TfrmMaestra::DBNavigatorClick(b);
        EdCampo1()->setReadOnly(false);
        Limpiarcampos();
        valoresNuevos();
        tipo->setVisible(true);
        tipoDoc->setVisible(false);
        tipo->setCurrentIndex(0);
        const bool credito = g.TienePermiso(QStringLiteral("XA3"), false);
        findChild<QLineEdit*>(QStringLiteral("DBMaxCrVen"))->setReadOnly(!credito);
        findChild<QLineEdit*>(QStringLiteral("DBMaxCrdias"))->setReadOnly(!credito);
        habilitarRoles(true);
        findChild<QCheckBox*>(QStringLiteral("chkFacturaElec"))->setChecked(false);
        findChild<QWidget*>(QStringLiteral("DBFechaAct"))->setVisible(false);
        return;
    }
    if (b == N::Edit) {
        app::TfrmMaestra::DBNavigatorClick(b);
        tipo->setVisible(true);
        tipoDoc->setVisible(false);
        findChild<QWidget*>(QStringLiteral("DBFechaAct"))->setVisible(true);
        ds.field(QStringLiteral("FECHACT")).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
        const QString nit = campoTexto(ds, "NIT");
        const bool sistema = nit == QLatin1String("00") || nit == QLatin1String("ANULA");
        for (const char* c : {"DBNitTri", "DBNombre"})
            findChild<QLineEdit*>(QString::fromLatin1(c))->setReadOnly(sistema);
        EdCampo1()->setReadOnly(sistema);
        if (sistema) {
            paginas_->setCurrentIndex(0);
            findChild<QWidget*>(QStringLiteral("DBRepresentante"))->setFocus();
        }
        const bool credito = g.TienePermiso(QStringLiteral("XA3"), false);
        for (const char* c : {"DBMaxCrVen", "Edplazo", "DBMaxCrdias"})
            findChild<QLineEdit*>(QString::fromLatin1(c))->setReadOnly(!credito);
        habilitarRoles(true);
        const QString codigo = campoTexto(ds, "TIPODOCIDEN");
        for (int i = 0; i < tipo->count(); ++i)
            if (QString::fromLatin1(kTiposDoc[i][1]) == codigo)
                tipo->setCurrentIndex(i);
        return;
    }
    app::TfrmMaestra::DBNavigatorClick(b);
    tipo->setVisible(false);
    tipoDoc->setVisible(true);
    findChild<QWidget*>(QStringLiteral("DBFechaAct"))->setVisible(true);
    EdCampo1()->setReadOnly(false);
    for (const char* c : {"DBNitTri", "DBNombre"})
        findChild<QLineEdit*>(QString::fromLatin1(c))->setReadOnly(false);
    habilitarRoles(editando());
    if (!vistaGrid())
        Act_TerLookup();
}

void TTercerosForma::valoresNuevos()
{
    TGlobalC& g = GlobalC();
    findChild<QComboBox*>(QStringLiteral("CBoxNaturaleza"))->setCurrentIndex(0);
    findChild<QComboBox*>(QStringLiteral("CmbTipEnti"))->setCurrentIndex(3);
    const QString ciudad = g.ConsultarCampo(QStringLiteral("00"), QStringLiteral("CIUDANE"), QStringLiteral("NOMBRE"),
                                            QStringLiteral("CODIGO"));
    PonerTexto(QStringLiteral("edciudad"), QStringLiteral("00"));
    PonerTexto(QStringLiteral("lbnomciudad"), ciudad);
    PonerTexto(QStringLiteral("EdClasificacion"), QStringLiteral("00"));
    PonerTexto(QStringLiteral("LbNomClasificacion"), QStringLiteral("SIN CLASIFICACION"));
    // The user's zone, else the zone with key 1.
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT CODIGO, NOMBRE FROM ZONAS WHERE CODIGO = :C"));
    q.setParam(QStringLiteral("C"), g.LeerVariable(QStringLiteral("GZONA") + g.NombreUsuario).trimmed());
    q.open();
    if (q.eof()) {
        q.close();
        q.setSql(QStringLiteral("SELECT CODIGO, NOMBRE FROM ZONAS WHERE ZONAID = 1"));
        q.open();
    }
    if (!q.eof()) {
        PonerTexto(QStringLiteral("EdZona1"), q.field(0).asString().trimmed());
        PonerTexto(QStringLiteral("LbNomZona1"), q.field(1).asString().trimmed());
    }
    if (ajuste("GSURGLISPREC")) {
        bool ok = false;
        const int n = g.LeerVariable(QStringLiteral("GLISPRECTER")).trimmed().toInt(&ok);
        if (ok && n >= 0)
            PonerTexto(QStringLiteral("EdListaValArt"), QString::number(n + 1));
    }
}

// ------------------------------------------------------------------ identification and names

void TTercerosForma::EdCampo1Exit()
{
    db::DataSet& ds = DatosF().TTerceros;
    if (!editando())
        return;
    if (campoTexto(ds, "NITTRI").isEmpty() && !EdCampo1()->text().trimmed().isEmpty())
        ds.field(QStringLiteral("NITTRI")).setValue(EdCampo1()->text().trimmed());
    disposicionNombre(findChild<QComboBox*>(QStringLiteral("CBoxNaturaleza"))->currentIndex() == 1);
    if (ds.state() != db::DataSetState::Insert)
        return;
    extrasTerceros::SugerirPaciente(*this);
    paginas_->setCurrentIndex(0);
    ds.field(QStringLiteral("CLIENTE")).setValue(QStringLiteral("S"));
    TGlobalC& g = GlobalC();
    const QString nit = g.LeerVariable(QStringLiteral("GNITTEREMP")).trimmed();
    if (!nit.isEmpty()) {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT C.CODIGO, C.NOMBRE, C.DEPARTAMENTO FROM TERCEROS T JOIN CIUDANE C ON "
                                "C.CIUDANEID = T.CIUDANEID WHERE T.NIT = :N"));
        q.setParam(QStringLiteral("N"), nit);
        q.open();
        if (!q.eof()) {
            PonerTexto(QStringLiteral("edciudad"), q.field(0).asString().trimmed());
            PonerTexto(QStringLiteral("lbnomciudad"), q.field(1).asString().trimmed());
            ds.field(QStringLiteral("DEPARTAMENTO")).setValue(q.field(2).asString());
        }
    }
    if (!g.ConsultarCampo(QStringLiteral("R-99-PN"), QStringLiteral("RESPONSABILIDADFISCAL"), QStringLiteral("CODIGO"),
                          QStringLiteral("CODIGO"))
             .isEmpty())
        ds.field(QStringLiteral("RESPONSABILIDADES")).setValue(QStringLiteral("R-99-PN"));
}

void TTercerosForma::DBNitTriExit()
{
    if (!editando() || ajuste("GFCCONTROL") || ajuste("GFACT_SERVPUB"))
        return;
    const QString tipo = campoTexto(DatosF().TTerceros, "TIPODOCIDEN");
    const QString nit = DatosF().TTerceros.field(QStringLiteral("NITTRI")).asString().trimmed();
    const bool digito = tipo == QLatin1String("N") ||
                        (tipo != QLatin1String("E") && tipo != QLatin1String("O") && tipo != QLatin1String("L") &&
                         nit.contains(QLatin1Char('-')));
    if (!digito || nit.isEmpty())
        return;
    // The digit is only told here; the save refuses a wrong one.
    if (DatosF().VerificarDigitoVerif)
        DatosF().VerificarDigitoVerif(nit);
    if (QWidget* w = control<QWidget>("DBciudadexp"))
        w->setFocus();
}

void TTercerosForma::CBoxTipoClick()
{
    const int i = findChild<QComboBox*>(QStringLiteral("CBoxTipo"))->currentIndex();
    if (editando() && i >= 0 && i < 11)
        DatosF().TTerceros.field(QStringLiteral("TIPODOCIDEN")).setValue(QString::fromLatin1(kTiposDoc[i][1]));
}

void TTercerosForma::CBoxNaturalezaChange()
{
    const bool juridica = findChild<QComboBox*>(QStringLiteral("CBoxNaturaleza"))->currentIndex() == 1;
    if (mostrando_ || !editando())
        return;
    disposicionNombre(juridica);
    for (const char* c : {"chkprivada", "chkmixta", "chkPublica"}) {
        auto* box = findChild<QCheckBox*>(QString::fromLatin1(c));
        box->setVisible(juridica);
        if (!juridica)
            box->setChecked(false);
    }
}

void TTercerosForma::disposicionNombre(bool juridica)
{
    const bool partes = nomter_ && !juridica;
    if (layoutNombre_ == int(partes))
        return;
    layoutNombre_ = int(partes);
    auto* tributario = control<QLineEdit>("DBnomtributario");
    tributario->setVisible(!partes);
    tributario->setEnabled(!partes);
    if (auto* l = qobject_cast<QLabel*>(detalle()->labelForField(tributario)))
        l->setVisible(!partes);
    for (const char* c : {"primerApellido", "segundoApellido", "primerNombre", "segundoNombre"}) {
        auto* e = control<QLineEdit>(c);
        e->setVisible(partes);
        if (QWidget* l = detalle()->labelForField(e))
            l->setVisible(partes);
    }
}

void TTercerosForma::DBNombreExit()
{
    db::DataSet& ds = DatosF().TTerceros;
    if (!editando())
        return;
    const QString nombre = ds.field(QStringLiteral("NOMBRE")).asString();
    TGlobalC& g = GlobalC();
    if (ajuste("GNOMTERDUPLI") && !nombre.trimmed().isEmpty() && ds.state() == db::DataSetState::Insert) {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM TERCEROS WHERE NOMBRE = :N"));
        q.setParam(QStringLiteral("N"), nombre);
        q.open();
        if (q.field(0).asInteger() > 0) {
            dialogs::current().warning(QStringLiteral("El Tercero ") + nombre + QStringLiteral(" ya existe"));
            auto* tributario = findChild<QLineEdit*>(QStringLiteral("DBnomtributario"));
            (tributario->isEnabled() ? static_cast<QWidget*>(tributario)
                                     : findChild<QWidget*>(QStringLiteral("primerApellido")))
                ->setFocus();
        }
    }
    if (ajuste("GNOMTER")) {
        const bool vacias = campoTexto(ds, "NOMBRE1").isEmpty() && campoTexto(ds, "NOMBRE2").isEmpty() &&
                            campoTexto(ds, "APELLIDO1").isEmpty() && campoTexto(ds, "APELLIDO2").isEmpty();
        if (vacias) {
            const terceros::PartesNombre p = terceros::DividirNombre(nombre, ajuste("GPRIAPELLIDOS"));
            // The parts hold 15 characters.
            ds.field(QStringLiteral("NOMBRE1")).setValue(p.nombre1.left(15));
            ds.field(QStringLiteral("NOMBRE2")).setValue(p.nombre2.left(15));
            ds.field(QStringLiteral("APELLIDO1")).setValue(p.apellido1.left(15));
            ds.field(QStringLiteral("APELLIDO2")).setValue(p.apellido2.left(15));
        }
    }
    if (campoTexto(ds, "NOMREGTRI").isEmpty())
        ds.field(QStringLiteral("NOMREGTRI")).setValue(nombre.left(80));
    Q_UNUSED(g);
}

// ------------------------------------------------------------------ display

void TTercerosForma::Limpiarcampos()
{
    limpiar(false);
}

void TTercerosForma::limpiar(bool salvoMostrados)
{
    static const QSet<QString> mostrados = [] {
        QSet<QString> r;
        for (const auto& m : kMostrados)
            r.insert(QString::fromLatin1(m[0]));
        return r;
    }();
    // Only what shows something is touched: the display runs on every move.
    for (QWidget* w : std::as_const(libres_)) {
        // The display writes these itself right after.
        if (salvoMostrados && mostrados.contains(w->objectName()))
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (!e->text().isEmpty())
                e->clear();
        } else if (auto* l = qobject_cast<QLabel*>(w)) {
            if (!l->text().isEmpty())
                l->clear();
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            c->setChecked(false);
        } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
            if (!m->document()->isEmpty())
                m->clear();
        }
    }
    for (const char* c : {"chkprivada", "chkmixta", "chkPublica"})
        control<QCheckBox>(c)->setVisible(false);
    for (const char* c : {"CmbTipCue", "CmbTipEmp"})
        control<QComboBox>(c)->setCurrentIndex(-1);
}

void TTercerosForma::Act_TerLookup()
{
    mostrando_ = true;
    const bool hayRegistro = DatosF().TTerceros.isActive() && !DatosF().TTerceros.isEmpty();
    limpiar(hayRegistro);
    for (const char* c : {"cmbestciv", "CBoxNaturaleza", "CmbTipEnti"})
        control<QComboBox>(c)->setCurrentIndex(-1);
    db::DataSet& ds = DatosF().TTerceros;
    const QString terid = ds.isActive() && !ds.isEmpty() ? campoTexto(ds, "TERID") : QString();
    if (terid.isEmpty()) {
        limpiar(false);
        mostrando_ = false;
        return;
    }
    const bool juridica = campoTexto(ds, "NATJURIDICA") == QLatin1String("J");
    control<QComboBox>(("CBoxNaturaleza"))->setCurrentIndex(juridica ? 1 : 0);
    const QString sector = campoTexto(ds, "TIPNATJUR");
    for (const auto& s : {std::pair{"chkprivada", "P"}, std::pair{"chkmixta", "M"}, std::pair{"chkPublica", "U"}}) {
        auto* box = control<QCheckBox>(s.first);
        box->setVisible(juridica);
        box->setChecked(juridica && sector == QLatin1String(s.second));
    }
    static const QStringList entidades = {QStringLiteral("MU"), QStringLiteral("DE"), QStringLiteral("DI"), QStringLiteral("NI")};
    control<QComboBox>(("CmbTipEnti"))->setCurrentIndex(entidades.indexOf(campoTexto(ds, "ETERRITORIAL")));
    bool ok = false;
    const int empresa = campoTexto(ds, "TIPEMPRE").toInt(&ok);
    control<QComboBox>(("CmbTipEmp"))->setCurrentIndex(ok ? empresa : -1);
    control<QCheckBox>(("chkFacturaElec"))->setChecked(campoTexto(ds, "FACTELECT") == QLatin1String("S"));
    control<QCheckBox>(("ChkNoRepor030"))->setChecked(campoTexto(ds, "NOREPORCIR") == QLatin1String("S"));
    control<QCheckBox>(("chkinactivo"))->setChecked(campoTexto(ds, "INACTIVO") == QLatin1String("S"));
    const QString cuenta = campoTexto(ds, "TIPCUE");
    control<QComboBox>(("CmbTipCue"))->setCurrentIndex(cuenta.isEmpty() ? -1 : cuenta == QLatin1String("A") ? 0 : 1);
    PonerTexto(QStringLiteral("EdCamaraComercio"), campoTexto(ds, "CAMARA_COMER"));
    PonerTexto(QStringLiteral("EdNomEmpresa"), campoTexto(ds, "NOMEMPRESA"));
    for (const auto& c : {std::pair{"DBFecIniCert", "FECINICERTIFICACION"}, std::pair{"DBFecFinCert", "FECFINCERTIFICACION"}}) {
        db::DataField* f = ds.findField(QString::fromLatin1(c.second));
        const QDate d = f && !f->isNull() ? f->asDate() : QDate();
        // The zero date stands for none.
        PonerTexto(QString::fromLatin1(c.first), d.isValid() && d.year() > 1900 ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    }
    disposicionNombre(juridica);

    // The extension, marketing and coded fields in one read.
    // The prepared read is kept while the window shows; a display asked while it is hidden reads once.
    std::unique_ptr<terceros::LectorTercero> unaVez;
    if (!lector_) {
        auto nuevo = std::make_unique<terceros::LectorTercero>(DatosC().BDActual);
        mostrados_.clear();
        QStringList usadas;
        for (const auto& m : kMostrados) {
            usadas << QString::fromLatin1(m[1]);
            if (QWidget* w = control<QWidget>(m[0]))
                mostrados_.append({w, nuevo->Indice(QString::fromLatin1(m[1]))});
        }
        for (const char* c : kLeidosAparte)
            usadas << QString::fromLatin1(c);
        usadas << ClavesCodigos();
        nuevo->SoloColumnas(usadas);
        (isVisible() ? lector_ : unaVez) = std::move(nuevo);
    }
    terceros::LectorTercero& lector = lector_ ? *lector_ : *unaVez;
    lector.LeerFila(terid.toLongLong());
    const auto valor = [&lector](const char* clave) -> const QVariant& {
        return lector.Valor(lector.Indice(QString::fromLatin1(clave)));
    };
    const bool extension = lector.Valor(0).toBool();
    for (const auto& m : std::as_const(mostrados_)) {
        const QString texto = textoValor(lector.Valor(m.second));
        if (auto* e = qobject_cast<QLineEdit*>(m.first)) {
            if (e->text() != texto)
                e->setText(texto);
        } else if (auto* l = qobject_cast<QLabel*>(m.first)) {
            if (l->text() != texto)
                l->setText(texto);
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(m.first)) {
            if (p->toPlainText() != texto)
                p->setPlainText(texto);
        }
    }
    const auto marcar = [this, &valor](const char* nombre, const char* columna) {
        control<QCheckBox>(nombre)->setChecked(valor(columna).toString().trimmed() == QLatin1String("S"));
    };
    marcar("chkclientetipo", "X.CLIENTETIPO");
    if (extension && internet_) {
        for (const auto& c : {std::pair{"EdUrl", "X.URL"}, std::pair{"edDescripeq", "X.DESCRIPEQ"},
                              std::pair{"EdUsuario", "X.USUARIO"}, std::pair{"EdDirIP", "X.DIRIP"},
                              std::pair{"EdDirMAC", "X.DIRMAC"}, std::pair{"Edfechains", "X.FECHAINS"},
                              std::pair{"edtorre", "X.TORRE"}, std::pair{"edantena", "X.ANTENA"}})
            PonerTexto(QString::fromLatin1(c.first), textoValor(valor(c.second)));
        PonerTexto(QStringLiteral("EdClave"),
                   terceros::ClaveLegible(terid.toLongLong(), valor("X.CLAVE").toString()));
    }
    if (extension && transporte_) {
        for (const auto& c : {std::pair{"edlicencia", "X.LICENCIA"}, std::pair{"edcategoria", "X.CATEGORIA"},
                              std::pair{"EdVencimiento", "X.VENCIMIENT"}, std::pair{"edcarnet", "X.NROCARNET"}})
            PonerTexto(QString::fromLatin1(c.first), textoValor(valor(c.second)));
        marcar("chksuspendido", "X.SUSPENDIDO");
    }
    if (lector.Valor(1).toBool()) {
        bool okc = false;
        const int civil = valor("M.ESTCIVIL").toString().trimmed().toInt(&okc);
        control<QComboBox>(("cmbestciv"))->setCurrentIndex(okc ? civil : -1);
        for (const auto& c : {std::pair{"cmbsexoter", "M.SEXOTER"}, std::pair{"cmbsexoconyu", "M.SEXOCONYU"},
                              std::pair{"cmbsexoh1", "M.SEXOHIJO1"}, std::pair{"cmbsexoh2", "M.SEXOHIJO2"},
                              std::pair{"cmbsexoh3", "M.SEXOHIJO3"}}) {
            auto* combo = control<QComboBox>(c.first);
            combo->setCurrentIndex(0);
            bool oks = false;
            const int s = valor(c.second).toString().trimmed().toInt(&oks);
            if (oks && s >= 0 && s < combo->count())
                combo->setCurrentIndex(s);
        }
    }
    mostrarCodigos(lector);
    // Arrears notice.
    const int mora = diasMora_;
    auto* aviso = control<QLabel>(("Lbaviso"));
    aviso->clear();
    if (mora != 0) {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT MIN(FECVENCE) FROM DOCUMENTO WHERE TERID = :T AND FECASENT IS NOT NULL AND SALDO > 0"));
        q.setParam(QStringLiteral("T"), terid.toLongLong());
        q.open();
        if (!q.eof() && !q.field(0).isNull()) {
            const qint64 n = q.field(0).asDate().daysTo(QDate::currentDate());
            if (n > 0) {
                const bool restringido = n >= mora;
                aviso->setText(QString::number(n) + (restringido ? QStringLiteral(" dias en mora. RESTRINGIDO")
                                                                 : QStringLiteral(" dias en mora")));
                aviso->setStyleSheet(restringido ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
            }
        }
    }
    mostrando_ = false;
}

void TTercerosForma::actualizarRutina(const QString& rutina)
{
    if (rutina == QLatin1String("Act_TerLookup"))
        Act_TerLookup();
}

bool TTercerosForma::teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers mods)
{
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && extrasTerceros::SaltoDePagina(*this, w))
        return true;
    // A read-only code box (the fixed zone) takes no picker from the space bar.
    if (key == Qt::Key_Space) {
        if (auto* e = qobject_cast<QLineEdit*>(w); e && e->isReadOnly() && enlazado(e->objectName()))
            return true;
    }
    return TMaestraPatron::teclaDetalle(w, key, mods);
}

QString TTercerosForma::siguienteControl(const QString& control) const
{
    // On to the next tab that is shown.
    if (control == QLatin1String("DBNumCue")) {
        if (auto* oficial = findChild<QWidget*>(QStringLiteral("grpOficial")); oficial && !oficial->isHidden())
            return QStringLiteral("EdCodRecip");
        return primeroDePaginaVisible(paginas_, {{"PagCont", "Edctacli"}, {"PagFact", "EdVendedor1"}, {"PagCart", "EdCobrador"},
                                                 {"pagInternet", "EdUrl"}, {"pagTransporte", "edciudadexp"},
                                                 {"PagMerca", "DBFecNaci"}});
    }
    if (control == QLatin1String("EdBaseRetIvaVta") ||
        (control == QLatin1String("CboxExento") && !ajuste("GFCCONTROL")))
        return primeroDePaginaVisible(paginas_, {{"PagFact", "EdVendedor1"}, {"PagCart", "EdCobrador"}, {"pagInternet", "EdUrl"},
                                                 {"pagTransporte", "edciudadexp"}, {"PagMerca", "DBFecNaci"}});
    if (control == QLatin1String("edListPreComp"))
        return primeroDePaginaVisible(paginas_, {{"PagCart", "EdCobrador"}, {"pagInternet", "EdUrl"},
                                                 {"pagTransporte", "edciudadexp"}, {"PagMerca", "DBFecNaci"}});
    if (const std::optional<QString> s = siguienteCodigos(control))
        return *s;
    if (control == QLatin1String("DBNombre")) {
        auto* tributario = findChild<QLineEdit*>(QStringLiteral("DBnomtributario"));
        return tributario->isEnabled() && !tributario->isHidden() ? QStringLiteral("DBnomtributario")
                                                                 : QStringLiteral("primerApellido");
    }
    if (control == QLatin1String("DBnomtributario") || control == QLatin1String("segundoNombre")) {
        // The first editor of the active tab.
        static const QHash<QString, QString> primeros = {{QStringLiteral("Pagina1"), QStringLiteral("DBRepresentante")},
                                                         {QStringLiteral("Pagina2"), QStringLiteral("DBDireccion2")},
                                                         {QStringLiteral("PagFact"), QStringLiteral("EdVendedor1")},
                                                         {QStringLiteral("PagCart"), QStringLiteral("EdCobrador")},
                                                         {QStringLiteral("PagCont"), QStringLiteral("Edctacli")},
                                                         {QStringLiteral("pagInternet"), QStringLiteral("EdUrl")},
                                                         {QStringLiteral("PagMerca"), QStringLiteral("DBFecNaci")}};
        QWidget* actual = paginas_->currentWidget();
        return primeros.value(actual ? actual->objectName() : QString(), control);
    }
    if (control == QLatin1String("CBoxNaturaleza")) {
        auto* privada = findChild<QWidget*>(QStringLiteral("chkprivada"));
        return privada && !privada->isHidden() ? QStringLiteral("chkprivada") : QStringLiteral("CBoxTipo");
    }
    if (control == QLatin1String("EdClave")) {
        // On to the addresses when they are shown, else the record is saved.
        auto* ip = findChild<QWidget*>(QStringLiteral("grpIP"));
        return ip && !ip->isHidden() ? QStringLiteral("EdDirIP") : QString();
    }
    if (control == QLatin1String("DBNacih3"))
        return QString();  // the last editor of "Mercadeo" saves (the utility pages are not shown)
    const QHash<QString, QString>& cadenas = siguientesCadena();
    const auto it = cadenas.constFind(control);
    if (it != cadenas.cend())
        return it.value();
    // The end of a page's chain: the focus stays.
    for (const auto& cadena : kCadenas)
        for (int i = 0; i < 20 && cadena[i]; ++i)
            if (control == QLatin1String(cadena[i]))
                return control;
    return TMaestraPatron::siguienteControl(control);
}

// ------------------------------------------------------------------ owning form

int TTercerosForma::ItemElegido(const QString& combo) const
{
    auto* c = findChild<QComboBox*>(combo);
    return c ? c->currentIndex() : -1;
}

void TTercerosForma::PonerTexto(const QString& nombre, const QString& texto)
{
    QWidget* w = controles_.value(nombre);
    if (!w)
        w = findChild<QWidget*>(nombre);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (e->text() != texto)
            e->setText(texto);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text() != texto)
            l->setText(texto);
    } else if (auto* m = qobject_cast<QPlainTextEdit*>(w)) {
        if (m->toPlainText() != texto)
            m->setPlainText(texto);
    }
}

void TTercerosForma::ElegirItem(const QString& combo, int indice)
{
    if (auto* c = findChild<QComboBox*>(combo))
        c->setCurrentIndex(indice);
}

void TTercerosForma::Mostrar(const QString& control, bool visible)
{
    if (QWidget* w = findChild<QWidget*>(control))
        w->setVisible(visible);
}

bool TTercerosForma::Visible(const QString& control) const
{
    if (control.isEmpty())
        return isVisible();
    QWidget* w = findChild<QWidget*>(control);
    return w && w->isVisible();
}

bool TTercerosForma::Habilitado(const QString& nombre) const
{
    QWidget* w = controles_.value(nombre);
    if (!w)
        w = findChild<QWidget*>(nombre);
    if (!w || !w->isEnabled())
        return false;
    auto* e = qobject_cast<QLineEdit*>(w);
    return !e || !e->isReadOnly();
}

void TTercerosForma::PresionarNavegador(const QString&, const QString& boton)
{
    using N = ui::DBNavigator;
    if (boton == QLatin1String("Cancel"))
        DBNavigator()->btnClick(N::Cancel);
    else if (boton == QLatin1String("Refresh"))
        DBNavigator()->btnClick(N::Refresh);
    else if (boton == QLatin1String("Insert"))
        DBNavigator()->btnClick(N::Insert);
}

} // namespace masters
