/*
 * Turns tagged strings into styled runs and checks the text, colour, bold and italic of the
 * result. A table of named cases drives the parser test, and smaller tables cover counting,
 * cutting and hex colours, with expected runs built by the same few helpers. The escaping tests
 * close the loop: they escape a string, parse the result and demand the original back, with no
 * style leaking into the text around it. The last test goes through a label, which combines its
 * own text, base colour and character limit before handing out runs.
 */
#include "engine/text/rich_text.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/text/rich_text_label.h"
#include "tests/support/case_name.h"

namespace engine {
namespace {

constexpr Color kWhite = Color::White();
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// The initialiser follows the field order text, colour, bold, italic. White is the default because
// it is also the colour untagged text gets when the parser is given none.
TextRun Plain(std::string text, Color color = kWhite) { return TextRun{std::move(text), color, false, false}; }
TextRun Bold(std::string text, Color color = kWhite) { return TextRun{std::move(text), color, true, false}; }
TextRun Italic(std::string text, Color color = kWhite) { return TextRun{std::move(text), color, false, true}; }

struct ParseCase {
  const char* name;
  std::string text;
  std::vector<TextRun> runs;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ParseCase. Failures then print the case name instead of the raw object.
void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.name; }

class RichTextParse : public testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesStyledRuns) {
  const ParseCase& c = GetParam();
  const std::vector<TextRun> runs = ParseRichText(c.text);
  // A fatal check, since the loop below indexes the expected runs with the actual count and would
  // read past their end if the two differed.
  ASSERT_EQ(runs.size(), c.runs.size()) << c.text << " -> \"" << VisibleText(c.text) << "\"";
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text << " run " << i;
    // Comparing the hex forms matches colours at the precision of a hex colour, not of a float,
    // and prints readable values on failure.
    EXPECT_EQ(ToHexString(runs[i].color), ToHexString(c.runs[i].color)) << c.text << " run " << i;
    EXPECT_EQ(runs[i].bold, c.runs[i].bold) << c.text << " run " << i;
    EXPECT_EQ(runs[i].italic, c.runs[i].italic) << c.text << " run " << i;
  }
}

// The cases fix these rules. Colours stack, so closing the inner one returns to the outer; bold
// counts its depth, so two openings need two closings. Closing tags pair by kind, not by nesting,
// which lets bold end inside a colour that is still open. Neighbouring text with equal style
// becomes one run, as in "ab" across an inner closing tag, and tags around nothing give no run.
// Whatever is not a valid tag stays as text, including a closing tag with nothing open.
INSTANTIATE_TEST_SUITE_P(
    Cases, RichTextParse,
    testing::Values(
        ParseCase{"PlainText", "Hola", {Plain("Hola")}}, ParseCase{"Empty", "", {}},
        ParseCase{"OnlyTags", "<b></b><color=red></color>", {}},
        ParseCase{"NamedColor", "a<color=red>b</color>c", {Plain("a"), Plain("b", kRed), Plain("c")}},
        ParseCase{"HexColor", "<color=#0000FF>x</color>", {Plain("x", kBlue)}},
        ParseCase{"HexColorWithAlpha", "<color=#ff000080>x</color>", {Plain("x", Color::FromBytes(255, 0, 0, 128))}},
        ParseCase{"QuotedColor", "<color=\"red\">x</color>", {Plain("x", kRed)}},
        ParseCase{"NestedColorsReturnToOuter",
                  "<color=red>a<color=blue>b</color>c</color>d",
                  {Plain("a", kRed), Plain("b", kBlue), Plain("c", kRed), Plain("d")}},
        ParseCase{
            "BoldAndItalic", "<b>a<i>b</i></b><i>c</i>", {Bold("a"), TextRun{"b", kWhite, true, true}, Italic("c")}},
        ParseCase{"NestedBoldNeedsBothClosed", "<b><b>a</b>b</b>c", {Bold("ab"), Plain("c")}},
        ParseCase{"InterleavedTags", "<b><color=red>a</b>b</color>", {Bold("a", kRed), Plain("b", kRed)}},
        ParseCase{"TagNamesIgnoreCase", "<B><COLOR=RED>a</Color></b>", {Bold("a", kRed)}},
        ParseCase{"UnclosedTagRunsToEnd", "a<b>bc", {Plain("a"), Bold("bc")}},
        ParseCase{"UnknownTagShownLiterally", "<size=20>a</size>", {Plain("<size=20>a</size>")}},
        ParseCase{"BadColorShownLiterally", "<color=#12>a</color>", {Plain("<color=#12>a</color>")}},
        ParseCase{"UnknownColorNameShownLiterally", "<color=reddish>a", {Plain("<color=reddish>a")}},
        ParseCase{"ClosingWithNothingOpenShownLiterally", "a</b></color>", {Plain("a</b></color>")}},
        ParseCase{"SpaceInsideTagIsNotMarkup", "< b>a", {Plain("< b>a")}},
        ParseCase{"LoneAnglesAreText", "3 < 4 > 2", {Plain("3 < 4 > 2")}},
        ParseCase{"OpenAngleBeforeTag", "a<<b>c", {Plain("a<"), Bold("c")}},
        ParseCase{
            "NoParseKeepsTagsLiteral", "<noparse>{0} <b>x</b></noparse><b>y</b>", {Plain("{0} <b>x</b>"), Bold("y")}},
        ParseCase{"NoParseKeepsStyle", "<b><noparse><i></noparse></b>", {Bold("<i>")}},
        ParseCase{"UnclosedNoParseToEnd", "<noparse><b>a", {Plain("<b>a")}},
        ParseCase{"StrayNoParseCloseShownLiterally", "a</noparse>", {Plain("a</noparse>")}}),
    testing_support::CaseName());

