#include "shell/content.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "engine/core/number_text.h"
#include "engine/platform/file_io.h"
#include "engine/platform/outside_text.h"
#include "engine/text/utf8.h"

namespace woolisaurs::content {

namespace {

// Content nests four levels deep (a dialogue's phrases in a field of a section); anything
// far deeper is a broken file, and refusing it at parse time keeps every later walk over
// the value (messages, copies) shallow.
constexpr std::size_t kMaxDepth = 32;
// A content file is a few kilobytes; this only stops a wrong path from being read whole.
constexpr std::size_t kMaxFileBytes = 16 * 1024 * 1024;

// How much of a bad value a message shows: a few levels and a few dozen characters.
constexpr int kPreviewDepth = 3;
constexpr std::size_t kPreviewChars = 40;
constexpr int kPreviewStringChars = 32;

std::string Quoted(std::string_view s) {
  const std::string_view shown = engine::utf8::Prefix(s, kPreviewStringChars);
  // JSON escapes C0 controls and the replacement stands for invalid bytes; DEL and C1 are
  // left to PrintableText.
  std::string out = engine::PrintableText(
      nlohmann::json(std::string(shown)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), false);
  if (shown.size() < s.size()) out.insert(out.size() - 1, "...");
  return out;
}

bool PreviewFull(const std::string& out) { return engine::utf8::Length(out) > static_cast<int>(kPreviewChars); }

void AppendPreview(const nlohmann::json& j, int depth, std::string& out) {
  if (PreviewFull(out)) return;
  if (j.is_array() || j.is_object()) {
    const bool isArray = j.is_array();
    const char* open = isArray ? "[" : "{";
    const char* close = isArray ? "]" : "}";
    if (depth >= kPreviewDepth && !j.empty()) {
      out += open + std::string("...") + close;
      return;
    }
    out += open;
    bool first = true;
    for (auto it = j.begin(); it != j.end() && !PreviewFull(out); ++it) {
      if (!first) out += ',';
      first = false;
      if (!isArray) out += Quoted(it.key()) + ':';
      AppendPreview(*it, depth + 1, out);
    }
    out += close;
  } else if (j.is_string()) {
    out += Quoted(j.get_ref<const std::string&>());
  } else {
    out += j.dump();
  }
}

// A short, bounded text of any value, whatever its size or depth.
std::string Preview(const nlohmann::json& j) {
  std::string out;
  AppendPreview(j, 0, out);
  if (PreviewFull(out)) {
    out = std::string(engine::utf8::Prefix(out, static_cast<int>(kPreviewChars) - 3)) + "...";
  }
  return out;
}

// A bad value as a message shows it: its type, and a preview where the type alone does
// not say what it is ("null", "true", "2.5", "a string \"abc\"", "an array [1,2]").
std::string Describe(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object " + Preview(j);
    case nlohmann::json::value_t::array:
      return "an array " + Preview(j);
    case nlohmann::json::value_t::string:
      return "a string " + Preview(j);
    default:
      return Preview(j);
  }
}

const char* TypeName(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    default:
      return "a number";
  }
}

// The shortest text that reads back as exactly v, so a message about a bound never shows
// the bound itself as the value that broke it ("at most 1 (got 1.0000001)", not "(got 1)").
template <class T>
std::string FormatNumber(T v) {
  char text[64];
  const auto [end, ec] = engine::ToChars(text, text + sizeof text, v);
  return ec == std::errc() ? std::string(text, end) : std::string("?");
}

// A member name read from the file, as a path in a message shows it: printable and short.
std::string PathKey(std::string_view key) { return engine::PrintablePreview(key, static_cast<int>(kPreviewChars)); }

// A problem text is made of the reader's words and of previews of the file's values; an
// activity's reader may still paste a whole value in, so the message is held to this.
constexpr int kMaxProblemChars = 240;

// "name:line:column: problem" for the character at 0-based `offset` of `text`.
ContentError ErrorAt(const std::string& name, std::string_view text, std::size_t offset, std::string_view problem) {
  std::size_t line = 1;
  std::size_t column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else if (!engine::utf8::IsContinuation(text[i])) {
      ++column;
    }
  }
  return ContentError(name + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + std::string(problem));
}

