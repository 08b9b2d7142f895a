#pragma once
// The window's view of a VelocyRun run: the raptors are a few centimetres long on the
// table, so while they run (the run buttons are on screen: from the start line until the
// race ends or the T-Rex catches the raptor) the device camera eases toward a closer
// framing of the circuit, and back to the player's own framing for the menus after it.
// Only the window does this; the headless runner and a phone keep the camera where it is
// held.

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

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
  // The close-up's distance from the circuit's centre on a 16:9 landscape window at the
  // scene's 60° vertical view, metres (the table view's is 0.38): the circuit fills the
  // window's width and the back button stays clear of the run buttons. A narrower window
  // sees less across, so the distance grows with it, and where it would reach the table
  // view's there is no close-up: in portrait the circuit already fills the width.
  static constexpr float kDistance = 0.29f;
  static constexpr float kTableDistance = 0.38f;

  explicit RaceCloseUp(GameWorld& world);
  // Once per frame, before the camera is placed; `realSeconds` since the last call.
  void Update(SimulatedAr& ar, float realSeconds);
  float weight() const { return weight_; }
  // Where the close-up stands for the window's present shape, metres.
  float distance() const;

 private:
  const VelocyRunScene* velocyRun_ = nullptr;  // none when the game lists no VelocyRun
  const engine::GameObject* runButtons_ = nullptr;
  const engine::Camera* camera_ = nullptr;
  float weight_ = 0.0f;
};

}  // namespace woolisaurs::desktop
