#include "velocy_run/velocy_run_models.h"

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/state_tween.h"
#include "engine/core/color.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"

namespace woolisaurs::velocy_run_models {

namespace {

using engine::Color;
using engine::ModelPart;
using engine::Quat;
using engine::Vec3;

// nullopt: the drawing renderer's colour, i.e. the skin dealt to the raptor.
using Paint = std::optional<Color>;
constexpr Paint kSkin = std::nullopt;

// Primitives (see MeshRenderer): box 1 wide; sphere 1 across; cylinder 1 across and 2 high;
// cone 1 across at its base and 1 high, apex towards +Y.
ModelPart Part(std::string_view mesh, Vec3 position, Vec3 scale, Paint color, Quat rotation = engine::QuatIdentity()) {
  return ModelPart{
      .mesh = std::string(mesh), .position = position, .rotation = rotation, .scale = scale, .color = color};
}
// An ellipsoid with the given diameters, turned by `rotation`.
ModelPart Blob(Vec3 position, Vec3 diameters, Paint color, Quat rotation = engine::QuatIdentity()) {
  return Part(engine::MeshRenderer::kSphere, position, diameters, color, rotation);
}
// A cylinder from `a` to `b`, `diameter` across.
ModelPart Rod(Vec3 a, Vec3 b, float diameter, Paint color) {
  const Vec3 d = b - a;
  const float length = glm::length(d);
  return Part(engine::MeshRenderer::kCylinder, (a + b) * 0.5f, {diameter, length * 0.5f, diameter}, color,
              Quat(engine::kUp, d / length));
}
// A cone with its base centred at `base`, pointing along `direction`.
ModelPart Cone(Vec3 base, Vec3 direction, float diameter, float length, Paint color) {
  const Vec3 axis = glm::normalize(direction);
  return Part(engine::MeshRenderer::kCone, base + axis * (length * 0.5f), {diameter, length, diameter}, color,
              Quat(engine::kUp, axis));
}
ModelPart Box(Vec3 position, Vec3 size, Paint color, Quat rotation = engine::QuatIdentity()) {
  return Part(engine::MeshRenderer::kBox, position, size, color, rotation);
}
// A flat cylinder `diameter` across and `height` thick around `axis`.
ModelPart Disc(Vec3 position, float diameter, float height, Paint color, Vec3 axis = engine::kUp) {
  return Part(engine::MeshRenderer::kCylinder, position, {diameter, height * 0.5f, diameter}, color,
              Quat(engine::kUp, glm::normalize(axis)));
}
Quat Pitch(float degrees) { return engine::EulerToQuat({degrees, 0.0f, 0.0f}); }

void Add(std::string_view name, std::vector<ModelPart> parts) {
  engine::ModelLibrary::Register(std::string(name), engine::Model{std::move(parts)});
}

// Every part scaled about the origin by `s`.
std::vector<ModelPart> Scaled(std::vector<ModelPart> parts, float s) {
  for (ModelPart& p : parts) {
    p.position *= s;
    p.scale *= s;
  }
  return parts;
}

// One hind leg on side `x` (negative left): a thick thigh, a shin slanting back, a long
// foot forward, three toes and the raised sickle claw of a raptor.
void HindLeg(std::vector<ModelPart>& parts, float x, Paint skin, Paint claw) {
  const Vec3 hip{x, 0.033f, -0.002f}, knee{x * 1.1f, 0.02f, 0.008f}, ankle{x * 1.1f, 0.007f, -0.006f};
  parts.push_back(Blob(hip + Vec3(0, -0.004f, 0.002f), {0.013f, 0.022f, 0.02f}, skin, Pitch(-20)));
  parts.push_back(Rod(knee, ankle, 0.0065f, skin));
  parts.push_back(Blob(knee, Vec3(0.008f), skin));
  parts.push_back(Box(ankle + Vec3(0, -0.004f, 0.007f), {0.008f, 0.004f, 0.016f}, skin));
  for (float toe : {-0.0025f, 0.0025f}) {
    parts.push_back(Cone(ankle + Vec3(toe, -0.005f, 0.014f), {0, -0.2f, 1}, 0.003f, 0.005f, claw));
  }
  parts.push_back(Cone(ankle + Vec3(0, -0.001f, 0.008f), {0, 1, 0.6f}, 0.0035f, 0.007f, claw));
}

// A velociraptor in knitted wool, running along +Z: long low body and stiff tail held out
// level, S-curved neck, a long snout with teeth, big eyes, strong hind legs with sickle
// claws, small clawed arms, a feathered crest; a cream belly and dark stripes over the
// back keep it a raptor whatever skin colour it is dealt.
std::vector<ModelPart> RaptorParts() {
  const Paint belly = Color::FromBytes(246, 232, 200), stripe = Color::FromBytes(60, 44, 40),
              eye = Color::FromBytes(24, 20, 20), shine = Color::White(), claw = Color::FromBytes(240, 236, 224),
              mouth = Color::FromBytes(150, 60, 66);
  std::vector<ModelPart> parts = {
      // body, chest and belly
      Blob({0, 0.036f, 0.0f}, {0.024f, 0.022f, 0.04f}, kSkin, Pitch(-6)),
      Blob({0, 0.033f, 0.004f}, {0.018f, 0.016f, 0.032f}, belly, Pitch(-6)),
      // tail, held out level behind and tapering to a point
      Blob({0, 0.039f, -0.024f}, {0.016f, 0.014f, 0.026f}, kSkin),
      Cone({0, 0.04f, -0.032f}, {0, 0.04f, -1}, 0.012f, 0.028f, kSkin),
      // neck rising forward, then the head
      Rod({0, 0.042f, 0.014f}, {0, 0.054f, 0.024f}, 0.011f, kSkin),
      Blob({0, 0.058f, 0.029f}, {0.015f, 0.013f, 0.019f}, kSkin),
      Blob({0, 0.055f, 0.04f}, {0.01f, 0.008f, 0.018f}, kSkin, Pitch(8)),
      Blob({0, 0.0515f, 0.036f}, {0.009f, 0.004f, 0.018f}, belly, Pitch(8)),
      Box({0, 0.0528f, 0.043f}, {0.0085f, 0.0012f, 0.012f}, mouth, Pitch(8)),
      // eyes with a shine, high on the head and a little forward
      Blob({-0.006f, 0.061f, 0.033f}, Vec3(0.0045f), eye),
      Blob({0.006f, 0.061f, 0.033f}, Vec3(0.0045f), eye),
      Blob({-0.0072f, 0.0622f, 0.0345f}, Vec3(0.0015f), shine),
      Blob({0.0072f, 0.0622f, 0.0345f}, Vec3(0.0015f), shine),
      Blob({-0.0025f, 0.0565f, 0.0485f}, Vec3(0.0015f), eye),  // nostrils
      Blob({0.0025f, 0.0565f, 0.0485f}, Vec3(0.0015f), eye),
  };
  // teeth along the upper jaw
  for (int i = 0; i < 3; ++i) {
    const float z = 0.038f + 0.004f * static_cast<float>(i);
    for (float x : {-0.0035f, 0.0035f}) parts.push_back(Cone({x, 0.0525f, z}, {0, -1, 0}, 0.0018f, 0.0028f, claw));
  }
  // small arms folded forward, with claws
  for (float x : {-0.009f, 0.009f}) {
    parts.push_back(Rod({x, 0.036f, 0.013f}, {x * 1.2f, 0.028f, 0.02f}, 0.004f, kSkin));
    parts.push_back(Cone({x * 1.2f, 0.028f, 0.02f}, {0, -0.6f, 1}, 0.003f, 0.005f, claw));
  }
  HindLeg(parts, -0.009f, kSkin, claw);
  HindLeg(parts, 0.009f, kSkin, claw);
  // dark stripes across the back and tail
  for (int i = 0; i < 5; ++i) {
    const float z = 0.012f - 0.01f * static_cast<float>(i);
    const float y = 0.046f - 0.0005f * static_cast<float>(i);
    parts.push_back(Box({0, y, z}, {0.018f - 0.002f * static_cast<float>(i), 0.0022f, 0.0035f}, stripe, Pitch(-6)));
  }
  // feathered crest along the neck and a tuft at the tail's end
  for (int i = 0; i < 3; ++i) {
    const float t = static_cast<float>(i);
    parts.push_back(Cone({0, 0.062f - 0.004f * t, 0.026f - 0.006f * t}, {0, 1, -0.8f}, 0.004f, 0.006f, stripe));
  }
  parts.push_back(Cone({0, 0.041f, -0.056f}, {0, 0.3f, -1}, 0.008f, 0.01f, stripe));
  return parts;
}

// A T-Rex in olive wool, running along +Z: massive body tipped forward, a huge head with a
// toothy jaw, tiny arms, thick legs and a heavy tail.
std::vector<ModelPart> TRexParts() {
  const Color skin = Color::FromBytes(92, 112, 62), dark = Color::FromBytes(62, 78, 44),
              belly = Color::FromBytes(220, 206, 160), eye = Color::FromBytes(250, 190, 40),
              pupil = Color::FromBytes(20, 16, 16), tooth = Color::FromBytes(248, 244, 230),
              mouth = Color::FromBytes(140, 48, 52);
  std::vector<ModelPart> parts = {
      Blob({0, 0.036f, 0.0f}, {0.03f, 0.03f, 0.044f}, skin, Pitch(-12)),
      Blob({0, 0.032f, 0.006f}, {0.022f, 0.022f, 0.034f}, belly, Pitch(-12)),
      Blob({0, 0.041f, -0.026f}, {0.02f, 0.018f, 0.028f}, skin, Pitch(8)),
      Cone({0, 0.04f, -0.036f}, {0, -0.12f, -1}, 0.016f, 0.03f, skin),
      Rod({0, 0.044f, 0.014f}, {0, 0.054f, 0.024f}, 0.016f, skin),
      // the head: a big skull and a long jaw hanging a little open
      Blob({0, 0.06f, 0.031f}, {0.021f, 0.02f, 0.028f}, skin),
      Blob({0, 0.058f, 0.044f}, {0.017f, 0.013f, 0.022f}, skin, Pitch(6)),
      Blob({0, 0.05f, 0.04f}, {0.015f, 0.007f, 0.026f}, skin, Pitch(-6)),
      Box({0, 0.0535f, 0.043f}, {0.013f, 0.003f, 0.02f}, mouth),
      Blob({0, 0.067f, 0.03f}, {0.02f, 0.005f, 0.018f}, dark),  // brow ridge
      Blob({-0.009f, 0.0645f, 0.037f}, Vec3(0.005f), eye),
      Blob({0.009f, 0.0645f, 0.037f}, Vec3(0.005f), eye),
      Blob({-0.0105f, 0.0648f, 0.0385f}, Vec3(0.0022f), pupil),
      Blob({0.0105f, 0.0648f, 0.0385f}, Vec3(0.0022f), pupil),
  };
  for (int i = 0; i < 4; ++i) {
    const float z = 0.036f + 0.005f * static_cast<float>(i);
    for (float x : {-0.006f, 0.006f}) {
      parts.push_back(Cone({x, 0.055f, z}, {0, -1, 0}, 0.0025f, 0.004f, tooth));
      parts.push_back(Cone({x * 0.9f, 0.0515f, z - 0.002f}, {0, 1, 0}, 0.002f, 0.003f, tooth));
    }
  }
  // tiny arms
  for (float x : {-0.011f, 0.011f}) {
    parts.push_back(Rod({x, 0.038f, 0.018f}, {x * 1.1f, 0.032f, 0.024f}, 0.0035f, skin));
  }
  // thick legs with three-toed feet
  for (float x : {-0.012f, 0.012f}) {
    parts.push_back(Blob({x, 0.03f, -0.002f}, {0.016f, 0.026f, 0.024f}, skin, Pitch(-15)));
    parts.push_back(Rod({x * 1.1f, 0.02f, 0.004f}, {x * 1.1f, 0.006f, -0.004f}, 0.009f, skin));
    parts.push_back(Box({x * 1.1f, 0.003f, 0.004f}, {0.012f, 0.005f, 0.018f}, dark));
    for (float toe : {-0.004f, 0.0f, 0.004f}) {
      parts.push_back(Cone({x * 1.1f + toe, 0.002f, 0.013f}, {0, 0, 1}, 0.003f, 0.004f, tooth));
    }
  }
  // dark knitted ridges down the back
  for (int i = 0; i < 6; ++i) {
    const float t = static_cast<float>(i);
    parts.push_back(Cone({0, 0.05f - 0.001f * t, 0.012f - 0.009f * t}, {0, 1, -0.3f}, 0.006f, 0.006f, dark));
  }
  return Scaled(std::move(parts), kTRexScale);
}

// A knitted podium of three steps, first in the middle and highest, second on the left,
// third on the right; each front carries a yarn medal of its place's colour.
std::vector<ModelPart> PodiumParts() {
  const Color wool[3] = {Color::FromBytes(236, 226, 206), Color::FromBytes(214, 204, 186),
                         Color::FromBytes(196, 186, 170)};
  const Color medal[3] = {Color::FromBytes(240, 196, 40), Color::FromBytes(176, 184, 196),
                          Color::FromBytes(196, 120, 64)};
  const Color rib = Color::FromBytes(170, 160, 146), ribbon = Color::FromBytes(70, 110, 190);
  constexpr float kWidth = kPodiumStepWidth, kDepth = kPodiumDepth;
  std::vector<ModelPart> parts;
  for (int i = 0; i < 3; ++i) {
    const float x = kPodiumStepX[i], h = kPodiumStepTop[i];
    parts.push_back(Box({x, h * 0.5f, 0}, {kWidth, h, kDepth}, wool[i]));
    // knitted ribs round the step and a soft top edge
    for (float y = 0.008f; y < h - 0.002f; y += 0.008f) {
      parts.push_back(Box({x, y, 0}, {kWidth + 0.001f, 0.0015f, kDepth + 0.001f}, rib));
    }
    parts.push_back(Box({x, h, 0}, {kWidth - 0.004f, 0.002f, kDepth - 0.004f}, wool[i]));
    // the medal: a ribbon loop and a disc, more stitches for a higher place
    const float my = h * 0.55f;
    parts.push_back(Box({x, my + 0.008f, -kDepth * 0.5f - 0.0008f}, {0.006f, 0.012f, 0.001f}, ribbon));
    parts.push_back(Disc({x, my, -kDepth * 0.5f - 0.0015f}, 0.014f, 0.002f, medal[i], {0, 0, 1}));
    for (int s = 0; s < 3 - i; ++s) {
      const float sx = x + (static_cast<float>(s) - static_cast<float>(2 - i) * 0.5f) * 0.004f;
      parts.push_back(Box({sx, my, -kDepth * 0.5f - 0.0028f}, {0.0015f, 0.006f, 0.001f}, rib));
    }
  }
  return parts;
}

// One piece of the dirt track, running along Z, with grass edges.
std::vector<ModelPart> TrackParts() {
  const Color dirt = Color::FromBytes(176, 136, 92), edge = Color::FromBytes(110, 160, 80),
              pebble = Color::FromBytes(150, 112, 78);
  const float w = kTrackWidth, l = kTrackPieceLength;
  return {
      Box({0, 0.001f, 0}, {w, 0.002f, l}, dirt),
      Box({-w * 0.5f - 0.004f, 0.0015f, 0}, {0.008f, 0.003f, l}, edge),
      Box({w * 0.5f + 0.004f, 0.0015f, 0}, {0.008f, 0.003f, l}, edge),
      Blob({-0.02f, 0.002f, -0.03f}, {0.006f, 0.002f, 0.005f}, pebble),
      Blob({0.015f, 0.002f, 0.02f}, {0.005f, 0.002f, 0.006f}, pebble),
  };
}

// A chequered band across the track, `rows` squares deep.
void Chequers(std::vector<ModelPart>& parts, int rows) {
  constexpr int kColumns = 8;
  const float square = kTrackWidth / kColumns;
  const Color white = Color::FromBytes(246, 244, 238), black = Color::FromBytes(34, 32, 36);
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < kColumns; ++c) {
      const float x = (static_cast<float>(c) + 0.5f) * square - kTrackWidth * 0.5f;
      const float z = (static_cast<float>(r) - static_cast<float>(rows - 1) * 0.5f) * square;
      parts.push_back(Box({x, 0.0025f, z}, {square, 0.001f, square}, (r + c) % 2 ? black : white));
    }
  }
}