TEST(RichText, LabelAlphaFadesTaggedRuns) {
  // The tag names no alpha, so its red is opaque by itself; combined with the label's 0.5 it comes
  // out at 0.5, and fading a label fades its coloured words too.
  const std::vector<TextRun> runs = ParseRichText("a<color=#FF0000>b</color>", kWhite.WithAlpha(0.5f));
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_FLOAT_EQ(runs[0].color.a, 0.5f);
  EXPECT_EQ(ToHexString(runs[1].color), ToHexString(Color(1.0f, 0.0f, 0.0f, 0.5f)));
}

TEST(RichText, VisibleCharactersAreCodePointsWithoutTags) {
  struct Case {
    std::string text;
    int count;
  };
  // Accented letters and emoji count once however many bytes they take, a line break counts as a
  // character, and tags count as nothing unless they are literal. For "<b>ñandú</b> y pingüino"
  // that is 5 + 3 + 8 = 16.
  const Case cases[] = {
      {"", 0},
      {"¡Hola, dinosaurio!", 18},
      {"<color=#FFCC00>¡Muy bien!</color>", 10},
      {"<b>ñandú</b> y pingüino", 16},
      {"línea\notra", 10},
      {"<noparse><b></noparse>", 3},
      {"🦖", 1},
  };
  for (const Case& c : cases) EXPECT_EQ(VisibleCharacterCount(c.text), c.count) << c.text;
}

TEST(RichText, VisibleLimitCutsVisibleCharacters) {
  struct Case {
    std::string text;
    int limit;
    std::string shown;
  };
  // A negative limit means no limit, while zero shows nothing. Tags use up none of the limit, but
  // tags shown literally do: a limit of 3 on "<size=3>x" leaves "<si".
  const Case cases[] = {
      {"Hola", 2, "Ho"},
      {"Hola", 0, ""},
      {"Hola", -1, "Hola"},
      {"Hola", 100, "Hola"},
      {"Hola", 4, "Hola"},
      {"¡Hola!", 1, "¡"},
      {"ñandú", 4, "ñand"},
      {"<color=red>Hola</color> mundo", 6, "Hola m"},
      {"a<b>b</b>c", 2, "ab"},
      {"<b></b>ab", 1, "a"},
      {"<noparse><b></noparse>x", 2, "<b"},
      {"<size=3>x", 3, "<si"},
      {"🦖🦕", 1, "🦖"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VisibleText(c.text, c.limit), c.shown) << c.text << " limit " << c.limit;
  }
}

TEST(RichText, VisibleLimitKeepsStylesOfShownRuns) {
  // "ab" uses two of the three characters, so the red run keeps "c" and loses "d". White is passed
  // explicitly because the limit comes after the colour in the argument list.
  const std::vector<TextRun> runs = ParseRichText("<b>ab</b><color=red>cd</color>", kWhite, 3);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], Bold("ab"));
  EXPECT_EQ(runs[1], Plain("c", kRed));
}

