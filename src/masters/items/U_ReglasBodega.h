#pragma once

namespace db {
class DataSet;
}

namespace masters {

// The save rules of the warehouses (TDatosI.TBodega) on the owning form "TBodegas": a code is
// required, the branch typed in "EdSuc" must exist and its key is stored (empty box: no branch);
// inserts by statement, edits applied after the post, deletes confirmed and audited.
void TBodegaBeforePost(db::DataSet& ds);
void EnlazarBodegas(db::DataSet& bodegas);

} // namespace masters
