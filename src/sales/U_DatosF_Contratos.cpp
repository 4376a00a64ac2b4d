// Lease contracts of properties (TConinm): checks, the audit of every change, the rent history of an
// extension; and the items billed each month for a contract (TFacAutoIn).
#include "sales/U_DatosF.h"

#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "db/Database.h"
#include "dialogs/Dialogs.h"

namespace {

const QString kFormaContratos = QStringLiteral("TContratosinm");
const QString kFormaFacAutoIn = QStringLiteral("TFacAutoIn");

// A refusal on a page of the contracts form: the page first, then the control.
[[noreturn]] void rechazarContrato(int pagina, const QString& control, const QString& mensaje)
{
    dialogs::current().warning(mensaje);
    if (patron::FormaDuena* f = patron::forma(kFormaContratos)) {
        static const char* const paginas[] = {"Arrendatarios", "Fiadores", "Retenciones"};
        if (pagina >= 0 && pagina < 3)
            f->MostrarPagina(QString::fromLatin1(paginas[pagina]));
        f->Enfocar(control);
    }
    throw db::Abort();
}

QString numeroContrato()
{
    db::DataSet& c = DatosF().TConinm;
    return c.isActive() ? c.field(QStringLiteral("NUMERO")).asString() : QString();
}

// The item's code as shown, or as typed while the display fields are not filled.
QString codigoArticulo(db::DataSet& ds)
{
    const QString c = ds.field(QStringLiteral("codigo")).asString();
    return c.isEmpty() ? patron::textoForma(kFormaFacAutoIn, QStringLiteral("EdArticulo")).trimmed() : c;
}

const docf::Maestro& maestroFacAutoIn()
{
    static const docf::Maestro m = [] {
        docf::Maestro x;
        x.forma = kFormaFacAutoIn;
        x.camposLlave = 0;
        x.auditoriaInsertar = [](db::DataSet& ds) {
            return QStringLiteral("Insertar Art. ") + codigoArticulo(ds) +
                   QStringLiteral(" de Fact. automática del Contrato ") + numeroContrato();
        };
        x.rutinaInsertar = QStringLiteral("Actualizalookup");
        x.auditoriaEditarDespues = [](db::DataSet& ds) {
            return QStringLiteral("Editar Art. ") + codigoArticulo(ds) +
                   QStringLiteral(" de Fact. Automática del Contrato ") + numeroContrato();
        };
        x.pregunta = QStringLiteral("Eliminar Artículo");
        x.siPorDefecto = false;
        x.auditoriaEliminar = [](db::DataSet& ds) {
            return QStringLiteral("Borrar Art. ") + codigoArticulo(ds) +
                   QStringLiteral(" de Fact. Automática del Contrato ") + numeroContrato();
        };
        return x;
    }();
    return m;
}

} // namespace

const char* const TDatosF::ConsultaContratos =
    " SELECT c.*, T1.NOMBRE cnomar, T2.NOMBRE cnompro,INM.CODIGO CODINM FROM CONTRATOINM C INNER JOIN INMUEBLE INM ON "
    "INM.INMUEBLEID=C.INMUEBLEID INNER JOIN TERCEROS T1 ON T1.TERID=C.ARRENDATARIO1 INNER JOIN TERCEROS T2 ON "
    "T2.TERID=INM.PROPIETARIO1 ";

