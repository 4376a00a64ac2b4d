#include "masters/ui/U_MaestrasPequenas.h"

#include "masters/datosi/U_DatosI.h"
#include "masters/ui/U_SelecCodigos.h"
#include "sales/U_DatosF.h"
#include "services/U_GlobalC.h"
#include "services/U_DatosC.h"

#include "dialogs/Dialogs.h"
#include "ui/FieldLink.h"
#include "ui/UpperCaseEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QToolButton>
#include <map>

namespace masters {

namespace {

using Tipo = EditPequena::Tipo;

EditPequena lineaPequena(const char* nombre, const char* caption, const char* campo, int largo = 0, bool mayus = false)
{
    EditPequena e;
    e.nombre = QLatin1String(nombre);
    e.caption = QString::fromUtf8(caption);
    e.campo = QLatin1String(campo);
    e.largo = largo;
    e.mayusculas = mayus;
    return e;
}

CampoEnlazado cuentaPequena(const char* control, const char* boton, const char* etiqueta, const char* caption,
                            const char* columna, bool guardado)
{
    CampoEnlazado c;
    c.control = QLatin1String(control);
    c.boton = QLatin1String(boton);
    c.etiqueta = QLatin1String(etiqueta);
    c.caption = QString::fromUtf8(caption);
    c.columna = QLatin1String(columna);
    c.soloEditando = guardado;
    c.posicionado = guardado;
    return c;
}

DescriptorMaestra basePequena(const char* clase, const char* caption, db::DataSet* ds, const char* tabla,
                              const char* llave, const char* codigo, const char* noEncontrado)
{
    DescriptorMaestra d;
    d.clase = QLatin1String(clase);
    d.caption = QString::fromUtf8(caption);
    d.dataSet = ds;
    d.tabla = QLatin1String(tabla);
    d.llave = QLatin1String(llave);
    d.campoCodigo = QLatin1String(codigo);
    d.noEncontrado = QString::fromUtf8(noEncontrado);
    return d;
}

void sistemaPequena(DescriptorMaestra& d, const char* codigo, Sistema s, const char* mensaje)
{
    d.codigoSistema = QLatin1String(codigo);
    d.sistema = s;
    d.mensajeSistema = QString::fromUtf8(mensaje);
}

void derechosPequena(DescriptorMaestra& d, const char* insertar, const char* editar, const char* eliminar)
{
    d.derechoInsertar = QLatin1String(insertar);
    d.derechoEditar = QLatin1String(editar);
    d.derechoEliminar = QLatin1String(eliminar);
}

const char* const kNoEditarNiBorrar = "Registro de Sistema. No se puede Editar ni Borrar";
const char* const kNoBorrar = "Registro de Sistema. No se puede Borrar";

// Built on first use: the datasets belong to the data modules, which exist by then.
std::map<QString, PequenaMaestra> construirPequenas()
{
    std::map<QString, PequenaMaestra> m;
    {
        PequenaMaestra p;
        p.d = basePequena("TZonas", "Zonas", &DatosI().TZonas, "ZONAS", "ZONAID", "CODIGO", "Zona no Encontrada!!!");
        p.d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")}, {QStringLiteral("Nombre"), QStringLiteral("NOMBRE")}};
        sistemaPequena(p.d, "00", Sistema::NoEliminar, kNoBorrar);
        derechosPequena(p.d, "031", "032", "034");
        p.d.enlazados = {cuentaPequena("EdctaFal", "BtnctaFal", "LbNomctaFal", "Cuenta de Faltantes", "CTAFALTANTE", true)};
        p.largoCodigo = 6;
        p.codigoMayusculas = true;
        p.edits = {lineaPequena("DBNombre", "Nombre", "NOMBRE", 40, true)};
        p.columnas = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 100}, {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 400}};
        p.titulo = QStringLiteral("Zonas ");
        m.emplace(p.d.clase, p);
    }
    {
        PequenaMaestra p;
        p.d = basePequena("TPais", "Paises", &DatosI().TPais, "PAIS", "PAISID", "CODIGO", "Pais no Encontrado!!!");
        p.d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")}, {QStringLiteral("Nombre"), QStringLiteral("NOMBRE")}};
        sistemaPequena(p.d, "CO", Sistema::CodigoBloqueado, kNoBorrar);
        p.d.foco = QStringLiteral("EdCODEXOGENA");
        p.edits = {lineaPequena("EdCODEXOGENA", "Código Exógena", "CODEXOGENA"),
                   lineaPequena("DBDescripcion", "Nombre", "NOMBRE", 40, true),
                   lineaPequena("DBCodSISPRO", "Cod. Sispro", "CODSISPRO", 0, true)};
        p.columnas = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 75}, {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 300}};
        m.emplace(p.d.clase, p);
    }
    {
        PequenaMaestra p;
        p.d = basePequena("TCentros", "Centros de Costos", &DatosC().TCentros, "CENTROS", "CENID", "NRO",
                          "Dato no Encontrado!!!");
        p.d.busqueda = {{QStringLiteral("Código"), QStringLiteral("NRO")}, {QStringLiteral("Descripción"), QStringLiteral("DESCRIP")}};
        sistemaPequena(p.d, "00", Sistema::CodigoBloqueado, kNoEditarNiBorrar);
        derechosPequena(p.d, "051", "052", "054");
        p.d.enlazados = {cuentaPequena("Edctautilcc", "BtnCtaUtilcc", "lblNomCtaU", "Utilidad ", "CTAUTILCC", false),
                         cuentaPequena("Edctaperejecc", "Btnctaperejecc", "lblNomCtaP", "Pérdida", "CTAPEREJECC", false)};
        p.codigoMayusculas = true;
        p.edits = {lineaPequena("DBDescripcion", "Descripción", "DESCRIP", 40, true)};
        p.columnas = {{QStringLiteral("NRO"), QStringLiteral("Código"), 100}, {QStringLiteral("DESCRIP"), QStringLiteral("Descripción"), 400}};
        m.emplace(p.d.clase, p);
    }
    {
        PequenaMaestra p;
        p.d = basePequena("TFuenteRec", "Fuentes de Recurso", &DatosC().TRecurso, "FUENTEREC", "FUENTERECID",
                          "FUENCODIGO", "Dato no Encontrado!!!");
        p.d.busqueda = {{QStringLiteral("Código"), QStringLiteral("FUENCODIGO")}, {QStringLiteral("Nombre"), QStringLiteral("FUENNOMBRE")}};
        sistemaPequena(p.d, "00", Sistema::NoEditarNiEliminar, kNoEditarNiBorrar);
        derechosPequena(p.d, "181", "182", "184");
        p.codigoMayusculas = true;
        EditPequena memo = lineaPequena("EdDescripcion", "Descripción", "FUENDESCRIPCION");
        memo.tipo = Tipo::Memo;
        p.edits = {lineaPequena("EdNombre", "Nombre", "FUENNOMBRE", 0, true), memo};
        m.emplace(p.d.clase, p);
    }
    {
        PequenaMaestra p;
        p.d = basePequena("TConcDian", "Conceptos Dian", &DatosC().TConcdian, "CONCDIAN", "CONCDIANID", "CODIGO",
                          "Concepto Dian no Encontrado!!!");
        p.d.busqueda = {{QStringLiteral("Codigo"), QStringLiteral("CODIGO")}, {QStringLiteral("Descripción"), QStringLiteral("NOMBRE")}};
        sistemaPequena(p.d, "00", Sistema::CodigoBloqueado, kNoEditarNiBorrar);
        p.largoCodigo = 6;
        EditPequena literal = lineaPequena("cmbliteral", "Literal", "LITERAL");
        literal.tipo = Tipo::Lista;
        literal.entradas = {QString(), QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"), QStringLiteral("H"),
                            QStringLiteral("I"), QStringLiteral("EH")};
        p.edits = {lineaPequena("EdNombre", "Descripción", "NOMBRE", 0, true), literal};
        p.columnas = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 80}, {QStringLiteral("NOMBRE"), QStringLiteral("Descripción"), 420}};
        m.emplace(p.d.clase, p);
    }
    {
        PequenaMaestra p;
        p.d = basePequena("TAread", "Areas Administrativas", &DatosC().TAread, "AREAD", "AREADID", "CODAREAD",
                          "Area no Encontrada!!!");
        p.d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODAREAD")},
                        {QStringLiteral("Descripción"), QStringLiteral("NOMAREAD")},
                        {QString(), QString()}};
        sistemaPequena(p.d, "00", Sistema::CodigoBloqueado, kNoEditarNiBorrar);
        derechosPequena(p.d, "161", "162", "164");
        p.codigoMayusculas = true;
        p.edits = {lineaPequena("EdNombre", "Descripción", "NOMAREAD", 0, true),
                   lineaPequena("EdCodPrefijo", "Número", "CODPREFIJO", 0, true)};
        p.columnas = {{QStringLiteral("CODAREAD"), QStringLiteral("Código")}, {QStringLiteral("NOMAREAD"), QStringLiteral("Descripción"), 350}};
        p.titulo = QStringLiteral("Areas Administrativas ");
        m.emplace(p.d.clase, p);
    }
    {
        PequenaMaestra p;
        p.d = basePequena("TCiudane", "Ciudades", &DatosF().TCiudane, "CIUDANE", "CIUDANEID", "CODIGO",
                          "Ciudad no Encontrada!!!");
        p.d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")}, {QStringLiteral("Nombre"), QStringLiteral("NOMBRE")}};
        sistemaPequena(p.d, "00", Sistema::CodigoBloqueado, kNoBorrar);
        p.d.foco = QStringLiteral("DBDescripcion");
        CampoEnlazado pais;
        pais.control = QStringLiteral("edpais");
        pais.boton = QStringLiteral("Btnpais");
        pais.etiqueta = QStringLiteral("lbnompais");
        pais.caption = QStringLiteral("País");
        pais.columna = QStringLiteral("PAISID");
        pais.tabla = QStringLiteral("PAIS");
        pais.llave = QStringLiteral("PAISID");
        pais.picker = {QStringLiteral("TPais"), QStringLiteral("PAIS"), QStringLiteral(" Paises "),
                       {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("CODSISPRO")},
                       {QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Cod. sispro")}};
        pais.soloEditando = true;
        p.d.enlazados = {pais};
        p.edits = {lineaPequena("EdCODMIN", "Código para Plano Min", "CODMIN"),
                   lineaPequena("DBDescripcion", "Nombre", "NOMBRE", 40),
                   lineaPequena("DBdepartamento", "Departamento", "DEPARTAMENTO", 40)};
        p.columnas = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 75},
                      {QStringLiteral("NOMBRE"), QStringLiteral("Nombre"), 300},
                      {QStringLiteral("DEPARTAMENTO"), QStringLiteral("Departamento"), 150}};
        m.emplace(p.d.clase, p);
    }
    {
        PequenaMaestra p;
        p.d = basePequena("TMotivosdev", "Motivos de Devolución o Anulación", &DatosI().TMotivoDev, "MOTIVODEV",
                          "MOTIVODEVID", "CODIGO", "Motivo de Devolución no Encontrado!!!");
        p.d.busqueda = {{QStringLiteral("Codigo"), QStringLiteral("CODIGO")}, {QStringLiteral("Descripcion"), QStringLiteral("DESCRIPCION")}};
        CampoEnlazado concepto;
        concepto.control = QStringLiteral("EdConceptoCorreccion");
        concepto.boton = QStringLiteral("BtnConceptoCorreccion");
        concepto.etiqueta = QStringLiteral("LbConceptoCorreccion");
        concepto.caption = QStringLiteral("Concepto Corrección DS");
        concepto.columna = QStringLiteral("CONCEPTOCORRECCIONID");
        concepto.tabla = QStringLiteral("CONCEPTOCORRECCION");
        concepto.llave = QStringLiteral("CONCEPTOCORRECCIONID");
        concepto.nombre = QStringLiteral("DESCRIPCION");
        concepto.picker = {QString(), QStringLiteral("CONCEPTOCORRECCION"), QStringLiteral(" Conceptos "),
                           {QStringLiteral("CODIGO"), QStringLiteral("DESCRIPCION")},
                           {QStringLiteral("Código"), QStringLiteral("Nombre")}};
        concepto.soloEditando = true;
        p.d.enlazados = {concepto};
        EditPequena permanente = lineaPequena("DPERMANENTE", "Inactivar Permanentemente", "PERMANENTE");
        permanente.tipo = Tipo::Marca;
        EditPequena causal = lineaPequena("cmbCausalRefacturacion", "Causal Refacturacion", "CAUSALREFACTURACION");
        causal.tipo = Tipo::Lista;
        causal.entradas = {QString(), QStringLiteral("Reclamo Directo del Usuario"),
                           QStringLiteral("Solución de Segunda Instancia de la SSPD"),
                           QStringLiteral("Resultado de una Decisión de la Empresa"),
                           QStringLiteral("No Cumple Alguna de las Anteriores"),
                           QStringLiteral("No se Presento Refacturacion")};
        causal.datos = {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
        EditPequena factura = lineaPequena("CmbFactElect", "Código Fac. Electrónica", "CODFACTELECT");
        factura.tipo = Tipo::Lista;
        factura.entradas = {QStringLiteral("Ninguno"), QStringLiteral("1- Devolución de parte de los bienes"),
                            QStringLiteral("2- Anulación de factura electrónica"),
                            QStringLiteral("3- Rebaja o descuento parcial o total"), QStringLiteral("4- Ajuste de precio"),
                            QStringLiteral("5- Descuento comercial por pronto pago"),
                            QStringLiteral("6- Descuento comercial por volumen de ventas")};
        factura.datos = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                         QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};
        p.largoCodigo = 3;
        p.edits = {permanente, lineaPequena("DBDescripcion", "Descripción", "DESCRIPCION", 40, true), causal, factura};
        p.columnas = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 80},
                      {QStringLiteral("DESCRIPCION"), QStringLiteral("Descripción"), 300},
                      {QStringLiteral("PERMANENTE"), QStringLiteral("Permanente"), 80}};
        m.emplace(p.d.clase, p);
    }
    {
        PequenaMaestra p;
        p.d = basePequena("TTipoIva", "Tipos de IVA / Imp. Consumo", &DatosI().TTIva, "TIPOIVA", "TIPOIVAID", "CODIGO",
                          "Tipo de Iva no Encontrado!!!");
        p.d.busqueda = {{QStringLiteral("Código"), QStringLiteral("CODIGO")}, {QStringLiteral("Porcentaje"), QStringLiteral("PORCIVA")}};
        derechosPequena(p.d, "281", "282", "284");
        p.d.enlazados = {
            cuentaPequena("Edctacom", "Btnctacom", "LbNomctacom", "Cuenta IVA Compras", "CTAIVACOMPRAS", true),
            cuentaPequena("EdCtaVta", "BtnCtaVta", "LbNomctavta", "Cuenta IVA Ventas", "CTAIVAVENTAS", true),
            cuentaPequena("EdCtaBon", "BtnCtaBon", "LbNomctaBon", "Cuenta IVA Bon. Ventas", "CTAIVABONI", true),
            cuentaPequena("EdCtaBonComp", "BtnCtaBonComp", "LbNomctaBonComp", "Cuenta IVA Bon. Compras", "CTAIVABONICOMPRAS", true),
            cuentaPequena("edCtaDevCom", "btnCtadevcom", "LbNomctadevcom", "Cuenta IVA Dev. Compras", "CTAIVADEVCOM", true),
            cuentaPequena("edCtadevvta", "btnCtaDevVta", "LbNomCtaDevVta", "Cuenta IVA Dev. Ventas", "CTAIVADEVVTA", true),
            cuentaPequena("EdCtaBonDevCom", "BtnCtaBonDevCom", "LbNomCtaBonDevCom", "Cuenta IVA Bon. Dev. Compras", "CTAIVABONIDEVCOM", true),
            cuentaPequena("EdCtaBonDevVta", "BtnCtaBonDevVta", "LbNomCtaBonDevVta", "Cuenta IVA Bon. Dev. Ventas", "CTAIVABONIDEVVTA", true),
            cuentaPequena("EdCtaIvaExc", "btnCtaIvaExc", "LbNomctaivaExc", "Cuenta IVA Exclusiones", "CTAIVAEXC", true),
            cuentaPequena("EdCtaIvaImp", "btnCtaIvaImp", "LbNomctaivaImp", "Cuenta IVA Importación", "CTAIVAIMP", true),
        };
        CampoEnlazado concepto;
        concepto.control = QStringLiteral("EdConceIva");
        concepto.boton = QStringLiteral("BtnConceIva");
        concepto.etiqueta = QStringLiteral("LbConceIva");
        concepto.caption = QStringLiteral("Concepto Cartera");
        concepto.columna = QStringLiteral("CONCID");
        concepto.tabla = QStringLiteral("CONCEPTO");
        concepto.llave = QStringLiteral("CONCID");
        concepto.nombre = QStringLiteral("DESCRIP");
        concepto.picker = {QStringLiteral("TConceptos"), QStringLiteral("CONCEPTO"), QStringLiteral("Conceptos"),
                           {QStringLiteral("CODIGO"), QStringLiteral("DESCRIP")},
                           {QStringLiteral("Código"), QStringLiteral("Nombre")}};
        concepto.soloEditando = true;
        p.d.enlazados.append(concepto);
        p.largoCodigo = 6;
        p.edits = {lineaPequena("Porcentaje", "Porcentaje", "PORCIVA", 10),
                   lineaPequena("DBConcTeso", "Conc. Tesoreria ", "CONVACT", 20),
                   lineaPequena("DBobserv", "Observaciones", "OBSERVACIONES", 200)};
        p.columnas = {{QStringLiteral("CODIGO"), QStringLiteral("Código"), 90}, {QStringLiteral("PORCIVA"), QStringLiteral("Porcentaje"), 120}};
        m.emplace(p.d.clase, p);
    }
    const QStringList actividades{QStringLiteral("NINGUNA"), QStringLiteral("INDUSTRIAL"), QStringLiteral("COMERCIAL"),
                                  QStringLiteral("SERVICIOS"), QStringLiteral("FINANCIERA")};
    const QStringList codigosActividad{QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03"),
                                       QStringLiteral("04")};
    {
        PequenaMaestra p;
        // From 2017 on the same types carry the income-tax self-withholding.
        const char* caption = GlobalC().AnoFiscal > 2016 ? "Tipos de Rete RENTA" : "Tipos de Rete CREE";
        p.d = basePequena("TTipoCREE", caption, &DatosI().TRetCree, "TIPOCREE", "TIPOCREEID", "CODCREE",
                          "Tipo de CREE no Encontrado!!!");
        p.d.busqueda = {{QStringLiteral("Codigo"), QStringLiteral("CODCREE")},
                        {QStringLiteral("Actividad"), QStringLiteral("ACTIVIDAD")},
                        {QStringLiteral("Porcentaje"), QStringLiteral("PORCREE")}};
        derechosPequena(p.d, "821", "822", "824");
        p.d.enlazados = {cuentaPequena("EdCtaICA", "Btnctaica", "LbNomctaica", "Cuenta Compras", "CTACREECOM", true),
                         cuentaPequena("EdCtaVent", "BtnCtaVent", "LbCtaVent", "Cuenta Ventas", "CTACREEVTA", true),
                         cuentaPequena("EdCtaxauto", "BtnCtaauto", "LbCtaAuto", "Cta x Pagar Autorretenedor", "CTACREEASUMIDA", true)};
        p.d.enlazados[1].posicionado = false;
        p.d.enlazados[2].posicionado = false;
        p.largoCodigo = 6;
        EditPequena tipo = lineaPequena("CBoxTipo", "Act. Desarrollada", "CODACT");
        tipo.tipo = Tipo::Lista;
        tipo.entradas = actividades;
        tipo.datos = codigosActividad;
        p.edits = {lineaPequena("DBActividad", "Actividad", "ACTIVIDAD", 40),
                   lineaPequena("DbPorcentaje", "Tasa", "PORCREE", 10, true), tipo};
        p.columnas = {{QStringLiteral("CODCREE"), QStringLiteral("Código"), 80},
                      {QStringLiteral("ACTIVIDAD"), QStringLiteral("Actividad"), 400},
                      {QStringLiteral("PORCREE"), QStringLiteral("Porcentaje"), 50}};
        m.emplace(p.d.clase, p);
    }
    {
        PequenaMaestra p;
        p.d = basePequena("TTipoICA", "Tipos de Rete ICA", &DatosI().TTIca, "TIPOICA2", "TIPOICA2ID", "CODICA",
                          "Tipo de ICA no Encontrado!!!");
        p.d.busqueda = {{QStringLiteral("Codigo"), QStringLiteral("CODICA")},
                        {QStringLiteral("Actividad"), QStringLiteral("ACTIVIDAD")},
                        {QStringLiteral("Porcentaje"), QStringLiteral("PORCICA")}};
        derechosPequena(p.d, "AZ1", "AZ2", "AZ4");
        p.d.enlazados = {cuentaPequena("EdCtaICA", "Btnctaica", "LbNomctaica", "Cuenta Compras", "PUCID", true),
                         cuentaPequena("EdCtaVent", "BtnCtaVent", "LbCtaVent", "Cuenta Ventas", "PUCIDV", true),
                         cuentaPequena("EdCtaAutoReteIcaV", "btnCtaAutoIcaV", "lblCtaAutoReteIcaV", "Cta AutoReteIca Venta",
                                       "CTAAUTOICAV", true),
                         cuentaPequena("edtCtaReteIcaP", "btnCtaIcaP", "lblCtaReteIcaP", "Cta ReteIca por Pagar", "CTAICAP", true)};
        p.d.consultaInicial = QStringLiteral("SELECT * FROM TIPOICA2 ORDER BY CODICA");
        p.largoCodigo = 6;
        EditPequena tipo = lineaPequena("CBoxTipo", "Act. Desarrollada", "CODACT");
        tipo.tipo = Tipo::Lista;
        tipo.entradas = actividades;
        tipo.datos = codigosActividad;
        p.edits = {lineaPequena("DBActividad", "Actividad", "ACTIVIDAD", 40),
                   lineaPequena("DbPorcentaje", "Tasa", "PORCICA", 10, true), tipo};
        p.columnas = {{QStringLiteral("CODICA"), QStringLiteral("Código"), 80},
                      {QStringLiteral("ACTIVIDAD"), QStringLiteral("Actividad"), 400},
                      {QStringLiteral("PORCICA"), QStringLiteral("xMil"), 50}};
        m.emplace(p.d.clase, p);
    }
    {
        PequenaMaestra p;
        p.d = basePequena("TImporte", "Importe", &DatosF().TImporte, "IMPORTE", "IMPORTEID", "RANGOINI",
                          "Importe no Encontrado!!!");
        p.d.captionCodigo = QStringLiteral("Rango Inicial");
        p.d.busqueda = {{QStringLiteral("Rango Inicial"), QStringLiteral("RANGOINI")}, {QString(), QStringLiteral("RANGOFIN")}};
        EditPequena porcentaje = lineaPequena("chkManejaporc", "Maneja Porcentaje", "MANEJAPORC");
        porcentaje.tipo = Tipo::Marca;
        p.edits = {lineaPequena("DBRangoFin", "Rango Final", "RANGOFIN"), lineaPequena("DBComision", "Importe", "VRIMPORTE"),
                   porcentaje};
        p.columnas = {{QStringLiteral("RANGOINI"), QStringLiteral("RANGO INICIAL")},
                      {QStringLiteral("RANGOFIN"), QStringLiteral("RANGO FINAL")},
                      {QStringLiteral("VRIMPORTE"), QStringLiteral("VR IMPORTE")}};
        m.emplace(p.d.clase, p);
    }
    return m;
}

} // namespace

