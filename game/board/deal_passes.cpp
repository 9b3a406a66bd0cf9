#include "game/board/deal_passes.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

DEAL_PASSES::DEAL_PASSES(const TILE_RELATIONS& relations, const std::vector<FREE_RULE::PLACED>& tiles,
                         std::vector<int> order, DEALER& dealer)
    : m_relations(relations),
      m_tiles(tiles),
      m_dealer(dealer),
      m_remaining(std::move(order)),
      m_on(tiles.size(), 0),
      m_free(tiles.size(), 0) {
  for (int t : m_remaining) m_on[static_cast<std::size_t>(t)] = 1;
  Refresh();
}

void DEAL_PASSES::TopLayersFirst(std::vector<int>& order, const std::vector<FREE_RULE::PLACED>& tiles) {
  std::stable_sort(order.begin(), order.end(), [&tiles](int a, int b) {
    return tiles[static_cast<std::size_t>(a)].layer > tiles[static_cast<std::size_t>(b)].layer;
  });
}

std::size_t DEAL_PASSES::LastSpecialPair(const std::vector<bool>& takenSpecial) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < takenSpecial.size(); ++i) {
    if (takenSpecial[i]) last = i / 2 + 1;
  }
  return last;
}

std::string DEAL_PASSES::MoveCountLine(int moves) { return " TOTAL = " + std::to_string(moves) + " MOVES !"; }

int DEAL_PASSES::SpecialTilesWanted(int specsTotal, int candidates) {
  if (candidates <= 0) return 0;
  const int wanted = specsTotal > 0 ? specsTotal : candidates;
  return wanted > candidates ? -1 : wanted;
}

std::string DEAL_PASSES::TooManySpecials(int specsTotal, int candidates) {
  return std::to_string(specsTotal) + " special tiles asked for, but only " + std::to_string(candidates) +
         " tiles may be special";
}

DEAL_PASSES::DEALT DEAL_PASSES::Deal(ORDER order, const std::vector<bool>& special,
                                     const std::vector<bool>& candidates, bool countSpecialFirst) {
  std::vector<int> moves;
  if (order == kSpecialFirst) moves = SpecialPhase(special);
  if (order == kEveryCandidateFirst) moves = SpecialPhase(candidates);
  int count = std::accumulate(moves.begin(), moves.end(), 0);
  const auto logCount = [this](int total) { m_dealer.Log(MoveCountLine(total)); };
  if (order == kSpecialFirst && countSpecialFirst) {
    m_dealt.counted = true;
    m_dealt.moveCount = count;
    logCount(count);
  }
  RestPhase();
  // The move count covers the passes that ended with their special tile paired: a special tile
  // taken off in any other pass, or in the rest phase, lies beyond it.
  std::vector<bool> takenSpecial;
  for (int t : m_taken) takenSpecial.push_back(static_cast<std::size_t>(t) < special.size() && special[t]);
  const std::size_t last = LastSpecialPair(takenSpecial);
  // A fixed order counts the pairs up to its last special pair.
  if (order != kSpecialFirst) {
    count = static_cast<int>(last);
    m_dealt.counted = true;
    m_dealt.moveCount = count;
    logCount(count);
  }
  if (last > static_cast<std::size_t>(count)) Degrade("special tiles taken off beyond the move count");
  return m_dealt;
}

void DEAL_PASSES::Degrade(const std::string& cause) {
  m_dealer.Log(cause);
  if (!m_dealt.degraded) m_dealt.cause = cause;
  m_dealt.degraded = true;
}

