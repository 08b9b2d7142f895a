#include "engine/ui/ui_rect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/scene.h"
#include "engine/ui/ui_canvas_scaler.h"

namespace engine {
namespace {

// A thousandth of a pixel absorbs float rounding from scaling and rotation; the label tells which
// case and axis failed.
void ExpectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what << " x";
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what << " y";
}

UiRect* MakeRect(Scene& scene, const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size,
                 float rotation = 0.0f) {
  auto* rect = scene.CreateObject(name, parent)->AddComponent<UiRect>();
  rect->SetAnchor(anchor);
  rect->SetPivot(pivot);
  rect->SetPosition(position);
  rect->SetSize(size);
  rect->SetRotation(rotation);
  return rect;
}

struct LayoutCase {
  const char* name;
  float screenW, screenH;
  Vec2 anchor, pivot, position, size;
  Vec2 pixelPosition, pixelSize;  // expected bottom-left corner and size in pixels
};

TEST(UiRect, LaysOutAgainstTheScreen) {
  // In the top-right 1080p case the scale is 1.5, so the 10-unit inset is 15 pixels and the size
  // 150 by 75. The pivot lands at (1905, 1065), and taking off the size gives (1755, 990). With
  // the pivot at the top and an offset of 200 from the bottom edge, a 50-high box starts at 150.
  const LayoutCase cases[] = {
      {"centred", 1280, 720, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310}, {200, 100}},
      {"bottom-left corner", 1280, 720, {0, 0}, {0, 0}, {20, 30}, {100, 100}, {20, 30}, {100, 100}},
      {"top-right inset", 1280, 720, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1170, 660}, {100, 50}},
      {"pivot off the anchor", 1280, 720, {0.5f, 0}, {0.5f, 1}, {0, 200}, {100, 50}, {590, 150}, {100, 50}},
      {"top-right inset, 1080p", 1920, 1080, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1755, 990}, {150, 75}},
      {"bottom-left, half size", 640, 360, {0, 0}, {0, 0}, {20, 30}, {100, 100}, {10, 15}, {50, 50}},
      // A wider screen scales by its height and gains room at the sides.
      {"centred, ultrawide", 2560, 1080, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {1130, 465}, {300, 150}},
      {"right edge, ultrawide", 2560, 1080, {1, 0.5f}, {1, 0.5f}, {0, 0}, {100, 100}, {2410, 465}, {150, 150}},
  };
  for (const LayoutCase& c : cases) {
    Scene scene;
    const UiRect* rect = MakeRect(scene, "R", nullptr, c.anchor, c.pivot, c.position, c.size);
    const PixelRect px = rect->ScreenRect(c.screenW, c.screenH);
    ExpectNear(px.position, c.pixelPosition, c.name);
    ExpectNear(px.size, c.pixelSize, c.name);
    // The pivot is reported in pixels on the screen, not as a fraction of the rectangle.
    ExpectNear(px.pivot, c.pixelPosition + c.pivot * c.pixelSize, c.name);
  }
}

TEST(UiRect, NestedRectsHangFromTheNearestRectAbove) {
  Scene scene;
  UiRect* panel = MakeRect(scene, "Panel", nullptr, {0, 0}, {0, 0}, {100, 100}, {400, 200});
  // An object without a UiRect in between groups without changing the layout.
  GameObject* group = scene.CreateObject("Group", panel->gameObject());
  UiRect* badge = MakeRect(scene, "Badge", group, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  UiRect* dot = MakeRect(scene, "Dot", badge->gameObject(), {0, 0}, {0.5f, 0.5f}, {5, 5}, {10, 10});

  EXPECT_EQ(dot->parentRect(), badge);
  EXPECT_EQ(badge->parentRect(), panel);
  EXPECT_EQ(panel->parentRect(), nullptr);

  // The panel's top-right corner is at (500, 300), and the badge hangs inside it by its own
  // top-right corner: 50 less on both axes. The dot's pivot is 5 units in from the badge's corner
  // and its half size is 5, so the two corners coincide.
  ExpectNear(badge->ScreenRect(1280, 720).position, {450, 250}, "badge");
  ExpectNear(dot->ScreenRect(1280, 720).position, {450, 250}, "dot");
  ExpectNear(badge->ScreenRect(1920, 1080).position, {675, 375}, "badge 1080p");
  ExpectNear(dot->ScreenRect(1920, 1080).size, {15, 15}, "dot 1080p");

  // Layout follows the current values, so moving the panel by 100 shifts a grandchild by the same
  // amount with no explicit update.
  panel->SetPosition({200, 100});
  ExpectNear(dot->ScreenRect(1280, 720).position, {550, 250}, "dot after the panel moved");
}

TEST(UiRect, ChildrenTurnWithTheirParent) {
  Scene scene;
  UiRect* dial = MakeRect(scene, "Dial", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200}, 90.0f);
  UiRect* needle = MakeRect(scene, "Needle", dial->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 0}, {20, 10}, 30.0f);

  const PixelRect d = dial->ScreenRect(1280, 720);
  EXPECT_NEAR(d.rotation, 90.0f, 1e-4f);
  ExpectNear(d.pivot, {640, 360}, "dial pivot");

  // 50 units right of the dial's centre, turned a quarter turn counter-clockwise: above it.
  const PixelRect n = needle->ScreenRect(1280, 720);
  ExpectNear(n.pivot, {640, 410}, "needle pivot");
  // The position is the corner before rotation: the pivot less half the size, (640 - 10, 410 - 5).
  // The rotation is reported separately and adds up through parents, here 90 + 30.
  ExpectNear(n.position, {630, 405}, "needle corner");
  EXPECT_NEAR(n.rotation, 120.0f, 1e-4f);

  // Hit tests follow the rotated shape: 8 px along the needle's own x axis is inside,
  // 8 px along the screen's x axis is not.
  const float a = glm::radians(120.0f);
  // The needle reaches 10 px from its pivot along its length and 5 px across. Seen in its own
  // axes, the second point lies about 6.9 px across, which is outside.
  EXPECT_TRUE(n.Contains(n.pivot + 8.0f * Vec2(std::cos(a), std::sin(a))));
  EXPECT_FALSE(n.Contains(n.pivot + Vec2(8.0f, 0.0f)));
}

