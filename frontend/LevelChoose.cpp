/*
 * Switches one shared scroll view between the main song list and a favourites list. A toggle
 * turning on leads to OnBtnClick, which either changes the main list's mode or has BuildFavourites
 * make the rows anew, then moves the label colour and tab image to the chosen tab. oldImg
 * remembers which image is lit. OnOpen, reached from both onEnable and the OpenMusic event, takes
 * the page back to the first tab by calling OnBtnClick itself.
 */
#include "frontend/LevelChoose.h"

#include "content/MusicCenter.h"
#include "core/EventCenter.h"
#include "core/SavedPrefs.h"
#include "core/ui/UIList.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"
#include "frontend/LittleItem.h"
#include "frontend/MusicContent.h"
#include "platform/DiVudAdedure.h"

using Vantor::DiVudAdedure;
using Vantor::DotType;
using Vantor::EnumDotData;
using Vantor::EnumDotEvent;
using Vantor::EnumDotItem;

void LevelChoose::AddEvent() { EventCenter::AddListener(EventEnum::OpenMusic, {this, &LevelChoose::OnOpen}); }
void LevelChoose::RemoveEvent() { EventCenter::RemoveListener(EventEnum::OpenMusic, {this, &LevelChoose::OnOpen}); }

void LevelChoose::onStart() {
  Colour(0);
  // Tab 0 counts as lit from the start, so the first switch has an image to turn off.
  oldImg = ToggImgs[0];
  for (size_t i = 0; i < toggles.size(); ++i) {
    if (engine::ui::Toggle* toggle = toggles[i].get()) {
      toggle->onValueChanged.addListener(*this, [this, i](bool on) { OnBtnClick(on, static_cast<int>(i)); });
    }
  }
  if (engine::ui::Button* search = btnSeach.get()) search->onClick.addListener(*this, [this] { OnBtnClick5(); });
}

void LevelChoose::Colour(int chosen) {
  for (size_t i = 0; i < texts.size(); ++i) {
    if (engine::ui::Text* label = texts[i].get()) label->setColor(static_cast<int>(i) == chosen ? colorWrite : colorBlack);
  }
}

void LevelChoose::OnBtnClick(bool isOn, int index) {
  // A toggle being switched off reports too, with isOn false; only the one switched on may change
  // the list. The range check protects the four-element arrays below.
  if (!isOn || index < 0 || index > 3) return;
  ::MusicContent* list = MusicContent.get();
  if (index < 3) {
    if (list) {
      // The scroll view moves whatever its content is, so it has to be pointed at the list that is
      // about to show.
      if (engine::ui::ScrollRect* view = scroll.get()) view->setContent(&engine::ui::rectOf(list->object()));
      list->object().setActive(true);
    }
    if (engine::SceneObject* favourites = LoveComtent.get()) favourites->setActive(false);
    // Tab numbers are not mode numbers: tab 1 is Hard (2) and tab 2 is Hell (3), as Easy has no
    // tab.
    static constexpr std::array<ListMode, 3> kModes{ListMode::ALL, ListMode::Hard, ListMode::Hell};
    if (list) list->ChangeMode(kModes[static_cast<size_t>(index)]);
  } else {
    BuildFavourites();
  }
  Colour(index);
  // Hiding comes before showing, so choosing the lit tab again leaves its image on.
  if (engine::ui::Image* old = oldImg.get()) old->object().setActive(false);
  oldImg = ToggImgs[static_cast<size_t>(index)];
  if (engine::ui::Image* chosen = oldImg.get()) chosen->object().setActive(true);
}

void LevelChoose::SlideIn(engine::SceneObject& element, float startX, float endX, float delay) {
  engine::ui::RectTransform& rect = engine::ui::rectOf(element);
  rect.setAnchoredPosition({startX, rect.anchoredPosition().y});
  engine::tween::anchorPosX(rect, endX, animTime).delay(delay);
}

