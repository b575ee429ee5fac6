/*
 * Assembles the whole hall on one canvas. buildHall registers the row and shop templates, then
 * builds the backdrop, the showroom, the pages, the navigation bar and the rating popup; later
 * elements lie over earlier ones, so this order is also the stacking order. The three main pages
 * share the same area and differ in whether their canvas group is visible and takes taps, while
 * the search page is a separate object switched on and off. HallCNManager is the meeting point:
 * the builders or buildHall store in it the parts that have to reach each other.
 */
#include "scenes/hall/HallSceneBuilder.h"

#include "core/SetTextStr.h"
#include "core/ui/UIList.h"
#include "engine/scene/World.h"
#include "engine/text/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "frontend/AudioVisualization2D.h"
#include "frontend/HallCNManager.h"
#include "frontend/LevelChoose.h"
#include "frontend/MusicContent.h"
#include "frontend/NavigationBtn.h"
#include "frontend/RoleHall.h"
#include "frontend/SeachPage.h"
#include "frontend/UIMain.h"
#include "platform/HomeShow.h"
#include "platform/ShopShow.h"
#include "platform/WXJiangli.h"
#include "scenes/hall/AboutLinks.h"
#include "scenes/hall/HallDecorations.h"
#include "scenes/hall/SettingsPageBuilder.h"
#include "scenes/hall/ShowroomBuilder.h"
#include "scenes/hall/ShopPageBuilder.h"
#include "scenes/hall/SongRowTemplate.h"
#include "scenes/panels/LoadingLook.h"
#include "scenes/roots/HallScene.h"

#include <array>
#include <string>

