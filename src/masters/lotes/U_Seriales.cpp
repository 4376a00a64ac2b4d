#include "masters/lotes/U_Seriales.h"
#include "masters/lotes/U_Lotes.h"

#include "sales/U_LotesLinea.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "sheet/Workbook.h"

#include <QFileInfo>
#include <algorithm>

namespace masters::seriales {

void ListaSeriales::ordenar()
{
    std::stable_sort(filas_.begin(), filas_.end(), [](const Fila& a, const Fila& b) { return a.serial < b.serial; });
}

void ListaSeriales::CargarTexto(const QString& texto, bool conTelefono)
{
    filas_.clear();
    for (const QString& e : sales::lotes::LimpiarSeriales(texto).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        Fila f;
        const int p = conTelefono ? int(e.indexOf(QLatin1Char(';'))) : -1;
        f.serial = (p >= 0 ? e.left(p) : e).trimmed();
        f.celular = p >= 0 ? e.mid(p + 1).trimmed() : QString();
        if (!f.serial.isEmpty())
            filas_ << f;
    }
    ordenar();
}

QString ListaSeriales::Texto(bool conTelefono) const
{
    QStringList r;
    for (const Fila& f : filas_)
        r << (conTelefono && !f.celular.isEmpty() ? f.serial + QLatin1Char(';') + f.celular : f.serial);
    return r.join(QLatin1Char(','));
}

bool ListaSeriales::Contiene(const QString& serial) const
{
    return std::any_of(filas_.begin(), filas_.end(),
                       [&](const Fila& f) { return f.serial.compare(serial.trimmed(), Qt::CaseInsensitive) == 0; });
}

void ListaSeriales::Agregar(const QString& serial, const QString& celular)
{
    filas_ << Fila{serial.trimmed(), celular.trimmed()};
    ordenar();
}

bool ListaSeriales::Eliminar(const QString& serial)
{
    for (int i = 0; i < filas_.size(); ++i)
        if (filas_[i].serial == serial) {
            filas_.removeAt(i);
            return true;
        }
    return false;
}

bool ListaSeriales::AgregarEntrada(const QString& entrada, const QString& celular, QString* error)
{
    error->clear();
    const QString e = entrada.trimmed();
    if (!e.contains(QLatin1Char('-'))) {
        Agregar(e, celular);
        return true;
    }
    QStringList serials;
    if (!sales::lotes::ExpandirRango(e, &serials, error))
        return false;
    for (const QString& s : serials)
        filas_ << Fila{s, celular.trimmed()};
    ordenar();
    return true;
}

QString SerialesGuardados(const QString& tipoLinea, const QString& lineaId)
{
    if (lineaId.trimmed().isEmpty())
        return QString();
    db::Query q(&DatosC().BDActual);
    if (tipoLinea == QLatin1String("K"))
        q.setSql(QStringLiteral("SELECT SERIALES FROM DEKARDEXSELF WHERE DEKARDEXID = :ID"));
    else if (tipoLinea == QLatin1String("F"))
        q.setSql(QStringLiteral("SELECT NUMSERIALES FROM DEFISICO WHERE DEFISICOID = :ID"));
    else
        q.setSql(QStringLiteral("SELECT SERIALES FROM DETRASLASELF WHERE DETRASLAID = :ID"));
    QString r;
    try {
        q.setParam(QStringLiteral("ID"), lineaId.trimmed().toLongLong());
        q.open();
        if (!q.eof())
            r = q.field(0).asString();
        q.close();
    } catch (const db::Error&) {
        // Physical counts live in a table this installation may not have yet.
        return QString();
    }
    return r;
}

namespace {

const char* const kCoincide = "(S.NROSERIAL = :X %1)";

QString condicionSerial(bool conPack)
{
    return QString::fromLatin1(kCoincide)
        .arg(conPack ? QStringLiteral("OR S.NROSERIAL LIKE '%:' || :X OR S.NROSERIAL LIKE :X || ':%'") : QString());
}

} // namespace

QList<SerialExistencia> BuscarEnExistencia(const QString& matid, const QString& bodid, const QString& x, bool conPack)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT S.NROSERIAL, S.NUMCELULAR FROM SERIAL S WHERE S.MATID = :M AND S.BODID = :B AND S.SALDO > 0 AND ") +
             condicionSerial(conPack) + QStringLiteral(" ORDER BY S.NROSERIAL"));
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.setParam(QStringLiteral("B"), bodid.toLongLong());
    q.setParam(QStringLiteral("X"), x.trimmed());
    QList<SerialExistencia> r;
    for (q.open(); !q.eof(); q.next())
        r << SerialExistencia{q.field(0).asString().trimmed(), q.field(1).asString().trimmed()};
    q.close();
    return r;
}

