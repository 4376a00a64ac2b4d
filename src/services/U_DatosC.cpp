#include "services/U_DatosC.h"

TDatosC::TDatosC()
{
    TEmpresas.setCommandText(QStringLiteral("SELECT * FROM EMPRESAS"));
    TEmpresas.setUpdateTable(QStringLiteral("EMPRESAS"));
    TSucursal.setCommandText(QStringLiteral("SELECT * FROM SUCURSAL"));
    TSucursal.setUpdateTable(QStringLiteral("SUCURSAL"));
    enlazarCentros(*this);
    enlazarCuentas(*this);
    enlazarComprobante(*this);
    enlazarEmpresas(*this);
}

TDatosC::~TDatosC()
{
    for (db::Database* d : {&BDOficial, &BDAnoAnterior, &BDAnterior, &BDLog, &BDActual, &BDAdmin})
        Desconectar(*d);
}

void TDatosC::Conectar(db::Database& connection, const QString& database, const QString& password)
{
    Desconectar(connection);
    db::ConnectionParams params;
    params.database = database;
    params.user = QStringLiteral("SYSDBA");
    params.password = password;
    params.dialect = 1;
    connection.open(params);
}

void TDatosC::Desconectar(db::Database& connection)
{
    try {
        if (connection.isOpen())
            connection.close();
    } catch (...) {
        // a connection that is already gone has nothing left to close
    }
}

void TDatosC::AbrirEmpresas()
{
    if (!TEmpresas.isActive())
        TEmpresas.open();
}
