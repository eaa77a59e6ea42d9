/*
 * Leaves loading to RuntimeLibrary and names the one SDL_image function to look up, kept as a
 * typed pointer.
 */
#include "engine/render/ImageLibrary.h"

namespace engine {

const ImageLibrary* ImageLibrary::Load(const std::string& name, std::string* error) {
  return RuntimeLibrary<ImageLibrary>::Load("SDL_image", name, error);
}

void ImageLibrary::Bind(LibrarySymbols& symbols, ImageLibrary& lib) {
  symbols.Need("IMG_LoadSizedSVG_RW", lib.LoadSizedSVG_RW);
}

}  // namespace engine
