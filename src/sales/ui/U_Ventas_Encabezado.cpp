// Header fields, header display and totals of the sales invoice form.
#include "sales/ui/U_Ventas.h"

#include "sales/U_DatosF.h"
#include "sales/U_GlobalF.h"
#include "sales/U_VentasFormasPago.h"
#include "sales/U_VentasLinea.h"
#include "sales/U_VentasTotales.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "ui/DBNavigator.h"
#include "ui/FieldLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

namespace sales {

namespace {

struct VeTercero {
    bool hallado = false;
    long long terid = 0;
    QString nombre, direccion, inactivo, observ, entidadEstado, vended;
    double porcretven = 0, porcrivav = 0, maxcredcxc = 0, descpp = 0;
    QVariant porcricav, tipocreev;
    QVariant maxplazo;
};

VeTercero veTercero(const QString& nit)
{
    VeTercero t;
    if (nit.trimmed().isEmpty())
        return t;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral(
        "SELECT T.TERID, T.NOMBRE, T.DIRECC1, C.NOMBRE, T.INACTIVO, T.OBSERV, T.PORCRETVEN, T.PORCRIVAV, T.PORCRICAV, "
        "T.TIPOCREEV, T.MAXCREDCXC, T.DESCPP, T.ENTIDADESTADO, T.VENDED, S.MAXPLAZO FROM TERCEROS T "
        "LEFT JOIN CIUDANE C ON C.CIUDANEID = T.CIUDANEID LEFT JOIN TERCEROSSELF S ON S.TERID = T.TERID WHERE T.NIT = :NIT"));
    q.setParam(QStringLiteral("NIT"), nit.trimmed());
    q.open();
    if (!q.eof()) {
        t.hallado = true;
        t.terid = q.field(0).asInt64();
        t.nombre = q.field(1).asString().trimmed();
        t.direccion = (q.field(2).asString().trimmed() + QLatin1Char(' ') + q.field(3).asString().trimmed()).trimmed();
        t.inactivo = q.field(4).asString().trimmed();
        t.observ = q.field(5).asString().trimmed();
        t.porcretven = q.field(6).asFloat();
        t.porcrivav = q.field(7).asFloat();
        if (!q.field(8).isNull())
            t.porcricav = q.field(8).asInt64();
        if (!q.field(9).isNull())
            t.tipocreev = q.field(9).asInt64();
        t.maxcredcxc = q.field(10).asFloat();
        t.descpp = q.field(11).asFloat();
        t.entidadEstado = q.field(12).asString().trimmed();
        t.vended = q.field(13).asString().trimmed();
        if (!q.field(14).isNull())
            t.maxplazo = q.field(14).asInt64();
    }
    q.close();
    return t;
}

QString veCampo(const QString& sql, const QVariant& valor, int columna = 0)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    q.setParam(QStringLiteral("V"), valor);
    q.open();
    const QString r = q.eof() ? QString() : q.field(columna).asString().trimmed();
    q.close();
    return r;
}

} // namespace

// ------------------------------------------------------------------ prefix and number

void TVentas::PanelesPrefijo(const QString& prefijo)
{
    const bool nd = prefijo.trimmed() == QLatin1String("ND");
    mostrarControl("Chkpronto", bandera(QStringLiteral("GMANPRONPAGO")) && !nd);
    mostrarControl("Pncontrol", bandera(QStringLiteral("GFCCONTROL")) && !nd);
    mostrarControl("pnFactura", nd);
    // The withholdings strip is offered with GRETENFAC, never on a debit note.
    mostrarControl("pnRetenciones", !nd && bandera(QStringLiteral("GRETENFAC")));
}

