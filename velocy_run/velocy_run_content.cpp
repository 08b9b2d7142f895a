/*
 * Turns the parsed VelocyRun JSON into one VelocyRunContent, checking it on the way. Each section
 * takes the same two steps: OnlyKeys refuses unknown keys, then the fields are read with their
 * allowed ranges; rules that tie several values together follow once those values are known. The
 * first problem ends the reading with an error, so the caller gets a complete structure or none. A
 * new setting therefore has to be added both to its section's key list and to the reads below that
 * list.
 */
#include "velocy_run/velocy_run_content.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "velocy_run/velocy_run_ia_manager.h"
#include "world/shell_content.h"

namespace woolisaurs {

namespace {

// `node` is an object holding exactly `keys`: a missing one fails on reading it, an
// unknown one here.
void OnlyKeys(const content::Node& node, std::initializer_list<std::string_view> keys) {
  // Looks at this object's own keys and no deeper, so a nested object needs a call of its own, as
  // every section of ReadVelocyRunContent makes.
  for (const std::string& key : node.Keys()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) node.Fail("unknown key " + content::Shown(key));
  }
}

engine::Color ReadColor(const content::Node& node) {
  const engine::Vec4 c = node.Color();
  return engine::Color(c.r, c.g, c.b, c.a);
}

// `minSize` is a lower bound only. A caller that needs an exact count compares the size
// afterwards, as sceneColors does; the palette passes 0 and leaves its count to CheckIAContent.
std::vector<engine::Color> ReadColors(const content::Node& node, std::size_t minSize) {
  std::vector<engine::Color> out;
  for (const content::Node& e : node.Elements(minSize)) out.push_back(ReadColor(e));
  return out;
}

// A speed: positive, and below what a frame can cross in one step at any sane size.
float Speed(const content::Node& node) { return node.Float(0.01f, 100.0f); }

// The three speed lists may have any length at this point, since their minimum is 0. They are
// judged later by CheckIAContent, together with the names and the palette.
VelocyraptorIAData ReadDifficulty(const content::Node& node) {
  OnlyKeys(node, {"maxVelRandomDelta", "minVelRandomDelta", "firstIAData", "secondIAData", "thirdIAData"});
  VelocyraptorIAData d;
  d.maxVelRandomDelta = node["maxVelRandomDelta"].Float(0.0f, 10.0f);
  d.minVelRandomDelta = node["minVelRandomDelta"].Float(0.0f, 10.0f);
  d.firstIAData = node["firstIAData"].Floats(0, 0.0f, 100.0f);
  d.secondIAData = node["secondIAData"].Floats(0, 0.0f, 100.0f);
  d.thirdIAData = node["thirdIAData"].Floats(0, 0.0f, 100.0f);
  return d;
}

}  // namespace

