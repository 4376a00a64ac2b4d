#include "masters/ui/U_NotasNIIF.h"

#include "services/U_DatosC.h"
#include "ui/FieldLink.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace masters {

namespace {

DescriptorMaestra descriptorNotas()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TNotasNIIF");
    d.caption = QStringLiteral("Revelaciones - Notas NIIF");
    d.dataSet = &DatosC().TNotasNIIF;
    d.tabla = QStringLiteral("NOTASNIIF");
    d.llave = QStringLiteral("NOTASNIIFID");
    d.campoCodigo = QStringLiteral("NOTASNIIFID");
    d.captionCodigo = QStringLiteral("Id");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")}};
    d.abrirAlCrear = false;
    d.noEncontrado = QStringLiteral("Nota no Encontrada!!!");
    CampoEnlazado c;
    c.control = QStringLiteral("EdConceptoNIIF");
    c.boton = QStringLiteral("BtnTnConceptoNiif");
    c.caption = QStringLiteral("Concepto NIIF");
    c.columna = QStringLiteral("CONCEPTONIIFID");
    c.tabla = QStringLiteral("CONCEPTONIIF");
    c.llave = QStringLiteral("CONCEPTONIIFID");
    c.picker = {QString(), QStringLiteral("CONCEPTONIIF"), QStringLiteral("Conceptos NIIF "),
                {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                {QStringLiteral("Código"), QStringLiteral("Descripción")}};
    c.soloEditando = true;
    d.enlazados = {c};
    return d;
}

} // namespace

TNotasNIIF::TNotasNIIF(QWidget* parent) : TMaestraPatron(descriptorNotas(), parent)
{
    db::DataSet* ds = d_.dataSet;
    EdCampo1()->setReadOnly(true);
    auto* numero = new QLineEdit(this);
    numero->setObjectName(QStringLiteral("DbCODIGO"));
    numero->setMaxLength(20);
    detalle()->addRow(QStringLiteral("Nota Número"), numero);
    ui::FieldLink::bind(numero, ds, QStringLiteral("CODIGO"));
    crearEnlazados();
    auto* observ = new QLineEdit(this);
    observ->setObjectName(QStringLiteral("DbOBSERV"));
    observ->setMaxLength(80);
    detalle()->addRow(QStringLiteral("Observación"), observ);
    ui::FieldLink::bind(observ, ds, QStringLiteral("OBSERV"));
    auto* contenido = new QPlainTextEdit(this);
    contenido->setObjectName(QStringLiteral("DbCONTENIDO"));
    detalle()->addRow(QStringLiteral("Contenido"), contenido);
    ui::FieldLink::bind(contenido, ds, QStringLiteral("CONTENIDO"));
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("DbCODIGO"), QStringLiteral("EdConceptoNIIF"),
                  QStringLiteral("DbOBSERV"), QStringLiteral("DbCONTENIDO")});
    abrirConsulta(QStringLiteral("SELECT * FROM notasniif order by codigo"));
    iniciar();
    DBGdDatos()->setColumns({{QStringLiteral("CODIGO"), QStringLiteral("Código")},
                             {QStringLiteral("OBSERV"), QStringLiteral("Observación"), 250}});
}

void TNotasNIIF::FormShow()
{
    TMaestraPatron::FormShow();
    Act_Lookup();
}

void TNotasNIIF::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    if (b == ui::DBNavigator::Insert) {
        for (const char* n : {"DbCODIGO", "DbOBSERV"})
            if (auto* e = findChild<QLineEdit*>(QLatin1String(n)))
                e->clear();
        if (auto* m = findChild<QPlainTextEdit*>(QStringLiteral("DbCONTENIDO")))
            m->clear();
        return;
    }
    if (b != ui::DBNavigator::Edit && !vistaGrid())
        Act_Lookup();
}

bool TNotasNIIF::teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers mods)
{
    // Enter in the content is a line break.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && w->objectName() == QLatin1String("DbCONTENIDO"))
        return false;
    return TMaestraPatron::teclaDetalle(w, key, mods);
}

} // namespace masters
