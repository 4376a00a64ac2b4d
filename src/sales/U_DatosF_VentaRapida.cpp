// Quick sale (counter, table and by-the-hour sales): headers (TVtaRapida) and lines (TDVtaRapida).
// The line save rule is in U_DatosF_VentaRapidaLinea.cpp.
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Patrones.h"
#include "sales/U_DatosF_VentaRapida.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDate>
#include <QLocale>
#include <cmath>
#include <memory>

namespace ventarapida {

const docf::Documento& Doc()
{
    static const docf::Documento d = [] {
        docf::Documento x;
        x.forma = QStringLiteral("TVtaRapida");
        x.etiqueta = QStringLiteral("Venta");
        return x;
    }();
    return d;
}

QString Texto(const char* control)
{
    return patron::textoForma(Doc().forma, QString::fromLatin1(control)).trimmed();
}

void Rechazar(const QString& control, const QString& mensaje)
{
    docf::Rechazar(Doc().forma, control, mensaje);
}

QVariant Valor(const QString& sql, const QVariantList& valores)
{
    db::Query q(&DatosC().BDActual);
    QString conNombres;
    int n = 0;
    for (QChar c : sql)
        conNombres += c == QLatin1Char('?') ? QStringLiteral(":P%1").arg(n++) : QString(c);
    q.setSql(conNombres);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(QStringLiteral("P%1").arg(i), valores[i]);
    q.open();
    return q.eof() || q.field(0).isNull() ? QVariant() : q.field(0).value();
}

QString Formato(double v, int decimales)
{
    QLocale en(QLocale::English);
    return en.toString(v, 'f', decimales);
}

bool ModoMesa()
{
    return GlobalC().BanderaCargada(QStringLiteral("GMOSTRARDESPA"));
}

bool ModoServicio()
{
    return GlobalC().BanderaCargada(QStringLiteral("GFACPORHORAS"));
}

long long InsertarRegistroVtaRapida(db::DataSet& ds)
{
    return InsertarFila(ds, QStringLiteral("KARDEX"), QStringLiteral("KARDEXID"));
}

} // namespace ventarapida

namespace {

const QString kVrFacturaAsentada = QStringLiteral("Factura asentada. No se puede modificar");

QString vrNitDe(const QString& terid)
{
    return terid.trimmed().isEmpty() ? QString()
                                     : ventarapida::Valor(QStringLiteral("SELECT NIT FROM TERCEROS WHERE TERID = ?"),
                                             {terid.toLongLong()})
                                           .toString()
                                           .trimmed();
}

struct VrTercero {
    bool existe = false;
    long long terid = 0;
    QString cliente, vended, inactivo;
};

VrTercero vrTercero(const QString& nit)
{
    VrTercero t;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT TERID, CLIENTE, VENDED, INACTIVO FROM TERCEROS WHERE NIT = :N"));
    q.setParam(QStringLiteral("N"), nit);
    q.open();
    if (q.eof())
        return t;
    t.existe = true;
    t.terid = q.field(0).asInt64();
    t.cliente = q.field(1).asString().trimmed();
    t.vended = q.field(2).asString().trimmed();
    t.inactivo = q.field(3).asString().trimmed();
    return t;
}

// The list the header is reopened on after a new sale: the form's condition, the mode's joins.
QString vrConsultaLista()
{
    const QString filtro = DatosF().VentaRapida.filtro.trimmed();
    QString sql = (ventarapida::ModoMesa() || ventarapida::ModoServicio())
                      ? QStringLiteral("SELECT K.*, D.NIT, T.NOMBRE FROM KARDEX K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE "
                                       "LEFT JOIN TERCEROS D ON D.TERID = K.DESPACHAR_A")
                      : QStringLiteral("SELECT K.*, T.NIT, T.NOMBRE FROM KARDEX K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE");
    if (!filtro.isEmpty())
        sql += QStringLiteral(" WHERE ") + filtro;
    return sql + QStringLiteral(" ORDER BY codprefijo,numero");
}

void vrAutorizarCredito(const QString& titulo, const QString& auditoriaRechazo, const QString& auditoriaOk)
{
    TGlobalC& g = GlobalC();
    const bool ok = g.AutorizarOperacion &&
                    g.AutorizarOperacion(titulo, QStringLiteral("Contraseña"), QStringLiteral("T"),
                                         titulo == QLatin1String("Realizar Venta a Credito")
                                             ? titulo
                                             : QStringLiteral("Autorizar Facturar con Forma de Pago a Credito."));
    if (!ok) {
        if (!auditoriaRechazo.isEmpty())
            g.GrabarLogAudi(auditoriaRechazo);
        patron::enfocar(ventarapida::Doc().forma, QStringLiteral("cmbFormapago"));
        throw db::Abort();
    }
    g.GrabarLogAudi(auditoriaOk);
}

// The kitchen order number of a sale: one KARDEXSELF row per sale.
void vrGrabarComanda(const QString& kardexid, const QString& comanda)
{
    DatosC().BDActual.execute(
        QStringLiteral("UPDATE OR INSERT INTO KARDEXSELF (KARDEXID, NROCOMANDA) VALUES (?, ?) MATCHING (KARDEXID)"),
        {kardexid.toLongLong(), comanda});
}

} // namespace

