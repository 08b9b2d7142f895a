#pragma once
// IToucheable: a scene object that reacts to a touch. Its object carries a collider on the
// "Input" layer; PlayerInput calls OnTouch on the object its touch ray hits first.

namespace woolisaurs {

class IToucheable {
 public:
  virtual ~IToucheable() = default;
  // Runs inside PlayerInput's Update, in the frame the touch began.
  virtual void OnTouch() = 0;
};

}  // namespace woolisaurs
