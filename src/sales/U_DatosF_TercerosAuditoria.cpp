// Change audit of an edited third party: one audit line per tracked value that differs from the
// value it had when the edit began. The values now are read from the record and from the
// extension and marketing rows as stored, so a control the form lacks or locks never shows a
// change. Passwords (the internet service's and the touch sale's) are never tracked.
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Terceros.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"

#include <QDate>

#include <iterator>

namespace {

QString textoAuditoria(const QVariant& v, bool fecha)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (fecha || v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
        const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : v.toDateTime().date();
        if (d.isValid())
            return d.toString(QStringLiteral("dd/MM/yyyy"));
    }
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString().trimmed();
}

// Equal texts, or two numbers of the same value ("1000" and "1000.00").
bool igualesAuditoria(const QString& a, const QString& b)
{
    if (a.trimmed() == b.trimmed())
        return true;
    bool okA = false, okB = false;
    const double x = a.trimmed().toDouble(&okA);
    const double y = b.trimmed().toDouble(&okB);
    return okA && okB && x == y;
}

// How a value is shown.
enum class Muestra { Texto, Fecha, Lista, Codigo, SiNo };

struct ItemAuditoria {
    const char* clave;   // key of the edit-start snapshot
    const char* fuente;  // "T.COL" record, "X.COL" extension row, "M.COL" marketing row
    const char* prefijo;
    char forma;          // 'A' with the NIT, 'C' without it, '$' amounts with the NIT
    Muestra muestra = Muestra::Texto;
    const char* tabla = nullptr;  // Codigo: table, key and the column shown
    const char* llave = nullptr;
    const char* columna = nullptr;
    const char* const* lista = nullptr;  // Lista: texts by code position
    int largoLista = 0;
};

const char* const kTiposEmpresa[] = {"OTRAS", "EMPRESA UNIPERSONAL", "ANONIMA", "POR ACCIONES SIMPLIFICADA",
                                     "LIMITADA", "ENCOMANDITA SIMPLE", "ENCOMANDITA POR ACCIONES", "DE HECHO",
                                     "DE ECONOMIA MIXTA", "ASOCIACIONES", "CORPORACIONES", "FUNDACIONES",
                                     "COOPERATIVAS", "CANONICAS"};
const char* const kNivelEscolar[] = {"Ninguna", "Primaria", "Bachillerato", "Técnico", "Tecnología",
                                     "Universitario", "Especialización", "Maestría", "Doctorado", "Postdoctorado"};
const char* const kMeses[] = {"",      "Enero",  "Febrero",    "Marzo",   "Abril",     "Mayo",     "Junio",
                              "Julio", "Agosto", "Septiembre", "Octubre", "Noviembre", "Diciembre"};
const char* const kEstadoCivil[] = {"Soltero/a", "Casado/a", "Viudo/a", "Separado/a", "Divorciado/a", "Unión Libre"};
const char* const kSexo[] = {"MASCULINO", "FEMENINO"};
const char* const kDeudores[] = {"", "Plan Obligatorio de Salud", "Planes Adicionales de Salud", "Recobros No POS",
                                 "Reembolsos por Incapacidades", "SOAT y ARL", "Reclamaciones (ECAT)", "Otras"};
const char* const kAcreedores[] = {"", "Prestación de Servicios de Salud", "Insumos y Medicamentos",
                                   "Dispositivo Medico o Eq. Biometrico", "Administrativo", "Restitución de Recursos",
                                   "Otro"};
const char* const kTipoContrato[] = {"No Empleado", "Término Indefinido", "Término Fijo", "Culminacion de Obra", "Otro"};
const char* const kJornada[] = {"No Empleado", "Tiempo Total", "Tiempo Parcial"};
const char* const kAsociado[] = {"Proveedor y/o Externo", "Asociado", "Exasociado", "Entidad Financiera",
                                 "Empleado de la entidad no Asociado", "Otros", "Despacho Judicial"};
