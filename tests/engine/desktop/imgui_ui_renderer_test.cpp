// The screen UI drawn over the scene, and pointer and keyboard events from SDL reaching
// the Input system as touches, and through it (UiInputSystem) buttons and text fields.
#include "engine/ui/imgui/imgui_ui_renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"
#include "tests/engine/desktop/gl_scene_fixture.h"

namespace engine {
namespace {

using testing::CountPixels;
using testing::Describe;
using testing::Greenish;
using testing::Near;
using testing::Reddish;

// The fixture's screen is 320x180 pixels, so one screen unit is a quarter pixel.
class ImGuiUiTest : public testing::GlSceneTest {
 protected:
  void SetUp() override {
    GlSceneTest::SetUp();
    if (!IsSkipped()) AddCamera();  // an empty 3D view under the UI
  }

  GameObject* AddRectObject(const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* rect = o->AddComponent<UiRect>();
    rect->SetAnchor(anchor);
    rect->SetPivot(pivot);
    rect->SetPosition(position);
    rect->SetSize(size);
    return o;
  }
  GameObject* AddPanel(const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 size, Color color) {
    GameObject* o = AddRectObject(name, parent, anchor, pivot, Vec2(0.0f), size);
    o->AddComponent<UiPanel>()->SetBackground(color);
    return o;
  }

  // Events as SDL delivers them, in window points (y down from the top).
  static void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
  }
  static void PushClick(int x, int y) {
    PushMouse(SDL_MOUSEBUTTONDOWN, x, y);
    PushMouse(SDL_MOUSEBUTTONUP, x, y);
  }
  static void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
  }
  static void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
  }
  // Polls what was pushed and runs a frame.
  Image PollAndFrame() {
    loop->PollEvents();
    return Frame();
  }
};

TEST_F(ImGuiUiTest, PanelsCoverTheirScreenRectsChildrenOnTop) {
  const Color red{1.0f, 0.0f, 0.0f};
  const Color green{0.0f, 1.0f, 0.0f};
  // 640x360 units from the bottom-left corner: 160x90 pixels; its child the top-right quarter.
  GameObject* parent = AddPanel("Parent", nullptr, {0.0f, 0.0f}, {0.0f, 0.0f}, {640.0f, 360.0f}, red);
  AddPanel("Child", parent, {1.0f, 1.0f}, {1.0f, 1.0f}, {320.0f, 180.0f}, green);
  const Image image = Frame();
  struct Probe {
    int x, y;
    Color expected;
  };
  const Probe probes[] = {
      {3, 3, red},       {40, 20, red},    {40, 80, red},      {150, 20, red},  // parent outside the child
      {85, 48, green},   {157, 87, green},                                      // the child's corners
      {163, 20, kClear}, {40, 93, kClear}, {300, 170, kClear},                  // just outside, far outside
  };
  for (const Probe& p : probes) {
    EXPECT_TRUE(Near(image.GetPixel(p.x, p.y), p.expected, 4))
        << p.x << "," << p.y << " " << Describe(image.GetPixel(p.x, p.y));
  }
}

