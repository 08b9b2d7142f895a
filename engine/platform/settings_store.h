#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A stored setting: a 32-bit integer or a UTF-8 string.
using SettingValue = std::variant<int, std::string>;

// Persisted key/value preferences (like a phone's preferences): each key holds either an int
// or a UTF-8 string, and setting a key replaces its value and its type. Every change
// rewrites the whole file atomically, so a crash leaves the previous or the new store,
// never a mix. A file that cannot be understood is renamed to "<name>.corrupt-<N>" and
// the store starts empty, so nothing the player had is silently destroyed.
// Not thread-safe; one instance per file.
class SettingsStore {
 public:
  // Loads file (a missing file is an empty store); its folder is created on first write.
  explicit SettingsStore(std::filesystem::path file);

  // The int under key, or defaultValue if the key is absent or holds a string.
  int GetInt(std::string_view key, int defaultValue = 0) const;
  // Stores an int under key and saves.
  void SetInt(std::string_view key, int value);

  // The string under key, or defaultValue if the key is absent or holds an int.
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  // Stores a string under key and saves; key and value must be valid UTF-8, else the call
  // is refused with a logged line.
  void SetString(std::string_view key, std::string_view value);

  // True if key holds a value of either type.
  bool HasKey(std::string_view key) const;
  // Removes key (if present) and saves.
  void DeleteKey(std::string_view key);

  // The file this store reads and writes.
  const std::filesystem::path& File() const { return file; }

  // Called after every accepted Set with the new value, even if saving to disk failed (the
  // value is live in memory for this session); not called for DeleteKey.
  std::function<void(const std::string& key, const SettingValue& value)> onWrite;

 private:
  void Load();
  void KeepAside(const std::string& problem);
  void Set(std::string_view key, SettingValue value);
  void Save();

  std::filesystem::path file;
  std::map<std::string, SettingValue, std::less<>> values;
  // Cleared when the file on disk must not be replaced (unreadable, or corrupt and could not
  // be moved aside): the session continues in memory only.
  bool canSave = true;
  // Set after a failed save so a dead disk logs one line, not one per Set; a later
  // successful save re-arms it.
  bool saveFailureLogged = false;
};

// The game's data folder: $WOOLISAURS_DATA_DIR, else $XDG_DATA_HOME/woolisaurs, else
// $HOME/.local/share/woolisaurs. Empty or (for XDG) relative variables count as unset.
std::filesystem::path DefaultDataDir();

// The folder pictures are saved under: $WOOLISAURS_PICTURES_DIR, else $XDG_PICTURES_DIR,
// else $HOME/Pictures. Empty or (for XDG) relative variables count as unset.
std::filesystem::path DefaultPicturesDir();

}  // namespace engine
