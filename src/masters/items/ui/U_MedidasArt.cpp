#include "masters/items/ui/U_MedidasArt.h"

#include "masters/datosi/U_DatosI.h"
#include "masters/lotes/U_Lotes.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace masters {

namespace {

using TipoMedidas = EditPequena::Tipo;

EditPequena lineaMedidas(const char* nombre, const char* caption, const char* campo, int largo, bool mayusculas)
{
    EditPequena e;
    e.nombre = QLatin1String(nombre);
    e.caption = QString::fromUtf8(caption);
    e.campo = QLatin1String(campo);
    e.largo = largo;
    e.mayusculas = mayusculas;
    return e;
}

// The code boxes of the subheadings and measures swallow the apostrophe, the double quote, the
// comma and the letter Ñ.
void codigoSinEnie(QLineEdit* e, int largo)
{
    e->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[^'\",Ññ]{0,%1}$").arg(largo)), e));
}

} // namespace

// ------------------------------------------------------------------ tariff subheadings

PequenaMaestra TConCertProv::descripcion()
{
    PequenaMaestra p;
    DescriptorMaestra& d = p.d;
    d.clase = QStringLiteral("TConCertProv");
    d.caption = QStringLiteral("Subpartida Arancelaria");
    d.dataSet = &DatosI().TCodCP;
    d.tabla = QStringLiteral("CODCP");
    d.llave = QStringLiteral("CODCPID");
    d.campoCodigo = QStringLiteral("CODIGO");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")}, {QStringLiteral("Descripción"), QStringLiteral("NOMBRE")}};
    d.codigoSistema = QStringLiteral("00");
    d.sistema = Sistema::CodigoBloqueado;
    d.mensajeSistema = QStringLiteral("Registro del Sistema. No se puede Borrar");
    d.derechoInsertar = QStringLiteral("E25");
    d.derechoEditar = QStringLiteral("E26");
    d.derechoEliminar = QStringLiteral("E28");
    d.foco = QStringLiteral("DBdescripcion");
    p.largoCodigo = 30;
    EditPequena tipo;
    tipo.nombre = QStringLiteral("DBTipoMerc");
    tipo.caption = QStringLiteral("Tipo");
    tipo.campo = QStringLiteral("TIPOPROD");
    tipo.tipo = TipoMedidas::Lista;
    tipo.entradas = {QStringLiteral("Mercancia"), QStringLiteral("Servicio")};
    p.edits = {lineaMedidas("DBdescripcion", "Descripción", "NOMBRE", 10, true),
               lineaMedidas("DBSubAran", "Subpartida", "SUBP", 10, true),
               tipo,
               lineaMedidas("DBUnidad", "Unidad", "UNIDAD", 10, true),
               lineaMedidas("DBIva", "% Iva", "PORCIVA", 10, false),
               lineaMedidas("DBRetFte", "% Ret. Fte.", "PORCRETFTE", 10, false)};
    p.columnas = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 100},
                  {QStringLiteral("NOMBRE"), QStringLiteral("Descripción"), 200},
                  {QStringLiteral("SUBP"), QStringLiteral("Subpartida"), 120},
                  {QStringLiteral("TIPOPROD"), QStringLiteral("Tipo"), 100}};
    return p;
}

TConCertProv::TConCertProv(QWidget* parent) : TMaestraPequena(descripcion(), parent)
{
    codigoSinEnie(EdCampo1(), 30);
}

void TConCertProv::bbtnBuscarClick()
{
    // A description is found anywhere in the text; a code only from its start.
    d_.buscarContiene = campo_ == QLatin1String("NOMBRE");
    TMaestraPequena::bbtnBuscarClick();
}

void TConCertProv::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPequena::DBNavigatorClick(b);
    if (b == ui::DBNavigator::Insert && editando())
        d_.dataSet->field(QStringLiteral("TIPOPROD")).setValue(QStringLiteral("Mercancia"));
}

// ------------------------------------------------------------------ measures

PequenaMaestra TMedidas::descripcion()
{
    PequenaMaestra p;
    DescriptorMaestra& d = p.d;
    d.clase = QStringLiteral("TMedidas");
    d.caption = QStringLiteral("Medidas");
    d.dataSet = &DatosI().TMedida;
    d.tabla = QStringLiteral("MEDIDA");
    d.llave = QStringLiteral("MEDIDAID");
    d.campoCodigo = QStringLiteral("CODMEDIDA");
    d.captionCodigo = QStringLiteral("Medida");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODMEDIDA")}, {QStringLiteral("Descripción"), QString()}};
    d.codigoSistema = QStringLiteral("00");
    d.sistema = Sistema::CodigoBloqueado;
    d.mensajeSistema = QStringLiteral("Registro de Sistema. No se puede Editar ni Borrar");
    d.derechoInsertar = QStringLiteral("341");
    d.derechoEditar = QStringLiteral("342");
    d.derechoEliminar = QStringLiteral("344");
    p.largoCodigo = 50;
    p.codigoMayusculas = true;
    p.columnas = {{QStringLiteral("CODMEDIDA"), QStringLiteral("Medida"), 300}};
    return p;
}

TMedidas::TMedidas(QWidget* parent) : TMaestraPequena(descripcion(), parent)
{
    codigoSinEnie(EdCampo1(), 50);
}

void TMedidas::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPequena::DBNavigatorClick(b);
    // While stock is kept by size and colour the measure of every item stays as it is.
    if (b == ui::DBNavigator::Edit && lotes::Bandera(QStringLiteral("GLOTETALLACOLOR")))
        EdCampo1()->setReadOnly(true);
}

// ------------------------------------------------------------------ item observations

PequenaMaestra TObsxArt::descripcion()
{
    PequenaMaestra p;
    DescriptorMaestra& d = p.d;
    d.clase = QStringLiteral("TObsxArt");
    d.caption = QStringLiteral("Observaciones por Artículo");
    d.dataSet = &DatosI().TObsArt;
    d.tabla = QStringLiteral("OBSART");
    d.llave = QStringLiteral("OBSARTID");
    d.campoCodigo = QStringLiteral("CODIGO");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")}, {QStringLiteral("Observaciones"), QStringLiteral("OBSERV")}};
    d.filtroMayusculas = true;
    d.noEncontrado = QStringLiteral("Observación de Artículo no Encontrada!!!");
    p.largoCodigo = 3;
    p.codigoMayusculas = true;
    EditPequena memo;
    memo.nombre = QStringLiteral("DBObserv");
    memo.caption = QStringLiteral("Observaciones");
    memo.campo = QStringLiteral("OBSERV");
    memo.tipo = TipoMedidas::Memo;
    p.edits = {memo};
    p.columnas = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 70}, {QStringLiteral("OBSERV"), QStringLiteral("Observaciones"), 450}};
    return p;
}

TObsxArt::TObsxArt(QWidget* parent) : TMaestraPequena(descripcion(), parent) {}

void TObsxArt::btnListaClick()
{
    TMaestraPequena::btnListaClick();
    if (vistaGrid() && !filtro_.trimmed().isEmpty())
        lbltitulo()->setText(QStringLiteral("Modo Filtrado ") + filtro_);
}

void TObsxArt::btnExportaClick()
{
    db::DataSet* ds = d_.dataSet;
    if (ds && ds->isActive() && !ds->isEmpty())
        GlobalC().CodigoSeleccionado = ds->field(QStringLiteral("OBSERV")).asString();
    close();
}

} // namespace masters
