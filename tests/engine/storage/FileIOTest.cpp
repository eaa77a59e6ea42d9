/*
 * Checks what the FileIO functions leave on a real disk: every test works in its own TempDir and
 * judges the outcome by contents, by permission bits and by the directory listing. A result is
 * tested as a bool first, and then read through value() on success or error(), reason() and
 * notFound() on failure. Several tests fail a call on purpose, then look at the files around it,
 * because a failed write must leave neither a changed target nor a stray file.
 */
#include "engine/storage/FileIO.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/engine/storage/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Lists the names in `dir` itself, without descending. The order of a directory_iterator is
// unspecified, so the names are sorted; comparing the whole list then exposes a leftover file
// whatever it is called.
std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(FileIOTest, WriteReplacesContentAtomicallyAndLeavesNoTempFile) {
  TempDir dir;
  std::string path = dir / "User Policy.html";
  ASSERT_TRUE(FileIO::WriteAllText(path, "old content, longer than the new one"));
  ::chmod(path.c_str(), 0600);
  // The new text is three bytes of UTF-8 against more than thirty before it, so any tail of the
  // old content would show in the next read.
  ASSERT_TRUE(FileIO::WriteAllText(path, "新"));
  EXPECT_EQ(FileIO::ReadAllText(path).value(), "新");
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"User Policy.html"});
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

TEST(FileIOTest, BytesRoundTripIncludingZeros) {
  TempDir dir;
  // Zeros at the start and in the middle would cut the data short if it were ever handled as a C
  // string.
  std::vector<std::uint8_t> bytes = {0, 1, 0xff, 0, 0x7f};
  ASSERT_TRUE(FileIO::WriteAllBytes(dir / "b", bytes));
  EXPECT_EQ(FileIO::ReadAllBytes(dir / "b").value(), bytes);
  // An empty file is a valid result: the read succeeds with no bytes instead of failing.
  ASSERT_TRUE(FileIO::WriteAllBytes(dir / "empty", {}));
  EXPECT_TRUE(FileIO::ReadAllBytes(dir / "empty").value().empty());
}

TEST(FileIOTest, FailuresNameThePathAndLeaveNothingBehind) {
  TempDir dir;
  // Neither parent directory exists, so this one path makes the read here and the write below
  // fail.
  std::string missing = dir / "no/such/file.txt";
  auto read = FileIO::ReadAllText(missing);
  EXPECT_FALSE(read);
  EXPECT_NE(read.error().find(missing), std::string::npos) << read.error();
  EXPECT_TRUE(read.notFound());

  // A directory counts as notFound() although something is there, so notFound() does not mean that
  // the path is free.
  auto readDir = FileIO::ReadAllText(dir.path());
  EXPECT_FALSE(readDir);
  EXPECT_NE(readDir.error().find("not a regular file"), std::string::npos) << readDir.error();
  EXPECT_TRUE(readDir.notFound());

  auto write = FileIO::WriteAllText(missing, "x");
  EXPECT_FALSE(write);
  EXPECT_NE(write.error().find(missing), std::string::npos) << write.error();

  // A directory in the way of the rename: the temp file must be cleaned up.
  fs::create_directory(dir / "taken");
  // With an entry inside, the directory cannot give way even to a rename that may replace an empty
  // one.
  fs::create_directory(dir / "taken/inner");
  EXPECT_FALSE(FileIO::WriteAllText(dir / "taken", "x"));
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"taken"});
}

TEST(FileIOTest, AppendLineAddsOneLineEach) {
  TempDir dir;
  std::string path = dir / "analytics.jsonl";
  ASSERT_TRUE(FileIO::AppendLine(path, R"({"event":"a"})"));
  ASSERT_TRUE(FileIO::AppendLine(path, R"({"event":"b"})"));
  // An empty line is allowed and adds a lone newline, hence the two newlines that end the expected
  // text.
  ASSERT_TRUE(FileIO::AppendLine(path, ""));
  EXPECT_EQ(FileIO::ReadAllText(path).value(), "{\"event\":\"a\"}\n{\"event\":\"b\"}\n\n");

  // A newline inside the text would make two records of one, so the call is refused before a byte
  // is written; the second read finds the file as it was.
  auto bad = FileIO::AppendLine(path, "two\nlines");
  EXPECT_FALSE(bad);
  EXPECT_NE(bad.error().find("newline"), std::string::npos);
  EXPECT_EQ(FileIO::ReadAllText(path).value(), "{\"event\":\"a\"}\n{\"event\":\"b\"}\n\n");
}

