#include "sales/U_DatosF_SerialesLinea.h"

#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Patrones.h"
#include "sales/U_DialogosVentas.h"
#include "sales/U_GlobalI_TallaColor.h"

#include "sales/U_DatosFAux.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDate>
#include <QDateTime>

namespace docf {

namespace {

bool banderaIdentidad(const char* clave)
{
    return GlobalC().LeerVariable(QString::fromLatin1(clave)).trimmed() == QLatin1String("S");
}

double numeroTecleado(QString texto)
{
    return texto.remove(QLatin1Char(',')).trimmed().toDouble();
}

} // namespace

QString LimpiarSeriales(const QString& seriales)
{
    QString s = seriales;
    s.remove(QLatin1Char('\r'));
    s.remove(QLatin1Char('\n'));
    return s;
}

QString VerificarSeriales(const QString& seriales, double cantidad, bool libres)
{
    int cuenta = 0, largos = 0;
    for (const QString& s : seriales.split(QLatin1Char(','))) {
        if (s.isEmpty())
            continue;
        ++cuenta;
        if (s.size() > 40)
            ++largos;
    }
    const double absoluta = cantidad < 0 ? -cantidad : cantidad;
    if (!libres && double(cuenta) != absoluta)
        return QStringLiteral("La Cantidad de Seriales (") + QString::number(cuenta) +
               QStringLiteral(") no es la misma Cantidad del Artículo (") + QString::number(cantidad, 'g', 15) +
               QStringLiteral(")");
    if (largos > 0)
        return QStringLiteral("La longitud de los seriales no debe ser mayor a 40 caracteres.\r\n\r\nHay ") +
               QString::number(largos) + QStringLiteral(" Serial(es) mayor(es) a 40 caracteres");
    return QString();
}

bool LeerIdentidadLinea(const PedidoIdentidad& p, IdentidadLinea& id)
{
    TGlobalC& g = GlobalC();
    const QString tipo =
        g.ConsultarCampo(p.matid, QStringLiteral("MATERIAL"), QStringLiteral("TIPSERIAL"), QStringLiteral("MATID")).trimmed();
    const bool porLotes = banderaIdentidad("GPRECIOSLOTE");
    sales::DialogosLotes* dlg = sales::dialogosLotes();
    auto rechazar = [&](const char* control, const QString& mensaje) {
        dialogs::current().warning(mensaje);
        patron::enfocar(p.forma, QString::fromLatin1(control));
        return false;
    };
    if (tipo == QLatin1String("S") && porLotes) {
        sales::DialogosLotes::EntradaSerialesArt e;
        e.LineaId = p.lineaId;
        e.TipoLinea = p.origen;
        e.DesdeExistencia = p.sale;
        e.MatId = p.matid;
        e.BodId = p.bodid;
        e.Titulo = QStringLiteral("Seriales Artículo ") + p.codigo;
        const QString seriales = LimpiarSeriales(dlg ? dlg->SerialesArt(e).edseriales : QString());
        if (p.exigirCantidad || p.serialesLibres) {
            const QString error = VerificarSeriales(seriales, p.cantidad, p.serialesLibres);
            if (!error.isEmpty())
                return rechazar("DBCantidad", error);
        }
        id.texto = seriales.trimmed();
    } else if (tipo == QLatin1String("L")) {
        if (!dlg)
            return rechazar("EdArticulo",
                            QStringLiteral("El Artículo maneja Lote!!! por favor verificar el Administrador del sistema."));
        sales::DialogosLotes::EntradaLoteArt e;
        e.LineaId = p.lineaId;
        e.TipoLinea = p.origen;
        e.LoteEntrada = p.entra ? QStringLiteral("S") : QStringLiteral("N");
        e.MatId = p.matid;
        e.BodId = p.bodid;
        e.ConSelector = QStringLiteral("S");
        e.CodArticulo = p.codigo.trimmed();
        e.Titulo = QStringLiteral("Lote de Artículo ") + p.codigo;
        const sales::DialogosLotes::SalidaLoteArt s = dlg->LotesArt(e);
        const QString lote = s.EdNumero.trimmed();
        if (lote.isEmpty() || lote == QLatin1String("/  /"))
            return rechazar("EdArticulo", QStringLiteral("Debe asignar el Número del Lote del Artículo"));
        id.texto = lote;
        if (p.entra && s.edFecha != sales::DialogosLotes::FechaVacia() && !s.edFecha.trimmed().isEmpty()) {
            const QDate f = QDate::fromString(s.edFecha.trimmed(), QStringLiteral("dd/MM/yyyy"));
            if (f.isValid())
                id.fecVence = f.toString(QStringLiteral("dd/MM/yyyy"));
        }
        if (p.entra && banderaIdentidad("GPRECIOSXLOTES")) {
            id.preciosLote = true;
            id.precioVtaLote = numeroTecleado(s.EdPreciovta);
            id.descuentoLote = numeroTecleado(s.EdDescuento);
            id.precioMayLote = numeroTecleado(s.Edpreciomayor);
            if (hasDatosF()) {
                DatosF().PrecioVtaLote = QString::number(id.precioVtaLote, 'f', 2);
                DatosF().DescuentoLote = QString::number(id.descuentoLote, 'f', 2);
                DatosF().PrecioMayLote = QString::number(id.precioMayLote, 'f', 2);
            }
        }
    } else if (tipo == QLatin1String("T") && porLotes && banderaIdentidad("GLOTETALLACOLOR")) {
        QString codigo = hasDatosF() ? DatosF().TallaColorBarra.trimmed() : QString();
        QString barra;
        if (codigo.isEmpty()) {
            if (!dlg) {
                patron::enfocar(p.forma, QStringLiteral("EdArticulo"));
                return false;
            }
            sales::DialogosLotes::PedidoTallaColor e;
            e.lineaId = p.lineaId;
            e.origen = p.origen;
            e.bodid = p.bodid;
            e.codigoArticulo = p.codigo;
            e.titulo = QStringLiteral("Lote de Artículo ") + p.codigo;
            const sales::DialogosLotes::ResultadoTallaColor r = dlg->TallaColor(e);
            if (r.codigo == QLatin1String("N") || r.codigo.trimmed().isEmpty()) {
                patron::enfocar(p.forma, QStringLiteral("EdArticulo"));
                return false;
            }
            codigo = r.codigo;
            barra = r.codBarra;
        }
        if (!globali::CrearCodBarraTallaColor(codigo, barra, p.matid))
            return false;
        id.tallaColor = codigo;
        id.texto = codigo;
    }
    return true;
}

void GrabarIdentidadLinea(const QString& dekardexid, const IdentidadLinea& id, bool entra,
                          const QString& sufijoAuditoria)
{
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const long long linea = dekardexid.trimmed().toLongLong();
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT SERIALES FROM DEKARDEXSELF WHERE DEKARDEXID = :D"));
    q.setParam(QStringLiteral("D"), linea);
    q.open();
    const bool existe = !q.eof();
    const QString anterior = existe ? q.field(0).asString() : QString();
    q.close();
    if (!existe && id.texto.isEmpty())
        return;
    QStringList asignaciones = {QStringLiteral("SERIALES = :S")};
    if (entra)
        asignaciones << QStringLiteral("FECVENLOTE = :F");
    if (entra && id.preciosLote)
        asignaciones << QStringLiteral("PRECIOVTALOTE = :PV") << QStringLiteral("DESCUENTOLOTE = :DL")
                     << QStringLiteral("PRECIOMAYLOTE = :PM");
    db::Query w(&bd);
    if (existe) {
        w.setSql(QStringLiteral("UPDATE DEKARDEXSELF SET ") + asignaciones.join(QStringLiteral(", ")) +
                 QStringLiteral(" WHERE DEKARDEXID = :D"));
    } else {
        QStringList columnas = {QStringLiteral("DEKARDEXID"), QStringLiteral("SERIALES")};
        QStringList marcas = {QStringLiteral(":D"), QStringLiteral(":S")};
        if (entra) {
            columnas << QStringLiteral("FECVENLOTE");
            marcas << QStringLiteral(":F");
        }
        if (entra && id.preciosLote) {
            columnas << QStringLiteral("PRECIOVTALOTE") << QStringLiteral("DESCUENTOLOTE") << QStringLiteral("PRECIOMAYLOTE");
            marcas << QStringLiteral(":PV") << QStringLiteral(":DL") << QStringLiteral(":PM");
        }
        w.setSql(QStringLiteral("INSERT INTO DEKARDEXSELF (") + columnas.join(QStringLiteral(", ")) +
                 QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"));
    }
    w.setParam(QStringLiteral("D"), linea);
    // The whole list in one bound value: it is never cut into pieces.
    w.setParam(QStringLiteral("S"), id.texto);
    if (entra) {
        const QDate f = QDate::fromString(id.fecVence, QStringLiteral("dd/MM/yyyy"));
        w.setParam(QStringLiteral("F"), f.isValid() ? QVariant(QDateTime(f, QTime(0, 0))) : QVariant());
    }
    if (entra && id.preciosLote) {
        w.setParam(QStringLiteral("PV"), TDatosFAux::Redondear(2, id.precioVtaLote));
        w.setParam(QStringLiteral("DL"), TDatosFAux::Redondear(2, id.descuentoLote));
        w.setParam(QStringLiteral("PM"), TDatosFAux::Redondear(2, id.precioMayLote));
    }
    w.execute();
    if (existe && !id.texto.trimmed().isEmpty())
        g.GrabarLogAudi(QStringLiteral("Editar Lote/Serial ") + anterior + QStringLiteral(" a Lote/Serial ") + id.texto +
                        sufijoAuditoria);
    else if (!existe)
        g.GrabarLogAudi(QStringLiteral("Insertar Lote/Serial ") + id.texto + sufijoAuditoria);
}

void GrabarIdentidadTraslado(const QString& detraslaid, const QString& texto, const QString& sufijoAuditoria)
{
    db::Database& bd = DatosC().BDActual;
    const long long linea = detraslaid.trimmed().toLongLong();
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT SERIALES FROM DETRASLASELF WHERE DETRASLAID = :D"));
    q.setParam(QStringLiteral("D"), linea);
    q.open();
    const bool existe = !q.eof();
    const QString anterior = existe ? q.field(0).asString() : QString();
    q.close();
    if (!existe && texto.isEmpty())
        return;
    db::Query w(&bd);
    w.setSql(existe ? QStringLiteral("UPDATE DETRASLASELF SET SERIALES = :S WHERE DETRASLAID = :D")
                    : QStringLiteral("INSERT INTO DETRASLASELF (DETRASLAID, SERIALES) VALUES (:D, :S)"));
    w.setParam(QStringLiteral("D"), linea);
    w.setParam(QStringLiteral("S"), texto);  // the whole list in one bound value
    w.execute();
    if (existe && !anterior.trimmed().isEmpty())
        GlobalC().GrabarLogAudi(QStringLiteral("Editar Lote/Serial ") + anterior + QStringLiteral(" a Lote/Serial ") + texto +
                                sufijoAuditoria);
    else if (!existe)
        GlobalC().GrabarLogAudi(QStringLiteral("Insertar Lote/Serial ") + texto + sufijoAuditoria);
}

} // namespace docf