const PequenaMaestra* DescripcionPequena(const QString& clase)
{
    // Rebuilt for each form: the data modules are made again for each company.
    static std::map<QString, PequenaMaestra> todas;
    todas = construirPequenas();
    const auto it = todas.find(clase);
    return it == todas.end() ? nullptr : &it->second;
}

QStringList ClasesPequenas()
{
    return {QStringLiteral("TZonas"), QStringLiteral("TPais"), QStringLiteral("TCentros"), QStringLiteral("TFuenteRec"),
            QStringLiteral("TConcDian"), QStringLiteral("TAread"), QStringLiteral("TCiudane"),
            QStringLiteral("TMotivosdev"), QStringLiteral("TTipoIva"), QStringLiteral("TTipoCREE"),
            QStringLiteral("TTipoICA"), QStringLiteral("TImporte")};
}

namespace {

class SaltoCodigoSistema : public QObject {
public:
    SaltoCodigoSistema(TMaestraPatron* forma, const QString& codigo, const QString& destino)
        : QObject(forma), forma_(forma), codigo_(codigo), destino_(destino)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn && !forma_->vistaGrid()) {
            db::DataSet* ds = forma_->descriptor().dataSet;
            const bool actual = ds && ds->isActive() && !ds->isEmpty() && ds->state() != db::DataSetState::Insert
                                && ds->field(forma_->descriptor().campoCodigo).asString().trimmed() == codigo_;
            if (actual)
                if (auto* w = forma_->findChild<QWidget*>(destino_))
                    QMetaObject::invokeMethod(w, [w] { w->setFocus(); }, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TMaestraPatron* forma_;
    QString codigo_, destino_;
};

// Amounts: "#############.00" while typed, "###,###,###,###.00" otherwise, in any locale.
QString importeEditado(double v) { return QString::number(v, 'f', 2); }
QString importeMostrado(double v) { return QLocale(QLocale::English, QLocale::UnitedStates).toString(v, 'f', 2); }

} // namespace

TMaestraPequena::TMaestraPequena(PequenaMaestra p, QWidget* parent) : TMaestraPatron(p.d, parent)
{
    db::DataSet* ds = p.d.dataSet;
    if (p.largoCodigo > 0)
        EdCampo1()->setMaxLength(p.largoCodigo);
    if (p.codigoMayusculas)
        ui::forceUpperCase(EdCampo1());
    QStringList orden{EdCampo1()->objectName()};
    for (const EditPequena& e : p.edits) {
        QWidget* w = nullptr;
        if (e.tipo == Tipo::Memo) {
            auto* memo = new QPlainTextEdit(this);
            ui::FieldLink::bind(memo, ds, e.campo);
            w = memo;
        } else if (e.tipo == Tipo::Lista) {
            auto* lista = new QComboBox(this);
            for (int i = 0; i < e.entradas.size(); ++i)
                lista->addItem(e.entradas[i], e.datos.isEmpty() ? QVariant() : QVariant(e.datos.value(i)));
            ui::FieldLink::bind(lista, ds, e.campo);
            w = lista;
        } else if (e.tipo == Tipo::Marca) {
            auto* marca = new QCheckBox(e.caption, this);
            ui::FieldLink::bind(marca, ds, e.campo);
            w = marca;
        } else {
            auto* edit = new QLineEdit(this);
            if (e.largo > 0)
                edit->setMaxLength(e.largo);
            if (e.mayusculas)
                ui::forceUpperCase(edit);
            ui::FieldLink::bind(edit, ds, e.campo);
            w = edit;
        }
        w->setObjectName(e.nombre);
        detalle()->addRow(e.caption, w);
        orden << e.nombre;
    }
    crearEnlazados();
    for (const CampoEnlazado& c : p.d.enlazados)
        orden << c.control;
    ordenEntrada(orden);
    iniciar();
    if (!p.columnas.empty())
        DBGdDatos()->setColumns(p.columnas);
    lbltitulo()->setText(p.titulo.isEmpty() ? QStringLiteral("Modo Filtrado") : p.titulo);
    // Countries and cities: entering the code of the system row moves on at once (its code is fixed).
    if (p.d.clase == QLatin1String("TPais") || p.d.clase == QLatin1String("TCiudane"))
        EdCampo1()->installEventFilter(new SaltoCodigoSistema(this, p.d.codigoSistema,
                                                              p.d.clase == QLatin1String("TPais") ? QStringLiteral("EdCODEXOGENA")
                                                                                                 : QStringLiteral("DBDescripcion")));
}

TAreadForma::TAreadForma(QWidget* parent) : TMaestraPequena(*DescripcionPequena(QStringLiteral("TAread")), parent)
{
    auto* boton = new QToolButton(this);
    boton->setObjectName(QStringLiteral("btnPrefijo"));
    boton->setText(QStringLiteral("..."));
    boton->setFocusPolicy(Qt::NoFocus);
    detalle()->addRow(QString(), boton);
    connect(boton, &QToolButton::clicked, this, [this] { btnPrefijoClick(); });
}

bool TAreadForma::teclaDetalle(QWidget* w, int key, Qt::KeyboardModifiers mods)
{
    if (key == Qt::Key_Space && w->objectName() == QLatin1String("EdCodPrefijo")) {
        btnPrefijoClick();
        return true;
    }
    return TMaestraPequena::teclaDetalle(w, key, mods);
}

void TAreadForma::btnPrefijoClick()
{
    if (!editando())
        return;
    auto* edit = findChild<QLineEdit*>(QStringLiteral("EdCodPrefijo"));
    const QString lista = edit->text();
    if (!picker_)
        picker_ = new TSelecPrefijos(this);
    // The picker ticks what the list holds; cancelled, it gives the list back with its comma.
    TGlobalC& g = GlobalC();
    g.CodigoSeleccionado = lista;
    picker_->ValorAnterior = lista + QLatin1Char(',');
    picker_->exec();
    QString elegidos = g.CodigoSeleccionado;
    g.CodigoSeleccionado.clear();
    if (elegidos != lista) {
        elegidos.chop(1);
        d_.dataSet->field(QStringLiteral("CODPREFIJO")).setValue(elegidos);
    }
    edit->setFocus();
}

TMaestraPatron* CrearPequena(const QString& clase)
{
    if (clase == QLatin1String("TAread"))
        return new TAreadForma();
    if (clase == QLatin1String("TTipoIva"))
        return new TTipoIvaForma();
    if (clase == QLatin1String("TImporte"))
        return new TImporteForma();
    const PequenaMaestra* p = DescripcionPequena(clase);
    return p ? new TMaestraPequena(*p) : nullptr;
}

namespace {
bool sistemaTipoIva(const QString& codigo)
{
    return codigo == QLatin1String("00") || codigo == QLatin1String("EXE") || codigo == QLatin1String("EXC");
}
} // namespace

TTipoIvaForma::TTipoIvaForma(QWidget* parent) : TMaestraPequena(*DescripcionPequena(QStringLiteral("TTipoIva")), parent)
{
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("Porcentaje"), QStringLiteral("Edctacom"), QStringLiteral("EdCtaVta"),
                  QStringLiteral("EdCtaBon"), QStringLiteral("EdCtaBonComp"), QStringLiteral("edCtaDevCom"),
                  QStringLiteral("edCtadevvta"), QStringLiteral("EdCtaBonDevCom"), QStringLiteral("EdCtaBonDevVta"),
                  QStringLiteral("EdCtaIvaExc"), QStringLiteral("EdCtaIvaImp"), QStringLiteral("DBConcTeso"),
                  QStringLiteral("DBobserv"), QStringLiteral("EdConceIva")});
    // The concept is typed only where the setting lets VAT go by receivable concept.
    if (auto* concepto = findChild<QLineEdit*>(QStringLiteral("EdConceIva")))
        concepto->setEnabled(GlobalC().LeerVariable(QStringLiteral("GGENIVACONCEP")).trimmed() == QLatin1String("S"));
}

