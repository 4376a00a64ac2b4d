#include "sales/U_DatosF_Patrones.h"

#include "sales/U_DatosF.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDate>

namespace docf {

void Rechazar(const QString& forma, const QString& control, const QString& mensaje)
{
    dialogs::current().warning(mensaje);
    patron::enfocar(forma, control);
    throw db::Abort();
}

QString PrefijoUsuario(const QString& predeterminado)
{
    const QString fijo = GlobalC().PrefijosAdicionales.trimmed();
    return fijo.isEmpty() ? predeterminado : fijo;
}

void NuevoEncabezado(db::DataSet& ds, const Documento& doc, const ValoresNuevos& v)
{
    TGlobalC& g = GlobalC();
    ds.field(QStringLiteral("CODCOMP")).setValue(v.codcomp);
    if (v.periodo)
        ds.field(QStringLiteral("PERIODO")).setValue(QString::number(g.PeriodoActual.toInt()));
    ds.field(QStringLiteral("CODPREFIJO")).setValue(PrefijoUsuario(v.prefijoPredeterminado));
    ds.field(QStringLiteral("SUCID")).setValue(g.SucursalActual);
    ds.field(QStringLiteral("AREADID")).setValue(1);
    ds.field(QStringLiteral("CENID")).setValue(1);
    for (const QString& c : v.ceros)
        ds.field(c).setValue(0);
    if (v.factorConv)
        ds.field(QStringLiteral("FACTORCONV")).setValue(1);
    if (!v.formaPago.isNull())
        ds.field(QStringLiteral("FORMAPAGO")).setValue(v.formaPago);
    ds.field(QStringLiteral("USUACREA")).setValue(g.NombreUsuario);
    if (patron::FormaDuena* f = patron::forma(doc.forma)) {
        for (const QString& c : v.cajasCero)
            f->PonerTexto(c, QStringLiteral("00"));
        for (const QString& c : v.etiquetas)
            f->PonerTexto(c, QString());
        if (v.restablecerForma) {
            f->ElegirItem(QStringLiteral("cmbFormapago"), 0);
            f->Mostrar(QStringLiteral("PContado"), true);
            f->Mostrar(QStringLiteral("PCredito"), false);
        }
    }
}

void GuardiaEdicion(db::DataSet& ds, const Documento& doc, const QString& nombreDataSet,
                    const QStringList& camposGuardados)
{
    TGlobalC& g = GlobalC();
    if (g.NoEditar) {
        // One-shot: the header was just written by its save rule.
        g.NoEditar = false;
        throw db::Abort();
    }
    g.GrabarLogAudi(QStringLiteral("Editar ") + doc.etiqueta + QStringLiteral(" No. ") +
                    ds.field(QStringLiteral("CODPREFIJO")).asString() + ds.field(QStringLiteral("NUMERO")).asString());
    if (hasDatosF()) {
        for (const QString& c : camposGuardados)
            DatosF().ValoresGuardados[nombreDataSet + QLatin1Char('.') + c] = ds.field(c).asString();
    }
}

bool DocumentoAsentado(const QString& kardexid, bool asentando)
{
    db::Query q(&DatosC().BDActual);
    // A mark whose attachment is gone (a workstation that died while posting) counts as clear.
    q.setSql(QStringLiteral("SELECT K.FECASENTAD, CASE WHEN K.ASENTANDO = 'S' AND (K.ASENTANDOCON IS NULL OR EXISTS "
                            "(SELECT 1 FROM MON$ATTACHMENTS A WHERE A.MON$ATTACHMENT_ID = K.ASENTANDOCON)) THEN 'S' "
                            "ELSE '' END FROM KARDEX K WHERE K.KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid.toLongLong());
    q.open();
    if (q.eof())
        return false;
    return !q.field(0).isNull() || (asentando && q.field(1).asString().trimmed() == QLatin1String("S"));
}

void RechazoAsentado(const Documento& doc, const QString& mensaje, bool cancelarLineas, bool refrescarEncabezado)
{
    dialogs::current().warning(mensaje);
    if (cancelarLineas)
        patron::presionarNavegador(doc.forma, doc.navegadorLineas, QStringLiteral("Cancel"));
    if (refrescarEncabezado)
        patron::presionarNavegador(doc.forma, doc.navegador, QStringLiteral("Refresh"));
    throw db::Abort();
}

ResultadoEliminacion EliminarDocumento(db::DataSet& ds, const Eliminacion& e)
{
    ResultadoEliminacion r;
    if (!dialogs::current().confirm(e.pregunta))
        return r;
    r.confirmado = true;
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const QString kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
    const int sucid = ds.field(QStringLiteral("SUCID")).asInteger();
    const QString codcomp = ds.field(QStringLiteral("CODCOMP")).asString().trimmed();
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString();
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString();
    try {
        db::TransactionGuard tx(bd, g.TD1);
        if (e.devuelveNumero) {
            // Only the series' last number goes back; counters compare as text, blanks trimmed.
            bool existe = false;
            const QString actual = TGlobalC::LeerConsecutivo(bd, sucid, codcomp, prefijo, &existe);
            if (existe && actual.trimmed() == numero.trimmed())
                TGlobalC::CambiarConsecutivo(bd, sucid, codcomp, prefijo, actual,
                                             TGlobalC::DecrementarConsecutivo(actual));
        }
        db::Query q(&bd);
        q.setSql(QStringLiteral("DELETE FROM KARDEX WHERE KARDEXID = :K"));
        q.setParam(QStringLiteral("K"), kardexid.toLongLong());
        q.execute();
        g.GrabarLogAudi(e.auditoria + prefijo + numero);
        tx.commit();
        r.eliminado = true;
    } catch (const db::Error& err) {
        if (ds.changeCount() > 0)
            ds.cancelUpdates();
        dialogs::current().warning(QStringLiteral("Ocurrió la siguiente advertencia al eliminar ") + e.objeto +
                                   err.message());
    }
    return r;
}

QString SerialesLinea(const QString& dekardexid)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT SERIALES FROM DEKARDEXSELF WHERE DEKARDEXID = :D"));
    q.setParam(QStringLiteral("D"), dekardexid.toLongLong());
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

QString AuditoriaBorrarArticulo(const QString& codigo, const QString& seriales, const QString& etiqueta,
                                const QString& prefijo, const QString& numero)
{
    QString t = QStringLiteral("Borrar Artículo ") + codigo;
    if (!seriales.isEmpty())
        t += QStringLiteral(" con lote/Serial ") + seriales;
    return t + QStringLiteral(" en ") + etiqueta + QStringLiteral(" No. ") + prefijo + numero;
}

bool GrabarEncabezado(db::DataSet& ds, const QString& evento, bool totales)
{
    TGlobalC& g = GlobalC();
    g.ActualizarRegistro(ds);
    const QString kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
    g.ParametroEvento1 = kardexid;
    const bool corrio = !evento.isEmpty() && g.EjecutarEvento(evento);
    if (totales)
        RefrescarTotales(ds);
    ds.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong());
    return corrio;
}

QString MensajeBloqueo()
{
    return QStringLiteral("Posiblemente otro usuario está editando este registro. Si no es así pulse el botón "
                          "refrescar antes de editarlo");
}

bool AplicarLinea(db::DataSet& ds, const Documento& doc, FallaLinea falla, const QString& navegador)
{
    if (ds.applyUpdates(-1) == 0)
        return true;
    ds.cancelUpdates();
    switch (falla) {
    case FallaLinea::Estandar:
        ds.refresh();
        dialogs::current().warning(MensajeBloqueo());
        throw db::Abort();
    case FallaLinea::MensajeAntes:
        dialogs::current().warning(MensajeBloqueo());
        ds.refresh();
        throw db::Abort();
    case FallaLinea::CancelarNavegador:
        patron::presionarNavegador(doc.forma, navegador.isEmpty() ? doc.navegadorLineas : navegador,
                                   QStringLiteral("Cancel"));
        dialogs::current().warning(MensajeBloqueo());
        return false;
    }
    return false;
}

QString InsertarLinea(db::DataSet& ds, const QString& tabla, const QString& llave)
{
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :T"));
    q.setParam(QStringLiteral("T"), tabla.toUpper());
    QStringList columnasTabla;
    for (q.open(); !q.eof(); q.next())
        columnasTabla << q.field(0).asString().trimmed().toUpper();
    q.close();
    QStringList columnas, marcas;
    QVariantList valores;
    for (int i = 0; i < ds.fieldCount(); ++i) {
        const db::DataField& f = ds.field(i);
        const QString nombre = f.name().toUpper();
        if (f.def().calculated || nombre == llave.toUpper() || !columnasTabla.contains(nombre) || f.isNull())
            continue;
        columnas << nombre;
        marcas << QStringLiteral(":P%1").arg(valores.size());
        QVariant v = f.value();
        if (f.type() == db::FieldType::String || f.type() == db::FieldType::Text)
            v = TGlobalC::ReemplazarCaracteres(f.asString());
        valores << v;
    }
    db::Query ins(&bd);
    ins.setSql(QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + columnas.join(QStringLiteral(", ")) +
               QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(") RETURNING ") + llave);
    for (int i = 0; i < valores.size(); ++i)
        ins.setParam(QStringLiteral("P%1").arg(i), valores[i]);
    QString id;
    try {
        ins.execute();
        id = ins.field(0).asString();
    } catch (const db::Error& e) {
        dialogs::current().error(e.isDuplicateKey()
                                     ? QStringLiteral("Advertencia al Insertar.  Registro ya Existente.")
                                     : QStringLiteral("Advertencia al Insertar. No se pudo Insertar Registro por "
                                                      "Validación Interna de Base de Datos.") +
                                           e.message());
        return QString();
    }
    ds.cancel();
    ds.refresh();
    ds.locate(llave, id.toLongLong());
    return id;
}

void RefrescarTotales(db::DataSet& encabezado)
{
    if (!encabezado.isActive() || encabezado.isEmpty())
        return;
    DatosF().CalcularTotKdx(encabezado.field(QStringLiteral("KARDEXID")).asString(),
                            encabezado.field(QStringLiteral("CODCOMP")).asString(),
                            encabezado.field(QStringLiteral("RETFTE")).asFloat(),
                            encabezado.field(QStringLiteral("RETIVA")).asFloat(),
                            encabezado.field(QStringLiteral("RETICA")).asFloat(),
                            encabezado.field(QStringLiteral("RETCREE")).asFloat());
    if (encabezado.state() == db::DataSetState::Browse && encabezado.changeCount() == 0)
        encabezado.refresh();
}

bool VistaDetalle(const Documento& doc)
{
    patron::FormaDuena* f = patron::forma(doc.forma);
    return f && f->Visible(QString()) && !f->Visible(doc.grilla);
}

void EnfocarGrilla(const Documento& doc)
{
    TGlobalC& g = GlobalC();
    patron::FormaDuena* f = patron::forma(doc.forma);
    if (!f || !f->Visible(doc.grilla) || g.GrillaEnfocada)
        return;
    f->Enfocar(doc.buscar);
    f->Enfocar(doc.grilla);
    g.GrillaEnfocada = true;
}

} // namespace docf

namespace docf {

namespace {

const char* const kCamposLineaSelect =
    "SELECT D.DEKARDEXID, D.MATID, D.BODID, M.CODIGO, M.DESCRIP, M.UNIDAD, M.UNIMAY, M.REFERENCIA, M.TIPSERIAL, "
    "M.PORUTIL, B.CODIGO, SUBSTRING(S.SERIALES FROM 1 FOR 40), S.FECVENLOTE, MB.CODBARRA, T.DESTALLA, C.DESCOLOR, "
    "R.CODCOMP || R.CODPREFIJO || R.NUMERO "
    "FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID JOIN BODEGA B ON B.BODID = D.BODID "
    "LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = D.DEKARDEXID "
    "LEFT JOIN TALLA T ON M.TIPSERIAL IN ('L', 'T') AND T.CODTALLA = SUBSTRING(S.SERIALES FROM 1 FOR 2) "
    "LEFT JOIN COLOR C ON M.TIPSERIAL IN ('L', 'T') AND C.CODCOLOR = SUBSTRING(S.SERIALES FROM 3 FOR 2) "
    "LEFT JOIN DEMATBARRA MB ON MB.MATID = D.MATID AND MB.TALLAID = T.TALLAID AND MB.COLORID = C.COLORID "
    "LEFT JOIN DEKARDEX RD ON RD.DEKARDEXID = S.REMISIONID "
    "LEFT JOIN KARDEX R ON R.KARDEXID = RD.KARDEXID ";

DatosLinea leerDatosLinea(const db::Query& q)
{
    DatosLinea d;
    d.matid = q.field(1).asInt64();
    d.bodid = q.field(2).asInt64();
    d.codigo = q.field(3).asString();
    d.descrip = q.field(4).asString();
    d.unidad = q.field(5).asString();
    d.unimay = q.field(6).asString();
    d.referencia = q.field(7).asString();
    d.tipserial = q.field(8).asString().trimmed();
    d.porutil = q.field(9).asFloat();
    d.codbodega = q.field(10).asString();
    d.seriales = q.field(11).asString();
    if (!q.field(12).isNull())
        d.fecvenlote = q.field(12).asDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (!q.field(13).isNull()) {
        d.codbarra = q.field(13).asString();
        d.destalla = q.field(14).asString();
        d.descolor = q.field(15).asString();
    }
    d.remision = q.field(16).asString();
    return d;
}

} // namespace

void CampoCalculado(db::DataSet& ds, const char* nombre, db::FieldType tipo, int tam)
{
    db::FieldDef f;
    f.name = QString::fromLatin1(nombre);
    f.type = tipo;
    f.size = tam;
    f.calculated = true;
    ds.addField(f);
}

CamposLinea::CamposLinea(db::DataSet& ds) : ds_(ds)
{
    ds_.addObserver(this);
}

CamposLinea::~CamposLinea()
{
    if (vivo_)
        ds_.removeObserver(this);
}

void CamposLinea::limpiar()
{
    kardexid_ = -1;
    filas_.clear();
}

void CamposLinea::cargar(long long kardexid)
{
    filas_.clear();
    kardexid_ = kardexid;
    db::Query q(&DatosC().BDActual);
    q.setSql(QString::fromLatin1(kCamposLineaSelect) + QStringLiteral("WHERE D.KARDEXID = :K"));
    q.setParam(QStringLiteral("K"), kardexid);
    for (q.open(); !q.eof(); q.next()) {
        const long long id = q.field(0).asInt64();
        if (filas_.find(id) == filas_.end())
            filas_.emplace(id, leerDatosLinea(q));
    }
}

const DatosLinea* CamposLinea::buscar(db::DataSet& ds)
{
    const db::DataField& matid = ds.field(QStringLiteral("MATID"));
    const db::DataField& bodid = ds.field(QStringLiteral("BODID"));
    if (matid.isNull() || bodid.isNull())
        return nullptr;
    const long long id = ds.field(QStringLiteral("DEKARDEXID")).asInt64();
    const bool fila = ds.state() == db::DataSetState::Browse && !ds.field(QStringLiteral("DEKARDEXID")).isNull();
    if (fila) {
        const long long kardexid = ds.field(QStringLiteral("KARDEXID")).asInt64();
        if (kardexid != kardexid_)
            cargar(kardexid);
        auto it = filas_.find(id);
        if (it != filas_.end() && it->second.matid == matid.asInt64() && it->second.bodid == bodid.asInt64())
            return &it->second;
    }
    // A line being edited or not stored as shown: its own values, item and warehouse read apart.
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral(
        "SELECT CAST(:D AS INTEGER), M.MATID, B.BODID, M.CODIGO, M.DESCRIP, M.UNIDAD, M.UNIMAY, M.REFERENCIA, "
        "M.TIPSERIAL, M.PORUTIL, B.CODIGO, SUBSTRING(S.SERIALES FROM 1 FOR 40), S.FECVENLOTE, MB.CODBARRA, "
        "T.DESTALLA, C.DESCOLOR, R.CODCOMP || R.CODPREFIJO || R.NUMERO "
        "FROM MATERIAL M JOIN BODEGA B ON B.BODID = :B "
        "LEFT JOIN DEKARDEXSELF S ON S.DEKARDEXID = :D "
        "LEFT JOIN TALLA T ON M.TIPSERIAL IN ('L', 'T') AND T.CODTALLA = SUBSTRING(S.SERIALES FROM 1 FOR 2) "
        "LEFT JOIN COLOR C ON M.TIPSERIAL IN ('L', 'T') AND C.CODCOLOR = SUBSTRING(S.SERIALES FROM 3 FOR 2) "
        "LEFT JOIN DEMATBARRA MB ON MB.MATID = M.MATID AND MB.TALLAID = T.TALLAID AND MB.COLORID = C.COLORID "
        "LEFT JOIN DEKARDEX RD ON RD.DEKARDEXID = S.REMISIONID "
        "LEFT JOIN KARDEX R ON R.KARDEXID = RD.KARDEXID "
        "WHERE M.MATID = :M"));
    q.setParam(QStringLiteral("D"), id);
    q.setParam(QStringLiteral("B"), bodid.asInt64());
    q.setParam(QStringLiteral("M"), matid.asInt64());
    q.open();
    if (q.eof())
        return nullptr;
    suelta_ = leerDatosLinea(q);
    return &suelta_;
}

} // namespace docf