void TVentas::EdCodPrefijoExit()
{
    const QString prefijo = edit(QStringLiteral("EdCodPrefijo"))->text().trimmed();
    TGlobalC& g = GlobalC();
    db::DataSet& ds = DatosF().TVentas;
    if (insertando() && !prefijo.isEmpty() && !bandera(QStringLiteral("GCONSECTERMINAL"))) {
        const QString usuario = g.NombreUsuario;
        if (!g.LeerVariable(QStringLiteral("GAD_PREFPR_") + usuario).trimmed().isEmpty() && !g.PrefijoPermitido(prefijo)) {
            dialogs::current().warning(QStringLiteral("Prefijo No permitido Para el usuario por el Sistema"));
            Enfocar(QStringLiteral("EdCodPrefijo"));
            throw db::Abort();
        }
        const QString noPermitido = QStringLiteral("El Préfijo ") + prefijo + QStringLiteral(" No es permitido para el Usuario");
        if (!g.LeerVariable(QStringLiteral("GFILPREFIJOS") + usuario).trimmed().isEmpty() &&
            !g.PrefijoEnCadena(g.LeerVariable(QStringLiteral("GCADPREFIJOS") + usuario), prefijo)) {
            dialogs::current().warning(noPermitido);
            Enfocar(QStringLiteral("EdCodPrefijo"));
            return;
        }
        if (!g.LeerVariable(QStringLiteral("GFILEXCPREFACT") + usuario).trimmed().isEmpty() &&
            g.PrefijoExceptuado(g.LeerVariable(QStringLiteral("GCADEXCPREFACT") + usuario), prefijo)) {
            dialogs::current().warning(noPermitido);
            Enfocar(QStringLiteral("EdCodPrefijo"));
            throw db::Abort();
        }
        if (!bandera(QStringLiteral("GACTCONSECIMP"))) {
            const QString serie = bandera(QStringLiteral("GCONSECUNICOFAC")) ? QStringLiteral("00") : prefijo;
            ds.field(QStringLiteral("NUMERO")).setValue(
                TGlobalC::SiguienteConsecutivo(DatosC().BDActual, g.SucursalActual, QStringLiteral("FV"), serie));
        }
    }
    PanelesPrefijo(prefijo);
    if (editando() && !prefijo.isEmpty())
        SugerirFP();
}

void TVentas::EdCampo1Exit()
{
    PanelesPrefijo(edit(QStringLiteral("EdCodPrefijo"))->text());
    if (editando() && bandera(QStringLiteral("GPREFACFIJO")))
        SugerirFP();
}

void TVentas::SugerirFP()
{
    if (!editando() || bandera(QStringLiteral("GNOEDITFP")))
        return;
    const QString fp = veCampo(QStringLiteral("SELECT FORMAPAGO FROM PREFIJO WHERE CODPREFIJO = :V"),
                               edit(QStringLiteral("EdCodPrefijo"))->text().trimmed());
    const int item = fp == QLatin1String("CO") ? 0 : fp == QLatin1String("CR") ? 1 : fp == QLatin1String("MU") ? 2 : -1;
    if (item < 0)
        return;
    findChild<QComboBox*>(QStringLiteral("cmbFormapago"))->setCurrentIndex(item);
    cmbFormapagoClick();
}

// ------------------------------------------------------------------ dates, payment form, term

void TVentas::EdFechaExit()
{
    db::DataSet& ds = DatosF().TVentas;
    if (editando() && findChild<QComboBox*>(QStringLiteral("cmbFormapago"))->currentIndex() == 1 &&
        !ds.field(QStringLiteral("FECHA")).isNull())
        ds.field(QStringLiteral("FECVENCE"))
            .setValue(QDateTime(ventas::VencimientoCredito(ds.field(QStringLiteral("FECHA")).asDate(),
                                                           ds.field(QStringLiteral("PLAZODIAS")).asInteger()),
                                QTime(0, 0)));
    if (ds.isActive() && !ds.isEmpty() && !ValidarFecBloqUsu(true))
        throw db::Abort();
}

void TVentas::cmbFormapagoClick()
{
    auto* combo = findChild<QComboBox*>(QStringLiteral("cmbFormapago"));
    const int item = combo->currentIndex();
    if (editando()) {
        db::DataSet& ds = DatosF().TVentas;
        if (item == 0) {
            ds.field(QStringLiteral("FORMAPAGO")).setValue(QStringLiteral("CO"));
            ds.field(QStringLiteral("PLAZODIAS")).clear();
            ds.field(QStringLiteral("FECVENCE")).clear();
        } else if (item == 1) {
            ds.field(QStringLiteral("FORMAPAGO")).setValue(QStringLiteral("CR"));
            if (ds.field(QStringLiteral("PLAZODIAS")).isNull()) {
                ds.field(QStringLiteral("PLAZODIAS")).setValue(0);
                ds.field(QStringLiteral("FECVENCE")).setValue(ds.field(QStringLiteral("FECHA")).value());
            }
            for (const char* c : {"BCOID", "TIPODOC", "DOCUMENTO"})
                ds.field(QLatin1String(c)).clear();
        } else {
            ds.field(QStringLiteral("FORMAPAGO")).setValue(QStringLiteral("MU"));
            for (const char* c : {"PLAZODIAS", "FECVENCE", "BCOID", "TIPODOC", "DOCUMENTO"})
                ds.field(QLatin1String(c)).clear();
        }
    }
    mostrarControl("PContado", item == 0);
    mostrarControl("PCredito", item == 1);
    if (pagina2_) {
        const int i = paginas()->indexOf(pagina2_);
        if (i >= 0)
            paginas()->setTabVisible(i, item == 2);
    }
}

