/*
 * Turns a UTF-8 string with inline tags into a flat list of characters that each carry their own
 * colour and size. parseRichText works in three passes: tokenize cuts the string into text and
 * possible tags, match pairs closers with openers, and a last walk decodes the text under the
 * openers then in effect. Pairing has to come first because whether an opener counts depends on a
 * closer further on. Tokens are views into the caller's string, so an unpaired tag can still be
 * shown from its own source bytes.
 */
#include "engine/text/RichText.h"

#include "engine/text/Utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <string>

namespace engine::text {
namespace {

enum class TagKind { Color, Size };

// `kind` has meaning for tags only, and `color` or `size` only for an opener of that kind.
// `matched` is set later by match(), on both halves of a pair.
struct Token {
  enum Type { Text, Open, Close } type = Text;
  std::string_view text;  // the source bytes, shown when the tag turns out to be literal
  TagKind kind = TagKind::Color;
  Color color;
  float size = 0.0f;
  bool matched = false;
};

// Works byte by byte. The unsigned char parameter matters: std::tolower is undefined for the
// negative values that bytes from 0x80 up can have as plain char.
std::string lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The length test keeps a lone quote from counting as both ends; mismatched quotes are left in
// place.
std::string_view unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

std::optional<float> parseSize(std::string_view value) {
  value = unquote(value);
  float size = 0.0f;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
  // The whole value must be consumed, so "12px" fails. The negated range test also turns away NaN.
  if (error != std::errc() || end != value.data() + value.size() || !(size >= 1.0f && size <= 1000.0f))
    return std::nullopt;
  return size;
}

// Parses the tag at the start of `s` (which begins with '<'); nothing when it is not one.
std::optional<Token> parseTag(std::string_view s) {
  const std::size_t close = s.find('>');
  if (close == std::string_view::npos) return std::nullopt;
  const std::string_view body = s.substr(1, close - 1);
  // In "a < b <size=20>" the first '<' finds the '>' of the real tag, so it is rejected here and
  // the scan reaches the tag on its own later.
  if (body.find('<') != std::string_view::npos) return std::nullopt;
  Token token;
  token.text = s.substr(0, close + 1);
  const std::string name = lower(body);
  // The comparison is exact apart from case, so "</color >" with a blank is not a closer.
  if (name == "/color" || name == "/size") {
    token.type = Token::Close;
    token.kind = name == "/color" ? TagKind::Color : TagKind::Size;
    return token;
  }
  const std::size_t eq = body.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const std::string key = lower(body.substr(0, eq));
  const std::string_view value = body.substr(eq + 1);
  token.type = Token::Open;
  if (key == "color") {
    const auto color = parseTagColor(unquote(value));
    if (!color) return std::nullopt;
    token.kind = TagKind::Color;
    token.color = *color;
    return token;
  }
  if (key == "size") {
    const auto size = parseSize(value);
    if (!size) return std::nullopt;
    token.kind = TagKind::Size;
    token.size = *size;
    return token;
  }
  return std::nullopt;
}

Token textToken(std::string_view text) {
  Token token;
  token.text = text;
  return token;
}

// `textStart` is the first byte not yet put in a token. A '<' that starts no tag is just stepped
// over and stays in the surrounding text. "a<size=20>b" gives text, opener, text.
std::vector<Token> tokenize(std::string_view s) {
  std::vector<Token> tokens;
  std::size_t textStart = 0, i = 0;
  while (i < s.size()) {
    if (s[i] == '<') {
      if (auto tag = parseTag(s.substr(i))) {
        if (i > textStart) tokens.push_back(textToken(s.substr(textStart, i - textStart)));
        i += tag->text.size();
        textStart = i;
        tokens.push_back(*tag);
        continue;
      }
    }
    ++i;
  }
  if (textStart < s.size()) tokens.push_back(textToken(s.substr(textStart)));
  return tokens;
}

// A closer matches the latest unmatched opener of its kind; whatever is left over is literal.
void match(std::vector<Token>& tokens) {
  std::vector<std::size_t> open;
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    Token& t = tokens[i];
    if (t.type == Token::Open) {
      open.push_back(i);
    } else if (t.type == Token::Close) {
      // Searching from the back by kind lets different kinds overlap: in
      // <color=red><size=20></color></size> the first closer passes over the size opener, and both
      // pairs still match.
      const auto it = std::find_if(open.rbegin(), open.rend(), [&](std::size_t o) { return tokens[o].kind == t.kind; });
      if (it == open.rend()) continue;
      tokens[*it].matched = true;
      t.matched = true;
      // base() refers to the element after the one a reverse iterator points at, so step once more
      // before converting to erase the right one.
      open.erase(std::next(it).base());
    }
  }
}

}  // namespace

