#pragma once
// The tutorial layer: a full-screen object whose children are the tutorial steps (each named
// after its tutorial) and whose own image is the input blocker. It maps level numbers to step
// names (`guideDic`), opens the step of the current level or a step by name, and closes steps by
// name. The blocker takes the pointer from everything behind the layer while a step it opened is
// open; UIManager reads it to ignore the back key.
//
// One step shows at a time, and never over a page that holds the pointer: a step opening over
// another, or a page opening over a step (CloseCanvasOverLayer), sets the open step aside; a step
// asked for while such a page is open waits. Set-aside and waiting steps open again, one by one,
// once no step and no page is open and play goes on; a step closed by name stops waiting.
//
// Events: OpenGuide (the level's step) and CloseGuide (a name); and, while a step that locks the
// wheel is open, an UnlockRandomButton from a page closing under it is answered with a new lock
// at the end of the frame (after every listener of the unlock, whatever their order).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "game/tools/SerializableDictionary.h"

namespace game {

class Guide;

class GuideCtrl : public engine::Component {
 public:
  inline static engine::Ref<GuideCtrl> Instance;

  SerializableDictionary<int, std::string> guideDic;  // scene value: level number -> step name

  // Opens the step mapped to the current level (the last pair of that level wins), then closes
  // an open pause page.
  void OpenGuide();
  // Opens every step named guideName.
  void OpenGuide(const std::string& guideName);
  // Closes every open step named guideName.
  void CloseGuide(const std::string& guideName);

  // The blocker flag: the layer's image takes the pointer.
  bool BlocksInput() const;
  // Some open step locks the wheel.
  bool LocksWheel() const;
  // A step has closed, however: the blocker stays on only while another step is open.
  void RefreshBlocker();

 protected:
  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OpenLevelGuide();  // the OpenGuide event
  void CloseGuideByEvent(std::string guideName);
  void OnWheelUnlocked();
  void OnPageOpened();
  // Sets the other open steps aside and opens every step named guideName.
  void Show(const std::string& guideName);
  void SetAside(const std::string& except);
  void Wait(const std::string& guideName);
  // A page over play is open: the shop or the bonus-words page, and the pause page if asked.
  bool PageOpen(bool pause) const;
  bool AnyStepOn() const;
  bool PlayGoesOn() const;
  void SetBlocker(bool on);
  // The open step children (not closing), in child order.
  template <class F>
  void ForEachStep(F&& visit) const;

  engine::Ref<engine::Image> _blocker;
  bool _relockPending = false;
  std::vector<std::string> _waiting;  // set aside or asked for under a page, oldest first
};

}  // namespace game