void TVentas::DBPlazoExit()
{
    db::DataSet& ds = DatosF().TVentas;
    if (!editando())
        return;
    if (ds.field(QStringLiteral("PLAZODIAS")).isNull())
        ds.field(QStringLiteral("PLAZODIAS")).setValue(0);
    const int plazo = ds.field(QStringLiteral("PLAZODIAS")).asInteger();
    edit(QStringLiteral("DBFecVen"))->setReadOnly(plazo != 0);
    if (plazo != 0)
        ds.field(QStringLiteral("FECVENCE"))
            .setValue(QDateTime(ventas::VencimientoCredito(ds.field(QStringLiteral("FECHA")).asDate(), plazo), QTime(0, 0)));
}

void TVentas::ChkprontoClick()
{
    if (editando())
        DatosF().TVentas.field(QStringLiteral("PRONTOPAGO"))
            .setValue(Marcado(QStringLiteral("Chkpronto")) ? QStringLiteral("S") : QStringLiteral("N"));
}

void TVentas::cmbTipoFacturaClick()
{
    if (!editando())
        return;
    const int item = ItemElegido(QStringLiteral("cmbTipoFactura"));
    db::DataSet& ds = DatosF().TVentas;
    ds.field(QStringLiteral("TIPOFACTURA")).setValue(item);
    ds.field(QStringLiteral("EXPORTACION")).setValue(item == 2 ? QStringLiteral("S") : QStringLiteral("N"));
}

// ------------------------------------------------------------------ parties

