#pragma once
// What a finished SDK HTTP request hands to its success callback: the body as text, the
// response headers and the status code. GET and POST results keep their own field names.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Quenor {

// Header name -> value. Names are kept as the server sent them; look them up with FindHeader,
// since servers differ in the case they use.
using HttpHeaderMap = std::map<std::string, std::string>;

// The value of the first header called `name`, compared without regard to case.
[[nodiscard]] std::optional<std::string> FindHeader(const HttpHeaderMap& headers, std::string_view name);

struct HttpGetSuccessResult {
  std::string Data;
  HttpHeaderMap Header;
  std::int64_t StatusCode = 0;
};

struct HttpPostSuccessResult {
  std::string Data;
  HttpHeaderMap Header;
  std::int64_t StateCode = 0;  // the status code
};

}  // namespace Quenor
