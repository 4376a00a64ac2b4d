#include "services/U_FuncionesScriptDbf.h"
#include "services/TablaDbfPrueba.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Insert, two field assignments and post add one record with both fields set, laid out as dBASE
// III keeps them; the table reads back with both records.
TEST(DbfScript, InsertAssignAndPostWriteTheRecord)
{
    QTemporaryDir dir;
    for (const char* nombre : {"clientes.dbf", "otra.dbf"}) {
        QFile f(dir.filePath(QLatin1String(nombre)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tablaDbfPrueba(1, QByteArray(" JUAN         3.0020250101")));
    }
    services::DbfScript dbf;
    script::Interpreter in;
    dbf.registrar(in);
    in.setSource(QStringLiteral(
        "var R: String;\nbegin\n"
        "  KVR_DBF_Tabla('otra.dbf', '%1');\n"
        "  KVR_DBF_Tabla('clientes', '%1');\n"
        "  KVR_DBF_First; KVR_DBF_Next; if KVR_DBF_Eof then R := 'fin';\n"
        "  KVR_DBF_Insert; KVR_DBF_AsignaCampo('nombre', 'ANA'); KVR_DBF_AsignaCampo('VALOR', '12.5');\n"
        "  KVR_DBF_AsignaCampo('FECHA', '17/12/2026'); KVR_DBF_Post;\n"
        "  KVR_DBF_Cerrar;\n"
        "  KVR_DBF_Tabla('clientes.dbf', '%1'); KVR_DBF_Next; KVR_DBF_Next; if KVR_DBF_Eof then R := R + ' dos';\n"
        "end.").arg(dir.path()));
    ASSERT_TRUE(in.compile()) << in.errorMessage().toStdString();
    in.run();
    EXPECT_EQ(in.variable(QStringLiteral("R")).toString(), QStringLiteral("fin dos"));

    QFile f(dir.filePath(QStringLiteral("clientes.dbf")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray b = f.readAll();
    EXPECT_EQ(quint8(b[4]), 2);  // record count
    const int inicio = 32 + 96 + 1 + 27;
    EXPECT_EQ(b.mid(inicio, 27), QByteArray(" ANA          12.5020261217"));
    EXPECT_EQ(b.right(1), QByteArray("\x1A"));

    const struct {
        const char* cuerpo;
        const char* mensaje;
    } errores[] = {
        {"KVR_DBF_Tabla('nohay.dbf', '%1');", "No se puede abrir la tabla"},
        {"KVR_DBF_Tabla('clientes', '%1'); KVR_DBF_Insert; KVR_DBF_AsignaCampo('NADA', 'x');", "no tiene el campo NADA"},
        {"KVR_DBF_Tabla('clientes', '%1'); KVR_DBF_Insert; KVR_DBF_AsignaCampo('NOMBRE', 'demasiado largo');", "no cabe"},
        {"KVR_DBF_Tabla('clientes', '%1'); KVR_DBF_Post;", "no está en edición"},
        {"KVR_DBF_Cerrar; KVR_DBF_Next;", "no está abierta"},
    };
    for (const auto& e : errores) {
        QString cuerpo = QString::fromUtf8(e.cuerpo);
        cuerpo.replace(QStringLiteral("%1"), dir.path());
        in.setSource(QStringLiteral("begin ") + cuerpo + QStringLiteral(" end."));
        ASSERT_TRUE(in.compile());
        try {
            in.run();
            ADD_FAILURE() << e.cuerpo;
        } catch (const script::ScriptError& x) {
            EXPECT_TRUE(x.message.contains(QString::fromUtf8(e.mensaje))) << x.message.toStdString();
        }
    }
}
