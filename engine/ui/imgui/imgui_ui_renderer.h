#pragma once
// ImGuiUiRenderer: draws the engine's screen UI tree with Dear ImGui's draw lists, and
// turns keystrokes into text-field edits. Touches reach the UI through UiInputSystem, as
// on every front end; this only draws what it decided (pressed buttons, focused fields).
//
// Implemented features:
// - every active object with a UiRect, in tree order (parents first, later siblings on
//   top), laid out by UiRect::ScreenRect at the screen's pixel size, rotation included:
//   UiPanel backgrounds, UiImage (a registered sprite or one of SpriteLibrary, tinted
//   by its colour, or a plain rect of the colour), UiText (rich-text colours, bold/italic, alignment, word wrap in
//   its rect, the visible-character limit), UiInputField (text or greyed placeholder, a
//   blinking caret while focused, scrolled to keep the caret in view);
// - UiButton feedback: darkened while a finger holds it (UiInputSystem::IsHeld), greyed
//   while not interactable;
// - typed text, Backspace (one character), Enter (confirms: UiInputField::Submit) and
//   Escape (ends the edit unconfirmed) go to the focused field (a tap focused it, through
//   UiInputSystem);
// - DejaVu Sans with Latin-1 (see FontSet) shared with the scene renderer;
// - DrawOverlayText: a small text box on top of everything, for developer overlays.
// Not implemented: scrolling lists, masks, nine-slice images, hover states.
//
// Key events may arrive at any time; they are queued and applied at frame step 4
// (SampleInput), so edit handlers run inside the frame like any game code, also while
// paused.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/scene_system.h"
#include "engine/core/weak_ref.h"
#include "engine/platform/image.h"
#include "engine/render/gl/font_set.h"
#include "engine/text/rich_text.h"
#include "engine/text/text_alignment.h"
#include "engine/ui/ui_rect.h"

struct ImGuiContext;
struct ImDrawList;

namespace engine {

class Scene;
class GameObject;
class UiButton;
class UiInputField;

namespace gl {
class ImGuiGlBackend;
}

// Editing keys a text field understands.
enum class UiKey { Backspace, Enter, Escape };

class ImGuiUiRenderer : public SceneSystem {
 public:
  // Draws `scene`'s UI. Needs a current GL context that outlives the renderer; `fonts`
  // is usually the scene renderer's (null makes a set of its own).
  explicit ImGuiUiRenderer(Scene& scene, std::shared_ptr<gl::FontSet> fonts = nullptr);
  ~ImGuiUiRenderer() override;
  ImGuiUiRenderer(const ImGuiUiRenderer&) = delete;
  ImGuiUiRenderer& operator=(const ImGuiUiRenderer&) = delete;

  // The framebuffer's size in pixels; the layout follows it. 1280x720 until set.
  void SetScreenSize(int width, int height);
  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

  // Makes a picture known to UiImage by name ("ui/star"); replaces one of the same name.
  // Needs the GL context current.
  void RegisterSprite(const std::string& name, const Image& image);
  // The same from RGBA bytes, bottom row first, for pictures with transparency.
  void RegisterSprite(const std::string& name, int width, int height, std::span<const std::uint8_t> rgba);
  void UnregisterSprite(const std::string& name);
  bool HasSprite(const std::string& name) const { return sprites_.count(name) > 0; }

  // --- events from the platform (queued until the next SampleInput) ---
  // Text typed on the keyboard, UTF-8.
  void TypeText(std::string_view utf8);
  void PressKey(UiKey key);
  // True while a text field has the focus: the platform should send it text and keep
  // letter keys away from other key bindings (and show an on-screen keyboard).
  bool wantsTextInput() const;
  // The field typed text goes to now, or null (wantsTextInput false): a platform that
  // shows its own text box over the field (a browser's) mirrors its text and place.
  const UiInputField* focusedField() const { return FocusedField(); }

  // Frame step 4: applies the queued events.
  void SampleInput() override;
  // Frame step 7, after the scene renderer: draws the UI over the scene.
  void Render() override;

  // Draws `lines` at once in a dark box at a corner of the screen, `pixelHeight` per line,
  // over whatever the framebuffer holds (call it after the frame, before the swap).
  enum class Corner { TopLeft, TopRight, BottomLeft, BottomRight };
  void DrawOverlayText(std::span<const std::string> lines, float pixelHeight = 16.0f, Corner corner = Corner::TopLeft);

  // Draw calls, triangles and buffer uploads of the last frame's UI (Render and any
  // overlay after it); for benchmarks.
  struct FrameStats {
    int draws = 0;
    long long triangles = 0;
    int uploads = 0;
  };
  FrameStats lastFrameStats() const;

 private:
  struct Event {
    enum class Kind { Text, Key } kind;
    std::string text;
    UiKey key = UiKey::Enter;
  };
  // The field keystrokes go to: the focused one drawn last, or the one focused since.
  UiInputField* FocusedField() const;
  void DrawObject(GameObject& object, ImDrawList& list);
  // The field's text (or greyed placeholder) in its padded rect, and the caret.
  void DrawField(ImDrawList& list, const UiInputField& field, const PixelRect& pixels);
  // Lays `runs` out in `rect`, moved right by `shiftX` pixels, and adds the glyphs;
  // returns where a caret after the text goes, in pixels from the rect's left edge.
  // `clip`: only what fits in the rect (see gl::TextLayoutRequest::clip).
  float AddText(ImDrawList& list, const PixelRect& rect, std::span<const TextRun> runs, float pixelSize,
                TextAlignment alignment, bool wrap, float shiftX = 0.0f, bool clip = false);
  // Pushes a clip rect around `rect`, grown by `slack` pixels each way, on `list`; pop it
  // with list.PopClipRect().
  void PushClip(ImDrawList& list, const PixelRect& rect, float slack = 0.0f) const;
  unsigned UploadSprite(int width, int height, const std::uint8_t* data, bool hasAlpha);

  Scene& scene_;
  std::shared_ptr<gl::FontSet> fonts_;
  std::unique_ptr<gl::ImGuiGlBackend> backend_;
  ImGuiContext* context_ = nullptr;
  int screenWidth_ = 1280;
  int screenHeight_ = 720;
  std::map<std::string, unsigned> sprites_;
  std::set<std::string> warnedSprites_;
  std::vector<Event> events_;
  WeakRef<UiInputField> focused_;
};

}  // namespace engine
