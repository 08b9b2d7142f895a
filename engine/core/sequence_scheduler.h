#pragma once
// Engine-internal: runs the scene's timed sequences and delayed calls. Game code uses
// Component::StartSequence / Invoke instead; this header carries no promise to it.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/sequence.h"
#include "engine/core/time.h"

namespace engine {

class Component;

class SequenceScheduler {
 public:
  explicit SequenceScheduler(const Time& time);
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  // Runs the first step of `sequence` now and keeps it for resumption.
  SequenceHandle Start(Component* owner, Sequence sequence);
  void Stop(SequenceHandle handle);
  void StopAll(const Component* owner);
  // True while the sequence has neither ended nor been stopped.
  bool IsRunning(SequenceHandle handle) const;

  void Invoke(Component* owner, std::string name, float seconds, std::function<void()> call);
  // Cancels every pending call of `owner` with that name.
  void CancelInvoke(const Component* owner, std::string_view name);
  void CancelAllInvokes(const Component* owner);
  bool IsInvoking(const Component* owner, std::string_view name) const;

  // Frame step 6: sequences waiting for game time or the next frame, then due calls.
  void ResumeTimed();
  // Frame step 8: sequences waiting for the end of the frame.
  void ResumeEndOfFrame();
  // Frees the frames of ended and stopped sequences and forgets fired calls. Never call
  // it while a sequence is running.
  void Collect();
  // Ends everything at once (scene teardown).
  void Clear();

  // Held by a scene while it is torn down: the sequences it ends skip their clean-ups.
  class TeardownScope {
   public:
    TeardownScope();
    ~TeardownScope();
    TeardownScope(const TeardownScope&) = delete;
    TeardownScope& operator=(const TeardownScope&) = delete;
  };

  std::size_t SequenceCount() const;
  std::size_t PendingInvokeCount() const;
  // Calls fn with the owner of every sequence still running (not ended, not stopped) and of
  // every delayed call still pending, once per sequence or call: for checks that nothing
  // runs on a component that is no longer active.
  void ForEachOwner(const std::function<void(const Component* owner)>& fn) const;
  // Scheduler pass counter; a wait records the pass it began in so a pass never resumes
  // waits that began during it.
  std::uint64_t Stamp() const { return stamp_; }
  const Time& Clock() const { return time_; }

 private:
  struct Record {
    std::uint64_t id;
    Component* owner;
    Sequence::Handle handle;  // null once ended or stopped and freed
    bool running = false;
    bool stopRequested = false;
  };
  struct Call {
    Component* owner;
    std::string name;
    double due;
    std::int64_t frame;
    std::function<void()> call;
    bool done = false;
  };

  void Resume(std::size_t index);
  void Finish(Record& record);
  Record* Find(std::uint64_t id);
  const Record* Find(std::uint64_t id) const;

  const Time& time_;
  std::vector<Record> records_;
  std::vector<Call> calls_;
  std::uint64_t nextId_ = 1;
  std::uint64_t stamp_ = 1;
  bool collectPending_ = false;
};

}  // namespace engine
