#include "platform/render/SurfaceTextures.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/Math.h"

namespace rr::render {

namespace {

// A texel as the shader reads it (SurfaceTextures.h): rgb, and how it is coloured.
struct Texel {
    Vec3 rgb{0.5f};
    float a = 1;
};
constexpr float kPaint = 1, kOwn = 0.5f, kLitWindow = 0;

Texel paint(float grey) { return {Vec3(grey), kPaint}; }
Texel own(Vec3 rgb) { return {rgb, kOwn}; }

uint32_t hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return h;
}
float random01(uint32_t x, uint32_t y, uint32_t seed) { return static_cast<float>(hash(x, y, seed) & 0xffffff) / 16777215.0f; }

// Smooth noise from 0 to 1 over a lattice of `period` cells across the picture, which wraps at
// the picture's edges so tiles join without a seam.
float noise(float u, float v, int period, uint32_t seed) {
    const float x = u * static_cast<float>(period), y = v * static_cast<float>(period);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    const auto at = [&](int i, int j) {
        return random01(static_cast<uint32_t>(((i % period) + period) % period),
                        static_cast<uint32_t>(((j % period) + period) % period), seed);
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = std::lerp(at(x0, y0), at(x0 + 1, y0), sx), bottom = std::lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx);
    return std::lerp(top, bottom, sy);
}

// Noise of several octaves, from 0 to 1, the finest last.
float fractal(float u, float v, int period, int octaves, uint32_t seed) {
    float sum = 0, weight = 0, w = 1;
    for (int o = 0; o < octaves; ++o, period *= 2, w *= 0.5f) {
        sum += w * noise(u, v, period, seed + static_cast<uint32_t>(o));
        weight += w;
    }
    return sum / weight;
}

// Inside the band [from, to) of a coordinate from 0 to 1.
bool within(float x, float from, float to) { return x >= from && x < to; }

// Grey tarmac: fine grain, lighter chips of stone and darker patches of repair.
float tarmac(float u, float v, uint32_t seed) {
    float g = 0.47f + 0.08f * (fractal(u, v, 8, 3, seed) - 0.5f) + 0.06f * (noise(u, v, 128, seed + 9) - 0.5f);
    if (random01(static_cast<uint32_t>(u * 256), static_cast<uint32_t>(v * 256), seed + 3) > 0.985f) g += 0.08f;
    return g;
}

// Road paint, worn in places.
Texel marking(float u, float v, Vec3 colour) {
    const float wear = 0.88f + 0.12f * noise(u, v, 32, 77);
    return own(colour * wear);
}
const Vec3 kLineWhite(0.93f, 0.93f, 0.90f), kLineYellow(0.98f, 0.80f, 0.20f);

Texel asphalt(float u, float v) { return paint(tarmac(u, v, 1)); }

// Across: 0 and 1 are the road's sides. Along: a 12 m tile of a 6 m dash and a 6 m gap.
Texel road(float u, float v) {
    if (within(u, 0.035f, 0.055f) || within(u, 0.945f, 0.965f)) return marking(u, v, kLineWhite);
    if (within(u, 0.49f, 0.51f) && v < 0.5f) return marking(u, v, kLineWhite);
    return paint(tarmac(u, v, 2));
}

// A zebra crossing, laid across the road: its bars run along the traffic, one metre wide and
// one apart along the crossing's length (a 2 m tile).
Texel crossing(float u, float v) {
    if (within(u, 0.06f, 0.94f) && within(v, 0.1f, 0.6f)) return marking(u, v, kLineWhite);
    return paint(tarmac(u, v, 3));
}

// Slabs of 1 m, four across, with a kerb of granite along both sides.
Texel pavement(float u, float v) {
    const bool kerb = u < 0.07f || u > 0.93f;
    const float joint = 0.012f;
    if (kerb) {
        const bool gap = std::fmod(v * 2, 1.0f) < 0.02f;
        return paint(gap ? 0.36f : 0.58f + 0.03f * (noise(u, v, 32, 5) - 0.5f));
    }
    const float across = (u - 0.07f) / 0.86f * 4;
    const float inSlabU = across - std::floor(across), inSlabV = v * 2 - std::floor(v * 2);
    if (inSlabU < joint * 4 || inSlabV < joint * 2) return paint(0.38f);
    const float slab = random01(static_cast<uint32_t>(across), static_cast<uint32_t>(v * 2), 6);
    return paint(0.48f + 0.04f * slab + 0.03f * (fractal(u, v, 16, 2, 7) - 0.5f));
}

// Lawn over 8 m: clumps of darker and lighter blades, and a few daisies.
Texel grass(float u, float v) {
    const float clumps = fractal(u, v, 6, 3, 11);
    const float blades = noise(u * 1.0f, v * 1.0f, 96, 12);
    const float g = 0.44f + 0.12f * (clumps - 0.5f) + 0.08f * (blades - 0.5f);
    const auto cellX = static_cast<uint32_t>(u * 64), cellY = static_cast<uint32_t>(v * 64);
    if (random01(cellX, cellY, 13) > 0.992f) {
        const float fx = u * 64 - static_cast<float>(cellX) - 0.5f, fy = v * 64 - static_cast<float>(cellY) - 0.5f;
        if (fx * fx + fy * fy < 0.09f) return own(random01(cellX, cellY, 14) > 0.5f ? Vec3(0.97f) : Vec3(1.0f, 0.88f, 0.3f));
    }
    return paint(g);
}

// Whether the window of a cell is lit at dusk: a little under half of them.
bool litAtDusk(int column, int row, uint32_t seed) {
    return random01(static_cast<uint32_t>(column), static_cast<uint32_t>(row), seed) < 0.45f;
}

// Glass: dark blue, lighter towards the top, with a streak of reflected sky.
Vec3 glass(float x, float y) {
    Vec3 c = glm::mix(Vec3(0.16f, 0.24f, 0.36f), Vec3(0.42f, 0.56f, 0.70f), y);
    if (std::fabs(x - y * 0.6f - 0.15f) < 0.08f) c += Vec3(0.12f);
    return c;
}

// Four windows across and four floors up (a 14 m by 12.8 m tile): plain rendered wall with a
// band at each floor, and each window framed, with a sill below.
Texel facade(float u, float v) {
    const int column = static_cast<int>(u * 4), row = static_cast<int>(v * 4);
    const float x = u * 4 - static_cast<float>(column), y = v * 4 - static_cast<float>(row);
    const bool frame = within(x, 0.24f, 0.76f) && within(y, 0.28f, 0.84f);
    const bool pane = within(x, 0.27f, 0.73f) && within(y, 0.31f, 0.81f);
    if (pane) {
        const bool mullion = within(x, 0.49f, 0.51f);
        if (mullion) return own(Vec3(0.86f, 0.86f, 0.83f));
        return {glass(x * 2 - 0.5f, (y - 0.31f) * 2), litAtDusk(column, row, 21) ? kLitWindow : kOwn};
    }
    if (frame) return own(Vec3(0.86f, 0.86f, 0.83f));
    if (within(x, 0.21f, 0.79f) && within(y, 0.22f, 0.28f)) return paint(0.64f);  // sill
    if (y < 0.05f) return paint(0.40f);  // the band between floors
    return paint(0.50f + 0.04f * (fractal(u, v, 16, 3, 22) - 0.5f));
}

// The facade's floors on fire: each window a blaze, yellow at its sill and red towards its
// head, the wall between blackened with soot.
Texel burningFacade(float u, float v) {
    const int column = static_cast<int>(u * 4);
    const float x = u * 4 - static_cast<float>(column), y = v * 4 - std::floor(v * 4);
    if (within(x, 0.24f, 0.76f) && within(y, 0.28f, 0.84f)) {
        const float up = (y - 0.28f) / 0.56f;
        const float lick = 0.15f * std::sin(x * 19.0f + static_cast<float>(column) * 2.1f);
        if (up > 0.85f + lick) return own(Vec3(0.35f, 0.12f, 0.05f));
        return own(glm::mix(Vec3(1.0f, 0.88f, 0.35f), Vec3(0.95f, 0.3f, 0.05f), std::clamp(up + lick, 0.0f, 1.0f)));
    }
    return paint(0.18f + 0.1f * (fractal(u, v, 16, 3, 23) - 0.5f) + (y > 0.84f ? 0.0f : 0.04f));
}

// A curtain wall of glass panels (three across, four floors up over 12 m by 12.8 m), the glass
// in the part's own colour between light mullions and darker floor slabs.
Texel curtainWall(float u, float v) {
    const int column = static_cast<int>(u * 4), row = static_cast<int>(v * 4);
    const float x = u * 4 - static_cast<float>(column), y = v * 4 - static_cast<float>(row);
    if (x < 0.05f) return own(Vec3(0.80f, 0.82f, 0.85f));
    if (y < 0.14f) return paint(0.30f);
    const float sheen = 0.44f + 0.18f * y + (std::fabs(x - y * 0.5f - 0.2f) < 0.1f ? 0.08f : 0.0f);
    // By day a lit panel matches its neighbours in the usual glass blue.
    if (litAtDusk(column, row, 31)) return {sheen * Vec3(0.9f, 1.24f, 1.6f), kLitWindow};
    return paint(sheen);
}

// Roofing felt in strips, gravel between, and a vent.
Texel roof(float u, float v) {
    if (within(u, 0.62f, 0.78f) && within(v, 0.62f, 0.78f))
        return own(within(u, 0.64f, 0.76f) && within(v, 0.64f, 0.76f) ? Vec3(0.62f, 0.63f, 0.66f) : Vec3(0.42f));
    const bool seam = std::fmod(v * 5, 1.0f) < 0.03f;
    return paint((seam ? 0.40f : 0.50f) + 0.10f * (noise(u, v, 96, 41) - 0.5f) + 0.05f * (fractal(u, v, 4, 2, 42) - 0.5f));
}

// Across the runway: its edge lines and the dashed centre line (30 m dashes over a 60 m tile),
// with the touchdown zone's pairs of bars beside it.
Texel runway(float u, float v) {
    if (within(u, 0.03f, 0.045f) || within(u, 0.955f, 0.97f)) return marking(u, v, kLineWhite);
    if (within(u, 0.49f, 0.51f) && v < 0.4f) return marking(u, v, kLineWhite);
    if (within(v, 0.55f, 0.9f) && (within(u, 0.22f, 0.28f) || within(u, 0.31f, 0.37f) || within(u, 0.63f, 0.69f) ||
                                    within(u, 0.72f, 0.78f)))
        return marking(u, v, kLineWhite);
    return paint(tarmac(u, v, 51) + 0.04f);
}

// Ripples in the part's colour, with glints of the sky on their crests.
Texel water(float u, float v) {
    constexpr float kTwoPi = 6.2831853f;
    const float waves = 0.5f + 0.25f * std::sin(kTwoPi * (3 * u + 2 * v + 0.6f * fractal(u, v, 4, 2, 61))) +
                        0.25f * std::sin(kTwoPi * (5 * v - 2 * u + 0.5f * fractal(u, v, 8, 2, 62)));
    if (waves > 0.93f) return own(Vec3(0.85f, 0.93f, 0.98f));
    return paint(0.44f + 0.14f * waves);
}

// Cast panels of 3 m with joints.
Texel concrete(float u, float v) {
    if (u < 0.012f || v < 0.012f) return paint(0.38f);
    return paint(0.50f + 0.06f * (fractal(u, v, 8, 4, 71) - 0.5f));
}

// Bricks 0.25 m by 0.08 m (eight across, twenty-four up in a 2 m tile), each a little
// different, in half-bond, with pale mortar.
Texel brick(float u, float v) {
    const float rowF = v * 24;
    const int row = static_cast<int>(rowF);
    const float colF = u * 8 + (row % 2 ? 0.5f : 0.0f);
    const int column = static_cast<int>(colF);
    if (rowF - static_cast<float>(row) < 0.16f || colF - static_cast<float>(column) < 0.05f)
        return own(Vec3(0.74f, 0.71f, 0.66f));
    return paint(0.44f + 0.12f * random01(static_cast<uint32_t>(column % 8), static_cast<uint32_t>(row), 81) +
                 0.04f * (noise(u, v, 64, 82) - 0.5f));
}

// The helipad's mark: a yellow ring round a white H on the deck's colour.
Texel helipad(float u, float v) {
    const float x = u - 0.5f, y = v - 0.5f, r = std::sqrt(x * x + y * y);
    if (within(r, 0.40f, 0.45f)) return own(kLineYellow);
    const bool upright = within(std::fabs(x), 0.12f, 0.18f) && std::fabs(y) < 0.22f;
    const bool bar = std::fabs(x) < 0.12f && std::fabs(y) < 0.035f;
    if (upright || bar) return own(kLineWhite);
    return paint(0.48f + 0.05f * (noise(u, v, 32, 91) - 0.5f));
}

// Planks of 0.25 m along the deck, with their grain.
Texel planks(float u, float v) {
    const int plank = static_cast<int>(u * 8);
    if (u * 8 - static_cast<float>(plank) < 0.06f) return paint(0.26f);
    const float grain = noise(u * 8, v, 64, 101 + static_cast<uint32_t>(plank));
    return paint(0.46f + 0.08f * grain + 0.05f * random01(static_cast<uint32_t>(plank), 0, 102));
}

using Painter = Texel (*)(float u, float v);

struct Surface {
    SurfaceKind kind;
    Painter paint;
};

const std::array<Surface, 15> kSurfaces = {{
    {{"asphalt", 6, 6, SurfaceMode::Tiled, 0}, asphalt},
    {{"road", 14, 12, SurfaceMode::Strip, 0}, road},
    {{"crossing", 4, 2, SurfaceMode::Strip, 0}, crossing},
    {{"pavement", 4, 2, SurfaceMode::Strip, 0}, pavement},
    {{"grass", 8, 8, SurfaceMode::Tiled, 0}, grass},
    {{"facade", 14, 12.8f, SurfaceMode::Tiled, 0}, facade},
    {{"curtain_wall", 12, 12.8f, SurfaceMode::Tiled, 0}, curtainWall},
    {{"roof", 10, 10, SurfaceMode::Tiled, 0}, roof},
    {{"runway", 30, 60, SurfaceMode::Strip, 0}, runway},
    {{"water", 12, 12, SurfaceMode::Tiled, 0.6f}, water},
    {{"concrete", 3, 3, SurfaceMode::Tiled, 0}, concrete},
    {{"brick", 2, 2, SurfaceMode::Tiled, 0}, brick},
    {{"helipad", 14, 14, SurfaceMode::Decal, 0}, helipad},
    {{"planks", 2, 2, SurfaceMode::Tiled, 0}, planks},
    {{"burning_facade", 14, 12.8f, SurfaceMode::Tiled, 0}, burningFacade},
}};

// The mesh shader holds sixteen layers' tiling.
static_assert(kSurfaces.size() <= 16);

const std::array<SurfaceKind, kSurfaces.size()> kKinds = [] {
    std::array<SurfaceKind, kSurfaces.size()> kinds{};
    for (size_t i = 0; i < kSurfaces.size(); ++i) kinds[i] = kSurfaces[i].kind;
    return kinds;
}();

uint8_t byte(float x) { return static_cast<uint8_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 255)); }

}  // namespace

