/*
 * Lifts the lesson's objects by giving each a temporary canvas, and runs the repeating hand.
 * OnEnable raises the cells and the word strip, widens the camera's mask and starts the hand's
 * timer. OnDisable undoes this before the base step's own clean-up, writing fixed values for the
 * wheel and camera rather than saved ones.
 */
#include "game/guide/SwipeGuide.h"

#include "engine/core/Log.h"
#include "game/guide/HandCtrl.h"
#include "game/tools/LoggerW.h"

namespace game {

// With a root canvas order of 5 the result is 6; with no canvas it is 1.
int SwipeGuide::RaisedOrder() const {
  // Over the layer's own canvas, whatever order the scene gave it.
  engine::Canvas* layer = engine::Canvas::Of(gameObject());
  return (layer ? layer->rootCanvas()->sortingOrder : 0) + kRaisedOrder;
}

engine::Canvas* SwipeGuide::Raise(engine::Object& object) const {
  engine::Canvas* canvas = &object.AddComponent<engine::Canvas>();
  canvas->overrideSorting = true;
  canvas->sortingOrder = RaisedOrder();
  return canvas;
}

void SwipeGuide::Lower(engine::Ref<engine::Canvas>& canvas) {
  if (engine::Canvas* c = canvas.Get()) {
    c->sortingOrder = 0;
    c->overrideSorting = false;
    engine::Object::Destroy(c);
  }
  canvas = nullptr;
}

void SwipeGuide::OnEnable() {
  Guide::OnEnable();
  // The field names do not match the cell names: _canvas00 holds cell "01", _canvas01 holds "11"
  // and _canvas02 holds "21". A cell not found leaves its field unset, which Lower accepts.
  engine::Ref<engine::Canvas>* cells[] = {&_canvas00, &_canvas01, &_canvas02};
  for (int i = 0; i < 3; ++i) {
    engine::Object* cell = engine::Object::Find(kCells[i]);
    if (!cell) {
      engine::Log::Warningf("The swipe lesson found no board cell {}", kCells[i]);
      continue;
    }
    *cells[i] = Raise(*cell);
  }
  if (uiCamera) uiCamera->cullingMask = kLessonCullingMask;
  if (circle) {
    circle->SetLayer(engine::Layers::UI);
    _circleSpriteRenderer = circle->GetComponent<engine::SpriteRenderer>();
    if (_circleSpriteRenderer) _circleSpriteRenderer->sortingOrder = 1;
  }
  if (word) _wordCanvas = Raise(*word);
  Invoke(&SwipeGuide::ShowHand, kFirstHandDelay);
}

void SwipeGuide::OnDisable() {
  Lower(_canvas00);
  Lower(_canvas01);
  Lower(_canvas02);
  if (uiCamera) uiCamera->cullingMask = kPagesCullingMask;
  if (circle) circle->SetLayer(engine::Layers::Default);
  if (_circleSpriteRenderer) _circleSpriteRenderer->sortingOrder = 0;
  Lower(_wordCanvas);
  HideHand();
  Guide::OnDisable();
}

// Each call schedules the next, so the chain runs until HideHand cancels it. A hand lasts 3.75 s
// and the period is 5 s, so hands from one chain do not overlap.
void SwipeGuide::ShowHand() {
  if (hand) engine::Instantiate(hand, &gameObject());
  Invoke(&SwipeGuide::ShowHand, kHandPeriod);
}

// Stops the timer as well as the hands. The loop runs downwards because immediate destruction
// shifts later children, and it stops at index 1, so child 0 is not examined.
void SwipeGuide::HideHand() {
  LoggerW::Log("HideHand");
  CancelInvoke(&SwipeGuide::ShowHand);
  // Every running hand: a wrong word can start one while another is still tracing.
  for (int i = gameObject().childCount() - 1; i >= 1; --i)
    if (engine::Object& child = gameObject().GetChild(i); child.GetComponent<HandCtrl>())
      engine::Object::DestroyImmediate(&child);
}

}  // namespace game
