// ImGuiUiRenderer, the screen UI over Dear ImGui draw lists (details in the header).
// Implemented features: panels, images and sprites, rich text, text fields with caret,
// button feedback; keyboard editing; overlay text.

#include "engine/ui/imgui/imgui_ui_renderer.h"

// Index of this file:
// [SECTION] Helpers: colours, rect frames
// [SECTION] Set-up and sprites
// [SECTION] Events: keyboard editing
// [SECTION] Drawing the tree
// [SECTION] Overlay text

#include "engine/render/gl/gl_api.h"
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/text_layout.h"
#include "engine/text/utf8.h"
#include "engine/ui/imgui/imgui_gl_backend.h"
#include "engine/ui/sprite_library.h"
#include "engine/ui/ui_button.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_input_field.h"
#include "engine/ui/ui_input_system.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_text.h"

namespace engine {

namespace {

// [SECTION] Helpers: colours, rect frames

ImU32 ToImColor(Color c) {
  auto byte = [](float v) {
    const float clamped = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<ImU32>(clamped * 255.0f + 0.5f);
  };
  return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// Maps points of a laid-out rect to ImGui's space: `local` is in pixels from the rect's
// bottom-left corner before rotation, y up; ImGui counts y down from the top.
class RectFrame {
 public:
  RectFrame(const PixelRect& rect, float screenHeight) : rect_(rect), screenHeight_(screenHeight) {
    const float rad = glm::radians(rect.rotation);
    cos_ = std::cos(rad);
    sin_ = std::sin(rad);
  }
  ImVec2 operator()(Vec2 local) const {
    const Vec2 d = rect_.position + local - rect_.pivot;
    const Vec2 p = rect_.pivot + Vec2(d.x * cos_ - d.y * sin_, d.x * sin_ + d.y * cos_);
    return {p.x, screenHeight_ - p.y};
  }
  // The corners, clockwise on screen as ImGui's filled shapes want them.
  void Corners(ImVec2 out[4]) const {
    const Vec2 s = rect_.size;
    out[0] = (*this)({0.0f, 0.0f});
    out[1] = (*this)({s.x, 0.0f});
    out[2] = (*this)({s.x, s.y});
    out[3] = (*this)({0.0f, s.y});
  }

 private:
  PixelRect rect_;
  float screenHeight_;
  float cos_;
  float sin_;
};

void FillRect(ImDrawList& list, const RectFrame& frame, Color color) {
  if (color.a <= 0.0f) return;
  ImVec2 c[4];
  frame.Corners(c);
  list.AddQuadFilled(c[0], c[1], c[2], c[3], ToImColor(color));
}

ImTextureID TextureId(unsigned texture) { return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)); }

// How fast a focused field's caret blinks, in seconds per phase.
constexpr double kCaretPhase = 0.5;
// A text field's text height and padding as parts of its rect's height.
constexpr float kFieldTextHeight = 0.55f;
constexpr float kFieldPadding = 0.2f;
const Color kFieldText = Color::FromBytes(34, 30, 40);
const Color kFieldPlaceholder = Color::FromBytes(34, 30, 40, 120);
const Color kPressedShade{0.0f, 0.0f, 0.0f, 0.18f};
const Color kDisabledVeil{0.62f, 0.62f, 0.62f, 0.55f};

}  // namespace

// [SECTION] Set-up and sprites

ImGuiUiRenderer::ImGuiUiRenderer(Scene& scene, std::shared_ptr<gl::FontSet> fonts)
    : scene_(scene),
      fonts_(fonts ? std::move(fonts) : std::make_shared<gl::FontSet>()),
      backend_(std::make_unique<gl::ImGuiGlBackend>()) {
  fonts_->UploadTexture();
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext(&fonts_->atlas());
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini: we keep no ImGui windows
  io.LogFilename = nullptr;
  io.BackendRendererName = "engine_ui_imgui";
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  io.DisplaySize = ImVec2(static_cast<float>(screenWidth_), static_cast<float>(screenHeight_));
  ImGui::SetCurrentContext(previous ? previous : context_);
}

ImGuiUiRenderer::~ImGuiUiRenderer() {
  for (auto& [name, texture] : sprites_) {
    const GLuint t = texture;
    glDeleteTextures(1, &t);
  }
  ImGui::DestroyContext(context_);
}

void ImGuiUiRenderer::SetScreenSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  screenWidth_ = width;
  screenHeight_ = height;
}

