#include "engine/platform/settings_store.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/platform/file_io.h"
#include "engine/platform/outside_text.h"
#include "engine/platform/platform_log.h"
#include "engine/platform/staged_file.h"

// Index of this file
// [SECTION] Text: UTF-8 checks and printable log text
// [SECTION] Reading: what can be saved from a file, entry by entry
// [SECTION] SettingsStore: lock, load, keep aside, save
// [SECTION] Default folders

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr int kFormatVersion = 1;
// More kept-aside copies than this means something is badly wrong; stop rather than loop.
constexpr int kMaxCorruptCopies = 1000;
// A damaged file may hold thousands of bad entries; the log line names this many.
constexpr std::size_t kMaxNamedEntries = 20;
// Symlink hops followed before giving up (the kernel's own limit is 40).
constexpr int kMaxLinkHops = 40;

// [SECTION] Text: UTF-8 checks and printable log text

// Log lines show keys, values and paths printably (outside_text.h): nothing read from a
// file may drive the terminal.
std::string Printable(std::string_view text) { return PrintableText(text); }

// Keys and values in quotes, cut to a preview: a key the game writes (the longest is 43
// characters) is shown whole, a megabyte of one in a damaged file is not.
constexpr int kShownKeyCharacters = 64;
std::string Quoted(std::string_view text) { return QuotedPreview(text, kShownKeyCharacters); }

// Paths are shown whole (the system bounds them), printably.
std::string QuotedPath(const std::filesystem::path& path) {
  std::string out = "\"";
  out += Printable(path.native());
  out += '"';
  return out;
}

// [SECTION] Reading: what can be saved from a file, entry by entry

// What a settings file holds, as far as it could be read.
struct Reading {
  std::map<std::string, SettingValue, std::less<>> values;
  // Entries that were there but could not be taken, with why, as log text.
  std::vector<std::string> dropped;
  // What is wrong with the file as a whole, as log text; empty for a sound file.
  std::vector<std::string> problems;
  // The document parsed to its end with nothing after it, and is an object.
  bool complete = false;
  bool isObject = false;
  bool versionSeen = false;
  std::optional<int64_t> version;  // when "version" is an integer
  // Top-level fields other than version, ints and strings, as log text: a newer game's
  // additions, or damage; our writer would drop them, so a file of our version with any is
  // kept aside before it is rewritten.
  std::vector<std::string> unknownFields;
};