void TDatosF::enlazarContratos()
{
    TConinm.onNewRecord = [](db::DataSet& ds) { ds.field(QStringLiteral("OBSERV")).clear(); };
    TConinm.beforePost = [this](db::DataSet& ds) { TConinmBeforePost(ds); };
    TConinm.afterPost = [this](db::DataSet& ds) { TConinmAfterPost(ds); };
    TConinm.beforeDelete = [this](db::DataSet& ds) { TConinmBeforeDelete(ds); };

    // All the items of the current contract, fetched at once.
    TFacAutoIn.setCommandText(QStringLiteral("FACAUTOIN"));
    TFacAutoIn.setMaster(&TConinm, QStringLiteral("CONTRATOINMID"), QStringLiteral("CONTRATOINMID"));
    TFacAutoIn.setIndexFieldNames(QStringLiteral("FACAUTOINID"));
    docf::CampoCalculado(TFacAutoIn, "codigo", db::FieldType::String, 15);
    docf::CampoCalculado(TFacAutoIn, "descrip", db::FieldType::String, 40);
    const docf::Maestro& m = maestroFacAutoIn();
    TFacAutoIn.onNewRecord = [](db::DataSet& ds) {
        ds.field(QStringLiteral("TIPO")).setValue(QStringLiteral("P"));
        ds.field(QStringLiteral("VALOR")).setValue(1.0);
    };
    TFacAutoIn.beforePost = [this, &m](db::DataSet& ds) {
        TFacAutoInVerificar(ds);
        docf::MaestroAntesDeGrabar(ds, m);
    };
    // A write that another user's change made fail: discard, warn, show the stored rows.
    auto aplicar = [](db::DataSet& ds) {
        if (ds.applyUpdates(-1) == 0)
            return true;
        ds.cancelUpdates();
        dialogs::current().warning(docf::MensajeBloqueo());
        ds.refresh();
        return false;
    };
    TFacAutoIn.afterPost = [&m, aplicar](db::DataSet& ds) {
        const QString auditoria = m.auditoriaEditarDespues(ds);
        if (aplicar(ds))
            GlobalC().GrabarLogAudi(auditoria);
    };
    TFacAutoIn.beforeDelete = [&m](db::DataSet& ds) { docf::MaestroAntesDeEliminar(ds, m); };
    TFacAutoIn.afterDelete = [aplicar](db::DataSet& ds) { aplicar(ds); };
    TFacAutoIn.onCalcFields = [](db::DataSet& ds) {
        try {
            if (!patron::formaVisible(kFormaFacAutoIn) || ds.field(QStringLiteral("MATID")).isNull())
                return;
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("SELECT CODIGO, DESCRIP FROM MATERIAL WHERE MATID = :M"));
            q.setParam(QStringLiteral("M"), ds.field(QStringLiteral("MATID")).asInt64());
            q.open();
            if (!q.eof()) {
                ds.field(QStringLiteral("codigo")).setValue(q.field(0).asString());
                ds.field(QStringLiteral("descrip")).setValue(q.field(1).asString());
            }
        } catch (...) {
        }
    };
}

