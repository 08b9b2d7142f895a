#pragma once
// The window's view of a VelocyRun run: the raptors are a few centimetres long on the
// table, so while a race series or an endless run is on, the device camera eases toward a
// closer framing of the circuit, and back to the player's own framing after it. Only the
// window does this; the headless runner and a phone keep the camera where it is held.

namespace woolisaurs {
class GameWorld;
struct VelocyRunScene;
}  // namespace woolisaurs

namespace woolisaurs::desktop {

class SimulatedAr;

class RaceCloseUp {
 public:
  // Seconds the view takes to come about two thirds of the way in or out.
  static constexpr float kEaseSeconds = 0.6f;
  // The close-up's distance from the circuit's centre, metres (the table view's is 0.38).
  static constexpr float kDistance = 0.24f;

  explicit RaceCloseUp(GameWorld& world);
  // Once per frame, before the camera is placed; `realSeconds` since the last call.
  void Update(SimulatedAr& ar, float realSeconds);
  float weight() const { return weight_; }

 private:
  const VelocyRunScene* velocyRun_ = nullptr;  // none when the game lists no VelocyRun
  float weight_ = 0.0f;
};

}  // namespace woolisaurs::desktop
