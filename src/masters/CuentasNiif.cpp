#include "masters/CuentasNiif.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace masters {

namespace {

const QString kFormaCuentasNiif = QStringLiteral("TCuentaInforNIIF");

db::FieldDef campoCuentasNiif(const char* nombre, db::FieldType tipo, int largo, bool calculado = false)
{
    db::FieldDef f;
    f.name = QLatin1String(nombre);
    f.type = tipo;
    f.size = largo;
    f.calculated = calculado;
    return f;
}

void calcularCuentasNiif(db::DataSet& ds)
{
    QString codigo, nombre;
    const QString pucid = ds.field(QStringLiteral("PUCID")).asString();
    if (!pucid.isEmpty()) {
        // A failed lookup leaves the display empty, without a message.
        try {
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("SELECT CODIGO, NOMBRE FROM PLANCUENTAS WHERE PUCID = :ID"));
            q.setParam(QStringLiteral("ID"), pucid.toLongLong());
            q.open();
            if (!q.eof()) {
                codigo = q.field(0).asString().trimmed();
                nombre = q.field(1).asString().trimmed();
            }
            q.close();
        } catch (const db::Error&) {
        }
    }
    ds.field(QStringLiteral("codigo")).setValue(codigo);
    ds.field(QStringLiteral("nombre")).setValue(nombre);
}

} // namespace

QString ConsultaCuentasNiif()
{
    return QStringLiteral("SELECT R.REPUCREPNIIFID, R.DEREPNIIFID, R.PUCID, R.OPERAC FROM REPUCREPNIIF R "
                          "JOIN PLANCUENTAS P ON P.PUCID = R.PUCID WHERE R.DEREPNIIFID = :ITEM ");
}

void EnlazarCuentasNiif(db::DataSet& ds, std::function<QString()> item)
{
    ds.setDatabase(&DatosC().BDActual);
    db::FieldDef llave = campoCuentasNiif("REPUCREPNIIFID", db::FieldType::Integer, 0);
    llave.key = true;
    ds.addField(llave);
    ds.addField(campoCuentasNiif("DEREPNIIFID", db::FieldType::Integer, 0));
    ds.addField(campoCuentasNiif("PUCID", db::FieldType::Integer, 0));
    ds.addField(campoCuentasNiif("OPERAC", db::FieldType::String, 1));
    ds.addField(campoCuentasNiif("codigo", db::FieldType::String, 16, true));
    ds.addField(campoCuentasNiif("nombre", db::FieldType::String, 80, true));
    ds.setUpdateTable(QStringLiteral("REPUCREPNIIF"));
    ds.onCalcFields = calcularCuentasNiif;

    patron::Descriptor d;
    d.forma = kFormaCuentasNiif;
    d.controlCodigo = QStringLiteral("EdcodPuc");
    d.auditoriaInsertar = patron::fijo(QStringLiteral("Insertar Cuenta para Reporte Reporte de NIIF"));
    d.trasInsertar = [](db::DataSet&) { GlobalC().NoEditar = true; };
    // The change was written by its own statement before the post.
    d.trasGrabar = patron::TrasGrabar::Nada;
    d.confirmarEliminar = QStringLiteral("Eliminar Cuenta");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Cuenta No. "), QStringLiteral("codigo"), true);
    d.rechazoEliminar = patron::fijo(QStringLiteral(" No se puede Eliminar!!!"));
    d.verificarGrabar = [item](db::DataSet& r) {
        const QString codigo = patron::textoForma(kFormaCuentasNiif, QStringLiteral("EdcodPuc")).trimmed();
        const QString pucid = codigo.isEmpty()
                                  ? QString()
                                  : GlobalC().ConsultarCampo(codigo, QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"),
                                                             QStringLiteral("CODIGO"));
        if (pucid.isEmpty()) {
            dialogs::current().message(QStringLiteral("Cuenta No Existe !!!"));
            patron::enfocar(kFormaCuentasNiif, QStringLiteral("EdcodPuc"));
            throw db::Abort();
        }
        r.field(QStringLiteral("PUCID")).setValue(pucid.toLongLong());
        r.field(QStringLiteral("OPERAC")).setValue(QStringLiteral("+"));
        const QString linea = item ? item() : QString();
        if (!linea.isEmpty())
            r.field(QStringLiteral("DEREPNIIFID")).setValue(linea.toLongLong());
        const db::DataField& id = r.field(QStringLiteral("REPUCREPNIIFID"));
        if (r.state() == db::DataSetState::Edit && !id.isNull()) {
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("UPDATE REPUCREPNIIF SET DEREPNIIFID = :ITEM, PUCID = :PUCID, OPERAC = :OP "
                                    "WHERE REPUCREPNIIFID = :ID"));
            q.setParam(QStringLiteral("ITEM"), r.field(QStringLiteral("DEREPNIIFID")).value());
            q.setParam(QStringLiteral("PUCID"), pucid.toLongLong());
            q.setParam(QStringLiteral("OP"), QStringLiteral("+"));
            q.setParam(QStringLiteral("ID"), id.value());
            q.execute();
        }
    };
    patron::Enlazar(ds, d);
    // The row is stored already: the cache forgets the change and shows what the table holds.
    ds.afterPost = [](db::DataSet& r) {
        r.cancelUpdates();
        r.refresh();
    };
}

} // namespace masters
