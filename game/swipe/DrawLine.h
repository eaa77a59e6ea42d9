#pragma once
// The swipe: every frame it reads the pointer. A press starts a swipe, dragging across the
// wheel's letters selects them one by one and draws a segment from letter to letter with a free
// end under the finger, moving back onto the letter before the last takes the last one back, and
// the release hands the word to the word check and removes the line. _canTouch gates all of it,
// the release included: a swipe frozen by TouchSwitch(false) goes on when input comes back.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Ray.h"

namespace game {

class Circle;
class SmallCircle;

class DrawLine : public engine::Component {
 public:
  static constexpr float kRayLength = 10.0f;

  // The scene's swipe input; null before its object is created and after it is destroyed.
  inline static engine::Ref<DrawLine> Instance;

  engine::Ref<Circle> _circle;                                   // scene reference: the wheel
  std::vector<engine::Ref<engine::LineRenderer>> lineRenderers;  // one per selected letter
  engine::Template lineRendererPrefabs;                          // scene value: the segment template
  bool _canTouch = false;                                        // swiping allowed (the strip writes it too)

  // Reads the wheel's letter count and allows swiping; a swipe left over from the last level
  // is dropped first.
  void Init();
  // Allows or stops swiping, with a development log line.
  void TouchSwitch(bool canTouch);
  void CanTouchSwitch(bool can);
  // Swiping off while `holder` (a page, a lesson, the strip's flying letters) needs it off. Let
  // go by the last holder, it comes back on: whoever lets go last gives it back.
  void HoldOff(const void* holder);
  void LetGo(const void* holder);
  bool HeldOff() const { return !_holders.empty(); }

  bool haveLine() const { return _haveLine; }
  int wordsLength() const { return _wordsLength; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // One point of the pointer's way in this frame: the letter test, then (at the frame's last
  // point) the free end.
  void Step(engine::Camera& camera, engine::Vector3 pointer, bool last);
  void CreatNewLine(engine::Vector3 pos);
  void HandleLetter(SmallCircle& letter, bool& skipRest);
  void Release();
  // Drops the segments, the selection and the spelled word without checking it.
  void ResetSwipe();
  void DestroySegments();

  engine::Ref<engine::Camera> _mainCamera;
  engine::Ray _ray;
  bool _haveLine = false;
  engine::Ref<engine::LineRenderer> _newLine;
  int _wordsLength = 0;
  bool _isOnSmallCircle = false;
  std::vector<const void*> _holders;  // compared only, never followed
};

}  // namespace game