void TDatosF::enlazarVentaRapida()
{
    TVtaRapida.setUpdateTable(QStringLiteral("KARDEX"));
    TVtaRapida.onNewRecord = [this](db::DataSet& ds) { TVtaRapidaNewRecord(ds); };
    TVtaRapida.beforeEdit = [this](db::DataSet& ds) { TVtaRapidaBeforeEdit(ds); };
    TVtaRapida.beforePost = [this](db::DataSet& ds) { TVtaRapidaBeforePost(ds); };
    TVtaRapida.afterPost = [this](db::DataSet& ds) { TVtaRapidaAfterPost(ds); };
    TVtaRapida.beforeDelete = [this](db::DataSet& ds) { TVtaRapidaBeforeDelete(ds); };
    TVtaRapida.afterScroll = [this](db::DataSet& ds) { TVtaRapidaAfterScroll(ds); };
    // Declared display fields: nothing calculates them, they stay empty.
    docf::CampoCalculado(TVtaRapida, "NOMVENDEDOR", db::FieldType::String, 120);
    docf::CampoCalculado(TVtaRapida, "despachara", db::FieldType::String, 120);

    definirCamposLineas(TDVtaRapida);
    TDVtaRapida.setCommandText(QStringLiteral("DEKARDEX"));
    TDVtaRapida.setMaster(&TVtaRapida, QStringLiteral("KARDEXID"), QStringLiteral("KARDEXID"));
    TDVtaRapida.setIndexFieldNames(QStringLiteral("KARDEXID"));
    docf::CampoCalculado(TDVtaRapida, "Nomarticulo", db::FieldType::String, 250);
    docf::CampoCalculado(TDVtaRapida, "Codbodega", db::FieldType::String, 6);
    docf::CampoCalculado(TDVtaRapida, "codarticulo", db::FieldType::String, 25);
    docf::CampoCalculado(TDVtaRapida, "Nomunidad", db::FieldType::String, 3);
    docf::CampoCalculado(TDVtaRapida, "destalla", db::FieldType::String, 20);
    docf::CampoCalculado(TDVtaRapida, "descolor", db::FieldType::String, 20);
    docf::CampoCalculado(TDVtaRapida, "codbarra", db::FieldType::String, 15);
    docf::CampoCalculado(TDVtaRapida, "VrIva", db::FieldType::Float);
    docf::CampoCalculado(TDVtaRapida, "VrBase", db::FieldType::Float);
    camposVtaRapida_ = std::make_unique<docf::CamposLinea>(TDVtaRapida);
    TDVtaRapida.onNewRecord = [this](db::DataSet& ds) { TDVtaRapidaNewRecord(ds); };
    TDVtaRapida.beforeInsert = [this](db::DataSet& ds) { TDVtaRapidaBeforeInsert(ds); };
    TDVtaRapida.beforeEdit = [this](db::DataSet& ds) { TDVtaRapidaBeforeEdit(ds); };
    TDVtaRapida.beforePost = [this](db::DataSet& ds) { TDVtaRapidaBeforePost(ds); };
    TDVtaRapida.afterPost = [this](db::DataSet& ds) { TDVtaRapidaAfterPost(ds); };
    TDVtaRapida.beforeDelete = [this](db::DataSet& ds) { TDVtaRapidaBeforeDelete(ds); };
    TDVtaRapida.afterDelete = [this](db::DataSet& ds) { TDVtaRapidaAfterDelete(ds); };
    TDVtaRapida.afterScroll = [this](db::DataSet& ds) { TDVtaRapidaAfterScroll(ds); };
    TDVtaRapida.onCalcFields = [this](db::DataSet& ds) { TDVtaRapidaCalcFields(ds); };
}

// ------------------------------------------------------------------ header

void TDatosF::TVtaRapidaNewRecord(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    docf::ValoresNuevos v;
    v.codcomp = QStringLiteral("FV");
    v.periodo = false;
    v.prefijoPredeterminado = g.TextoCargado(QStringLiteral("GPREFIJO"));
    v.ceros = {QStringLiteral("TOTAL"),   QStringLiteral("RETFTE"),     QStringLiteral("RETIVA"),
               QStringLiteral("RETICA"),  QStringLiteral("VRIVAEXC"),   QStringLiteral("AJUSTEIVA"),
               QStringLiteral("AJUSTENETO"), QStringLiteral("PROPINA"), QStringLiteral("VRRCREE"),
               QStringLiteral("RETCREE"), QStringLiteral("NETO"),       QStringLiteral("NETOIVA"),
               QStringLiteral("NETOIVAEXC"), QStringLiteral("NETOBASE")};
    const long long fp = g.ExisteVariableCargada(QStringLiteral("GFORMAPAGOVAL")) &&
                                 !g.TextoCargado(QStringLiteral("GFORMAPAGOVAL")).trimmed().isEmpty()
                             ? g.EnteroCargado(QStringLiteral("GFORMAPAGOVAL"))
                             : g.EnteroCargado(QStringLiteral("GFPPRED"));
    v.formaPago = fp == 0 ? QStringLiteral("CO") : fp == 1 ? QStringLiteral("CR") : fp == 2 ? QStringLiteral("MU") : QString();
    docf::NuevoEncabezado(ds, ventarapida::Doc(), v);
    if (v.formaPago.isNull())
        ds.field(QStringLiteral("FORMAPAGO")).clear();
    const QString area = g.TextoCargado(QStringLiteral("GFVAREAADMITIVA")).trimmed();
    if (!area.isEmpty()) {
        const QVariant id = ventarapida::Valor(QStringLiteral("SELECT AREADID FROM AREAD WHERE CODAREAD = ?"), {area});
        ds.field(QStringLiteral("AREADID")).setValue(id);
    }
    ds.field(QStringLiteral("CANTCLIENTES")).setValue(1);
    const QString centro = g.TextoCargado(QStringLiteral("GFVCENTRO")).trimmed();
    if (!centro.isEmpty()) {
        const QVariant id = ventarapida::Valor(QStringLiteral("SELECT CENID FROM CENTROS WHERE NRO = ?"), {centro});
        if (id.isValid()) {
            ds.field(QStringLiteral("CENID")).setValue(id);
            patron::ponerTexto(ventarapida::Doc().forma, QStringLiteral("EdCentro"), centro);
        } else {
            ds.field(QStringLiteral("CENID")).setValue(1);
            patron::ponerTexto(ventarapida::Doc().forma, QStringLiteral("EdCentro"),
                               ventarapida::Valor(QStringLiteral("SELECT NRO FROM CENTROS WHERE CENID = 1"), {}).toString().trimmed());
        }
    }
    patron::ponerTexto(ventarapida::Doc().forma, QStringLiteral("EdNitTer2"), g.TextoCargado(QStringLiteral("GVENDE")));
    ds.field(QStringLiteral("KARDEXID")).clear();
}

void TDatosF::TVtaRapidaBeforeEdit(db::DataSet& ds)
{
    const QStringList campos = {QStringLiteral("CODPREFIJO"), QStringLiteral("NUMERO"),     QStringLiteral("DESPACHAR_A"),
                                QStringLiteral("VENDEDOR"),   QStringLiteral("CLIENTE"),    QStringLiteral("FORMAPAGO"),
                                QStringLiteral("FECHA"),      QStringLiteral("CANTCLIENTES"), QStringLiteral("PLAZODIAS"),
                                QStringLiteral("FECVENCE"),   QStringLiteral("OBSERV"),     QStringLiteral("CENID")};
    for (const QString& c : campos)
        ValoresGuardados.remove(QStringLiteral("TVtaRapida.") + c);
    docf::GuardiaEdicion(ds, ventarapida::Doc(), QStringLiteral("TVtaRapida"), campos);
}

