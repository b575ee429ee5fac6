#pragma once
// What SetCoinNum and SetStarNum share: a label that shows a balance as a decimal number on
// its UI text or its 3D text mesh, whichever exists. At creation it registers Refresh with
// CoinStarManager, takes the text mesh of its object and the UI text of its object unless one
// was assigned, and refreshes once.
#include "engine/graphics/TextMesh.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

class CoinStarManager;

namespace core {

class BalanceLabel : public engine::Behaviour {
 public:
  void Refresh();

  engine::Ref<engine::ui::Text> m_Content;  // may be assigned when the scene is built
  engine::Ref<engine::TextMesh> m_Content_3D;

 protected:
  void onCreate() override;
  virtual void registerWith(CoinStarManager& manager) = 0;
  [[nodiscard]] virtual int balance(const CoinStarManager& manager) const = 0;
};

}  // namespace core
