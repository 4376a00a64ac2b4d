#include "masters/datosi/U_DatosI.h"
#include "masters/datosi/U_DatosI_Auxiliares.h"
#include "masters/datosi/U_DatosI_Rutas.h"
#include "masters/datosi/U_DatosI_Familiares.h"
#include "masters/items/U_ReglasBodega.h"
#include "masters/items/U_ReglasUbicacion.h"
#include "masters/items/U_ReglasMedidas.h"
#include "masters/items/U_ReglasClasificacion.h"
#include "masters/datosi/U_DatosI_Territorio.h"
#include "masters/datosi/U_DatosI_Reglas.h"
#include "sales/U_DatosF.h"
#include "masters/lotes/U_Combos.h"
#include "masters/lotes/U_TallasColores.h"

#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <memory>

namespace {

std::unique_ptr<TDatosI> gDatosI;

db::FieldType tipoCampo(const QString& t)
{
    if (t == QLatin1String("Integer"))
        return db::FieldType::Integer;
    if (t == QLatin1String("SmallInt"))
        return db::FieldType::SmallInt;
    if (t == QLatin1String("Float"))
        return db::FieldType::Float;
    if (t == QLatin1String("DateTime"))
        return db::FieldType::DateTime;
    return db::FieldType::String;
}

} // namespace

TDatosI& DatosI()
{
    return *gDatosI;
}

bool hasDatosI()
{
    return gDatosI != nullptr;
}

namespace masters {
void crearDatosI()
{
    gDatosI.reset();
    gDatosI = std::make_unique<TDatosI>();
}
void destruirDatosI()
{
    gDatosI.reset();
}
} // namespace masters

QString TDatosI::MensajeOtroUsuario()
{
    return QStringLiteral("Posiblemente otro usuario está editando este registro. Si no es así pulse el botón "
                          "refrescar antes de editarlo");
}

const TDatosI::EntradaCatalogo* TDatosI::Entrada(const QString& dataset)
{
    for (const EntradaCatalogo& e : Catalogo())
        if (dataset == QLatin1String(e.dataset) || dataset == QLatin1String(e.fuente))
            return &e;
    return nullptr;
}

TDatosI::TDatosI()
{
    definirCampos();
    DataModuleCreate();
    masters::EnlazarBodegas(TBodega);
    masters::EnlazarUbicaciones(TUbicacionxBod);
    masters::EnlazarCodCP(TCodCP);
    masters::EnlazarMedidas(TMedida);
    masters::EnlazarObsArt(TObsArt);
    masters::EnlazarDeptos(TDeptoArt);
    masters::EnlazarMarcas(TmarcaArt);
    masters::EnlazarLineas(TLineaMat);
    masters::tallas::EnlazarTallas(TTalla);
    masters::tallas::EnlazarColores(TColor);
    masters::combos::EnlazarComboMatInv(TComboMatInv);
    enlazarDatosITerritorio(*this);
    enlazarDatosITipoIva(*this);
    enlazarDatosIRetenciones(*this);
    enlazarDatosICajas(*this);
    enlazarDatosINotaEntrega(*this);
    enlazarDatosIDNotaEntrega(*this);
    enlazarDatosIRequisicion(*this);
    enlazarDatosIMaestrosMenores(*this);
    enlazarDatosIServiciosPublicos(*this);
    enlazarDatosIGiros(*this);
    enlazarDatosIPromociones(*this);
    enlazarDatosIAuxiliares(*this);
    enlazarDatosIRutas(*this);
    enlazarDatosIFamiliares(*this);
}

TDatosI::~TDatosI() = default;

void TDatosI::definirCampos()
{
    for (const EntradaCatalogo& e : Catalogo()) {
        db::DataSet* ds = Dataset(QLatin1String(e.dataset));
        const QStringList campos = QString::fromLatin1(e.campos).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& c : campos) {
            const QStringList p = c.split(QLatin1Char(':'));
            db::FieldDef f;
            f.name = p.value(0);
            f.type = tipoCampo(p.value(1));
            f.size = p.value(2).toInt();
            const QString marcas = p.value(3);
            f.key = marcas.contains(QLatin1Char('K'));
            f.required = marcas.contains(QLatin1Char('R'));
            f.calculated = marcas.contains(QLatin1Char('C'));
            ds->addField(f);
        }
        ds->setUpdateTable(QLatin1String(e.tabla));
        // Detail datasets read the lines of their master's current row; the command names the table.
        if (*e.maestro) {
            ds->setCommandText(QLatin1String(e.tabla));
            if (db::DataSet* m = Dataset(QLatin1String(e.maestro)))
                ds->setMaster(m, QStringLiteral("KARDEXID"), QStringLiteral("KARDEXID"));
        }
    }
}

