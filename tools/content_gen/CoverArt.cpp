/*
 * Draws a song's cover as a 512 by 512 SVG string. coverSvg defines shared gradients and a glow
 * filter, fills the sky, calls the motif function chosen by the spec, then lays the caption band,
 * title, artist and frame on top. The motif functions append to the same stream and refer to the
 * shared definitions by the ids sky, sun and glow, so those must keep their names. Tints are
 * offsets from the spec's hue, and the seed makes the random shapes repeatable.
 */
#include "CoverArt.h"

#include "Rng.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace content {

// The double fmod wraps any hue, negative ones too (-10 becomes 350), so callers can add offsets
// freely. sat and light must lie in 0 to 1, or a channel may no longer fit two hex digits. Hue
// 120, sat 1 and light 0.5 give #00ff00.
std::string hslHex(double hue, double sat, double light) {
    hue = std::fmod(std::fmod(hue, 360.0) + 360.0, 360.0);
    const double c = (1.0 - std::fabs(2.0 * light - 1.0)) * sat;
    const double x = c * (1.0 - std::fabs(std::fmod(hue / 60.0, 2.0) - 1.0));
    const double m = light - c / 2.0;
    double r = 0, g = 0, b = 0;
    if (hue < 60) { r = c; g = x; }
    else if (hue < 120) { r = x; g = c; }
    else if (hue < 180) { g = c; b = x; }
    else if (hue < 240) { g = x; b = c; }
    else if (hue < 300) { r = x; b = c; }
    else { r = c; b = x; }
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", static_cast<int>(std::lround((r + m) * 255)),
                  static_cast<int>(std::lround((g + m) * 255)), static_cast<int>(std::lround((b + m) * 255)));
    return buf;
}

// For text between tags: an apostrophe passes unchanged, so the result doesn't suit the
// single-quoted attributes used in this SVG. Bytes of multi-byte UTF-8 characters match no case
// and are copied as they are.
std::string xmlEscape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