// Offset of the bracket that opens nesting level maxDepth + 1, or npos.
std::size_t FindNestingBeyond(std::string_view text, std::size_t maxDepth) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::string_view::npos;
}

// Offset of the first member name that repeats within its object (and the name), or npos.
// text is valid JSON: the first pass has taken it.
std::size_t FindRepeatedKey(std::string_view text, std::string& name) {
  struct Level {
    bool object;
    bool expectKey;
    std::unordered_set<std::string> keys;
  };
  std::vector<Level> open;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      const std::size_t start = i;
      for (++i; i < text.size() && text[i] != '"'; ++i) {
        if (text[i] == '\\') ++i;
      }
      if (open.empty() || !open.back().object || !open.back().expectKey) continue;
      open.back().expectKey = false;
      // Decoded, so a name written with an escape and the same name written plainly match.
      std::string key = nlohmann::json::parse(text.substr(start, i - start + 1)).get<std::string>();
      if (!open.back().keys.insert(key).second) {
        name = std::move(key);
        return start;
      }
    } else if (c == '{' || c == '[') {
      open.push_back({c == '{', c == '{', {}});
    } else if ((c == '}' || c == ']') && !open.empty()) {
      open.pop_back();
    } else if (c == ',' && !open.empty() && open.back().object) {
      open.back().expectKey = true;
    }
  }
  return std::string_view::npos;
}

// A first pass over the text that builds nothing: it finds where the JSON library stops
// (every one of its errors, with the position it had reached) and refuses deep nesting
// before any value of that depth exists.
class Checker final : public nlohmann::json::json_sax_t {
 public:
  enum class Problem { None, Syntax, NumberOutOfRange, TooDeep };

  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::json::exception& e) override {
    // 406 is the library's "number overflow": a number beyond the range of a double.
    if (e.id == 406) {
      problem = Problem::NumberOutOfRange;
      token = lastToken;
      // The position is just past the number, whose text has no escaped characters.
      offset = position >= lastToken.size() ? position - lastToken.size() : 0;
    } else {
      problem = Problem::Syntax;
      offset = position > 0 ? position - 1 : 0;  // the character the parser stopped at
    }
    return false;
  }

  Problem problem = Problem::None;
  std::size_t offset = 0;
  std::string token;

 private:
  bool Enter() {
    if (++depth_ <= kMaxDepth) return true;
    problem = Problem::TooDeep;
    return false;
  }
  bool Leave() {
    --depth_;
    return true;
  }
  std::size_t depth_ = 0;
};

}  // namespace

Node::Node(const nlohmann::json* value, std::shared_ptr<const std::string> file, std::string path,
           std::shared_ptr<ReadSet> read)
    : value_(value), file_(std::move(file)), path_(std::move(path)), read_(std::move(read)) {}

void Node::Fail(std::string_view problem) const {
  std::string shown = engine::PrintableText(problem, false);
  if (engine::utf8::Length(shown) > kMaxProblemChars) {
    shown = std::string(engine::utf8::Prefix(shown, kMaxProblemChars - 3)) + "...";
  }
  throw ContentError(*file_ + ": " + (path_.empty() ? std::string("(top level)") : path_) + ": " + shown);
}

float Node::PositiveSeconds() const {
  const float f = Float(0.0f);
  if (f <= 0.0f) Fail("must be more than 0 (got " + FormatNumber(f) + ")");
  return f;
}

std::string Shown(std::string_view text) { return Quoted(text); }

Node Node::operator[](std::string_view key) const {
  const std::string childPath = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  if (!value_->is_object()) Fail(std::string("must be an object, not ") + TypeName(*value_));
  auto it = value_->find(key);
  if (it == value_->end()) Node(value_, file_, childPath).Fail("missing");
  if (read_) read_->insert(&*it);
  return Node(&*it, file_, childPath, read_);
}

bool Node::Has(std::string_view key) const { return value_->is_object() && value_->contains(key); }