TEST(UiRect, CornersAreRotatedAboutThePivot) {
  Scene scene;
  UiRect* bar = MakeRect(scene, "Bar", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, 90.0f);
  const auto corners = bar->ScreenRect(1280, 720).Corners();
  // Corner 0 starts at (-50, -25) from the pivot. A quarter turn counter-clockwise maps (x, y) to
  // (-y, x), giving (25, -50), and adding the pivot (640, 360) gives (665, 310). The indices keep
  // naming the unrotated corners.
  ExpectNear(corners[0], {665, 310}, "bottom-left");
  ExpectNear(corners[2], {615, 410}, "top-right");
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A canvas over the whole screen with a scaler: its short side is the reference's short
// side in units, whichever way the screen is held; halfway blends in log space.
TEST(UiCanvasScaler, ShortSideMatchesTheReferenceOnEveryShapeOfScreen) {
  struct Case {
    const char* name;
    float screenW, screenH, match;
    float scale;      // pixels per unit
    Vec2 canvasSize;  // units
  };
  const Case cases[] = {
      {"reference", 1280, 720, 1.0f, 1.0f, {1280, 720}},
      {"smaller landscape", 900, 600, 1.0f, 600.0f / 720.0f, {1080, 720}},
      {"portrait turns the reference", 720, 1280, 1.0f, 1.0f, {720, 1280}},
      {"tall phone", 1080, 2400, 1.0f, 1.5f, {720, 1600}},
      {"wide phone", 2400, 1080, 1.0f, 1.5f, {1600, 720}},
      {"long side", 1080, 2400, 0.0f, 2400.0f / 1280.0f, {576, 1280}},
      {"halfway, log blend", 2560, 720, 0.5f, std::sqrt(2.0f), {2560 / std::sqrt(2.0f), 720 / std::sqrt(2.0f)}},
  };
  for (const Case& c : cases) {
    Scene scene;
    GameObject* canvas = scene.CreateObject("Canvas");
    auto* rect = canvas->AddComponent<UiRect>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSize({0, 0});
    canvas->AddComponent<UiCanvasScaler>()->SetMatchShortSide(c.match);
    UiRect* child = MakeRect(scene, "Corner", canvas, {1, 1}, {1, 1}, {-10, -10}, {100, 50});
    EXPECT_NEAR(child->PixelsPerUnit(c.screenW, c.screenH), c.scale, 1e-4f) << c.name;
    const PixelRect px = rect->ScreenRect(c.screenW, c.screenH);
    ExpectNear(px.size / c.scale, c.canvasSize, c.name);
    // The child keeps to the top-right corner at its size in units.
    const PixelRect corner = child->ScreenRect(c.screenW, c.screenH);
    ExpectNear(corner.position + corner.size, Vec2(c.screenW, c.screenH) - 10.0f * c.scale, c.name);
    ExpectNear(corner.size, Vec2(100, 50) * c.scale, c.name);
  }
}

// Stretched between two anchors, a rect follows its parent's size less the size given,
// up to its largest size, and its pivot still places it.
TEST(UiRect, StretchedRectsFollowTheirParentUpToTheirLargestSize) {
  struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size, maxSize;
    Vec2 pixelPosition, pixelSize;  // in a 1000x400 parent at the screen's bottom-left
  };
  const Case cases[] = {
      {"fills", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 400}},
      {"inset 20 each side", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}, {0, 0}, {20, 20}, {960, 360}},
      {"across, capped and centred", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, 100}, {700, 0},
       {150, 150}, {700, 100}},
      {"across the top, hanging down", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 50}, {0, 0}, {20, 340}, {960, 50}},
      {"bottom half of the left side", {0, 0}, {0.5f, 0}, {0, 0}, {16, 6}, {-24, 36}, {0, 0}, {16, 6}, {476, 36}},
      {"never below nothing", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2000, 0}, {0, 0}, {500, 0}, {0, 400}},
  };
  for (const Case& c : cases) {
    Scene scene;
    UiRect* parent = MakeRect(scene, "Parent", nullptr, {0, 0}, {0, 0}, {0, 0}, {1000, 400});
    UiRect* rect = MakeRect(scene, "R", parent->gameObject(), {0, 0}, c.pivot, c.position, c.size);
    rect->SetAnchors(c.anchorMin, c.anchorMax);
    rect->SetMaxSize(c.maxSize);
    const PixelRect px = rect->ScreenRect(1280, 720);
    ExpectNear(px.position, c.pixelPosition, c.name);
    ExpectNear(px.size, c.pixelSize, c.name);
  }
}

}  // namespace
}  // namespace engine
