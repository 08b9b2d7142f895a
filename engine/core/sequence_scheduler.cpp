#include "engine/core/sequence_scheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/block_pool.h"
#include "engine/core/component.h"

namespace engine {

namespace {
// Waits end when the clock is within this of their wake time, so that a wait of k frames'
// worth of seconds is not pushed one frame late by float rounding of the frame time.
constexpr double kTimeEpsilon = 1e-5;
// Scenes being torn down on this thread (one frame loop per thread; nested for a scene
// torn down inside another's teardown).
thread_local int g_teardowns = 0;
}  // namespace

bool SequencesTearingDown() { return g_teardowns > 0; }

SequenceScheduler::TeardownScope::TeardownScope() { ++g_teardowns; }
SequenceScheduler::TeardownScope::~TeardownScope() { --g_teardowns; }

void* Sequence::promise_type::operator new(std::size_t size) { return BlockPool::Shared().Allocate(size); }

void Sequence::promise_type::operator delete(void* frame, std::size_t /*size*/) noexcept {
  BlockPool::Shared().Free(frame);
}

// Runs inside co_await. A WaitSeconds{0.5f} begun at time 10.0 gets wakeTime 10.5; the frame and
// stamp let the passes tell a wait that has just begun from one old enough to resume.
void BeginWait(Sequence::promise_type& promise, WaitKind kind, double seconds) {
  assert(promise.scheduler && "a Sequence must be started with StartSequence");
  const Time& clock = promise.scheduler->Clock();
  promise.waitKind = kind;
  promise.wakeTime = clock.time + seconds;
  promise.waitFrame = clock.frameCount;
  promise.waitStamp = promise.scheduler->Stamp();
}

SequenceScheduler::SequenceScheduler(const Time& time) : time_(time) {
  records_.reserve(64);
  calls_.reserve(32);
}

SequenceScheduler::~SequenceScheduler() { Clear(); }

void SequenceScheduler::Clear() {
  for (Record& r : records_) {
    if (r.handle) r.handle.destroy();
  }
  records_.clear();
  calls_.clear();
}

// The promise needs its scheduler before the first resume, since BeginWait reads the clock through
// it. Ids count up from 1 and are not reused, so an old handle finds nothing. A body that ends in
// this first step still yields a nonzero handle, for which IsRunning is false.
SequenceHandle SequenceScheduler::Start(Component* owner, Sequence sequence) {
  Sequence::Handle h = sequence.Release();
  if (!h) return {};
  h.promise().scheduler = this;
  const std::uint64_t id = nextId_++;
  records_.push_back(Record{id, owner, h});
  Resume(records_.size() - 1);
  return SequenceHandle{id};
}

// Takes an index, not a reference, because the step can call Start, whose push_back may reallocate
// records_. While `running` is set, Stop and StopAll leave a request instead of destroying a
// coroutine in the middle of its step.
void SequenceScheduler::Resume(std::size_t index) {
  Record* r = &records_[index];
  [[maybe_unused]] const std::uint64_t id = r->id;
  r->running = true;
  r->handle.promise().waitKind = WaitKind::None;
  r->handle.resume();
  // The step may have started sequences: the vector may have moved.
  r = &records_[index];
  assert(r->id == id);
  r->running = false;
  if (r->stopRequested || r->handle.done()) Finish(*r);
}

void SequenceScheduler::Finish(Record& record) {
  if (record.handle) {
    // Taken out first: destroying the frame runs its clean-ups (Finally), which may stop or
    // start sequences; `record` may not be used after this.
    Sequence::Handle h = std::exchange(record.handle, {});
    collectPending_ = true;
    h.destroy();
  }
}

SequenceScheduler::Record* SequenceScheduler::Find(std::uint64_t id) {
  for (Record& r : records_) {
    if (r.id == id) return r.handle ? &r : nullptr;
  }
  return nullptr;
}

const SequenceScheduler::Record* SequenceScheduler::Find(std::uint64_t id) const {
  return const_cast<SequenceScheduler*>(this)->Find(id);
}

void SequenceScheduler::Stop(SequenceHandle handle) {
  Record* r = Find(handle.id);
  if (!r) return;
  if (r->running) {
    r->stopRequested = true;  // freed as soon as its step reaches a co_await
  } else {
    Finish(*r);
  }
}

void SequenceScheduler::StopAll(const Component* owner) {
  // By index: a clean-up run by Finish may start sequences, which moves the records.
  for (std::size_t i = 0; i < records_.size(); ++i) {
    Record& r = records_[i];
    if (r.owner != owner || !r.handle) continue;
    if (r.running) {
      r.stopRequested = true;
    } else {
      Finish(r);
    }
  }
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
  const Record* r = Find(handle.id);
  return r && !r->stopRequested;
}

void SequenceScheduler::Invoke(Component* owner, std::string name, float seconds, std::function<void()> call) {
  calls_.push_back(Call{owner, std::move(name), time_.time + seconds, time_.frameCount, std::move(call)});
}

void SequenceScheduler::CancelInvoke(const Component* owner, std::string_view name) {
  for (Call& c : calls_) {
    if (c.owner == owner && !c.done && c.name == name) {
      c.done = true;
      collectPending_ = true;
    }
  }
}

void SequenceScheduler::CancelAllInvokes(const Component* owner) {
  for (Call& c : calls_) {
    if (c.owner == owner && !c.done) {
      c.done = true;
      collectPending_ = true;
    }
  }
}

bool SequenceScheduler::IsInvoking(const Component* owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return c.owner == owner && !c.done && c.name == name; });
}

