// Ray casts: nearest hit within the distance, layer mask, triggers, rays from inside.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/physics/capsule_collider.h"
#include "tests/engine/physics/physics_fixture.h"
#include "tests/support/case_name.h"

namespace {

using engine::GameObject;
using engine::LayerMask;
using engine::Vec3;
using physics_test::ExpectNear;
using physics_test::PhysicsFixture;

constexpr int kDinoLayer = 9;
constexpr LayerMask kAll = engine::kAllLayers;
// Every layer bit except the dino's, so a ray with this mask passes through the dino to whatever
// is behind it.
constexpr LayerMask kNotDino = ~engine::Layers::MaskOf(kDinoLayer);

// Along +X from the origin: a dino ball (surface at 1.5) in front of a wall (face at 4.5).
// Along -X: a trigger zone (face at -3.5). Along +Z: an upright capsule post (side at 3.5,
// top cap at y = 1.5).
class RaycastScene : public PhysicsFixture {
 protected:
  RaycastScene() {
    GameObject* dino = Place("dino", {2, 0, 0});
    dino->AddComponent<engine::SphereCollider>(0.5f);
    dino->SetLayer(kDinoLayer);
    Place("wall", {5, 0, 0})->AddComponent<engine::BoxCollider>(Vec3(1, 4, 4));
    Place("zone", {-4, 0, 0})->AddComponent<engine::BoxCollider>(Vec3(1, 4, 4))->SetTrigger(true);
    // The height of 3 includes both caps, which puts the top at y = 1.5 and leaves a straight side
    // at the level of the rays.
    Place("post", {0, 0, 4})->AddComponent<engine::CapsuleCollider>(0.5f, 3.0f);
    // Comes last, when every object has its collider and layer. The tests add no objects after it.
    scene.Load();
  }
  // Returns the object so that a collider can be added in the same expression.
  GameObject* Place(const std::string& name, Vec3 position) {
    GameObject* o = scene.CreateObject(name);
    o->transform()->SetPosition(position);
    return o;
  }
};

struct RayCase {
  const char* name;
  Vec3 origin;
  Vec3 direction;
  float maxDistance;
  LayerMask mask;
  bool hitTriggers;
  const char* expected;  // null: no hit
  // Measured along the normalised direction, whatever the length of direction. Not looked at when
  // no hit is expected.
  float distance;
};
void PrintTo(const RayCase& c, std::ostream* out) { *out << c.name; }

class Raycast : public RaycastScene, public ::testing::WithParamInterface<RayCase> {};

TEST_P(Raycast, FindsTheNearestVisibleCollider) {
  const RayCase& c = GetParam();
  const auto hit = world->Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.hitTriggers);
  if (!c.expected) {
    // The message is evaluated only if the check fails, that is, when there is a hit to name.
    EXPECT_FALSE(hit) << "hit " << hit->gameObject->name();
    return;
  }
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), c.expected);
  EXPECT_EQ(hit->collider, hit->gameObject->GetComponent<engine::Collider>());
  EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
  // Must stay below the branch for no hit: the ZeroDirection case ends there, and a zero vector
  // can't be normalised.
  const Vec3 unit = glm::normalize(c.direction);
  // For FromInsideASphere this is 2 + 1 * 2.5 = 4.5, the wall's face. A ray doesn't hit the
  // collider it starts in, so the sphere around the origin is passed over.
  ExpectNear(hit->point, c.origin + unit * c.distance, 1e-3f);
  ExpectNear(hit->normal, -unit, 1e-3f);  // every case meets its surface head-on
}

// The distances 1.45 and 1.55 bracket the dino's surface at 1.5. The rays from inside measure from
// their own origin: from the box at x = 5 back to the dino's far side at 2.5 is 2.5, and from the
// trigger at -4 to the near side at 1.5 is 5.5.
INSTANTIATE_TEST_SUITE_P(
    Physics, Raycast,
    ::testing::Values(
        RayCase{"NearestOfTwo", {0, 0, 0}, {1, 0, 0}, 10, kAll, true, "dino", 1.5f},
        RayCase{"StopsShortAtMaxDistance", {0, 0, 0}, {1, 0, 0}, 1.45f, kAll, true, nullptr, 0},
        RayCase{"JustLongEnough", {0, 0, 0}, {1, 0, 0}, 1.55f, kAll, true, "dino", 1.5f},
        RayCase{"MaskLeavesOutTheNearerLayer", {0, 0, 0}, {1, 0, 0}, 10, kNotDino, true, "wall", 4.5f},
        RayCase{
            "MaskOfOnlyThatLayer", {0, 0, 0}, {1, 0, 0}, 10, engine::Layers::MaskOf(kDinoLayer), true, "dino", 1.5f},
        RayCase{"EmptyMask", {0, 0, 0}, {1, 0, 0}, 10, 0, true, nullptr, 0},
        RayCase{"DirectionNeedNotBeUnit", {0, 0, 0}, {0.25f, 0, 0}, 10, kAll, true, "dino", 1.5f},
        RayCase{"ZeroDirection", {0, 0, 0}, {0, 0, 0}, 10, kAll, true, nullptr, 0},
        RayCase{"TriggerCountsByDefault", {0, 0, 0}, {-1, 0, 0}, 10, kAll, true, "zone", 3.5f},
        RayCase{"TriggerSkippedOnRequest", {0, 0, 0}, {-1, 0, 0}, 10, kAll, false, nullptr, 0},
        RayCase{"FromInsideASphere", {2, 0, 0}, {1, 0, 0}, 10, kAll, true, "wall", 2.5f},
        RayCase{"FromInsideABox", {5, 0, 0}, {-1, 0, 0}, 10, kAll, true, "dino", 2.5f},
        RayCase{"FromInsideATrigger", {-4, 0, 0}, {1, 0, 0}, 10, kAll, true, "dino", 5.5f},
        RayCase{"CapsuleSide", {0, 0, 0}, {0, 0, 1}, 10, kAll, true, "post", 3.5f},
        RayCase{"CapsuleCap", {0, 5, 4}, {0, -1, 0}, 10, kAll, true, "post", 3.5f}),
    testing_support::CaseName());

