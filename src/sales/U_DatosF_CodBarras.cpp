// Extra barcodes (TDeMatBarra, table DEMATBARRA) and suppliers (TDeMatProv, table DEMATPROV) of the
// current item of TMaterial.
#include "sales/U_DatosF.h"

#include "sales/U_DatosFAuxInv.h"
#include "sales/U_DatosF_Patrones.h"
#include "sales/U_GlobalF.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace {

const QString kFormaBarras = QStringLiteral("TDeMatBarra");
const QString kFormaProv = QStringLiteral("TDeMatProv");

bool tallaColorActiva()
{
    return TGlobalF::Bandera(QStringLiteral("GLOTETALLACOLOR"));
}

QString codigoArticuloActual()
{
    return DatosF().TMaterial.isActive() ? DatosF().TMaterial.field(QStringLiteral("CODIGO")).asString() : QString();
}

QString barraFila(db::DataSet& ds)
{
    return ds.field(QStringLiteral("CODBARRA")).asString();
}

// The size and colour codes of a row ("" when it has none).
QString codigoPor(const db::DataField& id, const char* tabla, const char* columna, const char* llave)
{
    if (id.isNull())
        return QString();
    return GlobalC().ConsultarCampo(id.asString(), QString::fromLatin1(tabla), QString::fromLatin1(columna),
                                    QString::fromLatin1(llave));
}

QString nitFila(db::DataSet& ds)
{
    const QString nit = patron::textoForma(kFormaProv, QStringLiteral("EdNitTer")).trimmed();
    if (!nit.isEmpty())
        return nit;
    return codigoPor(ds.field(QStringLiteral("TERID")), "TERCEROS", "NIT", "TERID");
}

const docf::Maestro& maestroBarras()
{
    static const docf::Maestro m = [] {
        docf::Maestro x;
        x.forma = kFormaBarras;
        x.camposLlave = -1;
        x.tabla = QStringLiteral("DEMATBARRA");
        x.llave = QStringLiteral("DEMATBARRAID");
        x.localizar = QStringLiteral("DEMATBARRAID");
        x.auditoriaInsertar = [](db::DataSet& ds) {
            return QStringLiteral("Insertar Cód. de Barras ") + barraFila(ds) + QStringLiteral(" de Artículo ") +
                   codigoArticuloActual();
        };
        x.rutinaInsertar = QStringLiteral("Act_Lookup");
        return x;
    }();
    return m;
}

const docf::Maestro& maestroProv()
{
    static const docf::Maestro m = [] {
        docf::Maestro x;
        x.forma = kFormaProv;
        x.camposLlave = -1;
        x.tabla = QStringLiteral("DEMATPROV");
        x.llave = QStringLiteral("DEMATPROVID");
        x.localizar = QStringLiteral("DEMATPROVID");
        x.auditoriaInsertar = [](db::DataSet& ds) {
            return QStringLiteral("Insertar Cód. de Proveedor ") + nitFila(ds) + QStringLiteral(" de Artículo ") +
                   codigoArticuloActual();
        };
        x.rutinaInsertar = QStringLiteral("ActualizalockupDeMatProv");
        return x;
    }();
    return m;
}

void campoCalculadoCB(db::DataSet& ds, const char* nombre, int tam)
{
    db::FieldDef f;
    f.name = QLatin1String(nombre);
    f.type = db::FieldType::String;
    f.size = tam;
    f.calculated = true;
    ds.addField(f);
}

} // namespace

