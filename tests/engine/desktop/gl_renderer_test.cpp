// The scene renderer, checked on real pixels: placement against the camera's own
// projection, draw order and depth masks, blending, models, ribbons, particles and
// world text.
#include "engine/render/gl/gl_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/line_renderer.h"
#include "engine/render/model_library.h"
#include "engine/render/particle_effect.h"
#include "engine/render/ray.h"
#include "engine/render/text_label_3d.h"
#include "tests/engine/desktop/gl_scene_fixture.h"

namespace engine {
namespace {

using testing::Bluish;
using testing::CountPixels;
using testing::Describe;
using testing::Greenish;
using testing::Near;
using testing::Reddish;

class GlRendererTest : public testing::GlSceneTest {
 protected:
  void TearDown() override { ModelLibrary::Clear(); }

  // The picture's pixel where `camera` sees `world`.
  static Image::Rgb8 PixelAt(const Image& image, const Camera& camera, Vec3 world) {
    const Vec3 p = camera.WorldToScreenPoint(world);
    return image.GetPixel(static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static Image::Rgb8 Centre(const Image& image) { return image.GetPixel(kWidth / 2, kHeight / 2); }
};

TEST_F(GlRendererTest, RedBoxFillsTheCentreAndLeavesTheCornersClear) {
  AddCamera();
  AddMesh("box", {0.0f, 0.0f, 3.0f}, Color{1.0f, 0.0f, 0.0f});
  const Image image = Frame();
  ASSERT_EQ(image.Width(), kWidth);
  ASSERT_EQ(image.Height(), kHeight);
  EXPECT_TRUE(Reddish(Centre(image))) << Describe(Centre(image));
  for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}}) {
    EXPECT_TRUE(Near(image.GetPixel(x, y), kClear)) << x << "," << y << " " << Describe(image.GetPixel(x, y));
  }
}

// The picture must agree with Camera::WorldToScreenPoint (and so with touch rays): right
// is +X, up is +Y, and the captured rows run bottom-up.
TEST_F(GlRendererTest, ObjectsAppearWhereTheCameraProjectsThem) {
  struct Case {
    Vec3 position;
    Vec3 mirror;  // where nothing is
  };
  const Case cases[] = {
      {{2.0f, 0.0f, 5.0f}, {-2.0f, 0.0f, 5.0f}},
      {{0.0f, 1.2f, 4.0f}, {0.0f, -1.2f, 4.0f}},
      {{-1.5f, -0.8f, 4.0f}, {1.5f, 0.8f, 4.0f}},
  };
  Camera* camera = AddCamera({0.0f, 0.5f, -1.0f}, {0.0f, 0.5f, 0.0f});
  MeshRenderer* box = AddMesh("box", Vec3(0.0f), Color{1.0f, 0.0f, 0.0f}, Vec3(0.6f));
  for (const Case& c : cases) {
    box->transform()->SetPosition(c.position + Vec3(0.0f, 0.5f, 0.0f));
    const Image image = Frame();
    const Image::Rgb8 at = PixelAt(image, *camera, c.position + Vec3(0.0f, 0.5f, 0.0f));
    const Image::Rgb8 mirror = PixelAt(image, *camera, c.mirror + Vec3(0.0f, 0.5f, 0.0f));
    EXPECT_TRUE(Reddish(at)) << c.position.x << "," << c.position.y << " " << Describe(at);
    EXPECT_TRUE(Near(mirror, kClear)) << c.mirror.x << "," << c.mirror.y << " " << Describe(mirror);
  }
}

// Only the outside of a surface is drawn: the single-sided plane shows from above and
// not from below (a closed box would look the same with its winding reversed).
TEST_F(GlRendererTest, SurfacesShowFromOutsideOnly) {
  Camera* camera = AddCamera({0.0f, 3.0f, 0.0f}, {0.0f, 0.0f, 0.01f});
  AddMesh("plane", Vec3(0.0f), Color{1.0f, 0.0f, 0.0f}, Vec3(0.1f));
  EXPECT_TRUE(Reddish(Centre(Frame()))) << "plane from above";
  camera->transform()->SetPosition({0.0f, -3.0f, 0.0f});
  camera->transform()->LookAt({0.0f, 0.0f, 0.01f});
  EXPECT_TRUE(Near(Centre(Frame()), kClear)) << "plane from below";
}

TEST_F(GlRendererTest, DepthOnlyMaskHidesWhatDrawsAfterItBehindIt) {
  struct Case {
    const char* name;
    int maskQueue;
    float maskDistance;
    int contentQueue;
    float contentDistance;
    bool contentShows;
  };
  const Case cases[] = {
      {"mask before, content behind", 3001, 3.0f, 3002, 5.0f, false},
      {"mask after, content behind", 3003, 3.0f, 3002, 5.0f, true},
      {"mask before, content in front", 3001, 5.0f, 3002, 3.0f, true},
      {"opaque queues, content behind", 2000, 3.0f, 2001, 5.0f, false},
  };
  AddCamera();
  MeshRenderer* mask = AddMesh("box", Vec3(0.0f), Color{0.0f, 1.0f, 0.0f}, Vec3(3.0f, 3.0f, 0.1f));
  mask->SetDepthOnly(true);
  MeshRenderer* content = AddMesh("box", Vec3(0.0f), Color{1.0f, 0.0f, 0.0f});
  for (const Case& c : cases) {
    mask->SetRenderQueue(c.maskQueue);
    mask->transform()->SetPosition({0.0f, 0.0f, c.maskDistance});
    content->SetRenderQueue(c.contentQueue);
    content->transform()->SetPosition({0.0f, 0.0f, c.contentDistance});
    const Image::Rgb8 centre = Centre(Frame());
    if (c.contentShows) {
      EXPECT_TRUE(Reddish(centre)) << c.name << " " << Describe(centre);
    } else {
      // The mask itself leaves no colour: its green never shows.
      EXPECT_TRUE(Near(centre, kClear)) << c.name << " " << Describe(centre);
    }
  }
}

TEST_F(GlRendererTest, AlphaBlendsOnlyAtTransparentQueues) {
  AddCamera();
  AddMesh("box", {0.0f, 0.0f, 6.0f}, Color{0.0f, 0.0f, 1.0f}, Vec3(4.0f));
  MeshRenderer* glass = AddMesh("box", {0.0f, 0.0f, 3.0f}, Color{1.0f, 0.0f, 0.0f, 0.5f});

  glass->SetRenderQueue(MeshRenderer::kTransparentQueue);
  const Image::Rgb8 blended = Centre(Frame());
  EXPECT_GT(blended.r, 50) << Describe(blended);
  EXPECT_GT(blended.b, 50) << Describe(blended);

  glass->SetRenderQueue(MeshRenderer::kGeometryQueue);
  const Image::Rgb8 solid = Centre(Frame());
  EXPECT_TRUE(Reddish(solid)) << Describe(solid);
}

TEST_F(GlRendererTest, HiddenOrUnknownRenderersDrawNothing) {
  AddCamera();
  GameObject* parent = scene.CreateObject("Parent");
  MeshRenderer* box = AddMesh("box", {0.0f, 0.0f, 3.0f}, Color{1.0f, 0.0f, 0.0f}, Vec3(1.0f), parent);
  ASSERT_TRUE(Reddish(Centre(Frame())));

  box->SetEnabled(false);
  EXPECT_TRUE(Near(Centre(Frame()), kClear)) << "disabled renderer";
  box->SetEnabled(true);
  parent->SetActive(false);
  EXPECT_TRUE(Near(Centre(Frame()), kClear)) << "inactive parent";
  parent->SetActive(true);
  box->SetMesh("noSuchModel");
  EXPECT_TRUE(Near(Centre(Frame()), kClear)) << "unknown mesh";
}

// What cannot show is not drawn at all: a box behind the camera, one beside the view and
// one shrunk to a point cost no draw call, while one whose corner reaches into the view does.
TEST_F(GlRendererTest, WhatCannotShowIsNotDrawn) {
  AddCamera();
  AddMesh("box", {0.0f, 0.0f, 3.0f}, Color{1.0f, 0.0f, 0.0f});
  Frame();
  ASSERT_EQ(loop->renderer().lastFrameStats().meshes, 1);
  struct Case {
    const char* what;
    Vec3 position;
    Vec3 scale;
    int draws;
  };
  const Case cases[] = {
      {"behind the camera", {0.0f, 0.0f, -3.0f}, Vec3(1.0f), 1},
      {"far beside the view", {40.0f, 0.0f, 3.0f}, Vec3(1.0f), 1},
      {"shrunk to a point", {0.0f, 0.5f, 3.0f}, Vec3(0.0f), 1},
      {"just off the edge, its corner in view", {0.0f, 0.0f, 3.0f}, Vec3(1.0f), 2},
  };
  for (const Case& c : cases) {
    MeshRenderer* extra = AddMesh("box", c.position, Color{0.0f, 1.0f, 0.0f}, c.scale);
    if (c.draws == 2) {
      // Centre just outside the left edge of the view at this depth, by less than its size.
      const Camera& camera = *Camera::main();
      const Ray ray = camera.ScreenPointToRay({0.0f, kHeight / 2.0f});
      extra->transform()->SetPosition(ray.origin + ray.direction * 6.0f - Vec3(0.4f, 0.0f, 0.0f));
    }
    Frame();
    EXPECT_EQ(loop->renderer().lastFrameStats().meshes, c.draws) << c.what;
    scene.Destroy(extra->gameObject());
    Frame();
  }
}

// A run of renderers of one mesh is one instanced draw, each with its own place, colour
// and blending; a different mesh, a see-through one or a depth mask in between ends the run.
TEST_F(GlRendererTest, RunsOfOneMeshAreOneDrawEachInItsOwnPlaceAndColour) {
  Camera* camera = AddCamera();
  const Color colours[] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  // Each a little further than the last, so nearest-first drawing keeps their order.
  const Vec3 places[] = {{-1.6f, 0.0f, 5.0f}, {0.0f, 0.0f, 6.0f}, {1.9f, 0.0f, 7.0f}};
  std::vector<MeshRenderer*> boxes;
  for (int i = 0; i < 3; ++i) boxes.push_back(AddMesh("box", places[i], colours[i], Vec3(0.8f)));
  const Image image = Frame();
  EXPECT_EQ(loop->renderer().lastFrameStats().meshDraws, 1);
  EXPECT_EQ(loop->renderer().lastFrameStats().meshes, 3);
  EXPECT_EQ(loop->renderer().lastFrameStats().triangles, 36);
  EXPECT_TRUE(Reddish(PixelAt(image, *camera, places[0])));
  EXPECT_TRUE(Greenish(PixelAt(image, *camera, places[1])));
  EXPECT_TRUE(Bluish(PixelAt(image, *camera, places[2])));

  struct Case {
    const char* what;
    void (*change)(MeshRenderer& middle);
    int draws;
  };
  const Case cases[] = {
      {"another mesh in the middle", [](MeshRenderer& m) { m.SetMesh("sphere"); }, 3},
      {"a depth mask in the middle", [](MeshRenderer& m) { m.SetDepthOnly(true); }, 3},
      {"a see-through one in the middle",
       [](MeshRenderer& m) {
         m.SetRenderQueue(MeshRenderer::kTransparentQueue);
         m.SetColor({0.0f, 1.0f, 0.0f, 0.5f});
       },
       2},  // its queue draws it after the other two, which now stand side by side
  };
  for (const Case& c : cases) {
    for (MeshRenderer* box : boxes) scene.Destroy(box->gameObject());
    Frame();
    for (int i = 0; i < 3; ++i) boxes[i] = AddMesh("box", places[i], colours[i], Vec3(0.8f));
    c.change(*boxes[1]);
    Frame();
    EXPECT_EQ(loop->renderer().lastFrameStats().meshDraws, c.draws) << c.what;
    EXPECT_EQ(loop->renderer().lastFrameStats().meshes, 3) << c.what;
  }
}

// Solid meshes are drawn nearest first, so a pixel covered by a near one is never shaded
// for what lies behind it; the picture is the same as in tree order. A queue holding a
// depth mask keeps its tree order (the mask must come before what it hides).
TEST_F(GlRendererTest, SolidsAreDrawnNearestFirstWithTheSamePicture) {
  Camera* camera = AddCamera();
  AddMesh("box", {0.0f, 0.0f, 9.0f}, Color{0.0f, 0.0f, 1.0f}, Vec3(3.0f));  // far, large, first in the tree
  AddMesh("box", {0.0f, 0.0f, 4.0f}, Color{1.0f, 0.0f, 0.0f}, Vec3(0.6f));  // near, small
  const Image image = Frame();
  EXPECT_TRUE(Reddish(PixelAt(image, *camera, {0.0f, 0.0f, 4.0f}))) << "the near box in front";
  EXPECT_TRUE(Bluish(image.GetPixel(kWidth / 2 + 18, kHeight / 2))) << "the far one around it";
  EXPECT_EQ(loop->renderer().lastFrameStats().meshDraws, 2);
}

// The camera's picture behind the scene fills the view: a square picture in the 16:9
// view loses its top and bottom, so its middle rows reach the edges left and right, and
// the scene draws over it. RGB (a desktop camera's) and RGBA (a browser's) look the same,
// also when one follows the other at the same size.
TEST_F(GlRendererTest, BackgroundPictureFillsTheViewBehindTheScene) {
  AddCamera();
  AddMesh("box", {0.0f, 0.0f, 3.0f}, Color{1.0f, 0.0f, 0.0f}, Vec3(0.4f));
  for (const ImageFormat format : {ImageFormat::Rgb8, ImageFormat::Rgba8, ImageFormat::Rgb8}) {
    SCOPED_TRACE(format == ImageFormat::Rgba8 ? "RGBA" : "RGB");
    auto picture = std::make_shared<Image>(90, 90, format);
    for (int y = 0; y < 90; ++y) {
      for (int x = 0; x < 90; ++x) {
        // Bottom third blue, middle third green, top third white (rows run bottom-up).
        picture->SetPixel(x, y,
                          y < 30   ? Image::Rgb8{0, 0, 255}
                          : y < 60 ? Image::Rgb8{0, 255, 0}
                                   : Image::Rgb8{255, 255, 255});
      }
    }
    loop->renderer().SetBackgroundImage(picture);
    const Image image = Frame();
    EXPECT_TRUE(Reddish(Centre(image))) << Describe(Centre(image));
    // 320 pixels across show the picture's 90 columns; 180 rows show its middle 50 rows.
    const Image::Rgb8 left = image.GetPixel(2, kHeight / 2), top = image.GetPixel(kWidth / 2, kHeight - 3),
                      bottom = image.GetPixel(kWidth / 2, 2);
    EXPECT_TRUE(Greenish(left)) << Describe(left);
    EXPECT_EQ(top, (Image::Rgb8{255, 255, 255}));
    EXPECT_EQ(bottom, (Image::Rgb8{0, 0, 255}));
  }
  loop->renderer().SetBackgroundImage(nullptr);
  EXPECT_TRUE(Near(Frame().GetPixel(2, kHeight / 2), kClear));
}

// A picture on a box's top face: its left half on -X, its bottom rows on -Z, stitches
// left out; the other faces keep the box's colour.
TEST_F(GlRendererTest, TopPictureLiesOnTheBoxsTopFace) {
  Camera* camera = AddCamera({0.0f, 3.0f, -0.01f}, Vec3(0.0f));
  MeshRenderer* card = AddMesh("box", Vec3(0.0f), Color{0.0f, 1.0f, 0.0f}, {2.0f, 0.1f, 1.0f});
  auto picture = std::make_shared<Image>(40, 20);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 40; ++x) {
      picture->SetPixel(
          x, y, x < 20 ? Image::Rgb8{255, 0, 0} : (y < 10 ? Image::Rgb8{0, 0, 255} : Image::Rgb8{255, 255, 255}));
    }
  }
  loop->renderer().SetTopPicture(card, picture);
  const Image image = Frame();
  const Image::Rgb8 left = PixelAt(image, *camera, {-0.5f, 0.05f, 0.0f});
  const Image::Rgb8 nearRight = PixelAt(image, *camera, {0.5f, 0.05f, -0.25f});
  const Image::Rgb8 farRight = PixelAt(image, *camera, {0.5f, 0.05f, 0.25f});
  EXPECT_TRUE(Reddish(left)) << Describe(left);
  EXPECT_TRUE(Bluish(nearRight)) << Describe(nearRight);
  EXPECT_GT(farRight.r, 150) << Describe(farRight);
  EXPECT_GT(farRight.g, 150) << Describe(farRight);
  loop->renderer().SetTopPicture(card, nullptr);
  EXPECT_TRUE(Greenish(PixelAt(Frame(), *camera, {-0.5f, 0.05f, 0.0f})));
}

