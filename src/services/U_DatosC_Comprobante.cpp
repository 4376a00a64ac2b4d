#include "services/U_DatosC_Comprobante.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "services/Centavos.h"
#include "services/Registros.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

const QString kForma = QStringLiteral("TfrmComprobante");
const QString kFormaNotas = QStringLiteral("TConsNotaint");
const QString kMontos = QStringLiteral("###,###,###,###.00");
const QString kDiferencias = QStringLiteral("###,###,###,##0.00");

FormaComprobante* formaComprobante()
{
    return dynamic_cast<FormaComprobante*>(patron::forma(kForma));
}

// Text of a plain box of the voucher form, trimmed ("" when the form is not open).
QString caja(const QString& control)
{
    return patron::textoForma(kForma, control).trimmed();
}

bool visible(const QString& control)
{
    const FormaComprobante* f = formaComprobante();
    return f && f->Visible(control);
}

void ponerTexto(const QString& control, const QString& texto)
{
    if (FormaComprobante* f = formaComprobante())
        f->PonerTexto(control, texto);
}

// A refusal of a save rule: the warning, the focus on the box to correct, the silent abort.
[[noreturn]] void rechazar(const QString& texto, const QString& control, const QString& forma = kForma)
{
    dialogs::current().warning(texto);
    patron::enfocar(forma, control);
    throw db::Abort();
}

// A switch as loaded with the settings, read from the database when the loaded copy lacks it.
QString variable(const QString& clave)
{
    TGlobalC& g = GlobalC();
    const QString cargada = g.LeerVariableCargada(clave);
    return (cargada.isEmpty() ? g.LeerVariable(clave) : cargada).trimmed();
}

bool activa(const QString& clave)
{
    return variable(clave) == QLatin1String("S");
}

QString consultar(const QString& valor, const char* tabla, const char* columna, const char* llave)
{
    return GlobalC().ConsultarCampo(valor, QLatin1String(tabla), QLatin1String(columna), QLatin1String(llave));
}

// Code to id of a save rule: the id, or the refusal when the code names nothing.
QString idDe(const QString& codigo, const char* tabla, const char* columna, const char* llave, const QString& mensaje,
             const QString& control)
{
    const QString id = consultar(codigo, tabla, columna, llave);
    if (id.isEmpty())
        rechazar(mensaje, control);
    return id;
}

QString dosDigitos(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString campo(db::DataSet& ds, const char* nombre)
{
    return ds.field(QLatin1String(nombre)).asString();
}

// An optional code box: its id, or null when the box is blank.
void resolverOpcional(db::DataSet& ds, const char* destino, const QString& control, const char* tabla,
                      const char* columna, const char* llave, const QString& mensaje)
{
    const QString codigo = caja(control);
    if (codigo.isEmpty()) {
        ds.field(QLatin1String(destino)).clear();
        return;
    }
    ds.field(QLatin1String(destino)).setValue(idDe(codigo, tabla, columna, llave, mensaje, control).toInt());
}

// The account code of a stored line, for its audit records.
QString codigoCuentaLinea(db::DataSet& ds)
{
    const QString calculado = ds.field(QStringLiteral("CodCta")).asString().trimmed();
    if (!calculado.isEmpty())
        return calculado;
    return consultar(campo(ds, "PUCID"), "PLANCUENTAS", "CODIGO", "PUCID").trimmed();
}

} // namespace

// ------------------------------------------------------------------ wiring