unsigned ImGuiUiRenderer::UploadSprite(int width, int height, const std::uint8_t* data, bool hasAlpha) {
  // Rows go up bottom first, so texture v = 0 is the picture's bottom edge.
  return gl::CreateTexture(width, height, data, hasAlpha);
}

void ImGuiUiRenderer::RegisterSprite(const std::string& name, const Image& image) {
  UnregisterSprite(name);
  if (image.Width() == 0 || image.Height() == 0) return;
  sprites_[name] = UploadSprite(image.Width(), image.Height(), image.Data().data(), false);
}

void ImGuiUiRenderer::RegisterSprite(const std::string& name, int width, int height,
                                     std::span<const std::uint8_t> rgba) {
  UnregisterSprite(name);
  if (width <= 0 || height <= 0 ||
      rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    Log::Warn("ImGuiUiRenderer::RegisterSprite('" + name + "') ignored: give width * height * 4 RGBA bytes");
    return;
  }
  sprites_[name] = UploadSprite(width, height, rgba.data(), true);
}

void ImGuiUiRenderer::UnregisterSprite(const std::string& name) {
  if (auto it = sprites_.find(name); it != sprites_.end()) {
    const GLuint t = it->second;
    glDeleteTextures(1, &t);
    sprites_.erase(it);
  }
}

// [SECTION] Events: keyboard editing

void ImGuiUiRenderer::TypeText(std::string_view utf8) {
  events_.push_back({Event::Kind::Text, std::string(utf8), UiKey::Enter});
}
void ImGuiUiRenderer::PressKey(UiKey key) { events_.push_back({Event::Kind::Key, {}, key}); }

UiInputField* ImGuiUiRenderer::FocusedField() const {
  if (UiInputField* field = focused_.Get(); field && field->isFocused() && field->isActiveAndEnabled()) return field;
  // Focused by a tap since the last frame was drawn.
  UiInputField* found = nullptr;
  for (const auto& root : scene_.roots()) {
    for (UiInputField* f : root->GetComponentsInChildren<UiInputField>()) {
      if (f->isFocused()) found = f;
    }
  }
  return found;
}

bool ImGuiUiRenderer::wantsTextInput() const { return FocusedField() != nullptr; }

void ImGuiUiRenderer::SampleInput() {
  // Handlers may queue more events (or tear down the UI); take this frame's batch first.
  std::vector<Event> events = std::move(events_);
  events_.clear();
  for (const Event& e : events) {
    UiInputField* field = FocusedField();
    if (!field) continue;
    if (e.kind == Event::Kind::Text) {
      field->Type(e.text);
    } else if (e.key == UiKey::Backspace) {
      field->Backspace();
    } else if (e.key == UiKey::Enter) {
      field->Submit();
    } else {
      field->EndEdit();
    }
  }
}

// [SECTION] Drawing the tree

float ImGuiUiRenderer::AddText(ImDrawList& list, const PixelRect& rect, std::span<const TextRun> runs, float pixelSize,
                               TextAlignment alignment, bool wrap, float shiftX, bool clip) {
  gl::TextLayoutRequest request;
  request.pixelSize = pixelSize;
  request.alignment = alignment;
  request.box = rect.size;
  request.wrap = wrap;
  request.clip = clip;
  const gl::TextLayout layout = gl::LayoutText(runs, *fonts_, request);
  const RectFrame frame(rect, static_cast<float>(screenHeight_));
  // Layout space is y down from the rect's top-left corner.
  auto at = [&](float x, float y) { return frame({x + shiftX, rect.size.y - y}); };
  list.PrimReserve(static_cast<int>(layout.quads.size()) * 6, static_cast<int>(layout.quads.size()) * 4);
  for (const gl::GlyphQuad& q : layout.quads) {
    list.PrimQuadUV(at(q.min.x, q.min.y), at(q.max.x, q.min.y), at(q.max.x, q.max.y), at(q.min.x, q.max.y),
                    {q.uvMin.x, q.uvMin.y}, {q.uvMax.x, q.uvMin.y}, {q.uvMax.x, q.uvMax.y}, {q.uvMin.x, q.uvMax.y},
                    ToImColor(q.color));
  }
  return layout.caret.x + shiftX;
}

