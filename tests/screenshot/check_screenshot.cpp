// rr_shotcheck PICTURE CHECKS: tests a screenshot against the regions a checks file names,
// loosely: a region passes when enough of its pixels are near the expected colour ("share"), or,
// for what must not be there, few enough ("most"), so a change of font or shading does not
// break it but a widget in the wrong place does.

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

namespace {

using Json = nlohmann::json;

struct Picture {
    int width = 0, height = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels{nullptr, stbi_image_free};
    const unsigned char* at(int x, int y) const { return pixels.get() + (static_cast<size_t>(y) * width + x) * 3; }
};

bool near(const unsigned char* p, const Json& color, int tolerance) {
    for (int i = 0; i < 3; ++i)
        if (std::abs(p[i] - color[i].get<int>()) > tolerance) return false;
    return true;
}

// Share of the region's pixels near the colour.
double shareNear(const Picture& pic, const Json& rect, const Json& color, int tolerance) {
    const int x0 = rect[0], y0 = rect[1], w = rect[2], h = rect[3];
    long hits = 0, total = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) {
            if (x < 0 || y < 0 || x >= pic.width || y >= pic.height) continue;
            ++total;
            hits += near(pic.at(x, y), color, tolerance);
        }
    return total ? static_cast<double>(hits) / total : 0;
}

// The region's average colour, which a failure reports so the checks are easy to set.
std::string meanColour(const Picture& pic, const Json& rect) {
    const int x0 = rect[0], y0 = rect[1], w = rect[2], h = rect[3];
    double sum[3] = {0, 0, 0};
    long total = 0;
    for (int y = std::max(0, y0); y < std::min(pic.height, y0 + h); ++y)
        for (int x = std::max(0, x0); x < std::min(pic.width, x0 + w); ++x, ++total)
            for (int i = 0; i < 3; ++i) sum[i] += pic.at(x, y)[i];
    if (!total) return "none";
    return fmt::format("[{:.0f}, {:.0f}, {:.0f}]", sum[0] / total, sum[1] / total, sum[2] / total);
}

// Distinct colours, coarsely binned: a blank or one-colour picture has one or two.
size_t colourCount(const Picture& pic) {
    std::set<int> bins;
    for (int y = 0; y < pic.height; y += 2)
        for (int x = 0; x < pic.width; x += 2) {
            const unsigned char* p = pic.at(x, y);
            bins.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
        }
    return bins.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: rr_shotcheck PICTURE.png CHECKS.json\n";
        return 2;
    }
    Picture pic;
    int channels = 0;
    pic.pixels.reset(stbi_load(argv[1], &pic.width, &pic.height, &channels, 3));
    if (!pic.pixels) {
        std::cerr << "error: cannot read the picture " << argv[1] << "\n";
        return 2;
    }
    std::ifstream in(argv[2]);
    const Json checks = Json::parse(in, nullptr, false);
    if (checks.is_discarded() || !checks.is_object()) {
        std::cerr << "error: " << argv[2] << " is not a JSON object\n";
        return 2;
    }
    int passed = 0, failed = 0;
    const auto report = [&](bool ok, const std::string& what) {
        std::cout << (ok ? "ok: " : "FAILED: ") << what << "\n";
        (ok ? passed : failed) += 1;
    };
    if (checks.contains("size")) {
        const int w = checks["size"][0], h = checks["size"][1];
        report(pic.width == w && pic.height == h,
               fmt::format("the picture is {} x {} (expected {} x {})", pic.width, pic.height, w, h));
    }
    if (checks.contains("minColours")) {
        const size_t n = colourCount(pic), least = checks["minColours"];
        report(n >= least, fmt::format("the picture is not blank: {} colours (at least {})", n, least));
    }
    for (const Json& region : checks.value("regions", Json::array())) {
        const double share = shareNear(pic, region["rect"], region["color"], region.value("tolerance", 24));
        // "most": what must not be there, as a heart that a hit took away.
        if (region.contains("most")) {
            const double most = region["most"];
            report(share <= most, fmt::format("{}: {:.0f}% of {} near {} (at most {:.0f}%)", region["name"].get<std::string>(),
                                              share * 100, region["rect"].dump(), region["color"].dump(), most * 100));
            continue;
        }
        const double least = region.value("share", 0.5);
        const std::string mean = share >= least ? "" : ", the region's mean is " + meanColour(pic, region["rect"]);
        report(share >= least, fmt::format("{}: {:.0f}% of {} near {} (at least {:.0f}%){}", region["name"].get<std::string>(),
                                           share * 100, region["rect"].dump(), region["color"].dump(), least * 100, mean));
    }
    std::cout << fmt::format("{} passed, {} failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
