#include "services/U_DatosC_Cuentas.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <QLocale>

namespace {

const QString kFormaPuc = QStringLiteral("TPlanCuentas");
const QString kPaginaDepreciacion = QStringLiteral(" Depreciación");

FormaCuentas* formaCuentas(const QString& nombre)
{
    return dynamic_cast<FormaCuentas*>(patron::forma(nombre));
}

QString cajaPuc(const QString& control)
{
    return patron::textoForma(kFormaPuc, control).trimmed();
}

// A refusal of a save rule: one warning, the focus on the control to correct, the silent abort.
[[noreturn]] void rechazarDatosCCuentas(const QString& forma, const QString& texto, const QString& control,
                           const QString& pagina = QString())
{
    dialogs::current().warning(texto);
    if (!pagina.isEmpty()) {
        if (FormaCuentas* f = formaCuentas(forma))
            f->MostrarPagina(pagina);
    }
    patron::enfocar(forma, control);
    throw db::Abort();
}

QVariant idOVacio(const QString& id)
{
    return id.isEmpty() ? QVariant() : QVariant(id.toInt());
}

// The boxes of useful life and salvage value take numbers; an empty or unreadable box is stored null.
QVariant numeroCaja(const QString& texto, bool entero)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(texto, &ok);
    if (!ok)
        return QVariant();
    return entero ? QVariant(qRound(v)) : QVariant(v);
}

QVariant valorONulo(const db::DataField& f)
{
    return f.isNull() ? QVariant() : f.value();
}

const patron::Descriptor& descPlanCuentas()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = kFormaPuc;
        x.controlCodigo = QStringLiteral("EdCampo1");
        x.camposLlave = 1;
        x.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Cuenta No. "), QStringLiteral("CODIGO"));
        x.auditoriaEditar = patron::texto(QStringLiteral("Edita Cuenta No. "), QStringLiteral("CODIGO"));
        x.confirmarEliminar = QStringLiteral("Eliminar Cuenta");
        x.verificarEliminar = [](db::DataSet& ds) {
            const QString codigo = ds.field(QStringLiteral("CODIGO")).asString().trimmed();
            db::Query& q = DatosC().QConsulTemp;
            q.reset();
            q.setSql(QStringLiteral("SELECT COUNT(*) FROM PLANCUENTAS WHERE CODIGO STARTING WITH :CODIGO "
                                    "AND CODIGO <> :CODIGO"));
            q.setParam(QStringLiteral("CODIGO"), codigo);
            q.open();
            const bool subdivisiones = q.field(0).asInteger() > 0;
            q.close();
            if (subdivisiones) {
                dialogs::current().warning(QStringLiteral("Cuenta Mayor con Subdivisiones No se puede Eliminar!!!"));
                patron::enfocar(kFormaPuc);
                throw db::Abort();
            }
        };
        x.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Cuenta No. "), QStringLiteral("CODIGO"), true);
        x.rechazoEliminarTabla = [](db::DataSet&, const QString& tabla) {
            return QStringLiteral("Cuenta tiene movimiento") + tabla + QStringLiteral(". No se puede Eliminar!!!");
        };
        return x;
    }();
    return d;
}

const patron::Descriptor& descConcdian()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = QStringLiteral("TConcDian");
        x.controlCodigo = QStringLiteral("EdCampo1");
        x.confirmarEliminar = QStringLiteral("Eliminar Concepto Dian.");
        x.rechazoEliminar = patron::fijo(QStringLiteral("Concepto DIAN No se puede Eliminar!!!"));
        return x;
    }();
    return d;
}

const QString kFormaSarlaft = QStringLiteral("TConceSARLAFT");

QString textoNaturaleza(const QString& naturaleza)
{
    if (naturaleza == QLatin1String("D"))
        return QStringLiteral("Débito");
    if (naturaleza == QLatin1String("C"))
        return QStringLiteral("Crédito");
    return QString();
}

const patron::Descriptor& descSarlaft()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = kFormaSarlaft;
        x.controlCodigo = QStringLiteral("EdCampo1");
        // The form shows the nature of the row just stored: the concept with the highest id.
        x.trasInsertar = [](db::DataSet&) {
            db::Query& q = DatosC().QConsulTemp;
            q.reset();
            q.setSql(QStringLiteral("SELECT FIRST 1 NATURALEZA FROM CONCEPTOSARLAFT ORDER BY CONCISARLAFTID DESC"));
            q.open();
            const QString naturaleza = q.eof() ? QString() : q.field(0).asString().trimmed();
            q.close();
            if (FormaCuentas* f = formaCuentas(kFormaSarlaft))
                f->FijarTexto(QStringLiteral("cmbDC"), textoNaturaleza(naturaleza));
        };
        x.confirmarEliminar = QStringLiteral("Eliminar Concepto SARLAFT.");
        x.rechazoEliminar = patron::fijo(QStringLiteral("Concepto SARLAFT No se puede Eliminar!!!"));
        return x;
    }();
    return d;
}