void DatosComprobante::enlazarComprobante(TDatosC& datos)
{
    TMovi.setDatabase(&datos.BDActual);
    TDeMovi.setDatabase(&datos.BDActual);
    TMovinota.setDatabase(&datos.BDActual);

    // Keys (a new row learns the id its trigger gave it), display formats of the fetched fields
    // and the display-only fields.
    TMovi.addField(db::FieldDef{QStringLiteral("MOVID"), db::FieldType::Integer, 0, true});
    TDeMovi.addField(db::FieldDef{QStringLiteral("DMVID"), db::FieldType::Integer, 0, true});
    TMovinota.addField(db::FieldDef{QStringLiteral("MOVINOTAID"), db::FieldType::Integer, 0, true});
    for (const char* f : {"TOTDB", "TOTCR", "TOTDBNIIF", "TOTCRNIIF"})
        TMovi.addField(db::FieldDef{QLatin1String(f), db::FieldType::Float, 0, false, false, kMontos});
    for (const char* f : {"DIFERENCIA", "DIFERENCIANIIF"})
        TMovi.addField(db::FieldDef{QLatin1String(f), db::FieldType::Float, 0, false, false, kDiferencias});
    TMovi.setUpdateTable(QStringLiteral("MOVI"));

    TDeMovi.setCommandText(QStringLiteral("DEMOVI"));
    for (const char* f : {"VALORTRA", "VALORTRANIIF", "BASEGASTO", "BASECALIVA"})
        TDeMovi.addField(db::FieldDef{QLatin1String(f), db::FieldType::Float, 0, false, false, kMontos});
    TDeMovi.addField(db::FieldDef{QStringLiteral("BASERET"), db::FieldType::Float, 0, false, false,
                                  QStringLiteral("###,###,###.00")});
    for (const char* f : {"PORCRET", "PORIVA"})
        TDeMovi.addField(db::FieldDef{QLatin1String(f), db::FieldType::Float, 0, false, false, QStringLiteral("###.00")});
    TDeMovi.addField(db::FieldDef{QStringLiteral("CodCta"), db::FieldType::String, 16, false, false, {}, false, true});
    TDeMovi.addField(db::FieldDef{QStringLiteral("Nomcta"), db::FieldType::String, 40, false, false, {}, false, true});
    TDeMovi.addField(db::FieldDef{QStringLiteral("NomTer"), db::FieldType::String, 40, false, false, {}, false, true});
    TDeMovi.setMaster(&TMovi, QStringLiteral("MOVID"), QStringLiteral("MOVID"));

    TMovinota.setCommandText(QStringLiteral("MOVINOTA"));
    TMovinota.addField(db::FieldDef{QStringLiteral("nomter"), db::FieldType::String, 42, false, false, {}, false, true});
    TMovinota.setMaster(&TMovi, QStringLiteral("MOVID"), QStringLiteral("MOVID"));

    // Header: four key fields (branch, kind, prefix, number) find the new row again.
    descMovi_.forma = kForma;
    descMovi_.controlCodigo = QStringLiteral("EdCampo1");
    descMovi_.camposLlave = 4;
    descMovi_.auditoriaInsertar = patron::texto(QStringLiteral("Inserta Comprobante No. "), QStringLiteral("NUMERO"));
    descMovi_.trasInsertar = [this](db::DataSet&) {
        patron::actualizarForma(kForma, QStringLiteral("Actualizalockup"));
        numerarComprobanteInsertado();
    };
    descMovi_.honraNoEditar = true;
    descMovi_.confirmarEliminar = QStringLiteral("Eliminar Comprobante");
    descMovi_.verificarEliminar = [](db::DataSet& ds) {
        // The last number of the series is given back when this voucher holds it.
        db::Database& bd = *ds.database();
        const int sucid = ds.field(QStringLiteral("SUCID")).asInteger();
        const QString codcomp = campo(ds, "CODCOMP"), prefijo = campo(ds, "CODPREFIJO");
        const QString numero = campo(ds, "NUMERO").trimmed();
        const QString actual = TGlobalC::LeerConsecutivo(bd, sucid, codcomp, prefijo);
        if (!numero.isEmpty() && actual == numero)
            TGlobalC::CambiarConsecutivo(bd, sucid, codcomp, prefijo, actual, TGlobalC::DecrementarConsecutivo(actual));
    };
    descMovi_.auditoriaEliminar = [](db::DataSet& ds) {
        return QStringLiteral("Borrar Comprobante de Contabilidad No. ") + campo(ds, "CODCOMP") + campo(ds, "CODPREFIJO")
            + campo(ds, "NUMERO");
    };
    descMovi_.rechazoEliminar =
        patron::fijo(QStringLiteral("Comprobante no se puede Eliminar. Posiblemente otro usuario lo tenga Abierto!!!"));

    // Lines: no key fields, the refreshed lines end on the new one.
    descDeMovi_.forma = kForma;
    descDeMovi_.controlCodigo = QStringLiteral("EdCodCta");
    descDeMovi_.camposLlave = 0;
    descDeMovi_.auditoriaInsertar = [this](db::DataSet&) { return QStringLiteral("Inserta Asiento No. ") + codCtaLinea_; };
    descDeMovi_.trasInsertar = [this](db::DataSet&) { trasInsertarLinea(); };
    descDeMovi_.auditoriaEditar = [](db::DataSet& ds) { return QStringLiteral("Edita Asiento No. ") + codigoCuentaLinea(ds); };
    descDeMovi_.trasAplicar = [this](db::DataSet& ds) { trasAplicarLinea(ds); };
    descDeMovi_.confirmarEliminar = QStringLiteral("Eliminar Asiento");
    descDeMovi_.auditoriaEliminar = [](db::DataSet& ds) { return QStringLiteral("Borrar Asiento No. ") + codigoCuentaLinea(ds); };
    descDeMovi_.trasEliminar = patron::TrasEliminar::MensajeSimple;
    descDeMovi_.rechazoEliminar = patron::fijo(QLatin1String(patron::MensajeConflicto));
    descDeMovi_.trasEliminarExito = [this](db::DataSet&) {
        if (!TMovi.isActive() || TMovi.isEmpty())
            return;
        ActualizarDBCR(TMovi.field(QStringLiteral("MOVID")).asString());
        TMovi.refresh();
    };

    // Internal notes: posted into the cache and applied, text fields as typed.
    descMovinota_.forma = kFormaNotas;
    descMovinota_.controlCodigo = QStringLiteral("EdCampo1");
    descMovinota_.insercion = patron::Insercion::EnCache;
    descMovinota_.limpiarTexto = false;
    descMovinota_.auditoriaEditar = patron::texto(QStringLiteral("Edita Nota Interna . "), QStringLiteral("NRONOTA"));
    descMovinota_.confirmarEliminar = QStringLiteral("Eliminar Nro Nota Interna!");
    descMovinota_.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Nro Nota Interna. "), QStringLiteral("NRONOTA"), true);
    descMovinota_.rechazoEliminar = patron::fijo(QStringLiteral("Advertencia al Borrar la Nota. No se puede Eliminar!!!"));

    TMovi.onNewRecord = [this](db::DataSet& ds) { TMoviNewRecord(ds); };
    TMovi.beforeEdit = [this](db::DataSet& ds) { TMoviBeforeEdit(ds); };
    TMovi.beforePost = [this](db::DataSet& ds) { TMoviBeforePost(ds); };
    TMovi.afterPost = [this](db::DataSet& ds) { TMoviAfterPost(ds); };
    TMovi.beforeDelete = [this](db::DataSet& ds) { TMoviBeforeDelete(ds); };
    TMovi.afterDelete = [this](db::DataSet& ds) { TMoviAfterDelete(ds); };
    TMovi.afterScroll = [this](db::DataSet& ds) { TMoviAfterScroll(ds); };

    TDeMovi.beforeInsert = [this](db::DataSet& ds) { TDeMoviBeforeInsert(ds); };
    TDeMovi.onNewRecord = [this](db::DataSet& ds) { TDeMoviNewRecord(ds); };
    TDeMovi.beforePost = [this](db::DataSet& ds) { TDeMoviBeforePost(ds); };
    TDeMovi.afterPost = [this](db::DataSet& ds) { TDeMoviAfterPost(ds); };
    TDeMovi.beforeDelete = [this](db::DataSet& ds) { TDeMoviBeforeDelete(ds); };
    TDeMovi.afterDelete = [this](db::DataSet& ds) { TDeMoviAfterDelete(ds); };
    TDeMovi.onCalcFields = [this](db::DataSet& ds) { TDeMoviCalcFields(ds); };

    TMovinota.beforePost = [this](db::DataSet& ds) { TMovinotaBeforePost(ds); };
    TMovinota.afterPost = [this](db::DataSet& ds) { TMovinotaAfterPost(ds); };
    TMovinota.beforeDelete = [this](db::DataSet& ds) { TMovinotaBeforeDelete(ds); };
    TMovinota.afterDelete = [this](db::DataSet& ds) { TMovinotaAfterDelete(ds); };
    TMovinota.onCalcFields = [this](db::DataSet& ds) { TMovinotaCalcFields(ds); };
}

