#pragma once
// Server time and the client's address over HTTP, with a list of endpoints tried in turn.
// An overseas build reads only the "Date" header of large public sites' home pages; any other
// build asks the maker's three servers (mini-game, app, old) for their JSON or "ip|seconds"
// answers. The endpoints are settings, HTTPS by default:
//   "sdk.serverInfo.publicSites"     array of home-page URLs
//   "sdk.serverInfo.miniGameServer"  base address; the path below is appended
//   "sdk.serverInfo.appServer"       base address
//   "sdk.serverInfo.oldServer"       base address
// The game itself never asks for these; the channel base class offers them. Main thread only.
#include "platform/HttpSuccessResult.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Settings;
}

namespace Quenor {

class HttpApi {
 public:
  struct ServerInfo {
    std::string clientIp;
    std::int64_t serverTimeMillis = 0;
    std::int64_t serverTimeSeconds = 0;
    bool operator==(const ServerInfo&) const = default;
  };
  struct MiniServerInfoResult {
    bool succeed = false;
    int code = 0;
    std::string codeMsg;
    std::optional<ServerInfo> data;
  };
  struct AppServerInfoResult {
    int code = 0;
    std::string msg;
    std::string detail;
    std::optional<ServerInfo> data;
  };

  // The first non-empty client address an answer carried, kept for the process.
  static inline bool hasCacheIp = false;
  static inline std::string ip;

  static constexpr std::string_view MINI_GAME_SERVER_TIME_URL = "/api/game_content/server_info";
  static constexpr std::string_view APP_SERVER_TIME_URL = "/inner/user/server_info";
  static constexpr std::string_view OLD_SERVER_TIME_URL = "/info";

  using InfoSuccess = std::function<void(const ServerInfo&)>;
  using Fail = std::function<void(const std::string&)>;

  // Walks the endpoints of this build (through the SDK facade's HttpGet, 60 s each) until one
  // answers usefully; `fail` gets the last error ("" when there was none) once all have failed.
  static void GetServerInfo(InfoSuccess success, Fail fail);
  static void GetNTP(std::function<void(std::int64_t seconds)> success, Fail fail);
  static void GetIp(std::function<void(const std::string& address)> success, Fail fail);

  // --- the walk itself, with the transport handed in -----------------------------------------
  enum class EndpointKind { PublicSite, MiniGameServer, AppServer, OldServer };
  struct Endpoint {
    EndpointKind kind = EndpointKind::PublicSite;
    std::string url;
  };
  // The queue of an overseas build (the public sites) or of any other (the three servers).
  [[nodiscard]] static std::vector<Endpoint> Endpoints(const engine::Settings& settings, bool overseas);

  // Sends one GET and answers through exactly one of the two callbacks.
  using Getter = std::function<void(const std::string& url, std::function<void(const HttpGetSuccessResult&)> success,
                                    std::function<void(const std::string&)> fail)>;
  static void WalkServerInfo(std::vector<Endpoint> queue, Getter get, InfoSuccess success, Fail fail);

  // Seconds since 1970-01-01 00:00:00 UTC of an HTTP date (IMF-fixdate, the obsolete RFC 850
  // form or asctime); std::nullopt when the text is none of them.
  [[nodiscard]] static std::optional<std::int64_t> ParseHttpDate(std::string_view text);
};

void from_json(const nlohmann::json& json, HttpApi::ServerInfo& info);
void from_json(const nlohmann::json& json, HttpApi::MiniServerInfoResult& result);
void from_json(const nlohmann::json& json, HttpApi::AppServerInfoResult& result);
void to_json(nlohmann::ordered_json& json, const HttpApi::ServerInfo& info);

}  // namespace Quenor
