#pragma once
// Which of the two audio players a SoundManagerBase is.
namespace game {

enum class AudioType { BGM = 0, SFX = 1 };

}  // namespace game