std::vector<Node> Node::Elements(std::size_t minSize, std::size_t maxSize) const {
  if (!value_->is_array()) Fail(std::string("must be an array, not ") + TypeName(*value_));
  if (value_->size() < minSize) {
    Fail("must have at least " + std::to_string(minSize) + " entries (has " + std::to_string(value_->size()) + ")");
  }
  if (value_->size() > maxSize) {
    Fail("must have at most " + std::to_string(maxSize) + " entries (has " + std::to_string(value_->size()) + ")");
  }
  std::vector<Node> out;
  out.reserve(value_->size());
  for (std::size_t i = 0; i < value_->size(); ++i) {
    out.emplace_back(&(*value_)[i], file_, path_ + "[" + std::to_string(i) + "]", read_);
  }
  return out;
}

std::vector<std::string> Node::Keys() const {
  if (!value_->is_object()) Fail(std::string("must be an object, not ") + TypeName(*value_));
  std::vector<std::string> out;
  for (auto it = value_->begin(); it != value_->end(); ++it) out.push_back(it.key());
  return out;
}

float Node::Float(float min, float max) const {
  if (!value_->is_number()) Fail("must be a number, not " + Describe(*value_));
  const double v = value_->get<double>();
  if (std::isnan(v)) Fail("must be a number, not NaN");
  // Checked as the float the game will hold: a documented bound such as 0.05 must take
  // the number written as 0.05, which as a double lies just below the float 0.05f; and a
  // double beyond the float range would turn into infinity.
  constexpr double kLargest = std::numeric_limits<float>::max();
  if (v < -kLargest)
    Fail("must be at least " + FormatNumber(std::max(min, -std::numeric_limits<float>::max())) + " (got " +
         FormatNumber(v) + ")");
  if (v > kLargest)
    Fail("must be at most " + FormatNumber(std::min(max, std::numeric_limits<float>::max())) + " (got " +
         FormatNumber(v) + ")");
  // The float the game holds may round onto the bound; the message shows the number as
  // written, with the digits that put it past the bound.
  const float f = static_cast<float>(v);
  if (f < min) Fail("must be at least " + FormatNumber(min) + " (got " + FormatNumber(v) + ")");
  if (f > max) Fail("must be at most " + FormatNumber(max) + " (got " + FormatNumber(v) + ")");
  return f;
}

int Node::Int(int min, int max) const {
  if (!value_->is_number_integer()) Fail("must be a whole number, not " + Describe(*value_));
  // Whole numbers of 2^63 and more arrive unsigned; read as signed they would wrap.
  if (value_->is_number_unsigned()) {
    const auto u = value_->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(max))
      Fail("must be at most " + std::to_string(max) + " (got " + std::to_string(u) + ")");
  }
  const auto v = value_->get<long long>();
  if (v < min) Fail("must be at least " + std::to_string(min) + " (got " + std::to_string(v) + ")");
  if (v > max) Fail("must be at most " + std::to_string(max) + " (got " + std::to_string(v) + ")");
  return static_cast<int>(v);
}

bool Node::Bool() const {
  if (!value_->is_boolean()) Fail("must be true or false, not " + Describe(*value_));
  return value_->get<bool>();
}

std::string Node::String(bool allowEmpty) const {
  if (!value_->is_string()) Fail(std::string("must be a string, not ") + TypeName(*value_));
  std::string s = value_->get<std::string>();
  if (!allowEmpty && s.empty()) Fail("must not be empty");
  return s;
}

engine::Vec3 Node::Vec3() const {
  const auto e = Elements(3, 3);
  return {e[0].Float(), e[1].Float(), e[2].Float()};
}

engine::Vec4 Node::Color() const {
  const std::string s = String();
  auto hex = [&](std::size_t at) {
    int v = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
      const char c = s[i];
      v *= 16;
      if (c >= '0' && c <= '9') {
        v += c - '0';
      } else if (c >= 'a' && c <= 'f') {
        v += c - 'a' + 10;
      } else if (c >= 'A' && c <= 'F') {
        v += c - 'A' + 10;
      } else {
        Fail("must be a colour \"#RRGGBB\" or \"#RRGGBBAA\" (got " + Quoted(s) + ")");
      }
    }
    return static_cast<float>(v) / 255.0f;
  };
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
    Fail("must be a colour \"#RRGGBB\" or \"#RRGGBBAA\" (got " + Quoted(s) + ")");
  }
  return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
}

