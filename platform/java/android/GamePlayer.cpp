/*
 * Creates one activity at registration and publishes it in a static field; CurrentActivity looks
 * the field up on each call, so a later change to it is what callers get.
 */
#include "platform/java/android/GamePlayer.h"

#include "platform/java/JavaClass.h"
#include "platform/java/android/Activity.h"

namespace platform::java::android {

void GamePlayer::Register(ClassRegistry& registry) {
  JavaObject activity(registry.NewInstance(Activity::kClassName));
  JavaClassDef player(kClassName);
  player.StaticField(kCurrentActivity, JavaType::Object, activity);
  registry.Register(std::move(player));
}

JavaObject GamePlayer::CurrentActivity() {
  return JavaClass(kClassName).GetStatic<JavaObject>(kCurrentActivity);
}

}  // namespace platform::java::android
