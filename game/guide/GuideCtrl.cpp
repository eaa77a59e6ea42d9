/*
 * Opens and closes tutorial steps by switching the layer's children on and off, with the names
 * still to be shown kept in one queue. A request, by event or by call, goes to Show when no page
 * is in the way and to Wait otherwise; a step pushed aside goes back through Wait. LateUpdate
 * looks at the queue again each frame. Which steps are open is read from the children each time,
 * so the blocker and the wheel lock follow their real state.
 */
#include "game/guide/GuideCtrl.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "game/events/MyEventCenter.h"
#include "game/guide/Guide.h"
#include "game/level/LevelManager.h"
#include "game/ui/InGameSettingPanel.h"
#include "game/ui/UIManager.h"

namespace game {

// Visits every child, open or not and step or not, so each visitor does its own filtering.
template <class F>
void GuideCtrl::ForEachStep(F&& visit) const {
  // By index while below the current count: a step may change the children as it opens.
  for (int i = 0; i < gameObject().childCount(); ++i) visit(gameObject().GetChild(i));
}

void GuideCtrl::Awake() {
  Instance = this;
  _blocker = GetComponent<engine::Image>();
  SetBlocker(false);
  MyEventCenter::AddListener(MyEventType::OpenGuide, CallBack<>::From<&GuideCtrl::OpenLevelGuide>(this));
  MyEventCenter::AddListener(MyEventType::CloseGuide,
                             CallBack<std::string>::From<&GuideCtrl::CloseGuideByEvent>(this));
  MyEventCenter::AddListener(MyEventType::UnlockRandomButton,
                             CallBack<>::From<&GuideCtrl::OnWheelUnlocked>(this));
  MyEventCenter::AddListener(MyEventType::CloseCanvasOverLayer,
                             CallBack<>::From<&GuideCtrl::OnPageOpened>(this));
}

void GuideCtrl::OnDestroy() {
  MyEventCenter::RemoveListener(MyEventType::OpenGuide, CallBack<>::From<&GuideCtrl::OpenLevelGuide>(this));
  MyEventCenter::RemoveListener(MyEventType::CloseGuide,
                                CallBack<std::string>::From<&GuideCtrl::CloseGuideByEvent>(this));
  MyEventCenter::RemoveListener(MyEventType::UnlockRandomButton,
                                CallBack<>::From<&GuideCtrl::OnWheelUnlocked>(this));
  MyEventCenter::RemoveListener(MyEventType::CloseCanvasOverLayer,
                                CallBack<>::From<&GuideCtrl::OnPageOpened>(this));
  // A newer layer may have taken Instance in its Awake; only the one still registered clears it.
  if (Instance.Get() == this) Instance = nullptr;
}

void GuideCtrl::OpenLevelGuide() { OpenGuide(); }
void GuideCtrl::CloseGuideByEvent(std::string guideName) { CloseGuide(guideName); }

void GuideCtrl::OpenGuide() {
  std::string name;
  for (const auto& pair : guideDic.list) {
    LevelManager* levels = LevelManager::Instance.Get();
    if (levels && pair.Key == levels->FakeLevelNum()) name = pair.Value;
  }
  // The pause page is closed below; the shop and the bonus-words page are the player's to close.
  if (PageOpen(false))
    Wait(name);
  else
    Show(name);
  UIManager* ui = UIManager::Instance.Get();
  if (ui && ui->settingPanel && ui->settingPanel->activeSelf())
    if (auto* page = ui->settingPanel->GetComponent<InGameSettingPanel>()) page->Close();
}

void GuideCtrl::OpenGuide(const std::string& guideName) {
  if (PageOpen(true))
    Wait(guideName);
  else
    Show(guideName);
}

void GuideCtrl::Show(const std::string& guideName) {
  std::erase(_waiting, guideName);
  // Looked up before any step is touched: an unknown name must not set the open step aside.
  bool named = false;
  ForEachStep([&](engine::Object& child) { named = named || child.name() == guideName; });
  if (!named) return;
  SetAside(guideName);
  for (int i = 0; i < gameObject().childCount(); ++i) {
    engine::Object& child = gameObject().GetChild(i);
    if (child.name() != guideName) continue;
    // Off first: a step still popping out opens afresh.
    if (Guide* step = child.GetComponent<Guide>(); step && child.activeSelf() && !step->IsOpen())
      child.SetActive(false);
    child.SetActive(true);
    // After the switching, so that a blocker refresh set off by a step going off cannot undo it.
    SetBlocker(true);
  }
}

// A step already popping out is not open, so it is neither queued nor cut short. Children sharing
// the excepted name all stay.
void GuideCtrl::SetAside(const std::string& except) {
  ForEachStep([&](engine::Object& child) {
    Guide* step = child.GetComponent<Guide>();
    if (!step || !step->IsOpen() || child.name() == except) return;
    Wait(child.name());
    child.SetActive(false);  // its switch-off puts back what it raised and locked
  });
}

// A name that no child bears is dropped, and one already queued keeps its place: asking for A, B,
// A leaves A, B.
void GuideCtrl::Wait(const std::string& guideName) {
  bool named = false;
  ForEachStep([&](engine::Object& child) { named = named || child.name() == guideName; });
  if (named && std::find(_waiting.begin(), _waiting.end(), guideName) == _waiting.end())
    _waiting.push_back(guideName);
}

void GuideCtrl::OnPageOpened() { SetAside(""); }

bool GuideCtrl::PageOpen(bool pause) const {
  const UIManager* ui = UIManager::Instance.Get();
  if (!ui) return false;
  auto on = [](const engine::Ref<engine::Object>& page) { return page && page->activeInHierarchy(); };
  return on(ui->shopPanel) || on(ui->otherWordsPanel) || (pause && on(ui->settingPanel));
}

// Counts a step until it is switched off, pop-out included, whereas IsOpen turns false once
// closing starts; the queue thus holds until the pop-out is over.
bool GuideCtrl::AnyStepOn() const {
  bool on = false;
  ForEachStep([&](engine::Object& child) { on = on || (child.GetComponent<Guide>() && child.activeSelf()); });
  return on;
}

bool GuideCtrl::PlayGoesOn() const {
  const UIManager* ui = UIManager::Instance.Get();
  if (!ui) return true;
  return (!ui->playPanel || ui->playPanel->activeSelf()) && !ui->LevelEndRunning();
}

void GuideCtrl::CloseGuide(const std::string& guideName) {
  // Done whether or not a child is on, so a step that is only waiting can be closed too: it will
  // not open later.
  std::erase(_waiting, guideName);
  for (int i = 0; i < gameObject().childCount(); ++i) {
    engine::Object& child = gameObject().GetChild(i);
    if (child.name() != guideName || !child.activeInHierarchy()) continue;
    if (Guide* step = child.GetComponent<Guide>()) step->Close();
  }
  // A step that is closing no longer counts as open, so the blocker can go off before the pop-out
  // ends.
  RefreshBlocker();
}

bool GuideCtrl::BlocksInput() const { return _blocker && _blocker->raycastTarget; }

bool GuideCtrl::LocksWheel() const {
  bool locks = false;
  ForEachStep([&](engine::Object& child) {
    if (Guide* step = child.GetComponent<Guide>(); step && step->closeCircleTouch && step->IsOpen())
      locks = true;
  });
  return locks;
}

void GuideCtrl::RefreshBlocker() {
  bool open = false;
  ForEachStep([&](engine::Object& child) {
    if (Guide* step = child.GetComponent<Guide>(); step && step->IsOpen()) open = true;
  });
  SetBlocker(open);
}

void GuideCtrl::OnWheelUnlocked() {
  // A page closing under a step (the pause page that the step's opening closed) must not free
  // the shuffle button the step holds.
  if (LocksWheel()) _relockPending = true;
}

void GuideCtrl::LateUpdate() {
  if (_relockPending) {
    // Cleared before the broadcast, so an unlock raised by one of its listeners is kept for the
    // next pass. The lock is asked about again because the step may have closed since the flag was
    // set.
    _relockPending = false;
    if (LocksWheel()) MyEventCenter::Broadcast(MyEventType::LockRandomButton);
  }
  // The oldest waiting step, once nothing covers play; the others after it.
  if (!_waiting.empty() && !AnyStepOn() && !PageOpen(true) && PlayGoesOn()) Show(_waiting.front());
}

void GuideCtrl::SetBlocker(bool on) {
  if (_blocker) _blocker->raycastTarget = on;
}

}  // namespace game
