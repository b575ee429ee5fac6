/*
 * Finds the current time, and on the non-overseas route the client's address, by asking a list of
 * endpoints one after another until one gives a usable answer. GetNTP and GetIp narrow
 * GetServerInfo, which builds the list from the settings and hands it with a transport to
 * WalkServerInfo; a shared Walk then sends a request, reads the reply by endpoint kind and either
 * finishes or steps on. The shared state is hasCacheIp and ip, filled by the first non-empty
 * address and read by GetIp. ParseHttpDate and the calendar helpers turn a Date header into epoch
 * seconds.
 */
#include "platform/HttpApi.h"

#include "platform/CommonTool.h"
#include "platform/QelJson.h"
#include "platform/QuenorSdk.h"

#include "core/GameContext.h"
#include "engine/app/Settings.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>

namespace Quenor {
namespace {

constexpr int kTimeOutSeconds = 60;
constexpr size_t kLoggedBodyBytes = 512;  // home pages are large; the log keeps their start

const std::array<std::string_view, 4> kPublicSites = {"https://www.wikipedia.org/", "https://www.debian.org/",
                                                      "https://www.kernel.org/", "https://www.mozilla.org/"};
constexpr std::string_view kMiniGameServer = "https://minigame.sdk.lanebeat.invalid";
constexpr std::string_view kAppServer = "https://app.sdk.lanebeat.invalid";
constexpr std::string_view kOldServer = "https://time.sdk.lanebeat.invalid";

std::string_view trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

std::string shortened(std::string_view text, size_t limit) {
  if (text.size() <= limit) return std::string(text);
  // The limit counts bytes. With limit 64 and a three-byte character at bytes 63 to 65, byte 64 is
  // a continuation byte, so the cut moves back to 63; the ellipsis is added on top of that length.
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
  return std::string(text.substr(0, cut)) + "…";
}

std::string joined(std::string_view base, std::string_view path) {
  while (!base.empty() && base.back() == '/') base.remove_suffix(1);
  return std::string(base) + std::string(path);
}

std::string settingAddress(const engine::Settings& settings, std::string_view key, std::string_view fallback) {
  return settings.getString(key, fallback);
}

// The setting is taken whole or not at all: one entry that is empty or not a string discards the
// good ones too. A missing key falls back silently, a malformed one with a warning.
std::vector<std::string> publicSites(const engine::Settings& settings) {
  constexpr std::string_view kKey = "sdk.serverInfo.publicSites";
  std::vector<std::string> sites(kPublicSites.begin(), kPublicSites.end());
  const nlohmann::json* configured = settings.find(kKey);
  if (!configured) return sites;
  std::vector<std::string> read;
  bool good = configured->is_array() && !configured->empty();
  if (good) {
    for (const auto& site : *configured) {
      if (!site.is_string() || site.get_ref<const std::string&>().empty()) {
        good = false;
        break;
      }
      read.push_back(site.get<std::string>());
    }
  }
  if (!good) {
    engine::log::warn("settings", "{} should be an array of addresses; using the built-in sites", kKey);
    return sites;
  }
  return read;
}

// Counts days from the Unix epoch with years that begin in March, which puts the leap day last, so
// month lengths follow one formula. 6 Nov 1994 gives era 4, yoe 394, doy 250 and doe 144155, hence
// 4 * 146097 + 144155 - 719468 = 9075.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day) {
  year -= month <= 2;
  const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(year - era * 400);
  // month is unsigned, so adding -3 wraps around and still lands on the right number: March
  // becomes 0, November 8 and, by the other branch, January 10.
  const unsigned doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

int monthNumber(std::string_view name) {
  constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  for (size_t i = 0; i < kMonths.size(); ++i) {
    if (kMonths[i] == name) return static_cast<int>(i) + 1;
  }
  return 0;
}

bool leapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

std::optional<std::int64_t> zoneOffsetSeconds(std::string_view zone) {
  if (zone.empty() || zone == "GMT" || zone == "UTC" || zone == "UT" || zone == "Z") return 0;
  if (zone.size() == 5 && (zone[0] == '+' || zone[0] == '-')) {
    int hhmm = 0;
    const auto [end, error] = std::from_chars(zone.data() + 1, zone.data() + 5, hhmm);
    if (error != std::errc() || end != zone.data() + 5 || hhmm % 100 >= 60) return std::nullopt;
    // "+0530" reads as 530, so 5 * 3600 + 30 * 60 = 19800 seconds.
    const std::int64_t offset = (hhmm / 100) * 3600 + (hhmm % 100) * 60;
    return zone[0] == '+' ? offset : -offset;
  }
  return std::nullopt;
}

std::optional<std::int64_t> secondsSinceEpoch(int year, int month, int day, int hour, int minute, int second,
                                              std::int64_t zoneOffset) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month is checked first because it indexes kDays below; monthNumber's 0 for an unknown name
  // ends here.
  if (month < 1 || month > 12 || day < 1 || year < 1 || year > 9999) return std::nullopt;
  const int monthDays = kDays[month - 1] + (month == 2 && leapYear(year) ? 1 : 0);
  // Second 60 is let through for leap seconds; it comes out as the first second of the next
  // minute.
  if (day > monthDays || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60) {
    return std::nullopt;
  }
  const std::int64_t days = daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return days * 86400 + hour * 3600 + minute * 60 + second - zoneOffset;
}

// "ip|seconds" of the old server.
std::optional<HttpApi::ServerInfo> parseOldServerAnswer(std::string_view body) {
  const std::string_view text = trim(body);
  const size_t bar = text.find('|');
  if (bar == std::string_view::npos) return std::nullopt;
  const std::string_view address = trim(text.substr(0, bar));
  const std::string_view secondsText = trim(text.substr(bar + 1));
  double seconds = 0.0;
  const auto [end, error] = std::from_chars(secondsText.data(), secondsText.data() + secondsText.size(), seconds);
  // The whole text must be a number, so a second bar is refused. from_chars also reads "inf" and
  // "nan", which isfinite stops, and the upper bound keeps the product with 1000 inside 64 bits.
  // 1700000000.5 becomes 1700000000500 ms and 1700000000 s.
  if (secondsText.empty() || error != std::errc() || end != secondsText.data() + secondsText.size() ||
      !std::isfinite(seconds) || seconds < 0.0 || seconds > 1e12) {
    return std::nullopt;
  }
  return HttpApi::ServerInfo{std::string(address), static_cast<std::int64_t>(seconds * 1000.0),
                             static_cast<std::int64_t>(seconds)};
}

void cacheAddress(const std::string& address) {
  // The first non-empty address stays; an empty one leaves the flag down so that a later answer
  // can still fill it.
  if (address.empty() || HttpApi::hasCacheIp) return;
  HttpApi::hasCacheIp = true;
  HttpApi::ip = address;
}

// One walk over the queue; each answer or failure moves it on until one endpoint serves.
struct Walk : std::enable_shared_from_this<Walk> {
  std::vector<HttpApi::Endpoint> queue;
  size_t next = 0;
  std::string lastError;
  HttpApi::Getter get;
  HttpApi::InfoSuccess success;
  HttpApi::Fail fail;

