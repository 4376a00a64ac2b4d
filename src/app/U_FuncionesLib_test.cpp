#include "app/U_FuncionesLib.h"

#include "app/KVR_Libreria.h"
#include "app/U_ExcelAux.h"
#include <QDir>
#include "script/Interpreter.h"
#include "services/U_DatosC.h"
#include "services/U_FuncionesScript.h"
#include "services/U_GlobalC.h"
#include "support/ServicesFixture.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include "db/Query.h"
#include <gtest/gtest.h>

namespace {

class FuncionesLib : public ServicesFixture {
protected:
    void SetUp() override
    {
        ServicesFixture::SetUp();
        connectCompany();
        app::TLib::Hooks h;
        h.leerVariable = [](const QString& k) { return GlobalC().LeerVariable(k); };
        app::Lib().setHooks(h);
    }
    void TearDown() override
    {
        app::Lib().setHooks(app::TLib::Hooks());
        ServicesFixture::TearDown();
    }
};

} // namespace

// The family reaches the stored scripts through the shared module's library; adding it twice keeps one.
TEST_F(FuncionesLib, AmountsInWordsFromAStoredScript)
{
    setSetting(QStringLiteral("GMONEDA"), QStringLiteral("PESOS"));
    app::InstalarFuncionesLib(GlobalC().FuncionesScript());
    app::InstalarFuncionesLib(GlobalC().FuncionesScript());
    DatosC().BDActual.execute(
        QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES (?, ?, ?)"),
        {QStringLiteral("LETRAS"), QStringLiteral("prueba"),
         QStringLiteral("begin\n"
                        "  KVR_GE_GrabaParam(1, KVR_GE_Monto_Esc(1500.25));\n"
                        "  KVR_GE_GrabaParam(2, kvr_ge_monto_esc2(2000000, 'DOLARES'));\n"
                        "  KVR_GE_GrabaParam(3, KVR_GE_ValorLetras(21.5, 'EUROS'));\n"
                        "  KVR_GE_GrabaParam(4, KVR_GE_ValorLetras(7));\n"
                        "  KVR_GE_GrabaParam(5, KVR_GE_DIASEMANALETRAS('17/12/2026') + '|' + KVR_GE_FECHADIALETRAS('3/1/2027'));\n"
                        "end.")});
    ASSERT_TRUE(GlobalC().EjecutarEvento(QStringLiteral("LETRAS")));
    EXPECT_EQ(GlobalC().ParametroEvento1, QStringLiteral("UN MIL QUINIENTOS PESOS CON 25/100"));
    EXPECT_EQ(GlobalC().ParametroEvento2, QStringLiteral("DOS MILLONES DE DOLARES"));
    EXPECT_EQ(GlobalC().ParametroEvento3, QStringLiteral("VEINTIUN EUROS CON 50/100"));
    EXPECT_EQ(GlobalC().ParametroEvento4, QStringLiteral("SIETE "));  // the default currency is empty
    EXPECT_EQ(GlobalC().ParametroEvento5, QStringLiteral("Jueves|Domingo, Enero 3 de 2027"));

    script::Interpreter in;
    GlobalC().FuncionesScript().RegistrarFuncionesScript(in);
    EXPECT_EQ(in.functionNames().filter(QStringLiteral("KVR_GE_Monto_Esc2")).size(), 1);
}