void TDatosF::TVtaRapidaBeforePost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const QString forma = ventarapida::Doc().forma;
    // 1.
    MarcaReimpComanda.clear();
    const QString nitFacturar = ventarapida::Texto("EdFacturar");
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString().trimmed();
    const bool insertando = ds.state() == db::DataSetState::Insert;
    const QString kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
    // 2.
    if (!kardexid.isEmpty() && docf::DocumentoAsentado(kardexid)) {
        dialogs::current().warning(kVrFacturaAsentada);
        patron::presionarNavegador(forma, ventarapida::Doc().navegador, QStringLiteral("Cancel"));
        patron::presionarNavegador(forma, ventarapida::Doc().navegador, QStringLiteral("Refresh"));
        patron::enfocar(forma, patron::formaVisible(forma, ventarapida::Doc().grilla) ? ventarapida::Doc().grilla : ventarapida::Doc().buscar);
        throw db::Abort();
    }
    // 3. Prefix rights.
    QString prefijoForma = ventarapida::Texto("DBCodPrefijo");
    if (prefijoForma.isEmpty())
        prefijoForma = prefijo;
    const QString noPermitido = QStringLiteral("El Préfijo ") + prefijoForma + QStringLiteral(" No es permitido para el Usuario");
    if (!g.PrefijosPermitidos.trimmed().isEmpty() && !prefijoForma.isEmpty()) {
        if (!g.PrefijoPermitido(prefijoForma))
            ventarapida::Rechazar(QStringLiteral("DBCodPrefijo"), QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"));
    } else if (g.BanderaCargada(QStringLiteral("GFILPREFIJOS")) &&
               !g.PrefijoEnCadena(g.TextoCargado(QStringLiteral("GCADPREFIJOS")), prefijoForma.trimmed())) {
        ventarapida::Rechazar(QStringLiteral("EdCampo1"), noPermitido);
    }
    if (g.BanderaCargada(QStringLiteral("GFILEXCPREFACT")) &&
        g.PrefijoExceptuado(g.TextoCargado(QStringLiteral("GCADEXCPREFACT")), prefijoForma))
        ventarapida::Rechazar(QStringLiteral("EdCampo1"), noPermitido);
    // 4-7.
    const QString comanda = ventarapida::Texto("Edcomanda");
    if (numero.isEmpty())
        ventarapida::Rechazar(QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Número a la Factura de Venta"));
    const QDate fecha = ds.field(QStringLiteral("FECHA")).asDate();
    ds.field(QStringLiteral("PERIODO")).setValue(docf::MesDosDigitos(fecha));
    if (fecha.year() != g.AnoFiscal) {
        dialogs::current().warning(QStringLiteral("Fecha no Corresponde al Año Fiscal de la Empresa"));
        throw db::Abort();
    }
    // 8-13. Third parties.
    const QString nitDespachar = ventarapida::Texto("EdNitTer");
    const QString nitVendedor = ventarapida::Texto("EdNitTer2");
    const VrTercero despachar = vrTercero(nitDespachar);
    if (!despachar.existe)
        ventarapida::Rechazar(QStringLiteral("EdNitTer"), QStringLiteral("Tercero a Despachar NO EXISTE!!!"));
    ds.field(QStringLiteral("DESPACHAR_A")).setValue(despachar.terid);
    const VrTercero facturar = vrTercero(nitFacturar);
    const VrTercero vendedor = vrTercero(nitVendedor);
    if (g.BanderaCargada(QStringLiteral("GCONTROLTERCEROS"))) {
        if (facturar.cliente != QLatin1String("S"))
            ventarapida::Rechazar(QStringLiteral("EdFacturar"), QStringLiteral("El Tercero Asignado no es un Cliente"));
        if (vendedor.vended != QLatin1String("S"))
            ventarapida::Rechazar(QStringLiteral("EdNitTer2"), QStringLiteral("El Tercero Asignado no es un Vendedor"));
        if (despachar.cliente != QLatin1String("S"))
            ventarapida::Rechazar(QStringLiteral("EdNitTer"), QStringLiteral("El Tercero Asignado en Despachar a,\r\nno es un Cliente"));
    }
    const bool mesaOServicio = ventarapida::ModoMesa() || ventarapida::ModoServicio();
    if (despachar.inactivo == QLatin1String("S"))
        ventarapida::Rechazar(QStringLiteral("EdNitTer"), QStringLiteral("Tercero Inactivo "));
    if (mesaOServicio && facturar.inactivo == QLatin1String("S"))
        ventarapida::Rechazar(QStringLiteral("EdFacturar"), QStringLiteral("Tercero Inactivo "));
    if (vendedor.inactivo == QLatin1String("S"))
        ventarapida::Rechazar(QStringLiteral("EdNitTer2"), QStringLiteral("Tercero Inactivo "));
    if (g.LeerVariable(QStringLiteral("VALTERCVEND")).trimmed() == QLatin1String("S") && vendedor.vended != QLatin1String("S"))
        ventarapida::Rechazar(QStringLiteral("EdNitTer2"), QStringLiteral("Tercero ") + nitVendedor +
                                                  QStringLiteral(" no es Tipo Vendedor. No se puede Facturar!!!"));
    // 14. Open table or service.
    if (mesaOServicio) {
        if (!insertando) {
            const QString anterior = VentaRapida.nitDespacharAnterior.trimmed();
            if (!anterior.isEmpty() && anterior != nitDespachar) {
                if (dialogs::current().confirm(QStringLiteral("Imprimir Comanda")))
                    MarcaReimpComanda = QStringLiteral("E");
            } else {
                VentaRapida.nitDespacharAnterior.clear();
            }
        }
        if (nitDespachar != QLatin1String("00")) {
            db::Query q(&DatosC().BDActual);
            QString sql = QStringLiteral("SELECT FIRST 1 CODPREFIJO, NUMERO FROM KARDEX WHERE CODCOMP = 'FV' AND "
                                         "FECASENTAD IS NULL AND DESPACHAR_A = :D AND KARDEXID <> :K");
            QStringList excluidos;
            if (g.BanderaCargada(QStringLiteral("GFILEXCPREFACT"))) {
                for (const QString& p : g.TextoCargado(QStringLiteral("GCADEXCPREFACT")).split(QLatin1Char(',')))
                    if (!p.trimmed().isEmpty())
                        excluidos << p.trimmed();
                for (int i = 0; i < excluidos.size(); ++i)
                    sql += QStringLiteral(" AND TRIM(CODPREFIJO) <> :X%1").arg(i);
            }
            q.setSql(sql);
            q.setParam(QStringLiteral("D"), despachar.terid);
            q.setParam(QStringLiteral("K"), kardexid.isEmpty() ? -1LL : kardexid.toLongLong());
            for (int i = 0; i < excluidos.size(); ++i)
                q.setParam(QStringLiteral("X%1").arg(i), excluidos[i]);
            q.open();
            if (!q.eof()) {
                const QString doc = q.field(0).asString() + q.field(1).asString();
                ventarapida::Rechazar(QStringLiteral("EdNitTer"), ventarapida::ModoServicio()
                                                         ? QStringLiteral("El servicio se encuentra Abierto en la Factura ") + doc
                                                         : QStringLiteral("La Mesa se encuentra Abierta en Factura ") + doc);
            }
        }
    }
    // 15-17.
    if (!facturar.existe)
        ventarapida::Rechazar(QStringLiteral("EdFacturar"), QStringLiteral("Cliente NO EXISTE!!!"));
    ds.field(QStringLiteral("CLIENTE")).setValue(facturar.terid);
    {
        const QVariant vence = ventarapida::Valor(QStringLiteral("SELECT MIN(FECVENCE) FROM DOCUMENTO WHERE TERID = ? AND FECASENT IS NOT NULL "
                                                    "AND SALDO > 0"),
                                     {facturar.terid});
        if (vence.isValid()) {
            const QDate hoy = g.FechaTerminal ? g.FechaTerminal() : QDate::currentDate();
            const qint64 mora = vence.toDate().daysTo(hoy);
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("SELECT NOFACTERCEROS, DIASMORA FROM PREFIJO WHERE CODPREFIJO = :P"));
            q.setParam(QStringLiteral("P"), prefijo);
            q.open();
            if (mora > 0 && !q.eof() && q.field(0).asString().trimmed() == QLatin1String("S")) {
                const int dias = q.field(1).asInteger();
                if (dias > 0 && mora > dias)
                    ventarapida::Rechazar(QStringLiteral("EdNitTer"),
                             QStringLiteral("Tercero Sobrepasa los (%1) días de Mora! ").arg(dias));
            }
        }
    }
    if (!vendedor.existe)
        ventarapida::Rechazar(QStringLiteral("EdNitTer2"), QStringLiteral("Vendedor NO EXISTE!!!"));
    ds.field(QStringLiteral("VENDEDOR")).setValue(vendedor.terid);
    // 18-19. Payment form.
    const QString formaPago = ds.field(QStringLiteral("FORMAPAGO")).asString().trimmed();
    if (g.LeerVariable(QStringLiteral("GNOFACCRED") + g.NombreUsuario).trimmed() == QLatin1String("S") &&
        formaPago == QLatin1String("CR") && g.NombreUsuario != QLatin1String("ADMIN") &&
        !g.TienePermiso(QStringLiteral("ADM"), false)) {
        dialogs::current().warning(QStringLiteral("Forma de Pago No es permitida para el Usuario!!!"));
        vrAutorizarCredito(QStringLiteral("Autorizar Facturar con Forma de Pago a Credito"), QString(),
                           QStringLiteral("Autorización para Facturar con Forma de Pago a Credito. "));
    }
    if (formaPago == QLatin1String("CO")) {
        const QString bancoUsuario = g.TextoCargado(QStringLiteral("GBANCOPREUSU")).trimmed();
        if (!bancoUsuario.isEmpty()) {
            const QVariant id = ventarapida::Valor(QStringLiteral("SELECT BCOID FROM BANCO WHERE CODIGO = ?"), {bancoUsuario});
            if (id.isValid())
                ds.field(QStringLiteral("BCOID")).setValue(id);
        } else {
            const QVariant id = ventarapida::Valor(QStringLiteral("SELECT BCOID FROM BANCO WHERE CODIGO = ?"),
                                      {g.TextoCargado(QStringLiteral("GBANCOCON")).trimmed()});
            if (!id.isValid())
                ventarapida::Rechazar(QStringLiteral("DBObservaciones"),
                         QStringLiteral("No se ha Configurado Banco Predeterminado en Configuración/Adiconales!!!"));
            ds.field(QStringLiteral("BCOID")).setValue(id);
        }
    } else if (formaPago == QLatin1String("CR") && ds.field(QStringLiteral("FECVENCE")).isNull()) {
        ventarapida::Rechazar(QStringLiteral("DBFecVen"), QStringLiteral("Debe asignar la Fecha de Vencimiento"));
    }
    // 20-21. Cost centre and area.
    if (g.LeerVariable(QStringLiteral("GMANEJACENCOS")).trimmed() == QLatin1String("S")) {
        const QString centro = ventarapida::Texto("EdCentro");
        if (centro.isEmpty())
            ventarapida::Rechazar(QStringLiteral("EdCentro"), QStringLiteral("Debe asignar el Centro de Costo a la Venta"));
        const QVariant id = ventarapida::Valor(QStringLiteral("SELECT CENID FROM CENTROS WHERE NRO = ?"), {centro});
        if (!id.isValid())
            ventarapida::Rechazar(QStringLiteral("EdCentro"), QStringLiteral("Centro  No. ") + centro + QStringLiteral(" no existe"));
        ds.field(QStringLiteral("CENID")).setValue(id);
    }
    if (g.BanderaCargada(QStringLiteral("GMANAREA"))) {
        const QString area = ventarapida::Texto("EdArea");
        if (area.isEmpty())
            ventarapida::Rechazar(QStringLiteral("EdArea"), QStringLiteral("Debe asignar la Area Administrativa a la Venta"));
        const QVariant id = ventarapida::Valor(QStringLiteral("SELECT AREADID FROM AREAD WHERE CODAREAD = ?"), {area});
        if (!id.isValid())
            ventarapida::Rechazar(QStringLiteral("EdArea"), QStringLiteral("Area Administrativa  No. ") + area + QStringLiteral(" no existe"));
        ds.field(QStringLiteral("AREADID")).setValue(id);
    }
    // 22-25.
    if (formaPago == QLatin1String("CR") && ds.field(QStringLiteral("FECHA")).asDateTime() >
                                                ds.field(QStringLiteral("FECVENCE")).asDateTime())
        ventarapida::Rechazar(QStringLiteral("DBPlazo"),
                 QStringLiteral("La fecha de vencimiento debe ser mayor o igual a la fecha de expedición!!!"));
    if (g.TextoCargado(QStringLiteral("GTOUCHREST")).trimmed() != QLatin1String("N") &&
        ds.field(QStringLiteral("CANTCLIENTES")).asInteger() < 1)
        ventarapida::Rechazar(QStringLiteral("DBCantClient"), QStringLiteral("El numero de Clientes debe ser mayor a Cero"));
    // A fixed ship-to party is locked once the sale is saved.
    const bool despachoFijo = g.LeerVariable(QStringLiteral("GDESPFIJO")).trimmed() == QLatin1String("S");
    for (const char* control : {"EdNitTer", "BtnCliente"})
        patron::habilitar(ventarapida::Doc().forma, QString::fromLatin1(control), !despachoFijo);
    if (g.LeerVariable(QStringLiteral("GAUTOVTACRED")).trimmed() == QLatin1String("S") && formaPago == QLatin1String("CR"))
        vrAutorizarCredito(QStringLiteral("Realizar Venta a Credito"), QStringLiteral("Realizar Venta a Credito. "),
                           QStringLiteral("Autorización para Realizar Venta a Credito. "));
    if (insertando)
        ventarapida::InsertarVentaRapida(ds, nitFacturar, comanda);
    ventarapida::EditarVentaRapida(ds, comanda);
}

