#include "falling_rocks/rock.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "shell/game_events.h"

namespace woolisaurs {

namespace {
void Show(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}
}  // namespace

void Rock::OnEnable() { Listen(events::GameManager::OnBackToMenuEvent, &Rock::OnBackToMenuListener); }

void Rock::OnCollisionEnter(const engine::Collision& collision) {
  const std::string& tag = collision.gameObject->tag();
  if ((isActive && tag == "Ground") || tag == "Amigurumi") {
    isActive = false;
    StartDestruction(false);
  } else if (tag == "Projectile" && isActive) {
    StartDestruction(true);
  }
}

void Rock::StartDestruction(bool destroyedByPlayer) { StartSequence(OnRockDestroyed(destroyedByPlayer)); }

void Rock::DestroyRock() { StartDestruction(false); }

engine::Sequence Rock::OnRockDestroyed(bool destroyedByPlayer) {
  isActive = false;
  if (reported) co_return;  // the first end's effect and reset are under way
  Show(rockModel, false);
  Show(destructionParticles, true);
  Show(TrailParticles, false);
  if (shape) shape->SetTrigger(true);
  if (audioSource && sfx) audioSource->PlayOneShot(sfx);
  // Before the first wait: the volcano takes the rock back inside this call.
  Report(destroyedByPlayer);
  // The hidden rock keeps falling through everything until it is reset.
  co_await engine::WaitSeconds{destructionTime};
  ResetState();
}

void Rock::Report(bool destroyedByPlayer) {
  reported = true;
  events::Rock::OnRockDestroyedEvent.Raise(this, destroyedByPlayer, points, damage);
}

void Rock::ResetState() {
  // Ends this rock's sequences, the destruction that may be calling this included.
  gameObject()->SetActive(false);
  Show(rockModel, true);
  Show(destructionParticles, false);
  Show(TrailParticles, true);
  if (rig && !rig->isKinematic()) {
    rig->SetVelocity(engine::Vec3(0.0f));
    rig->SetAngularVelocity(engine::Vec3(0.0f));
    rig->SetKinematic(true);
  }
  transform()->SetPosition(engine::Vec3(0.0f));
  // Solid again for the rock's next throw.
  if (shape) shape->SetTrigger(false);
  reported = false;
}

void Rock::OnBackToMenuListener() {
  isActive = false;
  if (!reported) Report(false);
  ResetState();
}

}  // namespace woolisaurs
