#include "falling_rocks/falling_rocks_commands.h"

#include <functional>
#include <limits>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/platform/outside_text.h"
#include "engine/render/camera.h"
#include "falling_rocks/aim_assist.h"
#include "falling_rocks/power_up_pteranodon.h"
#include "falling_rocks/rock.h"
#include "falling_rocks/throw_button_3d.h"
#include "shell/game_index.h"

namespace woolisaurs {

namespace {

using script::ScriptError;

// Turns the camera towards the middle of the shown target with that function that still
// takes hits, allowing for the shot's fall, and fires.
void ShootButton(script::Driver& driver, std::string_view id) {
  ButtonID wanted{};
  if (!ParseButtonId(id, wanted)) throw ScriptError("unknown ButtonID " + script::Shown(id));
  ThrowButton3D* found = nullptr;
  driver.scene().ForEachObject([&](engine::GameObject* o) {
    if (found || !o->activeInHierarchy()) return;
    auto* b = o->GetComponent<ThrowButton3D>();
    if (b && b->isActiveAndEnabled() && b->isActive && b->function == wanted) found = b;
  });
  if (!found) throw ScriptError("no active Falling Rocks target button '" + std::string(id) + "'");
  // The middle of the target, where its collider is.
  engine::Vec3 point = found->transform()->position();
  if (auto* box = found->gameObject()->GetComponent<engine::BoxCollider>()) {
    point = found->transform()->TransformPoint(box->center());
  }
  // A little above it while the activity is open: the shot falls on its way.
  const engine::Camera* camera = engine::Camera::main();
  if (const AimAssist* aim = AimAssist::Active(); aim && camera) {
    point = aim->LeadPoint(camera->transform()->position(), point, engine::Vec3(0.0f), engine::Vec3(0.0f));
  }
  driver.FireAt(point);
}

// Rocks already broken and a pteranodon not flying still carry their tags, but no shot
// counts on them.
bool Hittable(const engine::GameObject& o) {
  if (const auto* rock = o.GetComponent<Rock>()) return rock->isActive && !rock->hasReported();
  if (const auto* pteranodon = o.GetComponent<PowerUpPteranodon>()) return pteranodon->isActive;
  return true;
}

// The nearest object with the tag that a shot can still hit, seen from `eye`.
engine::GameObject* NearestHittable(script::Driver& driver, std::string_view tag, engine::Vec3 eye) {
  engine::GameObject* nearest = nullptr;
  float best = std::numeric_limits<float>::max();
  for (engine::GameObject* o : driver.scene().FindGameObjectsWithTag(tag)) {
    if (!Hittable(*o)) continue;
    const float d = glm::length(o->transform()->position() - eye);
    if (d < best) {
      best = d;
      nearest = o;
    }
  }
  if (!nearest) throw ScriptError("no active object tagged " + engine::PrintablePreview(tag));
  return nearest;
}

// The same at the nearest object with the tag that can still be hit, leading it by its
// velocity (and its fall) and the shot's speed and fall while Falling Rocks is open.
void ShootTag(script::Driver& driver, std::string_view tag) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) throw ScriptError("no main camera");
  const engine::Vec3 eye = camera->transform()->position();
  engine::GameObject* nearest = NearestHittable(driver, tag, eye);
  engine::Vec3 point = nearest->transform()->position();
  // Falling Rocks' shots take a while to get there: aim where the target will be.
  if (const AimAssist* aim = AimAssist::Active()) {
    if (const auto* body = nearest->GetComponent<engine::RigidBody>()) {
      engine::Vec3 fall(0.0f);
      const auto* physics = driver.scene().GetSystem<engine::PhysicsWorld>();
      if (physics && !body->isKinematic() && body->useGravity()) fall = physics->gravity();
      point = aim->LeadPoint(eye, point, body->velocity(), fall);
    }
  }
  driver.FireAt(point);
}

// Frames of a click-tag: the turn (0.1 s), the tap (two frames) and the way back (0.25 s),
// with room to spare.
constexpr int kClickFrames = 30;
constexpr float kFrameSeconds = 1.0f / 60.0f;

// A desktop player's click on the middle of the nearest hittable object with the tag, as
// the screen shows it, through the window's click path: the camera turns to it, the press
// comes down when it looks there, and the view returns to where it was.
void ClickTag(script::Driver& driver, std::string_view tag) {
  engine::Camera* camera = engine::Camera::main();
  if (!camera) throw ScriptError("no main camera");
  AimAssist* aim = AimAssist::Active();
  if (!aim) throw ScriptError("Falling Rocks is not open");
  engine::GameObject* target = NearestHittable(driver, tag, camera->transform()->position());
  const engine::Vec3 seen = camera->WorldToScreenPoint(target->transform()->position());
  const engine::Vec2 pixel{seen.x, seen.y};
  if (!(seen.z > 0.0f) || pixel.x < 0.0f || pixel.y < 0.0f || pixel.x > static_cast<float>(camera->screenWidth()) ||
      pixel.y > static_cast<float>(camera->screenHeight())) {
    throw ScriptError(target->name() + " is off screen");
  }
  const engine::Quat rest = camera->transform()->rotation();
  int frames = 0;
  if (!aim->PressAt(*camera, pixel)) {
    driver.Tap(pixel);  // not aimed (the screen UI, a pause...): an ordinary touch
    frames = 2;
  }
  while (frames < kClickFrames) {
    if (aim->StepClick(*camera, rest, kFrameSeconds) == AimAssist::Click::Fire) {
      driver.Tap(pixel);
      frames += 2;
    } else {
      driver.Advance(1);
      ++frames;
    }
  }
}

}  // namespace

std::vector<script::Command> FallingRocksCommands() {
  return {
      {"shoot-button", "shoot-button StartGame|ResetGame|BackToMenu", 1, 1, 2,
       [](script::Driver& d, script::Args args, std::string_view) { ShootButton(d, args[0]); }},
      {"shoot-tag", "shoot-tag TAG", 1, 1, 2,
       [](script::Driver& d, script::Args args, std::string_view) { ShootTag(d, args[0]); }},
      {"click-tag", "click-tag TAG", 1, 1, kClickFrames,
       [](script::Driver& d, script::Args args, std::string_view) { ClickTag(d, args[0]); }},
  };
}

}  // namespace woolisaurs
