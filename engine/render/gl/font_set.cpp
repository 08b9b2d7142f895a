/*
 * Finds the DejaVu Sans faces on disk, bakes them at a few pixel heights into one ImGui atlas, and
 * serves fonts and a GL texture from it. The constructor does all the CPU work (folder search,
 * loading, building the atlas), so Pick and the glyph metrics work before any GL call.
 * UploadTexture then fills texture_ once, and the destructor releases it together with the atlas.
 * A style's number indexes the file table, the found paths and each baked entry alike, so their
 * orders must agree.
 */
#include "engine/render/gl/font_set.h"
#include "engine/render/gl/gl_program.h"

#include "engine/render/gl/gl_api.h"
#include <imgui.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/log.h"

namespace engine::gl {

namespace {

// Latin-1 (Spanish ñ, á, ¿, ¡...), general punctuation (— “ ” …) and the euro sign.
// ImGui keeps a pointer to the ranges, so they live for the whole process.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2010, 0x2027, 0x2030, 0x203A, 0x20AC, 0x20AC, 0};

// In the order of FontStyle. Entry 0 must stay the regular face, because the constructor uses it
// for any style whose file is missing.
constexpr const char* kFontFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans-Oblique.ttf",
                                       "DejaVuSans-BoldOblique.ttf"};

// Empty items are dropped: "/a::/b:" gives /a and /b, and an empty list gives no folders.
std::vector<std::filesystem::path> SplitPathList(const char* list) {
  std::vector<std::filesystem::path> out;
  std::string_view rest(list);
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::string_view item = rest.substr(0, colon);
    if (!item.empty()) out.emplace_back(item);
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return out;
}

}  // namespace

// The order is a priority, since FindFontFile stops at the first match. A variable set to an empty
// string counts as unset.
std::vector<std::filesystem::path> FontSet::StandardFontFolders() {
  std::vector<std::filesystem::path> out;
  const char* home = std::getenv("HOME");
  if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome) {
    out.push_back(std::filesystem::path(dataHome) / "fonts");
  } else if (home && *home) {
    out.push_back(std::filesystem::path(home) / ".local" / "share" / "fonts");
  }
  const char* dataDirs = std::getenv("XDG_DATA_DIRS");
  // The XDG base-directory default when the variable is unset or empty.
  for (const auto& dir : SplitPathList(dataDirs && *dataDirs ? dataDirs : "/usr/local/share:/usr/share")) {
    out.push_back(dir / "fonts");
  }
  if (home && *home) out.push_back(std::filesystem::path(home) / ".fonts");
  return out;
}

std::optional<std::filesystem::path> FontSet::FindFontFile(std::string_view fileName,
                                                           const std::vector<std::filesystem::path>& folders) {
  namespace fs = std::filesystem;
  for (const fs::path& folder : folders) {
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) continue;
    if (fs::path direct = folder / fileName; fs::is_regular_file(direct, ec)) return direct;
    // The error_code overloads keep a file system error from throwing: it ends the walk of this
    // folder and the search goes on with the next.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path();
    }
  }
  return std::nullopt;
}

FontSet::FontSet(const FontSetOptions& options) : atlas_(new ImFontAtlas()) {
  std::vector<std::filesystem::path> folders = options.extraFolders;
  for (auto& f : StandardFontFolders()) folders.push_back(std::move(f));

  std::optional<std::filesystem::path> files[4];
  for (int s = 0; s < 4; ++s) files[s] = FindFontFile(kFontFiles[s], folders);
  hasDejaVu_ = files[0].has_value();

  if (!hasDejaVu_) {
    Log::Warn(std::string("Fonts: ") + kFontFiles[0] +
              " not found in the font folders; install fonts-dejavu-core. Text falls back to ImGui's "
              "built-in font, which has no accents");
    ImFont* fallback = atlas_->AddFontDefault();
    // One font fills all four styles, so Pick can index by any style here too.
    baked_.push_back(Baked{fallback->FontSize, {fallback, fallback, fallback, fallback}});
  } else {
    for (float size : options.pixelSizes) {
      Baked baked{size, {}};
      for (int s = 0; s < 4; ++s) {
        // A missing style stands in with the regular face.
        const std::filesystem::path& file = files[s] ? *files[s] : *files[0];
        ImFontConfig config;
        // Horizontal oversampling sharpens small text at sub-pixel positions; large
        // text does not need it, and it would double the atlas area.
        config.OversampleH = size < 40.0f ? 2 : 1;
        config.OversampleV = 1;
        config.PixelSnapH = false;
        baked.fonts[s] = atlas_->AddFontFromFileTTF(file.string().c_str(), size, &config, kGlyphRanges);
        // Style 0 is loaded first, so fonts[0] is already set when a later style needs it.
        if (!baked.fonts[s]) baked.fonts[s] = s > 0 ? baked.fonts[0] : atlas_->AddFontDefault();
      }
      baked_.push_back(baked);
    }
  }
  atlas_->Build();
}

FontSet::~FontSet() {
  if (texture_ != 0) {
    const GLuint texture = texture_;
    glDeleteTextures(1, &texture);
  }
  delete atlas_;
}

// The scan takes the first size that fits, so baked_ must ascend. With 28 and 64 baked, a request
// for 31 needs 27.9 and gets 28, 32 needs 28.8 and gets 64, and 80 needs 72, which nothing
// reaches, so it gets 64.
const ImFont* FontSet::Pick(FontStyle style, float pixelSize) const {
  const auto index = static_cast<std::size_t>(style);
  for (const Baked& b : baked_) {
    if (b.pixelSize >= pixelSize * 0.9f) return b.fonts[index];
  }
  return baked_.back().fonts[index];
}

float FontSet::largestPixelSize() const { return baked_.back().pixelSize; }

unsigned FontSet::UploadTexture() {
  if (texture_ != 0) return texture_;
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  // The pixels stay the atlas's own memory, so the texture has to be created from them before
  // ClearTexData below.
  atlas_->GetTexDataAsRGBA32(&pixels, &width, &height);
  const GLuint texture = CreateTexture(width, height, pixels);
  texture_ = texture;
  atlas_->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture)));
  // The CPU copy is no longer needed; glyph metrics stay.
  atlas_->ClearTexData();
  return texture_;
}

}  // namespace engine::gl
