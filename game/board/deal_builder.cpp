// The solvable deal. The builder plays the board backwards, repeatedly taking two chips that are
// free on a working copy of the board, giving them a matching face and taking them off. The order
// it takes pairs off in is a complete solution. Its passes (deal_passes.h, which the data builder
// runs too) are greedy and never go back: only when every one of them leaves tiles unpaired does
// it search for a complete order (deal_search.h) and, when there is one, deal the board in that
// order.
//
// Chips in flight keep their faces and take no part; fixed faces take part with the face they
// have (a partner takes it, and two fixed chips pair only when they match), so that the solution
// covers them too. The order it takes chips off in becomes the chip list, and so the drawing order
// within each layer: its free rule takes every chip still on the working board as drawn after the
// one it frees, as it will be once the deal's order is the board's.
//
// Which chips are paired never depends on a face drawn: two chips without fixed faces always take
// one, so only the fixed faces, the layout, the choice of special tiles and (in a mixed re-deal)
// the order drawn decide it. The two fixed orders (every special candidate freed first, or none)
// draw nothing that decides a pair: their pairs follow from the layout and the fixed faces alone;
// so does the search's order, which does not look at the special tiles either.
//
// The order of every step and every random draw is the order the move count and the shipped
// levels were made with; do not reorder. Only a degraded deal's further runs draw more: the order
// a re-deal takes the tiles in, the special tiles of a fixed-order deal.
#include "engine/platform/qc_random.h"
#include "engine/service/qc_log.h"
#include "game/board/deal_passes.h"
#include "game/board/deal_search.h"
#include "game/board/mahjong_board.h"
#include "game/board/mahjong_chip.h"
#include "game/board/tile_faces.h"
#include "game/board/tile_relations.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

using MAHJONG_FACES::kFaceCount;

struct MAHJONG_BOARD::DEAL_RUN {
  CHIP_LIST remaining;     // not taken off yet
  CHIP_LIST taken;         // in the order taken off, chips in flight first
  std::size_t kept = 0;    // chips in flight at the front of the taken list
  bool variable = false;   // the special tiles were drawn: another run may take other pairs
  bool mixed = false;      // the tiles are taken in an order drawn at random
  // Which tiles a first deal frees before the rest: the special tiles drawn, every special
  // candidate (only those drawn stay special), or none.
  DEAL_PASSES::ORDER order = DEAL_PASSES::kSpecialFirst;
  bool degraded = false;   // a pair was forced, or a special tile missed its passes
  int unpaired = 0;        // tiles not paired legally: forced while blocked, or left over
};

// What a deal changes on the chips, to deal again from the same start.
struct MAHJONG_BOARD::DEAL_SNAPSHOT {
  struct STATE {
    std::int32_t type;
    bool special;
    bool free;
    QOR::QC_SPRITE* sprite;
  };
  explicit DEAL_SNAPSHOT(const CHIP_LIST& chips) {
    states.reserve(chips.size());
    for (const MAHJONG_CHIP* chip : chips)
      states.push_back({chip->m_type, chip->m_isSpecial, chip->bFreee, chip->m_sprite});
  }
  void Restore(const CHIP_LIST& chips) const {
    for (std::size_t i = 0; i < chips.size() && i < states.size(); ++i) {
      chips[i]->m_type = states[i].type;
      chips[i]->m_isSpecial = states[i].special;
      chips[i]->bFreee = states[i].free;
      chips[i]->m_sprite = states[i].sprite;
    }
  }
  std::vector<STATE> states;
};

namespace {

void TakeOut(MAHJONG_BOARD::CHIP_LIST& list, const MAHJONG_CHIP* chip) {
  const auto at = std::find(list.begin(), list.end(), chip);
  if (at != list.end()) list.erase(at);
}

}  // namespace

