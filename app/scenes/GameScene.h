#pragma once
// The game scene (build index 1), assembled in code: the world (camera, event system, theme,
// background, level manager), sound, the play screen, and the screen-space canvas for the pages.
#include "engine/core/Scene.h"

namespace app {

inline constexpr int kGameSceneIndex = 1;
inline constexpr const char* kGameSceneName = "Game";

// Registers the game scene with the scene manager; the program calls it before loading scene 1.
void RegisterScenes();
// The scene's builder.
void BuildGameScene(engine::Scene& scene);

}  // namespace app
