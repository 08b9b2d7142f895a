#pragma once
// The browser page around the game, as the engine's web backend reaches it: the page's
// address, the screen's orientation, a persistent folder, downloads. Each call is a few
// lines of JavaScript (browser.cpp); none blocks, none needs threads.
//
// Implemented features:
// - the screen's orientation (Screen Orientation API, else window.orientation);
// - a folder kept in the browser's IndexedDB (Emscripten's IDBFS): loaded once before the
//   game starts, written back after every change the game makes;
// - a file handed to the player as a download under a given name, or to the share sheet
//   where the browser has one and the player is on a phone;
// - the camera's pictures, from the stream the page obtained (getUserMedia) and left in
//   Module.woolCamera, and its focus mode where the browser lets a page set it;
// - whether the page was hidden (sent to the background) since the last look;
// - the page's text box (Module.woolTextInput, a hidden <input>): shown over a focused text
//   field so that a phone opens its on-screen keyboard, and what is typed into it.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/input/device_orientation.h"

namespace engine::web {

// The screen's orientation now (Unknown where the browser does not say).
DeviceOrientation ScreenOrientation();

// Mounts the browser's persistent storage at `folder` (created if missing) and loads what
// an earlier visit wrote there; `ready` runs once that is done, successfully or not (a
// failure is logged: the game then plays with a folder that lasts as long as the page).
// Call once, before anything reads the folder.
void MountPersistentFolder(const std::string& folder, std::function<void()> ready);
// Writes the persistent folder back to the browser's storage. Safe to call often: a write
// asked for while one is under way is done once that one ends, so the last change always
// lands.
void SyncPersistentFolder();

// Offers `bytes` to the player as a file named `fileName` of type `mimeType` (a download,
// or the share sheet of a phone's browser).
void OfferDownload(std::span<const std::uint8_t> bytes, const std::string& fileName, const std::string& mimeType);

// The latest picture of the page's camera, RGBA with the top row first, at most
// `maxWidth` pixels across (scaled down keeping its shape).
enum class CameraRead {
  NoCamera,  // the page has no camera stream (refused, none, or it ended)
  NoNewPicture,
  NewPicture,
};
CameraRead ReadCameraPicture(std::vector<std::uint8_t>& rgba, int& width, int& height, int maxWidth = 640);
// Asks the page's camera to focus continuously by itself (true) or to hold its focus,
// where the browser lets a page choose; elsewhere nothing changes.
void RequestCameraAutoFocus(bool continuous);

// How many times the page has been hidden so far (the player switched to another app or
// tab: a phone's way of sending the game to the background). A change between two frames
// means the page was hidden and is shown again.
unsigned PageHiddenCount();

// The page's text box, for a focused text field: `text` is the field's text now, `x`, `y`,
// `width`, `height` its place in CSS pixels from the page's top left. The page focuses its
// box (a phone then opens its keyboard: at once where the browser allows it, else on the
// end of the touch that focused the field) and mirrors the text, so that the keyboard's
// capitals, suggestions and Backspace see what the field holds. Call again whenever the
// text or the place changes.
void ShowTextInput(const std::string& text, float x, float y, float width, float height);
// No field is focused: the page's box loses the keyboard focus (the keyboard closes).
void HideTextInput();

// What the player typed into the page's box since the last call, in order.
struct TypedInput {
  enum class Kind { Text, Backspace, Enter, Escape } kind = Kind::Text;
  std::string text;  // UTF-8, for Text
};
std::vector<TypedInput> TakeTypedInput();

}  // namespace engine::web
