/*
 * Fills the claim page from ThemeMessage and animates the theme picture, which is moved under the
 * page for as long as it is open. OnEnable records the picture's former parent and starts the
 * path, scale and rotation tweens together. Claim runs Close, whose fade ends in Recover, and
 * Recover undoes the borrowing. OnDisable is the second way into Recover, and the picture's
 * current parent tells it whether there is still something to give back.
 */
#include "game/progress/GetTheme.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"
#include "game/audio/SFXManager.h"
#include "game/progress/ChangeBG.h"
#include "game/theme/ThemeMessage.h"
#include "game/tools/MyTools.h"

namespace game {

engine::Vector3 GetTheme::BezierMath::Bezier_2(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2,
                                               float t) {
  return MyTools::Bezier_2(p0, p1, p2, t);
}

std::vector<engine::Vector3> GetTheme::FlightPoints(engine::Vector3 start, const engine::Transform& mid,
                                                    const engine::Transform& target) {
  std::vector<engine::Vector3> points;
  points.reserve(kFlightPoints);
  for (int i = 0; i < kFlightPoints; ++i)
    points.push_back(BezierMath::Bezier_2(start, mid.position(), target.position(),
                                          static_cast<float>(i) / kFlightPoints));
  return points;
}

void GetTheme::Awake() {
  if (claimButton) claimButton->onClick.AddListener(this, &GetTheme::Claim);
}

void GetTheme::OnEnable() {
  _claimed = false;
  ThemeMessage& theme = *ThemeMessage::Instance;
  theme.Init();
  if (themeNameText) themeNameText->text = theme.f;
  if (placeText) placeText->text = theme.place;
  if (introduceText) introduceText->text = theme.w;

  auto* group = GetComponent<engine::CanvasGroup>();
  if (group) {
    // Old tweens end before alpha is reset, so none can write over the new fade-in.
    engine::Tweens::Kill(*group);
    group->alpha = 0;
    engine::Tweens::Fade(*group, 1, kFadeTime);
  }

  if (themeImage) {
    engine::Transform& picture = themeImage->transform();
    // A picture already under this page keeps the recorded home; recording the page itself would
    // make Recover put the picture back here.
    if (picture.parent() != &transform()) _themeImageOldParent = &picture.parent()->gameObject();
    picture.SetParent(&transform(), true);
    engine::Tweens::Kill(picture);
    if (themeImageMidPos && themeImageTargetPos) {
      engine::Tweens::Path(
          picture,
          FlightPoints(picture.position(), themeImageMidPos->transform(), themeImageTargetPos->transform()),
          kFlightTime);
    }
    engine::Tweens::Scale(picture, kFlightScale, kFlightTime);
    engine::Tweens::Rotate(picture, {0, 0, 0}, kFlightTime, engine::Tweens::RotateMode::Fast);
  }
  SFXManager::Play(kFlightClip);
}

void GetTheme::Claim() {
  // The page stays active during its 0.5 s fade, so the button can be pressed again; only the next
  // OnEnable clears the flag.
  if (_claimed) return;
  _claimed = true;
  SFXManager::Play(kClaimClip);
  Close();
  // Close has only started the fade here, so the change page opens while this one is still fading.
  if (changeBg) changeBg->gameObject().SetActive(true);
}

void GetTheme::Close() {
  auto* group = GetComponent<engine::CanvasGroup>();
  if (!group) {
    Recover();
    gameObject().SetActive(false);
    return;
  }
  engine::Tweens::Fade(*group, 0, kFadeTime).OnComplete([self = engine::Ref<GetTheme>(this)] {
    if (!self) return;
    // Recover comes before the switch-off, so the parent check in OnDisable finds the picture
    // already home.
    self->Recover();
    self->gameObject().SetActive(false);
  });
}

void GetTheme::Recover() {
  if (!themeImage || !_themeImageOldParent) return;
  engine::Transform& picture = themeImage->transform();
  // A flight still on its way would carry the picture off its resting pose again.
  engine::Tweens::Kill(picture);
  picture.SetParent(&_themeImageOldParent->transform(), false);
  // These values are relative to the old parent, so they follow the reparenting; a finished flight
  // leaves scale 4.5 and no tilt.
  picture.SetLocalScale({1, 1, 1});
  picture.SetLocalEulerAngles({0, 0, kRestTilt});
  if (auto* rect = themeImage->rectTransform()) rect->SetAnchoredPosition(kRestPosition);
}

// Switched off before its fade ended (the page closed under it): the picture goes home all the same.
void GetTheme::OnDisable() {
  if (auto* group = GetComponent<engine::CanvasGroup>()) engine::Tweens::Kill(*group);
  if (themeImage && &themeImage->transform().parent()->gameObject() == &gameObject()) Recover();
}

}  // namespace game
