// Save rule of third parties: the frame and its first checks (code, identification, name, cities,
// zones, related third parties, classification, commercial values and contact data).
#include "sales/U_DatosF.h"
#include "sales/U_DatosF_Patrones.h"
#include "sales/U_DatosF_Terceros.h"

#include "services/U_DatosC.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace {

using terceros::FormaTerceros;

QString cajaTercero(const char* control)
{
    return patron::textoForma(FormaTerceros(), QString::fromLatin1(control));
}

[[noreturn]] void rechazarTercero(const char* control, const QString& mensaje)
{
    docf::Rechazar(FormaTerceros(), QString::fromLatin1(control), mensaje);
}

bool ajusteTercero(const char* clave)
{
    return GlobalC().LeerVariable(QString::fromLatin1(clave)).trimmed() == QLatin1String("S");
}

QString buscarCodigoTercero(const QString& valor, const char* tabla, const char* id, const char* codigo)
{
    return GlobalC().ConsultarCampo(valor, QString::fromLatin1(tabla), QString::fromLatin1(id),
                                    QString::fromLatin1(codigo));
}

// The city of the company's own third party ("GNITTEREMP"); empty id when there is none.
struct CiudadEmpresa {
    QString id, codigo, nombre, departamento;
};
CiudadEmpresa ciudadEmpresaTercero()
{
    CiudadEmpresa c;
    const QString nit = GlobalC().LeerVariable(QStringLiteral("GNITTEREMP")).trimmed();
    if (nit.isEmpty())
        return c;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT C.CIUDANEID, C.CODIGO, C.NOMBRE, C.DEPARTAMENTO FROM TERCEROS T "
                            "JOIN CIUDANE C ON C.CIUDANEID = T.CIUDANEID WHERE T.NIT = :N"));
    q.setParam(QStringLiteral("N"), nit);
    q.open();
    if (!q.eof()) {
        c.id = q.field(0).asString();
        c.codigo = q.field(1).asString();
        c.nombre = q.field(2).asString();
        c.departamento = q.field(3).asString();
    }
    return c;
}

void tomarCiudadEmpresa(db::DataSet& ds, const CiudadEmpresa& c)
{
    ds.field(QStringLiteral("CIUDANEID")).setValue(c.id.toLongLong());
    ds.field(QStringLiteral("CIUDAD")).setValue(c.nombre);
    ds.field(QStringLiteral("DEPARTAMENTO")).setValue(c.departamento);
    if (patron::FormaDuena* f = patron::forma(FormaTerceros())) {
        f->PonerTexto(QStringLiteral("edciudad"), c.codigo);
        f->PonerTexto(QStringLiteral("lbnomciudad"), c.nombre);
    }
}

void verificarIdentificacion(db::DataSet& ds)
{
    const QString tipo = ds.field(QStringLiteral("TIPODOCIDEN")).asString().trimmed();
    const QString nittri = ds.field(QStringLiteral("NITTRI")).asString();
    const bool digito = tipo == QLatin1String("N") ||
                        (tipo != QLatin1String("E") && tipo != QLatin1String("O") && nittri.contains(QLatin1Char('-')));
    if (digito) {
        const auto& verificar = DatosF().VerificarDigitoVerif;
        const bool bien = verificar ? verificar(nittri) : (dialogs::current().message(QStringLiteral("NIT no es correcto")), false);
        if (!bien) {
            patron::enfocar(FormaTerceros(), QStringLiteral("DBNitTri"));
            throw db::Abort();
        }
    }
    if (tipo != QLatin1String("N") && tipo != QLatin1String("C"))
        return;
    if (tipo == QLatin1String("N") && nittri.indexOf(QLatin1Char('-')) != nittri.size() - 2)
        rechazarTercero("DBNitTri", QStringLiteral("El nit debe tener solo un digito de verificación"));
    if (tipo == QLatin1String("C") && nittri.contains(QLatin1Char('-')))
        rechazarTercero("DBNitTri", QStringLiteral("Debe verificar el tipo de Documento. Esta asignando un Nit a una Cédula !!"));
    if (nittri.contains(QLatin1Char('.'))) {
        dialogs::current().information(QStringLiteral("El Nro. de Identificación debe ser sin puntos y numérico !!"));
        patron::enfocar(FormaTerceros(), QStringLiteral("DBNitTri"));
        throw db::Abort();
    }
    QString sinGuion = nittri;
    sinGuion.remove(QLatin1Char('-'));
    if (sinGuion == QLatin1String("ANULA"))
        return;
    for (const QChar c : sinGuion)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('z'))
            rechazarTercero("DBNitTri", QStringLiteral("Debe asignar un Nro. de Identificación al Tercero válido !!"));
}

