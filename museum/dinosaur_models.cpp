#include "museum/dinosaur_models.h"

// Index of this file:
// [SECTION] Knitting kit: parts in centimetres, joints, palette
// [SECTION] Clip helpers: waves and shifted keys
// [SECTION] T-Rex
// [SECTION] Velociraptor
// [SECTION] Stegosaurus
// [SECTION] Triceratops
// [SECTION] Branchiosaurus
// [SECTION] Pteranodon
// [SECTION] Building an exhibit

#include <cassert>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "engine/anim/animator.h"
#include "engine/anim/clip_player.h"
#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/core/scene.h"
#include "engine/render/jointed_model.h"
#include "engine/render/mesh_renderer.h"

namespace woolisaurs {

namespace {

using engine::AnimationClip;
using engine::ClipChannel;
using engine::ClipKey;
using engine::ClipWrap;
using engine::Color;
using engine::ModelPart;
using engine::Quat;
using engine::Vec3;

// [SECTION] Knitting kit: parts in centimetres, joints, palette

constexpr Color Rgb(int r, int g, int b) {
  return Color::FromBytes(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
}

constexpr Color kEyeWhite = Rgb(250, 247, 236);
constexpr Color kPupil = Rgb(30, 24, 28);
constexpr Color kIvory = Rgb(248, 242, 224);
constexpr Color kMouth = Rgb(168, 58, 70);
constexpr Color kTongue = Rgb(236, 128, 140);

// The rotation that turns +Y onto `axis` and +X as near `side` as it can.
Quat Orient(Vec3 axis, Vec3 side) {
  const Vec3 y = glm::normalize(axis);
  Vec3 x = side - y * glm::dot(side, y);
  if (glm::length(x) < 1e-5f) x = std::abs(y.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
  x = glm::normalize(x);
  const Vec3 z = glm::cross(x, y);
  return glm::quat_cast(glm::mat3(x, y, z));
}

// A model drawn in centimetres as it stands, cut into joints; `scale` turns its
// centimetres into the exhibit's metres (a model drawn 20 cm long at 0.75 stands 15 cm).
class Knit {
 public:
  Knit(std::string name, float scale) : model_(std::move(name)), s_(scale * 0.01f) {}

  void Joint(std::string name, std::string_view parent, Vec3 pivot) {
    model_.AddJoint(std::move(name), parent, pivot * s_);
  }
  // An ellipsoid with the given diameters, turned by Euler degrees.
  void Ball(std::string_view joint, Vec3 centre, Vec3 diameters, Color color, Vec3 euler = Vec3(0.0f)) {
    Put(joint, engine::MeshRenderer::kSphere, centre, diameters, color, engine::EulerToQuat(euler));
  }
  // A round rod from `a` to `b`.
  void Rod(std::string_view joint, Vec3 a, Vec3 b, float diameter, Color color) {
    const Vec3 d = b - a;
    Put(joint, engine::MeshRenderer::kCylinder, (a + b) * 0.5f, {diameter, glm::length(d) * 0.5f, diameter}, color,
        Orient(d, {1, 0, 0}));
  }
  // A cone from its base's centre along `direction`; `width` across `side`, `thickness`
  // across both (so a flat cone is a plate, a claw or a wing).
  void Cone(std::string_view joint, Vec3 base, Vec3 direction, float width, float length, Color color,
            float thickness = -1.0f, Vec3 side = {1, 0, 0}) {
    const Vec3 axis = glm::normalize(direction);
    Put(joint, engine::MeshRenderer::kCone, base + axis * (length * 0.5f),
        {width, length, thickness < 0.0f ? width : thickness}, color, Orient(axis, side));
  }
  void Box(std::string_view joint, Vec3 centre, Vec3 size, Color color, Vec3 euler = Vec3(0.0f)) {
    Put(joint, engine::MeshRenderer::kBox, centre, size, color, engine::EulerToQuat(euler));
  }
  // A pair of eyes at ±x with a pupil looking out and forward and a glint.
  void Eyes(std::string_view joint, Vec3 right, float size, Color white = kEyeWhite) {
    for (const float side : {-1.0f, 1.0f}) {
      const Vec3 at{right.x * side, right.y, right.z};
      Ball(joint, at, Vec3(size), white);
      Ball(joint, at + Vec3(side * size * 0.22f, size * 0.05f, size * 0.22f), Vec3(size * 0.62f), kPupil);
      Ball(joint, at + Vec3(side * size * 0.36f, size * 0.24f, size * 0.3f), Vec3(size * 0.2f), Color::White());
    }
  }
  // The same parts on both sides: `build` is called with -1 (left) and +1 (right) and the
  // joint name ending "L" or "R".
  template <class F>
  void Mirror(std::string_view joint, F build) {
    for (const float side : {-1.0f, 1.0f}) build(std::string(joint).append(side < 0 ? "L" : "R"), side);
  }

  engine::JointedModel Take() { return std::move(model_); }

 private:
  void Put(std::string_view joint, std::string_view mesh, Vec3 centre, Vec3 size, Color color, Quat rotation) {
    model_.Add(joint, ModelPart{.mesh = std::string(mesh),
                                .position = centre * s_,
                                .rotation = rotation,
                                .scale = size * s_,
                                .color = color});
  }

  engine::JointedModel model_;
  float s_;
};

// [SECTION] Clip helpers: waves and shifted keys

// `cycles` whole waves over `length` seconds, keyed at every quarter: base + amplitude *
// sin(2 pi (t / period + phase)). The clip's smooth curve through the quarters is close to
// a sine, and a loop of whole waves has no seam.
std::vector<ClipKey> Wave(float length, int cycles, Vec3 amplitude, float phase = 0.0f, Vec3 base = Vec3(0.0f)) {
  std::vector<ClipKey> keys;
  const int n = 4 * cycles;
  for (int k = 0; k < n; ++k) {
    const float u = static_cast<float>(k) / static_cast<float>(n);
    const float angle = 2.0f * std::numbers::pi_v<float> * (u * static_cast<float>(cycles) + phase);
    keys.push_back({length * u, base + amplitude * std::sin(angle)});
  }
  return keys;
}

// Keys written for a loop that starts at 0, moved `by` (a fraction of the length) later and
// wrapped into the loop: the same step on the other side half a stride later.
std::vector<ClipKey> Shift(std::vector<ClipKey> keys, float by, float length) {
  for (ClipKey& k : keys) {
    k.time = std::fmod(k.time + by * length, length);
    if (k.time >= length) k.time = 0.0f;
  }
  return keys;
}

// A clip under construction, in the model's centimetres for moves.
class Clip {
 public:
  Clip(std::string_view name, float length, float cmToMetres) : clip_(std::string(name), length), m_(cmToMetres) {}
  float length() const { return clip_.length(); }
  Clip& Rotate(std::string_view joint, const std::vector<ClipKey>& keys) {
    clip_.AddKeys(ClipChannel::Rotation, joint, keys);
    return *this;
  }
  Clip& Move(std::string_view joint, std::vector<ClipKey> keys) {
    for (ClipKey& k : keys) k.value *= m_;
    clip_.AddKeys(ClipChannel::Position, joint, keys);
    return *this;
  }
  Clip& Scale(std::string_view joint, const std::vector<ClipKey>& keys) {
    clip_.AddKeys(ClipChannel::Scale, joint, keys);
    return *this;
  }
  AnimationClip Take() { return std::move(clip_); }

 private:
  AnimationClip clip_;
  float m_;
};

// Angles about the joint's own axes: pitch (+ tips forward parts down), yaw (+ turns +Z
// towards +X), roll (+ lifts +X).
Vec3 Pitch(float d) { return {d, 0, 0}; }
Vec3 Yaw(float d) { return {0, d, 0}; }
Vec3 Roll(float d) { return {0, 0, d}; }
Vec3 Up(float cm) { return {0, cm, 0}; }

// Scales of the models, and their centimetres in metres.
constexpr float kTrexScale = 0.72f;
constexpr float kRaptorScale = 0.7f;
constexpr float kStegoScale = 0.78f;
constexpr float kTrikeScale = 0.8f;
constexpr float kBranchioScale = 0.72f;
constexpr float kPteroScale = 0.58f;
constexpr float M(float scale) { return scale * 0.01f; }

// Clips shared by the two walkers on their hind legs: joints Body, Neck, Head, Jaw, Tail,
// TailTip, ArmL/R, LegL/R and ShinL/R. `stride` is the hip's swing in degrees, `beat` the
// seconds of one stride (two steps), `heavy` how much the body rolls and bobs.
std::vector<AnimationClip> BipedClips(float scale, float stride, float beat, float heavy) {
  const float m = M(scale);
  std::vector<AnimationClip> clips;
  {
    Clip c("Idle", 4.0f, m);
    c.Move("Body", Wave(4.0f, 2, Up(0.12f)));
    c.Rotate("Neck", Wave(4.0f, 1, Yaw(8.0f), 0.0f));
    c.Rotate("Head", Wave(4.0f, 1, {3.0f, 10.0f, 0.0f}, 0.1f));
    c.Rotate("Jaw", {{0.0f, Pitch(0)}, {1.6f, Pitch(0)}, {2.0f, Pitch(7)}, {2.6f, Pitch(0)}});
    c.Rotate("Tail", Wave(4.0f, 1, Yaw(7.0f), 0.25f));
    c.Rotate("TailTip", Wave(4.0f, 1, Yaw(10.0f), 0.4f));
    c.Rotate("ArmL", Wave(4.0f, 2, Pitch(6.0f)));
    c.Rotate("ArmR", Wave(4.0f, 2, Pitch(6.0f), 0.2f));
    clips.push_back(c.Take());
  }
  {
    const float L = beat;
    Clip c("Walk", L, m);
    c.Rotate("LegL", Wave(L, 1, Pitch(-stride)));
    c.Rotate("LegR", Wave(L, 1, Pitch(-stride), 0.5f));
    // The knee folds as the leg swings forward, so the foot clears the ground.
    const std::vector<ClipKey> knee{{0.0f, Pitch(stride * 1.4f)}, {0.2f * L, Pitch(0)}, {0.8f * L, Pitch(0)}};
    c.Rotate("ShinL", knee);
    c.Rotate("ShinR", Shift(knee, 0.5f, L));
    c.Move("Body", Wave(L, 2, Up(0.35f * heavy), 0.25f));
    c.Rotate("Body", Wave(L, 1, Roll(3.0f * heavy), 0.25f));
    c.Rotate("Neck", Wave(L, 2, Pitch(3.0f)));
    c.Rotate("Head", Wave(L, 1, Yaw(4.0f), 0.75f));
    c.Rotate("Tail", Wave(L, 1, Yaw(8.0f), 0.5f));
    c.Rotate("TailTip", Wave(L, 1, Yaw(12.0f), 0.65f));
    c.Rotate("ArmL", Wave(L, 1, Pitch(12.0f)));
    c.Rotate("ArmR", Wave(L, 1, Pitch(12.0f), 0.5f));
    clips.push_back(c.Take());
  }
  {
    // A roar: it rears, throws its head up with the jaws wide and shakes it, then settles.
    Clip c("Roar", 3.6f, m);
    c.Rotate("Body", {{0.0f, Pitch(0)}, {0.5f, Pitch(-9)}, {1.9f, Pitch(-8)}, {2.6f, Pitch(0)}});
    c.Rotate("Neck", {{0.0f, Pitch(0)}, {0.5f, Pitch(-12)}, {1.9f, Pitch(-10)}, {2.6f, Pitch(0)}});
    c.Rotate("Head", {{0.0f, Vec3(0)},
                      {0.5f, Vec3(-14, 0, 0)},
                      {0.8f, Vec3(-16, 6, 3)},
                      {1.1f, Vec3(-16, -6, -3)},
                      {1.4f, Vec3(-16, 6, 3)},
                      {1.7f, Vec3(-15, -4, -2)},
                      {2.1f, Vec3(-6, 0, 0)},
                      {2.6f, Vec3(0)}});
    c.Rotate("Jaw", {{0.0f, Pitch(0)}, {0.35f, Pitch(6)}, {0.6f, Pitch(34)}, {1.8f, Pitch(30)}, {2.3f, Pitch(0)}});
    c.Rotate("ArmL", {{0.0f, Pitch(0)}, {0.6f, Pitch(-35)}, {1.9f, Pitch(-30)}, {2.5f, Pitch(0)}});
    c.Rotate("ArmR", {{0.0f, Pitch(0)}, {0.6f, Pitch(-35)}, {1.9f, Pitch(-30)}, {2.5f, Pitch(0)}});
    c.Rotate("Tail", {{0.0f, Pitch(0)}, {0.5f, Pitch(8)}, {1.9f, Pitch(6)}, {2.6f, Pitch(0)}});
    c.Rotate("TailTip", Wave(3.6f, 3, Yaw(6.0f)));
    clips.push_back(c.Take());
  }
  {
    // Eating: down to the ground, three bites, up to chew and look round.
    Clip c("Eat", 3.2f, m);
    c.Rotate("Body", {{0.0f, Pitch(0)}, {0.6f, Pitch(12)}, {1.9f, Pitch(11)}, {2.5f, Pitch(0)}});
    c.Rotate("Neck", {{0.0f, Pitch(0)}, {0.6f, Pitch(22)}, {1.9f, Pitch(20)}, {2.5f, Pitch(0)}});
    c.Rotate("Head", {{0.0f, Pitch(0)}, {0.6f, Pitch(18)}, {1.9f, Pitch(16)}, {2.5f, Vec3(-4, 8, 0)}, {2.9f, Vec3(0)}});
    c.Rotate("Jaw", {{0.0f, Pitch(0)},
                     {0.7f, Pitch(24)},
                     {0.95f, Pitch(0)},
                     {1.2f, Pitch(22)},
                     {1.45f, Pitch(0)},
                     {1.7f, Pitch(20)},
                     {1.95f, Pitch(0)},
                     {2.5f, Pitch(8)},
                     {2.75f, Pitch(0)}});
    c.Rotate("Tail", {{0.0f, Pitch(0)}, {0.6f, Pitch(-12)}, {1.9f, Pitch(-11)}, {2.5f, Pitch(0)}});
    c.Rotate("TailTip", Wave(3.2f, 2, Yaw(5.0f)));
    clips.push_back(c.Take());
  }
  return clips;
}

// Clips shared by the walkers on four legs: joints Body, Neck, Head, Jaw, Tail, TailTip
// and LegFL/FR/BL/BR (the front legs hang from the body, the hind legs from the ground).
// `call` is the model's own "Roar" (the Stegosaurus swings its tail, the Triceratops
// tosses its horns).
template <class Roar>
std::vector<AnimationClip> QuadrupedClips(float scale, float stride, float beat, float headDown, Roar call) {
  const float m = M(scale);
  std::vector<AnimationClip> clips;
  {
    Clip c("Idle", 4.0f, m);
    c.Rotate("Body", Wave(4.0f, 2, Roll(1.0f)));
    c.Rotate("Neck", Wave(4.0f, 1, Yaw(9.0f)));
    c.Rotate("Head", Wave(4.0f, 1, {4.0f, 8.0f, 0.0f}, 0.15f));
    c.Rotate("Jaw", {{0.0f, Pitch(0)}, {2.2f, Pitch(0)}, {2.5f, Pitch(8)}, {2.9f, Pitch(0)}});
    c.Rotate("Tail", Wave(4.0f, 1, Yaw(8.0f), 0.25f));
    c.Rotate("TailTip", Wave(4.0f, 1, Yaw(12.0f), 0.4f));
    clips.push_back(c.Take());
  }
  {
    const float L = beat;
    Clip c("Walk", L, m);
    // Diagonal pairs step together.
    c.Rotate("LegFL", Wave(L, 1, Pitch(-stride)));
    c.Rotate("LegBR", Wave(L, 1, Pitch(-stride)));
    c.Rotate("LegFR", Wave(L, 1, Pitch(-stride), 0.5f));
    c.Rotate("LegBL", Wave(L, 1, Pitch(-stride), 0.5f));
    c.Rotate("Body", Wave(L, 1, Roll(2.0f), 0.25f));
    c.Rotate("Neck", Wave(L, 2, Pitch(2.5f)));
    c.Rotate("Head", Wave(L, 1, Yaw(5.0f), 0.75f));
    c.Rotate("Tail", Wave(L, 1, Yaw(9.0f), 0.5f));
    c.Rotate("TailTip", Wave(L, 1, Yaw(12.0f), 0.65f));
    clips.push_back(c.Take());
  }
  clips.push_back(call(m));
  {
    // Grazing: the head goes down to the plants, tears at them, comes up chewing.
    Clip c("Eat", 3.4f, m);
    c.Rotate("Neck", {{0.0f, Pitch(0)}, {0.7f, Pitch(headDown)}, {2.1f, Pitch(headDown)}, {2.7f, Pitch(0)}});
    c.Rotate("Head", {{0.0f, Pitch(0)},
                      {0.7f, Pitch(headDown * 0.8f)},
                      {1.0f, Vec3(headDown * 0.8f, 8, 0)},
                      {1.4f, Vec3(headDown * 0.8f, -8, 0)},
                      {1.8f, Vec3(headDown * 0.8f, 6, 0)},
                      {2.1f, Pitch(headDown * 0.8f)},
                      {2.7f, Pitch(-4)},
                      {3.1f, Pitch(0)}});
    c.Rotate("Jaw", {{0.0f, Pitch(0)},
                     {0.75f, Pitch(20)},
                     {1.0f, Pitch(0)},
                     {1.3f, Pitch(18)},
                     {1.55f, Pitch(0)},
                     {2.8f, Pitch(0)},
                     {2.95f, Pitch(10)},
                     {3.1f, Pitch(0)}});
    c.Rotate("Tail", Wave(3.4f, 1, Yaw(6.0f), 0.25f));
    c.Rotate("TailTip", Wave(3.4f, 1, Yaw(9.0f), 0.4f));
    clips.push_back(c.Take());
  }
  return clips;
}

// [SECTION] T-Rex

// A T-Rex in green wool with a cream belly: a big head with a toothy jaw that opens, tiny
// two-clawed arms, thick legs, dark stripes over the back and a heavy tail held level.
engine::JointedModel TrexModel() {
  const Color skin = Rgb(104, 152, 66), dark = Rgb(64, 104, 46), belly = Rgb(238, 220, 164);
  Knit k("museumTrex", kTrexScale);
  k.Joint("Root", "", {0, 0, 0});
  k.Joint("Body", "Root", {0, 6.6f, 0});
  k.Joint("Neck", "Body", {0, 8.6f, 4.0f});
  k.Joint("Head", "Neck", {0, 9.8f, 5.8f});
  k.Joint("Jaw", "Head", {0, 9.3f, 7.0f});
  k.Joint("Tail", "Body", {0, 7.4f, -2.6f});
  k.Joint("TailTip", "Tail", {0, 7.3f, -6.0f});
  k.Mirror("Arm", [&](const std::string& j, float s) { k.Joint(j, "Body", {s * 2.0f, 7.6f, 4.2f}); });
  k.Mirror("Leg", [&](const std::string& j, float s) { k.Joint(j, "Root", {s * 2.3f, 6.4f, 0.2f}); });
  k.Mirror("Shin", [&](const std::string& j, float s) {
    k.Joint(j, std::string("Leg").append(s < 0 ? "L" : "R"), {s * 2.7f, 3.6f, 0.6f});
  });

  // Body: a barrel tipped forward, the belly, stripes and soft spikes down the back.
  k.Ball("Body", {0, 7.3f, 1.0f}, {5.6f, 5.8f, 9.0f}, skin, Pitch(-10));
  k.Ball("Body", {0, 6.5f, 1.9f}, {4.4f, 4.2f, 6.8f}, belly, Pitch(-12));
  for (int i = 0; i < 4; ++i) {
    const float z = 3.0f - 1.9f * static_cast<float>(i);
    k.Ball("Body", {0, 10.0f - 0.18f * static_cast<float>(i) + (i == 0 ? -0.3f : 0.0f), z}, {4.2f, 0.9f, 0.9f}, dark,
           Pitch(-8));
  }
  for (int i = 0; i < 5; ++i) {
    const float z = 3.6f - 1.5f * static_cast<float>(i);
    k.Cone("Body", {0, 10.05f - 0.1f * static_cast<float>(i), z}, {0, 1, -0.2f}, 1.0f, 0.9f, dark, 0.5f);
  }
  // Neck and head: a deep skull, a long snout, brow ridges, eyes, nostrils, teeth.
  k.Ball("Neck", {0, 9.4f, 5.2f}, {3.6f, 4.0f, 3.8f}, skin);
  k.Ball("Head", {0, 10.6f, 7.6f}, {4.0f, 3.8f, 4.8f}, skin);
  k.Ball("Head", {0, 10.2f, 9.8f}, {3.2f, 2.7f, 4.2f}, skin, Pitch(4));
  k.Ball("Head", {0, 9.2f, 8.9f}, {2.9f, 0.5f, 4.4f}, kMouth);
  for (const float s : {-1.0f, 1.0f}) {
    k.Ball("Head", {s * 1.25f, 11.9f, 7.9f}, {1.3f, 0.7f, 2.0f}, dark, Pitch(-10));
    k.Ball("Head", {s * 0.6f, 10.9f, 11.6f}, Vec3(0.35f), kPupil);  // nostrils
    for (int t = 0; t < 5; ++t) {
      const float z = 7.8f + 0.75f * static_cast<float>(t);
      k.Cone("Head", {s * (1.25f - 0.08f * static_cast<float>(t)), 9.35f, z}, {0, -1, 0}, 0.45f, 0.7f, kIvory);
    }
  }
  k.Eyes("Head", {1.75f, 11.0f, 8.3f}, 1.0f);
  k.Ball("Jaw", {0, 8.75f, 9.0f}, {2.8f, 1.3f, 4.6f}, skin, Pitch(-3));
  k.Ball("Jaw", {0, 9.15f, 8.9f}, {2.2f, 0.35f, 3.8f}, kTongue);
  for (const float s : {-1.0f, 1.0f}) {
    for (int t = 0; t < 4; ++t) {
      const float z = 8.0f + 0.75f * static_cast<float>(t);
      k.Cone("Jaw", {s * (1.05f - 0.06f * static_cast<float>(t)), 9.1f, z}, {0, 1, 0}, 0.4f, 0.55f, kIvory);
    }
  }
  // Tiny arms with two claws each.
  k.Mirror("Arm", [&](const std::string& j, float s) {
    k.Rod(j, {s * 2.0f, 7.6f, 4.2f}, {s * 2.3f, 6.7f, 5.1f}, 0.85f, skin);
    k.Rod(j, {s * 2.3f, 6.7f, 5.1f}, {s * 2.2f, 6.5f, 5.9f}, 0.7f, skin);
    for (const float c : {-0.2f, 0.2f}) k.Cone(j, {s * 2.2f + c, 6.5f, 5.9f}, {0, -0.5f, 1}, 0.3f, 0.5f, kIvory);
  });
  // Thick legs: a big thigh, the shin and a three-toed foot.
  k.Mirror("Leg", [&](const std::string& j, float s) {
    k.Ball(j, {s * 2.6f, 5.0f, 0.6f}, {2.6f, 4.6f, 4.0f}, skin, Pitch(-12));
  });
  k.Mirror("Shin", [&](const std::string& j, float s) {
    k.Rod(j, {s * 2.7f, 3.6f, 0.6f}, {s * 2.75f, 1.0f, -0.5f}, 1.7f, skin);
    k.Ball(j, {s * 2.75f, 0.9f, -0.4f}, Vec3(1.8f), skin);
    k.Ball(j, {s * 2.75f, 0.5f, 0.7f}, {2.2f, 1.0f, 3.4f}, dark);
    for (const float t : {-0.7f, 0.0f, 0.7f}) {
      k.Cone(j, {s * 2.75f + t, 0.45f, 2.2f}, {t * 0.3f, -0.1f, 1}, 0.5f, 0.7f, kIvory);
    }
  });
  // The tail, in two pieces so it sways from its root to its tip.
  k.Ball("Tail", {0, 7.5f, -4.0f}, {4.0f, 3.8f, 5.6f}, skin, Pitch(2));
  k.Ball("Tail", {0, 8.9f, -4.0f}, {3.0f, 0.8f, 0.9f}, dark);
  k.Cone("TailTip", {0, 7.3f, -5.6f}, {0, -0.06f, -1}, 2.9f, 5.8f, skin);
  k.Ball("TailTip", {0, 8.2f, -7.0f}, {1.9f, 0.6f, 0.8f}, dark);
  return k.Take();
}

// [SECTION] Velociraptor

// A velociraptor in sand-coloured wool, feathered: a long low body and stiff tail, an
// S-shaped neck, a long narrow snout, big eyes, a crest and arm feathers in teal, brown
// stripes, and the raised sickle claw on each foot.
engine::JointedModel RaptorModel() {
  const Color skin = Rgb(210, 166, 104), stripe = Rgb(118, 72, 46), belly = Rgb(248, 234, 204),
              feather = Rgb(44, 136, 150), featherTip = Rgb(240, 240, 232);
  Knit k("museumVelociraptor", kRaptorScale);
  k.Joint("Root", "", {0, 0, 0});
  k.Joint("Body", "Root", {0, 5.2f, 0});
  k.Joint("Neck", "Body", {0, 6.0f, 3.2f});
  k.Joint("Head", "Neck", {0, 8.0f, 4.5f});
  k.Joint("Jaw", "Head", {0, 7.7f, 5.4f});
  k.Joint("Tail", "Body", {0, 5.7f, -2.2f});
  k.Joint("TailTip", "Tail", {0, 5.9f, -5.6f});
  k.Mirror("Arm", [&](const std::string& j, float s) { k.Joint(j, "Body", {s * 1.3f, 5.6f, 2.8f}); });
  k.Mirror("Leg", [&](const std::string& j, float s) { k.Joint(j, "Root", {s * 1.4f, 5.0f, 0.2f}); });
  k.Mirror("Shin", [&](const std::string& j, float s) {
    k.Joint(j, std::string("Leg").append(s < 0 ? "L" : "R"), {s * 1.7f, 3.0f, 0.5f});
  });

  k.Ball("Body", {0, 5.4f, 0.9f}, {3.4f, 3.4f, 6.4f}, skin, Pitch(-6));
  k.Ball("Body", {0, 4.8f, 1.4f}, {2.6f, 2.4f, 4.8f}, belly, Pitch(-6));
  for (int i = 0; i < 4; ++i) {
    const float z = 2.6f - 1.35f * static_cast<float>(i);
    k.Ball("Body", {0, 7.0f - 0.05f * static_cast<float>(i), z}, {2.6f, 0.6f, 0.55f}, stripe, Pitch(-6));
  }
  // A crest of feathers down the neck and back.
  for (int i = 0; i < 4; ++i) {
    const float t = static_cast<float>(i);
    k.Cone("Body", {0, 6.9f - 0.1f * t, 2.2f - 1.2f * t}, {0, 1, -0.7f}, 0.9f, 1.1f, feather, 0.35f);
  }
  k.Rod("Neck", {0, 6.0f, 3.2f}, {0, 7.3f, 3.9f}, 1.7f, skin);
  k.Rod("Neck", {0, 7.3f, 3.9f}, {0, 8.1f, 4.6f}, 1.5f, skin);
  k.Ball("Neck", {0, 7.1f, 3.9f}, {1.6f, 2.0f, 1.7f}, skin);
  k.Ball("Neck", {0, 6.7f, 4.1f}, {1.2f, 1.5f, 1.0f}, belly);
  // The head: a rounded skull and a long, narrow snout with small teeth.
  k.Ball("Head", {0, 8.5f, 5.5f}, {2.3f, 2.1f, 2.9f}, skin);
  k.Ball("Head", {0, 8.15f, 7.3f}, {1.55f, 1.3f, 3.6f}, skin, Pitch(5));
  k.Ball("Head", {0, 7.65f, 6.9f}, {1.45f, 0.35f, 3.2f}, kMouth);
  for (const float s : {-1.0f, 1.0f}) {
    k.Ball("Head", {s * 0.3f, 8.3f, 8.75f}, Vec3(0.25f), kPupil);
    for (int t = 0; t < 4; ++t) {
      k.Cone("Head", {s * 0.6f, 7.75f, 6.4f + 0.6f * static_cast<float>(t)}, {0, -1, 0}, 0.25f, 0.4f, kIvory);
    }
  }
  k.Eyes("Head", {0.95f, 8.75f, 5.9f}, 0.85f, Rgb(250, 214, 90));
  for (int i = 0; i < 3; ++i) {
    const float t = static_cast<float>(i);
    k.Cone("Head", {0, 9.4f - 0.15f * t, 5.6f - 0.6f * t}, {0, 1, -1.1f}, 0.8f, 1.3f - 0.2f * t, feather, 0.3f);
  }
  k.Ball("Jaw", {0, 7.45f, 6.9f}, {1.3f, 0.6f, 3.2f}, skin, Pitch(-2));
  // Arms folded forward with a fan of feathers and three claws.
  k.Mirror("Arm", [&](const std::string& j, float s) {
    k.Rod(j, {s * 1.3f, 5.6f, 2.8f}, {s * 1.6f, 4.6f, 3.6f}, 0.6f, skin);
    k.Rod(j, {s * 1.6f, 4.6f, 3.6f}, {s * 1.55f, 4.5f, 4.8f}, 0.5f, skin);
    for (int f = 0; f < 3; ++f) {
      const float z = 3.6f + 0.5f * static_cast<float>(f);
      k.Cone(j, {s * 1.75f, 4.7f, z}, {0, -1, -0.5f}, 0.7f, 1.5f - 0.2f * static_cast<float>(f), feather, 0.2f,
             {0, 0, 1});
    }
    for (const float c : {-0.15f, 0.0f, 0.15f}) {
      k.Cone(j, {s * 1.55f + c, 4.5f, 4.8f}, {0, -0.8f, 1}, 0.2f, 0.45f, kIvory);
    }
  });
  // Hind legs: thigh, shin, a long foot, two toes forward and the raised sickle claw.
  k.Mirror("Leg", [&](const std::string& j, float s) {
    k.Ball(j, {s * 1.6f, 4.2f, 0.5f}, {1.7f, 3.2f, 2.8f}, skin, Pitch(-15));
  });
  k.Mirror("Shin", [&](const std::string& j, float s) {
    k.Rod(j, {s * 1.7f, 3.0f, 0.5f}, {s * 1.7f, 1.2f, -0.7f}, 0.85f, skin);
    k.Rod(j, {s * 1.7f, 1.2f, -0.7f}, {s * 1.7f, 0.35f, 0.1f}, 0.7f, skin);
    k.Ball(j, {s * 1.7f, 0.3f, 0.8f}, {1.0f, 0.6f, 1.9f}, skin);
    for (const float t : {-0.25f, 0.25f}) {
      k.Cone(j, {s * 1.7f + t, 0.25f, 1.7f}, {0, -0.2f, 1}, 0.3f, 0.5f, kIvory);
    }
    k.Cone(j, {s * 1.7f, 0.55f, 0.6f}, {0, 1, 0.9f}, 0.4f, 1.0f, kIvory);
  });
  // The stiff tail, striped, ending in a fan of feathers.
  k.Ball("Tail", {0, 5.8f, -3.8f}, {2.4f, 2.2f, 4.6f}, skin);
  k.Ball("Tail", {0, 6.85f, -3.6f}, {1.8f, 0.5f, 0.55f}, stripe);
  k.Cone("TailTip", {0, 5.9f, -5.4f}, {0, 0.03f, -1}, 1.7f, 6.4f, skin);
  k.Ball("TailTip", {0, 6.5f, -6.4f}, {1.3f, 0.45f, 0.5f}, stripe);
  k.Ball("TailTip", {0, 6.3f, -8.0f}, {0.9f, 0.4f, 0.45f}, stripe);
  for (const float a : {-0.5f, 0.0f, 0.5f}) {
    k.Cone("TailTip", {0, 6.0f, -10.2f}, {a, 0.1f, -1}, 1.0f, 2.2f, a == 0.0f ? feather : featherTip, 0.2f, {0, 1, 0});
  }
  return k.Take();
}

// [SECTION] Stegosaurus

// A stegosaurus in teal wool: a high-arched back with two staggered rows of orange
// plates, a small low head, front legs shorter than the hind ones, and four ivory spikes
// at the end of the tail.
engine::JointedModel StegoModel() {
  const Color skin = Rgb(82, 140, 152), belly = Rgb(224, 218, 184), plate = Rgb(236, 124, 58),
              plateEdge = Rgb(250, 188, 92), dark = Rgb(56, 104, 116);
  Knit k("museumStegosaurus", kStegoScale);
  k.Joint("Root", "", {0, 0, 0});
  k.Joint("Body", "Root", {0, 6.0f, -1.5f});
  k.Joint("Neck", "Body", {0, 6.2f, 4.2f});
  k.Joint("Head", "Neck", {0, 5.4f, 6.6f});
  k.Joint("Jaw", "Head", {0, 4.7f, 7.3f});
  k.Joint("Tail", "Body", {0, 7.0f, -4.8f});
  k.Joint("TailTip", "Tail", {0, 6.0f, -8.0f});
  k.Mirror("LegF", [&](const std::string& j, float s) { k.Joint(j, "Body", {s * 2.2f, 4.6f, 3.2f}); });
  k.Mirror("LegB", [&](const std::string& j, float s) { k.Joint(j, "Root", {s * 2.4f, 6.2f, -1.6f}); });

  k.Ball("Body", {0, 7.0f, 0.0f}, {6.0f, 6.6f, 10.6f}, skin, Pitch(4));
  k.Ball("Body", {0, 5.6f, 0.6f}, {4.8f, 3.6f, 8.0f}, belly, Pitch(4));
  // The plates: along the arch of the back, tallest over the hips, alternating sides.
  for (int i = 0; i < 7; ++i) {
    const float u = static_cast<float>(i) / 6.0f;  // 0 at the shoulders, 1 at the tail root
    const float z = 4.0f - 8.2f * u;
    const float arch = 1.0f - (2.0f * u - 1.1f) * (2.0f * u - 1.1f);
    const float y = 8.8f + 1.5f * arch;
    const float size = 1.5f + 1.6f * arch;
    const float side = i % 2 ? 0.45f : -0.45f;
    k.Box("Body", {side, y + size * 0.35f, z}, {0.45f, size, size}, plate, {45, 0, 0});
    k.Box("Body", {side, y + size * 0.3f, z}, {0.55f, size * 0.55f, size * 0.55f}, plateEdge, {45, 0, 0});
  }
  // Neck and small head with a beak.
  k.Ball("Neck", {0, 5.9f, 5.4f}, {2.8f, 2.8f, 3.6f}, skin, Pitch(16));
  k.Box("Neck", {0.3f, 7.3f, 5.1f}, {0.4f, 1.1f, 1.1f}, plate, {45, 0, 0});
  k.Ball("Head", {0, 5.1f, 7.8f}, {2.0f, 1.9f, 3.1f}, skin, Pitch(14));
  k.Ball("Head", {0, 4.6f, 9.2f}, {1.3f, 1.0f, 1.3f}, dark);
  k.Eyes("Head", {0.85f, 5.6f, 8.0f}, 0.75f);
  k.Ball("Jaw", {0, 4.3f, 8.4f}, {1.5f, 0.7f, 2.3f}, belly, Pitch(10));
  // Legs: pillars with round feet; the hind pair longer.
  k.Mirror("LegF", [&](const std::string& j, float s) {
    k.Ball(j, {s * 2.35f, 3.6f, 3.3f}, {2.1f, 3.2f, 2.5f}, skin);
    k.Rod(j, {s * 2.45f, 2.6f, 3.4f}, {s * 2.5f, 0.6f, 3.5f}, 1.7f, skin);
    k.Ball(j, {s * 2.5f, 0.45f, 3.7f}, {2.2f, 0.9f, 2.4f}, dark);
  });
  k.Mirror("LegB", [&](const std::string& j, float s) {
    k.Ball(j, {s * 2.6f, 4.6f, -1.4f}, {2.5f, 4.4f, 3.2f}, skin, Pitch(-6));
    k.Rod(j, {s * 2.7f, 3.0f, -1.3f}, {s * 2.7f, 0.6f, -1.2f}, 1.9f, skin);
    k.Ball(j, {s * 2.7f, 0.45f, -0.9f}, {2.4f, 0.9f, 2.7f}, dark);
  });
  // The tail, with two plates at its root and the four spikes at its end.
  k.Ball("Tail", {0, 6.6f, -6.3f}, {3.6f, 3.2f, 4.4f}, skin, Pitch(10));
  for (int i = 0; i < 2; ++i) {
    const float size = 1.6f - 0.4f * static_cast<float>(i);
    k.Box("Tail", {i % 2 ? 0.4f : -0.4f, 8.3f - 0.6f * static_cast<float>(i), -5.6f - 1.4f * static_cast<float>(i)},
          {0.4f, size, size}, plate, {45, 0, 0});
  }
  k.Cone("TailTip", {0, 6.0f, -7.8f}, {0, -0.2f, -1}, 2.4f, 5.6f, skin);
  for (const float s : {-1.0f, 1.0f}) {
    for (const float z : {-10.2f, -11.4f}) {
      k.Cone("TailTip", {s * 0.3f, 5.4f + (z + 10.2f) * 0.18f, z}, {s, 0.7f, -0.35f}, 0.8f, 2.6f, kIvory);
    }
  }
  return k.Take();
}

// [SECTION] Triceratops

// A triceratops in red-orange wool: a bulky body on four stout legs, a big head with a
// yellow frill rimmed in red, two long brow horns and a short nose horn, a parrot's beak.
engine::JointedModel TrikeModel() {
  const Color skin = Rgb(210, 104, 68), belly = Rgb(244, 212, 164), frill = Rgb(248, 194, 72), rim = Rgb(176, 52, 56),
              beak = Rgb(96, 66, 58), dark = Rgb(170, 78, 52);
  Knit k("museumTriceratops", kTrikeScale);
  k.Joint("Root", "", {0, 0, 0});
  k.Joint("Body", "Root", {0, 5.6f, -1.6f});
  k.Joint("Neck", "Body", {0, 6.2f, 4.2f});
  k.Joint("Head", "Neck", {0, 6.2f, 5.6f});
  k.Joint("Jaw", "Head", {0, 5.2f, 6.8f});
  k.Joint("Tail", "Body", {0, 6.2f, -4.6f});
  k.Joint("TailTip", "Tail", {0, 5.2f, -7.0f});
  k.Mirror("LegF", [&](const std::string& j, float s) { k.Joint(j, "Body", {s * 2.7f, 4.8f, 2.6f}); });
  k.Mirror("LegB", [&](const std::string& j, float s) { k.Joint(j, "Root", {s * 2.8f, 5.4f, -2.2f}); });

  k.Ball("Body", {0, 6.2f, 0.0f}, {6.8f, 6.2f, 10.2f}, skin);
  k.Ball("Body", {0, 4.9f, 0.4f}, {5.2f, 3.6f, 8.0f}, belly);
  for (const Vec3 at : {Vec3(-1.6f, 8.6f, 1.4f), Vec3(1.2f, 8.9f, -0.4f), Vec3(-0.8f, 9.0f, -2.2f),
                        Vec3(1.9f, 8.3f, 2.2f), Vec3(0.2f, 9.2f, 0.6f)}) {
    k.Ball("Body", at, {1.3f, 0.5f, 1.3f}, dark);
  }
  k.Ball("Neck", {0, 6.2f, 5.0f}, {3.8f, 3.8f, 3.0f}, skin);
  // The head: a long face, the frill behind it standing up and back, three horns, a beak.
  k.Ball("Head", {0, 5.9f, 7.6f}, {3.4f, 3.4f, 4.6f}, skin, Pitch(8));
  k.Ball("Head", {0, 5.2f, 9.3f}, {2.5f, 2.3f, 2.6f}, skin);
  k.Cone("Head", {0, 5.2f, 9.8f}, {0, -0.8f, 1}, 1.6f, 1.8f, beak);
  // The frill: a broad shield leaning back behind the head, rimmed, with knobs round its edge.
  const Vec3 frillAt{0, 8.2f, 5.3f};
  const Quat lean = engine::EulerToQuat(Pitch(-32));
  k.Ball("Head", frillAt, {8.4f, 7.0f, 0.9f}, frill, Pitch(-32));
  k.Ball("Head", frillAt + lean * Vec3(0, 0, -0.25f), {9.2f, 7.8f, 0.7f}, rim, Pitch(-32));
  for (int i = 0; i < 9; ++i) {
    const float a = std::numbers::pi_v<float> * (0.06f + 0.88f * static_cast<float>(i) / 8.0f);
    k.Ball("Head", frillAt + lean * Vec3(std::cos(a) * 4.5f, std::sin(a) * 3.8f, 0.1f), {1.0f, 1.0f, 0.8f}, rim);
  }
  for (const float s : {-1.0f, 1.0f})
    k.Ball("Head", frillAt + lean * Vec3(s * 2.0f, 1.4f, 0.4f), Vec3(1.1f, 1.1f, 0.3f), rim);
  for (const float s : {-1.0f, 1.0f}) {
    k.Cone("Head", {s * 1.1f, 7.3f, 8.0f}, {s * 0.15f, 0.5f, 1}, 1.0f, 4.4f, kIvory);
    k.Ball("Head", {s * 1.7f, 5.3f, 7.9f}, {0.8f, 1.1f, 1.3f}, dark);  // cheek horns
  }
  k.Cone("Head", {0, 6.7f, 9.6f}, {0, 1, 0.45f}, 0.9f, 1.6f, kIvory);
  k.Eyes("Head", {1.45f, 6.7f, 8.5f}, 0.8f);
  k.Ball("Jaw", {0, 4.8f, 8.4f}, {2.3f, 1.2f, 3.2f}, skin, Pitch(-6));
  k.Cone("Jaw", {0, 4.7f, 9.8f}, {0, 0.3f, 1}, 1.0f, 0.9f, beak);
  // Stout legs with round, toed feet.
  const auto leg = [&](const std::string& j, float s, Vec3 hip, float length) {
    k.Ball(j, hip + Vec3(s * 0.2f, -1.1f, 0.1f), {2.6f, 3.6f, 3.0f}, skin);
    k.Rod(j, hip + Vec3(s * 0.25f, -1.6f, 0.2f), {hip.x + s * 0.3f, 0.7f, hip.z + 0.3f}, 2.1f, skin);
    k.Ball(j, {hip.x + s * 0.3f, 0.5f, hip.z + 0.5f}, {2.6f, 1.0f, 2.8f}, dark);
    for (const float t : {-0.7f, 0.0f, 0.7f}) k.Ball(j, {hip.x + s * 0.3f + t, 0.4f, hip.z + 1.8f}, Vec3(0.6f), kIvory);
    (void)length;
  };
  k.Mirror("LegF", [&](const std::string& j, float s) { leg(j, s, {s * 2.7f, 4.8f, 2.6f}, 4.8f); });
  k.Mirror("LegB", [&](const std::string& j, float s) { leg(j, s, {s * 2.8f, 5.4f, -2.2f}, 5.4f); });
  // A short, thick tail.
  k.Ball("Tail", {0, 5.8f, -5.8f}, {3.4f, 3.0f, 3.8f}, skin, Pitch(14));
  k.Cone("TailTip", {0, 5.2f, -6.8f}, {0, -0.3f, -1}, 2.2f, 4.0f, skin);
  return k.Take();
}

// [SECTION] Branchiosaurus

// A branchiosaurus: a small amphibian like a newt, in dark teal wool with yellow spots: a
// broad, rounded, flat head with eyes on top, three feathery pink gills on each side,
// short legs spread out sideways and a flat swimming tail with a fin.
engine::JointedModel BranchioModel() {
  const Color skin = Rgb(72, 118, 118), belly = Rgb(240, 222, 150), spot = Rgb(248, 210, 72), gill = Rgb(244, 118, 150),
              gillTip = Rgb(252, 170, 190), dark = Rgb(50, 88, 90);
  Knit k("museumBranchiosaurus", kBranchioScale);
  k.Joint("Root", "", {0, 0, 0});
  k.Joint("Body", "Root", {0, 1.7f, 0});
  k.Joint("Head", "Body", {0, 1.9f, 3.2f});
  k.Joint("Jaw", "Head", {0, 1.55f, 3.7f});
  k.Joint("Throat", "Head", {0, 1.15f, 4.0f});
  k.Joint("Tail", "Body", {0, 1.7f, -3.2f});
  k.Joint("TailTip", "Tail", {0, 1.7f, -6.4f});
  k.Mirror("Gills", [&](const std::string& j, float s) { k.Joint(j, "Head", {s * 2.0f, 2.1f, 3.4f}); });
  k.Mirror("LegF", [&](const std::string& j, float s) { k.Joint(j, "Body", {s * 1.4f, 1.4f, 1.9f}); });
  k.Mirror("LegB", [&](const std::string& j, float s) { k.Joint(j, "Body", {s * 1.4f, 1.4f, -2.0f}); });

  k.Ball("Body", {0, 1.75f, 0}, {3.6f, 2.2f, 7.2f}, skin);
  k.Ball("Body", {0, 1.25f, 0.2f}, {3.0f, 1.2f, 6.2f}, belly);
  for (const Vec3 at : {Vec3(-0.8f, 2.75f, 1.6f), Vec3(0.9f, 2.7f, 0.4f), Vec3(-0.6f, 2.8f, -0.8f),
                        Vec3(0.7f, 2.75f, -2.0f), Vec3(0.0f, 2.85f, 0.6f)}) {
    k.Ball("Body", at, {0.7f, 0.3f, 0.7f}, spot);
  }
  // The head: broad and round like a shovel, eyes bulging on top, a wide smile.
  k.Ball("Head", {0, 2.05f, 4.9f}, {4.8f, 1.8f, 4.0f}, skin);
  k.Ball("Head", {0, 1.72f, 5.2f}, {4.3f, 0.4f, 3.3f}, kMouth);
  for (const Vec3 at : {Vec3(-1.3f, 2.85f, 4.3f), Vec3(1.2f, 2.85f, 4.5f), Vec3(0.0f, 2.95f, 3.9f)}) {
    k.Ball("Head", at, {0.6f, 0.25f, 0.6f}, spot);
  }
  k.Eyes("Head", {1.15f, 2.75f, 5.3f}, 0.9f, Rgb(250, 226, 110));
  k.Ball("Jaw", {0, 1.45f, 5.0f}, {4.3f, 0.8f, 3.5f}, skin);
  k.Ball("Throat", {0, 1.2f, 4.3f}, {2.8f, 0.8f, 2.4f}, belly);
  // Three feathery gills a side, sweeping back.
  k.Mirror("Gills", [&](const std::string& j, float s) {
    const Vec3 root{s * 2.0f, 2.1f, 3.4f};
    for (int g = 0; g < 3; ++g) {
      const Vec3 tip = root + Vec3(s * 1.5f, 0.8f - 0.8f * static_cast<float>(g), -1.2f - 0.2f * static_cast<float>(g));
      k.Rod(j, root, tip, 0.3f, gill);
      for (int b = 1; b <= 3; ++b) {
        const Vec3 at = root + (tip - root) * (static_cast<float>(b) / 3.0f);
        k.Ball(j, at, {0.55f, 0.55f, 0.75f}, b == 3 ? gillTip : gill);
      }
    }
  });
  // Short legs spread to the sides, elbows up, with little round toes.
  const auto leg = [&](const std::string& j, float s, Vec3 hip) {
    const Vec3 elbow = hip + Vec3(s * 1.4f, 0.1f, 0.3f), foot{hip.x + s * 1.9f, 0.25f, hip.z + 0.6f};
    k.Rod(j, hip, elbow, 1.0f, skin);
    k.Ball(j, elbow, Vec3(1.0f), skin);
    k.Rod(j, elbow, foot, 0.9f, skin);
    k.Ball(j, foot, {1.3f, 0.5f, 1.3f}, skin);
    for (int t = 0; t < 4; ++t) {
      const float a = -0.6f + 0.4f * static_cast<float>(t);
      k.Ball(j, foot + Vec3(s * std::sin(a + 0.4f) * 0.7f, 0.0f, std::cos(a) * 0.7f), Vec3(0.3f), dark);
    }
  };
  k.Mirror("LegF", [&](const std::string& j, float s) { leg(j, s, {s * 1.4f, 1.4f, 1.9f}); });
  k.Mirror("LegB", [&](const std::string& j, float s) { leg(j, s, {s * 1.4f, 1.4f, -2.0f}); });
  // The tail: flat from side to side, with a fin along its top and bottom.
  k.Ball("Tail", {0, 1.75f, -4.8f}, {2.0f, 2.0f, 4.2f}, skin);
  k.Ball("Tail", {0, 2.6f, -5.0f}, {0.3f, 1.2f, 3.4f}, dark);
  k.Cone("TailTip", {0, 1.75f, -6.2f}, {0, 0.02f, -1}, 1.6f, 5.2f, skin, 0.9f, {0, 1, 0});
  k.Cone("TailTip", {0, 1.75f, -6.0f}, {0, 0.02f, -1}, 3.0f, 5.8f, dark, 0.25f, {0, 1, 0});
  return k.Take();
}

// [SECTION] Pteranodon

// A pteranodon: a cream, furry body, a long yellow beak, the long red crest pointing back,
// big rust-brown wings held half open (each in two pieces that fold at the wrist) with a
// clawed finger, and short legs.
engine::JointedModel PteroModel() {
  const Color fur = Rgb(240, 230, 210), wing = Rgb(198, 108, 74), bone = Rgb(150, 78, 58), crest = Rgb(214, 62, 56),
              beak = Rgb(246, 196, 76), beakDark = Rgb(220, 160, 60);
  Knit k("museumPteranodon", kPteroScale);
  k.Joint("Root", "", {0, 0, 0});
  k.Joint("Body", "Root", {0, 6.0f, 0});
  k.Joint("Neck", "Body", {0, 8.2f, 1.6f});
  k.Joint("Head", "Neck", {0, 10.6f, 2.8f});
  k.Joint("Jaw", "Head", {0, 10.2f, 3.9f});
  k.Mirror("Wing", [&](const std::string& j, float s) { k.Joint(j, "Body", {s * 1.4f, 8.0f, 1.2f}); });
  k.Mirror("WingTip", [&](const std::string& j, float s) {
    k.Joint(j, std::string("Wing").append(s < 0 ? "L" : "R"), {s * 8.0f, 10.0f, 1.0f});
  });
  k.Mirror("Leg", [&](const std::string& j, float s) { k.Joint(j, "Root", {s * 1.0f, 5.2f, -0.8f}); });

  k.Ball("Body", {0, 6.9f, 0.2f}, {3.8f, 5.6f, 3.9f}, fur, Pitch(-28));
  k.Ball("Body", {0, 7.1f, 1.4f}, {2.8f, 3.8f, 1.9f}, Rgb(252, 246, 232), Pitch(-28));
  k.Cone("Body", {0, 4.6f, -1.2f}, {0, -0.6f, -1}, 1.4f, 1.6f, fur);  // stubby tail
  k.Rod("Neck", {0, 8.2f, 1.6f}, {0, 10.6f, 2.8f}, 1.3f, fur);
  // The head: a round skull, the beak long and pointed, the crest sweeping back as far.
  k.Ball("Head", {0, 10.9f, 3.2f}, {2.0f, 2.1f, 2.6f}, fur);
  k.Cone("Head", {0, 10.75f, 4.0f}, {0, -0.1f, 1}, 1.3f, 7.0f, beak, 1.0f);
  k.Cone("Head", {0, 11.5f, 2.9f}, {0, 0.12f, -1}, 1.8f, 7.6f, crest, 0.4f, {0, 1, 0});
  k.Eyes("Head", {0.8f, 11.3f, 3.6f}, 0.7f);
  k.Cone("Jaw", {0, 10.25f, 4.0f}, {0, 0.02f, 1}, 1.0f, 6.4f, beakDark, 0.8f);
  // Wings: the arm bone along the leading edge and the membrane behind it, then the long
  // finger and the outer membrane, tapering to the tip; a little clawed hand at the wrist.
  // The wings are held up in a shallow V, so their membranes show.
  k.Mirror("Wing", [&](const std::string& j, float s) {
    k.Rod(j, {s * 1.4f, 8.0f, 1.2f}, {s * 8.0f, 10.0f, 1.0f}, 0.65f, bone);
    k.Ball(j, {s * 4.9f, 8.6f, -1.2f}, {7.8f, 0.45f, 5.8f}, wing, Roll(s * 17.0f));
    for (const float c : {0.0f, 0.35f})
      k.Cone(j, {s * (7.8f + c), 10.0f, 1.1f}, {s * 0.2f, -0.3f, 1}, 0.3f, 0.8f, kIvory);
  });
  k.Mirror("WingTip", [&](const std::string& j, float s) {
    k.Rod(j, {s * 8.0f, 10.0f, 1.0f}, {s * 15.0f, 10.6f, -1.8f}, 0.5f, bone);
    k.Cone(j, {s * 7.4f, 9.7f, -1.0f}, {s * 7.0f, 0.6f, -0.8f}, 5.6f, 8.0f, wing, 0.4f, {0, 0, 1});
  });
  // Short legs with small clawed feet.
  k.Mirror("Leg", [&](const std::string& j, float s) {
    k.Rod(j, {s * 1.0f, 5.2f, -0.8f}, {s * 1.1f, 2.6f, -0.4f}, 0.8f, fur);
    k.Rod(j, {s * 1.1f, 2.6f, -0.4f}, {s * 1.1f, 0.5f, -0.2f}, 0.6f, bone);
    for (const float t : {-0.3f, 0.0f, 0.3f}) {
      k.Cone(j, {s * 1.1f + t, 0.3f, 0.0f}, {t, -0.2f, 1}, 0.3f, 0.9f, bone);
    }
  });
  return k.Take();
}

// The pteranodon's own clips: it rocks on its legs and breathes with its wings, waddles on
// the spot with its wing tips touching down, screeches with its wings spread and its beak
// wide, and dips for a fish.
std::vector<AnimationClip> PteroClips() {
  const float m = M(kPteroScale);
  std::vector<AnimationClip> clips;
  {
    Clip c("Idle", 4.0f, m);
    c.Move("Body", Wave(4.0f, 2, Up(0.12f)));
    c.Rotate("WingL", Wave(4.0f, 2, Roll(4.0f)));
    c.Rotate("WingR", Wave(4.0f, 2, Roll(-4.0f)));
    c.Rotate("WingTipL", Wave(4.0f, 2, Roll(5.0f), 0.1f));
    c.Rotate("WingTipR", Wave(4.0f, 2, Roll(-5.0f), 0.1f));
    c.Rotate("Neck", Wave(4.0f, 1, Yaw(10.0f)));
    c.Rotate("Head", Wave(4.0f, 1, {5.0f, 12.0f, 0.0f}, 0.2f));
    c.Rotate("Jaw", {{0.0f, Pitch(0)}, {2.4f, Pitch(0)}, {2.6f, Pitch(10)}, {2.8f, Pitch(0)}});
    clips.push_back(c.Take());
  }
  {
    const float L = 1.0f;
    Clip c("Walk", L, m);
    c.Rotate("LegL", Wave(L, 1, Pitch(-20.0f)));
    c.Rotate("LegR", Wave(L, 1, Pitch(-20.0f), 0.5f));
    c.Rotate("Body", Wave(L, 1, Roll(6.0f), 0.25f));
    c.Move("Body", Wave(L, 2, Up(0.25f), 0.25f));
    // The wing tips come down and forward in turn, like crutches.
    c.Rotate("WingL", Wave(L, 1, {-10.0f, 0.0f, 8.0f}, 0.5f, Roll(6.0f)));
    c.Rotate("WingR", Wave(L, 1, {-10.0f, 0.0f, -8.0f}, 0.0f, Roll(-6.0f)));
    c.Rotate("WingTipL", Wave(L, 1, Roll(10.0f), 0.5f, Roll(12.0f)));
    c.Rotate("WingTipR", Wave(L, 1, Roll(-10.0f), 0.0f, Roll(-12.0f)));
    c.Rotate("Neck", Wave(L, 2, Pitch(4.0f)));
    c.Rotate("Head", Wave(L, 1, Yaw(6.0f), 0.75f));
    clips.push_back(c.Take());
  }
  {
    Clip c("Roar", 3.0f, m);
    c.Rotate("WingL", {{0.0f, Roll(0)},
                       {0.4f, Roll(-28)},
                       {0.7f, Roll(-12)},
                       {1.0f, Roll(-30)},
                       {1.3f, Roll(-12)},
                       {1.6f, Roll(-28)},
                       {2.2f, Roll(0)}});
    c.Rotate("WingR", {{0.0f, Roll(0)},
                       {0.4f, Roll(28)},
                       {0.7f, Roll(12)},
                       {1.0f, Roll(30)},
                       {1.3f, Roll(12)},
                       {1.6f, Roll(28)},
                       {2.2f, Roll(0)}});
    c.Rotate("WingTipL", {{0.0f, Roll(0)}, {0.4f, Roll(-14)}, {1.6f, Roll(-14)}, {2.2f, Roll(0)}});
    c.Rotate("WingTipR", {{0.0f, Roll(0)}, {0.4f, Roll(14)}, {1.6f, Roll(14)}, {2.2f, Roll(0)}});
    c.Rotate("Neck", {{0.0f, Pitch(0)}, {0.4f, Pitch(-14)}, {1.7f, Pitch(-12)}, {2.3f, Pitch(0)}});
    c.Rotate("Head", {{0.0f, Pitch(0)},
                      {0.4f, Pitch(-16)},
                      {0.8f, Vec3(-18, 6, 0)},
                      {1.2f, Vec3(-18, -6, 0)},
                      {1.7f, Pitch(-14)},
                      {2.3f, Pitch(0)}});
    c.Rotate("Jaw", {{0.0f, Pitch(0)}, {0.4f, Pitch(26)}, {1.7f, Pitch(24)}, {2.1f, Pitch(0)}});
    c.Move("Body", {{0.0f, Up(0)}, {0.4f, Up(0.4f)}, {1.6f, Up(0.4f)}, {2.2f, Up(0)}});
    clips.push_back(c.Take());
  }
  {
    Clip c("Eat", 3.0f, m);
    c.Rotate("Body", {{0.0f, Pitch(0)}, {0.6f, Pitch(18)}, {1.6f, Pitch(16)}, {2.2f, Pitch(0)}});
    c.Rotate("Neck", {{0.0f, Pitch(0)}, {0.6f, Pitch(22)}, {1.6f, Pitch(20)}, {2.2f, Pitch(-6)}, {2.6f, Pitch(0)}});
    c.Rotate("Head", {{0.0f, Pitch(0)}, {0.6f, Pitch(12)}, {1.6f, Pitch(10)}, {2.2f, Pitch(-20)}, {2.7f, Pitch(0)}});
    c.Rotate("Jaw", {{0.0f, Pitch(0)},
                     {0.5f, Pitch(22)},
                     {0.8f, Pitch(0)},
                     {1.1f, Pitch(18)},
                     {1.35f, Pitch(0)},
                     {2.1f, Pitch(0)},
                     {2.3f, Pitch(8)},
                     {2.5f, Pitch(0)}});
    c.Rotate("WingL", {{0.0f, Roll(0)}, {0.6f, Roll(8)}, {1.6f, Roll(8)}, {2.2f, Roll(0)}});
    c.Rotate("WingR", {{0.0f, Roll(0)}, {0.6f, Roll(-8)}, {1.6f, Roll(-8)}, {2.2f, Roll(0)}});
    clips.push_back(c.Take());
  }
  return clips;
}

// The branchiosaurus' clips: its gills wave as it breathes, it wriggles along like a
// newt, it croaks with its throat puffed out, and snaps up a worm.
std::vector<AnimationClip> BranchioClips() {
  const float m = M(kBranchioScale);
  std::vector<AnimationClip> clips;
  {
    Clip c("Idle", 3.0f, m);
    c.Rotate("GillsL", Wave(3.0f, 2, Vec3(0, -10, 8)));
    c.Rotate("GillsR", Wave(3.0f, 2, Vec3(0, 10, -8)));
    c.Scale("Throat", Wave(3.0f, 2, Vec3(0.08f, 0.25f, 0.05f), 0.0f, Vec3(1.0f)));
    c.Rotate("Head", Wave(3.0f, 1, Vec3(-3, 8, 0)));
    c.Rotate("Tail", Wave(3.0f, 1, Yaw(8.0f), 0.3f));
    c.Rotate("TailTip", Wave(3.0f, 1, Yaw(14.0f), 0.45f));
    clips.push_back(c.Take());
  }
  {
    // The body bends from side to side as the diagonal legs step, like a newt's.
    const float L = 1.0f;
    Clip c("Walk", L, m);
    c.Rotate("Body", Wave(L, 1, Yaw(9.0f)));
    c.Rotate("Head", Wave(L, 1, Yaw(-8.0f)));
    c.Rotate("Tail", Wave(L, 1, Yaw(-14.0f), 0.1f));
    c.Rotate("TailTip", Wave(L, 1, Yaw(-20.0f), 0.25f));
    c.Rotate("LegFL", Wave(L, 1, Vec3(0, -28, 10), 0.25f));
    c.Rotate("LegBR", Wave(L, 1, Vec3(0, -28, -10), 0.25f));
    c.Rotate("LegFR", Wave(L, 1, Vec3(0, -28, -10), 0.75f));
    c.Rotate("LegBL", Wave(L, 1, Vec3(0, -28, 10), 0.75f));
    c.Rotate("GillsL", Wave(L, 1, Yaw(-8.0f), 0.3f));
    c.Rotate("GillsR", Wave(L, 1, Yaw(8.0f), 0.3f));
    clips.push_back(c.Take());
  }
  {
    Clip c("Roar", 2.4f, m);
    c.Rotate("Head", {{0.0f, Pitch(0)}, {0.3f, Pitch(-14)}, {1.4f, Pitch(-12)}, {1.8f, Pitch(0)}});
    c.Rotate("Jaw", {{0.0f, Pitch(0)},
                     {0.35f, Pitch(26)},
                     {0.7f, Pitch(8)},
                     {1.0f, Pitch(26)},
                     {1.4f, Pitch(4)},
                     {1.7f, Pitch(0)}});
    c.Scale("Throat", {{0.0f, Vec3(1)},
                       {0.3f, Vec3(1.5f, 2.6f, 1.3f)},
                       {0.7f, Vec3(1.2f, 1.5f, 1.1f)},
                       {1.0f, Vec3(1.5f, 2.6f, 1.3f)},
                       {1.5f, Vec3(1)}});
    c.Rotate("GillsL", {{0.0f, Vec3(0)}, {0.3f, Vec3(0, 0, -22)}, {1.4f, Vec3(0, 0, -20)}, {1.8f, Vec3(0)}});
    c.Rotate("GillsR", {{0.0f, Vec3(0)}, {0.3f, Vec3(0, 0, 22)}, {1.4f, Vec3(0, 0, 20)}, {1.8f, Vec3(0)}});
    c.Rotate("Body", {{0.0f, Pitch(0)}, {0.3f, Pitch(-5)}, {1.4f, Pitch(-4)}, {1.8f, Pitch(0)}});
    c.Rotate("TailTip", Wave(2.4f, 2, Yaw(10.0f)));
    clips.push_back(c.Take());
  }
  {
    Clip c("Eat", 2.4f, m);
    c.Rotate("Body", {{0.0f, Pitch(0)}, {0.4f, Pitch(-4)}, {0.6f, Pitch(4)}, {1.4f, Pitch(3)}, {1.8f, Pitch(0)}});
    c.Move("Body", {{0.0f, Vec3(0)},
                    {0.4f, Vec3(0, 0, -0.5f)},
                    {0.6f, Vec3(0, 0, 1.2f)},
                    {1.4f, Vec3(0, 0, 1.0f)},
                    {2.0f, Vec3(0)}});
    c.Rotate("Jaw", {{0.0f, Pitch(0)},
                     {0.45f, Pitch(28)},
                     {0.65f, Pitch(0)},
                     {1.0f, Pitch(6)},
                     {1.2f, Pitch(0)},
                     {1.4f, Pitch(6)},
                     {1.6f, Pitch(0)}});
    c.Scale("Throat", {{0.0f, Vec3(1)}, {0.7f, Vec3(1)}, {0.9f, Vec3(1.2f, 1.8f, 1.1f)}, {1.2f, Vec3(1)}});
    c.Rotate("Head", {{0.0f, Pitch(0)}, {0.4f, Pitch(-8)}, {0.6f, Pitch(6)}, {1.4f, Pitch(2)}, {1.8f, Pitch(0)}});
    c.Rotate("GillsL", Wave(2.4f, 2, Yaw(-8.0f)));
    c.Rotate("GillsR", Wave(2.4f, 2, Yaw(8.0f)));
    clips.push_back(c.Take());
  }
  return clips;
}

// The stegosaurus bellows and swings its spiked tail from side to side.
AnimationClip StegoRoar(float m) {
  Clip c("Roar", 3.2f, m);
  c.Rotate("Tail",
           {{0.0f, Yaw(0)}, {0.5f, Yaw(-26)}, {0.9f, Yaw(26)}, {1.3f, Yaw(-26)}, {1.7f, Yaw(22)}, {2.3f, Yaw(0)}});
  c.Rotate("TailTip",
           {{0.0f, Yaw(0)}, {0.6f, Yaw(-22)}, {1.0f, Yaw(22)}, {1.4f, Yaw(-22)}, {1.8f, Yaw(18)}, {2.4f, Yaw(0)}});
  c.Rotate("Body",
           {{0.0f, Roll(0)}, {0.5f, Roll(3)}, {0.9f, Roll(-3)}, {1.3f, Roll(3)}, {1.7f, Roll(-2)}, {2.3f, Roll(0)}});
  c.Rotate("Neck", {{0.0f, Pitch(0)}, {0.4f, Pitch(-16)}, {1.9f, Pitch(-14)}, {2.4f, Pitch(0)}});
  c.Rotate("Head", {{0.0f, Pitch(0)}, {0.4f, Pitch(-12)}, {1.9f, Pitch(-10)}, {2.4f, Pitch(0)}});
  c.Rotate("Jaw", {{0.0f, Pitch(0)}, {0.4f, Pitch(26)}, {1.7f, Pitch(24)}, {2.1f, Pitch(0)}});
  return c.Take();
}

// The triceratops rears on its hind legs, then tosses its horns down and up, bellowing.
AnimationClip TrikeRoar(float m) {
  Clip c("Roar", 3.4f, m);
  c.Rotate("Body", {{0.0f, Pitch(0)}, {0.5f, Pitch(-10)}, {0.9f, Pitch(-10)}, {1.2f, Pitch(0)}, {3.0f, Pitch(0)}});
  c.Rotate("LegFL", {{0.0f, Pitch(0)}, {0.5f, Pitch(-18)}, {0.9f, Pitch(-18)}, {1.2f, Pitch(0)}});
  c.Rotate("LegFR", {{0.0f, Pitch(0)}, {0.5f, Pitch(-14)}, {0.9f, Pitch(-14)}, {1.2f, Pitch(0)}});
  c.Rotate("Neck", {{0.0f, Pitch(0)},
                    {1.2f, Pitch(0)},
                    {1.5f, Pitch(16)},
                    {1.8f, Pitch(-8)},
                    {2.1f, Pitch(16)},
                    {2.4f, Pitch(-8)},
                    {2.9f, Pitch(0)}});
  c.Rotate("Head", {{0.0f, Pitch(0)},
                    {0.5f, Pitch(-14)},
                    {0.9f, Pitch(-14)},
                    {1.2f, Pitch(0)},
                    {1.5f, Pitch(10)},
                    {1.8f, Pitch(-6)},
                    {2.1f, Pitch(10)},
                    {2.4f, Pitch(-6)},
                    {2.9f, Pitch(0)}});
  c.Rotate("Jaw", {{0.0f, Pitch(0)},
                   {0.5f, Pitch(24)},
                   {1.0f, Pitch(20)},
                   {1.3f, Pitch(0)},
                   {1.8f, Pitch(14)},
                   {2.4f, Pitch(12)},
                   {2.8f, Pitch(0)}});
  c.Rotate("Tail", {{0.0f, Pitch(0)}, {0.5f, Pitch(8)}, {0.9f, Pitch(8)}, {1.2f, Pitch(0)}});
  return c.Take();
}

// [SECTION] Building an exhibit

}  // namespace

engine::JointedModel DinosaurModel(Dinosaur dinosaur) {
  switch (dinosaur) {
    case Dinosaur::Trex:
      return TrexModel();
    case Dinosaur::Branchiosaurus:
      return BranchioModel();
    case Dinosaur::Pteranodon:
      return PteroModel();
    case Dinosaur::Stegosaurus:
      return StegoModel();
    case Dinosaur::Triceratops:
      return TrikeModel();
    case Dinosaur::Velociraptor:
      return RaptorModel();
  }
  assert(false && "one of the six dinosaurs");
  return TrexModel();
}

std::vector<AnimationClip> DinosaurClips(Dinosaur dinosaur) {
  switch (dinosaur) {
    case Dinosaur::Trex:
      return BipedClips(kTrexScale, 24.0f, 1.3f, 1.0f);
    case Dinosaur::Velociraptor:
      return BipedClips(kRaptorScale, 30.0f, 0.8f, 0.6f);
    case Dinosaur::Stegosaurus:
      return QuadrupedClips(kStegoScale, 16.0f, 1.5f, 26.0f, StegoRoar);
    case Dinosaur::Triceratops:
      return QuadrupedClips(kTrikeScale, 16.0f, 1.4f, 18.0f, TrikeRoar);
    case Dinosaur::Branchiosaurus:
      return BranchioClips();
    case Dinosaur::Pteranodon:
      return PteroClips();
  }
  assert(false && "one of the six dinosaurs");
  return {};
}

void BuildDinosaurModel(engine::Scene& scene, Dinosaur dinosaur, engine::GameObject* exhibit, engine::Animator* anim) {
  assert(anim && anim->gameObject() == exhibit && "the exhibit's own Animator, added before the model");
  engine::GameObject* holder = scene.CreateObject("Model", exhibit);
  holder->transform()->SetLocalEulerAngles({0.0f, kExhibitYawDegrees, 0.0f});
  DinosaurModel(dinosaur).Build(scene, holder);
  auto* player = exhibit->AddComponent<engine::ClipPlayer>();
  for (AnimationClip& clip : DinosaurClips(dinosaur)) {
    if (!anim->HasState(clip.name())) anim->AddState(clip.name(), clip.length());
    player->AddClip(std::move(clip));
  }
}

}  // namespace woolisaurs
