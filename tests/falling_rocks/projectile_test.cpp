// Projectiles: the outcome of each contact, the timeout, the one report per shot, the
// launch and its sound.

#include "falling_rocks/projectile.h"
#include "engine/core/game_object.h"
#include "engine/physics/sphere_collider.h"
#include "tests/falling_rocks/rules_fixture.h"

namespace falling_rocks_test {
namespace {

using woolisaurs::Projectile;

// Each test fires a shot through Shoot, delivers contacts by hand with Touch, and checks the
// events recorded by the fixture. Time passes only in RunSeconds, so a contact happens exactly
// when a test states it.
class Projectiles : public RulesFixture {
 protected:
  void SetUp() override { scene.Load(); }

  // A shot as the scene builds it: a dynamic ball tagged "Projectile" that falls.
  Projectile* Shoot(Vec3 direction = {0.0f, 0.0f, 1.0f}, std::shared_ptr<const engine::AudioClip> sound0 = nullptr,
                    std::shared_ptr<const engine::AudioClip> sound1 = nullptr) {
    // The builder wires every reference the tests read later, and Launch is called only once the
    // finished object has been returned.
    GameObject* o = scene.Instantiate(
        [&](GameObject& root) {
          root.SetName("Projectile");
          root.SetTag("Projectile");
          auto* body = root.AddComponent<engine::RigidBody>(engine::RigidBodyDef{.mass = 0.002f});
          auto* collider = root.AddComponent<engine::SphereCollider>(0.008f);
          GameObject* mesh = root.scene().CreateObject("Model", &root);
          GameObject* burst = root.scene().CreateObject("Burst", &root);
          // The burst starts hidden, so finding it active after a contact shows that the contact
          // switched it on.
          burst->SetActive(false);
          auto* p = root.AddComponent<Projectile>();
          p->launchForce = 0.003f;
          // The timeout tests step to just before and just after these 2 seconds; change their
          // times along with this value.
          p->timeToDestroy = 2.0f;
          p->mesh = mesh;
          p->particles = burst;
          p->collider = collider;
          p->rig = body;
          p->audioSource = root.AddComponent<engine::AudioSource>();
          p->sfxs = {sound0, sound1};
        },
        Vec3(0.0f), engine::QuatIdentity());
    auto* p = o->GetComponent<Projectile>();
    p->Launch(direction);
    return p;
  }
};

struct HitCase {
  const char* tag;
  bool didPoints;
};
// Failure messages then show the tag instead of the raw bytes of the struct.
void PrintTo(const HitCase& c, std::ostream* out) { *out << c.tag; }

class ProjectileHits : public Projectiles, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ProjectileHits, EveryContactEndsItAndOnlyRocksAndThePteranodonScore) {
  Projectile* p = Shoot();
  Touch(p, Tagged(GetParam().tag));
  // The first field is the object's name set in Shoot, the second whether the shot scored: a Rock
  // contact gives (Projectile,true), a Ground contact (Projectile,false).
  EXPECT_EQ(events.Of("Projectile.OnProjectileDestroyedEvent"),
            (std::vector<std::string>{std::string("Projectile.OnProjectileDestroyedEvent(Projectile,") +
                                      (GetParam().didPoints ? "true" : "false") + ")"}));
}

// The tag becomes part of the test's name, so each one must be unique and made only of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tags, ProjectileHits,
                         ::testing::Values(HitCase{"Rock", true}, HitCase{"Pteranodon", true},
                                           HitCase{"Amigurumi", false}, HitCase{"Ground", false},
                                           HitCase{"Untagged", false}),
                         [](const auto& param_info) { return std::string(param_info.param.tag); });

TEST_F(Projectiles, AfterItsFirstContactItTouchesNothingAndGoesASecondLater) {
  Projectile* p = Shoot();
  engine::GameObject* object = p->gameObject();
  // The projectile is destroyed during this test, so its end is checked through a weak reference;
  // the raw pointers must not be used after that.
  engine::WeakRef<engine::GameObject> alive(object);
  Touch(p, Tagged("Rock"));
  Touch(p, Tagged("Ground"));  // a second contact in the same step
  EXPECT_TRUE(p->particles->activeSelf());
  EXPECT_FALSE(p->mesh->activeSelf());
  EXPECT_FALSE(p->collider->isActiveAndEnabled());
  EXPECT_EQ(events.Count("Projectile.OnProjectileDestroyedEvent"), 1);
  // 0.95 s and then 1.05 s after the contact lie on either side of the one-second removal.
  RunSeconds(0.95f);
  EXPECT_TRUE(alive.IsAlive());
  RunSeconds(0.1f);
  EXPECT_FALSE(alive.IsAlive());
}

TEST_F(Projectiles, ShotThatHitsNothingEndsAtItsTimeoutWithoutPoints) {
  Projectile* p = Shoot();
  engine::WeakRef<engine::GameObject> alive(p->gameObject());
  RunSeconds(1.95f);
  EXPECT_EQ(events.Count("Projectile.OnProjectileDestroyedEvent"), 0);
  RunSeconds(0.1f);
  EXPECT_EQ(events.Of("Projectile.OnProjectileDestroyedEvent"),
            (std::vector<std::string>{"Projectile.OnProjectileDestroyedEvent(Projectile,false)"}));
  // This reaches 3.1 s after launch: the timeout at 2 s plus the same one-second burst, with a
  // little to spare.
  RunSeconds(1.05f);
  EXPECT_FALSE(alive.IsAlive());
}

TEST_F(Projectiles, TimeoutDuringItsBurstDoesNotReportAgain) {
  Projectile* p = Shoot();
  RunSeconds(1.5f);
  Touch(p, Tagged("Rock"));  // scored, and still there when the timeout comes
  // Hit at 1.5 s, the shot stays until about 2.5 s. Running to 2.3 s therefore passes the 2 s
  // timeout while the object still exists.
  RunSeconds(0.8f);
  EXPECT_EQ(events.Of("Projectile.OnProjectileDestroyedEvent"),
            (std::vector<std::string>{"Projectile.OnProjectileDestroyedEvent(Projectile,true)"}));
}

TEST_F(Projectiles, LaunchPlaysElementZeroOrOneOfItsSounds) {
  // Only element 0 makes a sound here: over many shots some are heard and some not.
  const auto click = engine::AudioClip::Make("click", std::vector<float>(4800, 0.1f));
  int heard = 0;
  for (int i = 0; i < 40; ++i)
    heard += static_cast<int>(Shoot(Vec3(0, 0, 1), click, nullptr)->audioSource->oneShotCount());
  // An even choice would average 20 of 40. The wide bounds allow for chance, yet a fixed choice,
  // giving 0 or 40, fails.
  EXPECT_GT(heard, 8);
  EXPECT_LT(heard, 32);
}

}  // namespace
}  // namespace falling_rocks_test
