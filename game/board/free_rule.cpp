#include "game/board/free_rule.h"

#include <algorithm>
#include <cmath>
#include <vector>

FREE_RULE::FREE_RULE(const TILE_METRICS& metrics) : m_geometry(metrics), m_width(static_cast<float>(metrics.sizeX)) {
  // Half a tile, squared, truncated.
  const double halfX = metrics.sizeX / 2.0;
  const double halfY = metrics.sizeY / 2.0;
  m_reachX = std::trunc(halfX * halfX);
  m_reachY = std::trunc(halfY * halfY);
}

bool FREE_RULE::isFaceHidden(const BOARD_AREA& face, const TILE_AREA* over, std::size_t count) {
  // The bodies' rectangles must at least cover the face's area between them: most faces are
  // answered here, with nothing to sort.
  double covered = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const BOARD_AREA bounds = over[i].Bounds();
    const double width = std::min(bounds.right, face.right) - std::max(bounds.left, face.left);
    const double height = std::min(bounds.bottom, face.bottom) - std::max(bounds.top, face.top);
    if (width > 0.0 && height > 0.0) covered += width * height;
  }
  const double area = static_cast<double>(face.right - face.left) * static_cast<double>(face.bottom - face.top);
  if (count == 0 || !(area > 0.0) || covered < area) return false;
  // Then its corners, the lower left first: the layers above lie up and right of it, so a face
  // they leave in view mostly shows a corner.
  const float right = std::ceil(face.right) - 1.0f;
  const float bottom = std::ceil(face.bottom) - 1.0f;
  const float corners[4][2] = {{face.left, bottom}, {face.left, face.top}, {right, bottom}, {right, face.top}};
  for (const auto& corner : corners) {
    const auto covers = [&corner](const TILE_AREA& body) { return body.Contains(corner[0], corner[1]); };
    if (std::none_of(over, over + count, covers)) return false;
  }
  // Then row by row: the bodies' spans of the row, from the left, leave no pixel of the face open.
  std::vector<TILE_AREA::SPAN> spans;
  spans.reserve(count);
  for (float y = std::ceil(face.top); y < face.bottom; y += 1.0f) {
    spans.clear();
    for (std::size_t i = 0; i < count; ++i) {
      const TILE_AREA::SPAN span = over[i].Row(y);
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
  const PLACED& tile = tiles[c];
  std::vector<int> hiders;
  std::vector<TILE_AREA> bodies;
  for (std::size_t o = 0; o < tiles.size(); ++o) {
    const PLACED& other = tiles[o];
    if (o == c || !isDrawnOver(other.layer, tile.layer, true) ||
        Blocking(other.cell, other.layer, tile.cell, tile.layer) == kCovering ||
        !m_geometry.BodyOverlapsFace(other.cell, other.layer, tile.cell, tile.layer)) {
      continue;
    }
    hiders.push_back(static_cast<int>(o));
    bodies.push_back(m_geometry.TileArea(other.cell, other.layer));
  }
  if (!isFaceHidden(m_geometry.FaceArea(tile.cell, tile.layer), bodies.data(), bodies.size())) hiders.clear();
  return hiders;
}
