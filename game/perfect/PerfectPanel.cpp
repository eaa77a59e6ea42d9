/*
 * Runs the reward page as a chain of timed steps: OnEnable locks play and schedules ShowPage, the
 * close button leads to ClosePanel, whose row tween starts the flights, and each landing calls
 * Credit. The gifts' credit schedules ClosePageAndContinueSettlement; both that and OnDisable end
 * in Settle, which pays the rest and runs the continuation. Tween callbacks can outlive an
 * opening, so they compare the _opening number they captured with the current one. _paid keeps a
 * reward from being credited twice, and _credits holds one preferences transaction open across the
 * flights.
 */
#include "game/perfect/PerfectPanel.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/boosters/HammerProp.h"
#include "game/economy/GemManager.h"
#include "game/economy/PropManager.h"
#include "game/events/MyEventCenter.h"
#include "game/gift/TimingGiftButton.h"
#include "game/gift/TimingGiftManager.h"
#include "game/level/LevelManager.h"
#include "game/levelend/LevelEndRecord.h"
#include "game/swipe/DrawLine.h"

namespace game {
namespace {

engine::Object* Label(engine::Object* icon) {
  if (!icon || icon->transform().childCount() == 0) return nullptr;
  return &icon->transform().GetChild(0).gameObject();
}

void SetCount(engine::Object* icon, int num) {
  if (engine::Object* label = Label(icon))
    if (auto* text = label->GetComponent<engine::Text>()) text->text = "x " + std::to_string(num);
}

void SetSwipe(const engine::Ref<DrawLine>& drawLine, bool on) {
  if (drawLine) drawLine->SetEnabled(on);
}

void SetAlpha(engine::Graphic& graphic, float alpha) {
  engine::Color c = graphic.color;
  c.a = alpha;
  graphic.color = c;
}

}  // namespace

void PerfectPanel::Awake() {
  _drawLine = engine::Object::FindObjectOfType<DrawLine>();
  if (!_drawLine) _drawLine = DrawLine::Instance;
  SetCount(moneyIcon.Get(), moneyNum);
  SetCount(hammerIcon.Get(), hammerNum);
  SetCount(giftIcon.Get(), giftNum);
}

void PerfectPanel::OnEnable() {
  // A new number cuts off flights left from an earlier opening, which could otherwise credit
  // against the _paid flags cleared just below.
  ++_opening;
  _open = true;
  _closing = false;
  for (bool& paid : _paid) paid = false;
  if (closeButton) closeButton->onClick.AddListener(this, &PerfectPanel::ClosePanel);
  if (panelRoot) panelRoot->SetActive(false);
  SetSwipe(_drawLine, false);
  if (rewardsHorizontalLayoutGroup) rewardsHorizontalLayoutGroup->transform().SetLocalScale({0, 0, 0});
  MyEventCenter::Broadcast(MyEventType::LockRandomButton);
  Invoke(&PerfectPanel::ShowPage, kHiddenTime);
}

void PerfectPanel::ShowPage() {
  if (panelRoot) panelRoot->SetActive(true);
  if (closeButton) closeButton->gameObject().SetActive(true);
  if (animationRoot) animationRoot->SetActive(true);
  if (backgroundMask) SetAlpha(*backgroundMask, kMaskAlpha);
  for (auto& image : animationImage)
    if (image) image->color = engine::Color{1, 1, 1, 1};
  if (animationRoot) {
    animationRoot->transform().SetLocalScale({0, 0, 0});
    engine::Tweens::Scale(animationRoot->transform(), 1.0f, kBannerGrowTime);
  }
}

void PerfectPanel::ClosePanel() {
  if (closeButton) closeButton->onClick.RemoveAllListeners();
  if (_closing || !_open) return;
  _closing = true;
  // Spent: it goes with the banner, so the rewards fly over the play screen alone.
  if (closeButton) closeButton->gameObject().SetActive(false);
  if (animationRoot) engine::Tweens::Kill(animationRoot->transform());
  for (auto& image : animationImage)
    if (image) {
      engine::Color clear = image->color;
      clear.a = 0;
      engine::Tweens::Color(*image, clear, kBannerFadeTime);
    }
  // StartFlights reads this active state, so below level 8 the hammer icon neither shows nor
  // flies.
  if (hammerIcon) hammerIcon->SetActive(HammersShown());
  if (moneyIcon) moneyIcon->SetActive(true);
  if (giftIcon) giftIcon->SetActive(true);
  // Without the row there is no tween whose end could start the flights, so they start at once.
  if (!rewardsHorizontalLayoutGroup) {
    StartFlights();
    return;
  }
  engine::Transform& row = rewardsHorizontalLayoutGroup->transform();
  row.SetLocalScale({0, 0, 0});
  rewardsHorizontalLayoutGroup->SetEnabled(true);
  engine::Ref<PerfectPanel> self = this;
  const int opening = _opening;
  // On a kill as well as at the end: the flights must still start, or nothing would be paid.
  engine::Tweens::Scale(row, 1.0f, kRewardsGrowTime).SetEase(engine::Ease::OutQuad).OnKill([self, opening] {
    if (self && self->_open && self->_opening == opening) self->StartFlights();
  });
}

void PerfectPanel::StartFlights() {
  // Opened before the first flight, so each credit's own transaction nests in this one. It stays
  // open until EndCreditsWhenPaid, Settle or OnDisable resets it.
  _credits.emplace();
  if (backgroundMask) SetAlpha(*backgroundMask, 0);
  // ClosePanel switches the layout on to show the row; it is off during the flights so that it
  // does not compete with the tweens over the icons' positions.
  if (rewardsHorizontalLayoutGroup) rewardsHorizontalLayoutGroup->SetEnabled(false);
  GemManager* gems = GemManager::Instance.Get();
  if (moneyIcon) MoveIconToTarget(*moneyIcon, gems ? &gems->gameObject() : nullptr, kGems);
  HammerProp* hammers = HammerProp::Instance.Get();
  if (hammerIcon && hammerIcon->activeSelf())
    MoveIconToTarget(*hammerIcon, hammers ? &hammers->gameObject() : nullptr, kHammers);
  TimingGiftButton* gifts = TimingGiftButton::Instance.Get();
  // The gifts' credit is what schedules the page's end, so without an icon it is made directly;
  // gems or hammers without an icon wait for Settle.
  if (giftIcon)
    MoveIconToTarget(*giftIcon, gifts ? &gifts->gameObject() : nullptr, kGifts);
  else
    Credit(kGifts);
}

void PerfectPanel::MoveIconToTarget(engine::Object& needMove, engine::Object* target, Reward reward) {
  if (engine::Object* label = Label(&needMove)) label->SetActive(false);
  engine::Transform& t = needMove.transform();
  // With no target the icon flies to where it already is: nothing moves, but the tween still runs
  // its second and credits the reward.
  const engine::Vector3 end = target ? target->transform().position() : t.position();
  engine::Ref<PerfectPanel> self = this;
  engine::Ref<engine::Object> icon = &needMove;
  const int opening = _opening;
  // Arrival on a kill too: a killed flight still credits its reward.
  engine::Tweens::Move(t, end, kFlightTime)
      .SetEase(engine::Ease::InOutQuad)
      .OnKill([self, icon, reward, opening] {
        if (icon) {
          icon->SetActive(false);
          if (engine::Object* label = Label(icon.Get())) label->SetActive(true);
        }
        if (self && self->_opening == opening) self->Credit(reward);
      });
}

void PerfectPanel::Credit(Reward reward) {
  if (!_open || _paid[reward]) return;
  _paid[reward] = true;
  const engine::PrefsTransaction step;  // inside the credits' one, or alone when settling
  // Noted in the same transaction as the payment, so a stop cannot leave the reward stored without
  // the note; later rewards just write the level again.
  if (LevelManager* levels = LevelManager::Instance.Get()) LevelEndRecord::Begin(levels->FakeLevelNum());
  switch (reward) {
    case kGems:
      if (GemManager* gems = GemManager::Instance.Get()) gems->ChangeGemNum(moneyNum);
      break;
    case kHammers:
      // Through the hammer button, so its badge shows the new stock.
      if (HammerProp* hammers = HammerProp::Instance.Get())
        hammers->AddNum(hammerNum);
      else if (PropManager* props = PropManager::Instance.Get())
        props->HammerNum(props->HammerNum() + hammerNum);
      break;
    case kGifts:
      if (giftNum > 0) TimingGiftManager::Instance().AddGiftNum(giftNum);
      // The gifts' flight ends the page.
      Invoke(&PerfectPanel::ClosePageAndContinueSettlement, kContinueDelay);
      break;
    case kRewards:
      break;
  }
  EndCreditsWhenPaid();
}

void PerfectPanel::EndCreditsWhenPaid() {
  // At level 7 gems and gifts are enough; from level 8 the hammers must be credited too.
  if (_paid[kGems] && (_paid[kHammers] || !HammersShown()) && _paid[kGifts]) _credits.reset();
}

void PerfectPanel::ClosePageAndContinueSettlement() {
  // Settling first clears _open, so the OnDisable that switching off sets off finds nothing left
  // to pay.
  Settle();
  gameObject().SetActive(false);
}

void PerfectPanel::Settle() {
  if (!_open) return;
  {
    const engine::PrefsTransaction step;
    if (!_paid[kGems]) Credit(kGems);
    if (HammersShown() && !_paid[kHammers]) Credit(kHammers);
    // Added here and not through Credit, which would schedule ClosePageAndContinueSettlement once
    // more.
    if (!_paid[kGifts] && giftNum > 0) TimingGiftManager::Instance().AddGiftNum(giftNum);
    _paid[kGifts] = true;
  }
  // Reset before the continuation runs, so what the continuation writes is not held back in this
  // page's transaction.
  _credits.reset();
  _open = false;
  CancelInvoke(&PerfectPanel::ClosePageAndContinueSettlement);
  // Moved out and cleared before the call, so the action runs once and may itself register the
  // next one or switch the page off; _open is already false by then.
  std::function<void()> next = std::move(closePerfectPanel);
  closePerfectPanel = nullptr;
  if (next) next();
}

void PerfectPanel::OnDisable() {
  CancelInvoke(&PerfectPanel::ShowPage);
  if (closeButton) closeButton->onClick.RemoveAllListeners();
  // Switched off before its end (not by quitting): what this opening owes is settled now.
  if (!engine::Application::isQuitting()) Settle();
  _credits.reset();  // quitting: whatever landed goes to the file together
  SetSwipe(_drawLine, true);
  MyEventCenter::Broadcast(MyEventType::UnlockRandomButton);
  KillTweens();
}

void PerfectPanel::OnDestroy() { KillTweens(); }

// Stops the banner's tweens only. The row's growth and the flights are not killed here; their
// callbacks check the page and its opening, and Credit ignores them once _open is false.
void PerfectPanel::KillTweens() {
  if (animationRoot) engine::Tweens::Kill(animationRoot->transform());
  for (auto& image : animationImage)
    if (image) engine::Tweens::Kill(static_cast<const engine::Trackable&>(*image));
}

bool PerfectPanel::HammersShown() const {
  LevelManager* levels = LevelManager::Instance.Get();
  return levels && levels->FakeLevelNum() >= kHammerFromLevel;
}

}  // namespace game
