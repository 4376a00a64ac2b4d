#include "masters/DatosFondos.h"

#include "masters/Fondos.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include <memory>

namespace masters {

namespace {

std::unique_ptr<TDatosFondos> gDatosFondos;

const QString kFormaFondos = QStringLiteral("TFrmFondos");

[[noreturn]] void rechazarFondo(const QString& texto, const QString& control)
{
    dialogs::current().warning(texto);
    patron::enfocar(kFormaFondos, control);
    throw db::Abort();
}

QString cajaFondo(const char* control)
{
    return patron::textoForma(kFormaFondos, QLatin1String(control)).trimmed();
}

bool vacioFondo(const db::DataField& f)
{
    return f.isNull() || f.asString().trimmed().isEmpty();
}

const patron::Descriptor& descFondos()
{
    static const patron::Descriptor d = [] {
        patron::Descriptor x;
        x.forma = kFormaFondos;
        x.controlCodigo = QStringLiteral("EdCampo1");
        x.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Fondos No. "), QStringLiteral("FONDOID"));
        return x;
    }();
    return d;
}

} // namespace

TDatosFondos::TDatosFondos()
{
    db::Database* bd = &DatosC().BDActual;
    TFondos.setDatabase(bd);
    TDeFondos.setDatabase(bd);
    TFondos.addField({QStringLiteral("FONDOID"), db::FieldType::Integer, 0, true});
    TFondos.addField({QStringLiteral("VALOR"), db::FieldType::Float, 0, false, false, QStringLiteral("###,###,###,###.00")});
    TFondos.addField(
        {QStringLiteral("VALCAUSAR"), db::FieldType::Float, 0, false, false, QStringLiteral("###,###,###,###.00")});
    patron::Enlazar(TFondos, descFondos());
    TFondos.onNewRecord = [this](db::DataSet& ds) { TFondosNewRecord(ds); };
    TFondos.beforePost = [this](db::DataSet& ds) { TFondosBeforePost(ds); };
    // A change of value, rate or instalments rebuilds the lines once the row is written.
    TFondos.afterPost = [this](db::DataSet& ds) {
        patron::DespuesDeGrabar(ds, descFondos());
        if (recalcular_) {
            recalcular_ = false;
            CalcularFondo(DatosC().BDActual, ds.field(QStringLiteral("FONDOID")).asInteger());
            patron::actualizarForma(kFormaFondos, QStringLiteral("Cuotas"));
        }
    };
    // No confirmation before a delete.
    TFondos.beforeDelete = nullptr;
}

void TDatosFondos::AbrirCuotas(const QVariant& fondoid)
{
    if (TDeFondos.isActive())
        TDeFondos.close();
    TDeFondos.clearParams();
    TDeFondos.setCommandText(QStringLiteral("SELECT * FROM DEFONDOS WHERE FONDOID = :FONDOID ORDER BY FONDOID, DEFONDOID"));
    TDeFondos.setParam(QStringLiteral("FONDOID"), fondoid.isValid() ? fondoid : QVariant(0));
    TDeFondos.open();
}

double TDatosFondos::TotalPresupuesto(const db::DataSet& fila)
{
    double total = 0;
    auto& ds = const_cast<db::DataSet&>(fila);
    for (int m = 1; m <= 12; ++m) {
        const QString mes = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        total += ds.field(QStringLiteral("PRDB") + mes).asFloat() - ds.field(QStringLiteral("PRCR") + mes).asFloat();
    }
    return total;
}

void TDatosFondos::TFondosNewRecord(db::DataSet& ds)
{
    ds.field(QStringLiteral("CODCOMP")).setAsString(QStringLiteral("CG"));
    ds.field(QStringLiteral("SUCID")).setValue(GlobalC().SucursalActual);
}

void TDatosFondos::TFondosBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    if (prefijo.isEmpty())
        rechazarFondo(QStringLiteral("Debe asignar un Prefijo al Fondo"), QStringLiteral("EdCodPrefijo"));
    if (!g.ExisteRegistro(prefijo, QStringLiteral("PREFIJO"), QStringLiteral("CODPREFIJO")))
        rechazarFondo(QStringLiteral("Prefijo de Fondo NO ES VALIDO!!!"), QStringLiteral("EdCodPrefijo"));
    if (vacioFondo(ds.field(QStringLiteral("NUMERO"))))
        rechazarFondo(QStringLiteral("Debe asignar un Numero al Fondo"), QStringLiteral("EdCampo1"));
    if (vacioFondo(ds.field(QStringLiteral("FECHA"))))
        rechazarFondo(QStringLiteral("Debe asignar una Fecha al Fondo"), QStringLiteral("DBFecha"));
    const QString nit = cajaFondo("EdNitTer");
    if (nit.isEmpty())
        rechazarFondo(QStringLiteral("Debe asignar el Tercero"), QStringLiteral("EdNitTer"));
    const QString terid = g.ConsultarCampo(nit, QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
    if (terid.isEmpty())
        rechazarFondo(QStringLiteral("Tercero No. ") + nit + QStringLiteral(" no existe"), QStringLiteral("EdNitTer"));
    ds.field(QStringLiteral("TERID")).setValue(terid.toInt());
    if (vacioFondo(ds.field(QStringLiteral("VALOR"))))
        rechazarFondo(QStringLiteral("Debe asignar el valor al Fondo"), QStringLiteral("DBValor"));
    if (vacioFondo(ds.field(QStringLiteral("TASA"))))
        rechazarFondo(QStringLiteral("Debe asignar la Tasa al Fondo"), QStringLiteral("DBTasa"));
    if (vacioFondo(ds.field(QStringLiteral("CUOTAS"))))
        rechazarFondo(QStringLiteral("Debe asignar las Cuotas al Fondo"), QStringLiteral("DBCuotas"));
    // An empty account box is refused like a code of no account: the voucher needs both.
    const struct {
        const char* caja;
        const char* columna;
        const char* mensaje;
    } cuentas[] = {{"EdcodctaD", "CTAD", "Cuenta Debito NO EXISTE!!!"}, {"EdcodctaC", "CTAC", "Cuenta Credito NO EXISTE!!!"}};
    for (const auto& c : cuentas) {
        const QString codigo = cajaFondo(c.caja);
        const QString pucid = codigo.isEmpty() ? QString()
                                               : g.ConsultarCampo(codigo, QStringLiteral("PLANCUENTAS"),
                                                                  QStringLiteral("PUCID"), QStringLiteral("CODIGO"));
        if (pucid.isEmpty())
            rechazarFondo(QString::fromUtf8(c.mensaje), QLatin1String(c.caja));
        ds.field(QLatin1String(c.columna)).setValue(pucid.toInt());
    }
    const QDate fecha = ds.field(QStringLiteral("FECHA")).asDateTime().date();
    const bool nuevo = ds.state() == db::DataSetState::Insert;
    if (nuevo) {
        QString esperado = g.PeriodoActual.trimmed();
        if (esperado == QLatin1String("00"))
            esperado = QStringLiteral("01");
        else if (esperado == QLatin1String("13"))
            esperado = QStringLiteral("12");
        if (fecha.month() != esperado.toInt() || fecha.year() != g.AnoFiscal)
            rechazarFondo(QStringLiteral("Fecha no Corresponde al Periodo Actual"), QStringLiteral("DBFecha"));
    }
    ds.field(QStringLiteral("PERIODO")).setAsString(QStringLiteral("%1").arg(fecha.month(), 2, 10, QLatin1Char('0')));
    if (!nuevo) {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT VALOR, TASA, CUOTAS FROM FONDOS WHERE FONDOID = :ID"));
        q.setParam(QStringLiteral("ID"), ds.field(QStringLiteral("FONDOID")).value());
        q.open();
        const bool cambio = !q.eof()
                            && (q.field(0).asString() != ds.field(QStringLiteral("VALOR")).asString()
                                || q.field(1).asString() != ds.field(QStringLiteral("TASA")).asString()
                                || q.field(2).asString() != ds.field(QStringLiteral("CUOTAS")).asString());
        q.close();
        recalcular_ = cambio;
        patron::AntesDeGrabar(ds, descFondos());
        return;
    }
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString().trimmed();
    patron::Descriptor d = descFondos();
    d.trasInsertar = [prefijo, numero](db::DataSet&) {
        patron::actualizarForma(kFormaFondos, QStringLiteral("ActualizaLookup"));
        const bool porTipo = GlobalC().LeerVariable(QStringLiteral("GCONSXTIPO")).trimmed() == QLatin1String("S");
        const QString serie = porTipo ? QStringLiteral("00") : prefijo;
        TGlobalC& g = GlobalC();
        if (QString::compare(g.SiguienteConsecutivo(QStringLiteral("CG"), serie), numero) <= 0)
            g.GrabarConsecutivo(QStringLiteral("CG"), serie, numero);
    };
    g.NoEditar = true;
    patron::AntesDeGrabar(ds, d);
}

TDatosFondos& DatosFondos()
{
    return *gDatosFondos;
}

bool hasDatosFondos()
{
    return gDatosFondos != nullptr;
}

void crearDatosFondos()
{
    gDatosFondos = std::make_unique<TDatosFondos>();
}

void destruirDatosFondos()
{
    gDatosFondos.reset();
}

} // namespace masters
