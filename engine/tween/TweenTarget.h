#pragma once
// What a tween is aimed at: the key that Tweens::Kill(target) matches, and the token that ends the
// tween, silently, once the target is destroyed.
#include <memory>

namespace engine {

class Trackable;
class Transform;

struct TweenTarget {
  const void* key = nullptr;
  std::weak_ptr<char> token;
  bool tracked = false;

  // A transform lives as long as its object, so the object's token guards it.
  static TweenTarget Of(const Transform& transform);
  static TweenTarget Of(const Trackable& trackable);
  // The key Kill and IsTweening compare: the address of the most derived object.
  static const void* KeyOf(const Transform& transform);
  static const void* KeyOf(const Trackable& trackable);

  bool Dead() const { return tracked && token.expired(); }
};

}  // namespace engine