const char* const kNivelIngreso[] = {
    "NO APLICA", "SIN INGRESOS MENSUALES ", "MAYOR A 0 HASTA 1 SMMLV", "MAYOR A 1 HASTA 2 SMMLV",
    "MAYOR A 2 HASTA 3 SMMLV", "MAYOR A 3 HASTA 4 SMMLV", "MAYOR A 4 HASTA 6 SMMLV", "MAYOR A 6 HASTA 8 SMMLV",
    "MAYOR A 8 HASTA 11 SMMLV", "MAYOR A 11 HASTA 17 SMMLV", "MAYOR A 17 HASTA 24 SMMLV", "MAYOR A 24 HASTA 28 SMMLV",
    "SUPERIOR A 48 SMMLV"};
const char* const kSectorEco[] = {"",
                                  "Intermediacion Financiera",
                                  "Servicio de Ahorro y Credito",
                                  "Organismo de Representacion",
                                  "Agricola",
                                  "Pecuaria",
                                  "Pesca",
                                  "Mineria",
                                  "Educacion",
                                  "Transporte",
                                  "Vivienda",
                                  "Consumo (Comercio)",
                                  "Industria",
                                  "Servicios Funerarios",
                                  "Comunicaciones",
                                  "Obras Publicas",
                                  "Hoteles, Restaurante, Bares y Similares",
                                  "Turismo",
                                  "Aseo Mantenimiento y Reciclaje",
                                  "Inmobiliarias y de Alquiler",
                                  "Seguros",
                                  "Salud",
                                  "Vigilancia y Seguridad",
                                  "Servicios de Credito",
                                  "Otras Actividades"};

#define LISTA(x) Muestra::Lista, nullptr, nullptr, nullptr, x, int(std::size(x))
#define CODIGO(t, k, c) Muestra::Codigo, t, k, c