void TDatosI::DataModuleCreate()
{
    for (const EntradaCatalogo& e : Catalogo())
        Dataset(QLatin1String(e.dataset))->setDatabase(&DatosC().BDActual);
}

db::DataSet* TDatosI::Dataset(const QString& nombre)
{
    const EntradaCatalogo* e = Entrada(nombre);
    if (!e)
        return nullptr;
    const QString n = QLatin1String(e->dataset);
#define KVR_DS(X) \
    if (n == QLatin1String(#X)) \
        return &X;
    KVR_DS(TBodega) KVR_DS(TZonas) KVR_DS(TClasifica) KVR_DS(TEmpComunica) KVR_DS(TTIva) KVR_DS(TDescEsp)
    KVR_DS(TLineaMat) KVR_DS(TTipoComi) KVR_DS(TColor) KVR_DS(TTIca) KVR_DS(TMotivoDev) KVR_DS(TTalla)
    KVR_DS(TPuntos) KVR_DS(TObsArt) KVR_DS(TCajas) KVR_DS(TBarrioin) KVR_DS(TFamiliar) KVR_DS(TDeptoArt)
    KVR_DS(TRetCree) KVR_DS(TMarca) KVR_DS(TVehiculo) KVR_DS(TLinea) KVR_DS(TmarcaArt) KVR_DS(TActComer)
    KVR_DS(TDescFerias) KVR_DS(TObsequio) KVR_DS(TOcupacion) KVR_DS(TCodSerPub) KVR_DS(TGiros)
    KVR_DS(TNotaEntrega) KVR_DS(TDNotaEntrega) KVR_DS(TRequisicionCompra) KVR_DS(TDRequisicionCompra)
    KVR_DS(TCodCP) KVR_DS(TPais) KVR_DS(TDescuentoDia) KVR_DS(TCausal) KVR_DS(TRutas) KVR_DS(TOficina)
    KVR_DS(TUsuRuta) KVR_DS(TCliVend) KVR_DS(TMedida) KVR_DS(TZonavendia) KVR_DS(TUbicacionxBod)
    KVR_DS(TConsPromedio) KVR_DS(TSegmentoMer) KVR_DS(TComboMatInv) KVR_DS(TDDevComprasFP)
#undef KVR_DS
    return nullptr;
}

patron::Descriptor TDatosI::DescriptorBase(const QString& dataset)
{
    patron::Descriptor d;
    const EntradaCatalogo* e = Entrada(dataset);
    if (!e)
        return d;
    d.camposLlave = e->camposLlave;
    switch (e->insercion) {
    case Insercion::Filtrado:
        d.insercion = patron::Insercion::Filtrado;
        break;
    default:
        d.insercion = patron::Insercion::Registro;
        break;
    }
    switch (e->edicion) {
    case Edicion::W:
        d.trasGrabar = patron::TrasGrabar::AvisoSinAbortar;
        d.avisoConflicto = MensajeOtroUsuario();
        break;
    case Edicion::R:
        d.trasGrabar = patron::TrasGrabar::Estandar;
        break;
    case Edicion::Sentencia:
        d.trasGrabar = patron::TrasGrabar::Actualizar;
        break;
    case Edicion::Propia:
        d.trasGrabar = patron::TrasGrabar::Nada;
        break;
    }
    switch (e->borrado) {
    case Borrado::Cambios:
        d.trasEliminar = patron::TrasEliminar::Estandar;
        d.rechazoEliminar = patron::fijo(MensajeOtroUsuario());
        break;
    case Borrado::Sentencia:
        d.eliminarPorSentencia = true;
        break;
    case Borrado::Propia:
        break;
    }
    return d;
}

bool TDatosI::grupovalido(const QString& codigo)
{
    return TDatosF::grupovalido(codigo);
}

bool TDatosI::EliminarArt(const QString& id)
{
    db::Query& q = DatosC().QConsulta;
    try {
        db::TransactionGuard tx(DatosC().BDActual, GlobalC().TD1);
        q.reset();
        q.setSql(QStringLiteral("DELETE FROM DEKARDEX WHERE DEKARDEXID = :ID"));
        q.setParam(QStringLiteral("ID"), id.toLongLong());
        q.execute();
        q.reset();
        tx.commit();
        return true;
    } catch (const db::Error& e) {
        q.reset();
        dialogs::current().warning(QStringLiteral("Ocurrió la siguiente advertencia al eliminar el Artículo: ") + e.message());
        return false;
    }
}
