#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "tests/support/case_name.h"

namespace {

using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

struct EulerCase {
  const char* name;
  Vec3 euler;
  Vec3 forward;  // where +Z ends up
  Vec3 up;       // where +Y ends up
};
void PrintTo(const EulerCase& c, std::ostream* out) { *out << c.name; }

class EulerConvention : public ::testing::TestWithParam<EulerCase> {};

TEST_P(EulerConvention, AxesAndRoundTrip) {
  const auto& c = GetParam();
  const engine::Quat q = engine::EulerToQuat(c.euler);
  ExpectNear(q * engine::kForward, c.forward);
  ExpectNear(q * engine::kUp, c.up);
  // Back to Euler and to a rotation again: the same rotation.
  const engine::Quat back = engine::EulerToQuat(engine::QuatToEuler(q));
  ExpectNear(back * engine::kForward, c.forward);
  ExpectNear(back * engine::kUp, c.up);
}

INSTANTIATE_TEST_SUITE_P(
    Core, EulerConvention,
    ::testing::Values(
        EulerCase{"Yaw", {0, 90, 0}, {1, 0, 0}, {0, 1, 0}},  // yaw turns +Z to +X
        EulerCase{"NegativeYaw", {0, -90, 0}, {-1, 0, 0}, {0, 1, 0}},
        EulerCase{"Pitch", {90, 0, 0}, {0, -1, 0}, {0, 0, 1}},  // pitch turns +Z down
        EulerCase{"Roll", {0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},   // roll turns +Y to -X
        // Z first, then X, then Y: roll is applied in the object's own frame.
        EulerCase{"PitchThenYaw", {90, 90, 0}, {0, -1, 0}, {1, 0, 0}},
        EulerCase{"RollThenYaw", {0, 90, 90}, {1, 0, 0}, {0, 0, 1}},
        EulerCase{"AllThree", {30, 45, 10}, {0.6123725f, -0.5f, 0.6123725f}, {0.2253943f, 0.8528685f, 0.4709699f}}),
    testing_support::CaseName());

TEST(Transform, QuatToEulerGivesAnglesIn0To360) {
  const Vec3 e = engine::QuatToEuler(engine::EulerToQuat({-30, -45, -10}));
  ExpectNear(e, {330, 315, 350}, 1e-3f);
}

TEST(Transform, WorldPoseThroughParentsAndReparenting) {
  engine::Scene scene;
  engine::GameObject* parent = scene.CreateObject("parent");
  engine::GameObject* child = scene.CreateObject("child", parent);
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetEulerAngles({0, 90, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  child->transform()->SetLocalPosition({0, 0, 1});
  ExpectNear(child->transform()->position(), {12, 0, 0});  // local +Z is world +X, scaled 2
  ExpectNear(child->transform()->forward(), {1, 0, 0});
  ExpectNear(child->transform()->InverseTransformPoint({12, 0, 0}), {0, 0, 0});

  // Keeping the world pose.
  child->transform()->SetParent(nullptr, true);
  ExpectNear(child->transform()->position(), {12, 0, 0});
  ExpectNear(child->transform()->forward(), {1, 0, 0});
  ExpectNear(child->transform()->localScale(), {2, 2, 2});

  // Keeping the local values: the world pose follows the new parent.
  child->transform()->SetLocalPosition({0, 0, 1});
  child->transform()->SetLocalScale({1, 1, 1});
  child->transform()->SetLocalRotation(engine::QuatIdentity());
  child->transform()->SetParent(parent->transform(), false);
  ExpectNear(child->transform()->position(), {12, 0, 0});
  ExpectNear(child->transform()->localPosition(), {0, 0, 1});

  // Setting a world position under a rotated, scaled parent.
  child->transform()->SetPosition({10, 0, -4});
  ExpectNear(child->transform()->localPosition(), {2, 0, 0});
}

// World poses are cached; every way a pose can change must reach every cached descendant.
// Each step changes one thing and compares the grandchild's cached pose with one composed
// afresh from the local values up the chain.
TEST(Transform, CachedWorldPoseFollowsEveryChangeUpTheChain) {
  engine::Scene scene;
  engine::GameObject* a = scene.CreateObject("a");
  engine::GameObject* b = scene.CreateObject("b", a);
  engine::GameObject* c = scene.CreateObject("c", b);
  engine::GameObject* other = scene.CreateObject("other");
  other->transform()->SetLocalPosition({0, 5, 0});
  other->transform()->SetLocalEulerAngles({90, 0, 0});
  const auto fresh = [](const engine::GameObject* o) {
    engine::Mat4 m(1.0f);
    for (const engine::GameObject* p = o; p; p = p->parent()) m = p->transform()->LocalMatrix() * m;
    return m;
  };
  const auto expectCurrent = [&](const char* step) {
    // Read every level, so the next change has caches to invalidate.
    for (const engine::GameObject* o : {a, b, c}) {
      const engine::Mat4 want = fresh(o);
      const engine::Mat4 got = o->transform()->LocalToWorldMatrix();
      for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 4; ++row) ASSERT_NEAR(got[col][row], want[col][row], 1e-5f) << step << ", " << o->name();
      }
      ExpectNear(o->transform()->position(), Vec3(want[3]), 1e-5f);
      ExpectNear(o->transform()->InverseTransformPoint(o->transform()->position()), {0, 0, 0});
    }
  };
  const std::pair<const char*, std::function<void()>> steps[] = {
      {"first read", [] {}},
      {"root moved", [&] { a->transform()->SetLocalPosition({1, 2, 3}); }},
      {"root turned", [&] { a->transform()->Rotate({0, 30, 0}); }},
      {"middle scaled", [&] { b->transform()->SetLocalScale({2, 2, 2}); }},
      {"middle set in world", [&] { b->transform()->SetPositionAndRotation({0, 1, 0}, engine::EulerToQuat({0, 0, 45})); }},
      {"leaf moved", [&] { c->transform()->SetLocalPosition({0, 0, 1}); }},
      {"middle reparented", [&] { b->transform()->SetParent(other->transform(), false); }},
      {"new parent moved", [&] { other->transform()->Translate({3, 0, 0}, true); }},
      {"old parent moved (no effect)", [&] { a->transform()->SetLocalPosition({9, 9, 9}); }},
      {"middle back, world kept", [&] { b->transform()->SetParent(a->transform(), true); }},
      {"root turned about a point", [&] { a->transform()->RotateAround({1, 0, 0}, {0, 1, 0}, 90); }},
  };
  for (const auto& [name, change] : steps) {
    change();
    expectCurrent(name);
  }
}

// Setting a world pose under parents (physics does it for every moving body each step)
// lands where asked after each change up the chain, gives the very bits of SetPosition
// then SetRotation, and carries the object's children along.
TEST(Transform, WorldPoseSetUnderParentsFollowsTheirChanges) {
  engine::Scene scene;
  engine::GameObject* root = scene.CreateObject("root");
  engine::GameObject* middle = scene.CreateObject("middle", root);
  engine::GameObject* body = scene.CreateObject("body", middle);
  engine::GameObject* twin = scene.CreateObject("twin", middle);
  engine::GameObject* child = scene.CreateObject("child", body);
  child->transform()->SetLocalPosition({0, 0, 1});
  root->transform()->SetLocalPosition({1, 0, -2});
  middle->transform()->SetLocalEulerAngles({0, 15, 0});
  const std::function<void()> changes[] = {
      [] {},
      [&] {
        middle->transform()->Rotate({10, 40, 0});
      },
      [&] {
        root->transform()->SetLocalScale({2, 2, 2});
      },
      [&] {
        root->transform()->SetLocalEulerAngles({0, 0, 30});
      },
  };
  int step = 0;
  for (const auto& change : changes) {
    SCOPED_TRACE(step);
    change();
    const Vec3 position(0.5f * static_cast<float>(step), 1.0f, -0.25f);
    const engine::Quat rotation = engine::EulerToQuat({5.0f * static_cast<float>(step), 20, 0});
    body->transform()->SetPositionAndRotation(position, rotation);
    twin->transform()->SetPosition(position);
    twin->transform()->SetRotation(rotation);
    ExpectNear(body->transform()->position(), position);
    EXPECT_NEAR(std::abs(glm::dot(body->transform()->rotation(), rotation)), 1.0f, 1e-5f);
    EXPECT_EQ(body->transform()->localPosition(), twin->transform()->localPosition());
    EXPECT_EQ(body->transform()->localRotation(), twin->transform()->localRotation());
    EXPECT_EQ(body->transform()->position(), twin->transform()->position());
    EXPECT_EQ(body->transform()->rotation(), twin->transform()->rotation());
    ExpectNear(child->transform()->position(), position + rotation * Vec3(0, 0, 1) * root->transform()->lossyScale());
    ++step;
  }
}

TEST(Transform, LookAtWithUpVector) {
  engine::Scene scene;
  engine::Transform* t = scene.CreateObject("eye")->transform();
  t->SetPosition({0, 0, 0});
  t->LookAt({5, 0, 0});
  ExpectNear(t->forward(), {1, 0, 0});
  ExpectNear(t->up(), {0, 1, 0});
  ExpectNear(t->eulerAngles(), {0, 90, 0}, 1e-3f);
  t->LookAt({0, 0, 3}, {1, 0, 0});  // up bent towards +X: a roll
  ExpectNear(t->forward(), {0, 0, 1});
  ExpectNear(t->up(), {1, 0, 0});
  t->LookAt({0, 10, 0});  // straight up: still a valid rotation
  ExpectNear(t->forward(), {0, 1, 0});
  EXPECT_NEAR(glm::length(t->up()), 1.0f, 1e-4f);
}

TEST(Transform, RotateAroundAndTranslate) {
  engine::Scene scene;
  engine::Transform* t = scene.CreateObject("orbiter")->transform();
  t->SetPosition({0, 0, 2});
  t->RotateAround({0, 0, 0}, engine::kUp, 90);
  ExpectNear(t->position(), {2, 0, 0});
  ExpectNear(t->forward(), {1, 0, 0});
  t->Translate({0, 0, 1});  // along its own forward
  ExpectNear(t->position(), {3, 0, 0});
  t->Translate({0, 0, 1}, true);
  ExpectNear(t->position(), {3, 0, 1});
}

}  // namespace