TEST_F(ImGuiUiTest, TextShowsTagColoursUpToTheVisibleLimit) {
  GameObject* o = AddRectObject("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, Vec2(0.0f), {1200.0f, 400.0f});
  auto* text = o->AddComponent<UiText>();
  text->SetText("MM<color=#00FF00>MM</color>");
  text->SetColor(Color{1.0f, 0.0f, 0.0f});
  text->SetFontSize(160.0f);  // 40 pixels
  text->SetAlignment(TextAlignment::Center);

  Image image = Frame();
  EXPECT_GT(CountPixels(image, Reddish), 30);
  EXPECT_GT(CountPixels(image, Greenish), 30);
  text->SetMaxVisibleCharacters(2);
  image = Frame();
  EXPECT_GT(CountPixels(image, Reddish), 30);
  EXPECT_EQ(CountPixels(image, Greenish), 0);
  text->SetMaxVisibleCharacters(0);
  EXPECT_EQ(CountPixels(Frame(), [](Image::Rgb8 p) { return !Near(p, kClear); }), 0);
}

// A 10,000-character text in a small rect: every pixel it paints lies inside the rect, and
// the rect does show text.
TEST_F(ImGuiUiTest, LongTextStaysInsideItsRect) {
  // 400x160 units in the middle: pixels 110..210 by 70..110.
  GameObject* o = AddRectObject("Label", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, Vec2(0.0f), {400.0f, 160.0f});
  auto* text = o->AddComponent<UiText>();
  std::string words;
  while (words.size() < 10000) words += "MMMM ";
  for (const bool withSpaces : {true, false}) {
    std::string content = words;
    if (!withSpaces) std::replace(content.begin(), content.end(), ' ', 'M');  // one word, no place to wrap
    text->SetText(content);
    text->SetColor(Color{1.0f, 0.0f, 0.0f});
    text->SetFontSize(64.0f);  // 16 pixels
    text->SetAlignment(TextAlignment::Center);
    const Image image = Frame();
    int inside = 0, outside = 0;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (Near(image.GetPixel(x, y), kClear)) continue;
        // The rect, with the couple of pixels of ink a glyph may overhang (16 px text).
        (x >= 108 && x <= 212 && y >= 68 && y <= 112 ? inside : outside)++;
      }
    }
    EXPECT_GT(inside, 200) << withSpaces;
    EXPECT_EQ(outside, 0) << withSpaces;
  }
}

TEST_F(ImGuiUiTest, SpriteShowsUprightAndUnknownSpritesShowTheirColour) {
  // Bottom half red, top half green: the picture's rows run bottom-up like the screen's.
  Image sprite(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) sprite.SetPixel(x, y, y < 2 ? Image::Rgb8{255, 0, 0} : Image::Rgb8{0, 255, 0});
  }
  loop->ui().RegisterSprite("test/halves", sprite);
  GameObject* o = AddRectObject("Picture", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, Vec2(0.0f), {400.0f, 400.0f});
  auto* image = o->AddComponent<UiImage>();
  image->SetSprite("test/halves");

  Image frame = Frame();  // the sprite spans x 110..210, y 40..140
  EXPECT_TRUE(Reddish(frame.GetPixel(160, 50))) << Describe(frame.GetPixel(160, 50));
  EXPECT_TRUE(Greenish(frame.GetPixel(160, 130))) << Describe(frame.GetPixel(160, 130));

  image->SetSprite("test/missing");
  image->SetColor(Color{0.0f, 1.0f, 0.0f});
  frame = Frame();
  EXPECT_TRUE(Greenish(frame.GetPixel(160, 50))) << Describe(frame.GetPixel(160, 50));
}

TEST_F(ImGuiUiTest, ClickRunsTheButtonUnderThePointerAndIsATouchToo) {
  struct Case {
    const char* name;
    int downX, downY, upX, upY;  // window points
    int clicks;
  };
  // The button is 100x50 pixels around the screen centre (160, 90), its icon on its left.
  const Case cases[] = {
      {"press and release on it", 160, 90, 165, 95, 1},
      {"on its icon", 125, 90, 125, 90, 1},
      {"release away from it", 160, 90, 20, 20, 0},
      {"press away, release on it", 20, 20, 160, 90, 0},
  };
  GameObject* o = AddPanel("Play", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400.0f, 200.0f}, Color{0.3f, 0.2f, 0.5f});
  auto* button = o->AddComponent<UiButton>();
  int clicks = 0;
  button->onClick().Add("Test.OnPlay", [&clicks] { ++clicks; });
  GameObject* icon = AddRectObject("Icon", o, {0.0f, 0.5f}, {0.0f, 0.5f}, {20.0f, 0.0f}, {80.0f, 80.0f});
  icon->AddComponent<UiImage>();

  for (const Case& c : cases) {
    clicks = 0;
    PushMouse(SDL_MOUSEBUTTONDOWN, c.downX, c.downY);
    PollAndFrame();
    PushMouse(SDL_MOUSEBUTTONUP, c.upX, c.upY);
    PollAndFrame();
    Frame();  // the touch ends
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }

  clicks = 0;
  PushClick(160, 90);
  PollAndFrame();
  const Input& input = loop->input();
  ASSERT_EQ(input.touchCount(), 1) << "the click reaches the 3D scene as well";
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(input.GetTouch(0).position.x, 160.5f);
  EXPECT_FLOAT_EQ(input.GetTouch(0).position.y, 89.5f);
  Frame();  // the release, a frame later however quick the click
  EXPECT_EQ(clicks, 1);
}

