/*
 * Makes the image clear and switched off, with its fader on the same object, and returns it so
 * that the page's component can keep it as its mask.
 */
#include "app/scenes/game/PagesBackdrop.h"

#include "app/scenes/game/PageKit.h"
#include "engine/ui/Material.h"
#include "game/ui/MaskShowFade.h"

namespace app {

engine::Image& BuildBackdrop(engine::Object& page) {
  engine::Object& backdrop = Stretched(page, "Backdrop");
  auto& image = backdrop.AddComponent<engine::Image>();
  image.material = engine::Material::BackdropBlur();
  image.color = engine::Color{1, 1, 1, 0};
  backdrop.AddComponent<game::MaskShowFade>();
  backdrop.SetActive(false);
  return image;
}

}  // namespace app
