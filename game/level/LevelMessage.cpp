#include "game/level/LevelMessage.h"

#include <climits>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/storage/Resources.h"
#include "game/level/LevelCheck.h"
#include "game/level/LevelManager.h"
#include "game/tools/StoredInt.h"

namespace game {
namespace {

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (;;) {
    size_t end = text.find(separator, start);
    if (end == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

// A number field of the level data; a bad one is a packaging fault, logged, and reads as 0.
int NumberField(std::string_view text, std::string_view what, int levelIndex) {
  if (auto v = engine::ParseInteger(text)) return *v;
  engine::Log::Errorf("Level {}: its {} \"{}\" is not a decimal number; using 0. Regenerate the level data.",
                      levelIndex, what, text);
  return 0;
}

}  // namespace

void from_json(const nlohmann::json& j, LevelMessage::Level& v) {
  engine::ReadField(j, "l", v.l);
  engine::ReadField(j, "t", v.t);
  engine::ReadField(j, "x", v.x);
  engine::ReadField(j, "r", v.r);
  engine::ReadField(j, "c", v.c);
  engine::ReadField(j, "w", v.w);
  engine::ReadField(j, "o", v.o);
}
void from_json(const nlohmann::json& j, LevelMessage::Set& v) {
  engine::ReadField(j, "T", v.T);
  engine::ReadField(j, "S", v.S);
  engine::ReadField(j, "Levels", v.Levels);
}
void from_json(const nlohmann::json& j, LevelMessage::Section& v) {
  engine::ReadField(j, "S", v.S);
  engine::ReadField(j, "Sets", v.Sets);
}
void from_json(const nlohmann::json& j, LevelMessage::Sec& v) {
  engine::ReadField(j, "Sections", v.Sections);
}

LevelMessage::LevelMessage() = default;
LevelMessage::~LevelMessage() = default;

void LevelMessage::Awake() { Instance = this; }

void LevelMessage::OnDestroy() {
  if (Instance == this) Instance.Reset();
}

void LevelMessage::OnDisable() {
  wordInfos.clear();
  otherWord.clear();
}

void LevelMessage::Init() {
  LevelManager* manager = levelManager ? levelManager.Get() : LevelManager::Instance.Get();
  if (!manager) {
    engine::Log::Error("LevelMessage.Init: the scene has no LevelManager, so there is no level to load.");
    return;
  }
  const int index = LevelManager::LevelIndex(manager->fakeLevelNum, manager->totalLevelCount);
  manager->realLevelNum = index;
  level = index;
  // The lists are rebuilt, never added to: a second Init without a close in between must not
  // double the board words (the level could not be finished).
  wordInfos.clear();
  otherWord.clear();
  Lookup found = LoadJson();
  for (int step = 1; found == Lookup::Unshowable && step <= kMostPassedOver; ++step) {
    level = LevelManager::LevelIndex(StoredInt::Keep(static_cast<long long>(manager->fakeLevelNum) + step, INT_MIN,
                                                     INT_MAX),
                                     manager->totalLevelCount);
    found = LoadJson();
    if (found == Lookup::Loaded)
      engine::Log::Warningf("Level {} cannot be shown; level {} is played in its place.", index, level);
  }
  SplitAllWord();
  SplitAllOtherWord();
}

LevelMessage::Document& LevelMessage::Resource(int n) {
  std::unique_ptr<Document>& slot = documents_[static_cast<size_t>(n - 1)];
  if (slot) return *slot;
  slot = std::make_unique<Document>();
  ++resourcesLoaded_;
  // A missing resource is logged by Resources and searched as one without levels.
  if (auto text = engine::Resources::LoadText(kResourcePrefix + std::to_string(n))) {
    slot->present = true;
    slot->text = std::move(*text);
  }
  return *slot;
}

void LevelMessage::ParseFully(Document& doc, const std::string& name) {
  doc.scanned = false;
  doc.text.clear();
  doc.entries.clear();
  doc.parsed.clear();
  // Read again through Resources so a damaged file is reported exactly as every data asset is.
  try {
    if (auto sec = engine::Resources::Load<Sec>(name)) doc.sec = std::move(*sec);
  } catch (const engine::ResourceError& e) {
    engine::Log::Errorf("Level data '{}' is damaged ({}); its levels are skipped. Regenerate the level data.",
                        name, e.what());
  }
  for (const Section& section : doc.sec.Sections)
    for (const Set& set : section.Sets)
      for (const Level& lv : set.Levels) doc.firstById.emplace(lv.l, &lv);  // keeps the first
}

const LevelMessage::Level* LevelMessage::Find(int n, const std::string& id) {
  Document& doc = Resource(n);
  if (!doc.searched) {
    doc.searched = true;
    if (auto entries = doc.present ? LevelScanner::Scan(doc.text) : std::nullopt) {
      doc.scanned = true;
      doc.entries = std::move(*entries);
    } else if (doc.present) {
      ParseFully(doc, kResourcePrefix + std::to_string(n));
    }
  }
  if (doc.scanned) {
    for (size_t i = 0; i < doc.entries.size(); ++i) {
      const LevelScanner::Entry& entry = doc.entries[i];
      if (entry.id != id) continue;
      if (auto it = doc.parsed.find(i); it != doc.parsed.end()) return &it->second;
      try {
        Level lv;
        engine::ReadJson(
            nlohmann::json::parse(std::string_view(doc.text).substr(entry.begin, entry.end - entry.begin)),
            lv);
        return &doc.parsed.emplace(i, std::move(lv)).first->second;
      } catch (const std::exception&) {
        // The scanner passed what the reader refuses: trust the full parse instead.
        ParseFully(doc, kResourcePrefix + std::to_string(n));
        break;
      }
    }
    if (doc.scanned) return nullptr;
  }
  auto it = doc.firstById.find(id);
  return it == doc.firstById.end() ? nullptr : it->second;
}

std::nullopt_t LevelMessage::DropIndex(std::string_view why) {
  engine::Log::Warningf("Level index: {}; level starts search the level data from {}1 instead.", why,
                        kResourcePrefix);
  indexDropped_ = true;
  return std::nullopt;
}

std::optional<LevelMessage::IndexAnswer> LevelMessage::FindIndexed(const std::string& id) {
  if (indexDropped_) return std::nullopt;
  const LevelIndex& index = levelIndex ? *levelIndex : LevelIndex::Packaged();
  // An id the index does not hold may still be in data other than the packaged: searched.
  const LevelIndex::Level* entry = index.Find(level);
  if (!entry) return std::nullopt;
  const int n = entry->resource;
  const std::string name = kResourcePrefix + std::to_string(n);
  if (n < 1 || n > kResourceCount)
    return DropIndex(fmt::format("level {} is in {}, which is not level data", id, name));
  Document& doc = Resource(n);
  if (auto it = doc.indexed.find(id); it != doc.indexed.end()) return IndexAnswer{n, &it->second};
  if (!doc.present) return DropIndex(fmt::format("{} cannot be read", name));
  if (doc.searched) {
    // Searched past a level the board could not show: its own search answers. Its text is not
    // checked against the index here: a full parse may have let it go.
    if (const Level* found = Find(n, id)) return IndexAnswer{n, found};
    return DropIndex(fmt::format("{} does not hold level {}", name, id));
  }
  if (!doc.differs) doc.differs = index.Differs(n, doc.text);
  if (!doc.differs->empty())
    return DropIndex(fmt::format("{} has changed since the index was made ({})", name, *doc.differs));
  std::string why;
  std::optional<LevelRecordReader::Record> r = reader_.Read(doc.text, entry->begin, entry->end, why);
  if (r && r->l != id) why = fmt::format("they hold level \"{}\"", r->l);
  if (!r || !why.empty())
    return DropIndex(fmt::format("bytes {}-{} of {} are not the record of level {} ({})", entry->begin,
                                 entry->end, name, id, why));
  Level lv{std::move(r->l), std::move(r->t), std::move(r->x), std::move(r->r),
           std::move(r->c), std::move(r->w), std::move(r->o)};
  return IndexAnswer{n, &doc.indexed.emplace(id, std::move(lv)).first->second};
}

LevelMessage::Lookup LevelMessage::LoadJson() {
  const std::string id = std::to_string(level);
  type = _nowType;
  // The index names the first resource holding the id, so the search goes on from there if its
  // level cannot be shown; without an answer from the index it starts at the first.
  int first = 1;
  const Level* found = nullptr;
  bool unshowable = false;
  if (std::optional<IndexAnswer> indexed = FindIndexed(id)) {
    first = indexed->resource;
    found = indexed->level;
  }
  for (int n = first; n <= kResourceCount; ++n) {
    if (n != first || !found) found = Find(n, id);
    type = _nowType;
    if (!found) continue;
    if (const std::string why = LevelCheck::Problem(found->x, found->r, found->c, found->w); !why.empty()) {
      engine::Log::Errorf("Level {} in {}{} cannot be shown ({}); skipped. Regenerate the level data.", level,
                          kResourcePrefix, n, why);
      found = nullptr;
      unshowable = true;
      continue;
    }
    type = NumberField(found->t, "type \"t\"", level);
    x = found->x;
    row = NumberField(found->r, "row count \"r\"", level);
    column = NumberField(found->c, "column count \"c\"", level);
    _allWord = found->w;
    _allOtherWord = found->o;
    return Lookup::Loaded;
  }
  // No such level: the level loaded last is played again.
  return unshowable ? Lookup::Unshowable : Lookup::Missing;
}

void LevelMessage::SplitAllWord() {
  if (_allWord.empty()) return;  // no level loaded yet
  for (std::string_view record : Split(_allWord, '|')) {
    std::vector<std::string_view> fields = Split(record, ',');
    std::optional<int> startRow = fields.size() >= 4 ? engine::ParseInteger(fields[0]) : std::nullopt;
    std::optional<int> startColumn = fields.size() >= 4 ? engine::ParseInteger(fields[1]) : std::nullopt;
    // A record without a place or a word cannot be shown or found (an empty word would match an
    // empty release); it is skipped.
    if (!startRow || !startColumn || fields[2].empty()) {
      engine::Log::Errorf("Level {}: the board word record \"{}\" is not row,column,word,direction; skipped.",
                          level, record);
      continue;
    }
    WordInfo info;
    info.startRow = *startRow;
    info.startColumn = *startColumn;
    info.word = std::string(fields[2]);
    info.direction = std::string(fields[3]);
    wordInfos.push_back(std::move(info));
  }
}

void LevelMessage::SplitAllOtherWord() {
  if (_allOtherWord.empty()) {
    otherWord.clear();
    return;
  }
  for (std::string_view piece : Split(_allOtherWord, ',')) otherWord.emplace_back(piece);
}

}  // namespace game
