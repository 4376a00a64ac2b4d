#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace db {
class DataSet;
}

namespace services {

using ParametrosConsulta = QList<QPair<QString, QVariant>>;

// Opens one of the shared datasets a report prints from on a new query: the link to a master and the
// index order of its last use are dropped, and of `params` only those the query names are bound.
void ReabrirConsulta(db::DataSet& ds, const QString& sql, const ParametrosConsulta& params);

} // namespace services
