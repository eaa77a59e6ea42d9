// The shuffle button on the real game scene: every page or mode that covers the wheel takes it
// away while it is open, and gives it back when it goes, so the player can shuffle again.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "game/economy/TagIDs.h"
#include "game/wheel/RandomCircleWord.h"
#include "tests/app/GameSceneSupport.h"

namespace apptest {
namespace {

class ShuffleLock : public GameSceneTest {
 protected:
  ShuffleLock() { UseNullRenderer(); }

  static game::RandomCircleWord& Shuffle() {
    engine::Object* button = app::ScriptPlayer::FindByPath("Play/RandomButton");
    if (!button) throw std::runtime_error("no shuffle button");
    return *button->GetComponent<game::RandomCircleWord>();
  }
  void Back() {
    engine::Input::InjectKeyDown(engine::KeyCode::Back);
    Frames(1);
    engine::Input::InjectKeyUp(engine::KeyCode::Back);
    Frames(1);
  }
};

TEST_F(ShuffleLock, EachCoverTakesTheShuffleWhileOpenAndGivesItBack) {
  struct Case {
    const char* cover;
    int level;
    std::function<void()> open;
    std::function<void()> close;
  } cases[] = {
      {"shop", 1, [this] { Tap("Canvas/GemManager"); },
       [this] { Tap("Canvas/ShopPanel/Header/CloseButton"); }},
      {"hammer mode", 3, [this] { Tap("Play/PlayCanvas/HammerButton"); },
       [this] { Tap("Play/PlayCanvas/HammerMask/CloseButton"); }},
      {"bonus page", 1, [this] { Tap("Canvas/PlayPanel/LeftPart/OtherWordButton"); },
       [this] { Tap("Canvas/OtherWordsPanel/Bg/CloseButton"); }},
      // The exit page opens on the home screen, over a wheel met once in play.
      {"exit page",
       1,
       [this] {
         Tap("Canvas/PlayPanel/RightPart/PauseButton");
         Seconds(0.5f);
         Tap("Canvas/InGameSettingPanel/Bg/HomeButton");
         Seconds(0.5f);
         ASSERT_FALSE(Shuffle().locked()) << "the pause page gave it back";
         Back();
       },
       [this] { Tap("Canvas/ExitGamePanel/Bg/NoButton"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cover);
    engine::Prefs::Close();
    engine::Prefs::SetInt(game::TagIDs::FakeLevelNum, c.level);
    engine::Prefs::SetInt(game::TagIDs::FirstUsedOtherWords, 1);  // the bonus-words button shows
    LoadGameSceneInPlay();
    Seconds(1);
    ASSERT_FALSE(Shuffle().locked());
    c.open();
    if (HasFatalFailure()) return;
    Seconds(0.6f);
    EXPECT_TRUE(Shuffle().locked()) << "taken while open";
    c.close();
    if (HasFatalFailure()) return;
    Seconds(0.6f);
    EXPECT_FALSE(Shuffle().locked()) << "given back";
  }
}

}  // namespace
}  // namespace apptest