const QString kFormaGrupoNiif = QStringLiteral("TGrupoConNIIF");

// The form reloads its list after a delete, applied or refused.
void recargarGrupos(db::DataSet& ds)
{
    patron::actualizarForma(kFormaGrupoNiif, QStringLiteral("ConsxDef"));
    if (ds.isActive())
        ds.refresh();
}

const patron::Descriptor& descGrupoNiif()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = kFormaGrupoNiif;
        x.controlCodigo = QStringLiteral("EdCampo1");
        x.auditoriaInsertar =
            patron::texto(QStringLiteral("Insertar Grupo de conceptos NIIF "), QStringLiteral("CODIGO"));
        x.trasGrabar = patron::TrasGrabar::AvisoSinAbortar;
        x.avisoConflicto = QStringLiteral("Posiblemente otro usuario está editando este registro. Si no es así pulse "
                                          "el botón refrescar antes de editarlo");
        x.auditoriaEditar =
            patron::texto(QStringLiteral("Se edito el Grupo de conceptos con Codigo. "), QStringLiteral("CODIGO"));
        x.confirmarEliminar = QStringLiteral("Esta seguro de eliminar el Grupo de Conceptos");
        x.siPreseleccionado = true;
        x.controlFocoNo = QStringLiteral("EdCampo1");
        x.auditoriaEliminar =
            patron::texto(QStringLiteral("Se elimino el Grupo de Conceptos "), QStringLiteral("CODIGO"), true);
        x.trasEliminar = patron::TrasEliminar::Silencioso;
        x.trasEliminarSiempre = recargarGrupos;
        return x;
    }();
    return d;
}

const QString kFormaNotasDatosCCuentas = QStringLiteral("TNotasNIIF");

const patron::Descriptor& descNotas()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = kFormaNotasDatosCCuentas;
        x.controlCodigo = QStringLiteral("EdCampo1");
        x.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Nota NIIF No. "), QStringLiteral("CODIGO"), true);
        x.auditoriaEditar = patron::texto(QStringLiteral("Edita Nota NIIF No. "), QStringLiteral("CODIGO"), true);
        x.confirmarEliminar = QStringLiteral("Eliminar Nota");
        x.enfocarTrasSi = false;
        x.rechazoEliminar = [](db::DataSet& ds) {
            return QStringLiteral("Nota NIIF No. ") + ds.field(QStringLiteral("CODIGO")).asString().trimmed()
                + QStringLiteral(" no se puede Eliminar!!!");
        };
        return x;
    }();
    return d;
}

} // namespace

// ------------------------------------------------------------------ code structure

bool DatosCuentas::LongitudCuentaValida(const QString& codigo)
{
    const int n = int(codigo.size());
    return !(n > 1 && (n > 14 || (n % 2 == 1 && n < 7)));
}

QString DatosCuentas::CtaMayor(const QString& codigo, const std::function<bool(const QString&)>& existe)
{
    const int punto = int(codigo.indexOf(QLatin1Char('.')));
    if (punto >= 0)
        return codigo.left(punto);
    const int n = int(codigo.size());
    if (n > 6) {
        const QString sinUno = codigo.left(n - 1);
        return existe(sinUno) ? sinUno : codigo.left(n - 2);
    }
    if (n == 2)
        return codigo.left(1);
    return codigo.left(qMax(0, n - 2));
}

QString DatosCuentas::CtaMayor(const QString& codigo)
{
    return CtaMayor(codigo.trimmed(), [](const QString& c) {
        return GlobalC().ExisteRegistro(c, QStringLiteral("PLANCUENTAS"), QStringLiteral("CODIGO"));
    });
}

QString DatosCuentas::SiguienteAuxiliar(const QString& ultimo)
{
    const QString codigo = ultimo.trimmed();
    const int punto = int(codigo.indexOf(QLatin1Char('.')));
    if (punto < 0)
        return QString();
    const QString sufijo = codigo.mid(punto + 1).trimmed();
    bool ok = !sufijo.isEmpty();
    for (const QChar c : sufijo)
        ok = ok && c.isDigit();
    if (!ok)
        return QString();
    const int ancho = int(sufijo.size());
    // Computed on the digits so a wide suffix cannot overflow: add one with carry, drop the carry out.
    QString siguiente = sufijo;
    for (int i = ancho - 1; i >= 0; --i) {
        if (siguiente[i] == QLatin1Char('9')) {
            siguiente[i] = QLatin1Char('0');
            continue;
        }
        siguiente[i] = QChar(siguiente[i].unicode() + 1);
        break;
    }
    return codigo.left(punto + 1) + siguiente;
}

