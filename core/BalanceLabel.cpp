#include "core/BalanceLabel.h"

#include "engine/scene/SceneObject.h"

#include <string>

namespace core {

void BalanceLabel::takeLabels() {
  m_Content_3D = object().getComponent<engine::TextMesh>();
  if (!m_Content) m_Content = object().getComponent<engine::ui::Text>();
}

void BalanceLabel::show(int balance) {
  const std::string text = std::to_string(balance);
  if (engine::ui::Text* label = m_Content.get()) label->setText(text);
  if (engine::TextMesh* mesh = m_Content_3D.get()) mesh->setText(text);
}

}  // namespace core
