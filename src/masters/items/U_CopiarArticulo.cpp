#include "masters/items/U_CopiarArticulo.h"

#include "masters/items/U_CompanerosArticulo.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QVariantList>

namespace masters {

namespace {

// Item columns a copy takes from its source.
const char* const kColumnasCopia[] = {
    "GRUPMATID", "PESO", "UNIDAD", "UNIMAY", "GCMATID", "TIPOIVAID", "FACTOR", "FACTORGLB", "LINEAMATID", "TIPMAT",
    "TIPSERIAL", "DEPTOARTID", "MARCAARTID", "COLORID", "MEDIDAID", "CODCUMS", "CONCENTRACION", "REGIMVIMA",
    "PRINCIPIOACT", "NOMCOMERCIAL", "PRESENTACION", "CANTPRE", "VOLUMEN", "EMPAQUE", "FECHAREGSAN", "CRIESGO",
    "FFARMACEUTICA", "REGSANITARIO", "CANAL", "TIPOBIENID", "CODIGOBIENSERVICIOID"};
// ... and a size/colour variant.
const char* const kColumnasVariante[] = {"GRUPMATID", "PESO",   "UNIDAD",    "UNIMAY", "GCMATID",    "TIPOIVAID",
                                         "FACTOR",    "FACTORGLB", "LINEAMATID", "TIPMAT", "MARCAARTID", "CODUNIDADID"};

// Branch columns both copy.
QString columnasSucursal()
{
    QStringList c{QStringLiteral("EXISTMIN"), QStringLiteral("EXISTMAX"), QStringLiteral("OBSERV")};
    for (const char* base : {"PRECIO", "DESCUENTO", "PRECIOM", "ESCALAMIN", "FACTOR"})
        for (int i = 1; i <= 5; ++i)
            c << QStringLiteral("%1%2").arg(QLatin1String(base)).arg(i);
    c << QStringLiteral("POS_REDIME") << QStringLiteral("POS_FACPTO");
    return c.join(QStringLiteral(", "));
}

bool codigoExiste(db::Query& q, const QString& codigo)
{
    q.reset();
    q.setSql(QStringLiteral("SELECT FIRST 1 MATID FROM MATERIAL WHERE CODIGO = :C"));
    q.setParam(QStringLiteral("C"), codigo);
    q.open();
    const bool hay = !q.eof();
    q.close();
    q.reset();
    return hay;
}

// Inserts the new item row with the source's values of `columnas`; returns its MATID.
template <size_t N>
long long insertarCopia(db::Query& q, long long fuente, const QString& codigo, const QString& descripcion,
                        const char* const (&columnas)[N], bool factorGlbUno)
{
    QStringList nombres;
    for (const char* c : columnas)
        nombres << QLatin1String(c);
    q.reset();
    q.setSql(QStringLiteral("SELECT %1 FROM MATERIAL WHERE MATID = :M").arg(nombres.join(QStringLiteral(", "))));
    q.setParam(QStringLiteral("M"), fuente);
    q.open();
    if (q.eof())
        throw db::Error(QStringLiteral("El artículo de origen no existe"));
    QVariantList valores;
    for (int i = 0; i < int(N); ++i) {
        QVariant v = q.field(i).isNull() ? QVariant() : q.field(i).value();
        if (factorGlbUno && nombres[i] == QLatin1String("FACTORGLB") && (!v.isValid() || v.toDouble() == 0))
            v = 1;
        valores << v;
    }
    q.close();
    q.reset();
    QStringList marcas{QStringLiteral(":C"), QStringLiteral(":D")};
    for (int i = 0; i < int(N); ++i)
        marcas << QStringLiteral(":P%1").arg(i);
    q.setSql(QStringLiteral("INSERT INTO MATERIAL (CODIGO, DESCRIP, %1) VALUES (%2) RETURNING MATID")
                 .arg(nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    q.setParam(QStringLiteral("C"), codigo);
    q.setParam(QStringLiteral("D"), descripcion);
    for (int i = 0; i < int(N); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), valores[i]);
    q.execute();
    const long long nuevo = q.field(0).asInt64();
    q.reset();
    return nuevo;
}

} // namespace

QString CopiarArticulo(const QString& matid, const QString& codigoTexto, const QString& descripTexto)
{
    const QString codigo = codigoTexto.trimmed();
    const QString descripcion = descripTexto.trimmed();
    if (codigo.isEmpty()) {
        dialogs::current().warning(QStringLiteral("Debe Digitar Código del Nuevo Articulo"));
        return QString();
    }
    if (descripcion.isEmpty()) {
        dialogs::current().warning(QStringLiteral("Debe Digitar Descripción del Nuevo Articulo"));
        return QString();
    }
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    try {
        db::TransactionGuard tx(bd, GlobalC().TD1);
        // The item codes carry no unique index: the check runs inside the copy's transaction.
        if (codigoExiste(q, codigo)) {
            dialogs::current().warning(QStringLiteral("Ya Existe un Articulo con este Código"));
            return QString();
        }
        const long long fuente = matid.toLongLong();
        const long long nuevo = insertarCopia(q, fuente, codigo, descripcion, kColumnasCopia, true);
        const QString cols = columnasSucursal();
        q.setSql(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, EXISTENC, COSTO, %1) "
                                "SELECT :N, S.SUCID, 0, 0, %2 FROM MATERIALSUC M JOIN SUCURSAL S ON S.SUCID = M.SUCID "
                                "WHERE M.MATID = :F")
                     .arg(cols, QStringLiteral("M.") + QString(cols).replace(QStringLiteral(", "), QStringLiteral(", M."))));
        q.setParam(QStringLiteral("N"), nuevo);
        q.setParam(QStringLiteral("F"), fuente);
        q.execute();
        q.reset();
        q.setSql(QStringLiteral("INSERT INTO COMBOMAT (MATID, MATIDHIJO, CANTIDAD, PRECIOC) "
                                "SELECT :N, MATIDHIJO, CANTIDAD, PRECIOC FROM COMBOMAT WHERE MATID = :F"));
        q.setParam(QStringLiteral("N"), nuevo);
        q.setParam(QStringLiteral("F"), fuente);
        q.execute();
        q.reset();
        tx.commit();
        return QString::number(nuevo);
    } catch (const db::Error& e) {
        q.reset();
        if (e.isDuplicateKey())
            dialogs::current().warning(QStringLiteral("Ya Existe un Articulo con este Código"));
        else
            dialogs::current().error(QStringLiteral("No se pudo copiar el Articulo. ") + e.message());
        return QString();
    }
}

