#include "services/U_FastScript.h"

#include "db/Database.h"
#include "script/Interpreter.h"
#include "services/U_FuncionesScript.h"
#include "support/ContextoScriptPrueba.h"
#include "support/NetStandIns.h"
#include "support/TestDialogs.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using ContextoFastScript = testsupport::ContextoScriptPrueba;

// Runs scripts in fresh interpreters of one library, as the event runner does: the FastScript
// object and its components keep their state from one run to the next.
class FastScriptPrueba : public ::testing::Test {
protected:
    testsupport::TestDialogs dlg;
    dialogs::ScopedDialogs scope{dlg};
    ContextoFastScript ctx;
    services::TFuncionesScript funciones{ctx};

    // The value of R after the run, or "ERROR: " and the message.
    QString correr(const QString& cuerpo, const QString& vars = QString())
    {
        script::Interpreter in;
        funciones.RegistrarFuncionesScript(in);
        in.setSource(QStringLiteral("var R: String;%1\nbegin\n%2\nend.").arg(vars, cuerpo));
        if (!in.compile())
            return QStringLiteral("COMPILE: ") + in.errorMessage();
        try {
            in.run();
        } catch (const script::ScriptError& e) {
            return QStringLiteral("ERROR: ") + e.message;
        }
        return in.variable(QStringLiteral("R")).toString();
    }
};

// A dBASE III table: NOMBRE C(10), VALOR N(8,2), one record ("JUAN", 3).
QByteArray dbfFastScriptPrueba()
{
    const int largoCabecera = 32 + 32 * 2 + 1, largoRegistro = 1 + 10 + 8;
    QByteArray b(32, '\0');
    b[0] = 0x03;
    b[4] = 1;
    b[8] = char(largoCabecera);
    b[10] = char(largoRegistro);
    for (const auto& [nombre, tipo, largo, dec] : {std::tuple{"NOMBRE", 'C', 10, 0}, std::tuple{"VALOR", 'N', 8, 2}}) {
        QByteArray d(32, '\0');
        d.replace(0, int(qstrlen(nombre)), nombre);
        d[11] = tipo;
        d[16] = char(largo);
        d[17] = char(dec);
        b += d;
    }
    b += '\x0D';
    b += QByteArray(" JUAN          3.00");
    b += '\x1A';
    return b;
}

} // namespace

