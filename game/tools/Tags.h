#pragma once
// Tag names the shared tools look objects up by.
#include <string>

namespace game::Assets::Scripts::Common {

class Tags {
 public:
  inline static const std::string MainCamera = "MainCamera";
};

}  // namespace game::Assets::Scripts::Common
