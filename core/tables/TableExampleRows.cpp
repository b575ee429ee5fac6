/*
 * Resolves the links of a TableLinkExample row: each accessor passes its column's text to
 * AllTables::GetLink, with the target table and the column "name" to match it in.
 */
#include "core/tables/TableExampleRows.h"

#include "core/AllTables.h"

namespace Corvane::Excel2Json::Export {

const TableValueExample* TableLinkExample::__ValueExample() const {
  return AllTables::GetLink<TableValueExample>("valueExample", "name", ValueExample);
}

const TableArrayExample* TableLinkExample::__ArrayExample() const {
  return AllTables::GetLink<TableArrayExample>("arrayExample", "name", ArrayExample);
}

const TableEnumExample* TableLinkExample::__EnumExample() const {
  return AllTables::GetLink<TableEnumExample>("enumExample", "name", EnumExample);
}

}  // namespace Corvane::Excel2Json::Export
