#pragma once
// The gem counter at the top of the screen and the one way to add or spend gems. The balance lives
// only in the preferences ("SavedGemNum", 1000 on a first start) and is final before the counter's
// 0.9 s count runs. A spend the balance cannot cover is refused: the shop opens on its gem offers
// and nothing is spent. The counter rests at X 180, Y -70 (top-left anchors); Show and Hide slide
// it in and out of view, Shake tells the player gems are short. Its own button opens the shop.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/economy/TagIDs.h"
#include "game/tools/StoredInt.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace game {

class GemManager : public engine::Component {
 public:
  static constexpr int kDefaultGemNum = 1000;
  static constexpr float kRestX = 180;
  static constexpr float kShownY = -70;
  static constexpr float kHiddenY = 200;
  static constexpr float kSlideTime = 0.3f;
  static constexpr float kCountTime = 0.9f;
  static constexpr int kTopUpBelow = 200;  // the test top-up: at this balance or less ...
  static constexpr int kTopUpGems = 9000;  // ... add this many

  // The scene's counter, set when it is created.
  inline static engine::Ref<GemManager> Instance;

  engine::Ref<engine::Text> gemNumText;  // scene value: the number
  // Scene value: keeps the balance topped up for testing. Works only in a development build.
  bool isTest = false;

  // The stored balance, read fresh at every access, within 0..StoredInt::kMaxCount (a stored value
  // outside is read as the nearer end, with one log line); the setter holds it there too.
  int GemNum() const;
  void GemNum(int value);

  // Adds (num > 0), spends (num < 0) or only refreshes the counter (0). Returns false when a spend
  // was refused for want of gems (the shop opened instead); true otherwise.
  bool ChangeGemNum(int num);

  void Show();   // slides to the rest Y
  void Hide();   // slides above the top edge
  void Shake();  // the sideways "not enough gems" shake, back to the rest X

 protected:
  void Awake() override;

 private:
  void OnButtonClick();
  void OpenShop();
  engine::RectTransform* _rect = nullptr;  // the own rectangle: lives as long as this component
  engine::Ref<engine::Button> _button;
  StoredInt gemNum_{TagIDs::SavedGemNum, kDefaultGemNum, 0, StoredInt::kMaxCount};
};

}  // namespace game
