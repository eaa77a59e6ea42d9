#pragma once
// Shrinks a one-line text to the room it has: drawn at `size`, or smaller when the text would be
// wider than `width` design pixels (a level number of four or more digits in its medal).
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace app {

class TextFit : public engine::Component {
 public:
  float size = 32;  // the font size when the text fits
  float width = 0;  // the room, design pixels

  // The font size at which `text` (as it is, with its own settings) is no wider than `width`.
  static float FittedSize(engine::Text& text, float size, float width);

 protected:
  void LateUpdate() override;

 private:
  std::string fitted_;  // the text last fitted
  bool done_ = false;
};

}  // namespace app
