// Save rules of the delivery-note header: a note handed over against a posted sales invoice, which
// may lie in the comparative previous-year database, with the import of what is left to deliver.
#include "masters/datosi/U_DatosI.h"
#include "masters/datosi/U_DatosI_Reglas.h"
#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>
#include <vector>

namespace {

const QString kFormaNota = QStringLiteral("TNotaEntrega");

// Header values at the start of an edit.
struct NeInicioEdicion {
    QString prefijo, numero, cliente, vendedor;
};
NeInicioEdicion& neInicio()
{
    static NeInicioEdicion v;
    return v;
}

[[noreturn]] void neRechazar(const QString& control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(kFormaNota, control);
    throw db::Abort();
}

QString neCaja(const char* control)
{
    return patron::textoForma(kFormaNota, QLatin1String(control));
}

QString neDocumento(db::DataSet& ds)
{
    return ds.field(QStringLiteral("CODPREFIJO")).asString() + ds.field(QStringLiteral("NUMERO")).asString();
}

QDate neFechaTecleada(db::DataSet& ds)
{
    const QString t = neCaja("EdFecha").trimmed();
    for (const char* formato : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d.isValid())
            return d;
    }
    return ds.field(QStringLiteral("FECHA")).asDate();
}

QVariantList neFila(db::Database& bd, const QString& sql, const QVariantList& params)
{
    db::Query q(&bd);
    q.setSql(sql);
    for (int i = 0; i < params.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), params[i]);
    q.open();
    QVariantList r;
    if (!q.eof())
        for (int i = 0; i < q.fieldCount(); ++i)
            r << q.field(i).value();
    q.close();
    return r;
}

QString neTexto(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString().trimmed();
}

// The comparative previous-year database, opened afresh on the setting's path; false (after the
// warning) when it cannot be opened. The password never reaches the message.
bool neAbrirComparativa(const QString& ruta)
{
    try {
        TDatosC::Conectar(DatosC().BDAnterior, ruta, GlobalC().ClaveBD);
        return true;
    } catch (const db::Error&) {
        dialogs::current().warning(QStringLiteral("Base de Datos: ") + ruta + QStringLiteral(" No Existe!!!"));
        return false;
    }
}

struct NeFactura {
    QString id;
    QString cliente;     // TERID in the database that holds it
    QString nitCliente;
    bool anterior = false;
};

NeFactura neBuscarFactura(db::Database& bd, const QString& numero)
{
    NeFactura f;
    const QVariantList r =
        neFila(bd,
               QStringLiteral("SELECT K.KARDEXID, K.CLIENTE, T.NIT FROM KARDEX K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE "
                              "WHERE K.CODCOMP = 'FV' AND TRIM(K.CODPREFIJO) || TRIM(K.NUMERO) = :P0 AND K.SUCID = :P1 "
                              "AND K.FECASENTAD IS NOT NULL"),
               {numero, GlobalC().SucursalActual});
    if (!r.isEmpty()) {
        f.id = neTexto(r[0]);
        f.cliente = neTexto(r[1]);
        f.nitCliente = neTexto(r[2]);
    }
    return f;
}

// Step A: the comparative database first, then the current one.
NeFactura neFactura(const QString& numero)
{
    const QString ruta = GlobalC().LeerVariable(QStringLiteral("GCONBDCOMPARATIVO")).trimmed();
    if (!ruta.isEmpty()) {
        if (!neAbrirComparativa(ruta))
            throw db::Abort();
        NeFactura f = neBuscarFactura(DatosC().BDAnterior, numero);
        if (!f.id.isEmpty()) {
            f.anterior = true;
            return f;
        }
    }
    return neBuscarFactura(DatosC().BDActual, numero);
}

QString neNit(const QString& terid)
{
    return GlobalC().ConsultarCampo(terid, QStringLiteral("TERCEROS"), QStringLiteral("NIT"), QStringLiteral("TERID"));
}

