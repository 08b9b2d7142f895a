/*
 * Presses buttons from code and checks which handlers run, in what order, and whether the press is
 * reported as accepted. Tests share a small loaded menu whose handlers append to one list, so
 * comparing that list checks order and count together. The rest covers the conditions that block a
 * press, changes made to the button by its own handlers, and finding buttons by the handler name
 * and argument they were bound with.
 */
#include "engine/ui/ui_button.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {
namespace {

// A menu panel with two buttons, loaded; `calls` records every handler run.
struct MenuFixture {
  // Declared first because the initialisers below create their objects in it, and members are
  // initialised in declaration order.
  Scene scene;
  GameObject* panel = scene.CreateObject("Menu");
  UiButton* play = scene.CreateObject("Play", panel)->AddComponent<UiButton>();
  UiButton* museum = scene.CreateObject("Museum", panel)->AddComponent<UiButton>();
  std::vector<std::string> calls;

  MenuFixture() {
    // The name and the number describe the binding for later searches; the callback receives
    // neither and records its own text. Each callback captures this, so the fixture must not be
    // copied or moved.
    play->onClick().Add("MenuManager.SelectGame", 1, [this] { calls.push_back("SelectGame(1)"); });
    play->onClick().Add("AudioManager.PlayClick", [this] { calls.push_back("PlayClick"); });
    museum->onClick().Add("MenuManager.SelectGame", 4, [this] { calls.push_back("SelectGame(4)"); });
    scene.Load();
  }
};

TEST(UiButton, ClickRunsBindingsInOrder) {
  MenuFixture f;
  EXPECT_TRUE(f.play->Click());
  EXPECT_TRUE(f.play->Click());
  EXPECT_EQ(f.calls, (std::vector<std::string>{"SelectGame(1)", "PlayClick", "SelectGame(1)", "PlayClick"}));
}

TEST(UiButton, ClickDoesNothingWhenTheButtonCannotBePressed) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, as lambdas without captures convert to it.
    void (*block)(MenuFixture&);
  };
  const Case cases[] = {
      {"not interactable", [](MenuFixture& f) { f.play->SetInteractable(false); }},
      {"object hidden", [](MenuFixture& f) { f.play->gameObject()->SetActive(false); }},
      {"panel hidden", [](MenuFixture& f) { f.panel->SetActive(false); }},
      {"component disabled", [](MenuFixture& f) { f.play->SetEnabled(false); }},
  };
  for (const Case& c : cases) {
    // A fresh menu per case, so one way of blocking the button cannot hide the effect of the next.
    MenuFixture f;
    c.block(f);
    EXPECT_FALSE(f.play->Click()) << c.name;
    EXPECT_TRUE(f.calls.empty()) << c.name;
  }
}

TEST(UiButton, ClickBeforeTheSceneIsLoadedDoesNothing) {
  Scene scene;
  auto* button = scene.CreateObject("B")->AddComponent<UiButton>();
  int calls = 0;
  button->onClick().Add("Test.Count", [&calls] { ++calls; });
  // The button is enabled and interactable, yet a press is refused until the scene has been
  // loaded.
  EXPECT_FALSE(button->Click());
  EXPECT_EQ(calls, 0);
}

TEST(UiButton, HandlerThatHidesThePanelDoesNotCutThePressShort) {
  MenuFixture f;
  // Drops the fixture's own bindings so that the recorded calls come from this test's handlers.
  f.play->onClick().Clear();
  f.play->onClick().Add("MenuManager.HideMenu", [&f] {
    f.calls.push_back("HideMenu");
    f.panel->SetActive(false);
    // A binding added during a press does not take part in that press, so "Late" is absent from
    // the calls below.
    f.play->onClick().Add("Late.Added", [&f] { f.calls.push_back("Late"); });
  });
  f.play->onClick().Add("AudioManager.PlayClick", [&f] { f.calls.push_back("PlayClick"); });
  EXPECT_TRUE(f.play->Click());
  EXPECT_EQ(f.calls, (std::vector<std::string>{"HideMenu", "PlayClick"}));
  EXPECT_FALSE(f.play->Click()) << "the button is hidden now";
}

TEST(UiButton, FindsActiveButtonsByHandlerAndArgument) {
  MenuFixture f;
  struct Case {
    const char* handler;
    std::optional<int> argument;
    std::vector<UiButton*> found;
  };
  // An empty argument matches any binding of that name, with or without a number; a given one must
  // be equal, so 1 does not find a binding made without an argument. Names must match whole, and
  // results come in the order the buttons were created.
  const Case cases[] = {
      {"MenuManager.SelectGame", std::nullopt, {f.play, f.museum}},
      {"MenuManager.SelectGame", 4, {f.museum}},
      {"MenuManager.SelectGame", 2, {}},
      {"AudioManager.PlayClick", std::nullopt, {f.play}},
      {"AudioManager.PlayClick", 1, {}},
      {"MenuManager", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UiButton::FindBoundTo(f.scene, c.handler, c.argument), c.found)
        << c.handler << " " << c.argument.value_or(-1);
  }

  // Hidden buttons are not found; greyed-out ones are (the runner reports those itself).
  f.play->gameObject()->SetActive(false);
  f.museum->SetInteractable(false);
  EXPECT_EQ(UiButton::FindBoundTo(f.scene, "MenuManager.SelectGame"), std::vector<UiButton*>{f.museum});
}

}  // namespace
}  // namespace engine