  // Sends one request. next moves on before the call, so a transport that answers inside get
  // continues with the following endpoint, not the same one. With the queue used up, fail gets the
  // last error only, which is empty for an empty queue.
  void step() {
    if (next >= queue.size()) {
      if (fail) fail(lastError);
      return;
    }
    const HttpApi::Endpoint endpoint = queue[next++];
    // Both callbacks hold the walk, since WalkServerInfo lets go of its own pointer on return; it
    // is freed once the transport drops them.
    auto self = shared_from_this();
    get(
        endpoint.url, [self, endpoint](const HttpGetSuccessResult& result) { self->answered(endpoint, result); },
        [self](const std::string& error) {
          self->lastError = error;
          self->step();
        });
  }

  void succeed(const HttpApi::ServerInfo& info) {
    if (success) success(info);
  }

  void answered(const HttpApi::Endpoint& endpoint, const HttpGetSuccessResult& result) {
    QuenorSdk::Log(fmt::format("TryGetServerInfo code={}, data={}", result.StatusCode,
                               shortened(result.Data, kLoggedBodyBytes)));
    // In each case break means a failed endpoint and leads to step() below with lastError set,
    // while return ends the walk. The status code is logged but takes no part in the choice.
    switch (endpoint.kind) {
      case HttpApi::EndpointKind::PublicSite: {
        const auto date = FindHeader(result.Header, "Date");
        if (!date) {
          lastError = "header no  key:Date";
          break;
        }
        const auto seconds = HttpApi::ParseHttpDate(*date);
        if (!seconds) {
          lastError = "header Date unreadable:" + shortened(*date, 64);
          break;
        }
        return succeed(HttpApi::ServerInfo{"", *seconds * 1000, *seconds});
      }
      case HttpApi::EndpointKind::MiniGameServer:
      case HttpApi::EndpointKind::AppServer: {
        if (result.Data.empty()) {
          lastError = endpoint.url + " 域名出错了";
          break;
        }
        const bool mini = endpoint.kind == HttpApi::EndpointKind::MiniGameServer;
        const std::string_view record = mini ? "MiniServerInfoResult" : "AppServerInfoResult";
        std::string why;
        std::optional<HttpApi::ServerInfo> data;
        // readable keeps a body that did not parse apart from one that parsed without data, since
        // both leave data empty but are reported differently.
        bool readable = false;
        if (mini) {
          const auto parsed = QelJson::FromJson<HttpApi::MiniServerInfoResult>(result.Data, &why);
          readable = parsed.has_value();
          if (parsed) data = parsed->data;
        } else {
          const auto parsed = QelJson::FromJson<HttpApi::AppServerInfoResult>(result.Data, &why);
          readable = parsed.has_value();
          if (parsed) data = parsed->data;
        }
        if (!readable) {
          lastError = fmt::format("{} unreadable:{}", record, why);
          break;
        }
        if (!data) {
          lastError = fmt::format("{}.data为空", record);
          break;
        }
        // A non-empty address is cached before success runs, so a GetIp call made inside that
        // callback is answered from the cache.
        cacheAddress(data->clientIp);
        return succeed(*data);
      }
      case HttpApi::EndpointKind::OldServer: {
        if (result.Data.empty()) {
          lastError = endpoint.url + " 域名出错了";
          break;
        }
        const auto info = parseOldServerAnswer(result.Data);
        if (!info) {
          lastError = endpoint.url + " answer unreadable:" + shortened(result.Data, 64);
          break;
        }
        cacheAddress(info->clientIp);
        return succeed(*info);
      }
    }
    step();
  }
};

}  // namespace

