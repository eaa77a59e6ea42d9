#pragma once
// What draws above what in the game, lowest first: the sorting order of every canvas and sprite
// layer the scenes make. Canvases draw by these numbers; inside one canvas the hierarchy decides
// (a later sibling draws over an earlier one). An advertisement shown full-screen or as a banner
// is an engine TopLayer and draws over all of these.
namespace app::draw_order {

inline constexpr int kBackground = -100;   // the theme picture, a world sprite
inline constexpr int kBoard = 0;           // the play screen's canvas: board, wheel, word strip
inline constexpr int kTextBox = 5;         // a found word's letters in flight to the board
inline constexpr int kBannerBackdrop = 9;  // the strip behind a shown banner, under the pages
// The panels, pages and counters (GameScene.cpp's canvas). Among them the later sibling draws
// on top; the gem counter is moved over the shop when the shop is built.
inline constexpr int kPages = 10;
inline constexpr int kComboPopup = 20;               // a combo's praise, over the board's letters in flight
inline constexpr int kTutorial = 20;                 // the lesson layer: over the pages, it holds the pointer
inline constexpr int kTutorialHand = kTutorial + 2;  // the hand, over the control a lesson raises (+1)
inline constexpr int kAdWidgets = 30;                // the ad countdown and banner close button
inline constexpr int kDebugPanel = 40;               // development runs only

}  // namespace app::draw_order