namespace ventarapida {

namespace {

// Raises the counter to `numero` when its next number is not greater (text comparison); a number
// below it fills a gap. Claimed in the caller's transaction, so two tills never both keep it.
void vrRegistrarNumero(const QString& prefijoDoc, const QString& numero)
{
    TGlobalC& g = GlobalC();
    if (g.BanderaCargada(QStringLiteral("GACTCONSECIMP")))
        return;
    db::Database& bd = DatosC().BDActual;
    const QString prefijo = g.BanderaCargada(QStringLiteral("GCONSECUNICOFAC")) ? QStringLiteral("00") : prefijoDoc;
    for (int intento = 0; intento < 3; ++intento) {
        const QString siguiente = TGlobalC::SiguienteConsecutivo(bd, g.SucursalActual, QStringLiteral("FV"), prefijo);
        if (QString::compare(siguiente, numero) > 0)
            return;
        if (siguiente == numero) {
            if (TGlobalC::GrabarConsecutivo(bd, g.SucursalActual, QStringLiteral("FV"), prefijo, numero))
                return;
            continue;
        }
        const QString anterior = TGlobalC::LeerConsecutivo(bd, g.SucursalActual, QStringLiteral("FV"), prefijo);
        if (TGlobalC::CambiarConsecutivo(bd, g.SucursalActual, QStringLiteral("FV"), prefijo, anterior, numero))
            return;
    }
    throw db::Error(QStringLiteral("El consecutivo de FV") + prefijo +
                    QStringLiteral(" está ocupado por otra estación. Intente grabar de nuevo."));
}

} // namespace

void InsertarVentaRapida(db::DataSet& ds, const QString& nitFacturar, const QString& comanda)
{
    TGlobalC& g = GlobalC();
    TDatosF& f = DatosF();
    db::Database& bd = DatosC().BDActual;
    const QString forma = Doc().forma;
    const QString prefijo = ds.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    const QString numero = ds.field(QStringLiteral("NUMERO")).asString().trimmed();
    long long id = 0;
    try {
        db::TransactionGuard tx(bd, g.TD1);
        id = InsertarRegistroVtaRapida(ds);
        if (ModoMesa() && !comanda.isEmpty())
            vrGrabarComanda(QString::number(id), comanda);
        vrRegistrarNumero(prefijo, numero);
        tx.commit();
    } catch (const db::Error& e) {
        if (e.isDuplicateKey())
            dialogs::current().warning(QStringLiteral("Número de Venta YA EXISTE !!!"));
        else
            dialogs::current().error(e.message());
        throw db::Abort();
    }
    ds.cancel();
    g.GrabarLogAudi(QStringLiteral("Insertar Venta Mostrador No. ") + prefijo + numero);
    const QString kardexid = QString::number(id);
    if (nitFacturar == g.TextoCargado(QStringLiteral("GCLIENTECON")).trimmed() && f.MostrarClienteContado) {
        f.MostrarClienteContado(kardexid);
        patron::actualizarForma(forma, QStringLiteral("Actualizalookup"));
        patron::enfocar(forma, QStringLiteral("paginas"));
    }
    g.SiguienteVentaPropuesta = TGlobalC::IncrementarConsecutivo(numero);
    f.VentaRapida.consultaBase = QStringLiteral(
        "SELECT K.*, D.NIT, T.NOMBRE FROM KARDEX K LEFT JOIN TERCEROS T ON T.TERID = K.CLIENTE "
        "LEFT JOIN TERCEROS D ON D.TERID = K.DESPACHAR_A");
    ds.close();
    ds.setCommandText(vrConsultaLista());
    ds.open();
    ds.locate(QStringLiteral("KARDEXID"), id);
    patron::actualizarForma(forma, QStringLiteral("Actualizalookup"));
    g.ParametroEvento1 = kardexid;
    if (g.EjecutarEvento(QStringLiteral("EDIT_FACVTA")))
        ds.refresh();
    ds.locate(QStringLiteral("KARDEXID"), id);
    // The edit request the form makes after this save is swallowed once.
    g.NoEditar = true;
    if (g.BanderaCargada(QStringLiteral("GINSAUTOART")) && !g.BanderaCargada(QStringLiteral("GTOUCHSCREEN"))) {
        patron::presionarNavegador(forma, Doc().navegadorLineas, QStringLiteral("Cancel"));
        if (patron::FormaDuena* fd = patron::forma(forma))
            fd->Mostrar(QStringLiteral("DBGdDatosDe"), true);
        patron::presionarNavegador(forma, Doc().navegadorLineas, QStringLiteral("Insert"));
    }
    throw db::Abort();
}

void EditarVentaRapida(db::DataSet& ds, const QString& comanda)
{
    TGlobalC& g = GlobalC();
    TDatosF& f = DatosF();
    const QString kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
    if (ModoMesa() && !comanda.isEmpty()) {
        try {
            vrGrabarComanda(kardexid, comanda);
        } catch (const db::Error&) {
            // best effort: the sale is saved without its kitchen order number
        }
    }
    auto viejo = [&f](const char* c) { return f.ValorGuardado(QStringLiteral("TVtaRapida"), QString::fromLatin1(c)); };
    auto nuevo = [&ds](const char* c) { return ds.field(QString::fromLatin1(c)).asString(); };
    const QString prefijo = nuevo("CODPREFIJO");
    const QString numero = nuevo("NUMERO");
    if (g.BanderaCargada(QStringLiteral("GACTCONSEDITFV")) && prefijo != viejo("CODPREFIJO")) {
        try {
            db::Database& bd = DatosC().BDActual;
            const QString codcomp = nuevo("CODCOMP").trimmed();
            bool existe = false;
            const QString actual = TGlobalC::LeerConsecutivo(bd, g.SucursalActual, codcomp, prefijo.trimmed(), &existe);
            if (existe && QString::compare(numero.trimmed(), actual.trimmed()) > 0)
                TGlobalC::CambiarConsecutivo(bd, g.SucursalActual, codcomp, prefijo.trimmed(), actual, numero.trimmed());
        } catch (const db::Error&) {
        }
    }
    const QString no = viejo("NUMERO");
    const QString vta = QStringLiteral(" de Vta Rápida No. ") + no + QStringLiteral(" de ");
    auto cambio = [&](const char* campo, const QString& texto, const QString& antes, const QString& despues) {
        if (viejo(campo) != nuevo(campo))
            g.GrabarLogAudi(texto + antes + QStringLiteral(" a ") + despues);
    };
    auto nitDe = [](const QString& terid) { return vrNitDe(terid); };
    auto nroCentro = [](const QString& cenid) {
        return cenid.isEmpty() ? QString()
                               : Valor(QStringLiteral("SELECT NRO FROM CENTROS WHERE CENID = ?"), {cenid.toLongLong()})
                                     .toString()
                                     .trimmed();
    };
    cambio("CODPREFIJO", QStringLiteral("Cambia prefijo") + vta, viejo("CODPREFIJO"), prefijo);
    cambio("NUMERO", QStringLiteral("Cambia Número de Vta Rápida de "), no, numero);
    cambio("FECHA", QStringLiteral("Cambia Fecha") + vta, viejo("FECHA"), nuevo("FECHA"));
    cambio("CANTCLIENTES", QStringLiteral("Cambia Clientes") + vta, viejo("CANTCLIENTES"), nuevo("CANTCLIENTES"));
    cambio("PLAZODIAS", QStringLiteral("Cambia Plazo días") + vta, viejo("PLAZODIAS"), nuevo("PLAZODIAS"));
    cambio("FECVENCE", QStringLiteral("Cambia Fecha Vcto.") + vta, viejo("FECVENCE"), nuevo("FECVENCE"));
    cambio("OBSERV", QStringLiteral("Cambia Observaciones") + vta, viejo("OBSERV"), nuevo("OBSERV"));
    cambio("CENID", QStringLiteral("Cambia Centro de Costo") + vta, nroCentro(viejo("CENID")), nroCentro(nuevo("CENID")));
    const QString deNit = QStringLiteral(" de Vta Rápida No. ") + no + QStringLiteral(" de nit ");
    cambio("DESPACHAR_A", QStringLiteral("Cambia Despachar a") + deNit, nitDe(viejo("DESPACHAR_A")),
           QStringLiteral("nit ") + nitDe(nuevo("DESPACHAR_A")));
    if (viejo("VENDEDOR") != nuevo("VENDEDOR")) {
        g.GrabarLogAudi(QStringLiteral("Cambia Vendedor") + deNit + nitDe(viejo("VENDEDOR")) + QStringLiteral(" a nit ") +
                        nitDe(nuevo("VENDEDOR")));
        if (!viejo("VENDEDOR").isEmpty())
            DatosC().BDActual.execute(
                QStringLiteral("UPDATE DEKARDEXSELF SET VENREFID = ? WHERE VENREFID = ? AND DEKARDEXID IN "
                               "(SELECT DEKARDEXID FROM DEKARDEX WHERE KARDEXID = ?)"),
                {ds.field(QStringLiteral("VENDEDOR")).value(), viejo("VENDEDOR").toLongLong(), kardexid.toLongLong()});
    }
    f.AplicarDctosEspeciales = false;
    if (viejo("CLIENTE") != nuevo("CLIENTE")) {
        g.GrabarLogAudi(QStringLiteral("Cambia Facturar a") + deNit + nitDe(viejo("CLIENTE")) + QStringLiteral(" a nit ") +
                        nitDe(nuevo("CLIENTE")));
        f.AplicarDctosEspeciales = true;
    }
    cambio("FORMAPAGO", QStringLiteral("Cambia Forma de Pago") + vta, viejo("FORMAPAGO"), nuevo("FORMAPAGO"));
}

} // namespace ventarapida