// ------------------------------------------------------------------ header

void DatosComprobante::TMoviNewRecord(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    ds.field(QStringLiteral("CODCOMP")).setValue(QStringLiteral("CC"));
    const QString prefijo = g.PrefijosAdicionales.trimmed();
    ds.field(QStringLiteral("CODPREFIJO")).setValue(prefijo.isEmpty() ? QStringLiteral("00") : prefijo);
    ds.field(QStringLiteral("PERIODO")).setValue(g.PeriodoActual);
    ds.field(QStringLiteral("SUCID")).setValue(g.SucursalActual);
    const QString area = consultar(QStringLiteral("00"), "AREAD", "AREADID", "CODAREAD");
    ds.field(QStringLiteral("AREADID")).setValue(area.isEmpty() ? QVariant() : QVariant(area.toInt()));
    for (const char* f : {"TOTDB", "TOTCR", "TOTDBNIIF", "TOTCRNIIF"})
        ds.field(QLatin1String(f)).setValue(0.0);
    ds.field(QStringLiteral("USUARIO")).setValue(g.NombreUsuario);
}

void DatosComprobante::TMoviBeforeEdit(db::DataSet& ds)
{
    patron::AntesDeEditar(ds, descMovi_);  // the one-shot NoEditar
    if (!ds.field(QStringLiteral("FECASENT")).isNull())
        return;
    GlobalC().GrabarLogAudi(QStringLiteral("Edita Comprobante No. ") + campo(ds, "NUMERO"));
    codCompAnterior_ = campo(ds, "CODCOMP");
    prefijoAnterior_ = campo(ds, "CODPREFIJO");
    numeroAnterior_ = campo(ds, "NUMERO");
}

