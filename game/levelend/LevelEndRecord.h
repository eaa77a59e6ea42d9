#pragma once
// What a stop in the middle of a level end leaves. The level end pays in more than one step (the
// perfect-clearance rewards, the theme moving on, then the way on with the level's gems and the
// next level); a stop between them must neither pay the finished level again on a replay nor lose
// its gems. The first of these steps notes the level in the preferences, in its own transaction;
// the way on deletes the note in its. At the next start a note for the stored level means that
// level's end was under way: it is finished there, as the level-end page's home button would
// (its gems and the next level, in one transaction), and a theme it ended moves on with it.
namespace game {

class LevelEndRecord {
 public:
  static constexpr const char* kKey = "LevelEndUnderWay";  // int: the level whose end has paid

  // The level end of `level` has moved value; call inside the step's transaction.
  static void Begin(int level);
  // The way on is taken; call inside its transaction.
  static void End();
  // At the game scene's start, before anything reads the level: finishes a level end a stop
  // interrupted. True when it did.
  static bool Resume();
};

}  // namespace game