void MAHJONG_BOARD::AlternBuildPath(bool reshuffle) {
  if (std::none_of(std::begin(m_suits), std::end(m_suits), [](std::uint8_t on) { return on != 0; })) {
    QOR::fLog() << "no suit enabled: every suit is dealt";
  }
  const DEAL_SNAPSHOT start(m_chips);
  m_dealSearch = kNotSearched;
  DEAL_PASSES::ORDER order = DEAL_PASSES::kSpecialFirst;
  for (int runNumber = 1;; ++runNumber) {
    DEAL_RUN run;
    // A re-deal keeps its special tiles, so its pairs follow from the board's order alone: dealt
    // again, it takes the tiles in an order drawn at random instead of the top layers first.
    run.mixed = reshuffle && runNumber > 1;
    run.order = order;
    if (!BuildPathOnce(reshuffle, run)) {
      m_dealOrder.clear();
      m_dealRuns = runNumber;
      m_dealDegraded = false;
      m_dealUnpaired = 0;
      return;
    }
    if (run.degraded && order == DEAL_PASSES::kSpecialFirst) {
      // A first deal takes other pairs only with another choice of special tiles; without a choice
      // every run would degrade the same way. A re-deal takes other pairs in its mixed order.
      if ((run.variable || reshuffle) && runNumber < kDealRuns) {
        QOR::fLog() << "degraded deal, dealing again (run " << runNumber + 1 << " of " << kDealRuns << ")";
        start.Restore(m_chips);
        continue;
      }
      // A first deal then takes the fixed orders of the level check (FixedOrderDeal), in its
      // order, which pair every tile of a level that passed it.
      if (!reshuffle) {
        order = DEAL_PASSES::kEveryCandidateFirst;
        QOR::fLog() << "degraded deal, dealing again in a fixed order";
        start.Restore(m_chips);
        continue;
      }
    }
    if (run.degraded && order == DEAL_PASSES::kEveryCandidateFirst) {
      order = DEAL_PASSES::kPlain;
      QOR::fLog() << "degraded deal, dealing again without freeing the special tiles first";
      start.Restore(m_chips);
      continue;
    }
    // Every greedy order degraded: the search may find an order that pairs every tile legally.
    if (run.degraded) SearchRun(reshuffle, start, run);
    TakeRun(run, runNumber);
    return;
  }
}

int MAHJONG_BOARD::FixedOrderDeal() {
  const DEAL_SNAPSHOT start(m_chips);
  m_dealSearch = kNotSearched;
  DEAL_RUN run;
  run.order = DEAL_PASSES::kPlain;
  if (!BuildPathOnce(false, run)) {
    m_dealOrder.clear();
    m_dealRuns = 1;
    m_dealDegraded = false;
    m_dealUnpaired = 0;
    return -1;
  }
  // Without a special phase only the rest phase degrades, and only by leaving tiles unpaired.
  if (run.unpaired > 0) SearchRun(false, start, run);
  TakeRun(run, 1);
  return m_dealUnpaired;
}

bool MAHJONG_BOARD::SearchRun(bool reshuffle, const DEAL_SNAPSHOT& start, DEAL_RUN& run) {
  CHIP_LIST standing;
  for (MAHJONG_CHIP* chip : m_chips)
    if (!chip->m_removing) standing.push_back(chip);
  if (standing.size() > static_cast<std::size_t>(kMaxDealTiles)) return false;
  DEAL_SEARCH search(*this, standing);
  m_dealSearch = search.Run(kSearchPositions);
  QOR::fLog() << "the deal's search visited " << search.GetPositions() << " positions: "
              << (m_dealSearch == kSearchFound  ? "an order pairs every tile"
                  : m_dealSearch == kSearchNone ? "no order pairs every tile"
                                                : "undecided");
  if (m_dealSearch != kSearchFound) return false;
  // Dealt from the same start as every run, the pairs taken in the order found. The run's own
  // faces are kept for a pair the builder refuses: the search pairs by the builder's rule, so it
  // never should, but a refused pair is no pair, and the run then stands as it was.
  const DEAL_SNAPSHOT dealt(m_chips);
  start.Restore(m_chips);
  DEAL_RUN found;
  found.order = DEAL_PASSES::kPlain;
  if (!StartRun(reshuffle, found)) {
    dealt.Restore(m_chips);
    return false;
  }
  const CHIP_LIST& order = search.GetOrder();
  for (std::size_t k = 0; k + 1 < order.size(); k += 2) {
    if (AssignTileTypes(order[k], order[k + 1]) != 0) {
      QOR::fLog() << "the search's order pairs two tiles that cannot take one face: the deal stays as it was";
      dealt.Restore(m_chips);
      m_dealSearch = kSearchNone;
      return false;
    }
    found.taken.push_back(order[k]);
    found.taken.push_back(order[k + 1]);
    TakeOut(found.remaining, order[k]);
    TakeOut(found.remaining, order[k + 1]);
  }
  if (!reshuffle) {
    m_dealMoveCount = static_cast<std::int32_t>(LastSpecialPair(found));
    QOR::fLog() << DEAL_PASSES::MoveCountLine(m_dealMoveCount);
  }
  run = std::move(found);
  return true;
}

