// The script functions that are bridges to routines of the shared module: posting, reversal and annulment
// of documents, numbering, voucher summaries, invoice printing, separated fields and the audit note.
#include "services/U_GlobalC_Eventos.h"

#include "db/Query.h"

namespace {

using script::Value;

// The id of the document of that kind, prefix and number; empty when there is none.
QString idPorNumero(const char* tabla, const char* llave, const QString& codcomp, const QString& prefijo, const QString& numero)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT %1 FROM %2 WHERE CODCOMP = :CODCOMP AND CODPREFIJO = :CODPREFIJO AND NUMERO = :NUMERO")
                 .arg(QLatin1String(llave), QLatin1String(tabla)));
    q.setParam(QStringLiteral("CODCOMP"), codcomp);
    q.setParam(QStringLiteral("CODPREFIJO"), prefijo);
    q.setParam(QStringLiteral("NUMERO"), numero);
    q.open();
    return q.eof() ? QString() : q.field(0).asString();
}

Value ejecutar(TGlobalC& g, const QString& n, std::vector<Value>& a)
{
    auto s = [&](size_t i) { return a[i].toString(); };
    auto b = [&](size_t i) { return a[i].toBool(); };
    if (n == QLatin1String("KVR_GE_ASENTARDOCUMENTO")) return Value(g.AsentarDocumentoKardex(s(0), a.size() > 1 ? b(1) : true));
    if (n == QLatin1String("KVR_GE_ASENTARDOCUMENTO2"))
        return Value(g.AsentarDocumentoKardex(idPorNumero("KARDEX", "KARDEXID", s(0), s(1), s(2)), b(3)));
    if (n == QLatin1String("KVR_GE_ANULARDOCUMENTO")) return Value(g.AnularDocumentoKardex(s(0)));
    if (n == QLatin1String("KVR_GE_ASENTARMOVI")) return Value(g.AsentarComprobante(s(0), b(1), true));
    if (n == QLatin1String("KVR_GE_ASENTARMOVI2"))
        return Value(g.AsentarComprobante(idPorNumero("MOVI", "MOVID", s(0), s(1), s(2)), b(3), true));
    if (n == QLatin1String("KVR_GE_ASENTARDOCUMENTOCAR")) return Value(g.AsentarRecibo(s(0), b(1)));
    if (n == QLatin1String("KVR_GE_ASENTARDOCCAR")) return Value(g.AsentarDocumentoCartera(s(0), b(1)));
    if (n == QLatin1String("KVR_GE_ASENTARDOCUTESORERIA")) return Value(g.AsentarDocumentoTesoreria(s(0), b(1)));
    if (n == QLatin1String("KVR_GE_CONSEC")) return Value(g.SiguienteConsecutivo(s(0), s(1)));
    if (n == QLatin1String("KVR_GE_CONSECUTIVO")) return Value(TGlobalC::IncrementarConsecutivo(s(0)));
    if (n == QLatin1String("KVR_GE_COMPRES")) {
        g.ResumirComprobante(s(0), s(1), QStringLiteral("1"), s(2));
        g.ResumirComprobante(s(0), s(1), QStringLiteral("2"), s(2));
        return Value();
    }
    if (n == QLatin1String("KVR_GE_IMPRIMIRFACT")) {
        g.ImprimirFacturaKardex(s(0));
        return Value();
    }
    if (n == QLatin1String("KVR_GE_CAMPOPLANO")) {
        const QString sep = s(2);
        return Value(g.CampoSeparado(s(0), static_cast<int>(a[1].toInt()), sep.isEmpty() ? QChar() : sep[0]));
    }
    // column vretorna of the row of vtabla whose vcampo equals valor (bound), "" when none
    if (n == QLatin1String("KVR_BD_LOCKUP")) return Value(g.ConsultarCampo(s(0), s(1), s(3), s(2)));
    if (n == QLatin1String("KVR_GE_NITEMP")) return Value(g.NitEmpresa);
    if (n == QLatin1String("KVR_GE_GSUCURSAL")) return Value(g.SucursalActual);
    if (n == QLatin1String("KVR_GE_ADDLOG")) {
        g.GrabarLogAudi(QStringLiteral("PER: ") + s(0));
        return Value();
    }
    if (n == QLatin1String("KVR_GE_IMPRIMIRFACTMOS")) {
        g.ImprimirFacturaPOS(s(0));
        return Value();
    }
    return Value();
}

} // namespace

void RegistrarFuncionesModulo(TGlobalC& g, script::Interpreter& in)
{
    auto h = [&g](const QString& nombre, std::vector<Value>& args) { return ejecutar(g, nombre, args); };
    static const char* const declaraciones[] = {
        "function KVR_GE_Consecutivo(vconse: String): String",
        "function KVR_GE_Consec(vcodcomp, vcodpref: String): String",
        "function KVR_GE_asentarDocumento(vdocid: String): Boolean",
        "function KVR_GE_asentarDocumento(vdocid: String; vmodo: Boolean): Boolean; overload",
        "function KVR_GE_AnularDocumento(vdocid: String): Boolean",
        "function KVR_GE_asentarMovi(vdocid: String; vmodo: Boolean): Boolean",
        "function KVR_GE_ASENTARMOVI2(vcodcomp, vcodprefijo, vnumero: String; vmodo: Boolean): Boolean",
        "function KVR_GE_ASENTARDOCUMENTO2(vcodcomp, vcodprefijo, vnumero: String; vmodo: Boolean): Boolean",
        "procedure KVR_GE_ImprimirFact(vkardexid: string)",
        "procedure KVR_GE_ImprimirFactMos(vkardexid: string)",
        "function KVR_GE_asentarDocumentoCar(vdocid: String; vmodo: Boolean): Boolean",
        "function KVR_GE_asentarDocCar(vdocid: String; vmodo: Boolean): Boolean",
        "function KVR_GE_asentarDocuTesoreria(vdocid: String; vmodo: Boolean): Boolean",
        "procedure KVR_GE_COMPRES(movid, prefijo, numero: String)",
        "function KVR_GE_CampoPlano(cadena: string; numcampo: integer; separador: string): string",
        "procedure KVR_GE_AddLog(vlog: String)",
        "function KVR_GE_NITEMP(): String",
        "function KVR_BD_Lockup(valor, vtabla, vcampo, vretorna: String): String",
        "function KVR_GE_GSUCURSAL(): string",
    };
    for (const char* d : declaraciones)
        in.addFunction(QLatin1String(d), h);
}