void TDatosF::TVtaRapidaAfterPost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const QString forma = ventarapida::Doc().forma;
    g.ActualizarRegistro(ds);
    const QString kardexid = ds.field(QStringLiteral("KARDEXID")).asString();
    if (ventarapida::Texto("EdFacturar") == g.TextoCargado(QStringLiteral("GCLIENTECON")).trimmed() &&
        ds.field(QStringLiteral("FORMAPAGO")).asString().trimmed() != QLatin1String("CR") && MostrarClienteContado) {
        MostrarClienteContado(kardexid);
        ds.refresh();
        patron::actualizarForma(forma, QStringLiteral("Actualizalookup"));
    }
    if (AplicarDctosEspeciales && AplicarDescuentosEspeciales)
        AplicarDescuentosEspeciales(kardexid);
    g.ParametroEvento1 = kardexid;
    if (g.EjecutarEvento(QStringLiteral("EDIT_FACVTA")) && TDVtaRapida.isActive())
        TDVtaRapida.refresh();
    if (MarcaReimpComanda == QLatin1String("E")) {
        g.GrabarLogAudi(QStringLiteral("Se Envió a Reimprimir comanda ") + ds.field(QStringLiteral("CODPREFIJO")).asString() +
                        ds.field(QStringLiteral("NUMERO")).asString() + QStringLiteral(" desde Vta Rapida Before Post"));
        if (ImprimirComanda)
            ImprimirComanda(kardexid, QStringLiteral("R"));
    }
}

