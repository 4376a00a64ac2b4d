// Save rule of third parties: tax and accounting data, transport, service and marketing data, roles,
// bank, contact references and the fiscal responsibility.
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Patrones.h"
#include "sales/U_DatosF_Terceros.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>

namespace {

using terceros::FormaTerceros;

QString cajaImp(const char* control)
{
    return patron::textoForma(FormaTerceros(), QString::fromLatin1(control));
}

[[noreturn]] void rechazarImp(const char* control, const QString& mensaje)
{
    docf::Rechazar(FormaTerceros(), QString::fromLatin1(control), mensaje);
}

bool marcadoImp(const char* control)
{
    patron::FormaDuena* f = patron::forma(FormaTerceros());
    return f && f->Marcado(QString::fromLatin1(control));
}

int elegidoImp(const char* combo)
{
    patron::FormaDuena* f = patron::forma(FormaTerceros());
    return f ? f->ItemElegido(QString::fromLatin1(combo)) : -1;
}

QString sn(bool si)
{
    return si ? QStringLiteral("S") : QStringLiteral("N");
}

bool ajusteImp(const char* clave)
{
    return GlobalC().LeerVariable(QString::fromLatin1(clave)).trimmed() == QLatin1String("S");
}

QString buscarImp(const QString& valor, const char* tabla, const char* id, const char* codigo)
{
    return GlobalC().ConsultarCampo(valor, QString::fromLatin1(tabla), QString::fromLatin1(id),
                                    QString::fromLatin1(codigo));
}

// A masked date box: no digits at all means empty.
bool mascaraVacia(const QString& texto)
{
    for (const QChar c : texto)
        if (c.isDigit())
            return false;
    return true;
}

QDateTime fechaImp(const QString& texto, bool* ok)
{
    const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    *ok = d.isValid();
    return QDateTime(d, QTime(0, 0));
}

// A masked date box kept for a row: null when empty, refused when not a date.
QVariant fechaKept(const char* control, const QString& mensaje)
{
    const QString texto = cajaImp(control);
    if (mascaraVacia(texto))
        return QVariant();
    bool ok = false;
    const QDateTime d = fechaImp(texto, &ok);
    if (!ok)
        rechazarImp(control, mensaje + texto + QStringLiteral("!!"));
    return d;
}

// A code box written to a field: refused when typed and unknown, cleared when empty.
void codigoImp(db::DataSet& ds, const char* control, const char* tabla, const char* id, const char* codigo,
               const QString& mensaje, const QString& final, const char* campo)
{
    const QString texto = cajaImp(control).trimmed();
    db::DataField& f = ds.field(QString::fromLatin1(campo));
    if (texto.isEmpty()) {
        f.clear();
        return;
    }
    const QString valor = buscarImp(texto, tabla, id, codigo);
    if (valor.isEmpty())
        rechazarImp(control, mensaje + texto + final);
    f.setValue(valor.toLongLong());
}

QVariant numeroImp(const char* control, const QString& mensaje)
{
    const QString texto = cajaImp(control).trimmed();
    if (texto.isEmpty())
        return QVariant();
    bool ok = false;
    const double d = texto.toDouble(&ok);
    if (!ok)
        rechazarImp(control, mensaje);
    return d;
}

// Whether TERCEROSSELF.VENCIMIENT is a timestamp column (older databases keep it as text).
bool vencimientoEsFecha()
{
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT F.RDB$FIELD_TYPE FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
                            "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE "
                            "WHERE R.RDB$RELATION_NAME = 'TERCEROSSELF' AND R.RDB$FIELD_NAME = 'VENCIMIENT'"));
    q.open();
    return !q.eof() && q.field(0).asInteger() == 35;
}

} // namespace

