/*
 * Turns road spline JSON into a ready Spline, or refuses the whole input with one logged reason.
 * loadRoadSpline reads a file's bytes and passes them to parseRoadSpline, which checks the header
 * fields first and then takes the points in order through readPoint. Values are checked for type
 * before they are converted, because a json get of the wrong type throws. The Spline is built only
 * after every point has passed, so a caller gets a complete road or nullopt.
 */
#include "engine/spline/RoadSplineLoader.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

namespace engine {
namespace {

using nlohmann::json;

// Reads an array of `count` finite numbers (or, when `optionalLast`, one fewer).
bool readNumbers(const json& value, float* out, size_t count, bool optionalLast = false) {
  if (!value.is_array()) return false;
  // The length is settled before anything is written. With `count` 4 and `optionalLast`, 3 or 4
  // numbers pass, and with 3 of them out[3] keeps the caller's value.
  if (value.size() != count && !(optionalLast && value.size() == count - 1)) return false;
  for (size_t i = 0; i < value.size(); ++i) {
    if (!value[i].is_number()) return false;
    const double v = value[i].get<double>();
    // Checked as a double, so the narrowing below cannot overflow to infinity. A refusal here may
    // leave earlier entries of `out` already written.
    if (!std::isfinite(v) || std::fabs(v) > 1e7) return false;
    out[i] = static_cast<float>(v);
  }
  return true;
}

std::optional<SplineType> typeNamed(const std::string& name) {
  if (name == "bspline") return SplineType::BSpline;
  if (name == "catmullrom") return SplineType::CatmullRom;
  if (name == "bezier") return SplineType::Bezier;
  if (name == "linear") return SplineType::Linear;
  return std::nullopt;
}

struct Refusal {
  std::string why;
};

// Reads one point over SplinePoint's defaults, so an absent optional key keeps its default. On
// failure `refusal` holds the reason with the point's index, and the caller does the logging.
std::optional<SplinePoint> readPoint(const json& item, size_t index, Refusal& refusal) {
  const auto fail = [&](std::string_view what) {
    refusal.why = fmt::format("point {}: {}", index, what);
    return std::nullopt;
  };
  if (!item.is_object()) return fail("not an object");
  SplinePoint point;
  float v[4] = {};
  if (!item.contains("position") || !readNumbers(item["position"], v, 3)) return fail("\"position\" must be 3 numbers");
  point.position = {v[0], v[1], v[2]};
  if (item.contains("normal")) {
    if (!readNumbers(item["normal"], v, 3)) return fail("\"normal\" must be 3 numbers");
    point.normal = {v[0], v[1], v[2]};
    // A zero normal has no direction to build an up vector from. A zero tangent is accepted, since
    // it only means a Bezier handle of no length.
    if (glm::length(point.normal) < 1e-6f) return fail("\"normal\" is zero");
  }
  if (item.contains("tangent")) {
    if (!readNumbers(item["tangent"], v, 3)) return fail("\"tangent\" must be 3 numbers");
    point.tangent = {v[0], v[1], v[2]};
  }
  if (item.contains("size")) {
    const json& size = item["size"];
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!size.is_number() || !(size.get<double>() >= 0.0 && size.get<double>() <= 1e4))
      return fail("\"size\" must be a number from 0 to 10000");
    point.size = size.get<float>();
  }
  if (item.contains("color")) {
    // `v` starts out zeroed, so without this a color of 3 numbers would come out fully
    // transparent.
    v[3] = 1.0f;
    if (!readNumbers(item["color"], v, 4, true)) return fail("\"color\" must be 3 or 4 numbers");
    point.color = {v[0], v[1], v[2], v[3]};
  }
  return point;
}

}  // namespace

std::optional<RoadSpline> parseRoadSpline(std::string_view text, std::string_view source) {
  // With exceptions off, a syntax error comes back as a discarded value, tested below.
  const json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  const auto refuse = [&](std::string_view why) {
    log::warn("spline", "road spline {} refused: {}", source, why);
    return std::nullopt;
  };
  if (doc.is_discarded()) return refuse("not valid JSON");
  if (!doc.is_object()) return refuse("the top level is not an object");

  // `doc` is const, and operator[] on a const json needs the key to exist, so contains() has to be
  // asked first.
  if (!doc.contains("name") || !doc["name"].is_string()) return refuse("\"name\" must be a string");
  if (!doc.contains("type") || !doc["type"].is_string()) return refuse("\"type\" must be a string");
  const std::optional<SplineType> type = typeNamed(doc["type"].get<std::string>());
  if (!type) return refuse(fmt::format("unknown \"type\" \"{}\"", doc["type"].get<std::string>()));

  bool closed = false;
  if (doc.contains("closed")) {
    if (!doc["closed"].is_boolean()) return refuse("\"closed\" must be true or false");
    closed = doc["closed"].get<bool>();
  }
  int sampleRate = 10;
  if (doc.contains("sampleRate")) {
    const json& rate = doc["sampleRate"];
    // A rate written as 10.0 is refused, because JSON stores it as a float. The range is tested
    // before the cast to int, which could otherwise cut off a large value.
    if (!rate.is_number_integer() || rate.get<long long>() < 1 || rate.get<long long>() > Spline::kMaxSampleRate)
      return refuse(fmt::format("\"sampleRate\" must be a whole number from 1 to {}", Spline::kMaxSampleRate));
    sampleRate = static_cast<int>(rate.get<long long>());
  }

  if (!doc.contains("points") || !doc["points"].is_array()) return refuse("\"points\" must be an array");
  const json& items = doc["points"];
  const size_t needed = closed ? 3 : 2;
  if (items.size() < needed)
    return refuse(fmt::format("{} points, a{} road needs at least {}", items.size(), closed ? " closed" : "n open", needed));
  std::vector<SplinePoint> points;
  points.reserve(items.size());
  Refusal refusal;
  // The first bad point ends the read, so one refusal logs one line.
  for (size_t i = 0; i < items.size(); ++i) {
    std::optional<SplinePoint> point = readPoint(items[i], i, refusal);
    if (!point) return refuse(refusal.why);
    points.push_back(*point);
  }
  return RoadSpline{doc["name"].get<std::string>(), Spline(std::move(points), *type, closed, sampleRate)};
}

std::optional<RoadSpline> loadRoadSpline(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log::warn("spline", "road spline {} cannot be opened", file.string());
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file gives empty text, which the parser refuses as invalid JSON.
  return parseRoadSpline(text.str(), file.string());
}

}  // namespace engine