void TVentas::EdNitTerExit()
{
    TGlobalC& g = GlobalC();
    db::DataSet& ds = DatosF().TVentas;
    QLineEdit* nitEdit = edit(QStringLiteral("EdNitTer"));
    if (editando()) {
        const QString leido = GlobalF().LeerDocumentoTercero(nitEdit->text().trimmed());
        if (!leido.isEmpty())
            nitEdit->setText(leido);
    }
    const QString nit = nitEdit->text().trimmed();
    const VeTercero t = veTercero(nit);
    if (editando()) {
        ponerEtiqueta("lblNomTer", t.nombre);
        ponerEtiqueta("lblDireccion", t.direccion);
        // The seller: the customer's own over an empty or "00" seller; else the one typed, else the
        // user's default.
        QLineEdit* vendedor = edit(QStringLiteral("EdNitTer2"));
        const QString propio = veCampo(QStringLiteral("SELECT V.NIT FROM TERCEROS T JOIN TERCEROSSELF S ON S.TERID = T.TERID "
                                                      "JOIN TERCEROS V ON V.TERID = S.VENDEDOR1 WHERE T.NIT = :V"),
                                       nit);
        const QString tecleado = vendedor->text().trimmed();
        if (!propio.isEmpty() && (tecleado.isEmpty() || tecleado == QLatin1String("00")))
            vendedor->setText(propio);
        else if (tecleado.isEmpty())
            vendedor->setText(g.LeerVariable(QStringLiteral("GVENDE") + g.NombreUsuario).trimmed());
        ponerEtiqueta("lblNomTer2", veTercero(vendedor->text()).nombre);
    }
    if (insertando()) {
        edit(QStringLiteral("EdDespachar"))->setText(nit);
        ponerEtiqueta("lblDespachar", t.nombre);
    } else if (editando() && !clientePorBoton_ && nit != edit(QStringLiteral("EdDespachar"))->text().trimmed() &&
               dialogs::current().confirm(QStringLiteral("Desea modificar el Despachar a "))) {
        edit(QStringLiteral("EdDespachar"))->setText(nit);
        ponerEtiqueta("lblDespachar", t.nombre);
    }
    if (editando() && !bandera(QStringLiteral("GNOEDITFP"))) {
        const long long plazo = t.maxplazo.isValid() ? t.maxplazo.toLongLong() : 0;
        if (plazo != 0) {
            findChild<QComboBox*>(QStringLiteral("cmbFormapago"))->setCurrentIndex(1);
            ds.field(QStringLiteral("PLAZODIAS")).setValue(plazo);
            ds.field(QStringLiteral("FECVENCE"))
                .setValue(QDateTime(ventas::VencimientoCredito(ds.field(QStringLiteral("FECHA")).asDate(), int(plazo)),
                                    QTime(0, 0)));
            cmbFormapagoClick();
            edit(QStringLiteral("DBPlazo"))->setReadOnly(bandera(QStringLiteral("GNOMODPLAZOTER")));
        } else {
            edit(QStringLiteral("DBPlazo"))->setReadOnly(false);
        }
    }
    if (insertando()) {
        ds.field(QStringLiteral("RETFTE")).setValue(t.porcretven);
        ds.field(QStringLiteral("RETIVA")).setValue(t.porcrivav);
        if (t.porcricav.isValid()) {
            edit(QStringLiteral("DBCODICA"))->setText(
                veCampo(QStringLiteral("SELECT CODICA FROM TIPOICA2 WHERE TIPOICA2ID = :V"), t.porcricav));
            ds.field(QStringLiteral("RETICA"))
                .setValue(veCampo(QStringLiteral("SELECT PORCICA FROM TIPOICA2 WHERE TIPOICA2ID = :V"), t.porcricav).toDouble());
        }
        if (bandera(QStringLiteral("GEMPAUTOCREE")) && t.tipocreev.isValid()) {
            edit(QStringLiteral("EdRCree"))->setText(
                veCampo(QStringLiteral("SELECT CODCREE FROM TIPOCREE WHERE TIPOCREEID = :V"), t.tipocreev));
            ds.field(QStringLiteral("RETCREE"))
                .setValue(veCampo(QStringLiteral("SELECT PORCREE FROM TIPOCREE WHERE TIPOCREEID = :V"), t.tipocreev).toDouble());
        }
    }
    if (bandera(QStringLiteral("GCONTROLMAXCREDITO"))) {
        const double deuda = veCampo(QStringLiteral("SELECT SUM(SALDO) FROM DOCUMENTO WHERE TERID = :V AND TIPOIE = 'I' "
                                                    "AND FECASENT IS NOT NULL"),
                                     t.terid)
                                 .toDouble();
        ponerEtiqueta("Edcupodispon", QStringLiteral("Cupo Disponible: ") + QString::number(t.maxcredcxc - deuda, 'f', 2));
    }
    if (editando()) {
        if (t.inactivo == QLatin1String("S")) {
            dialogs::current().information(QStringLiteral("Cliente Inactivo. No se puede Facturar!!!"));
            Enfocar(QStringLiteral("EdNitTer"));
            if (bandera(QStringLiteral("GOBSCLIFACT")))
                return;
        } else if (bandera(QStringLiteral("GOBSCLIFACT")) && !t.observ.isEmpty()) {
            dialogs::current().information(t.observ);
        }
        if (bandera(QStringLiteral("GPREDPREFIJO")))
            SugerirFP();
        mostrarControl("PanelPP", false);
        if (!nit.isEmpty() && t.descpp > 0) {
            mostrarControl("PanelPP", true);
            ds.field(QStringLiteral("DESCUENTOPP")).setValue(t.descpp);
        }
    }
    mostrarControl("PnContrato", t.entidadEstado == QLatin1String("S"));
    g.ParametroEvento1 = nit;
    g.EjecutarEvento(QStringLiteral("EDIT_TER"));
}

