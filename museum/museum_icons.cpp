/*
 * Draws the museum's 128 by 128 sprites from signed distance functions. Small primitives return a
 * distance, Union and Cut combine them, and one shape function per picture composes the result.
 * Draw samples a shape at each pixel and turns the distance into colour and alpha. Registration
 * hands over only lambdas, which the sprite library calls when it needs the pixels.
 */
#include "museum/museum_icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "engine/core/math.h"
#include "engine/ui/sprite_library.h"

namespace woolisaurs {
namespace {

using engine::Vec2;

// Each picture is a signed distance in pixels (negative inside) of a point measured from
// the lower left, y up; edges are smoothed over one pixel.
using Shape = std::function<float(Vec2)>;

constexpr int kSize = 128;

float Circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

// Clamping t keeps the nearest point on the segment, which gives round ends. The ends must differ,
// as their squared distance is the divisor. For a (30,64), b (100,64) and halfWidth 8, the point
// (65,80) has t 0.5 and nearest point (65,64), so the result is 16 - 8 = 8, outside.
float Segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
  const Vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
  return glm::length(p - (a + t * ab)) - halfWidth;
}

// Measures to a box shrunk by the radius, then subtracts the radius, which rounds the corners. The
// min/max term supplies the negative distance inside, where the length is zero. At the badge's
// centre half is 62 - 24 = 38, so the result is -38 - 24 = -62, the depth to its edge. The radius
// must not exceed half the shorter side.
float RoundedBox(Vec2 p, Vec2 lo, Vec2 hi, float radius) {
  const Vec2 centre = (lo + hi) * 0.5f;
  const Vec2 half = (hi - lo) * 0.5f - Vec2(radius);
  const Vec2 q = glm::abs(p - centre) - half;
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Ellipse(Vec2 p, Vec2 centre, Vec2 radii) {
  // Distance in the stretched frame, scaled back by the smaller radius: close enough at
  // the edge for smoothing.
  const Vec2 q = (p - centre) / radii;
  return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
}

float Union(float a, float b) { return std::min(a, b); }
// Negating the hole makes its inside positive, so max pushes those points outside. In the
// shutter's ring, a point 50 from the centre gives max(-4, -5) = -4 and is kept.
float Cut(float a, float hole) { return std::max(a, -hole); }

// A point on the edge gets 0.5, one half a pixel or more inside gets 1, and one half a pixel or
// more outside gets 0.
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

struct Rgba {
  float r, g, b;
};

// `ink` inside `shape`, over an optional `ground` shape of another colour.
engine::SpritePixels Draw(const Shape& shape, Rgba ink, const Shape& ground = {}, Rgba groundInk = {}) {
  engine::SpritePixels out{kSize, kSize, std::vector<std::uint8_t>(static_cast<std::size_t>(kSize * kSize * 4), 0)};
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Samples at the pixel's centre, so shapes symmetric about (64,64) come out symmetric in the
      // picture.
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float inkAlpha = Coverage(shape(p));
      // The default ground is an empty function, and calling that would throw.
      const float groundAlpha = ground ? Coverage(ground(p)) : 0.0f;
      // Ink over ground, straight alpha.
      const float alpha = inkAlpha + groundAlpha * (1.0f - inkAlpha);
      Rgba c{0.0f, 0.0f, 0.0f};
      // Where nothing is drawn alpha is zero, and dividing by it would give no valid colour to
      // convert to bytes.
      if (alpha > 0.0f) {
        const float g = groundAlpha * (1.0f - inkAlpha);
        // Dividing by alpha takes the coverage back out of the colour. With inkAlpha 0.25 over
        // full ground, g is 0.75 and alpha 1: a quarter ink, three quarters ground.
        c = {(ink.r * inkAlpha + groundInk.r * g) / alpha, (ink.g * inkAlpha + groundInk.g * g) / alpha,
             (ink.b * inkAlpha + groundInk.b * g) / alpha};
      }
      std::uint8_t* px = &out.rgba[(static_cast<std::size_t>(y) * kSize + static_cast<std::size_t>(x)) * 4];
      // Rounds rather than truncates: 0.98 becomes 250, where a bare cast would give 249.
      px[0] = static_cast<std::uint8_t>(std::lround(c.r * 255.0f));
      px[1] = static_cast<std::uint8_t>(std::lround(c.g * 255.0f));
      px[2] = static_cast<std::uint8_t>(std::lround(c.b * 255.0f));
      px[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
    }
  }
  return out;
}

constexpr Rgba kWhite{1.0f, 1.0f, 1.0f};

float CameraShape(Vec2 p) {
  const float body = Union(RoundedBox(p, {14, 26}, {114, 94}, 12), RoundedBox(p, {42, 88}, {86, 106}, 6));
  // The lens is cut out at radius 25 and a disc of radius 15 put back, leaving a clear ring 10
  // pixels wide.
  const float lens = Circle(p, {64, 60}, 25);
  return Union(Cut(body, lens), Circle(p, {64, 60}, 15));
}

// An arrow pointing left: back to the museum's buttons.
float BackShape(Vec2 p) {
  const float shaft = Segment(p, {30, 64}, {100, 64}, 8);
  const float upper = Segment(p, {30, 64}, {62, 96}, 8);
  const float lower = Segment(p, {30, 64}, {62, 32}, 8);
  return Union(shaft, Union(upper, lower));
}

float ShutterShape(Vec2 p) {
  const float ring = Cut(Circle(p, {64, 64}, 54), Circle(p, {64, 64}, 45));
  return Union(ring, Circle(p, {64, 64}, 36));
}

float FreezeShape(Vec2 p) {
  const Vec2 c{64, 64};
  // Starts far larger than any distance in the picture, so the first Union replaces it.
  float d = 1e9f;
  for (int arm = 0; arm < 6; ++arm) {
    const float a = static_cast<float>(arm) * std::numbers::pi_v<float> / 3.0f;
    const Vec2 dir{std::cos(a), std::sin(a)};
    const Vec2 side{-dir.y, dir.x};
    const Vec2 tip = c + dir * 52.0f;
    const Vec2 fork = c + dir * 32.0f;
    d = Union(d, Segment(p, c, tip, 5));
    // dir + side has length √2, so each branch is about 17 pixels long and leaves the arm at 45
    // degrees.
    d = Union(d, Segment(p, fork, fork + (dir + side) * 12.0f, 4));
    d = Union(d, Segment(p, fork, fork + (dir - side) * 12.0f, 4));
  }
  return d;
}

// A long-necked dinosaur, walking right.
float DinosaurShape(Vec2 p) {
  float d = Ellipse(p, {58, 52}, {30, 18});
  d = Union(d, Segment(p, {74, 58}, {92, 92}, 7));  // neck
  d = Union(d, Ellipse(p, {98, 96}, {11, 7}));      // head
  d = Union(d, Segment(p, {34, 50}, {14, 38}, 6));  // tail
  d = Union(d, Segment(p, {14, 38}, {8, 40}, 3));
  // The legs start at y 44, inside the body's ellipse, so no gap shows where they join.
  for (float x : {44.0f, 54.0f, 66.0f, 76.0f}) d = Union(d, Segment(p, {x, 44}, {x, 24}, 5));  // legs
  return d;
}

// The margin of 2 pixels leaves room for the smoothed edge within the picture.
float BadgeShape(Vec2 p) { return RoundedBox(p, {2, 2}, {126, 126}, 24); }

}  // namespace

void RegisterMuseumSprites() {
  // Drawn when a screen first shows them: most runs never open the Museum.
  engine::SpriteLibrary::RegisterDrawn(kCameraSprite, [] { return Draw(CameraShape, kWhite); });
  engine::SpriteLibrary::RegisterDrawn(kMenuSprite, [] { return Draw(BackShape, kWhite); });
  engine::SpriteLibrary::RegisterDrawn(kShutterSprite, [] { return Draw(ShutterShape, kWhite); });
  engine::SpriteLibrary::RegisterDrawn(kFreezeSprite, [] { return Draw(FreezeShape, kWhite); });
  engine::SpriteLibrary::RegisterDrawn(kLogoSprite, [] {
    return Draw(DinosaurShape, {0.98f, 0.93f, 0.80f}, BadgeShape, {0.20f, 0.52f, 0.36f});
  });
}

}  // namespace woolisaurs
