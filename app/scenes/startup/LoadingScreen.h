#pragma once
// The start-up scene's canvas: the theme background, the loading bar and its percentage, the
// splash and the consent dialog, wired into the loader (returned).
namespace services {
class LoadingProgress;
}

namespace app {

services::LoadingProgress& BuildLoadingScreen();

}  // namespace app