void ImGuiUiRenderer::PushClip(ImDrawList& list, const PixelRect& rect, float slack) const {
  // ImGui clips to axis-aligned rects: a turned rect clips to the box around it.
  ImVec2 c4[4];
  RectFrame(rect, static_cast<float>(screenHeight_)).Corners(c4);
  const ImVec2 lo{std::min({c4[0].x, c4[1].x, c4[2].x, c4[3].x}) - slack,
                  std::min({c4[0].y, c4[1].y, c4[2].y, c4[3].y}) - slack};
  const ImVec2 hi{std::max({c4[0].x, c4[1].x, c4[2].x, c4[3].x}) + slack,
                  std::max({c4[0].y, c4[1].y, c4[2].y, c4[3].y}) + slack};
  list.PushClipRect(lo, hi, true);
}

void ImGuiUiRenderer::DrawField(ImDrawList& list, const UiInputField& field, const PixelRect& pixels) {
  const float height = pixels.size.y;
  const float pad = height * kFieldPadding;
  const bool empty = field.text().empty();
  const TextRun run{empty ? field.placeholder() : field.text(), empty ? kFieldPlaceholder : kFieldText, false, empty};
  PixelRect inner = pixels;
  inner.position.x += pad;
  inner.size.x = std::max(0.0f, inner.size.x - 2.0f * pad);
  // Long text scrolls left so the end (where typing happens) stays in view.
  const gl::TextLayoutRequest measure{height * kFieldTextHeight, TextAlignment::Left, inner.size, false};
  const float textWidth = gl::LayoutText(std::span<const TextRun>(&run, 1), *fonts_, measure).size.x;
  const float shift = empty ? 0.0f : std::min(0.0f, inner.size.x - textWidth);
  // Clipped to the padded inside, so scrolled text never runs over the field's edge.
  PushClip(list, inner);
  float caret = AddText(list, inner, std::span<const TextRun>(&run, 1), height * kFieldTextHeight, TextAlignment::Left,
                        false, shift);
  if (empty) caret = 0.0f;  // before the placeholder, which is only a hint
  const bool caretOn = std::fmod(scene_.time().unscaledTime, 2.0 * kCaretPhase) < kCaretPhase;
  if (field.isFocused() && caretOn) {
    const RectFrame innerFrame(inner, static_cast<float>(screenHeight_));
    const float h = height * kFieldTextHeight;
    const float w = std::max(1.0f, h * 0.08f);
    const float mid = inner.size.y * 0.5f;
    list.AddQuadFilled(innerFrame({caret, mid - h * 0.5f}), innerFrame({caret + w, mid - h * 0.5f}),
                       innerFrame({caret + w, mid + h * 0.5f}), innerFrame({caret, mid + h * 0.5f}),
                       ToImColor(kFieldText));
  }
  list.PopClipRect();
}

void ImGuiUiRenderer::DrawObject(GameObject& object, ImDrawList& list) {
  if (!object.activeInHierarchy()) return;
  const auto* rect = object.GetComponent<UiRect>();
  UiButton* button = nullptr;
  PixelRect pixels;
  if (rect) {
    pixels = rect->ScreenRect(static_cast<float>(screenWidth_), static_cast<float>(screenHeight_));
    const RectFrame frame(pixels, static_cast<float>(screenHeight_));
    const float unit = rect->PixelsPerUnit(static_cast<float>(screenWidth_), static_cast<float>(screenHeight_));
    for (const auto& owned : object.components()) {
      Component* c = owned.get();
      if (!c->enabled()) continue;
      if (auto* panel = dynamic_cast<UiPanel*>(c)) {
        if (panel->background()) FillRect(list, frame, *panel->background());
      } else if (auto* image = dynamic_cast<UiImage*>(c)) {
        auto sprite = image->sprite().empty() ? sprites_.end() : sprites_.find(image->sprite());
        if (sprite == sprites_.end() && !image->sprite().empty()) {
          // The game's own pictures are uploaded the first time an image shows one.
          if (const SpritePixels* drawn = SpriteLibrary::Find(image->sprite())) {
            RegisterSprite(image->sprite(), drawn->width, drawn->height, drawn->rgba);
            sprite = sprites_.find(image->sprite());
          }
        }
        if (sprite == sprites_.end()) {
          if (!image->sprite().empty() && warnedSprites_.insert(image->sprite()).second) {
            Log::Warn("ImGuiUiRenderer: no sprite named '" + image->sprite() + "' (on '" + object.Path() +
                      "'); drawn as a plain rect until RegisterSprite gives it one");
          }
          FillRect(list, frame, image->color());
        } else if (image->color().a > 0.0f) {
          ImVec2 p[4];
          frame.Corners(p);
          list.AddImageQuad(TextureId(sprite->second), p[0], p[1], p[2], p[3], {0, 0}, {1, 0}, {1, 1}, {0, 1},
                            ToImColor(image->color()));
        }
      } else if (auto* text = dynamic_cast<UiText*>(c)) {
        const std::vector<TextRun> runs = text->Runs();
        // A screen text never runs out of its rect, however long its content: it wraps, and
        // what still does not fit is cut at the rect's edges.
        if (!runs.empty()) {
          // A little slack round the rect for ink that overhangs a glyph's place.
          const float slack = 0.12f * text->fontSize() * unit;
          PushClip(list, pixels, slack);
          AddText(list, pixels, runs, text->fontSize() * unit, text->alignment(), true, 0.0f, true);
          list.PopClipRect();
        }
      } else if (auto* field = dynamic_cast<UiInputField*>(c)) {
        if (field->isFocused()) focused_ = field;
        DrawField(list, *field, pixels);
      } else if (auto* b = dynamic_cast<UiButton*>(c)) {
        button = b;
      }
    }
  }
  for (const auto& child : object.children()) DrawObject(*child, list);
  // Button feedback covers the whole button, its label included.
  if (button && rect) {
    const RectFrame frame(pixels, static_cast<float>(screenHeight_));
    if (!button->interactable()) {
      FillRect(list, frame, kDisabledVeil);
    } else if (const auto* input = scene_.GetSystem<UiInputSystem>(); input && input->IsHeld(button)) {
      FillRect(list, frame, kPressedShade);
    }
  }
}