void ActivarLineaTelefonica(const QString& matid, const QString& bodid, const QString& x, const QString& telefono, bool conPack)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("UPDATE SERIAL S SET S.NUMCELULAR = :T, S.NROSERIAL = S.NROSERIAL || ';' || :T "
                            "WHERE S.MATID = :M AND S.BODID = :B AND S.SALDO > 0 AND ") +
             condicionSerial(conPack));
    q.setParam(QStringLiteral("T"), telefono.trimmed());
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.setParam(QStringLiteral("B"), bodid.toLongLong());
    q.setParam(QStringLiteral("X"), x.trimmed());
    q.execute();
}

QStringList SerialesEnExistencia(const QString& matid, const QString& bodid)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT NROSERIAL FROM SERIAL WHERE MATID = :M AND BODID = :B AND SALDO > 0 ORDER BY NROSERIAL"));
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.setParam(QStringLiteral("B"), bodid.toLongLong());
    QStringList r;
    for (q.open(); !q.eof(); q.next())
        r << q.field(0).asString().trimmed();
    q.close();
    return r;
}

ResultadoImportacion ImportarSeriales(const QString& archivo, bool sinTitulos, bool conTelefono, ListaSeriales& lista)
{
    Q_UNUSED(conTelefono);
    ResultadoImportacion r;
    const QString nombre = archivo.trimmed();
    if (nombre.isEmpty() || !QFileInfo::exists(nombre)) {
        // The texts of the price import, as this import always showed them.
        r.error = QStringLiteral("No Existe el Archivo \n") + nombre + QStringLiteral("\n") +
                  QStringLiteral("No se pueden Actualizar Precios");
        return r;
    }
    sheet::Workbook libro;
    if (!libro.open(nombre)) {
        r.error = QStringLiteral("No fue Posible abrir el Archivo \n") + nombre + QStringLiteral("\n") +
                  QStringLiteral("No se pueden Actualizar Seriales");
        return r;
    }
    const sheet::Workbook::Rows filas = libro.readSheet(0);
    bool hayColumnas = false;
    for (const auto& f : filas)
        hayColumnas = hayColumnas || !f.empty();
    if (!hayColumnas) {
        r.error = QStringLiteral("El Archivo \n") + nombre + QStringLiteral("\n") + QStringLiteral("No tiene seriales para Actualizar");
        return r;
    }
    TGlobalC& g = GlobalC();
    g.HayAdvertencias = false;
    if (!g.AbrirArchivoAdvertencias()) {
        r.error = QStringLiteral("No se pudo crear el archivo de advertencias");
        return r;
    }
    g.EscribirAdvertencia(QStringLiteral("SUCEDIERON LAS SIGUIENTES INCONSISTENCIAS AL ACTUALIZAR PRECIOS:"));
    g.HayAdvertencias = false;
    auto progreso = dialogs::current().progress(QStringLiteral("Actualizando Precio Articulos..."), int(filas.size()), false);
    if (progreso)
        progreso->setMessage(QStringLiteral("Un momento por Favor"));
    for (size_t i = sinTitulos ? 0 : 1; i < filas.size(); ++i) {
        if (progreso)
            progreso->step();
        const QVariant celda = filas[i].empty() ? QVariant() : filas[i][0];
        QString valor = celda.typeId() == QMetaType::Double ? QString::number(celda.toDouble(), 'f', 0) : celda.toString();
        valor = sales::lotes::LimpiarSeriales(valor).trimmed();
        if (valor.isEmpty())
            continue;
        QString error;
        if (!lista.AgregarEntrada(valor, QString(), &error)) {
            g.EscribirAdvertencia(QStringLiteral("Rango no Valido ") + valor);
            r.advertencias = true;
        } else {
            ++r.filas;
        }
    }
    if (progreso)
        progreso->finish();
    if (r.advertencias) {
        dialogs::current().warning(QStringLiteral("Se Produjeron Advertencias o Inconsistencias al Actualizar Datos"));
        g.MostrarAdvertencias();
    }
    return r;
}

