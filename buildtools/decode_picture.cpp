// decode_picture IN.png OUT.argb: the build step that writes a picture's decoded copy
// (engine/render/DecodedPicture.h), decoded by the same reader the game uses, so the copy holds
// exactly the pixels the game would decode.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/render/DecodedPicture.h"
#include "engine/render/PngFile.h"
#include "engine/storage/FileIO.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: decode_picture IN.png OUT.argb\n");
    return 2;
  }
  const std::string in = argv[1], out = argv[2];
  auto fail = [&](const std::string& why) {
    std::fprintf(stderr, "decode_picture: %s: %s\n", in.c_str(), why.c_str());
    return 1;
  };
  const auto png = engine::FileIO::ReadAllBytes(in);
  if (!png) return fail(png.error());
  engine::PngReader reader;
  if (!reader.Open(in)) return fail(reader.error());
  engine::PixelBuffer pixels = engine::AllocatePixels(static_cast<size_t>(reader.width()) * reader.height());
  if (!pixels) return fail("out of memory");
  if (!reader.Read(pixels.get(), reader.width())) return fail(reader.error());
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(out).parent_path(), ec);
  std::string error;
  const std::string_view bytes(reinterpret_cast<const char*>(png->data()), png->size());
  if (!engine::DecodedPicture::Write(out, bytes, reader.width(), reader.height(), reader.opaqueByFormat(),
                                     pixels.get(), &error))
    return fail("cannot write " + out + ": " + error);
  return 0;
}