// nlohmann::json finds these overloads by argument-dependent lookup, so they have to stay in
// Quenor, beside HttpApi, and outside the unnamed namespace around the helpers.
void from_json(const nlohmann::json& json, HttpApi::ServerInfo& info) {
  ReadMember(json, "clientIp", info.clientIp);
  ReadMember(json, "serverTimeMillis", info.serverTimeMillis);
  ReadMember(json, "serverTimeSeconds", info.serverTimeSeconds);
}

void to_json(nlohmann::ordered_json& json, const HttpApi::ServerInfo& info) {
  json = {{"clientIp", info.clientIp},
          {"serverTimeMillis", info.serverTimeMillis},
          {"serverTimeSeconds", info.serverTimeSeconds}};
}

namespace {
template <class Result>
void readData(const nlohmann::json& json, Result& result) {
  const auto found = json.find("data");
  if (found != json.end() && !found->is_null()) result.data = found->template get<HttpApi::ServerInfo>();
}
}  // namespace

void from_json(const nlohmann::json& json, HttpApi::MiniServerInfoResult& result) {
  ReadMember(json, "succeed", result.succeed);
  ReadMember(json, "code", result.code);
  ReadMember(json, "codeMsg", result.codeMsg);
  readData(json, result);
}

void from_json(const nlohmann::json& json, HttpApi::AppServerInfoResult& result) {
  ReadMember(json, "code", result.code);
  ReadMember(json, "msg", result.msg);
  ReadMember(json, "detail", result.detail);
  readData(json, result);
}

// The queue's order is the order of trying. Settings replace only the base of a server's address,
// while a public site is used as given.
std::vector<HttpApi::Endpoint> HttpApi::Endpoints(const engine::Settings& settings, bool overseas) {
  std::vector<Endpoint> queue;
  if (overseas) {
    for (std::string& site : publicSites(settings)) queue.push_back({EndpointKind::PublicSite, std::move(site)});
    return queue;
  }
  queue.push_back({EndpointKind::MiniGameServer,
                   joined(settingAddress(settings, "sdk.serverInfo.miniGameServer", kMiniGameServer),
                          MINI_GAME_SERVER_TIME_URL)});
  queue.push_back({EndpointKind::AppServer,
                   joined(settingAddress(settings, "sdk.serverInfo.appServer", kAppServer), APP_SERVER_TIME_URL)});
  queue.push_back({EndpointKind::OldServer,
                   joined(settingAddress(settings, "sdk.serverInfo.oldServer", kOldServer), OLD_SERVER_TIME_URL)});
  return queue;
}