QList<FilaSerialBodega> SerialesPorBodega(const QString& matid)
{
    const bool mayor = [] {
        const QString u = lotes::Ajuste(QStringLiteral("GUNIDADPRED")).trimmed();
        return !u.isEmpty() && u != QLatin1String("0");
    }();
    const double divisor = lotes::DivisorUnidad(matid);
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT S.SERIALID, B.CODIGO, B.NOMBRE, S.NROSERIAL, S.NUMCELULAR, "
                            "CAST(S.SALDO / CAST(:D AS DOUBLE PRECISION) AS NUMERIC(15,3)) AS VALOR, S.FECVENCE, %1 AS PRECIOVTALOTE, S.DESCUENTOLOTE, "
                            "%1 * (1 - COALESCE(S.DESCUENTOLOTE, 0) / 100) AS NETO "
                            "FROM SERIAL S JOIN BODEGA B ON B.BODID = S.BODID WHERE S.MATID = :M AND S.SALDO <> 0 "
                            "ORDER BY B.CODIGO, S.NROSERIAL")
                 .arg(mayor ? QStringLiteral("COALESCE(S.PRECIOMAYLOTE, 0)") : QStringLiteral("COALESCE(S.PRECIOVTALOTE, 0)")));
    q.setParam(QStringLiteral("D"), divisor);
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    QList<FilaSerialBodega> r;
    for (q.open(); !q.eof(); q.next()) {
        FilaSerialBodega f;
        f.serialId = q.field(0).asString();
        f.codigo = q.field(1).asString().trimmed();
        f.nombre = q.field(2).asString().trimmed();
        f.nroserial = q.field(3).asString().trimmed();
        f.numcelular = q.field(4).asString().trimmed();
        f.valor = q.field(5).asFloat();
        f.fecvence = q.field(6).isNull() ? QString() : q.field(6).asDate().toString(QStringLiteral("dd/MM/yyyy"));
        f.precio = q.field(7).asFloat();
        f.descuento = q.field(8).asFloat();
        f.neto = q.field(9).asFloat();
        r << f;
    }
    q.close();
    return r;
}

QList<QPair<QString, QString>> BuscarSerialVista(const QString& matid, const QString& x)
{
    const bool pack = lotes::Bandera(QStringLiteral("GMANEJOPACK"));
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT S.NROSERIAL, B.CODIGO FROM SERIAL S JOIN BODEGA B ON B.BODID = S.BODID "
                            "WHERE S.MATID = :M AND S.SALDO <> 0 AND (S.NROSERIAL LIKE :X %1) ORDER BY B.CODIGO, S.NROSERIAL")
                 .arg(pack ? QStringLiteral("OR S.NROSERIAL LIKE '%:' || :X OR S.NUMCELULAR LIKE :X || '%'") : QString()));
    q.setParam(QStringLiteral("M"), matid.toLongLong());
    q.setParam(QStringLiteral("X"), x.trimmed());
    QList<QPair<QString, QString>> r;
    for (q.open(); !q.eof(); q.next())
        r << qMakePair(q.field(0).asString().trimmed(), q.field(1).asString().trimmed());
    q.close();
    return r;
}

bool ActualizarCelular(const QString& serialId, const QString& numero, const QString& codigoArticulo)
{
    TGlobalC& g = GlobalC();
    const QString anterior =
        g.ConsultarCampo(serialId, QStringLiteral("SERIAL"), QStringLiteral("NUMCELULAR"), QStringLiteral("SERIALID")).trimmed();
    try {
        DatosC().BDActual.execute(QStringLiteral("UPDATE SERIAL SET NUMCELULAR = ? WHERE SERIALID = ?"),
                                  {numero.trimmed(), serialId.toLongLong()});
    } catch (const db::Error&) {
        dialogs::current().error(QStringLiteral("Número no valido"));
        return false;
    }
    if (anterior != numero.trimmed())
        g.GrabarLogAudi(QStringLiteral("Modificar Número del Artículo ") + codigoArticulo + QStringLiteral(" de ") + anterior +
                        QStringLiteral(" a ") + numero.trimmed());
    return true;
}

} // namespace masters::seriales