void TTipoIvaForma::bloquearSistema(bool bloquear)
{
    EdCampo1()->setReadOnly(bloquear);
    if (auto* porc = findChild<QLineEdit*>(QStringLiteral("Porcentaje")))
        porc->setReadOnly(bloquear);
}

bool TTipoIvaForma::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    using N = ui::DBNavigator;
    const QString codigo = EdCampo1()->text().trimmed();
    if (b == N::Delete && sistemaTipoIva(codigo)) {
        dialogs::current().information(QStringLiteral("Registro de Sistema. No se puede Borrar."));
        return false;
    }
    return TMaestraPequena::DBNavigatorBeforeAction(b);
}

void TTipoIvaForma::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPequena::DBNavigatorClick(b);
    using N = ui::DBNavigator;
    if (b == N::Edit) {
        if (sistemaTipoIva(EdCampo1()->text().trimmed())) {
            bloquearSistema(true);
            if (auto* w = findChild<QWidget*>(QStringLiteral("Edctacom")))
                enfocarControl(w);
        }
        return;
    }
    bloquearSistema(false);
}

TImporteForma::TImporteForma(QWidget* parent) : TMaestraPequena(*DescripcionPequena(QStringLiteral("TImporte")), parent)
{
    for (QLineEdit* e : importes())
        e->installEventFilter(this);
    // After the links showed the record, the amounts not being typed take their grouped format.
    d_.dataSet->addObserver(this);
}