namespace scenes::hall {
namespace {

using namespace loading_look;
using engine::Color;
using engine::SceneObject;
using engine::text::TextAnchor;
namespace ui = engine::ui;

const LittleItem::Looks kHearts{kPink, kTrack};
const LittleItem::Looks kStars{kTrack, Color{1.0f, 0.85f, 0.2f, 1.0f}};
const Color kChosenRow{0.42f, 0.18f, 0.55f, 1.0f};
constexpr glm::vec2 kListCentre{0, -80};
constexpr glm::vec2 kListSize{1000, 1330};
constexpr float kRowSpacing = 16;

// A list window: the viewport masks and scrolls a top-left pivoted content of rows.
struct ListWindow {
  ui::ScrollRect* scroll = nullptr;
  SceneObject* viewport = nullptr;
  SceneObject* content = nullptr;
  UIList* list = nullptr;
};

// Anchored and pivoted at the top left with no height yet, so the content grows downwards from the
// top of the window as rows give it height.
SceneObject& topLeftContent(UiBuilder& b, SceneObject& viewport, const std::string& name) {
  SceneObject& content = ui::createElement(b.world, name, viewport);
  ui::rectOf(content).set({0, 1}, {0, 1}, {0, 1}, {0, 0}, {kListSize.x, 0});
  return content;
}

// The content takes its width from kListSize, not from `size`; both callers pass kListSize, and a
// window of another width would need the content changed too.
ListWindow buildListWindow(UiBuilder& b, SceneObject& page, const std::string& name, glm::vec2 centre, glm::vec2 size) {
  ListWindow w;
  ui::Image& viewport = b.image(page, name, centre, size, Color{0, 0, 0, 0.3f});
  // Cuts off rows that reach beyond the window while the content scrolls.
  viewport.object().addComponent<ui::RectMask2D>();
  w.viewport = &viewport.object();
  w.scroll = &viewport.object().addComponent<ui::ScrollRect>();
  w.scroll->horizontal = false;
  w.scroll->setViewport(&ui::rectOf(viewport.object()));
  w.content = &topLeftContent(b, viewport.object(), "Content");
  w.list = &w.content->addComponent<UIList>();
  w.list->ViewPort = &ui::rectOf(viewport.object());
  w.list->StartAxis = UIList::Axis::Vertical;
  w.list->CellSize = kRowSize;
  w.list->Spacing = {0, kRowSpacing};
  // Half of the spare width goes to the left, which centres the rows: a row 40 narrower than the
  // window would start 20 in.
  w.list->Padding = {(size.x - kRowSize.x) / 2, 0, 12, 12};
  w.scroll->setContent(&ui::rectOf(*w.content));
  return w;
}

// A page is hidden by its group's alpha and not by switching the object off, so its components
// stay active. Blocking has to go along with alpha, or an invisible page would catch taps meant
// for the one in view.
ui::CanvasGroup& buildPage(UiBuilder& b, SceneObject& pages, const std::string& name, bool shown) {
  SceneObject& page = b.stretched(pages, name);
  auto& group = page.addComponent<ui::CanvasGroup>();
  group.alpha = shown ? 1.0f : 0.0f;
  group.blocksRaycasts = shown;
  return group;
}

// The difficulty tabs and the search button above the list.
LevelChoose& buildTabs(UiBuilder& b, SceneObject& page, SceneObject& searchPage) {
  SceneObject& bar = b.element(page, "LevelChoose", {0, 700}, {1000, 110});
  auto& tabs = bar.addComponent<LevelChoose>();
  auto& group = bar.addComponent<ui::ToggleGroup>();
  const std::array<std::string_view, 4> keys{"Hall_List_All", "Hall_List_Hard", "Hall_List_Hell", "Hall_List_Love"};
  for (size_t i = 0; i < keys.size(); ++i) {
    // The tabs are centred at -390, -190, 10 and 210. At 188 wide they leave gaps of 12, and the
    // last ends at 304, clear of the search button, which starts at 350.
    const float x = -390.0f + 200.0f * static_cast<float>(i);
    ui::Image& face = b.image(bar, "Tog" + std::to_string(i), {x, 0}, {188, 96}, kInk);
    ui::Image& chosen = b.image(face.object(), "Choose", {0, -40}, {150, 10}, kNeon);
    look::addGlow(chosen, 3);
    // The mark must agree with the toggle's state set below: both pick the first tab.
    chosen.object().setActive(i == 0);
    ui::Text& label = b.localisedLabel(face.object(), "Label", keys[i], 40, {0, 6}, {188, 80});
    auto& toggle = face.object().addComponent<ui::Toggle>();
    // Set without notice, so nothing reacts to the change while the bar is still half built.
    toggle.setIsOnWithoutNotify(i == 0);
    toggle.setGroup(&group);
    tabs.toggles[i] = &toggle;
    tabs.ToggImgs[i] = &chosen;
    tabs.texts[i] = &label;
  }
  ui::Image& search = b.image(bar, "BtnSeach", {420, 0}, {140, 96}, kPink);
  // A magnifier: a ring and its handle.
  b.label(search.object(), "Ring", "○", 60, {-8, 6}, {90, 90});
  ui::Image& handle = b.image(search.object(), "Handle", {22, -24}, {10, 34}, Color::white());
  // Turned about its own centre, the upright bar slants from upper left to lower right, away from
  // the ring.
  handle.object().transform().setLocalEulerAngles({0, 0, 45});
  tabs.btnSeach = &search.object().addComponent<ui::Button>();
  tabs.seachPage = &searchPage;
  tabs.lovePrefab = std::string(kLoveHeadTemplate);
  tabs.loveTipPrefab = std::string(kLoveTipTemplate);
  return tabs;
}

// Spectrum bars behind the title, following the song source.
void buildSpectrum(UiBuilder& b, SceneObject& page) {
  constexpr int kBars = 32;
  SceneObject& strip = b.element(page, "Spectrum", {0, 830}, {1000, 120});
  auto& bars = strip.addComponent<AudioVisualization2D>();
  for (int i = 0; i < kBars; ++i) {
    // 32 bars at steps of 31 run from -480 to 481, which with their width of 20 just fits the
    // strip's 1000.
    ui::Image& bar = b.image(strip, "Bar", {-480.0f + 31.0f * static_cast<float>(i), 0}, {20, 120},
                             look::faded(i % 2 ? kNeon : kPink, 0.35f));
    bar.setType(ui::Image::Type::Filled);
    bar.setFillMethod(ui::Image::FillMethod::Vertical);
    // The bars keep their full height and show a part of it by their fill, so at 0 the strip is
    // empty until values arrive.
    bar.setFillAmount(0);
    bars.uiList.emplace_back(&bar);
  }
  bars.isPlay = true;
}

// The spectrum is built before the title so that it lies behind it, and the list comes after the
// tabs, which receive their references to it near the end. The tab bar is also stored in `hub` for
// other parts of the hall.
void buildMusicPage(UiBuilder& b, SceneObject& page, SceneObject& searchPage, HallCNManager& hub) {
  buildSpectrum(b, page);
  ui::Text& title = b.localisedLabel(page, "Title", "Hall_Tab_Music", 72, {0, 830}, {1000, 110});
  title.setColor(kNeon);
  look::addGlow(title);
  addMusicPageDecorations(b, page, title);
  LevelChoose& tabs = buildTabs(b, page, searchPage);

  const ListWindow main = buildListWindow(b, page, "Scroll View", kListCentre, kListSize);
  auto& content = main.content->addComponent<MusicContent>();
  content.loveStyle = kHearts;
  content.starStyle = kStars;
  content.lgChoose = kChosenRow;
  // A second content in the same window, for the favourites. It starts inactive, so the full list
  // is what shows first, and the tabs get both contents along with the scroll view.
  SceneObject& favourites = topLeftContent(b, *main.viewport, "LoveComtent");
  favourites.setActive(false);

  tabs.MusicContent = &content;
  tabs.scroll = main.scroll;
  tabs.LoveComtent = &favourites;
  // The distance from one row's top to the next. It is made of the same cell height and spacing as
  // the list window's, so a change to either reaches both.
  tabs.rowStep = kRowSize.y + kRowSpacing;
  hub.levelChoose = &tabs;
  // Comes last because it needs the finished bar, window and search button at their places.
  addMusicPageMotion({tabs.object(), *main.viewport, tabs.btnSeach->object()});
  page.addComponent<Vantor::HomeShow>();
}

void buildSearchPage(UiBuilder& b, SceneObject& page) {
  // Nearly opaque, so the page beneath hardly shows through while the search is open.
  page.addComponent<ui::Image>().setColor(look::faded(kNight, 0.96f));
  auto& search = page.addComponent<SeachPage>();
  b.localisedLabel(page, "Title", "Hall_Search_Hint", 56, {110, 830}, {780, 100}).setColor(kNeon);

  ui::Image& box = b.image(page, "InputField", {-80, 700}, {760, 100}, kInk);
  look::addGlow(box, 3);
  ui::Text& typed = b.label(box.object(), "Text", "", 44, {0, 0}, {720, 90}, TextAnchor::MiddleLeft);
  ui::Text& hint = b.localisedLabel(box.object(), "Placeholder", "Hall_Search_Hint", 40, {0, 0}, {720, 90},
                                    TextAnchor::MiddleLeft);
  hint.setColor(look::faded(kSoft, 0.5f));
  auto& field = box.object().addComponent<ui::InputField>();
  // The field shows the typed text and the hint through two labels of the same size and place, so
  // the one takes over where the other stood.
  field.setTextComponent(&typed);
  field.setPlaceholder(&hint);
  search.field = &field;

  ui::Image& clear = b.image(page, "Clear", {360, 700}, {100, 100}, kTrack);
  b.label(clear.object(), "Icon", "✕", 44, {0, 0}, {100, 100});
  search.clear = &clear.object().addComponent<ui::Button>();
  search.btnClose = &b.textButton(page, "BtnClose", "Common_Back", {-410, 830}, {220, 96}, kPink);

  const ListWindow results = buildListWindow(b, page, "SeachContent", kListCentre, kListSize);
  // The tag sets this content apart from the main list, which is given none here.
  results.content->setTag("search");
  search.seachContent = results.list;
  search.loveStyle = kHearts;
  search.starStyle = kStars;
  search.lgChoose = kChosenRow;
  // Switched off after the wiring, so the page is complete when it is first opened.
  page.setActive(false);
}

// The shop and settings pages: their titles and backdrops; their contents come with their pages.
void buildShopPage(UiBuilder& b, SceneObject& page) {
  b.localisedLabel(page, "Title", "Hall_Tab_Shop", 72, {0, 830}, {1000, 110}).setColor(kNeon);
  buildShopContents(b, page);
}

void buildSetPage(UiBuilder& b, SceneObject& page) {
  // Starts fully transparent and is handed to buildSettingsPage below. Being the page's first
  // child, it lies under the title and the settings.
  ui::Image& bg = b.image(page, "SetBg", {0, 0}, {1080, 1920}, look::faded(kInk, 0.0f));
  // Replaces the fixed size with a stretch to the page's edges, so the backdrop fits canvases of
  // other proportions.
  ui::rectOf(bg.object()).set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  b.localisedLabel(page, "Title", "Set_Title", 72, {0, 830}, {1000, 110}).setColor(kNeon);
  buildSettingsPage(b, page, bg);
  buildAboutLinks(b, page, {0, -700});
  addPublisherLines(b, page, {0, -590});
}

NavigationBtn& buildNavigation(UiBuilder& b, SceneObject& canvas, HallCNManager& hub) {
  ui::Image& bar = b.image(canvas, "Navigation", {0, -880}, {1080, 160}, kInk);
  auto& nav = bar.object().addComponent<NavigationBtn>();
  nav.whi = look::faded(kTrack, 0.55f);  // the tabs not chosen sit dimmed on the bar
  const std::array<std::string_view, 3> names{NavigationBtn::MUSIC, NavigationBtn::SHOP, NavigationBtn::SET};
  const std::array<std::string_view, 3> keys{"Hall_Tab_Music", "Hall_Tab_Shop", "Hall_Tab_Set"};
  const std::array<std::string_view, 3> icons{"♪", "◆", "✱"};
  for (size_t i = 0; i < names.size(); ++i) {
    const float x = -360.0f + 360.0f * static_cast<float>(i);
    // The first tab starts in the chosen look: its own face colour here, a pink icon, and an icon
    // group at full scale. This has to match the page that buildHall shows first.
    ui::Image& face = b.image(bar.object(), std::string(names[i]) + "Btn", {x, 0}, {340, 150},
                              i == 0 ? nav.NOOO : nav.whi);
    SceneObject& tab = b.element(face.object(), std::string(names[i]), {0, 0}, {340, 150});
    addTabGlow(b, tab, {0, 22});
    ui::Image& centre = b.image(tab, "Image", {0, 22}, {76, 76}, i == 0 ? kPink : kTrack);
    look::addGlow(centre, 3);
    // The shop icon's two sparks are its first two children: the tab bar finds them by place.
    if (names[i] == NavigationBtn::SHOP) {
      addBreathingLight(b.image(centre.object(), "FlashL", {-50, 30}, {16, 16}, Color::white()).object());
      addBreathingLight(b.image(centre.object(), "FlashR", {50, 30}, {16, 16}, Color::white()).object());
    }
    b.label(centre.object(), "Glyph", icons[i], 48, {0, 0}, {76, 76});
    b.localisedLabel(face.object(), "Label", keys[i], 36, {0, -48}, {340, 50}).setColor(kSoft);
    // The icon group of a tab that isn't chosen shrinks to nothing, glow and sparks included. The
    // caption hangs on the face instead, so it stays readable.
    if (i != 0) tab.transform().setLocalScale(glm::vec3(0.0f));
    nav.Btns[i] = &face.object().addComponent<ui::Button>();
  }
  ui::Image& mark = b.image(bar.object(), "ti", {-300, 50}, {28, 28}, kPink);
  mark.object().setActive(false);
  hub.ti = &mark.object();
  return nav;
}

Vantor::WXJiangli& buildRatePopup(UiBuilder& b, SceneObject& canvas) {
  // The veil is the popup's root and covers the canvas, so switching this one object on or off
  // takes the card with it.
  ui::Image& veil = b.image(canvas, "WXJiangli", {0, 0}, {1080, 1920}, kVeil);
  ui::rectOf(veil.object()).set({0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0});
  ui::Image& body = b.image(veil.object(), "Body", {0, 80}, {880, 700}, kDusk);
  look::addGlow(body, 10);
  b.localisedLabel(body.object(), "Title", "Rate_Title", 60, {0, 250}, {800, 100}).setColor(kNeon);
  b.localisedLabel(body.object(), "Desc", "Rate_Desc", 42, {0, 90}, {780, 200}).setColor(kSoft);
  b.label(body.object(), "Reward", "+200", 64, {0, -60}, {400, 90}).setColor(Color{1.0f, 0.85f, 0.2f, 1.0f});
  auto& popup = veil.object().addComponent<Vantor::WXJiangli>();
  popup.toRate = &b.textButton(body.object(), "ToRate", "Rate_Yes", {0, -200}, {460, 110}, kPink);
  // The lower button ends at -335, just inside the card's edge at -350.
  popup.close = &b.textButton(body.object(), "Close", "Rate_Later", {0, -300}, {300, 70}, kTrack);
  // Stays off until something activates it; the references above remain valid meanwhile.
  veil.object().setActive(false);
  return popup;
}

}  // namespace

// Expects an empty canvas. The showroom comes before the pages because the car buttons on the shop
// page need it, and the hub because the song page and the navigation store parts in it.
void buildHall(engine::World& world, SceneObject& canvas) {
  world.createObject("HallScene").addComponent<Vantor::HallScene>();

  std::shared_ptr<engine::text::Font> font = engine::text::Font::loadDefault();
  // Both sets of templates are registered before the pages, so rows can be made from them as soon
  // as a list asks.
  registerHallTemplates(world, font);
  registerShopTemplates(world, font);
  UiBuilder b{world, font};
  buildBackdrop(b, canvas, -200);
  RoleHall& showroom = buildShowroom(b, canvas);
  auto& hub = world.createObject("HallCNManager").addComponent<HallCNManager>();

  SceneObject& pages = b.stretched(canvas, "Pages");
  auto& switcher = pages.addComponent<UIMain>();
  ui::CanvasGroup& music = buildPage(b, pages, "MusicPage", true);
  ui::CanvasGroup& shop = buildPage(b, pages, "ShopPage", false);
  ui::CanvasGroup& set = buildPage(b, pages, "SetPage", false);
  // Created after the three pages, so it covers them when open. It isn't in the switcher's list,
  // so it is no tab of its own.
  SceneObject& search = b.stretched(pages, "SeachPage");
  buildMusicPage(b, music.object(), search, hub);
  buildShopPage(b, shop.object());
  buildCarButtons(b, shop.object(), showroom);
  buildSetPage(b, set.object());
  buildSearchPage(b, search);
  // The order must match the names in buildNavigation (music, shop, settings), since both lists go
  // by position.
  switcher.Pages = {&music, &shop, &set};

  buildNavigation(b, canvas, hub);
  hub.uimain = &switcher;
  hub.roleHall = &showroom;
  hub.shopshow = &shop.object().addComponent<Vantor::ShopShow>();
  // Built last so that it lies over the pages and the navigation bar.
  hub.wxJiangli = &buildRatePopup(b, canvas);
}

}  // namespace scenes::hall