// The desktop's simulated AR leaves out a target's content while the target is lost.
TEST_F(GlRendererTest, HiddenSubtreesAreLeftOutUntilShownAgain) {
  AddCamera();
  GameObject* target = scene.CreateObject("Target");
  AddMesh("box", {0.0f, 0.0f, 3.0f}, Color{1.0f, 0.0f, 0.0f}, Vec3(1.0f), target);
  AddMesh("box", {0.0f, 1.5f, 6.0f}, Color{0.0f, 0.0f, 1.0f});
  loop->renderer().SetHiddenSubtrees({target});
  const Image hidden = Frame();
  EXPECT_TRUE(Near(Centre(hidden), kClear)) << Describe(Centre(hidden));
  EXPECT_GT(CountPixels(hidden, Bluish), 0) << "what is outside the subtree still shows";
  loop->renderer().SetHiddenSubtrees({});
  EXPECT_TRUE(Reddish(Centre(Frame())));
}

TEST_F(GlRendererTest, NoMainCameraLeavesOnlyTheClearColour) {
  AddMesh("box", {0.0f, 0.0f, 3.0f}, Color{1.0f, 0.0f, 0.0f});
  const Image image = Frame();
  EXPECT_EQ(CountPixels(image, [](Image::Rgb8 p) { return !Near(p, kClear); }), 0);
}

