#pragma once

#include <QString>
#include <QVariantList>

// Taking over the third parties of another company database of the installation, connected by the
// caller on TDatosC::BDAnterior. Keys to other tables are translated through their codes, since keys
// differ between databases. The caller opens the warnings file and shows it at the end.
namespace terceros {

// Third parties, their additional data and their marketing data. `soloAdicionar`: only the NITs
// the current database lacks are added ("Adicionar"); otherwise the existing ones are updated
// ("Actualizar"). A statement the database refuses gives two warnings lines and the import goes on.
void ImportarTerceros(bool soloAdicionar);

// A statement with its '?' values written in, for the warnings file.
QString SentenciaConValores(const QString& sql, const QVariantList& valores);

} // namespace terceros
