/*
 * Each time the object is switched on, a sequence waits the set seconds and switches it off.
 */
#include "ancient_painter/ancient_painter_notice.h"

#include "engine/core/game_object.h"

namespace woolisaurs {

void AncientPainterNotice::OnEnable() { StartSequence(HideLater()); }

engine::Sequence AncientPainterNotice::HideLater() {
  co_await engine::WaitSeconds{seconds};
  gameObject()->SetActive(false);
}

}  // namespace woolisaurs
