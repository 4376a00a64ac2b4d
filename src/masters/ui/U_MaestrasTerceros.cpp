#include "masters/ui/U_MaestrasTerceros.h"

#include "masters/datosi/U_DatosI.h"
#include "masters/datosi/U_DatosI_Auxiliares.h"

#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <map>

namespace masters {

namespace {

using TipoAux = EditPequena::Tipo;

EditPequena editAuxiliar(const char* nombre, const char* caption, const char* campo, int largo = 0, bool mayus = false,
                         TipoAux tipo = TipoAux::Linea)
{
    EditPequena e;
    e.nombre = QLatin1String(nombre);
    e.caption = QString::fromUtf8(caption);
    e.campo = QLatin1String(campo);
    e.largo = largo;
    e.mayusculas = mayus;
    e.tipo = tipo;
    return e;
}

DescriptorMaestra baseAuxiliar(const char* clase, const char* caption, db::DataSet* ds, const char* tabla,
                               const char* llave, const char* codigo, const char* noEncontrado, Sistema s,
                               const char* mensaje, const char* foco)
{
    DescriptorMaestra d;
    d.clase = QLatin1String(clase);
    d.caption = QString::fromUtf8(caption);
    d.dataSet = ds;
    d.tabla = QLatin1String(tabla);
    d.llave = QLatin1String(llave);
    d.campoCodigo = QLatin1String(codigo);
    d.noEncontrado = QString::fromUtf8(noEncontrado);
    d.codigoSistema = QStringLiteral("00");
    d.sistema = s;
    d.mensajeSistema = QString::fromUtf8(mensaje);
    d.foco = QLatin1String(foco);
    return d;
}

ui::GridColumn columnaAuxiliar(const char* campo, const char* titulo, int ancho)
{
    return {QLatin1String(campo), QString::fromUtf8(titulo), ancho};
}

DescriptorMaestra::Busqueda busquedaAuxiliar(const char* titulo, const char* columna)
{
    return {QString::fromUtf8(titulo), QLatin1String(columna)};
}

const char* const kAuxNoEditarNiBorrar = "Registro de Sistema. No se puede Editar ni Borrar";
const char* const kAuxNoBorrar = "Registro de Sistema. No se puede Borrar";

std::map<QString, PequenaMaestra> construirAuxiliares()
{
    std::map<QString, PequenaMaestra> m;
    TDatosI& di = DatosI();
    {
        PequenaMaestra p;
        p.d = baseAuxiliar("TMarcasF", "Marcas de Vehiculos", &di.TMarca, "MARCA", "MARCAID", "CODMARCA",
                           "Dato no Encontrado!!!", Sistema::CodigoBloqueado, kAuxNoEditarNiBorrar, "DBdescripcion");
        p.d.busqueda = {busquedaAuxiliar("Código", "CODMARCA"), busquedaAuxiliar("Descripción", "DESMARCA")};
        p.d.derechoInsertar = QStringLiteral("331");
        p.d.derechoEditar = QStringLiteral("332");
        p.d.derechoEliminar = QStringLiteral("334");
        p.largoCodigo = 2;
        p.edits = {editAuxiliar("DBdescripcion", "Descripción", "DESMARCA", 40, true)};
        p.columnas = {columnaAuxiliar("CODMARCA", "Código", 80), columnaAuxiliar("DESMARCA", "Descripción", 400)};
        m.emplace(p.d.clase, p);
    }
    {
        PequenaMaestra p;
        p.d = baseAuxiliar("TEmpComunica", "Empresas de Comunicaciones", &di.TEmpComunica, "EMPCOMUNICA",
                           "EMPCOMUNICAID", "CODIGO", "Empresa de Comunicaciones no Encontrada!!!",
                           Sistema::CodigoBloqueado, kAuxNoBorrar, "DBNombre");
        p.d.busqueda = {busquedaAuxiliar("Código", "CODIGO"), busquedaAuxiliar("Nombre", "NOMBRE"),
                        busquedaAuxiliar("Teléfono", "TELEFONO")};
        p.d.derechoInsertar = QStringLiteral("061");
        p.d.derechoEditar = QStringLiteral("062");
        p.d.derechoEliminar = QStringLiteral("064");
        p.largoCodigo = 6;
        p.codigoMayusculas = true;
        p.edits = {editAuxiliar("DBNombre", "Nombre", "NOMBRE", 40, true),
                   editAuxiliar("DBTelefono", "Teléfono", "TELEFONO", 20, true),
                   editAuxiliar("DBObserv", "Observaciones", "OBSERV", 200, false, TipoAux::Memo)};
        p.columnas = {columnaAuxiliar("CODIGO", "Código", 80), columnaAuxiliar("NOMBRE", "Nombre", 300),
                      columnaAuxiliar("TELEFONO", "Teléfono", 120)};
        m.emplace(p.d.clase, p);
    }
    {
        PequenaMaestra p;
        p.d = baseAuxiliar("TlineasF", "Lineas", &di.TLinea, "LINEA", "LINEAID", "CODLINEA", "Línea no Encontrada!!!",
                           Sistema::CodigoBloqueado, kAuxNoEditarNiBorrar, "DBdescripcion");
        p.d.busqueda = {busquedaAuxiliar("Código", "CODLINEA"), busquedaAuxiliar("Línea", "LINEA"),
                        busquedaAuxiliar("Marca", "desmarca"), busquedaAuxiliar("Descripción", "DESLINEA")};
        p.d.buscarContiene = true;
        p.d.consultaInicial = QString::fromLatin1(kConsultaLineas) + QStringLiteral(" ORDER BY l.CODLINEA");
        p.d.derechoInsertar = QStringLiteral("351");
        p.d.derechoEditar = QStringLiteral("352");
        p.d.derechoEliminar = QStringLiteral("354");
        CampoEnlazado marca;
        marca.control = QStringLiteral("edmarca");
        marca.boton = QStringLiteral("Btnmarca");
        marca.etiqueta = QStringLiteral("Lbmarca");
        marca.caption = QStringLiteral("Marca");
        marca.columna = QStringLiteral("MARCAID");
        marca.tabla = QStringLiteral("MARCA");
        marca.llave = QStringLiteral("MARCAID");
        marca.codigo = QStringLiteral("CODMARCA");
        marca.nombre = QStringLiteral("DESMARCA");
        marca.picker = {QStringLiteral("TMarcasF"), QStringLiteral("MARCA"), QStringLiteral("Marcas de Vehiculos"),
                        {QStringLiteral("CODMARCA"), QStringLiteral("DESMARCA")},
                        {QStringLiteral("Código"), QStringLiteral("Descripción")}};
        marca.soloEditando = true;
        p.d.enlazados = {marca};
        p.largoCodigo = 5;
        p.edits = {editAuxiliar("DBlinea", "Código ", "LINEA", 5),
                   editAuxiliar("DBdescripcion", "Descripción", "DESLINEA", 40, true)};
        p.columnas = {columnaAuxiliar("CODLINEA", "Código", 80), columnaAuxiliar("LINEA", "Línea", 80),
                      columnaAuxiliar("desmarca", "Marca", 200), columnaAuxiliar("DESLINEA", "Descripción", 300)};
        m.emplace(p.d.clase, p);
    }
    {
        PequenaMaestra p;
        p.d = baseAuxiliar("TActComer", "Actividad Comercial", &di.TActComer, "ACTCOMER", "ACTCOMERID", "CODIGO",
                           "Actividad Comercial no Encontrada!!!", Sistema::CodigoBloqueado, kAuxNoEditarNiBorrar,
                           "DBdescripcion");
        p.d.busqueda = {busquedaAuxiliar("Código", "CODIGO"), busquedaAuxiliar("Descripción", "DESCRIP")};
        p.d.buscarContiene = true;
        p.largoCodigo = 10;
        p.edits = {editAuxiliar("DBdescripcion", "Descripción", "DESCRIP", 40, true)};
        p.columnas = {columnaAuxiliar("CODIGO", "Código", 100), columnaAuxiliar("DESCRIP", "Descripción", 400)};
        m.emplace(p.d.clase, p);
    }
    {
        PequenaMaestra p;
        p.d = baseAuxiliar("TOcupacion", "Ocupación", &di.TOcupacion, "OCUPACION", "OCUPID", "CODIGO",
                           "Ocupacion no Encontrado!!!", Sistema::CodigoBloqueado, kAuxNoEditarNiBorrar, "EdDescrip");
        // Listed by description first.
        p.d.busqueda = {busquedaAuxiliar("Descripción", "DESCRIPCION"), busquedaAuxiliar("Código", "CODIGO")};
        p.d.consultaInicial = QStringLiteral("SELECT * FROM OCUPACION ORDER BY DESCRIPCION");
        p.largoCodigo = 5;
        p.codigoMayusculas = true;
        EditPequena sexo = editAuxiliar("cmbSexo", "Sexo", "SEXO", 0, false, TipoAux::Lista);
        sexo.entradas = {QStringLiteral("Ambos"), QStringLiteral("Femenino"), QStringLiteral("Masculino")};
        sexo.datos = {QStringLiteral("A"), QStringLiteral("F"), QStringLiteral("M")};
        p.edits = {editAuxiliar("EdDescrip", "Descripción", "DESCRIPCION", 40, true), sexo,
                   editAuxiliar("EdEdadIni", "Edad Inicial", "EDADINI"), editAuxiliar("EdEdadFin", "Edad Final", "EDADFIN")};
        p.columnas = {columnaAuxiliar("CODIGO", "Código", 80), columnaAuxiliar("DESCRIPCION", "Descripción", 300),
                      columnaAuxiliar("SEXO", "Sexo", 50), columnaAuxiliar("EDADINI", "Edad Inicial", 80),
                      columnaAuxiliar("EDADFIN", "Edad Final", 80)};
        m.emplace(p.d.clase, p);
    }
    {
        PequenaMaestra p;
        p.d = baseAuxiliar("TSegmentoMer", "SegmentoMer", &di.TSegmentoMer, "SMERCADO", "SMERID", "CODIGO",
                           "Segmento de Mercado no Encontrada!!!", Sistema::NoEliminar, kAuxNoBorrar, "");
        p.d.busqueda = {busquedaAuxiliar("Código", "CODIGO"), busquedaAuxiliar("Nombre", "NOMBRE")};
        p.largoCodigo = 6;
        p.codigoMayusculas = true;
        p.edits = {editAuxiliar("DBNombre", "Nombre", "NOMBRE", 40, true)};
        p.columnas = {columnaAuxiliar("CODIGO", "Código", 80), columnaAuxiliar("NOMBRE", "Nombre", 400)};
        m.emplace(p.d.clase, p);
    }
    return m;
}

const PequenaMaestra* descripcionAuxiliar(const QString& clase)
{
    // Rebuilt for each form: the data modules are made again for each company.
    static std::map<QString, PequenaMaestra> m;
    m = construirAuxiliares();
    const auto it = m.find(clase);
    return it == m.end() ? nullptr : &it->second;
}

// The code of a line or an activity may not hold quotes or commas.
void filtrarCodigoAuxiliar(QLineEdit* codigo)
{
    codigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^\"',]*")), codigo));
}

