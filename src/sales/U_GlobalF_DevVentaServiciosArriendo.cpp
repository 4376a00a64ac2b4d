#include "sales/U_GlobalF_DevVentaServicios.h"

#include "sales/U_GlobalF.h"
#include "sales/U_GlobalF_AsentarDocs.h"
#include "sales/U_GlobalF_Asentar.h"
#include "sales/U_GlobalF_CompVenta.h"
#include "sales/U_DatosF_Patrones.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"

#include <QDateTime>

#include <cmath>
#include <functional>

// The owners' payables notes ("DV", payables side) of a returned lease invoice: each owner gives
// back a share of the rent, VAT, deposit, insurance and withholdings when the tenant returns, and
// the owner billed gives back the commission when the return is his. Posted by the payables
// engine inside the return's transaction.

using sales::asentardocs::valor;
using sales::asentardocs::valorVacio;
using sales::asiento::centavos;
using sales::compventa::Fila;
using sales::compventa::leer;
using sales::compventa::num;
using sales::compventa::txt;

namespace {

QString arrAjuste(const char* clave)
{
    return TGlobalF::Ajuste(QLatin1String(clave)).trimmed();
}

// Messages of these services have no dialog of their own: the warnings window or file.
void arrAviso(const QString& texto)
{
    TGlobalC& g = GlobalC();
    if (g.ModoDesatendido) {
        g.MensajesDesatendido += texto;
        g.HayAdvertencias = true;
    } else {
        g.EscribirAdvertencia(texto);
    }
}

// The hooks carry no user at the screen: like the services' own messages, the refusals of the
// payables checks and engines go to the warnings window or file, never to a dialog.
constexpr bool kArrInteractivo = false;

const char* const kArrMeses[] = {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre", "Octubre",
                                 "Noviembre", "Diciembre"};

struct ArrContrato {
    QString numero, ingreso2;
    double porciva = 0, retivaar = 0, fianza = 0, porcivafianza = 0;
    QList<QVariant> propietarios;  // the filled owner places, in order
    QList<double> porcentajes;
    QList<bool> simplificado;
};

bool arrLeerContrato(const QString& contratoinmid, ArrContrato& k)
{
    const QList<Fila> r = leer(QStringLiteral("SELECT C.NUMERO, C.INGRESO2, C.PORCIVA, C.RETIVAAR, C.FIANZA, C.PORCIVAFIANZA, I.PROPIETARIO1, "
                                              "I.PROPIETARIO2, I.PROPIETARIO3, I.PORCPROP1, I.PORCPROP2, I.PORCPROP3 FROM CONTRATOINM C "
                                              "LEFT JOIN INMUEBLE I ON I.INMUEBLEID = C.INMUEBLEID WHERE C.CONTRATOINMID = ?"),
                               {contratoinmid.toLongLong()});
    if (r.isEmpty())
        return false;
    const Fila& f = r.first();
    k.numero = txt(f[0]);
    k.ingreso2 = txt(f[1]);
    k.porciva = num(f[2]);
    k.retivaar = num(f[3]);
    k.fianza = num(f[4]);
    k.porcivafianza = num(f[5]);
    // an owner left out of the second place does not shift the third one's share
    for (int i = 0; i < 3; ++i)
        if (!valorVacio(f[6 + i])) {
            k.propietarios << f[6 + i];
            k.porcentajes << num(f[9 + i]);
            k.simplificado << (txt(valor(QStringLiteral("SELECT REGSIMPLIF FROM TERCEROSSELF WHERE TERID = ?"), {f[6 + i]})) == QLatin1String("S"));
        }
    return true;
}

struct ArrDevolucion {
    QDate fecha;
    QVariant cliente;
    double vrrfte = 0, vrrica = 0, vrriva = 0, total = 0, base = 0, iva = 0;
    int lineas = 0;
};

bool arrLeerDevolucion(long long id, ArrDevolucion& d)
{
    const QList<Fila> r = leer(QStringLiteral("SELECT FECHA, CLIENTE, VRRFTE, VRRICA, VRRIVA, TOTAL, COALESCE(VRBASE, 0) + COALESCE(AJUSTEBASE, 0), "
                                              "COALESCE(VRIVA, 0) + COALESCE(AJUSTEIVA, 0), (SELECT COUNT(*) FROM DEKARDEX L WHERE L.KARDEXID = K.KARDEXID) "
                                              "FROM KARDEX K WHERE KARDEXID = ?"),
                               {id});
    if (r.isEmpty())
        return false;
    const Fila& f = r.first();
    d.fecha = f[0].toDate();
    d.cliente = f[1];
    d.vrrfte = num(f[2]);
    d.vrrica = num(f[3]);
    d.vrriva = num(f[4]);
    d.total = num(f[5]);
    d.base = num(f[6]);
    d.iva = num(f[7]);
    d.lineas = f[8].toInt();
    return true;
}

// Sum of a column of the return's lines of the item with that code.
double arrSumaArticulo(long long id, const QString& columna, const QString& codigo, const QVariant& tercero = QVariant())
{
    QString sql = QStringLiteral("SELECT SUM(D.") + columna
        + QStringLiteral(") FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID WHERE D.KARDEXID = ? AND M.CODIGO = ?");
    QVariantList v{id, codigo};
    if (tercero.isValid()) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM DEKARDEXSELF S WHERE S.DEKARDEXID = D.DEKARDEXID AND S.TERID = ?)");
        v << tercero;
    }
    return num(valor(sql, v));
}

