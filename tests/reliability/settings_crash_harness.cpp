// Saves survive crashes: a child process writes the Falling Rocks record, the tutorial flags
// and other keys in a loop through the real settings store, and is killed with SIGKILL at
// random moments. After each kill the store is opened again, as the next start of the game
// would: every key must hold the value of the last write the child finished or of the one
// it was making (the whole file is one snapshot), never garbage, never missing, with no
// damage reported and no staged file left once the store has started.
//
//   settings_crash_harness [--kills N] [--seed S]     (N: $WOOL_CRASH_KILLS, else 100)
//
// Prints the kills, the bad reads and the staged leftovers the restarts removed; exits 1
// on any bad read.

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "engine/platform/settings_store.h"

namespace {

namespace fs = std::filesystem;

// The keys the child cycles through: one write of one key per step, in this order.
const char* const kKeys[] = {
    "save_highscore",
    "TutorialManager::FirstVolcanoSession",
    "TutorialManager::FirstVelocyrunSession",
    "TutorialManager::FirstAncientPainterSession",
    "player",
    "coins",
};
constexpr int kKeyCount = sizeof kKeys / sizeof kKeys[0];

// What step n (from 1) writes: key n % kKeyCount, with a value that names the step, so a
// value from any other step (or a mix) is seen.
int KeyOf(long long step) { return static_cast<int>(step % kKeyCount); }
engine::SettingValue ValueOf(long long step) {
  switch (KeyOf(step)) {
    case 0:
    case 5:
      return static_cast<int>(step);
    case 1:
    case 2:
    case 3:
      // The flags hold "true" or "false", as the game writes them; which one follows the step.
      return std::string((step / kKeyCount) % 2 ? "true" : "false");
    default:
      return "Begoña #" + std::to_string(step);
  }
}

// The store's contents after steps 1..last: each key holds the value of the last step that
// wrote it, or is absent if none did.
std::vector<std::optional<engine::SettingValue>> SnapshotAfter(long long last) {
  std::vector<std::optional<engine::SettingValue>> keys(kKeyCount);
  for (long long step = std::max(1LL, last - kKeyCount + 1); step <= last; ++step) keys[KeyOf(step)] = ValueOf(step);
  return keys;
}

std::optional<engine::SettingValue> Read(const engine::SettingsStore& store, const char* key) {
  if (!store.HasKey(key)) return std::nullopt;
  const std::string text = store.GetString(key, "\x01");
  if (text != "\x01") return text;
  return store.GetInt(key);
}

bool Holds(const engine::SettingsStore& store, long long last) {
  const auto expected = SnapshotAfter(last);
  for (int k = 0; k < kKeyCount; ++k) {
    if (Read(store, kKeys[k]) != expected[k]) return false;
  }
  return true;
}

std::string Describe(const engine::SettingsStore& store) {
  std::string text;
  for (const char* key : kKeys) {
    const auto value = Read(store, key);
    text += std::string(" ") + key + "=";
    if (!value) {
      text += "(missing)";
    } else if (const int* n = std::get_if<int>(&*value)) {
      text += std::to_string(*n);
    } else {
      text += "\"" + std::get<std::string>(*value) + "\"";
    }
  }
  return text;
}

// The child: writes steps from `first` on for ever, reporting each finished step on `report`.
[[noreturn]] void Writer(const fs::path& file, long long first, int report) {
  engine::SettingsStore store(file);
  for (long long step = first;; ++step) {
    const engine::SettingValue value = ValueOf(step);
    if (const int* n = std::get_if<int>(&value)) {
      store.SetInt(kKeys[KeyOf(step)], *n);
    } else {
      store.SetString(kKeys[KeyOf(step)], std::get<std::string>(value));
    }
    if (::write(report, &step, sizeof step) != static_cast<ssize_t>(sizeof step)) _exit(3);
  }
}

std::vector<std::string> StagedLeftovers(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(".settings.json.tmp-")) names.push_back(name);
  }
  return names;
}

std::vector<std::string> Unexpected(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name != "settings.json" && name != ".settings.json.lock") names.push_back(name);
  }
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  int kills = 100;
  if (const char* env = std::getenv("WOOL_CRASH_KILLS"); env && *env) kills = std::atoi(env);
  unsigned seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--kills") {
      kills = std::atoi(argv[i + 1]);
    } else if (option == "--seed") {
      seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    } else {
      std::fprintf(stderr, "usage: settings_crash_harness [--kills N] [--seed S]\n");
      return 2;
    }
  }
  if (kills <= 0) {
    std::fprintf(stderr, "settings_crash_harness: the number of kills must be > 0\n");
    return 2;
  }

  std::random_device entropy;
  const fs::path folder =
      fs::temp_directory_path() / ("woolisaurs-crash-" + std::to_string(::getpid()) + "-" + std::to_string(entropy()));
  fs::create_directories(folder);
  const fs::path file = folder / "settings.json";
  std::mt19937 random(seed);
  // Most kills land among the writes; some during the child's start, before its first.
  std::uniform_int_distribution<int> delayMicroseconds(0, 20000);

  long long done = 0;  // the last step the store holds
  int badReads = 0;
  int leftoversRemoved = 0;
  long long writesSeen = 0;
  for (int kill = 1; kill <= kills; ++kill) {
    int pipeEnds[2];
    if (::pipe2(pipeEnds, O_CLOEXEC) != 0) {
      std::perror("pipe");
      return 2;
    }
    const pid_t child = ::fork();
    if (child < 0) {
      std::perror("fork");
      return 2;
    }
    if (child == 0) {
      ::close(pipeEnds[0]);
      Writer(file, done + 1, pipeEnds[1]);
    }
    ::close(pipeEnds[1]);
    const int delay = delayMicroseconds(random);
    const timespec pause{delay / 1000000, static_cast<long>(delay % 1000000) * 1000};
    ::nanosleep(&pause, nullptr);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    long long reported = done;
    for (long long step = 0; ::read(pipeEnds[0], &step, sizeof step) == static_cast<ssize_t>(sizeof step);) {
      reported = step;
    }
    ::close(pipeEnds[0]);
    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
      std::fprintf(stderr, "kill %d: the writer ended by itself (status %d)\n", kill, status);
      ++badReads;
      continue;
    }

    leftoversRemoved += static_cast<int>(StagedLeftovers(folder).size());
    std::ostringstream log;
    std::streambuf* previous = std::cerr.rdbuf(log.rdbuf());
    bool good = true;
    std::string why;
    {
      const engine::SettingsStore store(file);
      // The step the child finished last is on disk; the one it was making may be too.
      if (Holds(store, reported)) {
        done = reported;
      } else if (Holds(store, reported + 1)) {
        done = reported + 1;
      } else {
        good = false;
        why = "after step " + std::to_string(reported) + " the store holds" + Describe(store);
      }
    }
    std::cerr.rdbuf(previous);
    if (!log.str().empty()) {
      good = false;
      why += " the store said: " + log.str();
    }
    if (const auto extra = Unexpected(folder); !extra.empty()) {
      good = false;
      why += " left in the folder after the restart: " + extra.front();
    }
    if (!good) {
      ++badReads;
      std::fprintf(stderr, "kill %d: bad read: %s\n", kill, why.c_str());
      // Start the next round from what is there, so one fault is counted once.
      fs::remove_all(folder);
      fs::create_directories(folder);
      done = 0;
      continue;
    }
    writesSeen = done;
  }
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  std::printf("settings crash harness: %d kills, %d bad reads, %d staged leftovers removed at restart, %lld writes\n",
              kills, badReads, leftoversRemoved, writesSeen);
  return badReads == 0 ? 0 : 1;
}
