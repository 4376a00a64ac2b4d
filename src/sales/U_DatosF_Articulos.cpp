#include "sales/U_DatosF.h"

#include "sales/U_BusquedaArticulos.h"
#include "sales/U_DatosFAuxInv.h"
#include "sales/U_GlobalF.h"

#include "script/Format.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"

#include <QLocale>
#include <cmath>

namespace datosfart {

const char* const kCamposLista[] = {"precio1", "precio2", "precio3", "precio4", "precio5", "preciom1", "preciom2",
                                    "preciom3", "preciom4", "preciom5", "existenc", "nomgrupo", "codgrupo",
                                    "ubicacion", "nomMarca"};

} // namespace datosfart

namespace TDatosFAuxInv {
ServiciosArticulo& serviciosArticulo()
{
    // The sales document services' own routines, while that module is there.
    static ServiciosArticulo s{
        [](const QString& matid) {
            if (hasGlobalF())
                GlobalF().CopiarPreciosSucursales(matid);
        },
        [](const QString& matid, const QString& sucid) {
            if (hasGlobalF())
                GlobalF().CrearArticulosBodegas(matid, sucid);
        }};
    return s;
}
} // namespace TDatosFAuxInv

void TDatosF::enlazarArticulos()
{
    TMaterial.addField({QStringLiteral("MATID"), db::FieldType::Integer, 0, true});
    for (const char* c : datosfart::kCamposLista) {
        db::FieldDef f;
        f.name = QLatin1String(c);
        f.type = QLatin1String(c) == QLatin1String("nomgrupo") || QLatin1String(c) == QLatin1String("codgrupo") ||
                         QLatin1String(c) == QLatin1String("ubicacion") || QLatin1String(c) == QLatin1String("nomMarca")
                     ? db::FieldType::String
                     : db::FieldType::Float;
        f.readOnly = true;
        if (f.type == db::FieldType::Float)
            f.displayFormat = QLatin1String(c) == QLatin1String("existenc") ? QStringLiteral("###,###,##0.00")
                                                                              : QStringLiteral("###,###,###,##0.00");
        TMaterial.addField(f);
    }
    TMaterial.setUpdateTable(QStringLiteral("MATERIAL"));
    TMaterial.onNewRecord = [this](db::DataSet& ds) { TMaterialNewRecord(ds); };
    TMaterial.beforeEdit = [this](db::DataSet& ds) { TMaterialBeforeEdit(ds); };
    TMaterial.beforePost = [this](db::DataSet& ds) { TMaterialBeforePost(ds); };
    TMaterial.afterPost = [this](db::DataSet& ds) { TMaterialAfterPost(ds); };
    TMaterial.beforeDelete = [this](db::DataSet& ds) { TMaterialBeforeDelete(ds); };
    TGrupMat.setUpdateTable(QStringLiteral("GRUPMAT"));
    TGCMat.setUpdateTable(QStringLiteral("GCMAT"));
    enlazarGrupos();
}

