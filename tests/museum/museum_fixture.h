/*
 * Builds a small museum scene for each test and gives the test the means to drive it and read it
 * back. SetUp creates the objects, fills in the references between them and loads the scene last;
 * a test then calls Open, touches buttons or calls the manager, and reads the result through
 * Shown, Pushed and said. One index ties the parts together: exhibit i, the manager's slot i,
 * dinosaur button i and the content's dinosaur i are the same animal. The phrase observer and the
 * debug label are process-wide statics, so SetUp sets them anew for each test.
 */
#pragma once
// A museum wired by hand as the scene wires it: the six exhibits below the manager's
// object, which stands on the target's content node; both rows of buttons; the guide's
// box and the debug label, so a test sees what the exhibits say and what the freeze
// writes. The exhibits' lines and the buttons' start states come from the shipped
// assets/museum.json.

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/render/text_label_3d.h"
#include "engine/ui/ui_text.h"
#include "game/game_world.h"
#include "museum/museum_button_animations.h"
#include "museum/museum_button_dinosaurs.h"
#include "museum/museum_content.h"
#include "museum/museum_dinosaur.h"
#include "museum/museum_manager.h"
#include "shell/debug_manager.h"
#include "shell/dialogue_manager.h"
#include "tests/support/scene_fixture.h"

namespace museum_test {

// Inline, so that several test sources can include this header without defining the function
// twice.
inline woolisaurs::MuseumContent ShippedContent() {
  return woolisaurs::ReadMuseumContent(
      woolisaurs::content::Document::Load(woolisaurs::DefaultAssetsDir() / woolisaurs::kMuseumContentFile,
                                          woolisaurs::kMuseumContentFile)
          .Root());
}

// The raw pointers refer to objects made in the fixture's scene, and nothing here deletes them.
// GoogleTest makes a new fixture for each test, which is why the lists start empty without being
// cleared.
class MuseumFixture : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    // Comes before the observer and the debug label are set, so that resetting cannot undo them.
    woolisaurs::ResetProcessState();
    content = ShippedContent();

    auto* box = scene.CreateObject("DialogueBox");
    auto* dialogue = scene.CreateObject("Session")->AddComponent<woolisaurs::DialogueManager>();
    dialogue->Text = scene.CreateObject("Label", box)->AddComponent<engine::TextLabel3D>();
    dialogue->dialogueBox = box;
    dialogue->dialogueBoxAnim = box->AddComponent<engine::Animator>();
    // The observer is static but captures this fixture, so TearDown has to remove it before the
    // fixture goes away.
    woolisaurs::DialogueManager::sayObserver = [this](const std::string& phrase) { said.push_back(phrase); };
    debugLabel = scene.CreateObject("Debug")->AddComponent<engine::UiText>();
    woolisaurs::DebugManager::text = debugLabel;

    target = scene.CreateObject("ImageTarget");
    // The target and the freeze parent are both moved and turned, each differently. With either at
    // the origin, a mix-up of local and world poses could go unseen.
    target->transform()->SetPosition({1.0f, 0.0f, 2.0f});
    target->transform()->SetEulerAngles({0.0f, 30.0f, 0.0f});
    freezeParent = scene.CreateObject("Frozen");
    freezeParent->transform()->SetPosition({-3.0f, 1.0f, 0.5f});
    freezeParent->transform()->SetEulerAngles({10.0f, -45.0f, 0.0f});

    museum = scene.CreateObject("Museum", target);
    // The museum and each exhibit start inactive, so Shown is empty until a test opens the museum.
    museum->SetActive(false);
    manager = museum->AddComponent<woolisaurs::MuseumManager>();
    manager->gameIndex = woolisaurs::GameIndex::Museum;
    manager->dinosaursParent = target;
    manager->freezeDinosaurParent = freezeParent;
    // Addresses of the manager's own fields, in the order of the Dinosaur values: i = 2 fills
    // manager->pteranodon. Reordering this list would put exhibits under the wrong buttons and
    // lines.
    woolisaurs::MuseumDinosaur** slots[] = {&manager->tRex,        &manager->branchiosaurus, &manager->pteranodon,
                                            &manager->stegosaurus, &manager->triceratops,    &manager->velociraptor};
    for (std::size_t i = 0; i < exhibits.size(); ++i) {
      auto* object = scene.CreateObject("Exhibit" + std::to_string(i), museum);
      object->SetActive(false);
      auto* exhibit = object->AddComponent<woolisaurs::MuseumDinosaur>();
      exhibit->anim = object->AddComponent<engine::Animator>();
      // Each animator gets a state for every animation button, so that a touched button's clip can
      // show up as the current state.
      for (const auto& a : content.animations) exhibit->anim->AddState(a.animationClip);
      exhibit->onShowDialogue = content.dinosaurs[i].onShowDialogue;
      *slots[i] = exhibits[i] = exhibit;
    }

