/*
 * Turns styled text runs into positioned glyph quads, a text size and a caret, in a box whose y
 * grows downwards. The runs are first flattened into one list of characters, each with its own
 * font, scale and advance; breaking, clipping, measuring and placing then work on index ranges
 * into that list. The order matters: clipping drops lines before widths are taken, and alignment
 * needs the widths and the line count before a glyph can be placed.
 */
#include "engine/render/gl/text_layout.h"

#include <imgui.h>

#include <algorithm>
#include <string_view>

namespace engine::gl {

namespace {

struct Item {
  char32_t codepoint;
  const ImFont* font;
  float scale;  // pixels per font unit
  Color color;
  float advance;  // pixels
};

// Decodes one UTF-8 character at `i` and moves past it; malformed bytes give U+FFFD.
char32_t NextCodepoint(std::string_view s, std::size_t& i) {
  // Needs i < s.size(). At least this byte is consumed, so a caller's loop ends even on malformed
  // input.
  const auto lead = static_cast<unsigned char>(s[i++]);
  if (lead < 0x80) return lead;
  int extra = 0;
  char32_t cp = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    cp = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    cp = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    cp = lead & 0x07;
  } else {
    return 0xFFFD;
  }
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed: 0xC3 followed by 'A' gives U+FFFD and
    // then 'A'.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

FontStyle StyleOf(const TextRun& run) {
  if (run.bold && run.italic) return FontStyle::BoldItalic;
  if (run.bold) return FontStyle::Bold;
  if (run.italic) return FontStyle::Italic;
  return FontStyle::Regular;
}

// ImGui looks glyphs up by 16-bit code; characters past that show as its fallback.
ImWchar ToImWchar(char32_t cp, const ImFont* font) {
  return cp <= 0xFFFF ? static_cast<ImWchar>(cp) : font->FallbackChar;
}

// Share of the free width that goes to the left of a line; alignments not listed put all of it
// there.
float HorizontalFactor(TextAlignment a) {
  switch (a) {
    case TextAlignment::TopLeft:
    case TextAlignment::Left:
    case TextAlignment::BottomLeft:
      return 0.0f;
    case TextAlignment::Top:
    case TextAlignment::Center:
    case TextAlignment::Bottom:
      return 0.5f;
    default:
      return 1.0f;
  }
}

float VerticalFactor(TextAlignment a) {
  switch (a) {
    case TextAlignment::TopLeft:
    case TextAlignment::Top:
    case TextAlignment::TopRight:
      return 0.0f;
    case TextAlignment::Left:
    case TextAlignment::Center:
    case TextAlignment::Right:
      return 0.5f;
    default:
      return 1.0f;
  }
}

// Half-open range of item indices; the newline or space a line broke at belongs to neither
// neighbour.
struct Line {
  std::size_t begin;
  std::size_t end;
};

}  // namespace

TextLayout LayoutText(std::span<const TextRun> runs, const FontSet& fonts, const TextLayoutRequest& request) {
  std::vector<Item> items;
  for (const TextRun& run : runs) {
    const ImFont* font = fonts.Pick(StyleOf(run), request.pixelSize);
    const float scale = request.pixelSize / font->FontSize;
    for (std::size_t i = 0; i < run.text.size();) {
      const char32_t cp = NextCodepoint(run.text, i);
      if (cp == '\r') continue;
      const float advance = cp == '\n' ? 0.0f : font->GetCharAdvance(ToImWchar(cp, font)) * scale;
      items.push_back(Item{cp, font, scale, run.color, advance});
    }
  }

  const bool wrapping = request.wrap && request.box.x > 0.0f;
  std::vector<Line> lines;
  std::size_t lineStart = 0;
  std::size_t lastSpace = std::string_view::npos;
  float width = 0.0f;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const char32_t cp = items[i].codepoint;
    if (cp == '\n') {
      lines.push_back({lineStart, i});
      lineStart = i + 1;
      width = 0.0f;
      lastSpace = std::string_view::npos;
      continue;
    }
    // Spaces may run past the edge without breaking, and the first item of a line stays however
    // wide it is. With advances of 10 and a box 50 wide, "ab cdef" breaks on reaching 'e': "ab"
    // becomes a line and "cd" moves down, so width restarts at 20.
    if (wrapping && cp != ' ' && i > lineStart && width + items[i].advance > request.box.x) {
      if (lastSpace != std::string_view::npos) {
        lines.push_back({lineStart, lastSpace});
        lineStart = lastSpace + 1;
      } else {
        lines.push_back({lineStart, i});
        lineStart = i;
      }
      width = 0.0f;
      for (std::size_t k = lineStart; k < i; ++k) width += items[k].advance;
      lastSpace = std::string_view::npos;
    }
    if (cp == ' ') lastSpace = i;
    width += items[i].advance;
  }
  // Runs for empty text too, so there is at least one line and a caret position.
  lines.push_back({lineStart, items.size()});
  const bool clipping = request.clip && request.box.x > 0.0f && request.box.y > 0.0f;
  bool overflows = false;
  if (clipping) {
    // One line stays even in a box lower than a line. The small addend absorbs rounding: 2.9999
    // lines count as 3, while 2.5 count as 2.
    const auto fit = std::max<std::size_t>(1, static_cast<std::size_t>(request.box.y / request.pixelSize + 1e-3f));
    if (lines.size() > fit) {
      lines.resize(fit);
      overflows = true;
    }
  }

