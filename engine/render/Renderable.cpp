/*
 * Enters each object in the current engine's live list while it exists; without such a list it
 * gets sequence 0.
 */
#include "engine/render/Renderable.h"

#include "engine/render/LiveList.h"

namespace engine {
using Renderables = LiveList<Renderable>;

Renderable::Renderable() : list_(Renderables::Current()), sequence_(list_ ? list_->Add(this) : 0) {}

Renderable::~Renderable() {
  if (list_) list_->Remove(this);
}

const std::vector<Renderable*>& Renderable::All() { return Renderables::CurrentAll(); }

}  // namespace engine