void terceros::VerificarImpuestos(db::DataSet& ds, Trabajo& t)
{
    QHash<QString, QVariant>& x = t.extension;
    // 22: tax flags, exemption kind and regime.
    x.insert(QStringLiteral("REGSIMPLIF"), sn(marcadoImp("ChkRegSimplif")));
    x.insert(QStringLiteral("DEPECONOMICO"), sn(marcadoImp("chkDepEcono")));
    x.insert(QStringLiteral("TEREXENTO"), sn(marcadoImp("ChkTerExento")));
    QString exento;
    if (marcadoImp("ChkTerExento")) {
        const int i = elegidoImp("CboxExento");
        if (i > 0)
            exento = QString::number(i);
    }
    x.insert(QStringLiteral("DESCRIPRENTA"), exento);
    const int regimen = elegidoImp("CmbRegimen");
    x.insert(QStringLiteral("REGIMEN"), QString::number(regimen > 0 && regimen <= 2 ? regimen : 0));

    // 23: certification dates; an empty mask stores the zero date.
    for (const auto& c : {std::pair{"DBFecIniCert", "FECINICERTIFICACION"}, std::pair{"DBFecFinCert", "FECFINCERTIFICACION"}}) {
        const QString texto = cajaImp(c.first);
        QDateTime valor(QDate(1899, 12, 30), QTime(0, 0));
        if (!mascaraVacia(texto)) {
            bool ok = false;
            valor = fechaImp(texto, &ok);
            if (!ok)
                rechazarImp(c.first, QStringLiteral("La Fecha de Ingreso No es valida!!"));
        }
        ds.field(QString::fromLatin1(c.second)).setValue(valor);
    }

    // 24 to 26
    x.insert(QStringLiteral("AUTORRETEN"), sn(marcadoImp("chkautorretenedor")));
    x.insert(QStringLiteral("GRANCONTRI"), sn(marcadoImp("ChkGranContri")));
    x.insert(QStringLiteral("CREDFISCAL"), sn(marcadoImp("ChkSinDerCredFis")));
    x.insert(QStringLiteral("SUELDO"), numeroImp("EdSalario", QStringLiteral("Salario No válido")));
    x.insert(QStringLiteral("APORTE"), numeroImp("Edaporte", QStringLiteral("Porcentaje de Aporte No válido")));

    // 27 to 29: ledger accounts.
    const QString cuenta = QStringLiteral("La Cuenta ");
    const QString noExiste = QStringLiteral(" no Existe!!");
    for (const auto& c : {std::pair{"Edctacli", "CTACLI"}, std::pair{"Edctaretcli", "CTARETCLI"},
                          std::pair{"Edctaretscli", "CTARETSCLI"}, std::pair{"Edctapro", "CTAPRO"},
                          std::pair{"Edctaretpro", "CTARETPRO"}, std::pair{"Edctaretspro", "CTARETSPRO"}})
        codigoImp(ds, c.first, "PLANCUENTAS", "PUCID", "CODIGO", cuenta, noExiste, c.second);
    if (marcadoImp("ChkTerTipConSub") &&
        (cajaImp("EdClasDeudorSub").trimmed().isEmpty() || cajaImp("EdClasDeudor").trimmed().isEmpty()))
        rechazarImp("EdClasDeudor", QStringLiteral("Si es un Tercero Tipo Clase Deudor Contributivo y Subsidiado Debe "
                                                   "parametrizar las Cuentas Contributivo y Subsidiado!!"));
    for (const auto& c : {std::pair{"EdClasDeudor", "CTACLASDEUDOR"}, std::pair{"EdClasDeudorSub", "CTACLASDEUDORSUB"},
                          std::pair{"EdClasAcreedor", "CTACLASACREEDOR"}})
        codigoImp(ds, c.first, "PLANCUENTAS", "PUCID", "CODIGO", cuenta, noExiste, c.second);

    // 30, 31: kind of legal person (the last marked wins) and company type.
    for (const auto& c : {std::pair{"chkprivada", "P"}, std::pair{"chkmixta", "M"}, std::pair{"chkPublica", "U"}})
        if (marcadoImp(c.first))
            ds.field(QStringLiteral("TIPNATJUR")).setValue(QString::fromLatin1(c.second));
    const int tipoEmpresa = elegidoImp("CmbTipEmp");
    if (tipoEmpresa >= 0)
        ds.field(QStringLiteral("TIPEMPRE")).setValue(QString::number(tipoEmpresa));

    // 32: withholding types and activity.
    codigoImp(ds, "EdCodicac", "TIPOICA2", "TIPOICA2ID", "CODICA", QStringLiteral("El Tipo ICA "),
              QStringLiteral(" en Compras no Existe!!"), "PORCRICAC");
    codigoImp(ds, "EdCodica", "TIPOICA2", "TIPOICA2ID", "CODICA", QStringLiteral("El Tipo ICA "),
              QStringLiteral(" en Ventas no Existe!!"), "PORCRICAV");
    codigoImp(ds, "EdRetCreeV", "TIPOCREE", "TIPOCREEID", "CODCREE", QStringLiteral("El Tipo CREE "),
              QStringLiteral(" en Ventas no Existe!!"), "TIPOCREEV");
    codigoImp(ds, "EdRetCreeC", "TIPOCREE", "TIPOCREEID", "CODCREE", QStringLiteral("El Tipo CREE "),
              QStringLiteral(" en Compras no Existe!!"), "TIPOCREEC");
    codigoImp(ds, "edtActComer", "ACTCOMER", "ACTCOMERID", "CODIGO", QStringLiteral("La actividad comercial "),
              noExiste, "ACTCOMERID");

    // 33, 34
    ds.field(QStringLiteral("NOMEMPRESA")).setValue(cajaImp("EdNomEmpresa"));
    for (const auto& c : {std::tuple{"Edocupa", "OCUPACION", "OCUPID", "La ocupación "},
                          std::tuple{"EdRuta", "RUTAS", "RUTASID", "La ruta "}}) {
        const QString texto = cajaImp(std::get<0>(c)).trimmed();
        if (texto.isEmpty())
            continue;
        const QString id = buscarImp(texto, std::get<1>(c), std::get<2>(c), "CODIGO");
        if (id.isEmpty())
            rechazarImp(std::get<0>(c), QString::fromUtf8(std::get<3>(c)) + texto + noExiste);
        ds.field(QString::fromLatin1(std::get<2>(c))).setValue(id.toLongLong());
    }

    // 35, 36: licence data.
    x.insert(QStringLiteral("RUTAFOTO"), cajaImp("Edrutafoto"));
    x.insert(QStringLiteral("LICENCIA"), cajaImp("edlicencia"));
    x.insert(QStringLiteral("NROCARNET"), cajaImp("edcarnet"));
    x.insert(QStringLiteral("RUTAFIRMA"), cajaImp("Edrutafirma"));
    const QString categoria = cajaImp("edcategoria").trimmed().toUpper();
    x.insert(QStringLiteral("CATEGORIA"), categoria);
    const QString vence = cajaImp("EdVencimiento");
    if (mascaraVacia(vence)) {
        x.insert(QStringLiteral("VENCIMIENT"), QVariant());
    } else if (vencimientoEsFecha()) {
        bool ok = false;
        const QDateTime d = fechaImp(vence, &ok);
        if (!ok)
            rechazarImp("EdVencimiento", QStringLiteral("La Fecha de vencimiento de licencia no es válida ") + vence +
                                             QStringLiteral("!!"));
        x.insert(QStringLiteral("VENCIMIENT"), d);
    } else {
        x.insert(QStringLiteral("VENCIMIENT"), vence);
    }
    x.insert(QStringLiteral("LISTAVALART"), cajaImp("EdListaValArt").trimmed());
    const bool transporte = ajusteImp("GMODTRANS");
    if (transporte && !categoria.isEmpty()) {
        bool valida = false;
        if (categoria.size() == 1) {
            bool ok = false;
            const int n = categoria.toInt(&ok);
            valida = ok && n >= 1 && n <= 6;
        } else {
            static const QStringList categorias = {QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B1"),
                                                   QStringLiteral("B2"), QStringLiteral("B3"), QStringLiteral("C1"),
                                                   QStringLiteral("C2"), QStringLiteral("C3")};
            valida = categorias.contains(categoria);
        }
        if (!valida)
            rechazarImp("edcategoria", QStringLiteral("La Categoria no es válida ") + cajaImp("edcategoria") +
                                           QStringLiteral("!!"));
    }

    // 37, 38: service data.
    x.insert(QStringLiteral("SUSPENDIDO"), sn(marcadoImp("chksuspendido")));
    x.insert(QStringLiteral("FUENTESALTERNAS"), sn(marcadoImp("ChkFuentesAlternas")));
    x.insert(QStringLiteral("FECSUSPEND"), fechaKept("DBFECSUSPEND", QStringLiteral("La Fecha de Suspensión no es válida ")));
    x.insert(QStringLiteral("FECDESCONEC"),
             fechaKept("DBFECDESCONEC", QStringLiteral("La Fecha de Desconexión no es válida ")));
    x.insert(QStringLiteral("FECCOMPASEO"),
             fechaKept("DBFECCOMPASEO", QStringLiteral("La Fecha de Comp. de Aseo no es válida ")));
    x.insert(QStringLiteral("FECHAINS"), fechaKept("Edfechains", QStringLiteral("La Fecha de Instalación no es válida ")));

    // 39: service and marketing data.
    x.insert(QStringLiteral("TORRE"), cajaImp("edtorre"));
    x.insert(QStringLiteral("ANTENA"), cajaImp("edantena"));
    QHash<QString, QVariant>& m = t.mercadeo;
    m.insert(QStringLiteral("NOMCONYU"), cajaImp("Edconyu"));
    m.insert(QStringLiteral("NOMHIJO1"), cajaImp("Ednomh1"));
    m.insert(QStringLiteral("NOMHIJO2"), cajaImp("Ednomh2"));
    m.insert(QStringLiteral("NOMHIJO3"), cajaImp("Ednomh3"));
    for (const auto& c : {std::pair{"cmbsexoter", "SEXOTER"}, std::pair{"cmbsexoconyu", "SEXOCONYU"},
                          std::pair{"cmbsexoh1", "SEXOHIJO1"}, std::pair{"cmbsexoh2", "SEXOHIJO2"},
                          std::pair{"cmbsexoh3", "SEXOHIJO3"}, std::pair{"cmbestciv", "ESTCIVIL"}})
    {
        // Nothing chosen writes a null, not "-1".
        const int i = elegidoImp(c.first);
        m.insert(QString::fromLatin1(c.second), i < 0 ? QVariant() : QVariant(QString::number(i)));
    }
    m.insert(QStringLiteral("FECNACCON"),
             fechaKept("DBNacicon", QStringLiteral("La Fecha de Nacimiento del Conyuge no es válida ")));
    for (int i = 1; i <= 3; ++i) {
        const QByteArray control = "DBNacih" + QByteArray::number(i);
        m.insert(QStringLiteral("FECNACH%1").arg(i),
                 fechaKept(control.constData(), QStringLiteral("La Fecha de Nacimiento del Hijo %1 no es válida ").arg(i)));
    }
    t.codigo = cajaImp("EdCampo1");
    x.insert(QStringLiteral("OBSERVCAR"), cajaImp("EdObservcar"));

    // 40, 41: transport.
    if (transporte)
        codigoImp(ds, "edciudadexp", "CIUDANE", "CIUDANEID", "CODIGO",
                  QStringLiteral("La Ciudad de Expedición de la Cédula "), noExiste, "CIUDADEXP");
    if (transporte && ds.field(QStringLiteral("CONDUCTOR")).asString() == QLatin1String("S")) {
        if (cajaImp("edlicencia").trimmed().isEmpty())
            rechazarImp("edlicencia", QStringLiteral("Debe asignar la Licencia al Tercero porque es conductor !!"));
        if (categoria.isEmpty())
            rechazarImp("edcategoria",
                        QStringLiteral("Debe asignar la Categoría de la Licencia al Tercero porque es conductor !!"));
        if (mascaraVacia(vence))
            rechazarImp("EdVencimiento",
                        QStringLiteral("Debe asignar el Vencimiento de la Licencia al Tercero porque es conductor !!"));
    }

    // 42, 43
    const QString clasif2 = cajaImp("EdClasificacion2").trimmed();
    QVariant clasificaMercadeo;
    if (!clasif2.isEmpty()) {
        const QString id = buscarImp(clasif2, "CLASIFICA", "CLASIFICAID", "CODIGO");
        if (id.isEmpty())
            rechazarImp("EdClasificacion2", QStringLiteral("La Clasificación No. ") + clasif2 + QStringLiteral(" no existe"));
        clasificaMercadeo = id.toLongLong();
    }
    x.insert(QStringLiteral("CLASIFICAID"), clasificaMercadeo);
    if (marcadoImp("chkinactivo"))
        ds.field(QStringLiteral("INACTIVO")).setValue(QStringLiteral("S"));
    else
        ds.field(QStringLiteral("INACTIVO")).clear();

    // 44, 45: roles.
    bool conRol = false;
    for (const char* c : {"CLIENTE", "COBRA", "PROVEED", "VENDED", "EMPLEADO", "FIADOR", "MOSTRADOR", "MESA", "TOMADOR",
                          "CONDUCTOR", "PROPIETARIO", "INMINQUILINO", "INMPROPIETARIO", "ACCIONISTA", "ASOCIADO", "OTRO",
                          "CONTRATISTA"}) {
        const QString v = ds.field(QString::fromLatin1(c)).asString().trimmed();
        if (!v.isEmpty() && v != QLatin1String("N"))
            conRol = true;
    }
    if (!conRol)
        rechazarImp("DBCkCliente", QStringLiteral("Debe seleccionar el Tipo del Tercero"));
    if (ds.field(QStringLiteral("MOSTRADOR")).asString() == QLatin1String("S") &&
        ds.field(QStringLiteral("MESA")).asString() == QLatin1String("S")) {
        dialogs::current().warning(QStringLiteral("El tercero no puede ser Tipo mostrador y mesa a la vez"));
        throw db::Abort();
    }

    // 46 to 49
    x.insert(QStringLiteral("CLIENTETIPO"), sn(marcadoImp("chkclientetipo")));
    codigoImp(ds, "EdBarrio", "BARRIOIN", "BARRIOINID", "CODIGO", QStringLiteral("Barrio No. "),
              QStringLiteral(" no existe"), "BARRIOINID");
    const QString banco = cajaImp("EdBanco").trimmed();
    QVariant bcoid;
    if (!banco.isEmpty()) {
        const QString id = buscarImp(banco, "BANCO", "BCOID", "CODIGO");
        if (id.isEmpty())
            rechazarImp("EdBanco", QStringLiteral("Banco con codigo ") + banco + QStringLiteral(" no existe"));
        bcoid = id.toLongLong();
    }
    x.insert(QStringLiteral("BCOID"), bcoid);
    ds.field(QStringLiteral("FACTELECT")).setValue(sn(marcadoImp("chkFacturaElec")));
    ds.field(QStringLiteral("NOREPORCIR")).setValue(sn(marcadoImp("ChkNoRepor030")));
    const int cuentaBanco = elegidoImp("CmbTipCue");
    if (cuentaBanco == 0 || cuentaBanco == 1)
        ds.field(QStringLiteral("TIPCUE")).setValue(cuentaBanco == 0 ? QStringLiteral("A") : QStringLiteral("C"));
    else
        ds.field(QStringLiteral("TIPCUE")).clear();
    const QString anticipo = cajaImp("EdPorcAnticipo").trimmed();
    x.insert(QStringLiteral("PORCANTI"), anticipo.isEmpty() ? QVariant() : QVariant(anticipo));

    // 50: contact references.
    for (const auto& c : {std::tuple{"EdNitC1Personal", "Contacto 1 Referencia Personal con  Nit. ", "REFPERSONAL1"},
                          std::tuple{"EdNitC2Personal", "Contacto 2 Referencia Personal con  Nit. ", "REFPERSONAL2"},
                          std::tuple{"EdNitC1Empresa", "Contacto 1 Referencia Empresarial con  Nit. ", "REFEMPRESARIAL1"},
                          std::tuple{"EdNitC2Empresa", "Contacto 2 Referencia Empresarial con  Nit. ", "REFEMPRESARIAL2"}}) {
        const QString nit = cajaImp(std::get<0>(c)).trimmed();
        QVariant id;
        if (!nit.isEmpty()) {
            const QString terid = buscarImp(nit, "TERCEROS", "TERID", "NIT");
            if (terid.isEmpty())
                rechazarImp(std::get<0>(c), QString::fromUtf8(std::get<1>(c)) + nit + QStringLiteral(" no existe"));
            id = terid.toLongLong();
        }
        x.insert(QString::fromLatin1(std::get<2>(c)), id);
    }

    // 51: fiscal responsibility, read from its bound box (the field when the form has none).
    QString responsabilidad = cajaImp("DBResponsabilidadFiscal");
    if (responsabilidad.isEmpty())
        responsabilidad = ds.field(QStringLiteral("RESPONSABILIDADES")).asString();
    if (responsabilidad.trimmed().isEmpty()) {
        dialogs::current().warning(QStringLiteral("Debe Registrar Responsabilidad Fiscal "));
        const QString propuesta = QStringLiteral("R-99-PN");
        if (!buscarImp(propuesta, "RESPONSABILIDADFISCAL", "CODIGO", "CODIGO").isEmpty())
            if (patron::FormaDuena* f = patron::forma(FormaTerceros()))
                f->PonerTexto(QStringLiteral("DBResponsabilidadFiscal"), propuesta);
        patron::enfocar(FormaTerceros(), QStringLiteral("DBResponsabilidadFiscal"));
        throw db::Abort();
    }
    if (buscarImp(responsabilidad, "RESPONSABILIDADFISCAL", "CODIGO", "CODIGO").isEmpty())
        rechazarImp("DBResponsabilidadFiscal",
                    QStringLiteral("Debe Registrar una Responsabilidad Fiscal Valida!!!, La Reponsabilidad Fiscal \"") +
                        responsabilidad + QStringLiteral("\" No Existe."));
    ds.field(QStringLiteral("RESPONSABILIDADES")).setValue(responsabilidad);
}
