#include "sales/U_DatosFAux_ComprasComun.h"

#include "sales/U_DatosF.h"
#include "sales/U_DatosFAux.h"
#include "sales/U_DatosFAux_Compras.h"
#include "sales/U_DatosFAux_VentasLin.h"
#include "sales/U_DialogosVentas.h"
#include "sales/U_LotesLinea.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace TDatosFAuxInv::compras {

QVariant unoCmp(db::Database& bd, const QString& sql, const QVariantList& valores)
{
    db::Query q(&bd);
    q.setSql(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), valores[i]);
    q.open();
    const QVariant r = q.eof() ? QVariant() : q.field(0).value();
    q.close();
    return r;
}

QVariant unoCmp(const QString& sql, const QVariantList& valores)
{
    return unoCmp(DatosC().BDActual, sql, valores);
}

QString cajaCmp(const QString& forma, const char* control)
{
    return patron::textoForma(forma, QString::fromLatin1(control));
}

void rechazarCmp(const QString& forma, const char* control, const QString& mensaje)
{
    dialogs::current().warning(mensaje);
    patron::enfocar(forma, QString::fromLatin1(control));
    throw db::Abort();
}

QString validarArticulo(db::DataSet& ds, const QString& forma)
{
    TGlobalC& g = GlobalC();
    const QString codigo = cajaCmp(forma, "EdArticulo").trimmed();
    if (codigo.isEmpty())
        rechazarCmp(forma, "EdArticulo", QStringLiteral("Debe asignar el Código del Artículo"));
    const QString matid = g.ConsultarCampo(codigo, QStringLiteral("MATERIAL"), QStringLiteral("MATID"), QStringLiteral("CODIGO"));
    if (matid.isEmpty())
        rechazarCmp(forma, "EdArticulo", QStringLiteral("El Artículo No. ") + codigo + QStringLiteral(" no existe"));
    if (unoCmp(QStringLiteral("SELECT INACTIVO FROM MATERIALSUC WHERE MATID = :P0 AND SUCID = :P1"),
            {matid.toLongLong(), g.SucursalActual})
            .toString()
            .trimmed() == QLatin1String("S"))
        rechazarCmp(forma, "EdArticulo", QStringLiteral("Artículo Inactivo. No permite Movimientos "));
    ds.field(QStringLiteral("MATID")).setValue(matid.toLongLong());
    return codigo;
}

void validarBodega(db::DataSet& ds, const QString& forma)
{
    TGlobalC& g = GlobalC();
    const QString codigo = cajaCmp(forma, "EdBodega").trimmed();
    if (codigo.isEmpty())
        rechazarCmp(forma, "EdBodega", QStringLiteral("Debe asignar el Código de la Bodega"));
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT BODID, SUCID FROM BODEGA WHERE CODIGO = :C"));
    q.setParam(QStringLiteral("C"), codigo);
    q.open();
    if (q.eof())
        rechazarCmp(forma, "EdBodega", QStringLiteral("La Bodega No. ") + codigo + QStringLiteral(" no existe"));
    const long long bodid = q.field(0).asInt64();
    const bool conSucursal = !q.field(1).isNull();
    const long long sucid = q.field(1).asInt64();
    q.close();
    ds.field(QStringLiteral("BODID")).setValue(bodid);
    if (conSucursal && sucid != g.SucursalActual) {
        const QString codsuc = g.ConsultarCampo(QString::number(g.SucursalActual), QStringLiteral("SUCURSAL"),
                                                QStringLiteral("CODSUC"), QStringLiteral("SUCID"));
        rechazarCmp(forma, "EdBodega",
                 QStringLiteral("La Bodega No. ") + codigo + QStringLiteral(" no Pertenece a la Sucursal ") + codsuc);
    }
}

void validarTasaIva(db::DataSet& ds, const QString& forma)
{
    QString texto = cajaCmp(forma, "edPorcIva").trimmed();
    if (texto.isEmpty())
        texto = ds.field(QStringLiteral("PORCIVA")).asString();
    bool numero = false;
    const double tasa = QString(texto).remove(QLatin1Char(',')).toDouble(&numero);
    if (!numero ||
        unoCmp(QStringLiteral("SELECT COUNT(*) FROM TIPOIVA WHERE PORCIVA = :P0"), {tasa}).toInt() == 0)
        rechazarCmp(forma, "edPorcIva", QStringLiteral("No existe un tipo de iva con porcentaje ") + texto);
}