void TDatosF::TVtaRapidaBeforeDelete(db::DataSet& ds)
{
    docf::Eliminacion e;
    e.pregunta = QStringLiteral("Eliminar Venta");
    e.auditoria = QStringLiteral("Borrar Venta No. ");
    e.objeto = QStringLiteral("la factura: ");
    if (docf::EliminarDocumento(ds, e).confirmado)
        ds.refresh();
    patron::enfocar(ventarapida::Doc().forma);
    throw db::Abort();
}

void TDatosF::TVtaRapidaAfterScroll(db::DataSet&)
{
    if (!patron::formaVisible(ventarapida::Doc().forma, ventarapida::Doc().grilla))
        return;
    docf::EnfocarGrilla(ventarapida::Doc());
    if (ventarapida::ModoServicio())
        patron::actualizarForma(ventarapida::Doc().forma, QStringLiteral("MostrarTiempoTranscurrido"));
}

// ------------------------------------------------------------------ lines

void TDatosF::TDVtaRapidaNewRecord(db::DataSet& ds)
{
    ds.field(QStringLiteral("PRIORIDAD")).setValue(QStringLiteral("7"));
    for (const char* c : {"PRECIOLISTA", "PRECIOEXCENTO", "PRECIOICONSUMO", "PRECIOBASE", "PRECIOIVA", "PARCOSTO",
                          "DESCUENTO", "REMTOTFAC", "DAJUSTEBASE"})
        ds.field(QString::fromLatin1(c)).setValue(0);
    ds.field(QStringLiteral("TIPUND")).setValue(QStringLiteral("D"));
    ds.field(QStringLiteral("CANLISTA")).setValue(1);
    SerialLoteLinea.clear();
}

