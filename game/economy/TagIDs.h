#pragma once
// The preference keys the game's pages share, each constant spelt as its own key. A key with no
// reader or writer is kept so the table stays the one place that names them.
namespace game {

class TagIDs {
 public:
  static constexpr const char* RealLevelNum = "RealLevelNum";                    // unused
  static constexpr const char* FakeLevelNum = "FakeLevelNum";                    // int, 1: the shown level
  static constexpr const char* CurLevelNum = "CurLevelNum";                      // unused
  static constexpr const char* SavedGemNum = "SavedGemNum";                      // int, 1000: the gem balance
  static constexpr const char* OtherWordGemProgress = "OtherWordGemProgress";    // unused
  static constexpr const char* CollectedOtherWordGem = "CollectedOtherWordGem";  // int, 0
  static constexpr const char* CollectedOtherWordTotalGem = "CollectedOtherWordTotalGem";  // int, 5
  static constexpr const char* CollectedOtherWords = "CollectedOtherWords";  // string, "": "a,b,"
  static constexpr const char* CollectedOtherWordsLastLevel = "CollectedOtherWordsLastLevel";  // int, 1
  static constexpr const char* NowTheme = "NowTheme";                                          // int, 1
  static constexpr const char* ThemeUnlockLevel = "ThemeUnlockLevel";                          // int, 0
  static constexpr const char* HintPropTimes = "HintPropTimes";                                // int, 2
  static constexpr const char* HammerPropTimes = "HammerPropTimes";                            // int, 2
  static constexpr const char* RocketPropTimes = "RocketPropTimes";                            // int, 10
  static constexpr const char* FirstUsedOtherWords = "FirstUsedOtherWords";                    // int, 0
  static constexpr const char* LastPlayDate = "LastPlayDate";                                  // string, ""
  static constexpr const char* StartPlayTime = "StartPlayTime";                                // string, none
  static constexpr const char* HaveWatchVorluAD = "HaveWatchVorluAD";                          // int, 0
  static constexpr const char* AcceptPrivacyPolicy = "AcceptPrivacyPolicy";                    // int, 0
};

}  // namespace game
