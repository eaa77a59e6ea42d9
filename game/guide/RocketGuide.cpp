/*
 * Wraps the base step's enabling and disabling with the collider switch, if one is set.
 */
#include "game/guide/RocketGuide.h"

namespace game {

void RocketGuide::OnEnable() {
  Guide::OnEnable();
  if (randomButton) randomButton->SetEnabled(false);
}

void RocketGuide::OnDisable() {
  if (randomButton) randomButton->SetEnabled(true);
  Guide::OnDisable();
}

}  // namespace game