TEST_F(ImGuiUiTest, CoveringSurfacesAndGreyedButtonsTakeNoClicks) {
  GameObject* o = AddPanel("Play", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {400.0f, 200.0f}, Color{0.3f, 0.2f, 0.5f});
  auto* button = o->AddComponent<UiButton>();
  int clicks = 0;
  button->onClick().Add("Test.OnPlay", [&clicks] { ++clicks; });
  // A label over the button's right half does not block it; a popup over its left half does.
  GameObject* label = AddRectObject("Caption", nullptr, {0.5f, 0.5f}, {0.0f, 0.5f}, Vec2(0.0f), {400.0f, 200.0f});
  label->AddComponent<UiText>()->SetText("Jugar");
  AddPanel("Popup", nullptr, {0.5f, 0.5f}, {1.0f, 0.5f}, {400.0f, 400.0f}, Color{0.9f, 0.9f, 0.9f})
      ->GetComponent<UiPanel>()
      ->SetBlocksTouches(true);

  PushClick(140, 90);
  PollAndFrame();
  Frame();
  EXPECT_EQ(clicks, 0) << "under the popup";
  PushClick(180, 90);
  PollAndFrame();
  Frame();
  EXPECT_EQ(clicks, 1) << "under the label only";
  button->SetInteractable(false);
  PushClick(180, 90);
  PollAndFrame();
  Frame();
  EXPECT_EQ(clicks, 1) << "greyed out";
}

TEST_F(ImGuiUiTest, KeyboardEditsTheFocusedFieldUntilEnter) {
  GameObject* o = AddPanel("Name", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {600.0f, 120.0f}, Color::White());
  auto* field = o->AddComponent<UiInputField>();
  std::vector<std::string> ended;
  field->onEndEdit().Add("Test.OnName", [&ended](const std::string& text) { ended.push_back(text); });
  std::vector<SDL_Keycode> appKeys;
  loop->SetKeyHandler([&appKeys](const SDL_KeyboardEvent& k) { appKeys.push_back(k.keysym.sym); });

  PushText("x");  // not focused yet: ignored
  PushClick(160, 90);
  PollAndFrame();
  Frame();
  ASSERT_TRUE(field->isFocused());
  EXPECT_TRUE(loop->ui().wantsTextInput());

  PushText("Ñu");
  PushKey(SDLK_u);  // letters come as text; their key presses are not the app's while typing
  PushKey(SDLK_BACKSPACE);
  PollAndFrame();
  EXPECT_EQ(field->text(), "Ñ");
  EXPECT_TRUE(appKeys.empty());

  PushKey(SDLK_RETURN);
  PollAndFrame();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended, std::vector<std::string>{"Ñ"});
  PushText("z");
  PushKey(SDLK_o);
  PollAndFrame();
  EXPECT_EQ(field->text(), "Ñ");
  EXPECT_EQ(appKeys, std::vector<SDL_Keycode>{SDLK_o});

  // Tapping elsewhere ends an edit too.
  PushClick(160, 90);
  PollAndFrame();
  Frame();
  ASSERT_TRUE(field->isFocused());
  PushClick(10, 10);
  PollAndFrame();
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ended.size(), 2u);
}

}  // namespace
}  // namespace engine