// Items after the ones with their own message shapes, in the order they are checked.
const ItemAuditoria kItemsGenerales[] = {
    {"FECAFILIA", "T.FECAFILIA", "Cambia Fecha de Afiliación Tercero ", 'A', Muestra::Fecha},
    {"FECHACT", "T.FECHACT", "Cambia Fecha de Actualización Tercero ", 'A', Muestra::Fecha},
};
const ItemAuditoria kItemsPersonales[] = {
    {"TIPEMPRE", "T.TIPEMPRE", "Cambia Tipo de Empresa Tercero ", 'A', LISTA(kTiposEmpresa)},
    {"CIUDADREXP", "T.CIUDADREXP", "Cambia Ciudad de Expedición Tercero ", 'A'},
    {"FECHAEXP", "T.FECHAEXP", "Cambia Fecha de Expedición Tercero ", 'A', Muestra::Fecha},
    {"LUGARDENACI", "T.LUGARDENACI", "Cambia Lugar de Nacimiento Tercero ", 'A'},
    {"FECNACI", "T.FECNACI", "Cambia Fecha de Nacimiento Tercero ", 'A', Muestra::Fecha},
    {"NACIONALIDAD", "T.NACIONALIDAD", "Cambia Nacionalidad Tercero ", 'A'},
    {"DIRECC1", "T.DIRECC1", "Cambia Dirección Tercero ", 'A'},
    {"TELEF1", "T.TELEF1", "Cambia Telefono Tercero ", 'A'},
    {"EMAIL", "T.EMAIL", "Cambia Email Tercero ", 'A'},
    {"NIVELESCOLAR", "T.NIVELESCOLAR", "Cambia Nivel Educativo Tercero ", 'A', LISTA(kNivelEscolar)},
    {"NUMPERCARGO", "X.NUMPERCARGO", "Cambia No. Personas a Cargo Tercero ", 'A'},
    {"VIVIENDAPROPIA", "X.VIVIENDAPROPIA", "Cambia Vivienda Propia  Tercero ", 'A', Muestra::SiNo},
    {"OCUPID", "T.OCUPID", "Cambia Ocupación Tercero ", 'A', CODIGO("OCUPACION", "OCUPID", "DESCRIPCION")},
    {"PROFESION", "X.PROFESION", "Cambia de Profesión Tercero ", 'A'},
    {"REPLEG", "T.REPLEG", "Cambia Nombre del Representante Legal Tercero ", 'A'},
    {"TIPODOCRLEGAL", "T.TIPODOCRLEGAL", "Cambia Tipo Doc. del Representante Legal Tercero ", 'A', Muestra::Lista},
    {"NITREPLEG", "T.NITREPLEG", "Cambia Numero del Representante Legal Tercero ", 'A'},
    {"NOMEMPRESA", "T.NOMEMPRESA", "Cambia Nombre de Empresa Tercero ", 'A'},
    {"CAMARA_COMER", "T.CAMARA_COMER", "Cambia Camara de Comercio Tercero ", 'A'},
    {"CARGO", "X.CARGO", "Cambia Cargo Tercero ", 'A'},
    {"DIRECC2", "T.DIRECC2", "Cambia Dirección 2 Tercero ", 'A'},
    {"TELEF2", "T.TELEF2", "Cambia Telefono 2 Tercero ", 'A'},
    {"CIUDANEID1", "T.CIUDANEID1", "Cambia Ciudad (Datos Adicionales) Tercero ", 'A',
     CODIGO("CIUDANE", "CIUDANEID", "NOMBRE")},
    {"EMAILEMP", "T.EMAILEMP", "Cambia Email de la Empresa Tercero ", 'A'},
    {"ACTCOMERID", "T.ACTCOMERID", "Cambia Actividad Comercial Tercero ", 'A', CODIGO("ACTCOMER", "ACTCOMERID", "DESCRIP")},
    {"ACTCOMERID_CIIU", "T.ACTCOMERID", "Cambia Codigo CIIU Tercero ", 'A', CODIGO("ACTCOMER", "ACTCOMERID", "CODIGO")},
};
const ItemAuditoria kItemsSarlaft[] = {
    {"INGMENSUALES", "X.INGMENSUALES", "Cambia Ingresos Mensuales Tercero ", '$'},
    {"OTROINGVALOR", "X.OTROINGVALOR", "Cambia Otros Ingresos Mensuales Tercero ", '$'},
    {"OTROING", "X.OTROING", "Cambia Cuales Otros Ingresos Mensuales Tercero ", 'A'},
    {"EGRMENSUALES", "X.EGRMENSUALES", "Cambia Egresos Mensuales Tercero ", '$'},
    {"TACTIVOS", "T.TACTIVOS", "Cambia Total Activos Tercero ", '$'},
    {"TPASIVOS", "T.TPASIVOS", "Cambia Total Pasivos Tercero ", '$'},
    {"DECLARARENTA", "X.DECLARARENTA", "Cambia Declara Renta Tercero ", 'A', Muestra::SiNo},
    {"MESIF", "X.MESIF", "Cambia Mes IF Tercero ", 'A', LISTA(kMeses)},
    {"ANOIF", "X.ANOIF", "Cambia Año IF Tercero ", 'A'},
    {"OPERAMONEDAEXT", "X.OPERAMONEDAEXT", "Cambia Realiza Operaciones en Moneda Extranjera Tercero ", 'A', Muestra::SiNo},
    {"CUALESMONEDA", "X.CUALESMONEDA", "Cambia Cuales Monedas Extranjeras Realiza Operaciones Tercero ", 'A'},
    {"POSEEMONEDAEXT", "X.POSEEMONEDAEXT", "Cambia Posee Monedas Extranjeras Tercero ", 'A', Muestra::SiNo},
    {"BANCO_SARLAFT", "X.BANCO_SARLAFT", "Cambia Banco (SARLAFT) Tercero ", 'A'},
    {"NUMCUENTA", "X.NUMCUENTA", "Cambia Numero de Cuenta (SARLAFT) Tercero ", 'A'},
    {"CIUDANEID2", "X.CIUDANEID2", "Cambia Ciudad (SARLAFT) Tercero ", 'A', CODIGO("CIUDANE", "CIUDANEID", "NOMBRE")},
    {"PAISID", "X.PAISID", "Cambia País (SARLAFT) Tercero ", 'A', CODIGO("PAIS", "PAISID", "NOMBRE")},
    {"SMERID", "X.SMERID", "Cambia Segmento de mercado (SARLAFT) Tercero ", 'A', CODIGO("SMERCADO", "SMERID", "NOMBRE")},
    {"MONEDA", "X.MONEDA", "Cambia Moneda (SARLAFT) Tercero ", 'A'},
    {"VAPORTE", "X.VAPORTE", "Cambia Valor de Aporte o Ahorro Tercero ", '$'},
    {"NOMPERSONAL", "X.NOMPERSONAL", "Cambia Nombre de la pestaña personal/SARLAFT, Tercero ", 'A'},
    {"NOMFAMILIAR", "X.NOMFAMILIAR", "Cambia Nombre de la pestaña Familiar/SARLAFT, Tercero ", 'A'},
    {"NOMCOMERCIAL", "X.NOMCOMERCIAL", "Cambia Nombre de la pestaña Comercial/SARLAFT, Tercero ", 'A'},
    {"TELPERSONAL", "X.TELPERSONAL", "Cambia Teléfono de la pestaña Personal/SARLAFT, Tercero ", 'A'},
    {"TELFAMILIAR", "X.TELFAMILIAR", "Cambia Teléfono de la pestaña Familiar/SARLAFT, Tercero ", 'A'},
    {"TELCOMERCIAL", "X.TELCOMERCIAL", "Cambia Teléfono de la pestaña Comercial/SARLAFT, Tercero ", 'A'},
    {"CIUDANEIDPER", "X.CIUDANEIDPER", "Cambia Ciudad en la pestaña Personal/SARLAFT, Tercero ", 'A',
     CODIGO("CIUDANE", "CIUDANEID", "NOMBRE")},
    {"CIUDANEIDFAMI", "X.CIUDANEIDFAMI", "Cambia Ciudad en la pestaña Familiar/SARLAFT, Tercero ", 'A',
     CODIGO("CIUDANE", "CIUDANEID", "NOMBRE")},
    {"CIUDANEIDCOMER", "X.CIUDANEIDCOMER", "Cambia Ciudad en la pestaña Comercial/SARLAFT, Tercero ", 'A',
     CODIGO("CIUDANE", "CIUDANEID", "NOMBRE")},
    {"ESTCIVIL", "M.ESTCIVIL", "Cambia Estado Civíl Tercero ", 'A', LISTA(kEstadoCivil)},
    {"SEXOTER", "M.SEXOTER", "Cambia Genero Tercero ", 'A', LISTA(kSexo)},
    {"ESTRATO", "T.ESTRATO", "Cambia Estrato Tercero ", 'A'},
};
// The commercial terms, without the NIT. Related third parties and price lists are kept in the
// snapshot by their codes already.
const ItemAuditoria kItemsComerciales[] = {
    {"VENDEDOR1", "X.VENDEDOR1", "Cambia Vendedor del Tercero: ", 'C', CODIGO("TERCEROS", "TERID", "NIT")},
    {"VENDEDOR2", "X.VENDEDOR2", "Cambia Asesor del Tercero: ", 'C', CODIGO("TERCEROS", "TERID", "NIT")},
    {"EMPRESA", "X.EMPRESA", "Cambia Facturar a del Tercero: ", 'C', CODIGO("TERCEROS", "TERID", "NIT")},
    {"CONDUCTOR", "X.CONDUCTOR", "Cambia Conductor del Tercero: ", 'C', CODIGO("TERCEROS", "TERID", "NIT")},
    {"CUOTAMOD", "X.CUOTAMOD", "Cambia Cuota moderadora del Tercero: ", 'C'},
    {"LISTAVALART", "X.LISTAVALART", "Cambia Tipo Lista de Precios del Tercero: ", 'C'},
    {"PORCOMIVEN", "X.PORCOMIVEN", "Cambia Comisión Vendedor del Tercero: ", 'C'},
    {"DESCUENTO", "T.DESCUENTO", "Cambia Descuento del Tercero: ", 'C'},
    {"DESCPP", "T.DESCPP", "Cambia Descuento Pronto Pago del Tercero: ", 'C'},
    {"LISTAPRECIOID", "T.LISTAPRECIOID", "Cambia Lista de Precios del Tercero: ", 'C',
     CODIGO("LISTAPRECIO", "LISTAPRECIOID", "CODIGO")},
    {"EXTLOCAL", "T.EXTLOCAL", "Cambia Ext. Local del Tercero: ", 'C'},
    {"LISTAPRECIOINV", "T.LISTAPRECIOINV", "Cambia Lista de Precios Compra del Tercero: ", 'C',
     CODIGO("LISTAPRECIO", "LISTAPRECIOID", "CODIGO")},
    {"COBRADOR1", "X.COBRADOR1", "Cambia Cobrador del Tercero: ", 'C', CODIGO("TERCEROS", "TERID", "NIT")},
    {"FIADOR1", "X.FIADOR1", "Cambia Fiador 1 del Tercero: ", 'C', CODIGO("TERCEROS", "TERID", "NIT")},
    {"FIADOR2", "X.FIADOR2", "Cambia Fiador 2 del Tercero: ", 'C', CODIGO("TERCEROS", "TERID", "NIT")},
    {"CONCDEUDO", "T.CONCDEUDO", "Cambia Concepto Deudores del Tercero: ", 'C', LISTA(kDeudores)},
    {"CONCACREE", "T.CONCACREE", "Cambia Concepto Acreencia del Tercero: ", 'C', LISTA(kAcreedores)},
    {"TIPOCONTRATO", "T.TIPOCONTRATO", "Cambia Tipo de Contrato del Tercero: ", 'C', LISTA(kTipoContrato)},
    {"JORNADALABORAL", "T.JORNADALABORAL", "Cambia Jornada Laboral del Tercero: ", 'C', LISTA(kJornada)},
    {"MAXCREDCXP", "T.MAXCREDCXP", "Cambia Máx. Crédito Compras del Tercero: ", 'C'},
    {"MAXPLAZO", "X.MAXPLAZO", "Cambia Plazo  Cartera del Tercero: ", 'C'},
    {"MAXCREDDIAS", "T.MAXCREDDIAS", "Cambia Plazo máximo en Mora del Tercero: ", 'C'},
    {"ETERRITORIAL", "T.ETERRITORIAL", "Cambia Entidad territorial del Tercero: ", 'C', Muestra::Lista},
    {"PLAZOPP1", "X.PLAZOPP1", "Cambia Pronto Pago 1 del Tercero: ", 'C'},
    {"PLAZOPP2", "X.PLAZOPP2", "Cambia Pronto Pago 2 del Tercero: ", 'C'},
    {"PLAZOPP3", "X.PLAZOPP3", "Cambia Pronto Pago 3 del Tercero: ", 'C'},
    {"PORCPP1", "X.PORCPP1", "Cambia Porcentaje 1 del Tercero: ", 'C'},
    {"PORCPP2", "X.PORCPP2", "Cambia Porcentaje 2 del Tercero: ", 'C'},
    {"PORCPP3", "X.PORCPP3", "Cambia Porcentaje 3 del Tercero: ", 'C'},
    {"SECTORECO", "T.SECTORECO", "Cambia Sector Economico del Tercero: ", 'C', LISTA(kSectorEco)},
    {"TASOCIADO", "T.TASOCIADO", "Cambia Asociado del Tercero: ", 'C', LISTA(kAsociado)},
    {"NIVELINGRESO", "T.NIVELINGRESO", "Cambia Nivel de Ingreso del Tercero: ", 'C', LISTA(kNivelIngreso)},
    {"NIVELGASTOS", "T.NIVELGASTOS", "Cambia Nivel de gastos del Tercero: ", 'C'},
};

