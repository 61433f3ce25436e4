#include "platform/render/ScreenDraws.h"

#include <algorithm>

namespace rr::render {

namespace {

// Consecutive triangles of one kind, and the box round them.
struct Run {
    bool atlas;
    size_t first, count;
    float x0, y0, x1, y1;
};

// Touching counts: a pixel on the shared edge may belong to both.
bool overlap(const Run& a, const Run& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

std::vector<Run> runsOf(const std::vector<ScreenVertex>& t) {
    std::vector<Run> runs;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        const bool atlas = isGlyph(t[i]) || isGlyph(t[i + 1]) || isGlyph(t[i + 2]);
        if (runs.empty() || runs.back().atlas != atlas) runs.push_back({atlas, i, 0, t[i].x, t[i].y, t[i].x, t[i].y});
        Run& r = runs.back();
        r.count += 3;
        for (size_t k = i; k < i + 3; ++k) {
            r.x0 = std::min(r.x0, t[k].x);
            r.y0 = std::min(r.y0, t[k].y);
            r.x1 = std::max(r.x1, t[k].x);
            r.y1 = std::max(r.y1, t[k].y);
        }
    }
    return runs;
}

}  // namespace

void splitByAtlas(const std::vector<ScreenVertex>& triangles, std::vector<ScreenVertex>& ordered,
                  std::vector<ScreenDraw>& draws) {
    ordered.clear();
    draws.clear();
    const std::vector<Run> runs = runsOf(triangles);
    // A layer's shapes are drawn first, then its text; a shape that would land under a text
    // before it in the same layer starts the next layer.
    const auto drawLayer = [&](size_t from, size_t to) {
        for (const bool atlas : {false, true}) {
            const size_t first = ordered.size();
            for (size_t i = from; i < to; ++i)
                if (runs[i].atlas == atlas)
                    ordered.insert(ordered.end(), triangles.begin() + static_cast<std::ptrdiff_t>(runs[i].first),
                                   triangles.begin() + static_cast<std::ptrdiff_t>(runs[i].first + runs[i].count));
            if (ordered.size() == first) continue;
            if (!draws.empty() && draws.back().atlas == atlas)
                draws.back().count += ordered.size() - first;
            else
                draws.push_back({atlas, first, ordered.size() - first});
        }
    };
    size_t layer = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].atlas) continue;
        const bool underText = std::any_of(runs.begin() + static_cast<std::ptrdiff_t>(layer), runs.begin() + static_cast<std::ptrdiff_t>(i),
                                           [&](const Run& r) { return r.atlas && overlap(r, runs[i]); });
        if (!underText) continue;
        drawLayer(layer, i);
        layer = i;
    }
    drawLayer(layer, runs.size());
}

}  // namespace rr::render