TEST(FileIOTest, CopyFileAndExists) {
  TempDir dir;
  std::string from = dir / "from";
  std::string to = dir / "to";
  EXPECT_FALSE(FileIO::Exists(from));
  EXPECT_TRUE(FileIO::Exists(dir.path()));
  ASSERT_TRUE(FileIO::WriteAllText(from, "policy"));
  // The destination already exists, so the copy has to replace its content.
  ASSERT_TRUE(FileIO::WriteAllText(to, "stale"));
  ASSERT_TRUE(FileIO::CopyFile(from, to));
  EXPECT_EQ(FileIO::ReadAllText(to).value(), "policy");

  // A missing source must be noticed before the destination is emptied or replaced.
  EXPECT_FALSE(FileIO::CopyFile(dir / "missing", to));
  EXPECT_EQ(FileIO::ReadAllText(to).value(), "policy");  // untouched
}

// A new data file is the player's alone; a link in its place is replaced or refused, never
// written through to whatever it points at.
TEST(FileIOTest, DataFilesArePrivateAndLinksAreNotFollowed) {
  TempDir dir;
  const auto privateFile = fs::perms::owner_read | fs::perms::owner_write;
  struct Case {
    // Also the result expected from `write` on a link: true where the link is swapped for a new
    // file, false where the call refuses it.
    const char* name;
    std::function<bool(const std::string&)> write;
    bool replacesTheLink;
  };
  const Case cases[] = {
      {"replace", [](const std::string& p) { return FileIO::WriteAllText(p, "new").ok(); }, true},
      {"append", [](const std::string& p) { return FileIO::AppendLine(p, "new").ok(); }, false},
      {"make private", [](const std::string& p) { return FileIO::CreatePrivate(p).ok(); }, false},
  };
  for (const Case& c : cases) {
    const std::string fresh = dir / (std::string(c.name) + " fresh");
    ASSERT_TRUE(c.write(fresh)) << c.name;
    EXPECT_EQ(fs::status(fresh).permissions() & fs::perms::all, privateFile) << c.name;

    const std::string target = dir / (std::string(c.name) + " target");
    const std::string link = dir / (std::string(c.name) + " link");
    ASSERT_TRUE(FileIO::WriteAllText(target, "theirs"));
    // The target is opened to everyone, so a permission change that went through the link would
    // show as well as a write would.
    fs::permissions(target, fs::perms::all);
    fs::create_symlink(target, link);
    EXPECT_EQ(c.write(link), c.replacesTheLink) << c.name;
    EXPECT_EQ(FileIO::ReadAllText(target).value(), "theirs") << c.name;
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, fs::perms::all) << c.name;
    if (c.replacesTheLink) {
      // symlink_status looks at the entry itself; plain status would follow a surviving link and
      // report its target as a regular file.
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(link))) << c.name;
      EXPECT_EQ(fs::status(link).permissions() & fs::perms::all, privateFile) << c.name;
    }
  }
}