void DatosComprobante::TMoviBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const bool nuevo = ds.state() == db::DataSetState::Insert;
    // Kind, prefix, number and date are data-aware edits of the form: their text is the field's.
    const QString codcomp = campo(ds, "CODCOMP").trimmed();
    const QString prefijo = campo(ds, "CODPREFIJO").trimmed();
    if (codcomp.isEmpty())
        rechazar(QStringLiteral("Debe asignar Tipo de Comprobante"), QStringLiteral("EdCodComp"));
    if (prefijo.isEmpty())
        rechazar(QStringLiteral("Debe asignar un Prefijo al Comprobante"), QStringLiteral("EdCodPrefijo"));
    if (!g.PrefijosPermitidos.trimmed().isEmpty() && !g.PrefijoPermitido(prefijo))
        rechazar(QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"), QStringLiteral("EdCodPrefijo"));
    if (campo(ds, "NUMERO").trimmed().isEmpty())
        rechazar(QStringLiteral("Debe asignar un Número al Comprobante"), QStringLiteral("EdCampo1"));
    if (ds.field(QStringLiteral("FECHA")).isNull())
        rechazar(QStringLiteral("Debe asignar una Fecha al Comprobante"), QStringLiteral("EdFecha"));
    const QString area = caja(QStringLiteral("EdAread"));
    if (area.isEmpty())
        rechazar(QStringLiteral("Debe asignar Area Administrativa"), QStringLiteral("EdAread"));

    ds.field(QStringLiteral("OBS")).setValue(campo(ds, "OBS").trimmed());

    const bool ajusteNIIF = codcomp == QLatin1String("NF");
    const QString ano = QString::number(g.AnoFiscal);
    if (ajusteNIIF && ds.field(QStringLiteral("FECHA")).asDate() != QDate(g.AnoFiscal, 12, 31)) {
        dialogs::current().information(QStringLiteral("El Comprobante es un Ajuste NIIF, debe tener Fecha de 31/12/") + ano
                                       + QStringLiteral(". Se cambiara la Fecha."));
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(QDate(g.AnoFiscal, 12, 31), QTime(0, 0)));
    }
    const QDate fecha = ds.field(QStringLiteral("FECHA")).asDate();
    const QString mes = dosDigitos(fecha.month());

    if (nuevo) {
        QString esperado = g.PeriodoActual;
        if (esperado == QLatin1String("00"))
            esperado = QStringLiteral("01");
        else if (esperado == QLatin1String("13"))
            esperado = QStringLiteral("12");
        if (ajusteNIIF)
            esperado = QStringLiteral("12");
        if (mes != esperado || fecha.year() != g.AnoFiscal)
            rechazar(QStringLiteral("Fecha no Corresponde al Periodo Actual"), QStringLiteral("EdFecha"));
    }
    if (fecha.year() != g.AnoFiscal)
        rechazar(QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"), QStringLiteral("EdFecha"));
    if (!g.ExisteRegistro(codcomp, QStringLiteral("TIPOCOMPR"), QStringLiteral("CODCOMP")))
        rechazar(QStringLiteral("Tipo de Comprobante NO ES VALIDO!!!"), QStringLiteral("EdCodComp"));
    if (!g.ExisteRegistro(prefijo, QStringLiteral("PREFIJO"), QStringLiteral("CODPREFIJO")))
        rechazar(QStringLiteral("Prefijo de Comprobante NO ES VALIDO!!!"), QStringLiteral("EdCodPrefijo"));
    const QString areaId = idDe(area, "AREAD", "AREADID", "CODAREAD", QStringLiteral("Areas Administrativa NO EXISTE!!!"),
                                QStringLiteral("EdAread"));
    ds.field(QStringLiteral("AREADID")).setValue(areaId.toInt());

    QString periodo = mes;
    if ((g.PeriodoActual == QLatin1String("00") && mes == QLatin1String("01"))
        || (g.PeriodoActual == QLatin1String("13") && mes == QLatin1String("12")))
        periodo = g.PeriodoActual;
    if (ajusteNIIF)
        periodo = QStringLiteral("12");
    ds.field(QStringLiteral("PERIODO")).setValue(periodo);

    if (nuevo) {
        codCompNuevo_ = campo(ds, "CODCOMP");
        prefijoNuevo_ = campo(ds, "CODPREFIJO");
        numeroNuevo_ = campo(ds, "NUMERO");
        // The series keeps the last number in 8 characters: a longer number could be stored but
        // never numbered.
        if (numeroNuevo_.trimmed().size() > 8)
            rechazar(QStringLiteral("Consecutivo ") + codcomp + QLatin1Char(' ') + prefijo + QLatin1Char(' ')
                         + numeroNuevo_.trimmed() + QStringLiteral("\nSupera la Cantidad de Carácteres(8) permitidos."),
                     QStringLiteral("EdCampo1"));
        // Header and series are written together or not at all.
        db::Database& bd = *ds.database();
        std::unique_ptr<db::TransactionGuard> tx;
        if (!bd.inTransaction())
            tx = std::make_unique<db::TransactionGuard>(bd, g.TD1);
        try {
            patron::AntesDeGrabar(ds, descMovi_);
        } catch (const db::Abort&) {
            // Stored or refused, the row is not the dataset's to post; the edit request that the
            // refresh brings is not the user's.
            if (tx)
                tx->commit();
            g.NoEditar = true;
            throw;
        } catch (...) {
            if (tx) {
                tx->rollback();
                // The list was reread inside the transaction: it must not show the header undone.
                if (ds.isActive())
                    ds.refresh();
            }
            throw;
        }
        return;  // not reached: an insert always ends in the abort
    }

    const QString numero = campo(ds, "NUMERO");
    if (codcomp != codCompAnterior_.trimmed())
        g.GrabarLogAudi(QStringLiteral("Cambia Tipo del Comprobante No. ") + numeroAnterior_ + QStringLiteral(" de ")
                        + codCompAnterior_ + QStringLiteral(" a ") + campo(ds, "CODCOMP"));
    if (prefijo != prefijoAnterior_.trimmed())
        g.GrabarLogAudi(QStringLiteral("Cambia Prefijo del Comprobante No. ") + numeroAnterior_ + QStringLiteral(" de ")
                        + prefijoAnterior_ + QStringLiteral(" a ") + campo(ds, "CODPREFIJO"));
    if (numero.trimmed() != numeroAnterior_.trimmed())
        g.GrabarLogAudi(QStringLiteral("Cambia Número del Comprobante de ") + numeroAnterior_ + QStringLiteral(" a ") + numero);
    patron::AntesDeGrabar(ds, descMovi_);
}

void DatosComprobante::numerarComprobanteInsertado()
{
    TGlobalC& g = GlobalC();
    db::Database& bd = *TMovi.database();
    const QString prefijo = activa(QStringLiteral("GCONSXTIPO")) ? QStringLiteral("00") : prefijoNuevo_;
    const QString numero = numeroNuevo_.trimmed();
    // Creates the series when it is missing.
    QString siguiente = TGlobalC::SiguienteConsecutivo(bd, g.SucursalActual, codCompNuevo_, prefijo);
    // The row only moves forward, from the value read: a workstation that stored a number
    // meanwhile makes the change find nothing, and the comparison is made again on its value.
    for (int intento = 0; intento < 10; ++intento) {
        if (QString::compare(siguiente, numero) > 0)
            return;
        const QString leido = TGlobalC::LeerConsecutivo(bd, g.SucursalActual, codCompNuevo_, prefijo);
        if (TGlobalC::IncrementarConsecutivo(leido) != siguiente) {
            siguiente = TGlobalC::IncrementarConsecutivo(leido);
            continue;
        }
        if (TGlobalC::CambiarConsecutivo(bd, g.SucursalActual, codCompNuevo_, prefijo, leido, numero))
            return;
        siguiente = TGlobalC::IncrementarConsecutivo(TGlobalC::LeerConsecutivo(bd, g.SucursalActual, codCompNuevo_, prefijo));
    }
}

