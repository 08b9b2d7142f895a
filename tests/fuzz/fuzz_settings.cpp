// The settings reader, with a round trip: any bytes as settings.json open without a crash;
// what the store then saves (every key it kept, in its own format) a new store reads back
// the same, key for key, and saves again byte for byte; every log line is printable.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include <unistd.h>

#include "engine/platform/settings_store.h"
#include "tests/fuzz/fuzz_checks.h"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("woolisaurs-fuzz-settings-" + std::to_string(::getpid()));
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(Folder(), ignored);
    });
    return f;
  }();
  return folder;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
  {
    engine::SettingsStore store(file);
    // One write of each kind makes the store save everything it kept.
    store.SetInt("save_highscore", static_cast<int>(size));
    store.SetString("TutorialManager::FirstVolcanoSession", size % 2 ? "true" : "false");
    if (store.Saves()) {
      const std::string saved = ReadAll(file);
      const nlohmann::json document = nlohmann::json::parse(saved);
      {
        engine::SettingsStore reopened(file);
        for (const auto& [key, value] : document["ints"].items()) {
          fuzz::Expect(reopened.GetInt(key, ~value.get<int>()) == value.get<int>(), "a saved int reads back the same");
        }
        for (const auto& [key, value] : document["strings"].items()) {
          fuzz::Expect(reopened.HasKey(key) && reopened.GetString(key) == value.get<std::string>(),
                       "a saved string reads back the same");
        }
        reopened.SetInt("save_highscore", static_cast<int>(size));
      }
      fuzz::Expect(ReadAll(file) == saved, "saving what was read back gives the same bytes");
    }
  }
  std::cerr.rdbuf(previous);
  std::istringstream lines(log.str());
  for (std::string line; std::getline(lines, line);) fuzz::ExpectShortPrintableLine(line, 8192);
  return 0;
}
