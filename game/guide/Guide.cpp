#include "game/guide/Guide.h"

#include "engine/core/Object.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SFXManager.h"
#include "game/economy/GemManager.h"
#include "game/events/MyEventCenter.h"
#include "game/guide/GuideCtrl.h"
#include "game/swipe/DrawLine.h"
#include "game/ui/MaskShowFade.h"
#include "game/ui/PagePop.h"

namespace game {
namespace {

MaskShowFade* Backdrop(const engine::Ref<engine::Image>& mask) {
  return mask ? mask->GetComponent<MaskShowFade>() : nullptr;
}

}  // namespace

// Turns false as soon as Closed sets _closing, although the object stays active for the 0.3 s of
// the pop-out.
bool Guide::IsOpen() const { return gameObject().activeInHierarchy() && !_closing; }

void Guide::OnEnable() {
  button = GetComponentInChildren<engine::Button>();
  _canvasGroup = GetComponent<engine::CanvasGroup>();
  // A step reopened while it closes: the old pop-out must not switch it off.
  _closing = false;
  _fade.Kill();
  _scale.Kill();
  if (_canvasGroup) {
    PagePop::Stop(transform(), *_canvasGroup);
    _canvasGroup->alpha = 0;
    PagePop::In(transform(), *_canvasGroup, kStartScale);
  } else {
    PagePop::ScaleIn(transform(), kStartScale);
  }
  if (MaskShowFade* backdrop = Backdrop(mask)) backdrop->Show();
  if (closeCircleTouch) {
    if (DrawLine* line = DrawLine::Instance.Get()) line->HoldOff(this);
    MyEventCenter::Broadcast(MyEventType::LockRandomButton);
  }
  Invoke(&Guide::ShowHighlightObj, kHighlightDelay);
  if (GemManager* gems = GemManager::Instance.Get()) gems->Hide();
}

void Guide::Close() {
  // A second Close during the pop-out ends here, so the unlock is not broadcast twice.
  if (!IsOpen()) return;
  if (MaskShowFade* backdrop = Backdrop(mask)) backdrop->Hide();
  if (_canvasGroup) {
    PagePop::Stop(transform(), *_canvasGroup);
    _fade = engine::Tweens::Fade(*_canvasGroup, 0, kFadeTime).SetLink(*this);
  }
  // The callback checks a Ref because the step may be gone by the time the tween completes.
  engine::Ref<Guide> self = this;
  _scale = engine::Tweens::Scale(transform(), kStartScale, kFadeTime).SetLink(*this).OnComplete([self] {
    if (Guide* step = self.Get()) step->gameObject().SetActive(false);
  });
  Closed();
}

void Guide::Closed() {
  _closing = true;  // first: the layer's checks below no longer count this step
  GuideCtrl* layer = GuideCtrl::Instance.Get();
  if (closeCircleTouch) MyEventCenter::Broadcast(MyEventType::UnlockRandomButton);
  // Swiping comes back unless a page, another lesson or flying letters still hold it.
  if (DrawLine* line = DrawLine::Instance.Get()) {
    if (closeCircleTouch)
      line->LetGo(this);
    else if (!line->HeldOff())
      line->TouchSwitch(true);
  }
  CancelInvoke(&Guide::ShowHighlightObj);
  HideHighlightObj();
  if (GemManager* gems = GemManager::Instance.Get()) gems->Show();
  if (layer) layer->RefreshBlocker();
}

void Guide::OnDisable() {
  // Switched off without Close (the pop-out's end is the usual way): put back what it changed.
  if (!_closing) Closed();
  CancelInvoke(&Guide::ShowHighlightObj);
  HideHighlightObj();
}

void Guide::OnDestroy() { engine::Tweens::Kill(transform()); }

void Guide::OnButtonPointerDown() {
  if (!button) return;
  engine::Tweens::Scale(button->transform(), kPressedScale, kPressTime).SetLink(*this);
  SFXManager::Play(kClickClip);
}

// Closing waits for the 0.1 s release tween, so the button is back at full scale before the step
// starts to pop out.
void Guide::OnButtonPointerUp() {
  if (!button) return;
  engine::Ref<Guide> self = this;
  engine::Tweens::Scale(button->transform(), 1, kPressTime).SetLink(*this).OnComplete([self] {
    if (Guide* step = self.Get()) step->Close();
  });
}

void Guide::ShowHighlightObj() {
  engine::Object* control = highlightObj.Get();
  engine::Transform* parent = control ? control->transform().parent() : nullptr;
  // A control already under this step is left alone: recording the step as its old parent would
  // leave HideHighlightObj nowhere to return it to.
  if (!parent || parent == &transform()) return;
  _highlightObjParent = &parent->gameObject();
  control->SetParent(&gameObject(), true);
}

void Guide::HideHighlightObj() {
  engine::Object* control = highlightObj.Get();
  // Only while it is still ours: a page may have taken the control meanwhile.
  if (!control || control->transform().parent() != &transform() || !_highlightObjParent) return;
  control->SetParent(_highlightObjParent.Get(), true);
}

}  // namespace game