namespace TDatosFAuxInv {

bool TallaColorEnUso(const QString& matid, const QString& tallaColor)
{
    if (matid.isEmpty() || tallaColor.isEmpty())
        return false;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT FIRST 1 SERIALID FROM SERIAL WHERE MATID = :M AND NROSERIAL = :TC"));
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.setParam(QStringLiteral("TC"), tallaColor);
    q.open();
    if (!q.eof())
        return true;
    q.close();
    q.setSql(QStringLiteral("SELECT FIRST 1 D.DEKARDEXID FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                            "WHERE K.CODCOMP = 'PC' AND K.FECASENTAD IS NOT NULL AND D.MATID = :M AND D.TALLACOLOR = :TC"));
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.setParam(QStringLiteral("TC"), tallaColor);
    q.open();
    return !q.eof();
}

} // namespace TDatosFAuxInv

namespace {

QString tallaColorFila(db::DataSet& ds)
{
    return codigoPor(ds.field(QStringLiteral("TALLAID")), "TALLA", "CODTALLA", "TALLAID") +
           codigoPor(ds.field(QStringLiteral("COLORID")), "COLOR", "CODCOLOR", "COLORID");
}

bool barraEnUso(db::DataSet& ds)
{
    if (!tallaColorActiva() || ds.field(QStringLiteral("TALLAID")).isNull() || ds.field(QStringLiteral("COLORID")).isNull())
        return false;
    return TDatosFAuxInv::TallaColorEnUso(ds.field(QStringLiteral("MATID")).asString(), tallaColorFila(ds));
}

// A code typed in a box of the barcode form resolved to its id in `campo`.
void resolverBarra(db::DataSet& ds, const char* control, const char* tabla, const char* columna, const char* llave,
                   const char* campo, const QString& vacio, const QString& noExiste)
{
    const QString codigo = patron::textoForma(kFormaBarras, QString::fromLatin1(control)).trimmed();
    if (codigo.isEmpty())
        docf::Rechazar(kFormaBarras, QString::fromLatin1(control), vacio);
    const QString id = GlobalC().ConsultarCampo(codigo, QString::fromLatin1(tabla), QString::fromLatin1(llave),
                                                QString::fromLatin1(columna));
    if (id.isEmpty())
        docf::Rechazar(kFormaBarras, QString::fromLatin1(control), noExiste);
    ds.field(QString::fromLatin1(campo)).setValue(id.toLongLong());
}

} // namespace

void TDatosF::enlazarCodBarras()
{
    // ---- barcodes
    TDeMatBarra.setCommandText(QStringLiteral("DEMATBARRA"));
    TDeMatBarra.setMaster(&TMaterial, QStringLiteral("MATID"), QStringLiteral("MATID"));
    TDeMatBarra.setIndexFieldNames(QStringLiteral("DEMATBARRAID"));
    campoCalculadoCB(TDeMatBarra, "codtalla", 3);
    campoCalculadoCB(TDeMatBarra, "destalla", 40);
    campoCalculadoCB(TDeMatBarra, "codcolor", 3);
    campoCalculadoCB(TDeMatBarra, "descolor", 40);
    TDeMatBarra.onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("MATID")).setValue(TMaterial.field(QStringLiteral("MATID")).value());
    };
    TDeMatBarra.beforeEdit = [](db::DataSet& ds) {
        if (!barraEnUso(ds))
            return;
        // A size/colour with movements keeps its pair; only a user with the right changes its barcode.
        if (!GlobalC().VerificarPermiso(QStringLiteral("092"))) {
            dialogs::current().warning(QStringLiteral("Articulo tiene movimiento. No se puede Editar!!!"));
            patron::enfocar(kFormaBarras);
            throw db::Abort();
        }
        patron::actualizarForma(kFormaBarras, QStringLiteral("BloquearTallaColor"));
    };
    TDeMatBarra.beforePost = [](db::DataSet& ds) {
        if (ds.field(QStringLiteral("CODBARRA")).asString().trimmed().isEmpty())
            docf::Rechazar(kFormaBarras, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Código de Barras al Artículo"));
        if (tallaColorActiva()) {
            resolverBarra(ds, "Edtalla", "TALLA", "CODTALLA", "TALLAID", "TALLAID",
                          QStringLiteral("Debe asignar la Talla al Artículo"), QStringLiteral("Talla No Existe"));
            resolverBarra(ds, "Edcolor", "COLOR", "CODCOLOR", "COLORID", "COLORID",
                          QStringLiteral("Debe asignar el Color al Artículo"), QStringLiteral("Color No Existe"));
            const bool nueva = ds.state() == db::DataSetState::Insert;
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("SELECT FIRST 1 DEMATBARRAID FROM DEMATBARRA WHERE MATID = :M AND TALLAID = :T "
                                    "AND COLORID = :C AND DEMATBARRAID <> :ID"));
            q.setParam(QStringLiteral("M"), ds.field(QStringLiteral("MATID")).asInt64());
            q.setParam(QStringLiteral("T"), ds.field(QStringLiteral("TALLAID")).asInt64());
            q.setParam(QStringLiteral("C"), ds.field(QStringLiteral("COLORID")).asInt64());
            q.setParam(QStringLiteral("ID"), nueva ? -1LL : ds.field(QStringLiteral("DEMATBARRAID")).asInt64());
            q.open();
            if (!q.eof())
                docf::Rechazar(kFormaBarras, QStringLiteral("Edtalla"),
                               QStringLiteral("Para el artículo ya existe un Código de Barras con la misma Talla y Color"));
        }
        if (TDatosFAuxInv::ValidarCodBarraDetalle(ds))
            throw db::Abort();
        docf::MaestroAntesDeGrabar(ds, maestroBarras());
    };
    TDeMatBarra.afterPost = [](db::DataSet& ds) {
        patron::actualizarForma(kFormaBarras, QStringLiteral("DesbloquearTallaColor"));
        const QString auditoria =
            QStringLiteral("Editar Cód. de Barras ") + barraFila(ds) + QStringLiteral(" de Artículo ") + codigoArticuloActual();
        if (ds.applyUpdates(-1) > 0) {
            ds.cancelUpdates();
            dialogs::current().warning(docf::MensajeBloqueo());
            ds.refresh();
            throw db::Abort();
        }
        GlobalC().GrabarLogAudi(auditoria);
    };
    TDeMatBarra.beforeDelete = [](db::DataSet& ds) {
        if (barraEnUso(ds)) {
            dialogs::current().warning(QStringLiteral("Articulo tiene movimiento. No se puede Eliminar!!!"));
            patron::enfocar(kFormaBarras);
            throw db::Abort();
        }
        if (!dialogs::current().confirm(QStringLiteral("Eliminar Código de Barras de Artículo"), false)) {
            patron::enfocar(kFormaBarras);
            throw db::Abort();
        }
        GlobalC().GrabarLogAudi(QStringLiteral("Borrar Cód. de Barras ") + barraFila(ds) + QStringLiteral(" de Artículo ") +
                                codigoArticuloActual());
        patron::enfocar(kFormaBarras);
    };
    TDeMatBarra.afterDelete = [](db::DataSet& ds) {
        docf::Documento d;
        d.forma = kFormaBarras;
        docf::AplicarLinea(ds, d, docf::FallaLinea::Estandar);
    };
    TDeMatBarra.onCalcFields = [](db::DataSet& ds) {
        if (!tallaColorActiva() || ds.field(QStringLiteral("TALLAID")).isNull() || ds.field(QStringLiteral("COLORID")).isNull())
            return;
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT T.CODTALLA, T.DESTALLA, C.CODCOLOR, C.DESCOLOR FROM TALLA T, COLOR C "
                                "WHERE T.TALLAID = :T AND C.COLORID = :C"));
        q.setParam(QStringLiteral("T"), ds.field(QStringLiteral("TALLAID")).asInt64());
        q.setParam(QStringLiteral("C"), ds.field(QStringLiteral("COLORID")).asInt64());
        q.open();
        if (q.eof())
            return;
        ds.field(QStringLiteral("codtalla")).setValue(q.field(0).asString());
        ds.field(QStringLiteral("destalla")).setValue(q.field(1).asString());
        ds.field(QStringLiteral("codcolor")).setValue(q.field(2).asString());
        ds.field(QStringLiteral("descolor")).setValue(q.field(3).asString());
    };

    // ---- suppliers
    TDeMatProv.setCommandText(QStringLiteral("DEMATPROV"));
    TDeMatProv.setMaster(&TMaterial, QStringLiteral("MATID"), QStringLiteral("MATID"));
    TDeMatProv.setIndexFieldNames(QStringLiteral("DEMATPROVID"));
    campoCalculadoCB(TDeMatProv, "TERCERO", 40);
    campoCalculadoCB(TDeMatProv, "NIT", 13);
    TDeMatProv.onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("MATID")).setValue(TMaterial.field(QStringLiteral("MATID")).value());
        ds.field(QStringLiteral("PRECULTPROV")).setValue(0);
        ds.field(QStringLiteral("CANULTPROV")).setValue(0);
    };
    TDeMatProv.beforePost = [](db::DataSet& ds) {
        const QString nit = patron::textoForma(kFormaProv, QStringLiteral("EdNitTer")).trimmed();
        if (nit.isEmpty())
            docf::Rechazar(kFormaProv, QStringLiteral("EdNitTer"), QStringLiteral("Debe asignar un Código de Proveedor"));
        const QString terid =
            GlobalC().ConsultarCampo(nit, QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
        if (terid.isEmpty())
            docf::Rechazar(kFormaProv, QStringLiteral("EdNitTer"), QStringLiteral("Proveedor NO EXISTE!!!"));
        ds.field(QStringLiteral("TERID")).setValue(terid.toLongLong());
        docf::MaestroAntesDeGrabar(ds, maestroProv());
    };
    TDeMatProv.afterPost = [](db::DataSet& ds) {
        const QString auditoria =
            QStringLiteral("Editar Cód. de Proveedor ") + nitFila(ds) + QStringLiteral(" de Artículo ") + codigoArticuloActual();
        docf::Documento d;
        d.forma = kFormaProv;
        docf::AplicarLinea(ds, d, docf::FallaLinea::MensajeAntes);
        GlobalC().GrabarLogAudi(auditoria);
    };
    TDeMatProv.beforeDelete = [](db::DataSet& ds) {
        if (!dialogs::current().confirm(QStringLiteral("Eliminar Código de Proveedor de Artículo"), false)) {
            patron::enfocar(kFormaProv);
            throw db::Abort();
        }
        GlobalC().GrabarLogAudi(QStringLiteral("Borrar Cód. de Proveedor ") + nitFila(ds) + QStringLiteral(" de Artículo ") +
                                codigoArticuloActual());
        patron::enfocar(kFormaProv);
    };
    TDeMatProv.afterDelete = [](db::DataSet& ds) {
        docf::Documento d;
        d.forma = kFormaProv;
        docf::AplicarLinea(ds, d, docf::FallaLinea::Estandar);
    };
    TDeMatProv.onCalcFields = [](db::DataSet& ds) {
        if (ds.field(QStringLiteral("TERID")).isNull())
            return;
        try {
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("SELECT NIT, NOMBRE FROM TERCEROS WHERE TERID = :T"));
            q.setParam(QStringLiteral("T"), ds.field(QStringLiteral("TERID")).asInt64());
            q.open();
            if (q.eof())
                return;
            ds.field(QStringLiteral("NIT")).setValue(q.field(0).asString());
            ds.field(QStringLiteral("TERCERO")).setValue(q.field(1).asString());
        } catch (const db::Error&) {
        }
    };
}
