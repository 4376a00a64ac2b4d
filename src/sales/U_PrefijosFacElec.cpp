#include "sales/U_PrefijosFacElec.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QStringList>

namespace sales {

namespace {
std::function<bool(const QString&)>& pfeDialogo()
{
    static std::function<bool(const QString&)> d;
    return d;
}
} // namespace

void InstalarDialogoPrefijosFacElec(std::function<bool(const QString& kardexid)> dialogo)
{
    pfeDialogo() = std::move(dialogo);
}

bool MostrarDialogoPrefijosFacElec(const QString& kardexid)
{
    return pfeDialogo() ? pfeDialogo()(kardexid) : false;
}

QList<QPair<QString, QString>> PrefijosFacElec(const QString& listaUsuario)
{
    QString lista = listaUsuario.trimmed();
    if (lista.startsWith(QLatin1Char(',')))
        lista = lista.mid(1);
    QStringList codigos;
    for (const QString& c : lista.split(QLatin1Char(',')))
        if (!c.trimmed().isEmpty())
            codigos << c.trimmed();
    // The list narrows what is read; it never becomes part of the statement.
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT CODPREFIJO, DESPREFIJO FROM PREFIJO WHERE FACTELECTRONICA = 'S' ORDER BY CODPREFIJO"));
    QList<QPair<QString, QString>> r;
    for (q.open(); !q.eof(); q.next()) {
        const QString codigo = q.field(0).asString().trimmed();
        if (codigos.isEmpty() || codigos.contains(codigo))
            r.append({codigo, q.field(1).asString().trimmed()});
    }
    return r;
}

ResultadoPrefijoFacElec AceptarPrefijoFacElec(const QString& kardexid, const QString& prefijoTexto)
{
    ResultadoPrefijoFacElec r;
    TGlobalC& g = GlobalC();
    db::Database& bd = DatosC().BDActual;
    const QString prefijo = prefijoTexto.trimmed();
    if (prefijo.isEmpty()) {
        dialogs::current().information(QStringLiteral("Debe Ingresar Un Prefijo"));
        r.foco = QStringLiteral("EdPrefijo");
        return r;
    }
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM PREFIJO WHERE FACTELECTRONICA = 'S' AND CODPREFIJO = :P"));
    q.setParam(QStringLiteral("P"), prefijo);
    q.open();
    const bool existe = q.field(0).asInteger() > 0;
    q.close();
    if (!existe) {
        dialogs::current().information(QStringLiteral("Prefijo no existe!!"));
        r.foco = QStringLiteral("EdPrefijo");
        return r;
    }
    r.cerrar = true;
    try {
        db::TransactionGuard tx(bd, g.TD1);
        q.reset();
        q.setSql(QStringLiteral("SELECT NUMERO, SUCID FROM KARDEX WHERE KARDEXID = :K"));
        q.setParam(QStringLiteral("K"), kardexid.toLongLong());
        q.open();
        if (q.eof())
            throw db::Error(QStringLiteral("La factura no existe."));
        const QString numero = q.field(0).asString().trimmed();
        const int sucid = q.field(1).isNull() ? g.SucursalActual : q.field(1).asInteger();
        q.close();
        QString nuevo = numero;
        if (!(g.BanderaCargada(QStringLiteral("GACTCONSECIMP")) && numero.startsWith(QLatin1Char('*')))) {
            nuevo = TGlobalC::SiguienteConsecutivo(bd, sucid, QStringLiteral("FV"), prefijo);
            if (!TGlobalC::GrabarConsecutivo(bd, sucid, QStringLiteral("FV"), prefijo, nuevo))
                throw db::Error(QStringLiteral("El consecutivo del prefijo ") + prefijo +
                                QStringLiteral(" está ocupado por otra estación. Intente de nuevo."));
        }
        bd.execute(QStringLiteral("UPDATE KARDEX SET CODPREFIJO = ?, NUMERO = ? WHERE KARDEXID = ?"),
                   {prefijo, nuevo, kardexid.toLongLong()});
        tx.commit();
        r.movida = true;
    } catch (const db::Error& e) {
        if (e.isDuplicateKey())
            dialogs::current().error(QStringLiteral("Advertencia al Insertar.  Registro ya Existente. Actualizar Consecutivos!!"));
        else
            dialogs::current().error(e.message());
    }
    return r;
}

} // namespace sales
