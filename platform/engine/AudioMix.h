#pragma once
// The player's two volumes, over every audio source: music (sources marked as music) and
// effects (every other). 1 plays a source at its own volume, 0 silences its kind.

namespace rr {

struct AudioMix {
    float music = 1;
    float effects = 1;
};

}  // namespace rr
