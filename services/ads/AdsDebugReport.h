#pragma once
// What the mediation provider tells the debug panel: interstitials shown, banner events and the
// forced interstitial's time. Without a panel (the build has none, or it is gone) nothing happens.
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace services {

class AdsDebugReport {
 public:
  // What a debug panel implements; the panel is also a Component.
  class Panel {
   public:
    virtual ~Panel() = default;
    virtual void setInterTime() = 0;
    virtual void SetBannerTime() = 0;
    virtual void UpdateForceTimeInterval(float seconds) = 0;
  };

  AdsDebugReport() = delete;

  // The panel registers itself (null: none).
  template <class T>
  static void SetPanel(T* panel) {
    static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<Panel, T>);
    panel_ = panel;
  }
  static void setInterTime();
  static void SetBannerTime();
  static void UpdateForceTimeInterval(float seconds);

 private:
  static Panel* Current();
  static inline engine::Ref<engine::Component> panel_;
};

}  // namespace services