// Quantities of the item and warehouse that posted delivery notes of the invoice already handed over.
std::pair<double, double> neEntregado(db::Database& bd, const QString& factura, bool facturaAnterior, const QVariant& matid,
                                      const QVariant& bodid)
{
    const QVariantList r = neFila(
        bd,
        QStringLiteral("SELECT SUM(D.CANMAT), SUM(D.CANLISTA) FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                       "JOIN KARDEXSELF S ON S.KARDEXID = K.KARDEXID WHERE K.CODCOMP = 'NE' AND K.FECASENTAD IS NOT NULL "
                       "AND S.FACTID = :P0 AND COALESCE(S.BDANTERIOR, '') = :P1 AND D.MATID = :P2 AND D.BODID = :P3"),
        {factura.toLongLong(), facturaAnterior ? QStringLiteral("S") : QString(), matid, bodid});
    return {r.value(0).toDouble(), r.value(1).toDouble()};
}

QVariant neNulo(const QVariant& v)
{
    return neTexto(v).isEmpty() ? QVariant() : v;
}

// Step C: the invoice's lines as lines of the note; the number of lines written.
int neImportar(const QString& nota, const NeFactura& fac, bool insercion)
{
    db::Database& actual = DatosC().BDActual;
    db::Database& origen = fac.anterior ? DatosC().BDAnterior : actual;
    static const char* const kCopiadas[] = {"PRECIOLISTA", "PRECIOVTA", "PRECIOBASE", "PRECIOIVA", "PRECIOEXCENTO",
                                            "TALLACOLOR", "PRECIOICONSUMO", "PRECIONETO", "PARCOSTO", "PARCVTA",
                                            "DCTOADIC", "DESCUENTO3", "DESCUENTO4", "EXCLUIDO", "DAJUSTEBASE"};
    QStringList copiadas;
    for (const char* c : kCopiadas)
        copiadas << QStringLiteral("D.") + QLatin1String(c);
    // 0 MATID 1 BODID 2 TIPUND 3 PORCIVA 4 DESCUENTO 5 CANLISTA 6 CANMAT 7 CENIDLINEA 8 SERIALES 9 FECVENLOTE
    // 10 TERID 11 VENREFID 12 OBSMAT 13 PEDIDOID 14 CODMAT 15 CODBOD, then the copied columns.
    std::vector<QVariantList> lineas;
    {
        db::Query q(&origen);
        q.setSql(QStringLiteral("SELECT D.MATID, D.BODID, D.TIPUND, D.PORCIVA, D.DESCUENTO, D.CANLISTA, D.CANMAT, "
                                "D.CENID AS CENIDLINEA, S.SERIALES, S.FECVENLOTE, S.TERID, S.VENREFID, S.OBSMAT, S.PEDIDOID, "
                                "M.CODIGO AS CODMAT, B.CODIGO AS CODBOD, ") +
                 copiadas.join(QStringLiteral(", ")) +
                 QStringLiteral(" FROM DEKARDEX D LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
                                "LEFT JOIN MATERIAL M ON M.MATID = D.MATID LEFT JOIN BODEGA B ON B.BODID = D.BODID "
                                "WHERE D.KARDEXID = :K ORDER BY D.DEKARDEXID"));
        q.setParam(QStringLiteral("K"), fac.id.toLongLong());
        q.open();
        while (!q.eof()) {
            QVariantList fila;
            for (int i = 0; i < q.fieldCount(); ++i)
                fila << q.field(i).value();
            lineas.push_back(fila);
            q.next();
        }
        q.close();
    }
    int escritas = 0;
    for (const QVariantList& c : lineas) {
        QVariant matid = c[0], bodid = c[1];
        // 1. A line of a layaway order leaves from the order line's warehouse.
        if (insercion && !fac.anterior && !neTexto(c[13]).isEmpty()) {
            const QVariantList p = neFila(actual,
                                          QStringLiteral("SELECT D.BODID FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID "
                                                         "WHERE D.DEKARDEXID = :P0 AND K.APARTADO = 'S'"),
                                          {c[13]});
            if (!p.isEmpty() && !p[0].isNull())
                bodid = p[0];
        }
        // 2. The previous year's item and warehouse are this year's of the same code.
        QVariant matActual = matid, bodActual = bodid;
        if (fac.anterior) {
            const QString codMat = neTexto(c[14]), codBod = neTexto(c[15]);
            matActual = neFila(actual, QStringLiteral("SELECT MATID FROM MATERIAL WHERE CODIGO = :P0"), {codMat}).value(0);
            if (matActual.isNull()) {
                dialogs::current().warning(QStringLiteral("Articulo ") + codMat + QStringLiteral(" no Existe!!"));
                throw db::Abort();
            }
            bodActual = neFila(actual, QStringLiteral("SELECT BODID FROM BODEGA WHERE CODIGO = :P0"), {codBod}).value(0);
            if (bodActual.isNull()) {
                dialogs::current().warning(QStringLiteral("Bodega ") + codBod + QStringLiteral(" no Existe!!"));
                throw db::Abort();
            }
        }
        // 3-4. What is left to deliver; each database counts its own notes by its own ids.
        double canmat = c[6].toDouble(), canlista = c[5].toDouble();
        if (!(fac.anterior && !insercion)) {
            auto [m, l] = neEntregado(actual, fac.id, fac.anterior, matActual, bodActual);
            if (fac.anterior) {
                const auto [ma, la] = neEntregado(DatosC().BDAnterior, fac.id, false, matid, bodid);
                m += ma;
                l += la;
            }
            canmat -= m;
            canlista -= l;
            if (canmat <= 0)
                continue;
        }
        // 5. The line.
        db::Query ins(&actual);
        QStringList marcas;
        for (int i = 0; i < copiadas.size(); ++i)
            marcas << QStringLiteral(":C%1").arg(i);
        ins.setSql(QStringLiteral("INSERT INTO DEKARDEX (KARDEXID, MATID, BODID, TIPUND, PRIORIDAD, PORCIVA, DESCUENTO, "
                                  "CANLISTA, CANMAT, ") +
                   QString(copiadas.join(QStringLiteral(", "))).remove(QStringLiteral("D.")) +
                   QStringLiteral(") VALUES (:K, :M, :B, :T, '4', :IVA, :DES, :CL, :CM, ") + marcas.join(QStringLiteral(", ")) +
                   QStringLiteral(") RETURNING DEKARDEXID"));
        ins.setParam(QStringLiteral("K"), nota.toLongLong());
        ins.setParam(QStringLiteral("M"), matActual);
        ins.setParam(QStringLiteral("B"), bodActual);
        ins.setParam(QStringLiteral("T"), c[2]);
        ins.setParam(QStringLiteral("IVA"), c[3]);
        ins.setParam(QStringLiteral("DES"), c[4]);
        ins.setParam(QStringLiteral("CL"), canlista);
        ins.setParam(QStringLiteral("CM"), canmat);
        for (int i = 0; i < copiadas.size(); ++i)
            ins.setParam(QStringLiteral("C%1").arg(i), c[16 + i]);
        ins.execute();
        const long long linea = ins.field(0).asInt64();
        ins.reset();
        ++escritas;
        // 6. Its companion row, for the line just written.
        const bool conCompanera = !neTexto(c[8]).isEmpty() || !neTexto(c[10]).isEmpty() || !neTexto(c[11]).isEmpty() ||
                                  !neTexto(c[12]).isEmpty() || !neTexto(c[7]).isEmpty();
        if (conCompanera) {
            actual.execute(QStringLiteral("INSERT INTO DEKARDEXSELF (DEKARDEXID, TERID, VENREFID, OBSMAT, CENID, SERIALES, "
                                          "FECVENLOTE) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                           {linea, neNulo(c[10]), neNulo(c[11]), c[12], neNulo(c[7]), c[8], neNulo(c[9])});
            actual.execute(QStringLiteral("UPDATE DEKARDEX SET CENID = ? WHERE DEKARDEXID = ?"), {neNulo(c[7]), linea});
        }
    }
    return escritas;
}

bool neSinImportar()
{
    TGlobalC& g = GlobalC();
    return g.LeerVariable(QStringLiteral("GNOIMPFVNE") + g.NombreUsuario).trimmed() == QLatin1String("S");
}

const QString kNePregunta = QStringLiteral("Importar Articulos de la Factura a Nota de Entrega?");
const QString kNeAuditImport = QStringLiteral("Insertar  Artículos automaticamente de la FV en Nota de Entrega No. ");

void neLineasReleer()
{
    if (DatosI().TDNotaEntrega.isActive())
        DatosI().TDNotaEntrega.refresh();
}

void neEventoEditar(db::DataSet& ds, const QString& kardexid)
{
    TGlobalC& g = GlobalC();
    g.ParametroEvento1 = kardexid;
    if (g.EjecutarEvento(QStringLiteral("EDIT_NOTAENT"))) {
        neLineasReleer();
        ds.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong());
    }
}

// The form's list condition; unset, the branch's delivery notes.
QString neConsultaBase()
{
    const QString base = QStringLiteral("SELECT K.*, T.NIT, T.NOMBRE FROM KARDEX K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE "
                                        "WHERE K.SUCID = %1 AND K.CODCOMP = 'NE'")
                             .arg(GlobalC().SucursalActual);
    return base;
}

// Step B; always ends the post silently.
[[noreturn]] void neInsertar(db::DataSet& ds, const NeFactura& fac)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString().trimmed();
    QString kardexid;
    bool guardada = false;
    try {
        db::TransactionGuard tx(bd, g.TD1);
        if (g.InsertarRegistroFiltrado(ds, QStringLiteral("K"), neConsultaBase(), 4)) {
            kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
            // 3. A number at or above the next one moves the counter to it.
            const QString siguiente = TGlobalC::SiguienteConsecutivo(bd, g.SucursalActual, QStringLiteral("NE"), prefijo);
            if (QString::compare(siguiente, numero) <= 0)
                bd.execute(QStringLiteral("UPDATE CONSECUTIVO SET CONSECUTIVO = ? WHERE SUCID = ? AND CODCOMP = 'NE' AND "
                                          "CODPREFIJO = ?"),
                           {numero, g.SucursalActual, prefijo});
            // 4. A script may stop the link and the import.
            g.RetornoEvento = QStringLiteral("S");
            g.ParametroEvento1 = fac.id;
            g.EjecutarEvento(QStringLiteral("INS_NOTAENT"));
            int importadas = 0;
            bool importo = false;
            if (g.RetornoEvento == QLatin1String("S")) {
                bd.execute(QStringLiteral("INSERT INTO KARDEXSELF (KARDEXID, FACTID, BDANTERIOR) VALUES (?, ?, ?)"),
                           {kardexid.toLongLong(), fac.id.toLongLong(), fac.anterior ? QStringLiteral("S") : QVariant()});
                if (!neSinImportar() && dialogs::current().confirm(kNePregunta)) {
                    importadas = neImportar(kardexid, fac, true);
                    importo = true;
                }
            }
            // 6. A note with nothing to deliver is not kept (unless the user never imports).
            if (importadas > 0 || neSinImportar()) {
                tx.commit();
                guardada = true;
                g.GrabarLogAudi(QStringLiteral("E23"), QStringLiteral("Insertar Nota de Entrega No. ") + prefijo + numero);
                if (importo)
                    g.GrabarLogAudi(QStringLiteral("E23"), kNeAuditImport + prefijo + numero);
            } else {
                tx.rollback();
                dialogs::current().warning(QStringLiteral("La Factura Digitada no tiene Articulos por Entregar !!! "));
                ds.refresh();
            }
        } else {
            tx.rollback();
        }
    } catch (const db::Error& err) {
        if (err.isDuplicateKey())
            dialogs::current().warning(QStringLiteral("Número de Nota de Entrega YA EXISTE !!!"));
        else
            dialogs::current().error(err.message());
        if (ds.isActive() && ds.state() == db::DataSetState::Browse)
            ds.refresh();
    } catch (const db::Abort&) {
        if (ds.isActive() && ds.state() == db::DataSetState::Browse)
            ds.refresh();
    }
    if (guardada) {
        // 7.
        ds.refresh();
        ds.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong());
        neEventoEditar(ds, kardexid);
        patron::actualizarForma(kFormaNota, QStringLiteral("ActualizalockupNotaEntrega"));
        neLineasReleer();
        if (g.BanderaCargada(QStringLiteral("GINSAUTOART")))
            patron::presionarNavegador(kFormaNota, QStringLiteral("DBNavigatorDe"), QStringLiteral("Insert"));
    }
    // TGlobalC::NoEditar is left alone: no edit of this note follows its insert, and another
    // document's first edit must not be swallowed by it.
    throw db::Abort();
}