std::vector<std::string> Node::Strings(std::size_t minSize) const {
  std::vector<std::string> out;
  for (const Node& n : Elements(minSize)) out.push_back(n.String());
  return out;
}

std::vector<float> Node::Floats(std::size_t minSize, float min, float max) const {
  std::vector<float> out;
  for (const Node& n : Elements(minSize)) out.push_back(n.Float(min, max));
  return out;
}

Document Document::Parse(std::string_view text, std::string displayName) {
  Document doc;
  doc.name_ = std::make_shared<const std::string>(engine::PrintableText(displayName, false));
  doc.read_ = std::make_shared<ReadSet>();
  // The JSON library takes a NUL byte for the end of its input, so "{...}\0anything" would
  // read as a clean file. A content file is text: the whole of it counts.
  if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
    throw ErrorAt(*doc.name_, text, nul, "a NUL byte (a content file is text)");
  }
  Checker checker;
  nlohmann::json::sax_parse(text, &checker);
  switch (checker.problem) {
    case Checker::Problem::None:
      break;
    case Checker::Problem::Syntax:
      throw ErrorAt(*doc.name_, text, checker.offset, "not valid JSON");
    case Checker::Problem::NumberOutOfRange:
      throw ErrorAt(*doc.name_, text, checker.offset,
                    "number out of range: " + engine::PrintablePreview(checker.token, static_cast<int>(kPreviewChars)));
    case Checker::Problem::TooDeep:
      throw ErrorAt(*doc.name_, text, FindNestingBeyond(text, kMaxDepth),
                    "nested deeper than " + std::to_string(kMaxDepth) + " levels");
  }
  // The library keeps the last of two members of one name; a reader would then take a
  // value the author may not have meant, and "every key is read" would not hold for the other.
  std::string repeated;
  if (const std::size_t at = FindRepeatedKey(text, repeated); at != std::string_view::npos) {
    throw ErrorAt(*doc.name_, text, at, "key " + Quoted(repeated) + " appears twice in this object");
  }
  try {
    doc.json_ = std::make_shared<nlohmann::json>(nlohmann::json::parse(text));
  } catch (const nlohmann::json::exception&) {
    // The first pass has taken the same text; kept so that no library error escapes.
    throw ContentError(*doc.name_ + ": not valid JSON");
  }
  return doc;
}

Document Document::Load(const std::filesystem::path& file, std::string displayName) {
  // A path that names no file ("assets/") has no file name to show.
  if (displayName.empty()) displayName = file.string();
  std::vector<uint8_t> bytes;
  if (const std::error_code error = engine::ReadFileBytes(file, bytes, kMaxFileBytes)) {
    throw ContentError(displayName + ": cannot be read: " + engine::DescribeReadError(error, kMaxFileBytes));
  }
  return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), std::move(displayName));
}

Node Document::Root() const { return Node(json_.get(), name_, "", read_); }

namespace {

// The first member under `j` (at `path`) that is not in `read`, as its path; "" if none.
std::string FirstUnread(const nlohmann::json& j, const std::string& path, const ReadSet& read) {
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string child = path.empty() ? PathKey(it.key()) : path + "." + PathKey(it.key());
      if (!read.contains(&*it)) return child;
      if (std::string deeper = FirstUnread(*it, child, read); !deeper.empty()) return deeper;
    }
  } else if (j.is_array()) {
    for (std::size_t i = 0; i < j.size(); ++i) {
      if (std::string deeper = FirstUnread(j[i], path + "[" + std::to_string(i) + "]", read); !deeper.empty()) {
        return deeper;
      }
    }
  }
  return {};
}

}  // namespace

void Document::RejectUnread() const {
  const std::string unread = FirstUnread(*json_, "", *read_);
  if (!unread.empty()) throw ContentError(*name_ + ": " + unread + ": unknown key");
}

}  // namespace woolisaurs::content
