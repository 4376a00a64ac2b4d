#include "masters/ui/U_Piensa.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "ui/FieldLink.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace masters {

namespace {

const QString kFormaPiensa = QStringLiteral("TPiensa");

[[noreturn]] void rechazarPiensa(const QString& control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(kFormaPiensa, control);
    throw db::Abort();
}

DescriptorMaestra descriptorPiensa(db::DataSet* ds)
{
    DescriptorMaestra d;
    d.clase = kFormaPiensa;
    d.caption = QStringLiteral("Pensamientos");
    d.dataSet = ds;
    d.tabla = QStringLiteral("PIENSA");
    d.llave = QStringLiteral("CODPEN");
    d.campoCodigo = QStringLiteral("CODPEN");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODPEN")}, {QStringLiteral("Autor"), QStringLiteral("AUTOR")}};
    return d;
}

} // namespace

DatosPiensa::DatosPiensa() : TPiensa(&DatosC().BDAdmin)
{
    TPiensa.setUpdateTable(QStringLiteral("PIENSA"));
    patron::Descriptor d;
    d.forma = kFormaPiensa;
    d.controlCodigo = QStringLiteral("EdAutor");
    // Posted through the dataset and applied after the post; nothing goes to the audit log.
    d.insercion = patron::Insercion::EnCache;
    d.trasGrabar = patron::TrasGrabar::Estandar;
    d.confirmarEliminar = QStringLiteral("Eliminar Pensamiento");
    d.trasEliminar = patron::TrasEliminar::UnErrorSinExaminar;
    d.verificarGrabar = [](db::DataSet& ds) {
        if (ds.field(QStringLiteral("AUTOR")).asString().trimmed().isEmpty())
            rechazarPiensa(QStringLiteral("EdAutor"), QStringLiteral("Debe asignar un Autor al pensamiento"));
        if (ds.field(QStringLiteral("DESPEN")).asString().trimmed().isEmpty())
            rechazarPiensa(QStringLiteral("EdDescripcion"), QStringLiteral("Debe Describir el pensamiento"));
    };
    patron::Enlazar(TPiensa, d);
}

TPiensaForma::TPiensaForma(QWidget* parent) : DatosPiensa(), TMaestraPatron(descriptorPiensa(&TPiensa), parent)
{
    // The code is given, never typed.
    EdCampo1()->setReadOnly(true);
    EdCampo1()->setFocusPolicy(Qt::NoFocus);
    auto* autor = new QLineEdit(this);
    autor->setObjectName(QStringLiteral("EdAutor"));
    autor->setMaxLength(40);
    ui::FieldLink::bind(autor, &TPiensa, QStringLiteral("AUTOR"));
    detalle()->addRow(QStringLiteral("Autor"), autor);
    auto* texto = new QPlainTextEdit(this);
    texto->setObjectName(QStringLiteral("EdDescripcion"));
    ui::FieldLink::bind(texto, &TPiensa, QStringLiteral("DESPEN"));
    detalle()->addRow(QStringLiteral("Descripción"), texto);
    ordenEntrada({QStringLiteral("EdAutor"), QStringLiteral("EdDescripcion")});
    iniciar();
    if (db::DataField* f = TPiensa.findField(QStringLiteral("CODPEN")))
        f->setKey(true);
    DBGdDatos()->setColumns({{QStringLiteral("CODPEN"), QStringLiteral("Código")}, {QStringLiteral("AUTOR"), QStringLiteral("Autor"), 300}});
}

void TPiensaForma::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed();
    if (texto.isEmpty() || texto == QLatin1String("*")) {
        TMaestraPatron::bbtnBuscarClick();
        return;
    }
    // Thoughts whose search field begins with the text.
    const QString anterior = TPiensa.commandText();
    const QString filtroAnterior = filtro_;
    abrirConsulta(QStringLiteral("SELECT * FROM PIENSA WHERE ") + campo_ + QStringLiteral(" LIKE :TEXTO ORDER BY ") + campo_,
                  {{QStringLiteral("TEXTO"), texto + QLatin1Char('%')}});
    filtro_ = campo_ + QLatin1Char('=') + texto;
    if (TPiensa.isEmpty()) {
        dialogs::current().warning(QStringLiteral("Dato no Encontrado!!!"));
        abrirConsulta(anterior.contains(QLatin1String(":TEXTO")) ? QStringLiteral("SELECT * FROM PIENSA ORDER BY CODPEN")
                                                                 : anterior);
        filtro_ = filtroAnterior;
    }
    if (db::DataField* f = TPiensa.findField(QStringLiteral("CODPEN")))
        f->setKey(true);
    if (vistaGrid() && !filtro_.isEmpty())
        lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + filtro_);
    app::TfrmMaestra::bbtnBuscarClick();
}

void TPiensaForma::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    using N = ui::DBNavigator;
    if (b == N::Insert) {
        db::Query q(&DatosC().BDAdmin);
        q.setSql(QStringLiteral("SELECT MAX(CODPEN) FROM PIENSA"));
        q.open();
        const int siguiente = q.eof() ? 1 : q.field(0).asString().trimmed().toInt() + 1;
        TPiensa.field(QStringLiteral("CODPEN")).setValue(QStringLiteral("%1").arg(siguiente, 6, 10, QLatin1Char('0')));
    }
    if (b == N::Insert || b == N::Edit)
        if (auto* autor = findChild<QWidget*>(QStringLiteral("EdAutor")))
            enfocarControl(autor);
}

} // namespace masters