void TDatosF::TDVtaRapidaBeforeInsert(db::DataSet&)
{
    const QString kardexid = TVtaRapida.field(QStringLiteral("KARDEXID")).asString();
    try {
        const QVariant porPrefijo = ventarapida::Valor(QStringLiteral("SELECT NUMLINFACXPRE FROM PREFIJO WHERE CODPREFIJO = ?"),
                                          {TVtaRapida.field(QStringLiteral("CODPREFIJO")).asString()});
        const long long limite = porPrefijo.isValid() ? porPrefijo.toLongLong()
                                                      : GlobalC().TextoCargado(QStringLiteral("GFV_RENFACT")).trimmed().toLongLong();
        if (limite <= 0)
            return;
        const long long lineas =
            ventarapida::Valor(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = ?"), {kardexid.toLongLong()}).toLongLong();
        if (lineas < limite)
            return;
    } catch (const db::Error&) {
        return;  // a failing count does not stop the insert
    }
    dialogs::current().warning(QStringLiteral("No puede insertar más artículos porque sobrepasa el límite permitido de items."));
    throw db::Abort();
}

namespace {

struct VrLineaGuardada {
    QString documento, codigo, cantidad, neto, bodega;
};

VrLineaGuardada vrLineaGuardada(const QString& dekardexid)
{
    VrLineaGuardada r;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral(
        "SELECT TRIM(K.CODCOMP) || TRIM(K.CODPREFIJO) || TRIM(K.NUMERO), M.CODIGO, D.CANMAT, D.PRECIONETO, B.CODIGO "
        "FROM DEKARDEX D JOIN KARDEX K ON K.KARDEXID = D.KARDEXID LEFT JOIN MATERIAL M ON M.MATID = D.MATID "
        "LEFT JOIN BODEGA B ON B.BODID = D.BODID WHERE D.DEKARDEXID = :D"));
    q.setParam(QStringLiteral("D"), dekardexid.toLongLong());
    q.open();
    if (q.eof())
        return r;
    r.documento = q.field(0).asString();
    r.codigo = q.field(1).asString().trimmed();
    r.cantidad = q.field(2).asString();
    r.neto = q.field(3).asString();
    r.bodega = q.field(4).asString().trimmed();
    return r;
}

QString vrCodigoArticulo(const QString& matid)
{
    return matid.isEmpty() ? QString()
                           : ventarapida::Valor(QStringLiteral("SELECT CODIGO FROM MATERIAL WHERE MATID = ?"), {matid.toLongLong()})
                                 .toString()
                                 .trimmed();
}

} // namespace

void TDatosF::TDVtaRapidaBeforeEdit(db::DataSet& ds)
{
    const VrLineaGuardada l = vrLineaGuardada(ds.field(QStringLiteral("DEKARDEXID")).asString());
    GlobalC().GrabarLogAudi(QStringLiteral("Editar Art. ") + l.codigo + QStringLiteral(" Cant. ") + l.cantidad +
                            QStringLiteral(" Prec Neto. $") + l.neto + QStringLiteral(" Bod. ") + l.bodega +
                            QStringLiteral(" en Venta mostrador: ") + l.documento);
    TipoUnidadLineaDev = ds.field(QStringLiteral("TIPUND")).asString();
    ArticuloLineaDev = vrCodigoArticulo(ds.field(QStringLiteral("MATID")).asString());
    LineaRapidaAnterior.Matid = ds.field(QStringLiteral("MATID")).asString();
    LineaRapidaAnterior.Descuento = ds.field(QStringLiteral("DESCUENTO")).asString();
    LineaRapidaAnterior.Canmat = ds.field(QStringLiteral("CANMAT")).asString();
    LineaRapidaAnterior.Preciovta = ds.field(QStringLiteral("PRECIOVTA")).asString();
    LineaRapidaAnterior.Precioneto = ds.field(QStringLiteral("PRECIONETO")).asString();
}

void TDatosF::TDVtaRapidaAfterPost(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = ventarapida::Doc();
    const QString kardexid = TVtaRapida.field(QStringLiteral("KARDEXID")).asString();
    const QString dekardexid = ds.field(QStringLiteral("DEKARDEXID")).asString();
    const QString matid = ds.field(QStringLiteral("MATID")).asString();
    const QString nomarticulo = ds.field(QStringLiteral("Nomarticulo")).asString();
    const double parcial = ds.field(QStringLiteral("PARCVTA")).asFloat();
    const AnteriorLineaRapida antes = LineaRapidaAnterior;
    const QString descuento = ds.field(QStringLiteral("DESCUENTO")).asString();
    const double canmat = ds.field(QStringLiteral("CANMAT")).asFloat();
    const QString preciovta = ds.field(QStringLiteral("PRECIOVTA")).asString();
    const QString precioneto = ds.field(QStringLiteral("PRECIONETO")).asString();
    if (docf::AplicarLinea(ds, doc, docf::FallaLinea::CancelarNavegador)) {
        const QString codigo = vrCodigoArticulo(matid);
        if (matid != antes.Matid)
            g.GrabarLogAudi(QStringLiteral("Cambia Artículo de ") + vrCodigoArticulo(antes.Matid) + QStringLiteral(" a ") + codigo);
        docf::RefrescarTotales(TVtaRapida);
        TVtaRapida.locate(QStringLiteral("KARDEXID"), kardexid.toLongLong());
        if (EscribirDisplay)
            EscribirDisplay(nomarticulo + QLatin1Char(' ') + ventarapida::Formato(parcial, 0),
                            QStringLiteral("SUBTOTAL ") + ventarapida::Formato(TVtaRapida.field(QStringLiteral("TOTAL")).asFloat(), 0));
        if (descuento != antes.Descuento)
            g.GrabarLogAudi(QStringLiteral("Cambia descuento de ") + antes.Descuento + QStringLiteral(" a ") + descuento);
        if (QString::number(canmat) != QString::number(antes.Canmat.toDouble()))
            g.GrabarLogAudi(QStringLiteral("FV.") + TVtaRapida.field(QStringLiteral("CODPREFIJO")).asString() +
                            TVtaRapida.field(QStringLiteral("NUMERO")).asString() + QStringLiteral(" Articulo.") + codigo +
                            QStringLiteral(" Cambia Cant. de ") + ventarapida::Formato(antes.Canmat.toDouble(), 2) + QStringLiteral(" a ") +
                            ventarapida::Formato(canmat, 2));
        if (preciovta != antes.Preciovta)
            g.GrabarLogAudi(QStringLiteral("Cambia Precio de Venta de $") + antes.Preciovta + QStringLiteral(" a $") + preciovta);
        if (precioneto != antes.Precioneto)
            g.GrabarLogAudi(QStringLiteral("Cambia Precio Neto de $") + antes.Precioneto + QStringLiteral(" a $") + precioneto);
        VentaRapida.pesoBascula = 0;
        patron::ponerTexto(doc.forma, QStringLiteral("lblpeso"), QStringLiteral("0"));
    }
    g.ParametroEvento1 = kardexid;
    g.ParametroEvento2 = dekardexid;
    g.ParametroEvento3 = QStringLiteral("E");
    if (g.EjecutarEvento(QStringLiteral("EDIT_DEFACVTA"))) {
        ds.refresh();
        ds.locate(QStringLiteral("DEKARDEXID"), dekardexid.toLongLong());
    }
}

