/*
 * Shows a balance as text on the labels of its object, writing it once at creation and again on
 * each refresh.
 */
#include "core/BalanceLabel.h"

#include "core/CoinStarManager.h"
#include "engine/scene/SceneObject.h"

#include <string>

namespace core {

void BalanceLabel::onCreate() {
  if (CoinStarManager* manager = CoinStarManager::Instance()) registerWith(*manager);
  m_Content_3D = object().getComponent<engine::TextMesh>();
  if (!m_Content) m_Content = object().getComponent<engine::ui::Text>();
  // Comes after both label references are taken, or the first text would reach no label found
  // here.
  Refresh();
}

void BalanceLabel::Refresh() {
  const CoinStarManager* manager = CoinStarManager::Instance();
  if (!manager) return;
  const std::string text = std::to_string(balance(*manager));
  if (engine::ui::Text* label = m_Content.get()) label->setText(text);
  if (engine::TextMesh* mesh = m_Content_3D.get()) mesh->setText(text);
}

}  // namespace core
