// The header navigator of the sales invoice form after an invoice is inserted or edited: the
// defaults of a new invoice and which header fields may be typed.
#include "sales/ui/U_Ventas.h"

#include "sales/U_DatosF.h"
#include "sales/U_GlobalF.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"
#include "ui/DBNavigator.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace sales {

namespace {

QString vnCampo(const QString& sql, const QVariant& valor)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    q.setParam(QStringLiteral("V"), valor);
    q.open();
    return q.eof() ? QString() : q.field(0).asString().trimmed();
}

} // namespace

void TVentas::focoNuevo()
{
    const bool prefijoFijo = bandera(QStringLiteral("GPREFACFIJO"));
    if (!prefijoFijo)
        Enfocar(QStringLiteral("EdCodPrefijo"));
    else if (bandera(QStringLiteral("GNUMFACFIJO")))
        Enfocar(QStringLiteral("EdFecha"));
    else
        Enfocar(QStringLiteral("EdCampo1"));
}

void TVentas::DespuesInsertar()
{
    TGlobalC& g = GlobalC();
    db::DataSet& v = DatosF().TVentas;
    const QString usuario = g.NombreUsuario;

    // 1. Date: today, or the invoicing operating day.
    if (g.ActualizarDiaOperativo)
        g.ActualizarDiaOperativo();
    QDate fecha = Hoy();
    if (bandera(QStringLiteral("GACTDIAFAC"))) {
        const QDate operativa =
            QDate::fromString(variable(QStringLiteral("GFECHAOPERFACT")).trimmed().left(10), g.FormatoFechaCorta);
        if (operativa.isValid())
            fecha = operativa;
    }
    v.field(QStringLiteral("FECHA")).setValue(QDateTime(fecha, QTime(0, 0)));
    if (!ValidarFecBloqUsu(true))
        return;

    // 2. Number.
    const QString prefijo = v.field(QStringLiteral("CODPREFIJO")).asString().trimmed();
    if (bandera(QStringLiteral("GCONSECTERMINAL")))
        v.field(QStringLiteral("NUMERO")).clear();
    else if (bandera(QStringLiteral("GACTCONSECIMP")))
        v.field(QStringLiteral("NUMERO")).setValue(GlobalF().ConsecutivoTemporal());
    else if (bandera(QStringLiteral("GCONSECUNICOFAC")))
        v.field(QStringLiteral("NUMERO")).setValue(g.SiguienteConsecutivo(QStringLiteral("FV"), QStringLiteral("00")));
    else
        v.field(QStringLiteral("NUMERO")).setValue(g.SiguienteConsecutivo(QStringLiteral("FV"), prefijo));

    // 3. Area and cost centre of the user.
    const QString area = variable(QStringLiteral("GFVAREAADMITIVA") + usuario).trimmed();
    ponerEtiqueta("EdArea", area.isEmpty() ? QStringLiteral("00") : area);
    ponerEtiqueta("LbNomArea", area.isEmpty() ? QString()
                                              : vnCampo(QStringLiteral("SELECT NOMAREAD FROM AREAD WHERE CODAREAD = :V"), area));
    const QString centro = variable(QStringLiteral("GFVCENTRO") + usuario).trimmed();
    ponerEtiqueta("EdCentro", centro.isEmpty() ? QStringLiteral("00") : centro);

    // 4. What the previous invoice left on the form.
    for (const char* n : {"lblNomTer", "lblDireccion", "lblNomTer2", "lblDespachar", "LbNomCentro", "EdNitTer2",
                          "EdDespachar", "EdContrato", "lblnombanco", "lblDex", "lblFechaDex", "Edcupodispon",
                          "EdNrofactura"})
        ponerEtiqueta(n, QString());
    ponerEtiqueta("lblTotalFP", QStringLiteral("0.00"));
    ponerEtiqueta("lblDiferencia", QStringLiteral("0.00"));
    for (const char* n : {"EdNitTer", "BtnCliente"})
        if (QWidget* w = hijo(QLatin1String(n)))
            w->setEnabled(true);

    // 5. Customer: "00", or the cash customer on an electronic prefix.
    QString clienteNit = QStringLiteral("00");
    const QString contado = variable(QStringLiteral("GCLIENTECON")).trimmed();
    if (!contado.isEmpty() && bandera(QStringLiteral("GMOSTRARCLIENTECTDO")) &&
        vnCampo(QStringLiteral("SELECT FACTELECTRONICA FROM PREFIJO WHERE CODPREFIJO = :V"), prefijo) == QLatin1String("S"))
        clienteNit = contado;
    ponerEtiqueta("EdNitTer", clienteNit);

    // 6. Bank.
    QString banco = variable(QStringLiteral("GBANCOPREUSU") + usuario).trimmed();
    if (banco.isEmpty())
        banco = variable(QStringLiteral("GBANCOCON")).trimmed();
    ponerEtiqueta("EdBanco", banco);

    // 7. Payment form.
    QString forma = variable(QStringLiteral("GFORMAPAGOVAL") + usuario).trimmed();
    if (forma.isEmpty())
        forma = variable(QStringLiteral("GFPPRED")).trimmed();
    bool ok = false;
    int indice = forma.toInt(&ok);
    if (!ok)
        indice = 0;
    if (auto* combo = findChild<QComboBox*>(QStringLiteral("cmbFormapago"))) {
        combo->setCurrentIndex(qBound(0, indice, combo->count() - 1));
        cmbFormapagoClick();
        combo->setEnabled(!bandera(QStringLiteral("GPAGOFIJOFACT")));
    }

    // 8-9. Focus, times, owner and the cleared marks.
    focoNuevo();
    const QString hora = HoraServidor().toString(QStringLiteral("HH:mm"));
    v.field(QStringLiteral("HORA")).setValue(hora);
    v.field(QStringLiteral("HORACREA")).setValue(hora);
    v.field(QStringLiteral("USUARIO")).setValue(usuario);
    mostrarControl("pnanulado", false);
    for (const char* n : {"Edpedido", "EdPaseSalida", "DBCODICA", "EdRCree", "EdTipoFuente"})
        ponerEtiqueta(n, QString());
    if (bandera(QStringLiteral("GVENTAMOSPOS")))
        Enfocar(QStringLiteral("EdNitTer"));
    v.field(QStringLiteral("EXPORTACION")).setValue(QStringLiteral("N"));
    v.field(QStringLiteral("ZONAFRANCA")).setValue(QStringLiteral("N"));
    for (const char* n : {"chkexportacion", "chkZonaFranca"})
        if (auto* c = findChild<QCheckBox*>(QLatin1String(n)))
            c->setChecked(false);

    // 10. Control number, advanced even when the invoice is never saved.
    if (bandera(QStringLiteral("GFCCONTROL"))) {
        QString control = variable(QStringLiteral("gConsecNumCont")).trimmed();
        if (control.isEmpty())
            control = QStringLiteral("001");
        v.field(QStringLiteral("NROCONTROL")).setValue(control);
        g.GrabarVariable(QStringLiteral("gConsecNumCont"), TGlobalC::IncrementarConsecutivo(control));
    }

    // 11. The company's default CREE type.
    if (bandera(QStringLiteral("GEMPAUTOCREE"))) {
        const QString tipo = variable(QStringLiteral("GRETCREE")).trimmed();
        if (!tipo.isEmpty()) {
            v.field(QStringLiteral("TIPOCREEID")).setValue(tipo.toLongLong());
            ponerEtiqueta("EdRCree", vnCampo(QStringLiteral("SELECT CODCREE FROM TIPOCREE WHERE TIPOCREEID = :V"),
                                             tipo.toLongLong()));
            v.field(QStringLiteral("RETCREE"))
                .setValue(vnCampo(QStringLiteral("SELECT PORCREE FROM TIPOCREE WHERE TIPOCREEID = :V"), tipo.toLongLong())
                              .toDouble());
        }
        if (bandera(QStringLiteral("GMOSCANTOTART")))
            ponerEtiqueta("lblsumcantidad", QString());
    }
    MostrarRetenciones();
}

