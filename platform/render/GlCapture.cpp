#include "platform/render/GlCapture.h"

#include "platform/render/GlApi.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <vector>

namespace rr::render {

bool writeFramebufferPng(const std::filesystem::path& file, int width, int height, std::string& error) {
    // RGBA is the one read-back format that OpenGL ES promises too.
    std::vector<unsigned char> pixels(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL's rows run bottom to top; a picture's top to bottom.
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<unsigned char> flipped(row * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::copy_n(pixels.begin() + ((height - 1 - y) * static_cast<size_t>(width) + x) * 4, 3,
                        flipped.begin() + y * row + x * 3);
    if (!stbi_write_png(file.string().c_str(), width, height, 3, flipped.data(), static_cast<int>(row))) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace rr::render