float DEAL_PASSES::Distance(int a, int b) const {
  const FREE_RULE::PLACED& first = m_tiles[static_cast<std::size_t>(a)];
  const FREE_RULE::PLACED& second = m_tiles[static_cast<std::size_t>(b)];
  const float dx = first.cell.x - second.cell.x;
  const float dy = first.cell.y - second.cell.y;
  const auto dz = static_cast<float>(first.layer - second.layer);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

void DEAL_PASSES::Refresh() {
  const auto isOn = [this](int t) { return m_on[static_cast<std::size_t>(t)] != 0; };
  for (int t : m_remaining) m_free[static_cast<std::size_t>(t)] = m_relations.isFree(static_cast<std::size_t>(t), isOn) ? 1 : 0;
}

void DEAL_PASSES::Take(int first, int second) {
  m_taken.push_back(first);
  m_taken.push_back(second);
  for (int t : {first, second}) {
    m_on[static_cast<std::size_t>(t)] = 0;
    m_remaining.erase(std::find(m_remaining.begin(), m_remaining.end(), t));
  }
  Refresh();
}

int DEAL_PASSES::PairPartner(int t, const char* failureLog, bool& noFree) {
  noFree = true;
  for (int other : m_remaining) {
    if (other == t || !isFree(static_cast<std::size_t>(other))) continue;
    noFree = false;
    const int result = m_dealer.TakeOneFace(other, t);
    if (result == 0) return other;
    m_dealer.Log(failureLog + std::to_string(result));
  }
  return -1;
}

std::vector<int> DEAL_PASSES::SpecialPhase(const std::vector<bool>& first) {
  const auto isFirst = [&first](int t) { return static_cast<std::size_t>(t) < first.size() && first[t]; };
  std::vector<int> moves;
  for (int pass = 0;; ++pass) {
    m_dealer.Log("do while specchip " + std::to_string(pass));
    if (pass >= kSpecialPasses) break;
    // A special tile free already, else the first one left.
    int special = -1;
    for (int t : m_remaining) {
      if (isFirst(t) && isFree(static_cast<std::size_t>(t))) {
        special = t;
        break;
      }
    }
    if (special < 0) {
      const auto at = std::find_if(m_remaining.begin(), m_remaining.end(), isFirst);
      if (at != m_remaining.end()) special = *at;
    }
    if (special < 0) break;

    int pairs = 0;
    int excluded = -1;
    // An attempt that takes nothing off changes nothing, so its result depends on the excluded
    // tile alone: once an exclusion repeats since the last pair, all later attempts repeat too.
    std::vector<int> tried;
    for (int attempt = 0; !isFree(static_cast<std::size_t>(special)) && attempt < kFreeAttempts; ++attempt) {
      if (std::find(tried.begin(), tried.end(), excluded) != tried.end()) break;
      tried.push_back(excluded);
      m_dealer.Log(" while specchip->bFreee!=true " + std::to_string(attempt));
      int nearest = -1;
      float nearestDistance = 0.0f;
      for (int t : m_remaining) {
        if (!isFree(static_cast<std::size_t>(t)) || t == excluded) continue;
        const float distance = Distance(t, special);
        if (nearest < 0 || distance < nearestDistance) {
          nearest = t;
          nearestDistance = distance;
        }
      }
      if (nearest < 0) {
        m_dealer.Log(" no moves left but there's still " + std::to_string(m_remaining.size()) + " tiles left");
      } else {
        bool noFree = false;
        const int partner = PairPartner(nearest, "closest assign  res == ", noFree);
        if (partner >= 0) {
          Take(partner, nearest);
          m_dealer.Log("remove closest");
          ++pairs;
          tried.clear();
        } else if (noFree) {
          m_dealer.Log("NO PAIR FOR CLOSEST LEFT");
        }
      }
      excluded = nearest;
    }

    const bool covered = !isFree(static_cast<std::size_t>(special));
    bool noFree = false;
    const int partner = PairPartner(special, "specchip assign  res == ", noFree);
    if (partner >= 0) {
      if (covered) Degrade("special tile paired while covered");
      Take(partner, special);
      ++pairs;
      moves.push_back(pairs);
    } else if (pairs == 0) {
      // Nothing was taken off: every later pass would be this one again.
      break;
    }
  }
  return moves;
}

void DEAL_PASSES::RestPhase() {
  m_dealer.Log("assign what left " + std::to_string(m_remaining.size()));
  Refresh();
  // From the first pass that cannot go on legally, every tile still left is not paired legally.
  const auto stuck = [this] {
    if (m_dealt.unpaired == 0) m_dealt.unpaired = static_cast<int>(m_remaining.size());
    // A single tile left over is only the odd tile of an odd board.
    if (m_remaining.size() > 1 && !m_dealt.degraded) {
      m_dealt.degraded = true;
      m_dealt.cause = std::to_string(m_remaining.size()) + " tiles left without a legal pair";
    }
  };
  for (int pass = 0; !m_remaining.empty() && pass < kRestPasses; ++pass) {
    m_dealer.Log(" do while tiles.empty() != true " + std::to_string(pass));
    int seen = 0;
    bool paired = false;
    for (std::size_t i = 0; i < m_remaining.size(); ++i) {
      const int tile = m_remaining[i];
      if (!isFree(static_cast<std::size_t>(tile))) continue;
      ++seen;
      for (std::size_t j = i; j < m_remaining.size(); ++j) {
        const int other = m_remaining[j];
        if (other == tile || !isFree(static_cast<std::size_t>(other))) continue;
        ++seen;
        const int result = m_dealer.TakeOneFace(tile, other);
        if (result == 0) {
          Take(tile, other);
          paired = true;
          break;
        }
        m_dealer.Log("specchip assign  res == " + std::to_string(result));
      }
    }
    if (seen < 2 && !m_remaining.empty()) {
      m_dealer.Log("unresolved tiles left!");
      // The next pass pairs them as they lie: the deal is no longer a legal solution.
      stuck();
      for (int t : m_remaining) m_free[static_cast<std::size_t>(t)] = 1;
    } else if (!paired && !m_remaining.empty()) {
      // Free tiles were there, but every pair of them was refused a face, and a refused pair
      // draws nothing: every later pass would be this one again.
      stuck();
      break;
    }
    // The odd tile: no partner, not taken.
    if (m_remaining.size() == 1) {
      stuck();
      break;
    }
  }
  if (!m_remaining.empty()) stuck();
}
