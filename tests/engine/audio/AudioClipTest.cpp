/*
 * Builds small WAV files byte by byte in a temporary folder and checks what LoadAudio makes of
 * them: the clip's shape, its samples and the log lines for files it refuses. The fixture makes
 * that folder the resource path, so its tests write a file there and load it by its relative name
 * without the extension. Loading and decoding are checked apart: the shape is known after the
 * load, while a plain WAV's samples are read at the first data() call. A file that changes between
 * the two steps therefore gives an empty clip. The last test builds clips straight from samples,
 * without files.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/storage/Paths.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Low byte first, as WAV wants it: 0x1234 is appended as 34 12.
void Put16(std::string& s, std::uint16_t v) {
  s += static_cast<char>(v & 0xFF);
  s += static_cast<char>(v >> 8);
}
// The low half goes first, so 0x00010002 becomes 02 00 01 00.
void Put32(std::string& s, std::uint32_t v) {
  Put16(s, static_cast<std::uint16_t>(v & 0xFFFF));
  Put16(s, static_cast<std::uint16_t>(v >> 16));
}

// A PCM WAV file: `frames` frames of `bits` per sample, every sample `value`.
std::string Wav(int channels, int rate, int bits, int frames, int value) {
  const int bytesPer = bits / 8;
  std::string data;
  for (int i = 0; i < frames * channels; ++i) {
    // Depths other than 8 are written as two bytes, so bits must be 8 or 16 for the header and the
    // data to agree.
    if (bits == 8)
      data += static_cast<char>(value);
    else
      Put16(data, static_cast<std::uint16_t>(value));
  }
  std::string s = "RIFF";
  // The size of all that follows this field: 36 header bytes plus the data. 800 mono frames of 16
  // bits give 36 + 1600 = 1636.
  Put32(s, static_cast<std::uint32_t>(36 + data.size()));
  s += "WAVEfmt ";
  // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2.
  Put32(s, 16);
  Put16(s, 1);  // PCM
  Put16(s, static_cast<std::uint16_t>(channels));
  Put32(s, static_cast<std::uint32_t>(rate));
  // Bytes per second, then bytes per frame: 16-bit stereo at 44100 gives 176400 and 4.
  Put32(s, static_cast<std::uint32_t>(rate * channels * bytesPer));
  Put16(s, static_cast<std::uint16_t>(channels * bytesPer));
  Put16(s, static_cast<std::uint16_t>(bits));
  s += "data";
  Put32(s, static_cast<std::uint32_t>(data.size()));
  return s + data;
}

class AudioClipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("ww_audio_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_ / "sounds");
    // The resource path is shared by the whole process, so TearDown has to put the old one back
    // for later tests.
    savedResources_ = Paths::resourcesPath();
    Paths::SetResourcesPath(dir_.string());
  }
  void TearDown() override {
    Paths::SetResourcesPath(savedResources_);
    fs::remove_all(dir_);
  }
  void Write(const std::string& relative, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // caller loads it.
    std::ofstream(dir_ / relative, std::ios::binary) << bytes;
  }

  fs::path dir_;
  std::string savedResources_;
};

// The frame counts are a tenth of the rates (800 of 8000, 4410 of 44100, 2205 of 22050), so one
// length of 0.1 s fits all cases. The value -2000 is passed as its 16-bit pattern 63536 and must
// come back negative.
TEST_F(AudioClipTest, WavFilesDecodeTo16Bit) {
  struct Case {
    const char* file;
    int channels, rate, bits, frames, value;
    std::int16_t expected;
  } cases[] = {
      {"mono16", 1, 8000, 16, 800, 1000, 1000},
      {"stereo16", 2, 44100, 16, 4410, static_cast<std::uint16_t>(-2000), -2000},
      {"mono8", 1, 22050, 8, 2205, 0x80, 0},  // unsigned 8-bit: 0x80 is silence
  };
  for (const Case& c : cases) {
    Write(std::string("sounds/") + c.file + ".wav", Wav(c.channels, c.rate, c.bits, c.frames, c.value));
    auto clip = LoadAudio(std::string("sounds/") + c.file);
    ASSERT_TRUE(clip) << c.file;
    EXPECT_EQ(clip->name(), c.file);
    EXPECT_EQ(clip->channels(), c.channels) << c.file;
    EXPECT_EQ(clip->frequency(), c.rate) << c.file;
    EXPECT_EQ(clip->samples(), c.frames) << c.file;
    EXPECT_NEAR(clip->length(), 0.1f, 1e-6) << c.file;
    // data() counts samples over all channels, samples() counts frames: the stereo case has 4410
    // frames and 8820 values.
    ASSERT_EQ(clip->data().size(), static_cast<size_t>(c.frames * c.channels));
    EXPECT_EQ(clip->data()[0], c.expected) << c.file;
  }
}

TEST_F(AudioClipTest, MissingAndBrokenFilesGiveNothingAndSaySo) {
  LogCapture log;
  EXPECT_EQ(LoadAudio("sounds/nothing_here"), nullptr);
  EXPECT_TRUE(log.Contains("sounds/nothing_here")) << "the missing name is logged";

  // The RIFF and WAVE marks are right, but no "fmt " chunk follows them.
  Write("sounds/broken.wav", "RIFF0000WAVEjunkjunkjunk");
  EXPECT_EQ(LoadAudio("sounds/broken"), nullptr);
  EXPECT_TRUE(log.Contains("broken.wav"));

  EXPECT_EQ(LoadAudio("../outside"), nullptr);
  EXPECT_TRUE(log.Contains("../outside"));

  // OGG needs the open sound device to decode; without one it is refused with a reason.
  Write("sounds/tune.ogg", "OggS not really");
  EXPECT_EQ(LoadAudio("sounds/tune"), nullptr);
  EXPECT_TRUE(log.Contains("tune.ogg"));
}

TEST_F(AudioClipTest, WavIsPreferredOverOgg) {
  Write("sounds/both.ogg", "OggS not really");
  Write("sounds/both.wav", Wav(1, 8000, 16, 80, 0));
  // The .ogg bytes hold no sound, so a clip of 80 frames can come only from the WAV.
  auto clip = LoadAudio("sounds/both");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->samples(), 80);
}

// A WAV file with a chunk of odd length before its samples (padded to even, as files from other
// tools carry).
std::string WavWithListChunk(int frames, int value) {
  std::string wav = Wav(1, 8000, 16, frames, value);
  std::string list = "LIST";
  // The stored length leaves out the pad byte. A reader has to skip 4 bytes here, not 3, to find
  // the "data" chunk.
  Put32(list, 3);
  list += "abc";
  list += '\0';          // the pad byte
  wav.insert(36, list);  // after "fmt " and its 16 bytes
  // The insert made the file 12 bytes longer, so the RIFF size is written anew. With 400 frames
  // the file has 856 bytes and the field holds 848.
  const std::uint32_t riff = static_cast<std::uint32_t>(wav.size() - 8);
  for (int i = 0; i < 4; ++i) wav[4 + i] = static_cast<char>(riff >> (8 * i));
  return wav;
}

TEST_F(AudioClipTest, APlainWavIsDecodedWhenItsSamplesAreFirstWanted) {
  struct Case {
    const char* file;
    std::string bytes;
    int frames;
    int expected;
  };
  const Case cases[] = {
      {"plain", Wav(1, 8000, 16, 800, 1234), 800, 1234},
      {"listed", WavWithListChunk(400, -77), 400, -77},
  };
  for (const Case& c : cases) {
    Write(std::string("sounds/") + c.file + ".wav", c.bytes);
    auto clip = LoadAudio(std::string("sounds/") + c.file);
    ASSERT_TRUE(clip) << c.file;
    // This must be asked before data(), which does the decoding. samples() and length() come in
    // between to show that they work from the header.
    EXPECT_FALSE(clip->decoded()) << c.file << ": only its header is read at load";
    EXPECT_EQ(clip->samples(), c.frames) << c.file;
    EXPECT_NEAR(clip->length(), c.frames / 8000.0f, 1e-6) << c.file;
    ASSERT_EQ(clip->data().size(), static_cast<size_t>(c.frames)) << c.file;
    EXPECT_TRUE(clip->decoded()) << c.file;
    // Checking both ends shows that reading started right at the samples and reached the last one,
    // also with the extra chunk in front.
    EXPECT_EQ(clip->data().front(), c.expected) << c.file;
    EXPECT_EQ(clip->data().back(), c.expected) << c.file;
  }
}

TEST_F(AudioClipTest, AFileGoneOrChangedBeforeItsFirstPlayGivesOneErrorAndSilence) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> change;  // given the file's resource name
    const char* reason;
  };
  const Case cases[] = {
      {"removed", [&](const std::string& n) { fs::remove(dir_ / (n + ".wav")); }, "cannot be read as WAV"},
      {"shorter", [&](const std::string& n) { Write(n + ".wav", Wav(1, 8000, 16, 10, 0)); }, "has changed"},
  };
  for (const Case& c : cases) {
    const std::string name = std::string("sounds/") + c.what;
    Write(name + ".wav", Wav(1, 8000, 16, 800, 5));
    auto clip = LoadAudio(name);
    ASSERT_TRUE(clip) << c.what;
    c.change(name);
    // Capture starts after the load and the change, so the count below covers the data() calls
    // alone.
    LogCapture log;
    EXPECT_TRUE(clip->data().empty()) << c.what;
    EXPECT_TRUE(clip->data().empty()) << c.what << ": asked again";
    // Two calls and one line: the failure is remembered and not reported again.
    ASSERT_EQ(log.Lines().size(), 1u) << c.what;
    EXPECT_NE(log.Lines()[0].find(std::string(c.what) + ".wav"), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find(c.reason), std::string::npos) << log.Lines()[0];
  }
}

TEST(AudioClipShapeTest, BadShapesAreRefused) {
  EXPECT_THROW(AudioClip("x", {}, 0, 8000), std::invalid_argument);
  EXPECT_THROW(AudioClip("x", {}, 1, 0), std::invalid_argument);
  AudioClip odd("odd", {1, 2, 3}, 2, 8000);  // half a frame at the end is dropped
  // Three samples in 2 channels make 3 / 2 = 1 whole frame, which keeps 2 samples.
  EXPECT_EQ(odd.samples(), 1);
  EXPECT_EQ(odd.data().size(), 2u);
}

}  // namespace
}  // namespace engine
