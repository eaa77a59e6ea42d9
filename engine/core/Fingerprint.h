#pragma once
// A 64-bit fingerprint of a run of bytes: four lanes of multiply-xor over its 8-byte little-endian
// words (the last ones padded with zeros), folded together with its length. It catches bytes that
// changed or were damaged, not ones made to collide, and costs a fraction of reading them (a CRC-32
// cost half the read). The level tool computes the same one for the packaged level texts.
#include <cstdint>
#include <string_view>

namespace engine {

std::uint64_t Fingerprint(std::string_view bytes);

}  // namespace engine
