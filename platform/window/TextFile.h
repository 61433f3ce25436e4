#pragma once
// The whole of a small settings or script file, as text.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace rr::window {

// False, with the error "FILE: cannot read the WHAT file", when the file cannot be read.
inline bool readTextFile(const std::filesystem::path& file, const char* what, std::string& text,
                         std::vector<std::string>& errors) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors.push_back(file.string() + ": cannot read the " + what + " file");
        return false;
    }
    std::stringstream whole;
    whole << in.rdbuf();
    text = whole.str();
    return true;
}

}  // namespace rr::window