// A FIFO or a device in a data file's place is refused at once: opening a FIFO that nobody writes
// (or reads) would hold the game for ever, and /dev/zero never ends.
TEST(FileIOTest, OnlyRegularFilesAreReadOrAppendedAndNothingBlocks) {
  TempDir dir;
  const std::string fifo = dir / "analytics.jsonl";
  // No other end is ever opened, so a blocking open of this FIFO would hang the test instead of
  // failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    std::string path;
    const char* kind;
  };
  const Case cases[] = {{fifo, "a FIFO"}, {"/dev/zero", "a device"}, {"/dev/null", "a device"}};
  for (const Case& c : cases) {
    const std::string expected = std::string("it is ") + c.kind + ", not a regular file";
    auto read = FileIO::ReadAllText(c.path);
    ASSERT_FALSE(read) << c.path;
    EXPECT_EQ(read.reason(), expected) << c.path;
    EXPECT_NE(read.error().find(c.path), std::string::npos) << read.error();
    EXPECT_FALSE(FileIO::ReadAllBytes(c.path)) << c.path;
    EXPECT_FALSE(FileIO::ReadSettings(c.path)) << c.path;
    // Both calls have run by the time the loop body starts, as the braces build the whole list
    // first.
    for (auto status : {FileIO::AppendLine(c.path, "{}"), FileIO::CreatePrivate(c.path)}) {
      EXPECT_FALSE(status) << c.path;
      EXPECT_NE(status.error().find(expected), std::string::npos) << status.error();
    }
  }
  EXPECT_FALSE(FileIO::AppendLine(dir / "missing/deeper", "{}"));
}

// A settings file larger than the cap is refused from its size alone, sparse or not.
TEST(FileIOTest, SettingsFilesAreCappedBeforeTheyAreRead) {
  TempDir dir;
  const std::string path = dir / "mediation.json";
  // Writes two bytes, then stretches the file with truncate. The added part reads as zeros and
  // need not take up disk blocks, so huge sizes cost next to nothing.
  const auto Sized = [&](off_t size) {
    ASSERT_TRUE(FileIO::WriteAllText(path, "{}"));
    ASSERT_EQ(::truncate(path.c_str(), size), 0);
  };
  // The cap is inclusive: a file of exactly kMaxSettingsBytes is read whole, and one byte more is
  // refused below.
  Sized(FileIO::kMaxSettingsBytes);
  auto atTheCap = FileIO::ReadSettings(path);
  ASSERT_TRUE(atTheCap) << atTheCap.error();
  EXPECT_EQ(atTheCap->size(), FileIO::kMaxSettingsBytes);

  // One byte over the cap, then 8 GiB. The cast comes before the shift because 8 << 30 does not
  // fit an int.
  for (off_t size : {off_t(FileIO::kMaxSettingsBytes) + 1, off_t(8) << 30}) {
    Sized(size);
    auto over = FileIO::ReadSettings(path);
    ASSERT_FALSE(over) << size;
    EXPECT_EQ(over.error(), "cannot read " + path + ": it is larger than 1 MB");
    // The file exists but is refused, which a caller must be able to tell from having no settings
    // at all.
    EXPECT_FALSE(over.notFound());
  }
}

// Of several writers racing to make one file, exactly one does, and it holds all of its text.
TEST(FileIOTest, CreateNewTextMakesTheFileOnceAndWhole) {
  TempDir dir;
  const std::string path = dir / "advertising-id";
  // Each writer fills its text with a letter of its own, from 'a' for writer 0 to 'h' for writer
  // 7, so a mixture of two writers can be recognised.
  constexpr int kWriters = 8;
  std::vector<std::thread> writers;
  std::atomic<int> made{0};
  for (int i = 0; i < kWriters; ++i)
    writers.emplace_back([&, i] {
      auto created = FileIO::CreateNewText(path, std::string(4000, static_cast<char>('a' + i)));
      // Two questions in one test: whether the call succeeded, and whether it was this call that
      // made the file. Losing the race is a success that holds false.
      if (created && *created) ++made;
    });
  for (auto& w : writers) w.join();
  EXPECT_EQ(made.load(), 1);
  const std::string text = FileIO::ReadAllText(path).value();
  ASSERT_EQ(text.size(), 4000u);
  // Whichever writer won, all 4000 characters must equal the first one.
  EXPECT_EQ(text, std::string(4000, text[0]));
  EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
  auto again = FileIO::CreateNewText(path, "other");
  ASSERT_TRUE(again);
  EXPECT_FALSE(*again);
  EXPECT_EQ(FileIO::ReadAllText(path).value(), text);
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"advertising-id"}) << "no temporary file is left";
}

}  // namespace
}  // namespace engine