void validarSeriales(const QString& forma, const QString& texto, double canmat)
{
    const QString rechazo = sales::lotes::ValidarSerialesLinea(texto, canmat);
    if (!rechazo.isEmpty())
        rechazarCmp(forma, "DBCantidad", rechazo);
}

QString tallaColor(const QString& forma, const QString& lineaId, const QString& codigo, const QString& bodid,
                   QString& codBarra)
{
    codBarra.clear();
    const QString dejado = DatosF().TallaColorBarra.trimmed();
    if (!dejado.isEmpty())
        return dejado;
    sales::DialogosLotes* d = sales::dialogosLotes();
    sales::DialogosLotes::ResultadoTallaColor r;
    r.codigo = QStringLiteral("N");
    if (d) {
        sales::DialogosLotes::PedidoTallaColor p;
        p.lineaId = lineaId;
        p.origen = QStringLiteral("K");
        p.bodid = bodid;
        p.codigoArticulo = codigo;
        p.titulo = QStringLiteral("Lote de Artículo ") + codigo;
        r = d->TallaColor(p);
    }
    if (r.codigo.trimmed().isEmpty() || r.codigo == QLatin1String("N")) {
        patron::enfocar(forma, QStringLiteral("EdArticulo"));
        throw db::Abort();
    }
    codBarra = r.codBarra;
    return r.codigo;
}

double ivaGasto(const QString& matid, double canlista, double preciolista, double precioexcento, bool* aplica)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT M.IVAMAYOR, T.PORCIVA FROM MATERIAL M LEFT JOIN TIPOIVA T ON T.TIPOIVAID = M.TIPOIVAID "
                            "WHERE M.MATID = :M"));
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.open();
    const bool si = !q.eof() && q.field(0).asString().trimmed() == QLatin1String("S");
    const double tasa = q.eof() ? 0 : q.field(1).asFloat();
    q.close();
    if (aplica)
        *aplica = si;
    if (!si)
        return 0;
    const double u = preciolista + precioexcento;
    return TDatosFAux::RedondearPar(canlista * (u - u / (tasa / 100 + 1)));
}

void unidadAuxiliar(const QString& dekardexid)
{
    const auto& propio = dialogosCompras().UnidadAuxiliar;
    const auto& ventas = TDatosFAux::dialogosLineaVenta().UnidadAuxiliar;
    if (propio)
        propio(QStringLiteral("dekardex"), dekardexid);
    else if (ventas)
        ventas(QStringLiteral("dekardex"), dekardexid);
}

long long insertarLinea(db::DataSet& ds)
{
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'DEKARDEX'"));
    QStringList columnasTabla;
    for (q.open(); !q.eof(); q.next())
        columnasTabla << q.field(0).asString().trimmed().toUpper();
    q.close();
    QStringList columnas, marcas;
    QVariantList valores;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const db::DataField& f = ds.field(i);
        const QString nombre = f.name().toUpper();
        if (f.def().calculated || nombre == QLatin1String("DEKARDEXID") || !columnasTabla.contains(nombre) || f.isNull())
            continue;
        columnas << nombre;
        marcas << QStringLiteral(":P%1").arg(valores.size());
        QVariant v = f.value();
        if (f.type() == db::FieldType::String || f.type() == db::FieldType::Text)
            v = TGlobalC::ReemplazarCaracteres(f.asString());
        valores << v;
    }
    db::Query ins(&bd);
    ins.setSql(QStringLiteral("INSERT INTO DEKARDEX (") + columnas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
               marcas.join(QStringLiteral(", ")) + QStringLiteral(") RETURNING DEKARDEXID"));
    for (int i = 0; i < valores.size(); ++i)
        ins.setParam(QStringLiteral("P%1").arg(i), valores[i]);
    ins.execute();
    return ins.field(0).asInt64();
}

void ubicarLineaNueva(db::DataSet& ds, long long id)
{
    ds.cancel();
    ds.refresh();
    ds.locate(QStringLiteral("DEKARDEXID"), id);
}

void mostrarErrorInsercion(const QString& mensaje, bool duplicado)
{
    dialogs::current().error(duplicado ? QStringLiteral("Advertencia al Insertar.  Registro ya Existente.")
                                       : QStringLiteral("Advertencia al Insertar. No se pudo Insertar Registro por "
                                                        "Validación Interna de Base de Datos.") +
                                             mensaje);
}

} // namespace TDatosFAuxInv::compras
