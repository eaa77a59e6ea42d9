/*
 * Checks that a tween ends when the object or component it works on, or is linked to, is
 * destroyed. Unlike a kill, such an end is silent: no further callback runs, not even the one for
 * a kill. Object::Destroy takes effect at the end of the next frame and DestroyImmediate at once,
 * so the tests use one or the other to choose whether a last step still happens. Sequences are
 * covered both as the owner of the destroyed target and as the parent of a tween that loses its
 * own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace engine {
namespace {

// A component that can be destroyed while its object lives on, to serve as a tween's target or as
// the owner in a link.
class Panel : public Component {
 public:
  float alpha = 1;
};

class TweenTargetLifetime : public TweenFixture {
 protected:
  // Logs all three kinds of callback, so an empty events_ means that not even a kill was reported.
  Tween Watched(Tween t, const std::string& name) {
    return t.OnUpdate([this, name] { events_.push_back(name + " update"); })
        .OnComplete([this, name] { events_.push_back(name + " complete"); })
        .OnKill([this, name] { events_.push_back(name + " kill"); });
  }
};

TEST_F(TweenTargetLifetime, DestroyedTargetEndsItsTweensSilently) {
  Object& o = Object::Create("o");
  Tween move = Watched(Tweens::LocalMove(o.transform(), {1, 0, 0}, 1), "move");
  Frame();
  events_.clear();
  Object::Destroy(&o);  // at the end of the frame
  // The object still exists during this frame's step, which logs one last update. It is gone by
  // the end of the frame, and the tween with it.
  Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{"move update"}));
  EXPECT_FALSE(move.IsActive());
  events_.clear();
  // 1.25 s would have taken the tween past its end, so a late completion would show.
  Frames(10);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTargetLifetime, TargetDestroyedAtOnceByAnEarlierTweenIsNotTouched) {
  Object& o = Object::Create("o");
  Object* victim = &o;
  // Made first, so it steps first. It completes in the first frame and destroys the object before
  // the scale tween gets its turn.
  Tweens::Timer(0.125f).OnComplete([victim] { Object::DestroyImmediate(victim); });
  Watched(Tweens::Scale(o.transform(), 2.0f, 1), "scale");
  Frame();
  EXPECT_TRUE(events_.empty());  // its first step came after the destruction
}

TEST_F(TweenTargetLifetime, DestroyedComponentEndsItsPropertyTween) {
  Object& o = Object::Create("o");
  auto& panel = o.AddComponent<Panel>();
  // The getter and setter hold this raw pointer, so the tween must end before it would call either
  // on a destroyed panel.
  Panel* p = &panel;
  Watched(Tweens::Property(
              panel, [p] { return p->alpha; }, [p](float v) { p->alpha = v; }, 0.0f, 1),
          "fade");
  Object::DestroyImmediate(&panel);
  Frames(3);
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTargetLifetime, LinkedTweenDiesWithItsOwner) {
  Object& o = Object::Create("o");
  auto& owner = o.AddComponent<Panel>();
  // A timer has no target of its own; the link is what ties it to the owner's life. Five frames
  // reach 0.625 of its 1 s, so it is the missing updates that show it has ended.
  Watched(Tweens::Timer(1), "timer").SetLink(owner);
  Frame();
  events_.clear();
  Object::DestroyImmediate(&owner);
  Frames(4);
  EXPECT_TRUE(events_.empty());
}

TEST_F(TweenTargetLifetime, SequenceWithADestroyedTargetRunsNoMoreCallbacks) {
  Object& strip = Object::Create("strip");
  Sequence s = Sequence::Create();
  s.AppendCallback([&] { events_.push_back("start"); })
      .Append(Tweens::LocalMoveX(strip.transform(), 20, 1))
      .AppendCallback([&] { events_.push_back("end"); })
      .OnComplete([&] { events_.push_back("complete"); })
      .SetTarget(strip.transform());
  Frame();
  Object::Destroy(&strip);
  Frames(4);
  EXPECT_EQ(events_, (std::vector<std::string>{"start"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTargetLifetime, NestedTweenOfADestroyedTargetDropsOutAndTheSequenceGoesOn) {
  Object& tile = Object::Create("tile");
  Object& cell = Object::Create("cell");
  Sequence s = Sequence::Create();
  s.Append(Tweens::LocalMove(tile.transform(), {1, 1, 0}, 0.5f))
      .Append(Tweens::Scale(cell.transform(), 2.0f, 0.25f).SetEase(Ease::Linear))
      .AppendCallback([&] { events_.push_back("end"); });
  Frame();
  Object::DestroyImmediate(&tile);
  // The dead tween keeps its 0.5 s slot, so the scale still begins at 0.5. At 0.625 it is halfway
  // from 1 to 2, and the callback waits for 0.75.
  Frames(4);  // 0.625
  EXPECT_FLOAT_EQ(cell.transform().localScale().x, 1.5f);
  EXPECT_TRUE(events_.empty());
  Frame();
  EXPECT_FLOAT_EQ(cell.transform().localScale().x, 2);
  EXPECT_EQ(events_, (std::vector<std::string>{"end"}));
}

TEST_F(TweenTargetLifetime, TargetDestroyedByTheTweensOwnCallbackGetsNoMoreCallbacks) {
  Object& rocket = Object::Create("rocket");
  Object* self = &rocket;
  Tweens::LocalMove(rocket.transform(), {1, 0, 0}, 0.25f)
      .OnUpdate([this, self] {
        events_.push_back("update");
        // Destroys the target in the middle of the tween's own step. Neither completion nor kill
        // may be reported after that, although three frames pass the 0.25 s duration.
        Object::DestroyImmediate(self);
      })
      .OnComplete([this] { events_.push_back("complete"); })
      .OnKill([this] { events_.push_back("kill"); });
  Object& hand = Object::Create("hand");
  Object* handPtr = &hand;
  // The same for a sequence. Two callbacks share the time 0.125 and the first destroys the target,
  // so the second must not run even though it is due in the same step.
  Sequence::Create()
      .AppendInterval(0.125f)
      .AppendCallback([handPtr] { Object::DestroyImmediate(handPtr); })
      .AppendCallback([this] { events_.push_back("after"); })
      .OnComplete([this] { events_.push_back("sequence complete"); })
      .SetTarget(hand.transform());
  Frames(3);
  EXPECT_EQ(events_, (std::vector<std::string>{"update"}));
}

TEST_F(TweenTargetLifetime, TweenOnAnAlreadyDestroyedObjectDoesNothing) {
  Object& o = Object::Create("o");
  Object::DestroyImmediate(&o);
  // The handle comes back inactive, and the callbacks that Watched attaches to it never run.
  Tween t = Watched(Tweens::LocalMove(o.transform(), {1, 0, 0}, 1), "late");  // memory lives to frame end
  EXPECT_FALSE(t.IsActive());
  Frames(2);
  EXPECT_TRUE(events_.empty());
}

}  // namespace
}  // namespace engine
