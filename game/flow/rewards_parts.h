// What the player's experience earns keeps between ticks (manager_rewards.cpp): the rank list, the
// rank the experience has reached, and the count-up of money and experience after a level, which
// the left panel shows and times. The manager holds one; it owns no object.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct REWARDS_PARTS {
  // One rank of the player file's rank list: the experience it starts at and its shown title.
  struct RANK_STEP {
    int xp = 0;
    std::wstring title;
  };

  // The rank list, lowest first; read by BuildPacks with the pack definitions.
  std::vector<RANK_STEP> rankSteps;
  // Kept by UpdateRank: the current rank's title and the experience the next rank starts at (0 at
  // the top rank).
  std::wstring rankTitle;
  int nextRankXP = 0;
  // The count-up: the left panel shows shownMoney and shownXP, counting the player's values up.
  std::uint8_t countUpRunning = 0;
  int shownMoney = 0;
  int shownXP = 0;
  // The experience earned when the count-up started, with its fraction (shownXP is truncated).
  double earnedXP = 0.0;
};