bool arrTieneArticulo(long long id, const QString& codigo)
{
    return valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX D JOIN MATERIAL M ON M.MATID = D.MATID WHERE D.KARDEXID = ? AND M.CODIGO = ?"),
                 {id, codigo})
               .toInt()
        > 0;
}

double arrDescuentoConcepto(long long id, const QString& codigo)
{
    if (codigo.isEmpty())
        return 0;
    return num(valor(QStringLiteral("SELECT SUM(D.VALORDTO) FROM DEKARDEXDTO D JOIN CONCEPTO C ON C.CONCID = D.CONCID "
                                    "WHERE D.KARDEXID = ? AND C.CODIGO = ?"),
                     {id, codigo}));
}

QVariant arrConcepto(const QString& codigo)
{
    if (codigo.isEmpty())
        return QVariant();
    return valor(QStringLiteral("SELECT FIRST 1 CONCID FROM CONCEPTO WHERE CODIGO = ? ORDER BY CONCID"), {codigo});
}

// One payables note: header, lines numbered as written, posting and its record.
struct ArrNota {
    QString prefijo, numero, contratoinmid;
    QVariant tercero;
    long long docuid = 0;
    int item = 0;
    QDate fecha;
    bool ok = true;

    // False when the note could not be written (reported).
    bool crear(const ArrDevolucion& d, const ArrContrato& k)
    {
        TGlobalC& g = GlobalC();
        numero = g.SiguienteConsecutivo(QStringLiteral("DV"), prefijo);
        fecha = d.fecha;
        const QString detalle = QStringLiteral("Arrdo.  ") + QLatin1String(kArrMeses[qBound(1, d.fecha.month(), 12) - 1]) + QLatin1Char(' ')
            + d.fecha.toString(QStringLiteral("yyyy")) + QStringLiteral(" Cont. ") + k.numero;
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("INSERT INTO DOCUMENTO (TIPOIE, CODCOMP, CODPREFIJO, NUMERO, FECHA, FECVENCE, TERID, DETALLE, VALOR, NETO, SALDO, "
                                "DESCUENTO, PERIODO, SUCID, AREADID, CENID, VENDEDOR, FACTORCONV, VRINICIAL, CONCARID, USUARIO, CONTRATOINMID) "
                                "VALUES ('E', 'DV', :PRE, :NUM, :FEC, :FEC, :TER, :DET, 0, 0, 0, 0, :PER, :SUC, 1, 1, 1, 1, 0, :CONC, :USU, :CON) "
                                "RETURNING DOCUID"));
        q.setParam(QStringLiteral("PRE"), prefijo);
        q.setParam(QStringLiteral("NUM"), numero);
        q.setParam(QStringLiteral("FEC"), QDateTime(d.fecha, QTime(0, 0)));
        q.setParam(QStringLiteral("TER"), tercero);
        q.setParam(QStringLiteral("DET"), detalle.left(500));
        q.setParam(QStringLiteral("PER"), docf::MesDosDigitos(d.fecha));
        q.setParam(QStringLiteral("SUC"), g.SucursalActual);
        q.setParam(QStringLiteral("CONC"), arrConcepto(arrAjuste("GCXPARR")));
        q.setParam(QStringLiteral("USU"), g.NombreUsuario.left(10));
        q.setParam(QStringLiteral("CON"), contratoinmid.toLongLong());
        try {
            q.execute();
        } catch (const db::Error& e) {
            if (e.message().toUpper().contains(QLatin1String("KDXNUMERO")))
                arrAviso(QStringLiteral("Existe Documento con el mismo Numero, ") + e.message());
            else
                arrAviso(e.message());
            return fallo();
        }
        docuid = q.field(0).asInt64();
        q.close();
        // the number is claimed inside the return's transaction; a clash leaves the note unposted
        if (!g.GrabarConsecutivo(QStringLiteral("DV"), prefijo, numero)) {
            arrAviso(QStringLiteral("Existe Documento con el mismo Numero, DV") + prefijo + numero);
            return fallo();
        }
        return true;
    }
    bool fallo()
    {
        arrAviso(QStringLiteral("Cuenta Por Pagar DV") + prefijo + numero + QStringLiteral(" Contrato ") + contratoinmid
                 + QStringLiteral(" no pudo ser Asentada"));
        ok = false;
        return false;
    }
    // A line on the concept of `clave`; a concept the company lacks is reported and fails the note.
    void linea(const char* clave, double monto)
    {
        const QString codigo = arrAjuste(clave);
        const QVariant concid = arrConcepto(codigo);
        if (valorVacio(concid)) {
            arrAviso(QStringLiteral("Debe configurar el Concepto ") + QLatin1String(clave) + QStringLiteral(" (") + codigo
                     + QStringLiteral(") en Configuracion/Generales"));
            ok = false;
            return;
        }
        lineaConcepto(concid, monto);
    }
    void lineaConcepto(const QVariant& concid, double monto)
    {
        sales::asiento::ejecutar(QStringLiteral("INSERT INTO DEDOCUM (DOCUID, ITEM, CONCID, FECVENCE, VALOR, SALVAL, VALORINI, INTERES, SALINT, TERID) "
                                                "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, ?)"),
                                 {docuid, QStringLiteral("%1").arg(++item, 3, 10, QLatin1Char('0')), concid, QDateTime(fecha, QTime(0, 0)),
                                  monto, monto, monto, tercero});
    }
    // Income tax, ICA and VAT withheld, each on its concept; a missing concept fails the return.
    void retencion(const char* clave, double monto, const QString& nombre)
    {
        if (arrAjuste(clave).isEmpty()) {
            arrAviso(QStringLiteral("Debe configurar: ") + nombre + QStringLiteral(" Propietario CXP en Configuracion/Generales"));
            ok = false;
            return;
        }
        linea(clave, monto);
    }
    void asentar()
    {
        if (!sales::devservicios::AsentarCxPArriendo(QString::number(docuid), true, kArrInteractivo)) {
            fallo();
            return;
        }
        GlobalC().GrabarLogAudi(QStringLiteral("Cuenta Por Pagar DV") + prefijo + numero + QStringLiteral(" del Contrato ") + contratoinmid
                                + QStringLiteral(" fue generada"));
    }
};

