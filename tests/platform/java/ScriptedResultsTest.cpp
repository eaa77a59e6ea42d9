/*
 * Tests scripted outcomes, which answer a call in place of the emulated method with a value, a
 * null or an exception. A script is added for a class and a method, with an optional number of
 * uses, and is consulted when the call is made; once its uses are spent, the next script or the
 * real method answers. The emulated method counts its own runs, so the results show which of the
 * two replied.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/java/Bridge.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"

namespace platform::java {
namespace {

constexpr const char* kIds = "com.example.Ids";

class ScriptedResultsTest : public ::testing::Test {
 protected:
  ScriptedResultsTest() {
    JavaClassDef def(kIds);
    // Gives 1, 2, 3 on successive runs, so a result also tells how many times the real method has
    // run.
    def.Static("next", {}, [this](const JavaArgs&) { return ++calls; });
    def.Static("other", {}, [](const JavaArgs&) { return -1; });
    def.Constructor({}, [](const JavaObject&, const JavaArgs&) {});
    bridge.registry().Register(std::move(def));
  }

  // One call's outcome as text: the value, or "throw <class>: <message>".
  std::string CallNext(const char* method = "next") {
    try {
      // JavaValue takes any kind of result, so a scripted null or string can be put into text as
      // well; strings come out in quotes.
      return JavaClass(kIds).CallStatic<JavaValue>(method).ToString();
    } catch (const JavaException& e) {
      return std::string("throw ") + e.what();
    }
  }

  Bridge bridge{Recording::On};
  int calls = 0;  // runs of the emulated method
};

TEST_F(ScriptedResultsTest, ScriptsReplaceTheMethodForTheirCountThenGiveWay) {
  using Script = std::function<void(ScriptedResults&)>;
  struct Case {
    const char* name;
    Script script;
    std::vector<std::string> outcomes;  // of three calls
  };
  const Case cases[] = {
      {"none", [](ScriptedResults&) {}, {"1", "2", "3"}},
      {"always a value",
       [](ScriptedResults& s) { s.Add(kIds, "next", ScriptedOutcome::Return(7)); },
       {"7", "7", "7"}},
      {"a value twice",
       [](ScriptedResults& s) { s.Add(kIds, "next", ScriptedOutcome::Return(7), 2); },
       {"7", "7", "1"}},
      {"null once",
       [](ScriptedResults& s) { s.Add(kIds, "next", ScriptedOutcome::Null(), 1); },
       {"null", "1", "2"}},
      {"throw once, then a value",
       [](ScriptedResults& s) {
         // Scripts for one method queue up in the order they were added: this one serves the first
         // call and is spent, then the next, which has no count, serves all later ones.
         s.Add(kIds, "next", ScriptedOutcome::Throw("java.io.IOException", "Connection failure"), 1);
         s.Add(kIds, "next", ScriptedOutcome::Return("id"));
       },
       {"throw java.io.IOException: Connection failure", "\"id\"", "\"id\""}},
      {"an always-script stays first",
       [](ScriptedResults& s) {
         // No count means no end, so the script added after this one gets no turn.
         s.Add(kIds, "next", ScriptedOutcome::Return(1));
         s.Add(kIds, "next", ScriptedOutcome::Return(2));
       },
       {"1", "1", "1"}},
      {"another method's script",
       [](ScriptedResults& s) { s.Add(kIds, "other", ScriptedOutcome::Return(0)); },
       {"1", "2", "3"}},
      {"every method, own script first",
       [](ScriptedResults& s) {
         // Added first, yet it answers second: a script for the method itself goes before one for
         // any method, until its single use is spent.
         s.Add(kIds, ScriptedResults::kAnyMethod,
               ScriptedOutcome::Throw("java.lang.IllegalStateException", ""));
         s.Add(kIds, "next", ScriptedOutcome::Return(9), 1);
       },
       {"9", "throw java.lang.IllegalStateException", "throw java.lang.IllegalStateException"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so leftover scripts and the run count are reset; otherwise an
    // unlimited script would answer in the next case.
    bridge.scripts().Clear();
    calls = 0;
    c.script(bridge.scripts());
    std::vector<std::string> got;
    for (int i = 0; i < 3; ++i) got.push_back(CallNext());
    EXPECT_EQ(got, c.outcomes);
  }
}

TEST_F(ScriptedResultsTest, AScriptedCallIsRecordedButDoesNotRun) {
  bridge.scripts().Add(kIds, "next", ScriptedOutcome::Return(5));
  EXPECT_EQ(CallNext(), "5");
  // The counter moves only when the lambda runs, so 0 shows that the script took its place.
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(bridge.recorder().Count(kIds, "next"), 1);
}

TEST_F(ScriptedResultsTest, AScriptedExceptionCarriesItsClassMessageAndStack) {
  bridge.scripts().Add(kIds, "next", ScriptedOutcome::Throw("java.io.IOException", "Connection failure"));
  try {
    JavaClass(kIds).CallStatic<int>("next");
    FAIL();
  } catch (const JavaException& e) {
    EXPECT_EQ(e.JavaClassName(), "java.io.IOException");
    EXPECT_EQ(e.Detail(), "Connection failure");
    // The stack names the scripted method even though its body did not run.
    EXPECT_NE(e.StackTrace().find("at com.example.Ids.next"), std::string::npos) << e.StackTrace();
  }
}

TEST_F(ScriptedResultsTest, AScriptedResultIsTypedLikeARealOne) {
  // Without a count the script answers both calls below: the boolean is refused as an int and
  // accepted as a bool.
  bridge.scripts().Add(kIds, "next", ScriptedOutcome::Return(true));
  EXPECT_THROW(JavaClass(kIds).CallStatic<int>("next"), JavaException);
  EXPECT_TRUE(JavaClass(kIds).CallStatic<bool>("next"));
}

TEST_F(ScriptedResultsTest, ConstructorsAndMissingClasses) {
  // Creating an object is scripted under a name of its own. The single use is spent on the first
  // attempt, so the second runs the real constructor.
  bridge.scripts().Add(kIds, ScriptedResults::kConstructor,
                       ScriptedOutcome::Throw("java.lang.SecurityException", "no"), 1);
  EXPECT_THROW(JavaObject o(kIds), JavaException);
  EXPECT_NO_THROW(JavaObject o(kIds));
  // A script does not make a missing class exist.
  bridge.scripts().Add("com.example.Missing", "get", ScriptedOutcome::Return(1));
  EXPECT_THROW(JavaClass("com.example.Missing").CallStatic<int>("get"), JavaException);
}

TEST_F(ScriptedResultsTest, ClearingOneMethodLeavesTheOthers) {
  bridge.scripts().Add(kIds, "next", ScriptedOutcome::Return(5));
  bridge.scripts().Add(kIds, "other", ScriptedOutcome::Return(6));
  bridge.scripts().Clear(kIds, "next");
  // next runs for real again and gives 1, its first run. other still gives the scripted 6, not the
  // -1 of its own lambda.
  EXPECT_EQ(CallNext("next"), "1");
  EXPECT_EQ(CallNext("other"), "6");
}

}  // namespace
}  // namespace platform::java