TEST_F(GlRendererTest, ModelPartsKeepTheirColourOrTakeTheRenderers) {
  auto twoTone = [](Color left) {
    return Model{.parts = {ModelPart{.mesh = "box", .position = {-0.5f, 0.0f, 0.0f}, .color = left},
                           ModelPart{.mesh = "box", .position = {0.5f, 0.0f, 0.0f}}}};
  };
  ASSERT_TRUE(ModelLibrary::Register("twoTone", twoTone(Color{0.0f, 1.0f, 0.0f})));
  Camera* camera = AddCamera();
  AddMesh("twoTone", {0.0f, 0.0f, 4.0f}, Color{1.0f, 0.0f, 0.0f});
  const Vec3 left{-0.5f, 0.0f, 3.5f};
  const Vec3 right{0.5f, 0.0f, 3.5f};

  Image image = Frame();
  EXPECT_TRUE(Greenish(PixelAt(image, *camera, left))) << Describe(PixelAt(image, *camera, left));
  EXPECT_TRUE(Reddish(PixelAt(image, *camera, right))) << Describe(PixelAt(image, *camera, right));

  // Registering again replaces the model on screen from the next frame.
  ASSERT_TRUE(ModelLibrary::Register("twoTone", twoTone(Color{0.0f, 0.0f, 1.0f})));
  image = Frame();
  EXPECT_TRUE(Bluish(PixelAt(image, *camera, left))) << Describe(PixelAt(image, *camera, left));
}

