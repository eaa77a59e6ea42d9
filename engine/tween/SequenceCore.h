#pragma once
// Internal: a timeline of nested tweens and callbacks.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine::detail {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease.ease = Ease::Linear; }

  double CycleDuration() const override { return duration_; }
  bool IsSequence() const override { return true; }

  // Building; refused (with a warning) once the sequence has taken its first step.
  bool Insert(double at, const std::shared_ptr<TweenCore>& tween);
  void Append(const std::shared_ptr<TweenCore>& tween) { Place(duration_, tween); }
  void Join(const std::shared_ptr<TweenCore>& tween) { Place(lastAt_, tween); }
  void Prepend(const std::shared_ptr<TweenCore>& tween);
  void AppendInterval(double interval);
  void PrependInterval(double interval);
  void InsertCallback(double at, std::function<void()> callback);
  void AppendCallback(std::function<void()> callback) { InsertCallback(duration_, std::move(callback)); }

  // Every nested tween, depth first (nested sequences and their content included).
  void ForEachNested(const std::function<void(TweenCore&)>& visit);

 protected:
  void Startup() override;
  void Render(double local, int loop) override;
  void RenderStart() override;
  void CycleBegin(int loop) override;
  void KillNested(bool withCallbacks) override;

 private:
  struct Item {
    double at = 0;
    std::shared_ptr<TweenCore> tween;  // or
    std::function<void()> callback;
    bool fired = false;
  };

  bool CanBuild() const;
  bool Accepts(const std::shared_ptr<TweenCore>& tween) const;
  void Place(double at, const std::shared_ptr<TweenCore>& tween);
  void Shift(double by);
  void MoveTo(double to);
  void Rewind();
  bool ChildUsable(TweenCore& child);

  std::vector<Item> items_;
  double duration_ = 0;
  double lastAt_ = 0;  // where the last item went: Join puts the next one there too
  double position_ = 0;
};

}  // namespace engine::detail
