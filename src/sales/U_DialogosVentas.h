#pragma once

#include <QString>
#include <functional>
#include <memory>

// The dialogs that the sales services open, seen from the services: the forms live in sales/ui (or
// in the module that owns them) and are installed at start-up; tests install scripted ones. While
// none is installed the services answer as an unattended run would.
namespace sales {

// The supervisor's sign-in: user name and password typed on the spot.
class DialogoSupervisor {
public:
    virtual ~DialogoSupervisor() = default;
    // Shows the dialog with that caption and group text, its user field empty. On "Aceptar" it calls
    // `verificar` with what was typed: an empty answer closes the dialog, any other is shown as a
    // warning and the dialog stays open. Returns the accepted user name, or "" when left without one.
    virtual QString Firmar(const QString& titulo, const QString& grupo,
                           const std::function<QString(const QString& usuario, const QString& clave)>& verificar) = 0;
};

// The batch, serial and size-colour forms of the item masters and inventory documents.
class DialogosLotes {
public:
    virtual ~DialogosLotes() = default;

    struct PedidoLote {
        QString matid, bodid, flag1, flag2, origen, lineaId, serialesLinea, fecVenceLinea, loteSugerido, codigoArticulo;
        QString titulo;
        bool grupoDatosHabilitado = true;
        bool soloConsulta = false;
    };
    struct ResultadoLote {
        QString numero;   // EdNumero
        QString fecha;    // edFecha as "MM/DD/YYYY"; empty when left blank
    };
    // TLotesArt
    virtual ResultadoLote Lote(const PedidoLote& pedido) = 0;

    struct PedidoTallaColor {
        QString lineaId, origen, bodid, tallaColorLinea, codigoArticulo, titulo;
        bool soloConsulta = false;
    };
    struct ResultadoTallaColor {
        QString codigo;     // size code followed by colour code; "N" when left without a choice
        QString codBarra;
    };
    // TLoteTallaColor
    virtual ResultadoTallaColor TallaColor(const PedidoTallaColor& pedido) = 0;

    // TSerialesArt, read-only while shown
    virtual void Seriales(const QString& origen, const QString& lineaId, const QString& modo, const QString& titulo) = 0;

    // The whole contract of the line lot dialog TLotesArt, as the line save rules drive it: the
    // caller sets the inputs and the caption, shows it and reads the edits back. Closing it without
    // "Aceptar" is no cancel: the edits are read as they are (empty prices come back as "0.00").
    struct EntradaLoteArt {
        QString LineaId;         // "" for a line not saved yet
        QString TipoLinea;       // "K" a DEKARDEX line, "F" a physical count line, other: a transfer line
        QString LoteEntrada;     // "S": number, expiry and, with lot prices, the three prices
        QString LoteSugerido;    // preset number
        QString MatId, BodId;    // the lots listed by the picker
        QString ConSelector;     // "S": the lot picker is offered
        QString CodArticulo;     // for the suggested price
        bool SoloConsulta = false;
        bool GrupoDatosHabilitado = true;  // gdatos
        bool NumeroSoloLectura = false;
        QString Titulo;          // "Lote de Artículo " + item code
    };
    struct SalidaLoteArt {
        QString EdNumero;
        QString edFecha;         // "dd/mm/yyyy", or the blank mask FechaVacia()
        QString EdPreciovta, Edpreciomayor, EdDescuento;  // as typed: may hold "," thousands separators
    };
    static QString FechaVacia() { return QStringLiteral("  /  /    "); }
    // Without the dialog (lots off) the answer is empty: the caller refuses the lot item itself.
    virtual SalidaLoteArt LotesArt(const EntradaLoteArt&) { return {}; }

    // The serial dialog TSerialesArt: the serials of one line as the text "S1,S2,..." (with phone
    // lines an entry is serial;phone). The caller removes line breaks and checks the count.
    struct EntradaSerialesArt {
        QString LineaId;
        QString TipoLinea;           // "K" DEKARDEXSELF, "F" DEFISICO, other DETRASLASELF
        bool DesdeExistencia = false;  // serials must come from the stock of MatId in BodId
        QString MatId, BodId;
        bool SoloConsulta = false;
        bool SoloLectura = false;    // edseriales read-only: the whole dialog only shows
        QString Titulo;              // "Seriales Artículo " + item code
    };
    struct SalidaSerialesArt {
        QString edseriales;
        bool aceptado = false;
    };
    virtual SalidaSerialesArt SerialesArt(const EntradaSerialesArt&) { return {}; }

    // The line menu entry "Copiar como Talla y Color..." of an unposted document: splits the line
    // over sizes and colours (TCopTallaColor) or, for a lot item, over lots (TcopLotesArt). True
    // when lines were added (the caller then refreshes its header and lines).
    virtual bool CopiarLinea(const QString& lineaId, const QString& nombreArticulo, const QString& unidad)
    {
        Q_UNUSED(lineaId);
        Q_UNUSED(nombreArticulo);
        Q_UNUSED(unidad);
        return false;
    }
};

// Installed by the forms (sales::registrarFormas) and by tests; null leaves the services without them.
using FabricaSupervisor = std::function<std::unique_ptr<DialogoSupervisor>()>;
void InstalarDialogoSupervisor(FabricaSupervisor fabrica);
std::unique_ptr<DialogoSupervisor> CrearDialogoSupervisor();

void InstalarDialogosLotes(std::shared_ptr<DialogosLotes> dialogos);
DialogosLotes* dialogosLotes();

} // namespace sales