VelocyRunContent ReadVelocyRunContent(const content::Node& root) {
  VelocyRunContent c;
  OnlyKeys(root,
           {"series", "endless", "countDown", "staging", "menus", "player", "computerRaptors", "tRex", "followers", "track"});

  const content::Node series = root["series"];
  OnlyKeys(series, {"timeToStartCountDown", "raceNumberTitle", "raceSemifinalTitle", "raceFinalTitle",
                    "dialoguesOnPlace", "dialogueOnChampion"});
  c.series.timeToStartCountDown = series["timeToStartCountDown"].Float(0.0f, 60.0f);
  c.series.raceNumberTitle = series["raceNumberTitle"].String();
  c.series.raceSemifinalTitle = series["raceSemifinalTitle"].String(false);
  c.series.raceFinalTitle = series["raceFinalTitle"].String(false);
  for (const content::Node& d : series["dialoguesOnPlace"].Elements(4))
    c.series.dialoguesOnPlace.push_back(ReadDialogue(d));
  // Elements(4) sets the minimum, so this catches a fifth dialogue. VelocyRunGuide picks by place
  // - 1: places 1 to 4 use indices 0 to 3.
  if (c.series.dialoguesOnPlace.size() != 4) series["dialoguesOnPlace"].Fail("must hold one dialogue per place (4)");
  c.series.dialogueOnChampion = ReadDialogue(series["dialogueOnChampion"]);

  const content::Node endless = root["endless"];
  OnlyKeys(endless, {"clockText", "dialogueOnCaught"});
  const std::string clock = endless["clockText"].String(false);
  // Splits the text round its placeholder so the clock can be rebuilt each frame by plain
  // appending. "T: {0} s" gives at = 3, hence "T: " before and " s" from index 6, the 3 being the
  // length of "{0}".
  const std::size_t at = clock.find("{0}");
  // The npos test must come first, because npos + 3 wraps round to 2. The splitting below likewise
  // relies on Fail not returning.
  if (at == std::string::npos || clock.find("{0}", at + 3) != std::string::npos)
    endless["clockText"].Fail("must hold \"{0}\" once, where the seconds go");
  c.endless.clockBefore = clock.substr(0, at);
  c.endless.clockAfter = clock.substr(at + 3);
  c.endless.dialogueOnCaught = ReadDialogue(endless["dialogueOnCaught"]);

  const content::Node count = root["countDown"];
  OnlyKeys(count, {"secondsToCount", "goText"});
  c.countDown.secondsToCount = count["secondsToCount"].Int(0, 60);
  c.countDown.goText = count["goText"].String(false);

  const content::Node staging = root["staging"];
  OnlyKeys(staging, {"moveTime", "hideDelta"});
  // Every walk divides its progress by moveTime.
  c.staging.moveTime = staging["moveTime"].Float(0.05f, 60.0f);
  c.staging.hideDelta = staging["hideDelta"].Vec3();

  const content::Node menus = root["menus"];
  OnlyKeys(menus, {"delayToshow", "startLabel", "alternativeModeLabel", "resetLabel", "nextRaceLabel", "backLabel",
                   "boardTitle", "leftButton", "rightButton"});
  c.menus.delayToshow = menus["delayToshow"].Float(0.0f, 60.0f);
  c.menus.startLabel = menus["startLabel"].String(false);
  c.menus.alternativeModeLabel = menus["alternativeModeLabel"].String(false);
  c.menus.resetLabel = menus["resetLabel"].String(false);
  c.menus.nextRaceLabel = menus["nextRaceLabel"].String(false);
  c.menus.backLabel = menus["backLabel"].String(false);
  c.menus.boardTitle = menus["boardTitle"].String(false);
  c.menus.leftButton = menus["leftButton"].String(false);
  c.menus.rightButton = menus["rightButton"].String(false);

  const content::Node player = root["player"];
  OnlyKeys(player, {"velocyraptorName", "marker", "color", "clicksPerSecondDivisor", "clicksPerSecondDivisorEndless",
                    "desacelerationMultiplier"});
  c.player.velocyraptorName = player["velocyraptorName"].String(false);
  c.player.marker = player["marker"].String(false);
  c.player.color = ReadColor(player["color"]);
  // The divisors divide the tap count.
  c.player.clicksPerSecondDivisor = player["clicksPerSecondDivisor"].Float(0.1f, 1000.0f);
  c.player.clicksPerSecondDivisorEndless = player["clicksPerSecondDivisorEndless"].Float(0.1f, 1000.0f);
  // Shares the range of the speeds, 0.01 to 100, so a raptor that could not slow down at all is
  // refused.
  c.player.desacelerationMultiplier = Speed(player["desacelerationMultiplier"]);

  const content::Node ai = root["computerRaptors"];
  OnlyKeys(ai, {"acelerationTime", "variationRange", "desacelerationMultiplier", "sceneColors", "difficultyDatas",
                "names", "palette"});
  auto& computers = c.computerRaptors;
  // One per computer raptor; the acceleration divides by it.
  computers.acelerationTime = ai["acelerationTime"].Floats(3, 0.05f, 60.0f);
  // Floats(3, ...) turns down a shorter list and this a longer one, which leaves exactly one time
  // for each of the three computer raptors.
  if (computers.acelerationTime.size() != 3) ai["acelerationTime"].Fail("must hold one value per computer raptor (3)");
  computers.variationRange = ai["variationRange"].Float(0.0f, 10.0f);
  computers.desacelerationMultiplier = Speed(ai["desacelerationMultiplier"]);
  computers.sceneColors = ReadColors(ai["sceneColors"], 3);
  if (computers.sceneColors.size() != 3) ai["sceneColors"].Fail("must hold one colour per computer raptor (3)");
  for (const content::Node& d : ai["difficultyDatas"].Elements())
    computers.DifficultyDatas.push_back(ReadDifficulty(d));
  computers.names = ai["names"].Strings();
  // Names are dealt without putting one back within a series, so a repeated entry would
  // race two raptors of one name.
  const std::vector<content::Node> names = ai["names"].Elements();
  // Both lists come from the same array, so index i means the same entry in each:
  // `computers.names` holds the text, `names` the node that an error can point at.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (computers.names[i].empty()) names[i].Fail("must not be empty");
    // Searches just the entries before i, so an entry never matches itself and the error lands on
    // the later of two equal names. With "A", "B", "A" the search at i = 2 covers indices 0 and 1
    // and stops at 0, which is not the end of that range, so the third entry fails.
    if (std::find(computers.names.begin(), computers.names.begin() + static_cast<std::ptrdiff_t>(i),
                  computers.names[i]) != computers.names.begin() + static_cast<std::ptrdiff_t>(i)) {
      names[i].Fail("repeats " + content::Shown(computers.names[i]) + " (names must not repeat within a series)");
    }
  }
  computers.velocyraptorsMaterialsData = ReadColors(ai["palette"], 0);
  // Has to wait until the difficulties, names and palette have all been read, as it weighs them
  // together. The file name is handed over because this check gets plain values, not nodes that
  // know where they came from.
  const std::vector<std::string> problems =
      CheckIAContent(root.file(), computers.DifficultyDatas, computers.names, computers.velocyraptorsMaterialsData);
  // Several problems may be found at once, but one error is thrown, so the rest show up on the
  // next load after the first is mended.
  if (!problems.empty()) throw content::ContentError(problems.front());

  const content::Node trex = root["tRex"];
  OnlyKeys(trex, {"maxVelocity", "minVelocity", "velocityVariation", "acelerationTime", "behind"});
  c.tRex.maxVelocity = Speed(trex["maxVelocity"]);
  c.tRex.minVelocity = Speed(trex["minVelocity"]);
  // Equal speeds pass and give a T-Rex of constant speed. TRexIA caps its climb with min(a,
  // maxVelocity), so a maximum under the minimum would make it drop in speed as soon as the climb
  // began.
  if (c.tRex.maxVelocity < c.tRex.minVelocity) trex["maxVelocity"].Fail("must not be below minVelocity");
  c.tRex.velocityVariation = trex["velocityVariation"].Float(0.0f, 10.0f);
  c.tRex.acelerationTime = trex["acelerationTime"].Float(0.05f, 60.0f);
  c.tRex.behind = trex["behind"].Float(0.5f, 100.0f);

  const content::Node followers = root["followers"];
  OnlyKeys(followers, {"rotationSpeed"});
  c.followers.rotationSpeed = followers["rotationSpeed"].Float(0.1f, 100.0f);

  const content::Node t = root["track"];
  OnlyKeys(t, {"centre", "scale", "straight", "radius", "laneWidth", "pointsPerLane", "pointRadius", "startBehind",
               "menuOffset", "menuSpacing", "podium", "startMenu", "endMenu", "board", "backButton"});
  auto& track = c.track;
  track.centre = t["centre"].Vec3();
  track.scale = t["scale"].Float(0.001f, 10.0f);
  // Unlike the radius, this may be 0, which leaves a circuit made of its bends alone.
  track.straight = t["straight"].Float(0.0f, 1000.0f);
  track.radius = t["radius"].Float(0.5f, 1000.0f);
  track.laneWidth = t["laneWidth"].Float(0.1f, 100.0f);
  // Fewer points than this would cut the bends into straight lines across the infield.
  track.pointsPerLane = t["pointsPerLane"].Int(6, 256);
  track.pointRadius = t["pointRadius"].Float(0.05f, 100.0f);
  track.startBehind = t["startBehind"].Float(0.0f, 100.0f);
  track.menuOffset = t["menuOffset"].Vec3();
  track.menuSpacing = t["menuSpacing"].Float(0.1f, 100.0f);
  track.podium = t["podium"].Vec3();
  track.startMenu = t["startMenu"].Vec3();
  track.endMenu = t["endMenu"].Vec3();
  track.board = t["board"].Vec3();
  track.backButton = t["backButton"].Vec3();
  return c;
}

}  // namespace woolisaurs
