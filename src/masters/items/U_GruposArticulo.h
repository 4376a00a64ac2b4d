#pragma once

namespace db {
class DataSet;
}

namespace masters {

// The save rules of the item groups (three-level dotted codes, the parent must exist, profit
// percentage from 0 to 100) and of the item accounting groups (each account typed must exist and be
// auxiliary, each concept must exist and be of its side). New rows are inserted by statement, changes
// applied after the post, deletes confirmed and audited.
void TGrupMatBeforePost(db::DataSet& ds);
void TGCMatBeforePost(db::DataSet& ds);
// Installs the rules on the two datasets.
void EnlazarGrupos(db::DataSet& grupos, db::DataSet& contables);

} // namespace masters
