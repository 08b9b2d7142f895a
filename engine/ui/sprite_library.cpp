#include "engine/ui/sprite_library.h"

#include <map>

#include "engine/core/log.h"

namespace engine {
namespace {

std::map<std::string, SpritePixels, std::less<>>& Sprites() {
  static std::map<std::string, SpritePixels, std::less<>> sprites;
  return sprites;
}

std::uint64_t& Revision() {
  static std::uint64_t revision = 0;
  return revision;
}

}  // namespace

bool SpriteLibrary::Register(std::string name, SpritePixels pixels) {
  const std::size_t expected =
      static_cast<std::size_t>(pixels.width) * static_cast<std::size_t>(pixels.height) * std::size_t{4};
  if (name.empty() || pixels.width <= 0 || pixels.height <= 0 || pixels.rgba.size() != expected) {
    Log::Warn("SpriteLibrary::Register('" + name + "') ignored: give a name and width * height * 4 RGBA bytes");
    return false;
  }
  Sprites()[std::move(name)] = std::move(pixels);
  ++Revision();
  return true;
}

const SpritePixels* SpriteLibrary::Find(std::string_view name) {
  const auto& sprites = Sprites();
  const auto it = sprites.find(name);
  return it == sprites.end() ? nullptr : &it->second;
}

void SpriteLibrary::Clear() {
  Sprites().clear();
  ++Revision();
}

std::uint64_t SpriteLibrary::revision() { return Revision(); }

}  // namespace engine
