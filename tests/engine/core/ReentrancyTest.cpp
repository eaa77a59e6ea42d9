// Lifecycle calls that change the world under the engine's feet: destroying or deactivating their
// own object or its parent, adding components and children. Nothing may touch freed memory
// (AddressSanitizer), and every destroyed thing must read as null afterwards.
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;

namespace {

// Tries each lifecycle call with each of these acts, 7 times 9 pairs. For a pair, the test builds
// a new Engine with a parent, a child and a grandchild and puts a Mischief on the child. Mischief
// counts its calls and does its act once, in the call it was told to wait for. The test then steps
// frames, removes the child if it is still there, and checks through Ref that nothing destroyed
// can still be reached.
enum class Act {
  DestroyOwnObject,
  DestroyParent,
  DestroySelf,
  DeactivateParent,
  DeactivateSelf,
  AddSibling,
  AddChild,
  DestroyParentLater,
  StartRoutineAndDestroyParent
};

// With no default in the switch, a compiler can warn when an Act has no case here. The last return
// is for a value outside the enum.
const char* ActName(Act a) {
  switch (a) {
    case Act::DestroyOwnObject:
      return "DestroyOwnObject";
    case Act::DestroyParent:
      return "DestroyParent";
    case Act::DestroySelf:
      return "DestroySelf";
    case Act::DeactivateParent:
      return "DeactivateParent";
    case Act::DeactivateSelf:
      return "DeactivateSelf";
    case Act::AddSibling:
      return "AddSibling";
    case Act::AddChild:
      return "AddChild";
    case Act::DestroyParentLater:
      return "DestroyParentLater";
    case Act::StartRoutineAndDestroyParent:
      return "StartRoutineAndDestroyParent";
  }
  return "?";
}

// A bystander beside and below Mischief, so that an act has other components to destroy or switch
// off.
class Plain : public Component {
 protected:
  void Update() override {}
};

class Mischief : public Component {
 public:
  Mischief(std::string when, Act act) : when_(std::move(when)), act_(act) {}
  int calls = 0;

 protected:
  void Awake() override { Maybe("Awake"); }
  void OnEnable() override { Maybe("OnEnable"); }
  void Start() override { Maybe("Start"); }
  void Update() override { Maybe("Update"); }
  void LateUpdate() override { Maybe("LateUpdate"); }
  void OnDisable() override { Maybe("OnDisable"); }
  void OnDestroy() override { Maybe("OnDestroy"); }

  // Never ends by itself and writes to the component at each step, so a step run after the owner
  // is gone would touch freed memory.
  Routine Spin() {
    for (;;) {
      ++calls;
      co_await NextFrame();
    }
  }

  void Maybe(const char* call) {
    ++calls;
    if (when_ != call || done_) return;
    // Set before the act, because the act can lead to more lifecycle calls on this component
    // before it returns, and those must not start it again.
    done_ = true;
    Object* parent = gameObject().parent();
    switch (act_) {
      case Act::DestroyOwnObject:
        Object::DestroyImmediate(&gameObject());
        break;
      case Act::DestroyParent:
        Object::DestroyImmediate(parent);
        break;
      case Act::DestroySelf:
        Object::DestroyImmediate(this);
        break;
      case Act::DeactivateParent:
        parent->SetActive(false);
        break;
      case Act::DeactivateSelf:
        gameObject().SetActive(false);
        break;
      case Act::AddSibling:
        gameObject().AddComponent<Plain>();
        break;
      case Act::AddChild:
        Object::Create("Extra", &gameObject()).AddComponent<Plain>();
        break;
      case Act::DestroyParentLater:
        Object::Destroy(parent);
        break;
      case Act::StartRoutineAndDestroyParent:
        // The routine runs to its first wait inside this call, so its frame is suspended when the
        // next line destroys the owner.
        StartRoutine(Spin());
        Object::DestroyImmediate(parent);
        break;
    }
    ++calls;  // the component's memory is still ours here
  }

  std::string when_;
  Act act_;
  bool done_ = false;
};

TEST(ReentrancyTest, LifecycleCallsMayRearrangeTheWorld) {
  const char* calls[] = {"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"};
  const Act acts[] = {Act::DestroyOwnObject, Act::DestroyParent,      Act::DestroySelf,
                      Act::DeactivateParent, Act::DeactivateSelf,     Act::AddSibling,
                      Act::AddChild,         Act::DestroyParentLater, Act::StartRoutineAndDestroyParent};
  for (const char* when : calls) {
    for (Act act : acts) {
      SCOPED_TRACE(std::string(when) + " / " + ActName(act));
      Engine engine;
      Object& parent = Object::Create("Parent");
      Object& child = Object::Create("Child", &parent);
      Object::Create("Grandchild", &child).AddComponent<Plain>();
      // A Ref turns null when its target is destroyed. The plain references do not show that, so
      // the checks below ask the Refs.
      Ref<Object> parentRef = parent, childRef = child;
      // For Awake and OnEnable the act already happens inside this call.
      Ref<Mischief> m = child.AddComponent<Mischief>(when, act);
      child.AddComponent<Plain>();
      for (int i = 0; i < 3; ++i) engine.Step(1.0f / 60);
      // An act may have left the child alive. Switching it off and on and then destroying it
      // brings about the OnDisable and OnDestroy calls that plain frames do not.
      if (childRef) {
        child.SetActive(false);
        child.SetActive(true);
        Object::DestroyImmediate(&child);
      }
      EXPECT_FALSE(m);
      EXPECT_FALSE(childRef);
      // Further frames would run into anything the engine still kept for the destroyed objects.
      for (int i = 0; i < 2; ++i) engine.Step(1.0f / 60);
      if (parentRef) {
        // A parent that outlived its child must not still list it.
        EXPECT_EQ(parent.childCount(), 0);
        parent.SetActive(true);
      }
    }
  }
}

}  // namespace
