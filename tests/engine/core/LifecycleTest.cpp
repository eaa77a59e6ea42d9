// Awake/OnEnable/Start/Update/OnDisable/OnDestroy order, activation, destruction and references.
#include <stdexcept>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "tests/engine/core/CoreTestSupport.h"

using namespace engine;
using enginetest::EngineTest;
using enginetest::Journal;
using enginetest::Probe;

namespace {

// Probe without the per-frame noise.
using Quiet = enginetest::ProbeOf<enginetest::kAwake | enginetest::kOnEnable | enginetest::kStart |
                                  enginetest::kOnDisable | enginetest::kOnDestroy>;

using LifecycleTest = EngineTest;

// No frame is stepped here, so both calls must have come from AddComponent itself.
TEST_F(LifecycleTest, AddComponentOnActiveObjectRunsAwakeThenOnEnableInsideTheCall) {
  Object& a = Object::Create("A");
  a.AddComponent<Quiet>(journal);
  EXPECT_EQ(journal.Take(), "A.Awake A.OnEnable");
}

TEST_F(LifecycleTest, AwakeOfAnInactiveObjectWaitsForItsFirstActivation) {
  Object& a = Object::Create("A");
  a.SetActive(false);
  a.AddComponent<Quiet>(journal);
  // A frame passes to show that stepping the engine does not trigger Awake; activation does.
  Frame();
  EXPECT_EQ(journal.Take(), "");
  a.SetActive(true);
  EXPECT_EQ(journal.Take(), "A.Awake A.OnEnable");
  a.SetActive(false);
  EXPECT_EQ(journal.Take(), "A.OnDisable");
  a.SetActive(true);
  EXPECT_EQ(journal.Take(), "A.OnEnable") << "Awake runs once";
}

// The components are added in the order G, Off, C, P, so the expected output can come only from
// walking the hierarchy. Off keeps its own inactive flag when P is activated and stays silent in
// both directions. Deactivation also goes parent first.
TEST_F(LifecycleTest, ActivationRunsParentsBeforeChildrenAndSkipsInactiveChildren) {
  Object& p = Object::Create("P");
  p.SetActive(false);
  Object& c = Object::Create("C", &p);
  Object& g = Object::Create("G", &c);
  Object& off = Object::Create("Off", &p);
  off.SetActive(false);
  for (Object* o : {&g, &off, &c, &p}) o->AddComponent<Quiet>(journal);  // added children first
  EXPECT_EQ(journal.Take(), "");
  EXPECT_FALSE(c.activeInHierarchy());
  EXPECT_TRUE(c.activeSelf());

  p.SetActive(true);
  EXPECT_EQ(journal.Take(), "P.Awake P.OnEnable C.Awake C.OnEnable G.Awake G.OnEnable");
  EXPECT_TRUE(g.activeInHierarchy());
  EXPECT_FALSE(off.activeInHierarchy());

  p.SetActive(false);
  EXPECT_EQ(journal.Take(), "P.OnDisable C.OnDisable G.OnDisable");
  EXPECT_FALSE(g.activeInHierarchy());
}

TEST_F(LifecycleTest, StartRunsOnceInTheNextFrameBeforeTheFirstUpdate) {
  AddProbe("A");
  // Drops the Awake and OnEnable entries written inside AddComponent, leaving just what the frames
  // produce.
  journal.Take();
  Frame();
  EXPECT_EQ(journal.Take(), "A.Start A.Update A.LateUpdate");
  Frame();
  EXPECT_EQ(journal.Take(), "A.Update A.LateUpdate");
}

// Adds a probe from its Update on the first frame.
class Spawner : public Component {
 public:
  explicit Spawner(Journal& j) : journal_(j) {}
  // Reads false until assigned, which makes it the guard that limits the spawning to one probe.
  Ref<Probe> spawned;

 protected:
  void Update() override {
    if (!spawned) spawned = Object::Create("New").AddComponent<Probe>(journal_);
  }
  Journal& journal_;
};

// The new probe gets Awake and OnEnable at once, inside the running Update. Start, Update and even
// LateUpdate wait for the next frame, although LateUpdate of the current frame had yet to run.
TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
  Object::Create("S").AddComponent<Spawner>(journal);
  Frame();
  EXPECT_EQ(journal.Take(), "New.Awake New.OnEnable") << "not updated in the frame it was added";
  Frame();
  EXPECT_EQ(journal.Take(), "New.Start New.Update New.LateUpdate");
}

