#include "masters/datosi/U_DatosI.h"
#include "masters/datosi/U_DatosI_Territorio.h"

#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

// An outer join: a type saved without a purchases account must stay in the list after its insert.
const char* const kConsultaTiposIca =
    "SELECT t.*, p.CODIGO AS cuenta FROM TIPOICA2 t LEFT JOIN PLANCUENTAS p ON p.PUCID = t.PUCID WHERE 1 = 1";

namespace {

[[noreturn]] void rechazarRetencion(const QString& forma, const QString& control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(forma, control);
    throw db::Abort();
}

struct ReglaRetencion {
    const char* forma;
    const char* campoCodigo;
    const char* campoPorcentaje;
    const char* controlPorcentaje;
    const char* nombre;  // "Ica", "CREE"
    struct Cuenta {
        const char* control;
        const char* columna;
    };
    std::vector<Cuenta> cuentas;
};

void verificarRetencion(db::DataSet& ds, const ReglaRetencion& r)
{
    const QString forma = QLatin1String(r.forma);
    const QString nombre = QLatin1String(r.nombre);
    if (ds.field(QLatin1String(r.campoCodigo)).asString().trimmed().isEmpty())
        rechazarRetencion(forma, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar el Código del Tipo de ") + nombre);
    if (ds.field(QStringLiteral("ACTIVIDAD")).asString().trimmed().isEmpty())
        rechazarRetencion(forma, QStringLiteral("DBActividad"), QStringLiteral("Debe asignar la Actividad del Tipo de ") + nombre);
    const QString control = QLatin1String(r.controlPorcentaje);
    if (ds.field(QLatin1String(r.campoPorcentaje)).isNull())
        rechazarRetencion(forma, control, QStringLiteral("Debe asignar el Valor del Porcentaje al Tipo de ") + nombre);
    QString texto = patron::textoForma(forma, control).trimmed();
    if (texto.isEmpty())
        texto = ds.field(QLatin1String(r.campoPorcentaje)).asString();
    bool ok = false;
    const double porc = texto.replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (!ok || porc > 100 || porc < 0)
        rechazarRetencion(forma, control, QStringLiteral("Debe asignar un Porcentaje de ") + nombre + QStringLiteral(" válido"));
    bool primera = true;
    for (const auto& c : r.cuentas) {
        const QString codigo = patron::textoForma(forma, QLatin1String(c.control)).trimmed();
        db::DataField& f = ds.field(QLatin1String(c.columna));
        if (codigo.isEmpty()) {
            f.clear();
        } else {
            const QString id = GlobalC().ConsultarCampo(codigo, QStringLiteral("PLANCUENTAS"), QStringLiteral("PUCID"),
                                                        QStringLiteral("CODIGO"));
            if (id.isEmpty())
                rechazarRetencion(forma, QLatin1String(c.control),
                                  primera ? QStringLiteral("Cuenta No existe") : QStringLiteral("cuenta No existe"));
            f.setValue(id.toInt());
        }
        primera = false;
    }
}

void enlazarTiposIca(db::DataSet& ds)
{
    static const ReglaRetencion regla{"TTipoICA", "CODICA", "PORCICA", "DbPorcentaje", "Ica",
                                      {{"EdCtaICA", "PUCID"},
                                       {"EdCtaVent", "PUCIDV"},
                                       {"EdCtaAutoReteIcaV", "CTAAUTOICAV"},
                                       {"edtCtaReteIcaP", "CTAICAP"}}};
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TTIca"));
    d.forma = QLatin1String(regla.forma);
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.alias = QStringLiteral("t");
    d.consultaBase = [] { return QString::fromLatin1(kConsultaTiposIca); };
    d.trasInsertar = [](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QStringLiteral("AZ1"), QStringLiteral("Insertar Tipo de Ica ") +
                                                           ds.field(QStringLiteral("PORCICA")).asString() + QStringLiteral("%"));
        patron::actualizarForma(QStringLiteral("TTipoICA"), QStringLiteral("Actualizalockup"));
    };
    d.auditoriaEditar = [](db::DataSet& ds) {
        return QStringLiteral("Editar Tipo de Ica ") + ds.field(QStringLiteral("CODICA")).asString() + QStringLiteral("%");
    };
    d.confirmarEliminar = QStringLiteral("Eliminar Tipo de Ica");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Tipo de Rete Ica "), QStringLiteral("CODICA"));
    d.operacionEliminar = QStringLiteral("AZ4");
    d.rechazoEliminar = patron::fijo(QStringLiteral("Ocurrió la siguiente advertencia al eliminar el Tipo de Rete Ica: "));
    d.verificarGrabar = [](db::DataSet& ds) { verificarRetencion(ds, regla); };
    patron::Enlazar(ds, d);
}

void enlazarTiposCree(db::DataSet& ds)
{
    static const ReglaRetencion regla{"TTipoCREE", "CODCREE", "PORCREE", "DbPorcentaje", "CREE",
                                      {{"EdCtaICA", "CTACREECOM"}, {"EdCtaVent", "CTACREEVTA"}, {"EdCtaxauto", "CTACREEASUMIDA"}}};
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TRetCree"));
    d.forma = QLatin1String(regla.forma);
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.trasInsertar = [](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QStringLiteral("Insertar Tipo de CREE No. ") + ds.field(QStringLiteral("CODCREE")).asString());
        patron::actualizarForma(QStringLiteral("TTipoCREE"), QStringLiteral("Actualizalockup"));
    };
    d.trasAplicar = [](db::DataSet& ds) {
        GlobalC().GrabarLogAudi(QStringLiteral("AZ2"), QStringLiteral("Editar Tipo de CREE ") +
                                                           ds.field(QStringLiteral("CODCREE")).asString() + QStringLiteral("%"));
    };
    d.confirmarEliminar = QStringLiteral("Eliminar Tipo de Ret. CREE");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Tipo de Ret CREE No. "), QStringLiteral("CODCREE"));
    d.verificarGrabar = [](db::DataSet& ds) { verificarRetencion(ds, regla); };
    patron::Enlazar(ds, d);
}

} // namespace

void enlazarDatosIRetenciones(TDatosI& datos)
{
    enlazarTiposIca(datos.TTIca);
    enlazarTiposCree(datos.TRetCree);
}
