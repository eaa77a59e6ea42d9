#pragma once
// Where the level number reaches the advertisement facade (its SetCurrentLevel). The facade's
// base is not in the tree yet, so this does nothing until it is; only LevelManager calls it.
namespace game {

inline void ReportLevelToAds(int level) { (void)level; }

}  // namespace game
