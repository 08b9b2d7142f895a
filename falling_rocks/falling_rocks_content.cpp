/*
 * Turns the parsed content tree into one FallingRocksContent, checking ranges, sound names and
 * paired limits while it reads. ReadFallingRocksContent walks the root section by section and
 * hands the repeated shapes to small readers, so a rock or a button gets its sound through
 * ReadSound and its particles through ReadBurst. The result is a local value returned only after
 * the last field, so a read that throws leaves the caller with no half-filled content.
 */
#include "falling_rocks/falling_rocks_content.h"

#include <algorithm>

#include "falling_rocks/falling_rocks_sounds.h"
#include "world/shell_content.h"
#include "world/sound_bank.h"

namespace woolisaurs {

namespace {

// A sound the bank can make (the shell's or this activity's own); a typo would otherwise
// only show as silence.
std::string ReadSound(const content::Node& node) {
  std::string name = node.String(false);
  // The bank is a temporary built for this one question, so each sound field read costs a
  // construction.
  if (!SoundBank(48000, FallingRocksSounds()).Knows(name)) node.Fail("unknown sound " + content::Shown(name));
  return name;
}

BurstContent ReadBurst(const content::Node& node) {
  // Filled by position: the order must stay that of BurstContent's members. Seconds and size are
  // both floats, so swapping them would still compile.
  return BurstContent{node["count"].Int(1, 500), node["seconds"].Float(0.05f, 10.0f), node["color"].Color(),
                      node["size"].Float(0.001f, 10.0f)};
}

// Fills `r` in place. `big` says whether the two big-rock fields are read; without it they keep
// their zeros.
void ReadRock(const content::Node& node, RockContent& r, bool big) {
  r.radius = node["radius"].Float(0.002f, 1.0f);
  r.mass = node["mass"].Float(0.0001f, 100.0f);
  r.angularDrag = node["angularDrag"].Float(0.0f, 100.0f);
  r.damage = node["damage"].Int(0);
  r.points = node["points"].Int(0);
  r.destructionTime = node["destructionTime"].Seconds();
  r.sound = ReadSound(node["sound"]);
  r.burst = ReadBurst(node["burst"]);
  r.trailColor = node["trailColor"].Color();
  r.trailWidth = node["trailWidth"].Float(0.0f, 1.0f);
  if (big) {
    // At least 1, because BigRock takes one off per counted hit and breaks at zero or below: a
    // life of 3 goes 2, 1, 0 and breaks on the third.
    r.life = node["life"].Int(1, 1000);
    r.reactivationDelay = node["reactivationDelay"].Seconds();
  }
}

ThrowButtonContent ReadButton(const content::Node& node) {
  // Braces evaluate left to right, so of several bad fields the label's is reported first, then
  // position, sound and burst.
  return ThrowButtonContent{node["label"].String(false), node["position"].Vec3(), ReadSound(node["sound"]),
                            ReadBurst(node["burst"])};
}

}  // namespace

FallingRocksContent ReadFallingRocksContent(const content::Node& root) {
  FallingRocksContent c;

  const content::Node manager = root["manager"];
  c.manager.reloadTime = manager["reloadTime"].Seconds();
  // The manager waits this long after StartGame before the volcano begins to spawn.
  c.manager.delayToStartGame = manager["delayToStartGame"].Seconds();
  // Rocks that never come down would never end a game.
  c.manager.gravityValue = manager["gravityValue"].Float(-100.0f, -0.01f);
  // Spoken once the buttons appear, or, if a tutorial is open then, when that tutorial completes.
  c.manager.dialogueOnOpen = ReadDialogue(manager["dialogueOnOpen"]);
  c.manager.dialogueOnStart = ReadDialogue(manager["dialogueOnStart"]);
  c.manager.dialogueOnGameOver = ReadDialogue(manager["dialogueOnGameOver"]);

  const content::Node amigurumi = root["amigurumi"];
  c.amigurumi.position = amigurumi["position"].Vec3();
  c.amigurumi.onAmigurumiHitDialogue = ReadDialogue(amigurumi["onAmigurumiHitDialogue"]);

  const content::Node v = root["volcano"];
  auto& volcano = c.volcano;
  volcano.position = v["position"].Vec3();
  volcano.initialSpawnRatio = v["initialSpawnRatio"].Seconds();
  volcano.spawnRatioIncremet = v["spawnRatioIncremet"].Seconds();
  volcano.spawnRatioIncremetPerSecond = v["spawnRatioIncremetPerSecond"].Seconds();
  volcano.rangeSpawnRatio = v["rangeSpawnRatio"].Seconds();
  volcano.initialBigRockProbability = v["initialBigRockProbability"].Unit();
  volcano.bigRockProbabilityIncremet = v["bigRockProbabilityIncremet"].Unit();
  // A zero minimum would throw a rock every frame.
  volcano.minimunSpawnRatio = v["minimunSpawnRatio"].Float(0.05f, 60.0f);
  volcano.throwForceX = v["throwForceX"].Float(0.0f, 1000.0f);
  volcano.throwForceYmin = v["throwForceYmin"].Float(0.0f, 1000.0f);
  volcano.throwForceYmax = v["throwForceYmax"].Float(0.0f, 1000.0f);
  // Needs both bounds read first. Equal values pass and leave a range of a single force.
  if (volcano.throwForceYmax < volcano.throwForceYmin) v["throwForceYmax"].Fail("must not be below throwForceYmin");
  volcano.throwForcez = v["throwForcez"].Float(0.0f, 1000.0f);
  volcano.poolSize = v["poolSize"].Int(1, 256);
  // Unlike the ordinary pool, this one may be empty.
  volcano.BigRockspoolSize = v["BigRockspoolSize"].Int(0, 256);
  volcano.throwSound = ReadSound(v["throwSound"]);
  volcano.throwBurst = ReadBurst(v["throwBurst"]);

  ReadRock(root["rock"], c.rock, false);
  ReadRock(root["bigRock"], c.bigRock, true);

  const content::Node p = root["projectile"];
  // An impulse in N·s, so together with the mass it sets the launch speed: 0.5 on 0.05 kg gives 10
  // m/s. Both lower limits are above zero.
  c.projectile.launchForce = p["launchForce"].Float(0.00001f, 1000.0f);
  c.projectile.mass = p["mass"].Float(0.0001f, 100.0f);
  c.projectile.radius = p["radius"].Float(0.002f, 1.0f);
  c.projectile.timeToDestroy = p["timeToDestroy"].Float(0.1f, 60.0f);
  // Exactly two elements, which is what makes the indexes 0 and 1 below valid and fills the
  // two-entry array.
  const auto sounds = p["sounds"].Elements(2, 2);
  c.projectile.sounds = {ReadSound(sounds[0]), ReadSound(sounds[1])};
  c.projectile.burst = ReadBurst(p["burst"]);

  c.life.initialLife = root["life"]["initialLife"].Int(1);

  const content::Node pt = root["pteranodon"];
  auto& ptero = c.pteranodon;
  ptero.circleCentre = pt["circleCentre"].Vec3();
  // Its lower limit matters to the climb's divisor too: 20 s with a climbing share of 0.25 divides
  // by 5, and the two smallest values still give 0.001.
  ptero.flytime = pt["flytime"].Float(0.1f, 600.0f);
  // The climb's height divides by flytime * percentFlytimeClimbing.
  ptero.percentFlytimeClimbing = pt["percentFlytimeClimbing"].Float(0.01f, 1.0f);
  // May be negative, unlike the radius.
  ptero.speed = pt["speed"].Float(-3600.0f, 3600.0f);
  ptero.radius = pt["radius"].Float(0.0f, 100.0f);
  ptero.maxAltitude = pt["maxAltitude"].Float(-100.0f, 100.0f);
  ptero.powerAmount = pt["powerAmount"].Int(0);
  ptero.minShowTime = pt["minShowTime"].Seconds();
  ptero.maxShowTime = pt["maxShowTime"].Seconds();
  // Equal times pass; only a reversed pair is refused, and the error names maxShowTime.
  if (ptero.maxShowTime < ptero.minShowTime) pt["maxShowTime"].Fail("must not be below minShowTime");
  ptero.initialShowProbability = pt["initialShowProbability"].Unit();
  ptero.probabilityIncrement = pt["probabilityIncrement"].Unit();
  ptero.colliderRadius = pt["colliderRadius"].Float(0.002f, 1.0f);

  const content::Node buttons = root["buttons"];
  c.startButton = ReadButton(buttons["start"]);
  c.resetButton = ReadButton(buttons["reset"]);
  c.backButton = ReadButton(buttons["back"]);

  const content::Node gameOver = root["gameOver"];
  c.gameOver.position = gameOver["position"].Vec3();
  c.gameOver.text = gameOver["text"].String(false);

  const content::Node board = root["scoreboard"];
  c.scoreboard.position = board["position"].Vec3();
  c.scoreboard.lifeCaption = board["lifeCaption"].String(false);
  c.scoreboard.pointsCaption = board["pointsCaption"].String(false);
  c.scoreboard.recordPosition = board["recordPosition"].Vec3();
  c.scoreboard.recordTitle = board["recordTitle"].String(false);
  c.scoreboard.newRecordTitle = board["newRecordTitle"].String(false);
  c.scoreboard.comboPrefix = board["comboPrefix"].String(false);
  return c;
}

}  // namespace woolisaurs
