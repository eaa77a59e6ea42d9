#pragma once
// Easing functions: map a tween's progress 0..1 to the share of the change applied.
namespace engine {

// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

// What a tween uses when no ease is set. Sequences run their timeline linearly instead.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to 0..1; every ease gives 0 at 0 and 1 at 1 (Back and Elastic overshoot in between).
float EaseValue(Ease ease, float t);

}  // namespace engine