TEST_F(LifecycleTest, DisablingAComponentRunsOnDisableAndStopsItsUpdate) {
  Probe& a = AddProbe("A");
  Frame();
  journal.Take();
  a.SetEnabled(false);
  EXPECT_EQ(journal.Take(), "A.OnDisable");
  EXPECT_FALSE(a.isActiveAndEnabled());
  Frame();
  EXPECT_EQ(journal.Take(), "");
  a.SetEnabled(true);
  EXPECT_EQ(journal.Take(), "A.OnEnable");
  Frame();
  EXPECT_EQ(journal.Take(), "A.Update A.LateUpdate") << "Start ran already";
}

// Start is still owed after any number of frames spent disabled. It is delivered in the first
// frame after enabling, ahead of that frame's Update, and OnEnable comes earlier still, from
// SetEnabled itself.
TEST_F(LifecycleTest, ComponentDisabledBeforeItsStartGetsStartWhenEnabledAgain) {
  Probe& a = AddProbe("A");
  a.SetEnabled(false);
  journal.Take();
  Frames(2);
  EXPECT_EQ(journal.Take(), "");
  a.SetEnabled(true);
  Frame();
  EXPECT_EQ(journal.Take(), "A.OnEnable A.Start A.Update A.LateUpdate");
}

// Awake depends on the object being active, OnEnable on the component being enabled as well. Here
// the first condition is met and the second is not, so Awake comes alone.
TEST_F(LifecycleTest, DisabledComponentStillRunsAwakeWhenItsObjectActivates) {
  Object& a = Object::Create("A");
  a.SetActive(false);
  Quiet& q = a.AddComponent<Quiet>(journal);
  q.SetEnabled(false);
  a.SetActive(true);
  EXPECT_EQ(journal.Take(), "A.Awake");
}

// Until the frame ends the object is fully alive: references hold, it stays in its parent's child
// list, and it still receives Update and LateUpdate. OnDisable and OnDestroy follow after those.
TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame) {
  Object& parent = Object::Create("Parent");
  AddProbe("A", &parent);
  Ref<Object> ref = parent.GetChild(0);
  Frame();
  journal.Take();

  Object::Destroy(ref.Get());
  EXPECT_TRUE(ref);
  EXPECT_EQ(parent.childCount(), 1);
  Frame();
  EXPECT_EQ(journal.Take(), "A.Update A.LateUpdate A.OnDisable A.OnDestroy");
  EXPECT_FALSE(ref);
  EXPECT_EQ(parent.childCount(), 0);
}

// Teardown goes depth first, and each object completes its OnDisable and OnDestroy pair before its
// parent begins. This is the reverse of activation, where parents come first.
TEST_F(LifecycleTest, DestroyImmediateActsAtOnceChildrenFirst) {
  Object& parent = Object::Create("Parent");
  Object& a = Object::Create("A", &parent);
  a.AddComponent<Quiet>(journal);
  Object::Create("B", &a).AddComponent<Quiet>(journal);
  Ref<Object> ra = a;
  Ref<Quiet> rb = a.GetChild(0).GetComponent<Quiet>();
  journal.Take();

  Object::DestroyImmediate(&a);
  EXPECT_EQ(journal.Take(), "B.OnDisable B.OnDestroy A.OnDisable A.OnDestroy");
  EXPECT_EQ(parent.childCount(), 0) << "leaves the parent's child list at once";
  EXPECT_FALSE(ra);
  EXPECT_FALSE(rb);
  Frame();
  EXPECT_EQ(journal.Take(), "") << "no second destruction at the frame's end";
}

// Each call has a counterpart that must have come before it. Woke got its OnDisable when it was
// deactivated, so it is not sent again, and Never had no Awake, so it gets no OnDestroy.
TEST_F(LifecycleTest, DestroyOfAnInactiveObjectSkipsOnDisableAndNeverAwokenSkipsOnDestroy) {
  Object& woke = Object::Create("Woke");
  woke.AddComponent<Quiet>(journal);
  woke.SetActive(false);
  Object& never = Object::Create("Never");
  never.SetActive(false);
  never.AddComponent<Quiet>(journal);
  journal.Take();
  Object::DestroyImmediate(&woke);
  Object::DestroyImmediate(&never);
  EXPECT_EQ(journal.Take(), "Woke.OnDestroy");
}

