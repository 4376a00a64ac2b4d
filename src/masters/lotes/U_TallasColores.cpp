#include "masters/lotes/U_TallasColores.h"
#include "masters/lotes/U_Lotes.h"

#include "masters/datosi/U_DatosI.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace masters::tallas {

bool TallaColorDesdeArticulos = false;
QString BodegaTallaColor;

namespace {

[[noreturn]] void rechazarTallaColor(const QString& forma, const QString& mensaje)
{
    dialogs::current().warning(mensaje);
    patron::enfocar(forma, QStringLiteral("EdCampo1"));
    throw db::Abort();
}

patron::Descriptor descriptorTallas()
{
    const QString forma = QStringLiteral("TTallas");
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TTalla"));
    d.forma = forma;
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.confirmarEliminar = QStringLiteral("Eliminar Talla ?");
    d.rechazoEliminar = patron::fijo(QStringLiteral("Talla No se puede Eliminar!!!"));
    d.verificarGrabar = [forma](db::DataSet& ds) {
        const QString codigo = ds.field(QStringLiteral("CODTALLA")).asString().trimmed();
        if (codigo.isEmpty())
            rechazarTallaColor(forma, QStringLiteral("Debe asignar un Código a la Talla "));
        if (codigo.size() < 2)
            rechazarTallaColor(forma, QStringLiteral("Debe asignar un Código de 2 caracteres "));
        if (codigo.contains(QChar(0x00D1)))
            rechazarTallaColor(forma, QStringLiteral("La talla posee carácter no permitido: Ñ"));
    };
    return d;
}

patron::Descriptor descriptorColores()
{
    const QString forma = QStringLiteral("TColoresFac");
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TColor"));
    d.forma = forma;
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Color  No. "), QStringLiteral("CODCOLOR"));
    d.auditoriaEditar = patron::texto(QStringLiteral("Grabar Color  No. "), QStringLiteral("CODCOLOR"));
    d.auditoriaIniciarEdicion = patron::texto(QStringLiteral("Editar Color  No. "), QStringLiteral("CODCOLOR"));
    d.auditoriaCancelarEdicion = patron::texto(QStringLiteral("Cancelar Edición de Color  No. "), QStringLiteral("CODCOLOR"), true);
    d.confirmarEliminar = QStringLiteral("Eliminar Color ?");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Color  No. "), QStringLiteral("CODCOLOR"), true);
    d.rechazoEliminar = patron::fijo(QStringLiteral("Color No se puede Eliminar!!!"));
    d.verificarGrabar = [forma](db::DataSet& ds) {
        const QString codigo = ds.field(QStringLiteral("CODCOLOR")).asString().trimmed();
        if (codigo.isEmpty())
            rechazarTallaColor(forma, QStringLiteral("Debe asignar un Código al Color "));
        if (codigo.contains(QChar(0x00D1)))
            rechazarTallaColor(forma, QStringLiteral("El color posee carácter no permitido: Ñ"));
        if (codigo.size() < 2)
            rechazarTallaColor(forma, QStringLiteral("Debe asignar un Código de 2 caracteres "));
        if (lotes::Bandera(QStringLiteral("GLOTETALLACOLOR")) && codigo.size() > 2)
            rechazarTallaColor(forma, QStringLiteral("La longitud del Código del Color debe ser de dos caracteres"));
    };
    return d;
}

QStringList largos(const QString& lista, int maximo)
{
    QStringList r;
    for (const QString& e : lista.split(QLatin1Char(',')))
        if (e.trimmed().size() > maximo)
            r << e.trimmed();
    return r;
}

} // namespace

void EnlazarTallas(db::DataSet& tallas)
{
    patron::Enlazar(tallas, descriptorTallas());
}

void EnlazarColores(db::DataSet& colores)
{
    patron::Enlazar(colores, descriptorColores());
}

QString VerificarListasVariantes(const QString& tallas, const QString& colores, const QString& matid, bool desdeArticulo,
                                 QString* control)
{
    *control = QStringLiteral("EdTallas");
    if (tallas.trimmed().isEmpty())
        return QStringLiteral("Debe Digitar las Tallas a Replicar");
    if (tallas.contains(QLatin1Char(','))) {
        const QStringList malos = largos(tallas, 2);
        if (!malos.isEmpty())
            return QStringLiteral("Los siguientes códigos de talla: ") + malos.join(QLatin1Char(',')) +
                   QStringLiteral(" no son validos. Máximo 2 dígitos!!!");
    } else if (tallas.trimmed().size() > 2) {
        return QStringLiteral("Código de Talla mayor a dos dígitos. Por favor Corrija !!!");
    }
    *control = QStringLiteral("edcolores");
    if (colores.trimmed().isEmpty())
        return QStringLiteral("Debe Digitar Colores a Replicar ");
    if (colores.contains(QLatin1Char(','))) {
        const QStringList malos = largos(colores, 3);
        if (!malos.isEmpty())
            return QStringLiteral("Los siguientes códigos de color: ") + malos.join(QLatin1Char(',')) +
                   QStringLiteral(" no son validos. Máximo 3 dígitos!!!");
    } else if (colores.trimmed().size() > 3) {
        return QStringLiteral("Código de Color mayor a tres dígitos. Por favor Corrija !!!");
    }
    if (!matid.isEmpty() && desdeArticulo) {
        TGlobalC& g = GlobalC();
        if (g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("DESCRIP"), QStringLiteral("MATID")).trimmed().size() > 36)
            return QStringLiteral("La descripción del Artículo es mayor a 36 dígitos. Por Favor corrija");
        if (g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("CODIGO"), QStringLiteral("MATID")).trimmed().size() > 18)
            return QStringLiteral("El código del Artículo es mayor a 18 dígitos. Por Favor corrija");
    }
    control->clear();
    return QString();
}

