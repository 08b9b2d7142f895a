// The guide's speech box on a small scene of its own: timing of the box and of the typing,
// interruptions, permanent and random dialogues, pausing, and the parameter.

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/render/text_label_3d.h"
#include "engine/text/utf8.h"
#include "game/game_world.h"
#include "shell/dialogue_manager.h"
#include "tests/support/case_name.h"
#include "tests/support/counting_new.h"
#include "tests/support/scene_fixture.h"

namespace shell_test {
namespace {

using woolisaurs::Dialogue;
using woolisaurs::DialogueManager;

class DialogueBox : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    woolisaurs::ResetProcessState();
    engine::Random::InitState(7);
    box = scene.CreateObject("Box");
    label = scene.CreateObject("Label", box)->AddComponent<engine::TextLabel3D>();
    anim = box->AddComponent<engine::Animator>();
    anim->AddState("Hidden");
    for (const char* s : {"Show", "Out"}) {
      anim->AddState(s);
      anim->AddTriggerTransition("", s, s);
    }
    auto* manager = scene.CreateObject("Session")->AddComponent<DialogueManager>();
    manager->Text = label;
    manager->dialogueBox = box;
    manager->dialogueBoxAnim = anim;
    DialogueManager::sayObserver = [this](const std::string& phrase) { said.push_back(phrase); };
    scene.Load();
  }
  void TearDown() override { DialogueManager::sayObserver = nullptr; }

  int Fired(std::string_view trigger) const {
    const auto& f = anim->firedTriggers();
    return static_cast<int>(std::count(f.begin(), f.end(), trigger));
  }
  std::string Shown() const { return label->DisplayedText(); }

  engine::GameObject* box = nullptr;
  engine::TextLabel3D* label = nullptr;
  engine::Animator* anim = nullptr;
  std::vector<std::string> said;
};

TEST_F(DialogueBox, HiddenAtCreationShowsThenTypesOneCharacterPerFortyMilliseconds) {
  EXPECT_FALSE(box->activeSelf());
  DialogueManager::SetDialogueText(Dialogue{.phrases = {"Hola"}, .permanent = true});
  EXPECT_TRUE(box->activeSelf());
  EXPECT_EQ(Fired("Show"), 1);
  EXPECT_TRUE(DialogueManager::isShowing);
  Step(41);  // the box's 0.7 s entrance
  EXPECT_EQ(label->text(), "");
  Step();
  EXPECT_EQ(label->text(), "Hola");
  EXPECT_EQ(Shown(), "H");  // the first character at once
  // Waits are whole frames of game time: 0.04 s ends on the third 1/60 s frame.
  Step(2);
  EXPECT_EQ(Shown(), "H");
  Step();
  EXPECT_EQ(Shown(), "Ho");
  RunSeconds(1.0f);
  EXPECT_EQ(Shown(), "Hola");
  EXPECT_EQ(label->maxVisibleCharacters(), 4);
}

TEST_F(DialogueBox, TagsCountInTheRevealLength) {
  DialogueManager::SetDialogueText(Dialogue{.phrases = {"<b>Sí</b>"}, .permanent = true});
  RunSeconds(2.0f);
  EXPECT_EQ(Shown(), "Sí");
  EXPECT_EQ(label->maxVisibleCharacters(), engine::utf8::Length("<b>Sí</b>"));
}

TEST_F(DialogueBox, ANewRequestInterruptsAtOnceWithoutShowingTheBoxAgain) {
  DialogueManager::SetDialogueText(
      Dialogue{.phrases = {"uno", "dos"}, .timeBetweenPhrases = {1.0f}, .timeToHide = 1.0f});
  RunSeconds(1.0f);
  EXPECT_EQ(said, std::vector<std::string>{"uno"});
  DialogueManager::SetDialogueText(Dialogue{.phrases = {"otra"}, .permanent = true});
  // Already showing: no entrance, the new phrase starts from an empty label at once.
  EXPECT_EQ(label->text(), "otra");
  EXPECT_EQ(Shown(), "o");
  RunSeconds(5.0f);
  EXPECT_EQ(said, (std::vector<std::string>{"uno", "otra"}));
  EXPECT_EQ(Fired("Show"), 1);
  EXPECT_EQ(Fired("Out"), 0);
}

TEST_F(DialogueBox, BoxGoesOutAfterTimeToHideUnlessPermanent) {
  DialogueManager::SetDialogueText(Dialogue{.phrases = {"a", "b"}, .timeBetweenPhrases = {0.5f}, .timeToHide = 2.0f});
  RunSeconds(0.7f + 0.5f + 2.0f - 0.05f);
  EXPECT_EQ(Fired("Out"), 0);
  Step(3);
  EXPECT_EQ(Fired("Out"), 1);
  EXPECT_FALSE(DialogueManager::isShowing);
  EXPECT_TRUE(box->activeSelf());  // the animation takes it off screen; the object stays

  // After "Out" the next request plays the entrance again; a permanent one stays up.
  DialogueManager::SetDialogueText(Dialogue{.phrases = {"c"}, .permanent = true});
  EXPECT_EQ(Fired("Show"), 2);
  RunSeconds(30.0f);
  EXPECT_TRUE(DialogueManager::isShowing);
  EXPECT_EQ(Fired("Out"), 1);
  DialogueManager::SetDialogueText(Dialogue{.phrases = {"d"}});
  EXPECT_EQ(Fired("Show"), 2);
}

