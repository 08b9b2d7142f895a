/*
 * Converts the parsed content tree into one typed structure, section by section, and stops at the
 * first problem. Each object's key names are checked before its values are read, so a misspelt key
 * is reported as unknown rather than as a missing one. Numbers are held to ranges, and repeated
 * words or player colours are refused, so the rest of the game can use the values without checking
 * them again.
 */
#include "ancient_painter/ancient_painter_content.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "world/shell_content.h"

namespace woolisaurs {

namespace {

// `node` is an object holding exactly `keys`: a missing one fails on reading it, an
// unknown one here.
void OnlyKeys(const content::Node& node, std::initializer_list<std::string_view> keys) {
  // Only names are compared here, not the values under them. A key added to the structure must go
  // both in its list and in a read: listed but not read, it would be silently ignored; read but
  // not listed, it would be refused as unknown.
  for (const std::string& key : node.Keys()) {
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) node.Fail("unknown key \"" + key + "\"");
  }
}

// A format that takes one parameter where "{0}" stands.
std::string ReadFormat(const content::Node& node) {
  // The text is returned as written, with its marker still in place; the name or word is put in
  // when the message is shown.
  std::string format = node.String(false);
  if (format.find("{0}") == std::string::npos) node.Fail("must hold \"{0}\", where the name or word goes");
  return format;
}

}  // namespace

