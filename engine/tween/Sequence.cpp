/*
 * Forwards the building calls of a Sequence handle to the SequenceCore behind it, where the
 * timeline rules are applied. Create makes the core and adds it to the manager; each later call
 * looks the core up again through CoreOf.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

std::shared_ptr<detail::SequenceCore> CoreOf(const Sequence& s) {
  auto c = s.core();
  // This check is what makes the static cast below valid. A null result turns the building call
  // into a no-op.
  if (!c || !c->IsSequence()) return nullptr;
  return std::static_pointer_cast<detail::SequenceCore>(c);
}

}  // namespace

Sequence Sequence::Create() {
  auto* manager = detail::TweenManager::Current(true);
  if (!manager) {
    Log::Error("A sequence needs a running engine");
    // The empty handle can still be chained on: CoreOf finds no core, so the building calls do
    // nothing.
    return {};
  }
  auto core = std::make_shared<detail::SequenceCore>();
  manager->Add(core);
  return Sequence(core);
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto s = CoreOf(*this)) s->Append(tween.core());
  // Returned even when the core refuses the tween, so a chain carries on with its remaining items.
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  if (auto s = CoreOf(*this)) s->Join(tween.core());
  return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
  if (auto s = CoreOf(*this)) s->Insert(at, tween.core());
  return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
  if (auto s = CoreOf(*this)) s->Prepend(tween.core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (auto s = CoreOf(*this)) s->AppendInterval(seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (auto s = CoreOf(*this)) s->PrependInterval(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  if (auto s = CoreOf(*this)) s->AppendCallback(std::move(callback));
  return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
  if (auto s = CoreOf(*this)) s->InsertCallback(at, std::move(callback));
  return *this;
}

}  // namespace engine
