#include "engine/render/Renderable.h"

#include <algorithm>

namespace engine {
namespace {
struct Registry {
  std::uint64_t next = 1;
  std::vector<Renderable*> all;
};
Registry& State() {
  static Registry r;
  return r;
}
}  // namespace

Renderable::Renderable() : sequence_(State().next++) { State().all.push_back(this); }

Renderable::~Renderable() {
  auto& all = State().all;
  // Usually among the newest: search from the back.
  auto it = std::find(all.rbegin(), all.rend(), this);
  if (it != all.rend()) all.erase(std::next(it).base());
}

const std::vector<Renderable*>& Renderable::All() { return State().all; }

}  // namespace engine
