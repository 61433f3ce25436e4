/*
 * Finds a way over the ground that keeps clear of obstacles. ofStreets turns street objects into
 * centre lines; route first tries the straight line, and otherwise builds a graph for that one
 * request from clear pieces of street, clear links between the ends and the streets, and obstacle
 * corners, then searches it with A*. Points enter the graph through Graph::node, which merges
 * those lying close together, so pieces meet without sharing exact coordinates. A search leaves
 * the streets unchanged.
 */
#include "app/bot/RoadMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace rr::app {

namespace {

constexpr float kSame = 0.5f;         // points closer than this are one node
constexpr float kCornerReach = 60.0f;  // obstacles this near either end are gone round
constexpr float kCornerRoom = 0.5f;

// The point of the segment a-b nearest p.
Vec2 nearestOn(Vec2 a, Vec2 b, Vec2 p) {
    const Vec2 d = b - a;
    const float len2 = glm::dot(d, d);
    // The share of the way from a to b, held to the segment: for a (0,0), b (10,0), p (4,3) it is
    // 40/100 = 0.4, giving (4,0); p (12,3) gives 1.2, cut to 1, so b. A segment of no length gives
    // a.
    const float t = len2 > 0 ? std::clamp(glm::dot(p - a, d) / len2, 0.0f, 1.0f) : 0.0f;
    return a + d * t;
}

// Where two segments cross, if they do.
bool crossing(const Street& s, const Street& t, Vec2& at) {
    const Vec2 r = s.to - s.from, q = t.to - t.from;
    const float denom = r.x * q.y - r.y * q.x;
    // Parallel lines would divide by zero below, so they give no crossing, even where they
    // overlap.
    if (std::fabs(denom) < 1e-6f) return false;
    const Vec2 w = t.from - s.from;
    // The shares along s and t at which they meet. For s (0,0)-(10,0) and t (4,-5)-(4,5), denom is
    // 100, u is 0.4 and v is 0.5, so they cross at (4,0).
    const float u = (w.x * q.y - w.y * q.x) / denom, v = (w.x * r.y - w.y * r.x) / denom;
    if (u < 0 || u > 1 || v < 0 || v > 1) return false;
    at = s.from + r * u;
    return true;
}

// An undirected graph: edges[i] lists the neighbours of nodes[i] with their distances, so both
// vectors must grow together.
struct Graph {
    std::vector<Vec2> nodes;
    std::vector<std::vector<std::pair<int, float>>> edges;

    int node(Vec2 p) {
        for (size_t i = 0; i < nodes.size(); ++i)
            if (glm::length(nodes[i] - p) < kSame) return static_cast<int>(i);
        nodes.push_back(p);
        edges.emplace_back();
        return static_cast<int>(nodes.size() - 1);
    }
    void link(int a, int b) {
        // Two nearby points may have become one node, which needs no link to itself.
        if (a == b) return;
        const float d = glm::length(nodes[a] - nodes[b]);
        edges[a].push_back({b, d});
        edges[b].push_back({a, d});
    }
};

}  // namespace

float lengthOf(const std::vector<Vec2>& way) {
    float total = 0;
    for (size_t i = 1; i < way.size(); ++i) total += glm::length(way[i] - way[i - 1]);
    return total;
}

RoadMap::RoadMap(std::vector<Street> streets) : streets_(std::move(streets)) {}

RoadMap RoadMap::ofStreets(const Engine& engine, const std::string& path) {
    std::vector<Street> streets;
    const GameObject* root = engine.findByPath(path);
    if (!root) return RoadMap({});
    for (const Transform* child : root->transform().children()) {
        const Vec3 c = child->position(), size = child->lossyScale();
        Street s;
        // The longer ground side is taken as the street's direction, and a square counts as
        // running along x. Centre (10,20) with size 40 by 6 gives (-10,20) to (30,20), width 6.
        if (size.x >= size.z) {
            s.from = {c.x - size.x / 2, c.z};
            s.to = {c.x + size.x / 2, c.z};
            s.width = size.z;
        } else {
            s.from = {c.x, c.z - size.z / 2};
            s.to = {c.x, c.z + size.z / 2};
            s.width = size.x;
        }
        streets.push_back(s);
    }
    return RoadMap(std::move(streets));
}