  // Widths for alignment leave out trailing spaces; the caret counts them.
  std::vector<float> lineWidths;
  float widest = 0.0f;
  for (const Line& line : lines) {
    std::size_t end = line.end;
    while (end > line.begin && items[end - 1].codepoint == ' ') --end;
    float w = 0.0f;
    for (std::size_t k = line.begin; k < end; ++k) w += items[k].advance;
    lineWidths.push_back(w);
    widest = std::max(widest, w);
  }

  TextLayout out;
  out.lineCount = static_cast<int>(lines.size());
  out.size = {widest, request.pixelSize * static_cast<float>(lines.size())};
  const float hf = HorizontalFactor(request.alignment);
  const float vf = VerticalFactor(request.alignment);
  // Overflowing text starts at the top whatever its alignment. With a box width of 0, centred text
  // 60 wide starts at -30, so it is centred on x = 0.
  out.origin = {(request.box.x - widest) * hf, overflows ? 0.0f : (request.box.y - out.size.y) * vf};

  for (std::size_t li = 0; li < lines.size(); ++li) {
    float pen = (request.box.x - lineWidths[li]) * hf;
    const float top = out.origin.y + request.pixelSize * static_cast<float>(li);
    for (std::size_t k = lines[li].begin; k < lines[li].end; ++k) {
      const Item& item = items[k];
      const ImFontGlyph* g = item.font->FindGlyph(ToImWchar(item.codepoint, item.font));
      // By the pen, not the ink: a glyph whose place in the line is inside the box stays,
      // even when its ink reaches a pixel or two past it (a 'J' at the left edge).
      const bool inside = !clipping || (pen >= -0.5f && pen + item.advance <= request.box.x + 0.5f);
      if (g && g->Visible && inside) {
        // The last value is the index among the characters of all runs: spaces and newlines count,
        // carriage returns do not.
        out.quads.push_back(GlyphQuad{{pen + g->X0 * item.scale, top + g->Y0 * item.scale},
                                      {pen + g->X1 * item.scale, top + g->Y1 * item.scale},
                                      {g->U0, g->V0},
                                      {g->U1, g->V1},
                                      item.color,
                                      static_cast<int>(k)});
      }
      pen += item.advance;
    }
    // Overwritten by each line, so it ends up after the last line kept.
    out.caret = {pen, top};
  }
  return out;
}

}  // namespace engine::gl
