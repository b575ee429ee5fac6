/*
 * Runs the award panel from dealing the cards to paying the coins. Open starts InitUI, which
 * creates, shuffles and wires the cards before OpenAnim fades the panel in and lets clicks
 * through. Each accepted click goes through OnBtnAwardItem, which may put the best card in place
 * of the picked one, and then AfterPick, which ends the round once kPicks are used. Counters in
 * SavedPrefs carry the history between openings that SteerToBest relies on.
 */
#include "frontend/AwardPanel.h"

#include "core/AllTables.h"
#include "core/CoinStarManager.h"
#include "core/PlayerCenter.h"
#include "core/SavedPrefs.h"
#include "core/SetTextStr.h"
#include "core/TableException.h"
#include "core/tables/TableGameRows.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"
#include "frontend/AwardItem.h"
#include "gameplay/RandomSource.h"
#include "platform/DiVudAdedure.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

namespace {

using Corvane::Excel2Json::Export::AllTables;
using Corvane::Excel2Json::Export::TableException;

constexpr const char* kLog = "award";

// Coins of the coin card `id`; 0 (and a log line) when the table lacks the row.
int coinsOfCard(int id) {
  const AllTables* tables = AllTables::Current();
  // A table that is not loaded ends in the same warning and 0 coins as a row that is not found.
  if (tables && tables->AwardConfig) {
    try {
      return tables->FindTableAwardConfigById(id).CoinNum;
    } catch (const TableException&) {
    }
  }
  engine::log::warn(kLog, "the award table has no row {}; the card gives no coins", id);
  return 0;
}

const char* pickTip(int picks) {
  switch (picks) {
    case 1: return "OpenTwo";
    case 2: return "OpenOne";
    default: return "";
  }
}

}  // namespace

engine::ui::RectTransform& AwardPanel::M_RT() { return engine::ui::rectOf(object()); }

engine::ui::CanvasGroup& AwardPanel::MCanvasGroup() { return object().getOrAddComponent<engine::ui::CanvasGroup>(); }

// True only once the fade-in has ended, and false again as soon as the confirm starts the
// fade-out.
bool AwardPanel::Showing() { return MCanvasGroup().blocksRaycasts; }

void AwardPanel::onCreate() {
  historyAwardNum = core::SavedPrefs::of(world()).getEncInt(HISTNUM, 0);
  if (StrTip) StrTip->SettingKey("OpenInit");
  engine::ui::CanvasGroup& group = MCanvasGroup();
  // The panel is hidden by alpha and raycasts while its object stays active.
  group.alpha = 0;
  group.blocksRaycasts = false;
  if (TipAndBtn) TipAndBtn->setInteractable(false);
}

void AwardPanel::onDestroy() {
  // The coins are the player's even when the screen is left mid count-up.
  if (tw.isActive()) tw.kill(true);
}

void AwardPanel::Open() {
  if (filled_ || !awardParent) return;
  // Set before the routine starts, as it runs over several frames and a second Open() in between
  // would deal a second set.
  filled_ = true;
  startRoutine(InitUI());
}

engine::Routine AwardPanel::InitUI() {
  // Read before any pick, since AfterPick overwrites the saved flag with this round's result.
  lastnoget = core::SavedPrefs::of(world()).getInt(kLastNoGetBest, 0) != 0;
  if (awardIcon) awardIcon->setColor(icon);
  std::string bestName;
  if (awardName) {
    awardName->SettingKey("");
    if (awardName->m_Content) bestName = awardName->m_Content->text();
  }
  for (int id = 0; id < awardCount; ++id) {
    engine::SceneObject* card = world().instantiate(kCardTemplate, awardParent.get());
    AwardItem* item = card ? card->getComponent<AwardItem>() : nullptr;
    if (!item) {
      engine::log::error(kLog, "the card template {} has no card; the panel stays closed", kCardTemplate);
      co_return;
    }
    // Card 0 is the best reward and needs no table row; the other ids are looked up as coin cards.
    if (id == 0) {
      item->Init(bestName, icon, *this, 1);
      awardbest = item;
    } else {
      const int coins = coinsOfCard(id);
      item->Init(fmt::format("x{}", coins), coinIcon, *this, coins);
    }
    awarditems.emplace_back(item);
  }
  SeededRandom random = SeededRandom::For(world(), "award");
  // The shuffle changes only the sibling order on screen. awarditems keeps the order of creation.
  for (const auto& item : awarditems) item->object().setSiblingIndex(random.Range(0, awardCount));
  for (const auto& item : awarditems) {
    co_await engine::wait::nextFrame();
    // One card is wired per frame, so a card may have been destroyed during the wait.
    if (!item) continue;
    auto& button = item->object().getOrAddComponent<engine::ui::Button>();
    button.onClick.removeAllListeners();
    button.onClick.addListener(*this, [this, card = item] {
      if (card) OnBtnAwardItem(*card);
    });
  }
  OpenAnim();
}

void AwardPanel::OpenAnim() {
  engine::ui::CanvasGroup& group = MCanvasGroup();
  const engine::Ref<AwardPanel> self(this);
  engine::tween::fade(group, 1, kFadeTime).whenCompleted([self] {
    if (self) self->MCanvasGroup().blocksRaycasts = true;
  });
  // Counted at opening, not at confirm, so during the first opening the count is already 1, which
  // SteerToBest expects.
  historyAwardNum += 1;
  core::SavedPrefs::of(world()).setEncInt(HISTNUM, historyAwardNum);
}

