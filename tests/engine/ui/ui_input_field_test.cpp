/*
 * Drives a text field both from code and through simulated keystrokes, then checks the text it
 * holds, its focus and which of its events ran. Each test builds a fixture whose handlers copy the
 * text of every change, end-edit and submit event into lists that the test compares. Keystrokes
 * need Focus first, since an unfocused field ignores them. Submit raises its own event and then
 * ends the edit, unless a handler has hidden or refocused the field in between.
 */
#include "engine/ui/ui_input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {
namespace {

// The scene is declared before the field because the field's initializer creates its object in it.
// The handlers capture this, so a fixture must stay where it was built and not be copied or moved.
struct FieldFixture {
  Scene scene;
  UiInputField* field = scene.CreateObject("NameField")->AddComponent<UiInputField>();
  std::vector<std::string> changed;
  std::vector<std::string> ended;
  std::vector<std::string> submitted;

  FieldFixture() {
    field->onValueChanged().Add("GalleryManager.OnNameChanged", [this](const std::string& s) { changed.push_back(s); });
    field->onEndEdit().Add("GalleryManager.OnNameEntered", [this](const std::string& s) { ended.push_back(s); });
    field->onSubmit().Add("GalleryManager.OnNameConfirmed", [this](const std::string& s) { submitted.push_back(s); });
    // Loading comes after the handlers are added, so an event raised while the scene loads would
    // show up in the lists too.
    scene.Load();
  }
};

TEST(UiInputField, SetTextNotifiesOnlyRealChanges) {
  FieldFixture f;
  f.field->SetText("Ana");
  f.field->SetText("Ana");
  // The silent change leaves no entry but does become the current text, so the next SetText is
  // compared with "Luis" and notifies.
  f.field->SetTextWithoutNotify("Luis");
  f.field->SetText("Luisa");
  EXPECT_EQ(f.field->text(), "Luisa");
  EXPECT_EQ(f.changed, (std::vector<std::string>{"Ana", "Luisa"}));
  EXPECT_TRUE(f.ended.empty());
}

TEST(UiInputField, CharacterLimitCountsCharactersNotBytes) {
  struct Case {
    int limit;
    std::string typed;
    std::string kept;
  };
  // "Begoña" is six characters in seven bytes. A limit of 5 counted in bytes would split the "ñ",
  // which takes the fifth and sixth. A limit of 0 means no limit.
  const Case cases[] = {
      {3, "Begoña", "Beg"}, {5, "Begoña", "Begoñ"}, {6, "Begoña", "Begoña"}, {1, "ñu", "ñ"}, {0, "Begoña", "Begoña"},
  };
  for (const Case& c : cases) {
    FieldFixture f;
    f.field->SetCharacterLimit(c.limit);
    f.field->SetText(c.typed);
    EXPECT_EQ(f.field->text(), c.kept) << c.limit;
    // The field already holds the cut text, so this fails if the silent setter stores the long
    // text without applying the limit.
    f.field->SetTextWithoutNotify(c.typed);
    EXPECT_EQ(f.field->text(), c.kept) << c.limit << " without notify";
  }
}

TEST(UiInputField, LoweringTheLimitCutsTheTextAndNotifies) {
  FieldFixture f;
  f.field->SetText("Dinosaurio");
  // The limit applies at once to text already held, and the cut is reported like any other change.
  f.field->SetCharacterLimit(4);
  EXPECT_EQ(f.field->text(), "Dino");
  EXPECT_EQ(f.changed, (std::vector<std::string>{"Dinosaurio", "Dino"}));
}

TEST(UiInputField, EndEditRunsWithTheTextAndDropsFocus) {
  FieldFixture f;
  f.field->Focus();
  f.field->SetText("Rex");
  EXPECT_TRUE(f.field->isFocused());
  f.field->EndEdit();
  EXPECT_FALSE(f.field->isFocused());
  EXPECT_EQ(f.ended, std::vector<std::string>{"Rex"});

  // The recorded edit ended while the field was visible. Once hidden, EndEdit adds no second entry
  // and Focus is refused.
  f.field->gameObject()->SetActive(false);
  f.field->EndEdit();
  f.field->Focus();
  EXPECT_EQ(f.ended.size(), 1u) << "a hidden field does not end edits";
  EXPECT_FALSE(f.field->isFocused());
}

TEST(UiInputField, HidingTheFieldDropsFocusWithoutEndingTheEdit) {
  FieldFixture f;
  f.field->Focus();
  // Deactivating clears the focus by itself, without passing through the end-edit event.
  f.field->gameObject()->SetActive(false);
  EXPECT_FALSE(f.field->isFocused());
  EXPECT_TRUE(f.ended.empty());
}

// One keystroke script per case: 't:' types the rest, 'b' is Backspace.
TEST(UiInputField, KeystrokesEditWholeCharacters) {
  struct Case {
    const char* name;
    int limit;
    std::vector<std::string> keys;
    std::string text;
  };
  // Some literals are split in the middle because a hex escape takes in every hex digit after it:
  // "\x85b" would be read as one escape, not as a byte and the letter b. In the last case "x" is
  // dropped at the limit, Backspace then removes the final "a" of "Ana", and "í" fits, giving
  // "Aní".
  const Case cases[] = {
      {"accents and enye", 0, {"t:Begoña", "t: Núñez"}, "Begoña Núñez"},
      {"backspace takes a two-byte letter whole", 0, {"t:Begoñ", "b"}, "Bego"},
      {"backspace takes a three-byte sign whole", 0, {"t:5€", "b"}, "5"},
      {"backspace takes a four-byte emoji whole", 0, {"t:T\xF0\x9F\xA6\x96", "b"}, "T"},
      {"backspace on empty text", 0, {"b", "b", "t:a"}, "a"},
      {"a dead key's composed letter", 0, {"t:Jos", "t:é"}, "José"},
      {"newline, tab and escape of a paste dropped", 0, {"t:Ana\nMar\tía\x1B[0m\x7F"}, "AnaMaría[0m"},
      {"C1 controls dropped, Latin-1 letters kept",
       0,
       {"t:a\xC2\x85"
        "b\xC2\xA0"
        "c"},
       "ab\xC2\xA0"
       "c"},
      {"stray continuation bytes dropped", 0, {"t:\xA1hola"}, "hola"},
      // No keyboard types them; kept, they would reach the screen and the settings as garbage.
      {"bytes that are not UTF-8 dropped",
       0,
       {"t:a\xFF"
        "b\xC0\xAF"
        "c\xED\xA0\x80"
        "d\xF5\x80\x80\x80"
        "e\xE2\x82"},
       "abcde"},
      {"typing past the limit is dropped", 4, {"t:Begoña"}, "Bego"},
      {"the limit counts characters", 4, {"t:ñññ", "t:ññ"}, "ññññ"},
      {"backspace frees room under the limit", 3, {"t:Ana", "t:x", "b", "t:í"}, "Aní"},
  };
  for (const Case& c : cases) {
    FieldFixture f;
    f.field->SetCharacterLimit(c.limit);
    f.field->Focus();
    for (const std::string& key : c.keys) {
      if (key == "b") {
        f.field->Backspace();
      } else {
        // Dropping the "t:" prefix leaves the rest to arrive in a single Type call, as a paste or
        // a composed letter would.
        f.field->Type(key.substr(2));
      }
    }
    EXPECT_EQ(f.field->text(), c.text) << c.name;
    // No key in the scripts takes the focus away, not even Backspace on empty text or typing past
    // the limit.
    EXPECT_TRUE(f.field->isFocused()) << c.name;
  }
}

TEST(UiInputField, KeystrokesReachOnlyAFocusedActiveField) {
  FieldFixture f;
  // The field has never been focused, so both the text and the Enter are ignored.
  f.field->Type("Ana");
  f.field->Submit();
  EXPECT_EQ(f.field->text(), "");
  f.field->Focus();
  f.field->Type("Ana");
  f.field->gameObject()->SetActive(false);
  // Showing the field again does not give back the focus it lost when hidden, so the three
  // keystrokes that follow change nothing.
  f.field->gameObject()->SetActive(true);
  f.field->Type("x");
  f.field->Backspace();
  f.field->Submit();
  EXPECT_EQ(f.field->text(), "Ana");
  EXPECT_TRUE(f.submitted.empty());
  EXPECT_TRUE(f.ended.empty());
}

TEST(UiInputField, EnterConfirmsThenEndsTheEdit) {
  FieldFixture f;
  // Both events write to one list, because the fixture's separate lists cannot show which ran
  // first.
  std::vector<std::string> order;
  f.field->onSubmit().Add("Log.Submit", [&](const std::string&) { order.push_back("submit"); });
  f.field->onEndEdit().Add("Log.End", [&](const std::string&) { order.push_back("end"); });
  f.field->Focus();
  f.field->Type("Rex");
  f.field->Submit();
  EXPECT_EQ(f.submitted, std::vector<std::string>{"Rex"});
  EXPECT_EQ(f.ended, std::vector<std::string>{"Rex"});
  EXPECT_EQ(order, (std::vector<std::string>{"submit", "end"}));
  EXPECT_FALSE(f.field->isFocused());
  f.field->Submit();
  EXPECT_EQ(f.submitted.size(), 1u) << "a second Enter after the edit ended confirms nothing";

  // A confirm handler that closes the field's panel: the edit ends with the panel, quietly.
  FieldFixture g;
  // The focus goes while Submit is still running its handlers, so Submit has to look at the field
  // again afterwards and not raise end-edit for an edit that is already over.
  g.field->onSubmit().Add("Panel.Close", [&](const std::string&) { g.field->gameObject()->SetActive(false); });
  g.field->Focus();
  g.field->Type("Ana");
  g.field->Submit();
  EXPECT_EQ(g.submitted, std::vector<std::string>{"Ana"});
  EXPECT_TRUE(g.ended.empty());
  EXPECT_FALSE(g.field->isFocused());

  // A confirm handler that takes the name and readies the field for the next one, its
  // panel shown anew: the next keystrokes go straight in.
  FieldFixture h;
  // Hiding the field ends the first edit and Focus starts another, so the field is focused when
  // the handler returns. Checking focus alone would make Submit end the new edit; it has to tell
  // that one from the edit it was confirming.
  h.field->onSubmit().Add("Names.Next", [&](const std::string&) {
    h.field->gameObject()->SetActive(false);
    h.field->gameObject()->SetActive(true);
    // Without this the second name would be typed after the first and submitted as "AnaEva".
    h.field->SetText("");
    h.field->Focus();
  });
  h.field->Focus();
  h.field->Type("Ana");
  h.field->Submit();
  EXPECT_TRUE(h.field->isFocused());
  h.field->Type("Eva");
  h.field->Submit();
  EXPECT_EQ(h.submitted, (std::vector<std::string>{"Ana", "Eva"}));
  EXPECT_TRUE(h.ended.empty()) << "each Enter began a new edit";
}

}  // namespace
}  // namespace engine
