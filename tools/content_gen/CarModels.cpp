/*
 * Turns one table of car proportions into two pictures of each car: a JSON model built from boxes,
 * wedges and cylinders, and a flat SVG side view. It also draws the placeholder card and the grade
 * badges. The model and the side view both work from the same CarShape entry, so a change to the
 * table moves both together. Model lengths are metres with the origin on the ground under the
 * car's centre, while the SVG scales them to pixels and measures y downwards. Nothing is kept
 * between calls, so the same arguments give the same output.
 */
#include "CarModels.h"

#include "CoverArt.h"

#include <array>
#include <cmath>
#include <sstream>

namespace content {

namespace {

// Lengths are in metres and hue is in degrees. The entries of kShapes are filled by position, so a
// new or moved field means editing every row.
struct CarShape {
    const char* name;
    double length, width, bodyHeight, rideHeight;
    double cabinStart, cabinLength, cabinHeight; // cabin from the rear, as fractions of the length
    double wheelRadius, wheelWidth;
    double hue;
    bool spoiler;
    double noseSlope; // height lost at the nose, fraction of the body height
};

// Seven cars from a compact city hatch to a wide hyper car.
constexpr std::array<CarShape, kCarCount> kShapes = {{
    {"Pulse", 3.9, 1.75, 0.55, 0.22, 0.22, 0.50, 0.48, 0.34, 0.26, 195.0, false, 0.35},
    {"Comet", 4.3, 1.85, 0.50, 0.18, 0.30, 0.40, 0.42, 0.36, 0.30, 330.0, true, 0.55},
    {"Drift", 4.1, 1.80, 0.58, 0.20, 0.25, 0.45, 0.45, 0.36, 0.30, 45.0, false, 0.40},
    {"Vortex", 4.5, 1.95, 0.46, 0.16, 0.32, 0.36, 0.38, 0.38, 0.34, 280.0, true, 0.65},
    {"Titan", 4.8, 2.00, 0.70, 0.34, 0.10, 0.55, 0.55, 0.44, 0.36, 120.0, false, 0.25},
    {"Mirage", 4.6, 1.95, 0.44, 0.15, 0.35, 0.34, 0.36, 0.38, 0.34, 170.0, true, 0.70},
    {"Nova", 4.7, 2.05, 0.42, 0.14, 0.36, 0.32, 0.34, 0.40, 0.36, 15.0, true, 0.75},
}};

// Expects "#rrggbb": the offsets 1, 3 and 5 step over the hash sign. "#1a2a44" gives 26/255,
// 42/255 and 68/255, stored as 0.102, 0.165 and 0.267. Alpha is passed through unrounded.
nlohmann::json rgba(const std::string& hex, double alpha) {
    const auto channel = [&](int at) { return std::stoi(hex.substr(static_cast<std::size_t>(at), 2), nullptr, 16) / 255.0; };
    auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    return {round3(channel(1)), round3(channel(3)), round3(channel(5)), alpha};
}

// Position is the centre of the part and size its full extent. Both are rounded to three decimals,
// that is to the millimetre, which keeps floating-point tails out of the JSON.
nlohmann::json part(const std::string& name, const std::string& shape, std::array<double, 3> pos,
                    std::array<double, 3> size, const std::string& material) {
    auto round3 = [](double v) { return std::round(v * 1000.0) / 1000.0; };
    return {{"name", name}, {"shape", shape}, {"position", {round3(pos[0]), round3(pos[1]), round3(pos[2])}},
            {"size", {round3(size[0]), round3(size[1]), round3(size[2])}}, {"rotation", {0, 0, 0}}, {"material", material}};
}

} // namespace

std::string carGrade(int index) {
    // Runs parallel to kShapes, so reordering the cars means reordering the grades too. The index
    // is not checked and must lie in 0 to kCarCount - 1.
    static constexpr std::array<const char*, kCarCount> grades = {"C", "B", "B", "A", "A", "S", "SS"};
    return grades[static_cast<std::size_t>(index)];
}

nlohmann::json carModel(int index, bool resultVariant) {
    const CarShape& c = kShapes[static_cast<std::size_t>(index)];
    const double halfL = c.length / 2.0;
    // Hue offsets are passed on unwrapped: the car with hue 330 asks for 510 for its trim, so
    // hslHex has to accept values past 360.
    nlohmann::json materials = {
        {"paint", {{"color", rgba(hslHex(c.hue, 0.85, 0.5), 1.0)}, {"metallic", 0.7}, {"roughness", 0.3}, {"emission", {0, 0, 0}}}},
        {"trim", {{"color", rgba(hslHex(c.hue + 180, 0.2, 0.12), 1.0)}, {"metallic", 0.2}, {"roughness", 0.6}, {"emission", {0, 0, 0}}}},
        {"glass", {{"color", rgba("#1a2a44", 0.75)}, {"metallic", 0.9}, {"roughness", 0.05}, {"emission", {0, 0, 0}}}},
        {"tyre", {{"color", rgba("#111114", 1.0)}, {"metallic", 0.0}, {"roughness", 0.9}, {"emission", {0, 0, 0}}}},
        {"rim", {{"color", rgba("#c8ccd8", 1.0)}, {"metallic", 1.0}, {"roughness", 0.25}, {"emission", {0, 0, 0}}}},
        {"neon", {{"color", rgba(hslHex(c.hue + 40, 1.0, 0.6), 1.0)}, {"metallic", 0.0}, {"roughness", 0.5},
                  {"emission", rgba(hslHex(c.hue + 40, 1.0, 0.6), 1.0).get<std::vector<double>>()}}},
        {"headlight", {{"color", rgba("#fff6d8", 1.0)}, {"metallic", 0.0}, {"roughness", 0.2}, {"emission", {1.0, 0.95, 0.8, 1.0}}}},
        {"taillight", {{"color", rgba("#ff2040", 1.0)}, {"metallic", 0.0}, {"roughness", 0.2}, {"emission", {1.0, 0.1, 0.2, 1.0}}}},
    };
    // Some emissions above are written with three numbers and some with four, as rgba adds an
    // alpha. This brings them all to plain RGB, so readers can rely on three entries.
    for (auto& [name, m] : materials.items()) {
        m["emission"] = nlohmann::json::array({m["emission"][0], m["emission"][1], m["emission"][2]});
    }
    nlohmann::json parts = nlohmann::json::array();
    // Height of the body's centre: for Pulse 0.22 + 0.55 / 2 = 0.495.
    const double bodyY = c.rideHeight + c.bodyHeight / 2.0;
    const double noseLen = c.length * 0.22;
    // The body fills what the nose leaves free, from the tail to halfL - noseLen, which puts its
    // centre at -noseLen / 2. For Pulse the nose is 0.858 long, so the body runs from z = -1.95 to
    // 1.092 and the nose goes on from there to 1.95.
    parts.push_back(part("body", "box", {0, bodyY, -noseLen / 2.0}, {c.width, c.bodyHeight, c.length - noseLen}, "paint"));
    // The wedge's top slopes down towards +z (the nose).
    nlohmann::json nose = part("nose", "wedge", {0, bodyY, halfL - noseLen / 2.0}, {c.width, c.bodyHeight, noseLen}, "paint");
    // Slope is an extra key that only the wedges carry, so it is added after part() has built the
    // common fields.
    nose["slope"] = c.noseSlope;
    parts.push_back(nose);
    // Measured from the tail to the middle of the cabin: for Pulse -1.95 + 3.9 * (0.22 + 0.25) =
    // -0.117.
    const double cabinZ = -halfL + c.length * (c.cabinStart + c.cabinLength / 2.0);
    nlohmann::json cabin = part("cabin", "wedge", {0, c.rideHeight + c.bodyHeight + c.cabinHeight / 2.0, cabinZ},
                                {c.width * 0.8, c.cabinHeight, c.length * c.cabinLength}, "glass");
    cabin["slope"] = 0.6;
    parts.push_back(cabin);
    // A thin painted slab centred on the cabin's top edge. It is shorter than the cabin and moved
    // back by 15% of its length, which leaves the sloping front as glass.
    parts.push_back(part("roof", "box", {0, c.rideHeight + c.bodyHeight + c.cabinHeight, cabinZ - c.length * c.cabinLength * 0.15},
                         {c.width * 0.76, 0.04, c.length * c.cabinLength * 0.55}, "paint"));
    // Two percent wider than the body, so its sides stand clear of the paint instead of sharing a
    // plane with it.
    parts.push_back(part("skirt", "box", {0, c.rideHeight + 0.04, 0}, {c.width * 1.02, 0.08, c.length * 0.96}, "trim"));
    // At 0.51 of the width the strip lies just outside the body side: for Pulse it spans 0.8775 to
    // 0.9075, against a side at 0.875.
    parts.push_back(part("neon_strip_left", "box", {-c.width * 0.51, bodyY, 0}, {0.03, 0.05, c.length * 0.7}, "neon"));
    parts.push_back(part("neon_strip_right", "box", {c.width * 0.51, bodyY, 0}, {0.03, 0.05, c.length * 0.7}, "neon"));
    for (const double side : {-1.0, 1.0}) {
        const std::string s = side < 0 ? "left" : "right";
        // The lamp is 0.04 deep and its centre is 0.02 inside the end of the car, so its outer
        // face is flush with the nose tip; the tail lamp mirrors this at the back.
        parts.push_back(part("headlight_" + s, "box", {side * c.width * 0.33, bodyY, halfL - 0.02}, {0.36, 0.1, 0.04}, "headlight"));
        parts.push_back(part("taillight_" + s, "box", {side * c.width * 0.33, bodyY + 0.08, -halfL + 0.02}, {0.4, 0.08, 0.04}, "taillight"));
    }
    if (c.spoiler) {
        // The posts rise 0.2 from the body top and the wing's underside is at 0.195, so they
        // overlap slightly and show no gap.
        parts.push_back(part("spoiler", "box", {0, c.rideHeight + c.bodyHeight + 0.22, -halfL + 0.2}, {c.width * 0.9, 0.05, 0.3}, "trim"));
        parts.push_back(part("spoiler_post_left", "box", {-c.width * 0.3, c.rideHeight + c.bodyHeight + 0.1, -halfL + 0.2}, {0.05, 0.2, 0.08}, "trim"));
        parts.push_back(part("spoiler_post_right", "box", {c.width * 0.3, c.rideHeight + c.bodyHeight + 0.1, -halfL + 0.2}, {0.05, 0.2, 0.08}, "trim"));
    }
    const double axle = halfL - c.length * 0.18;
    for (const auto& [tag, x, z] : std::array<std::tuple<const char*, double, double>, 4>{{
             {"front_left", -1.0, axle}, {"front_right", 1.0, axle}, {"rear_left", -1.0, -axle}, {"rear_right", 1.0, -axle}}}) {
        // Moves the wheel inwards by 35% of its own width, so 15% still sticks out past the body.
        // For Pulse the centre is at 0.784 and the outer face at 0.914, with the body side at
        // 0.875.
        const double wx = x * (c.width / 2.0 - c.wheelWidth * 0.35);
        // Using the radius as the centre height makes the wheel touch the ground at y = 0. The hub
        // is 60% of the radius, rounded to the millimetre: 0.34 gives 0.204. Only the front pair,
        // with positive z, is marked as steering.
        nlohmann::json wheel = {{"name", std::string("wheel_") + tag}, {"shape", "cylinder"}, {"axis", "x"},
                                {"position", {std::round(wx * 1000) / 1000, c.wheelRadius, std::round(z * 1000) / 1000}},
                                {"radius", c.wheelRadius}, {"width", c.wheelWidth}, {"segments", 12},
                                {"material", "tyre"}, {"hubMaterial", "rim"}, {"hubRadius", std::round(c.wheelRadius * 600) / 1000},
                                {"wheel", true}, {"steers", z > 0}};
        parts.push_back(wheel);
    }
    // The result variant appends a 1 to the index, so car 3 yields car_3 and car_31. The names
    // stay distinct as long as indices have a single digit.
    nlohmann::json model = {{"name", "car_" + std::to_string(index) + (resultVariant ? "1" : "")},
                            {"index", index},
                            {"displayName", c.name},
                            {"grade", carGrade(index)},
                            {"units", "metres; x right, y up, +z forward; origin on the ground under the car's centre"},
                            {"materials", materials},
                            {"parts", parts}};
    // The parts were copied into the model above, so the underglow must be added to the model's
    // own array; adding it to the local one would have no effect.
    if (resultVariant) {
        model["parts"].push_back(part("underglow", "box", {0, 0.02, 0}, {c.width * 1.1, 0.01, c.length * 1.05}, "neon"));
        model["pose"] = {{"rotation", {0, 35, 0}}, {"scale", 1.0}};
    }
    return model;
}

// Draws the car facing right, centred on x = 160 and standing on y = 165. Subtracting from the
// ground line turns model heights into SVG's downward y: for Pulse the body top is 165 - 0.77 * 62
// = 117.3.
std::string carImageSvg(int index) {
    const CarShape& c = kShapes[static_cast<std::size_t>(index)];
    // Titan, at 4.8 m, takes 297.6 of the 320 pixels; a longer car needs a smaller scale.
    const double px = 62.0; // pixels per metre: the longest car still fits the card
    const double ground = 165.0;
    const double x0 = 160.0 - c.length * px / 2.0;
    const double bodyTop = ground - (c.rideHeight + c.bodyHeight) * px;
    const double bodyBottom = ground - c.rideHeight * px;
    const double noseX = x0 + c.length * px;
    const double noseDrop = c.bodyHeight * c.noseSlope * px;
    const double cabX0 = x0 + c.length * c.cabinStart * px;
    const double cabX1 = cabX0 + c.length * c.cabinLength * px;
    const double cabTop = bodyTop - c.cabinHeight * px;
    const std::string paint = hslHex(c.hue, 0.85, 0.5), neon = hslHex(c.hue + 40, 1.0, 0.62);
    std::ostringstream s;
    // Fixed notation with one decimal keeps the coordinates short and avoids exponents in the path
    // data.
    s.setf(std::ios::fixed);
    s.precision(1);
    // SVG paints in document order, so the sequence matters: ground glow first, then the cabin,
    // the body over the cabin's lower edge, the spoiler and lamps, and the wheels last, on top of
    // the body.
    s << "<svg xmlns='http://www.w3.org/2000/svg' width='320' height='200' viewBox='0 0 320 200'>"
      << "<defs><linearGradient id='p' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='" << hslHex(c.hue, 0.9, 0.65)
      << "'/><stop offset='1' stop-color='" << hslHex(c.hue, 0.8, 0.3) << "'/></linearGradient>"
      << "<filter id='g' x='-20%' y='-40%' width='140%' height='180%'><feGaussianBlur stdDeviation='3' result='b'/>"
      << "<feMerge><feMergeNode in='b'/><feMergeNode in='SourceGraphic'/></feMerge></filter></defs>"
      << "<ellipse cx='160' cy='" << ground + 6 << "' rx='" << c.length * px * 0.55 << "' ry='10' fill='" << neon
      << "' opacity='0.35' filter='url(#g)'/>"
      << "<path d='M" << cabX0 << ' ' << bodyTop << " L" << cabX0 + 14 << ' ' << cabTop << " L" << cabX1 - 22 << ' ' << cabTop
      << " L" << cabX1 + 10 << ' ' << bodyTop << " Z' fill='#1a2a44' stroke='" << neon << "' stroke-width='2'/>"
      << "<path d='M" << x0 << ' ' << bodyTop + 4 << " L" << noseX - c.length * px * 0.22 << ' ' << bodyTop << " L" << noseX << ' '
      << bodyTop + noseDrop << " L" << noseX << ' ' << bodyBottom << " L" << x0 << ' ' << bodyBottom
      << " Z' fill='url(#p)' stroke='" << neon << "' stroke-width='2.5' filter='url(#g)'/>";
    if (c.spoiler) {
        s << "<rect x='" << x0 - 4 << "' y='" << bodyTop - 14 << "' width='26' height='5' fill='" << paint << "' stroke='" << neon << "'/>"
          << "<rect x='" << x0 + 8 << "' y='" << bodyTop - 9 << "' width='4' height='10' fill='" << paint << "'/>";
    }
    // The headlight starts 2 pixels below the lowered nose edge, so it follows noseDrop and stays
    // on the paint for steep noses too.
    s << "<rect x='" << noseX - 8 << "' y='" << bodyTop + noseDrop + 2 << "' width='7' height='5' fill='#fff6d8'/>"
      << "<rect x='" << x0 << "' y='" << bodyTop + 6 << "' width='6' height='5' fill='#ff2040'/>";
    // The same 18% inset as in carModel; change both together or the card and the model will
    // disagree about where the wheels are.
    const double axle = c.length * 0.18 * px;
    for (const double wx : {x0 + axle, noseX - axle}) {
        s << "<circle cx='" << wx << "' cy='" << ground - c.wheelRadius * px << "' r='" << c.wheelRadius * px
          << "' fill='#111114' stroke='" << neon << "' stroke-width='2'/>"
          << "<circle cx='" << wx << "' cy='" << ground - c.wheelRadius * px << "' r='" << c.wheelRadius * px * 0.55
          << "' fill='#c8ccd8'/>";
    }
    s << "</svg>\n";
    return s.str();
}

std::string carWaitSvg() {
    // Has the same 320 by 200 size as the cards from carImageSvg, so it can take the place of one.
    // The dashed outline and the question mark do not depend on the car table.
    return "<svg xmlns='http://www.w3.org/2000/svg' width='320' height='200' viewBox='0 0 320 200'>"
           "<defs><filter id='g' x='-20%' y='-20%' width='140%' height='140%'><feGaussianBlur stdDeviation='3' result='b'/>"
           "<feMerge><feMergeNode in='b'/><feMergeNode in='SourceGraphic'/></feMerge></filter></defs>"
           "<path d='M55 130 L80 95 L130 80 L200 80 L240 100 L270 110 L270 135 L55 135 Z' fill='#14102a' "
           "stroke='#7a6cff' stroke-width='3' stroke-dasharray='10 6' filter='url(#g)'/>"
           "<circle cx='100' cy='138' r='18' fill='#0b0918' stroke='#7a6cff' stroke-width='3'/>"
           "<circle cx='225' cy='138' r='18' fill='#0b0918' stroke='#7a6cff' stroke-width='3'/>"
           "<text x='162' y='122' text-anchor='middle' font-family='DejaVu Sans' font-weight='bold' font-size='44' "
           "fill='#ffffff' filter='url(#g)'>?</text></svg>\n";
}

std::string gradeBadgeSvg(const std::string& grade) {
    // The starting hue serves "C" and also any grade the chain below does not list.
    double hue = 200.0;
    if (grade == "B") hue = 140.0;
    else if (grade == "A") hue = 280.0;
    else if (grade == "S") hue = 40.0;
    else if (grade == "SS") hue = 340.0;
    std::ostringstream s;
    // Two-letter grades such as "SS" get a smaller font, 30 instead of 40, to fit the hexagon, and
    // a baseline 3 pixels higher to keep the shorter letters centred.
    s << "<svg xmlns='http://www.w3.org/2000/svg' width='96' height='96' viewBox='0 0 96 96'>"
      << "<defs><linearGradient id='f' x1='0' y1='0' x2='0' y2='1'><stop offset='0' stop-color='" << hslHex(hue, 1.0, 0.6)
      << "'/><stop offset='1' stop-color='" << hslHex(hue, 0.9, 0.3) << "'/></linearGradient>"
      << "<filter id='g' x='-30%' y='-30%' width='160%' height='160%'><feGaussianBlur stdDeviation='2.5' result='b'/>"
      << "<feMerge><feMergeNode in='b'/><feMergeNode in='SourceGraphic'/></feMerge></filter></defs>"
      << "<polygon points='48,6 84,27 84,69 48,90 12,69 12,27' fill='url(#f)' stroke='#ffffff' stroke-width='3' filter='url(#g)'/>"
      << "<text x='48' y='" << (grade.size() > 1 ? 60 : 63) << "' text-anchor='middle' font-family='DejaVu Sans' font-weight='bold' font-size='"
      << (grade.size() > 1 ? 30 : 40) << "' fill='#ffffff'>" << grade << "</text></svg>\n";
    return s.str();
}

} // namespace content