void TVentas::EdNitTer2Exit()
{
    const QString nit = edit(QStringLiteral("EdNitTer2"))->text().trimmed();
    const VeTercero t = veTercero(nit);
    ponerEtiqueta("lblNomTer2", t.nombre);
    if (!editando() || nit.isEmpty())
        return;
    if (t.inactivo == QLatin1String("S")) {
        dialogs::current().information(QStringLiteral("Vendedor Inactivo. No se puede Facturar!!!"));
        Enfocar(QStringLiteral("EdNitTer2"));
    } else if (bandera(QStringLiteral("VALTERCVEND")) && t.vended != QLatin1String("S")) {
        dialogs::current().information(QStringLiteral("Tercero ") + nit +
                                       QStringLiteral(" no es Tipo Vendedor. No se puede Facturar!!!"));
        Enfocar(QStringLiteral("EdNitTer2"));
    }
}

void TVentas::EdBancoExit()
{
    const QString codigo = edit(QStringLiteral("EdBanco"))->text().trimmed();
    ponerEtiqueta("lblnombanco", veCampo(QStringLiteral("SELECT NOMBRE FROM BANCO WHERE CODIGO = :V"), codigo));
    if (!editando())
        return;
    const QString tipo = veCampo(QStringLiteral("SELECT TIPOICA2ID FROM BANCO WHERE CODIGO = :V"), codigo);
    if (tipo.isEmpty())
        return;
    // The bank's ICA type overrides the customer's.
    edit(QStringLiteral("DBCODICA"))->setText(veCampo(QStringLiteral("SELECT CODICA FROM TIPOICA2 WHERE TIPOICA2ID = :V"),
                                                      tipo.toLongLong()));
    DatosF().TVentas.field(QStringLiteral("RETICA"))
        .setValue(veCampo(QStringLiteral("SELECT PORCICA FROM TIPOICA2 WHERE TIPOICA2ID = :V"), tipo.toLongLong()).toDouble());
}

void TVentas::EdDespacharExit()
{
    QLineEdit* e = edit(QStringLiteral("EdDespachar"));
    if (editando()) {
        const QString leido = GlobalF().LeerDocumentoTercero(e->text().trimmed());
        if (!leido.isEmpty())
            e->setText(leido);
    }
    const VeTercero t = veTercero(e->text());
    ponerEtiqueta("lblDespachar", t.nombre);
    if (editando() && t.inactivo == QLatin1String("S")) {
        dialogs::current().information(QStringLiteral("Despachar a Inactivo. No se puede Facturar!!!"));
        Enfocar(QStringLiteral("EdDespachar"));
    }
}

void TVentas::EdCentroExit()
{
    QLineEdit* e = edit(QStringLiteral("EdCentro"));
    const QString nro = e->text().trimmed();
    if (editando() && !nro.isEmpty() && !GlobalC().CCostosPermitidos(nro)) {
        dialogs::current().warning(QStringLiteral("Centro de Costo ") + nro + QStringLiteral(" No es permitido para el Usuario"));
        e->clear();
        Enfocar(QStringLiteral("EdCentro"));
        return;
    }
    ponerEtiqueta("LbNomCentro", veCampo(QStringLiteral("SELECT DESCRIP FROM CENTROS WHERE NRO = :V"), nro));
}

void TVentas::EdAreaExit()
{
    ponerEtiqueta("LbNomArea", veCampo(QStringLiteral("SELECT NOMAREAD FROM AREAD WHERE CODAREAD = :V"),
                                       edit(QStringLiteral("EdArea"))->text().trimmed()));
}

void TVentas::DBEAIUExit()
{
    if (!editando())
        return;
    db::DataSet& ds = DatosF().TVentas;
    if (ds.field(QStringLiteral("PORCUTIAIU")).isNull())
        ds.field(QStringLiteral("PORCUTIAIU")).setValue(0);
    const bool aiu = ds.field(QStringLiteral("PORCUTIAIU")).asFloat() > 0;
    ds.field(QStringLiteral("TIPOFACTURA")).setValue(aiu ? 1 : 0);
    findChild<QComboBox*>(QStringLiteral("cmbTipoFactura"))->setCurrentIndex(aiu ? 1 : 0);
}

void TVentas::CambiarNmerodeFactura1Click()
{
    if (kardexid() == 0)
        return;
    const std::optional<QString> r =
        dialogs::current().input(QStringLiteral("Cambiar Número de Factura"), QStringLiteral("Digite el Nuevo Número"));
    const QString nuevo = r ? r->trimmed().toUpper() : QString();
    if (nuevo.isEmpty())
        return;
    const QString anterior = DatosF().TVentas.field(QStringLiteral("NUMERO")).asString().trimmed();
    if (dialogs::current().confirm(QStringLiteral("Cambiar Número de Factura ") + anterior + QStringLiteral(" a ") + nuevo))
        ventas::CambiarNumeroFactura(kardexid(), nuevo);
    DatosF().TVentas.refresh();
    MostrarDatosEncabezado();
}

