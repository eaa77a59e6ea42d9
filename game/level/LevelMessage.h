#pragma once
// The current level's content: looks the level data index up in the packaged level data
// ("section_1" .. "section_80") and keeps the wheel letters, the board size, the board words and
// the bonus words for the rest of the play screen.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/level/LevelIndex.h"
#include "game/level/LevelRecordReader.h"
#include "game/level/LevelScanner.h"

namespace game {

class LevelManager;

class LevelMessage : public engine::Component {
 public:
  static constexpr int kResourceCount = 80;
  static constexpr const char* kResourcePrefix = "section_";

  // One board word.
  struct WordInfo {
    int startRow = 0;     // from 0 at the top
    int startColumn = 0;  // from 0 at the left
    std::string word;
    std::string direction;  // "H": along the row to the right; "V": down the column
    bool isShowed = false;  // set when the player finds it
  };

  // The level data records; every value is a JSON string.
  struct Level {
    std::string l;  // level id: the data index in decimal
    std::string t;  // level type, decimal
    std::string x;  // wheel letters
    std::string r;  // board rows, decimal
    std::string c;  // board columns, decimal
    std::string w;  // board word records: "row,column,word,direction" joined by "|"
    std::string o;  // bonus words joined by ","; may be empty
  };
  struct Set {
    std::string T, S;
    std::vector<Level> Levels;
  };
  struct Section {
    std::string S;
    std::vector<Set> Sets;
  };
  struct Sec {
    std::vector<Section> Sections;
  };

  // The scene's level data holder; null before its object is created and after it is destroyed.
  inline static engine::Ref<LevelMessage> Instance;

  int level = 0;  // the data index looked up last
  int type = 0;   // "t" of the level found
  std::string x;  // wheel letters, one character each
  int row = 0;
  int column = 0;
  std::vector<WordInfo> wordInfos;
  std::vector<std::string> otherWord;
  engine::Ref<LevelManager> levelManager;  // scene reference; LevelManager::Instance when unset
  const LevelIndex* levelIndex = nullptr;  // scene value; LevelIndex::Packaged() when unset

  LevelMessage();
  ~LevelMessage() override;

  // How many following levels a level the board cannot show may be passed over for.
  static constexpr int kMostPassedOver = 20;

  // Looks up the level of the level manager's cached number and rebuilds the word lists. A level
  // the board cannot show is passed over for the next one it can (an empty board and wheel could
  // never be finished); `level` is then the one played.
  void Init();

  // How many section resources this holder has read from disk (each is read at most once).
  int resourcesLoaded() const { return resourcesLoaded_; }

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  int _nowLevel = 0;  // scene value; not read
  int _nowType = 0;   // scene value; the type before each resource is searched
  std::string _allWord;
  std::string _allOtherWord;

  enum class Lookup { Loaded, Missing, Unshowable };
  // The level of data index `level` into the content fields; they stay as they were unless Loaded.
  Lookup LoadJson();
  void SplitAllWord();
  void SplitAllOtherWord();

  // A section resource once read. A start sent here by the level index takes its record straight
  // from the bytes the index names (kept by id), once the text's size and fingerprint have matched. A
  // searched one is scanned first, its Level records parsed only when asked for; a text the
  // scanner does not accept is parsed fully, with the first level of each id in search order
  // (section, set, level), so a repeated lookup does not walk it again.
  struct Document {
    bool present = false;   // the resource was read
    bool searched = false;  // scanned or parsed fully, as the search needs
    bool scanned = false;
    std::optional<std::string> differs;  // from the index: unchecked, "" when it fits, or what differs
    std::string text;
    std::vector<LevelScanner::Entry> entries;
    std::unordered_map<size_t, Level> parsed;  // by entry index
    Sec sec;
    std::unordered_map<std::string, const Level*> firstById;
    std::unordered_map<std::string, Level> indexed;  // read where the level index said
  };
  Document& Resource(int n);
  void ParseFully(Document& doc, const std::string& name);
  const Level* Find(int n, const std::string& id);
  // The level index's answer: the first level with the id and its resource, or nullopt when the
  // resources are to be searched from the first (the index does not hold the id, or it does not
  // fit the data: then it is dropped for this holder with one log line).
  struct IndexAnswer {
    int resource = 0;
    const Level* level = nullptr;
  };
  std::optional<IndexAnswer> FindIndexed(const std::string& id);
  std::nullopt_t DropIndex(std::string_view why);
  bool indexDropped_ = false;
  LevelRecordReader reader_;  // one parser for every record the index sends a start to
  std::array<std::unique_ptr<Document>, kResourceCount> documents_;
  int resourcesLoaded_ = 0;
};

void from_json(const nlohmann::json& j, LevelMessage::Level& v);
void from_json(const nlohmann::json& j, LevelMessage::Set& v);
void from_json(const nlohmann::json& j, LevelMessage::Section& v);
void from_json(const nlohmann::json& j, LevelMessage::Sec& v);

}  // namespace game