// The start line: a white stripe and two chequered rows, with a green flag at each side.
std::vector<ModelPart> StartLineParts() {
  const Color post = Color::FromBytes(120, 84, 56), flag = Color::FromBytes(70, 170, 90);
  std::vector<ModelPart> parts;
  Chequers(parts, 2);
  for (float x : {-kTrackWidth * 0.5f - 0.008f, kTrackWidth * 0.5f + 0.008f}) {
    parts.push_back(Rod({x, 0, 0}, {x, 0.04f, 0}, 0.003f, post));
    parts.push_back(Box({x + (x < 0 ? -0.007f : 0.007f), 0.034f, 0}, {0.014f, 0.01f, 0.001f}, flag));
  }
  return parts;
}

// The finish line: three chequered rows under an arch with a red banner, chequered too.
std::vector<ModelPart> FinishLineParts() {
  const Color post = Color::FromBytes(120, 84, 56), banner = Color::FromBytes(214, 58, 60),
              white = Color::FromBytes(246, 244, 238), black = Color::FromBytes(34, 32, 36);
  std::vector<ModelPart> parts;
  Chequers(parts, 3);
  const float x = kTrackWidth * 0.5f + 0.01f, top = 0.075f;
  parts.push_back(Rod({-x, 0, 0}, {-x, top, 0}, 0.005f, post));
  parts.push_back(Rod({x, 0, 0}, {x, top, 0}, 0.005f, post));
  parts.push_back(Box({0, top - 0.008f, 0}, {2 * x, 0.016f, 0.002f}, banner));
  for (int c = 0; c < 10; ++c) {
    const float cx = (static_cast<float>(c) + 0.5f) * (2 * x / 10) - x;
    parts.push_back(Box({cx, top - 0.0035f, -0.0012f}, {2 * x / 10, 0.004f, 0.001f}, c % 2 ? black : white));
  }
  return parts;
}

}  // namespace