// Walks the document as it is parsed, so that everything before a break (a file cut off,
// a stray byte) is kept, and one bad entry costs only itself. An entry is taken only once
// the parser has seen what follows it (',' or '}'): a number cut off mid-write ("12" of
// "12345") must not pass for a value.
class Reader final : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return OnValue({}); }
  bool boolean(bool) override { return OnValue({}); }
  bool number_integer(number_integer_t value) override { return OnValue({.integer = value}); }
  bool number_unsigned(number_unsigned_t value) override {
    if (value > static_cast<uint64_t>(INT64_MAX)) return OnValue({});
    return OnValue({.integer = static_cast<int64_t>(value)});
  }
  bool number_float(number_float_t, const string_t&) override { return OnValue({}); }
  bool string(string_t& value) override { return OnValue({.integer = std::nullopt, .text = &value}); }
  bool binary(binary_t&) override { return OnValue({}); }
  bool start_object(std::size_t) override { return Open(true); }
  bool start_array(std::size_t) override { return Open(false); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& name) override {
    if (depth == 1) {
      field = name;
      if (name != "version" && name != "ints" && name != "strings" &&
          reading.unknownFields.size() <= kMaxNamedEntries) {
        reading.unknownFields.push_back(Quoted(name));
      }
    } else if (depth == 2 && section != Section::None) {
      Commit();
      pendingKey = name;
      pendingValue.reset();
    }
    return true;
  }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
    if (pendingKey) Drop(*pendingKey, "the file is damaged there");
    pendingKey.reset();
    std::string message = error.what();
    // "[json.exception.parse_error.101] parse error at line 1, column 9: ..." reads better
    // without the library's tag.
    if (const size_t tagEnd = message.find("] "); message.starts_with("[json.") && tagEnd != std::string::npos) {
      message.erase(0, tagEnd + 2);
    }
    reading.problems.push_back(Printable(message));
    broken = true;
    return false;
  }

  // Call once parsing has ended, successfully or not.
  Reading Finish() && {
    reading.complete = !broken && reading.isObject;
    for (auto& [name, number] : ints) {
      if (strings.erase(name) != 0) {
        Drop(name, "both an int and a string");
        continue;
      }
      reading.values.emplace(name, number);
    }
    for (auto& [name, text] : strings) {
      if (!reading.values.count(name)) reading.values.emplace(name, std::move(text));
    }
    for (const auto& [name, why] : dropped) reading.dropped.push_back(Quoted(name) + " (" + why + ")");
    if (!reading.isObject && !broken) reading.problems.push_back("the top level is not an object");
    return std::move(reading);
  }

 private:
  enum class Section { None, Ints, Strings };
  struct Value {
    std::optional<int64_t> integer;
    const std::string* text = nullptr;
  };

  bool OnValue(const Value& value) {
    if (depth == 1) {
      NotASection();
      if (field == "version") {
        reading.versionSeen = true;
        reading.version = value.integer;
      }
    } else if (depth == 2 && section != Section::None && pendingKey) {
      Take(value);
    }
    return true;
  }

  bool Open(bool object) {
    if (depth == 0) {
      reading.isObject = object;
    } else if (depth == 1) {
      if (object && (field == "ints" || field == "strings")) {
        section = field == "ints" ? Section::Ints : Section::Strings;
      } else {
        NotASection();
      }
      if (field == "version") reading.versionSeen = true;
    } else if (depth == 2 && section != Section::None && pendingKey) {
      Take({});
    }
    ++depth;
    return true;
  }

  bool Close() {
    --depth;
    if (depth == 1 && section != Section::None) {
      Commit();
      section = Section::None;
    }
    return true;
  }

  // A top-level value other than a section object: fine unless it should have been one.
  void NotASection() {
    if (field == "ints" || field == "strings") reading.problems.push_back(Quoted(field) + " is not an object");
  }

  void Take(const Value& value) {
    pendingValue.reset();
    if (section == Section::Ints) {
      if (value.integer && *value.integer >= INT_MIN && *value.integer <= INT_MAX) {
        pendingValue = static_cast<int>(*value.integer);
      } else {
        pendingReason = "not a 32-bit integer";
      }
    } else if (value.text) {
      pendingValue = *value.text;
    } else {
      pendingReason = "not a string";
    }
  }

  // The last entry of a name decides, as in a parsed object.
  void Commit() {
    if (!pendingKey) return;
    const std::string name = std::move(*pendingKey);
    pendingKey.reset();
    auto& kept = section == Section::Ints ? ints : strings;
    if (!pendingValue) {
      kept.erase(name);
      dropped[name] = pendingReason;
      return;
    }
    dropped.erase(name);
    kept[name] = std::move(*pendingValue);
  }

  void Drop(const std::string& name, const std::string& why) { dropped[name] = why; }

  Reading reading;
  int depth = 0;  // containers open around the parser's position
  bool broken = false;
  std::string field;  // the current top-level field
  Section section = Section::None;
  std::optional<std::string> pendingKey;
  std::optional<SettingValue> pendingValue;
  std::string pendingReason;
  std::map<std::string, SettingValue, std::less<>> ints, strings;
  std::map<std::string, std::string> dropped;
};

Reading Read(std::span<const uint8_t> bytes) {
  // The parser takes a NUL byte for the end of its input, so "{...}\0garbage" would read as
  // a sound file and the next save would drop the garbage unseen. The file is its bytes:
  // what stands before the NUL is read, and the NUL itself is damage.
  const auto nul = std::find(bytes.begin(), bytes.end(), uint8_t{0});
  Reader reader;
  Json::sax_parse(bytes.begin(), nul, &reader);
  Reading reading = std::move(reader).Finish();
  if (nul != bytes.end()) {
    reading.complete = false;
    reading.problems.push_back("a NUL byte at byte " + std::to_string(nul - bytes.begin()));
  }
  if (!reading.isObject) {
    // Nothing else to say about a file that is not even an object.
  } else if (!reading.versionSeen) {
    reading.problems.push_back("no version");
  } else if (!reading.version) {
    reading.problems.push_back("the version is not an integer");
  } else if (*reading.version < 1) {
    reading.problems.push_back("unknown version " + std::to_string(*reading.version));
  } else if (*reading.version <= kFormatVersion && !reading.unknownFields.empty()) {
    std::string fields = "unknown field";
    if (reading.unknownFields.size() > 1) fields += 's';
    for (std::size_t i = 0; i < reading.unknownFields.size() && i < kMaxNamedEntries; ++i) {
      fields += (i == 0 ? " " : ", ") + reading.unknownFields[i];
    }
    if (reading.unknownFields.size() > kMaxNamedEntries) fields += " and more";
    reading.problems.push_back(fields);
  }
  return reading;
}

