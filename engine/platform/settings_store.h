#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A stored setting: a 32-bit integer or a UTF-8 string.
using SettingValue = std::variant<int, std::string>;

// Persisted key/value preferences (like a phone's preferences): each key holds either an int
// or a UTF-8 string, and setting a key replaces its value and its type. Every change
// rewrites the whole file atomically, so a crash leaves the previous or the new store,
// never a mix.
//
// What is on disk is never silently destroyed:
// - A damaged file (bad entries, cut off, trailing bytes, larger than kMaxFileBytes) is
//   kept aside as "<name>.corrupt-<N>", byte for byte; every entry that could still be read
//   is kept and saved again at once, and one log line names the entries that were dropped.
// - A file written by a newer format version is read as far as it is understood and left
//   as it is: the session does not save, since writing our format over it would lose what
//   the newer game added.
// - A file that cannot be read (not a regular file, no permission) is left alone and the
//   session does not save.
// - One store owns a folder at a time: it holds an advisory lock (".<name>.lock", beside
//   the file) for its whole life. A second store on the same file, in this process or
//   another, reads it and never writes (one log line says so); so does a store that cannot
//   take the lock at all (a folder or a link in its place, another user's file).
// A store that does not save still keeps its changes in memory and reports them to
// onWrite. A symlinked file is read and replaced through the link only when the link names
// a regular file; the lock, staged saves and kept copies stay in the file's own folder, and
// a damaged linked file is copied aside there and the link replaced by a plain file.
// Not thread-safe.
class SettingsStore {
 public:
  // A file larger than this (bytes) is treated as damaged without being read; the game's
  // own files are a few hundred bytes, and a save that would exceed it is refused.
  static constexpr std::size_t kMaxFileBytes = 1 << 20;

  // Loads file (a missing file is an empty store) and takes the folder's lock, creating the
  // folder if needed. Never throws for anything found on disk.
  explicit SettingsStore(std::filesystem::path file);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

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

  // The file this store was given.
  const std::filesystem::path& File() const { return file; }
  // False when this session's changes stay in memory only (see the class comment).
  bool Saves() const { return canSave; }

  // Called after every accepted Set with the new value, even if it was not saved to disk
  // (the value is live in memory for this session); not called for DeleteKey.
  std::function<void(const std::string& key, const SettingValue& value)> onWrite;

 private:
  void Lock();
  // Sets target; false (not saving, one line said so) when file is a link that must not be
  // followed, and there is nothing to load.
  bool Resolve();
  void Load();
  void KeepAside(const std::string& problem, const std::vector<uint8_t>* bytes, const std::string& salvage);
  void Set(std::string_view key, SettingValue value);
  bool Save();

  std::filesystem::path file;
  // What is read and replaced: file, or the regular file it links to. The lock, staged
  // saves and kept copies are always beside file, in the data folder.
  std::filesystem::path target;
  std::map<std::string, SettingValue, std::less<>> values;
  // The open lock file while this store owns the folder; -1 when it does not (another store
  // holds it, or locking is impossible there and saving goes ahead unguarded).
  int lockFd = -1;
  // Cleared when the file on disk must not be replaced: another store owns it, it is
  // unreadable or newer, or damaged and could not be kept aside.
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
