#include "shell/music_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "shell/game_events.h"

namespace woolisaurs {

void MusicManager::Start() {
  themes = {{GameIndex::AncientPainter, ancientPainterTheme},
            {GameIndex::VelocyRun, velocyrunTheme},
            {GameIndex::FallingRocks, fallingRocksTheme},
            {GameIndex::Museum, museumTheme},
            {GameIndex::None, menuTheme}};
  volumes = {{ancientPainterTheme.get(), ancientPainterThemeVolume},
             {velocyrunTheme.get(), velocyrunThemeVolume},
             {fallingRocksTheme.get(), fallingRocksThemeVolume},
             {museumTheme.get(), museumThemeVolume},
             {menuTheme.get(), menuThemeVolume}};
  // Kept for the whole run: the music follows the session whatever is shown.
  ListenUntilDestroyed(events::GameManager::OnGameOpenedEvent, &MusicManager::OnGameStartedListener);
  ListenUntilDestroyed(events::GameManager::OnBackToMenuEvent, &MusicManager::OnBackToMenuListener);
  StartSequence(PlayMusic(menuTheme));
}

float MusicManager::VolumeOf(const Clip& clip) const {
  auto it = volumes.find(clip.get());
  return it != volumes.end() ? it->second : 0.0f;
}

void MusicManager::OnGameStartedListener(GameIndex game) {
  auto it = themes.find(game);
  std::erase_if(activityMusicSequences, [this](engine::SequenceHandle h) { return !IsSequenceRunning(h); });
  activityMusicSequences.push_back(StartSequence(PlayMusic(it != themes.end() ? it->second : nullptr)));
}

void MusicManager::OnBackToMenuListener() {
  // An activity left within its fades would otherwise switch to its theme after the menu's
  // and, for Ancient Painter, start the metal switching with nobody there to stop it.
  for (engine::SequenceHandle h : activityMusicSequences) StopSequence(h);
  activityMusicSequences.clear();
  if (ancientPainterMusicSequence) {
    StopSequence(ancientPainterMusicSequence);
    if (source2) source2->Stop();
    ancientPainterMusicSequence = {};
  }
  StartSequence(PlayMusic(themes[GameIndex::None]));
}

// A second PlayMusic does not stop one still running: both set the main track's volume
// every frame until they end, and each switches the clip when its own fade down ends.
engine::Sequence MusicManager::PlayMusic(Clip music) {
  float timer = 0.0f;
  const float startVolume = source ? source->volume() : 0.0f;
  // The fade goes down to 0.1, not to 0.
  while (timer <= fadeTime) {
    if (source) source->SetVolume(engine::Lerp(startVolume, 0.1f, fadeTime > 0 ? timer / fadeTime : 1.0f));
    timer += time().deltaTime;
    co_await engine::EndOfFrame{};
  }
  if (source) {
    source->SetClip(music);
    source->Play();
  }
  timer = 0.0f;
  const float target = VolumeOf(music);
  while (timer <= fadeTime) {
    if (source) source->SetVolume(engine::Lerp(0.0f, target, fadeTime > 0 ? timer / fadeTime : 1.0f));
    timer += time().deltaTime;
    co_await engine::EndOfFrame{};
  }
  if (source) source->SetVolume(target);
  if (music && music == ancientPainterTheme) {
    ancientPainterMusicSequence = StartSequence(ChangeMusicAncientPainter());
  }
}

engine::Sequence MusicManager::ChangeMusicAncientPainter() {
  bool isMetal = false;
  if (source) {
    source->SetClip(ancientPainterTheme);
    source->SetVolume(ancientPainterThemeVolume);
    source->Play();
  }
  if (source2) {
    source2->SetClip(ancientPainterMetalTheme);
    source2->SetVolume(0.0f);
    source2->Play();
  }
  while (true) {
    co_await engine::WaitSeconds{
        engine::Random::Range(ancientPainterChangeMusicSecondsMin, ancientPainterChangeMusicSecondsMax)};
    float timer = 0.0f;
    engine::AudioSource* up = isMetal ? source : source2;
    engine::AudioSource* down = isMetal ? source2 : source;
    const float upVolume = isMetal ? ancientPainterThemeVolume : ancientPainterMetalThemeVolume;
    const float downVolume = isMetal ? ancientPainterMetalThemeVolume : ancientPainterThemeVolume;
    while (timer <= fadeTime) {
      const float t = fadeTime > 0 ? timer / fadeTime : 1.0f;
      if (up) up->SetVolume(engine::Lerp(0.0f, upVolume, t));
      if (down) down->SetVolume(engine::Lerp(downVolume, 0.0f, t));
      timer += time().deltaTime;
      co_await engine::EndOfFrame{};
    }
    if (up) up->SetVolume(upVolume);
    if (down) down->SetVolume(0.0f);
    isMetal = !isMetal;
  }
}

}  // namespace woolisaurs
