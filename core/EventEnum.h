#pragma once
// The closed list of topics on the event bus (EventCenter). The numbers are fixed: a value
// nobody sends or hears any more keeps its number, and nothing is renumbered.
// The comment after each value gives its payload (see EventPayload).
#include <cstdint>

enum class EventEnum : std::int32_t {
  LoadHall = 0,              // none
  OpenUiPage = 1,            // string: the navigation button's name + "Page"
  ChangeScoreUI = 2,         // string: the run's total score in decimal
  ChangeAddScoreUI = 3,      // string: the points of this hit in decimal
  UseSkill = 4,              // none
  SkillCharged = 5,          // none
  SkillTip = 6,              // bool: show or hide the skill-ending warning
  HPUI = 7,                  // int: change of hit points
  PerfectTip = 8,            // bool: true on a combo hit, false when the combo breaks
  CoinGetInGame = 9,         // none
  OnStopSkillCompolete = 10, // none
  OnClearBoom = 11,          // float: the car's world z
  OnYincJM = 12,             // none
  OnYincMs = 13,             // none
  ZChange = 14,              // float: the car's world z, every frame
  DescAnim = 15,             // none
  OpenMusic = 16,            // none
  OpenShop = 17,             // none
  OpenSet = 18,              // none
  CloseMusic = 19,           // none
  CloseShop = 20,            // none
  CloseSet = 21,             // none
  CloseResult = 22,          // none
  OpenTop = 23,              // none
  OpenInit = 24,             // none
  OpenRemake = 25,           // none
  OpenGameUI = 26,           // none
  OpenRolePage = 27,         // none
  OpenLR = 28,               // none
  OpenVib = 29,              // none
  OpenPause = 30,            // none
  CloseTop = 31,             // none
  CloseInit = 32,            // none
  CloseRemake = 33,          // none
  CloseGameUI = 34,          // none
  CloseRolePage = 35,        // none
  CloseLR = 36,              // none
  CloseVib = 37,             // none
  ClosePause = 38,           // none
  ShopUseParAnim = 39,       // none
  HomeUsePar = 40,           // none
  FpsControl = 41,           // none
  OnBuildAnim = 42,          // none
  OnDragInput = 43,          // float: horizontal drag distance / screen width
  RoleLen = 44,              // float: the car's distance along the road
  BuildZChange = 45,         // float: the car's world z, every 2 seconds
  OpenWheel = 46,            // none
  CloseWheel = 47,           // none
  FpsCalculate = 48,         // float: the frames per second just measured
};

inline constexpr int kEventEnumCount = 49;
