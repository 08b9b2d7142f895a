#pragma once
// Reading the game's content files (assets/*.json) with errors that name the file, the
// field and the problem, e.g.
//   assets/shell.json: menu.timeToActiveButtons: must be at least 0 (got -1)
// Content is read whole into plain structs before any scene object is made, so a bad file
// stops the program before anything starts half-configured.

#include <filesystem>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace woolisaurs::content {

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The members of a document that a reader has asked for, so that those it never asked
// for can be refused as unknown.
using ReadSet = std::unordered_set<const nlohmann::json*>;

// A position in a parsed content file: a JSON value plus its file name and field path.
class Node {
 public:
  Node(const nlohmann::json* value, std::shared_ptr<const std::string> file, std::string path,
       std::shared_ptr<ReadSet> read = nullptr);

  // A required member of this object; fails if missing. Marks it read.
  Node operator[](std::string_view key) const;
  bool Has(std::string_view key) const;
  // The elements of this array; fails unless it is an array of at least minSize elements.
  std::vector<Node> Elements(std::size_t minSize = 0,
                             std::size_t maxSize = std::numeric_limits<std::size_t>::max()) const;
  // The member names of this object, in file order.
  std::vector<std::string> Keys() const;

  float Float(float min = -std::numeric_limits<float>::infinity(),
              float max = std::numeric_limits<float>::infinity()) const;
  // A duration in seconds: a number >= 0.
  float Seconds() const { return Float(0.0f); }
  // A duration that must pass, in seconds: a number > 0 (what an animation state's length
  // takes).
  float PositiveSeconds() const;
  // A probability or volume: a number in [0, 1].
  float Unit() const { return Float(0.0f, 1.0f); }
  int Int(int min = std::numeric_limits<int>::min(), int max = std::numeric_limits<int>::max()) const;
  bool Bool() const;
  std::string String(bool allowEmpty = true) const;
  engine::Vec3 Vec3() const;
  // An "#RRGGBB" or "#RRGGBBAA" colour as floats 0..1.
  engine::Vec4 Color() const;
  std::vector<std::string> Strings(std::size_t minSize = 0) const;
  std::vector<float> Floats(std::size_t minSize = 0, float min = -std::numeric_limits<float>::infinity(),
                            float max = std::numeric_limits<float>::infinity()) const;

  const std::string& path() const { return path_; }
  const std::string& file() const { return *file_; }
  const nlohmann::json& json() const { return *value_; }
  // Throws a ContentError naming this node's file and path.
  [[noreturn]] void Fail(std::string_view problem) const;

 private:
  const nlohmann::json* value_;
  std::shared_ptr<const std::string> file_;
  std::string path_;
  std::shared_ptr<ReadSet> read_;
};

// A value read from a content file as a message shows it: in quotes, printable, at most a
// few dozen characters ("a very long na..."). Readers use it for every value they quote.
std::string Shown(std::string_view text);

// A parsed content file; keeps the JSON alive for its Nodes.
class Document {
 public:
  // Reads and parses `file`; `displayName` is how errors name it (a path relative to the
  // game folder, say). Throws ContentError if it cannot be read or parsed.
  static Document Load(const std::filesystem::path& file, std::string displayName);
  static Document Parse(std::string_view text, std::string displayName);
  Node Root() const;
  // After a reader has taken what it needs: throws a ContentError naming the file and the
  // first member, in file order, that no reader asked for ("unknown key"), so that a
  // misspelt or stale key cannot sit in a file doing nothing.
  void RejectUnread() const;

 private:
  std::shared_ptr<nlohmann::json> json_;
  std::shared_ptr<const std::string> name_;
  std::shared_ptr<ReadSet> read_;
};

}  // namespace woolisaurs::content
