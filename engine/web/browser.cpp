// The browser page around the game (details in the header).
// Implemented features: screen orientation, the IDBFS folder with its
// write-back, downloads and the share sheet, the camera's pictures and focus, the page's
// visibility, the page's text box.

#include "engine/web/browser.h"

#include <emscripten.h>

#include <memory>
#include <utility>

#include "engine/core/log.h"

namespace engine::web {

namespace {

// The JavaScript side. Strings cross as UTF-8 in the wasm heap.
// clang-format off
EM_JS(int, wool_screen_orientation, (), {
  var type = (screen.orientation && screen.orientation.type) || "";
  if (!type && typeof window.orientation === "number") {
    var a = window.orientation;
    type = a === 0 ? "portrait-primary" : a === 180 ? "portrait-secondary" :
           a === 90 ? "landscape-primary" : "landscape-secondary";
  }
  switch (type) {
    case "portrait-primary": return 1;
    case "portrait-secondary": return 2;
    case "landscape-primary": return 3;
    case "landscape-secondary": return 4;
    default: return 0;
  }
});

EM_JS(void, wool_mount_idbfs, (const char* folder, void* ready), {
  var path = UTF8ToString(folder);
  try {
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    console.warn("Persistent storage: cannot mount " + path + " (" + e + ")");
    _wool_persistent_folder_ready(ready, 0);
    return;
  }
  Module.woolPersistentFolder = { syncing: false, again: false };
  FS.syncfs(true, function(error) {
    if (error) console.warn("Persistent storage: nothing loaded (" + error + ")");
    _wool_persistent_folder_ready(ready, error ? 0 : 1);
  });
});

EM_JS(void, wool_sync_idbfs, (), {
  var state = Module.woolPersistentFolder;
  if (!state) return;
  if (state.syncing) { state.again = true; return; }
  state.syncing = true;
  var run = function() {
    FS.syncfs(false, function(error) {
      if (error) console.warn("Persistent storage: the last change was not saved (" + error + ")");
      if (state.again) { state.again = false; run(); } else { state.syncing = false; }
    });
  };
  run();
});

EM_JS(void, wool_offer_download, (const void* data, int size, const char* name, const char* type), {
  var fileName = UTF8ToString(name);
  var mime = UTF8ToString(type);
  // A copy: the wasm heap may move (grow) before the browser reads the blob.
  var blob = new Blob([HEAPU8.slice(data, data + size)], { type: mime });
  var phone = /Android|iPhone|iPad/i.test(navigator.userAgent);
  if (phone && navigator.canShare && typeof File === "function") {
    var file = new File([blob], fileName, { type: mime });
    if (navigator.canShare({ files: [file] })) {
      navigator.share({ files: [file] }).catch(function() {});
      return;
    }
  }
  var url = URL.createObjectURL(blob);
  var link = document.createElement("a");
  link.href = url;
  link.download = fileName;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function() { URL.revokeObjectURL(url); }, 10000);
});
// The stream becomes a muted, inline <video>; each new picture of it is drawn into a
// canvas and its pixels copied into the wasm heap. Returns -1 with no camera, 0 with no
// new picture, else 1 with the size in size[0], size[1]; `out` is written only when the
// picture fits `capacity` bytes (else -2 and the size, to grow and ask again).
EM_JS(int, wool_camera_picture, (void* out, int capacity, int* size, int maxWidth), {
  var stream = Module.woolCamera;
  if (!stream || !stream.active) return -1;
  var cam = Module.woolCameraState;
  if (!cam || cam.stream !== stream) {
    var video = document.createElement("video");
    video.muted = true;
    video.playsInline = true;
    video.srcObject = stream;
    video.play().catch(function() {});
    cam = Module.woolCameraState = { stream: stream, video: video, canvas: document.createElement("canvas"),
                                     shown: -1, pending: null };
  }
  var v = cam.video;
  if (!cam.pending) {
    if (v.readyState < 2 || !v.videoWidth || v.currentTime === cam.shown) return 0;
    cam.shown = v.currentTime;
    var w = v.videoWidth, h = v.videoHeight;
    if (w > maxWidth) { h = Math.round(h * maxWidth / w); w = maxWidth; }
    cam.canvas.width = w;
    cam.canvas.height = h;
    var context = cam.canvas.getContext("2d", { willReadFrequently: true });
    context.drawImage(v, 0, 0, w, h);
    cam.pending = context.getImageData(0, 0, w, h);
  }
  var picture = cam.pending;
  HEAP32[size >> 2] = picture.width;
  HEAP32[(size >> 2) + 1] = picture.height;
  if (picture.data.length > capacity) return -2;
  HEAPU8.set(picture.data, out);
  cam.pending = null;
  return 1;
});

// How many times the page has been hidden (the player switched apps or tabs); the
// listener is installed on the first call. The browser runs no animation frames while the
// page is hidden, so the game sees each hiding only once it is shown again.
EM_JS(int, wool_page_hidden_count, (), {
  var state = Module.woolPageVisibility;
  if (!state) {
    state = Module.woolPageVisibility = { hidden: document.visibilityState === "hidden" ? 1 : 0 };
    document.addEventListener("visibilitychange", function() {
      if (document.visibilityState === "hidden") ++state.hidden;
    });
  }
  return state.hidden;
});

// Asks the camera's video track to focus by itself (1) or to hold its focus (0), where the
// browser and the camera let a page choose (Chrome on Android); the request is left in
// Module.woolCameraFocus either way.
EM_JS(void, wool_camera_focus, (int continuous), {
  var mode = continuous ? "continuous" : "manual";
  Module.woolCameraFocus = mode;
  var stream = Module.woolCamera;
  var track = stream && stream.getVideoTracks && stream.getVideoTracks()[0];
  if (!track || !track.getCapabilities) return;
  var modes = (track.getCapabilities() || {}).focusMode || [];
  if (modes.indexOf(mode) < 0) return;
  track.applyConstraints({ advanced: [{ focusMode: mode }] }).catch(function() {});
});

// The page's text box (web/shell.html's Module.woolTextInput); absent on a page without one.
EM_JS(void, wool_text_input_show, (const char* text, float x, float y, float w, float h), {
  if (Module.woolTextInput) Module.woolTextInput.show(UTF8ToString(text), x, y, w, h);
});
EM_JS(void, wool_text_input_hide, (), {
  if (Module.woolTextInput) Module.woolTextInput.hide();
});
// The next thing typed: -1 none, 0 text (its UTF-8 bytes in `out`, their count in
// length[0]; -2 and the count needed when it does not fit `capacity`), 1 Backspace,
// 2 Enter, 3 Escape.
EM_JS(int, wool_text_input_next, (char* out, int capacity, int* length), {
  var box = Module.woolTextInput;
  if (!box || !box.queue.length) return -1;
  var next = box.queue[0];
  if (next.key) { box.queue.shift(); return next.key; }
  var bytes = lengthBytesUTF8(next.text);
  HEAP32[length >> 2] = bytes;
  if (bytes + 1 > capacity) return -2;
  stringToUTF8(next.text, out, capacity);
  box.queue.shift();
  return 0;
});
// clang-format on

}  // namespace

