#include "masters/items/ui/U_LineasArt.h"

#include "masters/datosi/U_DatosI.h"
#include "masters/items/ui/U_CajasCodigo.h"
#include "services/U_GlobalC.h"

#include "dialogs/Dialogs.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace masters {

DescriptorMaestra TLineaMat::descriptor()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TLineaMat");
    d.caption = QStringLiteral("Líneas de Artículos");
    d.dataSet = &DatosI().TLineaMat;
    d.tabla = QStringLiteral("LINEAMAT");
    d.llave = QStringLiteral("LINEAMATID");
    d.campoCodigo = QStringLiteral("CODIGO");
    d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")},
                  {QStringLiteral("Descripción"), QStringLiteral("DESCRIP")}};
    d.noEncontrado = QStringLiteral("Línea de Artículo no Encontrada!!!");
    // Edit locks the code of "00"; delete protects "00." (see DBNavigatorBeforeAction).
    d.codigoSistema = QStringLiteral("00");
    d.sistema = Sistema::CodigoBloqueado;
    d.mensajeSistema = QStringLiteral("Registro de Sistema. No se puede Borrar");
    d.derechoInsertar = QStringLiteral("AX1");
    d.derechoEditar = QStringLiteral("AX2");
    d.derechoEliminar = QStringLiteral("AX4");
    d.foco = QStringLiteral("DBDescripcion");
    return d;
}

TLineaMat::TLineaMat(QWidget* parent) : TMaestraPatron(descriptor(), parent)
{
    db::DataSet* ds = d_.dataSet;
    ui::forceUpperCase(EdCampo1());
    limitarCaja(EdCampo1(), 6, true);
    auto* descrip = new QLineEdit(this);
    descrip->setObjectName(QStringLiteral("DBDescripcion"));
    ui::forceUpperCase(descrip);
    limitarCaja(descrip, 40);
    detalle()->addRow(QStringLiteral("Descripción"), descrip);
    ui::FieldLink::bind(descrip, ds, QStringLiteral("DESCRIP"));

    // The thirty percentage edits come from one table: DB1..DB25 collections (range by row, price
    // list by column), DB26..DB30 sales; they share the key chain of the pattern.
    QStringList orden{QStringLiteral("EdCampo1"), QStringLiteral("DBDescripcion")};
    auto* cobros = new QGroupBox(QStringLiteral("Comisiones por Cobros"), this);
    auto* rejilla = new QGridLayout(cobros);
    for (int lista = 1; lista <= 5; ++lista)
        rejilla->addWidget(new QLabel(QStringLiteral("Lista %1").arg(lista), cobros), 0, lista);
    auto* ventas = new QGroupBox(QStringLiteral("Comisión por Ventas"), this);
    auto* filaVentas = new QGridLayout(ventas);
    for (int n = 1; n <= 30; ++n) {
        const bool cobro = n <= 25;
        auto* e = new QLineEdit(cobro ? cobros : ventas);
        e->setObjectName(n == 2 ? QStringLiteral("db2") : QStringLiteral("DB%1").arg(n));
        limitarCaja(e, cobro ? 5 : 9);
        const int rango = (n - 1) / 5 + 1, lista = (n - 1) % 5 + 1;
        const QString campo = cobro ? QStringLiteral("CCP%1R%2").arg(lista).arg(rango) : QStringLiteral("CVP%1").arg(n - 25);
        ui::FieldLink::bind(e, ds, campo);
        if (cobro)
            rejilla->addWidget(e, rango, lista);
        else
            filaVentas->addWidget(e, 0, n - 26);
        orden << e->objectName();
    }
    for (int r = 0; r < 5; ++r) {
        rangos_[r] = new QLabel(QStringLiteral("Rango %1").arg(r + 1), cobros);
        rangos_[r]->setObjectName(QStringLiteral("edrango%1").arg(r + 1));
        rejilla->addWidget(rangos_[r], r + 1, 0);
    }
    detalle()->addRow(cobros);
    detalle()->addRow(ventas);
    ordenEntrada(orden);
    iniciar();
}

QString TLineaMat::textoRango(int rango)
{
    static const char* const kDias[] = {"0", "30", "60", "90", "120"};
    const QString v = GlobalC().LeerVariable(QStringLiteral("GCarComLineaRan%1").arg(rango)).trimmed();
    return (v.isEmpty() ? QLatin1String(kDias[rango - 1]) : v) + QStringLiteral(" dias");
}

void TLineaMat::FormShow()
{
    TMaestraPatron::FormShow();
    for (int r = 0; r < 5; ++r)
        rangos_[r]->setText(textoRango(r + 1));
}

bool TLineaMat::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    if (b != ui::DBNavigator::Delete)
        return TMaestraPatron::DBNavigatorBeforeAction(b);
    if (EdCampo1()->text().trimmed() == QLatin1String("00.")) {
        dialogs::current().information(d_.mensajeSistema);
        return false;
    }
    // The line "00" itself is not protected from delete; the rights still are.
    const Sistema s = d_.sistema;
    d_.sistema = Sistema::Ninguno;
    const bool ok = TMaestraPatron::DBNavigatorBeforeAction(b);
    d_.sistema = s;
    return ok;
}

} // namespace masters
