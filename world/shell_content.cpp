/*
 * Turns the parsed shell settings into one ShellContent value, walking the sections from the root
 * node down. Each nested dialogue or tutorial goes to a small reader of its own, which takes just
 * its sub-node. Single values are checked by the typed accessor that reads them, while rules that
 * tie a value to its position or to another value are checked here and reported through Fail on
 * the node concerned. Nothing is kept between calls.
 */
#include "world/shell_content.h"

#include "shell/game_index.h"

namespace woolisaurs {

Dialogue ReadDialogue(const content::Node& node) {
  Dialogue d;
  d.phrases = node["phrases"].Strings();
  d.timeBetweenPhrases = node["timeBetweenPhrases"].Floats(0, 0.0f);
  // When the key is absent the assignment is skipped, so the default set by Dialogue itself
  // stands.
  if (node.Has("timeToHide")) d.timeToHide = node["timeToHide"].Seconds();
  // The && stops before Bool when the key is absent, so a missing flag reads as false.
  d.random = node.Has("random") && node["random"].Bool();
  d.permanent = node.Has("permanent") && node["permanent"].Bool();
  return d;
}

namespace {
TutorialContent ReadTutorial(const content::Node& node) {
  return TutorialContent{node["title"].String(false), node["pages"].Strings(1)};
}
}  // namespace

ShellContent ReadShellContent(const content::Node& root) {
  ShellContent c;
  const content::Node warning = root["warning"];
  c.warning = {warning["title"].String(), warning["text"].String(false), warning["accept"].String(false)};

  c.timeToStartGame = root["session"]["timeToStartGame"].PositiveSeconds();  // the menu's dismissal animation lasts it

  const content::Node menu = root["menu"];
  c.timeToActiveButtons = menu["timeToActiveButtons"].Seconds();
  // The loop below indexes 0 to 3 with no check of its own, so it relies on the count asked for
  // here.
  const auto buttons = menu["buttons"].Elements(4, 4);
  for (std::size_t i = 0; i < 4; ++i) c.menuButtons[i] = buttons[i].String(false);
  c.dialogueOpen = ReadDialogue(menu["dialogueOpen"]);

  const auto activities = root["activities"].Elements(4, 4);
  for (std::size_t i = 0; i < 4; ++i) {
    // An empty start label is valid and means no button, so it is read without the false that the
    // title gets.
    ActivityContent a{activities[i]["name"].String(), activities[i]["title"].String(false),
                      activities[i]["start"].String()};
    // GameIndex values start at 1: entry 0 must carry the name of value 1, entry 3 that of value
    // 4. Other code can then find an activity at its value minus 1; a reordered list would show
    // one game's title for another.
    const auto expected = GameIndexName(static_cast<GameIndex>(i + 1));
    if (a.name != expected) {
      activities[i]["name"].Fail("must be \"" + std::string(expected) + "\" (activities are in GameIndex order)");
    }
    c.activities[i] = std::move(a);
  }

  const content::Node placeholder = root["placeholder"];
  c.placeholder.comingSoon = placeholder["comingSoon"].String(false);
  c.placeholder.dialogueOnOpen = ReadDialogue(placeholder["dialogueOnOpen"]);
  c.placeholder.dialogueComingSoon = ReadDialogue(placeholder["dialogueComingSoon"]);

  const content::Node ui = root["ui"];
  c.ui.pause = ui["pause"].String(false);
  c.ui.pauseTitle = ui["pauseTitle"].String(false);
  c.ui.resume = ui["resume"].String(false);
  c.ui.backToMenu = ui["backToMenu"].String(false);
  c.ui.tutorial = ui["tutorial"].String(false);
  c.ui.flashColor = ui["flashColor"].Color();
  c.ui.flashSeconds = ui["flashSeconds"].Seconds();

  const content::Node tutorials = root["tutorials"];
  c.fallingRocksTutorial = ReadTutorial(tutorials["fallingRocks"]);
  c.velocyRunTutorial = ReadTutorial(tutorials["velocyRun"]);
  c.ancientPainterTutorial = ReadTutorial(tutorials["ancientPainter"]);
  c.continueLabel = root["continue"].String(false);

  const content::Node music = root["music"];
  c.music.fadeTime = music["fadeTime"].Seconds();
  c.music.menuThemeVolume = music["menuThemeVolume"].Unit();
  c.music.fallingRocksThemeVolume = music["fallingRocksThemeVolume"].Unit();
  c.music.ancientPainterThemeVolume = music["ancientPainterThemeVolume"].Unit();
  c.music.ancientPainterMetalThemeVolume = music["ancientPainterMetalThemeVolume"].Unit();
  c.music.velocyrunThemeVolume = music["velocyrunThemeVolume"].Unit();
  c.music.museumThemeVolume = music["museumThemeVolume"].Unit();
  c.music.changeSecondsMin = music["ancientPainterChangeMusicSecondsMin"].Seconds();
  c.music.changeSecondsMax = music["ancientPainterChangeMusicSecondsMax"].Seconds();
  // Equal bounds pass: 30 and 30 is accepted, 30 and 20 is refused, with the error placed on the
  // maximum.
  if (c.music.changeSecondsMax < c.music.changeSecondsMin) {
    music["ancientPainterChangeMusicSecondsMax"].Fail("must not be below ancientPainterChangeMusicSecondsMin");
  }
  c.showDebugLabel = root["debug"]["showLabel"].Bool();
  return c;
}

}  // namespace woolisaurs
