#pragma once
// The song list page's tab bar: all, hard, hell (the main list's modes) and favourites (built
// here, row by row, sliding in), plus the search button. Reopening the page returns to the
// all-songs tab.
#include "core/IAREvent.h"
#include "core/EventPayload.h"
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <array>
#include <string>

namespace engine::ui {
class Button;
class Image;
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine::ui
class MusicContent;

class LevelChoose : public engine::Behaviour, public IAREvent {
 public:
  // Set by the scene; tabs in the order All, Hard, Hell, Favourites.
  std::array<engine::Ref<engine::ui::Toggle>, 4> toggles;
  engine::Ref<engine::ui::Button> btnSeach;
  engine::Ref<engine::SceneObject> seachPage;
  std::array<engine::Ref<engine::ui::Image>, 4> ToggImgs;
  engine::Ref<engine::ui::Image> oldImg;
  std::array<engine::Ref<engine::ui::Text>, 4> texts;
  engine::Color colorBlack{1, 1, 1, 0.5f};
  engine::Color colorWrite{1, 1, 1, 1};
  float animTime = 0.3f;
  float delayTime = 0.05f;
  engine::Ref<::MusicContent> MusicContent;
  engine::Ref<engine::ui::ScrollRect> scroll;  // the scroll view the lists share
  int count = 0;
  std::string lovePrefab;
  std::string loveTipPrefab;
  engine::Ref<engine::SceneObject> LoveComtent;
  // The favourites list's layout: the header's y and the step between rows.
  float headerY = -15;
  float rowStep = 73;

  void OnBtnClick(bool isOn, int index);
  void OnBtnClick5();
  void OnOpen(const EventPayload& payload = {});
  void AddEvent() override;
  void RemoveEvent() override;

 protected:
  void onCreate() override { AddEvent(); }
  void onDestroy() override { RemoveEvent(); }
  void onStart() override;
  void onEnable() override { OnOpen(); }

 private:
  void BuildFavourites();
  void SlideIn(engine::SceneObject& element, float startX, float endX, float delay);
  void Colour(int chosen);
};