void SequenceScheduler::ResumeTimed() {
  const std::uint64_t pass = ++stamp_;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const Record& r = records_[i];
    if (!r.handle || r.running || r.stopRequested) continue;
    const auto& p = r.handle.promise();
    if (p.waitStamp >= pass || p.waitFrame >= time_.frameCount) continue;
    const bool due = (p.waitKind == WaitKind::NextFrame) ||
                     (p.waitKind == WaitKind::Seconds && time_.time + kTimeEpsilon >= p.wakeTime);
    if (due) Resume(i);
  }
  // Indexed because callbacks may append. A call added in frame 7 is passed over until frame 8,
  // even with a delay of 0.
  for (std::size_t i = 0; i < calls_.size(); ++i) {
    Call& c = calls_[i];
    if (c.done || c.frame >= time_.frameCount || time_.time + kTimeEpsilon < c.due) continue;
    // Marked before it runs, so the callback can Invoke the same name again and the new entry
    // survives Collect.
    c.done = true;
    collectPending_ = true;
    std::function<void()> call = std::move(c.call);  // `c` may move while it runs
    call();
  }
  Collect();
}

void SequenceScheduler::ResumeEndOfFrame() {
  const std::uint64_t pass = ++stamp_;
  for (std::size_t i = 0; i < records_.size(); ++i) {
    const Record& r = records_[i];
    if (!r.handle || r.running || r.stopRequested) continue;
    const auto& p = r.handle.promise();
    // A wait begun in timed pass 5 resumes in end-of-frame pass 6. If that step awaits EndOfFrame
    // again it records 6, and 6 < 6 fails, so it holds until pass 8 in the next frame instead of
    // looping here.
    if (p.waitKind == WaitKind::EndOfFrame && p.waitStamp < pass) Resume(i);
  }
  Collect();
}

void SequenceScheduler::Collect() {
  if (!collectPending_) return;
  collectPending_ = false;
  std::erase_if(records_, [](const Record& r) { return !r.handle; });
  std::erase_if(calls_, [](const Call& c) { return c.done; });
}

std::size_t SequenceScheduler::SequenceCount() const {
  return static_cast<std::size_t>(
      std::count_if(records_.begin(), records_.end(), [](const Record& r) { return r.handle && !r.stopRequested; }));
}

void SequenceScheduler::ForEachOwner(const std::function<void(const Component* owner)>& fn) const {
  for (const Record& r : records_) {
    if (r.handle && !r.stopRequested) fn(r.owner);
  }
  for (const Call& c : calls_) {
    if (!c.done) fn(c.owner);
  }
}

std::size_t SequenceScheduler::PendingInvokeCount() const {
  return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.done; }));
}

}  // namespace engine