TEST_F(DialogueBox, NoPhrasesShowsThenGoesOutAndEmptyPhraseRevealsNothing) {
  DialogueManager::SetDialogueText(Dialogue{.timeToHide = 1.0f});
  EXPECT_EQ(Fired("Show"), 1);
  RunSeconds(1.75f);
  EXPECT_EQ(Fired("Out"), 1);

  DialogueManager::SetDialogueText(Dialogue{.phrases = {""}, .permanent = true});
  RunSeconds(1.0f);
  EXPECT_EQ(label->text(), "");
  EXPECT_EQ(label->maxVisibleCharacters(), 0);
}

TEST_F(DialogueBox, RandomDialogueSaysAsManyPhrasesAsItHasPickedFromThem) {
  const std::vector<std::string> phrases = {"a", "b", "c"};
  DialogueManager::SetDialogueText(
      Dialogue{.phrases = phrases, .timeBetweenPhrases = {0.2f, 0.2f}, .random = true, .permanent = true});
  RunSeconds(2.0f);
  ASSERT_EQ(said.size(), 3u);
  for (const std::string& s : said) EXPECT_NE(std::find(phrases.begin(), phrases.end(), s), phrases.end()) << s;
}

TEST_F(DialogueBox, PausedGameHoldsTheEntranceAndTheTyping) {
  DialogueManager::SetDialogueText(Dialogue{.phrases = {"pausa"}, .permanent = true});
  scene.time().timeScale = 0.0f;
  RunSeconds(3.0f);
  EXPECT_EQ(label->text(), "");
  scene.time().timeScale = 1.0f;
  RunSeconds(0.72f);  // the entrance and the first character
  EXPECT_EQ(Shown(), "p");
  scene.time().timeScale = 0.0f;
  RunSeconds(3.0f);
  EXPECT_EQ(Shown(), "p");
}

struct ParamCase {
  const char* name;
  const char* phrase;
  const char* param;
  const char* shown;
};
void PrintTo(const ParamCase& c, std::ostream* out) { *out << c.name; }

class DialogueParam : public DialogueBox, public ::testing::WithParamInterface<ParamCase> {};

// The parameter is put in once: braces and markup in a typed name show as typed.
TEST_P(DialogueParam, NameIsInsertedOnceAndShownLiterally) {
  const ParamCase c = GetParam();
  DialogueManager::SetDialogueText(Dialogue{.phrases = {c.phrase}, .permanent = true}, std::string_view(c.param));
  RunSeconds(3.0f);
  EXPECT_EQ(Shown(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DialogueParam,
    ::testing::Values(ParamCase{"Inserted", "Hola, {0}.", "Ana", "Hola, Ana."},
                      ParamCase{"NoPlaceholder", "Sin hueco", "Ana", "Sin hueco"},
                      ParamCase{"DoubledBraces", "{{0}} es {0}", "Ana", "{0} es Ana"},
                      ParamCase{"PlaceholdersInTheName", "Turno de {0}", "{0}{1}", "Turno de {0}{1}"},
                      ParamCase{"MarkupInTheName", "Turno de {0}", "<color=red>Eva</color>",
                                "Turno de <color=red>Eva</color>"},
                      ParamCase{"SecondPlaceholderKept", "Turno de {0} y {1}", "Eva", "Turno de Eva y {1}"}),
    testing_support::CaseName());

// Doubled braces are literal braces whether or not the game passes a parameter; without
// one there is nothing to put in, so "{0}" stays as written.
TEST_F(DialogueBox, PhraseWithoutParameterShowsDoubledBracesOnce) {
  DialogueManager::SetDialogueText(Dialogue{.phrases = {"{{a}} {0} }}{{"}, .permanent = true});
  RunSeconds(3.0f);
  EXPECT_EQ(Shown(), "{a} {0} }{");
  EXPECT_EQ(said, std::vector<std::string>{"{a} {0} }{"});
}

TEST_F(DialogueBox, GameBuiltMarkupParameterIsKeptAsMarkup) {
  DialogueManager::SetDialogueText(Dialogue{.phrases = {"Turno de {0}"}, .permanent = true},
                                   woolisaurs::RichTextParam{"<color=#FF0000>Eva</color>"});
  RunSeconds(3.0f);
  EXPECT_EQ(Shown(), "Turno de Eva");
  EXPECT_EQ(said, std::vector<std::string>{"Turno de <color=#FF0000>Eva</color>"});
}

// The guide speaks during play (a combo, a hit): once the box's buffers have grown to its
// longest lines, a request and every phrase it types allocate nothing, with or without a
// parameter, even when a request interrupts the one before.
TEST_F(DialogueBox, RepeatedDialoguesSayTheirLinesWithoutAllocating) {
  DialogueManager::sayObserver = nullptr;  // the fixture's trace grows a vector
  DialogueManager::instance->dialogueBoxAnim = nullptr;  // and so does the animator's trigger history
  const Dialogue combo{.phrases = {"¡Tres rocas de una vez, qué puntería!", "¡Sigue así, {0}, que vienen más!",
                                   "Las grandes valen el doble de puntos."},
                       .timeBetweenPhrases = {0.5f, 0.5f},
                       .timeToHide = 0.5f};
  const woolisaurs::RichTextParam name{"<color=#FF0000>Eva María</color>"};
  for (int warm = 0; warm < 2; ++warm) {
    DialogueManager::SetDialogueText(combo, name);
    RunSeconds(4.0f);
  }
  testing_support::CountAllocations(true);
  DialogueManager::SetDialogueText(combo, name);
  RunSeconds(0.9f);
  DialogueManager::SetDialogueText(combo, name);  // interrupted mid-line
  RunSeconds(4.0f);
  testing_support::CountAllocations(false);
  EXPECT_EQ(testing_support::CountedAllocations(), 0);
  EXPECT_EQ(Shown(), "Las grandes valen el doble de puntos.");
}

}  // namespace
}  // namespace shell_test