void DatosComprobante::TMoviAfterPost(db::DataSet& ds)
{
    patron::DespuesDeGrabar(ds, descMovi_);
}

void DatosComprobante::TMoviBeforeDelete(db::DataSet& ds)
{
    patron::AntesDeEliminar(ds, descMovi_);
}

void DatosComprobante::TMoviAfterDelete(db::DataSet& ds)
{
    patron::DespuesDeEliminar(ds, descMovi_);
}

void DatosComprobante::TMoviAfterScroll(db::DataSet&)
{
    FormaComprobante* f = formaComprobante();
    if (!f || !f->Visible(QStringLiteral("grdLista")))
        return;
    if (!activa(QStringLiteral("GBTERCEROCONTA"))) {
        QString nombre;
        if (TDeMovi.isActive() && !TDeMovi.isEmpty())
            nombre = consultar(TDeMovi.field(QStringLiteral("TERID")).asString(), "TERCEROS", "NOMBRE", "TERID");
        f->PonerTexto(QStringLiteral("LblTerceroLista"), nombre);
    }
    if (!f->primerScrollHecho) {
        f->Enfocar(QStringLiteral("EdBuscar"));
        f->Enfocar(QStringLiteral("grdLista"));
        f->primerScrollHecho = true;
    }
}

// ------------------------------------------------------------------ totals

void DatosComprobante::actualizaTotalesMovi(const QString& movid, int modo)
{
    // The cached header takes the stored row as it now reads: the totals, the print prefix and
    // whatever else the routines before wrote, so its next edit is not taken for another user's.
    db::Query q(TMovi.database());
    q.setSql(QStringLiteral("SELECT * FROM MOVI WHERE MOVID = :MOVID"));
    q.setParam(QStringLiteral("MOVID"), movid);
    q.open();
    std::vector<std::pair<db::DataField*, QVariant>> guardado;
    if (!q.eof()) {
        for (const QString& nombre : q.fieldNames()) {
            if (db::DataField* f = TMovi.isActive() ? TMovi.findField(nombre) : nullptr)
                guardado.emplace_back(f, q.field(nombre).value());
        }
    }
    q.close();

    if (TMovi.isActive() && !TMovi.isEmpty() && campo(TMovi, "MOVID") == movid.trimmed()) {
        // The cached row takes the stored totals as if read so: no save rule runs and nothing is
        // applied.
        const db::DataSet::Handler antesEditar = TMovi.beforeEdit, antesGrabar = TMovi.beforePost,
                                   trasGrabar = TMovi.afterPost;
        TMovi.beforeEdit = nullptr;
        TMovi.beforePost = nullptr;
        TMovi.afterPost = nullptr;
        try {
            TMovi.edit();
            for (const auto& [f, v] : guardado) {
                if (f->value() != v)
                    f->setValue(v);
            }
            TMovi.post();
            TMovi.mergeChangeLog();
        } catch (...) {
            TMovi.beforeEdit = antesEditar;
            TMovi.beforePost = antesGrabar;
            TMovi.afterPost = trasGrabar;
            throw;
        }
        TMovi.beforeEdit = antesEditar;
        TMovi.beforePost = antesGrabar;
        TMovi.afterPost = trasGrabar;
    }
    if (modo == 1) {
        if (FormaComprobante* f = formaComprobante())
            f->CancelarEncabezado();
    }
}

// ------------------------------------------------------------------ internal notes

void DatosComprobante::TMovinotaBeforePost(db::DataSet& ds)
{
    const QString nota = campo(ds, "NRONOTA").trimmed();
    if (nota.isEmpty())
        rechazar(QStringLiteral("Debe asignar el Número de la Nota Interna"), QStringLiteral("EdCampo1"), kFormaNotas);
    db::Query q(ds.database());
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM MOVINOTA WHERE TRIM(NRONOTA) = :NOTA AND MOVINOTAID <> :ID"));
    q.setParam(QStringLiteral("NOTA"), nota);
    // A new note has no id yet: every stored note is another one.
    const db::DataField& id = ds.field(QStringLiteral("MOVINOTAID"));
    q.setParam(QStringLiteral("ID"), id.isNull() ? -1 : id.asInteger());
    q.open();
    const bool existe = q.field(0).asInteger() > 0;
    q.close();
    if (existe)
        rechazar(QStringLiteral("El Número de la Nota Interna ya Existe"), QStringLiteral("EdCampo1"), kFormaNotas);
    patron::AntesDeGrabar(ds, descMovinota_);
}

void DatosComprobante::TMovinotaAfterPost(db::DataSet& ds)
{
    patron::DespuesDeGrabar(ds, descMovinota_);
}

void DatosComprobante::TMovinotaBeforeDelete(db::DataSet& ds)
{
    patron::AntesDeEliminar(ds, descMovinota_);
}

void DatosComprobante::TMovinotaAfterDelete(db::DataSet& ds)
{
    patron::DespuesDeEliminar(ds, descMovinota_);
}

void DatosComprobante::TMovinotaCalcFields(db::DataSet& ds)
{
    const QString terid = campo(ds, "TERID");
    ds.field(QStringLiteral("nomter")).setValue(terid.isEmpty() ? QString() : consultar(terid, "TERCEROS", "NOMBRE", "TERID"));
}