std::vector<Vec2> RoadMap::route(Vec2 start, Vec2 goal, const Obstacles& obstacles, float margin) const {
    if (obstacles.clear(start, goal, margin)) return {start, goal};
    Graph g;
    const int from = g.node(start), to = g.node(goal);
    // Each street cut at its crossings and at the feet of the start and the goal on it.
    for (const Street& s : streets_) {
        std::vector<Vec2> cuts = {s.from, s.to, nearestOn(s.from, s.to, start), nearestOn(s.from, s.to, goal)};
        for (const Street& t : streets_) {
            Vec2 at;
            if (&s != &t && crossing(s, t, at)) cuts.push_back(at);
        }
        const Vec2 dir = s.to - s.from;
        // Sorted along the street, so that neighbouring cuts bound one piece and a blocked piece
        // drops out without taking the rest of the street with it.
        std::sort(cuts.begin(), cuts.end(), [&](Vec2 a, Vec2 b) { return glm::dot(a - s.from, dir) < glm::dot(b - s.from, dir); });
        for (size_t i = 1; i < cuts.size(); ++i)
            if (obstacles.clear(cuts[i - 1], cuts[i], margin)) g.link(g.node(cuts[i - 1]), g.node(cuts[i]));
        // Off the road, straight to and from its nearest points.
        for (const auto& [end, id] : {std::pair{start, from}, std::pair{goal, to}}) {
            const Vec2 foot = nearestOn(s.from, s.to, end);
            if (obstacles.clear(end, foot, margin)) g.link(id, g.node(foot));
        }
    }
    // Round what stands near the start or the goal: the corners of its footprint, a little
    // further out than the margin, linked to each other and to both ends where the way is clear.
    std::vector<int> corners;
    for (const Footprint& f : obstacles.all()) {
        if (glm::length(f.centre - start) > kCornerReach && glm::length(f.centre - goal) > kCornerReach) continue;
        const Vec2 side(-f.axis.y, f.axis.x);
        for (const Vec2 sign : {Vec2(1, 1), Vec2(1, -1), Vec2(-1, 1), Vec2(-1, -1)}) {
            // With half sizes 2 and 1 and a margin of 1.5, a corner lies 4 along the axis and 3
            // across it from the centre.
            const Vec2 c = f.centre + f.axis * sign.x * (f.half.x + margin + kCornerRoom) +
                           side * sign.y * (f.half.y + margin + kCornerRoom);
            if (!obstacles.blocked(c, margin)) corners.push_back(g.node(c));
        }
    }
    corners.push_back(from);
    corners.push_back(to);
    for (size_t i = 0; i < corners.size(); ++i)
        for (size_t j = i + 1; j < corners.size(); ++j)
            if (obstacles.clear(g.nodes[corners[i]], g.nodes[corners[j]], margin)) g.link(corners[i], corners[j]);
    // A*, with the straight distance as the estimate.
    const size_t n = g.nodes.size();
    std::vector<float> cost(n, std::numeric_limits<float>::infinity());
    std::vector<int> came(n, -1);
    using Entry = std::pair<float, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[from] = 0;
    open.push({glm::length(goal - start), from});
    while (!open.empty()) {
        const int at = open.top().second;
        open.pop();
        // The straight distance never exceeds the way through the links, so the goal's cost is
        // final once it is taken from the queue.
        if (at == to) break;
        for (const auto& [next, d] : g.edges[at]) {
            if (cost[at] + d >= cost[next]) continue;
            cost[next] = cost[at] + d;
            came[next] = at;
            open.push({cost[next] + glm::length(goal - g.nodes[next]), next});
        }
    }
    // No link led to the goal, or it lies so near the start that both became one node.
    if (came[to] < 0) return {start, goal};
    std::vector<Vec2> way;
    for (int at = to; at >= 0; at = came[at]) way.push_back(g.nodes[at]);
    std::reverse(way.begin(), way.end());
    return way;
}

}  // namespace rr::app
