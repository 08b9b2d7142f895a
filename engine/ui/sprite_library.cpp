/*
 * Keeps a process-wide map from name to picture, where an entry holds either checked pixels or a
 * function that makes them. Registering stores the entry and raises the revision counter; the
 * first lookup runs a pending function, checks its result and keeps the pixels for later lookups.
 */
#include "engine/ui/sprite_library.h"

#include <map>
#include <utility>

#include "engine/core/log.h"

namespace engine {
namespace {

// A sprite, or how to draw it until it is first looked up.
struct Entry {
  SpritePixels pixels;
  std::function<SpritePixels()> draw;
};

// The transparent comparator lets Find search by string_view without building a string.
std::map<std::string, Entry, std::less<>>& Sprites() {
  static std::map<std::string, Entry, std::less<>> sprites;
  return sprites;
}

// Widening before multiplying avoids int overflow, and the sign tests reject negative sizes; a 2x3
// picture needs exactly 24 bytes.
bool Fits(const SpritePixels& pixels) {
  const std::size_t expected =
      static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * std::size_t{4};
  return pixels.width > 0 && pixels.height > 0 && pixels.rgba.size() == expected;
}

std::uint64_t& Revision() {
  static std::uint64_t revision = 0;
  return revision;
}

}  // namespace

bool SpriteLibrary::Register(std::string name, SpritePixels pixels) {
  if (name.empty() || !Fits(pixels)) {
    Log::Warn("SpriteLibrary::Register('" + name + "') ignored: give a name and width * height * 4 RGBA bytes");
    return false;
  }
  Sprites()[std::move(name)] = Entry{std::move(pixels), nullptr};
  ++Revision();
  return true;
}

void SpriteLibrary::RegisterDrawn(std::string name, std::function<SpritePixels()> draw) {
  if (name.empty() || !draw) {
    Log::Warn("SpriteLibrary::RegisterDrawn('" + name + "') ignored: give a name and a drawing");
    return;
  }
  Sprites()[std::move(name)] = Entry{{}, std::move(draw)};
  ++Revision();
}

const SpritePixels* SpriteLibrary::Find(std::string_view name) {
  auto& sprites = Sprites();
  const auto it = sprites.find(name);
  if (it == sprites.end()) return nullptr;
  Entry& entry = it->second;
  if (entry.draw) {
    // Emptying draw before the call makes the drawing run once per registration.
    entry.pixels = std::exchange(entry.draw, nullptr)();
    if (!Fits(entry.pixels)) {
      // Warn before erasing, since the message reads the key through the iterator.
      Log::Warn("SpriteLibrary: the drawing of '" + it->first +
                "' is not width * height * 4 RGBA bytes; it stays missing");
      sprites.erase(it);
      return nullptr;
    }
  }
  return &entry.pixels;
}

void SpriteLibrary::Clear() {
  Sprites().clear();
  ++Revision();
}

std::uint64_t SpriteLibrary::revision() { return Revision(); }

}  // namespace engine