QString DatosCuentas::CodigoPropuesto(const QString& base)
{
    const QString b = base.trimmed();
    const int punto = int(b.indexOf(QLatin1Char('.')));
    if (punto < 0 && b.size() < 6)
        return b;
    const QString prefijo = punto >= 0 ? b.left(punto + 1) : b;
    db::Query& q = DatosC().QConsulTemp;
    q.reset();
    q.setSql(QStringLiteral("SELECT FIRST 1 CODIGO FROM PLANCUENTAS WHERE CODIGO STARTING WITH :PREFIJO "
                            "ORDER BY CODIGO DESC"));
    q.setParam(QStringLiteral("PREFIJO"), prefijo);
    q.open();
    const QString ultimo = q.eof() ? QString() : q.field(0).asString().trimmed();
    q.close();
    if (ultimo.isEmpty())
        return punto >= 0 ? QString() : b + QStringLiteral(".01");
    if (!ultimo.contains(QLatin1Char('.')))
        return ultimo + QStringLiteral(".01");
    return SiguienteAuxiliar(ultimo);
}

// ------------------------------------------------------------------ chart of accounts

void DatosCuentas::TPlanCuentasBeforeInsert(db::DataSet& ds)
{
    CodigoBaseInsertar = ds.isEmpty() ? QString() : ds.field(QStringLiteral("CODIGO")).asString().trimmed();
}

void DatosCuentas::TPlanCuentasNewRecord(db::DataSet& ds)
{
    // A base whose last auxiliary has no numeric suffix gets no proposal; the user types the code.
    const QString propuesta = CodigoBaseInsertar.isEmpty() ? QString() : CodigoPropuesto(CodigoBaseInsertar);
    if (!propuesta.isEmpty())
        ds.field(QStringLiteral("CODIGO")).setAsString(propuesta);
    ds.field(QStringLiteral("MANEJATERC")).setAsString(QStringLiteral("N"));
    ds.field(QStringLiteral("RETTIPO")).setAsString(QStringLiteral("N"));
    ds.field(QStringLiteral("TIPOC")).setAsString(QStringLiteral("A"));
    static const QStringList corrientes{QStringLiteral("11"), QStringLiteral("15"), QStringLiteral("21"),
                                        QStringLiteral("25")};
    ds.field(QStringLiteral("TIPOSAL")).setAsString(corrientes.contains(propuesta.left(2)) ? QStringLiteral("C")
                                                                                          : QStringLiteral("N"));
}

void DatosCuentas::TPlanCuentasBeforeEdit(db::DataSet& ds)
{
    CodigoAnteriorCuenta = ds.field(QStringLiteral("CODIGO")).asString().trimmed();
    ManejaTercAnterior = ds.field(QStringLiteral("MANEJATERC")).asString();
    ConcDianAnterior = valorONulo(ds.field(QStringLiteral("CONCDIANID")));
}

