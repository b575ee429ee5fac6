#pragma once
// Secrets never reach the log in the clear, whatever the SDK debug switch says: the sign-in
// token, authorization-like headers and request bodies are replaced by a marker, so the lines
// keep their shape.
#include "platform/HttpSuccessResult.h"

#include <string>
#include <string_view>

namespace Quenor::SdkRedact {

inline constexpr std::string_view kMarker = "***";

// Header names that carry credentials (compared without regard to case): authorization,
// cookies, and any name with "token", "secret", "auth" or "key" in it.
[[nodiscard]] bool IsSecretHeader(std::string_view name);
// The headers as a JSON object, secret values replaced by the marker.
[[nodiscard]] std::string Headers(const HttpHeaderMap& headers);
// "<N bytes>": a body is never shown.
[[nodiscard]] std::string Body(std::string_view body);
// A JSON object text with the values of `key` (at the top level) replaced by the marker; a text
// that is not a JSON object is shown only by its length.
[[nodiscard]] std::string JsonField(std::string_view json, std::string_view key);

}  // namespace Quenor::SdkRedact
