// The Museum in the real shell, built by its own builder from the game's list: the session
// opens it on the T-Rex, each screen control runs both of its handlers in one press, and a
// freeze leaves the exhibits where they are in the world while the target moves on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_button.h"
#include "game/game_world.h"
#include "museum/museum_activity.h"
#include "museum/museum_button_dinosaurs.h"
#include "museum/museum_camera_mode.h"
#include "museum/museum_canvas.h"
#include "museum/museum_dinosaur.h"
#include "museum/museum_manager.h"
#include "museum/museum_scene.h"
#include "shell/dialogue_manager.h"
#include "shell/game_manager.h"

namespace museum_test {
namespace {

using woolisaurs::GameIndex;
using woolisaurs::MuseumScene;

// The order of the members matters: parts is a reference obtained from world, so world has to be
// built first. Both exist before SetUp installs the observer, so anything said while the world is
// being built is not recorded.
class MuseumInShell : public ::testing::Test {
 protected:
  static woolisaurs::GameWorldOptions Options() { return {}; }
  void SetUp() override {
    woolisaurs::DialogueManager::sayObserver = [this](const std::string& phrase) { said.push_back(phrase); };
  }
  void TearDown() override { woolisaurs::DialogueManager::sayObserver = nullptr; }
  void RunSeconds(float seconds) {
    // One second is 60 ticks, and a fraction of a tick is dropped: 1.2 seconds gives 72 ticks.
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) world.Tick();
  }
  void OpenMuseum() {
    world.shell().gameManager->OnButtonTouched(woolisaurs::ButtonID::MenuMuseum);
    // The session starts an activity only after its delay, so the wait covers that delay and one
    // second more.
    RunSeconds(world.content().timeToStartGame + 1.0f);
  }
  // The control has to carry a UiButton. The result is the click's own, and the tests assert it so
  // that a press that did not go through is not mistaken for a handler that did nothing.
  static bool Press(engine::GameObject* control) { return control->GetComponent<engine::UiButton>()->Click(); }

  std::vector<std::string> said;
  woolisaurs::GameWorld world{Options()};
  const MuseumScene& parts = world.activityParts<MuseumScene>(GameIndex::Museum);
};

TEST_F(MuseumInShell, TheSessionOpensItOnTheTRexWithItsLine) {
  EXPECT_EQ(world.shell().activities[3], parts.manager);
  OpenMuseum();
  EXPECT_EQ(parts.manager->ActiveDinosaur(), parts.manager->tRex);
  EXPECT_TRUE(parts.exhibits[0]->gameObject()->activeInHierarchy());
  EXPECT_TRUE(parts.dinosaurButtons[0]->currentState);
  const auto& line = world.activityContent<woolisaurs::MuseumContent>(GameIndex::Museum).dinosaurs[0].onShowDialogue;
  // Looks for the line anywhere in the record, since the shell may say other things before the
  // museum opens.
  EXPECT_NE(std::find(said.begin(), said.end(), line.phrases.front()), said.end());
}

TEST_F(MuseumInShell, EachControlRunsBothHandlersAndTheWayBackLeavesCameraMode) {
  OpenMuseum();
  ASSERT_TRUE(Press(parts.canvas->cameraButton));
  // One press is checked on both sides: the camera mode's flag and the hidden rows for one
  // handler, the canvas's screenshot button for the other.
  EXPECT_TRUE(parts.cameraMode->cameraModeActive);
  EXPECT_TRUE(parts.canvas->takeScreenShotButton->activeSelf());
  EXPECT_FALSE(parts.cameraMode->museumButtons->activeSelf());
  ASSERT_TRUE(Press(parts.canvas->freezeDinoButton));
  EXPECT_TRUE(parts.manager->IsDinosaurFreezed());
  ASSERT_TRUE(Press(parts.canvas->takeScreenShotButton));
  EXPECT_TRUE(parts.canvas->screenShotLogo->activeSelf());
  RunSeconds(1.2f);

  // Leaves for the menu while still frozen and in camera mode, so both have to be undone by the
  // way back itself, within one tick.
  world.shell().gameManager->GoBackToMenu();
  world.Tick();
  EXPECT_FALSE(parts.cameraMode->cameraModeActive);
  EXPECT_FALSE(parts.manager->IsDinosaurFreezed());
  OpenMuseum();
  // These checks need the museum open again, because activeInHierarchy also depends on the parents
  // being active.
  EXPECT_TRUE(parts.cameraMode->museumButtons->activeInHierarchy());
  EXPECT_TRUE(parts.canvas->cameraButton->activeInHierarchy());
}

TEST_F(MuseumInShell, AFreezeLeavesTheExhibitsInTheWorldAndAnUnfreezePutsThemBackInTheirPlace) {
  OpenMuseum();
  engine::GameObject* exhibits = parts.manager->gameObject();
  engine::GameObject* target = world.shell().imageTarget;
  // Kept in the target's own coordinates, because the target is moved before the exhibits return
  // and a world position would no longer compare.
  const engine::Vec3 onTarget = target->transform()->InverseTransformPoint(exhibits->transform()->position());
  ASSERT_TRUE(Press(parts.canvas->cameraButton));
  ASSERT_TRUE(Press(parts.canvas->freezeDinoButton));
  EXPECT_EQ(exhibits->parent(), parts.freezeParent);
  const engine::Vec3 frozenAt = exhibits->transform()->position();
  // The tracker moves the target (the player carries it away); the frozen exhibits stay.
  target->transform()->SetPosition({0.4f, 0.0f, 0.3f});
  // Turned as well as moved, so exhibits still attached to the target would swing away from their
  // frozen position. The tick that follows gives any per-frame update the chance to move them.
  target->transform()->SetEulerAngles({0.0f, 50.0f, 0.0f});
  world.Tick();
  EXPECT_NEAR(glm::length(exhibits->transform()->position() - frozenAt), 0.0f, 1e-6f);
  EXPECT_TRUE(exhibits->activeInHierarchy());

  // The same button undoes the freeze on its second press.
  ASSERT_TRUE(Press(parts.canvas->freezeDinoButton));
  EXPECT_EQ(exhibits->parent(), parts.manager->dinosaursParent);
  // The world position is converted through the target's new pose and compared with the place
  // noted before the freeze. Only the position is compared here, not the turn.
  EXPECT_NEAR(glm::length(target->transform()->InverseTransformPoint(exhibits->transform()->position()) - onTarget),
              0.0f, 1e-5f)
      << "back in the same place on the target as before the freeze";
}

}  // namespace
}  // namespace museum_test
