#pragma once
// AncientPainterNotice: a screen notice that shows for a while each time it is switched
// on (the name-registered flash, the have-not-drawn warning), then hides itself. Switched
// off and on again it starts its time anew, so every refused press shows it whole.

#include "engine/core/component.h"
#include "engine/core/sequence.h"

namespace woolisaurs {

class AncientPainterNotice : public engine::Component {
 public:
  // --- scene-configured ---
  float seconds = 0.0f;  // of game time: a paused game keeps it up

  void OnEnable() override;

 private:
  engine::Sequence HideLater();
};

}  // namespace woolisaurs