int CrearTallasColores(const QString& matid, const QString& tallas, const QString& colores)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT CODIGO, DESCRIP FROM MATERIAL WHERE MATID = :M"));
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.open();
    if (q.eof())
        return 0;
    const QString codigo = q.field(0).asString().trimmed();
    const QString descripcion = q.field(1).asString().trimmed();
    q.close();
    q.reset();

    g.HayAdvertencias = false;
    if (!g.AbrirArchivoAdvertencias())
        return 0;
    g.EscribirAdvertencia(QStringLiteral("SUCEDIERON LAS SIGUIENTES ADVERTENCIAS AL COPIAR TALLAS Y COLORES:"));
    g.EscribirAdvertencia(QStringLiteral(" "));
    g.HayAdvertencias = false;

    const QString cols = columnasSucursal();
    const QString colsFuente = QStringLiteral("M.") + QString(cols).replace(QStringLiteral(", "), QStringLiteral(", M."));
    int creados = 0;
    const QStringList listaTallas = tallas.trimmed().split(QLatin1Char(','));
    const QStringList listaColores = colores.trimmed().split(QLatin1Char(','));
    for (const QString& talla : listaTallas) {
        for (const QString& color : listaColores) {
            q.reset();
            q.setSql(QStringLiteral("SELECT FIRST 1 DESCOLOR FROM COLOR WHERE CODCOLOR = :C"));
            q.setParam(QStringLiteral("C"), color);
            q.open();
            if (q.eof())
                continue;  // an unknown colour is left out without a word
            const QString nombreColor = q.field(0).asString();
            q.close();
            q.reset();
            const QString nuevoCodigo = codigo + QLatin1Char(' ') + talla + QLatin1Char(' ') + color;
            const QString nuevaDescrip = descripcion + QLatin1Char(' ') + talla + QLatin1Char(' ') + nombreColor;
            try {
                // One combination, its item and its branch row, together.
                db::TransactionGuard tx(bd, g.TD1);
                if (codigoExiste(q, nuevoCodigo)) {
                    g.EscribirAdvertencia(QStringLiteral("Articulo ") + nuevoCodigo + QStringLiteral(" ya existe!!!."));
                    continue;
                }
                const long long nuevo =
                    insertarCopia(q, matid.toLongLong(), nuevoCodigo, nuevaDescrip, kColumnasVariante, false);
                q.setSql(QStringLiteral("INSERT INTO MATERIALSUC (MATID, SUCID, EXISTENC, COSTO, FECACT, %1) "
                                        "SELECT :N, M.SUCID, 0, 0, M.FECACT, %2 FROM MATERIALSUC M "
                                        "WHERE M.MATID = :F AND M.SUCID = :S")
                             .arg(cols, colsFuente));
                q.setParam(QStringLiteral("N"), nuevo);
                q.setParam(QStringLiteral("F"), matid.toLongLong());
                q.setParam(QStringLiteral("S"), g.SucursalActual);
                q.execute();
                q.reset();
                tx.commit();
                ++creados;
            } catch (const db::Error& e) {
                q.reset();
                const QString texto = e.message().toUpper();
                if (texto.startsWith(QLatin1String("ATTEMPT TO STORE DUPLICATE VALUE")) || e.isDuplicateKey())
                    g.EscribirAdvertencia(QStringLiteral("Articulo ") + nuevoCodigo + QStringLiteral(" ya existe!!!."));
                else
                    g.EscribirAdvertencia(QStringLiteral("Articulo ") + nuevoCodigo + QStringLiteral(" no se pudo crear."));
            }
        }
    }
    const bool advertencias = g.HayAdvertencias;
    if (advertencias) {
        dialogs::current().warning(QStringLiteral("Ocurrieron Advertencias al Copiar Articulos."));
        g.MostrarAdvertencias();
    } else {
        g.CerrarArchivoTexto();
        dialogs::current().information(QStringLiteral("Copia de Articulos realizada con Exito"));
    }
    return creados;
}

