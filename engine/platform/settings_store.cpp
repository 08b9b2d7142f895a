#include "engine/platform/settings_store.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include <pwd.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/platform/file_io.h"
#include "engine/platform/platform_log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr int kFormatVersion = 1;
// More kept-aside copies than this means something is badly wrong; stop rather than loop.
constexpr int kMaxCorruptCopies = 1000;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. The JSON parser
// rejects the same inputs on load, so anything accepted here can be read back.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t extra = 0;
    uint32_t codePoint = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      codePoint = lead & 0x07u;
    } else {
      return false;
    }
    if (text.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0u) != 0x80u) return false;
      codePoint = (codePoint << 6) | (next & 0x3Fu);
    }
    const uint32_t smallest = extra == 1 ? 0x80u : extra == 2 ? 0x800u : 0x10000u;
    if (codePoint < smallest || codePoint > 0x10FFFFu ||
        (codePoint >= 0xD800u && codePoint <= 0xDFFFu)) {
      return false;
    }
    i += extra + 1;
  }
  return true;
}

std::optional<int> AsInt32(const Json& number) {
  if (number.is_number_unsigned()) {
    const auto value = number.get<uint64_t>();
    if (value > static_cast<uint64_t>(INT_MAX)) return std::nullopt;
    return static_cast<int>(value);
  }
  if (number.is_number_integer()) {
    const auto value = number.get<int64_t>();
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
  }
  return std::nullopt;
}

// Fills values from a parsed document; returns what is wrong with it, or nothing.
std::optional<std::string> ReadDocument(const Json& document,
                                        std::map<std::string, SettingValue, std::less<>>& values) {
  if (!document.is_object()) return "top level is not an object";
  const auto version = document.find("version");
  if (version == document.end() || AsInt32(*version) != kFormatVersion) {
    return "missing or unsupported version";
  }
  if (const auto ints = document.find("ints"); ints != document.end()) {
    if (!ints->is_object()) return "\"ints\" is not an object";
    for (const auto& [key, number] : ints->items()) {
      const std::optional<int> value = AsInt32(number);
      if (!value) return "\"ints\"." + key + " is not a 32-bit integer";
      values[key] = *value;
    }
  }
  if (const auto strings = document.find("strings"); strings != document.end()) {
    if (!strings->is_object()) return "\"strings\" is not an object";
    for (const auto& [key, text] : strings->items()) {
      if (!text.is_string()) return "\"strings\"." + key + " is not a string";
      if (!values.emplace(key, text.get<std::string>()).second) {
        return "key " + key + " is both an int and a string";
      }
    }
  }
  return std::nullopt;
}

std::optional<std::filesystem::path> PathFromEnvironment(const char* name, bool mustBeAbsolute) {
  const char* value = std::getenv(name);
  if (!value || !*value) return std::nullopt;
  std::filesystem::path path(value);
  // The XDG base directory rules say relative values are to be ignored.
  if (mustBeAbsolute && !path.is_absolute()) return std::nullopt;
  return path;
}

std::filesystem::path HomeDir() {
  if (auto home = PathFromEnvironment("HOME", false)) return *home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && *found->pw_dir) {
    return found->pw_dir;
  }
  return ".";
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file) : file(std::move(file)) { Load(); }

void SettingsStore::Load() {
  std::vector<uint8_t> bytes;
  if (std::error_code ec = ReadFileBytes(file, bytes)) {
    if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) return;
    // Cannot tell whether it holds good data, so it must not be replaced.
    detail::LogLine("cannot read settings file " + file.string() + ": " + ec.message() +
                    "; starting empty and not saving this session");
    canSave = false;
    return;
  }

  std::string problem;
  try {
    const Json document = Json::parse(bytes.begin(), bytes.end());
    if (std::optional<std::string> wrong = ReadDocument(document, values)) problem = *wrong;
  } catch (const Json::exception& error) {
    problem = error.what();
  }
  if (!problem.empty()) {
    values.clear();
    KeepAside(problem);
  }
}