std::span<const SurfaceKind> surfaceKinds() { return kKinds; }

int surfaceLayer(const std::string& name) {
    for (size_t i = 0; i < kKinds.size(); ++i)
        if (name == kKinds[i].name) return static_cast<int>(i);
    return -1;
}

std::string surfaceNames() {
    std::string names;
    for (const SurfaceKind& k : kKinds) names += (names.empty() ? "" : ", ") + std::string(k.name);
    return names;
}

SurfaceAverage averageOf(const std::vector<uint8_t>& pixels) {
    SurfaceAverage a;
    const size_t texels = pixels.size() / 4;
    if (texels == 0) return a;
    double paint = 0, lit = 0, own[3] = {0, 0, 0};
    for (size_t i = 0; i < texels; ++i) {
        const uint8_t* t = &pixels[i * 4];
        const float alpha = t[3] / 255.0f;
        // As the mesh shader weighs a texel: paint from alpha 0.5 up, a lit window below it.
        const float tint = std::clamp(2 * alpha - 1, 0.0f, 1.0f), window = std::clamp(1 - 2 * alpha, 0.0f, 1.0f);
        const float grey = (t[0] + t[1] + t[2]) / (3 * 255.0f);
        paint += tint * grey * 2;
        lit += window;
        for (int c = 0; c < 3; ++c) own[c] += (1 - tint) * t[c] / 255.0f;
    }
    a.paint = static_cast<float>(paint / static_cast<double>(texels));
    a.own = Vec3(static_cast<float>(own[0] / texels), static_cast<float>(own[1] / texels), static_cast<float>(own[2] / texels));
    a.litWindows = static_cast<float>(lit / static_cast<double>(texels));
    return a;
}

std::vector<uint8_t> surfacePixels(int layer) {
    std::vector<uint8_t> out;
    if (layer < 0 || layer >= static_cast<int>(kSurfaces.size())) return out;
    out.reserve(kSurfaceSize * kSurfaceSize * 4);
    const Painter painter = kSurfaces[static_cast<size_t>(layer)].paint;
    for (int y = 0; y < kSurfaceSize; ++y)
        for (int x = 0; x < kSurfaceSize; ++x) {
            const Texel t = painter((static_cast<float>(x) + 0.5f) / kSurfaceSize, (static_cast<float>(y) + 0.5f) / kSurfaceSize);
            out.insert(out.end(), {byte(t.rgb.x), byte(t.rgb.y), byte(t.rgb.z), byte(t.a)});
        }
    return out;
}

}  // namespace rr::render
