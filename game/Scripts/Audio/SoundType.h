#pragma once

namespace Audio {

// What a catalogue clip is: an effect on the sounds channel, or music for the
// menu or for a battle on the music channel.
enum class SoundType { Sounds = 0, MusicMainMenu = 1, MusicGamePlay = 2 };

const char* ToString(SoundType type);

}  // namespace Audio
