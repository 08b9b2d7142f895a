#pragma once
// The command line the game-playing bots share (falling_rocks_bot, velocy_run_bot):
//   [--seeds N] [--max-seconds S] [--content FILE] [--only NAME] [--bot FIELDS]...
// where each --bot gives one bot of the caller's own as comma-separated fields.

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace bot_cli {

struct BotOptions {
  int seeds = 1;
  float maxSeconds = 0.0f;  // game seconds a game may last before it is cut off
  std::filesystem::path contentFile;
  std::string only;                            // play only the bot of this name
  std::vector<std::vector<std::string>> bots;  // the fields of each --bot, in order
};

// "a,b,c" as its fields.
inline std::vector<std::string> SplitFields(const std::string& text) {
  std::vector<std::string> fields;
  std::stringstream in(text);
  std::string field;
  while (std::getline(in, field, ',')) fields.push_back(field);
  return fields;
}

// `defaults` with the command line's options over it; nullopt for a bad command line (the
// caller prints its usage).
inline std::optional<BotOptions> ParseBotOptions(int argc, char** argv, BotOptions defaults) {
  BotOptions o = std::move(defaults);
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return std::nullopt;
    const std::string v = argv[++i];
    try {
      if (a == "--seeds") {
        o.seeds = std::max(1, std::stoi(v));
      } else if (a == "--max-seconds") {
        o.maxSeconds = std::stof(v);
      } else if (a == "--content") {
        o.contentFile = v;
      } else if (a == "--only") {
        o.only = v;
      } else if (a == "--bot") {
        o.bots.push_back(SplitFields(v));
      } else {
        return std::nullopt;
      }
    } catch (const std::exception&) {
      return std::nullopt;
    }
  }
  return o;
}

// The bots the command line gives, each read from its fields by `parse` (false or a throw:
// a bad --bot, nullopt), or `builtIn()` when it gives none.
template <class Bot, class Parse, class BuiltIn>
std::optional<std::vector<Bot>> BotsOf(const BotOptions& options, Parse parse, BuiltIn builtIn) {
  if (options.bots.empty()) return builtIn();
  std::vector<Bot> bots;
  for (const std::vector<std::string>& fields : options.bots) {
    Bot b;
    try {
      if (!parse(fields, b)) return std::nullopt;
    } catch (const std::exception&) {
      return std::nullopt;
    }
    bots.push_back(b);
  }
  return bots;
}

}  // namespace bot_cli
