#include "world/shell_models.h"

// Index of this file:
// [SECTION] Palette and sizes shared with the scene
// [SECTION] Part helpers
// [SECTION] Printed target and diorama ground
// [SECTION] Menu button
// [SECTION] Speech box
// [SECTION] The guide
// [SECTION] Props: tree, fern, palm, easel, museum plinth
// [SECTION] RegisterShellModels

#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"

namespace woolisaurs {

namespace {

using engine::Color;
using engine::Model;
using engine::ModelPart;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using Tint = std::optional<Color>;

// [SECTION] Palette and sizes shared with the scene

constexpr Color Rgb(int r, int g, int b) {
  return Color::FromBytes(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
}

// Open: the drawing renderer's colour.
constexpr Tint kRendererColor = std::nullopt;

constexpr Color kCard = Rgb(246, 246, 240);
constexpr Color kInk = Rgb(34, 32, 44);
constexpr Color kRed = Rgb(222, 66, 52);
constexpr Color kYellow = Rgb(246, 196, 40);
constexpr Color kBlue = Rgb(38, 108, 200);
constexpr Color kGreen = Rgb(40, 158, 92);

constexpr Color kDirt = Rgb(148, 102, 64);
constexpr Color kGrassDark = Rgb(78, 148, 68);
constexpr Color kBark = Rgb(124, 84, 52);
constexpr Color kBarkDark = Rgb(100, 66, 42);
constexpr Color kWood = Rgb(182, 126, 74);
constexpr Color kWoodDark = Rgb(150, 100, 58);
constexpr Color kStone = Rgb(222, 216, 204);
constexpr Color kStoneShade = Rgb(204, 197, 184);
constexpr Color kBrass = Rgb(212, 172, 66);
constexpr Color kIvory = Rgb(246, 238, 214);
constexpr Color kCaramel = Rgb(196, 148, 106);

// The printed target's top is y = 0. The ground is a knitted mat on it whose top lies at
// kGroundTop; whatever stands "at y = 0" on the target (menu buttons, props) starts below
// that surface, so its first few millimetres are hidden in the mat, never floating.
constexpr float kGroundTop = 0.0055f;

// The island's footprint on the target: a rounded rectangle pushed back from the front
// edge, so a strip of the printed marker stays in view in front of the menu.
constexpr Vec2 kIslandCentre{0.0f, 0.0375f};  // x, z
constexpr Vec2 kIslandHalf{0.145f, 0.0625f};
constexpr float kIslandCorner = 0.03f;

// The scene shows a pressed button through a second object hung this much lower than the
// normal one; the pressed model lifts its housing by as much so only the cap moves.
constexpr float kPressedObjectDrop = 0.008f;
// How far the cap travels down when pressed, as seen on screen.
constexpr float kCapTravel = 0.010f;

// [SECTION] Part helpers

// Rotation that turns a part's +Y along `along` and its +Z towards `facing` (squared up
// against `along`; any perpendicular if they are parallel).
Quat Orient(Vec3 along, Vec3 facing) {
  const Vec3 y = glm::normalize(along);
  Vec3 z = facing - y * glm::dot(facing, y);
  if (glm::length(z) < 1e-6f) {
    const Vec3 other = std::abs(y.z) < 0.9f ? engine::kForward : engine::kRight;
    z = other - y * glm::dot(other, y);
  }
  z = glm::normalize(z);
  const Vec3 x = glm::cross(y, z);
  return glm::normalize(glm::quat_cast(glm::mat3(x, y, z)));
}

// Rotation that turns +Y along `along`, for round parts whose spin does not show.
Quat Along(Vec3 along) { return Orient(along, engine::kForward); }

// Unit direction at `yawDegrees` round Y (0: +Z, 90: +X) and `elevationDegrees` above the
// horizontal.
Vec3 Heading(float yawDegrees, float elevationDegrees) {
  const float yaw = glm::radians(yawDegrees);
  const float elevation = glm::radians(elevationDegrees);
  return {std::cos(elevation) * std::sin(yaw), std::sin(elevation), std::cos(elevation) * std::cos(yaw)};
}

class Parts {
 public:
  void Add(std::string_view mesh, Vec3 position, Vec3 scale, Quat rotation, Tint color) {
    parts_.push_back(ModelPart{
        .mesh = std::string(mesh), .position = position, .rotation = rotation, .scale = scale, .color = color});
  }
  // An axis-aligned (or turned) box of `size`, centred on `centre`.
  void Box(Vec3 centre, Vec3 size, Tint color, Quat rotation = engine::QuatIdentity()) {
    Add(engine::MeshRenderer::kBox, centre, size, rotation, color);
  }
  // A sphere stretched to `size` (diameters along its own axes), centred on `centre`.
  void Ball(Vec3 centre, Vec3 size, Tint color, Quat rotation = engine::QuatIdentity()) {
    Add(engine::MeshRenderer::kSphere, centre, size, rotation, color);
  }
  void Ball(Vec3 centre, float diameter, Tint color) { Ball(centre, Vec3(diameter), color); }
  // A cylinder standing on `base`, `diameter` across and `height` tall.
  void Post(Vec3 base, float diameter, float height, Tint color) {
    Add(engine::MeshRenderer::kCylinder, base + Vec3(0.0f, height * 0.5f, 0.0f), {diameter, height * 0.5f, diameter},
        engine::QuatIdentity(), color);
  }
  // A cylinder from `a` to `b`, `diameter` across.
  void Rod(Vec3 a, Vec3 b, float diameter, Tint color) {
    const float length = glm::length(b - a);
    Add(engine::MeshRenderer::kCylinder, (a + b) * 0.5f, {diameter, length * 0.5f, diameter}, Along(b - a), color);
  }
  // A capsule from `a` to `b` whose rounded ends reach just past both points.
  void Sausage(Vec3 a, Vec3 b, float diameter, Tint color) {
    const float length = glm::length(b - a);
    Add(engine::MeshRenderer::kCapsule, (a + b) * 0.5f, {diameter, (length + diameter) * 0.5f, diameter}, Along(b - a),
        color);
  }
  // A cone with its base centred on `base`, pointing along `rotation`'s +Y.
  void Cone(Vec3 base, Vec3 size, Tint color, Quat rotation = engine::QuatIdentity()) {
    Add(engine::MeshRenderer::kCone, base + rotation * Vec3(0.0f, size.y * 0.5f, 0.0f), size, rotation, color);
  }
  // A flat leaf: a squashed sphere from `base` along `along`, `width` across, lying flat
  // against `facing`.
  void Leaf(Vec3 base, Vec3 along, float length, float width, float thickness, Vec3 facing, Tint color) {
    const Vec3 dir = glm::normalize(along);
    Ball(base + dir * (length * 0.5f), {width, length, thickness}, color, Orient(dir, facing));
  }
  // A slab with rounded corners lying in XZ from y0 to y1: two crossed boxes and a
  // cylinder in each corner.
  void RoundedSlab(Vec2 centreXZ, Vec2 half, float corner, float y0, float y1, Tint color) {
    const float h = y1 - y0;
    const float y = (y0 + y1) * 0.5f;
    const Vec3 c{centreXZ.x, y, centreXZ.y};
    Box(c, {half.x * 2.0f, h, (half.y - corner) * 2.0f}, color);
    Box(c, {(half.x - corner) * 2.0f, h, half.y * 2.0f}, color);
    for (const float sx : {-1.0f, 1.0f}) {
      for (const float sz : {-1.0f, 1.0f}) {
        Post({centreXZ.x + sx * (half.x - corner), y0, centreXZ.y + sz * (half.y - corner)}, corner * 2.0f, h, color);
      }
    }
  }
  // The same standing in XY, from z0 to z1 (a board facing -Z).
  void RoundedPanel(Vec2 centreXY, Vec2 half, float corner, float z0, float z1, Tint color) {
    const float d = z1 - z0;
    const float z = (z0 + z1) * 0.5f;
    const Vec3 c{centreXY.x, centreXY.y, z};
    Box(c, {half.x * 2.0f, (half.y - corner) * 2.0f, d}, color);
    Box(c, {(half.x - corner) * 2.0f, half.y * 2.0f, d}, color);
    const Quat alongZ = Along(engine::kForward);
    for (const float sx : {-1.0f, 1.0f}) {
      for (const float sy : {-1.0f, 1.0f}) {
        Add(engine::MeshRenderer::kCylinder,
            {centreXY.x + sx * (half.x - corner), centreXY.y + sy * (half.y - corner), z},
            {corner * 2.0f, d * 0.5f, corner * 2.0f}, alongZ, color);
      }
    }
  }

  Model Take() { return Model{.parts = std::move(parts_)}; }

 private:
  std::vector<ModelPart> parts_;
};

// Points round a rounded rectangle in XZ at height y, each corner cut into `cornerSteps`
// chords: from the left edge's front end, round the front, right, back and left; the last
// point is the first again.
std::vector<Vec3> RoundedLoop(Vec2 centreXZ, Vec2 half, float corner, float y, int cornerSteps) {
  std::vector<Vec3> points;
  // Corner centres in the order the loop visits them, with the angle each arc starts at
  // (angle 0 points to +X, 90 to +Z).
  const std::array<std::pair<Vec2, float>, 4> corners = {{
      {{-1.0f, -1.0f}, 180.0f},  // front-left: from -X round to -Z
      {{1.0f, -1.0f}, 270.0f},   // front-right: from -Z round to +X
      {{1.0f, 1.0f}, 0.0f},      // back-right
      {{-1.0f, 1.0f}, 90.0f},    // back-left
  }};
  for (const auto& [sign, start] : corners) {
    const Vec2 c = centreXZ + sign * (half - Vec2(corner));
    for (int i = 0; i <= cornerSteps; ++i) {
      const float a = glm::radians(start + 90.0f * static_cast<float>(i) / static_cast<float>(cornerSteps));
      points.push_back({c.x + corner * std::cos(a), y, c.y + corner * std::sin(a)});
    }
  }
  points.push_back(points.front());
  return points;
}

// [SECTION] Printed target and diorama ground

Model PrintedTarget() {
  Parts p;
  constexpr Vec2 kCardSize{0.297f, 0.21f};  // A4 lying landscape
  constexpr float kInkHeight = 0.0004f;     // printed blocks stand this proud of the card
  p.Box({0.0f, -0.0004f, 0.0f}, {kCardSize.x, 0.0008f, kCardSize.y}, kCard);

  // A bold black frame, as fiducial markers have, inset from the card's edge.
  constexpr float kInset = 0.005f;
  constexpr float kFrame = 0.010f;
  const Vec2 outer = kCardSize * 0.5f - Vec2(kInset);
  const float y = kInkHeight * 0.5f;
  for (const float s : {-1.0f, 1.0f}) {
    p.Box({0.0f, y, s * (outer.y - kFrame * 0.5f)}, {outer.x * 2.0f, kInkHeight, kFrame}, kInk);
    p.Box({s * (outer.x - kFrame * 0.5f), y, 0.0f}, {kFrame, kInkHeight, (outer.y - kFrame) * 2.0f}, kInk);
  }

  // Blocks on a grid inside the frame, front row first (nearest the usual camera). The
  // pattern has no symmetry, so a tracker can tell which way round the target lies; the
  // front rows stay in view in front of the island and carry the boldest blocks.
  constexpr std::array<std::string_view, 7> kRows = {
      "KKK.RR.YYY.",  //
      "K...RR...BB",  //
      ".GG.KKKK.BB",  //
      "YGG....K...",  //
      "Y..BBB.K.RR",  //
      "..KB...GG.R",  //
      "RR.B.YYGG.K",  //
  };
  constexpr float kGutter = 0.0018f;  // white between blocks
  const Vec2 gridMin{-0.1275f, -0.084f};
  const Vec2 cell{0.255f / 11.0f, 0.168f / 7.0f};
  auto colorOf = [](char c) -> Tint {
    switch (c) {
      case 'K':
        return kInk;
      case 'R':
        return kRed;
      case 'Y':
        return kYellow;
      case 'B':
        return kBlue;
      case 'G':
        return kGreen;
      default:
        return std::nullopt;
    }
  };
  for (std::size_t row = 0; row < kRows.size(); ++row) {
    const std::string_view line = kRows[row];
    for (std::size_t start = 0; start < line.size();) {
      std::size_t end = start + 1;
      while (end < line.size() && line[end] == line[start]) ++end;
      if (const Tint color = colorOf(line[start])) {
        const float x0 = gridMin.x + cell.x * static_cast<float>(start) + kGutter * 0.5f;
        const float x1 = gridMin.x + cell.x * static_cast<float>(end) - kGutter * 0.5f;
        const float z = gridMin.y + cell.y * (static_cast<float>(row) + 0.5f);
        p.Box({(x0 + x1) * 0.5f, y, z}, {x1 - x0, kInkHeight, cell.y - kGutter}, color);
      }
      start = end;
    }
  }
  return p.Take();
}

Model DioramaGround() {
  Parts p;
  // Earth under the knitting, showing as a brown band round the edge.
  p.RoundedSlab(kIslandCentre, kIslandHalf, kIslandCorner, 0.0f, 0.004f, kDirt);
  // The knitted mat, a little inside the earth, in the renderer's green.
  constexpr float kMatInset = 0.0025f;
  const Vec2 matHalf = kIslandHalf - Vec2(kMatInset);
  p.RoundedSlab(kIslandCentre, matHalf, kIslandCorner - kMatInset, 0.0025f, kGroundTop, kRendererColor);
  // A rolled, cushiony edge round the mat, as a knitted piece curls.
  constexpr float kRoll = 0.005f;
  const std::vector<Vec3> loop = RoundedLoop(kIslandCentre, matHalf - Vec2(kRoll * 0.5f),
                                             kIslandCorner - kMatInset - kRoll * 0.5f, kGroundTop - 0.001f, 3);
  for (std::size_t i = 0; i + 1 < loop.size(); ++i) p.Sausage(loop[i], loop[i + 1], kRoll, kRendererColor);

  // Pebbles half sunk into the earth's wall: angles round the island, picked by hand so
  // they do not look spaced by a rule.
  const std::vector<Vec3> rim = RoundedLoop(kIslandCentre, kIslandHalf, kIslandCorner, 0.0015f, 3);
  const std::array<std::pair<std::size_t, Color>, 8> pebbles = {{
      {1, Rgb(150, 146, 140)},
      {3, Rgb(124, 118, 112)},
      {5, Rgb(170, 132, 92)},
      {6, Rgb(150, 146, 140)},
      {9, Rgb(124, 118, 112)},
      {10, Rgb(170, 132, 92)},
      {13, Rgb(150, 146, 140)},
      {15, Rgb(124, 118, 112)},
  }};
  for (const auto& [index, color] : pebbles) {
    p.Ball(rim[index], {0.0065f, 0.0042f, 0.0055f}, color);
  }

  // Tufts of grass and a few flowers behind the menu, clear of the buttons and props.
  const std::array<Vec2, 4> tufts = {{{-0.075f, 0.086f}, {-0.03f, 0.09f}, {0.035f, 0.088f}, {0.078f, 0.083f}}};
  for (const Vec2 t : tufts) {
    const Vec3 base{t.x, kGroundTop - 0.001f, t.y};
    for (int blade = 0; blade < 3; ++blade) {
      const float yaw = 40.0f + 120.0f * static_cast<float>(blade);
      const Vec3 lean = Heading(yaw, 72.0f);
      p.Cone(base, {0.0042f, 0.011f + 0.002f * static_cast<float>(blade), 0.0042f}, kGrassDark, Along(lean));
    }
  }
  struct Flower {
    Vec2 at;
    Color petals;
  };
  const std::array<Flower, 3> flowers = {{
      // In the gaps between the menu buttons' names as the camera first sees them.
      {{-0.079f, 0.078f}, Rgb(240, 140, 172)},
      {{0.084f, 0.092f}, Rgb(250, 250, 244)},
      {{0.0f, 0.094f}, Rgb(186, 150, 222)},
  }};
  for (const Flower& f : flowers) {
    const Vec3 base{f.at.x, kGroundTop - 0.001f, f.at.y};
    const Vec3 head = base + Vec3(0.0f, 0.013f, 0.0f);
    p.Rod(base, head, 0.0013f, kGrassDark);
    p.Ball(head, {0.0062f, 0.0042f, 0.0062f}, f.petals);
    p.Ball(head + Vec3(0.0f, 0.0012f, -0.0018f), 0.0026f, kYellow);
  }
  return p.Take();
}

// [SECTION] Menu button

// A chunky round push-button: a dark foot and housing with a pale collar, and a domed cap
// in the renderer's colour with a spot of shine. Pressed, the housing stays where it was
// on screen and the cap sinks into it, a little squashed.
Model MenuButton(bool pressed) {
  Parts p;
  const float lift = pressed ? kPressedObjectDrop : 0.0f;
  const Vec3 up{0.0f, lift, 0.0f};
  p.Post(up, 0.062f, 0.007f, Rgb(62, 55, 74));
  p.Post(up, 0.056f, 0.015f, Rgb(88, 78, 104));
  p.Post(up + Vec3(0.0f, 0.0135f, 0.0f), 0.058f, 0.0025f, Rgb(206, 196, 216));

  const float capDrop = pressed ? kCapTravel : 0.0f;
  const float domeHeight = pressed ? 0.016f : 0.020f;
  const float capWidth = pressed ? 0.0475f : 0.046f;  // squashed wider as it is pressed
  const float capBase = lift - capDrop + 0.011f;
  const float domeCentre = lift - capDrop + 0.024f;
  p.Post({0.0f, capBase, 0.0f}, capWidth, domeCentre - capBase, kRendererColor);
  p.Ball({0.0f, domeCentre, 0.0f}, {capWidth, domeHeight, capWidth}, kRendererColor);

  // The shine sits on the dome towards the camera and the light, its flat side along the
  // dome's normal there.
  const Vec2 spot{-0.0095f, -0.0095f};  // x, z
  const float a = capWidth * 0.5f;
  const float b = domeHeight * 0.5f;
  const float rest = 1.0f - (spot.x * spot.x + spot.y * spot.y) / (a * a);
  const float y = domeCentre + b * std::sqrt(rest);
  const Vec3 normal = glm::normalize(Vec3(spot.x / (a * a), (y - domeCentre) / (b * b), spot.y / (a * a)));
  p.Ball({spot.x, y, spot.y}, {0.011f, 0.0035f, 0.0075f}, Rgb(255, 252, 246), Orient(normal, {1.0f, 0.0f, -1.0f}));
  return p.Take();
}

// [SECTION] Speech box

// A cream board (the renderer's colour) on a caramel backing, with a tail to the lower
// left and two pompoms pinning its top corners. The text label stands 4 mm in front of
// the origin, so the board's face is kept behind that.
Model SpeechBox() {
  Parts p;
  constexpr Vec2 kHalf{0.155f, 0.033f};  // room for three lines of the guide's text
  constexpr float kCorner = 0.016f;
  constexpr float kBorder = 0.003f;
  p.RoundedPanel({0.0f, 0.0f}, kHalf, kCorner, -0.003f, 0.003f, kRendererColor);
  p.RoundedPanel({0.0f, 0.0f}, kHalf + Vec2(kBorder), kCorner + kBorder, -0.0015f, 0.0045f, kCaramel);

  const Vec3 tailBase{-0.075f, -kHalf.y + 0.004f, 0.0f};
  const Vec3 tailDir = glm::normalize(Vec3(-0.45f, -1.0f, 0.0f));
  const Quat tail = Orient(tailDir, engine::kForward);
  p.Cone(tailBase, {0.024f, 0.026f, 0.006f}, kRendererColor, tail);
  p.Cone(tailBase + Vec3(0.0f, 0.0f, 0.0015f), {0.030f, 0.030f, 0.006f}, kCaramel, tail);

  for (const float s : {-1.0f, 1.0f}) {
    p.Ball({s * (kHalf.x - 0.006f), kHalf.y - 0.004f, -0.0035f}, 0.008f, Rgb(214, 88, 78));
  }
  return p.Take();
}

// [SECTION] The guide

// Lana, the guide: a small knitted dinosaur sitting up on her tail, as a plush toy does,
// looking at the player, with a scarf and a spine of soft spikes. About 5 cm tall, so her
// head sits just under the speech box's tail.
Model Guide() {
  Parts p;
  const Color skin = Rgb(150, 110, 200);
  const Color belly = Rgb(246, 214, 160);
  const Color spikes = Rgb(250, 150, 120);
  const Color scarf = Rgb(230, 80, 90);
  const Color ink = Rgb(36, 28, 40);

  // Feet and legs, the tail behind to sit on.
  for (const float s : {-1.0f, 1.0f}) {
    p.Ball({s * 0.0065f, kGroundTop + 0.002f, -0.004f}, {0.009f, 0.005f, 0.012f}, skin);
    p.Sausage({s * 0.006f, kGroundTop + 0.003f, 0.0f}, {s * 0.006f, 0.012f, 0.001f}, 0.008f, skin);
  }
  p.Sausage({0.0f, 0.010f, 0.008f}, {0.004f, kGroundTop + 0.002f, 0.022f}, 0.008f, skin);
  p.Cone({0.004f, kGroundTop + 0.002f, 0.022f}, {0.006f, 0.008f, 0.006f}, skin, Along({0.3f, -0.1f, 1.0f}));

  // A pear-shaped body with a pale belly towards the player.
  p.Ball({0.0f, 0.019f, 0.001f}, {0.021f, 0.024f, 0.019f}, skin);
  p.Ball({0.0f, 0.018f, -0.0055f}, {0.014f, 0.018f, 0.009f}, belly);
  // Little arms held in front, one raised in a wave.
  p.Sausage({-0.0095f, 0.024f, -0.002f}, {-0.012f, 0.018f, -0.006f}, 0.005f, skin);
  p.Sausage({0.0095f, 0.025f, -0.001f}, {0.015f, 0.033f, -0.004f}, 0.005f, skin);

  // The scarf round the neck, its end hanging down her front.
  p.Ball({0.0f, 0.0305f, 0.0f}, {0.017f, 0.005f, 0.016f}, scarf);
  p.Sausage({0.004f, 0.029f, -0.007f}, {0.0055f, 0.022f, -0.0085f}, 0.0045f, scarf);

  // A round head with a snout, big friendly eyes and rosy cheeks.
  const Vec3 head{0.0f, 0.039f, -0.001f};
  p.Ball(head, {0.019f, 0.017f, 0.018f}, skin);
  p.Ball(head + Vec3(0.0f, -0.003f, -0.0075f), {0.014f, 0.0085f, 0.009f}, skin);
  for (const float s : {-1.0f, 1.0f}) {
    const Vec3 eye = head + Vec3(s * 0.0045f, 0.002f, -0.0078f);
    p.Ball(eye, {0.0052f, 0.0058f, 0.003f}, Rgb(252, 250, 246));
    p.Ball(eye + Vec3(0.0f, -0.0004f, -0.0012f), {0.003f, 0.0035f, 0.0016f}, ink);
    p.Ball(head + Vec3(s * 0.0072f, -0.003f, -0.0066f), {0.0035f, 0.0022f, 0.0015f}, Rgb(244, 140, 150));
    p.Ball(head + Vec3(s * 0.0025f, -0.0015f, -0.0122f), 0.0012f, ink);  // nostrils
  }
  // Soft spikes down her back, from the crown of her head to the tail.
  const std::array<std::pair<Vec3, float>, 5> spine = {{
      {{0.0f, 0.0475f, 0.002f}, 0.005f},
      {{0.0f, 0.044f, 0.0075f}, 0.0055f},
      {{0.0f, 0.028f, 0.0095f}, 0.006f},
      {{0.0f, 0.019f, 0.0108f}, 0.0055f},
      {{0.0f, 0.011f, 0.0135f}, 0.0045f},
  }};
  for (const auto& [at, size] : spine) {
    const Vec3 out = glm::normalize(at - Vec3(0.0f, 0.024f, -0.004f));
    p.Cone(at - out * 0.0015f, {size, size * 1.2f, size * 0.6f}, spikes, Orient(out, engine::kRight));
  }
  return p.Take();
}

// [SECTION] Props: tree, fern, palm, easel, museum plinth

// A round knitted tree: a trunk with a flared root and a crown of woolly balls with a few
// apples on the side the camera sees.
Model Tree() {
  Parts p;
  p.Cone({0.0f, 0.002f, 0.0f}, {0.019f, 0.014f, 0.019f}, kBarkDark);
  p.Post({0.0f, 0.0f, 0.0f}, 0.011f, 0.038f, kBark);

  struct Puff {
    Vec3 centre;
    float diameter;
    Color color;
  };
  const std::array<Puff, 4> crown = {{
      {{0.0f, 0.052f, 0.0f}, 0.044f, Rgb(76, 154, 72)},
      {{-0.018f, 0.044f, -0.002f}, 0.030f, Rgb(96, 172, 80)},
      {{0.019f, 0.046f, 0.003f}, 0.032f, Rgb(66, 140, 66)},
      {{0.003f, 0.068f, 0.001f}, 0.028f, Rgb(108, 180, 88)},
  }};
  for (const Puff& c : crown) p.Ball(c.centre, c.diameter, c.color);

  // On the main puff's surface, by direction from its centre.
  const std::array<Vec3, 4> apples = {
      {{-0.45f, -0.1f, -0.85f}, {0.5f, 0.35f, -0.75f}, {0.05f, -0.45f, -0.9f}, {-0.2f, 0.6f, -0.75f}}};
  for (const Vec3 dir : apples) {
    p.Ball(crown[0].centre + glm::normalize(dir) * (crown[0].diameter * 0.5f + 0.0012f), 0.0065f, Rgb(214, 52, 48));
  }
  return p.Take();
}

// A fern: fronds arching out of the ground in a ring, each a thin stem with leaflets in
// pairs that shrink towards its tip, and a curled young frond in the middle.
Model Fern() {
  Parts p;
  const std::array<Color, 3> greens = {Rgb(70, 150, 70), Rgb(92, 170, 80), Rgb(60, 134, 64)};
  constexpr int kFronds = 7;
  constexpr float kBendAt = 0.5f;  // share of the frond before it starts to droop
  for (int f = 0; f < kFronds; ++f) {
    const float yaw = 15.0f + 360.0f * static_cast<float>(f) / kFronds;
    const float rise = (f % 2 == 0) ? 62.0f : 46.0f;
    const float length = (f % 2 == 0) ? 0.050f : 0.043f;
    const Color color = greens[static_cast<std::size_t>(f) % greens.size()];
    const Vec3 base{0.0f, kGroundTop - 0.002f, 0.0f};
    const Vec3 bend = base + Heading(yaw, rise) * (length * kBendAt);
    const Vec3 tip = bend + Heading(yaw, rise - 45.0f) * (length * (1.0f - kBendAt));
    p.Sausage(base, bend, 0.0018f, color);
    p.Sausage(bend, tip, 0.0015f, color);

    // Leaflets in pairs, close enough to touch, swept towards the tip and shrinking.
    const Vec3 side = Heading(yaw + 90.0f, 0.0f);
    constexpr int kPairs = 6;
    for (int i = 0; i < kPairs; ++i) {
      const float share = static_cast<float>(i) / (kPairs - 1);
      const float t = 0.18f + 0.77f * share;  // along the frond
      const bool outer = t >= kBendAt;
      const Vec3 at = outer ? glm::mix(bend, tip, (t - kBendAt) / (1.0f - kBendAt)) : glm::mix(base, bend, t / kBendAt);
      const Vec3 dir = glm::normalize(outer ? tip - bend : bend - base);
      const Vec3 flat = glm::cross(dir, side);  // the leaflets' face, towards the sky
      const float leaflet = 0.015f - 0.010f * share;
      for (const float s : {-1.0f, 1.0f}) {
        p.Leaf(at, side * s + dir * 0.8f, leaflet, leaflet * 0.45f, 0.0015f, flat, color);
      }
    }
  }
  // Two young fronds still curled up in the middle.
  for (const float s : {-1.0f, 1.0f}) {
    const Vec3 top{0.003f * s, 0.017f + 0.003f * s, -0.002f};
    p.Sausage({0.0f, 0.0f, 0.0f}, top, 0.0022f, greens[1]);
    p.Ball(top + Vec3(0.0f, 0.0015f, -0.002f), {0.0055f, 0.006f, 0.0045f}, greens[1]);
  }
  return p.Take();
}

// A palm: a gently curving ringed trunk, a crown of long drooping leaves and coconuts.
Model Palm() {
  Parts p;
  constexpr int kSegments = 6;
  auto trunkAt = [](float t) { return Vec3(0.012f * t * t, 0.062f * t, 0.004f * t * t); };
  for (int i = 0; i < kSegments; ++i) {
    const float t0 = static_cast<float>(i) / kSegments;
    const float t1 = static_cast<float>(i + 1) / kSegments;
    const float width = 0.011f - 0.003f * t0;
    p.Rod(trunkAt(t0), trunkAt(t1), width, Rgb(160, 114, 72));
    // A ring where each segment meets the next: the old leaf scars of a palm's trunk.
    p.Ball(trunkAt(t1), {width * 1.35f, 0.004f, width * 1.35f}, (i % 2 == 0) ? Rgb(178, 132, 84) : Rgb(142, 98, 60),
           Along(trunkAt(t1) - trunkAt(t0)));
  }
  const Vec3 top = trunkAt(1.0f);

  constexpr int kLeaves = 7;
  for (int l = 0; l < kLeaves; ++l) {
    const float yaw = 360.0f * static_cast<float>(l) / kLeaves;
    const Color color = (l % 2 == 0) ? Rgb(82, 164, 60) : Rgb(104, 182, 72);
    // Three pieces per leaf, each tipped further down: up and out, level, then drooping.
    const std::array<std::pair<float, float>, 3> pieces = {{{30.0f, 0.016f}, {0.0f, 0.015f}, {-38.0f, 0.013f}}};
    Vec3 at = top;
    float width = 0.011f;
    for (const auto& [elevation, length] : pieces) {
      const Vec3 dir = Heading(yaw, elevation);
      const Vec3 flat = glm::cross(dir, Heading(yaw + 90.0f, 0.0f));
      // A third longer than the step, so each piece overlaps the next without a gap.
      p.Leaf(at - dir * (length * 0.15f), dir, length * 1.3f, width, 0.0025f, flat, color);
      at += dir * length;
      width *= 0.78f;
    }
  }
  for (const Vec3 offset :
       {Vec3(0.005f, -0.006f, -0.004f), Vec3(-0.005f, -0.007f, -0.002f), Vec3(0.0f, -0.0065f, 0.005f)}) {
    p.Ball(top + offset, 0.008f, Rgb(110, 72, 40));
  }
  return p.Take();
}

// A painter's easel: three legs, a ledge holding a canvas with a little painting on it
// (sun, hill and a long-necked dinosaur), and a palette at its foot.
Model Easel() {
  Parts p;
  constexpr float kLegWidth = 0.004f;
  for (const float s : {-1.0f, 1.0f}) {
    p.Rod({s * 0.018f, 0.0f, -0.008f}, {s * 0.006f, 0.086f, 0.004f}, kLegWidth, kWood);
  }
  p.Rod({0.0f, 0.0f, 0.032f}, {0.0f, 0.076f, 0.006f}, kLegWidth, kWoodDark);

  // The front legs lean back by this much: everything they hold leans with them.
  const float lean = glm::degrees(std::atan2(0.012f, 0.086f));
  const Quat tilt = engine::EulerToQuat({lean, 0.0f, 0.0f});
  auto legZ = [](float y) { return -0.008f + 0.012f * y / 0.086f; };
  p.Box({0.0f, 0.030f, legZ(0.030f) - 0.004f}, {0.052f, 0.004f, 0.008f}, kWoodDark, tilt);

  const Vec3 canvasCentre{0.0f, 0.054f, legZ(0.054f) - 0.0035f};
  constexpr Vec3 kCanvas{0.052f, 0.042f, 0.003f};
  p.Box(canvasCentre, kCanvas, Rgb(250, 248, 240), tilt);
  p.Box(canvasCentre + tilt * Vec3(0.0f, kCanvas.y * 0.5f + 0.002f, 0.0f), {0.014f, 0.005f, 0.006f}, kWood, tilt);

  // The painting: flat shapes on the canvas's front, each layer a hair further forward.
  auto onCanvas = [&](float u, float v, float layer) {
    return canvasCentre + tilt * Vec3(u, v, -kCanvas.z * 0.5f - 0.0003f * layer);
  };
  const Quat facing = tilt * Along(engine::kForward);  // a cylinder's round face to the camera
  p.Add(engine::MeshRenderer::kCylinder, onCanvas(0.015f, 0.011f, 1.0f), {0.010f, 0.0004f, 0.010f}, facing, kYellow);
  p.Ball(onCanvas(0.0f, -0.014f, 1.0f), {0.046f, 0.014f, 0.0008f}, Rgb(96, 176, 84), tilt);
  const Color dino = Rgb(232, 112, 60);
  p.Ball(onCanvas(-0.007f, -0.003f, 2.0f), {0.016f, 0.008f, 0.0008f}, dino, tilt);
  p.Sausage(onCanvas(-0.002f, -0.001f, 2.0f), onCanvas(0.004f, 0.008f, 2.0f), 0.0025f, dino);
  p.Ball(onCanvas(0.006f, 0.009f, 2.0f), {0.0055f, 0.004f, 0.0008f}, dino, tilt);
  p.Sausage(onCanvas(-0.013f, -0.004f, 2.0f), onCanvas(-0.020f, -0.007f, 2.0f), 0.002f, dino);
  for (const float u : {-0.010f, -0.004f}) {
    p.Sausage(onCanvas(u, -0.006f, 2.0f), onCanvas(u, -0.010f, 2.0f), 0.002f, dino);
  }

  const Vec3 palette{0.026f, kGroundTop + 0.0008f, -0.02f};
  p.Ball(palette, {0.020f, 0.0018f, 0.014f}, kWood, engine::EulerToQuat({0.0f, 20.0f, 0.0f}));
  const std::array<std::pair<Vec3, Color>, 4> dabs = {{
      {{-0.005f, 0.0f, 0.003f}, kRed},
      {{0.0f, 0.0f, -0.003f}, kBlue},
      {{0.005f, 0.0f, 0.002f}, kYellow},
      {{0.0f, 0.0f, 0.0045f}, kGreen},
  }};
  for (const auto& [offset, color] : dabs) {
    p.Ball(palette + offset + Vec3(0.0f, 0.0009f, 0.0f), {0.0038f, 0.0016f, 0.0038f}, color);
  }
  return p.Take();
}

// A museum plinth: a stepped stone base, a fluted column with a brass plaque, a capital,
// and on top a red cushion with a tiny bone on it.
Model MuseumPlinth() {
  Parts p;
  p.Box({0.0f, 0.006f, 0.0f}, {0.050f, 0.012f, 0.050f}, kStoneShade);
  p.Box({0.0f, 0.014f, 0.0f}, {0.044f, 0.004f, 0.044f}, kStone);
  p.Post({0.0f, 0.016f, 0.0f}, 0.030f, 0.034f, kStone);
  // Fluting all round except the front, where the plaque is.
  for (int i = 0; i < 12; ++i) {
    const float yaw = 15.0f + 30.0f * static_cast<float>(i);
    if (yaw > 150.0f && yaw < 210.0f) continue;  // 180 faces -Z
    const Vec3 out = Heading(yaw, 0.0f) * 0.0148f;
    p.Post(Vec3(out.x, 0.016f, out.z), 0.003f, 0.034f, kStoneShade);
  }
  p.Box({0.0f, 0.034f, -0.0152f}, {0.010f, 0.006f, 0.0015f}, kBrass);
  p.Box({0.0f, 0.0525f, 0.0f}, {0.044f, 0.005f, 0.044f}, kStoneShade);
  p.Box({0.0f, 0.0565f, 0.0f}, {0.040f, 0.003f, 0.040f}, kStone);

  const float cushionY = 0.0605f;
  p.Ball({0.0f, cushionY, 0.0f}, {0.032f, 0.008f, 0.024f}, Rgb(164, 40, 52));
  for (const float sx : {-1.0f, 1.0f}) {
    for (const float sz : {-1.0f, 1.0f}) p.Ball({sx * 0.014f, cushionY, sz * 0.010f}, 0.0035f, kBrass);
  }

  // The bone lies across the cushion, turned a little so it does not look placed by rule.
  const Quat turn = engine::EulerToQuat({0.0f, 15.0f, 0.0f});
  const Vec3 bone{0.0f, cushionY + 0.0055f, 0.0f};
  p.Rod(bone + turn * Vec3(-0.010f, 0.0f, 0.0f), bone + turn * Vec3(0.010f, 0.0f, 0.0f), 0.0045f, kIvory);
  for (const float sx : {-1.0f, 1.0f}) {
    for (const float sz : {-1.0f, 1.0f}) p.Ball(bone + turn * Vec3(sx * 0.011f, 0.0f, sz * 0.0028f), 0.0066f, kIvory);
  }
  return p.Take();
}

}  // namespace

// [SECTION] RegisterShellModels

void RegisterShellModels() {
  engine::ModelLibrary::Register("printedTarget", PrintedTarget());
  engine::ModelLibrary::Register("dioramaGround", DioramaGround());
  engine::ModelLibrary::Register("menuButton", MenuButton(false));
  engine::ModelLibrary::Register("menuButtonPressed", MenuButton(true));
  engine::ModelLibrary::Register("speechBox", SpeechBox());
  engine::ModelLibrary::Register("guide", Guide());
  engine::ModelLibrary::Register("tree", Tree());
  engine::ModelLibrary::Register("fern", Fern());
  engine::ModelLibrary::Register("palm", Palm());
  engine::ModelLibrary::Register("easel", Easel());
  engine::ModelLibrary::Register("museumPlinth", MuseumPlinth());
}

}  // namespace woolisaurs
