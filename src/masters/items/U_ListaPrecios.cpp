#include "masters/items/U_ListaPrecios.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>
#include <memory>

namespace masters {

namespace {

std::unique_ptr<TDatosListaPre> gDatosListaPre;

const QString kFormaListaPre = QStringLiteral("TListaPre");

bool moduloInventario()
{
    return hasGlobalC() && GlobalC().ModuloActivo == QLatin1String("INVENTARIO");
}

QString codigoLista()
{
    return gDatosListaPre && gDatosListaPre->TListaPre.isActive()
               ? gDatosListaPre->TListaPre.field(QStringLiteral("CODIGO")).asString()
               : QString();
}

const patron::Descriptor& descListas()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = kFormaListaPre;
        x.controlCodigo = QStringLiteral("EdCampo1");
        // The new list is found again among the lists of the module it was made in.
        x.insercion = patron::Insercion::Filtrado;
        x.alias = QStringLiteral("L");
        x.consultaBase = [] {
            return QStringLiteral("SELECT L.* FROM LISTAPRECIO L WHERE ") + TDatosListaPre::CondicionModulo();
        };
        x.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Lista de Precios  No. "), QStringLiteral("CODIGO"));
        x.honraNoEditar = true;
        x.confirmarEliminar = QStringLiteral("Eliminar Lista de Precios ");
        x.rechazoEliminar = patron::fijo(QStringLiteral("Lista de Precio No se puede Eliminar!!!"));
        return x;
    }();
    return d;
}

const patron::Descriptor& descLineas()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = kFormaListaPre;
        x.controlCodigo = QStringLiteral("EdArticulo");
        x.auditoriaInsertar = [](db::DataSet&) {
            return QStringLiteral("Insertar Articulos Lista Precio No. ") + codigoLista();
        };
        x.trasInsertar = [](db::DataSet&) { patron::actualizarForma(kFormaListaPre, QStringLiteral("ActualizalockupDeListaPre")); };
        x.confirmarEliminar = QStringLiteral("Eliminar Articulo de la Lista de Precios");
        x.auditoriaEliminar = [](db::DataSet& ds) {
            return QStringLiteral("Borrar Articulo de la Lista de Precios No. ") +
                   ds.field(QStringLiteral("LISTAPRECIOID")).asString().trimmed();
        };
        x.rechazoEliminar = patron::fijo(QString::fromLatin1(patron::MensajeConflicto));
        return x;
    }();
    return d;
}

void campoCalculadoLP(db::DataSet& ds, const char* nombre, int tam)
{
    db::FieldDef f;
    f.name = QLatin1String(nombre);
    f.type = db::FieldType::String;
    f.size = tam;
    f.calculated = true;
    ds.addField(f);
}

} // namespace

TDatosListaPre& DatosListaPre()
{
    if (!gDatosListaPre)
        throw std::logic_error("TDatosListaPre no creado");
    return *gDatosListaPre;
}

bool hasDatosListaPre()
{
    return bool(gDatosListaPre);
}

void crearDatosListaPre()
{
    gDatosListaPre = std::make_unique<TDatosListaPre>();
}

void destruirDatosListaPre()
{
    gDatosListaPre.reset();
}

