#pragma once
// The recipes behind each clip, at a sample rate, before they are brought to their level.
// Effects live in SoundEffects.cpp, the two themes in SoundMusic.cpp.

#include <vector>

namespace rr::audio {

std::vector<float> makeClick(int sampleRate);
std::vector<float> makeSiren(int sampleRate);
std::vector<float> makeApplause(int sampleRate);
std::vector<float> makeTransform(int sampleRate);
std::vector<float> makeCityAmbience(int sampleRate);
std::vector<float> makeFireCrackle(int sampleRate);
std::vector<float> makeWater(int sampleRate);
std::vector<float> makeMenuTheme(int sampleRate);
std::vector<float> makeGameplayTheme(int sampleRate);

}  // namespace rr::audio