#undef LISTA
#undef CODIGO

// Roles in the order their lines are written, with their names.
const char* const kRolesAuditoria[][2] = {
    {"CLIENTE", "Cliente"},        {"PROVEED", "Proveedor"},
    {"EMPLEADO", "Empleado"},      {"MESA", "Mesa"},
    {"INMINQUILINO", "Inquilino"}, {"OTRO", "Otro"},
    {"COBRA", "Cobrador"},         {"VENDED", "Vendedor"},
    {"FIADOR", "Fiador"},          {"MOSTRADOR", "Mostrador"},
    {"INMPROPIETARIO", "Propietario Inmueble"}, {"ACCIONISTA", "Accionista"},
    {"ASOCIADO", "Asociado"},      {"CONTRATISTA", "Contratista"}};

// Tax flags of the extension row: the state it changes to, in words.
const char* const kFlagsAuditoria[][3] = {
    {"REGSIMPLIF", " a Regimen Simplificado ", " a No ser Regimen Simplificado "},
    {"AUTORRETEN", " a Autoretenedor ", " a No ser Autoretenedor "},
    {"TEREXENTO", " a Tercero Excento ", " a No ser Tercero Excento "},
    {"GRANCONTRI", " a Gran Contribuyente ", " a No ser Gran Contribuyente "}};

