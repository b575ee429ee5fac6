/*
 * Each change of the results ends in InitList, which stores the ids and binds the list to their
 * count; the list then asks OnListRefresh for a row, which finds its song through the stored ids.
 * Typed text goes through OnStrChange, which chooses between the full song list and Matches.
 * Enabling the page switches the song list page off through UIMain and closing it switches that
 * page on again, so the two calls belong together.
 */
#include "frontend/SeachPage.h"

#include "content/MusicCenter.h"
#include "core/ui/UIList.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "frontend/HallCNManager.h"
#include "frontend/SearchText.h"
#include "frontend/UIMain.h"

namespace {

// Null while there is no hall manager or it holds no UIMain, so callers test the result.
UIMain* pages() {
  HallCNManager* hub = HallCNManager::Instance();
  return hub ? hub->uimain.get() : nullptr;
}

}  // namespace

std::vector<std::string> SeachPage::Matches(const MusicCenter& music, std::string_view text) {
  std::vector<std::string> found;
  for (const auto& [id, song] : music.itemList) {
    if (song && (search_text::contains(song->musicName, text) || search_text::contains(song->singerName, text))) {
      found.push_back(id);
    }
  }
  return found;
}

void SeachPage::onStart() {
  if (engine::ui::InputField* input = field.get()) {
    input->onValueChanged.addListener(*this, [this](const std::string& text) { OnStrChange(text); });
  }
  if (engine::ui::Button* close = btnClose.get()) close->onClick.addListener(*this, [this] { OnCloseThePage(); });
  if (engine::ui::Button* wipe = clear.get()) wipe->onClick.addListener(*this, [this] { OnClear(); });
}

void SeachPage::onEnable() {
  if (UIMain* switcher = pages()) switcher->SeachClose();
  // Set without notifying so that OnStrChange does not run; OnShowHot below fills the list once.
  if (engine::ui::InputField* input = field.get()) input->setTextWithoutNotify("");
  OnShowHot();
}

void SeachPage::OnShowHot() { InitList(MusicCenter::Instance()->SongIDs); }

void SeachPage::OnStrChange(const std::string& text) {
  if (text.empty()) {
    OnShowHot();
    return;
  }
  InitList(Matches(*MusicCenter::Instance(), text));
}

void SeachPage::InitList(std::vector<std::string> list) {
  // Replaced before the bind, because both the row count and the row callback read ids.
  ids = std::move(list);
  engine::log::info("hall", "search shows {} songs", ids.size());
  UIList* results = UiList();
  if (!results) return;
  results->BindItemsRenderHandle<LittleItem>([this](int index, LittleItem& row) { OnListRefresh(index, row); },
                                             std::string(LittleItem::kTemplate), static_cast<int>(ids.size()));
  results->JumpToIndex(0);
}

void SeachPage::OnListRefresh(int index, LittleItem& row) {
  if (index < 0 || static_cast<size_t>(index) >= ids.size()) return;
  row.InitInfo(MusicCenter::Instance()->FindItem(ids[static_cast<size_t>(index)]), loveStyle, starStyle, lgChoose);
}

void SeachPage::OnClear() {
  engine::ui::InputField* input = field.get();
  // An empty field already shows the full list, so returning here keeps the scroll position that
  // InitList would reset.
  if (!input || input->text().empty()) return;
  OnShowHot();
  input->setTextWithoutNotify("");
}

void SeachPage::OnCloseThePage() {
  if (UIMain* switcher = pages()) switcher->SeachOpen();
  object().setActive(false);
}
