/*
 * Exercises calls from C++ into emulated Java classes: methods, fields, constructors, arrays and
 * nulls, and the errors raised when a name or type does not match. A JavaClassDef holding lambdas
 * is registered with a Bridge; JavaClass and JavaObject handles are given no bridge and find the
 * definition through whichever one is current. A Bridge therefore has to be alive, and the class
 * registered, before a handle is made. The fixture's bridge is built with recording on, so tests
 * can also compare the recorder's list with the calls they made.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/java/Bridge.h"
#include "platform/java/JavaClass.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaObject.h"
#include "platform/java/JavaProxy.h"

namespace platform::java {
namespace {

constexpr const char* kCounter = "com.example.Counter";

// A small emulated class with one member of each kind the bridge carries.
JavaClassDef CounterClass() {
  JavaClassDef def(kCounter);
  // The JavaType list is the signature a call is matched against, so the lambda can read a[0] and
  // a[1] without checking their count or type.
  def.Static("add", {JavaType::Int, JavaType::Int},
             [](const JavaArgs& a) { return a[0].AsInt() + a[1].AsInt(); });
  // Declared for long only, so that a test can pass an int and see it refused instead of widened.
  def.Static("twice", {JavaType::Long}, [](const JavaArgs& a) { return a[0].AsLong() * 2; });
  def.Static("greet", {JavaType::String}, [](const JavaArgs& a) { return "hello " + a[0].AsString(); });
  // Two overloads share this name and are told apart by parameter type alone: 3.0 selects this
  // one, 3.0f the Float one below.
  def.Static("half", {JavaType::Double}, [](const JavaArgs& a) { return a[0].AsDouble() / 2; });
  def.Static("half", {JavaType::Float}, [](const JavaArgs& a) { return a[0].AsFloat() / 2; });
  def.Static("isEven", {JavaType::Int}, [](const JavaArgs& a) { return a[0].AsInt() % 2 == 0; });
  def.Static("reverse", {JavaType::LongArray}, [](const JavaArgs& a) {
    // Both iterators must come from the same vector, hence the named copy: {0, 20, 20, 80} comes
    // back as {80, 20, 20, 0}.
    auto v = a[0].AsLongArray();
    return std::vector<std::int64_t>(v.rbegin(), v.rend());
  });
  def.Static("sum", {JavaType::IntArray}, [](const JavaArgs& a) {
    int s = 0;
    // A null argument yields no elements here, so the sum stays 0, as it would for an empty array.
    for (int x : a[0].AsIntArray()) s += x;
    return s;
  });
  // Returning nullptr gives a Java null, while the lambda of the next method returns nothing and
  // gives void. A caller asking for JavaValue can tell them apart with IsNull and IsVoid.
  def.Static("none", {}, [](const JavaArgs&) { return nullptr; });
  def.Static("nothing", {}, [](const JavaArgs&) {});
  // Static fields get their start value here. The instance fields below name none, and count reads
  // as 0 until something sets it.
  def.StaticField("created", JavaType::Int, 0);
  def.StaticField("label", JavaType::String, "counter");
  def.Field("count", JavaType::Int);
  def.Field("owner", JavaType::Object);
  def.Constructor({}, [](const JavaObject&, const JavaArgs&) {});
  def.Constructor({JavaType::Int}, [](const JavaObject& self, const JavaArgs& a) {
    // The argument is stored as the JavaValue it arrived as; its int type is already the declared
    // type of count.
    self.instance()->SetField("count", a[0]);
  });
  def.Method("increment", {}, [](const JavaObject& self, const JavaArgs&) {
    int next = self.instance()->GetField("count")->value.AsInt() + 1;
    self.instance()->SetField("count", next);
    return next;
  });
  // Copies count only, so owner is left unset in the new object. The result has its own identity
  // and compares unequal to self even though the counts agree.
  def.Method("copy", {}, [](const JavaObject& self, const JavaArgs&) {
    JavaObject copy = JavaObject::Emulated(kCounter);
    copy.instance()->SetField("count", self.instance()->GetField("count")->value);
    return copy;
  });
  return def;
}

// googletest builds a new fixture for each test, so each one starts with its own bridge and a
// freshly built Counter definition.
class BridgeCallTest : public ::testing::Test {
 protected:
  // The bridge member is declared below but is initialised before this body runs, so its registry
  // is ready to use.
  BridgeCallTest() { bridge.registry().Register(CounterClass()); }
  Bridge bridge{Recording::On};
};

TEST_F(BridgeCallTest, StaticCallsReturnTheirResultsTyped) {
  JavaClass counter(kCounter);
  EXPECT_EQ(counter.CallStatic<int>("add", 2, 3), 5);
  // Java's long is reached from both long and long long, so a caller need not care which of the
  // two std::int64_t names on the platform.
  EXPECT_EQ(counter.CallStatic<long long>("twice", 21LL), 42);
  EXPECT_EQ(counter.CallStatic<long>("twice", std::int64_t{-4}), -8);
  // A string literal and a std::string both arrive as a Java String and match the same signature.
  EXPECT_EQ(counter.CallStatic<std::string>("greet", "you"), "hello you");
  EXPECT_EQ(counter.CallStatic<std::string>("greet", std::string("me")), "hello me");
  EXPECT_DOUBLE_EQ(counter.CallStatic<double>("half", 3.0), 1.5);
  EXPECT_FLOAT_EQ(counter.CallStatic<float>("half", 3.0f), 1.5f);  // the overload by argument type
  EXPECT_TRUE(counter.CallStatic<bool>("isEven", 4));
  EXPECT_NO_THROW(counter.CallStatic("nothing"));
  // Asking for JavaValue keeps the result as it came, which is how a test can see that it was
  // void.
  EXPECT_TRUE(counter.CallStatic<JavaValue>("nothing").IsVoid());
}

TEST_F(BridgeCallTest, ArraysCrossBothWays) {
  JavaClass counter(kCounter);
  EXPECT_EQ(counter.CallStatic<std::vector<long long>>("reverse", std::vector<long long>{0, 20, 20, 80}),
            (std::vector<long long>{80, 20, 20, 0}));
  EXPECT_EQ(counter.CallStatic<int>("sum", std::vector<int>{0, 40, 0, 255}), 295);
  EXPECT_EQ(counter.CallStatic<std::vector<long long>>("reverse", std::vector<long long>{}),
            std::vector<long long>{});
  // A null array is a valid reference argument.
  EXPECT_EQ(counter.CallStatic<int>("sum", nullptr), 0);
}

TEST_F(BridgeCallTest, NullResultsReadAsNullReferencesButFailAsPrimitives) {
  JavaClass counter(kCounter);
  EXPECT_TRUE(counter.CallStatic<JavaObject>("none").IsNull());
  // A std::string cannot be null, so this reading hides the difference. Code that must notice a
  // null asks for JavaValue, as on the next line.
  EXPECT_EQ(counter.CallStatic<std::string>("none"), "");
  EXPECT_TRUE(counter.CallStatic<JavaValue>("none").IsNull());
  try {
    // A primitive has no null, so the conversion raises, just as unboxing a null Integer does in
    // Java.
    counter.CallStatic<int>("none");
    FAIL() << "a null int must not read as 0";
  } catch (const JavaException& e) {
    EXPECT_EQ(e.JavaClassName(), "java.lang.NullPointerException");
  }
}

TEST_F(BridgeCallTest, AResultOfAnotherTypeIsNoSuchMethod) {
  JavaClass counter(kCounter);
  try {
    counter.CallStatic<int>("isEven", 3);
    FAIL();
  } catch (const JavaException& e) {
    EXPECT_EQ(e.JavaClassName(), "java.lang.NoSuchMethodError");
    // The method does run: 3 is odd, so it gives false, and the mismatch is found on the result.
    // That is why the text can name the actual type and value beside the wanted type.
    EXPECT_EQ(e.Detail(), "com.example.Counter.isEven gave boolean false where int was asked for");
  }
  EXPECT_THROW(counter.CallStatic<JavaObject>("nothing"), JavaException);  // void is no object
}

TEST_F(BridgeCallTest, MissingClassesRaiseClassNotFound) {
  // Checks one exception through each of its accessors: Detail is the bare message, and what()
  // puts the exception class and a colon before it.
  auto expectMissing = [](auto&& make) {
    try {
      make();
      ADD_FAILURE() << "no exception";
    } catch (const JavaException& e) {
      EXPECT_EQ(e.JavaClassName(), "java.lang.ClassNotFoundException");
      EXPECT_EQ(e.Detail(), "com.example.Missing");
      EXPECT_STREQ(e.what(), "java.lang.ClassNotFoundException: com.example.Missing");
      // Searching backwards from position 0 can match only at the very start, so this is a prefix
      // test. The text after the first "at" is left open.
      EXPECT_EQ(e.StackTrace().rfind("java.lang.ClassNotFoundException: com.example.Missing\n\tat ", 0), 0u)
          << e.StackTrace();
    }
  };
  // Making the handle is enough to raise; no member has to be called.
  expectMissing([] { JavaClass c("com.example.Missing"); });
  expectMissing([] { JavaObject o("com.example.Missing", 1); });
}

TEST_F(BridgeCallTest, MissingMembersAndWrongArgumentTypesRaiseNoSuchMethod) {
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* detail;
  };
  JavaClass counter(kCounter);
  JavaObject object(kCounter);
  // The detail lists the declared signatures only if the name was found with other parameters:
  // subtract has no such list, while twice shows (long). increment exists only as an instance
  // method, so the static lookup reports it like an unknown name.
  const Case cases[] = {
      {"unknown static", [&] { counter.CallStatic("subtract", 1, 2); },
       "no static method com.example.Counter.subtract(int, int)"},
      // An int is no long: the fault a caller makes passing 20 for a duration.
      {"int for long", [&] { counter.CallStatic<long long>("twice", 20); },
       "no static method com.example.Counter.twice(int); declared: (long)"},
      {"too many arguments", [&] { counter.CallStatic<int>("add", 1, 2, 3); },
       "no static method com.example.Counter.add(int, int, int); declared: (int, int)"},
      {"instance method called statically", [&] { counter.CallStatic<int>("increment"); },
       "no static method com.example.Counter.increment()"},
      {"unknown instance method", [&] { object.Call("reset"); }, "no method com.example.Counter.reset()"},
      {"no such constructor", [&] { JavaObject o(kCounter, "ten"); },
       "no constructor com.example.Counter(String); declared: (), (int)"},
  };
  for (const Case& c : cases) {
    // The checks below are the same lines for each case, so the trace is what names the failing
    // one.
    SCOPED_TRACE(c.name);
    try {
      c.call();
      ADD_FAILURE() << "no exception";
    } catch (const JavaException& e) {
      EXPECT_EQ(e.JavaClassName(), "java.lang.NoSuchMethodError");
      EXPECT_EQ(e.Detail(), c.detail);
    }
  }
}

TEST_F(BridgeCallTest, StaticFieldsReadAndWriteWithTheirTypes) {
  JavaClass counter(kCounter);
  EXPECT_EQ(counter.GetStatic<int>("created"), 0);
  counter.SetStatic("created", 7);
  EXPECT_EQ(counter.GetStatic<int>("created"), 7);
  // A second handle, made after the write, reads the same 7.
  EXPECT_EQ(JavaClass(kCounter).GetStatic<int>("created"), 7);  // the class's, not the handle's
  // label is a String, a reference type, and so accepts null.
  counter.SetStatic("label", nullptr);
  EXPECT_TRUE(counter.GetStatic<JavaValue>("label").IsNull());

  // Hands back the exception's detail so that the texts can be compared directly. An access that
  // goes through gives "no exception", which matches none of the expected texts.
  auto fieldError = [](auto&& access) -> std::string {
    try {
      access();
    } catch (const JavaException& e) {
      EXPECT_EQ(e.JavaClassName(), "java.lang.NoSuchFieldError");
      return e.Detail();
    }
    return "no exception";
  };
  // The type decides, not the value: 7 would fit an int, yet a long is refused. The message prints
  // the value as a Java literal, hence 7L.
  EXPECT_EQ(fieldError([&] { counter.SetStatic("created", 7LL); }),
            "field com.example.Counter.created is int, it cannot take 7L");
  EXPECT_EQ(fieldError([&] { counter.GetStatic<long long>("created"); }),
            "field com.example.Counter.created is int, not long");
  EXPECT_EQ(fieldError([&] { counter.GetStatic<int>("destroyed"); }),
            "no static field destroyed in class com.example.Counter");
  EXPECT_EQ(counter.GetStatic<int>("created"), 7);  // a refused write changes nothing
}

TEST_F(BridgeCallTest, ObjectsAreMadeCalledAndKeepTheirFields) {
  JavaObject a(kCounter, 41);
  EXPECT_EQ(a.ClassName(), kCounter);
  EXPECT_EQ(a.Get<int>("count"), 41);
  EXPECT_EQ(a.Call<int>("increment"), 42);
  // Set and the method work on the same stored field, so increment continues from 10 and gives 11.
  a.Set("count", 10);
  EXPECT_EQ(a.Call<int>("increment"), 11);

  JavaObject b = a.Call<JavaObject>("copy");  // an object returned by a call
  // Equality is identity. The copy holds the same count, 11, and still differs from a, while the
  // owner read back from b below is a itself.
  EXPECT_FALSE(b == a);
  EXPECT_EQ(b.Get<int>("count"), 11);
  b.Set("owner", a);
  EXPECT_TRUE(b.Get<JavaObject>("owner") == a);
  // The field is declared as Object, and an int is refused there rather than boxed.
  EXPECT_THROW(b.Set("owner", 3), JavaException);

  JavaObject plain(kCounter);  // the no-argument constructor
  EXPECT_EQ(plain.Get<int>("count"), 0);
  EXPECT_EQ(plain.ToString(), fmt::format("com.example.Counter@{}", plain.Id()));
  EXPECT_EQ(plain.Call<std::string>("toString"), plain.ToString());  // java.lang.Object's
}

TEST_F(BridgeCallTest, AClassWithoutConstructorsHasTheDefaultOne) {
  // The definition declares nothing at all. Creation without arguments works, as with Java's
  // implicit constructor, but an argument still finds no match.
  bridge.registry().Register(JavaClassDef("com.example.Plain"));
  EXPECT_NO_THROW(JavaObject("com.example.Plain"));
  EXPECT_THROW(JavaObject("com.example.Plain", 1), JavaException);
}

TEST_F(BridgeCallTest, ANullObjectIsTheCallersNullReference) {
  // A default-constructed handle refers to no object. It converts to false, and each use below
  // raises on the C++ side instead of as a Java exception class.
  JavaObject none;
  EXPECT_FALSE(none);
  EXPECT_THROW(none.Call("increment"), NullReferenceError);
  EXPECT_THROW(none.Get<int>("count"), NullReferenceError);
  EXPECT_THROW(none.ClassName(), NullReferenceError);
  EXPECT_TRUE(bridge.recorder().Records().empty());  // Java never saw it
}

TEST_F(BridgeCallTest, TheRecorderKeepsEveryCallInOrder) {
  // Making a class handle is itself recorded, as the leading "class" entry. Creating an object
  // below adds a single "new" entry and no "class" one.
  JavaClass counter(kCounter);
  counter.CallStatic<int>("add", 1, 2);
  JavaObject object(kCounter, 5);
  object.Call<int>("increment");
  counter.SetStatic("label", "c");
  counter.GetStatic<std::string>("label");
  object.Get<int>("count");
  counter.CallStatic<int>("sum", std::vector<int>{1, 2});
  // reverse gives a long[], which cannot be read as one long long, so this raises. It is recorded
  // all the same, and so is the next call, whose method does not exist.
  EXPECT_THROW(counter.CallStatic<long long>("reverse", std::vector<long long>{3, 4}), JavaException);
  EXPECT_THROW(counter.CallStatic("missing", 1.5f, true, nullptr), JavaException);

  // Arguments are written as Java literals, such as 3L, 1.5f and quoted strings. Instance calls
  // and field reads show the class name, not which object was used.
  const std::vector<std::string> expected = {
      "class com.example.Counter",
      "com.example.Counter.add(1, 2)",
      "new com.example.Counter(5)",
      "com.example.Counter.increment()",
      "set com.example.Counter.label = \"c\"",
      "get com.example.Counter.label",
      "get com.example.Counter.count",
      "com.example.Counter.sum(int[]{1, 2})",
      "com.example.Counter.reverse(long[]{3L, 4L})",
      "com.example.Counter.missing(1.5f, true, null)",
  };
  EXPECT_EQ(bridge.recorder().Texts(), expected);
  // Of the ten records, one is a class, one a field write and two are field reads, which leaves
  // add, new, increment, sum, reverse and missing.
  EXPECT_EQ(bridge.recorder().CallTexts().size(), 6u);  // without the class and field records
  auto records = bridge.recorder().Records();
  // Index 0 is the class record, so 1 is add and 3 is increment.
  EXPECT_EQ(records[1].kind, CallKind::Static);
  EXPECT_EQ(records[3].kind, CallKind::Instance);
  EXPECT_FALSE(records[3].onJavaThread);
  EXPECT_EQ(bridge.recorder().Count(kCounter, "add"), 1);
  EXPECT_EQ(bridge.recorder().Calls(kCounter, "increment").at(0).args.size(), 0u);
  bridge.recorder().Clear();
  EXPECT_TRUE(bridge.recorder().Texts().empty());
}

TEST_F(BridgeCallTest, AHiddenClassIsMissingUntilShownAgain) {
  // Hiding keeps the definition in the registry: after it is shown again, add works without a new
  // Register.
  bridge.registry().SetHidden(kCounter, true);
  EXPECT_THROW(JavaClass c(kCounter), JavaException);
  bridge.registry().SetHidden(kCounter, false);
  EXPECT_EQ(JavaClass(kCounter).CallStatic<int>("add", 1, 1), 2);
}

TEST_F(BridgeCallTest, ExtendingAClassKeepsItsStaticValues) {
  JavaClass counter(kCounter);
  counter.SetStatic("created", 3);
  // The callback receives the definition already registered and adds to it. The handle made
  // earlier finds the new method, and created keeps its 3 instead of going back to 0.
  bridge.registry().Extend(
      kCounter, [](JavaClassDef& def) { def.Static("three", {}, [](const JavaArgs&) { return 3; }); });
  EXPECT_EQ(counter.CallStatic<int>("three"), 3);
  EXPECT_EQ(counter.CallStatic<int>("add", 1, 1), 2);
  EXPECT_EQ(counter.GetStatic<int>("created"), 3);
  // Extend needs a registered class to work on; an unknown name raises instead of creating one.
  EXPECT_THROW(bridge.registry().Extend("com.example.Missing", [](JavaClassDef&) {}), JavaException);
}

TEST(BridgeContextTest, OneBridgeIsCurrentAtATime) {
  // A plain TEST without the fixture, whose bridge would already be current. With none alive,
  // TryCurrent gives null and Current throws.
  EXPECT_EQ(Bridge::TryCurrent(), nullptr);
  EXPECT_THROW(Bridge::Current(), std::logic_error);
  {
    Bridge outer;
    EXPECT_EQ(&Bridge::Current(), &outer);
    {
      // Bridges nest like a stack: the newest is current, and its destruction hands the role back
      // to the one before it.
      Bridge inner;
      EXPECT_EQ(&Bridge::Current(), &inner);
    }
    EXPECT_EQ(&Bridge::Current(), &outer);
  }
  EXPECT_EQ(Bridge::TryCurrent(), nullptr);
}

// The program's bridge keeps no record of the calls (their arguments hold keys and secrets); a
// test that reads an off recorder is told so instead of seeing an empty list.
TEST(BridgeContextTest, TheRecorderIsOffUnlessAskedFor) {
  Bridge bridge;
  bridge.registry().Register(CounterClass());
  JavaClass counter(kCounter);
  counter.CallStatic<std::string>("greet", "secret-key");
  counter.SetStatic("created", JavaValue(7));
  auto proxy = std::make_shared<JavaProxy>("com.example.Listener");
  proxy->Implement("onEvent", [](const JavaArgs&) {});
  // Invoked directly so that a proxy call, besides a method call and a field write, also passes
  // through the bridge with its recorder off.
  proxy->Invoke("onEvent", {JavaValue("secret-key")});
  EXPECT_FALSE(bridge.recorder().on());
  EXPECT_THROW(bridge.recorder().Records(), std::logic_error);
  EXPECT_THROW(bridge.recorder().Count(kCounter, "greet"), std::logic_error);

  // This bridge becomes current while the first is still alive, so the handle below uses it. It
  // has its own registry, which is why Counter is registered again.
  Bridge recording{Recording::On};
  recording.registry().Register(CounterClass());
  JavaClass(kCounter).CallStatic<std::string>("greet", "you");
  EXPECT_EQ(recording.recorder().Count(kCounter, "greet"), 1);
}

}  // namespace
}  // namespace platform::java