// The withholdings of the return: from its discounts when a commission item is billed, else its header.
void arrRetenciones(long long id, bool porDescuentos, ArrDevolucion& d)
{
    if (!porDescuentos)
        return;
    d.vrrfte = arrDescuentoConcepto(id, arrAjuste("GCONCERETEFTEDV"));
    d.vrrica = arrDescuentoConcepto(id, arrAjuste("GCONCERETEICADV"));
    d.vrriva = arrDescuentoConcepto(id, arrAjuste("GCONCERETEIVADV"));
}

bool arrMotor()
{
    TGlobalC& g = GlobalC();
    return g.Motores.AsentarDocumentoCxP || g.MotorNoDisponible(QStringLiteral("AsentarDocumentoCxP"), kArrInteractivo);
}

} // namespace

namespace sales::devservicios {

bool AsentarCxPArriendo(const QString& docuid, bool asentar, bool interactivo)
{
    TGlobalC& g = GlobalC();
    const long long id = docuid.toLongLong();
    auto rechazar = [&](const QString& t) {
        g.ComunicarRazon(t, interactivo);
        g.HayAdvertencias = g.HayAdvertencias || !interactivo;
        return false;
    };
    // 1. totals from the lines
    const QList<Fila> t = leer(QStringLiteral("SELECT SUM(CASE WHEN C.TIPOIE = 'E' THEN COALESCE(D.VALORINI, 0) + COALESCE(D.INTERES, 0) ELSE 0 END), "
                                              "SUM(CASE WHEN C.TIPOIE = 'I' THEN COALESCE(D.VALORINI, 0) + COALESCE(D.INTERES, 0) ELSE 0 END), "
                                              "MIN(D.FECVENCE) FROM DEDOCUM D JOIN CONCEPTO C ON C.CONCID = D.CONCID WHERE D.DOCUID = ?"),
                               {id});
    const double valorDoc = t.isEmpty() ? 0 : num(t.first()[0]) - num(t.first()[1]);
    const QVariant vence = t.isEmpty() ? QVariant() : t.first()[2];
    const double retenido = num(valor(QStringLiteral("SELECT SUM(VALOR) FROM DEDOCRET WHERE DOCUID = ?"), {id}));
    const QList<Fila> doc = leer(QStringLiteral("SELECT CODCOMP, FECASENT, FECHA, PERIODO, USUARIO, IMPORTADO, FECVENCE FROM DOCUMENTO WHERE DOCUID = ?"),
                                 {id});
    if (doc.isEmpty())
        return false;
    const Fila& d = doc.first();
    const double neto = txt(d[0]) == QLatin1String("ND") ? valorDoc + retenido : valorDoc - retenido;
    sales::asiento::ejecutar(QStringLiteral("UPDATE DOCUMENTO SET VALOR = ?, DESCUENTO = ?, NETO = ?, SALDO = ?, FECVENCE = ? WHERE DOCUID = ?"),
                             {valorDoc, retenido, neto, neto, valorVacio(vence) ? d[6] : vence, id});
    // 2. checks
    const QString usuario = txt(d[4]);
    if (TGlobalF::Bandera(QStringLiteral("GBLOQDOCXUSUARIOT")) && !usuario.isEmpty() && usuario != g.NombreUsuario
        && g.NombreUsuario != QLatin1String("ADMIN") && !g.UsuarioAdministrador)
        return rechazar(QStringLiteral("Documento Pertenece a Otro Usuario."));
    const bool asentado = !valorVacio(d[1]);
    if (asentar && asentado)
        return rechazar(QStringLiteral("Documento YA ASENTADO!!!"));
    if (!asentar && !asentado)
        return false;
    if (!asentar && txt(d[5]) == QLatin1String("S"))
        return rechazar(QStringLiteral("No puede reversar el documento porque fue creado en otro módulo"));
    const QDate fecha = d[2].toDate();
    if (TGlobalF::Bandera(QStringLiteral("GRESDIAOPERTES")) && !g.ValidarDiaOperativo(QStringLiteral("DT"), fecha))
        return rechazar(QStringLiteral("Transacción Restringida al Dia Operativo"));
    if (TGlobalF::Bandera(QStringLiteral("GFACINTEGRAR")) && TGlobalF::Bandera(QStringLiteral("GRESDIAOPERCONT"))
        && !g.ValidarDiaOperativo(QStringLiteral("CONT"), fecha))
        return rechazar(QStringLiteral("No se puede Asentar Comprobante de Contabilidad, Transacción Restringida al Dia Operativo"));
    QString bloqueo = txt(valor(QStringLiteral("SELECT PERBLOQT FROM SUCURSAL WHERE SUCID = ?"), {g.SucursalActual}));
    if (bloqueo.isEmpty())
        bloqueo = QStringLiteral("00");
    if (txt(d[3]) < bloqueo)
        return rechazar(asentar ? QStringLiteral("Periodo bloqueado. No puede asentar el Documento!!!")
                                : QStringLiteral("Periodo bloqueado. No puede reversar el Documento!!!"));
    if (asentar && std::fabs(valorDoc) < retenido)
        return rechazar(QStringLiteral("El total de los descuentos excede el valor del documento."));
    if (!asentar
        && valor(QStringLiteral("SELECT COUNT(*) FROM DEDOCUM WHERE DOCUID = ? AND (VALOR IS DISTINCT FROM SALVAL OR INTERES IS DISTINCT FROM SALINT)"),
                 {id})
                .toInt()
            > 0)
        return rechazar(QStringLiteral("No puede reversar el documento porque tiene abonos."));
    // 3. the payables engine
    if (!g.Motores.AsentarDocumentoCxP)
        return g.MotorNoDisponible(QStringLiteral("AsentarDocumentoCxP"), interactivo);
    try {
        return g.Motores.AsentarDocumentoCxP(docuid, asentar, interactivo);
    } catch (const db::Error& e) {
        return rechazar(e.message().toUpper().contains(QLatin1String("UNIQUE INDEX")) ? QStringLiteral("Comprobante de Contabilidad Ya Existe.")
                                                                                     : e.message());
    }
}

bool DevArriendoCxP(bool asentar, const QString& kardexid, const QString& /*facturaid*/, const QString& contratoinmid)
{
    if (!asentar)
        return true;
    if (!arrMotor())
        return false;
    const long long id = kardexid.toLongLong();
    ArrContrato k;
    ArrDevolucion d;
    if (!arrLeerContrato(contratoinmid, k) || !arrLeerDevolucion(id, d))
        return false;
    if (k.propietarios.isEmpty()) {
        arrAviso(QStringLiteral("El Inmueble del Contrato ") + k.numero + QStringLiteral(" no tiene Propietarios."));
        return false;
    }
    const QString arriendo = k.ingreso2 == QLatin1String("S") ? arrAjuste("GARR2") : arrAjuste("GARR");
    const double t = arrSumaArticulo(id, QStringLiteral("PRECIOBASE"), arriendo);
    arrRetenciones(id, !arrAjuste("GCOMARR").isEmpty(), d);
    const bool porPropietario = arrAjuste("GINMDIVFACTCOMXPROP") == QLatin1String("S");
    const bool ivaContrato = porPropietario && !arrAjuste("GPREARRPRO").isEmpty();
    const bool retenciones = arrAjuste("GRETPROPCXP") == QLatin1String("S");
    const int n = int(k.propietarios.size());
    double p = 0;  // percentages of the owners who charge VAT
    for (int i = 0; i < n; ++i)
        if (!k.simplificado[i])
            p += k.porcentajes[i];
    const QList<Fila> descuentos = leer(QStringLiteral("SELECT D.CONCID, C.CODIGO, D.VALORDTO FROM DEKARDEXDTO D JOIN CONCEPTO C ON C.CONCID = D.CONCID "
                                                       "WHERE D.KARDEXID = ? ORDER BY D.DEKARDEXDTOID"),
                                        {id});
    // the deposit with its VAT
    double deposito = 0;
    if (k.fianza > 0) {
        deposito = k.fianza * t / 100;
        const QString articulo = arrAjuste("GFIANZAINM");
        if (!articulo.isEmpty() && !arrAjuste("GFIANZA").isEmpty())
            deposito *= 1 + num(valor(QStringLiteral("SELECT T.PORCIVA FROM MATERIAL M JOIN TIPOIVA T ON T.TIPOIVAID = M.TIPOIVAID WHERE M.CODIGO = ?"),
                                      {articulo}))
                        / 100;
        else
            deposito *= 1 + k.porcivafianza / 100;
    }
    const QString seguro = arrAjuste("GSEGUROADM");
    const bool conSeguro = !seguro.isEmpty() && !arrAjuste("GCONCSEGUROADM").isEmpty() && arrTieneArticulo(id, seguro);
    const double tSeguro = conSeguro ? arrSumaArticulo(id, QStringLiteral("PRECIONETO"), seguro) : 0;

    bool resultado = true;
    for (int i = 0; i < n; ++i) {
        const double r = k.porcentajes[i] / 100;
        ArrNota nota{arrAjuste("GPRECXP"), QString(), contratoinmid, k.propietarios[i]};
        if (!nota.crear(d, k)) {
            resultado = false;
            continue;
        }
        // rent
        const double renta = r > 0 ? centavos(r * t) : centavos(t / n);
        nota.linea("GCONCECANONDV", renta);
        // VAT billed on this owner's rent
        const double iva = arrSumaArticulo(id, QStringLiteral("PRECIOIVA"), arriendo, k.propietarios[i]);
        if (iva != 0) {
            double m = r > 0 ? (p > 0 ? iva * (r * 100 / p) : iva) : iva / n;
            m = centavos(m);
            if (ivaContrato)
                m = !k.simplificado[i] && k.porciva > 0 ? centavos(k.porciva * renta / 100) : 0;
            if (m > 0)
                nota.linea("GCONCEIVADV", m);
        }
        // discounts of the return
        for (const Fila& x : descuentos) {
            const bool deIva = txt(x[1]).contains(QLatin1String("IVA"));
            if (!porPropietario || !deIva) {
                nota.lineaConcepto(x[0], centavos(num(x[2])));
            } else {
                const double m = centavos(r * num(x[2]));
                if (r > 0 && !k.simplificado[i] && m > 0 && iva > 0)
                    nota.lineaConcepto(x[0], m);
            }
        }
        if (k.fianza > 0)
            nota.linea("GFIANZA", sales::asiento::redondear(r > 0 ? r * deposito : deposito / n, 0));
        if (conSeguro)
            nota.linea("GCONCSEGUROADM", porPropietario ? tSeguro : (r > 0 ? centavos(r * tSeguro) : tSeguro / n));
        if (retenciones) {
            if (d.vrrfte > 0)
                nota.retencion("GCONCERETEFTEDV", r > 0 ? centavos(r * d.vrrfte) : d.vrrfte / n, QStringLiteral("Rete Fuente"));
            if (d.vrrica > 0)
                nota.retencion("GCONCERETEICADV", r > 0 ? centavos(r * d.vrrica) : d.vrrica / n, QStringLiteral("Rete ICA"));
            // an even split like the others (the VAT withheld is not a base to gross up)
            if (d.vrriva > 0 && iva != 0)
                nota.retencion("GCONCERETEIVADV", r > 0 ? centavos(r * d.vrriva) : d.vrriva / n, QStringLiteral("Rete IVA"));
        }
        nota.asentar();
        resultado = resultado && nota.ok;
    }
    return resultado;
}

bool DevArriendoContrato(bool asentar, const QString& kardexid, const QString& facturaid, const QString& contratoinmid)
{
    if (!asentar)
        return true;
    if (!arrMotor())
        return false;
    TGlobalC& g = GlobalC();
    const long long id = kardexid.toLongLong();
    ArrContrato k;
    ArrDevolucion d;
    if (!arrLeerContrato(contratoinmid, k) || !arrLeerDevolucion(id, d))
        return false;
    const int n = qMax(1, int(k.propietarios.size()));
    const bool retenciones = arrAjuste("GRETPROPCXP") == QLatin1String("S");
    // the commission billed to the owner, and the withholdings on it
    if (d.lineas > 1) {
        const QString comision = arrAjuste("GCOMARR");
        d.total = arrSumaArticulo(id, QStringLiteral("PRECIONETO"), comision);
        d.base = arrSumaArticulo(id, QStringLiteral("PRECIOBASE"), comision);
        d.iva = arrSumaArticulo(id, QStringLiteral("PRECIOIVA"), comision);
        arrRetenciones(id, true, d);
    }
    double c = retenciones ? d.base + d.iva : d.lineas < 2 ? d.total : d.base + d.iva - d.vrrfte - d.vrrica - d.vrriva;
    if (TGlobalF::Bandera(QStringLiteral("GEMPAUTOCREE"))) {
        const QList<Fila> fac = leer(QStringLiteral("SELECT VRRCREE, COALESCE(FECVENCE, FECHA) FROM KARDEX WHERE KARDEXID = ?"), {facturaid.toLongLong()});
        const QString desde = arrAjuste("FECAUTOCREE");
        const QDate inicio = QDate::fromString(desde.left(10), QStringLiteral("dd/MM/yyyy"));
        if (!fac.isEmpty() && (desde.isEmpty() || !inicio.isValid() || fac.first()[1].toDate() >= inicio))
            c += num(fac.first()[0]);
    }
    if (c != 0 && arrAjuste("GCONCECOMISIONDV").isEmpty()) {
        arrAviso(QStringLiteral("Debe configurar el Concepto de Comision, en Configuraciones Generales - Inmobiliarias "));
        return false;
    }
    // the deposit comes from the return's line of the deposit item
    double deposito = 0;
    if (k.fianza > 0) {
        const QString articulo = arrAjuste("GFIANZAINM");
        if (articulo.isEmpty() || !arrTieneArticulo(id, articulo)) {
            arrAviso(QStringLiteral("La devolución no tiene la línea del artículo de Fianza ") + articulo
                     + QStringLiteral(", en Configuraciones Generales - Inmobiliarias"));
            return false;
        }
        deposito = sales::asiento::redondear(arrSumaArticulo(id, QStringLiteral("PRECIOBASE"), articulo)
                                                 + arrSumaArticulo(id, QStringLiteral("PRECIOIVA"), articulo),
                                             0);
    }
    const QString seguro = arrAjuste("GSEGUROADM");
    const bool conSeguro = !seguro.isEmpty() && !arrAjuste("GCONCSEGUROADM").isEmpty() && arrTieneArticulo(id, seguro);

    ArrNota nota{arrAjuste("GPRECXP"), QString(), contratoinmid, d.cliente};
    if (!nota.crear(d, k))
        return false;
    if (c != 0)
        nota.linea("GCONCECOMISIONDV", centavos(c));
    if (k.fianza > 0)
        nota.linea("GFIANZA", deposito);
    if (conSeguro) {
        const double tSeguro = arrSumaArticulo(id, QStringLiteral("PRECIONETO"), seguro);
        nota.linea("GCONCSEGUROADM", arrAjuste("GINMDIVFACTCOMXPROP") == QLatin1String("S") ? tSeguro : tSeguro / n);
    }
    if (retenciones) {
        if (d.vrrfte > 0)
            nota.retencion("GCONCERETEFTEDV", d.vrrfte / n, QStringLiteral("Rete Fuente"));
        if (d.vrrica > 0)
            nota.retencion("GCONCERETEICADV", d.vrrica / n, QStringLiteral("Rete ICA"));
        if (d.vrriva > 0)
            nota.retencion("GCONCERETEIVADV", d.vrriva / n, QStringLiteral("Rete IVA"));
    }
    if (!sales::devservicios::AsentarCxPArriendo(QString::number(nota.docuid), true, kArrInteractivo))
        return nota.fallo();
    g.GrabarLogAudi(QStringLiteral("Cuenta Por Pagar DV") + nota.prefijo + nota.numero + QStringLiteral(" del Contrato ") + contratoinmid
                    + QStringLiteral(" fue generada"));
    // treasury with accounting: the note's voucher summarised and posted again
    if (TGlobalF::Bandera(QStringLiteral("GGENCONTES"))) {
        const QString movid = txt(valor(QStringLiteral("SELECT FIRST 1 MOVID FROM MOVI WHERE CODCOMP = 'DV' AND CODPREFIJO = ? AND NUMERO = ? "
                                                       "ORDER BY MOVID DESC"),
                                        {nota.prefijo, nota.numero}));
        if (!movid.isEmpty()) {
            const bool interactivo = kArrInteractivo;
            g.AsentarComprobante(movid, false, interactivo);
            g.ResumirComprobante(movid, QString(), QStringLiteral("1"), QString());
            g.ResumirComprobante(movid, QString(), QStringLiteral("2"), QString());
            g.AsentarComprobante(movid, true, interactivo);
        }
    }
    return nota.ok;
}

} // namespace sales::devservicios