engine::Animator* AddRunAnimation(engine::GameObject* holder, engine::GameObject* body, float bob) {
  auto* anim = holder->AddComponent<engine::Animator>();
  anim->AddState("Idle");
  anim->AddState("RunUp", kHalfStrideSeconds);
  anim->AddState("RunDown", kHalfStrideSeconds);
  anim->AddTriggerTransition("", "Run", "RunUp");
  anim->AddTriggerTransition("", "Stop", "Idle");
  anim->AddExitTransition("RunUp", "RunDown");
  anim->AddExitTransition("RunDown", "RunUp");
  // After the Animator, so that it reads this frame's time.
  auto* tween = holder->AddComponent<engine::StateTween>();
  tween->SetTargets({body});
  tween->SetState("Idle", {});
  // Up with the head raised on the push-off, down and nose-first on the landing.
  tween->SetState("RunUp", {.offset = Vec3(0.0f, bob, 0.0f), .eulerAngles = Vec3(-5.0f, 0.0f, 0.0f)});
  tween->SetState("RunDown", {.offset = Vec3(0.0f), .eulerAngles = Vec3(4.0f, 0.0f, 0.0f)});
  // The winner on the podium: three hops, head up and turned to one side then the other,
  // and back to rest. Poses swing about the rest, never wrapping round, so a "Run" or
  // "Stop" fired meanwhile turns it back without a spin.
  const float jump = bob * kWinJumpInBobs;
  const char* hops[] = {"Win", "WinHop2", "WinHop3"};
  const char* landings[] = {"WinLand1", "WinLand2", "WinLand3"};
  for (int i = 0; i < 3; ++i) {
    const float side = i % 2 == 0 ? 1.0f : -1.0f;
    anim->AddState(hops[i], kWinHopSeconds);
    anim->AddState(landings[i], kWinHopSeconds);
    anim->AddExitTransition(hops[i], landings[i]);
    if (i > 0) anim->AddExitTransition(landings[i - 1], hops[i]);
    tween->SetState(hops[i], {.offset = Vec3(0.0f, jump, 0.0f), .eulerAngles = Vec3(-15.0f, 30.0f * side, 0.0f)},
                    engine::Easing::EaseOutBack);
    tween->SetState(landings[i], {.eulerAngles = Vec3(0.0f, 10.0f * side, 0.0f)}, engine::Easing::EaseIn);
  }
  anim->AddExitTransition(landings[2], "Idle");
  anim->AddTriggerTransition("", "Win", "Win");
  return anim;
}

void RegisterVelocyRunModels() {
  Add(kRaptor, RaptorParts());
  Add(kTRex, TRexParts());
  Add(kPodium, PodiumParts());
  Add(kTrack, TrackParts());
  Add(kStartLine, StartLineParts());
  Add(kFinishLine, FinishLineParts());
}

}  // namespace woolisaurs::velocy_run_models
