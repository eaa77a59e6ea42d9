/*
 * Turns the pointer's path into a selection of letters and the line drawn through them. Update
 * cuts each frame's path into points, Step casts a ray at each one, HandleLetter adds or takes
 * back a letter in the word check's own list, and Release hands the word over and drops the line.
 * The segments here and the letters there grow and shrink together, so a change to one needs the
 * other. Init must run before a level's swipes, as it reads the letter count that limits the
 * segments.
 */
#include "game/swipe/DrawLine.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/physics2d/Physics2D.h"
#include "game/audio/SFXManager.h"
#include "game/audio/VibratorManager.h"
#include "game/events/MyEventCenter.h"
#include "game/swipe/PointerSteps.h"
#include "game/swipe/WordInput.h"
#include "game/theme/ThemeMessage.h"
#include "game/wheel/Circle.h"
#include "game/wheel/SmallCircle.h"
#include "game/wheel/SplitLetters.h"

namespace game {
namespace {

// Limited to one named layer, so the letter test and the free end's test do not see each other's
// colliders.
engine::RaycastHit2D CastOnLayer(const engine::Ray& ray, const char* layer) {
  return engine::Physics2D::Raycast({ray.origin.x, ray.origin.y}, {ray.direction.x, ray.direction.y},
                                    DrawLine::kRayLength, engine::LayerMask::GetMask(layer));
}

}  // namespace

void DrawLine::Awake() {
  Instance = this;
  _mainCamera = engine::Camera::main();
}

void DrawLine::OnDestroy() {
  if (Instance == this) Instance.Reset();
}

// Swiping comes on here whatever was holding it off, so a holder that still needs it off has to
// call HoldOff again afterwards.
void DrawLine::Init() {
  // A swipe frozen when the last level's play screen closed must not carry into this one.
  ResetSwipe();
  if (_circle) _wordsLength = static_cast<int>(SplitLetters(_circle->words).size());
  _holders.clear();  // nothing of the last level holds this one
  _canTouch = true;
}

void DrawLine::TouchSwitch(bool canTouch) {
  _canTouch = canTouch;
  engine::Log::Debug(std::string("是否禁用：") + (canTouch ? "True" : "False"));
}

void DrawLine::CanTouchSwitch(bool can) { _canTouch = can; }

// A holder is listed once however often it calls, so a single LetGo frees it.
void DrawLine::HoldOff(const void* holder) {
  if (std::find(_holders.begin(), _holders.end(), holder) == _holders.end()) _holders.push_back(holder);
  TouchSwitch(false);
}

// With the shop and a lesson both holding, the first to let go leaves one holder and swiping stays
// off; the second empties the list and turns it on.
void DrawLine::LetGo(const void* holder) {
  if (std::erase(_holders, holder) == 0) return;  // it held nothing
  if (_holders.empty()) TouchSwitch(true);
}

void DrawLine::Update() {
  if (!_canTouch) return;
  if (engine::Input::GetMouseButtonDown(0))
    MyEventCenter::Broadcast(MyEventType::ChangeCircleColliderRadius, true);

  // Every letter the pointer passed over since the last frame counts, in order, as if the frame
  // had stopped at each step of the way; the release frame's own way there too.
  const bool held = engine::Input::GetMouseButton(0);
  const bool released = engine::Input::GetMouseButtonUp(0);
  if (held || released) {
    if (!_mainCamera) _mainCamera = engine::Camera::main();
    if (engine::Camera* camera = _mainCamera.Get()) {
      const std::vector<engine::Vector2> steps = PointerSteps::Along(engine::Input::pointerPath());
      for (size_t i = 0; i < steps.size(); ++i)
        Step(*camera, {steps[i].x, steps[i].y, 0}, i + 1 == steps.size());
    }
  }

  // Comes after the steps, so that a letter reached on the release frame is in the word before it
  // is checked.
  if (released) Release();
}

void DrawLine::Step(engine::Camera& camera, engine::Vector3 pointer, bool last) {
  _ray = camera.ScreenPointToRay(pointer);
  engine::RaycastHit2D hit = CastOnLayer(_ray, "SmallCircle");
  if (SmallCircle* letter = hit ? hit.collider->GetComponent<SmallCircle>() : nullptr) {
    bool skipRest = false;
    HandleLetter(*letter, skipRest);
    if (skipRest) return;
  }
  if (!_haveLine) return;
  _isOnSmallCircle = false;
  // Only where the pointer stands now does the free end go.
  if (!last) return;
  engine::RaycastHit2D end = CastOnLayer(_ray, "Default");
  const engine::Vector3 freeEnd = end ? engine::Vector3(end.point.x, end.point.y, 0) : engine::Vector3(0, 0, 0);
  // With five letters, up to four segments leave a free end to move; the fifth belongs to the last
  // letter and stays put. The cast to int matters when the count is 0: comparing size() itself
  // with -1 would be unsigned and would pass.
  if (static_cast<int>(lineRenderers.size()) <= _wordsLength - 1 && !lineRenderers.empty())
    if (engine::LineRenderer* lastSegment = lineRenderers.back().Get()) lastSegment->SetPosition(1, freeEnd);
}

void DrawLine::HandleLetter(SmallCircle& letter, bool& skipRest) {
  if (_circle && _circle->randomButton) _circle->randomButton->SetActive(false);
  WordInput* words = WordInput::Current.Get();
  if (!words) return;
  std::vector<engine::Ref<SmallCircle>>& selected = words->smallCircles;

  // Back onto the letter before the last: the last one is taken back.
  if (_haveLine && !_isOnSmallCircle && lineRenderers.size() >= 2 && selected.size() >= 2 &&
      selected[selected.size() - 2] == &letter) {
    // With A, B, C selected and the pointer back on B, C and its segment go. B's segment, still
    // drawn to C, becomes the last one and follows the pointer from the next step that ends a
    // frame.
    if (SmallCircle* last = selected.back().Get()) last->ChangeColor(false);
    selected.pop_back();
    // Counted before the pop, so taking back C in that case passes 3 to the sound.
    const int segments = static_cast<int>(lineRenderers.size());
    if (engine::LineRenderer* segment = lineRenderers.back().Get())
      engine::Object::DestroyImmediate(&segment->gameObject());
    if (SFXManager* sfx = SFXManager::Instance.Get()) sfx->PlayDeselectSmallCircle(segments);
    lineRenderers.pop_back();
    words->ReduceLetter();
    engine::Log::Debug("取消画线");
    skipRest = true;
    return;
  }

  _isOnSmallCircle = true;
  const bool alreadySelected = std::any_of(selected.begin(), selected.end(),
                                           [&](const engine::Ref<SmallCircle>& s) { return s == &letter; });
  // A letter counts once per swipe, so staying on it or crossing it again adds nothing.
  if (alreadySelected) return;

  selected.emplace_back(letter);
  words->ComposeWord(letter.myLetter);
  letter.ChangeColor(true);
  MyEventCenter::Broadcast(MyEventType::ChangeCircleColliderRadius, false);
  letter.ShowRing();
  const engine::Vector3 p = letter.transform().position();
  if (_haveLine) {
    // The free end is pinned to this letter before a new segment starts from it.
    if (!lineRenderers.empty())
      if (engine::LineRenderer* last = lineRenderers.back().Get()) last->SetPosition(1, p);
    if (static_cast<int>(lineRenderers.size()) <= _wordsLength - 1) CreatNewLine(p);
  } else {
    CreatNewLine(p);
    _haveLine = true;
  }
  if (SFXManager* sfx = SFXManager::Instance.Get())
    sfx->PlaySmallCircle(static_cast<int>(lineRenderers.size()));
  VibratorManager::Trigger(HapticTypes::MediumImpact);
}

void DrawLine::Release() {
  if (_circle && _circle->randomButton) _circle->randomButton->SetActive(true);
  // Release itself clears neither the selected letters nor the spelled word; that reset belongs to
  // CompareWord.
  if (WordInput* words = WordInput::Current.Get()) words->CompareWord();
  DestroySegments();
  _haveLine = false;
  _isOnSmallCircle = false;
}

void DrawLine::CreatNewLine(engine::Vector3 pos) {
  engine::Object& object = lineRendererPrefabs ? engine::Instantiate(lineRendererPrefabs, &gameObject())
                                               : engine::Object::Create("Line", &gameObject());
  engine::LineRenderer* line = object.GetComponent<engine::LineRenderer>();
  if (!line) line = &object.AddComponent<engine::LineRenderer>();
  _newLine = line;
  const engine::Color color = ThemeMessage::Instance ? ThemeMessage::Instance->color : engine::Color::White();
  line->startColor = color;
  line->endColor = color;
  lineRenderers.emplace_back(line);
  object.transform().SetPosition(pos);
  // Drawn by whichever camera draws the wheel (a lesson raises the wheel over its backdrop).
  if (_circle) object.SetLayer(_circle->gameObject().layer());
  line->SetPositionCount(2);
  // Both points start at pos, so the segment has no length until its second point is moved.
  line->SetPosition(0, pos);
  line->SetPosition(1, pos);
}

void DrawLine::DestroySegments() {
  for (const engine::Ref<engine::LineRenderer>& segment : lineRenderers)
    if (segment) engine::Object::DestroyImmediate(&segment->gameObject());
  lineRenderers.clear();
  _newLine.Reset();
}

void DrawLine::ResetSwipe() {
  DestroySegments();
  if (WordInput* words = WordInput::Current.Get()) {
    // A copy, so the loop holds even if the live list is edited while the colours change.
    const std::vector<engine::Ref<SmallCircle>> selected = words->smallCircles;
    for (const engine::Ref<SmallCircle>& letter : selected)
      if (letter) letter->ChangeColor(false);
    words->smallCircles.clear();
    words->spellingWord.clear();
  }
  if (_circle && _circle->randomButton) _circle->randomButton->SetActive(true);
  _haveLine = false;
  _isOnSmallCircle = false;
}

void DrawLine::OnDisable() {
  // The play screen closing (not the component alone being switched off by a page): whatever
  // swipe is under way ends here, unchecked.
  if (!gameObject().activeInHierarchy()) ResetSwipe();
}

}  // namespace game