using RaycastNow = RaycastScene;

TEST_F(RaycastNow, SeesCollidersWhereTheirTransformsAreBeforeAnyStep) {
  GameObject* wall = scene.Find("wall");
  wall->transform()->SetPosition({8, 0, 0});
  // The mask leaves out the dino, which would otherwise be hit first at 1.5. The wall's face has
  // moved from 4.5 to 8 - 0.5 = 7.5.
  const auto hit = world->Raycast({0, 0, 0}, {1, 0, 0}, 10, kNotDino);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject, wall);
  EXPECT_NEAR(hit->distance, 7.5f, 1e-3f);
  // Proves that the ray saw the new position without help from a simulation step.
  EXPECT_EQ(world->stepCount(), 0);
}

// Colliders keep their shape while out of the world and reuse it when they come back: a
// change made meanwhile must still reach the shape.
TEST_F(RaycastNow, ShapesFollowChangesMadeWhileOutOfTheWorld) {
  struct Case {
    const char* how;
    void (*change)(GameObject& dino);
    // The dino's centre is at x = 2, so this is 2 minus its radius: 1.0 for a radius of 1 or a
    // doubled scale, and 1.25 for a radius of 0.75.
    float distance;  // of the dino's surface along +X
  };
  const Case cases[] = {
      {"unchanged", [](GameObject&) {}, 1.5f},
      {"resized", [](GameObject& d) { d.GetComponent<engine::SphereCollider>()->SetRadius(1.0f); }, 1.0f},
      {"rescaled", [](GameObject& d) { d.transform()->SetLocalScale(Vec3(2.0f)); }, 1.0f},
      {"disabled, then resized",
       [](GameObject& d) {
         auto* sphere = d.GetComponent<engine::SphereCollider>();
         // Out of the world for two reasons at once, as the object is inactive too. Enabling the
         // collider again must not lose the new radius.
         sphere->SetEnabled(false);
         sphere->SetRadius(0.75f);
         sphere->SetEnabled(true);
       },
       1.25f},
  };
  GameObject* dino = scene.Find("dino");
  for (const Case& c : cases) {
    // All cases share one dino, so each starts by undoing what the last one changed.
    dino->GetComponent<engine::SphereCollider>()->SetRadius(0.5f);
    dino->transform()->SetLocalScale(Vec3(1.0f));
    // Lets the world take in the starting shape of radius 0.5. That is the stale shape the ray
    // would meet if the change below were missed.
    Step();
    dino->SetActive(false);
    c.change(*dino);
    // No step follows, so coming back into the world has to bring the shape up to date by the time
    // the ray is cast.
    dino->SetActive(true);
    const auto hit = world->Raycast({0, 0, 0}, {1, 0, 0}, 10);
    ASSERT_TRUE(hit) << c.how;
    EXPECT_EQ(hit->gameObject, dino) << c.how;
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f) << c.how;
  }
}

}  // namespace

// A ray that grazes a small ball (a painted rock, 3.5 cm across its radius) meets its
// surface where the sphere is, and the normal there points away from its centre.
TEST_F(RaycastNow, MeetsASmallBallOnItsSurfaceWithTheRadialNormal) {
  GameObject* ball = Place("pebble", {0, 3, 0});
  ball->AddComponent<engine::SphereCollider>(0.035f);
  for (const Vec3 aim : {Vec3(0.0f, 3.0f, 0.0f), Vec3(0.02f, 3.01f, 0.0f), Vec3(-0.025f, 2.99f, 0.015f)}) {
    const Vec3 origin{0.0f, 3.0f, -1.0f};
    const auto hit = world->Raycast(origin, glm::normalize(aim - origin), 2.0f, kAll);
    ASSERT_TRUE(hit);
    ASSERT_EQ(hit->gameObject, ball);
    const Vec3 out = hit->point - Vec3(0, 3, 0);
    EXPECT_NEAR(glm::length(out), 0.035f, 1e-5f);
    EXPECT_GT(glm::dot(hit->normal, glm::normalize(out)), 0.999f);
  }
}
