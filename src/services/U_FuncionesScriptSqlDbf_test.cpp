#include "services/U_FuncionesScriptDbf.h"
#include "services/TablaDbfPrueba.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Records written by the scripts' DBF table are read back by a SELECT over the folder.
TEST(ConsultaDbfScript, SelectSobreLasTablasDeUnaCarpeta)
{
    QTemporaryDir dir;
    for (const char* nombre : {"ventas.dbf", "Zonas.DBF"}) {
        QFile f(dir.filePath(QLatin1String(nombre)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tablaDbfPrueba());
    }
    services::DbfScript dbf;
    script::Interpreter in;
    dbf.registrar(in);
    in.setSource(QStringLiteral(
        "var R: String;\nbegin\n"
        "  KVR_DBF_Tabla('ventas', '%1');\n"
        "  KVR_DBF_Insert; KVR_DBF_AsignaCampo('NOMBRE', 'ANA'); KVR_DBF_AsignaCampo('VALOR', '10.25'); KVR_DBF_Post;\n"
        "  KVR_DBF_Insert; KVR_DBF_AsignaCampo('NOMBRE', 'LUIS'); KVR_DBF_AsignaCampo('VALOR', '1'); "
        "KVR_DBF_AsignaCampo('FECHA', '2/1/2026'); KVR_DBF_Post;\n"
        "  KVR_DBF_Insert; KVR_DBF_AsignaCampo('NOMBRE', 'ANA'); KVR_DBF_AsignaCampo('VALOR', '5'); KVR_DBF_Post;\n"
        "  KVR_DBF_Cerrar;\n"
        "  KVR_DBF_Tabla('Zonas.DBF', '%1');\n"
        "  KVR_DBF_Insert; KVR_DBF_AsignaCampo('NOMBRE', 'LUIS'); KVR_DBF_AsignaCampo('VALOR', '7'); KVR_DBF_Post;\n"
        "  KVR_DBF_Cerrar;\n"
        "  KVR_BD_SQLDBF('SELECT nombre, SUM(valor) AS total, MAX(fecha) AS f FROM VENTAS GROUP BY nombre ORDER BY nombre', '%1');\n"
        "  while not KVR_BD_eofDBF do begin\n"
        "    R := R + KVR_BD_CampoDBF('NOMBRE') + '=' + KVR_BD_CampoDBF('total') + '/' + KVR_BD_CampoDBF('F') + ';';\n"
        "    KVR_BD_NextDBF;\n"
        "  end;\n"
        "  KVR_BD_SQLDBF('SELECT v.nombre, z.valor FROM ventas v JOIN zonas z ON z.nombre = v.nombre', '%1');\n"
        "  KVR_BD_LastDBF; R := R + KVR_BD_CampoDBF('VALOR');\n"
        "end.").arg(dir.path()));
    ASSERT_TRUE(in.compile()) << in.errorMessage().toStdString();
    in.run();
    EXPECT_EQ(in.variable(QStringLiteral("R")).toString(), QStringLiteral("ANA=15.25/;LUIS=1/2026-01-02;7"));

    const struct {
        const char* cuerpo;
        const char* mensaje;
    } errores[] = {
        {"KVR_BD_SQLDBF('DELETE FROM ventas', '%1');", "solo se permiten consultas SELECT"},
        {"KVR_BD_SQLDBF('SELECT * FROM ventas; DELETE FROM ventas', '%1');", ""},
        {"KVR_BD_SQLDBF('SELECT * FROM nohay', '%1');", "no such table"},
        {"KVR_BD_SQLDBF('SELECT * FROM ventas', '%1/nohay');", "no existe"},
        {"KVR_BD_SQLDBF('SELECT NOMBRE FROM ventas', '%1'); R := KVR_BD_CampoDBF('NADA');", "no tiene el campo NADA"},
    };
    for (const auto& e : errores) {
        QString cuerpo = QString::fromUtf8(e.cuerpo);
        cuerpo.replace(QStringLiteral("%1"), dir.path());
        in.setSource(QStringLiteral("var R: String; begin ") + cuerpo + QStringLiteral(" end."));
        ASSERT_TRUE(in.compile());
        try {
            in.run();
            if (*e.mensaje)
                ADD_FAILURE() << e.cuerpo;
        } catch (const script::ScriptError& x) {
            EXPECT_TRUE(x.message.contains(QString::fromUtf8(e.mensaje))) << x.message.toStdString();
        }
    }
    // the tables are never changed by a query
    services::TablaDbf t;
    t.abrir(dir.filePath(QStringLiteral("ventas.dbf")));
    EXPECT_EQ(t.registros(), 3);
}
