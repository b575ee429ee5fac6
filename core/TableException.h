#pragma once
// The one error the table layer throws. Lookups that may miss are meant to be guarded with
// Has/HasTable/HasTableValue; everything else that throws here is a content or call-order fault
// that the caller decides how to survive (see reason()).
#include <stdexcept>
#include <string>

namespace Corvane::Excel2Json::Export {

class TableException : public std::runtime_error {
 public:
  enum class Reason {
    NotBuilt,         // TableHelper.AllTables with no set built, GetLink with no current instance
    KeyNotFound,      // a column, key or table name absent from its index
    MissingTable,     // a lookup in a table the document did not carry
    BadRowIndex,      // an index entry naming a row that the document does not hold
    WrongRowType,     // a typed link whose row is of another row class
    BadDocument,      // the document is not JSON, not an object, or not valid Base64
    UnsupportedMode,  // a load mode this build cannot serve synchronously, or an unknown one
  };

  TableException(Reason reason, const std::string& message) : std::runtime_error(message), reason_(reason) {}

  [[nodiscard]] Reason reason() const { return reason_; }

 private:
  Reason reason_;
};

}  // namespace Corvane::Excel2Json::Export
