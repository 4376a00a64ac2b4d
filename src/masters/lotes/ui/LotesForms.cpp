#include "masters/lotes/ui/LotesForms.h"
#include "masters/lotes/ui/U_CombosArt.h"
#include "masters/lotes/ui/U_LotesArt.h"
#include "masters/lotes/ui/U_SerialesArt.h"
#include "masters/lotes/ui/U_TallasColores.h"
#include "masters/lotes/ui/U_VistasExistencia.h"

#include "app/ui/KVR_MaestraCLX.h"
#include "app/ui/U_GlobalM.h"
#include "masters/lotes/U_Existencias.h"
#include "masters/lotes/U_Lotes.h"
#include "masters/lotes/U_PreciosVista.h"
#include "masters/lotes/U_TallasColores.h"
#include "masters/items/U_VistasArticulo.h"
#include "sales/U_DialogosVentas.h"
#include "sales/U_LotesLinea.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMenu>
#include <memory>

namespace masters {

namespace {

// The dialogs of the document lines, once per process; each exists only once its setting asked
// for it at a settings load.
class DialogosLotesQt : public sales::DialogosLotes {
public:
    bool lotes = false;
    bool tallaColor = false;

    SalidaLoteArt LotesArt(const EntradaLoteArt& e) override
    {
        if (!lotes)
            return {};
        if (!lote_)
            lote_ = std::make_unique<TLotesArt>();
        lote_->FormShow(e);
        lote_->exec();
        return lote_->Resultado();
    }

    SalidaSerialesArt SerialesArt(const EntradaSerialesArt& e) override
    {
        if (!lotes)
            return {};
        if (!seriales_)
            seriales_ = std::make_unique<TSerialesArt>();
        seriales_->FormShow(e);
        seriales_->exec();
        return {seriales_->edseriales(), seriales_->aceptado()};
    }

    ResultadoLote Lote(const PedidoLote& p) override
    {
        EntradaLoteArt e;
        e.LineaId = p.lineaId;
        e.TipoLinea = p.origen;
        e.LoteEntrada = p.flag2;
        e.ConSelector = p.flag1;
        e.MatId = p.matid;
        e.BodId = p.bodid;
        e.LoteSugerido = p.loteSugerido;
        e.CodArticulo = p.codigoArticulo;
        e.SoloConsulta = p.soloConsulta;
        e.NumeroSoloLectura = p.soloConsulta;
        e.GrupoDatosHabilitado = p.grupoDatosHabilitado;
        e.Titulo = p.titulo;
        const SalidaLoteArt s = LotesArt(e);
        ResultadoLote r;
        r.numero = s.EdNumero.trimmed();
        // The sales services keep the expiry month first.
        const QDate d = sales::lotes::LeerFecha(s.edFecha);
        r.fecha = d.isValid() ? d.toString(QStringLiteral("MM/dd/yyyy")) : QString();
        return r;
    }

    ResultadoTallaColor TallaColor(const PedidoTallaColor& p) override
    {
        if (!tallaColor || p.codigoArticulo.isEmpty())
            return {};
        const QString matid = GlobalC().ConsultarCampo(p.codigoArticulo, QStringLiteral("MATERIAL"), QStringLiteral("MATID"),
                                                       QStringLiteral("CODIGO"));
        if (matid.isEmpty())
            return {};
        if (!vista_)
            vista_ = std::make_unique<TTallaColorxBod>();
        vista_->setWindowTitle(p.titulo.isEmpty() ? QStringLiteral("Talla/Color por bodega") : p.titulo);
        tallas::BodegaTallaColor = p.bodid;
        vista_->MostrarMAtid(matid);
        tallas::BodegaTallaColor.clear();
        if (p.soloConsulta) {
            vista_->exec();
            return {};
        }
        vista_->exec();
        if (vista_->Elegido.isEmpty())
            return {QStringLiteral("N"), QString()};
        ResultadoTallaColor r;
        r.codigo = vista_->Elegido;
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT FIRST 1 B.CODBARRA FROM DEMATBARRA B JOIN TALLA T ON T.TALLAID = B.TALLAID "
                                "JOIN COLOR C ON C.COLORID = B.COLORID WHERE B.MATID = :M AND T.CODTALLA = :T AND C.CODCOLOR = :C"));
        q.setParam(QStringLiteral("M"), matid.toLongLong());
        q.setParam(QStringLiteral("T"), r.codigo.left(2));
        q.setParam(QStringLiteral("C"), r.codigo.mid(2));
        q.open();
        if (!q.eof())
            r.codBarra = q.field(0).asString().trimmed();
        q.close();
        return r;
    }

    bool CopiarLinea(const QString& lineaId, const QString& nombreArticulo, const QString& unidad) override
    {
        const QString tipo = GlobalC()
                                 .ConsultarCampo(GlobalC().ConsultarCampo(lineaId, QStringLiteral("DEKARDEX"), QStringLiteral("MATID"),
                                                                          QStringLiteral("DEKARDEXID")),
                                                 QStringLiteral("MATERIAL"), QStringLiteral("TIPSERIAL"), QStringLiteral("MATID"))
                                 .trimmed();
        if (tipo == QLatin1String("L")) {
            TcopLotesArt d;
            d.FormShow(lineaId, nombreArticulo);
            return d.exec() == QDialog::Accepted;
        }
        if (tipo == QLatin1String("T")) {
            TCopTallaColor d;
            d.FormShow(lineaId, nombreArticulo, unidad);
            return d.exec() == QDialog::Accepted;
        }
        return false;
    }

