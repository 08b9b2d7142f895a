// Touches reaching the screen UI: what a press lands on, when a button clicks, what covers
// a control and what lets touches through, text-field focus, and the query the game asks
// before it treats a touch as a touch of the 3D view.
#include "engine/ui/ui_input_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_text.h"

namespace engine {
namespace {

// A 1280x720 screen (one unit a pixel) with a 200x100 "Play" button at the centre, spanning
// pixels x 540..740, y 310..410; its icon sits on its left edge (x 520..560).
struct ButtonScreen {
  ButtonScreen() {
    auto source = std::make_unique<ScriptedInput>();
    // Taken before the move below, since source is empty afterwards. The Input system then owns
    // the script, so this pointer is good for as long as that system lives.
    touches = source.get();
    input = scene.AddSystem(std::make_unique<Input>(std::move(source)));
    ui = scene.AddSystem(std::make_unique<UiInputSystem>(scene));
    play = AddRectObject("Play", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {200.0f, 100.0f});
    play->AddComponent<UiPanel>()->SetBackground(Color{0.3f, 0.2f, 0.5f});
    button = play->AddComponent<UiButton>();
    button->onClick().Add("Test.OnPlay", [this] { ++clicks; });
    // Anchored to the middle of the button's left edge and centred on it, so half the icon hangs
    // outside the button's own rectangle.
    AddRectObject("Icon", play, {0.0f, 0.5f}, {0.5f, 0.5f}, {40.0f, 40.0f})->AddComponent<UiImage>();
  }

  // Leaves the position at its default, so anchor, pivot and size alone place the rectangle. A
  // null parent puts it directly on the screen.
  GameObject* AddRectObject(const char* name, GameObject* parent, Vec2 anchor, Vec2 pivot, Vec2 size) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* rect = o->AddComponent<UiRect>();
    rect->SetAnchor(anchor);
    rect->SetPivot(pivot);
    rect->SetSize(size);
    return o;
  }
  // A surface over the whole screen, added last so it lies on top.
  GameObject* AddCover(const char* name) {
    return AddRectObject(name, nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {1280.0f, 720.0f});
  }
  void Frame() { scene.Tick(1.0f / 60.0f); }
  // Press and release get a frame each, so the UI sees the touch go down before it sees it end.
  void Tap(float x, float y) {
    touches->TouchBegin(x, y);
    Frame();
    touches->TouchEnd();
    Frame();
  }

