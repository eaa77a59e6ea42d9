/*
 * Saves the button's colour and the layer of each object in its tree, overrides them, and writes
 * the saved values back on disable.
 */
#include "game/guide/RandomGuide.h"

namespace game {
namespace {

// Visits the root before its children, at any depth.
template <class F>
void ForTree(engine::Object& root, F&& visit) {
  visit(root);
  for (int i = 0; i < root.childCount(); ++i) ForTree(root.GetChild(i), visit);
}

}  // namespace

void RandomGuide::OnEnable() {
  Guide::OnEnable();
  if (!randomButton) return;
  _randomButtonSpriteRenderer = randomButton->GetComponent<engine::SpriteRenderer>();
  if (_randomButtonSpriteRenderer) {
    _randomButtonColor = _randomButtonSpriteRenderer->color;
    _randomButtonSpriteRenderer->color = engine::Color::White();
  }
  // The icon and shadow under the button go with it.
  _layers.clear();
  ForTree(*randomButton, [this](engine::Object& o) {
    _layers.push_back({&o, o.layer()});
    o.SetLayer(engine::Layers::UI);
  });
}

void RandomGuide::OnDisable() {
  if (_randomButtonSpriteRenderer) _randomButtonSpriteRenderer->color = _randomButtonColor;
  // An object destroyed during the lesson is skipped, since its Ref is then empty.
  for (const Layered& l : _layers)
    if (engine::Object* o = l.object.Get()) o->SetLayer(l.layer);
  _layers.clear();
  Guide::OnDisable();
}

}  // namespace game
