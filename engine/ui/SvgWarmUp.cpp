#include "engine/ui/SvgWarmUp.h"

#include <chrono>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/render/Affine2.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SvgImage.h"

namespace engine {
namespace {

// A frame's budget for pictures made ahead: well under the spare time of a 60 Hz frame.
constexpr auto kBudget = std::chrono::microseconds(3000);
constexpr int kFramesBetweenLooks = 120;

void Collect(Object& o, bool inactive, std::vector<Ref<SvgImage>>& out) {
  if (o.destroyed()) return;
  inactive = inactive || !o.activeSelf();
  if (inactive)
    for (const auto& owned : o.components())
      if (auto* image = dynamic_cast<SvgImage*>(owned.get()); image && image->Alive() && !image->svg.empty())
        out.emplace_back(image);
  for (int i = 0; i < o.childCount(); ++i) Collect(o.GetChild(i), inactive, out);
}

}  // namespace

void SvgWarmUp::Step(const std::vector<Canvas*>& canvases, float outputPixelsPerUnit) {
  // The first picture made opens the image library, a stall the start's first frame is spared.
  if (!firstFrameDone_) {
    firstFrameDone_ = true;
    return;
  }
  bool sameCanvases = canvases.size() == looked_.size();
  for (size_t i = 0; sameCanvases && i < canvases.size(); ++i) sameCanvases = looked_[i].Get() == canvases[i];
  if (pending_.empty() || !sameCanvases) {
    if (--framesToLook_ > 0 && sameCanvases) return;
    framesToLook_ = kFramesBetweenLooks;
    pending_.clear();
    looked_.assign(canvases.begin(), canvases.end());
    for (Canvas* canvas : canvases) Collect(canvas->gameObject(), false, pending_);
  }
  const auto start = std::chrono::steady_clock::now();
  while (!pending_.empty()) {
    SvgImage* image = pending_.back().Get();
    pending_.pop_back();
    // Opened meanwhile: its drawing makes it.
    if (!image || !image->rectTransform() || image->gameObject().activeInHierarchy()) continue;
    // A card parked at another scale than 1 pops in through the overshoot; one at 1 fades in.
    const float parked = Affine2::FromMatrix(image->rectTransform()->localToWorldMatrix()).scale();
    image->Prepare(outputPixelsPerUnit, std::abs(parked - 1) > 1e-3f ? kHeadroom : 1);
    if (std::chrono::steady_clock::now() - start >= kBudget) break;
  }
}

}  // namespace engine