void TDatosF::TConinmBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    auto vacio = [&](const char* c) { return ds.field(QString::fromLatin1(c)).isNull(); };
    auto caja = [](const char* c) { return patron::textoForma(kFormaContratos, QString::fromLatin1(c)).trimmed(); };
    if (ds.field(QStringLiteral("NUMERO")).asString().trimmed().isEmpty())
        rechazarContrato(-1, QStringLiteral("EdCampo1"), QStringLiteral("El Número es un dato obligatorio"));
    if (vacio("INMUEBLEID"))
        rechazarContrato(-1, QStringLiteral("EdInm"), QStringLiteral("El Inmueble es un dato obligatorio"));
    if (vacio("CANON"))
        rechazarContrato(-1, QStringLiteral("DBCanon"), QStringLiteral("El valor es un dato obligatorio"));
    for (const char* c : {"FIANZA", "PORCOMISION", "PORCIVA", "PORCMORA"})
        if (vacio(c))
            ds.field(QString::fromLatin1(c)).setValue(0.0);
    if (vacio("ARRENDATARIO1"))
        rechazarContrato(0, QStringLiteral("EdArr1"), QStringLiteral("El Arrendatario Principal es un dato obligatorio"));
    // Parties and types typed in the form that did not resolve.
    const struct {
        const char* campo;
        const char* control;
        int pagina;
        const char* mensaje;
    } sinResolver[] = {
        {"ARRENDATARIO2", "EdArr2", 0, "El Segundo Arrendatario del inmueble no existe por favor digite el NIT correctamente "},
        {"ARRENDATARIO3", "EdArr3", 0, "El Tercer Arrendatario del inmueble no existe por favor digite el NIT correctamente "},
        {"FIADOR1", "EdFia1", 1, "El Fiador Principal del inmueble no existe por favor digite el NIT correctamente "},
        {"FIADOR2", "EdFia2", 1, "El Segundo Fiador del inmueble no existe por favor digite el NIT correctamente "},
        {"FIADOR3", "EdFia3", 1, "El Tercer Fiador del inmueble no existe por favor digite el NIT correctamente "},
        {"TIPOICA2PR", "DBRetIcaPr", 2, "El Tipo del ICA del Propietario no existe por favor digite el codigo correctamente "},
        {"TIPOICA2AR", "DBRetIcaAr", 2, "El Tipo del ICA del Arrendatario no existe por favor digite el codigo correctamente "},
    };
    for (const auto& s : sinResolver)
        if (vacio(s.campo) && !caja(s.control).isEmpty())
            rechazarContrato(s.pagina, QString::fromLatin1(s.control), QString::fromUtf8(s.mensaje));
    // An empty date counts as the earliest.
    const QDateTime ini = ds.field(QStringLiteral("FECHAINI")).asDateTime(), fin = ds.field(QStringLiteral("FECHAFIN")).asDateTime();
    if (!vacio("FECHAFIN") ? (!vacio("FECHAINI") && fin < ini) : !vacio("FECHAINI"))
        rechazarContrato(-1, QStringLiteral("DBFechaFin"),
                         QStringLiteral("La fecha inicial no puede ser mayor que la fecha de vencimiento. "));
    if (vacio("TIPOCREEPR") && !caja("EdRCreePr").isEmpty())
        rechazarContrato(2, QStringLiteral("EdRCreePr"),
                         QStringLiteral("El Tipo de RETE-CREE del Propietario no existe por favor digite el codigo correctamente "));
    if (vacio("TIPOCREEAR") && !caja("EdRcreeAr").isEmpty())
        rechazarContrato(2, QStringLiteral("EdRcreeAr"),
                         QStringLiteral("El Tipo de RETE-CREE del Arrendatario no existe por favor digite el codigo correctamente "));

    if (ds.state() == db::DataSetState::Edit) {
        AuditarCambiosContrato(ds);
        g.LimpiarCamposTexto(ds);
        return;
    }
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString();
    if (g.InsertarRegistroFiltrado(ds, QStringLiteral("C"), QString::fromLatin1(ConsultaContratos), 1)) {
        g.GrabarLogAudi(QStringLiteral("Insertar un Contrato ") + numero);
        patron::actualizarForma(kFormaContratos, QStringLiteral("Actualizar"));
    }
    throw db::Abort();
}

