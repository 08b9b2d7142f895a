#include "shell/content.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace woolisaurs::content {

namespace {
std::string Describe(const nlohmann::json& j) {
  std::string s = j.dump();
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

const char* TypeName(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    default: return "a number";
  }
}

std::string FormatNumber(double v) {
  std::ostringstream out;
  out << v;
  return out.str();
}
}  // namespace

Node::Node(const nlohmann::json* value, std::shared_ptr<const std::string> file, std::string path)
    : value_(value), file_(std::move(file)), path_(std::move(path)) {}

void Node::Fail(std::string_view problem) const {
  throw ContentError(*file_ + ": " + (path_.empty() ? std::string("(top level)") : path_) + ": " +
                     std::string(problem));
}

Node Node::operator[](std::string_view key) const {
  const std::string childPath = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  if (!value_->is_object()) Fail(std::string("must be an object, not ") + TypeName(*value_));
  auto it = value_->find(key);
  if (it == value_->end()) Node(value_, file_, childPath).Fail("missing");
  return Node(&*it, file_, childPath);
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
    out.emplace_back(&(*value_)[i], file_, path_ + "[" + std::to_string(i) + "]");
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
  if (!value_->is_number()) Fail(std::string("must be a number, not ") + TypeName(*value_) + " " + Describe(*value_));
  const double v = value_->get<double>();
  if (!std::isfinite(v)) Fail("must be a finite number");
  if (v < min) Fail("must be at least " + FormatNumber(min) + " (got " + FormatNumber(v) + ")");
  if (v > max) Fail("must be at most " + FormatNumber(max) + " (got " + FormatNumber(v) + ")");
  return static_cast<float>(v);
}

int Node::Int(int min, int max) const {
  if (!value_->is_number_integer()) Fail(std::string("must be a whole number, not ") + Describe(*value_));
  const auto v = value_->get<long long>();
  if (v < min) Fail("must be at least " + std::to_string(min) + " (got " + std::to_string(v) + ")");
  if (v > max) Fail("must be at most " + std::to_string(max) + " (got " + std::to_string(v) + ")");
  return static_cast<int>(v);
}

bool Node::Bool() const {
  if (!value_->is_boolean()) Fail(std::string("must be true or false, not ") + Describe(*value_));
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
        Fail("must be a colour \"#RRGGBB\" or \"#RRGGBBAA\" (got \"" + s + "\")");
      }
    }
    return static_cast<float>(v) / 255.0f;
  };
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
    Fail("must be a colour \"#RRGGBB\" or \"#RRGGBBAA\" (got \"" + s + "\")");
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
  doc.name_ = std::make_shared<const std::string>(std::move(displayName));
  try {
    doc.json_ = std::make_shared<nlohmann::json>(nlohmann::json::parse(text));
  } catch (const nlohmann::json::parse_error& e) {
    // e.byte is the 1-based offset of the error; turn it into a line and column.
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    throw ContentError(*doc.name_ + ":" + std::to_string(line) + ":" + std::to_string(column) +
                       ": not valid JSON");
  }
  return doc;
}

Document Document::Load(const std::filesystem::path& file, std::string displayName) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(displayName + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) throw ContentError(displayName + ": cannot be read");
  return Parse(text.str(), std::move(displayName));
}

Node Document::Root() const { return Node(json_.get(), name_, ""); }

}  // namespace woolisaurs::content
