#include "falling_rocks/falling_rocks_models.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"

namespace woolisaurs::falling_rocks_models {

namespace {

using engine::Color;
using engine::ModelPart;
using engine::Quat;
using engine::Vec3;

// Primitives (see MeshRenderer): box 1 wide; sphere 1 across; cylinder 1 across and 2 high;
// cone 1 across at its base and 1 high, apex towards +Y.
ModelPart Part(std::string_view mesh, Vec3 position, Vec3 scale, Color color, Quat rotation = engine::QuatIdentity()) {
  return ModelPart{
      .mesh = std::string(mesh), .position = position, .rotation = rotation, .scale = scale, .color = color};
}
ModelPart Sphere(Vec3 position, Vec3 diameters, Color color) {
  return Part(engine::MeshRenderer::kSphere, position, diameters, color);
}
// A cylinder `diameter` across and `height` high, centred at `position`, its axis along `axis`.
ModelPart Disc(Vec3 position, float diameter, float height, Color color, Vec3 axis = engine::kUp) {
  return Part(engine::MeshRenderer::kCylinder, position, {diameter, height * 0.5f, diameter}, color,
              Quat(engine::kUp, glm::normalize(axis)));
}
// A cone with its base centred at `base`, pointing along `direction` (the primitive is
// centred halfway up).
ModelPart Cone(Vec3 base, Vec3 direction, float diameter, float length, Color color) {
  const Vec3 axis = glm::normalize(direction);
  return Part(engine::MeshRenderer::kCone, base + axis * (length * 0.5f), {diameter, length, diameter}, color,
              Quat(engine::kUp, axis));
}
ModelPart Box(Vec3 position, Vec3 size, Color color, Quat rotation = engine::QuatIdentity()) {
  return Part(engine::MeshRenderer::kBox, position, size, color, rotation);
}

void Add(std::string_view name, std::vector<ModelPart> parts) {
  engine::ModelLibrary::Register(std::string(name), engine::Model{std::move(parts)});
}

// A volcano of clay, its crater brimming with lava running down the front, smoke curling
// out of it.
void Volcano() {
  const Color grass = Color::FromBytes(104, 150, 74), clay = Color::FromBytes(132, 86, 60),
              darkClay = Color::FromBytes(98, 62, 46), lava = Color::FromBytes(255, 104, 30),
              glow = Color::FromBytes(255, 196, 64), smoke = Color::FromBytes(200, 196, 192);
  constexpr float kRadius = 0.075f, kHeight = kCraterHeight;
  std::vector<ModelPart> parts = {
      Disc({0, 0.003f, 0}, 0.16f, 0.006f, grass),
      Cone({0, 0, 0}, engine::kUp, kRadius * 2.0f, kHeight, clay),
      Cone({0.045f, 0, -0.03f}, engine::kUp, 0.06f, 0.035f, darkClay),
      Cone({-0.05f, 0, 0.02f}, engine::kUp, 0.05f, 0.028f, darkClay),
      Sphere({0, kHeight - 0.006f, 0}, {0.032f, 0.014f, 0.032f}, lava),
      Sphere({0, kHeight - 0.002f, 0}, {0.018f, 0.006f, 0.018f}, glow),
      Sphere({0.004f, kHeight + 0.016f, 0.004f}, Vec3(0.024f), smoke),
      Sphere({-0.01f, kHeight + 0.032f, 0.01f}, Vec3(0.018f), smoke),
      Sphere({0.006f, kHeight + 0.046f, 0.016f}, Vec3(0.012f), smoke),
  };
  // Lava running down the front slope: blobs lying on the cone's surface.
  const struct {
    float x, height, length;
  } drips[] = {{0.0f, 0.085f, 0.026f}, {-0.012f, 0.066f, 0.03f}, {0.014f, 0.056f, 0.022f}, {-0.004f, 0.045f, 0.018f}};
  for (const auto& d : drips) {
    const float r = kRadius * (1.0f - d.height / kHeight);
    const float z = -std::sqrt(std::max(r * r - d.x * d.x, 0.0f));
    parts.push_back(Sphere({d.x, d.height, z - 0.001f}, {0.008f, d.length, 0.006f}, lava));
  }
  Add(kVolcano, std::move(parts));
}

// The knitted dinosaur, facing the player: soft green wool, a cream belly, orange spikes,
// rosy cheeks and a red scarf.
void Amigurumi() {
  const Color wool = Color::FromBytes(128, 202, 118), belly = Color::FromBytes(250, 236, 200),
              spike = Color::FromBytes(255, 168, 76), eye = Color::FromBytes(30, 24, 24), shine = Color::White(),
              cheek = Color::FromBytes(255, 150, 160), scarf = Color::FromBytes(220, 68, 70),
              stitch = Color::FromBytes(100, 170, 94);
  std::vector<ModelPart> parts = {
      Sphere({0, 0.028f, 0.004f}, {0.046f, 0.042f, 0.056f}, wool),
      Sphere({0, 0.027f, -0.019f}, {0.032f, 0.032f, 0.016f}, belly),
      Sphere({0, 0.06f, -0.016f}, Vec3(0.036f), wool),
      Sphere({0, 0.053f, -0.034f}, {0.028f, 0.019f, 0.022f}, wool),
      Sphere({-0.004f, 0.056f, -0.045f}, Vec3(0.0025f), eye),  // nostrils
      Sphere({0.004f, 0.056f, -0.045f}, Vec3(0.0025f), eye),
      Sphere({-0.009f, 0.067f, -0.031f}, Vec3(0.0065f), eye),
      Sphere({0.009f, 0.067f, -0.031f}, Vec3(0.0065f), eye),
      Sphere({-0.0075f, 0.0685f, -0.0338f}, Vec3(0.002f), shine),
      Sphere({0.0105f, 0.0685f, -0.0338f}, Vec3(0.002f), shine),
      Sphere({-0.015f, 0.054f, -0.03f}, {0.007f, 0.005f, 0.004f}, cheek),
      Sphere({0.015f, 0.054f, -0.03f}, {0.007f, 0.005f, 0.004f}, cheek),
      Disc({0, 0.043f, -0.01f}, 0.036f, 0.006f, scarf),
      Box({0.012f, 0.034f, -0.03f}, {0.008f, 0.016f, 0.003f}, scarf),
      // legs and arms
      Disc({-0.013f, 0.006f, -0.012f}, 0.015f, 0.012f, wool),
      Disc({0.013f, 0.006f, -0.012f}, 0.015f, 0.012f, wool),
      Disc({-0.014f, 0.006f, 0.018f}, 0.015f, 0.012f, wool),
      Disc({0.014f, 0.006f, 0.018f}, 0.015f, 0.012f, wool),
      Sphere({-0.022f, 0.032f, -0.016f}, {0.01f, 0.016f, 0.01f}, wool),
      Sphere({0.022f, 0.032f, -0.016f}, {0.01f, 0.016f, 0.01f}, wool),
      // tail
      Cone({0, 0.018f, 0.026f}, {0, 0.25f, 1}, 0.022f, 0.04f, wool),
  };
  // spikes along the back, and the knitted ribs of the body
  for (int i = 0; i < 4; ++i) {
    const float z = -0.01f + 0.012f * static_cast<float>(i);
    const float y = 0.078f - 0.014f * static_cast<float>(i) - (i == 0 ? 0.0f : 0.008f);
    parts.push_back(Cone({0, y, z}, {0, 1, 0.5f}, 0.011f, 0.012f, spike));
  }
  for (int i = 0; i < 3; ++i) {
    parts.push_back(Disc({0, 0.014f + 0.013f * static_cast<float>(i), 0.004f}, 0.047f - 0.004f * static_cast<float>(i),
                         0.0015f, stitch));
  }
  Add(kAmigurumi, std::move(parts));
}

// A lumpy rock, centred, about `size` across, with a few glowing cracks when `hot`.
void RockModel(std::string_view name, float size, Color stone, Color dark, bool hot) {
  const Color crack = Color::FromBytes(255, 120, 40);
  std::vector<ModelPart> parts = {
      Sphere({0, 0, 0}, {size, size * 0.9f, size * 0.95f}, stone),
      Sphere({size * 0.28f, size * 0.18f, -size * 0.12f}, Vec3(size * 0.55f), dark),
      Sphere({-size * 0.3f, -size * 0.12f, size * 0.1f}, Vec3(size * 0.6f), stone),
      Sphere({size * 0.05f, -size * 0.3f, -size * 0.25f}, Vec3(size * 0.45f), dark),
      Sphere({-size * 0.12f, size * 0.32f, size * 0.2f}, Vec3(size * 0.35f), stone),
  };
  if (hot) {
    parts.push_back(Box({0, size * 0.05f, -size * 0.46f}, {size * 0.7f, size * 0.06f, size * 0.08f}, crack,
                        engine::EulerToQuat({0, 0, 25})));
    parts.push_back(Box({size * 0.2f, -size * 0.1f, -size * 0.44f}, {size * 0.06f, size * 0.5f, size * 0.08f}, crack,
                        engine::EulerToQuat({0, 0, -15})));
    parts.push_back(
        Box({-size * 0.46f, 0, 0}, {size * 0.08f, size * 0.5f, size * 0.5f}, crack, engine::EulerToQuat({35, 0, 0})));
  }
  Add(name, std::move(parts));
}

// A ball of pink yarn, wound three ways, with a loose end.
void Projectile() {
  const Color yarn = Color::FromBytes(255, 118, 178), band = Color::FromBytes(255, 178, 214);
  Add(kProjectile, {
                       Sphere({0, 0, 0}, Vec3(0.016f), yarn),
                       Disc({0, 0, 0}, 0.0168f, 0.002f, band, {1, 0.3f, 0}),
                       Disc({0, 0, 0}, 0.0168f, 0.002f, band, {-0.2f, 1, 0.4f}),
                       Disc({0, 0, 0}, 0.0168f, 0.002f, band, {0.3f, -0.2f, 1}),
                       Disc({0.004f, -0.006f, -0.012f}, 0.0015f, 0.01f, band, {0.3f, -0.4f, -1}),
                   });
}

// A pteranodon gliding along +Z: long beak, swept crest, wide membranous wings.
void Pteranodon() {
  const Color skin = Color::FromBytes(214, 132, 84), wing = Color::FromBytes(240, 176, 120),
              crest = Color::FromBytes(196, 64, 54), eye = Color::FromBytes(30, 24, 24);
  Add(kPteranodon,
      {
          Sphere({0, 0, 0}, {0.014f, 0.012f, 0.04f}, skin),
          Sphere({0, 0.006f, 0.024f}, {0.012f, 0.012f, 0.016f}, skin),
          Cone({0, 0.005f, 0.03f}, {0, -0.05f, 1}, 0.007f, 0.026f, skin),
          Cone({0, 0.008f, 0.02f}, {0, 0.35f, -1}, 0.007f, 0.024f, crest),
          Sphere({-0.005f, 0.009f, 0.027f}, Vec3(0.003f), eye),
          Sphere({0.005f, 0.009f, 0.027f}, Vec3(0.003f), eye),
          // wings, a little raised, and their finger bones
          Box({-0.026f, 0.004f, 0.002f}, {0.042f, 0.0015f, 0.022f}, wing, engine::EulerToQuat({0, 0, -12})),
          Box({0.026f, 0.004f, 0.002f}, {0.042f, 0.0015f, 0.022f}, wing, engine::EulerToQuat({0, 0, 12})),
          Box({-0.05f, 0.009f, 0.006f}, {0.02f, 0.0015f, 0.014f}, wing, engine::EulerToQuat({0, 20, -20})),
          Box({0.05f, 0.009f, 0.006f}, {0.02f, 0.0015f, 0.014f}, wing, engine::EulerToQuat({0, -20, 20})),
          Box({-0.032f, 0.006f, 0.012f}, {0.05f, 0.003f, 0.003f}, skin, engine::EulerToQuat({0, 0, -12})),
          Box({0.032f, 0.006f, 0.012f}, {0.05f, 0.003f, 0.003f}, skin, engine::EulerToQuat({0, 0, 12})),
          Cone({0, 0, -0.018f}, {0, 0, -1}, 0.006f, 0.016f, skin),
      });
}

// A shooting target on a wooden post: rings of `color` and white, leaning back a little
// towards a player who looks down on the table.
void Target(std::string_view name, Color color, float scale) {
  const Color wood = Color::FromBytes(150, 102, 62), white = Color::FromBytes(250, 248, 240);
  const Vec3 facing = glm::normalize(Vec3(0, 0.35f, -1));  // the discs' axis, towards the player
  const float r = kTargetRadius * 2.0f * scale;
  const Vec3 c{0, kTargetHeight, 0};
  Add(name, {
                Disc({0, 0.003f, 0.01f}, 0.03f, 0.006f, wood),
                Disc({0, kTargetHeight * 0.5f, 0.008f}, 0.006f, kTargetHeight, wood),
                Disc(c + facing * 0.000f, r, 0.004f, color, facing),
                Disc(c + facing * 0.0025f, r * 0.74f, 0.001f, white, facing),
                Disc(c + facing * 0.003f, r * 0.5f, 0.001f, color, facing),
                Disc(c + facing * 0.0035f, r * 0.26f, 0.001f, white, facing),
            });
}

// The game-over plaque: a red board in a golden frame with two little rocks on top.
void GameOverTitle() {
  const Color red = Color::FromBytes(176, 42, 42), gold = Color::FromBytes(236, 186, 70),
              stone = Color::FromBytes(120, 104, 94);
  Add(kGameOverTitle, {
                          Box({0, 0, 0.003f}, {0.136f, 0.038f, 0.004f}, gold),
                          Box({0, 0, 0}, {0.128f, 0.03f, 0.005f}, red),
                          Sphere({-0.06f, 0.02f, 0.004f}, Vec3(0.012f), stone),
                          Sphere({0.062f, 0.019f, 0.004f}, Vec3(0.009f), stone),
                      });
}

// A wooden sign on two posts for the life and the points.
void Scoreboard() {
  const Color wood = Color::FromBytes(170, 120, 72), dark = Color::FromBytes(120, 82, 50),
              heart = Color::FromBytes(230, 70, 90);
  Add(kScoreboard, {
                       Disc({-0.034f, 0.045f, 0.004f}, 0.006f, 0.09f, dark),
                       Disc({0.034f, 0.045f, 0.004f}, 0.006f, 0.09f, dark),
                       Box({0, 0.085f, 0}, {0.09f, 0.062f, 0.006f}, wood),
                       Box({0, 0.085f, 0.002f}, {0.096f, 0.068f, 0.004f}, dark),
                       Sphere({0, 0.118f, -0.002f}, {0.01f, 0.009f, 0.004f}, heart),
                   });
}

}  // namespace

void RegisterFallingRocksModels() {
  Volcano();
  Amigurumi();
  RockModel(kRock, 0.028f, Color::FromBytes(128, 112, 100), Color::FromBytes(100, 86, 78), false);
  RockModel(kBigRock, 0.044f, Color::FromBytes(96, 80, 74), Color::FromBytes(70, 58, 54), true);
  Projectile();
  Pteranodon();
  Target(kStartButton, Color::FromBytes(96, 190, 80), 1.0f);
  Target(kResetButton, Color::FromBytes(250, 160, 50), 1.0f);
  Target(kBackButton, Color::FromBytes(80, 150, 240), 0.8f);
  GameOverTitle();
  Scoreboard();
}

}  // namespace woolisaurs::falling_rocks_models
