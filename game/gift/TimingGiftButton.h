#pragma once
// The timed gift's button on the play screen: the count of gifts waiting and the countdown's time
// left; shown only while a gift waits. A tap opens the gift page. The first gift pops it in and
// restarts the page's countdown.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

class TimingGiftButton : public engine::Component {
 public:
  static constexpr float kPopTime = 0.5f;

  inline static engine::Ref<TimingGiftButton> Instance;

  engine::Ref<engine::Text> giftNumText;
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Object> timeTag;  // what holds timeText: shown only while it has a time
  engine::Ref<engine::Button> button;
  int giftNum = 0;

  // Shows `time`, or nothing once the minutes and seconds add up to 0.
  void SetTimeText(const std::string& time, int sum);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void ActionNumChangeAction();
  void OpenPage();
  void WriteTime(std::string time);
};

}  // namespace game
