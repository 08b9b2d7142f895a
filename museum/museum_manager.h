#pragma once
// MuseumManager: the Museum's controller. One exhibit at a time is shown below the
// manager's own object; freezing moves that object, with every exhibit on it, off the
// target's node so the player can take the target away and keep the dinosaur in view.
//
// Invariants: while open, exactly one exhibit is active and it is activeDinosaur (none
// only after a choice of a value outside Dinosaur). The manager's object is a child of
// freezeDinosaurParent exactly while isDinosaurFreezed, else of dinosaursParent.

#include <string_view>

#include "museum/dinosaur.h"
#include "shell/manager.h"

namespace engine {
class GameObject;
}

namespace woolisaurs {

class MuseumDinosaur;

class MuseumManager : public Manager {
 public:
  // Where the exhibits stand relative to dinosaursParent after an unfreeze, in metres.
  static constexpr float UNFREEZE_X = 0.0f, UNFREEZE_Y = -0.5f, UNFREEZE_Z = -0.7f;

  // --- scene-configured ---
  // The six exhibits, children of this object, all inactive at load.
  MuseumDinosaur* tRex = nullptr;
  MuseumDinosaur* branchiosaurus = nullptr;
  MuseumDinosaur* pteranodon = nullptr;
  MuseumDinosaur* stegosaurus = nullptr;
  MuseumDinosaur* triceratops = nullptr;
  MuseumDinosaur* velociraptor = nullptr;
  engine::GameObject* freezeDinosaurParent = nullptr;  // outside the target's content
  engine::GameObject* dinosaursParent = nullptr;       // part of the target's content

  bool IsDinosaurFreezed() const { return isDinosaurFreezed; }
  MuseumDinosaur* ActiveDinosaur() const { return activeDinosaur; }

  // Opens on the T-Rex, whatever was shown when the museum last closed.
  void OpenGame() override;
  // Hides the exhibit on show and the manager's object; the freeze is left as it is.
  void EndGame() override;

  // Hides the exhibit on show and shows the chosen one (which speaks), even when it is
  // the same.
  void OnDinosaurButtonClicked(Dinosaur dinosaur);
  // Plays the named state on the exhibit on show.
  void OnAnimationButtonClicked(std::string_view animation);
  // Toggles the freeze: frozen keeps the world pose under freezeDinosaurParent; unfrozen
  // puts the exhibits back on the target at the fixed pose above, upright.
  void FreezeDinosaur();

 private:
  MuseumDinosaur* GetDinosaurObject(Dinosaur dinosaur) const;

  bool isDinosaurFreezed = false;
  MuseumDinosaur* activeDinosaur = nullptr;
};

}  // namespace woolisaurs
