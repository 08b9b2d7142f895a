// The six exhibits' jointed models and clips: every animation button of the shipped
// content plays a clip of every dinosaur, every clip moves joints the model has, and the
// real museum switches an exhibit's picture when an animation button is touched.

#include "museum/dinosaur_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/jointed_model.h"
#include "game/game_world.h"
#include "museum/museum_dinosaur.h"
#include "museum/museum_manager.h"
#include "museum/museum_scene.h"
#include "shell/game_manager.h"
#include "tests/museum/museum_fixture.h"
#include "tests/support/temp_dir.h"

namespace museum_test {
namespace {

using woolisaurs::Dinosaur;

// In the order of the museum's exhibits, since the last test uses kAll[i] to name
// parts.exhibits[i] in its failure messages.
constexpr Dinosaur kAll[] = {Dinosaur::Trex,        Dinosaur::Branchiosaurus, Dinosaur::Pteranodon,
                             Dinosaur::Stegosaurus, Dinosaur::Triceratops,    Dinosaur::Velociraptor};

std::string Name(Dinosaur d) { return woolisaurs::DinosaurModel(d).name(); }

// How far a joint's pose is from rest: degrees of turn, or millimetres of move (at the
// models' scale, 1 mm is visible), whichever is more.
float Departure(const engine::JointPose& p) {
  // A unit quaternion's w is the cosine of half the turn: w = 0.985 gives about 10 degrees from
  // acos, so about 20 degrees of turn. The absolute value is there because q and -q are the same
  // turn, and the min because rounding can push w just above 1, where acos gives NaN.
  const float turn = 2.0f * std::acos(std::min(1.0f, std::abs(p.rotation.w))) * 180.0f / 3.14159265f;
  const float move = glm::length(p.offset) * 1000.0f;
  // Scaling counts too, in hundredths: a joint stretched to 1.05 on one axis gives 5. One limit
  // can then stand for degrees, millimetres or percent.
  const float grow = glm::length(p.scale - engine::Vec3(1.0f)) * 100.0f;
  return std::max({turn, move, grow});
}

TEST(DinosaurModels, EveryAnimationButtonPlaysAClipOfEveryDinosaur) {
  const woolisaurs::MuseumContent content = ShippedContent();
  for (const Dinosaur d : kAll) {
    engine::Scene scene;
    engine::GameObject* exhibit = scene.CreateObject("Exhibit");
    auto* anim = exhibit->AddComponent<engine::Animator>();
    woolisaurs::BuildDinosaurModel(scene, d, exhibit, anim);
    auto* player = exhibit->GetComponent<engine::ClipPlayer>();
    ASSERT_NE(player, nullptr) << Name(d);
    // A button's clip name has to be known in two places, as a state of the animator and as a clip
    // of the player. Both are asked before the scene loads, so building the model alone must have
    // registered them.
    for (const auto& a : content.animations) {
      EXPECT_TRUE(anim->HasState(a.animationClip)) << Name(d) << " " << a.animationClip;
      EXPECT_TRUE(player->HasClip(a.animationClip)) << Name(d) << " " << a.animationClip;
    }
    scene.Load();
    EXPECT_EQ(anim->currentState(), "Idle") << "opens idle";
  }
}

TEST(DinosaurModels, EveryClipMovesJointsOfItsModelVisibly) {
  for (const Dinosaur d : kAll) {
    const engine::JointedModel model = woolisaurs::DinosaurModel(d);
    const std::vector<engine::AnimationClip> clips = woolisaurs::DinosaurClips(d);
    std::vector<std::string> names;
    for (const auto& c : clips) names.push_back(c.name());
    // Comparing whole vectors checks order and count as well as names, so an extra, missing or
    // reordered clip fails here.
    EXPECT_EQ(names, std::vector<std::string>(woolisaurs::kDinosaurClips.begin(), woolisaurs::kDinosaurClips.end()))
        << Name(d);
    for (const engine::AnimationClip& clip : clips) {
      EXPECT_EQ(clip.wrap(), engine::ClipWrap::Loop) << Name(d) << " " << clip.name() << ": a button's clip lasts";
      // The peak is shared by the clip's tracks, so one joint moving enough is sufficient. A clip
      // without tracks stays at 0 and fails the check below.
      float most = 0.0f;
      for (const engine::ClipTrack& track : clip.tracks()) {
        EXPECT_TRUE(model.HasJoint(track.joint)) << Name(d) << " " << clip.name() << " moves " << track.joint;
        // The samples run from 0 to 39/40 of the length: a 2 second clip is read every 0.05 s up
        // to 1.95 s. The end is left out because in a loop it meets the start.
        for (int i = 0; i < 40; ++i) {
          most = std::max(most, Departure(clip.Sample(track, clip.length() * static_cast<float>(i) / 40.0f)));
        }
      }
      EXPECT_GT(most, 5.0f) << Name(d) << " " << clip.name();
    }
  }
}

TEST(DinosaurModels, JawsOpenWhenTheyRoar) {
  for (const Dinosaur d : kAll) {
    const std::vector<engine::AnimationClip> clips = woolisaurs::DinosaurClips(d);
    const auto roar = std::find_if(clips.begin(), clips.end(), [](const auto& c) { return c.name() == "Roar"; });
    // The iterator is dereferenced below, so the test has to stop here when there is no such clip.
    // The same holds for the jaw track.
    ASSERT_NE(roar, clips.end());
    const auto jaw =
        std::find_if(roar->tracks().begin(), roar->tracks().end(), [](const auto& t) { return t.joint == "Jaw"; });
    ASSERT_NE(jaw, roar->tracks().end()) << Name(d);
    float widest = 0.0f;
    for (int i = 0; i < 40; ++i) {
      widest = std::max(widest, Departure(roar->Sample(*jaw, roar->length() * static_cast<float>(i) / 40.0f)));
    }
    EXPECT_GT(widest, 20.0f) << Name(d) << ": the jaw drops at least 20 degrees";
  }
}

// The museum built into the real shell: each exhibit carries its model, and an animation
// button switches its clip at once.
TEST(MuseumModels, ExhibitsCarryTheirModelsAndAnimationButtonsSwitchTheirClips) {
  // Declared before the world so that it is destroyed after it: the directory still exists while
  // the world shuts down.
  testing_support::TempDir data;
  woolisaurs::GameWorldOptions options;
  options.dataDir = data.Path();
  woolisaurs::GameWorld world{std::move(options)};
  const auto& parts = world.activityParts<woolisaurs::MuseumScene>(woolisaurs::GameIndex::Museum);
  world.shell().gameManager->OnButtonTouched(woolisaurs::ButtonID::MenuMuseum);
  // Ticks through the start delay and one second more, at 60 ticks a second. A delay of 2 seconds
  // would give 180 ticks.
  for (int i = 0; i < static_cast<int>((world.content().timeToStartGame + 1.0f) * 60.0f); ++i) world.Tick();
  for (std::size_t i = 0; i < parts.exhibits.size(); ++i) {
    engine::GameObject* exhibit = parts.exhibits[i]->gameObject();
    EXPECT_NE(exhibit->Find("Model/Root"), nullptr) << Name(kAll[i]);
    EXPECT_NE(exhibit->GetComponent<engine::ClipPlayer>(), nullptr) << Name(kAll[i]);
  }
  auto* player = parts.exhibits[0]->gameObject()->GetComponent<engine::ClipPlayer>();
  ASSERT_NE(player->playing(), nullptr);
  EXPECT_EQ(player->playing()->name(), "Idle");
  // The manager is called directly, and the player is read with no tick between, so the switch has
  // to happen inside the call. The tick after that shows that the next update does not bring the
  // old clip back.
  parts.manager->OnAnimationButtonClicked("Roar");
  EXPECT_EQ(player->playing()->name(), "Roar");
  world.Tick();
  EXPECT_EQ(player->playing()->name(), "Roar");
}

}  // namespace
}  // namespace museum_test