namespace {

void motifSun(std::ostringstream& s, double hue) {
    s << "<circle cx='256' cy='250' r='130' fill='url(#sun)'/>";
    for (int i = 0; i < 6; ++i) {
        // Sky-coloured stripes cut the lower half of the sun, growing from 4 to 14 units in
        // height.
        const double y = 262 + i * 20;
        s << "<rect x='100' y='" << y << "' width='312' height='" << (4 + i * 2) << "' fill='url(#sky)'/>";
    }
    s << "<g stroke='" << hslHex(hue + 40, 1.0, 0.65) << "' stroke-width='2' opacity='0.85'>";
    for (int i = 0; i <= 12; ++i) {
        const double x = -200 + i * 76.0;
        s << "<line x1='256' y1='300' x2='" << x << "' y2='512'/>";
    }
    for (int i = 0; i < 7; ++i) {
        // The distance below 300 grows by a factor of 1.45 per line, from 9 to about 84, which
        // makes the grid seem to recede.
        const double y = 300 + std::pow(1.45, i) * 9;
        s << "<line x1='0' y1='" << y << "' x2='512' y2='" << y << "'/>";
    }
    s << "</g>";
}

void motifRings(std::ostringstream& s, double hue, Rng& rng) {
    for (int i = 0; i < 9; ++i) {
        // Radii are 24 apart with a jitter of at most 4 each way, so neighbouring rings stay at
        // least 16 apart and can't cross.
        const double r = 30 + i * 24 + rng.range(-4, 4);
        s << "<circle cx='256' cy='230' r='" << r << "' fill='none' stroke='" << hslHex(hue + i * 14, 1.0, 0.6)
          << "' stroke-width='" << (2 + (i % 3) * 2) << "' opacity='" << (1.0 - i * 0.08) << "' filter='url(#glow)'/>";
    }
}

void motifWaves(std::ostringstream& s, double hue, Rng& rng) {
    for (int w = 0; w < 6; ++w) {
        const double amp = 20 + w * 8, freq = 0.012 + rng.range(0.0, 0.01), y0 = 160 + w * 38;
        s << "<path d='M0 " << y0;
        for (int x = 8; x <= 512; x += 8) {
            s << " L" << x << ' ' << y0 + amp * std::sin(x * freq + w);
        }
        s << "' fill='none' stroke='" << hslHex(hue + w * 22, 1.0, 0.62) << "' stroke-width='3' filter='url(#glow)'/>";
    }
}

void motifMountains(std::ostringstream& s, double hue, Rng& rng) {
    s << "<circle cx='" << rng.between(140, 370) << "' cy='150' r='60' fill='url(#sun)'/>";
    // SVG paints later shapes over earlier ones, so the layers run from far to near, each 55 units
    // lower and a little lighter.
    for (int layer = 0; layer < 4; ++layer) {
        const double base = 260 + layer * 55;
        s << "<path d='M0 512 L0 " << base;
        for (int x = 0; x <= 512; x += 64) {
            s << " L" << x + 32 << ' ' << base - rng.range(30, 110) + layer * 10 << " L" << x + 64 << ' ' << base;
        }
        s << " L512 512 Z' fill='" << hslHex(hue + 180 + layer * 10, 0.6, 0.12 + layer * 0.05)
          << "' stroke='" << hslHex(hue + layer * 25, 1.0, 0.6) << "' stroke-width='2'/>";
    }
}

void motifShards(std::ostringstream& s, double hue, Rng& rng) {
    for (int i = 0; i < 14; ++i) {
        const double cx = rng.range(40, 472), cy = rng.range(40, 360), r = rng.range(25, 90);
        const double a = rng.range(0, 6.28);
        s << "<polygon points='";
        for (int k = 0; k < 3; ++k) {
            // 2.1 radians is close to a third of a turn, so the triangles are nearly equilateral.
            s << cx + r * std::cos(a + k * 2.1) << ',' << cy + r * std::sin(a + k * 2.1) << ' ';
        }
        s << "' fill='" << hslHex(hue + rng.range(-40, 40), 1.0, 0.55) << "' opacity='" << rng.range(0.25, 0.75)
          << "' stroke='#ffffff' stroke-opacity='0.5'/>";
    }
}

void motifCity(std::ostringstream& s, double hue, Rng& rng) {
    s << "<circle cx='380' cy='140' r='50' fill='url(#sun)'/>";
    double x = 0;
    while (x < 512) {
        const double w = rng.range(30, 70), h = rng.range(90, 260);
        // Starting at 400 - h with height h + 112, each building ends at 512, the lower edge,
        // whatever its height.
        s << "<rect x='" << x << "' y='" << 400 - h << "' width='" << w - 4 << "' height='" << h + 112 << "' fill='"
          << hslHex(hue + 200, 0.5, 0.1) << "' stroke='" << hslHex(hue + rng.range(-30, 30), 1.0, 0.6) << "' stroke-width='2'/>";
        for (double wy = 420 - h; wy < 390; wy += 22) {
            if (rng.chance(0.5)) {
                s << "<rect x='" << x + 8 << "' y='" << wy << "' width='" << w - 20 << "' height='6' fill='"
                  << hslHex(hue + 60, 1.0, 0.75) << "' opacity='0.8'/>";
            }
        }
        x += w;
    }
}

void motifOrbit(std::ostringstream& s, double hue, Rng& rng) {
    for (int i = 0; i < 60; ++i) {
        // C++17 evaluates << operands left to right, so these four draws have a fixed order. Stars
        // end at y 400, above the caption band at 408.
        s << "<circle cx='" << rng.range(0, 512) << "' cy='" << rng.range(0, 400) << "' r='" << rng.range(0.8, 2.4)
          << "' fill='#ffffff' opacity='" << rng.range(0.3, 1.0) << "'/>";
    }
    s << "<circle cx='256' cy='230' r='100' fill='url(#sun)'/>";
    s << "<ellipse cx='256' cy='230' rx='190' ry='42' fill='none' stroke='" << hslHex(hue + 50, 1.0, 0.7)
      << "' stroke-width='6' transform='rotate(-18 256 230)' filter='url(#glow)'/>";
}

} // namespace

