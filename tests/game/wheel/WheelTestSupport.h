#pragma once
// Shared by the wheel and swipe tests: the play screen's world part as the game scene builds it
// (main camera, event system, theme colour, level content set by hand, word check, wheel with the
// real letter template, shuffle button, a "Default" swipe area and the swipe input with the real
// segment template), sounds recorded by the null audio backend, and a finger driven through input
// injection, one frame per step.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/prefabs/LineSegment.h"
#include "app/prefabs/WheelLetter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/SFXManager.h"
#include "game/events/MyEventCenter.h"
#include "game/level/LevelMessage.h"
#include "game/swipe/DrawLine.h"
#include "game/theme/ThemeMessage.h"
#include "game/wheel/Circle.h"
#include "game/wheel/RandomCircleWord.h"
#include "game/wheel/SmallCircle.h"
#include "game/words/WordManager.h"

namespace game::wheeltest {

using engine::Vector2;
using engine::Vector3;
using Strings = std::vector<std::string>;

inline constexpr engine::Color kThemeColor{0.9f, 0.3f, 0.2f, 1};

class PlayPiecesTest : public ::testing::Test {
 protected:
  static constexpr float kRadius = 0.83f;  // the wheel's radius in its own units (it rests at 2.8)
  static constexpr Vector3 kWheelAt{0, -4.8f, 0};
  static constexpr Vector3 kShuffleAt{-4.2f, -6.6f, 0};

  PlayPiecesTest() : resources_(engine::Paths::resourcesPath()) {
    engine::Prefs::Close();
    engine::Paths::SetResourcesPath(std::string(WW_FIXTURE_DIR) + "/themes");
    engine::Random::InitState(11);
    engine::BuildScope scope;
    engine::Object& cameraObject = engine::Object::Create("Main Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.transform().SetPosition({0, 0, -10});
    camera = &cameraObject.AddComponent<engine::Camera>();
    engine::Object::Create("EventSystem").AddComponent<engine::EventSystem>();

    theme = &engine::Object::Create("ThemeMessage").AddComponent<ThemeMessage>();
    theme->themeColors = {kThemeColor};
    engine::Object& sfxObject = engine::Object::Create("SFXManager");
    sfxObject.AddComponent<engine::AudioSource>();
    sfx = &sfxObject.AddComponent<SFXManager>();
    sfx->clip_list = Clips("sfx", 15);
    sfx->smallCricle_clip_list = Clips("select", 9);
    sfx->deselectSmallCricle_clip_list = Clips("deselect", 9);

    level = &engine::Object::Create("LevelMessage").AddComponent<LevelMessage>();
    words = &engine::Object::Create("WordManager").AddComponent<WordManager>();

    engine::Object& wheel = engine::Object::Create("Wheel");
    wheel.transform().SetPosition(kWheelAt);
    circle = &wheel.AddComponent<Circle>();
    circle->smallCirclePrefabs = &app::BuildWheelLetter;
    circle->sideLength = kRadius;
    circle->levelMessage = level;

    shuffleObject = &engine::Object::Create("RandomButton");
    shuffleObject->transform().SetPosition(kShuffleAt);
    shuffleObject->transform().SetLocalScale({RandomCircleWord::kRestScale, RandomCircleWord::kRestScale, 0});
    shuffleObject->AddComponent<engine::CircleCollider2D>().SetRadius(3);
    shuffle = &shuffleObject->AddComponent<RandomCircleWord>();
    shuffle->circle = circle;
    circle->randomButton = shuffleObject;

    engine::Object::Create("SwipeArea").AddComponent<engine::BoxCollider2D>().SetSize({10.8f, 19.2f});
    drawLine = &engine::Object::Create("DrawLine").AddComponent<DrawLine>();
    drawLine->_circle = circle;
    drawLine->lineRendererPrefabs = &app::BuildLineSegment;
  }
  ~PlayPiecesTest() override {
    engine::Paths::SetResourcesPath(resources_);
    engine::Prefs::Close();
  }

  static std::vector<engine::AudioClipPtr> Clips(const std::string& prefix, int count) {
    std::vector<engine::AudioClipPtr> clips;
    for (int i = 0; i < count; ++i)
      clips.push_back(std::make_shared<engine::AudioClip>(prefix + std::to_string(i),
                                                          std::vector<std::int16_t>(80, 0), 1, 8000));
    return clips;
  }

  // The wheel and the swipe for a level with these letters, as the play screen's start does.
  void Play(const std::string& letters) {
    level->x = letters;
    circle->Init();
    drawLine->Init();
    Seconds(0.4f);  // the wheel's pop-in
    audio.ClearPlays();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
  }
  void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

  // Screen points (design pixels).
  Vector2 ScreenOf(const Vector3& world) const {
    const Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
  }
  SmallCircle& LetterButton(const std::string& letter) const {
    for (const auto& button : circle->smallCircle)
      if (auto* c = button->GetComponent<SmallCircle>(); c->myLetter == letter) return *c;
    throw std::runtime_error("no letter " + letter);
  }
  Vector2 At(const std::string& letter) const {
    return ScreenOf(LetterButton(letter).transform().position());
  }
  Vector2 ShuffleButton() const { return ScreenOf(shuffleObject->transform().position()); }
  static constexpr Vector2 kAway{900, 1700};  // over nothing but the swipe area

  void Press(Vector2 at) {
    engine::Input::InjectPointerDown(at);
    Frames(1);
  }
  void Move(Vector2 to) {
    engine::Input::InjectPointerMove(to);
    Frames(1);
  }
  void Release() {
    engine::Input::InjectPointerUp();
    Frames(1);
  }

  // Slot index of every letter, by letter.
  std::vector<std::pair<std::string, int>> Slots() const {
    std::vector<std::pair<std::string, int>> out;
    for (size_t i = 0; i < circle->smallCircle.size(); ++i)
      out.emplace_back(circle->smallCircle[i]->GetComponent<SmallCircle>()->myLetter, static_cast<int>(i));
    std::sort(out.begin(), out.end());
    return out;
  }
  // The sounds played since the last look, by clip name.
  Strings Sounds() {
    Strings out;
    for (const auto& play : audio.plays()) out.push_back(play.clip);
    audio.ClearPlays();
    return out;
  }

  engine::Engine engine;
  engine::NullAudioBackend& audio = engine::AudioSystem::UseNullBackend();
  engine::Camera* camera = nullptr;
  ThemeMessage* theme = nullptr;
  SFXManager* sfx = nullptr;
  LevelMessage* level = nullptr;
  WordManager* words = nullptr;
  Circle* circle = nullptr;
  engine::Object* shuffleObject = nullptr;
  RandomCircleWord* shuffle = nullptr;
  DrawLine* drawLine = nullptr;

 private:
  std::string resources_;
};

}  // namespace game::wheeltest