  Scene scene;
  ScriptedInput* touches = nullptr;
  Input* input = nullptr;
  UiInputSystem* ui = nullptr;
  GameObject* play = nullptr;
  UiButton* button = nullptr;
  int clicks = 0;
};

// Tests that need one screen use this fixture; a table that needs an untouched screen per case
// creates ButtonScreen itself.
class UiInputSystemTest : public ::testing::Test, protected ButtonScreen {};

TEST_F(UiInputSystemTest, ReleaseOverTheButtonItWentDownOnClicksIt) {
  scene.Load();
  struct Case {
    const char* name;
    Vec2 down, up;
    bool cancel;
    bool held;  // the press is on the button
    int clicks;
  };
  // A click needs both the press and the release on the button. The icon case presses at x 530,
  // left of the button's edge at 540, and still clicks because a child's picture counts as part of
  // its button. Leaving the button does not stop the press from having been held there, and a
  // cancelled touch ends without a click.
  const Case cases[] = {
      {"press and release on it", {640, 360}, {650, 370}, false, true, 1},
      {"on its icon, beside the button", {530, 360}, {530, 360}, false, true, 1},
      {"release away from it", {640, 360}, {20, 20}, false, true, 0},
      {"press away, release on it", {20, 20}, {640, 360}, false, false, 0},
      {"cancelled by the system", {640, 360}, {640, 360}, true, true, 0},
  };
  for (const Case& c : cases) {
    // The cases share one screen, so the counter starts over for each.
    clicks = 0;
    touches->TouchBegin(c.down.x, c.down.y);
    Frame();
    EXPECT_EQ(ui->IsHeld(button), c.held) << c.name;
    // The finger moves in a frame of its own, between the press and the release.
    if (c.down != c.up) {
      touches->TouchMove(c.up.x, c.up.y);
      Frame();
    }
    if (c.cancel) {
      touches->TouchCancel();
    } else {
      touches->TouchEnd();
    }
    Frame();
    EXPECT_EQ(clicks, c.clicks) << c.name;
    EXPECT_FALSE(ui->IsHeld(button)) << c.name;
    Frame();  // the touch is gone
  }
}

TEST(UiInputSystem, OnlyControlsAndVisibleBlockingSurfacesCatchTouches) {
  struct Case {
    const char* name;
    void (*cover)(ButtonScreen&);
    bool clicks;
  };
  // Labels, and images or panels that are not set to block, let touches through however opaque
  // they are. A blocking surface stops them while it can be seen: one with zero alpha or on a
  // hidden object does not. Another button catches the touch by itself, with no blocking flag.
  const Case cases[] = {
      {"a label over it", [](ButtonScreen& t) { t.AddCover("Caption")->AddComponent<UiText>()->SetText("Jugar"); },
       true},
      {"a faded flash over it",
       [](ButtonScreen& t) {
         t.AddCover("Flash")->AddComponent<UiImage>()->SetColor(Color{1, 0, 0, 0});
       },
       true},
      {"a flash in mid-fade over it",
       [](ButtonScreen& t) {
         t.AddCover("Flash")->AddComponent<UiImage>()->SetColor(Color{1, 0, 0, 0.5f});
       },
       true},
      {"a background panel over it",
       [](ButtonScreen& t) { t.AddCover("Backdrop")->AddComponent<UiPanel>()->SetBackground(Color::White()); }, true},
      {"a blocking pop-up over it",
       [](ButtonScreen& t) {
         auto* panel = t.AddCover("PopUp")->AddComponent<UiPanel>();
         panel->SetBackground(Color::White());
         panel->SetBlocksTouches(true);
       },
       false},
      {"a blocking image over it",
       [](ButtonScreen& t) { t.AddCover("Veil")->AddComponent<UiImage>()->SetBlocksTouches(true); }, false},
      {"a blocking image faded out",
       [](ButtonScreen& t) {
         auto* image = t.AddCover("Veil")->AddComponent<UiImage>();
         image->SetBlocksTouches(true);
         image->SetColor(Color{1, 1, 1, 0});
       },
       true},
      {"a blocking pop-up, hidden",
       [](ButtonScreen& t) {
         GameObject* o = t.AddCover("PopUp");
         auto* panel = o->AddComponent<UiPanel>();
         panel->SetBackground(Color::White());
         panel->SetBlocksTouches(true);
         o->SetActive(false);
       },
       true},
      {"another button over it",
       [](ButtonScreen& t) { t.AddCover("Other")->AddComponent<UiButton>()->onClick().Add("Test.Other", [] {}); },
       false},
  };
  for (const Case& c : cases) {
    // A new screen for each case, as a cover left behind would affect the ones after it.
    ButtonScreen t;
    c.cover(t);
    t.scene.Load();
    t.Tap(640, 360);
    EXPECT_EQ(t.clicks, c.clicks ? 1 : 0) << c.name;
    // The direct query has to agree with the tap: where the cover takes the touch, the hit holds
    // no button or a different one.
    const UiHit hit = t.ui->HitTest({640, 360});
    EXPECT_EQ(hit.button == t.button, c.clicks) << c.name;
  }
}

TEST_F(UiInputSystemTest, HitNamesWhatCoversTheControl) {
  // The pivot sits on the right edge and the anchor in the centre, so the pop-up extends leftwards
  // from x 640, over x 240..640 and y 160..560.
  GameObject* popUp = AddRectObject("PopUp", nullptr, {0.5f, 0.5f}, {1.0f, 0.5f}, {400.0f, 400.0f});
  auto* panel = popUp->AddComponent<UiPanel>();
  panel->SetBackground(Color::White());
  panel->SetBlocksTouches(true);
  scene.Load();
  // The pop-up covers the button's left half.
  EXPECT_EQ(ui->HitTest({600, 360}).owner(), popUp);
  EXPECT_EQ(ui->HitTest({600, 360}).button, nullptr);
  EXPECT_EQ(ui->HitTest({530, 360}).owner(), popUp) << "the pop-up lies over the icon too";
  // Past the pop-up's right edge, the button's object is the owner again.
  EXPECT_EQ(ui->HitTest({700, 360}).owner(), play);
  EXPECT_FALSE(ui->HitTest({1000, 100})) << "nothing there: the 3D view";
}

TEST_F(UiInputSystemTest, GreyedOrDisabledButtons) {
  scene.Load();
  button->SetInteractable(false);
  Tap(640, 360);
  EXPECT_EQ(clicks, 0) << "greyed out";
  // A greyed button keeps the touch to itself, so a tap on it does not fall through to the 3D
  // view.
  EXPECT_EQ(ui->HitTest({640, 360}).button, button) << "but it still catches the touch";
  button->SetInteractable(true);
  button->SetEnabled(false);
  Tap(640, 360);
  EXPECT_EQ(clicks, 0);
  // Disabling the component removes the button from hit testing; the panel on the same object
  // remains but is not a touchable control.
  EXPECT_EQ(ui->HitTest({640, 360}).button, nullptr) << "a disabled button is not a control";
}

TEST_F(UiInputSystemTest, TouchBeganOnUiTellsEachFingerApart) {
  scene.Load();
  // Finger 0 lands on the button and finger 1 on an empty part of the screen, in the same frame.
  touches->TouchBegin(640, 360, 0);
  touches->TouchBegin(100, 100, 1);
  Frame();
  EXPECT_TRUE(ui->TouchBeganOnUi(0));
  EXPECT_FALSE(ui->TouchBeganOnUi(1));
  EXPECT_FALSE(ui->TouchBeganOnUi(7)) << "no such finger";
  // Held, then moved off the button: it still began there.
  touches->TouchMove(100, 600, 0);
  Frame();
  EXPECT_TRUE(ui->TouchBeganOnUi(0));
  touches->TouchEnd(0);
  touches->TouchEnd(1);
  Frame();
  // The record outlives the release by one frame, so game code that reacts to a touch ending can
  // still ask where it began.
  EXPECT_TRUE(ui->TouchBeganOnUi(0)) << "also in the frame it ends";
  EXPECT_EQ(clicks, 0) << "released away from the button";
  Frame();
  EXPECT_FALSE(ui->TouchBeganOnUi(0)) << "gone with the touch";
}

TEST_F(UiInputSystemTest, TapsFocusAFieldAndEndItsEditElsewhere) {
  // Anchor and pivot both at the top place this field at y 640..720; the other one sits at the
  // bottom, y 0..80. The taps at y 700 and y 20 land on them, as y grows upwards.
  GameObject* nameObject = AddRectObject("Name", nullptr, {0.5f, 1.0f}, {0.5f, 1.0f}, {400.0f, 80.0f});
  auto* name = nameObject->AddComponent<UiInputField>();
  GameObject* wordObject = AddRectObject("Word", nullptr, {0.5f, 0.0f}, {0.5f, 0.0f}, {400.0f, 80.0f});
  auto* word = wordObject->AddComponent<UiInputField>();
  std::vector<std::string> ended;
  name->onEndEdit().Add("Test.OnName", [&ended](const std::string&) { ended.push_back("name"); });
  word->onEndEdit().Add("Test.OnWord", [&ended](const std::string&) { ended.push_back("word"); });
  scene.Load();

  Tap(640, 700);
  EXPECT_TRUE(name->isFocused());
  Tap(640, 700);
  EXPECT_TRUE(name->isFocused()) << "a second tap on it keeps the edit";
  EXPECT_TRUE(ended.empty());
  // One tap does both jobs: it ends the edit of the first field and focuses the second.
  Tap(640, 20);
  EXPECT_FALSE(name->isFocused());
  EXPECT_TRUE(word->isFocused());
  // Empty screen counts as elsewhere too, so the edit ends with no new field taking the focus.
  Tap(100, 100);
  EXPECT_FALSE(word->isFocused());
  // One entry per field: the repeated tap on the first field did not end its edit.
  EXPECT_EQ(ended, (std::vector<std::string>{"name", "word"}));
}

}  // namespace
}  // namespace engine
