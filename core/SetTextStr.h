#pragma once
// A label that shows the text of its key in the current language and shows it again whenever
// the language changes. At creation it registers its refresh with LanguageManager, takes the
// 3D text mesh of its object and, unless one was assigned, its UI text, then refreshes once.
// A key the table lacks shows as itself. When destroyed it unregisters, so the manager's list
// never grows with dead labels.
#include "engine/graphics/TextMesh.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Text.h"

#include <string>
#include <string_view>

class SetTextStr : public engine::Behaviour {
 public:
  std::string Key;                              // a row name of the "language" table
  engine::Ref<engine::ui::Text> m_Content;      // may be assigned when the scene is built
  engine::Ref<engine::TextMesh> m_Content_3D;

  [[nodiscard]] const std::string& GetKey() const { return Key; }
  // Sets the key and shows its text at once.
  void SettingKey(std::string_view varKey);
  // Writes the key's text into each of the two texts that exists.
  void GetValueToKey();

 protected:
  void onCreate() override;
  void onDestroy() override;
};
