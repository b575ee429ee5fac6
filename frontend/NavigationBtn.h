#pragma once
// The hall's bottom tab bar (Music, Shop, Set): a tap plays the click, asks the page switcher
// for "<name>Page", restyles the tabs and, for Music and Shop, replaces the pending 0.2 s
// showroom switch, so quick taps leave the showroom in the state of the last one. Each selected
// tab has an idle animation: the Set icon turns, the Shop flashes blink, the Music icon shakes.
#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tween.h"

#include <glm/vec3.hpp>

#include <array>
#include <string_view>

namespace engine {
class ParticleSystem;
}
namespace engine::ui {
class Button;
class Image;
}  // namespace engine::ui

class NavigationBtn : public engine::Behaviour {
 public:
  enum class NavAnimState : int { Music = 0, Shop = 1, Set = 2 };

  static constexpr std::string_view MUSIC = "Music";
  static constexpr std::string_view SHOP = "Shop";
  static constexpr std::string_view SET = "Set";
  static constexpr std::string_view IMAGE = "/Image";
  static constexpr float kCarSwitchSeconds = 0.2f;

  // Set by the scene, in the order Music, Shop, Set.
  std::array<engine::Ref<engine::ui::Button>, 3> Btns;
  std::array<engine::Ref<engine::ParticleSystem>, 3> lizi;  // liziMusic, liziShop, liziSet

  // Looked up on the first frame.
  engine::Ref<engine::ui::Image> imgMusic, imgShop, imgSet;
  engine::Ref<engine::SceneObject> Music, Shop, Set;
  engine::Ref<engine::SceneObject> MusicCenterImg, ShopCenterImg, SetCenterImg;
  engine::Ref<engine::SceneObject> ShopCenterImgchildl, ShopCenterImgchildr;

  engine::Color NOOO{0, 0, 0, 0};
  engine::Color whi{1, 1, 1, 1};
  NavAnimState state = NavAnimState::Music;
  engine::Tween twMusic, twShop, twSet, twCar;
  int twCarValue = 0;
  float animTime = 1;
  float waitTime = 2;
  float dura = 0.6f;
  glm::vec3 strg{0, 0, 10};
  float vib = 10;
  float randomness = 180;
  bool fadeout = false;

  void OnClickBtn(std::string_view name);

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  // The selected tab's look; the other two are shrunk and whitened.
  void Select(NavAnimState selected);
  void SwitchCar(bool toShop);
  void Flash();
  void ShowFlashes(bool on);
};