// Tells whether this pick must turn the best card whatever was clicked. That holds for the first
// pick of the first opening, for the last pick of the second opening if the best is still hidden,
// and for such a last pick in a later opening when the previous round ended without it.
// userAwardCount still excludes the current pick here, hence kPicks - 1.
bool AwardPanel::SteerToBest(const AwardItem& picked) const {
  const int h = historyAwardNum;
  const int c = userAwardCount;
  const bool lastPickWithoutBest = c == kPicks - 1 && !isAlreadyGetAward && &picked != awardbest.get();
  return (h == 1 && c == 0) || (h == 2 && lastPickWithoutBest) || (lastPickWithoutBest && lastnoget);
}

void AwardPanel::OnBtnAwardItem(AwardItem& ai) {
  if (userAwardCount >= kPicks || ai.Already()) return;
  if (awardbest && !awardbest->Already() && SteerToBest(ai)) {
    // The best card's place is saved first because the next line changes it. With the best at 2
    // and the picked card at 5, the best ends at 5 and the other at 2. The picked card stays face
    // down, adds no coins and can still be chosen later.
    const int bestPlace = awardbest->Index();
    awardbest->object().setSiblingIndex(ai.Index());
    ai.object().setSiblingIndex(bestPlace);
    awardbest->GetAwardAnim();
  } else {
    ai.GetAwardAnim();
    if (ai.Type() == AwardType::coin) CoinAddNum += ai.CoinNum();
  }
  userAwardCount += 1;
  AfterPick();
}

void AwardPanel::AfterPick() {
  if (StrTip) StrTip->SettingKey(pickTip(userAwardCount));
  if (userAwardCount < kPicks) {
    // Shows the picks left over the total; with three picks in all, the first one leaves 2/3.
    if (BtnStr) BtnStr->setText(std::to_string(kPicks - userAwardCount) + "/" + std::to_string(kPicks));
    return;
  }
  if (BtnStr) {
    auto& label = BtnStr->object().getOrAddComponent<SetTextStr>();
    label.m_Content = BtnStr;
    label.SettingKey("Game_Set_Confirm");
  }
  if (TipAndBtn) {
    TipAndBtn->onClick.removeAllListeners();
    TipAndBtn->onClick.addListener(*this, [this] { OnBtnConfirm(); });
    // The button was disabled in onCreate, so the panel cannot be confirmed before the last pick.
    TipAndBtn->setInteractable(true);
  }
  core::SavedPrefs& prefs = core::SavedPrefs::of(world());
  if (!isAlreadyGetAward) {
    // Without the best reward nothing is paid yet: the coins wait for OnBtnConfirm, and the flag
    // steers the last pick of the next round.
    prefs.setInt(kLastNoGetBest, 1);
    return;
  }
  CoinAnim();
  const engine::Ref<AwardPanel> self(this);
  // awardAction runs when this tween ends, kFadeTime after the last pick, and only if the panel
  // still exists.
  engine::tween::scale(transform(), 1.0f, kFadeTime).whenCompleted([self] {
    if (self && self->awardAction) self->awardAction();
  });
  prefs.setInt(kLastNoGetBest, 0);
}

void AwardPanel::OnBtnConfirm() {
  engine::ui::CanvasGroup& group = MCanvasGroup();
  // Raycasts go off before the fade so that no further click lands while the panel disappears.
  group.blocksRaycasts = false;
  engine::tween::fade(group, 0, kFadeTime);
  CoinAnim();
}

void AwardPanel::CoinAnim() {
  // Paid once: the best reward's pick pays at once, so its confirm only closes the panel.
  if (coinsPaid_) return;
  coinsPaid_ = true;
  CoinStarManager* wallet = CoinStarManager::Instance();
  if (!wallet) return;
  // With 100 coins held and 30 won, the label counts from 100 to 130. If 5 more arrive meanwhile,
  // the wallet ends at 135.
  const int from = wallet->CoinNum();
  const int won = CoinAddNum;
  const bool lost = PlayerCenter::Instance() && PlayerCenter::Instance()->gameResult == Vantor::EnumDotData::lose;
  // The balance on show counts up; the wallet is credited (and saved) once, when it ends, with
  // what it holds then, so a credit made meanwhile is kept.
  auto shown = std::make_shared<float>(static_cast<float>(from));
  // The tween has no target, so destroying the panel does not end it by itself; onDestroy does
  // that through tw. The shared float lives as long as the callbacks that use it.
  tw = world()
           .tweens()
           .to<float>({}, [shown] { return *shown; }, [shown](const float& v) { *shown = v; },
                      static_cast<float>(from + won), kCountUpTime)
           .whenUpdated([shown, label = coinCount] {
             if (label) label->setText(std::to_string(static_cast<int>(std::lround(*shown))));
           })
           .whenCompleted([won, lost] {
             // The wallet is looked up again because the one seen at the start may be gone when
             // the count ends.
             if (CoinStarManager* w = CoinStarManager::Instance()) w->CoinNum(w->CoinNum() + won);
             Vantor::DiVudAdedure* dots = Vantor::DiVudAdedure::Instance();
             if (dots && dots->DotT() == Vantor::DotType::pormel) {
               dots->DoEventMultiple("obtain", {"name", "金币", "num", won, "scence", lost ? "失败" : "胜利"});
             }
           });
}