// ------------------------------------------------------------------ lines

void DatosComprobante::TDeMoviBeforeInsert(db::DataSet& ds)
{
    // The line current before the insert hands its text and source document on to the new one.
    const bool hayLinea = ds.isActive() && !ds.isEmpty();
    const QString obs = hayLinea ? campo(ds, "OBSTRA") : QString();
    ObsLineaRecordada = obs.trimmed().isEmpty() ? (TMovi.isActive() ? campo(TMovi, "OBS") : QString()) : obs;
    const QString nroDocum = hayLinea ? campo(ds, "NRODOCUM") : QString();
    if (!nroDocum.trimmed().isEmpty()) {
        TipDocumRecordado = campo(ds, "TIPDOCUM");
        NroDocumRecordado = nroDocum;
    } else if (TMovi.isActive()) {
        TipDocumRecordado = campo(TMovi, "CODCOMP");
        NroDocumRecordado = campo(TMovi, "CODPREFIJO") + campo(TMovi, "NUMERO");
    }
}

void DatosComprobante::TDeMoviNewRecord(db::DataSet& ds)
{
    // The proposed line balances the voucher.
    // Decided in cents: a sum of hundredths leaves binary dust that must not choose the side.
    const long long diferencia = TMovi.isActive() ? services::centavos(TMovi.field(QStringLiteral("DIFERENCIA")).asFloat()) : 0;
    const long long diferenciaNiif =
        TMovi.isActive() ? services::centavos(TMovi.field(QStringLiteral("DIFERENCIANIIF")).asFloat()) : 0;
    ds.field(QStringLiteral("VALORTRA")).setValue(static_cast<double>(std::llabs(diferencia)) / 100.0);
    ds.field(QStringLiteral("TIPOCD")).setValue(diferencia > 0 ? QStringLiteral("C") : QStringLiteral("D"));
    QString obs = ObsLineaRecordada;
    obs.remove(QLatin1Char('\t'));
    ds.field(QStringLiteral("OBSTRA")).setValue(obs);
    ds.field(QStringLiteral("TIPDOCUM")).setValue(TipDocumRecordado);
    ds.field(QStringLiteral("NRODOCUM")).setValue(NroDocumRecordado);
    ds.field(QStringLiteral("IVAEXO")).setValue(0.0);
    ds.field(QStringLiteral("VALORTRANIIF")).setValue(static_cast<double>(std::llabs(diferenciaNiif)) / 100.0);
    if (diferencia == 0)
        ds.field(QStringLiteral("TIPOCD")).setValue(diferenciaNiif > 0 ? QStringLiteral("C") : QStringLiteral("D"));
    const QString centro = consultar(QStringLiteral("00"), "CENTROS", "CENID", "NRO");
    ds.field(QStringLiteral("CENID")).setValue(centro.isEmpty() ? QVariant() : QVariant(centro.toInt()));

    ponerTexto(QStringLiteral("EdCC"), QStringLiteral("00"));
    if (caja(QStringLiteral("EdRecurso")).isEmpty())
        ponerTexto(QStringLiteral("EdRecurso"), QStringLiteral("00"));
    if (activa(QStringLiteral("GAREAADMMULNIVEL"))) {
        ponerTexto(QStringLiteral("EdAreAdm"), QString());
        ponerTexto(QStringLiteral("LblAreAdm"), QString());
    }
    ponerTexto(QStringLiteral("EdPorRete"), QString());
}