// One audit line per changed field, then the rent history when the end date moves later. Both stay
// whatever the write-back does after.
void TDatosF::AuditarCambiosContrato(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT * FROM CONTRATOINM WHERE CONTRATOINMID = :C"));
    q.setParam(QStringLiteral("C"), ds.field(QStringLiteral("CONTRATOINMID")).asInt64());
    q.open();
    if (q.eof())
        return;
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString();
    const QString inicio = QStringLiteral("El contrato con numero ");
    auto viejo = [&](const char* c) { return q.field(QString::fromLatin1(c)).asString(); };
    auto nuevo = [&](const char* c) { return ds.field(QString::fromLatin1(c)).asString(); };
    auto cambioTexto = [&](const char* c) { return viejo(c) != nuevo(c); };
    auto cambioNumero = [&](const char* c) {
        return q.field(QString::fromLatin1(c)).asFloat() != ds.field(QString::fromLatin1(c)).asFloat();
    };
    auto consultar = [&](const QString& id, const char* tabla, const char* col, const char* llave) {
        return id.isEmpty() ? QString()
                            : g.ConsultarCampo(id, QString::fromLatin1(tabla), QString::fromLatin1(col), QString::fromLatin1(llave));
    };
    if (cambioTexto("NUMERO"))
        g.GrabarLogAudi(inicio + viejo("NUMERO") + QStringLiteral(" ha sido cambiado por el numero ") + numero);
    if (cambioTexto("INMUEBLEID"))
        g.GrabarLogAudi(inicio + numero + QStringLiteral(" se le ha modificado el inmueble con codigo ") +
                        consultar(viejo("INMUEBLEID"), "INMUEBLE", "CODIGO", "INMUEBLEID") +
                        QStringLiteral(" por el inmueble con codigo ") +
                        (ds.findField(QStringLiteral("codinm")) ? nuevo("codinm")
                                                                : consultar(nuevo("INMUEBLEID"), "INMUEBLE", "CODIGO", "INMUEBLEID")));
    const struct {
        const char* campo;
        bool numero;
        const char* frase;
    } simples[] = {
        {"FECHAINI", false, " se le ha modificado la fecha inicial del contrato de "},
        {"FECHAFIN", false, " se le ha modificado la fecha de vencimiento del contrato de "},
        {"CANON", true, " se le ha modificado el valor del canon de "},
        {"PORCOMISION", true, " se le ha modificado el porcentaje de comision de "},
        {"PORCMORA", true, " se le ha modificado el porcentaje de mora de "},
        {"FIANZA", true, " se le ha modificado el porcentaje de fianza de "},
        {"PORCIVA", true, " se le ha modificado el porcentaje de IVA de "},
        {"RETIVAAR", true, " se le ha modificado la retencion de IVA del arrendatario de "},
        {"RETFTEAR", true, " se le ha modificado la retencion de FUENTE del arrendatario de "},
        {"RETIVAPR", true, " se le ha modificado la retencion de IVA del propietario de "},
        {"RETFTEPR", true, " se le ha modificado la retencion de FUENTE del propietario de "},
    };
    auto simple = [&](const char* campo, bool esNumero, const char* frase) {
        if (esNumero ? cambioNumero(campo) : cambioTexto(campo))
            g.GrabarLogAudi(inicio + numero + QString::fromLatin1(frase) + viejo(campo) + QStringLiteral(" a ") + nuevo(campo));
    };
    for (const auto& s : simples)
        simple(s.campo, s.numero, s.frase);
    for (const char* tipo : {"Arrendatario", "Fiador"}) {
        for (int i = 1; i <= 3; ++i) {
            const QByteArray campo = (QByteArray(tipo) == "Arrendatario" ? QByteArray("ARRENDATARIO") : QByteArray("FIADOR")) +
                                     QByteArray::number(i);
            if (!cambioTexto(campo.constData()))
                continue;
            g.GrabarLogAudi(inicio + numero + QStringLiteral(" se le ha modificado el ") + QString::fromLatin1(tipo) +
                            QLatin1Char(' ') + QString::number(i) + QStringLiteral(" con cedula ") +
                            consultar(viejo(campo.constData()), "TERCEROS", "NIT", "TERID") + QStringLiteral(" por ") +
                            consultar(nuevo(campo.constData()), "TERCEROS", "NIT", "TERID"));
        }
    }
    for (const auto& [campo, quien] : {std::pair{"TIPOICA2AR", "arrendatario"}, std::pair{"TIPOICA2PR", "propietario"}})
        if (cambioTexto(campo))
            g.GrabarLogAudi(inicio + numero + QStringLiteral(" se le ha modificado el tipo de ICA del ") + QString::fromLatin1(quien) +
                            QLatin1Char(' ') + consultar(viejo(campo), "TIPOICA2", "CODICA", "TIPOICA2ID") + QStringLiteral(" por ") +
                            consultar(nuevo(campo), "TIPOICA2", "CODICA", "TIPOICA2ID"));
    simple("RETOTRAR", true, " se le modifico otras retenciones del arrendatario de ");
    simple("TIPOCREEPR", true, " se le modifico Rete CREE del Propietario de ");
    simple("TIPOCREEAR", true, " se le modifico Rete CREE del arrendatario de ");

    // The period that ends is archived with its rent.
    const bool finViejo = !q.field(QStringLiteral("FECHAFIN")).isNull();
    const QDateTime antes = q.field(QStringLiteral("FECHAFIN")).asDateTime();
    const double canon = q.field(QStringLiteral("CANON")).asFloat();
    q.close();
    if (finViejo && !ds.field(QStringLiteral("FECHAFIN")).isNull() && ds.field(QStringLiteral("FECHAFIN")).asDateTime() > antes) {
        db::Query h(&bd);
        h.setSql(QStringLiteral("INSERT INTO HISTOINM (CANON, FECHA, CONTRATOINMID) VALUES (:V, :F, :C)"));
        h.setParam(QStringLiteral("V"), QString::number(canon, 'f', 2).toDouble());
        h.setParam(QStringLiteral("F"), antes);
        h.setParam(QStringLiteral("C"), ds.field(QStringLiteral("CONTRATOINMID")).asInt64());
        h.execute();
    }
}

