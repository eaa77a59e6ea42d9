#pragma once
// SDL_image, opened when the first SVG picture is rasterised instead of with the program: it brings
// the decoders of a dozen picture formats the game never reads (its PNGs go through PngFile), and a
// start that draws no SVG never loads them. The header gives the types; the functions are looked
// up in the library once it is open.
#include <SDL_image.h>

#include <string>

#include "engine/core/RuntimeLibrary.h"

namespace engine {

class ImageLibrary {
 public:
  static constexpr const char* kDefaultName = "libSDL2_image-2.0.so.0";

  // Opens the library (once per name for the process). Null and the reason in *error when it
  // cannot be opened or lacks a function ("SDL_image (libSDL2_image-2.0.so.0) cannot be loaded: ...").
  static const ImageLibrary* Load(const std::string& name, std::string* error);

  const std::string& name() const { return name_; }

  decltype(&::IMG_LoadSizedSVG_RW) LoadSizedSVG_RW = nullptr;

 private:
  friend class RuntimeLibrary<ImageLibrary>;
  ImageLibrary() = default;
  static void Bind(LibrarySymbols& symbols, ImageLibrary& lib);
  std::string name_;
};

}  // namespace engine