// FastScript.QOdbc and QOdbc2 are ODBC areas 1 and 2 and FastScript.Odbc their connection: rows
// opened either way are read the other way, and the connection settings are shared.
TEST_F(FastScriptPrueba, OdbcComponentsAreTheOdbcAreas)
{
    QTemporaryDir dir;
    const QString conexion = QStringLiteral("Driver=SQLite3;Database=%1").arg(dir.filePath(QStringLiteral("varios.db")));
    ASSERT_EQ(correr(QStringLiteral(
                  "if KVR_BD_ConectarODBC('%1', '', '') then R := 'conectada';\n"
                  "FastScript.QOdbc.SQL.Text := 'CREATE TABLE varios (codigo TEXT, valor REAL)';\n"
                  "FastScript.QOdbc.ExecSQL;\n"
                  "FastScript.QOdbc.SQL.Clear;\n"
                  "FastScript.QOdbc.SQL.Add('INSERT INTO varios VALUES (''A'', 1.5), (''B'', 2.25), (''C'', 4)');\n"
                  "R := R + ' ' + IntToStr(FastScript.QOdbc.ExecSQL);")
                  .arg(conexion)),
              QStringLiteral("conectada 3"))
        << "the SQLite ODBC driver (Debian package libsqliteodbc) must be installed: " << dlg.dump().toStdString();

    const struct {
        const char* caso;
        const char* cuerpo;
        const char* esperado;
    } casos[] = {
        {"the component's rows through the area functions",
         "FastScript.QOdbc.SQL.Text := 'SELECT codigo, valor FROM varios ORDER BY codigo';\n"
         "FastScript.QOdbc.Open;\n"
         "FastScript.QOdbc.Next;\n"
         "R := KVR_BD_CampoODBC(1, 'codigo') + FloatToStr(KVR_BD_CampoFloatODBC(1, 'valor'));\n"
         "KVR_BD_NextODBC(1);\n"
         "R := R + FastScript.QOdbc.FieldByName('CODIGO').AsString + IntToStr(FastScript.QOdbc.RecordCount);",
         "B2.25C3"},
        {"the area's rows through the component",
         "KVR_BD_SQLODBC(2, 'SELECT codigo FROM varios WHERE valor > 2 ORDER BY codigo');\n"
         "R := FastScript.QOdbc2.SQL.Text + '|';\n"
         "while not FastScript.QOdbc2.Eof do begin\n"
         "  R := R + FastScript.QOdbc2.Fields[0].AsString + FastScript.QOdbc2['codigo'];\n"
         "  FastScript.QOdbc2.Next;\n"
         "end;\n"
         "if KVR_BD_eofODBC(2) then R := R + '|fin';",
         "SELECT codigo FROM varios WHERE valor > 2 ORDER BY codigo\r\n|BBCC|fin"},
        {"the connection settings the function left",
         "R := FastScript.Odbc.DatabaseName + '|' + FastScript.Odbc.Params.Values['USER NAME'] + '|';\n"
         "if FastScript.Odbc.Connected and not FastScript.Odbc.LoginPrompt then R := R + 'abierta';",
         "%1||abierta"},
        {"an unknown field",
         "FastScript.QOdbc.SQL.Text := 'SELECT codigo FROM varios'; FastScript.QOdbc.Open;\n"
         "R := FastScript.QOdbc.FieldByName('NADA').AsString;",
         "ERROR: QOdbc: campo 'NADA' no encontrado"},
        {"closing the database closes the areas",
         "FastScript.QOdbc.Open; FastScript.Odbc.Close;\n"
         "if not FastScript.QOdbc.Active then R := 'cerrada ';\n"
         "KVR_BD_SQLODBC(1, 'SELECT 1');",
         "ERROR: La conexión ODBC no está abierta"},
        {"reconnecting through the component",
         "FastScript.Odbc.Connected := True;\n"
         "FastScript.QOdbc.SQL.Text := 'SELECT COUNT(*) AS N FROM varios'; FastScript.QOdbc.Active := True;\n"
         "R := IntToStr(FastScript.QOdbc.FieldByName('N').AsInteger);",
         "3"},
        {"a data source that does not exist",
         "FastScript.Odbc.DatabaseName := 'FUENTE_QUE_NO_EXISTE'; FastScript.Odbc.Open;",
         "ERROR: "},
    };
    for (const auto& c : casos) {
        const QString r = correr(QString::fromUtf8(c.cuerpo));
        const QString esperado = QString::fromUtf8(c.esperado).replace(QStringLiteral("%1"), conexion);
        if (esperado == QLatin1String("ERROR: "))
            EXPECT_TRUE(r.startsWith(esperado)) << c.caso << ": " << r.toStdString();
        else
            EXPECT_EQ(r, esperado) << c.caso;
    }
    EXPECT_TRUE(dlg.noMessages());
}