TDatosListaPre::TDatosListaPre()
{
    db::Database* bd = &DatosC().BDActual;
    TListaPre.setDatabase(bd);
    TDListaPre.setDatabase(bd);

    TListaPre.addField({QStringLiteral("LISTAPRECIOID"), db::FieldType::Integer, 0, true});
    patron::Enlazar(TListaPre, descListas());
    TListaPre.onNewRecord = [](db::DataSet& ds) {
        ds.field(QStringLiteral("MODULO")).setValue(moduloInventario() ? QStringLiteral("I") : QStringLiteral("F"));
    };
    TListaPre.afterPost = [this](db::DataSet& ds) { TListaPreAfterPost(ds); };

    // The table name as the lines' command names it, trailing blank included, is trimmed where read.
    TDListaPre.setCommandText(QStringLiteral("DELISTAPRECIO "));
    TDListaPre.setMaster(&TListaPre, QStringLiteral("LISTAPRECIOID"), QStringLiteral("LISTAPRECIOID"));
    TDListaPre.setIndexFieldNames(QStringLiteral("DELISTAPRECIOID"));
    TDListaPre.addField({QStringLiteral("DELISTAPRECIOID"), db::FieldType::Integer, 0, true});
    for (const char* c : {"PRECIO", "PRECIOM"}) {
        db::FieldDef f;
        f.name = QLatin1String(c);
        f.type = db::FieldType::Float;
        f.displayFormat = QStringLiteral("###,###,###,##0.00");
        TDListaPre.addField(f);
    }
    campoCalculadoLP(TDListaPre, "NOMBRE", 250);
    campoCalculadoLP(TDListaPre, "NCODIGO", 100);
    patron::Enlazar(TDListaPre, descLineas());
    TDListaPre.onNewRecord = [this](db::DataSet& ds) {
        ds.field(QStringLiteral("LISTAPRECIOID")).setValue(TListaPre.field(QStringLiteral("LISTAPRECIOID")).value());
        ds.field(QStringLiteral("PRECIO")).setValue(0);
        ds.field(QStringLiteral("PRECIOM")).setValue(0);
    };
    TDListaPre.beforePost = [this](db::DataSet& ds) { TDListaPreBeforePost(ds); };
    TDListaPre.afterPost = [this](db::DataSet& ds) { TDListaPreAfterPost(ds); };
    TDListaPre.onCalcFields = [](db::DataSet& ds) {
        if (ds.field(QStringLiteral("MATID")).isNull())
            return;
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT CODIGO, DESCRIP FROM MATERIAL WHERE MATID = :M"));
        q.setParam(QStringLiteral("M"), ds.field(QStringLiteral("MATID")).asInt64());
        q.open();
        if (q.eof())
            return;
        ds.field(QStringLiteral("NCODIGO")).setValue(q.field(0).asString());
        ds.field(QStringLiteral("NOMBRE")).setValue(q.field(1).asString());
    };
}

QString TDatosListaPre::CondicionModulo()
{
    return moduloInventario() ? QStringLiteral("(L.MODULO = 'I')")
                              : QStringLiteral("(L.MODULO IS NULL OR L.MODULO = '' OR L.MODULO = 'F')");
}

void TDatosListaPre::AbrirListas(const QString& condicion, const QVariantList& valores, const QString& orden)
{
    TDListaPre.close();
    TListaPre.close();
    TListaPre.clearParams();
    TListaPre.setCommandText(QStringLiteral("SELECT L.* FROM LISTAPRECIO L WHERE ") + CondicionModulo() + condicion +
                             QStringLiteral(" ORDER BY ") + orden);
    for (int i = 0; i < valores.size(); ++i)
        TListaPre.setParam(QStringLiteral("V%1").arg(i), valores[i]);
    TListaPre.open();
    TDListaPre.open();
}

QString TDatosListaPre::UltimoCodigo()
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT MAX(CODIGO) FROM LISTAPRECIO"));
    q.open();
    return q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
}

QString TDatosListaPre::SiguienteCodigo()
{
    const QString ultimo = UltimoCodigo();
    return ultimo.isEmpty() ? QStringLiteral("001") : TGlobalC::IncrementarConsecutivo(ultimo);
}

void TDatosListaPre::TListaPreAfterPost(db::DataSet& ds)
{
    const QString codigo = ds.field(QStringLiteral("CODIGO")).asString();
    patron::DespuesDeGrabar(ds, descListas());  // a conflict ends here with its message
    GlobalC().GrabarLogAudi(QStringLiteral("053"), QStringLiteral("Edita Lista Precio No. ") + codigo);
}

