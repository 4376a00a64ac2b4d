// Prices of the sales invoice form's lines that come from the customer's price list, from the
// remission the line is delivered from, and from the general discount; and the keys of the
// exchange-rate field.
#include "sales/ui/U_Ventas.h"

#include "sales/U_DatosF.h"
#include "sales/U_VentasEntrada.h"
#include "sales/U_VentasPrecios.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "ui/DBNavigator.h"
#include "ui/DataGrid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

namespace sales {

void TVentas::PrecioListaCliente()
{
    db::DataSet& l = DatosF().TDVentas;
    if (!bandera(QStringLiteral("GLISTAPRECIOS")) || !lineaEditando())
        return;
    const ventas::ArticuloVenta a = ventas::BuscarArticuloVenta(Texto(QStringLiteral("EdArticulo")));
    if (!a.encontrado)
        return;
    const std::optional<double> precio =
        ventas::PrecioListaCliente(DatosF().TVentas.field(QStringLiteral("CLIENTE")).asInt64(), a.matid,
                                   ItemElegido(QStringLiteral("cmbTipund")) == 1);
    if (precio)
        l.field(QStringLiteral("PRECIOLISTA")).setValue(*precio);
}

void TVentas::GuardaPrecioRemision()
{
    db::DataSet& l = DatosF().TDVentas;
    const QString remision = Texto(QStringLiteral("Ednrorem")).trimmed();
    if (!bandera(QStringLiteral("GAEXCENTO")) || remision.isEmpty() || !lineaEditando())
        return;
    const ventas::ArticuloVenta a = ventas::BuscarArticuloVenta(Texto(QStringLiteral("EdArticulo")));
    long long enlazada = 0;
    if (l.state() == db::DataSetState::Edit) {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT REMISIONID FROM DEKARDEXSELF WHERE DEKARDEXID = :D"));
        q.setParam(QStringLiteral("D"), l.field(QStringLiteral("DEKARDEXID")).asInt64());
        q.open();
        if (!q.eof())
            enlazada = q.field(0).asInt64();
    }
    const double referencia = ventas::PrecioRemision(remision, GlobalC().SucursalActual,
                                                     DatosF().TVentas.field(QStringLiteral("CLIENTE")).asInt64(), a.matid,
                                                     enlazada);
    const double precio = l.field(QStringLiteral("PRECIOLISTA")).asFloat();
    // A change of price against the remission is carried as surcharge.
    if (precio != referencia) {
        l.field(QStringLiteral("PRECIOEXCENTO")).setValue(precio - referencia);
        l.field(QStringLiteral("PRECIOLISTA")).setValue(referencia);
    }
}

void TVentas::DescuentoGeneralLista()
{
    const long long id = kardexid();
    if (id == 0 || editando())
        return;
    const bool recalculado = ventas::DescuentoGeneral(id);
    DBGdDatos()->setFocus();
    TDatosF& d = DatosF();
    const QString clave = QStringLiteral("GMOSTRARDESPA");
    const QString porUsuario = variable(clave + GlobalC().NombreUsuario).trimmed();
    const bool repreciar = (porUsuario.isEmpty() ? variable(clave).trimmed() : porUsuario) == QLatin1String("S");
    if (recalculado && repreciar && d.TDVentas.isActive()) {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT D.DEKARDEXID, M.CODIGO, B.CODIGO, D.TIPUND, D.PORCIVA FROM DEKARDEX D "
                                "JOIN MATERIAL M ON M.MATID = D.MATID LEFT JOIN BODEGA B ON B.BODID = D.BODID "
                                "WHERE D.KARDEXID = :K ORDER BY D.DEKARDEXID"));
        q.setParam(QStringLiteral("K"), id);
        d.TDVentas.refresh();
        for (q.open(); !q.eof(); q.next()) {
            if (!d.TDVentas.locate(QStringLiteral("DEKARDEXID"), q.field(0).asInt64()))
                continue;
            try {
                d.TDVentas.edit();
                ponerEtiqueta("EdArticulo", q.field(1).asString().trimmed());
                ponerEtiqueta("EdBodega", q.field(2).asString().trimmed());
                ElegirItem(QStringLiteral("cmbTipund"), q.field(3).asString().trimmed() == QLatin1String("D") ? 0 : 1);
                ponerEtiqueta("edPorcIva", QString::number(q.field(4).asFloat()));
                CalcularImpuestosLinea();
                d.TDVentas.post();
            } catch (const db::Abort&) {
                if (EnEdicion(d.TDVentas))
                    d.TDVentas.cancel();
            } catch (const db::Error& e) {
                if (EnEdicion(d.TDVentas))
                    d.TDVentas.cancel();
                dialogs::current().error(e.message());
            }
        }
    }
    d.TVentas.refresh();
    d.TVentas.locate(QStringLiteral("KARDEXID"), id);
    MostrarDatosEncabezado();
}

QString TVentas::SiguienteCampoTasa()
{
    if (Visible(QStringLiteral("PanelPP")))
        return QStringLiteral("DBDescuentoPP");
    if (Visible(QStringLiteral("PnIncoterms")))
        return QStringLiteral("EdIncoterms");
    if (Visible(QStringLiteral("pnRetenciones")))
        return QStringLiteral("DBRFte");
    if (bandera(QStringLiteral("GFACTREMPOST")) && hijo(QStringLiteral("chkFactRemPost")))
        return QStringLiteral("chkFactRemPost");
    if (Visible(QStringLiteral("EdArea")))
        return QStringLiteral("EdArea");
    if (bandera(QStringLiteral("GFACCONTRATOS")) && hijo(QStringLiteral("DBContrato")))
        return QStringLiteral("DBContrato");
    return QStringLiteral("Post");
}

bool TVentas::TeclaTasa(QObject* campo, QKeyEvent* k)
{
    if (campo->objectName() != QLatin1String("DBfactorConv1") || !editando())
        return false;
    const int key = k->key();
    if (key == Qt::Key_Escape) {
        DBNavigator()->btnClick(ui::DBNavigator::Cancel);
        return true;
    }
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const QString siguiente = enter ? SiguienteCampoTasa() : QString();
    if (key == Qt::Key_F11 || siguiente == QLatin1String("Post")) {
        if (auto* w = qobject_cast<QWidget*>(campo))
            w->clearFocus();
        DBNavigator()->btnClick(ui::DBNavigator::Post);
        return true;
    }
    if (!enter)
        return false;
    Enfocar(siguiente);
    return true;
}

} // namespace sales
