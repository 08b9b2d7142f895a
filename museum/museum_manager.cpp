#include "museum/museum_manager.h"

#include <cstdio>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "museum/museum_dinosaur.h"
#include "shell/debug_manager.h"

namespace woolisaurs {

void MuseumManager::OpenGame() {
  gameObject()->SetActive(true);
  if (!tRex) return;
  tRex->gameObject()->SetActive(true);
  activeDinosaur = tRex;
}

void MuseumManager::EndGame() {
  // The session may end an opening that never reached OpenGame: nothing is on show then.
  if (activeDinosaur) activeDinosaur->gameObject()->SetActive(false);
  gameObject()->SetActive(false);
}

void MuseumManager::OnDinosaurButtonClicked(Dinosaur dinosaur) {
  if (activeDinosaur) activeDinosaur->gameObject()->SetActive(false);
  activeDinosaur = GetDinosaurObject(dinosaur);
  if (activeDinosaur) activeDinosaur->gameObject()->SetActive(true);
}

void MuseumManager::OnAnimationButtonClicked(std::string_view animation) {
  if (activeDinosaur) activeDinosaur->showAnimation(animation);
}

void MuseumManager::FreezeDinosaur() {
  isDinosaurFreezed = !isDinosaurFreezed;
  engine::Transform* self = transform();
  if (isDinosaurFreezed) {
    if (freezeDinosaurParent) self->SetParent(freezeDinosaurParent->transform(), true);
    const engine::Vec3 p = self->position();
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    DebugManager::SetTextValue(text);
  } else {
    // The local pose is set, not kept: back on the target the exhibits stand where the
    // target's content puts them, upright, wherever the player carried them.
    if (dinosaursParent) self->SetParent(dinosaursParent->transform(), false);
    self->SetLocalPosition({UNFREEZE_X, UNFREEZE_Y, UNFREEZE_Z});
    self->SetRotation(engine::QuatIdentity());
    DebugManager::SetTextValue("enabled tracking");
  }
}

MuseumDinosaur* MuseumManager::GetDinosaurObject(Dinosaur dinosaur) const {
  switch (dinosaur) {
    case Dinosaur::Trex:
      return tRex;
    case Dinosaur::Branchiosaurus:
      return branchiosaurus;
    case Dinosaur::Pteranodon:
      return pteranodon;
    case Dinosaur::Stegosaurus:
      return stegosaurus;
    case Dinosaur::Triceratops:
      return triceratops;
    case Dinosaur::Velociraptor:
      return velociraptor;
  }
  return nullptr;
}

}  // namespace woolisaurs
