#pragma once
// Small hand-wired scenes for Falling Rocks' rules: a physics world, a recorder of every
// event raised (with its payload), and builders for the pieces the rules talk about.
// Contacts are handed to components directly, by the tag of the other object, so that a
// test states exactly which contact happened.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "falling_rocks/big_rock.h"
#include "falling_rocks/falling_rocks_content.h"
#include "falling_rocks/falling_rocks_models.h"
#include "falling_rocks/falling_rocks_scene.h"
#include "falling_rocks/rock.h"
#include "game/game_world.h"
#include "tests/support/event_log.h"
#include "tests/support/scene_fixture.h"

namespace falling_rocks_test {

using engine::GameObject;
using engine::Vec3;

// Doubles, texts and arrays as "?": these tests compare who raised what, not amounts.
using testing_support::EventLog;

class RulesFixture : public testing_support::SceneFixture {
 protected:
  RulesFixture() {
    woolisaurs::ResetProcessState();
    engine::Random::InitState(1);
    physics = scene.AddSystem(std::make_unique<engine::PhysicsWorld>());
    scene.AddSystem(std::make_unique<engine::AudioMixer>(scene.time(), std::make_unique<engine::SilentAudioDevice>()));
  }
  ~RulesFixture() override { woolisaurs::ResetProcessState(); }

  // An object that only carries a tag: the other side of a contact.
  GameObject* Tagged(const std::string& tag) {
    GameObject* o = scene.CreateObject(tag + "Thing");
    o->SetTag(tag);
    return o;
  }
  // `component` is told that its object touched `other`.
  static void Touch(engine::Component* component, GameObject* other) {
    engine::Collision collision;
    collision.gameObject = other;
    component->OnCollisionEnter(collision);
  }

  // The shipped Falling Rocks content, read once.
  static const woolisaurs::FallingRocksContent& Shipped() {
    static const woolisaurs::FallingRocksContent content = woolisaurs::ReadFallingRocksContent(
        woolisaurs::content::Document::Load(woolisaurs::DefaultAssetsDir() / "falling_rocks.json", "falling_rocks.json")
            .Root());
    return content;
  }

  // A pooled-rock template from the game's own builder and the shipped content, with the
  // values a test states (silent: the bank's sounds are not needed here).
  template <class R = woolisaurs::Rock>
  static engine::Prefab RockTemplate(int points = 10, int damage = 25, float destructionTime = 1.0f) {
    constexpr bool big = std::is_same_v<R, woolisaurs::BigRock>;
    woolisaurs::RockContent c = big ? Shipped().bigRock : Shipped().rock;
    c.points = points;
    c.damage = damage;
    c.destructionTime = destructionTime;
    return woolisaurs::RockPrefab<R>(
        c, big ? woolisaurs::falling_rocks_models::kBigRock : woolisaurs::falling_rocks_models::kRock, nullptr);
  }

  // A rock in flight, as the volcano throws it.
  template <class R = woolisaurs::Rock>
  R* ThrownRock(engine::Prefab prefab = RockTemplate<R>()) {
    GameObject* o = scene.Instantiate(prefab, Vec3(0.0f, 1.0f, 0.0f), engine::QuatIdentity());
    R* rock = o->GetComponent<R>();
    rock->isActive = true;
    return rock;
  }

  engine::PhysicsWorld* physics = nullptr;
  EventLog events;
};

}  // namespace falling_rocks_test