// Step D.
void neEditar(db::DataSet& ds, const NeFactura& fac)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const QString kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
    bd.execute(QStringLiteral("UPDATE OR INSERT INTO KARDEXSELF (KARDEXID, FACTID, BDANTERIOR) VALUES (?, ?, ?) MATCHING (KARDEXID)"),
               {kardexid.toLongLong(), fac.id.toLongLong(), fac.anterior ? QStringLiteral("S") : QVariant()});
    const bool sinLineas =
        neFila(bd, QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0"), {kardexid.toLongLong()}).value(0).toInt() == 0;
    if (sinLineas && !neSinImportar() && dialogs::current().confirm(kNePregunta)) {
        neImportar(kardexid, fac, false);
        g.GrabarLogAudi(QStringLiteral("E23"), kNeAuditImport + neDocumento(ds));
    }
    const NeInicioEdicion& v = neInicio();
    const QString numeroAnterior = v.numero;
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString();
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString();
    if (prefijo != v.prefijo)
        g.GrabarLogAudi(QStringLiteral("Cambia prefijo de la Nota de Entrega No. ") + numeroAnterior + QStringLiteral(" de ") +
                        v.prefijo + QStringLiteral(" a ") + prefijo);
    if (numero != v.numero)
        g.GrabarLogAudi(QStringLiteral("Cambia Número de la Nota de Entrega de ") + numeroAnterior + QStringLiteral(" a ") + numero);
    const QString cliente = ds.field(QStringLiteral("CLIENTE")).asString();
    if (cliente != v.cliente)
        g.GrabarLogAudi(QStringLiteral("Cambia Cliente de la Nota de Entrega No. ") + numeroAnterior + QStringLiteral(" de nit ") +
                        neNit(v.cliente) + QStringLiteral(" a nit ") + neNit(cliente));
    const QString vendedor = ds.field(QStringLiteral("VENDEDOR")).asString();
    if (vendedor != v.vendedor)
        g.GrabarLogAudi(QStringLiteral("Cambia Vendedor de la Nota de Entrega No. ") + numeroAnterior + QStringLiteral(" de nit ") +
                        neNit(v.vendedor) + QStringLiteral(" a nit ") + neNit(vendedor));
    g.LimpiarCamposTexto(ds);
}