// Every function of the script library is declared in the program, so any stored script compiles.
TEST_F(FuncionesLib, TheWholeLibraryIsDeclared)
{
    const QStringList todas = QStringLiteral(
        "KVR_BD_Append KVR_BD_Append2 KVR_BD_AREASELECCIONAR KVR_BD_AsignaCampo KVR_BD_AsignaCampo2 KVR_BD_Campo "
        "KVR_BD_Campo2 KVR_BD_CampoDBF KVR_BD_CampoFloat KVR_BD_CampoFloat2 KVR_BD_CampoFloatODBC KVR_BD_CampoODBC "
        "KVR_BD_CERRARODBC KVR_BD_CommitTransaccion KVR_BD_Conectar2 KVR_BD_ConectarODBC KVR_BD_Edit KVR_BD_Edit2 "
        "KVR_BD_eof KVR_BD_eof2 KVR_BD_eofDBF KVR_BD_eofODBC KVR_BD_First KVR_BD_First2 KVR_BD_FirstDBF "
        "KVR_BD_FirstODBC KVR_BD_IniciarTransaccion KVR_BD_Insert KVR_BD_Insert2 KVR_BD_Last KVR_BD_Last2 "
        "KVR_BD_LastDBF KVR_BD_LastODBC KVR_BD_LLENARCAMPOS KVR_BD_Locate KVR_BD_Locate12 KVR_BD_Locate2 "
        "KVR_BD_Locate22 KVR_BD_Locate3 KVR_BD_Locate32 KVR_BD_Locate5 KVR_BD_Lockup KVR_BD_Next KVR_BD_Next2 "
        "KVR_BD_NextDBF KVR_BD_NextODBC KVR_BD_OrderBy KVR_BD_Post KVR_BD_Post2 KVR_BD_Prior KVR_BD_Prior2 "
        "KVR_BD_PriorDBF KVR_BD_PriorODBC KVR_BD_RecordCount KVR_BD_RollbackTransaccion KVR_BD_sql KVR_BD_sql2 "
        "KVR_BD_SQLDBF KVR_BD_SQLEXECUTEBLOCK KVR_BD_SQLODBC KVR_DBF_AsignaCampo KVR_DBF_Cerrar KVR_DBF_Eof "
        "KVR_DBF_First KVR_DBF_Insert KVR_DBF_Next KVR_DBF_Post KVR_DBF_Tabla KVR_DE_StringReplace KVR_ES_SendMail "
        "KVR_ES_SendMailSSL KVR_ES_SendMailSSL2 KVR_ES_SendMailSslCot KVR_ES_VISUALREPORT KVR_GE_AbrirCom "
        "KVR_GE_AbrirRuta KVR_GE_ActDkdxCombo KVR_GE_ActivoCom KVR_GE_ACTUALIZAVAR KVR_GE_AddLog KVR_GE_ANOFIS "
        "KVR_GE_AnularDocumento KVR_GE_ASENTARCE KVR_GE_ASENTARCI KVR_GE_asentarDocCar KVR_GE_AsentarDocuFin "
        "KVR_GE_asentarDocumento KVR_GE_ASENTARDOCUMENTO2 KVR_GE_asentarDocumentoCar KVR_GE_asentarDocuTesoreria "
        "KVR_GE_asentarMovi KVR_GE_ASENTARMOVI2 KVR_GE_ASENTARRECFIN KVR_GE_CalValores KVR_GE_CampoPlano "
        "KVR_GE_CargarArchivo KVR_GE_CENTRARCELDAHORIZONTAL KVR_GE_CENTRARCELDAVERTICAL KVR_GE_ceros_i KVR_GE_CerrarCom "
        "KVR_GE_COMPRES KVR_GE_Consec KVR_GE_Consecutivo KVR_GE_COPYCLIP KVR_GE_CopyFileTo KVR_GE_CrearExcelDataset "
        "KVR_GE_Der KVR_GE_DIASEMANALETRAS KVR_GE_EditarQTabla KVR_GE_EDITARQTABLA2 KVR_GE_EditarQTabla6 "
        "KVR_GE_EditarQTablaAnt KVR_GE_EDITARQTABLAAREA KVR_GE_EDITARQTABLAAREA2 KVR_GE_EditarTabla "
        "KVR_GE_EjecutarEvento KVR_GE_EjecutarExe KVR_GE_EjecutarExeBack KVR_GE_EscribirCom KVR_GE_ExcelAbrir "
        "KVR_GE_EXCELANCHOCELDA KVR_GE_EXCELBORDENEGRO KVR_GE_EXCELCENTRARCOLUMNA KVR_GE_ExcelCerrar "
        "KVR_GE_EXCELCOLORINTERIOR KVR_GE_EXCELCOLORLETRABLANCO KVR_GE_EXCELCOMBINACELDA KVR_GE_ExcelCrear "
        "KVR_GE_ExcelEditaCelda KVR_GE_EXCELFORMATO KVR_GE_ExcelGuardar KVR_GE_ExcelLeerCelda KVR_GE_EXCELLETRACOLUMNA "
        "KVR_GE_EXCELNEGRILLA KVR_GE_ExcelNumeroColumnas KVR_GE_ExcelNumeroFilas KVR_GE_ExpoExcel KVR_GE_ExpoExcelSQL "
        "KVR_GE_ExpoExcelSQLT KVR_GE_ExpoExcelSQLT1 KVR_GE_ExpoExcelT KVR_GE_FECHADIALETRAS KVR_GE_FechaLetras "
        "KVR_GE_Fecha_aa KVR_GE_Fecha_dd KVR_GE_Fecha_mda KVR_GE_Fecha_mm KVR_GE_FecPridia KVR_GE_FecUltdia "
        "KVR_GE_FormatoTxt KVR_GE_GenCar KVR_GE_GenCon KVR_GE_GENERARFACTELECTRONICAKVR_API "
        "KVR_GE_GENERARFACTELECTRONICAKVR_VP KVR_GE_GenInv KVR_GE_GENRES4505 KVR_GE_GNOMEMP KVR_GE_GrabaParam "
        "KVR_GE_GrabaVar KVR_GE_GSUCURSAL KVR_GE_GuardarArchivoEnBD KVR_GE_GuardarArchivoEnDisco KVR_GE_GUSUARIO "
        "KVR_GE_ImpComanda KVR_GE_ImprimirFact KVR_GE_ImprimirFactMos KVR_GE_input KVR_GE_Izq KVR_GE_LeeParam "
        "KVR_GE_LEERCLIP KVR_GE_LeerCom KVR_GE_LeeVar KVR_GE_LimpiarCom KVR_GE_MesLetras KVR_GE_Monto_Esc "
        "KVR_GE_Monto_Esc2 KVR_GE_NITEMP KVR_GE_NOMUSUARIO KVR_GE_Padl KVR_GE_Padr KVR_GE_PERMISO KVR_GE_PlanoAbrir "
        "KVR_GE_PlanoAbrir2 KVR_GE_PlanoCerrar KVR_GE_PlanoCerrar2 KVR_GE_PlanoCrear KVR_GE_PlanoCrear2 KVR_GE_PlanoEof "
        "KVR_GE_PlanoEof2 KVR_GE_PlanoEscribir KVR_GE_PlanoEscribir2 KVR_GE_PlanoLeer KVR_GE_PlanoLeer2 KVR_GE_QR "
        "KVR_GE_QR_VP KVR_GE_QR_VP_CARGA KVR_GE_QR_VP_HOSP KVR_GE_QSeleccionar KVR_GE_QSeleccionar2 "
        "KVR_GE_QSeleccionarAnt KVR_GE_Redondea KVR_GE_RefTrasla KVR_GE_Retorna KVR_GE_Seleccionar "
        "KVR_GE_SeleccionarHoja KVR_GE_SELSTART KVR_GE_Sleep KVR_GE_TablaEditable KVR_GE_VALIDAUSU KVR_GE_ValorLetras "
        "KVR_GE_verificlave KVR_PR_Bematech_FI_AbreComprobanteDeVenta KVR_PR_Bematech_FI_AbreComprobanteDeVentaEx "
        "KVR_PR_Bematech_FI_AbreNotaDeCredito KVR_PR_Bematech_FI_AbrePuertaSerial "
        "KVR_PR_Bematech_FI_AnulaArticuloAnterior KVR_PR_Bematech_FI_AnulaArticuloGenerico "
        "KVR_PR_Bematech_FI_AnulaCupon KVR_PR_Bematech_FI_CambiaSimboloMoneda KVR_PR_Bematech_FI_CierraCupon "
        "KVR_PR_Bematech_FI_CierraCuponReducido KVR_PR_Bematech_FI_CierraPuertaSerial "
        "KVR_PR_Bematech_FI_DevolucionArticulo KVR_PR_Bematech_FI_EfectuaFormaPago "
        "KVR_PR_Bematech_FI_EspacioEntreLineas KVR_PR_Bematech_FI_ExtenderDescripcionArticulo "
        "KVR_PR_Bematech_FI_FinalizarCierreCupon KVR_PR_Bematech_FI_GranTotal KVR_PR_Bematech_FI_IniciaCierreCupon "
        "KVR_PR_Bematech_FI_LecturaX KVR_PR_Bematech_FI_NumeroCupon KVR_PR_Bematech_FI_NumeroSerie "
        "KVR_PR_Bematech_FI_ProgramaAlicuota KVR_PR_Bematech_FI_ReduccionZ KVR_PR_Bematech_FI_ResetaImpresora "
        "KVR_PR_Bematech_FI_SubTotal KVR_PR_Bematech_FI_UsaUnidadMedida KVR_PR_Bematech_FI_ValorFormaPago "
        "KVR_PR_Bematech_FI_VendeArticulo KVR_PR_Bematech_FI_VerificaImpresoraPrendida KVR_PR_CHECKFPPRINTER "
        "KVR_PR_CLOSEFPCTRL KVR_PR_conden KVR_PR_enfa KVR_PR_ExportarPDF KVR_PR_Extend KVR_PR_FinImp KVR_PR_FinImp2 "
        "KVR_PR_IniciarImp KVR_PR_N KVR_PR_N2 KVR_PR_noenfa KVR_PR_NoExtend KVR_PR_normal KVR_PR_OPENFPCTRL "
        "KVR_PR_ParRep KVR_PR_Reporte KVR_PR_ReporteDBF KVR_PR_REPORTEPDF KVR_PR_Reportetabla KVR_PR_Reportetablac "
        "KVR_PR_ReportetablaPDF KVR_PR_ReportetablaVP KVR_PR_ReporteVP KVR_PR_SENDCMD KVR_PR_SQLReporte "
        "KVR_PR_SQLReporteDBF KVR_VR_AsignarVariable KVR_VR_MasterDetalle ").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(todas.size(), 269);
    app::InstalarFuncionesLib(GlobalC().FuncionesScript());
    script::Interpreter in;
    GlobalC().FuncionesScript().RegistrarFuncionesScript(in);
    QSet<QString> declaradas;
    for (const QString& n : in.functionNames())
        declaradas.insert(n.toUpper());
    for (const QString& n : todas)
        EXPECT_TRUE(declaradas.contains(n.toUpper())) << n.toStdString();
}

