#pragma once
// The top bar over the start page: the song's name (a marquee when it is wider than its
// window), the best score when there is one, and the way back to the hall.
#include "core/EventPayload.h"
#include "core/IAREvent.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

#include <glm/vec2.hpp>

#include <string>
#include <string_view>

namespace engine::ui {
class Button;
class RectTransform;
class Text;
}  // namespace engine::ui

class TopPar : public engine::Behaviour, public IAREvent {
 public:
  static constexpr float backwai = -33.8f;
  static constexpr float backnei = 20.2f;
  static constexpr float namenei = -36.0f;
  static constexpr float namewai = 36.0f;

  // The name as shown: a name of 7 or more characters ending in "(test)" loses that suffix.
  [[nodiscard]] static std::string ShownName(std::string_view name);

  engine::Ref<engine::ui::Text> highScore;
  engine::Ref<engine::ui::Text> musicName;
  engine::Ref<engine::ui::Button> back;
  engine::Ref<engine::ui::RectTransform> backRect;
  engine::Ref<engine::ui::RectTransform> rectMusicName;
  engine::Ref<engine::ui::RectTransform> viewRectMusic;
  float animSpeed = 2;
  bool isFirstSetPose = false;
  bool isAllowStartRectMusicAnim = false;
  glm::vec2 LeftPos{0};
  glm::vec2 RightPos{0};
  std::string highScoreText;
  bool showHigh = false;

  void OnOpen();
  void OnClose(const EventPayload& = {});
  void OnBack();

  void AddEvent() override;
  void RemoveEvent() override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
  void onUpdate() override;

 private:
  void ReturnToMidPos();
};
