#include "services/U_GlobalC.h"

#include "services/U_DatosC.h"

#include "db/Error.h"
#include "db/Query.h"

#include <limits>

namespace {

// Trailing run of digits of a document number: where it starts.
int inicioDigitos(const QString& numero)
{
    int i = numero.size();
    while (i > 0 && numero.at(i - 1) >= QLatin1Char('0') && numero.at(i - 1) <= QLatin1Char('9'))
        --i;
    return i;
}

QString conAncho(qint64 valor, int ancho)
{
    return QString::number(valor).rightJustified(ancho, QLatin1Char('0'));
}

QString ajustePorTipo(const QString& modulo, const QString& gconsxtipo, const QString& prefijo)
{
    if (modulo == QLatin1String("CONTABILIDAD") && gconsxtipo == QLatin1String("S"))
        return QStringLiteral("00");
    return prefijo;
}

} // namespace

QString TGlobalC::IncrementarConsecutivo(const QString& numero)
{
    const int inicio = inicioDigitos(numero);
    const QString cabeza = numero.left(inicio);
    const QString digitos = numero.mid(inicio);
    qint64 valor = 0;
    int ancho = 3;
    if (!digitos.isEmpty()) {
        bool ok = false;
        const qlonglong leido = digitos.toLongLong(&ok);
        // A run too long for a 32-bit number starts the series over.
        if (ok && leido <= std::numeric_limits<qint32>::max()) {
            valor = leido;
            ancho = digitos.size();
        }
    }
    return cabeza + conAncho(valor + 1, ancho);
}

QString TGlobalC::DecrementarConsecutivo(const QString& numero)
{
    const int inicio = inicioDigitos(numero);
    const QString digitos = numero.mid(inicio);
    bool ok = false;
    const qlonglong valor = digitos.toLongLong(&ok);
    // No counter (or one too long to read) counts as 0 in three digits: "ABC" gives "ABC000".
    if (digitos.isEmpty() || !ok)
        return numero.left(inicio) + QStringLiteral("000");
    return numero.left(inicio) + conAncho(valor > 0 ? valor - 1 : 0, digitos.size());
}

QString TGlobalC::PrefijoConsecutivo(const QString& prefijo)
{
    QString gconsxtipo = LeerVariableCargada(QStringLiteral("GCONSXTIPO"));
    if (gconsxtipo.isEmpty() && ModuloActivo == QLatin1String("CONTABILIDAD"))
        gconsxtipo = LeerVariable(QStringLiteral("GCONSXTIPO"));
    return ajustePorTipo(ModuloActivo, gconsxtipo.trimmed(), prefijo);
}

QString TGlobalC::LeerConsecutivo(db::Database& bd, int sucid, const QString& codcomp, const QString& prefijo,
                                  bool* existe)
{
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT CONSECUTIVO FROM CONSECUTIVO "
                            "WHERE SUCID = :SUCID AND CODCOMP = :CODCOMP AND CODPREFIJO = :PREFIJO"));
    q.setParam(QStringLiteral("SUCID"), sucid);
    q.setParam(QStringLiteral("CODCOMP"), codcomp);
    q.setParam(QStringLiteral("PREFIJO"), prefijo);
    q.open();
    const bool hay = !q.eof();
    const QString valor = hay ? q.field(0).asString().trimmed() : QString();
    q.close();
    if (existe)
        *existe = hay;
    return valor;
}

QString TGlobalC::SiguienteConsecutivo(db::Database& bd, int sucid, const QString& codcomp, const QString& prefijo)
{
    QString actual = LeerConsecutivo(bd, sucid, codcomp, prefijo);
    if (actual.isEmpty()) {
        try {
            bd.execute(QStringLiteral("INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) "
                                      "VALUES (?, ?, ?, ?)"),
                       {sucid, codcomp, prefijo, QStringLiteral("000")});
        } catch (const db::Error&) {
            // The row exists already (created meanwhile by another workstation, or holding an
            // empty number): the number counts as empty all the same.
        }
        actual.clear();
    }
    return IncrementarConsecutivo(actual);
}

bool TGlobalC::CambiarConsecutivo(db::Database& bd, int sucid, const QString& codcomp, const QString& prefijo,
                                  const QString& anterior, const QString& numero)
{
    db::Query q(&bd);
    // The row moves only from the value this caller read: a number stored meanwhile by another
    // workstation makes the update find nothing, and a row held by another open transaction
    // makes the engine refuse it, so one number never serves two documents.
    q.setSql(QStringLiteral("UPDATE CONSECUTIVO SET CONSECUTIVO = :NUMERO "
                            "WHERE SUCID = :SUCID AND CODCOMP = :CODCOMP AND CODPREFIJO = :PREFIJO "
                            "AND TRIM(COALESCE(CONSECUTIVO, \"\")) = :ANTERIOR"));
    q.setParam(QStringLiteral("NUMERO"), numero);
    q.setParam(QStringLiteral("SUCID"), sucid);
    q.setParam(QStringLiteral("CODCOMP"), codcomp);
    q.setParam(QStringLiteral("PREFIJO"), prefijo);
    q.setParam(QStringLiteral("ANTERIOR"), anterior.trimmed());
    try {
        return q.execute() > 0;
    } catch (const db::Error& e) {
        if (e.isLockConflict())
            return false;
        throw;
    }
}

bool TGlobalC::GrabarConsecutivo(db::Database& bd, int sucid, const QString& codcomp, const QString& prefijo,
                                 const QString& numero)
{
    bool existe = false;
    const QString actual = LeerConsecutivo(bd, sucid, codcomp, prefijo, &existe);
    if (!existe) {
        // A series nobody has asked for yet: the row is created holding its first number; a
        // concurrent creator makes the insert fail, which is a clash like any other.
        if (numero != IncrementarConsecutivo(QString()))
            return false;
        try {
            bd.execute(QStringLiteral("INSERT INTO CONSECUTIVO (SUCID, CODCOMP, CODPREFIJO, CONSECUTIVO) "
                                      "VALUES (?, ?, ?, ?)"),
                       {sucid, codcomp, prefijo, numero});
            return true;
        } catch (const db::Error& e) {
            if (e.isDuplicateKey() || e.isLockConflict())
                return false;
            throw;
        }
    }
    if (IncrementarConsecutivo(actual) != numero)
        return false;
    return CambiarConsecutivo(bd, sucid, codcomp, prefijo, actual, numero);
}

QString TGlobalC::SiguienteConsecutivo(const QString& codcomp, const QString& prefijo)
{
    return SiguienteConsecutivo(DatosC().BDActual, SucursalActual, codcomp, PrefijoConsecutivo(prefijo));
}

bool TGlobalC::GrabarConsecutivo(const QString& codcomp, const QString& prefijo, const QString& numero)
{
    return GrabarConsecutivo(DatosC().BDActual, SucursalActual, codcomp, PrefijoConsecutivo(prefijo), numero);
}
