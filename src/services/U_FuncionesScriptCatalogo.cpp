#include "services/U_FuncionesScriptCatalogo.h"

#include <QRegularExpression>
#include <QSet>

// The whole library as scripts know it. A function whose service is not installed in this program
// is still declared, so that every stored script compiles; a call then stops the script with a
// message that names what it waits for, instead of doing nothing.
namespace services {

namespace {

enum class Espera { AREAS, DIALOGOS, AREAS2, ODBC, DBF, REPORTES, EXCEL, VENTAS, INVENTARIO, SALUD, FEL, EXPORTAR, SERIAL, TEXTO, FISCAL, CORREO, ARCHIVOS, QR, PRESTAMOS, TESORERIA, CARTERA };

QString motivo(Espera e)
{
    switch (e) {
    case Espera::AREAS: return QStringLiteral("aún no está instalada");
    case Espera::DIALOGOS: return QStringLiteral("los diálogos de los scripts no están instalados en este programa");
    case Espera::AREAS2: return QStringLiteral("aún no está instalada");
    case Espera::ODBC: return QStringLiteral("las conexiones ODBC de los scripts aún no están instaladas");
    case Espera::DBF: return QStringLiteral("las consultas SQL sobre tablas DBF aún no están instaladas");
    case Espera::REPORTES: return QStringLiteral("las plantillas de hoja de cálculo aún no están instaladas");
    case Espera::EXCEL: return QStringLiteral("crear, editar y guardar hojas de cálculo desde los scripts aún no está instalado");
    case Espera::VENTAS: return QStringLiteral("necesita el motor de ventas (recálculo de documentos), que aún no está instalado");
    case Espera::INVENTARIO: return QStringLiteral("necesita los traslados de inventario, que aún no están instalados");
    case Espera::SALUD: return QStringLiteral("necesita el módulo de salud, que aún no está instalado");
    case Espera::FEL: return QStringLiteral("necesita la facturación electrónica, que aún no está instalada");
    case Espera::EXPORTAR: return QStringLiteral("la exportación de áreas a hoja de cálculo aún no está instalada");
    case Espera::SERIAL: return QStringLiteral("el puerto serial de los scripts aún no está instalado");
    case Espera::TEXTO: return QStringLiteral("la impresión de texto de los scripts aún no está instalada");
    case Espera::FISCAL: return QStringLiteral("las impresoras fiscales aún no están instaladas");
    case Espera::CORREO: return QStringLiteral("el envío de correo de los scripts aún no está instalado");
    case Espera::ARCHIVOS: return QStringLiteral("la tabla de imágenes (IMAGEN) aún no está instalada");
    case Espera::QR: return QStringLiteral("los códigos QR de los scripts aún no están instalados");
    case Espera::PRESTAMOS: return QStringLiteral("necesita la cartera de préstamos, que aún no está instalada");
    case Espera::TESORERIA: return QStringLiteral("necesita la contabilización de comprobantes de egreso de tesorería, que aún no está instalada");
    case Espera::CARTERA: return QStringLiteral("necesita la contabilización de recibos de caja de cartera, que aún no está instalada");
    }
    return QString();
}

struct Declaracion {
    const char* texto;
    Espera espera;
};

const Declaracion kCatalogo[] = {
    {"procedure KVR_BD_sql(varea: Integer; vsql: String)", Espera::AREAS},
    {"procedure KVR_BD_SQLEXECUTEBLOCK(varea: Integer; vsql, vparametros: String)", Espera::AREAS},
    {"function KVR_BD_eof(varea: Integer): Boolean", Espera::AREAS},
    {"procedure KVR_BD_Next(varea: Integer)", Espera::AREAS},
    {"procedure KVR_BD_Prior(varea: Integer)", Espera::AREAS},
    {"procedure KVR_BD_First(varea: Integer)", Espera::AREAS},
    {"procedure KVR_BD_Last(varea: Integer)", Espera::AREAS},
    {"procedure KVR_BD_Insert(varea: Integer)", Espera::AREAS},
    {"procedure KVR_BD_Append(varea: Integer)", Espera::AREAS},
    {"procedure KVR_BD_Edit(varea: Integer)", Espera::AREAS},
    {"procedure KVR_BD_Post(varea: Integer)", Espera::AREAS},
    {"function KVR_BD_Campo(varea: Integer; vcampo: String): String", Espera::AREAS},
    {"function KVR_BD_CampoFloat(varea: Integer; vcampo: String): Double", Espera::AREAS},
    {"function KVR_BD_AsignaCampo(varea: Integer; vcampo, vvalor: String): String", Espera::AREAS},
    {"function KVR_BD_Locate(varea: Integer; vindice, vval1: String): Boolean", Espera::AREAS},
    {"function KVR_BD_Locate2(varea: Integer; vindice, vval1, vval2: String): Boolean", Espera::AREAS},
    {"function KVR_BD_Locate3(varea: Integer; vindice, vval1, vval2, vval3: String): Boolean", Espera::AREAS},
    {"function KVR_BD_Locate5(varea: Integer; vindice, vval1, vval2, vval3, vval4, vval5: String): Boolean", Espera::AREAS},
    {"procedure KVR_BD_LLENARCAMPOS(varea: Integer)", Espera::AREAS},
    {"procedure KVR_BD_OrderBy(vorder: String)", Espera::AREAS},
    {"function KVR_BD_Lockup(valor, vtabla, vcampo, vretorna: String): String", Espera::AREAS},
    {"procedure KVR_BD_AREASELECCIONAR(varea: Integer; vcaption, vcampo1, vcampo2, vcampo3, vnombre1, vnombre2, vnombre3: String)", Espera::DIALOGOS},
    {"procedure KVR_BD_IniciarTransaccion()", Espera::AREAS},
    {"procedure KVR_BD_CommitTransaccion()", Espera::AREAS},
    {"procedure KVR_BD_RollbackTransaccion()", Espera::AREAS},
    {"function KVR_BD_Conectar2(vruta: String): Boolean", Espera::AREAS2},
    {"procedure KVR_BD_sql2(varea: Integer; vsql: String)", Espera::AREAS2},
    {"function KVR_BD_eof2(varea: Integer): Boolean", Espera::AREAS2},
    {"procedure KVR_BD_Next2(varea: Integer)", Espera::AREAS2},
    {"procedure KVR_BD_Prior2(varea: Integer)", Espera::AREAS2},
    {"procedure KVR_BD_First2(varea: Integer)", Espera::AREAS2},
    {"procedure KVR_BD_Last2(varea: Integer)", Espera::AREAS2},
    {"function KVR_BD_Campo2(varea: Integer; vcampo: String): String", Espera::AREAS2},
    {"function KVR_BD_CampoFloat2(varea: Integer; vcampo: String): Double", Espera::AREAS2},
    {"function KVR_BD_AsignaCampo2(varea: Integer; vcampo, vvalor: String): String", Espera::AREAS2},
    {"function KVR_BD_Locate12(varea: Integer; vindice, vval1: String): Boolean", Espera::AREAS2},
    {"function KVR_BD_Locate22(varea: Integer; vindice, vval1, vval2: String): Boolean", Espera::AREAS2},
    {"function KVR_BD_Locate32(varea: Integer; vindice, vval1, vval2, vval3: String): Boolean", Espera::AREAS2},
    {"procedure KVR_BD_Append2(varea: Integer)", Espera::AREAS2},
    {"procedure KVR_BD_Insert2(varea: Integer)", Espera::AREAS2},
    {"procedure KVR_BD_Edit2(varea: Integer)", Espera::AREAS2},
    {"procedure KVR_BD_Post2(varea: Integer)", Espera::AREAS2},
    {"function KVR_BD_ConectarODBC(valias, vcuenta, vpassword: String): Boolean", Espera::ODBC},
    {"function KVR_BD_CERRARODBC(): Boolean", Espera::ODBC},
    {"procedure KVR_BD_SQLODBC(varea: Integer; vselect: String)", Espera::ODBC},
    {"function KVR_BD_eofODBC(varea: Integer): Boolean", Espera::ODBC},
    {"procedure KVR_BD_NextODBC(varea: Integer)", Espera::ODBC},
    {"procedure KVR_BD_PriorODBC(varea: Integer)", Espera::ODBC},
    {"procedure KVR_BD_FirstODBC(varea: Integer)", Espera::ODBC},
    {"procedure KVR_BD_LastODBC(varea: Integer)", Espera::ODBC},
    {"function KVR_BD_CampoODBC(varea: Integer; vcampo: String): String", Espera::ODBC},
    {"function KVR_BD_CampoFloatODBC(varea: Integer; vcampo: String): Double", Espera::ODBC},
    {"procedure KVR_BD_SQLDBF(vselect, vruta: String)", Espera::DBF},
    {"function KVR_BD_eofDBF(): Boolean", Espera::DBF},
    {"procedure KVR_BD_NextDBF()", Espera::DBF},
    {"procedure KVR_BD_PriorDBF()", Espera::DBF},
    {"procedure KVR_BD_FirstDBF()", Espera::DBF},
    {"procedure KVR_BD_LastDBF()", Espera::DBF},
    {"function KVR_BD_CampoDBF(vcampo: String): String", Espera::DBF},
    {"function KVR_GE_EDITARQTABLAAREA(area: Integer; vcaption, vcampo1, vcampo2, vcampo3, vcampo4, vcampo5, vcampo6, vnombre1, vnombre2, vnombre3, vnombre4, vnombre5, vnombre6, vnomevento: String): String", Espera::DIALOGOS},
    {"function KVR_GE_EDITARQTABLAAREA2(area: Integer; vcaption, vcampo1, vcampo2, vcampo3, vcampo4, vcampo5, vcampo6, vnombre1, vnombre2, vnombre3, vnombre4, vnombre5, vnombre6, vnomevento: String): String", Espera::DIALOGOS},
    {"function KVR_GE_EDITARQTABLA2(vsql, vcaption, vcampo1, vcampo2, vcampo3, vcampo4, vcampo5, vcampo6, vnombre1, vnombre2, vnombre3, vnombre4, vnombre5, vnombre6, vnomevento: String): String", Espera::DIALOGOS},
    {"procedure KVR_PR_Reportetablac(varchivo: string; vistaprevia: Boolean; imprimeCopia: Boolean)", Espera::REPORTES},
    {"procedure KVR_GE_ExcelCerrar()", Espera::EXCEL},
    {"function KVR_GE_ExcelNumeroFilas(): Integer", Espera::EXCEL},
    {"function KVR_GE_ExcelNumeroColumnas(): Integer", Espera::EXCEL},
    {"function KVR_GE_Seleccionar(vtabla, vcaption, vcampo1, vcampo2, vcampo3, vnombre1, vnombre2, vnombre3: String): String", Espera::DIALOGOS},
    {"function KVR_GE_EditarTabla(vtabla, vcaption, vcampo1, vcampo2, vcampo3, vnombre1, vnombre2, vnombre3, vnomevento: String): String", Espera::DIALOGOS},
    {"function KVR_GE_EditarQTabla(vsql, vcaption, vcampo1, vcampo2, vcampo3, vnombre1, vnombre2, vnombre3, vnomevento: String): String", Espera::DIALOGOS},
    {"function KVR_GE_EditarQTablaAnt(vsql, vcaption, vcampo1, vcampo2, vcampo3, vnombre1, vnombre2, vnombre3, vnomevento: String): String", Espera::DIALOGOS},
    {"function KVR_GE_TablaEditable(varea: integer; vcaption, vcampo1, vcampo2, vcampo3, vcampo4, vcampo5, vcampo6, vnombre1, vnombre2, vnombre3, vnombre4, vnombre5, vnombre6: String; vancho1, vancho2, vancho3, vancho4, vancho5, vancho6: integer; vedita2, vedita3, vedita4, vedita5, vedita6, vblob2, vblob3, vblob4, vblob5, vblob6: Boolean; vanv, valv: Integer; vnomevento: String): String", Espera::DIALOGOS},
    {"function KVR_GE_EditarQTabla6(vsql, vcaption, vcampo1, vcampo2, vcampo3, vcampo4, vcampo5, vcampo6, vnombre1, vnombre2, vnombre3, vnombre4, vnombre5, vnombre6, vnomevento: String): String", Espera::DIALOGOS},
    {"function KVR_GE_QSeleccionar(vsql, vcaption, vcampo1, vcampo2, vcampo3, vcampo4, vcampo5, vcampo6, vcampo7, vnombre1, vnombre2, vnombre3, vnombre4, vnombre5, vnombre6, vnombre7: String): String", Espera::DIALOGOS},
    {"function KVR_GE_QSeleccionar2(vsql, vcaption, vcampo1, vcampo2, vcampo3, vcampo4, vcampo5, vcampo6, vcampo7, vnombre1, vnombre2, vnombre3, vnombre4, vnombre5, vnombre6, vnombre7: String; vlog1, vlog2, vlog3, vlog4, vlog5, vlog6, vlog7: Integer): String", Espera::DIALOGOS},
    {"function KVR_GE_QSeleccionarAnt(vsql, vcaption, vcampo1, vcampo2, vcampo3, vcampo4, vcampo5, vcampo6, vcampo7, vnombre1, vnombre2, vnombre3, vnombre4, vnombre5, vnombre6, vnombre7: String): String", Espera::DIALOGOS},
    {"function KVR_GE_CalValores(vkdxid: String)", Espera::VENTAS},
    {"function KVR_GE_ActDkdxCombo(vmatid, vdekardexid: String): String", Espera::VENTAS},
    {"function KVR_GE_RefTrasla(vtrasla: String)", Espera::INVENTARIO},
    {"procedure KVR_GE_ImpComanda(vtipoimp, vkardexid: string)", Espera::VENTAS},
    {"function KVR_GE_GENRES4505(VFid: string; VModo, vprog: Boolean; vusuario, vcontrato, vfecha, vr1, vr2, vr3, vr4, vr5, vr6, vr7, vr8, vr9, vr10, vr11, vr12, vr13, vr14, vr15, vr16, vr17, vr18: String): Boolean", Espera::SALUD},
    {"function KVR_GE_GENERARFACTELECTRONICAKVR_VP(vkardexid, vcond, vmodulo: String): String", Espera::FEL},
    {"function KVR_GE_GENERARFACTELECTRONICAKVR_API(vkardexid, vcond, vmodulo: String): String", Espera::FEL},
    {"procedure KVR_GE_ExpoExcelSQL(varea: Integer; vsql: String)", Espera::EXPORTAR},
    {"procedure KVR_GE_ExpoExcel(varea: Integer)", Espera::EXPORTAR},
    {"procedure KVR_GE_ExpoExcelSQLT(varea: Integer; vsql, Titulo: String)", Espera::EXPORTAR},
    {"procedure KVR_GE_ExpoExcelSQLT1(varea: Integer; vsql, Titulo: String)", Espera::EXPORTAR},
    {"procedure KVR_GE_ExpoExcelT(varea: Integer; Titulo: String)", Espera::EXPORTAR},
    {"function KVR_GE_AbrirCom(vport: Integer; vbaudios, vparidad, vbitdata: String): Boolean", Espera::SERIAL},
    {"function KVR_GE_LeerCom(): String", Espera::SERIAL},
    {"function KVR_GE_EscribirCom(vtexto: String): Boolean", Espera::SERIAL},
    {"procedure KVR_GE_LimpiarCom()", Espera::SERIAL},
    {"procedure KVR_GE_CerrarCom()", Espera::SERIAL},
    {"function KVR_GE_ActivoCom(): Boolean", Espera::SERIAL},
    {"function KVR_PR_IniciarImp(): Boolean", Espera::TEXTO},
    {"procedure KVR_PR_enfa()", Espera::TEXTO},
    {"procedure KVR_PR_noenfa()", Espera::TEXTO},
    {"procedure KVR_PR_conden()", Espera::TEXTO},
    {"procedure KVR_PR_normal()", Espera::TEXTO},
    {"procedure KVR_PR_Extend()", Espera::TEXTO},
    {"procedure KVR_PR_NoExtend()", Espera::TEXTO},
    {"procedure KVR_PR_N(vfil, vcol: Integer; vtexto: String)", Espera::TEXTO},
    {"procedure KVR_PR_N2(vcadena: String)", Espera::TEXTO},
    {"procedure KVR_PR_FinImp()", Espera::TEXTO},
    {"procedure KVR_PR_FinImp2()", Espera::TEXTO},
    {"procedure KVR_PR_SQLReporte(vselect: string)", Espera::REPORTES},
    {"procedure KVR_PR_Reporte(varchivo: string)", Espera::REPORTES},
    {"procedure KVR_PR_ReporteVP(varchivo: string; vistaprevia: Boolean)", Espera::REPORTES},
    {"procedure KVR_PR_ParRep(vnum: Integer; vvalor: String)", Espera::REPORTES},
    {"procedure KVR_PR_SQLReporteDBF(vselect, vruta: string)", Espera::DBF},
    {"procedure KVR_PR_ReporteDBF(varchivo: string)", Espera::DBF},
    {"procedure KVR_PR_Reportetabla(varchivo: string; vistaprevia: Boolean)", Espera::REPORTES},
    {"function KVR_PR_ReportetablaPDF(varchivo, vFile: String): Boolean", Espera::REPORTES},
    {"procedure KVR_PR_ReportetablaVP(varchivo: string; vistaprevia: Boolean)", Espera::REPORTES},
    {"function KVR_PR_ExportarPDF(vFile: String): Boolean", Espera::REPORTES},
    {"function KVR_PR_REPORTEPDF(varchivo, vFile: String): Boolean", Espera::REPORTES},
    {"function KVR_ES_VISUALREPORT(vGuia, vGenerado: String; vPrevi: Boolean): Boolean", Espera::REPORTES},
    {"function KVR_PR_OPENFPCTRL(lpcstr: string): boolean", Espera::FISCAL},
    {"function KVR_PR_CLOSEFPCTRL(): boolean", Espera::FISCAL},
    {"function KVR_PR_CHECKFPPRINTER(): boolean", Espera::FISCAL},
    {"function KVR_PR_SENDCMD(cmd: string): boolean", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_CambiaSimboloMoneda(SimboloMoneda: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_ProgramaAlicuota(Aliquota: String; ICMS_ISS: Integer): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_EspacioEntreLineas(Dots: Integer): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_AbreComprobanteDeVenta(RIF, Nombre: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_AbreComprobanteDeVentaEx(RIF, Nombre, Direccion: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_DevolucionArticulo(cCodigo, cDescripcion, cAlicuota, cTipoCantidad, cCantidad: String; iCasasDecimales: Integer; cValorUnit, cTipoDescuento, cValorDesc: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_AbreNotaDeCredito(cNombre, cNumeroSerie, cRIF, cDia, cMes, cAno, cHora, cMinuto, cSecundo, cCOO: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_VendeArticulo(Codigo, Descripcion, Alicuota, TipoCantidad, Cantidad: String; CasasDecimales: Integer; ValorUnitario, TipoDescuento, Descuento: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_AnulaArticuloAnterior(): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_AnulaArticuloGenerico(NumeroItem: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_AnulaCupon(): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_CierraCuponReducido(FormaPago, Mensaje: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_CierraCupon(FormaPago, IncrementoDescuento, TipoIncrementoDescuento, ValorIncrementoDescuento, ValorPago, Mensaje: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_ResetaImpresora(): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_IniciaCierreCupon(IncrementoDescuento, TipoincrementoDescuento, ValorIncrementoDescuento: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_EfectuaFormaPago(FormaPago, ValorFormaPago: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_FinalizarCierreCupon(Mensaje: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_UsaUnidadMedida(UnidadMedida: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_ExtenderDescripcionArticulo(Descripcion: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_LecturaX(): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_ReduccionZ(Fecha, Hora: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_NumeroSerie(NumeroSerie: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_SubTotal(SubTotal: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_NumeroCupon(NumeroCupon: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_GranTotal(GranTotal: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_ValorFormaPago(FormaPago, Valor: String): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_AbrePuertaSerial(): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_CierraPuertaSerial(): Integer", Espera::FISCAL},
    {"function KVR_PR_Bematech_FI_VerificaImpresoraPrendida(): Integer", Espera::FISCAL},
    {"procedure KVR_DBF_Tabla(vnombre, vruta: String)", Espera::DBF},
    {"function KVR_DBF_Eof(): Boolean", Espera::DBF},
    {"procedure KVR_DBF_AsignaCampo(vnombre, vruta: String)", Espera::DBF},
    {"procedure KVR_DBF_Next()", Espera::DBF},
    {"procedure KVR_DBF_Insert()", Espera::DBF},
    {"procedure KVR_DBF_Post()", Espera::DBF},
    {"procedure KVR_DBF_First()", Espera::DBF},
    {"procedure KVR_DBF_Cerrar()", Espera::DBF},
    {"function KVR_ES_SendMail(vHost, vfromname, vfromaddress, vtoaddress, vattachments, vsubject, vbody: String): Boolean", Espera::CORREO},
    {"function KVR_ES_SendMailSSL(vHost, vfromaddress, vccaddress, vsubject, vbody, vattachments: String; var vSuccess: String; vPort: Integer; vlogin: Boolean): Boolean", Espera::CORREO},
    {"function KVR_ES_SendMailSSL2(vHost, vfromaddress, vccaddress, vsubject, vbody, vattachments: String; var vSuccess: String; vPort: Integer; vlogin: Boolean; vhtml: Boolean): Boolean", Espera::CORREO},
    {"function KVR_ES_SendMailSslCot(vHost, vfromaddress, vccaddress, vsubject, vbody, vattachments, vattachments1, vattachments2, vattachments3, vattachments4, vattachments5, vattachments6: String; var vSuccess: String; vPort: Integer; vlogin: Boolean): Boolean", Espera::CORREO},
    {"function KVR_GE_ExcelAbrir(vnombre: String): boolean", Espera::EXCEL},
    {"function KVR_GE_ExcelGuardar(): boolean", Espera::EXCEL},
    {"function KVR_GE_ExcelEditaCelda(columna, fila, valor: string): boolean", Espera::EXCEL},
    {"function KVR_GE_ExcelLeerCelda(columna, fila: integer): String", Espera::EXCEL},
    {"function KVR_GE_SeleccionarHoja(numhoja: integer): boolean", Espera::EXCEL},
    {"function KVR_GE_CrearExcelDataset(varea: integer): boolean", Espera::EXCEL},
    {"function KVR_GE_ExcelCrear(): boolean", Espera::EXCEL},
    {"function KVR_GE_EXCELCOMBINACELDA(columna, fila: string): boolean", Espera::EXCEL},
    {"function KVR_GE_EXCELNEGRILLA(columna, fila: string): boolean", Espera::EXCEL},
    {"function KVR_GE_EXCELCOLORLETRABLANCO(columna, fila: string): boolean", Espera::EXCEL},
    {"function KVR_GE_EXCELCOLORINTERIOR(columna, fila: string): boolean", Espera::EXCEL},
    {"function KVR_GE_EXCELBORDENEGRO(columna, fila: string): boolean", Espera::EXCEL},
    {"function KVR_GE_EXCELLETRACOLUMNA(n: Integer): String", Espera::EXCEL},
    {"function KVR_GE_EXCELFORMATO(columna, fila, valor: string): boolean", Espera::EXCEL},
    {"function KVR_GE_EXCELANCHOCELDA(columna, fila, valor: string): boolean", Espera::EXCEL},
    {"function KVR_GE_EXCELCENTRARCOLUMNA(columna, fila: string): boolean", Espera::EXCEL},
    {"function KVR_GE_CENTRARCELDAHORIZONTAL(columna, fila: string): boolean", Espera::EXCEL},
    {"function KVR_GE_CENTRARCELDAVERTICAL(columna, fila: string): boolean", Espera::EXCEL},
    {"function KVR_GE_CargarArchivo(vtitulo, filtro: string): String", Espera::ARCHIVOS},
    {"procedure KVR_GE_GuardarArchivoEnBD(vimagenid: string)", Espera::ARCHIVOS},
    {"procedure KVR_GE_GuardarArchivoEnDisco(vimagenid: string)", Espera::ARCHIVOS},
    {"function KVR_GE_AbrirRuta(vtitulo, filtro: string): String", Espera::ARCHIVOS},
    {"function KVR_GE_QR(vnomimageQR, gcodeQR: string): String", Espera::QR},
    {"function KVR_GE_QR_VP(vkardexid: string; creaQR: boolean): String", Espera::FEL},
    {"function KVR_GE_QR_VP_HOSP(vkardexid: string; creaQR: boolean): String", Espera::SALUD},
    {"function KVR_GE_QR_VP_CARGA(vkardexid: string; creaQR: boolean): String", Espera::FEL},
    {"function KVR_GE_AsentarDocuFin(vdocid: String; vmodo, vprog: Boolean): Boolean", Espera::PRESTAMOS},
    {"function KVR_GE_ASENTARRECFIN(vrecfid: String; vmodo, vprog, vabonar: Boolean): Boolean", Espera::PRESTAMOS},
    {"function KVR_GE_ASENTARCE(vrecfid: String; vmodo, vprog, vabonar: Boolean): Boolean", Espera::TESORERIA},
    {"function KVR_GE_ASENTARCI(vrecfid: String; vmodo, vprog, vabonar: Boolean): Boolean", Espera::CARTERA},
};

} // namespace

QStringList DeclaracionesCatalogo()
{
    QStringList d;
    for (const Declaracion& c : kCatalogo)
        d << QString::fromUtf8(c.texto);
    return d;
}

void RegistrarFuncionesPendientes(script::Interpreter& in, bool restringido)
{
    QSet<QString> declaradas;
    for (const QString& n : in.functionNames())
        declaradas.insert(n.toUpper());
    for (const Declaracion& c : kCatalogo) {
        const QString texto = QString::fromUtf8(c.texto);
        // the name: the word after the heading's first word, up to "(" or ":"
        QString nombre = texto.section(QLatin1Char(' '), 1).trimmed();
        nombre = nombre.left(nombre.indexOf(QRegularExpression(QStringLiteral("[(:;]")))).trimmed();
        if (declaradas.contains(nombre.toUpper()))
            continue;
        const bool local = c.espera == Espera::SERIAL || c.espera == Espera::DBF || c.espera == Espera::EXCEL || c.espera == Espera::FISCAL;
        const QString porque = restringido && local ? QStringLiteral("no está permitida en modo restringido") : motivo(c.espera);
        in.addFunction(texto, [nombre, porque](const QString&, std::vector<script::Value>&) -> script::Value {
            throw script::ScriptError(QStringLiteral("La función %1 no está disponible: %2").arg(nombre, porque),
                                      QStringLiteral("ENotSupported"));
        });
    }
}

} // namespace services