TImporteForma::~TImporteForma()
{
    if (d_.dataSet)
        d_.dataSet->removeObserver(this);
}

void TImporteForma::formatearImportes()
{
    if (grabando_)
        return;
    for (QLineEdit* e : importes())
        if (!e->hasFocus())
            formatearImporte(e, false);
}

QList<QLineEdit*> TImporteForma::importes() const
{
    return {EdCampo1(), findChild<QLineEdit*>(QStringLiteral("DBRangoFin")), findChild<QLineEdit*>(QStringLiteral("DBComision"))};
}

void TImporteForma::formatearImporte(QLineEdit* e, bool editando)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return;
    bool ok = false;
    const double v = QString(t).remove(QLatin1Char(',')).toDouble(&ok);
    if (ok)
        e->setText(editando ? importeEditado(v) : importeMostrado(v));
}

void TImporteForma::Actualizalockup()
{
    TMaestraPequena::Actualizalockup();
    formatearImportes();
}

bool TImporteForma::DBNavigatorBeforeAction(ui::DBNavigator::Button b)
{
    // The stored amounts are read back without their thousands separators.
    if (b != ui::DBNavigator::Post)
        return TMaestraPequena::DBNavigatorBeforeAction(b);
    for (QLineEdit* e : importes())
        formatearImporte(e, true);
    grabando_ = true;
    const bool sigue = TMaestraPequena::DBNavigatorBeforeAction(b);
    grabando_ = false;
    return sigue;
}

