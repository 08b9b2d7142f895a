#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "tests/support/scene_fixture.h"

namespace {

using testing_support::Journal;
using testing_support::SceneFixture;
using Lines = std::vector<std::string>;

// Process-wide, as the game's channels are: it outlives every scene of these tests.
engine::Event<int> g_channel{"Test.OnHeardEvent"};

enum class Scope { WhileEnabled, Once, UntilDestroyed };

// Listens to g_channel in the given scope and logs "name:value"; `onHear` runs after.
class Hearer : public engine::Component {
 public:
  Hearer(Journal* j, std::string n, Scope s) : journal(j), name(std::move(n)), scope(s) {}
  void OnEnable() override {
    if (scope == Scope::WhileEnabled) {
      Listen(g_channel, &Hearer::OnValue);
      Listen(g_channel, &Hearer::OnValue);  // held once, not twice
    } else if (scope == Scope::Once) {
      ListenOnce(g_channel, &Hearer::OnValue);
    }
  }
  void Start() override {
    if (scope == Scope::UntilDestroyed) ListenUntilDestroyed(g_channel, &Hearer::OnValue);
  }
  void ListenNow() { Listen(g_channel, &Hearer::OnValue); }
  void OnValue(int v) {
    journal->Add(name + ":" + std::to_string(v));
    if (onHear) onHear();
  }
  Journal* journal;
  std::string name;
  Scope scope;
  std::function<void()> onHear;
};

class Listening : public SceneFixture {
 protected:
  Hearer* Make(const std::string& name, Scope scope, engine::GameObject* parent = nullptr) {
    return scene.CreateObject(name, parent)->AddComponent<Hearer>(&journal, name, scope);
  }
};

// Each case: how the component is switched off and on again, and what it hears of raises
// 1 (on), 2 (off), 3 (on again), then 4 and 5 after three more off-on cycles.
enum class Switch { Component, Object, Parent };
struct SwitchCase {
  const char* name;
  Scope scope;
  Switch how;
  Lines heard;
};

void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.name; }

class ReEnabling : public Listening, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(ReEnabling, NeverDoublesASubscription) {
  const SwitchCase& c = GetParam();
  engine::GameObject* parent = scene.CreateObject("parent");
  Hearer* h = Make("h", c.scope, parent);
  auto set = [&](bool on) {
    switch (c.how) {
      case Switch::Component:
        h->SetEnabled(on);
        break;
      case Switch::Object:
        h->gameObject()->SetActive(on);
        break;
      case Switch::Parent:
        parent->SetActive(on);
        break;
    }
  };
  scene.Load();
  Step();
  g_channel.Raise(1);
  set(false);
  g_channel.Raise(2);
  set(true);
  g_channel.Raise(3);
  for (int i = 0; i < 3; ++i) {
    set(false);
    set(true);
  }
  g_channel.Raise(4);
  g_channel.Raise(5);
  EXPECT_EQ(journal.lines, c.heard);
}

INSTANTIATE_TEST_SUITE_P(
    Core, ReEnabling,
    ::testing::Values(
        SwitchCase{"ListenByComponentSwitch", Scope::WhileEnabled, Switch::Component, {"h:1", "h:3", "h:4", "h:5"}},
        SwitchCase{"ListenByObject", Scope::WhileEnabled, Switch::Object, {"h:1", "h:3", "h:4", "h:5"}},
        SwitchCase{"ListenByParent", Scope::WhileEnabled, Switch::Parent, {"h:1", "h:3", "h:4", "h:5"}},
        SwitchCase{"ListenOnceByObject", Scope::Once, Switch::Object, {"h:1", "h:3", "h:4"}},
        SwitchCase{"UntilDestroyedHearsWhileHidden",
                   Scope::UntilDestroyed,
                   Switch::Object,
                   {"h:1", "h:2", "h:3", "h:4", "h:5"}}),
    [](const auto& tc) { return std::string(tc.param.name); });

// A listener destroys the objects of two listeners due after it in the same raise: neither
// is called, then or after it is freed (under ASan, a call would be a use after free).
TEST_F(Listening, ListenerDestroyedByAnEarlierListenerIsNotCalled) {
  Hearer* first = Make("first", Scope::WhileEnabled);
  Hearer* enabled = Make("enabled", Scope::WhileEnabled);
  Hearer* wholeRun = Make("wholeRun", Scope::UntilDestroyed);
  bool done = false;
  first->onHear = [&] {
    if (std::exchange(done, true)) return;
    scene.Destroy(enabled->gameObject());
    scene.Destroy(wholeRun->gameObject());
  };
  scene.Load();
  Step();
  g_channel.Raise(1);
  Step();  // frees both
  g_channel.Raise(2);
  EXPECT_EQ(journal.lines, (Lines{"first:1", "first:2"}));
}

// A listener switches off listeners due after it in the same raise. The raise walks its list
// as it began, so a hidden one still hears it (and one shown again at once hears it once),
// but no later raise; one hidden and then destroyed hears nothing more.
TEST_F(Listening, ListenerSwitchedOffByAnEarlierListenerHearsThatRaiseOnly) {
  Hearer* first = Make("first", Scope::WhileEnabled);
  Hearer* hidden = Make("hidden", Scope::WhileEnabled);
  Hearer* shownAgain = Make("shownAgain", Scope::WhileEnabled);
  Hearer* destroyed = Make("destroyed", Scope::WhileEnabled);
  bool done = false;
  first->onHear = [&] {
    if (std::exchange(done, true)) return;
    hidden->gameObject()->SetActive(false);
    shownAgain->gameObject()->SetActive(false);
    shownAgain->gameObject()->SetActive(true);
    destroyed->gameObject()->SetActive(false);
    scene.Destroy(destroyed->gameObject());
  };
  scene.Load();
  Step();
  g_channel.Raise(1);
  Step();
  g_channel.Raise(2);
  EXPECT_EQ(journal.lines, (Lines{"first:1", "hidden:1", "shownAgain:1", "first:2", "shownAgain:2"}));
  EXPECT_EQ(g_channel.SubscriberCount(), 2u);
}

// A component that is not live cannot hold a while-enabled subscription: nothing would end it.
TEST_F(Listening, ListenWhileNotLiveIsIgnored) {
  Hearer* h = Make("h", Scope::WhileEnabled);
  scene.Load();
  h->gameObject()->SetActive(false);
  h->ListenNow();
  EXPECT_EQ(g_channel.SubscriberCount(), 0u);
  g_channel.Raise(1);
  EXPECT_TRUE(journal.lines.empty());
}

TEST(ListeningScene, TeardownEndsEverySubscription) {
  Journal journal;
  {
    engine::Scene scene;
    scene.CreateObject("a")->AddComponent<Hearer>(&journal, "a", Scope::WhileEnabled);
    scene.CreateObject("b")->AddComponent<Hearer>(&journal, "b", Scope::UntilDestroyed);
    scene.Load();
    scene.Tick(testing_support::kFrame);
    EXPECT_EQ(g_channel.SubscriberCount(), 2u);
  }
  g_channel.Raise(1);
  EXPECT_TRUE(journal.lines.empty());
  EXPECT_EQ(g_channel.SubscriberCount(), 0u);
}

}  // namespace