TEST_F(GlRendererTest, LineRibbonBlendsFromStartColourToEndColour) {
  Camera* camera = AddCamera();
  auto* line = scene.CreateObject("Stroke")->AddComponent<LineRenderer>();
  line->SetPositions({Vec3(-2.0f, 0.0f, 4.0f), Vec3(2.0f, 0.0f, 4.0f)});
  line->SetStartColor(Color{1.0f, 0.0f, 0.0f});
  line->SetEndColor(Color{0.0f, 0.0f, 1.0f});
  line->SetStartWidth(0.3f);
  line->SetEndWidth(0.3f);
  const Image image = Frame();
  EXPECT_TRUE(Reddish(PixelAt(image, *camera, {-1.8f, 0.0f, 4.0f})))
      << Describe(PixelAt(image, *camera, {-1.8f, 0.0f, 4.0f}));
  EXPECT_TRUE(Bluish(PixelAt(image, *camera, {1.8f, 0.0f, 4.0f})))
      << Describe(PixelAt(image, *camera, {1.8f, 0.0f, 4.0f}));
  EXPECT_TRUE(Near(PixelAt(image, *camera, {0.0f, 0.5f, 4.0f}), kClear));
}

// Paint on the top of a box, seen from above and in front: the surface stroke lies on the
// face (drawn over it, not lost in it) and does not stand up towards the viewer.
TEST_F(GlRendererTest, SurfaceStrokeLiesOnItsFaceAndShowsOverIt) {
  Camera* camera = AddCamera({0.0f, 2.5f, 0.0f}, {0.0f, 0.5f, 3.0f});
  MeshRenderer* box = AddMesh("box", {0.0f, 0.0f, 3.0f}, Color{0.0f, 1.0f, 0.0f});
  auto* stroke = box->gameObject()->AddComponent<LineRenderer>();
  stroke->SetUseWorldSpace(false);
  stroke->SetAlignment(LineAlignment::Surface);
  stroke->AddPosition({-0.4f, 0.5f, 0.0f}, kUp);
  stroke->AddPosition({0.4f, 0.5f, 0.0f}, kUp);
  stroke->SetStartColor(Color{1.0f, 0.0f, 0.0f});
  stroke->SetEndColor(Color{1.0f, 0.0f, 0.0f});
  stroke->SetStartWidth(0.2f);
  stroke->SetEndWidth(0.2f);
  const Image image = Frame();
  for (const Vec3 onFace : {Vec3(0.0f, 0.5f, 3.0f), Vec3(0.3f, 0.5f, 3.07f), Vec3(-0.3f, 0.5f, 2.93f)}) {
    EXPECT_TRUE(Reddish(PixelAt(image, *camera, onFace))) << onFace.x << "," << onFace.z << " "
                                                          << Describe(PixelAt(image, *camera, onFace));
  }
  // Where a strip facing the viewer would reach: above the face, the face behind shows.
  const Vec3 above{0.0f, 0.58f, 3.0f};
  EXPECT_TRUE(Greenish(PixelAt(image, *camera, above))) << Describe(PixelAt(image, *camera, above));
  const Vec3 beside{0.0f, 0.5f, 3.16f};
  EXPECT_TRUE(Greenish(PixelAt(image, *camera, beside))) << Describe(PixelAt(image, *camera, beside));
}

