#include "masters/ui/U_Vehiculos.h"

#include "masters/datosi/U_DatosI.h"
#include "masters/datosi/U_DatosI_Familiares.h"
#include "services/U_GlobalC.h"

#include "dialogs/Dialogs.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace masters {

namespace {

CampoEnlazado campoVehiculo(const char* control, const char* boton, const char* etiqueta, const char* caption, const char* columna,
                            const char* tabla, const char* llave, const char* codigo, const char* nombre, const char* clase)
{
    CampoEnlazado c = CampoDeTabla(control, boton, etiqueta, caption, columna, tabla, llave, codigo, nombre, clase, caption);
    c.soloEditando = true;
    return c;
}

DescriptorMaestra descriptorVehiculos()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TvehiculosF");
    d.caption = QStringLiteral("Vehiculos");
    d.dataSet = &DatosI().TVehiculo;
    d.tabla = QStringLiteral("VEHICULO");
    d.llave = QStringLiteral("VEHICULOID");
    d.campoCodigo = QStringLiteral("VEHICULOID");
    d.busqueda = {{QStringLiteral("Placa"), QStringLiteral("PLACA")},
                  {QStringLiteral("Placa Trail"), QStringLiteral("PLACATRAIL")},
                  {QStringLiteral("Marca"), QStringLiteral("desmarca")},
                  {QStringLiteral("Linea"), QStringLiteral("deslinea")}};
    d.noEncontrado = QStringLiteral("Vehiculo no Encontrado!!!");
    d.consultaInicial = QString::fromLatin1(kConsultaVehiculos) + QStringLiteral(" ORDER BY V.PLACA");
    d.derechoInsertar = QStringLiteral("401");
    d.derechoEditar = QStringLiteral("402");
    d.derechoEliminar = QStringLiteral("404");
    d.enlazados = {campoVehiculo("edlinea", "btnlinea", "lblinea", "Linea", "LINEAID", "LINEA", "LINEAID", "CODLINEA", "DESLINEA", "TlineasF"),
                   campoVehiculo("edcolor", "btncolor", "lbcolor", "Color", "COLORID", "COLOR", "COLORID", "CODCOLOR", "DESCOLOR", "TColoresFac"),
                   campoVehiculo("edempresa", "Btnempresa", "Lbempresa", "Empresa", "CODEMPRESA", "TERCEROS", "TERID", "NIT", "NOMBRE", "TTerceros"),
                   campoVehiculo("edpropietario", "btnpropietario", "Lbpropietario", "Propietario", "PROPIETARIO", "TERCEROS", "TERID", "NIT", "NOMBRE", "TTerceros"),
                   campoVehiculo("edtenedor", "btntenedor", "Lbtenedor", "Tenedor", "TENEDOR", "TERCEROS", "TERID", "NIT", "NOMBRE", "TTerceros"),
                   campoVehiculo("edconductor", "btnconductor", "Lbconductor", "Conductor", "CONDUCTOR", "TERCEROS", "TERID", "NIT", "NOMBRE", "TTerceros")};
    return d;
}

} // namespace

TvehiculosF::TvehiculosF(QWidget* parent) : TMaestraPatron(descriptorVehiculos(), parent)
{
    db::DataSet* ds = d_.dataSet;
    QFormLayout* f = detalle();
    EdCampo1()->setVisible(false);
    if (QWidget* l = f->labelForField(EdCampo1()))
        l->setVisible(false);
    auto caja = [&](QFormLayout* destino, const QString& caption, const char* nombre, const char* campo, int largo) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nombre));
        e->setMaxLength(largo);
        ui::forceUpperCase(e);
        ui::FieldLink::bind(e, ds, QLatin1String(campo));
        destino->addRow(caption, e);
        return e;
    };
    caja(f, QStringLiteral("&Placa "), "DBPlaca", "PLACA", 7);
    caja(f, QStringLiteral("Placa  Trail"), "DBPlacaTrail", "PLACATRAIL", 10);
    paginas_ = new QTabWidget(this);
    paginas_->setObjectName(QStringLiteral("paginadatos"));
    auto* p0 = new QWidget(paginas_);
    auto* f0 = new QFormLayout(p0);
    auto* p1 = new QWidget(paginas_);
    auto* f1 = new QFormLayout(p1);
    paginas_->addTab(p0, QStringLiteral("  &Características  "));
    paginas_->addTab(p1, QStringLiteral("  &Generales  "));
    f->addRow(paginas_);
    caja(f0, QStringLiteral("Modelo"), "DBmodelo", "MODELO", 4);
    const QList<CampoEnlazado> enl = d_.enlazados;
    filaCampo(f0, enl[0].caption, enl[0]);
    filaCampo(f0, enl[1].caption, enl[1]);
    auto* marca = new QLabel(this);
    marca->setObjectName(QStringLiteral("lbmarca"));
    f0->addRow(QStringLiteral("Marca"), marca);
    for (int i = 2; i < 6; ++i)
        filaCampo(f1, enl[i].caption, enl[i]);
    for (const char* c : {"edlinea", "edcolor", "edempresa", "edpropietario", "edtenedor", "edconductor"})
        ui::forceUpperCase(findChild<QLineEdit*>(QLatin1String(c)));
    connect(findChild<QLineEdit*>(QStringLiteral("edlinea")), &QLineEdit::editingFinished, this, [this, marca] {
        const QString c = findChild<QLineEdit*>(QStringLiteral("edlinea"))->text().trimmed();
        const QString marcaId = c.isEmpty() ? QString()
                                            : GlobalC().ConsultarCampo(c, QStringLiteral("LINEA"), QStringLiteral("MARCAID"),
                                                                       QStringLiteral("CODLINEA"));
        marca->setText(marcaId.isEmpty() ? QString()
                                         : GlobalC().ConsultarCampo(marcaId, QStringLiteral("MARCA"), QStringLiteral("DESMARCA"),
                                                                    QStringLiteral("MARCAID")));
    });
    ordenEntrada({QStringLiteral("DBPlaca"), QStringLiteral("DBPlacaTrail"), QStringLiteral("edlinea"), QStringLiteral("DBmodelo"),
                  QStringLiteral("edcolor"), QStringLiteral("edempresa"), QStringLiteral("edpropietario"),
                  QStringLiteral("edtenedor"), QStringLiteral("edconductor")});
    iniciar();
    DBGdDatos()->setColumns({{QStringLiteral("PLACA"), QStringLiteral("Placa"), 80},
                             {QStringLiteral("PLACATRAIL"), QStringLiteral("Placa Trail"), 80},
                             {QStringLiteral("desmarca"), QStringLiteral("Marca"), 160},
                             {QStringLiteral("MODELO"), QStringLiteral("Modelo"), 60},
                             {QStringLiteral("deslinea"), QStringLiteral("Linea"), 160},
                             {QStringLiteral("descolor"), QStringLiteral("Color"), 120}});
}

