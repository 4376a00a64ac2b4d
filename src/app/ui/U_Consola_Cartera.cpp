#include "app/ui/U_Consola.h"

#include "app/ui/U_ActBaseCR.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <memory>
#include <vector>

// The receivables console's repairs of the bases of receivable documents.
namespace app {

namespace {

QString errorCarteraConsola(const std::exception& e)
{
    if (const auto* error = dynamic_cast<const db::Error*>(&e))
        return error->message();
    return QString::fromLocal8Bit(e.what());
}

// "ACTBASEPP": the prompt-payment base of the open documents' lines from their sales document,
// then the base of every sales return taken off the lines of the document it names. Grouped
// statements in one transaction.
void actualizarBasePrecioPronto()
{
    dialogs::Dialogs& d = dialogs::current();
    db::Database& bd = DatosC().BDActual;
    const QString base = QStringLiteral(
        "(SELECT FIRST 1 K.VRBASE FROM KARDEX K WHERE K.CODPREFIJO = D.CODPREFIJO AND K.NUMERO = D.NUMERO "
        "AND K.CODCOMP = IIF(D.CODCOMP IN ('NC', 'DV'), 'DV', D.CODCOMP) ORDER BY K.KARDEXID)");
    auto progreso = d.progress(QStringLiteral("Ejecutar Comando"), 2);
    progreso->setMessage(QStringLiteral("Actualizando Base de Pronto pago ..."));
    progreso->setItem(QString());
    progreso->setPosition(0);
    db::TransactionGuard tx(bd, GlobalC().TD2);
    try {
        bd.execute(QStringLiteral("UPDATE DEDOCUM DD SET VRBASE = (SELECT %1 FROM DOCUMENTO D WHERE D.DOCUID = DD.DOCUID) "
                                  "WHERE EXISTS (SELECT 1 FROM DOCUMENTO D WHERE D.DOCUID = DD.DOCUID AND D.SALDO <> 0 "
                                  "AND COALESCE(D.CODCOMP, '') <> 'DE' AND %1 > 0)")
                       .arg(base));
        progreso->step();
        progreso->setMessage(QStringLiteral("Actualizando Base de Devoluciones ..."));
        bd.execute(QStringLiteral(
            "UPDATE DEDOCUM DD SET VRBASE = COALESCE(DD.VRBASE, 0) - (SELECT SUM(COALESCE(K.VRBASE, 0)) FROM KARDEX K "
            "WHERE K.CODCOMP = 'DV' AND K.DOCUID = DD.DOCUID) "
            "WHERE EXISTS (SELECT 1 FROM KARDEX K WHERE K.CODCOMP = 'DV' AND K.DOCUID = DD.DOCUID)"));
        progreso->step();
        tx.commit();
        progreso->finish();
        d.information(QStringLiteral("Bases de pronto pago actualizada con Exito"));
    } catch (const std::exception& e) {
        if (tx.active())
            tx.rollback();
        progreso->finish();
        d.error(errorCarteraConsola(e));
    }
}

struct DocumentoBaseCR {
    long long docuid = 0;
    QDate fecha;
    QString prefijo, numero;
    double neto = 0, base = 0, inicial = 0;
};

QString llaveBaseCR(const QString& prefijo, const QString& numero)
{
    return prefijo.trimmed() + QLatin1Char('\x1f') + numero.trimmed();
}

// A value of the "FV" document of that prefix and number in the previous-year company.
std::optional<double> anteriorBaseCR(const QString& tabla, const QString& columna, const DocumentoBaseCR& doc)
{
    db::Query q(&DatosC().BDAnterior);
    q.setSql(QStringLiteral("SELECT FIRST 1 %1 FROM %2 WHERE CODCOMP = 'FV' AND CODPREFIJO = :PREFIJO AND NUMERO = :NUMERO")
                 .arg(columna, tabla));
    q.setParam(QStringLiteral("PREFIJO"), doc.prefijo);
    q.setParam(QStringLiteral("NUMERO"), doc.numero);
    q.open();
    std::optional<double> r;
    if (!q.eof())
        r = q.field(0).asFloat();
    q.close();
    return r;
}

void desconectarAnteriorCR()
{
    try {
        DatosC().BDAnterior.close();
    } catch (const std::exception&) {
    }
}

// "ACTBASECR": base and initial value of the receivable documents of sales invoices, from the
// credit invoice of this company or, for the earlier ones, of the previous-year company.
void actualizarBaseCredito()
{
    TGlobalC& g = GlobalC();
    dialogs::Dialogs& d = dialogs::current();
    g.HayAdvertencias = false;
    if (!g.AbrirArchivoAdvertencias())
        return;
    db::Database& bd = DatosC().BDActual;
    std::vector<DocumentoBaseCR> documentos;
    QHash<QString, double> creditos;
    {
        db::Query q(&bd);
        q.setSql(QStringLiteral("SELECT DOCUID, FECHA, CODPREFIJO, NUMERO, NETO FROM DOCUMENTO WHERE CODCOMP = 'FV' ORDER BY FECHA"));
        for (q.open(); !q.eof(); q.next())
            documentos.push_back({q.field(0).asInteger(), q.field(1).asDateTime().date(), q.field(2).asString().trimmed(),
                                  q.field(3).asString().trimmed(), q.field(4).asFloat()});
        q.close();
        q.setSql(QStringLiteral("SELECT CODPREFIJO, NUMERO, VRBASE FROM KARDEX WHERE CODCOMP = 'FV' "
                                "AND FORMAPAGO IN ('CR', 'MU') AND FPCREDITO > 0 ORDER BY FECHA"));
        for (q.open(); !q.eof(); q.next()) {
            const QString llave = llaveBaseCR(q.field(0).asString(), q.field(1).asString());
            if (!creditos.contains(llave))
                creditos.insert(llave, q.field(2).asFloat());
        }
        q.close();
    }
    EmpresaAnteriorConectada() = false;
    if (!documentos.empty() && documentos.front().fecha.isValid() && documentos.front().fecha.year() < g.AnoFiscal) {
        static QPointer<TactbaseCR> dialogo;
        if (!dialogo)
            dialogo = new TactbaseCR;
        dialogo->exec();
        if (!EmpresaAnteriorConectada()) {
            g.CerrarArchivoTexto();
            return;
        }
    }
    const bool anterior = EmpresaAnteriorConectada();
    auto progreso = d.progress(QStringLiteral("Ejecutar Comando"), int(documentos.size()));
    progreso->setMessage(QStringLiteral("Actualizando VRBase de Documentos a Crédito ..."));
    progreso->setItem(QString());
    progreso->setPosition(0);
    try {
        for (DocumentoBaseCR& doc : documentos) {
            const auto credito = creditos.constFind(llaveBaseCR(doc.prefijo, doc.numero));
            const QString nombre = doc.prefijo + doc.numero;
            if (credito != creditos.constEnd()) {
                doc.base = *credito;
                doc.inicial = doc.neto;
            } else if (anterior) {
                const std::optional<double> base = anteriorBaseCR(QStringLiteral("KARDEX"), QStringLiteral("VRBASE"), doc);
                if (!base)
                    g.EscribirAdvertencia(QStringLiteral("Al Documento crédito No. FV ") + nombre
                                          + QStringLiteral(": no se pudo actualizar VRBASE, no existe en la Empresa del año anterior."));
                doc.base = base.value_or(0);
                doc.inicial = anteriorBaseCR(QStringLiteral("DOCUMENTO"), QStringLiteral("NETO"), doc).value_or(0);
            } else {
                g.EscribirAdvertencia(QStringLiteral("Documento crédito No. FV ") + nombre
                                      + QStringLiteral(": no existe en el módulo Facturación."));
                doc.base = 0;
                doc.inicial = doc.neto;  // no previous-year company to read it from: its own net
            }
        }
        db::TransactionGuard tx(bd, g.TD2);
        db::Query u(&bd);
        u.setSql(QStringLiteral("UPDATE DOCUMENTO SET VRBASE = :BASE, VRINICIAL = :INICIAL WHERE DOCUID = :DOCUID"));
        for (const DocumentoBaseCR& doc : documentos) {
            u.setParam(QStringLiteral("BASE"), doc.base);
            u.setParam(QStringLiteral("INICIAL"), doc.inicial);
            u.setParam(QStringLiteral("DOCUID"), doc.docuid);
            u.execute();
            progreso->step();
        }
        tx.commit();
    } catch (const std::exception& e) {
        progreso->finish();
        g.CerrarArchivoTexto();
        desconectarAnteriorCR();
        d.error(errorCarteraConsola(e));
        return;
    }
    progreso->finish();
    if (g.HayAdvertencias) {
        d.warning(QStringLiteral("Se produjeron Advertencias al Actualizar Vrbase en Documentos Crédito."));
        g.MostrarAdvertencias();
    } else {
        d.information(QStringLiteral("VrBase de Documentos crédito actualizada con Exito"));
        g.CerrarArchivoTexto();
    }
    desconectarAnteriorCR();
}

} // namespace

void registrarComandosCartera()
{
    if (!comandoRegistrado(Consola::Cartera, QStringLiteral("ACTBASEPP")))
        registrarComando(Consola::Cartera, QStringLiteral("ACTBASEPP"), [](const QString&) { actualizarBasePrecioPronto(); });
    if (!comandoRegistrado(Consola::Cartera, QStringLiteral("ACTBASECR")))
        registrarComando(Consola::Cartera, QStringLiteral("ACTBASECR"), [](const QString&) { actualizarBaseCredito(); });
}

} // namespace app