// ------------------------------------------------------------------ display and totals

void TVentas::MostrarDatosEncabezado()
{
    for (const char* n : {"LbNomCentro", "lblNomTer", "lblNomTer2", "lblDespachar", "lblnombanco", "lblDireccion",
                          "Edcupodispon", "EdCentro", "EdArea", "EdNitTer", "EdNitTer2", "EdDespachar", "EdBanco",
                          "LbNomArea"})
        ponerEtiqueta(n, QString());
    const db::DataSet& ds = DatosF().TVentas;
    if (!ds.isActive() || ds.isEmpty()) {
        MostrarTotales();
        return;
    }
    auto campo = [&ds](const char* c) { return ds.field(QLatin1String(c)); };
    ponerEtiqueta("lblreclamo", campo("FECRECLAMO").isNull() ? QStringLiteral("Sin Reclamo") : QStringLiteral("Con Reclamo"));
    mostrarControl("pnanulado", !campo("FECANULADO").isNull());
    const QString fp = campo("FORMAPAGO").asString().trimmed();
    auto* combo = findChild<QComboBox*>(QStringLiteral("cmbFormapago"));
    combo->setCurrentIndex(fp == QLatin1String("CO") ? 0 : fp == QLatin1String("CR") ? 1 : 2);
    mostrarControl("PContado", fp == QLatin1String("CO"));
    mostrarControl("PCredito", fp == QLatin1String("CR"));
    if (pagina2_ && paginas()->indexOf(pagina2_) >= 0)
        paginas()->setTabVisible(paginas()->indexOf(pagina2_), fp != QLatin1String("CO") && fp != QLatin1String("CR"));

    if (!campo("KARDEXID").isNull()) {
        // One statement for the masters of the keys that are set.
        struct Clave {
            const char* columna;
            const char* join;
            const char* campos;
        };
        const Clave claves[] = {
            {"CENID", "JOIN CENTROS CE ON CE.CENID = :CENID", "CE.NRO, CE.DESCRIP"},
            {"AREADID", "JOIN AREAD AR ON AR.AREADID = :AREADID", "AR.CODAREAD, AR.NOMAREAD"},
            {"CLIENTE", "JOIN TERCEROS CL ON CL.TERID = :CLIENTE LEFT JOIN CIUDANE CI ON CI.CIUDANEID = CL.CIUDANEID",
             "CL.NIT, CL.NOMBRE, CL.DIRECC1, CI.NOMBRE, CL.ENTIDADESTADO, CL.MAXCREDCXC, CL.DESCPP, CL.TERID"},
            {"VENDEDOR", "JOIN TERCEROS VE ON VE.TERID = :VENDEDOR", "VE.NIT, VE.NOMBRE"},
            {"DESPACHAR_A", "JOIN TERCEROS DE ON DE.TERID = :DESPACHAR_A", "DE.NIT, DE.NOMBRE"},
            {"BCOID", "JOIN BANCO BA ON BA.BCOID = :BCOID", "BA.CODIGO, BA.NOMBRE"},
        };
        QStringList campos, joins;
        QList<const Clave*> usadas;
        for (const Clave& c : claves)
            if (!campo(c.columna).isNull()) {
                campos << QLatin1String(c.campos);
                joins << QLatin1String(c.join);
                usadas << &c;
            }
        if (!usadas.isEmpty()) {
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")) + QStringLiteral(" FROM RDB$DATABASE ") +
                     joins.join(QLatin1Char(' ')));
            for (const Clave* c : usadas)
                q.setParam(QLatin1String(c->columna), campo(c->columna).asInt64());
            q.open();
            if (!q.eof()) {
                int i = 0;
                for (const Clave* c : usadas) {
                    const QString col = QLatin1String(c->columna);
                    if (col == QLatin1String("CENID")) {
                        ponerEtiqueta("EdCentro", q.field(i).asString().trimmed());
                        ponerEtiqueta("LbNomCentro", q.field(i + 1).asString().trimmed());
                        i += 2;
                    } else if (col == QLatin1String("AREADID")) {
                        ponerEtiqueta("EdArea", q.field(i).asString().trimmed());
                        ponerEtiqueta("LbNomArea", q.field(i + 1).asString().trimmed());
                        i += 2;
                    } else if (col == QLatin1String("CLIENTE")) {
                        ponerEtiqueta("EdNitTer", q.field(i).asString().trimmed());
                        ponerEtiqueta("lblNomTer", q.field(i + 1).asString().trimmed());
                        ponerEtiqueta("lblDireccion",
                                      (q.field(i + 2).asString().trimmed() + QLatin1Char(' ') + q.field(i + 3).asString().trimmed())
                                          .trimmed());
                        mostrarControl("PnContrato", q.field(i + 4).asString().trimmed() == QLatin1String("S"));
                        mostrarControl("PanelPP", q.field(i + 6).asFloat() > 0);
                        if (bandera(QStringLiteral("GCONTROLMAXCREDITO"))) {
                            // A customer without posted receivables has the whole limit.
                            const double deuda =
                                veCampo(QStringLiteral("SELECT SUM(SALDO) FROM DOCUMENTO WHERE TERID = :V AND TIPOIE = 'I' "
                                                       "AND FECASENT IS NOT NULL"),
                                        q.field(i + 7).asInt64())
                                    .toDouble();
                            ponerEtiqueta("Edcupodispon", QStringLiteral("Cupo Disponible: ") +
                                                              QString::number(q.field(i + 5).asFloat() - deuda, 'f', 2));
                        }
                        i += 8;
                    } else if (col == QLatin1String("VENDEDOR")) {
                        ponerEtiqueta("EdNitTer2", q.field(i).asString().trimmed());
                        ponerEtiqueta("lblNomTer2", q.field(i + 1).asString().trimmed());
                        i += 2;
                    } else if (col == QLatin1String("DESPACHAR_A")) {
                        ponerEtiqueta("EdDespachar", q.field(i).asString().trimmed());
                        ponerEtiqueta("lblDespachar", q.field(i + 1).asString().trimmed());
                        i += 2;
                    } else {
                        ponerEtiqueta("EdBanco", q.field(i).asString().trimmed());
                        ponerEtiqueta("lblnombanco", q.field(i + 1).asString().trimmed());
                        i += 2;
                    }
                }
            }
            q.close();
        }
        const bool mu = fp == QLatin1String("MU");
        for (const char* n : {"lblfp1", "lblTotalFP", "lbldif", "lblDiferencia"})
            mostrarControl(n, mu);
        if (mu)
            MostrarTotalFP();
        mostrarControl("Label75", campo("VRADVA").asFloat() > 0);
        mostrarControl("DBText13", campo("VRADVA").asFloat() > 0);
    }
    edit(QStringLiteral("DBCODICA"))->setText(
        campo("TIPOICA2ID").isNull()
            ? QString()
            : veCampo(QStringLiteral("SELECT CODICA FROM TIPOICA2 WHERE TIPOICA2ID = :V"), campo("TIPOICA2ID").asInt64()));
    edit(QStringLiteral("EdRCree"))->setText(
        campo("TIPOCREEID").isNull()
            ? QString()
            : veCampo(QStringLiteral("SELECT CODCREE FROM TIPOCREE WHERE TIPOCREEID = :V"), campo("TIPOCREEID").asInt64()));
    edit(QStringLiteral("EdTipoFuente"))->setText(
        campo("TIPOFUENTEID").isNull()
            ? QString()
            : veCampo(QStringLiteral("SELECT CODIGO FROM TIPOFUENTE WHERE TIPOFUENTEID = :V"), campo("TIPOFUENTEID").asInt64()));
    MostrarRetenciones();
    if (auto* c = findChild<QCheckBox*>(QStringLiteral("Chkpronto")))
        c->setChecked(campo("PRONTOPAGO").asString().trimmed() == QLatin1String("S"));
    findChild<QComboBox*>(QStringLiteral("cmbTipoFactura"))->setCurrentIndex(qBound(0, campo("TIPOFACTURA").asInteger(), 3));
    PanelesPrefijo(campo("CODPREFIJO").asString());
    const bool sinIca = bandera(QStringLiteral("GNOMOSICA"));
    for (const char* n : {"DBCODICA", "Label12", "BtnTipoica", "lbretica", "Label71"})
        mostrarControl(n, !sinIca);
    const bool ajustada = bandera(QStringLiteral("MBASEIVAAJVTA"));
    for (const char* n : {"Label83", "LblBaseAjust", "Label84", "LblIvaAjust"})
        mostrarControl(n, ajustada);
    if (bandera(QStringLiteral("GMOSCANTOTART")))
        ponerEtiqueta("lblsumcantidad", QString::number(veCampo(QStringLiteral("SELECT SUM(CANLISTA) FROM DEKARDEX WHERE "
                                                                               "KARDEXID = :V"),
                                                                campo("KARDEXID").asInt64())
                                                             .toDouble(),
                                                         'f', 2));
    ponerEtiqueta("LblBaseAjust", ventas::Miles(campo("NETOBASE").asFloat() + campo("AJUSTEBASE").asFloat()));
    ponerEtiqueta("LblIvaAjust", ventas::Miles(campo("NETOIVA").asFloat() + campo("AJUSTEIVA").asFloat()));
    MostrarTotales();
}