void ImGuiUiRenderer::Render() {
  backend_->ResetCounts();
  if (!backend_->ready()) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(screenWidth_), static_cast<float>(screenHeight_));
  io.DeltaTime = 1.0f / 60.0f;  // ImGui's own timing drives nothing we use
  ImGui::NewFrame();
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  if (focused_.Get() && !focused_.Get()->isFocused()) focused_ = {};
  for (const auto& root : scene_.roots()) DrawObject(*root, *list);
  ImGui::Render();
  backend_->Draw(*ImGui::GetDrawData(), screenWidth_, screenHeight_);
  ImGui::SetCurrentContext(previous ? previous : context_);
}

ImGuiUiRenderer::FrameStats ImGuiUiRenderer::lastFrameStats() const {
  const gl::ImGuiGlBackend::Counts& c = backend_->counts();
  return {c.draws, c.triangles, c.uploads};
}

// [SECTION] Overlay text

void ImGuiUiRenderer::DrawOverlayText(std::span<const std::string> lines, float pixelHeight, Corner corner) {
  if (!backend_->ready() || lines.empty()) return;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  io.DisplaySize = ImVec2(static_cast<float>(screenWidth_), static_cast<float>(screenHeight_));
  io.DeltaTime = 1.0f / 60.0f;
  ImGui::NewFrame();
  ImDrawList* list = ImGui::GetForegroundDrawList();
  ImFont* font = const_cast<ImFont*>(fonts_->Pick(gl::FontStyle::Regular, pixelHeight));
  const float pad = pixelHeight * 0.4f;
  float width = 0.0f;
  for (const std::string& line : lines) {
    width = std::max(width, font->CalcTextSizeA(pixelHeight, 1e9f, 0.0f, line.c_str()).x);
  }
  const float height = pixelHeight * static_cast<float>(lines.size());
  const ImVec2 box{width + 2.0f * pad, height + 2.0f * pad};
  const bool right = corner == Corner::TopRight || corner == Corner::BottomRight;
  const bool bottom = corner == Corner::BottomLeft || corner == Corner::BottomRight;
  const ImVec2 at{right ? io.DisplaySize.x - box.x : 0.0f, bottom ? io.DisplaySize.y - box.y : 0.0f};
  list->AddRectFilled(at, {at.x + box.x, at.y + box.y}, IM_COL32(20, 16, 28, 190), pad);
  float y = at.y + pad;
  for (const std::string& line : lines) {
    list->AddText(font, pixelHeight, {at.x + pad, y}, IM_COL32(240, 236, 220, 255), line.c_str());
    y += pixelHeight;
  }
  ImGui::Render();
  backend_->Draw(*ImGui::GetDrawData(), screenWidth_, screenHeight_);
  ImGui::SetCurrentContext(previous ? previous : context_);
}

}  // namespace engine