// A report area filled by a query goes to a spreadsheet file; a statement that is not a query is
// refused with its message and changes nothing.
TEST_F(FuncionesLib, ExportsOfReportAreas)
{
    setSetting(QStringLiteral("GSINEXCEL"), QStringLiteral("S"));
    QTemporaryDir dir;
    const QString archivo = dir.filePath(QStringLiteral("lista.xls"));
    app::TLib::Hooks h;
    h.leerVariable = [](const QString& k) { return GlobalC().LeerVariable(k); };
    h.guardarComo = [&](const QString&, const QString&) -> std::optional<QString> { return archivo; };
    h.lanzar = [](const QString&, const QStringList&, const QString&) { return false; };
    app::Lib().setHooks(h);
    app::InstalarFuncionesLib(GlobalC().FuncionesScript());
    auto correr = [](const QString& cuerpo) {
        DatosC().BDActual.execute(QStringLiteral("DELETE FROM SCRIPTS"));
        DatosC().BDActual.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES ('EXPO', 'x', ?)"),
                                  {QStringLiteral("begin ") + cuerpo + QStringLiteral(" end.")});
        return GlobalC().EjecutarEvento(QStringLiteral("EXPO"));
    };
    ASSERT_TRUE(correr(QStringLiteral("KVR_GE_ExpoExcelSQLT(2, 'SELECT NOMSCRIPT, CONCEPTO FROM SCRIPTS', 'Eventos');")));
    QFile f(archivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    EXPECT_TRUE(b.contains("EVENTOS"));
    EXPECT_TRUE(b.contains("NOMSCRIPT"));
    EXPECT_TRUE(b.contains("EXPO"));
    f.close();
    QFile::remove(archivo);

    ASSERT_TRUE(correr(QStringLiteral("KVR_GE_ExpoExcelSQL(1, 'DELETE FROM SCRIPTS');")));
    EXPECT_TRUE(dialogs().shownExactly(dialogs::Kind::Plain, QStringLiteral("No se puede ejecutar UPDATE, DELETE o INSERT en esta area de trabajo.")));
    EXPECT_FALSE(QFile::exists(archivo));
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM SCRIPTS"));
    q.open();
    EXPECT_EQ(q.field(0).asInteger(), 1);
}

// KVR_GE_QR draws any text as a QR image where the invoice templates look for it.
TEST_F(FuncionesLib, QrImageOfAText)
{
    app::InstalarFuncionesLib(GlobalC().FuncionesScript());
    const QString imagen = QDir(app::TExcelAux().carpetaImagenes()).filePath(QStringLiteral("qr_script_prueba.bmp"));
    QFile::remove(imagen);
    DatosC().BDActual.execute(QStringLiteral("INSERT INTO SCRIPTS (NOMSCRIPT, CONCEPTO, CONSCRIPT) VALUES ('QR', 'x', ?)"),
                              {QStringLiteral("begin KVR_GE_QR('qr_script_prueba', 'https://ejemplo.co/cufe=123'); end.")});
    ASSERT_TRUE(GlobalC().EjecutarEvento(QStringLiteral("QR")));
    EXPECT_TRUE(QFile::exists(imagen));
    QFile::remove(imagen);
}
