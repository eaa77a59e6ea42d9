/*
 * Moves the two side bars by tweening their anchored x between 0 in view and 250 units out.
 * Enabling runs Init, which places the bars outside, slides them in, reports the level and starts
 * the delayed guide routine. Disabling stops the slides and puts the bars back outside.
 */
#include "game/ui/PlayPanel.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/audio/SFXManager.h"
#include "game/events/MyEventCenter.h"
#include "game/level/LevelManager.h"
#include "services/analytics/TavuGA.h"

namespace game {
namespace {

engine::RectTransform* Rect(const engine::Ref<engine::Object>& part) {
  return part ? part->rectTransform() : nullptr;
}

// Tweens x alone; y stays at the 0 that PlaceBars set. A missing bar is skipped.
void Slide(const engine::Ref<engine::Object>& part, float x) {
  if (engine::RectTransform* rect = Rect(part)) engine::Tweens::AnchorPosX(*rect, x, PlayPanel::kSlideTime);
}

}  // namespace

void PlayPanel::OnEnable() { Init(); }

void PlayPanel::Init() {
  // Gives the slides a known start, left at -250 and right at 250, whatever position the bars had
  // in the scene.
  PlaceBars(-kOutX, kOutX);
  Slide(leftPart, 0);
  Slide(rightPart, 0);
  if (LevelManager* levels = LevelManager::Instance.Get())
    services::Tavu::TavuGA::ProgressStart(levels->FakeLevelNum());
  SFXManager::Play(kLevelStartClip);
  StartRoutine(OpenGuideLater());
}

engine::Routine PlayPanel::OpenGuideLater() {
  // A routine of the panel: it is dropped when the panel goes off first.
  co_await engine::WaitForSeconds(kGuideDelay);
  MyEventCenter::Broadcast(MyEventType::OpenGuide);
}

void PlayPanel::Close() {
  Slide(leftPart, -kOutX);
  Slide(rightPart, kOutX);
}

void PlayPanel::OnDisable() {
  // The slides are killed before the bars are placed, or one still running would move them again.
  for (const auto& part : {leftPart, rightPart})
    if (engine::RectTransform* rect = Rect(part)) engine::Tweens::Kill(*rect);
  PlaceBars(-kOutX, kOutX);
}

void PlayPanel::PlaceBars(float leftX, float rightX) {
  if (engine::RectTransform* rect = Rect(leftPart)) rect->SetAnchoredPosition({leftX, 0});
  if (engine::RectTransform* rect = Rect(rightPart)) rect->SetAnchoredPosition({rightX, 0});
}

}  // namespace game