// "kept 2 entries; dropped "a" (why), "b" (why)" for a log line.
std::string DescribeSalvage(const Reading& reading) {
  std::string text = reading.values.empty() ? "no entry could be read"
                                            : "kept " + std::to_string(reading.values.size()) +
                                                  (reading.values.size() == 1 ? " entry" : " entries");
  if (reading.dropped.empty()) return text;
  text += "; dropped ";
  for (size_t i = 0; i < reading.dropped.size() && i < kMaxNamedEntries; ++i) {
    if (i > 0) text += ", ";
    text += reading.dropped[i];
  }
  if (reading.dropped.size() > kMaxNamedEntries) {
    text += " and " + std::to_string(reading.dropped.size() - kMaxNamedEntries) + " more";
  }
  return text;
}

std::string Join(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  return text;
}

// path with every symlink of its last component followed, so that a linked settings file is
// replaced where it really lives instead of the link being replaced by a plain file.
std::filesystem::path FollowLinks(std::filesystem::path path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    std::error_code ec;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, ec)) || ec) return path;
    const std::filesystem::path next = std::filesystem::read_symlink(path, ec);
    if (ec) return path;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path;  // a loop: reading it fails with ELOOP, and the store does not save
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
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      *found->pw_dir) {
    return found->pw_dir;
  }
  return ".";
}

}  // namespace

// [SECTION] SettingsStore: lock, load, keep aside, save

SettingsStore::SettingsStore(std::filesystem::path file) : file(std::move(file)) {
  target = this->file;
  Lock();
  if (Resolve()) Load();
}

SettingsStore::~SettingsStore() {
  // Closing the lock file's only descriptor releases the lock; the file itself stays, since
  // removing it would race with a game that is just opening it.
  if (lockFd >= 0) ::close(lockFd);
}

void SettingsStore::Lock() {
  // The lock, the staged saves and the kept copies all live in the data folder itself, named
  // after file, whatever file links to: a link must not make the store create or replace
  // anything outside the folder it was given.
  const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  const std::filesystem::path lockFile = folder / ("." + file.filename().string() + ".lock");
  // flock, not fcntl: its lock belongs to the open file description, so two stores in one
  // process exclude each other too, and closing some other descriptor of the file cannot
  // drop it. O_NONBLOCK: whatever sits under that name, opening it never waits. O_NOFOLLOW:
  // a link in its place is refused, not followed to where it points.
  const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW, 0666);
  int err = fd < 0 ? errno : 0;
  struct stat info {};
  if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) err = EINVAL;
  if (fd >= 0 && err == 0) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      lockFd = fd;
      // Nobody else can be staging a save for this file now: every temp file is a leftover.
      StagedFile::RemoveLeftovers(file);
      return;
    }
    err = errno;
    if (err == EWOULDBLOCK) {
      ::close(fd);
      canSave = false;
      detail::LogLine("settings folder " + QuotedPath(folder) + " is in use by another running game; reading " +
                      QuotedPath(file.filename()) + " but not saving this session");
      return;
    }
    if (err == ENOLCK || err == EOPNOTSUPP || err == ENOSYS) {
      // A filesystem without locks: saving as before is better than never saving.
      ::close(fd);
      detail::LogLine("cannot lock " + QuotedPath(lockFile) + " (" + std::strerror(err) +
                      "); saving without protection against a second game on the same folder");
      return;
    }
  }
  if (fd >= 0) ::close(fd);
  // Without the lock another game could save over this one's saves unseen (a folder or a
  // link in the lock's place, a lock file of another user, a read-only folder): play on
  // without saving, as when another game holds it.
  canSave = false;
  const std::string why = err == EINVAL  ? "it is not a regular file"
                          : err == ELOOP ? "it is a symbolic link"
                                         : std::strerror(err);
  detail::LogLine("cannot lock the settings folder: " + QuotedPath(lockFile) + ": " + why + "; reading " +
                  QuotedPath(file.filename()) + " but not saving this session");
}

