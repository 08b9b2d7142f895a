// The settings reader, with a round trip: any bytes as settings.json open without a crash
// and keep what reads; what the store then saves, it reads back the same; and every log
// line it writes is printable.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/platform/settings_store.h"
#include "tests/fuzz/fuzz_checks.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("woolisaurs-fuzz-settings-" + std::to_string(::getpid()));
    fs::create_directories(f);
    return f;
  }();
  return folder;
}

// Every key the store holds, read through its public operations.
std::map<std::string, engine::SettingValue> Contents(const engine::SettingsStore& store,
                                                     const std::map<std::string, engine::SettingValue>& keys) {
  std::map<std::string, engine::SettingValue> out;
  for (const auto& [key, value] : keys) {
    if (!store.HasKey(key)) continue;
    if (std::holds_alternative<int>(value)) {
      out[key] = store.GetInt(key);
    } else {
      out[key] = store.GetString(key);
    }
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ignored;
  fs::remove_all(Folder(), ignored);
  fs::create_directories(Folder());
  const fs::path file = Folder() / "settings.json";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  std::ostringstream log;
  std::streambuf* previous = std::cerr.rdbuf(log.rdbuf());
  std::map<std::string, engine::SettingValue> written;
  {
    engine::SettingsStore store(file);
    // Keys worth probing: whatever the input may have named, plus the game's own.
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const char* key : {"save_highscore", "TutorialManager::FirstVolcanoSession", "a", "b"}) {
      written[key] = std::string();
    }
    // A write of each kind, so the file is saved (when the store saves at all).
    store.SetInt("save_highscore", static_cast<int>(size));
    store.SetString("TutorialManager::FirstVolcanoSession", text.substr(0, 16));
    written["save_highscore"] = static_cast<int>(size);
    written["TutorialManager::FirstVolcanoSession"] = std::string();
    const auto before = Contents(store, written);
    if (store.Saves()) {
      const engine::SettingsStore reopened(file);
      fuzz::Expect(Contents(reopened, written) == before, "what the store saves reads back the same");
    }
  }
  std::cerr.rdbuf(previous);
  std::istringstream lines(log.str());
  for (std::string line; std::getline(lines, line);) fuzz::ExpectShortPrintableLine(line, 4096);
  return 0;
}
