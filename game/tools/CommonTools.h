#pragma once
// Static scene, camera, arithmetic and date helpers. The main camera is looked up by its tag at
// every call; without one the camera helpers log an error and give a zero point (or no hit).
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

namespace engine {
class Object;
class Transform;
}  // namespace engine

namespace game::Assets::Scripts::Common {

class CommonTools {
 public:
  CommonTools() = delete;

  // The first root of the active scene with exactly this name, or null.
  static engine::Object* FindSceneRoot(std::string_view name);

  // Empties the container at once: its children move under a new root "_Destory", which is
  // switched off and destroyed at the end of the frame.
  static void ClearContainerGo(engine::Object& container);
  static void StableClearContainerGo(engine::Object& container);
  // The direct children, in index order.
  static std::vector<engine::Object*> GetAllChildren(engine::Object& container);

  // The main camera's screen point of a world point.
  static engine::Vector3 GetScreenPosition(engine::Vector3 position);
  static engine::Vector3 ScreenPosition(engine::Vector3 worldPos);
  // The main camera's world point of a screen point (its z: the distance from the camera).
  static engine::Vector3 CamWorldPosition(engine::Vector3 screenPos);
  static engine::Vector3 CamWorldPosition(engine::Vector3 screenPos, float z);

  // max above max; val above min; min otherwise (so with min > max: max above max, else min).
  static int Clamp(int val, int min, int max);
  // Linear from [inMin, inMax] to [outMin, outMax], held at the ends (inMin checked first).
  static float Remap(float inval, float inMin, float inMax, float outMin, float outMax);
  // Sends inLeft to outLeft and inRight to outRight whichever way each range runs, held beyond.
  static float LinearRemap(float inval, float inLeft, float inRight, float outLeft, float outRight);

  // Raises the world position by delta on the vertical axis.
  static void MoveUp(engine::Transform& tran, float delta);
  // Moves trans under a new root "_Destory", switches it off and destroys both at the end of the
  // frame.
  static void QuickDestroy(engine::Transform& trans);
  // QuickDestroy of pos's child found by name or path; nothing when there is none.
  static void QuickDestroy(engine::Transform& pos, std::string_view name);
  // Switches every direct child off.
  static void ChildrenUnactive(engine::Transform& trans);

  // Every 3D hit along the main camera's ray through the pointer, unlimited, on the default
  // layers, in the order the physics reports them; none without a main camera (logged).
  static std::vector<engine::RaycastHit> MainCamRayHit();
  // Whether a hit of that ray belongs to a collider on tar.
  static bool MainCamHitTar(const engine::Object& tar);

  // Red from tar, green from tar's blue, blue from tar's green, and the given alpha.
  static engine::Color AlphaColor(engine::Color tar, float alpha);

  // Whole seconds (truncated toward zero) from the local epoch, 1970-01-01 00:00 UTC in local
  // time, to `time`; and back.
  static std::int64_t ConvertTimeStamp(const engine::DateTime& time);
  static engine::DateTime ConvertDateTime(std::int64_t stamp);
  static engine::DateTime DefaultDateTime();
  static std::int64_t DefaultTimeStamp();
  // Same year, month and day; the time of day is ignored.
  static bool IsSameDay(const engine::DateTime& l, const engine::DateTime& r);
};

}  // namespace game::Assets::Scripts::Common
