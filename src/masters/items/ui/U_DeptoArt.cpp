#include "masters/items/ui/U_DeptoArt.h"

#include "masters/datosi/U_DatosI.h"
#include "masters/items/ui/U_CajasCodigo.h"

#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QFormLayout>
#include <QLineEdit>

namespace masters {

DescriptorMaestra TDeptoArt::descriptor()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TDeptoArt");
    d.caption = QStringLiteral("Departamento Del Articulo");
    d.dataSet = &DatosI().TDeptoArt;
    d.tabla = QStringLiteral("DEPTOART");
    d.llave = QStringLiteral("DEPTOARTID");
    d.campoCodigo = QStringLiteral("CODIGO");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")},
                  {QStringLiteral("Descripción"), QStringLiteral("DESCRIP")}};
    d.noEncontrado = QStringLiteral("Departamento no Encontrado!!!");
    d.codigoSistema = QStringLiteral("00");
    // The edit of "00" is refused by the dataset's own rule, with its own text.
    d.sistema = Sistema::NoEliminar;
    d.mensajeSistema = QStringLiteral("Registro de Sistema. No se puede Borrar");
    d.derechoInsertar = QStringLiteral("801");
    d.derechoEditar = QStringLiteral("802");
    d.derechoEliminar = QStringLiteral("804");
    return d;
}

TDeptoArt::TDeptoArt(QWidget* parent) : TMaestraPatron(descriptor(), parent)
{
    ui::forceUpperCase(EdCampo1());
    limitarCaja(EdCampo1(), 8, true);
    auto* nombre = new QLineEdit(this);
    nombre->setObjectName(QStringLiteral("Eddescrip"));
    ui::forceUpperCase(nombre);
    limitarCaja(nombre, 9);
    detalle()->addRow(QStringLiteral("Nombre"), nombre);
    ui::FieldLink::bind(nombre, d_.dataSet, QStringLiteral("DESCRIP"));
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("Eddescrip")});
    iniciar();
}

DescriptorMaestra TMarcaArticulo::descriptor()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TMarcaArticulo");
    d.caption = QStringLiteral("Marca de Artículos");
    d.dataSet = &DatosI().TmarcaArt;
    d.tabla = QStringLiteral("MARCAART");
    d.llave = QStringLiteral("MARCAARTID");
    d.campoCodigo = QStringLiteral("CODIGO");
    d.captionCodigo = QStringLiteral("Código ");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")},
                  {QStringLiteral("Descripción"), QStringLiteral("DESCRIP")}};
    d.buscarContiene = true;
    d.noEncontrado = QStringLiteral("Marca de Artículo no Encontrada!!!");
    d.codigoSistema = QStringLiteral("00");
    d.sistema = Sistema::CodigoBloqueado;
    d.mensajeSistema = QStringLiteral("Registro de Sistema. No se puede Editar ni Borrar");
    d.foco = QStringLiteral("DBdescripcion");
    return d;
}

TMarcaArticulo::TMarcaArticulo(QWidget* parent) : TMaestraPatron(descriptor(), parent)
{
    limitarCaja(EdCampo1(), 10, true);
    auto* descrip = new QLineEdit(this);
    descrip->setObjectName(QStringLiteral("DBdescripcion"));
    ui::forceUpperCase(descrip);
    limitarCaja(descrip, 40);
    detalle()->addRow(QStringLiteral("Descripción"), descrip);
    ui::FieldLink::bind(descrip, d_.dataSet, QStringLiteral("DESCRIP"));
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("DBdescripcion")});
    iniciar();
}

} // namespace masters