    auto* buttons = scene.CreateObject("Buttons", museum);
    for (std::size_t i = 0; i < dinosaurButtons.size(); ++i) {
      auto* b = AddButton<woolisaurs::MuseumButtonDinosaurs>(buttons, "Dino" + std::to_string(i),
                                                             content.dinosaurs[i].startPushed);
      b->dinosaur = static_cast<woolisaurs::Dinosaur>(i);
      dinosaurButtons[i] = b;
    }
    for (const auto& a : content.animations) {
      auto* b = AddButton<woolisaurs::MuseumButtonAnimations>(buttons, a.animationClip, a.startPushed);
      b->animationClip = a.animationClip;
      animationButtons.push_back(b);
    }
    // Loading waits until every reference above is set, so no component starts up half wired.
    scene.Load();
  }

  void TearDown() override { woolisaurs::DialogueManager::sayObserver = nullptr; }

  // T needs the fields set here. The manager pointer is copied, so the manager has to exist before
  // the first call. Neither look is switched on or off here; Pushed later checks that they agree
  // with the button's state.
  template <class T>
  T* AddButton(engine::GameObject* row, const std::string& name, bool startPushed) {
    auto* object = scene.CreateObject(name, row);
    auto* b = object->AddComponent<T>();
    b->pushedButton = scene.CreateObject("Pushed", object);
    b->unpushedButton = scene.CreateObject("Unpushed", object);
    b->startPushed = startPushed;
    b->museumManager = manager;
    return b;
  }

  // Opens the museum as the session does and lets the buttons take their start state.
  void Open() {
    museum->SetActive(true);
    manager->OpenGame();
    Step();
  }
  // The manager ends the game while its object is still active; only then is the object switched
  // off.
  void Close() {
    manager->EndGame();
    museum->SetActive(false);
  }

  // The exhibits shown now, by Dinosaur value.
  std::vector<int> Shown() const {
    std::vector<int> out;
    for (std::size_t i = 0; i < exhibits.size(); ++i) {
      // Asks about the whole chain of parents, so a closed museum shows nothing even if an
      // exhibit's own flag were still on.
      if (exhibits[i]->gameObject()->activeInHierarchy()) out.push_back(static_cast<int>(i));
    }
    return out;
  }
  // A row's pushed buttons, by index; fails the test where a button's look disagrees
  // with its state.
  template <class T>
  std::vector<int> Pushed(const T& row) const {
    std::vector<int> out;
    for (std::size_t i = 0; i < row.size(); ++i) {
      const woolisaurs::MuseumButton* b = row[i];
      EXPECT_EQ(b->pushedButton->activeSelf(), b->currentState) << b->gameObject()->name();
      EXPECT_EQ(b->unpushedButton->activeSelf(), !b->currentState) << b->gameObject()->name();
      if (b->currentState) out.push_back(static_cast<int>(i));
    }
    return out;
  }
  // Gives the first match, or -1 when no animation starts pushed; -1 is not usable as an index.
  int IndexOfStartPushedAnimation() const {
    for (std::size_t i = 0; i < content.animations.size(); ++i) {
      if (content.animations[i].startPushed) return static_cast<int>(i);
    }
    return -1;
  }

  woolisaurs::MuseumContent content;
  engine::GameObject* target = nullptr;
  engine::GameObject* freezeParent = nullptr;
  engine::GameObject* museum = nullptr;
  woolisaurs::MuseumManager* manager = nullptr;
  std::array<woolisaurs::MuseumDinosaur*, 6> exhibits{};
  std::array<woolisaurs::MuseumButtonDinosaurs*, 6> dinosaurButtons{};
  std::vector<woolisaurs::MuseumButtonAnimations*> animationButtons;
  engine::UiText* debugLabel = nullptr;
  // Grows over the whole test, so a test that counts phrases after a certain point clears it
  // first.
  std::vector<std::string> said;
};

}  // namespace museum_test
