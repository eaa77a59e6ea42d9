#pragma once
// The start-up scene (build index 0), assembled in code: the loading screen over the current
// theme's picture, the consent dialog of pre-installed builds, the plain first-scene loader, the
// policy documents' copy, and the service objects the game keeps across the load (those that use
// the advertising id held back until the player accepts, on a build that asks). It loads the game
// scene in the background.
#include "engine/core/Scene.h"

namespace app {

inline constexpr int kStartupSceneIndex = 0;
inline constexpr const char* kStartupSceneName = "Startup";

void BuildStartupScene(engine::Scene& scene);
// Scripted runs: the loading bar fills at once (no protection wait), so a script's first command
// meets the game scene as soon as it has loaded, before any app-open advertisement.
void SkipStartupWait();
// Scripted runs play while the game scene is on, or while the consent dialog waits for an answer
// (a script answers it); in between they wait.
bool ScriptMayPlay();
// Registers the start-up scene and the game scene; the program then loads scene 0.
void RegisterStartupScenes();

}  // namespace app