class AuditorTercero {
public:
    explicit AuditorTercero(db::DataSet& ds) : ds_(ds), anteriores_(DatosF().ValoresAnterioresTercero)
    {
        nit_ = ds.field(QStringLiteral("NIT")).asString().trimmed();
        const long long terid = ds.field(QStringLiteral("TERID")).asInt64();
        leer(QStringLiteral("TERCEROSSELF"), terid, extension_);
        leer(QStringLiteral("TERMERCADEO"), terid, mercadeo_);
    }

    void ejecutar()
    {
        TGlobalC& g = GlobalC();
        // The credit limit is compared as a number.
        {
            const double antes = anterior("MAXCREDCXC").toDouble();
            const double ahora = ds_.field(QStringLiteral("MAXCREDCXC")).asFloat();
            if (antes != ahora)
                g.GrabarLogAudi(QStringLiteral("Cambia Cupo Tercero ") + nit_ + QStringLiteral(" de ") +
                                QString::number(antes, 'g', 15) + QStringLiteral(" a ") + QString::number(ahora, 'g', 15));
        }
        const ItemAuditoria inicio[] = {
            {"NOMBRE", "T.NOMBRE", "Cambia Nombre Tercero ", 'A'},
            {"TIPODOCIDEN", "T.TIPODOCIDEN", "Cambia tipo de identificación de Tercero ", 'A'},
            {"NIT", "T.NIT", "Cambia Código del Tercero ", 'A'},
            {"NITTRI", "T.NITTRI", "Cambia Cédula del Tercero ", 'A'},
        };
        for (const ItemAuditoria& i : inicio)
            auditar(i);
        codigoZona("ZONA1", "ZONAS", "ZONAID", "Cambia Código Zona Tercero ");
        codigoZona("CLASIFICAID", "CLASIFICA", "CLASIFICAID", "Cambia Clasificación de Tercero ");
        auditar({"CIUDANEID", "T.CIUDANEID", "Cambia Ciudad de Tercero", 'A', Muestra::Codigo, "CIUDANE", "CIUDANEID",
                 "CODIGO"});
        for (const auto& f : kFlagsAuditoria) {
            const QString antes = anterior(f[0]);
            const QString ahora = extension_.value(QString::fromLatin1(f[0])).toString().trimmed();
            if (ahora == QLatin1String("S") && antes == QLatin1String("N"))
                g.GrabarLogAudi(QStringLiteral("Cambia Tercero ") + nit_ + QString::fromLatin1(f[1]));
            else if (ahora == QLatin1String("N") && antes == QLatin1String("S"))
                g.GrabarLogAudi(QStringLiteral("Cambia Tercero ") + nit_ + QString::fromLatin1(f[2]));
        }
        for (const ItemAuditoria& i : kItemsGenerales)
            auditar(i);
        for (const auto& r : kRolesAuditoria)
            rol(r[0], QStringLiteral(" a ser Tipo ") + QString::fromUtf8(r[1]) + QLatin1Char(' '),
                QStringLiteral(" a No ser Tipo ") + QString::fromUtf8(r[1]) + QLatin1Char(' '));
        for (const ItemAuditoria& i : kItemsPersonales)
            auditar(i);
        rol("PEP", QStringLiteral(" a ser Persona Expuesta Públicamente (PEP) "),
            QStringLiteral(" a No ser Persona Expuesta Públicamente (PEP) "));
        for (const ItemAuditoria& i : kItemsSarlaft)
            auditar(i);
        for (const ItemAuditoria& i : kItemsComerciales)
            auditar(i);
    }

private:
    static void leer(const QString& tabla, long long terid, QHash<QString, QVariant>& destino)
    {
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT * FROM %1 WHERE TERID = :T").arg(tabla));
        q.setParam(QStringLiteral("T"), terid);
        q.open();
        if (q.eof())
            return;
        for (int i = 0; i < q.fieldCount(); ++i) {
            const db::Field f = q.field(i);
            destino.insert(f.name().trimmed().toUpper(), f.isNull() ? QVariant() : f.value());
        }
    }