TEST_F(GlRendererTest, ParticleBurstShowsWhilePlayingOnly) {
  AddCamera();
  GameObject* o = scene.CreateObject("Sparks");
  o->transform()->SetPosition({0.0f, 0.0f, 3.0f});
  auto* effect = o->AddComponent<ParticleEffect>();
  effect->SetColor(Color{0.0f, 1.0f, 0.0f});
  effect->SetBurstCount(40);
  scene.Load();
  effect->Play();
  EXPECT_GT(CountPixels(Frame(), Greenish), 10);
  effect->Stop();
  EXPECT_EQ(CountPixels(Frame(), Greenish), 0);
}

TEST_F(GlRendererTest, WorldLabelDrawsItsTaggedColourUpToTheVisibleLimit) {
  AddCamera();
  GameObject* o = scene.CreateObject("Name");
  o->transform()->SetPosition({0.0f, 0.0f, 3.0f});
  auto* label = o->AddComponent<TextLabel3D>();
  label->SetText("<color=#00FF00>HHHH</color>");
  label->SetFontSize(0.6f);

  const int all = CountPixels(Frame(), Greenish);
  label->SetMaxVisibleCharacters(2);
  const int half = CountPixels(Frame(), Greenish);
  label->SetMaxVisibleCharacters(0);
  const int none = CountPixels(Frame(), Greenish);
  EXPECT_GT(all, 40);
  EXPECT_GT(half, all / 4);
  EXPECT_LT(half, all * 3 / 4);
  EXPECT_EQ(none, 0);
}

