#include "engine/web/tracking_worker.h"

#include <emscripten.h>

#include <span>

namespace engine::web {

namespace {

// The page's side of the Worker. Messages are those of an Emscripten program built as a
// Worker: {funcName, callbackId, data} in, {callbackId, finalResponse, data} back, `data`
// a Uint8Array handed over (transferred), not copied again.
// clang-format off
EM_JS(int, wool_worker_start, (const char* script), {
  var workers = Module.woolWorkers || (Module.woolWorkers = []);
  var w = { worker: null, reply: null, problem: "" };
  try {
    w.worker = new Worker(UTF8ToString(script));
    w.worker.onmessage = function(e) {
      var data = e.data && e.data.data;
      w.reply = data ? new Uint8Array(data) : new Uint8Array(0);
    };
    w.worker.onerror = function(e) {
      w.problem = "the tracking Worker stopped: " + (e.message || "it could not be loaded");
    };
  } catch (e) {
    w.problem = "the tracking Worker could not start: " + e;
  }
  workers.push(w);
  return workers.length - 1;
});

EM_JS(void, wool_worker_stop, (int id), {
  var w = Module.woolWorkers[id];
  if (w && w.worker) w.worker.terminate();
  Module.woolWorkers[id] = null;
});

EM_JS(int, wool_worker_post, (int id, const char* name, const void* data, int size), {
  var w = Module.woolWorkers[id];
  if (!w.worker || w.problem) return 0;
  var bytes = HEAPU8.slice(data, data + size);
  w.worker.postMessage({ funcName: UTF8ToString(name), callbackId: 0, data: bytes }, [bytes.buffer]);
  return 1;
});

// The Worker's problem (empty: none) into `out`; its length, copied only when it fits.
EM_JS(int, wool_worker_problem, (int id, char* out, int capacity), {
  var w = Module.woolWorkers[id];
  var bytes = lengthBytesUTF8(w.problem);
  if (bytes && bytes < capacity) stringToUTF8(w.problem, out, capacity);
  return bytes;
});

// -1: no reply yet; else the reply's length, the reply copied into `out` (and taken) only
// when it fits.
EM_JS(int, wool_worker_take, (int id, void* out, int capacity), {
  var w = Module.woolWorkers[id];
  if (!w.reply) return -1;
  var length = w.reply.length;
  if (length <= capacity) {
    HEAPU8.set(w.reply, out);
    w.reply = null;
  }
  return length;
});
// clang-format on

}  // namespace

TrackingWorker::TrackingWorker(const std::string& script) : id_(wool_worker_start(script.c_str())) {}

TrackingWorker::~TrackingWorker() { wool_worker_stop(id_); }

bool TrackingWorker::Track(const CameraFrame& frame, const CameraIntrinsics& intrinsics, double seconds) {
  if (!ready()) return false;
  EncodeTrackRequest(frame, intrinsics, seconds, message_);
  if (!wool_worker_post(id_, "wool_track", message_.data(), static_cast<int>(message_.size()))) return false;
  busy_ = true;
  return true;
}

bool TrackingWorker::ready() {
  if (problem_.empty()) {
    char line[512] = {};
    if (wool_worker_problem(id_, line, sizeof line) > 0) problem_ = line[0] ? line : "the tracking Worker failed";
  }
  return !busy_ && problem_.empty();
}

std::optional<TrackReply> TrackingWorker::TakeReply() {
  ready();  // notices a Worker that failed meanwhile
  if (!problem_.empty()) {
    if (problemTold_) return std::nullopt;
    problemTold_ = true;
    busy_ = false;
    TrackReply reply;
    reply.problem = problem_;
    return reply;
  }
  if (!busy_) return std::nullopt;
  int length = wool_worker_take(id_, reply_.data(), static_cast<int>(reply_.size()));
  if (length > static_cast<int>(reply_.size())) {
    reply_.resize(static_cast<std::size_t>(length));
    length = wool_worker_take(id_, reply_.data(), length);
  }
  if (length < 0) return std::nullopt;
  busy_ = false;
  std::optional<TrackReply> reply = DecodeTrackReply(std::span(reply_).first(static_cast<std::size_t>(length)));
  if (!reply) {
    problem_ = "the tracking Worker replied with a malformed message";
    problemTold_ = true;
    reply.emplace();
    reply->problem = problem_;
  } else if (!reply->problem.empty()) {
    // The Worker's tracker cannot go on (it could not be made): nothing more is sent.
    problem_ = reply->problem;
    problemTold_ = true;
  }
  return reply;
}

}  // namespace engine::web
