#pragma once
// A picture's pixels kept as the engine holds them in memory (0xAARRGGBB words, top row first),
// made at build time from a PNG file, so that loading it is one read instead of an inflate and an
// unfiltering (for a 540x960 background, a tenth of the time). The PNG stays the source: the copy
// records the PNG's size and fingerprint and its own pixels' fingerprint, and a copy that is cut
// short, damaged or made from another PNG is refused, so the caller decodes the PNG instead.
//
// The copies mirror the resources folder in a folder beside the asset root:
// <root>/Resources/bgimages/half/a.png has its copy at <root>-decoded/bgimages/half/a.argb.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/PixelMemory.h"

namespace engine {

class DecodedPicture {
 public:
  enum class Load { Loaded, Absent, Refused };

  // The folder of the copies for the current resources folder.
  static std::string Folder();
  // Where the copy of the picture at `pngPath` would be; empty when it is not a resource.
  static std::string CopyPath(const std::string& pngPath);

  // Writes the copy of `png` (the PNG file's bytes) at `path` with FileIO's atomic replace, so
  // that a reader never sees half a copy. False, with the reason in *error.
  static bool Write(const std::string& path, std::string_view png, int width, int height, bool opaque,
                    const std::uint32_t* argb, std::string* error);

  // Reads the copy at `path` when it was made from the PNG file at `pngPath` as it is now. Absent
  // when there is no such copy; Refused, with the reason in *error, when it cannot be used.
  static Load Read(const std::string& path, const std::string& pngPath, PixelBuffer& pixels, int* width,
                   int* height, bool* opaque, std::string* error);

  // The copy of the picture at `pngPath`, when there is one that can be used: a refused copy is
  // logged (one line naming why) and so is a missing folder of copies (once per folder); the
  // caller then decodes the PNG.
  static bool LoadCopyOf(const std::string& pngPath, PixelBuffer& pixels, int* width, int* height,
                         bool* opaque);
};

}  // namespace engine
