#include "receivables/U_DatosCar.h"

#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

namespace {

[[noreturn]] void rechazarGrupoCon(const char* control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(TDatosCar::FormaGrupoCon, QLatin1String(control));
    throw db::Abort();
}

void verificarGrupoCon(db::DataSet& ds)
{
    const QString codigo = ds.field(QStringLiteral("CODIGO")).asString().trimmed();
    if (codigo.isEmpty())
        rechazarGrupoCon("EdCampo1", QStringLiteral("El Código es un dato obligatorio"));
    if (ds.field(QStringLiteral("DESCRIP")).asString().trimmed().isEmpty())
        rechazarGrupoCon("DBDescrip", QStringLiteral("La descripción es un dato obligatorio"));
    if (ds.state() == db::DataSetState::Insert) {
        if (!GlobalC().ConsultarCampo(codigo, QStringLiteral("GRUPOCONCEPTO"), QStringLiteral("GRUPOCONCEPTOID"),
                                      QStringLiteral("CODIGO")).isEmpty()) {
            dialogs::current().warning(QStringLiteral("El codigo ya Existe"));
            throw db::Abort();
        }
    } else {
        GlobalC().GrabarLogAudi(QStringLiteral("Se edito el Grupo de conceptos ") + codigo);
    }
}

} // namespace

void cartera::EnlazarGrupoCon(TDatosCar& d)
{
    patron::Descriptor desc;
    desc.forma = TDatosCar::FormaGrupoCon;
    desc.controlCodigo = QStringLiteral("EdCampo1");
    desc.camposLlave = 1;
    desc.auditoriaInsertar = patron::texto(QStringLiteral("Insertar Grupo de conceptos "), QStringLiteral("CODIGO"));
    desc.trasGrabar = patron::TrasGrabar::AvisoSinAbortar;
    desc.avisoConflicto = QStringLiteral("Posiblemente otro usuario está editando este registro. Si no es así pulse "
                                         "el botón refrescar antes de editarlo");
    desc.auditoriaEditar = patron::texto(QStringLiteral("Se edito el Grupo de conceptos con Codigo. "), QStringLiteral("CODIGO"));
    desc.confirmarEliminar = QStringLiteral("Esta seguro de eliminar el Grupo de Conceptos");
    desc.siPreseleccionado = true;
    desc.controlFocoNo = QStringLiteral("EdCampo1");
    desc.auditoriaEliminar = patron::texto(QStringLiteral("Se elimino el Grupo de Conceptos "), QStringLiteral("CODIGO"), true);
    desc.trasEliminar = patron::TrasEliminar::Silencioso;
    desc.trasEliminarSiempre = [](db::DataSet&) { DatosCar().ConsxDefGrupoCon(); };
    desc.verificarGrabar = verificarGrupoCon;
    patron::Enlazar(d.TGrupoCon, desc);
}