bool TDatosF::CampoDeLista(const QString& campo)
{
    for (const char* c : datosfart::kCamposLista)
        if (campo.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString TDatosF::ConsultaArticulo(const QString& condicion)
{
    return sales::ConsultaArticulo(sales::OpcionesLista::DeSesion(), condicion);
}

void TDatosF::AbrirArticulo(const QString& matid, const QString& codigo)
{
    TMaterial.close();
    TMaterial.clearParams();
    if (!matid.isEmpty()) {
        TMaterial.setCommandText(ConsultaArticulo(QStringLiteral(" AND M.MATID = :MATID")));
        TMaterial.setParam(QStringLiteral("MATID"), matid.toLongLong());
    } else {
        TMaterial.setCommandText(ConsultaArticulo(QStringLiteral(" AND M.CODIGO = :CODIGO")));
        TMaterial.setParam(QStringLiteral("CODIGO"), codigo);
    }
    TMaterial.setParam(QStringLiteral("SUCID"), GlobalC().SucursalActual);
    TMaterial.open();
}

void TDatosF::TMaterialNewRecord(db::DataSet& ds)
{
    ds.field(QStringLiteral("FACTOR")).setValue(1);
    ds.field(QStringLiteral("FACTORGLB")).setValue(1);
    ds.field(QStringLiteral("INC")).setValue(0);
}

void TDatosF::TMaterialBeforeEdit(db::DataSet& ds)
{
    AnteriorArticulo& a = ArticuloAnterior;
    a.CodGrupo = ds.field(QStringLiteral("codgrupo")).asString();
    a.TipMat = ds.field(QStringLiteral("TIPMAT")).asString();
    a.Factor = std::llround(ds.field(QStringLiteral("FACTOR")).asFloat());
    a.FactorGlb = std::llround(ds.field(QStringLiteral("FACTORGLB")).asFloat());
    a.GCMatId = ds.field(QStringLiteral("GCMATID")).asString();
    a.CodBarra = ds.field(QStringLiteral("CODBARRA")).asString();
    a.Unidad = ds.field(QStringLiteral("UNIDAD")).asString();
    a.UniMay = ds.field(QStringLiteral("UNIMAY")).asString();
    db::Query& q = DatosC().QConsulta;
    q.reset();
    q.setSql(QStringLiteral("SELECT DESCUENTO1, DESCUENTO2, DESCUENTO3, DESCUENTO4, DESCUENTO5, DCTOMAX, INACTIVO, "
                            "PRECIO1, PRECIO2, PRECIO3, PRECIO4, PRECIO5, PRECIOM1, PRECIOM2, PRECIOM3, PRECIOM4, PRECIOM5, "
                            "EXISTMIN, EXISTMAX FROM MATERIALSUC WHERE MATID = :MATID AND SUCID = :SUCID"));
    q.setParam(QStringLiteral("MATID"), ds.field(QStringLiteral("MATID")).asInt64());
    q.setParam(QStringLiteral("SUCID"), GlobalC().SucursalActual);
    q.open();
    const bool hay = !q.eof();
    for (int i = 0; i < 5; ++i)
        a.Descuento[i] = hay ? q.field(i).asFloat() : 0;
    a.DctoMax = hay ? q.field(5).asFloat() : 0;
    a.Inactivo = hay ? q.field(6).asString() : QString();
    // The same values the item form keeps when it shows the item, so the audit also works headless.
    const QLocale c = QLocale::c();
    for (int i = 0; i < 5; ++i) {
        a.Precio[i] = c.toString(hay ? q.field(7 + i).asFloat() : 0.0, 'f', 2);
        a.PrecioM[i] = c.toString(hay ? q.field(12 + i).asFloat() : 0.0, 'f', 2);
    }
    a.ExistMin = script::formatFloat(QStringLiteral("###,###,###,##0.00"), hay ? q.field(17).asFloat() : 0.0);
    a.ExistMax = script::formatFloat(QStringLiteral("###,###,###,##0.00"), hay ? q.field(18).asFloat() : 0.0);
    a.Codigo = ds.field(QStringLiteral("CODIGO")).asString();
    a.Nombre = ds.field(QStringLiteral("DESCRIP")).asString();
    q.close();
    q.reset();
    const QString iva = ds.field(QStringLiteral("TIPOIVAID")).asString();
    a.CodIva = iva.isEmpty() ? QString()
                             : GlobalC().ConsultarCampo(iva, QStringLiteral("TIPOIVA"), QStringLiteral("CODIGO"),
                                                        QStringLiteral("TIPOIVAID"));
}

void TDatosF::TMaterialBeforePost(db::DataSet& ds)
{
    TDatosFAuxInv::MaterialBeforePost(ds);
}

void TDatosF::TMaterialAfterPost(db::DataSet& ds)
{
    const QString codigo = ds.field(QStringLiteral("CODIGO")).asString();
    const QString matid = ds.field(QStringLiteral("MATID")).asString();
    GlobalC().ActualizarRegistro(ds);
    GlobalC().GrabarLogAudi(QStringLiteral("092"), QStringLiteral("Editar Artículo No. ") + codigo);
    IdDocumentoEvento = matid;
    IdLineaEvento = QStringLiteral("EDIT");
    if (GlobalC().EjecutarEvento(QStringLiteral("EDIT_ARTADIC"))) {
        ds.refresh();
        ds.locate(QStringLiteral("MATID"), matid.toLongLong());
    }
}

void TDatosF::TMaterialBeforeDelete(db::DataSet& ds)
{
    TDatosFAuxInv::EliminarArticulo(ds);
}