// A boxed label keeps a 10,000-character text inside its box, and a typewriter reveals it
// in place: the glyphs shown part-way are those of the whole text's layout.
TEST_F(GlRendererTest, BoxedLabelStaysInItsBoxAndTypesInPlace) {
  Camera* camera = AddCamera();
  GameObject* o = scene.CreateObject("Board");
  o->transform()->SetPosition({0.0f, 0.0f, 3.0f});
  auto* label = o->AddComponent<TextLabel3D>();
  std::string text;
  while (text.size() < 10000) text += "HHH ";
  label->SetText("<color=#00FF00>" + text + "</color>");
  label->SetFontSize(0.3f);
  label->SetBox({2.0f, 0.9f});  // three lines

  const Image whole = Frame();  // also gives the camera the window's size
  const Vec3 lo = camera->WorldToScreenPoint({-1.0f, -0.45f, 3.0f});
  const Vec3 hi = camera->WorldToScreenPoint({1.0f, 0.45f, 3.0f});
  auto count = [&](const Image& image, bool inside) {
    int n = 0;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        const bool in = x >= lo.x - 1 && x <= hi.x + 1 && y >= lo.y - 1 && y <= hi.y + 1;
        if (in == inside && Greenish(image.GetPixel(x, y))) ++n;
      }
    }
    return n;
  };
  EXPECT_GT(count(whole, true), 200);
  EXPECT_EQ(count(whole, false), 0);

  // The first three characters sit where the whole text puts them: top-left, not centred.
  label->SetMaxVisibleCharacters(3);
  const Image typed = Frame();
  int left = 0, right = 0;
  for (int y = 0; y < typed.Height(); ++y) {
    for (int x = 0; x < typed.Width(); ++x) {
      if (Greenish(typed.GetPixel(x, y))) ++(x < kWidth / 2 ? left : right);
    }
  }
  EXPECT_GT(left, 20);
  EXPECT_EQ(right, 0);
}