void TDatosListaPre::TDListaPreBeforePost(db::DataSet& ds)
{
    const QString codigo = patron::textoForma(kFormaListaPre, QStringLiteral("EdArticulo")).trimmed();
    if (codigo.isEmpty()) {
        dialogs::current().warning(QStringLiteral("Debe asignar un Articulo"));
        patron::enfocar(kFormaListaPre, QStringLiteral("EdArticulo"));
        throw db::Abort();
    }
    const QString matid =
        GlobalC().ConsultarCampo(codigo, QStringLiteral("MATERIAL"), QStringLiteral("MATID"), QStringLiteral("CODIGO"));
    if (matid.isEmpty())
        ds.field(QStringLiteral("MATID")).clear();
    else
        ds.field(QStringLiteral("MATID")).setValue(matid.toLongLong());
    patron::AntesDeGrabar(ds, descLineas());
}

void TDatosListaPre::TDListaPreAfterPost(db::DataSet& ds)
{
    const QString lista = ds.field(QStringLiteral("LISTAPRECIOID")).asString();
    patron::DespuesDeGrabar(ds, descLineas());
    GlobalC().GrabarLogAudi(QStringLiteral("523"), QStringLiteral("Edita Detalle Lista No. ") + lista);
}

QString CopiarListaPrecio(const QString& listaid, const QString& codigoTexto, const QString& descripTexto)
{
    const QString codigo = codigoTexto.trimmed();
    const QString descripcion = descripTexto.trimmed();
    if (codigo.isEmpty()) {
        dialogs::current().warning(QStringLiteral("Debe Digitar Código de la Lista de Precio"));
        return QString();
    }
    if (descripcion.isEmpty()) {
        dialogs::current().warning(QStringLiteral("Debe Digitar Descripción de la Lista de Precio"));
        return QString();
    }
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    try {
        db::TransactionGuard tx(bd, GlobalC().TD1);
        q.setSql(QStringLiteral("SELECT FIRST 1 LISTAPRECIOID FROM LISTAPRECIO WHERE CODIGO = :C"));
        q.setParam(QStringLiteral("C"), codigo);
        q.open();
        const bool existe = !q.eof();
        q.close();
        q.reset();
        if (existe) {
            dialogs::current().warning(QStringLiteral("Lista de Precio ya Existe"));
            return QString();
        }
        // Left without module, the copy is listed among the invoicing lists.
        q.setSql(QStringLiteral("INSERT INTO LISTAPRECIO (CODIGO, DESCRIPCION) VALUES (:C, :D) RETURNING LISTAPRECIOID"));
        q.setParam(QStringLiteral("C"), codigo);
        q.setParam(QStringLiteral("D"), descripcion);
        q.execute();
        const long long nueva = q.field(0).asInt64();
        q.reset();
        q.setSql(QStringLiteral("INSERT INTO DELISTAPRECIO (LISTAPRECIOID, MATID, PRECIO, PRECIOM) "
                                "SELECT :N, MATID, PRECIO, PRECIOM FROM DELISTAPRECIO WHERE LISTAPRECIOID = :F"));
        q.setParam(QStringLiteral("N"), nueva);
        q.setParam(QStringLiteral("F"), listaid.toLongLong());
        q.execute();
        q.reset();
        tx.commit();
        return QString::number(nueva);
    } catch (const db::Error& e) {
        q.reset();
        if (e.isDuplicateKey())
            dialogs::current().warning(QStringLiteral("Lista de Precio ya Existe"));
        else
            dialogs::current().error(QStringLiteral("No se pudo copiar la Lista de Precio. ") + e.message());
        return QString();
    }
}

namespace {

// A price of the file: "." as decimal point whatever the locale, blanks ignored.
bool precioArchivo(const QString& texto, double* valor)
{
    QString t = texto;
    t.remove(QLatin1Char(' '));
    t.remove(QLatin1Char('\t'));
    bool ok = false;
    *valor = QLocale::c().toDouble(t, &ok);
    return ok;
}

} // namespace

