#pragma once
// What the gem and stock tests share: an engine with the recording audio backend, empty
// in-memory preferences, an effects player with the main table, and stand-ins for the shop
// page that journals what the counter asks of it, behind the real panel switcher.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../audio/AudioTestSupport.h"
#include "app/scenes/game/Economy.h"
#include "app/scenes/game/GameScreens.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/storage/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/audio/SFXManager.h"
#include "game/ui/ShopPage.h"
#include "game/ui/UIManager.h"

namespace game::testing {

struct Journal {
  std::vector<std::string> calls;
};

// The shop page: switched on by the panel switcher ("Open"), then asked to scroll.
class JournalShopPanel : public ShopPage {
 public:
  Journal* journal = nullptr;
  void SlideToBottom() override { journal->calls.push_back("SlideToBottom"); }

 protected:
  void OnEnable() override { journal->calls.push_back("Open"); }
};

class EconomyFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60;

  EconomyFixture() : savedDevelopment_(engine::Application::isDevelopmentBuild()) {
    engine::Prefs::Close();
    engine::BuildScope scope;
    engine::Object& sfxObject = engine::Object::Create("SFXManager");
    sfxObject.AddComponent<engine::AudioSource>();
    sfxObject.AddComponent<SFXManager>().clip_list = TestClips("main_", 15);
    engine::Object& shop = engine::Object::Create("ShopPanel");
    shop.AddComponent<JournalShopPanel>().journal = &journal;
    shop.SetActive(false);
    engine::Object::Create("UIManager").AddComponent<UIManager>().shopPanel = shop;
  }
  // Closes the shop page again, so the next refusal opens it afresh.
  void CloseShop() {
    if (ShopPage::Instance) ShopPage::Instance->gameObject().SetActive(false);
    journal.calls.clear();
  }
  ~EconomyFixture() override {
    engine::Application::SetDevelopmentBuild(savedDevelopment_);
    engine::Prefs::Close();
  }

  // The counter and the stocks as the game scene builds them, on a pages canvas of their own.
  static app::Economy BuildEconomy() {
    app::GameScreens screens;
    screens.pagesCanvas = &engine::Object::CreateUI("Canvas", nullptr);
    screens.pagesCanvas->AddComponent<engine::Canvas>();
    app::BuildEconomy(screens);
    return screens.economy;
  }

  // How often the main table's clip `index` has played.
  int Plays(int index) const {
    int n = 0;
    for (const auto& p : null.plays())
      if (p.clip == "main_" + std::to_string(index)) ++n;
    return n;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  void Seconds(float s) { Frames(static_cast<int>(s / kFrame + 0.5f) + 1); }

  bool savedDevelopment_;
  engine::Engine engine;
  engine::NullAudioBackend& null = engine::AudioSystem::UseNullBackend();
  Journal journal;
};

}  // namespace game::testing