void verificarCiudad(db::DataSet& ds)
{
    const QString codigo = cajaTercero("edciudad").trimmed();
    if (codigo.isEmpty()) {
        dialogs::current().warning(QStringLiteral("Debe asignar Ciudad al Tercero"));
        const CiudadEmpresa c = ciudadEmpresaTercero();
        if (!c.id.isEmpty())
            tomarCiudadEmpresa(ds, c);
        patron::enfocar(FormaTerceros(), QStringLiteral("edciudad"));
        throw db::Abort();
    }
    if (codigo == QLatin1String("00") && ajusteTercero("GOBLICIUDAD"))
        rechazarTercero("edciudad", QStringLiteral("La Ciudad  es un dato Obligatorio"));
    const QString id = buscarCodigoTercero(codigo, "CIUDANE", "CIUDANEID", "CODIGO");
    if (id.isEmpty())
        rechazarTercero("edciudad", QStringLiteral("Ciudad  No. ") + codigo + QStringLiteral(" no existe"));
    if (codigo == QLatin1String("00")) {
        const CiudadEmpresa c = ciudadEmpresaTercero();
        if (!c.id.isEmpty()) {
            tomarCiudadEmpresa(ds, c);
            return;
        }
    }
    ds.field(QStringLiteral("CIUDANEID")).setValue(id.toLongLong());
}

void verificarZona(db::DataSet& ds)
{
    const QString texto = cajaTercero("EdZona1");
    const QString codigo = texto.trimmed();
    if (codigo.isEmpty())
        rechazarTercero("EdZona1", QStringLiteral("Debe asignar una Zona al Tercero"));
    if (codigo == QLatin1String("00") && ajusteTercero("GOBLIZONA"))
        rechazarTercero("EdZona1", QStringLiteral("La Zona  es un dato Obligatorio"));
    TGlobalC& g = GlobalC();
    const QString fija = g.LeerVariable(QStringLiteral("GZONA") + g.NombreUsuario).trimmed();
    if (!fija.isEmpty() && fija != codigo && !g.TienePermiso(QStringLiteral("XB4"), false)) {
        dialogs::current().warning(QStringLiteral("No tiene permiso de cambiar la Zona"));
        throw db::Abort();
    }
    const QString id = buscarCodigoTercero(codigo, "ZONAS", "ZONAID", "CODIGO");
    if (id.isEmpty())
        rechazarTercero("EdZona1", QStringLiteral("Zona 1  No. ") + codigo + QStringLiteral(" no existe"));
    ds.field(QStringLiteral("ZONA1")).setValue(id.toLongLong());
}

// A number typed in a box, kept for the extension row (null when empty).
QVariant numeroTercero(const char* control, bool entero, const QString& mensaje)
{
    const QString texto = cajaTercero(control).trimmed();
    if (texto.isEmpty())
        return QVariant();
    bool ok = false;
    if (entero) {
        const long long n = texto.toLongLong(&ok);
        if (ok)
            return n;
    } else {
        const double d = texto.toDouble(&ok);
        if (ok)
            return d;
    }
    rechazarTercero(control, mensaje);
}

} // namespace

