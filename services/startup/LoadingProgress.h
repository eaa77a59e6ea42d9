#pragma once
// The loading screen: on pre-installed builds a 2 s splash and the consent dialog, then a bar that
// runs for the app-open protection time; the game scene opens when the bar is full and loaded.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace services {

class LoadingProgress : public engine::Component {
 public:
  static constexpr float kSplashTime = 2;

  engine::Ref<engine::Text> num;
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::Object> splashScreen;
  float timer = 0;
  float loadNeedTime = 0;
  bool isNext = false;
  engine::Ref<engine::Object> privacy;
  std::vector<engine::Ref<engine::Object>> gameStart;
  engine::Ref<engine::Button> noThanks;
  engine::Ref<engine::Button> accept;
  // What reads or sends the advertising id (the tracker, the publisher SDK, the analytics
  // session, the ad SDK's provider switch): switched on once the player accepts, or at the
  // consent step when the question was settled before; a decline leaves them off.
  std::vector<engine::Ref<engine::Object>> afterConsent;

  // This start asks for consent: a pre-installed build whose player has not answered yet.
  static bool AsksForConsent();

  void Accept();
  void Nothanks();
  // The consent dialog waits for the player's answer.
  bool asking() const { return asking_; }

  void Start() override;
  void Update() override;

 private:
  engine::Routine Splash();
  engine::Routine Progress();
  void StartLoading();
  void AskConsent();
  void SwitchGameStartOn();
  void SwitchAfterConsentOn();
  bool asking_ = false;
};

}  // namespace services