// Five frames give 0.45 s, short of 0.5. The ten frames at scale 0 add nothing, and the next
// scaled one reaches 0.54, so the object goes at the end of that frame.
TEST_F(LifecycleTest, DestroyWithADelayCountsGameTime) {
  Ref<Object> ref = Object::Create("A");
  Object::Destroy(ref.Get(), 0.5f);
  Frames(5, 0.09f);  // 0.45 s
  EXPECT_TRUE(ref);
  Time::SetTimeScale(0);
  Frames(10, 0.09f);
  EXPECT_TRUE(ref) << "time scale 0 holds it";
  Time::SetTimeScale(1);
  Frame(0.09f);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesTheObject) {
  Object& a = Object::Create("A");
  Quiet& q = a.AddComponent<Quiet>(journal);
  Ref<Quiet> ref = q;
  journal.Take();
  Object::Destroy(&q);
  // The component can still be looked up until the frame ends, and it even gets the Start it was
  // owed.
  EXPECT_EQ(a.GetComponent<Quiet>(), &q);
  Frame();
  EXPECT_EQ(journal.Take(), "A.Start A.OnDisable A.OnDestroy");
  EXPECT_FALSE(ref);
  EXPECT_EQ(a.GetComponent<Quiet>(), nullptr);
  EXPECT_TRUE(a.components().empty());
}

// Destroys another component from its Update, then reads its own fields.
class Killer : public Component {
 public:
  Ref<Object> victim;
  int updates = 0;

 protected:
  void Update() override {
    ++updates;
    // Acts at once, so the victim's OnDisable and OnDestroy run inside this Update.
    Object::DestroyImmediate(victim.Get());
    Object::DestroyImmediate(&gameObject());  // itself too: memory must stay valid until the frame ends
    // Writes to a member after the component's own destruction, which is the access that needs the
    // memory kept.
    ++updates;
  }
};

// K is created first, so its Update precedes the victim's. Victim.Start is in the journal because
// the Starts of a frame run before its Updates; Victim.Update is missing because the update pass
// must skip components destroyed along the way. K has removed itself too, so the scene has no root
// objects left.
TEST_F(LifecycleTest, ComponentsDestroyedDuringUpdateAreNotVisited) {
  Object& k = Object::Create("K");
  Killer& killer = k.AddComponent<Killer>();
  killer.victim = AddProbe("Victim").gameObject();
  Frame();
  EXPECT_EQ(journal.Take(), "Victim.Awake Victim.OnEnable Victim.Start Victim.OnDisable Victim.OnDestroy");
  EXPECT_EQ(SceneManager::GetActiveScene().GetRootGameObjects().size(), 0u);
}

TEST_F(LifecycleTest, RefReadsNullOnceItsTargetIsDestroyed) {
  Object& a = Object::Create("A");
  Probe& p = a.AddComponent<Probe>(journal);
  Ref<Probe> rp = p;
  // A reference converts implicitly to one of a base type; As goes back down to the derived type.
  Ref<Component> base = rp;
  Ref<Object> ro = a;
  EXPECT_EQ(rp.Get(), &p);
  EXPECT_EQ(base.As<Probe>().Get(), &p);
  Object::DestroyImmediate(&a);
  EXPECT_FALSE(rp);
  EXPECT_FALSE(base);
  EXPECT_FALSE(ro);
  EXPECT_TRUE(rp == nullptr);
  // A reference built from the null pointer of a dead one is itself null.
  EXPECT_FALSE(Ref<Object>(ro.Get()));
}

// Reads, in Awake, a reference wired after AddComponent: only possible inside a BuildScope.
class Wired : public Component {
 public:
  explicit Wired(Journal& j) : journal_(j) {}
  Ref<Object> target;

