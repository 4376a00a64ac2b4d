#pragma once

namespace db {
class DataSet;
}

namespace masters {

// The save rules of the tariff subheadings (owning form "TConCertProv": a code is required, a
// refused delete says the concept cannot go), of the measures ("TMedidas": inserts and deletes
// audited with their operation codes) and of the item observations ("TObsxArt": code and text
// required).
void EnlazarCodCP(db::DataSet& ds);
void EnlazarMedidas(db::DataSet& ds);
void EnlazarObsArt(db::DataSet& ds);

} // namespace masters