void TVentas::MostrarTotales()
{
    const db::DataSet& ds = DatosF().TVentas;
    const bool hay = ds.isActive() && !ds.isEmpty();
    static const char* const kTotales[] = {"NETO", "VRBASE", "VRIVA", "VRICONSUMO", "VRTOTAL", "VRDCTOS", "VRADVA", "VRRICA"};
    QHash<QString, double> v;
    if (hay)
        for (const char* c : kTotales)
            v[QLatin1String(c)] = ds.field(QLatin1String(c)).asFloat();
    // A saved header shown as it stands in the database: the line rules update its totals there.
    if (hay && !editando() && kardexid() != 0) {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT NETO, VRBASE, VRIVA, VRICONSUMO, VRTOTAL, VRDCTOS, VRADVA, VRRICA FROM KARDEX "
                                "WHERE KARDEXID = :K"));
        q.setParam(QStringLiteral("K"), kardexid());
        q.open();
        if (!q.eof())
            for (int i = 0; i < 8; ++i)
                v[QLatin1String(kTotales[i])] = q.field(i).asFloat();
        q.close();
    }
    ponerEtiqueta("lblVrNeto", ventas::Miles(v.value(QStringLiteral("NETO"))));
    ponerEtiqueta("lblVrBase", ventas::Miles(v.value(QStringLiteral("VRBASE"))));
    ponerEtiqueta("lblVrIva", ventas::Miles(v.value(QStringLiteral("VRIVA"))));
    ponerEtiqueta("lblIConsumo", ventas::Miles(v.value(QStringLiteral("VRICONSUMO"))));
    ponerEtiqueta("lblVrTotal", ventas::Miles(v.value(QStringLiteral("VRTOTAL"))));
    ponerEtiqueta("lblRetenciones", ventas::Miles(v.value(QStringLiteral("VRDCTOS"))));
    ponerEtiqueta("DBText13", ventas::Miles(v.value(QStringLiteral("VRADVA"))));
    // Beside the ICA type stands its rate (per mille), not the value withheld.
    MostrarRetenciones();
}

void TVentas::CalcularRetenciones()
{
    if (!editando())
        return;
    ventas::CalcularRetenciones(DatosF().TVentas);
    MostrarTotales();
}

void TVentas::MostrarTotalFP()
{
    ponerEtiqueta("lblTotalFP", ventas::Miles(ventas::TotalFormasPago(kardexid())));
    MostrarDif();
}

void TVentas::MostrarDif()
{
    const db::DataSet& ds = DatosF().TVentas;
    if (!ds.isActive() || ds.isEmpty()) {
        ponerEtiqueta("lblDiferencia", ventas::Miles(0));
        return;
    }
    MostrarTotales();
    const double total = ventas::NumeroTecleado(Texto(QStringLiteral("lblTotalFP")));
    const double neto = ventas::NumeroTecleado(Texto(QStringLiteral("lblVrNeto")));
    ponerEtiqueta("lblDiferencia",
                  ventas::Miles(ventas::DiferenciaFormasPago(ds.field(QStringLiteral("FORMAPAGO")).asString(), neto, total)));
}

} // namespace sales
