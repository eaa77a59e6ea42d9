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

// Writes "<object>.<Call>" for every lifecycle call.
class Probe : public engine::Component {
 public:
  explicit Probe(Journal& journal) : journal_(journal) {}

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void Note(const char* call) { journal_.Add(name() + "." + call); }

  Journal& journal_;
};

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