void DatosComprobante::TDeMoviBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const QString cuenta = caja(QStringLiteral("EdCodCta"));
    const QString cCuenta = QStringLiteral("EdCodCta");
    if (cuenta.isEmpty())
        rechazar(QStringLiteral("Debe asignar una Cuenta al Asiento"), cCuenta);
    if (!cuenta.contains(QLatin1Char('.')))
        rechazar(QStringLiteral("la Cuenta del Asiento no es Auxiliar"), cCuenta);
    if (consultar(cuenta, "PLANCUENTAS", "INACTIVA", "CODIGO").trimmed() == QLatin1String("S"))
        rechazar(QStringLiteral("la Cuenta del Asiento esta Inacitva"), cCuenta);

    // Books of the account: "F" local only, "N" NIIF only, "A" both; an unknown code reads empty.
    const QString tipoc = consultar(cuenta, "PLANCUENTAS", "TIPOC", "CODIGO").trimmed();
    // Ledger money is stored to the cent, so the stored lines of a voucher add up exactly.
    for (const char* columna : {"VALORTRA", "VALORTRANIIF"}) {
        db::DataField& f = ds.field(QLatin1String(columna));
        if (!f.isNull() && services::redondear2(f.asFloat()) != f.asFloat())
            f.setValue(services::redondear2(f.asFloat()));
    }
    const double valor = ds.field(QStringLiteral("VALORTRA")).asFloat();
    const double valorNiif = ds.field(QStringLiteral("VALORTRANIIF")).asFloat();
    if (tipoc == QLatin1String("F")) {
        if (valorNiif > 0)
            rechazar(QStringLiteral("Cuenta solo Fiscal"), QStringLiteral("EdValorNIIF"));
    } else if (tipoc != QLatin1String("A") && valor > 0) {
        rechazar(QStringLiteral("Cuenta solo NIIF"), QStringLiteral("EdValor"));
    }

    const QString nit = caja(QStringLiteral("EdNitTer"));
    if (visible(QStringLiteral("grpReten")) && nit != variable(QStringLiteral("GNITDIAN"))
        && nit != variable(QStringLiteral("GNITICA") + QString::number(g.SucursalActual))) {
        if (ds.field(QStringLiteral("BASERET")).isNull())
            rechazar(QStringLiteral("Debe Digitar la Base de la Retención"), QStringLiteral("EdBase"));
        if (ds.field(QStringLiteral("PORCRET")).isNull())
            rechazar(QStringLiteral("Debe Digitar Porcentaje de Retención"), QStringLiteral("EdPorRete"));
        if (visible(QStringLiteral("EdPorIva")) && ds.field(QStringLiteral("PORIVA")).isNull())
            rechazar(QStringLiteral("Debe Digitar Porcentaje de IVA"), QStringLiteral("EdPorIva"));
    }
    if (nit.isEmpty())
        rechazar(QStringLiteral("Debe asignar un Tercero al Asiento"), QStringLiteral("EdNitTer"));

    const bool centros = activa(QStringLiteral("GMANCEN"));
    const QString centro = caja(QStringLiteral("EdCC"));
    if (centros) {
        if (centro.isEmpty())
            rechazar(QStringLiteral("Debe asignar Centro de Costo al Asiento"), QStringLiteral("EdCC"));
        const QChar clase = cuenta.at(0);
        if (clase >= QLatin1Char('4') && clase <= QLatin1Char('7') && !g.CentroPermitidoCuenta(centro, cuenta))
            rechazar(QStringLiteral("Centro de costo ") + centro + QStringLiteral(" no válido para la cuenta ") + cuenta,
                     QStringLiteral("EdCC"));
    }

    ds.field(QStringLiteral("OBSTRA")).setValue(campo(ds, "OBSTRA").trimmed());

    const QString pucid = idDe(cuenta, "PLANCUENTAS", "PUCID", "CODIGO", QStringLiteral("Código Contable NO EXISTE!!!"), cCuenta);
    ds.field(QStringLiteral("PUCID")).setValue(pucid.toInt());

    if (valorNiif < 0)
        rechazar(QStringLiteral("El Valor no puede ser negativo!!!"), QStringLiteral("EdValorNIIF"));

    const QString areaCuentaId = consultar(pucid, "PLANCUENTASSELF", "AREADID", "PUCID");
    const QString areaEncabezadoId = TMovi.isActive() ? campo(TMovi, "AREADID") : QString();
    if (activa(QStringLiteral("GAREAADMMULNIVEL"))) {
        const QString areaLinea = caja(QStringLiteral("EdAreAdm"));
        if (areaLinea.isEmpty())
            rechazar(QStringLiteral("Debe asignar Area Administrativa al Asiento"), QStringLiteral("EdAreAdm"));
        const QString areaId = idDe(areaLinea, "AREAD", "AREADID", "CODAREAD", QStringLiteral("Areas Administrativa NO EXISTE!!!"),
                                    cCuenta);
        const QString areaCuenta = consultar(areaCuentaId, "AREAD", "CODAREAD", "AREADID").trimmed();
        if (!areaCuenta.isEmpty() && !areaLinea.startsWith(areaCuenta))
            rechazar(QStringLiteral("Area Administrativa No permitida para esta Cuenta "), QStringLiteral("EdAreAdm"));
        ds.field(QStringLiteral("AREADID")).setValue(areaId.toInt());
    } else {
        ds.field(QStringLiteral("AREADID")).setValue(areaEncabezadoId.isEmpty() ? QVariant() : QVariant(areaEncabezadoId.toInt()));
        if (activa(QStringLiteral("GMANAREA")) && !areaCuentaId.isEmpty() && areaCuentaId != areaEncabezadoId) {
            const QString codigoArea = consultar(areaEncabezadoId, "AREAD", "CODAREAD", "AREADID").trimmed();
            rechazar(QStringLiteral("El Area Administrativa ") + codigoArea + QStringLiteral(" no se permite para la Cuenta ")
                         + cuenta,
                     cCuenta);
        }
    }

    ds.field(QStringLiteral("FUENTERECID"))
        .setValue(idDe(caja(QStringLiteral("EdRecurso")), "FUENTEREC", "FUENTERECID", "FUENCODIGO",
                       QStringLiteral("Fuente de Recurso NO EXISTE!!!"), QStringLiteral("EdRecurso"))
                      .toInt());
    ds.field(QStringLiteral("TERID"))
        .setValue(idDe(nit, "TERCEROS", "TERID", "NIT", QStringLiteral("Tercero NO EXISTE!!!"), QStringLiteral("EdNitTer")).toInt());
    if (centros)
        ds.field(QStringLiteral("CENID"))
            .setValue(idDe(centro, "CENTROS", "CENID", "NRO", QStringLiteral("Centro de Costo NO EXISTE!!!"), QStringLiteral("EdCC"))
                          .toInt());

    resolverOpcional(ds, "TIPOICA2ID", QStringLiteral("EdTipIca"), "TIPOICA2", "TIPOICA2ID", "CODICA",
                     QStringLiteral("Código Retención de I.C.A NO EXISTE!!!"));
    resolverOpcional(ds, "TIPOCREEID", QStringLiteral("EdTipCree"), "TIPOCREE", "TIPOCREEID", "CODCREE",
                     QStringLiteral("Código Retención de CREE NO EXISTE!!!"));
    resolverOpcional(ds, "CONDCREE", QStringLiteral("edtConcD"), "CONCDIAN", "CONCDIANID", "CODIGO",
                     QStringLiteral("Concepto DIAN CREE NO EXISTE!!!"));
    resolverOpcional(ds, "ACTPRODID", QStringLiteral("EdActProd"), "ACTPROD", "ACTPRODID", "CODIGO",
                     QStringLiteral("Actividad NO EXISTE!!!"));
    const QString ivaExento = caja(QStringLiteral("EdIva"));
    if (ivaExento.isEmpty())
        ds.field(QStringLiteral("IVAEXO")).clear();
    else
        ds.field(QStringLiteral("IVAEXO")).setValue(ivaExento);
    resolverOpcional(ds, "CONCDIANID", QStringLiteral("EdConcdian"), "CONCDIAN", "CONCDIANID", "CODIGO",
                     QStringLiteral("Concepto DIAN IVA NO EXISTE!!!"));

    const FormaComprobante* f = formaComprobante();
    ds.field(QStringLiteral("BSINIVA")).setValue(f && f->Marcado(QStringLiteral("chkSinIVA")) ? QStringLiteral("S")
                                                                                            : QStringLiteral("N"));

    codCtaLinea_ = cuenta;
    movidLinea_ = campo(ds, "MOVID");
    patron::AntesDeGrabar(ds, descDeMovi_);
}