// FastScript.Tabla is the table of the KVR_DBF_ functions and FastScript.QConsultaDBF the query of
// KVR_BD_SQLDBF; neither reaches files in restricted mode.
TEST_F(FastScriptPrueba, DbfComponentsAreTheDbfTableAndQuery)
{
    QTemporaryDir dir;
    {
        QFile f(dir.filePath(QStringLiteral("clientes.dbf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(dbfFastScriptPrueba());
    }
    const QString carpeta = dir.path();
    const struct {
        const char* caso;
        const char* cuerpo;
        const char* esperado;
    } casos[] = {
        {"the function's table seen by the component",
         "KVR_DBF_Tabla('clientes', '%1');\n"
         "R := FastScript.Tabla.TableName + IntToStr(FastScript.Tabla.RecordCount) + FastScript.Tabla.FieldByName('NOMBRE').AsString;",
         "clientes1JUAN"},
        {"a record added by the component, read back by a DBF query",
         "FastScript.Tabla.Close;\n"
         "FastScript.Tabla.DatabaseName := '%1'; FastScript.Tabla.TableName := 'clientes.dbf'; FastScript.Tabla.Open;\n"
         "FastScript.Tabla.Insert;\n"
         "FastScript.Tabla.FieldByName('NOMBRE').AsString := 'PEDRO';\n"
         "FastScript.Tabla['VALOR'] := 7.5;\n"
         "FastScript.Tabla.Post;\n"
         "KVR_BD_SQLDBF('SELECT NOMBRE, VALOR FROM clientes ORDER BY VALOR DESC', '%1');\n"
         "R := FastScript.QConsultaDBF.FieldByName('NOMBRE').AsString + FloatToStr(FastScript.QConsultaDBF.FieldByName('VALOR').AsFloat);\n"
         "FastScript.QConsultaDBF.Next;\n"
         "R := R + KVR_BD_CampoDBF('NOMBRE') + FastScript.QConsultaDBF.DatabaseName;",
         "PEDRO7.5JUAN%1"},
        {"the component's query read by the function",
         "FastScript.QConsultaDBF.DatabaseName := '%1';\n"
         "FastScript.QConsultaDBF.SQL.Text := 'SELECT COUNT(*) AS N, SUM(VALOR) AS T FROM clientes';\n"
         "FastScript.QConsultaDBF.Open;\n"
         "R := KVR_BD_CampoDBF('N') + '/' + KVR_BD_CampoDBF('T');\n"
         "if FastScript.QConsulta.Active then R := R + ' compartida';",
         "2/10.5 compartida"},
        {"walking the table to its end",
         "FastScript.Tabla.First;\n"
         "while not FastScript.Tabla.Eof do begin R := R + FastScript.Tabla.Fields[0].AsString + ';'; FastScript.Tabla.Next; end;\n"
         "if KVR_DBF_Eof then R := R + 'fin';",
         "JUAN;PEDRO;fin"},
        {"a field the table lacks",
         "FastScript.Tabla.First; FastScript.Tabla.FieldByName('NADA').AsString := 'x';",
         "ERROR: Tabla: campo 'NADA' no encontrado"},
        {"a closed query", "FastScript.QConsultaDBF.Close; R := FastScript.QConsultaDBF.FieldByName('N').AsString;",
         "ERROR: QConsultaDBF no está abierta"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(correr(QString::fromUtf8(c.cuerpo).replace(QStringLiteral("%1"), carpeta)),
                  QString::fromUtf8(c.esperado).replace(QStringLiteral("%1"), carpeta))
            << c.caso;

    funciones.setModoRestringido(true);
    EXPECT_EQ(correr(QStringLiteral("FastScript.Tabla.Open;")), QStringLiteral("ERROR: Función no permitida en modo restringido"));
    EXPECT_EQ(correr(QStringLiteral("FastScript.QConsultaDBF.Open;")), QStringLiteral("ERROR: Función no permitida en modo restringido"));
}

// FastScript.NMSMTP sends the message its fields describe (port 25 unless changed, plain text in
// us-ascii), clears them after the send and shows the progress in the form's caption.
TEST_F(FastScriptPrueba, SmtpComponentSendsItsMessage)
{
    testsupport::SmtpStandIn servidor(testsupport::SmtpStandIn::Mode::NoTls, nullptr);
    servidor.setLoginRequired(false);
    QTemporaryDir dir;
    {
        QFile f(dir.filePath(QStringLiteral("factura.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("contenido");
    }
    EXPECT_EQ(correr(QStringLiteral("R := IntToStr(FastScript.NMSMTP.Port) + FastScript.NMSMTP.Charset + FastScript.NMSMTP.SubType + FastScript.Caption;")),
              QStringLiteral("25us-asciiplainEditor de Eventos Personalizados"));
    EXPECT_EQ(correr(QStringLiteral(
                  "FastScript.NMSMTP.Host := '127.0.0.1';\n"
                  "FastScript.NMSMTP.Port := %1;\n"
                  "FastScript.NMSMTP.Connect;\n"
                  "R := FastScript.Caption + '|';\n"
                  "FastScript.NMSMTP.PostMessage.FromName := 'Ventas';\n"
                  "FastScript.NMSMTP.PostMessage.FromAddress := 'ventas@empresa.co';\n"
                  "FastScript.NMSMTP.PostMessage.ToAddress.Add('cliente@correo.co');\n"
                  "FastScript.NMSMTP.PostMessage.ToCarbonCopy.Add('copia@correo.co');\n"
                  "FastScript.NMSMTP.PostMessage.Subject := 'Factura 12';\n"
                  "FastScript.NMSMTP.PostMessage.Body.Add('Adjunto la factura');\n"
                  "FastScript.NMSMTP.PostMessage.Attachments.Text := '%2';\n"
                  "FastScript.NMSMTP.SendMail;\n"
                  "FastScript.NMSMTP.Disconnect;\n"
                  "R := R + FastScript.Caption + '|' + FastScript.NMSMTP.PostMessage.Subject + IntToStr(FastScript.NMSMTP.PostMessage.ToAddress.Count);")
                  .arg(servidor.port())
                  .arg(dir.filePath(QStringLiteral("factura.txt")))),
              QStringLiteral("Actualmente Conectado|Mensaje enviado satisfactoriamente|0"));
    const auto correos = servidor.mails();
    ASSERT_EQ(correos.size(), 1u);
    EXPECT_EQ(correos[0].recipients, (QList<QByteArray>{"<cliente@correo.co>", "<copia@correo.co>"}));
    EXPECT_TRUE(correos[0].data.contains("Subject: Factura 12"));
    EXPECT_TRUE(correos[0].data.contains("factura.txt"));

    const struct {
        const char* caso;
        const char* cuerpo;
        const char* esperado;
    } fallas[] = {
        {"sending without connecting", "FastScript.NMSMTP.Disconnect; FastScript.NMSMTP.SendMail;",
         "ERROR: No hay conexión con el servidor de correo: falta Connect"},
        {"no server", "FastScript.NMSMTP.Host := ''; FastScript.NMSMTP.Connect;", "ERROR: Falta el servidor de correo (Host)"},
        {"a missing attachment",
         "FastScript.NMSMTP.Host := '127.0.0.1'; FastScript.NMSMTP.Connect;\n"
         "FastScript.NMSMTP.PostMessage.ToAddress.Add('c@c.co');\n"
         "FastScript.NMSMTP.PostMessage.Attachments.Add('/no/existe.pdf');\n"
         "try FastScript.NMSMTP.SendMail; except R := FastScript.Caption; end;",
         "Envio Fallido..."},
    };
    for (const auto& f : fallas)
        EXPECT_EQ(correr(QString::fromUtf8(f.cuerpo)), QString::fromUtf8(f.esperado)) << f.caso;
    EXPECT_TRUE(dlg.shownExactly(dialogs::Kind::Plain, QStringLiteral("Archivo no Encontrado")));
    // the failed message keeps its fields (ClearParams clears them only after a send)
    EXPECT_EQ(correr(QStringLiteral("R := FastScript.NMSMTP.PostMessage.ToAddress.Text;")), QStringLiteral("c@c.co\r\n"));
}

// The designer's defaults, the editor's memo and status lines, and a form that cannot be shown here.
TEST_F(FastScriptPrueba, DesignerMemoAndShow)
{
    EXPECT_EQ(correr(QStringLiteral(
                  "R := FastScript.Designer.DefaultScriptLanguage + ' ' + FastScript.Designer.DefaultPaperSize + ' '"
                  " + IntToStr(FastScript.Designer.DefaultLeftMargin) + ' ' + FastScript.Designer.DefaultFont.Name;\n"
                  "FastScript.Memo.Lines.Add('begin'); FastScript.Memo.Lines.Add('end.');\n"
                  "FastScript.Status.Text := 'Compilado OK';")),
              QStringLiteral("PascalScript A4 10 Arial"));
    EXPECT_EQ(funciones.fastScript().memo, (QStringList{QStringLiteral("begin"), QStringLiteral("end.")}));
    EXPECT_EQ(correr(QStringLiteral("R := FastScript.Status.Lines[0] + IntToStr(FastScript.Memo.Lines.Count);")), QStringLiteral("Compilado OK2"));
    EXPECT_EQ(correr(QStringLiteral("FastScript.ShowModal;")),
              QStringLiteral("ERROR: No se puede mostrar la forma \"FastScript\": el programa corre sin pantalla"));
    EXPECT_TRUE(correr(QString(), QStringLiteral(" c: TQuerySinClase;")).endsWith(QStringLiteral("Tipo desconocido 'TQUERYSINCLASE'")));
}
