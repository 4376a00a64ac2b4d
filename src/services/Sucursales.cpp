#include "services/Sucursales.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

namespace services {

namespace {

QString gBloqueoHospital = QStringLiteral("00");

QString bloqueo(const QString& valor)
{
    const QString v = valor.trimmed();
    return v.isEmpty() ? QStringLiteral("00") : v;
}

// Whether the key exists in VARIOS, whatever its content.
bool existeVariable(const QString& clave)
{
    db::Query& q = DatosC().QConsulVar;
    q.reset();
    q.setSql(QStringLiteral("SELECT 1 FROM VARIOS WHERE VARIAB = :VARIAB"));
    q.setParam(QStringLiteral("VARIAB"), TGlobalC::ClaveMayuscula(clave));
    q.open();
    const bool hay = !q.eof();
    q.close();
    return hay;
}

} // namespace

QString CarpetaEspecificosDe(const QString& usuario, int sucid)
{
    TGlobalC& g = GlobalC();
    QString carpeta = usuario.isEmpty() ? QString() : g.LeerVariable(QStringLiteral("GCARPESPUSU") + usuario).trimmed();
    if (carpeta.isEmpty())
        carpeta = g.LeerVariable(QStringLiteral("GNOMESPECIFICOS") + QString::number(sucid)).trimmed();
    return carpeta.isEmpty() ? QStringLiteral("ESPECIFICOS") : carpeta;
}

void AsignarCarpetaEspecificos()
{
    TGlobalC& g = GlobalC();
    g.CarpetaEspecificos = CarpetaEspecificosDe(g.NombreUsuario, g.SucursalActual);
}

QString BloqueoHospital()
{
    return gBloqueoHospital;
}

bool SeleccionarSucursal(int sucid)
{
    TGlobalC& g = GlobalC();
    TDatosC& d = DatosC();
    const QString id = QString::number(sucid);

    // What the branch already has and what must be seeded.
    const QString claveRecibo = QStringLiteral("GTIPORECCAJCAR") + id;
    QString recibo = g.LeerVariable(claveRecibo).trimmed();
    QList<QPair<QString, QString>> semillas;
    if (recibo.isEmpty()) {
        recibo = g.LeerVariable(QStringLiteral("GTIPORECCAJ")).trimmed();
        if (recibo.isEmpty())
            recibo = QStringLiteral("3");
        semillas.append({claveRecibo, recibo});
    }
    if (g.LeerVariable(QStringLiteral("GMODTRANS")) == QLatin1String("S")
        && !existeVariable(QStringLiteral("GEMPAUTOCREE") + id)) {
        for (const char* c : {"GEMPAUTOCREE", "GRETCREEFIJO", "GRETECREE"})
            semillas.append({QLatin1String(c) + id, g.LeerVariable(QLatin1String(c))});
    }

    // The writes first: the settings in one transaction, kept only when the last branch is stored.
    try {
        db::TransactionGuard tx(d.BDActual, g.TD1);
        for (const auto& s : semillas) {
            if (!g.GrabarVariable(s.first, s.second))
                return false;  // GrabarVariable showed the database's message; the guard rolls back
        }
        db::Query& q = d.QAdmin;
        q.reset();
        q.setSql(QStringLiteral("UPDATE EMPRESAS SET ULTSUC = :SUCID WHERE EMPRESAID = :EMPRESAID"));
        q.setParam(QStringLiteral("SUCID"), sucid);
        q.setParam(QStringLiteral("EMPRESAID"), g.EmpresaId.toLongLong());
        try {
            q.execute();
        } catch (...) {
            q.reset();
            throw;
        }
        q.reset();
        tx.commit();
    } catch (const std::exception& e) {
        const auto* bd = dynamic_cast<const db::Error*>(&e);
        dialogs::current().error(bd ? bd->message() : QString::fromUtf8(e.what()));
        return false;
    }

    // The working state.
    db::Query& q = d.QConsulta;
    q.reset();
    q.setSql(QStringLiteral("SELECT CODSUC, PERBLOQ, PERBLOQHOS FROM SUCURSAL WHERE SUCID = :SUCID"));
    q.setParam(QStringLiteral("SUCID"), sucid);
    q.open();
    const QString codigo = q.eof() ? QString() : q.field(0).asString().trimmed();
    const QString perbloq = q.eof() ? QString() : q.field(1).asString();
    const QString perbloqHos = q.eof() ? QString() : q.field(2).asString();
    q.close();
    q.reset();

    g.SucursalActual = sucid;
    g.CodigoSucursal = codigo;
    g.BloqueoContabilidad = bloqueo(perbloq);
    gBloqueoHospital = bloqueo(perbloqHos);
    AsignarCarpetaEspecificos();
    g.BodegasSucursal = g.LeerVariable(QStringLiteral("GBODEGASPER") + id);
    bool entero = false;
    const int formato = recibo.toInt(&entero);
    if (entero) {
        TGlobalC::ValorCargado v;
        v.texto = recibo;
        v.entero = formato;
        g.FijarCargado(TGlobalC::Tenedor::Cartera, QStringLiteral("GTIPORECCAJCAR"), v);
    }
    return true;
}

} // namespace services
