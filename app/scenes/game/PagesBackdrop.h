#pragma once
// A page's backdrop: a full-screen image that greys and blurs what lies under the page (a
// backdrop-blur material driven by "_Size") and takes the taps meant for what it covers. Built
// off; the page's MaskShowFade.Show switches it on. Put it first in the page's root, so that it
// goes off with the page.
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

namespace app {

engine::Image& BuildBackdrop(engine::Object& page);

}  // namespace app