DeviceOrientation ScreenOrientation() {
  switch (wool_screen_orientation()) {
    case 1:
      return DeviceOrientation::Portrait;
    case 2:
      return DeviceOrientation::PortraitUpsideDown;
    case 3:
      return DeviceOrientation::LandscapeLeft;
    case 4:
      return DeviceOrientation::LandscapeRight;
    default:
      return DeviceOrientation::Unknown;
  }
}

void MountPersistentFolder(const std::string& folder, std::function<void()> ready) {
  // Owned by the JavaScript callback until it runs (exactly once).
  auto* callback = new std::function<void()>(std::move(ready));
  wool_mount_idbfs(folder.c_str(), callback);
}

void SyncPersistentFolder() { wool_sync_idbfs(); }

void OfferDownload(std::span<const std::uint8_t> bytes, const std::string& fileName, const std::string& mimeType) {
  wool_offer_download(bytes.data(), static_cast<int>(bytes.size()), fileName.c_str(), mimeType.c_str());
}

CameraRead ReadCameraPicture(std::vector<std::uint8_t>& rgba, int& width, int& height, int maxWidth) {
  int size[2] = {0, 0};
  int got = wool_camera_picture(rgba.data(), static_cast<int>(rgba.size()), size, maxWidth);
  if (got == -2) {
    rgba.resize(static_cast<std::size_t>(size[0]) * static_cast<std::size_t>(size[1]) * 4);
    got = wool_camera_picture(rgba.data(), static_cast<int>(rgba.size()), size, maxWidth);
  }
  if (got == -1) return CameraRead::NoCamera;
  if (got != 1) return CameraRead::NoNewPicture;
  width = size[0];
  height = size[1];
  return CameraRead::NewPicture;
}

unsigned PageHiddenCount() { return static_cast<unsigned>(wool_page_hidden_count()); }

void RequestCameraAutoFocus(bool continuous) { wool_camera_focus(continuous ? 1 : 0); }

void ShowTextInput(const std::string& text, float x, float y, float width, float height) {
  wool_text_input_show(text.c_str(), x, y, width, height);
}

void HideTextInput() { wool_text_input_hide(); }

std::vector<TypedInput> TakeTypedInput() {
  std::vector<TypedInput> typed;
  // Asked every frame: one buffer for the page's life (the page has one thread), so a frame
  // with nothing typed allocates nothing.
  static std::string buffer(256, '\0');
  for (;;) {
    int length = 0;
    int got = wool_text_input_next(buffer.data(), static_cast<int>(buffer.size()), &length);
    if (got == -2) {
      buffer.resize(static_cast<std::size_t>(length) + 1);
      got = wool_text_input_next(buffer.data(), static_cast<int>(buffer.size()), &length);
    }
    if (got < 0) break;
    TypedInput in;
    if (got == 0) {
      in.text.assign(buffer.data(), static_cast<std::size_t>(length));
    } else {
      in.kind = got == 1 ? TypedInput::Kind::Backspace : got == 2 ? TypedInput::Kind::Enter : TypedInput::Kind::Escape;
    }
    typed.push_back(std::move(in));
  }
  return typed;
}

}  // namespace engine::web

// Called from JavaScript once the persistent folder is loaded (or could not be).
extern "C" EMSCRIPTEN_KEEPALIVE void wool_persistent_folder_ready(void* callback, int loaded) {
  std::unique_ptr<std::function<void()>> ready(static_cast<std::function<void()>*>(callback));
  if (!loaded) engine::Log::Warn("Persistent storage: the settings last only as long as this page");
  if (*ready) (*ready)();
}
