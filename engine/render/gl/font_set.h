#pragma once
// FontSet: the typeface of all text the front end draws (screen labels, world labels,
// the frame-time overlay): DejaVu Sans in regular, bold, italic and bold italic, baked
// by Dear ImGui into one atlas at a small and a large pixel size, with Latin-1 and the
// common punctuation, so Spanish text ("¿Jugamos?", "¡Muy bien!", "año") shows whole.
//
// The TTF files are found at run time in the standard font folders (the XDG data
// folders' "fonts", then ~/.fonts) or in folders the app names. Without them, one clear
// log line says so and ImGui's built-in font stands in (ASCII only).
//
// The CPU side (metrics, glyph lookup) needs no GL; UploadTexture needs a current
// context, and the texture is deleted with the set, so destroy it before the context.

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

struct ImFont;
struct ImFontAtlas;

namespace engine::gl {

enum class FontStyle { Regular, Bold, Italic, BoldItalic };

struct FontSetOptions {
  // Searched first, recursively; then the standard folders.
  std::vector<std::filesystem::path> extraFolders;
  // Pixel heights baked, ascending; text picks the smallest at least its own size.
  std::vector<float> pixelSizes{28.0f, 64.0f};
};

class FontSet {
 public:
  explicit FontSet(const FontSetOptions& options = {});
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  // The baked font to draw `style` at `pixelSize` with (scaled from its own FontSize):
  // the smallest baked size at least 90% of it, else the largest. Never null.
  const ImFont* Pick(FontStyle style, float pixelSize) const;
  // The largest size baked, in pixels: world text lays out at it.
  float largestPixelSize() const;
  // True when DejaVu Sans was found (false: the ASCII stand-in).
  bool hasDejaVu() const { return hasDejaVu_; }
  // The atlas, for an ImGui context that shares it.
  ImFontAtlas& atlas() { return *atlas_; }

  // Uploads the atlas as an RGBA texture (once; later calls return the same texture)
  // and stores it as the atlas's texture id. Needs a current GL context.
  unsigned UploadTexture();
  // The uploaded texture, or 0.
  unsigned texture() const { return texture_; }

  // Where fonts are looked for besides the app's folders: each XDG data folder's
  // "fonts" ($XDG_DATA_HOME, then $XDG_DATA_DIRS, with their usual defaults) and ~/.fonts.
  static std::vector<std::filesystem::path> StandardFontFolders();
  // The first file named `fileName` in `folders`, searched recursively, or nullopt.
  static std::optional<std::filesystem::path> FindFontFile(std::string_view fileName,
                                                           const std::vector<std::filesystem::path>& folders);

 private:
  struct Baked {
    float pixelSize;
    ImFont* fonts[4];  // by FontStyle
  };

  ImFontAtlas* atlas_;
  std::vector<Baked> baked_;
  bool hasDejaVu_ = false;
  unsigned texture_ = 0;
};

}  // namespace engine::gl