 protected:
  // Writes the target's name, or "none" if it is not yet set, so the journal shows whether wiring
  // came before Awake.
  void Awake() override { journal_.Add(name() + ".Awake(" + (target ? target->name() : "none") + ")"); }
  void OnEnable() override { journal_.Add(name() + ".OnEnable"); }
  Journal& journal_;
};

// A1 and B refer to each other, which works in Awake only if both are built and wired before
// either wakes. Components are added in the order B, A1, A, but activation on leaving the scope
// follows the hierarchy: A, its child A1, then the next root B. Off is inactive and stays silent.
TEST_F(LifecycleTest, BuildScopeDefersActivationThenRunsItInHierarchyOrder) {
  {
    BuildScope scope;
    Object& a = Object::Create("A");
    Object& b = Object::Create("B");
    Object& a1 = Object::Create("A1", &a);
    b.AddComponent<Wired>(journal).target = a1;
    a1.AddComponent<Wired>(journal).target = b;
    a.AddComponent<Wired>(journal);
    Object& off = Object::Create("Off", &a);
    off.SetActive(false);
    off.AddComponent<Wired>(journal);
    // Nothing may run while the scope is open; its destructor at the closing brace triggers the
    // activation.
    EXPECT_EQ(journal.Take(), "");
  }
  EXPECT_EQ(journal.Take(), "A.Awake(none) A.OnEnable A1.Awake(B) A1.OnEnable B.Awake(A1) B.OnEnable");
}

// Label gets its component first, yet Cell wakes first. Both names appear in the Awake entries, so
// Instantiate must hold activation back until the template has returned, just as a BuildScope
// does.
TEST_F(LifecycleTest, InstantiateAppendsTheTreeAndActivatesItRootFirst) {
  Object& parent = Object::Create("Parent");
  Object::Create("First", &parent);
  // A template is a function that builds a tree under the given parent and returns its root.
  Template prefab = [this](Object* p) -> Object& {
    Object& root = Object::Create("Cell", p);
    Object& label = Object::Create("Label", &root);
    label.AddComponent<Wired>(journal).target = root;
    root.AddComponent<Wired>(journal).target = label;
    return root;
  };
  Wired& w = Instantiate<Wired>(prefab, &parent);
  EXPECT_EQ(journal.Take(), "Cell.Awake(Label) Cell.OnEnable Label.Awake(Cell) Label.OnEnable");
  // The returned component is the one on the tree's root, which is placed after the existing child
  // First.
  EXPECT_EQ(&w.gameObject(), &parent.GetChild(1));
  EXPECT_EQ(w.gameObject().GetSiblingIndex(), 1);
  // The root built by this template has no Probe, so asking for one is reported as a logic error
  // and not as a null result.
  EXPECT_THROW(Instantiate<Probe>(prefab, &parent), std::logic_error);
}

class Thrower : public Component {
 public:
  int updates = 0;

 protected:
  void Update() override {
    // Counted before the throw, so the field holds the number of attempts.
    ++updates;
    throw std::runtime_error("boom in update");
  }
};

// T is created before After, so its exception comes first and must not keep After from its turn. A
// count of 2 shows that a component that throws is not switched off. The log names both the
// component type and the call.
TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndTheFrameGoesOn) {
  LogCapture log;
  Thrower& t = Object::Create("T").AddComponent<Thrower>();
  AddProbe("After");
  journal.Take();
  Frame();
  EXPECT_EQ(journal.Take(), "After.Start After.Update After.LateUpdate");
  EXPECT_TRUE(log.Contains("boom in update"));
  EXPECT_TRUE(log.Contains("Thrower.Update"));
  Frame();
  EXPECT_EQ(journal.Take(), "After.Update After.LateUpdate");
  EXPECT_EQ(t.updates, 2);
}

// Throws from the lifecycle call it is told to.
class FailingCall : public Component {
 public:
  explicit FailingCall(std::string which) : which_(std::move(which)) {}

 protected:
  void Awake() override { Fail("Awake"); }
  void OnEnable() override { Fail("OnEnable"); }
  void Start() override { Fail("Start"); }
  void LateUpdate() override { Fail("LateUpdate"); }
  void OnDisable() override { Fail("OnDisable"); }
  void OnDestroy() override { Fail("OnDestroy"); }
  void Fail(const char* call) {
    // Compares text, since which_ is a std::string, so only the selected call throws.
    if (which_ == call) throw std::runtime_error(std::string("failed in ") + call);
  }
  std::string which_;
};

