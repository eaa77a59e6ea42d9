#pragma once
// Internal to engine/ui: the UI of one engine, an engine service. Made on first use (a canvas,
// layout component or event system becoming enabled) and dropped with the engine. It places the root
// canvases, runs the layout pass in the Layout phase, draws the screen-space canvases in an overlay pass of
// the current Renderer (making ahead the SVG pictures of pages not yet open), and answers the draw order that hit-testing walks backwards.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/SvgWarmUp.h"

namespace engine {

class Canvas;
class Component;
class Engine;
class EventSystem;
class Graphic;
class Object;
class RenderContext;
class Renderer;

struct UiDrawItem {
  Graphic* graphic = nullptr;
  Canvas* batch = nullptr;     // the canvas whose batch draws it
  float alpha = 1;             // product of the canvas groups above it
  bool blocksRaycasts = true;  // no canvas group above it lets the pointer through
};

class UiSystem {
 public:
  // The current engine's UI (made and hooked in when missing); Find does not make one.
  static UiSystem& Get();
  static UiSystem* Find();

  explicit UiSystem(Engine& engine);  // hooks the layout pass into the engine's Layout phase
  ~UiSystem();
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void AddCanvas(Canvas& canvas);
  void AddLayoutComponent(Component& component);
  void AddEventSystem(EventSystem& eventSystem);
  EventSystem* CurrentEventSystem();

  // Canvases that draw a batch of their own (root canvases and nested ones with overrideSorting),
  // active and enabled, in draw order: camera and world canvases (camera depth, sorting order,
  // creation), then screen-space overlay ones (sorting order, creation).
  std::vector<Canvas*> Batches();
  // Every graphic that draws, in draw order.
  std::vector<UiDrawItem> DrawList();
  // The graphics of one batch in hierarchy order (parents before children).
  static void CollectBatch(Canvas& batch, std::vector<UiDrawItem>& out);

  // Places the root canvases, then lays out every enabled layout component (below root when
  // given, else everywhere).
  void RunLayout(const Object* root = nullptr);
  void DrawOverlay(RenderContext& ctx);

 private:
  void PlaceRootCanvases();
  void EnsureOverlayPass();
  std::vector<Canvas*> LiveCanvases();

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<Component>> layouts_;
  std::vector<Ref<EventSystem>> eventSystems_;
  Renderer* renderer_ = nullptr;
  int overlayPass_ = 0;
  SvgWarmUp svgWarmUp_;  // pictures of pages not yet open, made over the overlay's frames
  std::shared_ptr<char> alive_ = std::make_shared<char>(0);  // the overlay pass checks it
};

// Runs the layout pass at once for one subtree (code that needs positions before the Layout phase).
class LayoutRebuilder {
 public:
  static void ForceRebuildLayoutImmediate(Object& root);
};

}  // namespace engine
