/*
 * Turns a small table of road shapes into Catmull-Rom control points and works out how long a road
 * has to be. The length from requiredRoadLength serves as the minimum for roadSpline, which sums
 * sine bends and a cosine hill at fixed steps along z. polylineLength measures the finished JSON,
 * so it depends on the points and position keys that roadSpline writes. Nothing is random: the
 * same index and length give the same road.
 */
#include "Roads.h"

#include <array>
#include <cmath>
#include <string>

namespace content {

double requiredRoadLength(double longestSongSeconds) {
    // level end = speed × (0.2 + 1 + last note s) + 100 + 20, with the last note at most at the song's end.
    const double levelEnd = kPlayerSpeed * (1.2 + longestSongSeconds) + 120.0;
    // For the 360-second limit, levelEnd is 50 × 361.2 + 120 = 18,180 and the result is 19,380.
    return levelEnd + 1200.0;
}

namespace {
struct RoadShape {
    const char* name;
    std::array<double, 3> amp;     // sideways amplitudes
    // Where an amplitude is 0 the bend is skipped, so its wavelength of 1.0 is not used.
    std::array<double, 3> wave;    // their wavelengths along z
    double hill, hillWave;
    std::array<double, 4> tint;
};
constexpr std::array<RoadShape, kRoadCount> kRoads = {{
    {"road_coast", {34.0, 6.0, 0.0}, {1500.0, 700.0, 1.0}, 6.0, 900.0, {0.35, 0.85, 1.0, 1.0}},
    {"road_canyon", {16.0, 20.0, 4.0}, {1000.0, 1700.0, 650.0}, 10.0, 1300.0, {1.0, 0.45, 0.85, 1.0}},
    {"road_skyline", {45.0, 0.0, 6.0}, {2100.0, 1.0, 800.0}, 4.0, 700.0, {0.6, 1.0, 0.55, 1.0}},
}};
} // namespace

// The index must lie in 0 to kRoadCount - 1, since the table lookup is unchecked.
nlohmann::json roadSpline(int index, double minLength) {
    const RoadShape& r = kRoads[static_cast<std::size_t>(index)];
    const double step = 40.0;
    // The two spare steps matter because the last point can fall almost one step short of zEnd:
    // 19,380 gives 20,235.2 and a last point at 20,200.
    const double zEnd = minLength * 1.04 + step * 2.0;
    auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    nlohmann::json points = nlohmann::json::array();
    for (double z = 0.0; z <= zEnd; z += step) {
        // Ease the bends in over the first 300 units so every run starts on a straight.
        const double ease = std::min(1.0, z / 300.0);
        // Smoothstep has zero slope at both ends, so the bends start and reach full size without a
        // kink; z = 120 gives 0.4, eased to 0.352.
        const double e = ease * ease * (3.0 - 2.0 * ease);
        double x = 0.0;
        for (std::size_t k = 0; k < 3; ++k) {
            if (r.amp[k] > 0.0) {
                x += r.amp[k] * std::sin(2.0 * 3.14159265358979 * z / r.wave[k] + static_cast<double>(k) * 1.3);
                x -= r.amp[k] * std::sin(static_cast<double>(k) * 1.3); // start on the centre line
            }
        }
        // Stays between 0 and r.hill; the coast road first peaks at 6 when z = 450.
        const double y = r.hill * (1.0 - std::cos(2.0 * 3.14159265358979 * z / r.hillWave)) * 0.5;
        points.push_back({{"position", {round3(x * e), round3(y * e), round3(z)}},
                          {"normal", {0, 1, 0}},
                          {"size", 1},
                          {"color", {r.tint[0], r.tint[1], r.tint[2], r.tint[3]}}});
    }
    return {{"name", r.name}, {"type", "catmullrom"}, {"closed", false}, {"sampleRate", 10}, {"points", points}};
}

double polylineLength(const nlohmann::json& road) {
    double len = 0.0;
    const auto& pts = road.at("points");
    // Starts at the second point, so a road with fewer than two points measures 0.
    for (std::size_t i = 1; i < pts.size(); ++i) {
        double d2 = 0.0;
        for (std::size_t k = 0; k < 3; ++k) {
            const double d = pts[i]["position"][k].get<double>() - pts[i - 1]["position"][k].get<double>();
            d2 += d * d;
        }
        len += std::sqrt(d2);
    }
    return len;
}

} // namespace content