namespace docf {

void MaestroAntesDeGrabar(db::DataSet& ds, const Maestro& m)
{
    TGlobalC& g = GlobalC();
    if (ds.state() == db::DataSetState::Insert) {
        const QString auditoria = m.auditoriaInsertar ? m.auditoriaInsertar(ds) : QString();
        QString llave;
        bool ok = false;
        if (m.camposLlave < 0) {
            llave = InsertarLinea(ds, m.tabla, m.llave);
            ok = !llave.isEmpty();
        } else {
            ok = g.InsertarRegistro(ds, m.camposLlave);
        }
        if (ok) {
            if (!auditoria.isEmpty())
                g.GrabarLogAudi(auditoria);
            if (!m.localizar.isEmpty() && !llave.isEmpty())
                ds.locate(m.localizar, llave.toLongLong(), db::LocateCaseInsensitive);
            if (!m.rutinaInsertar.isEmpty())
                patron::actualizarForma(m.forma, m.rutinaInsertar);
        }
        throw db::Abort();
    }
    if (m.auditoriaEditarAntes)
        g.GrabarLogAudi(m.auditoriaEditarAntes(ds));
    g.LimpiarCamposTexto(ds);
}

void MaestroDespuesDeGrabar(db::DataSet& ds, const Maestro& m)
{
    const QString auditoria = m.auditoriaEditarDespues ? m.auditoriaEditarDespues(ds) : QString();
    if (ds.applyUpdates(-1) > 0) {
        ds.cancelUpdates();
        patron::presionarNavegador(m.forma, QStringLiteral("DBNavigator"), QStringLiteral("Cancel"));
        dialogs::current().warning(MensajeBloqueo());
        return;
    }
    if (!auditoria.isEmpty())
        GlobalC().GrabarLogAudi(auditoria);
}

void MaestroAntesDeEliminar(db::DataSet& ds, const Maestro& m)
{
    if (!dialogs::current().confirm(m.pregunta, m.siPorDefecto)) {
        patron::enfocar(m.forma, m.focoNo);
        throw db::Abort();
    }
    if (m.auditoriaEliminar)
        GlobalC().GrabarLogAudi(m.auditoriaEliminar(ds));
    patron::enfocar(m.forma);
}

void MaestroDespuesDeEliminar(db::DataSet& ds, const Maestro& m)
{
    if (ds.applyUpdates(-1) > 0) {
        ds.cancelUpdates();
        ds.refresh();
    }
    if (!m.recargar.isEmpty())
        patron::actualizarForma(m.forma, m.recargar);
    if (ds.isActive() && ds.changeCount() == 0)
        ds.refresh();
}

QString MesDelPeriodo(const QString& periodo)
{
    if (periodo == QLatin1String("00"))
        return QStringLiteral("01");
    if (periodo == QLatin1String("13"))
        return QStringLiteral("12");
    return periodo;
}

QString PeriodoDelDocumento(const QString& periodo, const QString& mes)
{
    const bool propio = (periodo == QLatin1String("00") && mes == QLatin1String("01")) ||
                        (periodo == QLatin1String("13") && mes == QLatin1String("12"));
    return propio ? periodo : mes;
}

QString MesDosDigitos(const QDate& fecha)
{
    return QStringLiteral("%1").arg(fecha.month(), 2, 10, QLatin1Char('0'));
}

QVariantList PrimeraFila(const QString& sql, const QVariantList& valores)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), valores[i]);
    q.open();
    QVariantList fila;
    if (!q.eof())
        for (int i = 0; i < q.fieldCount(); ++i)
            fila << q.field(i).value();
    q.close();
    return fila;
}

} // namespace docf