    QString anterior(const char* clave) const { return anteriores_.value(QString::fromLatin1(clave)).trimmed(); }

    // The value now of a source, as text; `hay` false when the source has no such value.
    QString ahora(const char* fuente, bool fecha, bool* hay) const
    {
        const QString f = QString::fromLatin1(fuente);
        const QString columna = f.mid(2);
        *hay = true;
        if (f.startsWith(QLatin1String("T."))) {
            const db::DataField* campo = ds_.findField(columna);
            if (!campo) {
                *hay = false;
                return QString();
            }
            return textoAuditoria(campo->isNull() ? QVariant() : campo->value(), fecha);
        }
        const QHash<QString, QVariant>& fila = f.startsWith(QLatin1String("X.")) ? extension_ : mercadeo_;
        if (!fila.contains(columna)) {
            *hay = false;
            return QString();
        }
        return textoAuditoria(fila.value(columna), fecha);
    }

    static QString lista(const ItemAuditoria& i, const QString& codigo)
    {
        if (codigo.isEmpty())
            return codigo;
        const QString c = QString::fromLatin1(i.clave);
        if (c == QLatin1String("TIPODOCRLEGAL")) {
            static const QHash<QString, QString> tipos = {
                {QStringLiteral("C"), QStringLiteral("CEDULA")},      {QStringLiteral("N"), QStringLiteral("NIT")},
                {QStringLiteral("T"), QStringLiteral("TARJETA")},     {QStringLiteral("E"), QStringLiteral("EXTRANJERIA")},
                {QStringLiteral("U"), QStringLiteral("REGISTRO")},    {QStringLiteral("P"), QStringLiteral("PE")},
                {QStringLiteral("F"), QStringLiteral("PASAPORTE")}};
            return tipos.value(codigo, codigo);
        }
        if (c == QLatin1String("ETERRITORIAL")) {
            static const QHash<QString, QString> entidades = {{QStringLiteral("MU"), QStringLiteral("Municipio")},
                                                              {QStringLiteral("DE"), QStringLiteral("Departamento")},
                                                              {QStringLiteral("DI"), QStringLiteral("Distrito")},
                                                              {QStringLiteral("NI"), QStringLiteral("NIT")}};
            return entidades.value(codigo, codigo);
        }
        bool ok = false;
        const int n = codigo.toInt(&ok);
        if (!ok || n < 0 || n >= i.largoLista)
            return codigo;
        return QString::fromUtf8(i.lista[n]);
    }

