/*
 * Gathers stateless helpers for scene objects, the main camera, number ranges and dates. Objects
 * to be removed are first moved under a throwaway root, so their old parent is free of them at
 * once although destruction comes later. The camera helpers share one lookup by tag and fall back
 * to a neutral result when it fails. The date helpers count in wall-clock fields measured from the
 * local epoch, so both directions of the conversion must use the same base.
 */
#include "game/tools/CommonTools.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/tools/Tags.h"

namespace game::Assets::Scripts::Common {
namespace {

constexpr const char* kDestroyRoot = "_Destory";

// The camera on the object tagged as the main camera, or null with an error line naming the call.
engine::Camera* MainCamera(const char* call) {
  engine::Object* object = engine::Object::FindWithTag(Tags::MainCamera);
  // A tagged object without a camera component ends in the same null and error line as no tagged
  // object at all.
  engine::Camera* camera = object ? object->GetComponent<engine::Camera>() : nullptr;
  if (!camera) engine::Log::Errorf("CommonTools.{}: no camera tagged {}", call, Tags::MainCamera);
  return camera;
}

// A new root that takes the objects to be thrown away and dies with them at the end of the frame.
engine::Object& DestroyRoot() { return engine::Object::Create(kDestroyRoot); }
void Discard(engine::Object& root) {
  // Switched off first because the destruction waits for the end of the frame; until then the
  // discarded children would still be active.
  root.SetActive(false);
  engine::Object::Destroy(&root);
}

// Milliseconds from 1970-01-01 00:00 to the date-time's own fields (its wall clock).
std::int64_t FieldMs(const engine::DateTime& t) {
  using namespace std::chrono;
  // The fields are counted as they stand, with no zone applied: 1970-01-02 01:00 gives 86,400,000
  // + 3,600,000 = 90,000,000.
  const sys_days days{year{t.year} / month{static_cast<unsigned>(t.month)} /
                      day{static_cast<unsigned>(t.day)}};
  // Widened to 64 bits before multiplying, since a 32-bit int of milliseconds overflows after 24
  // days.
  return std::int64_t{days.time_since_epoch().count()} * 86'400'000 + std::int64_t{t.hour} * 3'600'000 +
         std::int64_t{t.minute} * 60'000 + std::int64_t{t.second} * 1000 + t.millisecond;
}

}  // namespace

engine::Object* CommonTools::FindSceneRoot(std::string_view name) {
  for (engine::Object* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if (root->name() == name) return root;
  return nullptr;
}

void CommonTools::ClearContainerGo(engine::Object& container) { StableClearContainerGo(container); }

void CommonTools::StableClearContainerGo(engine::Object& container) {
  engine::Object& bin = DestroyRoot();
  // Walks a copied list, because each SetParent takes a child out of the container and shifts the
  // indices behind it.
  for (engine::Object* child : GetAllChildren(container)) child->SetParent(&bin);
  Discard(bin);
}

std::vector<engine::Object*> CommonTools::GetAllChildren(engine::Object& container) {
  std::vector<engine::Object*> children;
  children.reserve(static_cast<std::size_t>(container.childCount()));
  for (int i = 0; i < container.childCount(); ++i) children.push_back(&container.GetChild(i));
  return children;
}

engine::Vector3 CommonTools::GetScreenPosition(engine::Vector3 position) {
  engine::Camera* camera = MainCamera("GetScreenPosition");
  return camera ? camera->WorldToScreenPoint(position) : engine::Vector3{0, 0, 0};
}

engine::Vector3 CommonTools::ScreenPosition(engine::Vector3 worldPos) { return GetScreenPosition(worldPos); }

engine::Vector3 CommonTools::CamWorldPosition(engine::Vector3 screenPos) {
  engine::Camera* camera = MainCamera("CamWorldPosition");
  return camera ? camera->ScreenToWorldPoint(screenPos) : engine::Vector3{0, 0, 0};
}

// Replaces the point's z with the given distance from the camera, for screen points such as the
// pointer's that carry no useful depth.
engine::Vector3 CommonTools::CamWorldPosition(engine::Vector3 screenPos, float z) {
  return CamWorldPosition({screenPos.x, screenPos.y, z});
}

int CommonTools::Clamp(int val, int min, int max) {
  if (val > max) return max;
  if (val > min) return val;
  return min;
}

// Needs inMin <= inMax; with them reversed, every number lands on one of the two ends. The end
// checks also keep an empty range, inMin == inMax, away from the division. Remap(5, 0, 10, 100,
// 200) gives 5 * 100 / 10 + 100 = 150.
float CommonTools::Remap(float inval, float inMin, float inMax, float outMin, float outMax) {
  if (inval <= inMin) return outMin;
  if (inval >= inMax) return outMax;
  return (inval - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

float CommonTools::LinearRemap(float inval, float inLeft, float inRight, float outLeft, float outRight) {
  const bool inRising = inLeft <= inRight, outRising = outLeft <= outRight;
  if (inRising && outRising) return Remap(inval, inLeft, inRight, outLeft, outRight);
  if (inRising) return outLeft - (Remap(inval, inLeft, inRight, outRight, outLeft) - outRight);
  if (outRising) return outRight - (Remap(inval, inRight, inLeft, outLeft, outRight) - outLeft);
  return Remap(inval, inRight, inLeft, outRight, outLeft);
}

void CommonTools::MoveUp(engine::Transform& tran, float delta) {
  engine::Vector3 p = tran.position();
  p.y += delta;
  tran.SetPosition(p);
}

void CommonTools::QuickDestroy(engine::Transform& trans) {
  engine::Object& bin = DestroyRoot();
  // Reparented before anything else, so the old parent's child count is already right for code
  // later in this frame.
  trans.gameObject().SetParent(&bin);
  trans.gameObject().SetActive(false);
  engine::Object::Destroy(&bin);
}

void CommonTools::QuickDestroy(engine::Transform& pos, std::string_view name) {
  if (engine::Object* child = pos.gameObject().FindByPath(name)) QuickDestroy(child->transform());
}

void CommonTools::ChildrenUnactive(engine::Transform& trans) {
  for (engine::Object* child : GetAllChildren(trans.gameObject())) child->SetActive(false);
}

std::vector<engine::RaycastHit> CommonTools::MainCamRayHit() {
  engine::Camera* camera = MainCamera("MainCamRayHit");
  if (!camera) return {};
  return engine::Physics::RaycastAll(camera->ScreenPointToRay(engine::Input::mousePosition()));
}

bool CommonTools::MainCamHitTar(const engine::Object& tar) {
  // Compares object identity, so a collider on a child of tar does not count. The ray is cast anew
  // at each call.
  for (const engine::RaycastHit& hit : MainCamRayHit())
    if (hit.collider && &hit.collider->gameObject() == &tar) return true;
  return false;
}

engine::Color CommonTools::AlphaColor(engine::Color tar, float alpha) { return {tar.r, tar.b, tar.g, alpha}; }

// Subtracts two wall clocks. In a zone 8 hours ahead in 1970 the local epoch reads 08:00, so 09:00
// that day gives 3600. Where the zone's offset has changed since, the result differs from a Unix
// time by that change.
std::int64_t CommonTools::ConvertTimeStamp(const engine::DateTime& time) {
  return (FieldMs(time) - FieldMs(DefaultDateTime())) / 1000;
}

engine::DateTime CommonTools::ConvertDateTime(std::int64_t stamp) {
  // The epoch's wall clock plus the seconds; a zone whose offset has changed since is put right.
  const std::int64_t wanted = FieldMs(DefaultDateTime()) + stamp * 1000;
  engine::DateTime t = engine::DateTime::FromUnixMs(stamp * 1000, true);
  // If the zone was at +0 in 1970 and is at +1 at the stamp, the first try reads one hour late;
  // off is then -3,600,000 and the second try lands on the wanted wall clock.
  if (const std::int64_t off = wanted - FieldMs(t); off != 0)
    t = engine::DateTime::FromUnixMs(stamp * 1000 + off, true);
  return t;
}

engine::DateTime CommonTools::DefaultDateTime() { return engine::DateTime::FromUnixMs(0, true); }

// Comes to 0, the local epoch measured against itself.
std::int64_t CommonTools::DefaultTimeStamp() { return ConvertTimeStamp(DefaultDateTime()); }

// Fields are compared as they stand, with no zone conversion, so both sides should be in the same
// zone.
bool CommonTools::IsSameDay(const engine::DateTime& l, const engine::DateTime& r) {
  return l.year == r.year && l.month == r.month && l.day == r.day;
}

}  // namespace game::Assets::Scripts::Common
