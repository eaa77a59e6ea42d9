#pragma once
// Sizes its own object to the minimum or preferred size its layout components report (a layout
// group's content, a text's text), per axis.
#include "engine/core/Component.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class ContentSizeFitter : public Component, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayout(int axis) override;

 protected:
  void OnEnable() override;
};

}  // namespace engine
