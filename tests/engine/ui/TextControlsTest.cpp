// Text labels, dropdowns and input fields, with the system CJK font.
#include "UiFixture.h"

#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

#include <gmock/gmock.h>

namespace engine::ui {
namespace {

using testing::ElementsAre;

// Checks text meshes, a layout group sized by its labels, a dropdown and an input field, with taps
// and keys played through the fixture. The font is loaded once for the suite and shared by the
// labels; if none is found, the assertion in SetUp keeps the test body from running. Controls are
// connected to their labels by hand, and listeners collect values in vectors, so a missing or
// extra notification fails as well as a wrong value.
class TextControls : public testing_support::UiFixture {
 protected:
  static void SetUpTestSuite() { font_ = std::shared_ptr<text::Font>(text::Font::loadDefault()); }
  // Drops the suite's reference here instead of leaving it to static destruction.
  static void TearDownTestSuite() { font_.reset(); }
  void SetUp() override { ASSERT_NE(font_, nullptr) << "no CJK font: run tools/setup-deps.sh"; }

  Text& label(const std::string& name, SceneObject& parent, glm::vec2 centre, glm::vec2 size, const std::string& s) {
    auto& t = element(name, parent, centre, size).addComponent<Text>();
    t.setFont(font_);
    t.setFontSize(40);
    t.setText(s);
    return t;
  }

  static inline std::shared_ptr<text::Font> font_;
};

TEST_F(TextControls, TextBuildsOneQuadPerVisibleGlyphInsideItsRect) {
  Text& t = label("Label", canvas, {0, 0}, {600, 100}, "Hi <color=#ff0000>红</color>");
  t.setAlignment(text::TextAnchor::MiddleCenter);
  const UiMesh& m = t.mesh();
  EXPECT_EQ(m.vertexCount(), 3u * 4u);  // H, i, 红: the tags are not drawn, the space has no quad
  for (const UiVertex& v : m.vertices) {
    EXPECT_GE(v.position.x, -300.0f);
    EXPECT_LE(v.position.x, 300.0f);
  }
  // The last vertex belongs to 红, the only glyph inside the colour tag.
  EXPECT_EQ(m.vertices.back().color, (Color32{255, 0, 0, 255}));
  EXPECT_TRUE(t.mainTexture());
  EXPECT_GT(t.preferredWidth(), 0.0f);
  EXPECT_LT(t.preferredWidth(), 600.0f);
}

TEST_F(TextControls, PreferredSizeDrivesALayoutGroup) {
  SceneObject& row = element("Row", canvas, {0, 0}, {1000, 100});
  auto& group = row.addComponent<HorizontalLayoutGroup>();
  // Forced expansion would share out the row's spare width, and the labels would end up wider than
  // their preferred size.
  group.childForceExpandWidth = false;
  // The 10×10 passed here is only a start; the group replaces the width during the frame.
  Text& a = label("A", row, {0, 0}, {10, 10}, "Short");
  Text& b = label("B", row, {0, 0}, {10, 10}, "A much longer label");
  frame();
  EXPECT_NEAR(rectOf(a.object()).size().x, a.preferredWidth(), 1e-3f);
  EXPECT_GT(rectOf(b.object()).size().x, rectOf(a.object()).size().x);
  // Edges are compared in the row's space, each as local position plus the rect's own edge, so the
  // result doesn't depend on the pivots.
  const float aRight = a.transform().localPosition().x + rectOf(a.object()).rect().xMax();
  const float bLeft = b.transform().localPosition().x + rectOf(b.object()).rect().x;
  EXPECT_NEAR(aRight, bLeft, 1e-3f);
}

TEST_F(TextControls, DropdownOpensAListAndPicksAnOption) {
  Image& box = image("Dropdown", canvas, {0, 200}, {400, 80});
  auto& dropdown = box.object().addComponent<Dropdown>();
  Text& caption = label("Label", box.object(), {0, 0}, {380, 80}, "");
  dropdown.setCaptionText(&caption);
  dropdown.itemHeight = 80;
  dropdown.addOptions({"Easy", "Hard", "Hell"});
  std::vector<int> picked;
  dropdown.onValueChanged.addListener([&](int v) { picked.push_back(v); });
  // Adding options fills the caption with the first one without notifying: the list of picks later
  // holds just the tapped 2.
  EXPECT_EQ(caption.text(), "Easy");
  frame();

  tap({0, 200});
  ASSERT_TRUE(dropdown.isExpanded());
  ASSERT_EQ(dropdown.items().size(), 3u);
  EXPECT_EQ(dropdown.items()[2]->name(), "Item 2: Hell");
  // Items hang under the box: the third one's centre is 2.5 items below its bottom edge.
  tap({0, 160 - 80 * 2.5f});
  EXPECT_FALSE(dropdown.isExpanded());
  EXPECT_EQ(dropdown.value(), 2);
  EXPECT_EQ(caption.text(), "Hell");
  EXPECT_THAT(picked, ElementsAre(2));

  tap({0, 200});
  ASSERT_TRUE(dropdown.isExpanded());
  tap({0, -800});  // on the blocker: closes without a change
  EXPECT_FALSE(dropdown.isExpanded());
  EXPECT_THAT(picked, ElementsAre(2));
  dropdown.setValue(7);  // clamped to the last option, already chosen
  EXPECT_THAT(picked, ElementsAre(2));
}

TEST_F(TextControls, InputFieldTakesTypedTextUntilReturn) {
  Image& box = image("InputField", canvas, {0, 0}, {500, 80});
  auto& field = box.object().addComponent<InputField>();
  Text& shown = label("Text", box.object(), {0, 0}, {480, 80}, "");
  Text& placeholder = label("Placeholder", box.object(), {0, 0}, {480, 80}, "Search");
  field.setTextComponent(&shown);
  field.setPlaceholder(&placeholder);
  // The limit counts characters, not bytes: "ab曲x" is four characters but six bytes in UTF-8.
  field.characterLimit = 4;
  std::vector<std::string> changes, ends;
  field.onValueChanged.addListener([&](const std::string& s) { changes.push_back(s); });
  field.onEndEdit.addListener([&](const std::string& s) { ends.push_back(s); });
  frame();

  script.type("abc");  // not focused yet: ignored
  frame();
  tap({0, 0});
  EXPECT_TRUE(field.isFocused());
  script.type("ab歌");
  // Must remove 歌 whole, although it takes three bytes; the recorded "ab" below confirms it.
  script.keyPress("Backspace");
  script.type("\n曲xyzw");  // the newline is dropped, the limit of 4 cuts "yzw"
  frame(5);
  EXPECT_EQ(field.text(), "ab曲x");
  EXPECT_EQ(shown.text(), field.text());
  EXPECT_FALSE(placeholder.enabled());
  script.keyPress("Return");
  frame(2);
  EXPECT_FALSE(field.isFocused());
  // One notification for each typed chunk or key, not one per character. The text typed before
  // focus leaves no entry.
  EXPECT_THAT(changes, ElementsAre("ab歌", "ab", "ab曲x"));
  EXPECT_THAT(ends, ElementsAre("ab曲x"));

  // Focusing again makes "ab曲x" the text to return to; Backspace shortens it to "ab曲" before
  // Escape undoes that.
  tap({0, 0});
  script.keyPress("Backspace");
  script.keyPress("Escape");  // restores what it had when focused
  frame(5);
  EXPECT_EQ(field.text(), "ab曲x");
  // Cancelling also counts as an end of editing, so a second entry joins the one from Return.
  EXPECT_EQ(ends.size(), 2u);
}

}  // namespace
}  // namespace engine::ui
