#include "engine/text/rich_text.h"

#include <optional>

#include "engine/text/utf8.h"

namespace engine {

namespace {

constexpr std::string_view kNoParseClose = "</noparse>";

char ToLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (ToLower(a[i]) != ToLower(b[i])) return false;
  }
  return true;
}

// Position of `needle` in `text` at or after `from`, ignoring case; npos if absent.
std::size_t FindIgnoreCase(std::string_view text, std::string_view needle, std::size_t from) {
  if (needle.size() > text.size()) return std::string_view::npos;
  for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
    if (EqualsIgnoreCase(text.substr(i, needle.size()), needle)) return i;
  }
  return std::string_view::npos;
}

std::optional<Color> ParseColorValue(std::string_view value) {
  // Quoted values are accepted as well: <color="red">.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  if (!value.empty() && value.front() == '#') return ParseHexColor(value);
  std::string lower(value);
  for (char& c : lower) c = ToLower(c);
  return ParseColorName(lower);
}

// Walks the markup once and collects the visible runs, up to the character limit.
class RichTextBuilder {
 public:
  RichTextBuilder(Color base, int limit) : base_(base), limit_(limit) {}

  void Parse(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && !Full()) {
      if (noParse_) {
        const std::size_t close = FindIgnoreCase(text, kNoParseClose, i);
        const std::size_t end = close == std::string_view::npos ? text.size() : close;
        AppendLiteral(text.substr(i, end - i));
        if (close == std::string_view::npos) return;
        noParse_ = false;
        i = close + kNoParseClose.size();
        continue;
      }
      if (text[i] == '<') {
        // A tag runs to the next '>' with no '<' before it.
        const std::size_t close = text.find_first_of("<>", i + 1);
        if (close != std::string_view::npos && text[close] == '>' && ApplyTag(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      const std::size_t next = text.find('<', i + 1);
      const std::size_t end = next == std::string_view::npos ? text.size() : next;
      AppendLiteral(text.substr(i, end - i));
      i = end;
    }
  }

  std::vector<TextRun> TakeRuns() { return std::move(runs_); }

 private:
  bool Full() const { return limit_ >= 0 && visible_ >= limit_; }

  // Applies a tag's inside ("b", "/color", "color=#FF0000"); false if it is not a tag
  // this markup knows, in which case it is shown as text.
  bool ApplyTag(std::string_view tag) {
    if (EqualsIgnoreCase(tag, "b")) {
      ++bold_;
      return true;
    }
    if (EqualsIgnoreCase(tag, "i")) {
      ++italic_;
      return true;
    }
    if (EqualsIgnoreCase(tag, "/b")) return Close(bold_);
    if (EqualsIgnoreCase(tag, "/i")) return Close(italic_);
    if (EqualsIgnoreCase(tag, "noparse")) {
      noParse_ = true;
      return true;
    }
    if (EqualsIgnoreCase(tag, "/color")) {
      if (colors_.empty()) return false;
      colors_.pop_back();
      return true;
    }
    constexpr std::string_view kColorPrefix = "color=";
    if (tag.size() > kColorPrefix.size() && EqualsIgnoreCase(tag.substr(0, kColorPrefix.size()), kColorPrefix)) {
      if (auto c = ParseColorValue(tag.substr(kColorPrefix.size()))) {
        colors_.push_back(*c);
        return true;
      }
    }
    return false;
  }

  // Closes one level of a nesting style; with none open the tag is not markup.
  static bool Close(int& depth) {
    if (depth == 0) return false;
    --depth;
    return true;
  }

  void AppendLiteral(std::string_view text) {
    // Stops before the first character past the limit; continuation bytes stay with the
    // character they belong to.
    std::size_t taken = 0;
    for (; taken < text.size(); ++taken) {
      if (utf8::IsContinuation(text[taken])) continue;
      if (Full()) break;
      ++visible_;
    }
    if (taken == 0) return;
    const Color color = CurrentColor();
    const bool bold = bold_ > 0;
    const bool italic = italic_ > 0;
    if (runs_.empty() || runs_.back().color != color || runs_.back().bold != bold || runs_.back().italic != italic) {
      runs_.push_back(TextRun{{}, color, bold, italic});
    }
    runs_.back().text.append(text.substr(0, taken));
  }

  Color CurrentColor() const {
    if (colors_.empty()) return base_;
    Color c = colors_.back();
    c.a *= base_.a;
    return c;
  }

  Color base_;
  int limit_;
  int visible_ = 0;
  int bold_ = 0;
  int italic_ = 0;
  bool noParse_ = false;
  // Open <color> tags, innermost last.
  std::vector<Color> colors_;
  std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, int maxVisibleCharacters) {
  RichTextBuilder builder(baseColor, maxVisibleCharacters);
  builder.Parse(text);
  return builder.TakeRuns();
}

int VisibleCharacterCount(std::string_view text) {
  // Without a '<' there is no markup: count without building the runs (no allocation).
  if (text.find('<') == std::string_view::npos) return utf8::Length(text);
  return utf8::Length(VisibleText(text));
}

std::string VisibleText(std::string_view text, int maxVisibleCharacters) {
  std::string out;
  for (const TextRun& run : ParseRichText(text, Color::White(), maxVisibleCharacters)) out += run.text;
  return out;
}

std::string EscapeRichText(std::string_view text) {
  if (text.find('<') == std::string_view::npos) return std::string(text);
  // Inside <noparse> only "</noparse>" ends the literal stretch, so each occurrence of it
  // in the input is left outside the wrapping, where a closing tag with nothing open is
  // shown as typed.
  std::string out;
  std::size_t i = 0;
  while (i <= text.size()) {
    const std::size_t hit = FindIgnoreCase(text, kNoParseClose, i);
    const std::size_t end = hit == std::string_view::npos ? text.size() : hit;
    const std::string_view piece = text.substr(i, end - i);
    if (piece.find('<') != std::string_view::npos) {
      out += "<noparse>";
      out += piece;
      out += kNoParseClose;
    } else {
      out += piece;
    }
    if (hit == std::string_view::npos) break;
    out += text.substr(hit, kNoParseClose.size());
    i = hit + kNoParseClose.size();
  }
  return out;
}

}  // namespace engine