AncientPainterContent ReadAncientPainterContent(const content::Node& root) {
  AncientPainterContent c;
  OnlyKeys(root, {"words", "ui", "dialogues", "painting", "layout", "menus"});

  const content::Node words = root["words"];
  for (const content::Node& w : words.Elements(1)) {
    // Each word is compared with those already accepted, so the error falls on the later of two
    // equal words. The comparison is exact: "Sun" and "sun" count as two words.
    std::string word = w.String(false);
    // A repeat would come twice before the list is used up.
    if (std::find(c.words.begin(), c.words.end(), word) != c.words.end()) w.Fail("repeats \"" + word + "\"");
    // Moved only now, since the check and its message above still need the text.
    c.words.push_back(std::move(word));
  }

  const content::Node ui = root["ui"];
  OnlyKeys(ui, {"passTheDeviceMessage", "areYouMessage", "revealWordMessage", "startToPaintMessage",
                "turnToVoteMessage", "impostorMessage", "playerRegistered", "whatsYourName", "namePlaceholder",
                "haveNotDrawWarning", "confirmLabel", "revealLabel", "passOnLabel", "startToPaintLabel",
                "noticeSeconds"});
  // These five go through ReadFormat because a name or word is put into them; the texts after them
  // are shown without a parameter.
  c.ui.passTheDeviceMessage = ReadFormat(ui["passTheDeviceMessage"]);
  c.ui.areYouMessage = ReadFormat(ui["areYouMessage"]);
  c.ui.revealWordMessage = ReadFormat(ui["revealWordMessage"]);
  c.ui.startToPaintMessage = ReadFormat(ui["startToPaintMessage"]);
  c.ui.turnToVoteMessage = ReadFormat(ui["turnToVoteMessage"]);
  c.ui.impostorMessage = ui["impostorMessage"].String(false);
  c.ui.playerRegistered = ui["playerRegistered"].String(false);
  c.ui.whatsYourName = ui["whatsYourName"].String(false);
  c.ui.namePlaceholder = ui["namePlaceholder"].String();
  c.ui.haveNotDrawWarning = ui["haveNotDrawWarning"].String(false);
  c.ui.confirmLabel = ui["confirmLabel"].String(false);
  c.ui.revealLabel = ui["revealLabel"].String(false);
  c.ui.passOnLabel = ui["passOnLabel"].String(false);
  c.ui.startToPaintLabel = ui["startToPaintLabel"].String(false);
  // From half a second to half a minute.
  c.ui.noticeSeconds = ui["noticeSeconds"].Float(0.5f, 30.0f);

  const content::Node d = root["dialogues"];
  OnlyKeys(d, {"onOpen", "onStart", "onWin", "onLost", "onTurnToPaint", "onVotationPhase"});
  c.dialogues.onOpen = ReadDialogue(d["onOpen"]);
  c.dialogues.onStart = ReadDialogue(d["onStart"]);
  c.dialogues.onWin = ReadDialogue(d["onWin"]);
  c.dialogues.onLost = ReadDialogue(d["onLost"]);
  // The manager supplies the active player's coloured name as this line's parameter.
  c.dialogues.onTurnToPaint = ReadDialogue(d["onTurnToPaint"]);
  c.dialogues.onVotationPhase = ReadDialogue(d["onVotationPhase"]);

  const content::Node p = root["painting"];
  OnlyKeys(p, {"playerColors", "minDeltaToPaint", "strokeWidth", "strokeCapacity", "sound"});
  // Exactly five, the largest number of players a session can have. File order matters, because a
  // player's index picks the colour.
  for (const content::Node& e : p["playerColors"].Elements(5, 5)) {
    const engine::Vec4 v = e.Color();
    const engine::Color colour(v.r, v.g, v.b, v.a);
    // Two players in one colour could not tell their strokes or names apart.
    for (const engine::Color& other : c.painting.playerColors) {
      // Alpha is left out: (1, 0, 0, 1) and (1, 0, 0, 0.5) count as the same colour. The other
      // channels must be exactly equal to clash, so two nearly identical shades pass.
      if (other.r == colour.r && other.g == colour.g && other.b == colour.b) e.Fail("repeats another player's colour");
    }
    c.painting.playerColors.push_back(colour);
  }
  // Zero is allowed and turns the spacing filter off, since no distance is below zero.
  c.painting.minDeltaToPaint = p["minDeltaToPaint"].Float(0.0f, 1.0f);
  // In metres: from half a millimetre to ten centimetres.
  c.painting.strokeWidth = p["strokeWidth"].Float(0.0005f, 0.1f);
  // A line needs at least two points to have any length, hence the lower bound.
  c.painting.strokeCapacity = p["strokeCapacity"].Int(2, 100000);
  c.painting.sound = p["sound"].String(false);

  const content::Node l = root["layout"];
  OnlyKeys(l, {"rock", "rockRadius", "numPlayersMenu", "paintOptionsMenu", "votationMenu", "board", "backButton"});
  c.layout.rock = l["rock"].Vec3();
  // In metres: from five millimetres to half a metre, so the rock can never shrink to nothing.
  c.layout.rockRadius = l["rockRadius"].Float(0.005f, 0.5f);
  c.layout.numPlayersMenu = l["numPlayersMenu"].Vec3();
  c.layout.paintOptionsMenu = l["paintOptionsMenu"].Vec3();
  c.layout.votationMenu = l["votationMenu"].Vec3();
  c.layout.board = l["board"].Vec3();
  c.layout.backButton = l["backButton"].Vec3();

  const content::Node m = root["menus"];
  OnlyKeys(m, {"numPlayers3Label", "numPlayers4Label", "numPlayers5Label", "nextPlayerLabel", "deleteLabel",
               "voteLabel", "playAgainLabel", "backLabel", "wordTitle", "votedTitle", "impostorTitle"});
  c.menus.numPlayers3Label = m["numPlayers3Label"].String(false);
  c.menus.numPlayers4Label = m["numPlayers4Label"].String(false);
  c.menus.numPlayers5Label = m["numPlayers5Label"].String(false);
  c.menus.nextPlayerLabel = m["nextPlayerLabel"].String(false);
  c.menus.deleteLabel = m["deleteLabel"].String(false);
  c.menus.voteLabel = m["voteLabel"].String(false);
  c.menus.playAgainLabel = m["playAgainLabel"].String(false);
  c.menus.backLabel = m["backLabel"].String(false);
  c.menus.wordTitle = m["wordTitle"].String(false);
  c.menus.votedTitle = m["votedTitle"].String(false);
  c.menus.impostorTitle = m["impostorTitle"].String(false);
  return c;
}

}  // namespace woolisaurs