    void Seriales(const QString& origen, const QString& lineaId, const QString& modo, const QString& titulo) override
    {
        EntradaSerialesArt e;
        e.TipoLinea = origen;
        e.LineaId = lineaId;
        e.SoloConsulta = modo == QLatin1String("S");
        e.SoloLectura = true;
        e.Titulo = titulo;
        SerialesArt(e);
    }

private:
    std::unique_ptr<TLotesArt> lote_;
    std::unique_ptr<TSerialesArt> seriales_;
    std::unique_ptr<TTallaColorxBod> vista_;
};

std::shared_ptr<DialogosLotesQt> gDialogos;

DialogosLotesQt& dialogos()
{
    if (!gDialogos) {
        gDialogos = std::make_shared<DialogosLotesQt>();
        sales::InstalarDialogosLotes(gDialogos);
    }
    return *gDialogos;
}

void instalarCargaLotes()
{
    if (!hasGlobalC())
        return;
    TGlobalC& g = GlobalC();
    // The load points are shared by every module: what was installed before still runs.
    auto previas = g.LlamadasCarga;
    g.LlamadasCarga = [previas](TGlobalC::LlamadaCarga llamada) {
        if (previas)
            previas(llamada);
        if (llamada == TGlobalC::LlamadaCarga::CrearFormasLotes)
            dialogos().lotes = true;
        else if (llamada == TGlobalC::LlamadaCarga::CrearLoteTallaColor)
            dialogos().tallaColor = true;
    };
}

void quitarCargaLotes()
{
    if (gDialogos && sales::dialogosLotes() == gDialogos.get())
        sales::InstalarDialogosLotes(nullptr);
    gDialogos.reset();
}

} // namespace

void registrarFormasLotes()
{
    app::registrarForma(QStringLiteral("TTallas"), [] { return new TTallas(); });
    app::registrarForma(QStringLiteral("TColoresFac"), [] { return new TColoresFac(); });
    // After the shared services module, which owns the load points.
    services::registrarModuloCompartido(16, QStringLiteral("FormasLotes"), instalarCargaLotes, quitarCargaLotes);
    // The stock and profit views of the item form's own entries.
    VistasArticulo& v = vistasArticulo();
    v.ExistenciaBodegas = [](const QString& matid) {
        existencias::CargarExistenciaBodegas(matid);
        TExisteBodega vista(false);
        vista.Mostrar(matid);
        vista.exec();
    };
    v.TotalesMes = [](const QString& matid) {
        existencias::CargarTotalesMes(matid, QString());
        TTotalesMes vista;
        vista.Mostrar(matid, QString());
        vista.exec();
    };
    v.SaldoDisponible = [](const QString& matid) {
        TSaldoDispArt vista;
        vista.FormShow(matid);
        vista.exec();
    };
    v.PorcentajesUtilidad = [](const QString& matid) {
        TPorUtilArt vista;
        vista.FormShow(matid);
        vista.exec();
    };
}

void instalarAccionesArticulo(app::TfrmMaestra* forma, std::function<QString()> matidActual)
{
    QMenu* menu = forma->popMenu();
    auto accion = [forma, menu, matidActual](const QString& texto, QStringList derechos, std::function<void(const QString&)> hacer,
                                             QKeySequence atajo = QKeySequence()) {
        auto* a = new QAction(texto, forma);
        a->setObjectName(QStringLiteral("acc") + QString(texto).remove(QLatin1Char(' ')).remove(QLatin1Char('(')).remove(QLatin1Char(')')));
        if (!atajo.isEmpty()) {
            a->setShortcut(atajo);
            a->setShortcutContext(Qt::WindowShortcut);
            forma->addAction(a);
        }
        QObject::connect(a, &QAction::triggered, forma, [matidActual, derechos, hacer] {
            const QString matid = matidActual();
            if (matid.isEmpty())
                return;
            for (const QString& d : derechos)
                if (!GlobalC().VerificarPermiso(d))
                    return;
            hacer(matid);
        });
        menu->addAction(a);
    };
    menu->addSeparator();
    accion(QStringLiteral("Existencia por Bodega Remota"), {QStringLiteral("X02")}, [forma](const QString& matid) {
        existencias::CargarExistenciaRemota(matid);
        TExisteBodega v(true, forma);
        v.Mostrar(matid);
        v.exec();
    });
    accion(QStringLiteral("Precios de Venta al Público"), {}, [forma](const QString& matid) {
        TfrmPVP v(forma);
        v.Mostrar(precios::LeerPVP(matid));
        v.exec();
    });
    accion(QStringLiteral("Seriales/Lotes por Bodega"), {}, [forma](const QString& matid) {
        TSerialxBod v(forma);
        v.FormShow(matid);
        v.exec();
    });
    accion(QStringLiteral("Talla/Color por Bodega"), {}, [forma](const QString& matid) {
        TTallaColorxBod v(forma);
        tallas::TallaColorDesdeArticulos = true;
        v.Mostrar(matid);
        v.exec();
        tallas::TallaColorDesdeArticulos = false;
    });
    accion(QStringLiteral("Combos de Articulos"), {QStringLiteral("X11")}, [forma](const QString& matid) {
        TComboArt v(forma);
        v.setWindowFlag(Qt::Dialog);
        v.Abrir(matid);
        v.setWindowModality(Qt::ApplicationModal);
        v.show();
        while (v.isVisible())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
    accion(QStringLiteral("Combo de Inventario"), {QStringLiteral("X12")}, [forma](const QString& matid) {
        TComboArtInv v(forma);
        v.setWindowFlag(Qt::Dialog);
        v.Abrir(matid);
        v.setWindowModality(Qt::ApplicationModal);
        v.show();
        while (v.isVisible())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
}

} // namespace masters