void neAntesDeGrabar(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const bool insertando = ds.state() == db::DataSetState::Insert;
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    if (prefijo.isEmpty())
        neRechazar(QStringLiteral("EdCodPrefijo"), QStringLiteral("Debe asignar un prefijo a la Nota de Entrega"));
    if (!g.PrefijosPermitidos.trimmed().isEmpty()) {
        bool permitido = false;
        for (const QString& p : g.PrefijosPermitidos.split(QLatin1Char(',')))
            permitido = permitido || p.trimmed() == prefijo;
        if (!permitido)
            neRechazar(QStringLiteral("EdCodPrefijo"), QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"));
    }
    if (ds.field(QStringLiteral("NUMERO")).asString().trimmed().isEmpty())
        neRechazar(QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Número a la Nota de Entrega"));
    if (ds.field(QStringLiteral("FECHA")).isNull())
        neRechazar(QStringLiteral("EdFecha"), QStringLiteral("Debe asignar una Fecha a la Nota de Entrega"));
    const QDate fecha = neFechaTecleada(ds);
    if (insertando) {
        if (docf::MesDosDigitos(fecha) != docf::MesDelPeriodo(g.PeriodoActual.trimmed()))
            neRechazar(QStringLiteral("EdFecha"), QStringLiteral("Fecha no Corresponde al Periodo Actual"));
    }
    ds.field(QStringLiteral("PERIODO")).setValue(docf::MesDosDigitos(ds.field(QStringLiteral("FECHA")).asDate()));
    if (fecha.year() != g.AnoFiscal)
        neRechazar(QStringLiteral("EdFecha"), QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"));
    if (!g.ExisteRegistro(neCaja("EdCodPrefijo"), QStringLiteral("PREFIJO"), QStringLiteral("CODPREFIJO")))
        neRechazar(QStringLiteral("EdCodPrefijo"), QStringLiteral("Prefijo no Existe"));
    const QString cliente =
        g.ConsultarCampo(neCaja("EdNitTer").trimmed(), QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
    if (cliente.isEmpty())
        neRechazar(QStringLiteral("EdNitTer"), QStringLiteral("Cliente NO EXISTE!!!"));
    ds.field(QStringLiteral("CLIENTE")).setValue(cliente.toLongLong());
    const QString nroFactura = neCaja("EdNrofactura").trimmed();
    if (nroFactura.isEmpty())
        neRechazar(QStringLiteral("EdNrofactura"), QStringLiteral("Debe Asignar Factura a la Nota de Entrega"));
    const NeFactura fac = neFactura(nroFactura);
    if (fac.id.isEmpty())
        neRechazar(QStringLiteral("EdNrofactura"), QStringLiteral("Factura no Existe"));
    // The previous year's third parties are the same people by NIT, not by id.
    const bool otroCliente = fac.anterior ? fac.nitCliente != neCaja("EdNitTer").trimmed() : fac.cliente != cliente;
    if (otroCliente)
        neRechazar(QStringLiteral("EdNrofactura"), QStringLiteral("Factura no pertenece al tercero"));
    const QString vendedor =
        g.ConsultarCampo(neCaja("EdNitTer2").trimmed(), QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
    if (vendedor.isEmpty())
        neRechazar(QStringLiteral("EdNitTer2"), QStringLiteral("Vendedor NO EXISTE!!!"));
    ds.field(QStringLiteral("VENDEDOR")).setValue(vendedor.toLongLong());
    if (insertando)
        neInsertar(ds, fac);
    neEditar(ds, fac);
}

void neNuevo(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    ds.field(QStringLiteral("PERIODO")).setValue(g.PeriodoActual);
    ds.field(QStringLiteral("CODCOMP")).setValue(QStringLiteral("NE"));
    const QString predeterminado = g.PrefijosAdicionales.trimmed();
    ds.field(QStringLiteral("CODPREFIJO")).setValue(predeterminado.isEmpty() ? QStringLiteral("00") : predeterminado);
    ds.field(QStringLiteral("SUCID")).setValue(g.SucursalActual);
    const QString area = g.ConsultarCampo(QStringLiteral("00"), QStringLiteral("AREAD"), QStringLiteral("AREADID"), QStringLiteral("CODAREAD"));
    if (!area.isEmpty())
        ds.field(QStringLiteral("AREADID")).setValue(area.toLongLong());
    const QString centro = g.ConsultarCampo(QStringLiteral("00"), QStringLiteral("CENTROS"), QStringLiteral("CENID"), QStringLiteral("NRO"));
    if (!centro.isEmpty())
        ds.field(QStringLiteral("CENID")).setValue(centro.toLongLong());
    patron::ponerTexto(kFormaNota, QStringLiteral("lblNomTer"), QString());
    patron::ponerTexto(kFormaNota, QStringLiteral("lblNomTer2"), QString());
    patron::ponerTexto(kFormaNota, QStringLiteral("EdNitTer"), QStringLiteral("00"));
    patron::ponerTexto(kFormaNota, QStringLiteral("EdNitTer2"), QStringLiteral("00"));
    ds.field(QStringLiteral("USUACREA")).setValue(g.NombreUsuario);
}

void neAntesDeEditar(db::DataSet& ds)
{
    GlobalC().GrabarLogAudi(QStringLiteral("682"), QStringLiteral("Editar Nota de Entrega No. ") + neDocumento(ds));
    neInicio() = {ds.field(QStringLiteral("CODPREFIJO")).asString(), ds.field(QStringLiteral("NUMERO")).asString(),
                  ds.field(QStringLiteral("CLIENTE")).asString(), ds.field(QStringLiteral("VENDEDOR")).asString()};
}

void neDespuesDeGrabar(db::DataSet& ds)
{
    const QString kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
    GlobalC().ActualizarRegistro(ds);
    neEventoEditar(ds, kardexid);
}

// The note goes with its lines and their companion rows, and gives its number back when it was the last.
void neAntesDeEliminar(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    if (dialogs::current().confirm(QStringLiteral("Eliminar Nota de Entrega "))) {
        db::Database& bd = DatosC().BDActual;
        const long long kardexid = ds.field(QStringLiteral("KARDEXID")).asInt64();
        const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString();
        const QString numero = ds.field(QStringLiteral("NUMERO")).asString().trimmed();
        const QString documento = neDocumento(ds);
        try {
            db::TransactionGuard tx(bd, g.TD1);
            const QVariantList c = neFila(bd,
                                          QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO WHERE SUCID = :P0 AND "
                                                         "CODCOMP = :P1 AND CODPREFIJO = :P2"),
                                          {ds.field(QStringLiteral("SUCID")).value(), ds.field(QStringLiteral("CODCOMP")).asString(), prefijo});
            if (!c.isEmpty() && neTexto(c[0]) == numero)
                bd.execute(QStringLiteral("UPDATE CONSECUTIVO SET CONSECUTIVO = ? WHERE SUCID = ? AND CODCOMP = ? AND CODPREFIJO = ?"),
                           {TGlobalC::DecrementarConsecutivo(numero), ds.field(QStringLiteral("SUCID")).value(),
                            ds.field(QStringLiteral("CODCOMP")).asString(), prefijo});
            bd.execute(QStringLiteral("DELETE FROM DEKARDEXSELF WHERE DEKARDEXID IN (SELECT DEKARDEXID FROM DEKARDEX WHERE KARDEXID = ?)"),
                       {kardexid});
            bd.execute(QStringLiteral("DELETE FROM DEKARDEX WHERE KARDEXID = ?"), {kardexid});
            bd.execute(QStringLiteral("DELETE FROM KARDEXSELF WHERE KARDEXID = ?"), {kardexid});
            bd.execute(QStringLiteral("DELETE FROM KARDEX WHERE KARDEXID = ?"), {kardexid});
            g.GrabarLogAudi(QStringLiteral("684"), QStringLiteral("Borrar Nota de Entrega No. ") + documento);
            tx.commit();
        } catch (const db::Error& e) {
            ds.cancelUpdates();
            dialogs::current().warning(QStringLiteral("Ocurrió la siguiente advertencia al eliminar la factura: ") + e.message());
        }
        ds.refresh();
        neLineasReleer();
    }
    patron::enfocar(kFormaNota);
    throw db::Abort();
}

void neDespuesDeDesplazar(db::DataSet&)
{
    TGlobalC& g = GlobalC();
    if (patron::formaVisible(kFormaNota, QStringLiteral("DBGdDatos")) && !g.GrillaEnfocada) {
        patron::enfocar(kFormaNota, QStringLiteral("EdBuscar"));
        patron::enfocar(kFormaNota, QStringLiteral("DBGdDatos"));
        g.GrillaEnfocada = true;
    }
}

void neCalcular(db::DataSet& ds)
{
    if (!patron::formaVisible(kFormaNota))
        return;
    try {
        db::Database& bd = DatosC().BDActual;
        const QVariantList s = neFila(bd, QStringLiteral("SELECT BDANTERIOR, FACTID FROM KARDEXSELF WHERE KARDEXID = :P0"),
                                      {ds.field(QStringLiteral("KARDEXID")).asInt64()});
        const QString factid = neTexto(s.value(1));
        if (factid.isEmpty()) {
            ds.field(QStringLiteral("NROFACTVEN")).clear();
            return;
        }
        db::Database* origen = &bd;
        if (neTexto(s.value(0)) == QLatin1String("S")) {
            const QString ruta = GlobalC().LeerVariable(QStringLiteral("GCONBDCOMPARATIVO")).trimmed();
            if (ruta.isEmpty())
                return;
            db::Database& anterior = DatosC().BDAnterior;
            // Opened once and kept while it points at the setting's database.
            if (!anterior.isOpen() || anterior.params().database != ruta)
                if (!neAbrirComparativa(ruta))
                    return;
            origen = &anterior;
        }
        const QVariantList f =
            neFila(*origen, QStringLiteral("SELECT CODPREFIJO, NUMERO FROM KARDEX WHERE KARDEXID = :P0"), {factid.toLongLong()});
        if (!f.isEmpty())
            ds.field(QStringLiteral("NROFACTVEN")).setValue(neTexto(f[0]) + neTexto(f[1]));
    } catch (const db::Error&) {
        // A name beside the row (or a command that reads the stored column instead) is not worth an error.
    }
}

} // namespace

void enlazarDatosINotaEntrega(TDatosI& datos)
{
    db::DataSet& ds = datos.TNotaEntrega;
    ds.beforeEdit = neAntesDeEditar;
    ds.beforePost = neAntesDeGrabar;
    ds.afterPost = neDespuesDeGrabar;
    ds.beforeDelete = neAntesDeEliminar;
    ds.afterScroll = neDespuesDeDesplazar;
    ds.onCalcFields = neCalcular;
    ds.onNewRecord = neNuevo;
}
