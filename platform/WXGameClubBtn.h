#pragma once
// A club button of a mini-game platform. Channels that cannot make a real one hand out
// SimpleWXGameClubBtn, whose operations do nothing.
#include <string_view>

namespace Quenor {

class IWXGameClubBtn {
 public:
  virtual ~IWXGameClubBtn() = default;
  virtual void Hide() = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
};

class SimpleWXGameClubBtn final : public IWXGameClubBtn {
 public:
  void Hide() override {}
  void Show() override {}
  void Destroy() override {}
  void SetShareStyle(std::string_view /*title*/, std::string_view /*imageUrl*/, std::string_view /*imageUrlId*/) {}
};

}  // namespace Quenor