TEST(RichText, EscapedTextShowsLiterally) {
  // The samples holding a closing noparse tag are the hard ones: that tag ends a literal block, so
  // merely wrapping the text in such a block would let what follows be read as markup. One sample
  // varies its letter case, which tag matching ignores.
  const std::string samples[] = {
      "{0}", "<b>", "</b>", "<color=red>", "<noparse>",           "</noparse>",     "a</NoParse>b<i>c",
      "<",   ">",   "José", "ñ<b>ú",       "</noparse</noparse>", "x</noparse><b>",
  };
  for (const std::string& s : samples) {
    const std::string escaped = EscapeRichText(s);
    EXPECT_EQ(VisibleText(escaped), s) << escaped;
    // Inside marked-up text the escaped piece takes the surrounding style and leaks none.
    const std::vector<TextRun> runs = ParseRichText("<b>" + escaped + "</b><i>!</i>");
    // Two runs mean the escaped piece stayed whole; a leaked or swallowed tag would split the bold
    // text or spoil the italic mark after it.
    ASSERT_EQ(runs.size(), 2u) << escaped;
    EXPECT_EQ(runs[0], Bold(s)) << escaped;
    EXPECT_EQ(runs[1], Italic("!")) << escaped;
  }
}

// Text with nothing to escape comes back identical, not just equal once displayed.
TEST(RichText, EscapeLeavesTextWithoutMarkupAlone) { EXPECT_EQ(EscapeRichText("¡Hola, Ana!"), "¡Hola, Ana!"); }

TEST(RichText, EscapeSurvivesAnyMarkupLikeInput) {
  // Strings built from the characters markup is made of, many of them half-formed tags.
  const std::string pieces[] = {"<",          ">",         "/",         "b",       "i", "noparse",
                                "</noparse>", "<noparse>", "color=red", "NOPARSE", "x", "ñ"};
  // A fixed seed makes a failing string come up again on the next run.
  std::mt19937 rng(1234);
  // Both bounds are inclusive, hence the size minus one.
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  // Length zero is included, so the empty string is tried as well.
  std::uniform_int_distribution<int> length(0, 8);
  for (int n = 0; n < 3000; ++n) {
    std::string s;
    for (int k = length(rng); k > 0; --k) s += pieces[pick(rng)];
    // The extra "<b>" is a probe. If escaping left a literal block open, the tag would show up as
    // text; when the block is closed properly, it is read as markup and adds nothing visible.
    ASSERT_EQ(VisibleText(EscapeRichText(s) + "<b>"), s) << EscapeRichText(s);
  }
}

TEST(RichText, ColorValuesParse) {
  struct Case {
    const char* text;
    bool ok;
    Color color;
  };
  // A value needs the leading # and exactly six or eight hex digits, in either letter case; eight
  // digits carry the alpha last. Four or seven digits are refused, not padded.
  const Case cases[] = {
      {"#FF0000", true, kRed},
      {"#00ff00", true, Color(0.0f, 1.0f, 0.0f)},
      {"#0000FF80", true, Color::FromBytes(0, 0, 255, 128)},
      {"FF0000", false, {}},
      {"#FF00", false, {}},
      {"#GG0000", false, {}},
      {"#FF0000F", false, {}},
  };
  for (const Case& c : cases) {
    const auto parsed = ParseHexColor(c.text);
    // Stops here on a mismatch, so the dereference below cannot reach an empty optional.
    ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(ToHexString(*parsed), ToHexString(c.color)) << c.text;
    }
  }
}

// Labels on screen and in the world differ only in their defaults.
class Label : public RichTextLabel {
 public:
  // Supplies the base class's two constructor arguments, which lets the shared label behaviour be
  // tested without a scene.
  Label() : RichTextLabel(32.0f, TextAlignment::TopLeft) {}
};

TEST(RichTextLabel, ShowsItsTextWithItsColourAndLimit) {
  Label label;
  label.SetText("<b>¡Hola</b>, Rex!");
  label.SetColor(kBlue);
  // "¡Hola" takes five of the seven characters, and the comma and space take the rest. The cut
  // therefore falls in the second, plain run, and both runs carry the label's blue because no tag
  // overrides it.
  label.SetMaxVisibleCharacters(7);
  EXPECT_EQ(label.VisibleCharacterCount(), 11);
  EXPECT_EQ(label.DisplayedText(), "¡Hola, ");
  const std::vector<TextRun> runs = label.Runs();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0], Bold("¡Hola", kBlue));
  EXPECT_EQ(runs[1], Plain(", ", kBlue));
}

}  // namespace
}  // namespace engine