    QString mostrar(const ItemAuditoria& i, const QString& valor) const
    {
        switch (i.muestra) {
        case Muestra::Lista:
            return lista(i, valor);
        case Muestra::SiNo:
            return valor == QLatin1String("S") ? QStringLiteral("SI") : valor == QLatin1String("N") ? QStringLiteral("NO") : valor;
        case Muestra::Codigo:
            return valor.isEmpty() ? valor
                                   : GlobalC().ConsultarCampo(valor, QString::fromLatin1(i.tabla),
                                                              QString::fromLatin1(i.columna), QString::fromLatin1(i.llave))
                                         .trimmed();
        default:
            return valor;
        }
    }

    void auditar(const ItemAuditoria& i)
    {
        bool hay = false;
        const QString nuevo = ahora(i.fuente, i.muestra == Muestra::Fecha, &hay);
        if (!hay)
            return;
        const QString clave = QString::fromLatin1(i.clave);
        // The related third parties and price lists are kept in the snapshot by their codes.
        const bool anteriorEsCodigo =
            i.muestra == Muestra::Codigo &&
            (QLatin1String(i.tabla) == QLatin1String("TERCEROS") || QLatin1String(i.tabla) == QLatin1String("LISTAPRECIO"));
        const QString antes = anteriorEsCodigo ? anteriores_.value(clave).trimmed() : mostrar(i, anteriores_.value(clave).trimmed());
        const QString despues = mostrar(i, nuevo);
        if (igualesAuditoria(antes, despues))
            return;
        const QString prefijo = QString::fromUtf8(i.prefijo);
        QString linea;
        if (i.forma == 'C')
            linea = prefijo + QStringLiteral(" de ") + antes + QStringLiteral(" a ") + despues;
        else if (i.forma == '$')
            linea = prefijo + nit_ + QStringLiteral(" de $") + antes + QStringLiteral(" a $") + despues;
        else
            linea = prefijo + nit_ + QStringLiteral(" de ") + antes + QStringLiteral(" a ") + despues;
        GlobalC().GrabarLogAudi(linea);
    }