// One round leads the failing object through all six calls: creation gives Awake and OnEnable, the
// frame gives Start and LateUpdate, SetActive(false) gives OnDisable, and DestroyImmediate gives
// OnDestroy. The witness is created after it and must show its full, normal sequence whichever
// call failed.
TEST_F(LifecycleTest, ExceptionInAnyLifecycleCallIsLoggedAndContained) {
  for (const char* which : {"Awake", "OnEnable", "Start", "LateUpdate", "OnDisable", "OnDestroy"}) {
    SCOPED_TRACE(which);
    LogCapture log;
    Object& o = Object::Create(which);
    o.AddComponent<FailingCall>(which);
    Probe& witness = AddProbe("Witness");
    Frame();
    o.SetActive(false);
    Object::DestroyImmediate(&o);
    EXPECT_TRUE(log.Contains(std::string("failed in ") + which));
    EXPECT_TRUE(log.Contains(std::string("FailingCall.") + which));
    EXPECT_EQ(journal.Take(),
              "Witness.Awake Witness.OnEnable Witness.Start Witness.Update Witness.LateUpdate");
    // Removes the witness so that it does not write during the next round; the Take after it
    // discards its OnDisable and OnDestroy entries.
    Object::DestroyImmediate(&witness.gameObject());
    journal.Take();
  }
}

// Moving under an inactive parent changes the effective state but not the object's own flag, so
// moving back is enough to enable it again. A null parent makes it a root, appended after the
// existing ones: Off is at 0 and A at 1.
TEST_F(LifecycleTest, ReparentingUnderAnInactiveParentDisablesAndBackEnables) {
  Object& off = Object::Create("Off");
  off.SetActive(false);
  Object& a = Object::Create("A");
  a.AddComponent<Quiet>(journal);
  journal.Take();
  a.SetParent(&off);
  EXPECT_EQ(journal.Take(), "A.OnDisable");
  EXPECT_FALSE(a.activeInHierarchy());
  a.SetParent(nullptr);
  EXPECT_EQ(journal.Take(), "A.OnEnable");
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(a.GetSiblingIndex(), 1);
}

TEST_F(LifecycleTest, ReparentingUnderOwnDescendantIsRefused) {
  LogCapture log;
  Object& a = Object::Create("A");
  Object& b = Object::Create("B", &a);
  // B is already a child of A, so this valid call changes nothing. The next one would close a
  // cycle and must leave both parents as they were.
  b.transform().SetParent(&a.transform());
  a.SetParent(&b);
  EXPECT_EQ(a.parent(), nullptr);
  EXPECT_EQ(b.parent(), &a);
  EXPECT_TRUE(log.Contains("descendant"));
}

