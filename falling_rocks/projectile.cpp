/*
 * Carries a shot from launch to removal. Launch pushes the body and arms a timeout; the timeout
 * and the first contact both lead into DestroyProjectile, which raises the event with the outcome
 * and calls Remove after kRemoveDelay. The `ending` flag it sets shuts out later ends until
 * ResetForLaunch clears it, so a reused shot must pass through ResetForLaunch before its next
 * Launch.
 */
#include "falling_rocks/projectile.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "falling_rocks/falling_rocks_manager.h"
#include "shell/game_events.h"

namespace woolisaurs {

void Projectile::Launch(engine::Vec3 direction) {
  if (rig) rig->AddForce(direction * launchForce, engine::ForceMode::Impulse);
  Invoke("TimeToDestroy", timeToDestroy, [this] { TimeToDestroy(); });
  const int i = engine::Random::Range(0, 2);
  if (audioSource && sfxs[static_cast<std::size_t>(i)]) audioSource->PlayOneShot(sfxs[static_cast<std::size_t>(i)]);
}

void Projectile::TimeToDestroy() {
  if (ending) return;
  // Remove can take a shot away without setting `ending`, so an inactive object is skipped here as
  // well.
  if (gameObject()->activeSelf()) StartSequence(DestroyProjectile(false));
}

void Projectile::OnCollisionEnter(const engine::Collision& collision) {
  // Two contacts can begin in the same physics step; only the first one counts.
  if (ending) return;
  const std::string& tag = collision.gameObject->tag();
  if (tag == "Amigurumi") {
    StartSequence(DestroyProjectile(false));
  } else if (tag == "Rock" || tag == "Pteranodon") {
    StartSequence(DestroyProjectile(true));
  } else {
    StartSequence(DestroyProjectile(false));
  }
}

engine::Sequence Projectile::DestroyProjectile(bool collisionWithRock) {
  // Set before the event is raised, so its listeners already see isEnding() true.
  ending = true;
  if (particles) particles->SetActive(true);
  if (mesh) mesh->SetActive(false);
  if (collider) collider->SetEnabled(false);
  events::Projectile::OnProjectileDestroyedEvent.Raise(this, collisionWithRock);
  // The hidden shot flies on, touching nothing, while its burst plays.
  co_await engine::WaitSeconds{kRemoveDelay};
  Remove();
}

void Projectile::SetPool(FallingRocksManager* owner) { pool = owner; }

void Projectile::Remove() {
  // With no pool set, or with the manager gone, the shot destroys its own object.
  if (FallingRocksManager* owner = pool.Get()) {
    owner->ReturnProjectile(this);
  } else {
    scene().Destroy(gameObject());
  }
}

void Projectile::ResetForLaunch() {
  ending = false;
  if (particles) particles->SetActive(false);
  if (mesh) mesh->SetActive(true);
  if (collider) collider->SetEnabled(true);
}

}  // namespace woolisaurs