void terceros::VerificarGenerales(db::DataSet& ds, Trabajo& t)
{
    if (ds.field(QStringLiteral("NIT")).asString().trimmed().isEmpty())
        rechazarTercero("EdCampo1", QStringLiteral("Debe asignar un Código al Tercero"));
    if (ds.field(QStringLiteral("NITTRI")).asString().trimmed().isEmpty())
        rechazarTercero("DBNitTri", QStringLiteral("Debe asignar un No. de Identificación al Tercero"));
    ds.field(QStringLiteral("SINCRONIZADO")).setValue(QStringLiteral("N"));
    ds.field(QStringLiteral("CAMARA_COMER")).setValue(cajaTercero("EdCamaraComercio"));

    if (!ajusteTercero("GFCCONTROL") && !ajusteTercero("GFACT_SERVPUB"))
        verificarIdentificacion(ds);

    if (ds.field(QStringLiteral("NOMBRE")).asString().trimmed().isEmpty())
        rechazarTercero("DBNombre", QStringLiteral("Debe asignar el Nombre del Tercero"));

    patron::FormaDuena* forma = patron::forma(FormaTerceros());
    const int naturaleza = forma ? forma->ItemElegido(QStringLiteral("CBoxNaturaleza")) : -1;
    ds.field(QStringLiteral("NATJURIDICA")).setValue(naturaleza == 0 ? QStringLiteral("N") : QStringLiteral("J"));
    static const char* const entidades[] = {"MU", "DE", "DI", "NI"};
    const int entidad = forma ? forma->ItemElegido(QStringLiteral("CmbTipEnti")) : -1;
    ds.field(QStringLiteral("ETERRITORIAL"))
        .setValue(QString::fromLatin1(entidad >= 0 && entidad < 4 ? entidades[entidad] : "NI"));

    const QString labora = cajaTercero("EdCiudadLabora").trimmed();
    if (!labora.isEmpty()) {
        const QString id = buscarCodigoTercero(labora, "CIUDANE", "CIUDANEID", "CODIGO");
        if (id.isEmpty())
            rechazarTercero("EdCiudadLabora", QStringLiteral("Ciudad  No. ") + labora + QStringLiteral(" no existe"));
        ds.field(QStringLiteral("CIUDANEID1")).setValue(id.toLongLong());
    }

    verificarCiudad(ds);
    verificarZona(ds);

    const struct {
        const char* control;
        const char* mensaje;
        const char* columna;
    } relacionados[] = {{"EdVendedor1", "Vendedor 1  No. ", "VENDEDOR1"}, {"EdVendedor2", "Vendedor 2  No. ", "VENDEDOR2"},
                        {"Edfiador1", "Fiador 1  No. ", "FIADOR1"},       {"Edfiador2", "Fiador 2  No. ", "FIADOR2"},
                        {"EdEmpresa", "Empresa ", "EMPRESA"},             {"Edconductor", "Conductor ", "CONDUCTOR"},
                        {"EdCobrador", "Cobrador  No. ", "COBRADOR1"}};
    for (const auto& r : relacionados) {
        const QString nit = cajaTercero(r.control).trimmed();
        QVariant valor;
        if (!nit.isEmpty()) {
            const QString id = buscarCodigoTercero(nit, "TERCEROS", "TERID", "NIT");
            if (id.isEmpty())
                rechazarTercero(r.control, QString::fromUtf8(r.mensaje) + nit + QStringLiteral(" no existe"));
            valor = id.toLongLong();
        }
        t.extension.insert(QString::fromLatin1(r.columna), valor);
        if (qstrcmp(r.control, "EdVendedor1") == 0 && !nit.isEmpty() && ajusteTercero("VALTERCVEND") &&
            buscarCodigoTercero(nit, "TERCEROS", "VENDED", "NIT").trimmed() != QLatin1String("S"))
            rechazarTercero("EdVendedor1", QStringLiteral("Tercero ") + nit + QStringLiteral(" no es Tipo Vendedor!!!"));
    }

    const struct {
        const char* control;
        const char* tabla;
        const char* id;
        const char* mensaje;
        const char* campo;
    } codigos[] = {{"EdZona2", "ZONAS", "ZONAID", "Zona 2  No. ", "ZONA2"},
                   {"EdEmpBeeper", "EMPCOMUNICA", "EMPCOMUNICAID", "Empresa de Beeper No. ", "EMPBEEPER"},
                   {"EdEmpCelular", "EMPCOMUNICA", "EMPCOMUNICAID", "Empresa de Celular No. ", "EMPCELULAR"}};
    for (const auto& c : codigos) {
        const QString codigo = cajaTercero(c.control).trimmed();
        db::DataField& f = ds.field(QString::fromLatin1(c.campo));
        if (codigo.isEmpty()) {
            f.clear();
            continue;
        }
        const QString id = buscarCodigoTercero(codigo, c.tabla, c.id, "CODIGO");
        if (id.isEmpty())
            rechazarTercero(c.control, QString::fromUtf8(c.mensaje) + codigo + QStringLiteral(" no existe"));
        f.setValue(id.toLongLong());
    }

    const QString clasificacion = cajaTercero("EdClasificacion").trimmed();
    if (clasificacion.isEmpty())
        rechazarTercero("EdClasificacion", QStringLiteral("Debe asignar una Clasificación al Tercero"));
    if (clasificacion == QLatin1String("00") && ajusteTercero("GOBLICLASIF"))
        rechazarTercero("EdClasificacion", QStringLiteral("La Clasificacion  es un dato Obligatorio"));
    const QString clasificaId = buscarCodigoTercero(clasificacion, "CLASIFICA", "CLASIFICAID", "CODIGO");
    if (clasificaId.isEmpty())
        rechazarTercero("EdClasificacion",
                        QStringLiteral("La Clasificación No. ") + clasificacion + QStringLiteral(" no existe"));
    ds.field(QStringLiteral("CLASIFICAID")).setValue(clasificaId.toLongLong());

    const QString lista = cajaTercero("EdListaValArt").trimmed();
    if (!lista.isEmpty()) {
        bool ok = false;
        const int n = lista.toInt(&ok);
        if (!ok || n < 1 || n > 5)
            rechazarTercero("EdListaValArt", QStringLiteral("La Lista de Valores de Artículos debe ser un número entre 1 y 5"));
    }
    t.extension.insert(QStringLiteral("LISTAVALART"), lista.isEmpty() ? QVariant() : QVariant(lista));
    t.extension.insert(QStringLiteral("CUOTAMOD"), numeroTercero("EdCuotaMod", false, QStringLiteral("Cuota Moderadora Inválida")));
    t.extension.insert(QStringLiteral("PORCOMIVEN"), numeroTercero("Edporcomivent", false, QStringLiteral("Porcentaje Inválido")));
    t.extension.insert(QStringLiteral("MAXPLAZO"),
                       numeroTercero("Edplazo", true, QStringLiteral("Número de Dias de plazo inválido")));

    if (ajusteTercero("GCHKOBLIMAILTER")) {
        const QString correo = cajaTercero("DBEmail");
        if (!correo.contains(QLatin1Char('@')) || correo.startsWith(QLatin1Char('@')) || !correo.contains(QLatin1Char('.')))
            rechazarTercero("DBEmail", QStringLiteral("No es una Cuenta de Correo válida!!"));
    }
    if (ajusteTercero("GOBLIDIR")) {
        if (ds.field(QStringLiteral("DIRECC1")).asString().trimmed().isEmpty())
            rechazarTercero("DBDireccion1", QStringLiteral("Debe digitar Dirección!!"));
        if (ds.field(QStringLiteral("TELEF1")).asString().trimmed().isEmpty())
            rechazarTercero("DBTelefono1", QStringLiteral("Debe digitar Teléfono!!"));
    }
    if (ajusteTercero("GOBLIGMAIL") && ds.field(QStringLiteral("EMAIL")).asString().trimmed().isEmpty())
        rechazarTercero("DBEmail", QStringLiteral("Debe ingresar un correo electrónico"));
}

void TDatosF::TTercerosBeforePost(db::DataSet& ds)
{
    terceros::Trabajo t;
    terceros::VerificarGenerales(ds, t);
    terceros::VerificarImpuestos(ds, t);
    terceros::VerificarReferencias(t);
    if (const auto regla = ReglasGrabacion.value(QStringLiteral("TercerosGrabar")))
        regla(ds);
    else
        terceros::Grabar(ds, t);
}
