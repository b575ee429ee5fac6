#pragma once
// The outcome a web load reports; failure callbacks always receive Error.
enum class RequestResultState {
  Success = 0,
  Error = 1,
};