std::optional<Color> parseTagColor(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    const std::string_view hex = value.substr(1);
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 255 and is overwritten only when the value has eight digits.
    std::array<std::uint8_t, 4> c = {0, 0, 0, 255};
    for (std::size_t k = 0; k < hex.size() / 2; ++k) {
      unsigned v = 0;
      const char* begin = hex.data() + 2 * k;
      const auto [end, error] = std::from_chars(begin, begin + 2, v, 16);
      // The end check catches a pair such as "1g", where parsing succeeds but stops after one
      // digit.
      if (error != std::errc() || end != begin + 2) return std::nullopt;
      c[k] = static_cast<std::uint8_t>(v);
    }
    return Color::from32({c[0], c[1], c[2], c[3]});
  }
  struct Named {
    const char* name;
    Color32 color;
  };
  // Names must be lower case here, since the lookup lowers only the input.
  static constexpr Named kNames[] = {
      {"aqua", {0, 255, 255, 255}},      {"black", {0, 0, 0, 255}},          {"blue", {0, 0, 255, 255}},
      {"brown", {165, 42, 42, 255}},     {"cyan", {0, 255, 255, 255}},       {"darkblue", {0, 0, 160, 255}},
      {"fuchsia", {255, 0, 255, 255}},   {"green", {0, 128, 0, 255}},        {"grey", {128, 128, 128, 255}},
      {"gray", {128, 128, 128, 255}},    {"lightblue", {173, 216, 230, 255}}, {"lime", {0, 255, 0, 255}},
      {"magenta", {255, 0, 255, 255}},   {"maroon", {128, 0, 0, 255}},       {"navy", {0, 0, 128, 255}},
      {"olive", {128, 128, 0, 255}},     {"orange", {255, 165, 0, 255}},     {"purple", {128, 0, 128, 255}},
      {"red", {255, 0, 0, 255}},         {"silver", {192, 192, 192, 255}},   {"teal", {0, 128, 128, 255}},
      {"white", {255, 255, 255, 255}},   {"yellow", {255, 255, 0, 255}},
  };
  const std::string name = lower(value);
  for (const Named& n : kNames)
    if (name == n.name) return Color::from32(n.color);
  return std::nullopt;
}

std::vector<StyledChar> parseRichText(std::string_view utf8, Color baseColor, float baseSize, bool enabled) {
  std::vector<StyledChar> out;
  auto emit = [&](std::string_view bytes, Color color, float size) {
    for (const char32_t c : decodeUtf8(bytes)) out.push_back({c, color, size});
  };
  if (!enabled) {
    emit(utf8, baseColor, baseSize);
    return out;
  }
  std::vector<Token> tokens = tokenize(utf8);
  match(tokens);
  std::vector<const Token*> active;  // matched openers in effect, oldest first
  for (const Token& t : tokens) {
    // Unmatched tags fall through to the text path below and take the style in effect at that
    // point.
    if (t.type != Token::Text && t.matched) {
      if (t.type == Token::Open) {
        active.push_back(&t);
      } else {
        // The same search as in match(), so a closer ends the very opener it was paired with.
        const auto it = std::find_if(active.rbegin(), active.rend(), [&](const Token* o) { return o->kind == t.kind; });
        if (it != active.rend()) active.erase(std::next(it).base());
      }
      continue;
    }
    Color color = baseColor;
    float size = baseSize;
    for (const Token* o : active) {
      // Later openers overwrite earlier ones, so the innermost wins. Alpha starts again from the
      // base each time: with base alpha 0.5, an inner colour of alpha 0.5 gives 0.25 whatever the
      // outer one holds.
      if (o->kind == TagKind::Color) color = {o->color.r, o->color.g, o->color.b, o->color.a * baseColor.a};
      else size = o->size;
    }
    emit(t.text, color, size);
  }
  return out;
}

}  // namespace engine::text
