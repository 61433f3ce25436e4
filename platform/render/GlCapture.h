#pragma once
// Saves the bound framebuffer's picture.

#include <filesystem>
#include <string>

namespace rr::render {

// Reads `width` x `height` pixels and writes them, top row first, as an RGB PNG. False, with the
// reason, when the file can't be written.
bool writeFramebufferPng(const std::filesystem::path& file, int width, int height, std::string& error);

}  // namespace rr::render
