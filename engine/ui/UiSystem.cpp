/*
 * Keeps lists of canvases, layout components and event systems, and turns them into a layout pass
 * and a draw order. The lists hold Refs and are pruned whenever they are read, so a component that
 * is destroyed or disabled needs no removal call. A layout run first hooks the overlay pass into
 * the current renderer, then places the root canvases, then sizes and places the layout
 * components. Drawing sorts the canvases into batches and walks the object tree of each, carrying
 * the canvas groups' alpha and raycast blocking downwards.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {
namespace {

// Scans the whole list, so a component that registers again while its entry is still there keeps
// its old place.
template <class T>
void AddUnique(std::vector<Ref<T>>& list, T& item) {
  for (const Ref<T>& r : list)
    if (r.Get() == &item) return;
  list.emplace_back(&item);
}

// Drops destroyed entries and those that are not active and enabled (they add themselves again
// when enabled).
template <class T>
std::vector<T*> Live(std::vector<Ref<T>>& list) {
  std::vector<T*> out;
  std::vector<Ref<T>> kept;
  for (const Ref<T>& r : list) {
    T* t = r.Get();
    if (!t || !t->isActiveAndEnabled()) continue;
    kept.push_back(r);
    out.push_back(t);
  }
  // The pruned list is written back in registration order. A component that was off during a call
  // loses its place and goes to the end when it registers again.
  list = std::move(kept);
  return out;
}

// A root object has depth 0, its children 1.
int Depth(const Object& o) {
  int d = 0;
  for (const Object* p = o.parent(); p; p = p->parent()) ++d;
  return d;
}

// The walk starts at the object itself, so root counts as below root.
bool IsBelow(const Object& o, const Object& root) {
  for (const Object* p = &o; p; p = p->parent())
    if (p == &root) return true;
  return false;
}

// Walks parents before children. alpha and blocks are passed by value, so a group affects its own
// subtree and not its siblings: groups of 0.5 and 0.5 nested give 0.25, but 0.5 if the inner one
// ignores its parents.
void Visit(Object& o, bool isBatchRoot, float alpha, bool blocks, Canvas& batch,
           std::vector<UiDrawItem>& out) {
  if (o.destroyed() || !o.activeSelf()) return;
  const auto& components = o.components();
  // One walk over the components for canvases and groups, one for graphics (no allocations).
  for (const auto& owned : components) {
    Component* c = owned.get();
    if (!c->Alive()) continue;
    // The batch's own canvas is exempt, otherwise a nested canvas with overrideSorting would stop
    // its own walk here and draw nothing.
    if (!isBatchRoot)
      if (auto* canvas = dynamic_cast<Canvas*>(c)) {
        if (!canvas->enabled()) return;       // a disabled canvas hides its tree
        if (canvas->overrideSorting) return;  // draws as a batch of its own
      }
    if (auto* g = dynamic_cast<CanvasGroup*>(c); g && g->enabled()) {
      float a = std::clamp(g->alpha, 0.0f, 1.0f);
      if (g->ignoreParentGroups) {
        alpha = a;
        blocks = g->blocksRaycasts;
      } else {
        alpha *= a;
        blocks = blocks && g->blocksRaycasts;
      }
    }
  }
  // A second walk, so that a group dims the graphics of its object even when it comes after them
  // in the component list.
  for (const auto& owned : components)
    if (auto* g = dynamic_cast<Graphic*>(owned.get()); g && g->Alive() && g->enabled())
      out.push_back(UiDrawItem{g, &batch, alpha, blocks});
  for (int i = 0; i < o.childCount(); ++i) Visit(o.GetChild(i), false, alpha, blocks, batch, out);
}

}  // namespace

UiSystem* UiSystem::Find() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->FindService<UiSystem>() : nullptr;
}

UiSystem& UiSystem::Get() { return Engine::Current().Service<UiSystem>(); }

UiSystem::UiSystem(Engine& engine) {
  engine.AddSystem(FramePhase::Layout,
                   [this] { RunLayout(); });  // the engine's systems go before its services
}

// The renderer, if it is still alive, keeps a pass that now sees alive_ expired and does nothing.
UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(Canvas& canvas) { AddUnique(canvases_, canvas); }
void UiSystem::AddLayoutComponent(Component& component) { AddUnique(layouts_, component); }
void UiSystem::AddEventSystem(EventSystem& eventSystem) { AddUnique(eventSystems_, eventSystem); }

// The live event system that registered earliest wins; null when there is none.
EventSystem* UiSystem::CurrentEventSystem() {
  std::vector<EventSystem*> live = Live(eventSystems_);
  return live.empty() ? nullptr : live.front();
}

std::vector<Canvas*> UiSystem::LiveCanvases() { return Live(canvases_); }

// Both sorts end on renderSequence because std::sort does not keep the order of equal elements.
std::vector<Canvas*> UiSystem::Batches() {
  std::vector<Canvas*> world, overlay;
  for (Canvas* c : LiveCanvases()) {
    if (!c->drawsOwnBatch()) continue;
    (c->effectiveRenderMode() == RenderMode::ScreenSpaceOverlay ? overlay : world).push_back(c);
  }
  auto bySequence = [](Canvas* a, Canvas* b) { return a->renderSequence() < b->renderSequence(); };
  std::sort(overlay.begin(), overlay.end(), [&](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return bySequence(a, b);
  });
  std::sort(world.begin(), world.end(), [&](Canvas* a, Canvas* b) {
    Camera* ca = a->drawingCamera();
    Camera* cb = b->drawingCamera();
    // A canvas without a drawing camera sorts as depth 0.
    float da = ca ? ca->depth : 0, db = cb ? cb->depth : 0;
    if (da != db) return da < db;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return bySequence(a, b);
  });
  world.insert(world.end(), overlay.begin(), overlay.end());
  return world;
}

void UiSystem::CollectBatch(Canvas& batch, std::vector<UiDrawItem>& out) {
  Object& root = batch.gameObject();
  // Visit tests activeSelf going down, so inactive ancestors of the batch have to be caught here.
  if (!root.activeInHierarchy()) return;
  float alpha = 1;
  bool blocks = true;
  // A nested batch still obeys the groups above it. The values are taken at the parent because
  // Visit applies the root's own group; starting at the root would count it twice.
  if (root.parent()) {
    alpha = CanvasGroup::AlphaAt(*root.parent());
    blocks = CanvasGroup::BlocksRaycastsAt(*root.parent());
  }
  Visit(root, true, alpha, blocks, batch, out);
}

std::vector<UiDrawItem> UiSystem::DrawList() {
  std::vector<UiDrawItem> out;
  for (Canvas* batch : Batches()) CollectBatch(*batch, out);
  return out;
}

void UiSystem::PlaceRootCanvases() {
  for (Canvas* c : LiveCanvases()) c->PlaceRoot();
}

void UiSystem::RunLayout(const Object* root) {
  // Checked on each run, so a changed renderer gets its pass at the next layout.
  EnsureOverlayPass();
  PlaceRootCanvases();

  struct Entry {
    Component* component;
    int depth;
    bool self;  // a size fitter: before the groups of its object
  };
  std::vector<Entry> entries;
  for (Component* c : Live(layouts_)) {
    // root narrows the layout components alone; the canvases above were all placed.
    if (root && !IsBelow(c->gameObject(), *root)) continue;
    bool self = dynamic_cast<ILayoutSelfController*>(c) != nullptr;
    entries.push_back({c, Depth(c->gameObject()), self});
  }
  if (entries.empty()) return;
  // Parents before children, size fitters before groups on one object, else creation order (stable).
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.depth != b.depth) return a.depth < b.depth;
    // The sizing loop below runs backwards, so there a group comes before the fitter on its
    // object; in the placement loop the fitter goes first and the group sees the size it set.
    return a.self && !b.self;
  });
  // Layout calls may destroy components, so the loops go through Refs, which then give null, and
  // not through the raw pointers in entries.
  std::vector<Ref<Component>> refs;
  for (const Entry& e : entries) refs.emplace_back(e.component);

  // Axis 0 is sized and placed completely before axis 1 begins, so a height can depend on a width
  // already settled, as with wrapped text.
  for (int axis = 0; axis < 2; ++axis) {
    // Sizes bottom-up, then placement top-down.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it)
      if (Component* c = it->Get())
        if (auto* element = dynamic_cast<ILayoutElement*>(c)) element->CalculateLayoutInput(axis);
    for (const Ref<Component>& r : refs)
      if (Component* c = r.Get(); c && c->isActiveAndEnabled())
        if (auto* controller = dynamic_cast<ILayoutController*>(c)) controller->SetLayout(axis);
  }
}

void UiSystem::EnsureOverlayPass() {
  Renderer* renderer = Renderer::Current();
  if (renderer == renderer_) return;
  renderer_ = renderer;
  if (!renderer) return;
  // The pass tests its own weak copy before touching this, which may be gone when the renderer
  // calls it.
  std::weak_ptr<char> alive = alive_;
  overlayPass_ = renderer->AddOverlayPass(0, [this, alive](RenderContext& ctx) {
    if (!alive.expired()) DrawOverlay(ctx);
  });
}

void UiSystem::DrawOverlay(RenderContext& ctx) {
  // Cameras that draw among the overlay canvases, by their order, then depth.
  std::vector<Camera*> cameras = Camera::allCameras();
  std::erase_if(cameras, [](const Camera* c) { return !c->overlaySortingOrder.has_value(); });
  std::stable_sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
    if (*a->overlaySortingOrder != *b->overlaySortingOrder)
      return *a->overlaySortingOrder < *b->overlaySortingOrder;
    return a->depth < b->depth;
  });
  size_t nextCamera = 0;
  // Draws the cameras whose order is strictly below the given one, or all that remain for null.
  // nextCamera carries over between calls, so no camera is drawn twice. With canvases at 0 and 5
  // and cameras at 0 and 3, the result is canvas 0, camera 0, camera 3, canvas 5.
  auto drawCamerasBelow = [&](const int* order) {
    for (; nextCamera < cameras.size() && (!order || *cameras[nextCamera]->overlaySortingOrder < *order);
         ++nextCamera)
      if (renderer_) renderer_->DrawOverlayCamera(*cameras[nextCamera]);
  };
  std::vector<UiDrawItem> items;
  std::vector<Canvas*> roots;
  for (Canvas* batch : Batches()) {
    if (batch->effectiveRenderMode() != RenderMode::ScreenSpaceOverlay) continue;
    drawCamerasBelow(&batch->sortingOrder);
    items.clear();
    CollectBatch(*batch, items);
    for (const UiDrawItem& item : items) item.graphic->DrawGraphic(ctx, item.alpha);
    // Root canvases are enough for the warm-up, since it searches their whole trees, nested
    // canvases included.
    if (batch->isRootCanvas()) roots.push_back(batch);
  }
  drawCamerasBelow(nullptr);
  // Overlay canvases are in design pixels.
  svgWarmUp_.Step(roots, ctx.view().scale() * ctx.pixelScale());
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(Object& root) { UiSystem::Get().RunLayout(&root); }

}  // namespace engine