bool SettingsStore::Resolve() {
  struct stat info {};
  if (::lstat(file.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
  // A link is followed, for reading and for replacing, only to a regular file: one to
  // nothing would make the store create the link's target (and its folders) wherever it
  // points, one to a device or a folder would have it write there.
  std::string problem;
  struct stat named {};
  if (::stat(file.c_str(), &named) != 0) {
    problem = errno == ENOENT ? "a symbolic link to nothing"
                              : std::string("a symbolic link that cannot be followed (") + std::strerror(errno) + ")";
  } else if (!S_ISREG(named.st_mode)) {
    problem = "a symbolic link to something that is not a regular file";
  } else {
    target = FollowLinks(file);
    return true;
  }
  detail::LogLine("settings file " + QuotedPath(file) + " is " + problem +
                  "; starting empty and not saving this session");
  canSave = false;
  return false;
}

void SettingsStore::Load() {
  std::vector<uint8_t> bytes;
  std::error_code ec;
  Reading reading;
  try {
    ec = ReadFileBytes(target, bytes, kMaxFileBytes);
    if (!ec) reading = Read(bytes);
  } catch (const std::bad_alloc&) {
    ec = std::make_error_code(std::errc::not_enough_memory);
  }
  if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory) return;
  if (ec == std::errc::file_too_large) {
    KeepAside(DescribeReadError(ec, kMaxFileBytes), nullptr, "no entry was read");
    return;
  }
  if (ec) {
    // Cannot tell whether it holds good data, so it must not be replaced.
    detail::LogLine("cannot read settings file " + QuotedPath(target) + ": " + DescribeReadError(ec, kMaxFileBytes) +
                    "; starting empty and not saving this session");
    canSave = false;
    return;
  }

  const std::string salvage = DescribeSalvage(reading);
  values = std::move(reading.values);
  if (reading.complete && reading.version && *reading.version > kFormatVersion) {
    // Written by a newer game: its ints and strings read the same, but writing our format
    // over it would drop whatever that version added. It stays as it is.
    std::string line = "settings file " + QuotedPath(target) + " is of a newer format (version " +
                       std::to_string(*reading.version) + "); " + salvage + "; not saving this session";
    if (!reading.problems.empty()) line += " (also not understood: " + Join(reading.problems) + ")";
    detail::LogLine(line);
    canSave = false;
    return;
  }
  if (reading.problems.empty() && reading.dropped.empty()) return;
  KeepAside(Join(reading.problems.empty() ? std::vector<std::string>{"bad entries"} : reading.problems), &bytes,
            salvage);
}

void SettingsStore::KeepAside(const std::string& problem, const std::vector<uint8_t>* bytes,
                              const std::string& salvage) {
  const std::string damaged = "settings file " + QuotedPath(target) + " is damaged (" + problem + ")";
  if (!canSave) {
    detail::LogLine(damaged + "; " + salvage + "; left as it is while another game uses the folder");
    return;
  }
  // The copy goes into the data folder. With entries to keep (or with file a link, whose
  // target is never moved or written over once damaged), the damaged bytes are copied aside
  // and file is then replaced by the kept entries, so a crash in between leaves the damaged
  // file in place (read again next time) rather than no file. Otherwise it is simply moved.
  const bool linked = target != file;
  std::optional<StagedFile> copy;
  std::error_code ec;
  if (bytes && (!values.empty() || linked)) {
    copy = StagedFile::Create(file, *bytes, ec);
  }
  for (int n = 1; n <= kMaxCorruptCopies && !ec; ++n) {
    std::filesystem::path kept = file;
    kept += ".corrupt-" + std::to_string(n);
    ec = copy ? copy->CommitIfAbsent(kept) : RenameNoReplace(file, kept);
    if (ec == std::errc::file_exists) {
      ec.clear();
      continue;
    }
    if (ec) break;
    if (!copy) SyncDirectory(file.parent_path());
    detail::LogLine(damaged + (copy ? "; a copy is in " : "; moved it to ") + QuotedPath(kept.filename()) + "; " +
                    salvage);
    // From now on the store writes a plain file of its own in the data folder: the link (if
    // any) is replaced, what it pointed at stays as it was.
    target = file;
    if (!values.empty() || (copy && linked)) Save();
    return;
  }
  const std::string why = ec ? ec.message() : "too many kept copies exist";
  detail::LogLine(damaged + "; " + salvage + "; could not keep it aside (" + why + "); not saving this session");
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
    detail::LogLine("settings: refused value for key " + Quoted(key) + ": not valid UTF-8");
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

bool SettingsStore::Save() {
  if (!canSave) return false;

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
  // A file the next start would refuse to read must not replace one it can read.
  if (text.size() > kMaxFileBytes) ec = std::make_error_code(std::errc::file_too_large);
  // Only the data folder is ever created (it may have been removed while the game ran);
  // a link's target folder never is.
  if (const std::filesystem::path folder = file.parent_path(); !ec && !folder.empty()) {
    std::filesystem::create_directories(folder, ec);
  }
  if (!ec) {
    // Staged in the data folder, then moved over target (file, or the regular file it links
    // to): readers only ever see a complete file under either name.
    std::optional<StagedFile> staged =
        StagedFile::Create(file, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), ec);
    if (staged) ec = staged->CommitReplacing(target);
  }
  if (ec) {
    if (!saveFailureLogged) {
      detail::LogLine("cannot save settings to " + QuotedPath(target) + ": " + DescribeReadError(ec, kMaxFileBytes) +
                      "; changes are kept for this session only");
      saveFailureLogged = true;
    }
    return false;
  }
  saveFailureLogged = false;
  return true;
}

// [SECTION] Default folders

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
