#include "game/ui/UIManager.h"

#include "engine/input/Input.h"
#include "engine/input/PointerHold.h"
#include "engine/ui/Image.h"
#include "game/level/LevelManager.h"
#include "game/level/LevelMessage.h"
#include "game/ui/CustomTweenAnimation.h"
#include "game/ui/ExitGamePanel.h"
#include "game/ui/InGameSettingPanel.h"
#include "game/ui/LevelEndPage.h"
#include "game/ui/OtherWordsPage.h"
#include "game/ui/PerfectClearancePage.h"
#include "game/ui/StartPanel.h"
#include "services/analytics/TavuGA.h"

namespace game {
namespace {

void SetActive(const engine::Ref<engine::Object>& object, bool on) {
  if (object) object->SetActive(on);
}

// True for the object's own switch even if a parent is off, while ActiveInHierarchy also needs the
// parents on. A missing reference counts as off in both.
bool ActiveSelf(const engine::Ref<engine::Object>& object) { return object && object->activeSelf(); }
bool ActiveInHierarchy(const engine::Ref<engine::Object>& object) {
  return object && object->activeInHierarchy();
}

// Every word record of the level found (a level without words is never finished).
bool LevelWordsAllFound() {
  LevelMessage* level = LevelMessage::Instance.Get();
  if (!level || level->wordInfos.empty()) return false;
  for (const LevelMessage::WordInfo& info : level->wordInfos)
    if (!info.isShowed) return false;
  return true;
}

}  // namespace

void UIManager::OpenStartPanel() { SetActive(startPanel, true); }
void UIManager::OpenMainSettingPanel() { SetActive(mainSettingPanel, true); }

void UIManager::OpenSettingPanel() {
  if (LevelEndRunning()) return;
  SetActive(settingPanel, true);
}

void UIManager::OpenShopPanel() {
  if (PerfectClearanceOpen()) return;
  SetActive(shopPanel, true);
}

void UIManager::OpenPlayPanel() {
  SetActive(play, true);
  SetActive(playPanel, true);
}

void UIManager::ClosePlayPanel() {
  SetActive(play, false);
  SetActive(playPanel, false);
}

void UIManager::OpenEndPanel() {
  SetActive(endPanel, true);
  if (ActiveInHierarchy(settingPanel))
    if (auto* page = settingPanel->GetComponent<InGameSettingPanel>()) page->Close();
  if (ActiveInHierarchy(otherWordsPanel))
    if (auto* page = otherWordsPanel->GetComponent<OtherWordsPage>()) page->Close();
}

void UIManager::ClosePanel(engine::Object& panel) { panel.SetActive(false); }

void UIManager::OpenPerfectClearancePage(std::function<void()> closePanel) {
  PerfectClearancePage* page = perfectPanel.Get();
  if (!page) {
    if (closePanel) closePanel();
    return;
  }
  page->gameObject().SetActive(true);
  // Set after the switch-on, so the new action replaces whatever the field held, including a value
  // left from an earlier opening.
  page->closePerfectPanel = std::move(closePanel);
}

void UIManager::SatrtShopIconAnimation() {
  if (CustomTweenAnimation* icon = shopIcon.Get()) icon->RestartAnimation();
}

bool UIManager::PerfectClearanceOpen() const {
  const PerfectClearancePage* page = perfectPanel.Get();
  return page && page->gameObject().activeInHierarchy();
}

bool UIManager::LevelEndRunning() const {
  return PerfectClearanceOpen() || (ActiveSelf(playPanel) && LevelWordsAllFound());
}

void UIManager::KeepFinishedLevel() {
  // The search includes switched-off objects, because the level-end page is normally still closed
  // when the player leaves during the wait.
  if (endPanel)
    if (auto* page = endPanel->GetComponentInChildren<LevelEndPage>(true)) {
      page->KeepFinishedLevel();
      return;
    }
  // No level-end page in the scene: the level still counts, reported and advanced.
  LevelManager* levels = LevelManager::Instance.Get();
  if (!levels) return;
  // Reported before NextLevel moves on, so the report carries the number of the level just
  // finished.
  services::Tavu::TavuGA::ProgressComplete(levels->FakeLevelNum());
  levels->NextLevel();
}

bool UIManager::TutorialBlocksInput() const {
  // The layer's full-screen image takes the pointer while a tutorial step is open.
  const auto* blocker = tutorialLayer ? tutorialLayer->GetComponent<engine::Image>() : nullptr;
  return blocker && blocker->raycastTarget;
}

void UIManager::Update() {
  if (!engine::Input::GetKeyDown(engine::KeyCode::Back)) return;
  if (TutorialBlocksInput()) return;
  // A full-screen advertisement over the game holds the pointer; the key is its own too, as on a
  // phone, where the game under it never sees it.
  if (engine::PointerHold::held()) return;
  // The home screen on its way to play opens no exit page: it would stay over play.
  const auto* home = startPanel ? startPanel->GetComponent<StartPanel>() : nullptr;
  if (ActiveSelf(startPanel) && exitGamePanel && !(home && home->IsLeaving())) {
    if (exitGamePanel->activeSelf()) {
      if (auto* page = exitGamePanel->GetComponent<ExitGamePanel>()) page->Close();
    } else {
      exitGamePanel->SetActive(true);
    }
  }
  if (ActiveSelf(playPanel) && settingPanel) {
    if (settingPanel->activeInHierarchy()) {
      if (auto* page = settingPanel->GetComponent<InGameSettingPanel>()) page->Close();
    } else {
      OpenSettingPanel();
    }
  }
}

}  // namespace game