// Inside is active itself but sits under the inactive Hidden, and it shares its tag and component
// type with Button. Scene-wide lookups must therefore return Button alone.
TEST_F(LifecycleTest, LookupsFindActiveObjectsByNamePathAndTag) {
  Object& ui = Object::Create("UI");
  Object& panel = Object::Create("Panel", &ui);
  Object& button = Object::Create("Button", &panel);
  Object& hidden = Object::Create("Hidden", &ui);
  hidden.SetActive(false);
  Object& inside = Object::Create("Inside", &hidden);
  button.SetTag("Player");
  inside.SetTag("Player");
  Probe& p = button.AddComponent<Probe>(journal);
  inside.AddComponent<Probe>(journal);

  EXPECT_EQ(Object::Find("Button"), &button);
  // A path may begin at an object that is not a root, so the full path from UI is not required.
  EXPECT_EQ(Object::Find("Panel/Button"), &button);
  EXPECT_EQ(Object::Find("UI/Panel/Button"), &button);
  EXPECT_EQ(Object::Find("Inside"), nullptr) << "inactive";
  EXPECT_EQ(Object::Find("Panel/Missing"), nullptr);
  EXPECT_EQ(Object::FindWithTag("Player"), &button);
  EXPECT_EQ(Object::FindGameObjectsWithTag("Player").size(), 1u);
  EXPECT_EQ(Object::FindObjectOfType<Probe>(), &p);
  EXPECT_EQ(Object::FindObjectsOfType<Probe>().size(), 1u);
  // The flag here asks for active ones only, so false includes the inactive probe. In
  // GetComponentsInChildren below, the flag has the opposite sense: true includes inactive ones.
  EXPECT_EQ(engine.ComponentsOfType<Probe>(false).size(), 2u);

  EXPECT_EQ(ui.FindByPath("Hidden/Inside"), &inside) << "paths below an object see inactive ones";
  EXPECT_EQ(ui.FindChild("Panel"), &panel);
  EXPECT_EQ(ui.transform().Find("Panel/Button"), &button.transform());
  EXPECT_EQ(&ui.GetChild(1), &hidden);
  EXPECT_THROW(ui.GetChild(2), std::out_of_range);
  EXPECT_EQ(ui.GetComponentInChildren<Probe>(), &p);
  EXPECT_EQ(ui.GetComponentsInChildren<Probe>(true).size(), 2u);
  // The search starts at the object itself, so Button's own probe is found.
  EXPECT_EQ(button.GetComponentInParent<Probe>(), &p);

  // Moving Hidden to the front shifts Panel from 0 to 1.
  hidden.SetSiblingIndex(0);
  EXPECT_EQ(&ui.GetChild(0), &hidden);
  EXPECT_EQ(panel.GetSiblingIndex(), 1);
  panel.transform().SetAsFirstSibling();
  EXPECT_EQ(panel.GetSiblingIndex(), 0);
  panel.transform().SetAsLastSibling();
  EXPECT_EQ(panel.GetSiblingIndex(), 1);
}

// What counts is whether Awake has run, not whether the object is active now: B was awake before
// it was deactivated and is told, while Never has not woken and is left out. Each event reaches
// all its receivers before the next one is sent.
TEST_F(LifecycleTest, ApplicationEventsReachAwokenComponentsIncludingInactiveOnes) {
  AddProbe("A");
  Probe& b = AddProbe("B");
  b.gameObject().SetActive(false);
  Object& never = Object::Create("Never");
  never.SetActive(false);
  never.AddComponent<Probe>(journal);
  journal.Take();
  engine.SendApplicationPause(true);
  engine.SendApplicationPause(false);
  EXPECT_EQ(journal.Take(), "A.Pause B.Pause A.Resume B.Resume");
  EXPECT_FALSE(Application::isQuitting());
  engine.SendApplicationQuit();
  EXPECT_EQ(journal.Take(), "A.Quit B.Quit");
  EXPECT_TRUE(Application::isQuitting());
}

TEST(EngineStackTest, InnerEngineIsCurrentUntilDestroyedAndTearsDownItsObjects) {
  // Declared before the engines so that it is destroyed after them, since teardown still writes to
  // it.
  Journal journal;
  Engine outer;
  Object::Create("OuterObject");
  {
    Engine inner;
    EXPECT_EQ(&Engine::Current(), &inner);
    Object::Create("Inner").AddComponent<Probe>(journal);
    // Kept can still be found by name after this call, but on teardown it comes after the ordinary
    // objects.
    Object::DontDestroyOnLoad(Object::Create("Kept"));
    Object::Find("Kept")->AddComponent<Probe>(journal);
    // Lookups cover the current engine alone, so the outer engine's object is out of sight until
    // the inner one is gone.
    EXPECT_EQ(Object::Find("OuterObject"), nullptr);
    journal.Take();
  }
  EXPECT_EQ(journal.Take(), "Inner.OnDisable Inner.OnDestroy Kept.OnDisable Kept.OnDestroy");
  EXPECT_EQ(&Engine::Current(), &outer);
  EXPECT_NE(Object::Find("OuterObject"), nullptr);
}

// Uses TEST and not the fixture, which would bring an engine with it. The ASSERT ends the test
// early if some other engine is still alive. Creating an object throws, whereas the Time facade
// simply reads 0.
TEST(EngineStackTest, WithoutAnEngineObjectsCannotBeMade) {
  ASSERT_EQ(Engine::TryCurrent(), nullptr);
  EXPECT_THROW(Object::Create("Orphan"), std::logic_error);
  EXPECT_EQ(Time::frameCount(), 0);
}

}  // namespace
