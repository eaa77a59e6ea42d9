#pragma once
// The logical screen the game lays itself out on: design pixels, portrait. The window scales it
// to fit; these values do not follow the window's pixel size.
namespace engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

class Screen {
 public:
  static constexpr int kDesignWidth = 1080;
  static constexpr int kDesignHeight = 1920;

  static int width();
  static int height();
  static ScreenOrientation orientation();

  // Tests and other layouts; per engine, back to the defaults with a new engine.
  static void SetSize(int width, int height);
  static void SetOrientation(ScreenOrientation orientation);
};

}  // namespace engine