void TDatosF::TConinmAfterPost(db::DataSet& ds)
{
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString();
    GlobalC().ActualizarRegistro(ds);
    GlobalC().GrabarLogAudi(QStringLiteral("Editar el Contrato con número. ") + numero);
}

void TDatosF::TConinmBeforeDelete(db::DataSet& ds)
{
    if (dialogs::current().confirm(QStringLiteral("Eliminar Contrato"), false)) {
        db::Database& bd = DatosC().BDActual;
        const QString numero = ds.field(QStringLiteral("NUMERO")).asString().trimmed();
        try {
            db::TransactionGuard tx(bd, GlobalC().TD1);
            db::Query q(&bd);
            q.setSql(QStringLiteral("DELETE FROM CONTRATOINM WHERE CONTRATOINMID = :C"));
            q.setParam(QStringLiteral("C"), ds.field(QStringLiteral("CONTRATOINMID")).asInt64());
            q.execute();
            GlobalC().GrabarLogAudi(QStringLiteral("Eliminaron el Contrato con Número ") + numero + QStringLiteral(" del inmueble"));
            tx.commit();
        } catch (const db::Error& e) {
            ds.cancelUpdates();
            dialogs::current().warning(QStringLiteral("No se pudo eliminar el Contrato ") + numero + QStringLiteral(": ") + e.message());
        }
        patron::presionarNavegador(kFormaContratos, QStringLiteral("DBNavigator"), QStringLiteral("Refresh"));
        if (ds.isActive() && ds.changeCount() == 0)
            ds.refresh();
    }
    patron::enfocar(kFormaContratos);
    throw db::Abort();
}

void TDatosF::TFacAutoInVerificar(db::DataSet& ds)
{
    const QString codigo = patron::textoForma(kFormaFacAutoIn, QStringLiteral("EdArticulo")).trimmed();
    if (codigo.isEmpty())
        docf::Rechazar(kFormaFacAutoIn, QStringLiteral("EdArticulo"), QStringLiteral("Debe asignar un Artículo"));
    if (patron::textoForma(kFormaFacAutoIn, QStringLiteral("DBValor")).trimmed().isEmpty() && ds.field(QStringLiteral("VALOR")).isNull())
        docf::Rechazar(kFormaFacAutoIn, QStringLiteral("DBValor"), QStringLiteral("Debe asignar valor al Artículo"));
    const QString matid = GlobalC().ConsultarCampo(codigo, QStringLiteral("MATERIAL"), QStringLiteral("MATID"), QStringLiteral("CODIGO"));
    if (matid.isEmpty())
        docf::Rechazar(kFormaFacAutoIn, QStringLiteral("EdArticulo"), QStringLiteral("Artículo NO EXISTE!!!"));
    ds.field(QStringLiteral("MATID")).setValue(matid.toLongLong());
}
