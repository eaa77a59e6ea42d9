#pragma once
// Shared by the engine core tests: a journal of lifecycle calls and a component that writes to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace enginetest {

struct Journal {
  std::vector<std::string> lines;
  void Add(std::string line) { lines.push_back(std::move(line)); }
  // Lines joined by spaces, then cleared: each check reads what happened since the last one.
  std::string Take() {
    std::string out;
    for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
    lines.clear();
    return out;
  }
};

// The lifecycle calls a probe can write down.
enum Call : unsigned {
  kAwake = 1u << 0,
  kOnEnable = 1u << 1,
  kStart = 1u << 2,
  kUpdate = 1u << 3,
  kLateUpdate = 1u << 4,
  kOnDisable = 1u << 5,
  kOnDestroy = 1u << 6,
  kPause = 1u << 7,  // written as Pause or Resume
  kQuit = 1u << 8,
};
inline constexpr unsigned kEveryCall = (1u << 9) - 1;

// Writes "<object>.<Call>" for each lifecycle call in Noted. Each set is a component type of its
// own, so GetComponent and FindObjectsOfType tell the probes apart.
template <unsigned Noted>
class ProbeOf : public engine::Component {
 public:
  explicit ProbeOf(Journal& journal) : journal_(journal) {}

 protected:
  void Awake() override { Note(kAwake, "Awake"); }
  void OnEnable() override { Note(kOnEnable, "OnEnable"); }
  void Start() override { Note(kStart, "Start"); }
  void Update() override { Note(kUpdate, "Update"); }
  void LateUpdate() override { Note(kLateUpdate, "LateUpdate"); }
  void OnDisable() override { Note(kOnDisable, "OnDisable"); }
  void OnDestroy() override { Note(kOnDestroy, "OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(kPause, paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note(kQuit, "Quit"); }
  void Note(unsigned call, const char* what) {
    if (Noted & call) journal_.Add(name() + "." + what);
  }

  Journal& journal_;
};

using Probe = ProbeOf<kEveryCall>;

// A fresh engine per test; the journal outlives it so teardown calls can still be written.
class EngineTest : public ::testing::Test {
 protected:
  void Frame(float dt = 1.0f / 60.0f) { engine.Step(dt); }
  void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  Probe& AddProbe(const std::string& name, engine::Object* parent = nullptr) {
    return engine::Object::Create(name, parent).AddComponent<Probe>(journal);
  }

  Journal journal;
  engine::Engine engine;
};

}  // namespace enginetest