void TvehiculosF::Act_VehLookup()
{
    TMaestraPatron::Actualizalockup();
    auto* marca = findChild<QLabel*>(QStringLiteral("lbmarca"));
    db::DataSet* ds = d_.dataSet;
    marca->setText(ds->isActive() && !ds->isEmpty() && ds->state() != db::DataSetState::Insert
                       ? ds->field(QStringLiteral("desmarca")).asString()
                       : QString());
}

void TvehiculosF::actualizarRutina(const QString& rutina)
{
    if (rutina == QLatin1String("Act_VehLookup"))
        Act_VehLookup();
    else
        TMaestraPatron::actualizarRutina(rutina);
}

void TvehiculosF::MostrarPagina(const QString& pagina)
{
    bool ok = false;
    const int i = pagina.toInt(&ok);
    if (ok && i >= 0 && i < paginas_->count())
        paginas_->setCurrentIndex(i);
    else
        TMaestraPatron::MostrarPagina(pagina);
}

void TvehiculosF::PonerTexto(const QString& control, const QString& texto)
{
    if (auto* e = findChild<QLineEdit*>(control))
        e->setText(texto);
}

bool TvehiculosF::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    db::DataSet* ds = d_.dataSet;
    if (b == ui::DBNavigator::Delete && ds->isActive() && !ds->isEmpty() &&
        ds->field(QStringLiteral("PLACA")).asString().trimmed() == QLatin1String("00")) {
        dialogs::current().information(QStringLiteral("Registro de Sistema. No se puede Editar ni Borrar"));
        return false;
    }
    return TMaestraPatron::DBNavigatorBeforeAction(b);
}

void TvehiculosF::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    db::DataSet* ds = d_.dataSet;
    auto* placa = findChild<QLineEdit*>(QStringLiteral("DBPlaca"));
    using N = ui::DBNavigator;
    if (b == N::Insert && ds->state() == db::DataSetState::Insert) {
        for (const char* c : {"edlinea", "edcolor", "edempresa", "edpropietario", "edtenedor", "edconductor"})
            findChild<QLineEdit*>(QLatin1String(c))->setText(QStringLiteral("00"));
        for (const char* c : {"lblinea", "lbcolor", "lbmarca", "Lbempresa", "Lbpropietario", "Lbtenedor", "Lbconductor"})
            findChild<QLabel*>(QLatin1String(c))->clear();
        paginas_->setCurrentIndex(0);
        placa->setFocus();
        return;
    }
    if (b == N::Edit && ds->state() == db::DataSetState::Edit) {
        paginas_->setCurrentIndex(0);
        const bool sistema = ds->field(QStringLiteral("PLACA")).asString().trimmed() == QLatin1String("00");
        placa->setReadOnly(sistema);
        (sistema ? findChild<QLineEdit*>(QStringLiteral("DBPlacaTrail")) : placa)->setFocus();
        return;
    }
    placa->setReadOnly(false);
    Act_VehLookup();
}

void TvehiculosF::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed().toUpper();
    // The search field's column in the list statement.
    static const QHash<QString, QString> columnas{{QStringLiteral("PLACA"), QStringLiteral("V.PLACA")},
                                                  {QStringLiteral("PLACATRAIL"), QStringLiteral("V.PLACATRAIL")},
                                                  {QStringLiteral("desmarca"), QStringLiteral("M.DESMARCA")},
                                                  {QStringLiteral("deslinea"), QStringLiteral("L.DESLINEA")}};
    if (!texto.isEmpty() && columnas.contains(campo_)) {
        const QString columna = columnas.value(campo_);
        const QString anterior = filtro_;
        filtro_ = campo_ + QStringLiteral("=") + texto;
        QString sql = QString::fromLatin1(kConsultaVehiculos);
        QList<QPair<QString, QVariant>> params;
        if (texto != QLatin1String("*")) {
            sql += QStringLiteral(" AND ") + columna + QStringLiteral(" CONTAINING :T");
            params.append({QStringLiteral("T"), texto});
        }
        abrirConsulta(sql + QStringLiteral(" ORDER BY ") + columna, params);
        cerrarBusqueda(anterior, [this] { abrirConsulta(d_.consultaInicial); });
    }
    app::TfrmMaestra::bbtnBuscarClick();
    Act_VehLookup();
}

void TvehiculosF::btnExportaClick()
{
    db::DataSet* ds = d_.dataSet;
    if (ds->isActive() && !ds->isEmpty())
        GlobalC().CodigoSeleccionado = ds->field(QStringLiteral("PLACA")).asString().trimmed();
    close();
}

} // namespace masters
