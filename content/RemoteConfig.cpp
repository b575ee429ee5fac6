/*
 * Asks for the remote configuration, chooses between its song order and a region's default, and
 * hands the result to MusicCenter. Each path through ParseRemoteStr ends in exactly one Apply,
 * either directly or through GetDefOrder, so even an unusable answer leads to an order being
 * applied. Apply then reports the name in listName, which must be set before it is called.
 */
#include "content/RemoteConfig.h"

#include "content/MusicCenter.h"
#include "content/OrderString.h"
#include "core/AllTables.h"
#include "core/ConfigCenter.h"
#include "core/LanguageManager.h"
#include "core/SavedPrefs.h"
#include "core/ShowFPS.h"
#include "core/TableException.h"
#include "core/TableHelper.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "platform/DiVudAdedure.h"
#include "platform/QuenorSdk.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <vector>

namespace {

constexpr std::string_view kLog = "remote-config";

// The DefOrder of the label's AAKey row; the "US" row for a label without one.
std::string defaultOrderOf(const std::string& label) {
  try {
    const auto& tables = Corvane::TableTool::TableHelper::AllTables();
    if (tables.AAKey) {
      // The label's own row is tried first and "US" second, with a warning for each miss.
      for (const std::string_view name : {std::string_view(label), std::string_view("US")}) {
        for (const auto& row : tables.AAKey->Data) {
          if (row.Name == name) return row.DefOrder;
        }
        engine::log::warn(kLog, "no AAKey row \"{}\" for the default order", name);
      }
    }
  } catch (const Corvane::Excel2Json::Export::TableException&) {
    // logged by the tables
  }
  engine::log::error(kLog, "no default song order; the catalogue keeps its own order");
  // An empty order is still usable: it splits into one empty token, which is skipped as the list
  // name, and the whole catalogue follows in its own order.
  return {};
}

// An order's new-player token (token 1), "" when it has none.
std::string starterOf(const std::string& order) {
  // "US_default,US003,US002" gives "US003".
  const std::vector<std::string> tokens = order_string::Split(order);
  return tokens.size() > 1 ? tokens[1] : std::string();
}

}  // namespace

void RemoteConfig::GetRemoteConfig() { GetConfig(); }

void RemoteConfig::GetConfig() {
  // A call made while an answer is pending is dropped, so loadTime keeps the start of the request
  // under way.
  if (waiting_) return;
  // Set before the request goes out: if the answer came at once, setting it afterwards would undo
  // the callback's reset and block later requests.
  waiting_ = true;
  loadTime = static_cast<float>(world().time().realtimeSinceStartup());
  Quenor::QuenorSdk::RequestRemoteConfig(
      [self = engine::Ref<RemoteConfig>(this)](const std::string& answer) {
        // The answer can arrive after this object is gone, so the reference is tested before use.
        if (!self) return;
        self->waiting_ = false;
        self->ParseRemoteStr(answer);
      },
      kAnswerSeconds);
}

void RemoteConfig::ParseRemoteStr(std::string_view remote_str) {
  if (order_string::IsBlank(remote_str)) {
    GetDefOrder(false);
    return;
  }
  // Set before the answer is parsed, so a non-blank answer that proves unusable still gives the
  // default order the "firebase_" prefix in GetDefOrder.
  has_remote = true;
  const nlohmann::json answer = nlohmann::json::parse(remote_str, nullptr, false);
  if (answer.is_discarded() || !answer.is_object()) {
    engine::log::warn(kLog, "the remote configuration is not a JSON object; the default order follows");
    GetDefOrder(false);
    return;
  }
  const auto value = answer.find(kOrderKey);
  if (value == answer.end()) {
    GetDefOrder(false);
    return;
  }
  // A value that is not text goes on as its JSON text: 12 becomes "12", which CheckOrder turns
  // down as a single token.
  const std::string order = value->is_string() ? value->get<std::string>() : value->dump();
  MusicCenter& music = *MusicCenter::Instance();
  // Checked before the label or listName is touched, so a refused order leaves no trace in either.
  if (const std::string problem = music.CheckOrder(order); !problem.empty()) {
    engine::log::warn(kLog, "the remote order \"{}\" {}; the default order follows", order, problem);
    GetDefOrder(false);
    return;
  }
  // Characters, not bytes: a non-ASCII head must not leave half a character in the label.
  const std::string head = order_string::Slice(order, 0, 2);
  const std::string saved = core::SavedPrefs::of(world()).getEncString("AALable", "");
  // A remote order is taken only when no label is saved yet or its first two characters equal the
  // saved one. With "MX" saved, "US_default,US003" is passed over for the default order.
  if (order_string::IsBlank(saved) || saved == head) {
    // A saved "US" on a Spanish-language system gets the "MX" default even though the remote order
    // matched; a blank saved label does not take this branch.
    if (saved == "US" && LanguageManager::Instance()->GetSysytemLanguage() == "Spanish") {
      GetDefOrder(true);
      return;
    }
    ConfigCenter::Instance()->AALable = head;
    listName = order;
    // Applied as written; a new-player song the catalogue lacks gives way to the region's.
    Apply(order, music.FindItem(starterOf(order)) ? std::string() : starterOf(defaultOrderOf(head)));
    return;
  }
  GetDefOrder(false);
}

// With us_to_mx the "MX" row is used directly and AALable is left as it is; otherwise the label
// comes from ConfigCenter.
void RemoteConfig::GetDefOrder(bool us_to_mx) {
  std::string label = "MX";
  if (!us_to_mx) {
    ConfigCenter& config = *ConfigCenter::Instance();
    (void)config.GetCountryID();
    label = config.AALable;
  }
  const std::string order = defaultOrderOf(label);
  // The name carries the full order behind its origin: "US_default,US003" is reported as
  // "firebase_US_default,US003" or "defaultUS_default,US003".
  listName = (has_remote ? "firebase_" : "default") + order;
  Apply(order);
}

// Reporting comes last, so the measured time includes applying the order.
void RemoteConfig::Apply(const std::string& order, std::string_view starterFallback) {
  MusicCenter::Instance()->ChangeOderAndPathStr(order, starterFallback);
  Report();
}

void RemoteConfig::Report() {
  Vantor::DiVudAdedure::Instance()->SetUserProperty({Vantor::EnumDotItem::rc_musiclist, listName});
  // Measured from the moment GetConfig sent the request: asked at 3.0 s and applied at 4.25 s
  // gives 1.25.
  endTime = static_cast<float>(world().time().realtimeSinceStartup()) - loadTime;
  engine::log::info(kLog, "song order {} applied after {:.3f} s", listName, endTime);
  // The overlay may not exist, in which case only the user property and the log line are written.
  if (ShowFPS* overlay = ShowFPS::Instance()) {
    overlay->RemoteTime(endTime);
    overlay->UseOrder(listName);
  }
}