void DatosComprobante::trasInsertarLinea()
{
    TGlobalC& g = GlobalC();
    // The line this insert stored, not the newest of the voucher: another user may be adding lines.
    const QString dmvid = services::ultimaLlaveInsertada().toString();

    // A cheque the form proposed for this line takes the bank's cheque number.
    const FormaComprobante* f = formaComprobante();
    const QString banco = f ? f->BancoChequePropuesto().trimmed() : QString();
    if (!banco.isEmpty()) {
        db::Query u(TDeMovi.database());
        u.setSql(QStringLiteral("UPDATE DEMOVI SET NRODOCUM = (SELECT B.CONSECHEQ FROM BANCO B WHERE B.BCOID = :BCOID) "
                                "WHERE DMVID = :DMVID AND EXISTS (SELECT 1 FROM BANCO B WHERE B.BCOID = :BCOID "
                                "AND TRIM(COALESCE(B.CONSECHEQ, \"\")) <> \"\")"));
        u.setParam(QStringLiteral("BCOID"), banco);
        u.setParam(QStringLiteral("DMVID"), dmvid);
        if (u.execute() > 0) {
            TDeMovi.refresh();
            TDeMovi.locate(QStringLiteral("DMVID"), dmvid.toInt());
        }
    }

    g.ParametroEvento1 = movidLinea_;
    g.ParametroEvento2 = dmvid;
    if (g.EjecutarEvento(QStringLiteral("EDIT_DECOM"))) {
        TDeMovi.refresh();
        if (TMovi.isActive())
            TMovi.refresh();
        TDeMovi.locate(QStringLiteral("DMVID"), dmvid.toInt());
    }
    ActualizarDBCR(movidLinea_);
    patron::actualizarForma(kForma, QStringLiteral("ActualizalockupDe"));
    patron::actualizarForma(kForma, QStringLiteral("ActualizarReten"));
    actualizaTotalesMovi(movidLinea_, 1);
}

void DatosComprobante::TDeMoviAfterPost(db::DataSet& ds)
{
    patron::DespuesDeGrabar(ds, descDeMovi_);
}

void DatosComprobante::trasAplicarLinea(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const QString dmvid = campo(ds, "DMVID");
    const QString movid = campo(ds, "MOVID");
    g.ParametroEvento1 = movid;
    g.ParametroEvento2 = dmvid;
    if (g.EjecutarEvento(QStringLiteral("EDIT_DECOM"))) {
        ds.refresh();
        ds.locate(QStringLiteral("DMVID"), dmvid.toInt());
    }
    ActualizarDBCR(movid);
    actualizaTotalesMovi(movid, 2);
    ds.refresh();
    ds.locate(QStringLiteral("DMVID"), dmvid.toInt());
}

void DatosComprobante::TDeMoviBeforeDelete(db::DataSet& ds)
{
    patron::AntesDeEliminar(ds, descDeMovi_);
}

void DatosComprobante::TDeMoviAfterDelete(db::DataSet& ds)
{
    patron::DespuesDeEliminar(ds, descDeMovi_);
}

void DatosComprobante::TDeMoviCalcFields(db::DataSet& ds)
{
    // Names are shown only while the form shows one voucher (its list hidden).
    const FormaComprobante* f = formaComprobante();
    if (!f || f->Visible(QStringLiteral("grdLista")))
        return;
    const QString pucid = campo(ds, "PUCID"), terid = campo(ds, "TERID");
    if (pucid.isEmpty() || terid.isEmpty())
        return;
    try {
        db::Query q(ds.database());
        q.setSql(QStringLiteral("SELECT P.CODIGO, P.NOMBRE, T.NOMBRE FROM PLANCUENTAS P, TERCEROS T "
                                "WHERE P.PUCID = :PUCID AND T.TERID = :TERID"));
        q.setParam(QStringLiteral("PUCID"), pucid);
        q.setParam(QStringLiteral("TERID"), terid);
        q.open();
        if (!q.eof()) {
            const char* destinos[] = {"CodCta", "Nomcta", "NomTer"};
            for (int i = 0; i < 3; ++i) {
                const QString v = q.field(i).asString().trimmed();
                if (!v.isEmpty())
                    ds.field(QLatin1String(destinos[i])).setValue(v);
            }
        }
        q.close();
    } catch (const db::Error&) {
        // the names are only shown; a failure leaves them empty
    }
}
