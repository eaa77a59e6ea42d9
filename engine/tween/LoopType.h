#pragma once
namespace engine {

// How a looping tween starts its next cycle.
enum class LoopType {
  Restart,      // from the start value again
  Yoyo,         // back and forth: odd cycles run backwards
  Incremental,  // each cycle continues from where the last ended (sequences restart instead)
};

}  // namespace engine
