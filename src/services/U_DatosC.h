#pragma once

#include "db/DataSet.h"
#include "db/Database.h"
#include "db/Query.h"
#include "services/U_DatosC_Centros.h"
#include "services/U_DatosC_Comprobante.h"
#include "services/U_DatosC_Cuentas.h"
#include "services/U_DatosC_Empresas.h"

#include <QString>

// The connection data module: every database connection of the program and the shared statements
// and datasets through which the system reads and writes. One instance, created first at start-up.
// It lives beside the shared services module (not in the application shell) so that the services,
// which use its connections, sit below the shell that drives them.
class TDatosC : public DatosCentros, public DatosCuentas, public DatosComprobante, public DatosEmpresas {
public:
    TDatosC();
    ~TDatosC();
    TDatosC(const TDatosC&) = delete;
    TDatosC& operator=(const TDatosC&) = delete;

    // Closes the connection and opens it on another database with the installation's password.
    // Throws db::Error.
    static void Conectar(db::Database& connection, const QString& database, const QString& password);
    static void Desconectar(db::Database& connection);  // never throws

    // Connections: closed until the start-up and the company opening connect them.
    db::Database BDAdmin;        // administration database
    db::Database BDActual;       // current company
    db::Database BDLog;          // the company's log database
    db::Database BDAnterior;     // a second company database opened on demand
    db::Database BDAnoAnterior;  // previous-year database of the health edition
    db::Database BDOficial;      // official-edition database

    // Shared statements of the company database.
    db::Query QConsulta{&BDActual}, QConsulta2{&BDActual}, QConsulta3{&BDActual};
    db::Query QConsulTemp{&BDActual}, QConsulTemp1{&BDActual}, QConsulTemp2{&BDActual};
    db::Query QConsulVar{&BDActual};
    db::Query QPassword{&BDActual};
    db::Query QConsulTimer{&BDActual};
    db::Query QConsulDiaOp{&BDActual};
    // Administration database.
    db::Query QAdmin{&BDAdmin};
    db::Query QConsultaEmpresas{&BDAdmin};
    // Log database.
    db::Query QConsulLog{&BDLog};
    // Second company database and official edition.
    db::Query QAnterior6{&BDAnterior};
    db::Query QConsulTempOfi{&BDOficial};

    // Shared client datasets.
    db::DataSet QGeneral{&BDActual};
    db::DataSet QInforme{&BDActual};   // the inventory alert reports
    db::DataSet QTemporal{&BDActual};  // in-memory copy of the settings
    db::DataSet QSeleccion{&BDActual};
    db::DataSet QDocumento{&BDActual}, QConsult2{&BDActual}, QConsult3{&BDActual}, QConsult4{&BDActual}, QConsult5{&BDActual};
    db::DataSet TEmpresas{&BDAdmin};   // "EMPRESAS", whole table
    db::DataSet TSucursal{&BDActual};  // "SUCURSAL", whole table
    db::DataSet QEmpresas{&BDAdmin};
    // Monthly figures of one account (TOTDB00..13, TOTCR00..13, SALDO00..13) for the balance form:
    // current branch and all branches.
    db::DataSet QSalCtaSuc{&BDActual};
    db::DataSet QSalCtaTot{&BDActual};

    // Opens `TEmpresas` on the whole company table when it is closed.
    void AbrirEmpresas();
};

// The single instance; exists between createSharedModules() and destroySharedModules().
TDatosC& DatosC();
bool hasDatosC();
