#include "sales/U_DatosFAuxInv.h"

#include "sales/U_DatosF.h"
#include "sales/U_BusquedaArticulos.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <cmath>

namespace TDatosFAuxInv {

namespace {

const QString kForma = QLatin1String(kFormaArticulos);

QString caja(const QString& control)
{
    return patron::textoForma(kForma, control);
}

bool marcado(const QString& control)
{
    patron::FormaDuena* f = patron::forma(kForma);
    return f && f->Marcado(control);
}

int indice(const QString& control)
{
    patron::FormaDuena* f = patron::forma(kForma);
    return f ? f->ItemElegido(control) : -1;
}

void fijar(const QString& control, const QString& texto)
{
    if (patron::FormaDuena* f = patron::forma(kForma))
        f->PonerTexto(control, texto);
}

void pagina(const QString& nombre)
{
    if (patron::FormaDuena* f = patron::forma(kForma))
        f->MostrarPagina(nombre);
}

[[noreturn]] void rechazar(const QString& mensaje, const QString& control, const QString& pag = QString())
{
    dialogs::current().warning(mensaje);
    if (!pag.isEmpty())
        pagina(pag);
    if (!control.isEmpty())
        patron::enfocar(kForma, control);
    throw db::Abort();
}

bool bandera(const QString& clave)
{
    return GlobalC().BanderaCargada(clave) || GlobalC().LeerVariable(clave) == QLatin1String("S");
}

QString sn(bool on)
{
    return on ? QStringLiteral("S") : QStringLiteral("N");
}

// The id of the row of `tabla` whose `columna` is the text; "" when none.
QString idPorCodigo(const QString& texto, const QString& tabla, const QString& id, const QString& columna)
{
    return GlobalC().ConsultarCampo(texto, tabla, id, columna);
}

// Kinds of the numeric boxes: A empty -> "0" written, commas removed and written back, checked;
// B empty -> null, commas removed, checked; C trimmed, empty -> 0, checked; D empty -> "0" written.
enum class Clase { A, B, C };

struct Numero {
    QString control;
    Clase clase;
    QString mensaje;
    QString pagina;
};

// The numeric boxes in the order the rule normalises them (the INC box sits after the third).
QList<Numero> numeros()
{
    QList<Numero> n;
    n << Numero{QStringLiteral("EdExisMinima"), Clase::A, QStringLiteral("Existencia mínima no válida"), QStringLiteral("Pagina3")};
    n << Numero{QStringLiteral("EdExisMaxima"), Clase::A, QStringLiteral("Existencia maxima no válida"), QStringLiteral("Pagina3")};
    n << Numero{QStringLiteral("edimpuesto"), Clase::A, QStringLiteral("Impuesto Consumo no válido"), QStringLiteral("Pagina1")};
    return n;
}

QList<Numero> numerosPrecios()
{
    QList<Numero> n;
    n << Numero{QStringLiteral("EdCosIndFab"), Clase::B,
                QStringLiteral("Porcentaje de Costo Indirecto de Fabricación no válido"), QStringLiteral("Pagina3")};
    const QString p4 = QStringLiteral("Pagina4");
    for (int i = 1; i <= 5; ++i)
        n << Numero{QStringLiteral("EdPrecio%1").arg(i), Clase::A, QStringLiteral("Precio del artículo no válido"), p4};
    for (int i = 1; i <= 5; ++i)
        n << Numero{QStringLiteral("EdPrecioM%1").arg(i), Clase::A, QStringLiteral("Precio del artículo no válido"), p4};
    for (int i = 1; i <= 5; ++i)
        n << Numero{QStringLiteral("EdDescuento%1").arg(i), Clase::A, QStringLiteral("Descuento del artículo no válido"), p4};
    for (int i = 1; i <= 5; ++i)
        n << Numero{QStringLiteral("EdEscalaMin%1").arg(i), Clase::A, QStringLiteral("Escala mínima del artículo no válido"), p4};
    for (int i = 1; i <= 5; ++i)
        n << Numero{QStringLiteral("EdFactor%1").arg(i), Clase::B, QStringLiteral("Factor del artículo no válido"), p4};
    for (int i = 1; i <= 5; ++i)
        n << Numero{QStringLiteral("EdDivisor%1").arg(i), Clase::B, QStringLiteral("Divisor del artículo no válido"), p4};
    n << Numero{QStringLiteral("edPreciominD"), Clase::A, QStringLiteral("Precio mínimo al detal del artículo no válido"), p4};
    n << Numero{QStringLiteral("edPreciominM"), Clase::A, QStringLiteral("Precio mínimo al mayor del artículo no válido"), p4};
    return n;
}

// Normalises one box into `valores` (null for an empty box of kind B), refusing a text that is no number.
void normalizar(const Numero& n, QHash<QString, QVariant>& valores)
{
    QString texto = caja(n.control);
    if (n.clase == Clase::C)
        texto = texto.trimmed();
    if (texto.isEmpty()) {
        if (n.clase == Clase::A)
            fijar(n.control, QStringLiteral("0"));
        valores.insert(n.control, n.clase == Clase::B ? QVariant() : QVariant(0.0));
        return;
    }
    texto.remove(QLatin1Char(','));
    if (n.clase == Clase::A)
        fijar(n.control, texto);
    double v = 0;
    if (!TextoNumero(texto, &v))
        rechazar(n.mensaje, n.control, n.pagina);
    valores.insert(n.control, v);
}

// Lookup of an id by the code typed in a box: refused when the code is unknown (and when the box
// is empty for a required one); an empty optional box clears the field.
void buscarId(db::DataSet& ds, const QString& control, const QString& tabla, const QString& columna, const QString& id,
              const QString& campo, const QString& vacio, const QString& prefijo, bool blancosVacio = false)
{
    const QString texto = caja(control);
    const bool estaVacio = blancosVacio ? texto.trimmed().isEmpty() : texto.isEmpty();
    if (estaVacio) {
        if (!vacio.isEmpty())
            rechazar(vacio, control);
        ds.field(campo).clear();
        return;
    }
    const QString valor = idPorCodigo(texto, tabla, id, columna);
    if (valor.isEmpty())
        rechazar(prefijo + texto + QStringLiteral(" no existe"), control);
    ds.field(campo).setValue(valor.toLongLong());
}

bool conMovimiento(const QString& matid, bool soloAsentado)
{
    db::Query& q = DatosC().QConsulta;
    q.reset();
    q.setSql(QStringLiteral("SELECT FIRST 1 D.DEKARDEXID FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                            "WHERE D.MATID = :MATID") +
             (soloAsentado ? QStringLiteral(" AND K.FECASENTAD IS NOT NULL") : QString()));
    q.setParam(QStringLiteral("MATID"), matid.toLongLong());
    q.open();
    const bool hay = !q.eof();
    q.close();
    q.reset();
    return hay;
}

QString numeroTexto(double v)
{
    return QString::number(v, 'g', 15);
}

// Columns of the item table, to write only those of the dataset that belong to it.
QSet<QString> columnasMaterial()
{
    static QSet<QString> cache;
    static QString ruta;
    if (ruta == GlobalC().RutaBD && !cache.isEmpty())
        return cache;
    cache.clear();
    db::Query& q = DatosC().QConsulTemp;
    q.reset();
    q.setSql(QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = \"MATERIAL\""));
    q.open();
    for (; !q.eof(); q.next())
        cache.insert(q.field(0).asString().trimmed().toUpper());
    q.close();
    q.reset();
    ruta = GlobalC().RutaBD;
    return cache;
}

struct ValoresSucursal {
    QHash<QString, QVariant> numeros;  // by box name
    QDate fecha;
};

// The branch row's columns from the boxes (the three sets of the new, updated and missing row).
QList<QPair<QString, QVariant>> columnasSucursal(const ValoresSucursal& v, bool completa)
{
    auto num = [&v](const QString& control) { return v.numeros.value(control); };
    QList<QPair<QString, QVariant>> c;
    c << qMakePair(QStringLiteral("FECACT"), QVariant(QDateTime(v.fecha, QTime(0, 0))));
    c << qMakePair(QStringLiteral("EXISTMIN"), num(QStringLiteral("EdExisMinima")));
    c << qMakePair(QStringLiteral("EXISTMAX"), num(QStringLiteral("EdExisMaxima")));
    c << qMakePair(QStringLiteral("IMPCONS"), num(QStringLiteral("edimpuesto")));
    c << qMakePair(QStringLiteral("PORIMPCONS"), num(QStringLiteral("edporcIco")));
    c << qMakePair(QStringLiteral("OBSERV"), QVariant(caja(QStringLiteral("EdObservaciones"))));
    if (completa) {
        c << qMakePair(QStringLiteral("POS_FACPTO"), num(QStringLiteral("EdFactor")));
        c << qMakePair(QStringLiteral("POS_REDIME"),
                       QVariant(caja(QStringLiteral("CRedime")) == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N")));
        c << qMakePair(QStringLiteral("INACTIVO"), marcado(QStringLiteral("CkInactivo")) ? QVariant(QStringLiteral("S")) : QVariant());
    }
    for (int i = 1; i <= 5; ++i) {
        c << qMakePair(QStringLiteral("PRECIO%1").arg(i), num(QStringLiteral("EdPrecio%1").arg(i)));
        c << qMakePair(QStringLiteral("DESCUENTO%1").arg(i), num(QStringLiteral("EdDescuento%1").arg(i)));
        c << qMakePair(QStringLiteral("PRECIOM%1").arg(i), num(QStringLiteral("EdPrecioM%1").arg(i)));
        c << qMakePair(QStringLiteral("ESCALAMIN%1").arg(i), num(QStringLiteral("EdEscalaMin%1").arg(i)));
        c << qMakePair(QStringLiteral("FACTOR%1").arg(i), num(QStringLiteral("EdFactor%1").arg(i)));
        if (completa)
            c << qMakePair(QStringLiteral("DIVISOR%1").arg(i), num(QStringLiteral("EdDivisor%1").arg(i)));
    }
    c << qMakePair(QStringLiteral("COSTOUNITARIO"), num(QStringLiteral("Edcostounit")));
    c << qMakePair(QStringLiteral("COSTESTPRD"), num(QStringLiteral("Edcosinforma")));
    c << qMakePair(QStringLiteral("UBICACION"), QVariant(caja(QStringLiteral("edubicacion"))));
    c << qMakePair(QStringLiteral("PORCOSIND"), num(QStringLiteral("EdCosIndFab")));
    c << qMakePair(QStringLiteral("PRECIOMIND"), num(QStringLiteral("edPreciominD")));
    c << qMakePair(QStringLiteral("PRECIOMINM"), num(QStringLiteral("edPreciominM")));
    c << qMakePair(QStringLiteral("DCTOMAX"), num(QStringLiteral("EdDescMax")));
    return c;
}

void insertarSucursal(db::Query& q, const QString& matid, const QString& sucid,
                      const QList<QPair<QString, QVariant>>& columnas)
{
    QStringList nombres{QStringLiteral("MATID"), QStringLiteral("SUCID"), QStringLiteral("EXISTENC")};
    QStringList marcas{QStringLiteral(":MATID"), QStringLiteral(":SUCID"), QStringLiteral("0")};
    for (int i = 0; i < columnas.size(); ++i) {
        nombres << columnas[i].first;
        marcas << QStringLiteral(":P%1").arg(i);
    }
    q.reset();
    q.setSql(QStringLiteral("INSERT INTO MATERIALSUC (%1) VALUES (%2)").arg(nombres.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
    q.setParam(QStringLiteral("MATID"), matid.toLongLong());
    q.setParam(QStringLiteral("SUCID"), sucid.toLongLong());
    for (int i = 0; i < columnas.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), columnas[i].second);
    try {
        q.execute();
    } catch (...) {
        q.reset();
        throw;
    }
    q.reset();
}

// A new item with its branch rows, stock-balance rows and price copy, in one transaction.
void insertarArticulo(db::DataSet& ds, const ValoresSucursal& v)
{
    TGlobalC& g = GlobalC();
    const QString codigo = ds.field(QStringLiteral("CODIGO")).asString();
    const QString nombre = ds.field(QStringLiteral("DESCRIP")).asString();
    const QString grupo = g.ConsultarCampo(ds.field(QStringLiteral("GRUPMATID")).asString(), QStringLiteral("GRUPMAT"),
                                           QStringLiteral("CODIGO"), QStringLiteral("GRUPMATID"));
    const QSet<QString> columnas = columnasMaterial();
    QString matid;
    bool advertencias = false;
    db::Query q(&DatosC().BDActual);
    try {
        db::TransactionGuard tx(DatosC().BDActual, g.TD1);
        QStringList nombres, marcas;
        QVariantList valores;
        for (int i = 0; i < ds.fieldCount(); ++i) {
            const db::DataField& f = ds.field(i);
            const QString n = f.name().toUpper();
            if (n == QLatin1String("MATID") || f.def().readOnly || f.def().calculated || !columnas.contains(n) ||
                !TGlobalC::IdentificadorValido(f.name()))
                continue;
            nombres << n;
            marcas << QStringLiteral(":P%1").arg(valores.size());
            valores << (f.isNull() ? QVariant() : f.value());
        }
        q.setSql(QStringLiteral("INSERT INTO MATERIAL (%1) VALUES (%2) RETURNING MATID")
                     .arg(nombres.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(QStringLiteral("P%1").arg(i), valores[i]);
        q.execute();
        matid = q.field(QStringLiteral("MATID")).asString();
        q.reset();

        if (g.LeerVariable(QStringLiteral("GCONSECART")) == QLatin1String("S"))
            g.GrabarVariable(QStringLiteral("GVALCONSART"), codigo);
        // The current branch has no row of the new item yet: the copy finds nothing to copy.
        if (serviciosArticulo().CopiarPreciosSucursales)
            serviciosArticulo().CopiarPreciosSucursales(matid);

        q.setSql(QStringLiteral("SELECT SUCID FROM SUCURSAL"));
        q.open();
        QStringList sucursales;
        for (; !q.eof(); q.next())
            sucursales << q.field(0).asString();
        q.close();
        q.reset();
        const auto cols = columnasSucursal(v, true);
        for (const QString& sucid : sucursales) {
            try {
                insertarSucursal(q, matid, sucid, cols);
            } catch (const db::Error&) {
                if (!advertencias) {
                    g.AbrirArchivoAdvertencias();
                    g.EscribirAdvertencia(QStringLiteral("Se produjeron advertencias al crear los siguientes artículos:"));
                }
                advertencias = true;
                g.EscribirAdvertencia(QStringLiteral("Advertencia al Insertar el articulo ") + codigo + QLatin1Char('-') +
                                      nombre + QStringLiteral("en la tabla MATERIALSUC"));
            }
        }
        // Service items ("00.") keep no stock of their own.
        if (!grupo.startsWith(QLatin1String("00")) && serviciosArticulo().CrearArticulosBodegas)
            for (const QString& sucid : sucursales)
                serviciosArticulo().CrearArticulosBodegas(matid, sucid);
        tx.commit();
    } catch (const db::Error& e) {
        q.reset();
        dialogs::current().error(e.message().toUpper().contains(QLatin1String("UNIQUE"))
                                     ? QStringLiteral("Advertencia al Insertar.  Registro ya Existente.")
                                     : QStringLiteral("Advertencia al Insertar el Artículo. ") + e.message());
        patron::enfocar(kForma, QStringLiteral("EdCampo1"));
        throw db::Abort();
    }
    g.GrabarLogAudi(QStringLiteral("091"), QStringLiteral("Insertar Artículo No. ") + codigo);
    if (advertencias) {
        dialogs::current().warning(QStringLiteral("Se produjeron advertencias al crear artículos"));
        g.MostrarAdvertencias();
    }
    TDatosF* datos = hasDatosF() ? &DatosF() : nullptr;
    if (datos) {
        datos->IdDocumentoEvento = matid;
        datos->IdLineaEvento = QStringLiteral("INSERT");
    }
    g.EjecutarEvento(QStringLiteral("EDIT_ARTADIC"));

    // The dataset shows the stored item with its branch prices.
    ds.cancel();
    ds.close();
    ds.clearParams();
    ds.setCommandText(sales::ConsultaArticulo(sales::OpcionesLista::DeSesion(), QStringLiteral(" AND M.MATID = :MATID")));
    ds.setParam(QStringLiteral("SUCID"), g.SucursalActual);
    ds.setParam(QStringLiteral("MATID"), matid.toLongLong());
    ds.open();
    patron::actualizarForma(kForma, QStringLiteral("ActualizalockupArticulos"));
    throw db::Abort();
}

void auditar(const QString& operacion, const QString& texto)
{
    GlobalC().GrabarLogAudi(operacion, texto);
}

// The edited item's branch row (created when the branch has none), then one audit line per change.
void actualizarArticulo(db::DataSet& ds, const ValoresSucursal& v)
{
    TGlobalC& g = GlobalC();
    const QString matid = ds.field(QStringLiteral("MATID")).asString();
    db::Query& q = DatosC().QConsulTemp;
    const auto cols = columnasSucursal(v, true);
    QStringList sets;
    for (int i = 0; i < cols.size(); ++i)
        sets << cols[i].first + QStringLiteral(" = :P%1").arg(i);
    int filas = 0;
    try {
        q.reset();
        q.setSql(QStringLiteral("UPDATE MATERIALSUC SET %1 WHERE MATID = :MATID AND SUCID = :SUCID").arg(sets.join(QLatin1Char(','))));
        for (int i = 0; i < cols.size(); ++i)
            q.setParam(QStringLiteral("P%1").arg(i), cols[i].second);
        q.setParam(QStringLiteral("MATID"), matid.toLongLong());
        q.setParam(QStringLiteral("SUCID"), g.SucursalActual);
        filas = q.execute();
        q.reset();
    } catch (const db::Error& e) {
        q.reset();
        dialogs::current().error(e.message());
        throw db::Abort();
    }
    if (filas == 0) {
        try {
            insertarSucursal(q, matid, QString::number(g.SucursalActual), columnasSucursal(v, false));
        } catch (const db::Error&) {
            // The row another workstation created meanwhile stays as it is.
        }
    }

    const TDatosF::AnteriorArticulo a = hasDatosF() ? DatosF().ArticuloAnterior : TDatosF::AnteriorArticulo();
    const QString codigo = a.Codigo;
    const QString actual = ds.field(QStringLiteral("CODIGO")).asString();
    auto campo = [&ds](const char* n) { return ds.field(QLatin1String(n)).asString(); };
    const QString op = QStringLiteral("980");
    if (campo("UNIDAD") != a.Unidad)
        auditar(op, QStringLiteral("Cambia Unidad Detal Art. ") + actual + QStringLiteral(" de ") + a.Unidad + QStringLiteral(" a ") + campo("UNIDAD"));
    if (campo("UNIMAY") != a.UniMay)
        auditar(op, QStringLiteral("Cambia Unidad Mayor Art. ") + actual + QStringLiteral(" de ") + a.UniMay + QStringLiteral(" a ") + campo("UNIMAY"));
    if (actual != a.Codigo)
        auditar(op, QStringLiteral("Cambia Código de Articulo de ") + a.Codigo + QStringLiteral(" a ") + actual);
    if (campo("DESCRIP") != a.Nombre)
        auditar(op, (QStringLiteral("Cambia Nombre Articulo ") + a.Nombre.trimmed() + QStringLiteral(" a ") + campo("DESCRIP").trimmed()).left(120));
    for (int i = 0; i < 5; ++i) {
        const QString p = caja(QStringLiteral("EdPrecio%1").arg(i + 1));
        if (p != a.Precio[i])
            auditar(op, QStringLiteral("Cambia Precio%1  del Articulo: ").arg(i + 1) + codigo + QStringLiteral(" de ") + a.Precio[i] + QStringLiteral(" a ") + p);
        const QString m = caja(QStringLiteral("EdPrecioM%1").arg(i + 1));
        if (m != a.PrecioM[i])
            auditar(op, QStringLiteral("Cambia PrecioM%1 del Articulo: ").arg(i + 1) + codigo + QStringLiteral(" de ") + a.PrecioM[i] + QStringLiteral(" a ") + m);
    }
    const QString minimo = caja(QStringLiteral("EdExisMinima"));
    if (minimo != QString(a.ExistMin).remove(QLatin1Char(',')))
        auditar(op, QStringLiteral("Cambia Existencia Minima del Articulo: ") + codigo + QStringLiteral(" de ") + a.ExistMin + QStringLiteral(" a ") + minimo);
    const QString maximo = caja(QStringLiteral("EdExisMaxima"));
    if (maximo != QString(a.ExistMax).remove(QLatin1Char(',')))
        auditar(op, QStringLiteral("Cambia Existencia Máxima del Articulo: ") + codigo + QStringLiteral(" de ") + a.ExistMax + QStringLiteral(" a ") + maximo);
    const QString grupo = caja(QStringLiteral("EdGrupo"));
    if (grupo != a.CodGrupo)
        auditar(QString(), QStringLiteral("Cambia Grupo del Articulo: ") + codigo + QStringLiteral(" de ") + a.CodGrupo + QStringLiteral(" a ") + grupo);
    if (campo("TIPMAT") != a.TipMat)
        auditar(QString(), QStringLiteral("Cambia Tipo de Material: ") + codigo + QStringLiteral(" de ") + a.TipMat + QStringLiteral(" a ") + campo("TIPMAT"));
    const long long factor = std::llround(ds.field(QStringLiteral("FACTOR")).asFloat());
    if (factor != a.Factor)
        auditar(QString(), QStringLiteral("Cambia factor del Artículo: ") + codigo + QStringLiteral(" de ") + QString::number(a.Factor) +
                               QStringLiteral(" a ") + numeroTexto(ds.field(QStringLiteral("FACTOR")).asFloat()));
    const long long factorGlb = std::llround(ds.field(QStringLiteral("FACTORGLB")).asFloat());
    if (factorGlb != a.FactorGlb)
        auditar(QString(), QStringLiteral("Cambia factor global del Artículo: ") + codigo + QStringLiteral(" de ") + QString::number(a.FactorGlb) +
                               QStringLiteral(" a ") + numeroTexto(ds.field(QStringLiteral("FACTORGLB")).asFloat()));
    if (campo("GCMATID") != a.GCMatId) {
        auto cod = [&g](const QString& id) {
            return id.isEmpty() ? QString() : g.ConsultarCampo(id, QStringLiteral("GCMAT"), QStringLiteral("CODIGO"), QStringLiteral("GCMATID"));
        };
        auditar(QString(), QStringLiteral("Cambia Grupo Contable del Artículo: ") + codigo + QStringLiteral(" de ") + cod(a.GCMatId) +
                               QStringLiteral(" a ") + cod(campo("GCMATID")));
    }
    if (campo("CODBARRA") != a.CodBarra)
        auditar(QString(), QStringLiteral("Cambia Código de barras del Artículo: ") + codigo + QStringLiteral(" de ") + a.CodBarra +
                               QStringLiteral(" a ") + campo("CODBARRA"));

    // The branch row as just written.
    q.reset();
    q.setSql(QStringLiteral("SELECT INACTIVO, DESCUENTO1, DESCUENTO2, DESCUENTO3, DESCUENTO4, DESCUENTO5, DCTOMAX FROM MATERIALSUC "
                            "WHERE MATID = :MATID AND SUCID = :SUCID"));
    q.setParam(QStringLiteral("MATID"), matid.toLongLong());
    q.setParam(QStringLiteral("SUCID"), g.SucursalActual);
    q.open();
    const QString inactivo = q.field(0).asString();
    double dcto[5];
    QString dctoTexto[5];
    for (int i = 0; i < 5; ++i) {
        dcto[i] = q.field(1 + i).asFloat();
        dctoTexto[i] = q.field(1 + i).asString();
    }
    const double dctoMax = q.field(6).asFloat();
    q.close();
    q.reset();
    if (inactivo != a.Inactivo)
        auditar(QString(), QStringLiteral("Cambia Estado del Artículo: ") + codigo +
                               (marcado(QStringLiteral("CkInactivo")) ? QStringLiteral(" de activo a inactivo")
                                                                      : QStringLiteral(" de inactivo a activo")));
    for (int i = 0; i < 5; ++i)
        if (dcto[i] != a.Descuento[i])
            auditar(QString(), QStringLiteral("Cambia descuento%1 del Artículo: ").arg(i + 1) + codigo + QStringLiteral(" de ") +
                                   numeroTexto(a.Descuento[i]) + QStringLiteral(" a ") + dctoTexto[i]);
    const QString iva = caja(QStringLiteral("EdIva"));
    if (iva != a.CodIva)
        auditar(QString(), QStringLiteral("Cambia Iva del Articulo: ") + codigo + QStringLiteral(" de ") + a.CodIva + QStringLiteral(" a ") + iva);
    if (dctoMax != a.DctoMax)
        auditar(QString(), QStringLiteral("Cambia Descuento máximo del Articulo: ") + codigo + QStringLiteral(" de ") + numeroTexto(a.DctoMax) +
                               QStringLiteral(" a ") + caja(QStringLiteral("EdDescMax")));
    g.LimpiarCamposTexto(ds);
}

} // namespace

bool TextoNumero(const QString& texto, double* valor)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(texto.trimmed(), &ok);
    if (ok && valor)
        *valor = v;
    return ok;
}

QString FormatearCodigoPuntos(const QString& codigo)
{
    QString r;
    const int largo = codigo.trimmed().size();
    for (int p = 0; p < largo; p += 3) {
        const QString par = codigo.mid(p, 2);
        if (par.trimmed().isEmpty())
            break;
        r += par + QLatin1Char('.');
    }
    return r.left(8);
}

bool ValidarCodigoArticulo(db::DataSet& material)
{
    QString c = caja(QStringLiteral("EdCampo1"));
    if (c.isEmpty())
        c = material.field(QStringLiteral("CODIGO")).asString();
    const QString b = material.field(QStringLiteral("CODBARRA")).asString();
    const bool propio = material.state() != db::DataSetState::Insert;
    const QString noPropio = propio ? QStringLiteral(" AND MATID <> :MATID") : QString();
    db::Query& q = DatosC().QConsulta;
    auto leer = [&](const QString& sql, const QString& v1, const QString& v2, QString* r1, QString* r2) {
        q.reset();
        q.setSql(sql + noPropio);
        q.setParam(QStringLiteral("V1"), v1);
        if (q.hasParam(QStringLiteral("V2")))
            q.setParam(QStringLiteral("V2"), v2);
        if (propio)
            q.setParam(QStringLiteral("MATID"), material.field(QStringLiteral("MATID")).asInt64());
        q.open();
        const bool hay = !q.eof();
        if (hay) {
            *r1 = q.field(0).asString();
            if (r2)
                *r2 = q.field(1).asString();
        }
        q.close();
        q.reset();
        return hay;
    };
    bool rechazado = false;
    QString codigo, barra;
    const QString sqlMat = QStringLiteral("SELECT FIRST 1 CODIGO, CODBARRA FROM MATERIAL WHERE (CODIGO = :V1 OR CODBARRA = :V1)");
    if (leer(sqlMat, c, QString(), &codigo, &barra)) {
        if (codigo == c) {
            dialogs::current().warning(QStringLiteral("Debe asignar otro Código al Artículo porque ya Existe un Artículo con ese Código !!!"));
            rechazado = true;
        }
        if (barra == c) {
            dialogs::current().warning(
                QStringLiteral("Debe asignar otro Código al Artículo porque ya Existe un Artículo con ese Código de Barras !!!"));
            rechazado = true;
        }
        if (rechazado)
            patron::enfocar(kForma, QStringLiteral("EdCampo1"));
    }
    if (!rechazado && !b.isEmpty() && leer(sqlMat, b, QString(), &codigo, &barra)) {
        if (codigo == b) {
            dialogs::current().warning(QStringLiteral(
                "Debe asignar otro Código de Barras porque ya Existe un Artículo con ese Código de Artículo !!!"));
            rechazado = true;
        }
        if (barra == b) {
            dialogs::current().warning(
                QStringLiteral("Debe asignar otro Código de Barras porque ya Existe un Artículo con ese Código de Barras !!!"));
            rechazado = true;
        }
        if (rechazado) {
            pagina(QStringLiteral("Pagina1"));
            patron::enfocar(kForma, QStringLiteral("DBCodBarras"));
        }
    }
    if (!rechazado) {
        // An empty barcode must not match the extra barcodes left empty.
        if (leer(QStringLiteral("SELECT FIRST 1 CODBARRA FROM DEMATBARRA WHERE (CODBARRA = :V1 OR CODBARRA = :V2)"), c,
                 b.isEmpty() ? c : b, &barra, nullptr)) {
            if (barra == c) {
                dialogs::current().warning(QStringLiteral(
                    "Debe asignar otro Código al Artículo porque ya Existe en el Detalle de Código de Barras de Artículos !!!"));
                patron::enfocar(kForma, QStringLiteral("EdCampo1"));
            } else {
                dialogs::current().warning(QStringLiteral(
                    "Debe asignar otro Código de Barras al Artículo porque ya Existe el Detalle de Código de Barras de Artículos !!!"));
                pagina(QStringLiteral("Pagina1"));
                patron::enfocar(kForma, QStringLiteral("DBCodBarras"));
            }
            rechazado = true;
        }
    }
    return rechazado;
}

bool ValidarCodBarraDetalle(db::DataSet& barras)
{
    const QString b = barras.field(QStringLiteral("CODBARRA")).asString();
    const QString forma = QStringLiteral("TDeMatBarra");
    db::Query& q = DatosC().QConsulta;
    q.reset();
    const bool propio = barras.state() != db::DataSetState::Insert;
    q.setSql(QStringLiteral("SELECT FIRST 1 DEMATBARRAID FROM DEMATBARRA WHERE CODBARRA = :B") +
             (propio ? QStringLiteral(" AND DEMATBARRAID <> :ID") : QString()));
    q.setParam(QStringLiteral("B"), b);
    if (propio)
        q.setParam(QStringLiteral("ID"), barras.field(QStringLiteral("DEMATBARRAID")).asInt64());
    q.open();
    const bool otroDetalle = !q.eof();
    q.close();
    q.reset();
    if (otroDetalle) {
        dialogs::current().warning(QStringLiteral("Debe asignar otro Código de Barras porque ya Existe un Detalle con ese Código de Barras !!!"));
        patron::enfocar(forma, QStringLiteral("EdCampo1"));
        return true;
    }
    q.setSql(QStringLiteral("SELECT FIRST 1 CODIGO, CODBARRA FROM MATERIAL WHERE CODIGO = :B OR CODBARRA = :B"));
    q.setParam(QStringLiteral("B"), b);
    q.open();
    const bool hay = !q.eof();
    const QString codigo = hay ? q.field(0).asString() : QString();
    const QString barra = hay ? q.field(1).asString() : QString();
    q.close();
    q.reset();
    bool rechazado = false;
    if (hay && codigo == b) {
        dialogs::current().warning(QStringLiteral("Debe asignar otro Código de Barras porque ya Existe un Artículo con ese Código de Artículo !!!"));
        rechazado = true;
    }
    if (hay && barra == b) {
        dialogs::current().warning(QStringLiteral("Debe asignar otro Código de Barras porque ya Existe un Artículo con ese Código de Barras !!!"));
        rechazado = true;
    }
    if (rechazado)
        patron::enfocar(forma, QStringLiteral("EdCampo1"));
    return rechazado;
}

void MaterialBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    ds.field(QStringLiteral("CHKUNIDADAUX")).setValue(sn(marcado(QStringLiteral("ChkUnidadAux"))));
    if (marcado(QStringLiteral("chkIPUU"))) {
        if (ds.field(QStringLiteral("PESO")).isNull() || ds.field(QStringLiteral("PESO")).asFloat() == 0)
            rechazar(QStringLiteral("Debe asignar un Valor al Peso Del Artículo"), QStringLiteral("DBPeso"), QStringLiteral("Pagina1"));
        ds.field(QStringLiteral("IPUU")).setValue(QStringLiteral("S"));
    } else {
        ds.field(QStringLiteral("IPUU")).setValue(QStringLiteral("N"));
    }
    if (marcado(QStringLiteral("ChkICUI"))) {
        bool ok = false;
        const int porc = g.LeerVariable(QStringLiteral("GPORCICUI")).trimmed().toInt(&ok);
        if (!ok || porc < 1)
            rechazar(QStringLiteral("Debe asignar un porcentaje ICUI, en Configuracion Generales."), QString());
        ds.field(QStringLiteral("ICUI")).setValue(QStringLiteral("S"));
    } else {
        ds.field(QStringLiteral("ICUI")).setValue(QStringLiteral("N"));
    }
    ds.field(QStringLiteral("CHKIMPBASEEXENTA")).setValue(sn(marcado(QStringLiteral("ChkImpBaseExent"))));

    const QString matid = ds.field(QStringLiteral("MATID")).asString();
    const QString codigo = ds.field(QStringLiteral("CODIGO")).asString();
    if (codigo.isEmpty())
        rechazar(QStringLiteral("Debe asignar un Código al Artículo"), QStringLiteral("EdCampo1"));
    ds.field(QStringLiteral("SINCRONIZADO")).setValue(QStringLiteral("N"));

    const QString anterior = hasDatosF() ? DatosF().ArticuloAnterior.Codigo : QString();
    if (ds.state() == db::DataSetState::Edit && !anterior.isEmpty() && anterior != codigo) {
        // The system item keeps its code.
        if (matid == QLatin1String("1")) {
            ds.field(QStringLiteral("CODIGO")).setValue(anterior);
            fijar(QStringLiteral("EdCampo1"), anterior);
            rechazar(QStringLiteral("Registro de Sistema. No se puede Borrar"), QStringLiteral("EdCampo1"));
        }
        if (!idPorCodigo(matid, QStringLiteral("DEMATBARRA"), QStringLiteral("DEMATBARRAID"), QStringLiteral("MATID")).isEmpty()) {
            ds.field(QStringLiteral("CODIGO")).setValue(anterior);
            fijar(QStringLiteral("EdCampo1"), anterior);
            rechazar(QStringLiteral("Artículo con Detalle de Códigos de Barra.\nNo puede cambiar el Código."), QStringLiteral("EdCampo1"));
        }
    }
    if (ValidarCodigoArticulo(ds))
        throw db::Abort();

    ValoresSucursal v;
    const QString fecha = caja(QStringLiteral("edFechaAct")).trimmed();
    if (fecha.isEmpty()) {
        v.fecha = QDate::currentDate();
        fijar(QStringLiteral("edFechaAct"), v.fecha.toString(g.FormatoFechaCorta));
    } else {
        v.fecha = QDate::fromString(fecha, g.FormatoFechaCorta);
        if (!v.fecha.isValid())
            rechazar(QStringLiteral("Fecha de Actualización no válida"), QStringLiteral("edFechaAct"));
    }
    if (ds.field(QStringLiteral("DESCRIP")).asString().isEmpty())
        rechazar(QStringLiteral("Debe asignar un Nombre al Artículo"), QStringLiteral("DBNombre"));

    const QString grupo = caja(QStringLiteral("EdGrupo"));
    if (grupo.isEmpty())
        rechazar(QStringLiteral("Debe asignar el Grupo del Artículo"), QStringLiteral("EdGrupo"));
    const QString grupoId = idPorCodigo(grupo, QStringLiteral("GRUPMAT"), QStringLiteral("GRUPMATID"), QStringLiteral("CODIGO"));
    if (grupoId.isEmpty())
        rechazar(QStringLiteral("El Grupo de Artículo  No. ") + grupo + QStringLiteral(" no existe"), QStringLiteral("EdGrupo"));
    ds.field(QStringLiteral("GRUPMATID")).setValue(grupoId.toLongLong());
    if (grupo.size() != 8)
        rechazar(QStringLiteral("El Grupo de Artículo debe ser un Auxiliar"), QStringLiteral("EdGrupo"));

    const QString iva = caja(QStringLiteral("EdIva"));
    if (iva.isEmpty())
        rechazar(QStringLiteral("Debe asignar el Tipo de Iva del Artículo"), QStringLiteral("EdIva"));
    const QString ivaId = idPorCodigo(iva, QStringLiteral("TIPOIVA"), QStringLiteral("TIPOIVAID"), QStringLiteral("CODIGO"));
    if (ivaId.isEmpty())
        rechazar(QStringLiteral("El Tipo de Iva No. ") + iva + QStringLiteral(" no existe"), QStringLiteral("EdIva"));
    ds.field(QStringLiteral("TIPOIVAID")).setValue(ivaId.toLongLong());
    ds.field(QStringLiteral("PORVIVA"))
        .setValue(g.ConsultarCampo(ivaId, QStringLiteral("TIPOIVA"), QStringLiteral("PORCIVA"), QStringLiteral("TIPOIVAID")).toDouble());

    buscarId(ds, QStringLiteral("EdLinea"), QStringLiteral("LINEAMAT"), QStringLiteral("CODIGO"), QStringLiteral("LINEAMATID"),
             QStringLiteral("LINEAMATID"), QStringLiteral("Debe asignar la Línea del Artículo "), QStringLiteral("La Línea del Artículo  No. "));
    buscarId(ds, QStringLiteral("EdGrupoCont"), QStringLiteral("GCMAT"), QStringLiteral("CODIGO"), QStringLiteral("GCMATID"),
             QStringLiteral("GCMATID"), QStringLiteral("Debe asignar el Grupo Contable del Artículo "),
             QStringLiteral("El Grupo Contable de Artículo  No. "));
    buscarId(ds, QStringLiteral("EdDptoArt"), QStringLiteral("DEPTOART"), QStringLiteral("CODIGO"), QStringLiteral("DEPTOARTID"),
             QStringLiteral("DEPTOARTID"), QStringLiteral("Debe asignar el Departamento del Artículo "), QStringLiteral("El Departamento "),
             true);

    static const char* const tipos[] = {"MP", "MO", "EQ", "PP", "PT", "AD", "AC"};
    const int tipo = indice(QStringLiteral("CmbTipoMaterial"));
    if (tipo >= 0 && tipo < 7)
        ds.field(QStringLiteral("TIPMAT")).setValue(QLatin1String(tipos[tipo]));

    if (bandera(QStringLiteral("GPRECIOSLOTE"))) {
        const bool tallas = bandera(QStringLiteral("GLOTETALLACOLOR"));
        const QStringList codigos = tallas ? QStringList{"S", "L", "T", "N"} : QStringList{"S", "L", "N"};
        const int i = indice(QStringLiteral("cmbtiposerial"));
        if (tallas && ds.field(QStringLiteral("TIPSERIAL")).asString().isEmpty())
            ds.field(QStringLiteral("TIPSERIAL")).setValue(QStringLiteral("N"));
        if (i >= 0 && i < codigos.size()) {
            const QString nuevo = codigos[i];
            if (nuevo != ds.field(QStringLiteral("TIPSERIAL")).asString() && !matid.isEmpty() && conMovimiento(matid, false))
                rechazar(QStringLiteral("Artículo con Movimiento.\nNo puede cambiar el Tipo Serial."), QStringLiteral("cmbtiposerial"));
            ds.field(QStringLiteral("TIPSERIAL")).setValue(nuevo);
        }
    }

    for (const Numero& n : numeros())
        normalizar(n, v.numeros);
    const QString inc = caja(QStringLiteral("DBINC")).remove(QLatin1Char(','));
    if (!inc.isEmpty() && !TextoNumero(inc))
        rechazar(QStringLiteral("Impuesto INC no Válido"), QStringLiteral("DBINC"), QStringLiteral("Pagina1"));
    ds.field(QStringLiteral("SOLOINC")).setValue(sn(marcado(QStringLiteral("ChkSoloINC"))));
    ds.field(QStringLiteral("INCASUMIDO")).setValue(sn(marcado(QStringLiteral("ChkINCAsumido"))));
    for (const Numero& n : numerosPrecios())
        normalizar(n, v.numeros);
    if (ds.field(QStringLiteral("FACTOR")).asFloat() == 0)
        ds.field(QStringLiteral("FACTOR")).setValue(1);
    // Points factor, maximum discount and consumption-tax percentage go to number columns: a text that is
    // no number is refused here rather than by the database.
    const Numero otros[] = {
        {QStringLiteral("EdFactor"), Clase::A, QStringLiteral("Factor del artículo no válido"), QStringLiteral("Pagina1")},
        {QStringLiteral("Edcosinforma"), Clase::C, QStringLiteral("Costo informativo no válido!"), QStringLiteral("Pagina4")},
        {QStringLiteral("Edcostounit"), Clase::C, QStringLiteral("Costo unitario no válido!"), QStringLiteral("Pagina4")},
        {QStringLiteral("edporcIco"), Clase::C, QStringLiteral("Impuesto Consumo no válido"), QStringLiteral("Pagina1")},
    };
    for (const Numero& n : otros) {
        if (n.control == QLatin1String("EdFactor") && caja(n.control).isEmpty()) {
            fijar(n.control, QStringLiteral("0"));
            v.numeros.insert(n.control, 0.0);
            continue;
        }
        if (n.control == QLatin1String("EdFactor")) {
            double x = 0;
            if (!TextoNumero(QString(caja(n.control)).remove(QLatin1Char(',')), &x))
                rechazar(n.mensaje, n.control, n.pagina);
            v.numeros.insert(n.control, x);
            continue;
        }
        normalizar(n, v.numeros);
    }

    static const char* const canales[] = {"", "COM", "INS"};
    const int canal = indice(QStringLiteral("cmbCanal"));
    if (canal >= 0 && canal < 3)
        ds.field(QStringLiteral("CANAL")).setValue(QLatin1String(canales[canal]));
    const int medic = indice(QStringLiteral("cmbUnidMed"));
    if (medic == 0)
        ds.field(QStringLiteral("UNIDMEDIC")).setValue(QString());
    else if (medic >= 1 && medic <= 4)
        ds.field(QStringLiteral("UNIDMEDIC")).setValue(QString(QChar('A' + medic - 1)));
    static const char* const resoluciones[] = {"", "AGR", "PEC"};
    const int res = indice(QStringLiteral("CmbResMinAg"));
    if (res >= 0 && res < 3)
        ds.field(QStringLiteral("RES162")).setValue(QLatin1String(resoluciones[res]));

    QString dctoMax = caja(QStringLiteral("EdDescMax"));
    if (dctoMax.isEmpty()) {
        dctoMax = QStringLiteral("0");
        fijar(QStringLiteral("EdDescMax"), dctoMax);
    }
    double maximo = 0;
    if (!TextoNumero(QString(dctoMax).remove(QLatin1Char(',')), &maximo))
        rechazar(QStringLiteral("Descuento del artículo no válido"), QStringLiteral("EdDescMax"), QStringLiteral("Pagina4"));
    v.numeros.insert(QStringLiteral("EdDescMax"), maximo);

    buscarId(ds, QStringLiteral("edmarca"), QStringLiteral("MARCAART"), QStringLiteral("CODIGO"), QStringLiteral("MARCAARTID"),
             QStringLiteral("MARCAARTID"), QStringLiteral("Debe asignar Marca del Artículo "), QStringLiteral("Marca de Artículo  No. "));
    buscarId(ds, QStringLiteral("EdMedida"), QStringLiteral("MEDIDA"), QStringLiteral("CODMEDIDA"), QStringLiteral("MEDIDAID"),
             QStringLiteral("MEDIDAID"), QString(), QStringLiteral("Medida de Artículo  No. "));
    buscarId(ds, QStringLiteral("Edcolor"), QStringLiteral("COLOR"), QStringLiteral("CODCOLOR"), QStringLiteral("COLORID"),
             QStringLiteral("COLORID"), QString(), QStringLiteral("Color de Artículo  No. "));
    buscarId(ds, QStringLiteral("EdSubAran"), QStringLiteral("CODCP"), QStringLiteral("CODIGO"), QStringLiteral("CODCPID"),
             QStringLiteral("CODCPID"), QString(), QStringLiteral("Subpartida Aranceraria de Artículo  No. "));
    buscarId(ds, QStringLiteral("EdUnidad"), QStringLiteral("CODIGOSUNIDADES"), QStringLiteral("CODIGO"), QStringLiteral("CODUNIDADID"),
             QStringLiteral("CODUNIDADID"), QString(), QStringLiteral("Código Unidad de Artículo  No. "));
    buscarId(ds, QStringLiteral("EdUnidadM"), QStringLiteral("CODIGOSUNIDADES"), QStringLiteral("CODIGO"), QStringLiteral("CODUNIDADID"),
             QStringLiteral("CODUNIDADMAYID"), QString(), QStringLiteral("Código Unidad de Artículo No. "));
    buscarId(ds, QStringLiteral("EdTipoBien"), QStringLiteral("TIPOBIEN"), QStringLiteral("CODIGO"), QStringLiteral("TIPOBIENID"),
             QStringLiteral("TIPOBIENID"), QString(), QStringLiteral("Tipo de Bien de Artículo  No. "));
    buscarId(ds, QStringLiteral("EdBienServicio"), QStringLiteral("CODIGOBIENSERVICIO"), QStringLiteral("CODIGO"),
             QStringLiteral("CODIGOBIENSERVICIOID"), QStringLiteral("CODIGOBIENSERVICIOID"), QString(),
             QStringLiteral("Código de Bienes y Servicios del Artículo  No. "));
    const int ben = indice(QStringLiteral("CmbConBen"));
    if (ben == 0)
        ds.field(QStringLiteral("CONBEN")).setValue(QStringLiteral("S"));
    else if (ben == 1)
        ds.field(QStringLiteral("CONBEN")).setValue(QStringLiteral("C"));

    if (ds.state() == db::DataSetState::Insert)
        insertarArticulo(ds, v);
    else
        actualizarArticulo(ds, v);
}

void EliminarArticulo(db::DataSet& ds)
{
    if (ds.field(QStringLiteral("CODIGO")).asString() == QLatin1String("00") ||
        ds.field(QStringLiteral("MATID")).asString() == QLatin1String("1")) {
        dialogs::current().information(QStringLiteral("Registro de Sistema. No se puede Borrar"));
        throw db::Abort();
    }
    patron::Descriptor d;
    d.forma = kForma;
    d.confirmarEliminar = QStringLiteral("Eliminar Artículo");
    d.eliminarPorSentencia = true;
    d.operacionEliminar = QStringLiteral("094");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Artículo No. "), QStringLiteral("CODIGO"));
    d.rechazoEliminarSentencia = [](db::DataSet&, const QString& error) {
        return QStringLiteral("Articulo tiene movimiento") + TGlobalC::TablaLlaveForanea(error) +
               QStringLiteral(". No se puede Eliminar!!!");
    };
    d.trasEliminarSiempre = [](db::DataSet&) { patron::actualizarForma(kForma, QStringLiteral("ActualizalockupArticulos")); };
    patron::AntesDeEliminar(ds, d);
}

bool ArticuloConMovimientoAsentado(const QString& matid)
{
    return !matid.isEmpty() && conMovimiento(matid, true);
}

} // namespace TDatosFAuxInv