    void codigoZona(const char* columna, const char* tabla, const char* llave, const char* prefijo)
    {
        ItemAuditoria i{columna, nullptr, prefijo, 'A', Muestra::Codigo, tabla, llave, "CODIGO"};
        const QString fuente = QStringLiteral("T.") + QString::fromLatin1(columna);
        const QByteArray f = fuente.toLatin1();
        bool hay = false;
        const QString nuevo = ahora(f.constData(), false, &hay);
        if (!hay)
            return;
        const QString antes = mostrar(i, anterior(columna));
        const QString despues = mostrar(i, nuevo);
        if (igualesAuditoria(antes, despues))
            return;
        GlobalC().GrabarLogAudi(QString::fromUtf8(prefijo) + nit_ + QStringLiteral(" de código ") + antes +
                                QStringLiteral(" a código ") + despues);
    }

    void rol(const char* columna, const QString& si, const QString& no)
    {
        const db::DataField* campo = ds_.findField(QString::fromLatin1(columna));
        if (!campo)
            return;
        const QString ahora = campo->asString().trimmed();
        if (ahora == anterior(columna))
            return;
        if (ahora == QLatin1String("S"))
            GlobalC().GrabarLogAudi(QStringLiteral("Cambia Tercero ") + nit_ + si);
        else if (ahora == QLatin1String("N"))
            GlobalC().GrabarLogAudi(QStringLiteral("Cambia Tercero ") + nit_ + no);
    }

    db::DataSet& ds_;
    const QHash<QString, QString>& anteriores_;
    QString nit_;
    QHash<QString, QVariant> extension_, mercadeo_;
};

} // namespace

void terceros::AuditarCambios(db::DataSet& ds)
{
    AuditorTercero(ds).ejecutar();
}