// The line query's columns as the filter fields name them.
QString columnaLinea(const QString& campo)
{
    if (campo == QLatin1String("desmarca"))
        return QStringLiteral("m.DESMARCA");
    return QStringLiteral("l.") + campo;
}

} // namespace

TLineasForma::TLineasForma(QWidget* parent) : TMaestraPequena(*descripcionAuxiliar(QStringLiteral("TlineasF")), parent)
{
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("DBlinea"), QStringLiteral("edmarca"),
                  QStringLiteral("DBdescripcion")});
    filtrarCodigoAuxiliar(EdCampo1());
}

void TLineasForma::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed().toUpper();
    if (texto.isEmpty()) {
        app::TfrmMaestra::bbtnBuscarClick();
        return;
    }
    db::DataSet* ds = d_.dataSet;
    const QString anterior = filtro_;
    const QString sqlAnterior = ds->commandText();
    filtro_ = campo_ + QLatin1Char('=') + texto;
    const QString columna = columnaLinea(campo_);
    QString sql = QString::fromLatin1(kConsultaLineas);
    if (texto != QLatin1String("*"))
        sql += QStringLiteral(" AND ") + columna + QStringLiteral(" LIKE :TEXTO");
    sql += QStringLiteral(" ORDER BY ") + columna;
    bool nada = false;
    try {
        abrirConsulta(sql, texto == QLatin1String("*") ? QList<QPair<QString, QVariant>>{}
                                                      : QList<QPair<QString, QVariant>>{
                                                            {QStringLiteral("TEXTO"), QLatin1Char('%') + texto + QLatin1Char('%')}});
    } catch (const db::Error& e) {
        if (!e.isTruncation())
            throw;
        nada = true;
    }
    if (nada || ds->isEmpty() || ds->field(d_.campoCodigo).asString().trimmed().isEmpty()) {
        dialogs::current().warning(d_.noEncontrado);
        abrirConsulta(sqlAnterior);
        filtro_ = anterior;
    }
    if (vistaGrid() && !filtro_.trimmed().isEmpty())
        lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + filtro_);
    app::TfrmMaestra::bbtnBuscarClick();
    Actualizalockup();
}

