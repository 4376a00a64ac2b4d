// Touch sale lines (TDVtaTouch): display fields only; the touch forms write the lines by statement.
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"

namespace {

// Resets the cached sale total whenever the lines are read again.
class VtaTouchNeto : public db::DataSetObserver {
public:
    void dataSetReset(db::DataSet&) override
    {
        if (hasDatosF())
            DatosF().NetoVtaTouchKardex = -1;
    }
};

} // namespace

void TDatosF::enlazarVtaTouch()
{
    definirCamposLineas(TDVtaTouch);
    docf::CampoCalculado(TDVtaTouch, "Nomarticulo", db::FieldType::String, 40);
    docf::CampoCalculado(TDVtaTouch, "Codbodega", db::FieldType::String, 6);
    docf::CampoCalculado(TDVtaTouch, "codarticulo", db::FieldType::String, 15);
    docf::CampoCalculado(TDVtaTouch, "NETO", db::FieldType::Float);
    docf::CampoCalculado(TDVtaTouch, "Nomunidad", db::FieldType::String, 3);
    docf::CampoCalculado(TDVtaTouch, "destalla", db::FieldType::String, 20);
    docf::CampoCalculado(TDVtaTouch, "descolor", db::FieldType::String, 20);
    docf::CampoCalculado(TDVtaTouch, "codbarra", db::FieldType::String, 15);
    docf::CampoCalculado(TDVtaTouch, "VrIva", db::FieldType::Float);
    docf::CampoCalculado(TDVtaTouch, "VrBase", db::FieldType::Float);
    static VtaTouchNeto observador;
    TDVtaTouch.addObserver(&observador);
    TDVtaTouch.onCalcFields = [this](db::DataSet& ds) { TDVtaTouchCalcFields(ds); };
}

void TDatosF::TDVtaTouchCalcFields(db::DataSet& ds)
{
    try {
        if (ds.field(QStringLiteral("MATID")).isNull() || ds.field(QStringLiteral("BODID")).isNull())
            return;
        const double canlista = ds.field(QStringLiteral("CANLISTA")).asFloat();
        ds.field(QStringLiteral("VrBase")).setValue(ds.field(QStringLiteral("PRECIOBASE")).asFloat() * canlista);
        ds.field(QStringLiteral("VrIva")).setValue(ds.field(QStringLiteral("PRECIOIVA")).asFloat() * canlista);
        db::Database& bd = DatosC().BDActual;
        // The sale's total, summed once per reading of the lines by a statement of its own.
        const long long kardexid = ds.field(QStringLiteral("KARDEXID")).asInt64();
        if (kardexid != NetoVtaTouchKardex) {
            db::Query q(&bd);
            q.setSql(QStringLiteral("SELECT COALESCE(SUM(PARCVTA), 0) FROM DEKARDEX WHERE KARDEXID = :K"));
            q.setParam(QStringLiteral("K"), kardexid);
            q.open();
            NetoVtaTouch = q.field(0).asFloat();
            NetoVtaTouchKardex = kardexid;
        }
        ds.field(QStringLiteral("NETO")).setValue(NetoVtaTouch);
        TGlobalC& g = GlobalC();
        {
            db::Query q(&bd);
            q.setSql(QStringLiteral("SELECT M.CODIGO, M.DESCRIP, M.UNIDAD, M.UNIMAY, M.REFERENCIA, B.CODIGO FROM MATERIAL M, "
                                    "BODEGA B WHERE M.MATID = :M AND B.BODID = :B"));
            q.setParam(QStringLiteral("M"), ds.field(QStringLiteral("MATID")).asInt64());
            q.setParam(QStringLiteral("B"), ds.field(QStringLiteral("BODID")).asInt64());
            q.open();
            if (q.eof())
                return;
            ds.field(QStringLiteral("codarticulo"))
                .setValue(g.BanderaCargada(QStringLiteral("GREFERENCIA")) ? q.field(4).asString() : q.field(0).asString());
            ds.field(QStringLiteral("Nomarticulo")).setValue(q.field(1).asString());
            ds.field(QStringLiteral("Codbodega")).setValue(q.field(5).asString());
            const bool detal = ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("D");
            ds.field(QStringLiteral("Nomunidad")).setValue((detal ? q.field(2).asString() : q.field(3).asString()).left(3));
        }
        const QString tc = ds.field(QStringLiteral("TALLACOLOR")).asString().trimmed();
        if (tc.isEmpty() || !g.BanderaCargada(QStringLiteral("GLOTETALLACOLOR")))
            return;
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT TALLAID, DESTALLA FROM TALLA WHERE CODTALLA = :C"));
        q.setParam(QStringLiteral("C"), tc.left(2));
        q.open();
        const QVariant talla = q.eof() ? QVariant() : q.field(0).value();
        if (!q.eof())
            ds.field(QStringLiteral("destalla")).setValue(q.field(1).asString());
        q.close();
        q.reset();
        q.setSql(QStringLiteral("SELECT COLORID, DESCOLOR FROM COLOR WHERE CODCOLOR = :C"));
        q.setParam(QStringLiteral("C"), tc.right(2));
        q.open();
        const QVariant color = q.eof() ? QVariant() : q.field(0).value();
        if (!q.eof())
            ds.field(QStringLiteral("descolor")).setValue(q.field(1).asString());
        q.close();
        if (!talla.isValid() || !color.isValid())
            return;
        q.reset();
        q.setSql(QStringLiteral("SELECT CODBARRA FROM DEMATBARRA WHERE MATID = :M AND TALLAID = :T AND COLORID = :C"));
        q.setParam(QStringLiteral("M"), ds.field(QStringLiteral("MATID")).asInt64());
        q.setParam(QStringLiteral("T"), talla);
        q.setParam(QStringLiteral("C"), color);
        q.open();
        if (!q.eof())
            ds.field(QStringLiteral("codbarra")).setValue(q.field(0).asString());
    } catch (...) {
    }
}
