// What the player's experience earns, in one place: the rank it reaches (its title and the bar of
// the left panel), the pack the rank rule opens, the experience trophies, and the count-up of money
// and experience after a level. Everything here works on the profile in memory; the rank list is
// read with the pack definitions when the packs are built (after every read of a profile).
#include "engine/math/float_to_int.h"
#include "engine/render/qc_sprite.h"
#include "engine/service/qc_log.h"
#include "game/board/mahjong_player.h"
#include "game/flow/mahjong_game_manager.h"
#include "game/flow/menu_objects.h"
#include "game/flow/pack_button.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr float kMoneyStepShare = 0.4f;  // a step as large as the target falls to this share of the rest
constexpr std::size_t kExperienceTrophyPacks = 5;  // trophies 4..8: the ranks of packs 2..6

// The share of the bar the experience fills: the part of the way from the current rank's start
// to the next rank's. Nothing left to reach (the top rank) fills it; a span of zero or less, or an
// experience that is not a number, leaves it empty.
double barShare(double xp, int current, int next, bool hasNext) {
  if (!hasNext) return 1.0;
  const double span = static_cast<double>(next) - current;
  if (!(span > 0.0)) return 0.0;
  const double share = (xp - current) / span;
  return share > 0.0 ? std::min(share, 1.0) : 0.0;
}

}  // namespace

bool MAHJONG_GAME_MANAGER::isRankReached(int rankXP) const {
  return player != nullptr && player->m_XP >= static_cast<double>(rankXP);
}

bool MAHJONG_GAME_MANAGER::isPackEarned(std::size_t k) const {
  if (player == nullptr || k < 1 || k >= packs.buttons.size() || k >= std::size_t{MAHJONG_PLAYER::kPacks}) return false;
  const int previous = static_cast<int>(k);  // the pack before, numbered from 1
  return isRankReached(packs.buttons[k]->xp) &&
         player->m_levels[MAHJONG_PLAYER::LevelIndex(previous, MAHJONG_PLAYER::kLevelsPerPack)] > 0;
}

bool MAHJONG_GAME_MANAGER::OpenEarnedPack() {
  for (std::size_t k = 1; k < packs.buttons.size(); ++k) {
    PACK_BUTTON* pack = packs.buttons[k];
    if (!pack->isLocked() || pack->buttonFlash != 0 || pack->lockFlash != 0 || !isPackEarned(k) ||
        player->m_packs[k] == 1) {
      continue;
    }
    const int number = static_cast<int>(k) + 1;
    pack->buttonFlash = 1;
    pack->lockFlash = 1;
    pack->lockSoundPlayed = 0;
    packs.packFlashTimer = 0.0f;
    packs.lockFlashTimer = 0.0f;
    player->m_packs[k] = 1;
    MakeLastPack(number);
    SavePlayer();
    QOR::fLog() << "pack " << number << " unlocked by its rank and the last level of pack " << number - 1;
    return true;
  }
  return false;
}

std::vector<int> MAHJONG_GAME_MANAGER::ExperienceTrophies() const {
  std::vector<int> earned;
  for (std::size_t k = 1; k < packs.buttons.size() && k <= kExperienceTrophyPacks; ++k) {
    if (isRankReached(packs.buttons[k]->xp)) earned.push_back(3 + static_cast<int>(k));
  }
  return earned;
}

void MAHJONG_GAME_MANAGER::AwardExperienceTrophies() {
  // Each check gives the first earned trophy the player does not hold, so one check for each gives
  // them all in pack order: the first shown at once, the others one after another.
  for (const int id : ExperienceTrophies()) {
    if (!HasTrophy(id)) CheckTrophies(kEventXPRaised);
  }
}

