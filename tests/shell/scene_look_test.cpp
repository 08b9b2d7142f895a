// How the shell's scene looks: every mesh it names can be drawn, the models fit where the
// scene puts them, and the state tweens show and hide things without getting in the way
// of play.

#include <algorithm>
#include <array>
#include <functional>
#include <string>

#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "shell/dialogue_manager.h"
#include "shell/game_events.h"
#include "shell/game_manager.h"
#include "tests/shell/shell_fixture.h"

namespace shell_test {
namespace {

using engine::GameObject;
using engine::Vec3;

// Axis-aligned bounds of a model in its own units, from the boxes its primitives fill.
struct Bounds {
  // The box starts inside out, so the first corner measured replaces both ends. A model that is
  // not found or has no parts keeps this state and gets a size of -2e9 on each axis, which fails
  // the lower limits below instead of passing unnoticed.
  Vec3 min{1e9f};
  Vec3 max{-1e9f};
  Vec3 size() const { return max - min; }
};

// Takes the corners of each part's box through the part's matrix and grows the result around them.
// For a rotated round part the box corners reach further than the surface, so the bounds can be
// larger than what is drawn, but not smaller.
Bounds Measure(std::string_view model) {
  Bounds b;
  const engine::Model* m = engine::ModelLibrary::Find(model);
  if (!m) return b;
  for (const engine::ModelPart& part : m->parts) {
    // Cylinders and capsules are two units tall and the other primitives one, hence the half
    // height of 1.0 against 0.5.
    const bool tall = part.mesh == engine::MeshRenderer::kCylinder || part.mesh == engine::MeshRenderer::kCapsule;
    const Vec3 half{0.5f, tall ? 1.0f : 0.5f, 0.5f};
    const engine::Mat4 matrix = part.LocalMatrix();
    // The three bits of the counter choose the sign on x, y and z: corner 5 is binary 101, which
    // gives +x, -y, +z.
    for (int corner = 0; corner < 8; ++corner) {
      const Vec3 local{(corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                       (corner & 4) ? half.z : -half.z};
      // The fourth component is 1 so that the part's translation applies as well as its rotation
      // and scale.
      const Vec3 p = Vec3(matrix * engine::Vec4(local, 1.0f));
      b.min = glm::min(b.min, p);
      b.max = glm::max(b.max, p);
    }
  }
  return b;
}

// Visits the object itself first, then its children depth first.
void ForEachObject(GameObject* o, const std::function<void(GameObject*)>& visit) {
  visit(o);
  for (const auto& child : o->children()) ForEachObject(child.get(), visit);
}

// Reads x alone, which is enough to tell hidden from grown; where the whole scale matters, the
// tests compare localScale with a full vector.
float Scale(GameObject* o) { return o->transform()->localScale().x; }

using SceneLook = ShellTest;

TEST_F(SceneLook, EveryMeshTheSceneNamesIsAPrimitiveOrARegisteredModel) {
  int renderers = 0;
  for (const auto& root : world->scene().roots()) {
    ForEachObject(root.get(), [&](GameObject* o) {
      for (auto* r : o->GetComponents<engine::MeshRenderer>()) {
        ++renderers;
        EXPECT_TRUE(engine::MeshRenderer::IsPrimitive(r->mesh()) || engine::ModelLibrary::Find(r->mesh()))
            << o->Path() << " draws an unknown mesh '" << r->mesh() << "'";
      }
    });
  }
  // Without this count the test would also pass on a scene in which the walk found no renderers.
  EXPECT_GT(renderers, 10);
}

TEST_F(SceneLook, ModelsAreSizedForATableTopDiorama) {
  struct Case {
    const char* model;
    Vec3 least;  // metres
    Vec3 most;
  };
  const Case cases[] = {
      {"printedTarget", {0.29f, 0.0f, 0.20f}, {0.30f, 0.002f, 0.215f}},
      {"dioramaGround", {0.28f, 0.003f, 0.11f}, {0.30f, 0.025f, 0.21f}},  // a mat with tufts
      {"menuButton", {0.05f, 0.025f, 0.05f}, {0.07f, 0.04f, 0.07f}},      // about its collider
      {"speechBox", {0.25f, 0.04f, 0.004f}, {0.34f, 0.11f, 0.02f}},       // three lines of the guide's text, tail below
      {"guide", {0.02f, 0.04f, 0.02f}, {0.05f, 0.06f, 0.05f}},            // a small figure under the box's tail
      {"tree", {0.03f, 0.05f, 0.03f}, {0.1f, 0.1f, 0.1f}},
      {"fern", {0.03f, 0.03f, 0.03f}, {0.1f, 0.1f, 0.1f}},
      {"palm", {0.03f, 0.05f, 0.03f}, {0.1f, 0.1f, 0.1f}},
      {"easel", {0.03f, 0.05f, 0.03f}, {0.1f, 0.1f, 0.1f}},
      {"museumPlinth", {0.03f, 0.05f, 0.03f}, {0.1f, 0.1f, 0.1f}},
  };
  for (const Case& c : cases) {
    const Vec3 size = Measure(c.model).size();
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_GE(size[axis], c.least[axis]) << c.model << " axis " << axis;
      EXPECT_LE(size[axis], c.most[axis]) << c.model << " axis " << axis;
    }
  }
}

TEST_F(SceneLook, ButtonsAndPropsStandOnTheGroundAndPressingMovesOnlyTheCap) {
  const Bounds ground = Measure("dioramaGround");
  std::vector<GameObject*> standing;
  for (const char* group : {"ImageTarget/Menu", "ImageTarget/Props"}) {
    ForEachObject(Object(group), [&](GameObject* o) {
      if (o->GetComponent<engine::MeshRenderer>()) standing.push_back(o);
    });
  }
  ASSERT_GE(standing.size(), 8u + 6u);  // four buttons in two poses, six props
  for (GameObject* o : standing) {
    const Vec3 p = o->transform()->position();
    // The ground's bounds are in the model's own units and are compared directly with world
    // positions, so the check relies on the ground lying unscaled at the world origin. It looks at
    // the object's pivot, not its whole footprint: a crown may reach over the edge.
    EXPECT_TRUE(p.x > ground.min.x && p.x < ground.max.x && p.z > ground.min.z && p.z < ground.max.z)
        << o->Path() << " stands off the island at " << p.x << ", " << p.z;
    const Bounds b = Measure(o->GetComponent<engine::MeshRenderer>()->mesh());
    // The lowest point of the model must lie below the highest point of the ground. This finds
    // things that hover; it does not limit how deep they are sunk.
    EXPECT_LT(b.min.y + p.y, ground.max.y) << o->Path() << " floats";
  }

  GameObject* button = Object("ImageTarget/Menu/ButtonMuseum");
  // The two poses are separate models with offsets of their own, so heights can be compared only
  // after adding each pose's local y to its bounds.
  const float normalDrop = button->Find("Normal")->transform()->localPosition().y;
  const float pressedDrop = button->Find("Pressed")->transform()->localPosition().y;
  const Bounds normal = Measure("menuButton");
  const Bounds pressed = Measure("menuButtonPressed");
  EXPECT_NEAR(pressed.min.y + pressedDrop, normal.min.y + normalDrop, 1e-4f) << "the base stays put";
  // The top has to drop by more than 6 mm, while the bottom may differ by no more than a tenth of
  // a millimetre.
  EXPECT_LT(pressed.max.y + pressedDrop, normal.max.y + normalDrop - 0.006f) << "the cap goes visibly down";
}

TEST_F(SceneLook, MenuIsWholeWheneverItShowsAndPropsFollowTheActivity) {
  GameObject* menu = Object("ImageTarget/Menu");
  GameObject* tree = Object("ImageTarget/Props/Menu/tree");
  GameObject* palm = Object("ImageTarget/Props/FallingRocks/palm");
  Step();
  EXPECT_EQ(Scale(tree), 0.0f) << "props are hidden until the session enables them";
  // Remembered while the tree is still at scale zero, to show later that growing changes its scale
  // and not its place.
  const Vec3 treeSpot = tree->transform()->localPosition();

  ReachMenu();
  EXPECT_EQ(menu->transform()->localScale(), Vec3(1.0f));
  EXPECT_NEAR(Scale(tree), 1.0f, 1e-4f);
  EXPECT_EQ(tree->transform()->localPosition(), treeSpot) << "grew where it stands";
  EXPECT_EQ(Scale(palm), 0.0f);

  TapMenuButton("ButtonFallingRocks");
  // Half of the wait is inside the dismissal, so the menu must already be smaller but the activity
  // not yet open. The second half opens it, and the extra 0.6 s lets the props finish their
  // tweens.
  RunSeconds(world->content().timeToStartGame * 0.5f);
  EXPECT_LT(Scale(menu), 0.9f) << "the menu shrinks away while the activity is on its way";
  RunSeconds(world->content().timeToStartGame * 0.5f + 0.6f);
  EXPECT_NEAR(Scale(palm), 1.0f, 1e-4f);
  EXPECT_NEAR(Scale(tree), 0.0f, 1e-4f);

  world->shell().gameManager->GoBackToMenu();
  Step();
  ASSERT_TRUE(Shown("ImageTarget/Menu"));
  // Compared exactly, without a tolerance: one frame after the return no rest of the dismissal
  // tween may remain, or the touch further down could miss a shrunken collider.
  EXPECT_EQ(menu->transform()->localScale(), Vec3(1.0f)) << "whole again at once, colliders included";
  EXPECT_EQ(menu->transform()->localPosition(), Vec3(0.0f));
  RunSeconds(world->content().timeToActiveButtons + 0.1f);
  // Drops the opening of Falling Rocks recorded earlier, so that the count of 1 belongs to the tap
  // that follows.
  events.Clear();
  TapMenuButton("ButtonVelocyRun");
  RunSeconds(world->content().timeToStartGame);
  EXPECT_EQ(events.Count("GameManager.OnGameOpenedEvent"), 1) << "a touch on the menu shown again hits its button";
}

// A model's bounds on screen, in pixels, as the main camera sees it where it stands.
struct ScreenBox {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  bool Overlaps(const ScreenBox& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

ScreenBox OnScreen(GameObject* o) {
  const Bounds b = Measure(o->GetComponent<engine::MeshRenderer>()->mesh());
  const engine::Mat4 toWorld = o->transform()->LocalToWorldMatrix();
  ScreenBox box;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 local{(corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y,
                     (corner & 4) ? b.max.z : b.min.z};
    const Vec3 p = engine::Camera::main()->WorldToScreenPoint(Vec3(toWorld * engine::Vec4(local, 1.0f)));
    box.x0 = std::min(box.x0, p.x);
    box.x1 = std::max(box.x1, p.x);
    box.y0 = std::min(box.y0, p.y);
    box.y1 = std::max(box.y1, p.y);
  }
  return box;
}

// The guide the speech box speaks for stands on the island, in the first view the camera
// has of it, clear of the menu's buttons, and stays through an activity.
TEST_F(SceneLook, TheGuideStandsOnTheIslandInViewAndClearOfTheMenuButtons) {
  GameObject* guide = Object("ImageTarget/Guide");
  ASSERT_NE(guide, nullptr);
  ReachMenu();
  ASSERT_TRUE(Shown("ImageTarget/Guide"));

  const Bounds ground = Measure("dioramaGround");
  const Bounds body = Measure("guide");
  const Vec3 p = guide->transform()->position();
  EXPECT_TRUE(p.x > ground.min.x && p.x < ground.max.x && p.z > ground.min.z && p.z < ground.max.z)
      << "off the island at " << p.x << ", " << p.z;
  EXPECT_LT(p.y + body.min.y * Scale(guide), ground.max.y) << "floats";
  EXPECT_GT(body.size().y * Scale(guide), 0.04f) << "too small to be seen speaking";

  const ScreenBox seen = OnScreen(guide);
  const auto* camera = engine::Camera::main();
  EXPECT_GE(seen.x0, 0.0f);
  EXPECT_GE(seen.y0, 0.0f);
  EXPECT_LE(seen.x1, static_cast<float>(camera->screenWidth()));
  EXPECT_LE(seen.y1, static_cast<float>(camera->screenHeight()));
  // She stands behind the buttons, so only her feet may meet their boxes: from the waist
  // up (screen y grows upwards) she is seen whole, never behind a button.
  ScreenBox upper = seen;
  upper.y0 += 0.4f * (seen.y1 - seen.y0);
  for (const char* button : {"ButtonFallingRocks", "ButtonAncientPainter", "ButtonVelocyRun", "ButtonMuseum"}) {
    GameObject* normal = Object(std::string("ImageTarget/Menu/") + button)->Find("Normal");
    EXPECT_FALSE(upper.Overlaps(OnScreen(normal))) << "behind " << button;
  }

  TapMenuButton("ButtonVelocyRun");
  RunSeconds(world->content().timeToStartGame + 0.6f);
  EXPECT_TRUE(Shown("ImageTarget/Guide")) << "she stays with the activity";
}

TEST_F(SceneLook, SpeechBoxPopsInForTheGuideAndShrinksAwayWhenDone) {
  GameObject* box = Object("ImageTarget/DialogueBox");
  ReachMenu();
  ASSERT_TRUE(Shown("ImageTarget/DialogueBox"));
  EXPECT_NEAR(Scale(box), 1.0f, 1e-4f);
  RunSeconds(12.0f);  // both phrases and the time to hide
  // The finished box stays active and is hidden by its zero scale, so Shown alone does not tell
  // whether it can be seen.
  EXPECT_TRUE(Shown("ImageTarget/DialogueBox"));
  EXPECT_EQ(Scale(box), 0.0f);
}

// The Museum's camera mode hides the scenery and the speech box by making them inactive;
// leaving it must bring them back as they were, and a speech that ended meanwhile must not
// leave its box standing.
TEST_F(SceneLook, CameraModeGivesBackThePropsAndTheSpeechBoxAsTheyWere) {
  auto& cameraMode = woolisaurs::events::MuseumCameraMode::OnCameraModeMuseumStateChanged;
  GameObject* box = Object("ImageTarget/DialogueBox");
  GameObject* plinth = Object("ImageTarget/Props/Museum/museumPlinth");
  ReachMenu();
  TapMenuButton("ButtonMuseum");
  RunSeconds(world->content().timeToStartGame + 0.6f);
  ASSERT_NEAR(Scale(plinth), 1.0f, 1e-4f);
  ASSERT_NEAR(Scale(box), 1.0f, 1e-4f) << "the guide is still speaking";

  cameraMode.Raise(true);
  EXPECT_FALSE(Shown("ImageTarget/Props/Museum"));
  EXPECT_FALSE(Shown("ImageTarget/DialogueBox"));
  EXPECT_FALSE(Shown("ImageTarget/Guide")) << "hidden with the box she speaks from";
  RunSeconds(1.0f);
  cameraMode.Raise(false);
  EXPECT_TRUE(Shown("ImageTarget/Guide"));
  for (int frame = 0; frame < 30; ++frame) {
    EXPECT_NEAR(Scale(plinth), 1.0f, 1e-4f) << "frame " << frame;
    EXPECT_NEAR(Scale(box), 1.0f, 1e-4f) << "frame " << frame;
    Step();
  }

  cameraMode.Raise(true);
  RunSeconds(10.0f);  // the speech ends and its box is sent out while hidden
  ASSERT_FALSE(woolisaurs::DialogueManager::isShowing);
  cameraMode.Raise(false);
  RunSeconds(1.0f);
  EXPECT_TRUE(Shown("ImageTarget/DialogueBox"));
  EXPECT_EQ(Scale(box), 0.0f);
  EXPECT_NEAR(Scale(plinth), 1.0f, 1e-4f);
}

}  // namespace
}  // namespace shell_test
