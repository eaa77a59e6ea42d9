#pragma once
// What the sound and haptics tests share: an engine with the recording audio backend (the game's
// audio switches start off with it), empty in-memory preferences and debug lines on.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/audio/AudioManager.h"
#include "game/audio/VibratorManager.h"

namespace game::testing {

inline engine::AudioClipPtr TestClip(const std::string& name) {
  return std::make_shared<engine::AudioClip>(name, std::vector<std::int16_t>(800, 0), 1, 8000);
}

// The number in a name is the clip's index, without padding: prefix "main_" and count 15 give
// main_0 to main_14.
inline std::vector<engine::AudioClipPtr> TestClips(const std::string& prefix, int count) {
  std::vector<engine::AudioClipPtr> clips;
  for (int i = 0; i < count; ++i) clips.push_back(TestClip(prefix + std::to_string(i)));
  return clips;
}

class AudioFixture : public ::testing::Test {
 protected:
  AudioFixture() : savedDevelopment_(engine::Log::DevelopmentEnabled()) {
    engine::Log::SetDevelopment(true);
    engine::Prefs::Close();
  }
  ~AudioFixture() override {
    engine::Prefs::Close();
    engine::SystemInfo::Reset();
    engine::Log::SetDevelopment(savedDevelopment_);
  }

  // Has to be read before the constructor body turns development on, or the old setting would be
  // lost.
  bool savedDevelopment_;
  engine::Engine engine;
  engine::NullAudioBackend& null = engine::AudioSystem::UseNullBackend();
  engine::LogCapture log;
};

}  // namespace game::testing
