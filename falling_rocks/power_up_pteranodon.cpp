#include "falling_rocks/power_up_pteranodon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collision.h"
#include "shell/game_events.h"

namespace woolisaurs {

void PowerUpPteranodon::OnEnable() {
  Listen(events::Manager::OnGameStartedEvent, &PowerUpPteranodon::OnGameStartedListener);
  Listen(events::FallingRocksManager::OnGameOverEvent, &PowerUpPteranodon::OnGameOverListener);
}

void PowerUpPteranodon::OnDisable() {
  // Closing the activity ends the flight's sequences mid-way; without this the flyer would
  // wait, shown and hittable, where it stopped until the activity reopens.
  ResetPteranodon();
}

void PowerUpPteranodon::Start() { ResetPteranodon(); }

void PowerUpPteranodon::ResetPteranodon() {
  // Never seen there: the model stays hidden until the next flight moves the object.
  if (initialPosition) transform()->SetLocalPosition(initialPosition->transform()->position());
  isActive = false;
  currentProbability = initialShowProbability;
  if (pteranodon) pteranodon->SetActive(false);
}

void PowerUpPteranodon::OnGameStartedListener(GameIndex /*gameIndex*/) {
  // One take-off loop per game: whatever a previous game left waiting or flying goes.
  StopAllSequences();
  ResetPteranodon();
  StartSequence(Show());
}

void PowerUpPteranodon::OnGameOverListener() {
  // The roll, the flight and its hide: a hide left running would start a new roll
  // outside the game.
  StopAllSequences();
  ResetPteranodon();
}

engine::Sequence PowerUpPteranodon::Show() {
  // Each failed roll waits anew, in this one sequence: at most one loop runs, and only
  // during a game (game start and game over stop every sequence of the power-up).
  while (true) {
    co_await engine::WaitSeconds{engine::Random::Range(minShowTime, maxShowTime)};
    if (CanShowPteranodon()) {
      ShowPteranodon();
      co_return;
    }
  }
}

bool PowerUpPteranodon::CanShowPteranodon() {
  if (engine::Random::Range(0.0f, 1.0f) <= currentProbability) return true;
  currentProbability += probabilityIncrement;
  return false;
}

void PowerUpPteranodon::ShowPteranodon() {
  if (pteranodon) pteranodon->SetActive(true);
  isActive = true;
  StartSequence(Fly());
  StartSequence(HidePteranodon());
}

engine::Vec3 PowerUpPteranodon::FlightPosition(float t) const {
  const float a = t * kDegToRad * speed;
  const float climb = flytime * percentFlytimeClimbing;
  // The content keeps climb > 0; a zero climb would mean being up there at once.
  const float height = climb > 0.0f ? maxAltitude * std::min(t / climb, 1.0f) : maxAltitude;
  return {std::sin(a) * radius, height, std::cos(a) * radius};
}

engine::Sequence PowerUpPteranodon::Fly() {
  float t = 0.0f;
  while (isActive) {
    transform()->SetLocalPosition(FlightPosition(t));
    transform()->SetLocalEulerAngles({0.0f, FlightYaw(t), 0.0f});
    t += time().deltaTime;
    co_await engine::EndOfFrame{};
  }
}

engine::Sequence PowerUpPteranodon::HidePteranodon() {
  co_await engine::WaitSeconds{flytime};
  ResetPteranodon();
  StartSequence(Show());
}

void PowerUpPteranodon::OnCollisionEnter(const engine::Collision& collision) {
  if (!isActive || !collision.gameObject->CompareTag("Projectile")) return;
  isActive = false;  // the flight ends at its next step
  events::PowerUpPteranodon::OnPteranodonHit.Raise(powerAmount);
  ResetPteranodon();
}

}  // namespace woolisaurs
