// The chip's removal: the start of its flight, its per-frame step and its sound.
#include "engine/math/float_to_int.h"
#include "engine/render/qc_sprite.h"
#include "game/board/mahjong_chip.h"
#include "game/board/mahjong_consts.h"
#include "game/board/mahjong_sounds.h"

void MAHJONG_CHIP::PlayCollapseSound() const {
  if (gameSounds != nullptr) gameSounds->Play("tile_collapse.ogg");
}

void MAHJONG_CHIP::StartRemove() {
  // A repeated call returns early, so an ongoing flight keeps its time and start point.
  if (m_removing) return;
  m_removing = true;
  m_flightTime = 0.0f;
  // The flight starts from wherever the chip stands now.
  m_flightStart = m_position;
  const MAHJONG_CONSTS* consts = MAHJONG_CONSTS::GetInstance();
  m_trail.Init(consts->remove_chip_bezier_durration, consts->chip_trail_frequency,
               QOR::fTruncateToInt(consts->chip_trail_length), consts->blend_multiply);
  m_trail.Follow(m_sprite);
  // The back sprite is optional and joins the trail only when present.
  if (m_backSprite != nullptr) m_trail.Follow(m_backSprite);
}

// During removal, the face sprite is moved to FacePlace each frame. The alpha animation runs
// whether or not the chip is removing, and the result is always 0.
int MAHJONG_CHIP::Update(float dt) {
  if (m_removing) {
    if (m_sprite != nullptr) {
      const QOR::QS_VEC2 face = FacePlace();
      m_sprite->fSetPosition(face.x, face.y, 0.0f);
    }
    m_trail.Update(dt);
  }
  m_alphaAnim.Update(dt);
  return 0;
}
