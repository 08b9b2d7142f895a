#pragma once
// MusicManager: the menu's and each activity's theme, cross-faded when an activity opens
// and when the player returns to the menu. While Ancient Painter is open its theme switches
// at random intervals between two versions that play in step on two tracks.
//
// Fades advance by the frame's game time and the waits count game time, so the music's
// changes stand still while the game is paused (the tracks themselves keep playing).

#include <map>
#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/sequence.h"
#include "shell/game_index.h"

namespace engine {
class AudioSource;
}

namespace woolisaurs {

class MusicManager : public engine::Component {
 public:
  using Clip = std::shared_ptr<const engine::AudioClip>;

  // --- scene-configured: set from the content file, no tuned value here ---
  Clip menuTheme;
  float menuThemeVolume = 0.0f;
  Clip velocyrunTheme;
  float velocyrunThemeVolume = 0.0f;
  Clip ancientPainterTheme;
  float ancientPainterThemeVolume = 0.0f;
  Clip fallingRocksTheme;
  float fallingRocksThemeVolume = 0.0f;
  Clip museumTheme;
  float museumThemeVolume = 0.0f;
  Clip ancientPainterMetalTheme;
  float ancientPainterMetalThemeVolume = 0.0f;
  float ancientPainterChangeMusicSecondsMin = 0.0f;
  float ancientPainterChangeMusicSecondsMax = 0.0f;
  engine::AudioSource* source = nullptr;   // the main track
  engine::AudioSource* source2 = nullptr;  // the metal version's track
  // Seconds of every fade; 0.4 is its construction value in the game's rules.
  float fadeTime = 0.4f;

  // Fills the maps, subscribes for the whole run and starts the menu theme.
  void Start() override;

  void OnGameStartedListener(GameIndex game);
  void OnBackToMenuListener();

 private:
  engine::Sequence PlayMusic(Clip music);
  engine::Sequence ChangeMusicAncientPainter();
  float VolumeOf(const Clip& clip) const;

  std::map<GameIndex, Clip> themes;
  std::map<const engine::AudioClip*, float> volumes;
  engine::SequenceHandle ancientPainterMusicSequence;
  // The PlayMusic sequences started for activities' themes and maybe still fading; every
  // one ends when the player goes back to the menu.
  std::vector<engine::SequenceHandle> activityMusicSequences;
};

}  // namespace woolisaurs