void DatosCuentas::validarCuenta(db::DataSet& ds, Relacionadas& r)
{
    const QString& forma = kFormaPuc;
    const QString codigo = ds.field(QStringLiteral("CODIGO")).asString().trimmed();
    const QString edCodigo = QStringLiteral("EdCampo1");
    if (codigo.isEmpty())
        rechazarDatosCCuentas(forma, QStringLiteral("Debe asignar un Código a la Cuenta"), edCodigo);
    if (codigo.endsWith(QLatin1Char('.')))
        rechazarDatosCCuentas(forma, QStringLiteral("Código de Cuenta no Valido."), edCodigo);
    const bool auxiliar = codigo.contains(QLatin1Char('.'));
    if (!auxiliar && !LongitudCuentaValida(codigo))
        rechazarDatosCCuentas(forma, QStringLiteral("Longitud de Cuenta no Valido. Máximo 14 y Múltiplo de 2"), edCodigo);
    TGlobalC& g = GlobalC();
    const QString puc = QStringLiteral("PLANCUENTAS");
    if (codigo.size() > 1 && !g.ExisteRegistro(CtaMayor(codigo), puc, QStringLiteral("CODIGO")))
        rechazarDatosCCuentas(forma, QStringLiteral("No Existe Cuenta Mayor para esta Cuenta"), edCodigo);
    const QString retTipo = ds.field(QStringLiteral("RETTIPO")).asString().trimmed();
    if (!retTipo.isEmpty() && retTipo != QLatin1String("N")
        && ds.field(QStringLiteral("MANEJATERC")).asString().trimmed() == QLatin1String("S"))
        rechazarDatosCCuentas(forma, QStringLiteral("Cuenta Tipo Retención no se puede dividir en Terceros!!!"),
                 QStringLiteral("chkManTer"));

    // Related accounts: must exist, be auxiliaries and not the account itself.
    const auto cuentaRelacionada = [&](const QString& control, const QString& noExiste, const QString& noAuxiliar,
                                       const QString& noValida) -> QVariant {
        const QString texto = cajaPuc(control);
        if (texto.isEmpty())
            return QVariant();
        const QString id = g.ConsultarCampo(texto, puc, QStringLiteral("PUCID"), QStringLiteral("CODIGO"));
        if (id.isEmpty())
            rechazarDatosCCuentas(forma, noExiste, control, kPaginaDepreciacion);
        if (!noAuxiliar.isEmpty() && !texto.contains(QLatin1Char('.')))
            rechazarDatosCCuentas(forma, noAuxiliar, control, kPaginaDepreciacion);
        if (!noValida.isEmpty() && texto == codigo)
            rechazarDatosCCuentas(forma, noValida, control, kPaginaDepreciacion);
        return idOVacio(id);
    };
    const auto centro = [&](const QString& control, const QString& noExiste) -> QVariant {
        const QString texto = cajaPuc(control);
        if (texto.isEmpty())
            return QVariant();
        const QString id = g.ConsultarCampo(texto, QStringLiteral("CENTROS"), QStringLiteral("CENID"), QStringLiteral("NRO"));
        if (id.isEmpty())
            rechazarDatosCCuentas(forma, noExiste, control, kPaginaDepreciacion);
        return idOVacio(id);
    };
    const QString debeAuxiliarCR = QStringLiteral("Cuenta Crédito de Depreciación/Amortización dede ser Auxiliar!!!");
    r.depDB = cuentaRelacionada(QStringLiteral("EdDepDB"),
                                QStringLiteral("Cuenta Débito de Depreciación/Amortización NO EXISTE!!!"),
                                QStringLiteral("Cuenta Débito de Depreciación/Amortización dede ser Auxiliar!!!"),
                                QStringLiteral("Cuenta Débito de Depreciación/Amortización no valida!!!"));
    r.depDBCC = centro(QStringLiteral("EdDepDBCC"),
                       QStringLiteral("Centro de Costos Cuenta Depreciación/Amortización Débito NO EXISTE!!!"));
    r.depCR = cuentaRelacionada(QStringLiteral("EdDepCR"),
                                QStringLiteral("Cuenta Crédito de Depreciación/Amortización NO EXISTE!!!"), debeAuxiliarCR,
                                QStringLiteral("Cuenta Crédito de Depreciación/Amortización no valida!!!"));
    r.depCRNIIF = cuentaRelacionada(QStringLiteral("EdCTACRNIIF"),
                                    QStringLiteral("Cuenta Crédito NIIF de Depreciación/Amortización NO EXISTE!!!"),
                                    debeAuxiliarCR,
                                    QStringLiteral("Cuenta Crédito NIIF de Depreciación/Amortización no valida!!!"));
    r.depCRCC = centro(QStringLiteral("EdDepCRCC"),
                       QStringLiteral("Centro de Costos Cuenta Depreciación/Amortización Crédito NO EXISTE!!!"));
    r.vidaUtil = numeroCaja(cajaPuc(QStringLiteral("EdVidaUtil")), true);
    r.niifVidaUtil = numeroCaja(cajaPuc(QStringLiteral("EdtNiifVida")), true);
    r.salvLocal = numeroCaja(cajaPuc(QStringLiteral("EdtSalvaLocal")), false);
    r.salvNiif = numeroCaja(cajaPuc(QStringLiteral("EdtSalvaNiif")), false);

    // Closing accounts: only their existence is checked.
    r.cierreCos = cuentaRelacionada(QStringLiteral("Edcierrecos"), QStringLiteral("Cuenta de Cierre Débito NO EXISTE!!!"),
                                    QString(), QString());
    r.cierreCR = cuentaRelacionada(QStringLiteral("edcierreCR"), QStringLiteral("Cuenta de Cierre Crédito NO EXISTE!!!"),
                                   QString(), QString());

    // Concepts: a typed code must exist; an empty box clears the link.
    const auto concepto = [&](const QString& control, const QString& tabla, const QString& columnaId,
                              const QString& noExiste) -> QVariant {
        const QString texto = cajaPuc(control);
        if (texto.isEmpty())
            return QVariant();
        const QString id = g.ConsultarCampo(texto, tabla, columnaId, QStringLiteral("CODIGO"));
        if (id.isEmpty())
            rechazarDatosCCuentas(forma, noExiste, control);
        return idOVacio(id);
    };
    const QString noDian = QStringLiteral("Concepto DIAN NO EXISTE!!!");
    QVariant concDian, concNiif;
    if (auxiliar) {
        concDian = concepto(QStringLiteral("EdConcdian"), QStringLiteral("CONCDIAN"), QStringLiteral("CONCDIANID"), noDian);
        concNiif = concepto(QStringLiteral("EdConceptoNIIF"), QStringLiteral("CONCEPTONIIF"),
                            QStringLiteral("CONCEPTONIIFID"), QStringLiteral("Concepto NIIF NO EXISTE!!!"));
    } else {
        concDian = concepto(QStringLiteral("eddian"), QStringLiteral("CONCDIAN"), QStringLiteral("CONCDIANID"), noDian);
    }
    const QVariant concSarlaft = concepto(QStringLiteral("EdConceSarlaft"), QStringLiteral("CONCEPTOSARLAFT"),
                                          QStringLiteral("CONCISARLAFTID"),
                                          QStringLiteral("Concepto SARLAFT NO EXISTE!!!"));

    r.areaD = QVariant();
    if (g.LeerVariable(QStringLiteral("GMANAREA")).trimmed() == QLatin1String("S")) {
        const QString texto = cajaPuc(QStringLiteral("EdAread"));
        if (!texto.isEmpty()) {
            const QString id =
                g.ConsultarCampo(texto, QStringLiteral("AREAD"), QStringLiteral("AREADID"), QStringLiteral("CODAREAD"));
            if (id.isEmpty())
                rechazarDatosCCuentas(forma, QStringLiteral("Area Administrativa NO EXISTE!!!"), QStringLiteral("EdAread"));
            r.areaD = idOVacio(id);
        }
    }
    r.terPago = QVariant();
    const QString terPago = cajaPuc(QStringLiteral("Edterpago"));
    if (!terPago.isEmpty()) {
        const QString id = g.ConsultarCampo(terPago, QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
        if (id.isEmpty())
            rechazarDatosCCuentas(forma, QStringLiteral("Tercero para Pago NO EXISTE!!!"), QStringLiteral("Edterpago"));
        r.terPago = idOVacio(id);
    }

    // Every check passed: only now is the record changed.
    ds.field(QStringLiteral("CONCDIANID")).setValue(concDian);
    if (auxiliar)
        ds.field(QStringLiteral("CONCEPTONIIFID")).setValue(concNiif);
    ds.field(QStringLiteral("CONCISARLAFTID")).setValue(concSarlaft);
    FormaCuentas* f = formaCuentas(forma);
    const bool retenciones = f && f->Marcado(QStringLiteral("ChkRetenciones"));
    ds.field(QStringLiteral("RETENCIONES")).setAsString(retenciones ? QStringLiteral("S") : QStringLiteral("N"));
}

void DatosCuentas::grabarCuentaSelf(int pucId, const Relacionadas& r)
{
    db::Query& q = DatosC().QConsulTemp;
    q.reset();
    q.setSql(QStringLiteral("UPDATE OR INSERT INTO PLANCUENTASSELF (PUCID) VALUES (:PUCID) MATCHING (PUCID)"));
    q.setParam(QStringLiteral("PUCID"), pucId);
    q.execute();
    q.reset();
    q.setSql(QStringLiteral(
        "UPDATE PLANCUENTASSELF SET AJUSINFDB = NULL, AJUSINFCR = NULL, AJUSINFDBCC = NULL, AJUSINFCRCC = NULL, "
        "DEPDB = :DEPDB, DEPCR = :DEPCR, DEPCRNIIF = :DEPCRNIIF, DEPDBCC = :DEPDBCC, DEPCRCC = :DEPCRCC, "
        "VIDAUTIL = :VIDAUTIL, NIIFVIDAUTIL = :NIIFVIDAUTIL, SALVLOCAL = :SALVLOCAL, SALVNIIF = :SALVNIIF, "
        "CIERRECOST = :CIERRECOST, CIERRECR = :CIERRECR, AREADID = :AREADID, TERPAGOID = :TERPAGOID "
        "WHERE PUCID = :PUCID"));
    q.setParam(QStringLiteral("DEPDB"), r.depDB);
    q.setParam(QStringLiteral("DEPCR"), r.depCR);
    q.setParam(QStringLiteral("DEPCRNIIF"), r.depCRNIIF);
    q.setParam(QStringLiteral("DEPDBCC"), r.depDBCC);
    q.setParam(QStringLiteral("DEPCRCC"), r.depCRCC);
    q.setParam(QStringLiteral("VIDAUTIL"), r.vidaUtil);
    q.setParam(QStringLiteral("NIIFVIDAUTIL"), r.niifVidaUtil);
    q.setParam(QStringLiteral("SALVLOCAL"), r.salvLocal);
    q.setParam(QStringLiteral("SALVNIIF"), r.salvNiif);
    q.setParam(QStringLiteral("CIERRECOST"), r.cierreCos);
    q.setParam(QStringLiteral("CIERRECR"), r.cierreCR);
    q.setParam(QStringLiteral("AREADID"), r.areaD);
    q.setParam(QStringLiteral("TERPAGOID"), r.terPago);
    q.setParam(QStringLiteral("PUCID"), pucId);
    q.execute();
    q.reset();
}

void DatosCuentas::TPlanCuentasBeforePost(db::DataSet& ds)
{
    validarCuenta(ds, relacionadas_);
    const QString codigo = ds.field(QStringLiteral("CODIGO")).asString().trimmed();
    if (ds.state() == db::DataSetState::Insert) {
        patron::Descriptor d = descPlanCuentas();
        d.trasInsertar = [this, codigo](db::DataSet&) {
            // The new id, found again by the code just stored.
            const QString id = GlobalC().ConsultarCampo(codigo, QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"),
                                                        QStringLiteral("CODIGO"));
            if (!id.isEmpty())
                grabarCuentaSelf(id.toInt(), relacionadas_);
            patron::actualizarForma(kFormaPuc, QStringLiteral("Actualizarcmb"));
            patron::actualizarForma(kFormaPuc, QStringLiteral("Actualizalockup"));
        };
        patron::AntesDeGrabar(ds, d);  // ends with the silent abort
        return;
    }
    // A change: the companion row is written now, before the dataset's own apply.
    grabarCuentaSelf(ds.field(QStringLiteral("PUCID")).asInteger(), relacionadas_);
    TGlobalC& g = GlobalC();
    if (codigo != CodigoAnteriorCuenta)
        g.GrabarLogAudi(QStringLiteral("Cambia Código de Cuenta ") + CodigoAnteriorCuenta + QStringLiteral(" a ") + codigo);
    const QString manejaTerc = ds.field(QStringLiteral("MANEJATERC")).asString();
    if (manejaTerc != ManejaTercAnterior)
        g.GrabarLogAudi(QStringLiteral("Cambia Manejo de terceros a ") + manejaTerc + QStringLiteral(" en Cuenta ") + codigo);
    patron::AntesDeGrabar(ds, descPlanCuentas());
}

void DatosCuentas::TPlanCuentasAfterPost(db::DataSet& ds)
{
    patron::DespuesDeGrabar(ds, descPlanCuentas());
}

void DatosCuentas::TPlanCuentasBeforeDelete(db::DataSet& ds)
{
    patron::AntesDeEliminar(ds, descPlanCuentas());
}

void DatosCuentas::TPlanCuentasAfterDelete(db::DataSet& ds)
{
    patron::DespuesDeEliminar(ds, descPlanCuentas());
}

db::UpdateAction DatosCuentas::TPlanCuentasUpdateError(db::DataSet&, const db::UpdateError& e)
{
    GlobalC().TablaReferencia = TGlobalC::TablaLlaveForanea(e.message);
    return db::UpdateAction::Fail;
}

void DatosCuentas::TPlanCuentasCalcFields(db::DataSet& ds)
{
    FormaCuentas* f = formaCuentas(kFormaPuc);
    if (!f || !f->ListaVisible())
        return;
    const QString tipoC = ds.field(QStringLiteral("TIPOC")).asString().trimmed();
    QString tipo;
    if (tipoC == QLatin1String("N"))
        tipo = QStringLiteral("NIIF");
    else if (tipoC == QLatin1String("F"))
        tipo = QStringLiteral("2649");
    else if (tipoC == QLatin1String("A"))
        tipo = QStringLiteral("Ambas");
    ds.field(QStringLiteral("Tipo")).setAsString(tipo);
    const QString tipoSal = ds.field(QStringLiteral("TIPOSAL")).asString().trimmed();
    QString corriente;
    if (tipoSal == QLatin1String("C"))
        corriente = QStringLiteral("CORRIENTE");
    else if (tipoSal == QLatin1String("N"))
        corriente = QStringLiteral("NO CORRIENTE");
    else if (tipoSal == QLatin1String("T"))
        corriente = QStringLiteral("NO APLICA");
    ds.field(QStringLiteral("Corriente")).setAsString(corriente);
    const db::DataField& concepto = ds.field(QStringLiteral("CONCEPTONIIFID"));
    ds.field(QStringLiteral("DeconceptoNIIF"))
        .setAsString(concepto.isNull() ? QString()
                                       : GlobalC().ConsultarCampo(concepto.asString(), QStringLiteral("CONCEPTONIIF"),
                                                                  QStringLiteral("NOMBRE"),
                                                                  QStringLiteral("CONCEPTONIIFID")));
}

// ------------------------------------------------------------------ DIAN concepts

void DatosCuentas::TConcdianBeforePost(db::DataSet& ds)
{
    if (ds.field(QStringLiteral("CODIGO")).asString().trimmed().isEmpty())
        rechazarDatosCCuentas(descConcdian().forma, QStringLiteral("Debe asignar un Código al Concepto"), QStringLiteral("EdCampo1"));
    patron::AntesDeGrabar(ds, descConcdian());
}

void DatosCuentas::TConcdianAfterPost(db::DataSet& ds)
{
    patron::DespuesDeGrabar(ds, descConcdian());
}

void DatosCuentas::TConcdianBeforeDelete(db::DataSet& ds)
{
    patron::AntesDeEliminar(ds, descConcdian());
}

void DatosCuentas::TConcdianAfterDelete(db::DataSet& ds)
{
    patron::DespuesDeEliminar(ds, descConcdian());
}

// ------------------------------------------------------------------ SARLAFT concepts

void DatosCuentas::TconceSARLAFTBeforePost(db::DataSet& ds)
{
    if (ds.field(QStringLiteral("CODIGO")).asString().trimmed().isEmpty())
        rechazarDatosCCuentas(kFormaSarlaft, QStringLiteral("Debe asignar un Código al Concepto"), QStringLiteral("EdCampo1"));
    const QString naturaleza = patron::textoForma(kFormaSarlaft, QStringLiteral("cmbDC")).trimmed();
    db::DataField& campo = ds.field(QStringLiteral("NATURALEZA"));
    if (naturaleza == QStringLiteral("Débito"))
        campo.setAsString(QStringLiteral("D"));
    else if (naturaleza == QStringLiteral("Crédito"))
        campo.setAsString(QStringLiteral("C"));
    else
        campo.clear();
    patron::AntesDeGrabar(ds, descSarlaft());
}

void DatosCuentas::TconceSARLAFTAfterPost(db::DataSet& ds)
{
    patron::DespuesDeGrabar(ds, descSarlaft());
}

void DatosCuentas::TconceSARLAFTBeforeDelete(db::DataSet& ds)
{
    patron::AntesDeEliminar(ds, descSarlaft());
}

void DatosCuentas::TconceSARLAFTAfterDelete(db::DataSet& ds)
{
    patron::DespuesDeEliminar(ds, descSarlaft());
}

// ------------------------------------------------------------------ NIIF concepts

void DatosCuentas::TGrupoConNIIFBeforePost(db::DataSet& ds)
{
    const QString& forma = kFormaGrupoNiif;
    const QString codigo = ds.field(QStringLiteral("CODIGO")).asString().trimmed();
    if (codigo.isEmpty())
        rechazarDatosCCuentas(forma, QStringLiteral("El Código es un dato obligatorio"), QStringLiteral("EdCampo1"));
    if (ds.field(QStringLiteral("NOMBRE")).asString().trimmed().isEmpty())
        rechazarDatosCCuentas(forma, QStringLiteral("La descripción es un dato obligatorio"), QStringLiteral("DBNOMBRE"));
    TGlobalC& g = GlobalC();
    if (ds.state() == db::DataSetState::Insert) {
        if (g.ExisteRegistro(codigo, QStringLiteral("CONCEPTONIIF"), QStringLiteral("CODIGO"))) {
            dialogs::current().warning(QStringLiteral("El codigo ya Existe"));
            throw db::Abort();
        }
        patron::Descriptor d = descGrupoNiif();
        d.trasInsertar = [codigo](db::DataSet& x) {
            const QString id = GlobalC().ConsultarCampo(codigo, QStringLiteral("CONCEPTONIIF"),
                                                        QStringLiteral("CONCEPTONIIFID"), QStringLiteral("CODIGO"));
            if (!id.isEmpty() && x.isActive())
                x.locate(QStringLiteral("CONCEPTONIIFID"), id.toInt());
        };
        patron::AntesDeGrabar(ds, d);
        return;
    }
    g.GrabarLogAudi(QStringLiteral("Se edito el Grupo de conceptos NIIF ") + ds.field(QStringLiteral("CODIGO")).asString());
    patron::AntesDeGrabar(ds, descGrupoNiif());
}

void DatosCuentas::TGrupoConNIIFAfterPost(db::DataSet& ds)
{
    patron::DespuesDeGrabar(ds, descGrupoNiif());
}

void DatosCuentas::TGrupoConNIIFBeforeDelete(db::DataSet& ds)
{
    patron::AntesDeEliminar(ds, descGrupoNiif());
}

void DatosCuentas::TGrupoConNIIFAfterDelete(db::DataSet& ds)
{
    patron::DespuesDeEliminar(ds, descGrupoNiif());
}

// ------------------------------------------------------------------ NIIF notes

void DatosCuentas::TNotasNIIFBeforePost(db::DataSet& ds)
{
    const QString texto = patron::textoForma(kFormaNotasDatosCCuentas, QStringLiteral("EdConceptoNIIF")).trimmed();
    QVariant concepto;
    if (!texto.isEmpty()) {
        const QString id = GlobalC().ConsultarCampo(texto, QStringLiteral("CONCEPTONIIF"),
                                                    QStringLiteral("CONCEPTONIIFID"), QStringLiteral("CODIGO"));
        if (id.isEmpty())
            rechazarDatosCCuentas(kFormaNotasDatosCCuentas, QStringLiteral("Concepto NIIF NO EXISTE!!!"), QStringLiteral("EdConceptoNIIF"));
        concepto = id.toInt();
    }
    ds.field(QStringLiteral("CONCEPTONIIFID")).setValue(concepto);
    patron::AntesDeGrabar(ds, descNotas());
}

void DatosCuentas::TNotasNIIFAfterPost(db::DataSet& ds)
{
    patron::DespuesDeGrabar(ds, descNotas());
}

void DatosCuentas::TNotasNIIFBeforeDelete(db::DataSet& ds)
{
    patron::AntesDeEliminar(ds, descNotas());
}

void DatosCuentas::TNotasNIIFAfterDelete(db::DataSet& ds)
{
    patron::DespuesDeEliminar(ds, descNotas());
}

// ------------------------------------------------------------------ wiring

void DatosCuentas::enlazarCuentas(TDatosC& datos)
{
    for (db::DataSet* ds : {&TPlanCuentas, &TConcdian, &TconceSARLAFT, &TGrupoConNIIF, &TNotasNIIF})
        ds->setDatabase(&datos.BDActual);

    // Master datasets: their forms give the SELECT when they open.
    TPlanCuentas.addField({QStringLiteral("PUCID"), db::FieldType::Integer, 0, true});
    TPlanCuentas.addField({QStringLiteral("CODIGO"), db::FieldType::String, 16, false, true});
    TPlanCuentas.addField(
        {QStringLiteral("RETPORC"), db::FieldType::Float, 0, false, false, QStringLiteral("###,###,###,##0.00")});
    TPlanCuentas.addField(
        {QStringLiteral("RETBASEMIN"), db::FieldType::Float, 0, false, false, QStringLiteral("###,###,###,##0.00")});
    for (const auto& [nombre, largo] : {std::pair{QStringLiteral("Tipo"), 50}, std::pair{QStringLiteral("Corriente"), 12},
                                        std::pair{QStringLiteral("DeconceptoNIIF"), 100}}) {
        db::FieldDef def;
        def.name = nombre;
        def.size = largo;
        def.calculated = true;
        TPlanCuentas.addField(def);
    }
    TPlanCuentas.beforeInsert = [this](db::DataSet& ds) { TPlanCuentasBeforeInsert(ds); };
    TPlanCuentas.onNewRecord = [this](db::DataSet& ds) { TPlanCuentasNewRecord(ds); };
    TPlanCuentas.beforeEdit = [this](db::DataSet& ds) { TPlanCuentasBeforeEdit(ds); };
    TPlanCuentas.beforePost = [this](db::DataSet& ds) { TPlanCuentasBeforePost(ds); };
    TPlanCuentas.afterPost = [this](db::DataSet& ds) { TPlanCuentasAfterPost(ds); };
    TPlanCuentas.beforeDelete = [this](db::DataSet& ds) { TPlanCuentasBeforeDelete(ds); };
    TPlanCuentas.afterDelete = [this](db::DataSet& ds) { TPlanCuentasAfterDelete(ds); };
    TPlanCuentas.onUpdateError = [this](db::DataSet& ds, const db::UpdateError& e) {
        return TPlanCuentasUpdateError(ds, e);
    };
    TPlanCuentas.onCalcFields = [this](db::DataSet& ds) { TPlanCuentasCalcFields(ds); };

    TConcdian.addField({QStringLiteral("CONCDIANID"), db::FieldType::Integer, 0, true, true});
    TConcdian.beforePost = [this](db::DataSet& ds) { TConcdianBeforePost(ds); };
    TConcdian.afterPost = [this](db::DataSet& ds) { TConcdianAfterPost(ds); };
    TConcdian.beforeDelete = [this](db::DataSet& ds) { TConcdianBeforeDelete(ds); };
    TConcdian.afterDelete = [this](db::DataSet& ds) { TConcdianAfterDelete(ds); };

    TconceSARLAFT.addField({QStringLiteral("CONCISARLAFTID"), db::FieldType::Integer, 0, true});
    TconceSARLAFT.beforePost = [this](db::DataSet& ds) { TconceSARLAFTBeforePost(ds); };
    TconceSARLAFT.afterPost = [this](db::DataSet& ds) { TconceSARLAFTAfterPost(ds); };
    TconceSARLAFT.beforeDelete = [this](db::DataSet& ds) { TconceSARLAFTBeforeDelete(ds); };
    TconceSARLAFT.afterDelete = [this](db::DataSet& ds) { TconceSARLAFTAfterDelete(ds); };

    TGrupoConNIIF.addField({QStringLiteral("CONCEPTONIIFID"), db::FieldType::Integer, 0, true, true});
    TGrupoConNIIF.beforePost = [this](db::DataSet& ds) { TGrupoConNIIFBeforePost(ds); };
    TGrupoConNIIF.afterPost = [this](db::DataSet& ds) { TGrupoConNIIFAfterPost(ds); };
    TGrupoConNIIF.beforeDelete = [this](db::DataSet& ds) { TGrupoConNIIFBeforeDelete(ds); };
    TGrupoConNIIF.afterDelete = [this](db::DataSet& ds) { TGrupoConNIIFAfterDelete(ds); };

    TNotasNIIF.addField({QStringLiteral("NOTASNIIFID"), db::FieldType::Integer, 0, true});
    TNotasNIIF.beforePost = [this](db::DataSet& ds) { TNotasNIIFBeforePost(ds); };
    TNotasNIIF.afterPost = [this](db::DataSet& ds) { TNotasNIIFAfterPost(ds); };
    TNotasNIIF.beforeDelete = [this](db::DataSet& ds) { TNotasNIIFBeforeDelete(ds); };
    TNotasNIIF.afterDelete = [this](db::DataSet& ds) { TNotasNIIFAfterDelete(ds); };
}