TOcupacionForma::TOcupacionForma(QWidget* parent) : TMaestraPequena(*descripcionAuxiliar(QStringLiteral("TOcupacion")), parent)
{
    actualizalookup();
}

void TOcupacionForma::actualizalookup()
{
    auto* sexo = findChild<QComboBox*>(QStringLiteral("cmbSexo"));
    if (!sexo)
        return;
    db::DataSet* ds = d_.dataSet;
    sexo->setEnabled(editando());
    if (!ds->isActive() || ds->isEmpty() || ds->field(QStringLiteral("OCUPID")).isNull())
        return;
    const QString letra = ds->field(QStringLiteral("SEXO")).asString().trimmed();
    sexo->setCurrentIndex(sexo->findData(letra));
}

void TOcupacionForma::mostrarRegistro()
{
    TMaestraPequena::mostrarRegistro();
    actualizalookup();
}

void TOcupacionForma::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPequena::DBNavigatorClick(b);
    if (b == ui::DBNavigator::Insert && editando()) {
        d_.dataSet->field(QStringLiteral("SEXO")).setValue(QStringLiteral("A"));
        if (auto* sexo = findChild<QComboBox*>(QStringLiteral("cmbSexo")))
            sexo->setCurrentIndex(0);
    }
    actualizalookup();
}

QStringList ClasesAuxiliaresTerceros()
{
    return {QStringLiteral("TMarcasF"), QStringLiteral("TEmpComunica"), QStringLiteral("TlineasF"),
            QStringLiteral("TActComer"), QStringLiteral("TOcupacion"), QStringLiteral("TSegmentoMer")};
}

TMaestraPatron* CrearAuxiliarTerceros(const QString& clase)
{
    if (clase == QLatin1String("TlineasF"))
        return new TLineasForma();
    if (clase == QLatin1String("TOcupacion"))
        return new TOcupacionForma();
    const PequenaMaestra* p = descripcionAuxiliar(clase);
    if (!p)
        return nullptr;
    auto* forma = new TMaestraPequena(*p);
    if (clase == QLatin1String("TActComer"))
        filtrarCodigoAuxiliar(forma->EdCampo1());
    return forma;
}

} // namespace masters
