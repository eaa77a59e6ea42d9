#pragma once
// The shop page: offers over a dimmed backdrop. Created closed (the page object hidden, alpha 0);
// switching its object on opens it, Close fades it out. The daily special's countdown is checked
// every second from creation on, shown or not, and the special goes once it runs out or is taken.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/ShopPage.h"

namespace game {

class Timer;

class ShopPanel : public ShopPage {
 public:
  static constexpr float kListTopY = -450;    // container's anchored Y at the top of the list
  static constexpr float kListBottomY = 450;  // ... and at the gem offers
  static constexpr float kShowFade = 0.5f;
  static constexpr float kCloseFade = 0.3f;
  static constexpr float kSlideTime = 0.5f;
  static constexpr float kFlickerStep = 0.2f;  // six steps: three flashes
  static constexpr const char* kOfferGone = "00m00s";

  inline static engine::Ref<ShopPanel> Instance;

  engine::Ref<engine::Button> closeButton;
  engine::Ref<engine::Object> container;  // the offer list's rectangle
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  engine::Ref<engine::Image> flicker;
  engine::Ref<engine::Object> vorluSpecial;
  engine::Ref<engine::Text> vorluTimerText;
  engine::Ref<Timer> timer;
  engine::Ref<engine::Image> mask;

  void SlideToBottom() override;
  void Close();
  void TimeDetection();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ShowMask(bool show);
};

}  // namespace game