// A label given only a width (a fact of any length) wraps to it and takes the lines it
// needs, centred on its position as aligned; nothing is left out.
TEST_F(GlRendererTest, LabelWithOnlyAWidthWrapsToItAndKeepsEveryLine) {
  Camera* camera = AddCamera();
  GameObject* o = scene.CreateObject("Fact");
  o->transform()->SetPosition({0.0f, 0.0f, 3.0f});
  auto* label = o->AddComponent<TextLabel3D>();
  std::string text;
  for (int i = 0; i < 12; ++i) text += "HHH ";  // about four times the width on one line
  label->SetText("<color=#00FF00>" + text + "</color>");
  label->SetFontSize(0.2f);
  label->SetBox({1.2f, 0.0f});

  const Image image = Frame();
  const float left = camera->WorldToScreenPoint({-0.6f, 0.0f, 3.0f}).x;
  const float right = camera->WorldToScreenPoint({0.6f, 0.0f, 3.0f}).x;
  const Vec3 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 3.0f});
  const float lineHeight = camera->WorldToScreenPoint({0.0f, 0.2f, 3.0f}).y - centre.y;
  int outside = 0, inside = 0, top = -1, bottom = image.Height();
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      if (!Greenish(image.GetPixel(x, y))) continue;
      ++(x >= left - 1 && x <= right + 1 ? inside : outside);
      top = std::max(top, y);
      bottom = std::min(bottom, y);
    }
  }
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0) << "the text runs past its width";
  // Four lines of capitals: the ink spans well over three line heights, centred.
  EXPECT_GT(static_cast<float>(top - bottom), 3.0f * lineHeight);
  EXPECT_NEAR(0.5f * static_cast<float>(top + bottom), centre.y, lineHeight * 0.5f);

  // A typewriter types the first word where the whole text puts it: on the top line, at
  // its left, not centred on the position as a word alone would be.
  label->SetMaxVisibleCharacters(3);
  const Image typed = Frame();
  int leftHalf = 0, rightHalf = 0, low = 0;
  for (int y = 0; y < typed.Height(); ++y) {
    for (int x = 0; x < typed.Width(); ++x) {
      if (!Greenish(typed.GetPixel(x, y))) continue;
      ++(static_cast<float>(x) < centre.x ? leftHalf : rightHalf);
      if (static_cast<float>(y) < centre.y + lineHeight) ++low;
    }
  }
  EXPECT_GT(leftHalf, 20);
  EXPECT_EQ(rightHalf, 0);
  EXPECT_EQ(low, 0) << "the first word is on the top line";
}

// A label that does not billboard lies in its object's XY plane, readable from -Z: seen
// from behind (+Z) it is mirrored, so its first letter appears on the other side.
TEST_F(GlRendererTest, FixedLabelReadsFromItsFrontSide) {
  Camera* camera = AddCamera();
  GameObject* o = scene.CreateObject("Sign");
  o->transform()->SetPosition({0.0f, 0.0f, 3.0f});
  auto* label = o->AddComponent<TextLabel3D>();
  label->SetText("<color=#00FF00>HH</color><color=#0000FF>HH</color>");
  label->SetFontSize(0.6f);
  label->SetBillboard(false);

  Image image = Frame();
  const Vec3 greenSide = camera->WorldToScreenPoint({-0.4f, 0.0f, 3.0f});
  auto countIn = [&](const Image& img, bool leftHalf, auto pred) {
    int n = 0;
    for (int y = 0; y < img.Height(); ++y) {
      for (int x = 0; x < img.Width(); ++x) {
        if ((x < img.Width() / 2) == leftHalf && pred(img.GetPixel(x, y))) ++n;
      }
    }
    return n;
  };
  ASSERT_LT(greenSide.x, kWidth / 2);
  EXPECT_GT(countIn(image, true, Greenish), countIn(image, false, Greenish));

  o->transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});  // now the camera sees its back
  image = Frame();
  EXPECT_LT(countIn(image, true, Greenish), countIn(image, false, Greenish));
}

}  // namespace
}  // namespace engine