QString CarpetaFichasTecnicas()
{
    QString carpeta;
    if (hasGlobalC() && hasDatosC() && DatosC().BDActual.isOpen())
        carpeta = GlobalC().LeerVariable(QStringLiteral("GRUTAFICHAS")).trimmed();
    if (carpeta.isEmpty())
        carpeta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/Archivos");
    return QDir::cleanPath(carpeta);
}

QString AsignarFichaTecnica(const QString& matid, const QString& archivo)
{
    const QString carpeta = CarpetaFichasTecnicas();
    QDir().mkpath(carpeta);
    const QString raiz = QFileInfo(carpeta).canonicalFilePath();
    const QFileInfo origen(archivo);
    if (!origen.isFile() || raiz.isEmpty()) {
        dialogs::current().warning(QStringLiteral("No se pudo copiar la Ficha Técnica ") + archivo +
                                   QStringLiteral(" a la carpeta ") + carpeta);
        return QString();
    }
    // Only a sheet that the program itself copied in may be deleted: the stored path is typed text.
    auto dentro = [&raiz](const QString& ruta) {
        const QString c = QFileInfo(ruta).canonicalFilePath();
        return !c.isEmpty() && c.startsWith(raiz + QLatin1Char('/'));
    };
    const QString guardada =
        GlobalC().ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("RUTAFICHA"), QStringLiteral("MATID"));
    const QString sufijo = origen.suffix().isEmpty() ? QString() : QLatin1Char('.') + origen.suffix();
    const QString destino = carpeta + QStringLiteral("/FT") + matid.trimmed() + sufijo;
    if (QFileInfo(origen).canonicalFilePath() == QFileInfo(destino).canonicalFilePath() && QFileInfo::exists(destino))
        return destino;  // the item's own copy chosen again
    if (!guardada.trimmed().isEmpty() && dentro(guardada))
        QFile::remove(guardada);
    if (QFileInfo::exists(destino) && dentro(destino))
        QFile::remove(destino);
    if (!QFile::copy(archivo, destino)) {
        dialogs::current().warning(QStringLiteral("No se pudo copiar la Ficha Técnica ") + archivo +
                                   QStringLiteral(" a la carpeta ") + carpeta);
        return QString();
    }
    return destino;
}

QString TipoArchivoArticulo(const QString& ruta)
{
    static const QStringList tipos{QStringLiteral("JPG"), QStringLiteral("PNG"),  QStringLiteral("JPEG"),
                                   QStringLiteral("ICO"), QStringLiteral("DDW"),  QStringLiteral("BMP"),
                                   QStringLiteral("XPM"), QStringLiteral("TXT"),  QStringLiteral("XLS"),
                                   QStringLiteral("XLSX"), QStringLiteral("DOC"), QStringLiteral("DOCX"),
                                   QStringLiteral("PDF")};
    const QString nombre = QFileInfo(ruta).fileName();
    const int punto = nombre.lastIndexOf(QLatin1Char('.'));
    const QString tipo = punto < 0 ? QString() : nombre.mid(punto + 1).toUpper();
    return tipos.contains(tipo) ? tipo : QString();
}

} // namespace masters

namespace masters {
CompanerosArticulo& companerosArticulo()
{
    static CompanerosArticulo c;
    return c;
}
} // namespace masters
