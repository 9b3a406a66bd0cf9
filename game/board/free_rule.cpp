#include "game/board/free_rule.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The rectangle of an area, its corners taken square.
BOARD_AREA Square(const BOARD_AREA& area) { return BOARD_AREA{area.left, area.top, area.right, area.bottom}; }

// The whole pixels of the row at y that a closed area closes (BOARD_AREA::Overlaps at the pixel),
// as far as they reach the face: from left (included) to right (not); empty when none.
TILE_AREA::SPAN ClosedRow(const BOARD_AREA& area, float y, const BOARD_AREA& face) {
  if (!(y > area.top && y < area.bottom)) return TILE_AREA::SPAN{};
  float left = area.left;
  float right = area.right;
  if (area.radius > 0.0f) {
    // A round corner leaves the row its square core widened by the circle's half chord there.
    const float r = area.radius;
    const float dy = std::max({area.top + r - y, y - (area.bottom - r), 0.0f});
    if (dy >= r) return TILE_AREA::SPAN{};
    const float chord = std::sqrt(r * r - dy * dy);
    left = area.left + r - chord;
    right = area.right - r + chord;
  }
  // The pixels strictly inside, no farther than just beyond the face (an area may reach without
  // end), their ends then put right by the area's own test (the chord is rounded).
  float first = std::max(std::floor(left) + 1.0f, std::floor(face.left) - 1.0f);
  float last = std::min(std::ceil(right) - 1.0f, std::ceil(face.right) + 1.0f);
  for (int k = 0; k < 2 && first <= last && !area.Overlaps(first, y); ++k) first += 1.0f;
  for (int k = 0; k < 2 && area.Overlaps(first - 1.0f, y); ++k) first -= 1.0f;
  for (int k = 0; k < 2 && last >= first && !area.Overlaps(last, y); ++k) last -= 1.0f;
  for (int k = 0; k < 2 && area.Overlaps(last + 1.0f, y); ++k) last += 1.0f;
  if (first > last || !area.Overlaps(first, y)) return TILE_AREA::SPAN{};
  return TILE_AREA::SPAN{first, last + 1.0f};
}

}  // namespace

FREE_RULE::FREE_RULE(const TILE_METRICS& metrics, std::vector<BOARD_AREA> closed)
    : m_geometry(metrics), m_closed(std::move(closed)), m_width(static_cast<float>(metrics.sizeX)) {
  // Half a tile, squared, truncated.
  const double halfX = metrics.sizeX / 2.0;
  const double halfY = metrics.sizeY / 2.0;
  m_reachX = std::trunc(halfX * halfX);
  m_reachY = std::trunc(halfY * halfY);
}

bool FREE_RULE::isFaceHidden(const BOARD_AREA& face, const TILE_AREA* over, std::size_t count) const {
  // The closed areas that reach the face: mostly none (and then nothing is allocated).
  std::vector<const BOARD_AREA*> shut;
  for (const BOARD_AREA& area : m_closed) {
    if (Square(area).Overlaps(face)) shut.push_back(&area);
  }
  if (count == 0 && shut.empty()) return false;

  // The rectangles must at least cover the face's area between them: most faces are answered
  // here, with nothing to sort.
  double covered = 0.0;
  const auto add = [&face, &covered](const BOARD_AREA& bounds) {
    const double width = std::min(bounds.right, face.right) - std::max(bounds.left, face.left);
    const double height = std::min(bounds.bottom, face.bottom) - std::max(bounds.top, face.top);
    if (width > 0.0 && height > 0.0) covered += width * height;
  };
  for (std::size_t i = 0; i < count; ++i) add(over[i].Bounds());
  for (const BOARD_AREA* part : shut) add(*part);
  const double area = static_cast<double>(face.right - face.left) * static_cast<double>(face.bottom - face.top);
  if (!(area > 0.0) || covered < area) return false;
  // Then its corners, the lower left first: the layers above lie up and right of it, so a face
  // they leave in view mostly shows a corner.
  const float right = std::ceil(face.right) - 1.0f;
  const float bottom = std::ceil(face.bottom) - 1.0f;
  const float corners[4][2] = {{face.left, bottom}, {face.left, face.top}, {right, bottom}, {right, face.top}};
  for (const auto& corner : corners) {
    const auto onBody = [&corner](const TILE_AREA& body) { return body.Contains(corner[0], corner[1]); };
    const auto inClosed = [&corner](const BOARD_AREA* part) { return part->Overlaps(corner[0], corner[1]); };
    if (std::none_of(over, over + count, onBody) && std::none_of(shut.begin(), shut.end(), inClosed)) return false;
  }
  // Then row by row: the spans of the row, from the left, leave no pixel of the face open.
  std::vector<TILE_AREA::SPAN> spans;
  spans.reserve(count + shut.size());
  for (float y = std::ceil(face.top); y < face.bottom; y += 1.0f) {
    spans.clear();
    for (std::size_t i = 0; i < count; ++i) {
      const TILE_AREA::SPAN span = over[i].Row(y);
      if (span.left < span.right) spans.push_back(span);
    }
    for (const BOARD_AREA* part : shut) {
      const TILE_AREA::SPAN span = ClosedRow(*part, y, face);
      if (span.left < span.right) spans.push_back(span);
    }
    std::sort(spans.begin(), spans.end(),
              [](const TILE_AREA::SPAN& a, const TILE_AREA::SPAN& b) { return a.left < b.left; });
    // The first pixel of the row not known to be covered.
    float open = std::ceil(face.left);
    for (const TILE_AREA::SPAN& span : spans) {
      if (open >= face.right || std::ceil(span.left) > open) break;
      open = std::max(open, std::ceil(span.right));
    }
    if (open < face.right) return false;
  }
  return true;
}

std::vector<int> FREE_RULE::FaceHiders(const std::vector<PLACED>& tiles, std::size_t c) const {
  std::vector<int> hiders;
  for (std::size_t o = 0; o < tiles.size(); ++o) {
    if (o != c && MayHideFace(tiles[o], tiles[c], true)) hiders.push_back(static_cast<int>(o));
  }
  return hiders;
}