void TVentas::DespuesEditar()
{
    focoNuevo();
    TGlobalC& g = GlobalC();
    bool habilitar = g.TienePermiso(QStringLiteral("XB4"), false);
    const bool cambiar = habilitar || g.TienePermiso(QStringLiteral("HA7"), false);
    for (const char* n : {"EdNitTer", "BtnCliente"})
        if (QWidget* w = hijo(QLatin1String(n))) {
            if (habilitar)
                w->setEnabled(true);
            else if (!cambiar)
                w->setEnabled(false);
        }
}

bool TVentas::FacturaSinComandar() const
{
    if (!bandera(QStringLiteral("GNOCEMOSTCOM") + GlobalC().NombreUsuario) || kardexid() == 0)
        return false;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT FIRST 1 1 FROM DEKARDEX WHERE KARDEXID = :K AND COALESCE(IMPRESO, 'N') <> 'S'"));
    q.setParam(QStringLiteral("K"), kardexid());
    q.open();
    return !q.eof();
}

void TVentas::HabilitarDespacharA()
{
    const bool fijo = bandera(QStringLiteral("GDESPFIJO"));
    for (const char* n : {"EdDespachar", "btnDespachar"})
        if (QWidget* w = hijo(QLatin1String(n)))
            w->setEnabled(!fijo);
}

} // namespace sales
