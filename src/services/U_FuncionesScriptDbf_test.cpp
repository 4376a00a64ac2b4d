#include "services/U_FuncionesScriptDbf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A dBASE III table made byte by byte: NOMBRE C(10), VALOR N(8,2), FECHA D(8), one record.
QByteArray tablaDbfPrueba()
{
    const struct {
        const char* nombre;
        char tipo;
        int largo, decimales;
    } campos[] = {{"NOMBRE", 'C', 10, 0}, {"VALOR", 'N', 8, 2}, {"FECHA", 'D', 8, 0}};
    const int largoCabecera = 32 + 32 * 3 + 1, largoRegistro = 1 + 10 + 8 + 8;
    QByteArray b(32, '\0');
    b[0] = 0x03;
    b[1] = 126;
    b[2] = 1;
    b[3] = 1;
    b[4] = 1;  // one record
    b[8] = char(largoCabecera & 0xFF);
    b[9] = char(largoCabecera >> 8);
    b[10] = char(largoRegistro);
    for (const auto& c : campos) {
        QByteArray d(32, '\0');
        d.replace(0, int(qstrlen(c.nombre)), c.nombre);
        d[11] = c.tipo;
        d[16] = char(c.largo);
        d[17] = char(c.decimales);
        b += d;
    }
    b += '\x0D';
    b += QByteArray(" JUAN         3.0020250101");
    b += '\x1A';
    return b;
}

} // namespace

// Insert, two field assignments and post add one record with both fields set, laid out as dBASE
// III keeps them; the table reads back with both records.
TEST(DbfScript, InsertAssignAndPostWriteTheRecord)
{
    QTemporaryDir dir;
    for (const char* nombre : {"clientes.dbf", "otra.dbf"}) {
        QFile f(dir.filePath(QLatin1String(nombre)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(tablaDbfPrueba());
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
