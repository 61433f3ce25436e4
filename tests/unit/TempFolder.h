#pragma once
// A fresh folder under the system's temporary space for one test, removed with everything in it.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace rr::test {

class TempFolder {
public:
    explicit TempFolder(const std::string& purpose) {
        static int counter = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("rr-" + purpose + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes `text` to the file at `relative`, making its folders.
    std::filesystem::path write(const std::filesystem::path& relative, const std::string& text) const {
        const std::filesystem::path file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }

private:
    std::filesystem::path path_;
};

}  // namespace rr::test