void TDatosF::TDVtaRapidaBeforeDelete(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    const docf::Documento& doc = ventarapida::Doc();
    const QString kardexid = TVtaRapida.field(QStringLiteral("KARDEXID")).asString();
    const QString dekardexid = ds.field(QStringLiteral("DEKARDEXID")).asString();
    const QString prefijo = TVtaRapida.field(QStringLiteral("CODPREFIJO")).asString();
    const QString numero = TVtaRapida.field(QStringLiteral("NUMERO")).asString();
    const QString codigo = vrCodigoArticulo(ds.field(QStringLiteral("MATID")).asString());
    // 1. A printed line of a table needs a supervisor unless the user holds "XB4".
    const bool impresa = ds.field(QStringLiteral("IMPRESO")).asString().trimmed() == QLatin1String("S");
    if (impresa && !g.TienePermiso(QStringLiteral("XB4"), false) && ventarapida::ModoMesa()) {
        const bool ok = g.AutorizarOperacion &&
                        g.AutorizarOperacion(QStringLiteral("Borrar Articulo"), QStringLiteral("Contraseña"), QStringLiteral("T"),
                                             QStringLiteral("Borrar Articulo ") + codigo + QStringLiteral(" en Vta Mostrador"));
        if (!ok) {
            patron::enfocar(doc.forma);
            throw db::Abort();
        }
    } else if (!dialogs::current().confirm(QStringLiteral("Eliminar Artículo de la Venta"))) {
        patron::enfocar(doc.forma);
        throw db::Abort();
    }
    // 2-4.
    const QString autorizador = UsuarioAutorizador ? UsuarioAutorizador() : QString();
    g.ParametroEvento1 = kardexid;
    g.ParametroEvento2 = dekardexid;
    g.EjecutarEvento(QStringLiteral("FAC_BORRARART"));
    if (ventarapida::ModoMesa() && g.BanderaCargada(QStringLiteral("GCANCELARCOMAN")))
        patron::actualizarForma(doc.forma, QStringLiteral("ComanServCancel"));
    // 5.
    db::Database& bd = DatosC().BDActual;
    QString motivo;
    if (g.BanderaCargada(QStringLiteral("GPREGMOTELI"))) {
        db::DataSet motivos(&bd);
        motivos.setCommandText(QStringLiteral("SELECT DESCRIPCION, CODIGO FROM MOTIVODEV ORDER BY CODIGO"));
        motivos.open();
        if (SeleccionarDataSet)
            motivo = SeleccionarDataSet(motivos, QStringLiteral("Seleccione el motivo de Eliminacion"),
                                        {QStringLiteral("DESCRIPCION"), QStringLiteral("CODIGO")},
                                        {QStringLiteral("descripcion"), QStringLiteral("Codigo")})
                         .trimmed();
        if (motivo.isEmpty()) {
            dialogs::current().warning(QStringLiteral("No se puede eliminar Articulo,<br> no tiene motivo de eliminacion"));
            throw db::Abort();
        }
    }
    if (!GuardarLineaEliminada) {
        dialogs::current().warning(
            QStringLiteral("No se puede eliminar Articulo: el registro de artículos eliminados no está disponible."));
        throw db::Abort();
    }
    // 6-8. The log of the deleted line, the delete and the totals commit or fail together.
    const VrLineaGuardada l = vrLineaGuardada(dekardexid);
    bool eliminada = false;
    try {
        db::TransactionGuard tx(bd, g.TD2);
        if (!GuardarLineaEliminada(dekardexid, motivo, g.NombreUsuario, autorizador.isEmpty() ? g.NombreUsuario : autorizador))
            throw db::Error(QStringLiteral("No se pudo registrar el artículo eliminado."));
        db::Query q(&bd);
        q.setSql(QStringLiteral("DELETE FROM DEKARDEX WHERE DEKARDEXID = :D"));
        q.setParam(QStringLiteral("D"), dekardexid.toLongLong());
        q.execute();
        if (ds.changeCount() > 0)
            ds.cancelUpdates();
        docf::RefrescarTotales(TVtaRapida);
        tx.commit();
        eliminada = true;
    } catch (const db::Error& e) {
        dialogs::current().warning(QStringLiteral("Ocurrió la siguiente advertencia al eliminar el Artículo: ") + e.message());
    }
    if (eliminada) {
        if (TVtaRapida.state() == db::DataSetState::Browse && TVtaRapida.changeCount() == 0)
            TVtaRapida.refresh();
        g.GrabarLogAudi(QStringLiteral("Borrar Art. ") + l.codigo + QStringLiteral(" en Vta Mostrador No. ") + prefijo + numero +
                        QStringLiteral(" Cant. ") + l.cantidad + QStringLiteral(" Precio Neto. $") + l.neto +
                        QStringLiteral(" Bod. ") + l.bodega);
    }
    // 9.
    patron::presionarNavegador(doc.forma, doc.navegadorLineas, QStringLiteral("Refresh"));
    patron::presionarNavegador(doc.forma, doc.navegador, QStringLiteral("Refresh"));
    patron::enfocar(doc.forma);
    throw db::Abort();
}

void TDatosF::TDVtaRapidaAfterDelete(db::DataSet& ds)
{
    docf::AplicarLinea(ds, ventarapida::Doc(), docf::FallaLinea::Estandar);
    docf::RefrescarTotales(TVtaRapida);
}

void TDatosF::TDVtaRapidaAfterScroll(db::DataSet& ds)
{
    if (GlobalC().BanderaCargada(QStringLiteral("GVENTAMOSPOS")) && ds.state() != db::DataSetState::Insert)
        patron::actualizarForma(ventarapida::Doc().forma, QStringLiteral("VerTipopos"));
}

void TDatosF::TDVtaRapidaCalcFields(db::DataSet& ds)
{
    try {
        if (!docf::VistaDetalle(ventarapida::Doc()))
            return;
        if (ds.field(QStringLiteral("MATID")).isNull() || ds.field(QStringLiteral("BODID")).isNull())
            return;
        const double canlista = ds.field(QStringLiteral("CANLISTA")).asFloat();
        ds.field(QStringLiteral("VrBase")).setValue(ds.field(QStringLiteral("PRECIOBASE")).asFloat() * canlista);
        ds.field(QStringLiteral("VrIva")).setValue(ds.field(QStringLiteral("PRECIOIVA")).asFloat() * canlista);
        const docf::DatosLinea* d = camposVtaRapida_ ? camposVtaRapida_->buscar(ds) : nullptr;
        if (!d)
            return;
        ds.field(QStringLiteral("codarticulo"))
            .setValue(GlobalC().BanderaCargada(QStringLiteral("GREFERENCIA")) ? d->referencia : d->codigo);
        ds.field(QStringLiteral("Nomarticulo")).setValue(d->descrip);
        ds.field(QStringLiteral("Codbodega")).setValue(d->codbodega);
        const bool detal = ds.field(QStringLiteral("TIPUND")).asString().trimmed() == QLatin1String("D");
        ds.field(QStringLiteral("Nomunidad")).setValue((detal ? d->unidad : d->unimay).left(3));
        if (d->tipserial == QLatin1String("T")) {
            ds.field(QStringLiteral("codbarra")).setValue(d->codbarra);
            ds.field(QStringLiteral("destalla")).setValue(d->destalla);
            ds.field(QStringLiteral("descolor")).setValue(d->descolor);
        }
    } catch (...) {
    }
}
