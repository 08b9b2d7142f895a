#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "tests/support/case_name.h"

namespace {

using Lines = std::vector<std::string>;

struct Listener {
  std::string name;
  Lines* log;
  engine::Event<int>* channel = nullptr;
  Listener* other = nullptr;
  void OnValue(int v) { log->push_back(name + ":" + std::to_string(v)); }
  void OnOther(int v) { log->push_back(name + ".other:" + std::to_string(v)); }
  // Changes the channel from inside a raise.
  void SubscribeOtherDuringRaise(int v) {
    OnValue(v);
    channel->Subscribe(other, &Listener::OnValue);
  }
  void UnsubscribeOtherDuringRaise(int v) {
    OnValue(v);
    channel->Unsubscribe(other, &Listener::OnValue);
  }
  void UnsubscribeSelfDuringRaise(int v) {
    OnValue(v);
    channel->Unsubscribe(this, &Listener::UnsubscribeSelfDuringRaise);
  }
  void EndOtherDuringRaise(int v) {
    OnValue(v);
    owned->End();
  }
  void DestroyOtherDuringRaise(int v) {
    OnValue(v);
    doomed->reset();
  }
  engine::Subscription* owned = nullptr;
  std::unique_ptr<struct Owner>* doomed = nullptr;
};

// A listener that holds its own subscription, as components do.
struct Owner {
  Listener listener;
  engine::Subscription subscription;
  Owner(Lines* log, engine::Event<int>& channel)
      : listener{"owner", log, &channel}, subscription(channel.Connect(&listener, &Listener::OnValue)) {}
};

class Events : public ::testing::Test {
 protected:
  Lines log;
  engine::Event<int> channel{"Test.OnValueEvent"};
  Listener a{"a", &log, &channel};
  Listener b{"b", &log, &channel};
};

TEST_F(Events, RaiseCallsInSubscriptionOrderAndDuplicatesTwice) {
  channel.Raise(0);  // no subscribers: a no-op
  channel.Subscribe(&b, &Listener::OnValue);
  channel.Subscribe(&a, &Listener::OnValue);
  channel.Subscribe(&b, &Listener::OnValue);
  channel.Raise(7);
  EXPECT_EQ(log, (Lines{"b:7", "a:7", "b:7"}));
}

// Each case: subscriptions, one unsubscribe, then the raise's log.
TEST_F(Events, UnsubscribeRemovesLastEqualPairOnly) {
  channel.Subscribe(&a, &Listener::OnValue);
  channel.Subscribe(&b, &Listener::OnValue);
  channel.Subscribe(&a, &Listener::OnOther);
  channel.Subscribe(&a, &Listener::OnValue);
  channel.Unsubscribe(&a, &Listener::OnValue);  // the 4th entry, not the 1st
  channel.Unsubscribe(&b, &Listener::OnOther);  // not there: nothing happens
  channel.Raise(1);
  EXPECT_EQ(log, (Lines{"a:1", "b:1", "a.other:1"}));
  log.clear();
  channel.Unsubscribe(&a, &Listener::OnValue);
  channel.Unsubscribe(&a, &Listener::OnValue);  // already gone
  channel.Raise(2);
  EXPECT_EQ(log, (Lines{"b:2", "a.other:2"}));
}

// Each case: `a` subscribed with `first`, maybe `b` after it, then two raises. A raise walks
// the list as it began: what a listener subscribes waits for the next raise, and what it
// unsubscribes is still called later in that raise, but not by the next.
struct DuringRaiseCase {
  const char* name;
  void (Listener::*first)(int);
  bool otherSubscribed;
  Lines firstRaise;
  Lines secondRaise;
};
void PrintTo(const DuringRaiseCase& c, std::ostream* out) { *out << c.name; }

class ChangesDuringRaise : public Events, public ::testing::WithParamInterface<DuringRaiseCase> {};

TEST_P(ChangesDuringRaise, StartNextRaiseEndAtOnce) {
  const auto& c = GetParam();
  a.other = &b;
  channel.Subscribe(&a, c.first);
  if (c.otherSubscribed) channel.Subscribe(&b, &Listener::OnValue);
  channel.Raise(1);
  EXPECT_EQ(log, c.firstRaise);
  log.clear();
  channel.Raise(2);
  EXPECT_EQ(log, c.secondRaise);
}

INSTANTIATE_TEST_SUITE_P(
    Core, ChangesDuringRaise,
    ::testing::Values(
        DuringRaiseCase{"SubscribeDuringRaise", &Listener::SubscribeOtherDuringRaise, false, {"a:1"}, {"a:2", "b:2"}},
        DuringRaiseCase{
            "UnsubscribeOtherDuringRaise", &Listener::UnsubscribeOtherDuringRaise, true, {"a:1", "b:1"}, {"a:2"}},
        DuringRaiseCase{
            "UnsubscribeSelfDuringRaise", &Listener::UnsubscribeSelfDuringRaise, true, {"a:1", "b:1"}, {"b:2"}}),
    testing_support::CaseName());

// A listener freed by an earlier listener of the same raise is not called (under ASan, a
// call would be a use after free). Ending a held subscription is the same case without the
// free.
TEST_F(Events, ListenerEndedOrFreedDuringRaiseIsNotCalled) {
  auto owner = std::make_unique<Owner>(&log, channel);
  engine::Subscription viaA = channel.Connect(&a, &Listener::DestroyOtherDuringRaise);
  auto later = std::make_unique<Owner>(&log, channel);  // after `a`: still due when `a` runs
  a.doomed = &later;
  channel.Raise(1);
  EXPECT_EQ(log, (Lines{"owner:1", "a:1"}));
  EXPECT_EQ(later, nullptr);
  EXPECT_EQ(channel.SubscriberCount(), 2u);

  log.clear();
  b.owned = &owner->subscription;
  viaA = channel.Connect(&b, &Listener::EndOtherDuringRaise);                   // ends a's pair, b goes last
  owner->subscription = channel.Connect(&owner->listener, &Listener::OnValue);  // after b now
  channel.Raise(2);
  EXPECT_EQ(log, (Lines{"b:2"}));
  EXPECT_EQ(channel.SubscriberCount(), 1u);
}

// The same pair subscribed twice counts once as repeated; another method of the same
// listener, or the same method of another, does not; an ended or retired repeat no longer
// counts.
TEST_F(Events, RepeatedPairsAreCounted) {
  engine::Subscription first = channel.Connect(&a, &Listener::OnValue);
  engine::Subscription other = channel.Connect(&a, &Listener::OnOther);
  engine::Subscription second = channel.Connect(&b, &Listener::OnValue);
  EXPECT_EQ(channel.RepeatedPairCount(), 0u);
  engine::Subscription again = channel.Connect(&a, &Listener::OnValue);
  EXPECT_EQ(channel.RepeatedPairCount(), 1u);
  again.Retire();
  EXPECT_EQ(channel.RepeatedPairCount(), 0u);
  again = channel.Connect(&a, &Listener::OnValue);
  first.End();
  EXPECT_EQ(channel.RepeatedPairCount(), 0u) << "the one left is no repeat";
}

// A held Subscription ends when destroyed, reassigned or ended, exactly once, and only its
// own pair, even where an equal pair is subscribed too.
TEST_F(Events, SubscriptionEndsItsOwnPair) {
  channel.Subscribe(&a, &Listener::OnValue);
  {
    engine::Subscription first = channel.Connect(&a, &Listener::OnValue);
    engine::Subscription moved = std::move(first);
    EXPECT_FALSE(first.held());
    channel.Raise(1);
    moved.End();
    moved.End();
    channel.Raise(2);
    engine::Subscription once = channel.Connect(&b, &Listener::OnValue, /*once=*/true);
    channel.Raise(3);
    channel.Raise(4);
  }
  EXPECT_EQ(log, (Lines{"a:1", "a:1", "a:2", "a:3", "b:3", "a:4"}));
  EXPECT_EQ(channel.SubscriberCount(), 1u);
}

// A raise from inside a listener of the same channel sees the list as it is then.
struct Reentrant {
  engine::Event<int>* channel;
  Lines* log;
  void OnValue(int v) {
    log->push_back(std::to_string(v));
    if (v > 0) channel->Raise(v - 1);
  }
};

TEST_F(Events, NestedRaiseRunsSynchronously) {
  Reentrant r{&channel, &log};
  channel.Subscribe(&r, &Reentrant::OnValue);
  channel.Subscribe(&a, &Listener::OnValue);
  channel.Raise(1);
  EXPECT_EQ(log, (Lines{"1", "0", "a:0", "a:1"}));
}

// A pair freed inside a nested raise stays skipped by the outer raise that still walks it.
struct FreesInNestedRaise {
  engine::Event<int>* channel;
  std::unique_ptr<Owner>* doomed;
  void OnValue(int v) {
    if (v == 0)
      doomed->reset();
    else
      channel->Raise(0);
  }
};

TEST_F(Events, EndInNestedRaiseHoldsForOuterRaise) {
  FreesInNestedRaise r{&channel, nullptr};
  engine::Subscription first = channel.Connect(&r, &FreesInNestedRaise::OnValue);
  auto owner = std::make_unique<Owner>(&log, channel);
  r.doomed = &owner;
  channel.Raise(1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(channel.SubscriberCount(), 1u);
}

// An unsubscription counts for the raises that begin after it: a nested raise begun after it
// skips the pair, while the outer raise, begun before, still calls it.
struct RetiresThenRaises {
  engine::Event<int>* channel;
  engine::Subscription* target;
  void OnValue(int v) {
    if (v == 0) return;
    target->Retire();
    channel->Raise(0);
  }
};

TEST_F(Events, UnsubscribedPairIsCalledOnlyByRaisesBegunBefore) {
  RetiresThenRaises r{&channel, nullptr};
  engine::Subscription first = channel.Connect(&r, &RetiresThenRaises::OnValue);
  engine::Subscription later = channel.Connect(&a, &Listener::OnValue);
  r.target = &later;
  channel.Raise(1);
  EXPECT_EQ(log, (Lines{"a:1"}));
  EXPECT_FALSE(later.held());
  later.End();  // a retired pair ends quietly
  channel.Raise(2);
  EXPECT_EQ(log, (Lines{"a:1"}));
  EXPECT_EQ(channel.SubscriberCount(), 1u);
}

// The trace sees every raise, with its channel name and payload, even with no listener.
std::vector<std::pair<std::string, std::vector<engine::TraceValue>>> g_seen;
void Observe(std::string_view name, std::span<const engine::TraceValue> args) {
  g_seen.emplace_back(std::string(name), std::vector<engine::TraceValue>(args.begin(), args.end()));
}

enum class Kind { None = 0, Second = 2 };

TEST(EventTrace, ObserverSeesNameAndPayload) {
  engine::Event<Kind, bool, float, std::vector<int>> rich{"Test.OnRichEvent"};
  engine::Event<> bare{"Test.OnBareEvent"};
  engine::SetEventObserver(&Observe);
  rich.Raise(Kind::Second, true, 0.5f, {1, 2});
  bare.Raise();
  engine::SetEventObserver(nullptr);
  bare.Raise();
  ASSERT_EQ(g_seen.size(), 2u);
  EXPECT_EQ(g_seen[0].first, "Test.OnRichEvent");
  ASSERT_EQ(g_seen[0].second.size(), 4u);
  EXPECT_EQ(std::get<std::int64_t>(g_seen[0].second[0]), 2);
  EXPECT_EQ(std::get<bool>(g_seen[0].second[1]), true);
  EXPECT_DOUBLE_EQ(std::get<double>(g_seen[0].second[2]), 0.5);
  EXPECT_EQ(std::get<std::vector<std::int64_t>>(g_seen[0].second[3]), (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(g_seen[1].first, "Test.OnBareEvent");
  EXPECT_TRUE(g_seen[1].second.empty());
}

}  // namespace
