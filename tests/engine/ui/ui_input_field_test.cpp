/*
 * Sets text on an input field and watches its two events, one for changed text and one for a
 * finished edit. The fixture records both in separate lists, so a test can also show that an event
 * did not fire. Together the tests tie text, character limit, focus and the active state of the
 * object to those events.
 */
#include "engine/ui/ui_input_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"

namespace engine {
namespace {

struct FieldFixture {
  Scene scene;
  UiInputField* field = scene.CreateObject("NameField")->AddComponent<UiInputField>();
  std::vector<std::string> changed;
  std::vector<std::string> ended;

  FieldFixture() {
    field->onValueChanged().Add("GalleryManager.OnNameChanged", [this](const std::string& s) { changed.push_back(s); });
    field->onEndEdit().Add("GalleryManager.OnNameEntered", [this](const std::string& s) { ended.push_back(s); });
    scene.Load();
  }
};

TEST(UiInputField, SetTextNotifiesOnlyRealChanges) {
  FieldFixture f;
  f.field->SetText("Ana");
  f.field->SetText("Ana");
  // A silent change still becomes the value that the next SetText is compared with, so "Luisa"
  // counts as a change from "Luis".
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
  // "ñ" takes two bytes in UTF-8, so a limit counted in bytes would split it at 5. A limit of zero
  // means no limit.
  const Case cases[] = {
      {3, "Begoña", "Beg"}, {5, "Begoña", "Begoñ"}, {6, "Begoña", "Begoña"}, {1, "ñu", "ñ"}, {0, "Begoña", "Begoña"},
  };
  for (const Case& c : cases) {
    FieldFixture f;
    f.field->SetCharacterLimit(c.limit);
    f.field->SetText(c.typed);
    EXPECT_EQ(f.field->text(), c.kept) << c.limit;
    // The silent path applies the limit as well; otherwise the full text would be back here.
    f.field->SetTextWithoutNotify(c.typed);
    EXPECT_EQ(f.field->text(), c.kept) << c.limit << " without notify";
  }
}

TEST(UiInputField, LoweringTheLimitCutsTheTextAndNotifies) {
  FieldFixture f;
  f.field->SetText("Dinosaurio");
  // The new limit applies at once to text already in the field, and the cut is reported like any
  // other change.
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

  // On a hidden field both calls do nothing: the list of ended edits stays at one entry and focus
  // is not taken.
  f.field->gameObject()->SetActive(false);
  f.field->EndEdit();
  f.field->Focus();
  EXPECT_EQ(f.ended.size(), 1u) << "a hidden field does not end edits";
  EXPECT_FALSE(f.field->isFocused());
}

TEST(UiInputField, HidingTheFieldDropsFocusWithoutEndingTheEdit) {
  FieldFixture f;
  f.field->Focus();
  // Hiding takes the focus away without the end-edit event, unlike EndEdit, so a handler for
  // finished edits does not hear of it.
  f.field->gameObject()->SetActive(false);
  EXPECT_FALSE(f.field->isFocused());
  EXPECT_TRUE(f.ended.empty());
}

}  // namespace
}  // namespace engine
