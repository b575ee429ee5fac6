/*
 * Creation, a new key and a language change all end in GetValueToKey, which looks the key up and
 * writes the text to whichever labels are still alive.
 */
#include "core/SetTextStr.h"

#include "core/LanguageManager.h"
#include "engine/scene/SceneObject.h"

void SetTextStr::onCreate() {
  if (LanguageManager* language = LanguageManager::Instance()) language->Add({this, &SetTextStr::GetValueToKey});
  m_Content_3D = object().getComponent<engine::TextMesh>();
  if (!m_Content) m_Content = object().getComponent<engine::ui::Text>();
  GetValueToKey();
}

void SetTextStr::onDestroy() {
  if (LanguageManager* language = LanguageManager::Instance()) language->Remove({this, &SetTextStr::GetValueToKey});
}

void SetTextStr::SettingKey(std::string_view varKey) {
  Key = std::string(varKey);
  GetValueToKey();
}

void SetTextStr::GetValueToKey() {
  const LanguageManager* language = LanguageManager::Instance();
  // Without a language manager the labels keep the text they already have; nothing is cleared.
  if (!language) return;
  const std::string text = language->GetValueToKey(Key);
  if (engine::ui::Text* label = m_Content.get()) label->setText(text);
  if (engine::TextMesh* mesh = m_Content_3D.get()) mesh->setText(text);
}