void MAHJONG_BOARD::TakeRun(DEAL_RUN& run, int runNumber) {
  m_dealRuns = runNumber;
  m_dealDegraded = run.degraded;
  m_dealUnpaired = run.unpaired;
  if (run.unpaired > 0) QOR::fLog() << "the deal cannot pair " << run.unpaired << " of the tiles";
  // Chips the deal could not pair leave the board (the board owns them, so it deletes them),
  // except those of a fixed face, which stay with it as the level gave them.
  m_dealOrder = run.taken;
  m_chips = run.taken;
  CHIP_LIST dropped;
  for (MAHJONG_CHIP* chip : run.remaining) (chip->m_fixed ? m_chips : dropped).push_back(chip);
  SortChips(1, false);
  for (MAHJONG_CHIP* chip : dropped) {
    QOR::fLog() << "a chip without a pair leaves the board";
    DeleteChip(chip);
  }
  QOR::fLog() << "altern build path end ////////////// ";
}

bool MAHJONG_BOARD::StartRun(bool reshuffle, DEAL_RUN& run) {
  QOR::fLog() << "altern build path start ///////////////////";
  if (!reshuffle) {
    if (!fScatterSpecials()) {
      QOR::fLog() << " fScatterSpecials()==false ";
      return false;
    }
    run.variable = m_scatterDrawn;
  }
  std::fill(std::begin(m_faceUse), std::end(m_faceUse), 0);
  run.remaining = m_chips;
  // Chips in flight keep their faces (a flower or season may turn into another of its group) and
  // leave the simulation: they block nothing from here on.
  for (std::size_t i = 0; i < run.remaining.size();) {
    MAHJONG_CHIP* chip = run.remaining[i];
    if (!chip->m_removing) {
      ++i;
      continue;
    }
    if (chip->isFlower()) {
      chip->m_type = Draw(MAHJONG_FACES::kFirstFlower, MAHJONG_FACES::kLastFlower);
    } else if (chip->isSeason()) {
      chip->m_type = Draw(MAHJONG_FACES::kFirstSeason, MAHJONG_FACES::kLastSeason);
    }
    run.taken.push_back(chip);
    run.remaining.erase(run.remaining.begin() + static_cast<std::ptrdiff_t>(i));
  }
  run.kept = run.taken.size();
  return true;
}

std::size_t MAHJONG_BOARD::LastSpecialPair(const DEAL_RUN& run) {
  std::vector<bool> special;
  for (std::size_t i = run.kept; i < run.taken.size(); ++i) special.push_back(run.taken[i]->m_isSpecial);
  return DEAL_PASSES::LastSpecialPair(special);
}

namespace {

// The passes' dealer on the board's chips: faces by MAHJONG_BOARD::AssignTileTypes, lines to the log.
class CHIP_DEALER final : public DEAL_PASSES::DEALER {
 public:
  CHIP_DEALER(MAHJONG_BOARD& board, const MAHJONG_BOARD::CHIP_LIST& chips) : m_board(board), m_chips(chips) {}
  int TakeOneFace(int first, int second) override {
    return m_board.AssignTileTypes(m_chips[static_cast<std::size_t>(first)], m_chips[static_cast<std::size_t>(second)]);
  }
  void Log(const std::string& line) override { QOR::fLog() << line; }

 private:
  MAHJONG_BOARD& m_board;
  const MAHJONG_BOARD::CHIP_LIST& m_chips;
};

}  // namespace

bool MAHJONG_BOARD::BuildPathOnce(bool reshuffle, DEAL_RUN& run) {
  if (!StartRun(reshuffle, run)) return false;
  if (run.mixed) {
    for (std::size_t i = run.remaining.size(); i > 1; --i) {
      std::swap(run.remaining[i - 1], run.remaining[static_cast<std::size_t>(Draw(0, static_cast<int>(i) - 1))]);
    }
  }
  // The passes on the chips left, in the order drawn, or top layers first.
  const CHIP_LIST chips = run.remaining;
  const std::vector<FREE_RULE::PLACED> placed = PlacedOf(chips);
  std::vector<bool> special;
  std::vector<bool> candidates;
  for (const MAHJONG_CHIP* chip : chips) {
    special.push_back(chip->m_isSpecial);
    candidates.push_back(std::find(m_specialPositions.begin(), m_specialPositions.end(), chip) !=
                         m_specialPositions.end());
  }
  CHIP_DEALER dealer(*this, chips);
  const TILE_RELATIONS relations(m_rule, placed);
  std::vector<int> order(chips.size());
  std::iota(order.begin(), order.end(), 0);
  if (!run.mixed) DEAL_PASSES::TopLayersFirst(order, placed);
  DEAL_PASSES passes(relations, placed, std::move(order), dealer);
  const DEAL_PASSES::DEALT dealt = passes.Deal(run.order, special, candidates, !reshuffle);
  if (dealt.counted) m_dealMoveCount = dealt.moveCount;
  run.degraded = dealt.degraded;
  run.unpaired = dealt.unpaired;
  for (int t : passes.GetTaken()) run.taken.push_back(chips[static_cast<std::size_t>(t)]);
  run.remaining.clear();
  for (int t : passes.GetRemaining()) run.remaining.push_back(chips[static_cast<std::size_t>(t)]);
  for (std::size_t t = 0; t < chips.size(); ++t) chips[t]->bFreee = passes.isFree(t);
  return true;
}