void HttpApi::WalkServerInfo(std::vector<Endpoint> queue, Getter get, InfoSuccess success, Fail fail) {
  if (!get) {
    if (fail) fail("no HTTP transport");
    return;
  }
  auto walk = std::make_shared<Walk>();
  walk->queue = std::move(queue);
  walk->get = std::move(get);
  walk->success = std::move(success);
  walk->fail = std::move(fail);
  walk->step();
}

void HttpApi::GetServerInfo(InfoSuccess success, Fail fail) {
  QuenorSdk::Log("[HttpApi] GetServerInfo..");
  engine::World* world = core::GameContext::world();
  // The settings come from the World, so without one no queue can be built. Once built, the queue
  // keeps its own strings.
  if (!world) {
    engine::log::error("sdk", "[HttpApi] GetServerInfo: no current World");
    if (fail) fail("");
    return;
  }
  WalkServerInfo(
      Endpoints(world->settings(), CommonTool::IsSeaApp()),
      [](const std::string& url, std::function<void(const HttpGetSuccessResult&)> ok,
         std::function<void(const std::string&)> failed) {
        QuenorSdk::HttpGet(url, std::move(ok), std::move(failed), {}, kTimeOutSeconds);
      },
      std::move(success), std::move(fail));
}

void HttpApi::GetNTP(std::function<void(std::int64_t)> success, Fail fail) {
  GetServerInfo(
      [success = std::move(success)](const ServerInfo& info) {
        if (success) success(info.serverTimeSeconds);
      },
      std::move(fail));
}

// Success runs before the return for a cached address or overseas, where it gets an empty text
// because public sites report no address; otherwise it waits on the walk. Calls made before the
// first answer each start a walk of their own.
void HttpApi::GetIp(std::function<void(const std::string&)> success, Fail fail) {
  if (hasCacheIp) {
    if (success) success(ip);
    return;
  }
  if (CommonTool::IsSeaApp()) {
    if (success) success("");
    return;
  }
  GetServerInfo(
      [success = std::move(success)](const ServerInfo& info) {
        if (success) success(info.clientIp);
      },
      std::move(fail));
}

std::optional<std::int64_t> HttpApi::ParseHttpDate(std::string_view text) {
  const std::string value(trim(text));
  if (value.empty() || value.size() > 64) return std::nullopt;
  int day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
  char month[4] = {};
  char zone[8] = {};
  const size_t comma = value.find(',');
  if (comma != std::string::npos) {
    // IMF-fixdate "Sun, 06 Nov 1994 08:49:37 GMT" or RFC 850 "Sunday, 06-Nov-94 08:49:37 GMT".
    const char* rest = value.c_str() + comma + 1;
    // Seven conversions must succeed; skipped separators and %n are not counted. %*1[ -] takes one
    // space or one hyphen, which covers both forms, and used marks where reading stopped, so
    // trailing text is refused.
    if (std::sscanf(rest, " %2d%*1[ -]%3[A-Za-z]%*1[ -]%4d %2d:%2d:%2d %7s%n", &day, month, &year, &hour, &minute,
                    &second, zone, &used) != 7 ||
        rest[used] != '\0') {
      return std::nullopt;
    }
    // Two-digit years from 70 to 99 belong to the 1900s and 0 to 69 to the 2000s: 94 gives 1994,
    // 26 gives 2026.
    if (year < 100) year += year >= 70 ? 1900 : 2000;
  } else {
    // asctime "Sun Nov  6 08:49:37 1994".
    char weekday[4] = {};
    // %2d skips the padding space before a one-digit day. zone stays empty in this branch, which
    // zoneOffsetSeconds reads as UTC.
    if (std::sscanf(value.c_str(), "%3[A-Za-z] %3[A-Za-z] %2d %2d:%2d:%2d %4d%n", weekday, month, &day, &hour, &minute,
                    &second, &year, &used) != 7 ||
        value[static_cast<size_t>(used)] != '\0') {
      return std::nullopt;
    }
  }
  const auto offset = zoneOffsetSeconds(zone);
  if (!offset) return std::nullopt;
  // The 1994 example gives 9075 days and 31777 seconds into the day, so 9075 * 86400 + 31777 =
  // 784111777.
  return secondsSinceEpoch(year, monthNumber(month), day, hour, minute, second, *offset);
}

}  // namespace Quenor