bool TImporteForma::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
        for (QLineEdit* e : importes())
            if (watched == e) {
                if (event->type() == QEvent::FocusIn)
                    formatearImporte(e, true);
                else
                    QMetaObject::invokeMethod(this, [this] { formatearImportes(); }, Qt::QueuedConnection);
            }
    return TMaestraPequena::eventFilter(watched, event);
}

void TImporteForma::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed();
    if (texto.isEmpty() || texto == QLatin1String("*")) {
        TMaestraPequena::bbtnBuscarClick();
        return;
    }
    bool ok = false;
    const double valor = QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    db::DataSet* ds = d_.dataSet;
    const QString anterior = ds->commandText();
    abrirConsulta(QStringLiteral("SELECT * FROM IMPORTE WHERE RANGOINI <= :VALOR AND RANGOFIN >= :VALOR ORDER BY ") + campo_,
                  {{QStringLiteral("VALOR"), ok ? valor : -1.0}});
    if (!ok || ds->isEmpty()) {
        dialogs::current().warning(d_.noEncontrado);
        abrirConsulta(anterior.contains(QLatin1String(":VALOR")) ? QStringLiteral("SELECT * FROM IMPORTE ORDER BY RANGOINI")
                                                                  : anterior);
    }
    app::TfrmMaestra::bbtnBuscarClick();
}

} // namespace masters