bool MAHJONG_BOARD::FacePassesSuits(int face) const {
  const bool any = std::any_of(std::begin(m_suits), std::end(m_suits), [](std::uint8_t on) { return on != 0; });
  if (!any) return true;
  const MAHJONG_FACES::SUIT suit = MAHJONG_FACES::SuitOfFace(face);
  return suit != MAHJONG_FACES::kSuitCount && m_suits[suit] != 0;
}

int MAHJONG_BOARD::DrawFace() {
  for (;;) {
    const int face = Draw(0, kFaceCount - 1);
    if (!FacePassesSuits(face)) continue;
    if (m_faceUse[face] < kPairsPerFace) return face;
    QOR::fLog() << "OUT OF TILES TYPE " << face;
    for (int other = 0; other < kFaceCount; ++other) {
      if (m_faceUse[other] <= kPairsPerFace - 1 && FacePassesSuits(other)) {
        QOR::fLog() << "FOUND TYPE " << other;
        return other;
      }
    }
    std::fill(std::begin(m_faceUse), std::end(m_faceUse), 0);
    QOR::fLog() << "memset!!!!!!!!";
  }
}

int MAHJONG_BOARD::AssignTileTypes(MAHJONG_CHIP* first, MAHJONG_CHIP* second) {
  if (first == nullptr || second == nullptr) return -1;
  if (!MayTakeOneFace(*first, *second)) return -1;
  int face = 0;
  if (!first->m_fixed && !second->m_fixed) {
    face = DrawFace();
    ++m_faceUse[face];
  } else {
    face = first->m_fixed ? first->m_type : second->m_type;
  }
  // A flower or season pair shows two different faces of its group.
  int firstFace = face;
  if (MAHJONG_FACES::isFlower(face)) {
    do {
      firstFace = Draw(MAHJONG_FACES::kFirstFlower, MAHJONG_FACES::kLastFlower);
    } while (firstFace == face);
  } else if (MAHJONG_FACES::isSeason(face)) {
    do {
      firstFace = Draw(MAHJONG_FACES::kFirstSeason, MAHJONG_FACES::kLastSeason);
    } while (firstFace == face);
  }
  first->m_sprite = m_faceSprite;
  second->m_sprite = m_faceSprite;
  first->m_type = firstFace;
  second->m_type = face;
  QOR::fLog() << "done assign ";
  return 0;
}

bool MAHJONG_BOARD::MayTakeOneFace(const MAHJONG_CHIP& first, const MAHJONG_CHIP& second) {
  if (!first.m_fixed && !second.m_fixed) return true;
  // The pair shows the fixed face (either's when both are fixed): each fixed face must match it,
  // which a type that names no face never does, not even itself.
  const int a = first.m_fixed ? first.m_type : second.m_type;
  const int b = second.m_fixed ? second.m_type : first.m_type;
  return MAHJONG_FACES::isMatch(a, b);
}

bool MAHJONG_BOARD::fScatterSpecials() {
  CHIP_LIST candidates;
  for (MAHJONG_CHIP* chip : m_chips) {
    if (chip->m_isSpecial) candidates.push_back(chip);
  }
  m_scatterDrawn = false;
  if (candidates.empty()) return true;
  m_specialPositions = candidates;
  const int count = static_cast<int>(candidates.size());
  const int wanted = DEAL_PASSES::SpecialTilesWanted(m_specsTotal, count);
  m_scatterDrawn = wanted > 0 && wanted < count;
  if (wanted < 0) {
    QOR::fLog() << DEAL_PASSES::TooManySpecials(m_specsTotal, count);
    return false;
  }
  for (int i = 0; i < wanted; ++i) {
    const int pick = GetRandom()->fRandInt(0, static_cast<int>(candidates.size()));
    candidates.erase(candidates.begin() + pick);
  }
  for (MAHJONG_CHIP* chip : candidates) chip->m_isSpecial = false;
  return true;
}
