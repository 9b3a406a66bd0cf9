/*
 * Places the board on a given screen and answers where a tile's face lies, whether the middle of
 * the face is on the screen and clear of the panel, and whether a point takes clicks. The
 * constructor builds the closed areas once: the panel's parts plus four unbounded areas around the
 * screen. isOpenAt then tests points against them.
 */
#include "game/board/board_view.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// An infinite bound lets each outside area reach without limit beyond one screen edge.
constexpr float kFar = std::numeric_limits<float>::infinity();

}  // namespace

BOARD_VIEW::BOARD_VIEW(const TILE_METRICS& metrics, QOR::QS_POINT screen, std::vector<BOARD_AREA> covered)
    : m_geometry(metrics, TILE_GEOMETRY::OriginOn(metrics, screen)), m_screen(screen), m_covered(std::move(covered)) {
  // A point on the screen's edge (x or y 0, or the screen's size) still takes a click.
  const auto width = static_cast<float>(screen.x);
  const auto height = static_cast<float>(screen.y);
  m_closed = m_covered;
  // The areas lie to the left, right, above and below the screen, and their inner edges fall
  // exactly on 0, the width and the height.
  m_closed.push_back(BOARD_AREA{-kFar, -kFar, 0.0f, kFar});
  m_closed.push_back(BOARD_AREA{width, -kFar, kFar, kFar});
  m_closed.push_back(BOARD_AREA{-kFar, -kFar, kFar, 0.0f});
  m_closed.push_back(BOARD_AREA{-kFar, height, kFar, kFar});
}

BOARD_AREA BOARD_VIEW::FaceArea(double posx, double posy, int layer) const {
  return m_geometry.FaceArea(m_geometry.PlaceOf(posx, posy), layer);
}

BOARD_AREA BOARD_VIEW::MustSeeArea(double posx, double posy, int layer) const {
  const BOARD_AREA face = FaceArea(posx, posy, layer);
  // The quarter comes from the tile metrics, not from the face's own size. With sizeX 64, 16
  // pixels come off each side.
  const float quarterWidth = static_cast<float>(GetMetrics().sizeX) / 4.0f;
  const float quarterHeight = static_cast<float>(GetMetrics().sizeY) / 4.0f;
  return BOARD_AREA{face.left + quarterWidth, face.top + quarterHeight, face.right - quarterWidth,
                    face.bottom - quarterHeight};
}

std::string BOARD_VIEW::WhyUnseen(double posx, double posy, int layer) const {
  const BOARD_AREA seen = MustSeeArea(posx, posy, layer);
  const BOARD_AREA screen{0.0f, 0.0f, static_cast<float>(m_screen.x), static_cast<float>(m_screen.y)};
  // The whole must-see area has to lie on the screen; any overhang reports it as off the screen.
  if (!screen.Holds(seen)) return "off the screen";
  for (const BOARD_AREA& part : m_covered) {
    // The panel is checked only after the screen test, so a tile both off-screen and under the
    // panel reports the screen.
    if (part.Overlaps(seen)) return "under the panel";
  }
  return std::string();
}

bool BOARD_VIEW::isOpenAt(float x, float y) const {
  // A point that is no number lies nowhere on the screen.
  if (std::isnan(x) || std::isnan(y)) return false;
  return std::none_of(m_closed.begin(), m_closed.end(), [&](const BOARD_AREA& part) { return part.Overlaps(x, y); });
}
