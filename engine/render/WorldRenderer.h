#pragma once
// Base of the components a camera draws: a sorting order, the object's layer, and visibility
// from the component's enabled flag and its object's activity.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Affine2.h"
#include "engine/render/Renderable.h"

namespace engine {

class WorldRenderer : public Component, public Renderable {
 public:
  int sortingOrder = 0;

  bool RenderVisible() const override { return isActiveAndEnabled() && HasContent(); }
  int RenderLayer() const override { return gameObject().layer(); }
  int RenderSortingOrder() const override { return sortingOrder; }

 protected:
  virtual bool HasContent() const { return true; }
  // The object's transform in 2D (world units).
  Affine2 WorldMatrix() const { return Affine2::FromMatrix(transform().localToWorldMatrix()); }
};

}  // namespace engine
