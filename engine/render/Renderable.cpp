#include "engine/render/Renderable.h"

#include "engine/render/LiveList.h"

namespace engine {
using Renderables = LiveList<Renderable>;

Renderable::Renderable() : sequence_(Renderables::Add(this)) {}

Renderable::~Renderable() { Renderables::Remove(this); }

const std::vector<Renderable*>& Renderable::All() { return Renderables::All(); }

}  // namespace engine