namespace {

QList<FilaTallaColor> leerFilas(db::Query& q)
{
    QList<FilaTallaColor> r;
    for (q.open(); !q.eof(); q.next()) {
        FilaTallaColor f;
        f.serialId = q.field(0).asString();
        f.bodega = q.field(1).asString().trimmed();
        f.nroserial = q.field(2).asString().trimmed();
        f.valor = q.field(3).asFloat();
        f.talla = q.field(4).asString().trimmed();
        f.color = q.field(5).asString().trimmed();
        f.codbarra = q.field(6).asString().trimmed();
        r << f;
    }
    q.close();
    return r;
}

// The size and colour of a stock row are the first two characters of its code and the rest.
const char* const kUnionTallaColor =
    " JOIN BODEGA B ON B.BODID = S.BODID"
    " %1 JOIN TALLA T ON T.CODTALLA = SUBSTRING(S.NROSERIAL FROM 1 FOR 2)"
    " %1 JOIN COLOR C ON C.CODCOLOR = SUBSTRING(S.NROSERIAL FROM 3 FOR 2) ";
const char* const kBarra =
    "(SELECT FIRST 1 D.CODBARRA FROM DEMATBARRA D WHERE D.MATID = S.MATID AND D.TALLAID = T.TALLAID AND D.COLORID = C.COLORID)";

} // namespace

QList<FilaTallaColor> TallaColorBodega(const QString& matid, const QString& bodid, bool soloConSaldo)
{
    QString sql;
    if (lotes::Bandera(QStringLiteral("GNOCODBARRATC"))) {
        sql = QStringLiteral("SELECT S.SERIALID, B.CODIGO, S.NROSERIAL, S.SALDO, T.DESTALLA, C.DESCOLOR, '' FROM SERIAL S") +
              QString::fromLatin1(kUnionTallaColor).arg(QString());
    } else {
        // The names come from the combination's barcode row: a combination without one shows none.
        const QString barra = QString::fromLatin1(kBarra);
        sql = QStringLiteral("SELECT S.SERIALID, B.CODIGO, S.NROSERIAL, S.SALDO, CASE WHEN %1 IS NULL THEN '' ELSE T.DESTALLA END, "
                             "CASE WHEN %1 IS NULL THEN '' ELSE C.DESCOLOR END, %1 FROM SERIAL S")
                  .arg(barra) +
              QString::fromLatin1(kUnionTallaColor).arg(QStringLiteral("LEFT"));
    }
    sql += QStringLiteral("WHERE S.MATID = :M");
    if (soloConSaldo)
        sql += QStringLiteral(" AND S.SALDO <> 0");
    if (!bodid.trimmed().isEmpty())
        sql += QStringLiteral(" AND S.BODID = :B");
    sql += QStringLiteral(" ORDER BY B.CODIGO, S.NROSERIAL");
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    if (!bodid.trimmed().isEmpty())
        q.setParam(QStringLiteral("B"), bodid.trimmed().toLongLong());
    return leerFilas(q);
}

QList<FilaTallaColor> FiltrarTallaColor(const QString& matid, const QString& talla, const QString& color, bool* ninguno)
{
    TGlobalC& g = GlobalC();
    const bool hayTalla =
        !talla.trimmed().isEmpty() &&
        !g.ConsultarCampo(talla.trimmed(), QStringLiteral("TALLA"), QStringLiteral("TALLAID"), QStringLiteral("CODTALLA")).isEmpty();
    const bool hayColor =
        !color.trimmed().isEmpty() &&
        !g.ConsultarCampo(color.trimmed(), QStringLiteral("COLOR"), QStringLiteral("COLORID"), QStringLiteral("CODCOLOR")).isEmpty();
    *ninguno = !hayTalla && !hayColor;
    if (*ninguno)
        return {};
    QString sql = QStringLiteral("SELECT S.SERIALID, B.CODIGO, S.NROSERIAL, S.SALDO, T.DESTALLA, C.DESCOLOR, %1 FROM SERIAL S")
                      .arg(QString::fromLatin1(kBarra)) +
                  QString::fromLatin1(kUnionTallaColor).arg(QStringLiteral("LEFT")) +
                  QStringLiteral("WHERE S.MATID = :M AND S.SALDO <> 0");
    if (hayTalla)
        sql += QStringLiteral(" AND SUBSTRING(S.NROSERIAL FROM 1 FOR 2) = :T");
    if (hayColor)
        sql += QStringLiteral(" AND SUBSTRING(S.NROSERIAL FROM 3) = :C");
    sql += QStringLiteral(" ORDER BY B.CODIGO, S.NROSERIAL");
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    if (hayTalla)
        q.setParam(QStringLiteral("T"), talla.trimmed());
    if (hayColor)
        q.setParam(QStringLiteral("C"), color.trimmed());
    return leerFilas(q);
}

} // namespace masters::tallas