void SettingsStore::KeepAside(const std::string& problem) {
  for (int n = 1; n <= kMaxCorruptCopies; ++n) {
    std::filesystem::path kept = file;
    kept += ".corrupt-" + std::to_string(n);
    const std::error_code ec = RenameNoReplace(file, kept);
    if (ec == std::errc::file_exists) continue;
    if (!ec) {
      SyncDirectory(file.parent_path());
      detail::LogLine("settings file " + file.string() + " is unreadable (" + problem +
                      "); kept it as " + kept.filename().string() + " and started empty");
      return;
    }
    detail::LogLine("settings file " + file.string() + " is unreadable (" + problem +
                    ") and could not be kept aside (" + ec.message() +
                    "); starting empty and not saving this session");
    canSave = false;
    return;
  }
  detail::LogLine("settings file " + file.string() + " is unreadable (" + problem +
                  ") and too many kept copies exist; starting empty and not saving this session");
  canSave = false;
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
  const auto found = values.find(key);
  if (found == values.end()) return defaultValue;
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
  const auto found = values.find(key);
  if (found == values.end()) return std::string(defaultValue);
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : std::string(defaultValue);
}

bool SettingsStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void SettingsStore::SetInt(std::string_view key, int value) { Set(key, value); }

void SettingsStore::SetString(std::string_view key, std::string_view value) {
  if (!IsValidUtf8(value)) {
    detail::LogLine("settings: refused value for key \"" + std::string(key) +
                    "\": not valid UTF-8");
    return;
  }
  Set(key, std::string(value));
}

void SettingsStore::Set(std::string_view key, SettingValue value) {
  if (!IsValidUtf8(key)) {
    detail::LogLine("settings: refused a key that is not valid UTF-8");
    return;
  }
  auto found = values.find(key);
  if (found == values.end()) {
    found = values.emplace(std::string(key), std::move(value)).first;
  } else {
    found->second = std::move(value);
  }
  Save();
  if (onWrite) onWrite(found->first, found->second);
}

void SettingsStore::DeleteKey(std::string_view key) {
  const auto found = values.find(key);
  if (found == values.end()) return;
  values.erase(found);
  Save();
}

void SettingsStore::Save() {
  if (!canSave) return;

  Json ints = Json::object();
  Json strings = Json::object();
  for (const auto& [key, value] : values) {
    if (const int* number = std::get_if<int>(&value)) {
      ints[key] = *number;
    } else {
      strings[key] = std::get<std::string>(value);
    }
  }
  const Json document = {{"version", kFormatVersion}, {"ints", ints}, {"strings", strings}};
  const std::string text = document.dump(2) + "\n";

  std::error_code ec;
  if (const std::filesystem::path folder = file.parent_path(); !folder.empty()) {
    std::filesystem::create_directories(folder, ec);
  }
  if (!ec) {
    ec = WriteFileAtomic(
        file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  }
  if (ec) {
    if (!saveFailureLogged) {
      detail::LogLine("cannot save settings to " + file.string() + ": " + ec.message() +
                      "; changes are kept for this session only");
      saveFailureLogged = true;
    }
    return;
  }
  saveFailureLogged = false;
}

std::filesystem::path DefaultDataDir() {
  if (auto dir = PathFromEnvironment("WOOLISAURS_DATA_DIR", false)) return *dir;
  if (auto dir = PathFromEnvironment("XDG_DATA_HOME", true)) return *dir / "woolisaurs";
  return HomeDir() / ".local" / "share" / "woolisaurs";
}

std::filesystem::path DefaultPicturesDir() {
  if (auto dir = PathFromEnvironment("WOOLISAURS_PICTURES_DIR", false)) return *dir;
  if (auto dir = PathFromEnvironment("XDG_PICTURES_DIR", true)) return *dir;
  return HomeDir() / "Pictures";
}

}  // namespace engine
