// SPDX-License-Identifier: MIT
// Built-in collision meshes: low-poly solids that match the drawn shapes closely enough to drive on.
#include "engine/physics/ColliderMesh.h"

#include <cmath>

namespace lh {

namespace {

// builtinColliderMesh picks a builder by name, and the builder fills the vertices and the indices
// that point into them, in unit sizes that the caller scales. Only box counts its indices from the
// vertices already present; the others number from 0 and need the emptied mesh they are given.
// addQuad splits a face along its a-c diagonal, so corners must come in order round the edge.
void addQuad(ColliderMesh& m, int a, int b, int c, int d) { m.indices.insert(m.indices.end(), {a, b, c, a, c, d}); }

void box(ColliderMesh& m, Vec3 lo, Vec3 hi) {
    int base = static_cast<int>(m.vertices.size());
    // The bits of i choose lo or hi for x, y and z: corner 5 is binary 101, so hi.x, lo.y, hi.z.
    // The faces below rely on this numbering.
    for (int i = 0; i < 8; ++i)
        m.vertices.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    auto q = [&](int a, int b, int c, int d) { addQuad(m, base + a, base + b, base + c, base + d); };
    q(0, 4, 6, 2);  // -x
    q(1, 3, 7, 5);  // +x
    q(0, 1, 5, 4);  // -y
    q(2, 6, 7, 3);  // +y
    q(0, 2, 3, 1);  // -z
    q(4, 5, 7, 6);  // +z
}

void ramp(ColliderMesh& m) {
    // A: bottom front left, B: bottom front right, C/D: bottom back, E/F: top back.
    m.vertices = {{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, 0.5f},
                  {-0.5f, -0.5f, 0.5f},  {0.5f, 0.5f, 0.5f},   {-0.5f, 0.5f, 0.5f}};
    addQuad(m, 0, 5, 4, 1);                                 // the slope
    addQuad(m, 3, 2, 4, 5);                                 // the high end
    addQuad(m, 0, 1, 2, 3);                                 // underside
    m.indices.insert(m.indices.end(), {1, 4, 2, 0, 3, 5});  // the two sides
}

// A prism around `axis` (1: y, 0: x) with `segments` sides, radius 0.5, length 1.
void cylinder(ColliderMesh& m, int segments, int axis) {
    auto point = [&](float a, float h) -> Vec3 {
        float c = 0.5f * std::cos(a), s = 0.5f * std::sin(a);
        return axis == 1 ? Vec3{c, h, s} : Vec3{h, c, s};
    };
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
        // Even indices lie at the -0.5 end and odd ones at the +0.5 end; walls and caps count on
        // it.
        m.vertices.push_back(point(a, -0.5f));
        m.vertices.push_back(point(a, 0.5f));
    }
    for (int i = 0; i < segments; ++i) {
        // Closes the wall: with 12 sides, i = 11 joins vertices 22 and 23 to 0 and 1.
        int j = (i + 1) % segments;
        addQuad(m, 2 * i, 2 * i + 1, 2 * j + 1, 2 * j);
    }
    for (int i = 1; i + 1 < segments; ++i) {
        m.indices.insert(m.indices.end(), {0, 2 * i, 2 * (i + 1)});
        m.indices.insert(m.indices.end(), {1, 2 * (i + 1) + 1, 2 * i + 1});
    }
}

void sphere(ColliderMesh& m, int rings, int segments) {
    m.vertices.push_back({0, -0.5f, 0});
    for (int r = 1; r < rings; ++r) {
        // The poles are single vertices outside this loop. With 6 rings, r = 3 gives phi = 0, the
        // equator.
        float phi = kPi * static_cast<float>(r) / static_cast<float>(rings) - kPi / 2;
        for (int s = 0; s < segments; ++s) {
            float th = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
            m.vertices.push_back(
                {0.5f * std::cos(phi) * std::cos(th), 0.5f * std::sin(phi), 0.5f * std::cos(phi) * std::sin(th)});
        }
    }
    m.vertices.push_back({0, 0.5f, 0});
    int top = static_cast<int>(m.vertices.size()) - 1;
    // Skips the bottom pole at index 0. With 10 segments at(2, 0) is 11, and at(1, 10) wraps round
    // to 1.
    auto at = [&](int r, int s) { return 1 + (r - 1) * segments + (s % segments); };
    for (int s = 0; s < segments; ++s) {
        m.indices.insert(m.indices.end(), {0, at(1, s), at(1, s + 1)});
        m.indices.insert(m.indices.end(), {top, at(rings - 1, s + 1), at(rings - 1, s)});
        for (int r = 1; r + 1 < rings; ++r) addQuad(m, at(r, s), at(r + 1, s), at(r + 1, s + 1), at(r, s + 1));
    }
}

}  // namespace

bool builtinColliderMesh(const std::string& name, ColliderMesh& out) {
    // Cleared before the name is checked, so a false return leaves an empty mesh.
    out = {};
    if (name == "box" || name == "building") box(out, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f});
    else if (name == "plane") box(out, {-0.5f, -0.005f, -0.5f}, {0.5f, 0.005f, 0.5f});
    else if (name == "ramp") ramp(out);
    else if (name == "cylinder" || name == "tree") cylinder(out, 12, 1);
    else if (name == "wheel") cylinder(out, 12, 0);
    else if (name == "sphere" || name == "rock") sphere(out, 6, 10);
    else if (name == "arrow") box(out, {-0.5f, -0.05f, -0.5f}, {0.5f, 0.05f, 0.5f});
    else return false;
    return true;
}

}  // namespace lh
