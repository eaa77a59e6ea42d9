#pragma once
// The spelled-word strip's scene values on the play screen's strip object: its background, the
// row layout and size fitter that lay the tiles out, the tile template, and its links to the
// board root and the swipe input.
namespace app {

struct PlayScreen;

// Call once the play screen's strip, board and swipe input exist, before the scene wakes.
void BuildWordStrip(PlayScreen& screen);

}  // namespace app
