#include "services/U_DatosC_Patron.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <QHash>
#include <memory>

namespace patron {

namespace {

QHash<QString, FormaDuena*>& formas()
{
    static QHash<QString, FormaDuena*> registro;
    return registro;
}

QString textoDe(const Texto& t, db::DataSet& ds)
{
    return t ? t(ds) : QString();
}

void auditar(const QString& texto, const QString& operacionAdmin)
{
    if (operacionAdmin.isEmpty())
        GlobalC().GrabarLogAudi(texto);
    else
        GlobalC().RegistrarLogAdmin(operacionAdmin, texto);
}

// Applies the cached changes, keeping the engine's text of the first refused row so the refusal
// can name the table that still refers to it.
int aplicar(db::DataSet& ds, int maxErrores, QString* primerError = nullptr)
{
    auto previo = ds.onUpdateError;
    QString capturado;
    ds.onUpdateError = [&](db::DataSet& d, const db::UpdateError& e) {
        if (capturado.isEmpty())
            capturado = e.message;
        return previo ? previo(d, e) : db::UpdateAction::Fail;
    };
    int fallas = 0;
    try {
        fallas = ds.applyUpdates(maxErrores);
    } catch (...) {
        ds.onUpdateError = previo;
        throw;
    }
    ds.onUpdateError = previo;
    if (primerError)
        *primerError = capturado;
    return fallas;
}

} // namespace

// ------------------------------------------------------------------ owning forms

void registrarForma(const QString& nombre, FormaDuena* forma)
{
    formas().insert(nombre, forma);
}

void quitarForma(const QString& nombre, FormaDuena* forma)
{
    auto it = formas().find(nombre);
    if (it != formas().end() && it.value() == forma)
        formas().erase(it);
}

FormaDuena* forma(const QString& nombre)
{
    return formas().value(nombre, nullptr);
}

QString textoForma(const QString& nombre, const QString& control)
{
    FormaDuena* f = forma(nombre);
    return f ? f->Texto(control) : QString();
}

void enfocar(const QString& nombre, const QString& control)
{
    if (FormaDuena* f = forma(nombre))
        f->Enfocar(control);
}

void actualizarForma(const QString& nombre, const QString& rutina)
{
    if (FormaDuena* f = forma(nombre))
        f->Actualizar(rutina);
}

bool formaVisible(const QString& nombre, const QString& control)
{
    FormaDuena* f = forma(nombre);
    return f && f->Visible(control);
}

void presionarNavegador(const QString& nombre, const QString& navegador, const QString& boton)
{
    if (FormaDuena* f = forma(nombre))
        f->PresionarNavegador(navegador, boton);
}

void ponerTexto(const QString& nombre, const QString& control, const QString& texto)
{
    if (FormaDuena* f = forma(nombre))
        f->PonerTexto(control, texto);
}

void habilitar(const QString& nombre, const QString& control, bool habilitado)
{
    if (FormaDuena* f = forma(nombre))
        f->Habilitar(control, habilitado);
}

FormaRegistrada::FormaRegistrada(const QString& nombre, FormaDuena& forma) : nombre_(nombre), forma_(&forma)
{
    registrarForma(nombre_, forma_);
}

FormaRegistrada::~FormaRegistrada()
{
    quitarForma(nombre_, forma_);
}

// ------------------------------------------------------------------ texts

Texto texto(const QString& prefijo, const QString& campo, bool recortar)
{
    return [prefijo, campo, recortar](db::DataSet& ds) {
        const QString valor = ds.field(campo).asString();
        return prefijo + (recortar ? valor.trimmed() : valor);
    };
}

Texto fijo(const QString& t)
{
    return [t](db::DataSet&) { return t; };
}

// ------------------------------------------------------------------ steps

void AntesDeGrabar(db::DataSet& ds, const Descriptor& d)
{
    if (ds.state() == db::DataSetState::Insert && d.insercion != Insercion::EnCache) {
        // The audit text is read before the insert: the routine reopens the dataset on success.
        const QString auditoria = textoDe(d.auditoriaInsertar, ds);
        const bool ok = d.insercion == Insercion::Filtrado
                            ? GlobalC().InsertarRegistroFiltrado(ds, d.alias, d.consultaBase ? d.consultaBase() : QString(),
                                                                 d.camposLlave)
                            : GlobalC().InsertarRegistro(ds, d.camposLlave);
        if (ok) {
            if (!auditoria.isEmpty())
                GlobalC().GrabarLogAudi(auditoria);
            if (d.trasInsertar)
                d.trasInsertar(ds);
        } else if (!d.controlCodigo.isEmpty()) {
            enfocar(d.forma, d.controlCodigo);
        }
        // The row is stored (or refused with the routine's own message): the dataset must not post it.
        throw db::Abort();
    }
    if (ds.state() == db::DataSetState::Edit && d.limpiarTexto)
        GlobalC().LimpiarCamposTexto(ds);
}

void DespuesDeGrabar(db::DataSet& ds, const Descriptor& d)
{
    switch (d.trasGrabar) {
    case TrasGrabar::Nada:
        return;
    case TrasGrabar::Actualizar: {
        const QString auditoria = textoDe(d.auditoriaEditar, ds);
        GlobalC().ActualizarRegistro(ds);
        if (!auditoria.isEmpty())
            auditar(auditoria, d.operacionAdmin);
        return;
    }
    case TrasGrabar::AplicarSinExaminar:
        aplicar(ds, -1);
        ds.refresh();
        return;
    default:
        break;
    }
    // Read before the apply: a refresh may move the cursor.
    const QString auditoria = textoDe(d.auditoriaEditar, ds);
    const bool fallo = aplicar(ds, -1) > 0;
    if (d.auditoriaEditarAdmin) {
        // Written whatever the apply's result.
        if (!auditoria.isEmpty())
            GlobalC().RegistrarLogAdmin(d.operacionAdmin, auditoria);
    }
    if (fallo) {
        ds.cancelUpdates();
        switch (d.trasGrabar) {
        case TrasGrabar::AvisoSinAbortar:
            if (d.avisoSimple)
                dialogs::current().message(d.avisoConflicto);
            else
                dialogs::current().warning(d.avisoConflicto);
            return;
        case TrasGrabar::AvisoYSigue:
            ds.refresh();
            dialogs::current().message(QString::fromUtf8(MensajeConflicto));
            return;
        default:
            dialogs::current().message(QString::fromUtf8(MensajeConflicto));
            ds.refresh();
            throw db::Abort();
        }
    }
    if (!d.auditoriaEditarAdmin && !auditoria.isEmpty())
        auditar(auditoria, QString());
    if (d.trasAplicar)
        d.trasAplicar(ds);
}

void AntesDeEditar(db::DataSet& ds, const Descriptor& d)
{
    if (d.honraNoEditar && GlobalC().NoEditar) {
        // One-shot: the row was just written by statement, this edit request is dropped quietly.
        GlobalC().NoEditar = false;
        throw db::Abort();
    }
    const QString auditoria = textoDe(d.auditoriaIniciarEdicion, ds);
    if (!auditoria.isEmpty())
        GlobalC().GrabarLogAudi(auditoria);
}

void AntesDeCancelar(db::DataSet& ds, const Descriptor& d)
{
    if (ds.state() != db::DataSetState::Edit)
        return;
    const QString auditoria = textoDe(d.auditoriaCancelarEdicion, ds);
    if (!auditoria.isEmpty())
        GlobalC().GrabarLogAudi(auditoria);
}

void AntesDeEliminar(db::DataSet& ds, const Descriptor& d)
{
    if (!d.confirmarEliminar.isEmpty() && !dialogs::current().confirm(d.confirmarEliminar, d.siPreseleccionado)) {
        enfocar(d.forma, d.controlFocoNo);
        if (d.refrescarEnNo)
            ds.refresh();
        throw db::Abort();
    }
    if (d.verificarEliminar)
        d.verificarEliminar(ds);
    if (d.eliminarPorSentencia) {
        EliminarPorSentencia(ds, d);
        return;
    }
    const QString auditoria = textoDe(d.auditoriaEliminar, ds);
    if (!auditoria.isEmpty())
        auditar(auditoria, d.operacionAdminEliminar);
    if (d.enfocarTrasSi)
        enfocar(d.forma);
}

void EliminarPorSentencia(db::DataSet& ds, const Descriptor& d)
{
    // Read before anything moves: the refresh below may leave the cursor elsewhere.
    const QString auditoria = textoDe(d.auditoriaEliminar, ds);
    const db::DataField& llave = ds.field(0);
    const QString tabla = ds.updateTable();
    if (!TGlobalC::IdentificadorValido(tabla) || !TGlobalC::IdentificadorValido(llave.name()))
        throw db::Error(QStringLiteral("Nombre de tabla o columna no válido"));
    const QVariant valor = llave.value();
    db::Query& q = DatosC().QConsulta;
    try {
        db::TransactionGuard tx(DatosC().BDActual, GlobalC().TD1);
        q.reset();
        q.setSql(QStringLiteral("DELETE FROM %1 WHERE %2 = :LLAVE").arg(tabla, llave.name()));
        q.setParam(QStringLiteral("LLAVE"), valor);
        q.execute();
        q.reset();
        if (!auditoria.isEmpty()) {
            if (d.operacionAdminEliminar.isEmpty())
                GlobalC().GrabarLogAudi(d.operacionEliminar, auditoria);
            else
                auditar(auditoria, d.operacionAdminEliminar);
        }
        tx.commit();
    } catch (const db::Error& e) {
        q.reset();
        ds.cancelUpdates();
        const QString texto = d.rechazoEliminarSentencia ? d.rechazoEliminarSentencia(ds, e.message())
                                                         : textoDe(d.rechazoEliminar, ds) + e.message();
        // An empty refusal text keeps the refusal silent.
        if (!texto.isEmpty())
            dialogs::current().warning(texto);
    }
    ds.refresh();
    if (d.trasEliminarSiempre)
        d.trasEliminarSiempre(ds);
    enfocar(d.forma);
    throw db::Abort();
}

void DespuesDeEliminar(db::DataSet& ds, const Descriptor& d)
{
    if (d.trasEliminar == TrasEliminar::UnErrorSinExaminar) {
        aplicar(ds, 1);
        if (d.trasEliminarSiempre)
            d.trasEliminarSiempre(ds);
        return;
    }
    QString error;
    const bool fallo = aplicar(ds, -1, &error) > 0;
    if (!fallo) {
        if (d.trasEliminarExito)
            d.trasEliminarExito(ds);
        if (d.trasEliminarSiempre)
            d.trasEliminarSiempre(ds);
        return;
    }
    ds.cancelUpdates();
    if (d.trasEliminar == TrasEliminar::Silencioso) {
        ds.refresh();
        if (d.trasEliminarSiempre)
            d.trasEliminarSiempre(ds);
        return;
    }
    const QString rechazo = d.rechazoEliminarTabla ? d.rechazoEliminarTabla(ds, TGlobalC::TablaLlaveForanea(error))
                                                   : textoDe(d.rechazoEliminar, ds);
    if (d.trasEliminar == TrasEliminar::MensajeSimple)
        dialogs::current().message(rechazo);
    else
        dialogs::current().warning(rechazo);
    ds.refresh();
    if (d.trasEliminarSiempre)
        d.trasEliminarSiempre(ds);
    throw db::Abort();
}

void Enlazar(db::DataSet& ds, const Descriptor& desc)
{
    auto d = std::make_shared<const Descriptor>(desc);
    ds.beforePost = [d](db::DataSet& x) {
        if (d->verificarGrabar)
            d->verificarGrabar(x);
        AntesDeGrabar(x, *d);
    };
    ds.afterPost = [d](db::DataSet& x) { DespuesDeGrabar(x, *d); };
    ds.beforeEdit = [d](db::DataSet& x) { AntesDeEditar(x, *d); };
    ds.beforeCancel = [d](db::DataSet& x) { AntesDeCancelar(x, *d); };
    ds.beforeDelete = [d](db::DataSet& x) { AntesDeEliminar(x, *d); };
    ds.afterDelete = [d](db::DataSet& x) { DespuesDeEliminar(x, *d); };
}

} // namespace patron