int ImportarPreciosLista(const QString& listaid, const QString& archivoTexto)
{
    TGlobalC& g = GlobalC();
    const QString archivo = archivoTexto.trimmed();
    if (archivo.isEmpty() || !QFileInfo(archivo).isFile()) {
        dialogs::current().warning(QStringLiteral("No Existe el Archivo ") + archivo + QStringLiteral(", no se puede Importar"));
        return 0;
    }
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        dialogs::current().warning(QStringLiteral("No Existe el Archivo ") + archivo + QStringLiteral(", no se puede Importar"));
        return 0;
    }
    QStringList lineas;
    {
        QTextStream in(&f);
        while (!in.atEnd())
            lineas << in.readLine();
    }
    f.close();
    auto progreso = dialogs::current().progress(QStringLiteral("Importando Articulos..."), int(lineas.size()), false);
    progreso->setMessage(QStringLiteral("Un momento por Favor"));
    g.HayAdvertencias = false;
    if (!g.AbrirArchivoAdvertencias()) {
        progreso->finish();
        return 0;
    }
    g.EscribirAdvertencia(QStringLiteral("SUCEDIERON LAS SIGUIENTES ADVERTENCIAS AL IMPORTAR LA INFORMACION:"));
    g.HayAdvertencias = false;

    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    int escritas = 0;
    int n = 0;
    for (const QString& linea : lineas) {
        progreso->setPosition(++n);
        const int c1 = linea.indexOf(QLatin1Char(','));
        const int c2 = c1 < 0 ? -1 : linea.indexOf(QLatin1Char(','), c1 + 1);
        const QString codigo = c1 < 0 ? QString() : linea.left(c1).trimmed();
        const QString precio = c1 < 0 ? QString() : (c2 < 0 ? linea.mid(c1 + 1) : linea.mid(c1 + 1, c2 - c1 - 1));
        const QString precioM = c2 < 0 ? QString() : linea.mid(c2 + 1);
        const QString matid =
            codigo.isEmpty() ? QString()
                             : g.ConsultarCampo(codigo, QStringLiteral("MATERIAL"), QStringLiteral("MATID"), QStringLiteral("CODIGO"));
        if (matid.isEmpty()) {
            g.EscribirAdvertencia(QStringLiteral("El Articulo ") + codigo + QStringLiteral("  no Esta Creado!!!.  "));
            continue;
        }
        double p = 0, pm = 0;
        bool correcto = precioArchivo(precio, &p) && precioArchivo(precioM, &pm);
        if (correcto) {
            try {
                q.reset();
                q.setSql(QStringLiteral("INSERT INTO DELISTAPRECIO (LISTAPRECIOID, MATID, PRECIO, PRECIOM) VALUES (:L, :M, :P, :PM)"));
                q.setParam(QStringLiteral("L"), listaid.toLongLong());
                q.setParam(QStringLiteral("M"), matid.toLongLong());
                q.setParam(QStringLiteral("P"), p);
                q.setParam(QStringLiteral("PM"), pm);
                q.execute();
                ++escritas;
            } catch (const db::Error&) {
                correcto = false;
            }
            q.reset();
        }
        if (!correcto)
            g.EscribirAdvertencia(QStringLiteral("Advertencia al insertar el Articulo ") + codigo +
                                  QStringLiteral("  Los campos a ingresar no son correctos !!!.  "));
    }
    progreso->finish();
    if (g.HayAdvertencias) {
        dialogs::current().warning(QStringLiteral("Se Produjeron Advertencias o Inconsistencias al Importar Datos"));
        g.MostrarAdvertencias();
    } else {
        g.CerrarArchivoTexto();
        dialogs::current().information(QStringLiteral("Importación Realizada"));
    }
    return escritas;
}

} // namespace masters