void LevelChoose::BuildFavourites() {
  engine::SceneObject* favourites = LoveComtent.get();
  if (!favourites) return;
  ::MusicContent* list = MusicContent.get();
  if (engine::ui::ScrollRect* view = scroll.get()) view->setContent(&engine::ui::rectOf(*favourites));
  if (list) list->object().setActive(false);
  favourites->setActive(true);
  // Walks from the last child down, so the indexes still to come hold even if a child leaves the
  // list at once.
  for (size_t i = favourites->childCount(); i-- > 0;) favourites->child(i)->destroy();

  engine::World& w = world();
  const float littlex = MusicCenter::Instance()->Littlex();
  // Header and tip slide to x 0, rows to half their width (their pivot is their centre).
  enum class Ends { AtLeftEdge, Centred };
  const auto place = [&](std::string_view path, float y, Ends ends, float delay) -> engine::SceneObject* {
    engine::SceneObject* element = w.instantiate(path, favourites);
    if (!element) return nullptr;
    element->setActive(true);
    element->transform().setLocalScale(glm::vec3(1.0f));
    engine::ui::RectTransform& rect = engine::ui::rectOf(*element);
    rect.setAnchors({0, 1}, {0, 1});  // laid out from the list's top-left corner
    const float width = rect.size().x;
    // Starts two widths to the left of littlex: with littlex 0 and a width of 600, a row goes from
    // x -1200 to 300 and a header from -1200 to 0.
    rect.setAnchoredPosition3D({littlex - 2 * width, y, 0});
    SlideIn(*element, littlex - 2 * width, ends == Ends::Centred ? width * 0.5f : 0.0f, delay);
    return element;
  };

  if (engine::SceneObject* header = place(lovePrefab, headerY, Ends::AtLeftEdge, delayTime)) header->setSiblingIndex(0);
  const core::SavedPrefs& prefs = core::SavedPrefs::of(w);
  int i = 1;
  for (const std::string& id : MusicContent::IdsOf(ListMode::Love, *MusicCenter::Instance(), prefs)) {
    // Row i lies i steps down and starts i delays late: row 1 at y -73 after 0.05 s, row 2 at y
    // -146 after 0.1 s.
    const float at = static_cast<float>(i);
    engine::SceneObject* rowObject = place(LittleItem::kTemplate, -rowStep * at, Ends::Centred, delayTime * at);
    if (rowObject) {
      rowObject->setSiblingIndex(i);
      // The looks come from the main list; without that list the row is placed but not bound to a
      // song.
      if (LittleItem* row = rowObject->getComponent<LittleItem>(); row && list) {
        row->InitInfo(MusicCenter::Instance()->FindItem(id), list->loveStyle, list->starStyle, list->lgChoose);
      }
    }
    ++i;
  }
  place(loveTipPrefab, -rowStep * static_cast<float>(i), Ends::AtLeftEdge, delayTime * static_cast<float>(i));
  engine::ui::RectTransform& content = engine::ui::rectOf(*favourites);
  // One step for the header, one for each row and one for the tip: three rows leave i at 4, giving
  // a height of 73 * 5 = 365.
  content.setSizeDelta({content.sizeDelta().x, rowStep * static_cast<float>(i + 1)});
}

void LevelChoose::OnBtnClick5() {
  DiVudAdedure& analytics = *DiVudAdedure::Instance();
  // Each analytics type has its own event names; a type other than these two sends nothing, and
  // the page opens all the same.
  if (analytics.DotT() == DotType::pormel) {
    analytics.DotEvent(EnumDotEvent::ue, EnumDotItem::view_show, EnumDotData::搜索);
  } else if (analytics.DotT() == DotType::shushu) {
    analytics.DotEvent(EnumDotEvent::home, EnumDotItem::action, EnumDotData::search_click);
  }
  if (engine::SceneObject* page = seachPage.get()) page->setActive(true);
}

void LevelChoose::OnOpen(const EventPayload&) {
  // The first call is only counted, so the reset to the first tab begins with the second.
  ++count;
  if (count < 2) return;
  ::MusicContent* list = MusicContent.get();
  UIList* cells = list ? list->musicList() : nullptr;
  if (!cells || cells->GetRendererElements().empty()) return;
  // The all-songs toggle on again, so the favourites tab can be chosen once more.
  for (size_t i = 0; i < toggles.size(); ++i) {
    // Set without notifying, because the listeners from onStart would otherwise run OnBtnClick as
    // well as the direct call below.
    if (engine::ui::Toggle* toggle = toggles[i].get()) toggle->setIsOnWithoutNotify(i == 0);
  }
  OnBtnClick(true, 0);
}
