#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Patrones.h"

#include "sales/U_DatosFAux.h"
#include "sales/U_DatosF_Combos.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <memory>
#include <stdexcept>

namespace {
std::unique_ptr<TDatosF> gDatosF;
}

TDatosF& DatosF()
{
    if (!gDatosF)
        throw std::logic_error("TDatosF no creado");
    return *gDatosF;
}

bool hasDatosF()
{
    return bool(gDatosF);
}

namespace sales {

void crearDatosF()
{
    gDatosF = std::make_unique<TDatosF>();
    gDatosF->DataModuleCreate();
}

void destruirDatosF()
{
    gDatosF.reset();
}

} // namespace sales

TDatosF::TDatosF() = default;

TDatosF::~TDatosF() = default;

void TDatosF::DataModuleCreate()
{
    db::Database* bd = &DatosC().BDActual;
    for (db::DataSet* ds :
         {&TTerceros, &TMaterial, &TGrupMat, &TGCMat, &TNotasInv, &TDNotasInv, &TRemSalida, &TDRemSalida, &TExisBod,
          &TTotalesMes, &TTotalesMesSuc, &TVentas, &TDVentas, &TDVentasFP, &TDVentasDto, &TKardexCom, &TCompras,
          &TDCompras, &TDComprasFP, &TDComprasDto, &TPedCompras, &TDPedCompras, &TDevCompras, &TDDevCompras,
          &TDDevComprasDto, &TRemEntrada, &TDRemEntrada, &TDevVentas, &TDDevVentas, &TDDevVentasFP, &TDDevVentasDto,
          &TFacAuto, &TPedVentas, &TDPedVentas, &TCotizacion, &TDCotizacion, &TTrasla, &TDeTrasla, &TVtaRapida,
          &TDVtaRapida, &TFormaPago, &TDeFPTasa, &TInvFisico, &TDInvFisico, &TDeMatBarra, &TDeMatProv, &TConsumos,
          &TDConsumos, &TEntAlma, &TDEntAlma, &TDeSucTer, &TCiudane, &TComboMat, &TPresuCombo, &TPuntos, &TCajaMenor,
          &TDVtaTouch, &TInmo, &TConinm, &TTipoinm, &TFotoinm, &TEstadoInm, &THistoEstadoInm, &TFacAutoIn, &TRecInm,
          &TCotizaCompra, &TDCotizaCompra, &TImporte, &TDekardexCP, &TEmpresaGPS})
        ds->setDatabase(bd);
    // The comparative stock of the previous year reads the second company connection.
    TExisBodAnt.setDatabase(&DatosC().BDAnterior);
    const QString existencias = QStringLiteral(
        "select existenc as valor,salmaterial.bodid,codigo,nombre from salmaterial,bodega Where matid=:Codigo and "
        "sucid=:sucursal and salmaterial.Bodid=Bodega.Bodid and existenc>0");
    TExisBod.setCommandText(existencias);
    TExisBodAnt.setCommandText(existencias);
    TRecInm.setCommandText(QStringLiteral("RECINM"));

    enlazarVentas();
    enlazarFormaPago();
    enlazarDocumentoFP();
    enlazarDevVentas();
    enlazarCompras();
    enlazarInmuebles();
    enlazarSucTer();
    enlazarTerceros();
    enlazarCiudades();
    enlazarImporte();
    enlazarArticulos();
    enlazarNotasInv();
    enlazarTraslados();
    enlazarConsumos();
    enlazarInvFisico();
    enlazarCajaMenor();
    enlazarContratos();
    sales::combos::EnlazarCombos(*this);
    enlazarCodBarras();
    enlazarVentaRapida();
    enlazarVtaTouch();
    enlazarDocumentosVenta();
    enlazarFacAuto();
    enlazarDevCompras();
    enlazarEntAlma();
    enlazarDescuentos();
    enlazarPedCompras();
    enlazarRemEntrada();
    enlazarRemEntradaLineas();
}

void TDatosF::EjecutarRegla(const QString& nombre, db::DataSet& ds)
{
    const auto regla = ReglasGrabacion.value(nombre);
    if (!regla) {
        // The rule lives with the document save rules; without it nothing is saved.
        dialogs::current().warning(QStringLiteral("La regla de grabación %1 no está disponible. No se grabó el registro.")
                                       .arg(nombre));
        throw db::Abort();
    }
    regla(ds);
}

void TDatosF::CalcularTotKdx(const QString& kardexid, const QString& codcomp, double retfte, double retiva,
                             double retica, double retcree)
{
    TDatosFAux::CalcularTotalesKdx(kardexid, codcomp, retfte, retiva, retica, retcree);
}

bool TDatosF::EliminarArt(const QString& dekardexid)
{
    db::Database& bd = DatosC().BDActual;
    try {
        db::TransactionGuard tx(bd, GlobalC().TD1);
        db::Query q(&bd);
        q.setSql(QStringLiteral("DELETE FROM DEKARDEX WHERE DEKARDEXID = :D"));
        q.setParam(QStringLiteral("D"), dekardexid.trimmed().toLongLong());
        q.execute();
        tx.commit();
        return true;
    } catch (const db::Error& e) {
        dialogs::current().warning(QStringLiteral("Ocurrió la siguiente advertencia al eliminar el Artículo: ") +
                                   e.message());
        return false;
    }
}

void TDatosF::BuscarTC(const QString& dekardexid, const QString& matid)
{
    // One statement: the line's size/colour code resolved through TALLA and COLOR to the barcode.
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral(
        "SELECT B.CODBARRA FROM DEKARDEX D "
        "JOIN TALLA T ON T.CODTALLA = SUBSTRING(D.TALLACOLOR FROM 1 FOR 2) "
        "JOIN COLOR C ON C.CODCOLOR = SUBSTRING(D.TALLACOLOR FROM 3 FOR 2) "
        "JOIN DEMATBARRA B ON B.MATID = D.MATID AND B.TALLAID = T.TALLAID AND B.COLORID = C.COLORID "
        "WHERE D.MATID = :M AND D.DEKARDEXID = :D"));
    q.setParam(QStringLiteral("M"), matid.trimmed().toLongLong());
    q.setParam(QStringLiteral("D"), dekardexid.trimmed().toLongLong());
    q.open();
    GlobalC().CodBarraLineaEdicion = q.eof() ? QString() : q.field(0).asString();
}
