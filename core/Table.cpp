/*
 * Formats the messages for failed table lookups and throws them as TableException; Table::rowFor
 * calls both functions.
 */
#include "core/Table.h"

#include <fmt/format.h>

namespace Corvane::Excel2Json::Export::detail {

void throwKeyNotFound(std::string_view table, std::string_view column, std::string_view key) {
  throw TableException(TableException::Reason::KeyNotFound,
                       fmt::format("table {} has no row under {} \"{}\"", table, column, key));
}

// The row comes straight from the document's index, so it may be negative: with 3 rows, both -1
// and 3 end here.
void throwBadRowIndex(std::string_view table, std::string_view column, std::string_view key, int row,
                      std::size_t rows) {
  throw TableException(TableException::Reason::BadRowIndex,
                       fmt::format("table {} indexes {} \"{}\" to row {}, but it has {} rows", table, column, key,
                                   row, rows));
}

}  // namespace Corvane::Excel2Json::Export::detail
