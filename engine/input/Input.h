#pragma once
// The pointer, touches and keys of the current engine, as seen in this frame.
//
// The pointer is the mouse or the first finger down (other fingers are ignored with multi-touch
// off, and only appear in the touch list with it on). GetMouseButton(0) is true from the press
// frame up to, not including, the release frame; Down and Up are true in exactly one frame each.
// Positions are design pixels: 1080 x 1920, origin lower-left, y up.
//
// Everything that produces input (the window, tests, the --script player) goes through the
// Inject calls. Injected events are queued and applied once per frame, in the engine's Input
// phase (or at the first read of a frame, if that comes first). A press and a release that
// arrive in the same frame are split over two frames: the release, and everything queued
// after it, waits for the next frame. The same holds for a key.
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
 public:
  // Only button 0 (the pointer) exists; other buttons read false.
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  // The pointer's position in design pixels (z = 0); the last known one when nothing is held.
  static Vector3 mousePosition();
  // Every position the pointer took in this frame, in order, from where it stood when the frame
  // began (where it went down, on the press frame) to mousePosition(): a fast drag moves far
  // between two frames, and what it passed over lies on this path.
  static std::vector<Vector2> pointerPath();

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);

  // Fingers on the screen this frame (a finger lifted this frame is still listed, Ended).
  // The mouse is not a touch.
  static int touchCount();
  // A default Touch (phase Canceled) and an error line for an index out of range.
  static Touch GetTouch(int index);

  // On by default; off: only the pointer's finger counts.
  static bool multiTouchEnabled();
  static void SetMultiTouchEnabled(bool on);

  // --- Injection -------------------------------------------------------------------------------
  static void InjectPointerDown(Vector2 position, PointerId pointer = kMousePointer);
  static void InjectPointerMove(Vector2 position, PointerId pointer = kMousePointer);
  static void InjectPointerUp(Vector2 position, PointerId pointer = kMousePointer);
  // Release where the pointer is (a script's bare "release").
  static void InjectPointerUp(PointerId pointer = kMousePointer);
  static void InjectKeyDown(KeyCode key);
  static void InjectKeyUp(KeyCode key);
};

}  // namespace engine
