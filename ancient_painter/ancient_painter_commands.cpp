/*
 * Turns the paint-rock script command into a drag on the screen. The command finds the open rock,
 * measures its outline through the main camera, scales the script's pairs to pixels and hands the
 * whole path to the driver. A state or argument it cannot use ends in a ScriptError before any
 * touch is made.
 */
#include "ancient_painter/ancient_painter_commands.h"

#include <string>

#include "ancient_painter/ancient_painter_manager.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "shell/game_index.h"

namespace woolisaurs {

namespace {

using script::ScriptError;

constexpr std::string_view kUsage = "paint-rock X1 Y1 X2 Y2 ...";

// The rock of the open activity: its middle on screen and its radius there, in pixels.
struct RockOnScreen {
  engine::Vec2 middle{0.0f};
  float radius = 0.0f;
};

// Measures the rock afresh on each call, so the result follows the camera and the rock's present
// place. It throws when the activity is closed, the rock is hidden or there is no main camera.
RockOnScreen SeeRock(script::Driver& driver) {
  engine::GameObject* root = driver.scene().Find(std::string("ImageTarget/").append(GameIndexName(GameIndex::AncientPainter)));
  const auto* manager = root ? root->GetComponent<AncientPainterManager>() : nullptr;
  if (!manager || !root->activeInHierarchy()) throw ScriptError("Ancient Painter is not open");
  const engine::GameObject* rock = manager->rock;
  if (!rock || !rock->activeInHierarchy()) throw ScriptError("the rock is not shown (choose the number of players)");
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) throw ScriptError("no main camera");
  const auto* sphere = rock->GetComponent<engine::SphereCollider>();
  const engine::Transform* t = rock->transform();
  // The collider's radius is in local units; the x scale stands for the scale of the whole sphere.
  const float worldRadius = (sphere ? sphere->radius() : 0.0f) * t->lossyScale().x;
  const engine::Vec3 centre = t->position();
  const engine::Vec3 middle = camera->WorldToScreenPoint(centre);
  // Written as a negation so that a depth that is not a number is refused too.
  if (!(middle.z > 0.0f)) throw ScriptError("the rock is behind the camera");
  // Its edge as seen: the centre moved across the view by the radius.
  const engine::Vec3 right = camera->transform()->rotation() * engine::kRight;
  const engine::Vec3 edge = camera->WorldToScreenPoint(centre + right * worldRadius);
  return {{middle.x, middle.y}, glm::length(engine::Vec2(edge.x, edge.y) - engine::Vec2(middle.x, middle.y))};
}

void PaintRock(script::Driver& driver, script::Args args) {
  // Two points are the least that make a drag, and an odd count would leave an x without its y.
  if (args.size() < 4 || args.size() % 2 != 0) throw ScriptError(std::string("usage: ").append(kUsage));
  const RockOnScreen rock = SeeRock(driver);
  // Not null here: SeeRock has already thrown if there is no main camera.
  const engine::Camera* camera = engine::Camera::main();
  const float w = static_cast<float>(camera->screenWidth()), h = static_cast<float>(camera->screenHeight());
  std::vector<engine::Vec2> pixels;
  for (std::size_t i = 0; i < args.size(); i += 2) {
    const engine::Vec2 at{script::NumberArgument(args[i], kUsage), script::NumberArgument(args[i + 1], kUsage)};
    // With the middle at (400, 300) and a radius of 100, the pair 0.5 -1 becomes pixel (450, 200).
    const engine::Vec2 pixel = rock.middle + at * rock.radius;
    if (pixel.x < 0.0f || pixel.y < 0.0f || pixel.x > w || pixel.y > h) {
      // Points are counted from 1 in the message: i = 2 is the second pair. Throwing inside this
      // loop means that one bad point stops the whole stroke, not just its tail.
      throw ScriptError("paint-rock: point " + std::to_string(i / 2 + 1) + " is off screen");
    }
    pixels.push_back(pixel);
  }
  driver.Drag(pixels);
}

}  // namespace

std::vector<script::Command> AncientPainterCommands() {
  // Up to 4096 points: a minute's drag at one point a frame, and more than any stroke holds.
  constexpr std::size_t kMostArguments = 2 * 4096;
  return {{"paint-rock", kUsage, 4, kMostArguments, script::kFramesFromArguments,
           [](script::Driver& d, script::Args args, std::string_view) { PaintRock(d, args); }}};
}

}  // namespace woolisaurs
