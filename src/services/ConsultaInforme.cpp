#include "services/ConsultaInforme.h"

#include "db/DataSet.h"

namespace services {

void ReabrirConsulta(db::DataSet& ds, const QString& sql, const ParametrosConsulta& params)
{
    ds.setMaster(nullptr, QString(), QString());
    ds.setIndexFieldNames(QString());
    ds.close();
    ds.setCommandText(sql);
    for (const auto& [n, v] : params)
        if (sql.contains(QLatin1Char(':') + n))
            ds.setParam(n, v);
    ds.open();
}

} // namespace services