void MAHJONG_GAME_MANAGER::UpdateRank(int flash) {
  leftPanel.glowFlicker = 0;
  // A pack the experience opens comes first: its save may end a count-up, raising the experience
  // to what was earned, and the rank is judged on that.
  if (flash != 0) OpenEarnedPack();
  UpdatePackStars();

  // The rank list, lowest first: the current rank is the first one whose next rank is not reached.
  const std::vector<REWARDS_PARTS::RANK_STEP>& steps = rewards.rankSteps;
  std::size_t current = 0;
  bool hasNext = false;
  rewards.nextRankXP = 0;
  for (; current + 1 < steps.size(); ++current) {
    if (!isRankReached(steps[current + 1].xp)) {
      rewards.nextRankXP = steps[current + 1].xp;
      hasNext = true;
      break;
    }
  }

  if (leftPanel.experienceBar != nullptr) {
    const int imageWidth = std::max(leftPanel.experienceBar->fGetPageWidth(), 0);
    const double xp = player != nullptr ? player->m_XP : 0.0;
    const double share = steps.empty() ? 0.0 : barShare(xp, steps[current].xp, rewards.nextRankXP, hasNext);
    const int width = std::clamp(QOR::fTruncateToInt(share * imageWidth), 0, imageWidth);
    leftPanel.experienceBar->fSetSize(width, leftPanel.experienceBar->fGetPageHeight());
    leftPanel.experienceBar->fFitUV();
  }

  if (flash != 0) {
    leftPanel.rankFlash = 1;
    leftPanel.rankFlashTimer = 0.0f;
  }
  rewards.rankTitle = steps.empty() ? std::wstring() : steps[current].title;
}

void MAHJONG_GAME_MANAGER::StartCountUp(SCREEN_TYPE from, SCREEN_TYPE to) {
  if ((from != LEVEL_END_SCREEN && from != FINAL_SCREEN) || to == GAME_SCREEN || player == nullptr) return;
  if (player->m_money <= rewards.shownMoney && player->m_XP <= static_cast<double>(rewards.shownXP)) return;
  // The left panel counts the player's values up from what was shown to what was earned.
  rewards.countUpRunning = 1;
  leftPanel.countUpDelayClock = 0.0f;
  leftPanel.countUpStepClock = 0.0f;
  const int earnedMoney = player->m_money;
  rewards.earnedXP = player->m_XP;
  player->m_money = rewards.shownMoney;
  player->m_XP = rewards.shownXP;
  rewards.shownMoney = earnedMoney;
  rewards.shownXP = QOR::fTruncateToInt(rewards.earnedXP);
}

void MAHJONG_GAME_MANAGER::CountUpStep() {
  if (!leftPanel.countUpStepSet) {
    leftPanel.countUpStepValue = static_cast<float>(fx.countUpIncrement);
    leftPanel.countUpStepSet = true;
  }
  if (player != nullptr) {
    if (player->m_money < rewards.shownMoney) {
      const std::int64_t rest = static_cast<std::int64_t>(rewards.shownMoney) - player->m_money;
      if (leftPanel.countUpStepValue >= static_cast<float>(rewards.shownMoney)) {
        leftPanel.countUpStepValue = kMoneyStepShare * static_cast<float>(rest);
      }
      // At least 1 so the count always arrives; never past what was earned.
      const std::int64_t step = std::max<std::int64_t>(1, QOR::fTruncateToInt(leftPanel.countUpStepValue));
      player->m_money = step >= rest ? rewards.shownMoney : static_cast<int>(player->m_money + step);
      MENU_OBJECTS::PlaySound("money.ogg");
    }
    if (player->m_XP < static_cast<double>(rewards.shownXP)) MAHJONG_PLAYER::AddToCount(player->m_XP, 1.0);
  }
  // The rank with its flash and the pack it opens, then the trophy rule of raised experience.
  UpdateRank(1);
  CheckTrophies(kEventXPRaised);
  leftPanel.countUpStepClock = 0.0f;
  if (rewards.countUpRunning == 0) return;  // a save on the way completed it
  if (player == nullptr ||
      (player->m_money >= rewards.shownMoney && player->m_XP >= static_cast<double>(rewards.shownXP))) {
    CompleteCountUp();
  }
}

void MAHJONG_GAME_MANAGER::CompleteCountUp() {
  if (rewards.countUpRunning == 0) return;
  rewards.countUpRunning = 0;
  if (player == nullptr) return;
  // The targets are the shown values; the experience keeps the fraction it was earned with.
  player->m_money = rewards.shownMoney;
  player->m_XP = std::max(rewards.earnedXP, static_cast<double>(rewards.shownXP));
  // Whatever ended it, the rest of its steps are given now: the rank, the pack, every trophy.
  UpdateRank(1);
  AwardExperienceTrophies();
}