std::string coverSvg(const SongSpec& spec) {
    // The XOR gives the cover a different seed from the one compose uses for the same song.
    Rng rng(spec.seed ^ 0xC0FEull);
    const double hue = spec.hue;
    std::ostringstream s;
    // Applies to every double the motif functions write as well: an opacity of 0.92 comes out as
    // 0.9. Integers are unaffected.
    s.setf(std::ios::fixed);
    s.precision(1);
    s << "<svg xmlns='http://www.w3.org/2000/svg' width='512' height='512' viewBox='0 0 512 512'>"
      << "<defs>"
      << "<linearGradient id='sky' x1='0' y1='0' x2='0' y2='1'>"
      << "<stop offset='0' stop-color='" << hslHex(hue + 200, 0.7, 0.08) << "'/>"
      << "<stop offset='0.6' stop-color='" << hslHex(hue + 260, 0.8, 0.22) << "'/>"
      << "<stop offset='1' stop-color='" << hslHex(hue + 300, 0.9, 0.35) << "'/></linearGradient>"
      << "<linearGradient id='sun' x1='0' y1='0' x2='0' y2='1'>"
      << "<stop offset='0' stop-color='" << hslHex(hue + 50, 1.0, 0.65) << "'/>"
      << "<stop offset='1' stop-color='" << hslHex(hue - 10, 1.0, 0.55) << "'/></linearGradient>"
      << "<filter id='glow' x='-20%' y='-20%' width='140%' height='140%'><feGaussianBlur stdDeviation='4' result='b'/>"
      << "<feMerge><feMergeNode in='b'/><feMergeNode in='SourceGraphic'/></feMerge></filter>"
      << "</defs>"
      << "<rect width='512' height='512' fill='url(#sky)'/>";
    // An unknown motif name ends at the sun, which uses no random numbers and so varies only with
    // the hue.
    if (spec.motif == "rings") motifRings(s, hue, rng);
    else if (spec.motif == "waves") motifWaves(s, hue, rng);
    else if (spec.motif == "mountains") motifMountains(s, hue, rng);
    else if (spec.motif == "shards") motifShards(s, hue, rng);
    else if (spec.motif == "city") motifCity(s, hue, rng);
    else if (spec.motif == "orbit") motifOrbit(s, hue, rng);
    else motifSun(s, hue);
    const std::size_t len = spec.title.size();
    // size() counts bytes, so an accented letter in UTF-8 counts more than once. 11 bytes still
    // get size 56, 12 get 46 and 17 get 38.
    const int fontSize = len > 16 ? 38 : (len > 11 ? 46 : 56);
    s << "<rect x='0' y='408' width='512' height='104' fill='#05030f' opacity='0.55'/>"
      << "<text x='256' y='" << 462 << "' text-anchor='middle' font-family='DejaVu Sans' font-weight='bold' font-size='"
      << fontSize << "' fill='#ffffff' stroke='" << hslHex(hue, 1.0, 0.6) << "' stroke-width='1.5' filter='url(#glow)'>"
      << xmlEscape(spec.title) << "</text>"
      << "<text x='256' y='494' text-anchor='middle' font-family='DejaVu Sans' font-size='20' fill='"
      << hslHex(hue + 40, 1.0, 0.8) << "' letter-spacing='3'>" << xmlEscape(spec.artist) << "</text>"
      << "<rect x='6' y='6' width='500' height='500' rx='18' fill='none' stroke='" << hslHex(hue, 1.0, 0.6)
      << "' stroke-width='4' opacity='0.8'/>"
      << "</svg>\n";
    return s.str();
}

} // namespace content
