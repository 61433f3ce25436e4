#include "platform/render/ScreenDraws.h"

#include <algorithm>

namespace rr::render {

namespace {

// Pixels a run of plain triangles covers at least to be drawn with the plain program: fewer
// save less than a draw call costs.
constexpr float kPlainDrawArea = 64 * 64;

// Consecutive triangles of one program, and the box round them.
struct Run {
    ScreenProgram program;
    size_t first, count;
    float x0, y0, x1, y1;
};

ScreenProgram programOf(const ScreenVertex* t) {
    if (isGlyph(t[0]) || isGlyph(t[1]) || isGlyph(t[2])) return ScreenProgram::Glyph;
    if (isPlain(t[0]) && isPlain(t[1]) && isPlain(t[2])) return ScreenProgram::Plain;
    return ScreenProgram::Shape;
}

// Touching counts: a pixel on the shared edge may belong to both.
bool overlap(const Run& a, const Run& b) { return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1; }

// Consecutive triangles of one program into runs, `next` the run the triangles start.
void extend(std::vector<Run>& runs, const Run& next) {
    if (runs.empty() || runs.back().program != next.program) return runs.push_back(next);
    Run& r = runs.back();
    r.count += next.count;
    r.x0 = std::min(r.x0, next.x0);
    r.y0 = std::min(r.y0, next.y0);
    r.x1 = std::max(r.x1, next.x1);
    r.y1 = std::max(r.y1, next.y1);
}

std::vector<Run> runsOf(const std::vector<ScreenVertex>& t) {
    std::vector<Run> runs;
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        Run r{programOf(&t[i]), i, 3, t[i].x, t[i].y, t[i].x, t[i].y};
        for (size_t k = i + 1; k < i + 3; ++k) {
            r.x0 = std::min(r.x0, t[k].x);
            r.y0 = std::min(r.y0, t[k].y);
            r.x1 = std::max(r.x1, t[k].x);
            r.y1 = std::max(r.y1, t[k].y);
        }
        extend(runs, r);
    }
    // The shapes' program draws plain triangles alike (their box covers them whole): a small
    // plain run, an icon's fans and rings, goes with the shapes round it rather than cost a
    // draw, and a layer, of its own.
    std::vector<Run> merged;
    for (Run r : runs) {
        if (r.program == ScreenProgram::Plain && (r.x1 - r.x0) * (r.y1 - r.y0) < kPlainDrawArea)
            r.program = ScreenProgram::Shape;
        extend(merged, r);
    }
    return merged;
}

}  // namespace

void splitByProgram(const std::vector<ScreenVertex>& triangles, std::vector<ScreenVertex>& ordered,
                    std::vector<ScreenDraw>& draws) {
    ordered.clear();
    draws.clear();
    const std::vector<Run> runs = runsOf(triangles);
    // A layer's runs are drawn program by program (ScreenProgram's order); a run that would so
    // land under an earlier run of the layer that it overlaps starts the next layer.
    const auto drawLayer = [&](size_t from, size_t to) {
        for (const ScreenProgram program : {ScreenProgram::Shape, ScreenProgram::Plain, ScreenProgram::Glyph}) {
            const size_t first = ordered.size();
            for (size_t i = from; i < to; ++i)
                if (runs[i].program == program)
                    ordered.insert(ordered.end(), triangles.begin() + static_cast<std::ptrdiff_t>(runs[i].first),
                                   triangles.begin() + static_cast<std::ptrdiff_t>(runs[i].first + runs[i].count));
            if (ordered.size() == first) continue;
            if (!draws.empty() && draws.back().program == program)
                draws.back().count += ordered.size() - first;
            else
                draws.push_back({program, first, ordered.size() - first});
        }
    };
    size_t layer = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const bool under = std::any_of(runs.begin() + static_cast<std::ptrdiff_t>(layer),
                                       runs.begin() + static_cast<std::ptrdiff_t>(i), [&](const Run& r) {
                                           return r.program > runs[i].program && overlap(r, runs[i]);
                                       });
        if (!under) continue;
        drawLayer(layer, i);
        layer = i;
    }
    drawLayer(layer, runs.size());
}

}  // namespace rr::render
