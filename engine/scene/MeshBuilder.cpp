// SPDX-License-Identifier: MIT
// Low-poly mesh construction: primitives, props and terrain tiles.
#include "engine/scene/MeshBuilder.h"

#include <algorithm>  // clamp, max
#include <cmath>      // sin, cos
#include <utility>    // move

namespace lh::gfx {
namespace {

// Rounds to nearest after the clamp, so 0.5 becomes 128 and values outside 0..1 end at 0 or 255
// instead of wrapping round.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Small deterministic generator so the same seed always gives the same tree or rock.
struct Random {
    // One sequence per object: each draw moves the state on, so adding, removing or reordering
    // draws changes every later value for the same seed.
    std::uint32_t state;
    // The shifts in next() would never leave a state of zero, so seed 0 starts from 2891336453
    // instead. The multiplier is odd, so different seeds give different states.
    explicit Random(std::uint32_t seed) : state(seed * 747796405u + 2891336453u) {}
    std::uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Takes the low 24 bits, which a float holds exactly; both 0 and 1 can come out.
    float unit() { return static_cast<float>(next() & 0xFFFFFF) / 16777215.0f; }  // 0..1
    float range(float lo, float hi) { return lo + (hi - lo) * unit(); }
};

// Sum of a few octaves of a cheap hash-based value noise, for the patchy terrain layer.
float hash2(int x, int y) {
    // The casts let negative coordinates wrap as unsigned numbers, which is well defined, where
    // signed products this large could overflow.
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xFFFF) / 65535.0f;
}
// Blends the hashes of the four lattice points round (x, y); at a whole-numbered point the result
// is that point's hash. It stays within 0..1 because it is a weighted mean of such values.
float valueNoise(float x, float y) {
    // floor, not a plain cast, so that cells keep running the same way below zero: -0.5 lies in
    // cell -1 at fraction 0.5, while a cast would put it in cell 0.
    const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
    // Smoothstep has no slope at 0 and 1, so neighbouring cells join without a crease; a fraction
    // of 0.25 becomes 0.15625.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = hash2(xi, yi), b = hash2(xi + 1, yi), c = hash2(xi, yi + 1), d = hash2(xi + 1, yi + 1);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

}  // namespace

// Applies to vertices added from now on; those already in the mesh keep the colour they were
// given.
void MeshBuilder::setColor(const Rgba& c) {
    color_[0] = toByte(c.r);
    color_[1] = toByte(c.g);
    color_[2] = toByte(c.b);
    color_[3] = toByte(c.a);
}

// Replaces the transform instead of multiplying it in; a caller that wants to nest passes the
// product, as addWheel does. The normal matrix and the mirror flag are derived here, so writing
// transform_ directly would leave them out of step with it.
void MeshBuilder::setTransform(const Mat4& m) {
    transform_ = m;
    m.normalMatrix(normalMatrix_);
    mirrored_ = m.determinant3() < 0;
}

// Every shape passes its vertices through here, which is where the current transform and colour
// are baked in. The returned index refers to the mesh being built and means nothing after take().
std::uint32_t MeshBuilder::addVertex(const Vec3& p, const Vec3& n, float u, float v) {
    MeshVertex vert;
    vert.position = transform_.transformPoint(p);
    const float* nm = normalMatrix_;
    // The 3x3 matrix is stored column by column, hence the steps of three. Normalizing again
    // removes any scale that the matrix brings in.
    vert.normal = gfx::normalize(Vec3{nm[0] * n.x + nm[3] * n.y + nm[6] * n.z, nm[1] * n.x + nm[4] * n.y + nm[7] * n.z,
                                      nm[2] * n.x + nm[5] * n.y + nm[8] * n.z});
    vert.u = u;
    vert.v = v;
    vert.r = color_[0];
    vert.g = color_[1];
    vert.b = color_[2];
    vert.a = color_[3];
    data_.vertices.push_back(vert);
    return static_cast<std::uint32_t>(data_.vertices.size() - 1);
}

// Callers give corners counter-clockwise as seen from the front in their own space. A mirroring
// transform reverses that order, so two corners are swapped to keep the front side in front.
void MeshBuilder::addIndexedTriangle(std::uint32_t i0, std::uint32_t i1, std::uint32_t i2) {
    data_.indices.push_back(i0);
    data_.indices.push_back(mirrored_ ? i2 : i1);
    data_.indices.push_back(mirrored_ ? i1 : i2);
}

// Makes three vertices of its own, so the face is flat shaded and shares no normal with its
// neighbours. The normal points to the side from which a, b, c run counter-clockwise.
void MeshBuilder::addTriangle(const Vec3& a, const Vec3& b, const Vec3& c) {
    const Vec3 n = gfx::normalize(gfx::cross(b - a, c - a));
    const std::uint32_t i0 = addVertex(a, n, 0, 0);
    const std::uint32_t i1 = addVertex(b, n, 1, 0);
    const std::uint32_t i2 = addVertex(c, n, 0.5f, 1);
    addIndexedTriangle(i0, i1, i2);
}

// For shapes whose corner order is not known to face outwards. Just the sign of the dot product
// counts, so hint need not have unit length; swapping b and c turns the face round.
void MeshBuilder::addTriangleFacing(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& hint) {
    if (gfx::dot(gfx::cross(b - a, c - a), hint) < 0) addTriangle(a, c, b);
    else addTriangle(a, b, c);
}

// Corners go round the edge counter-clockwise seen from the front, and the quad is cut along a-c.
// All four vertices share one normal, so the corners should lie in one plane.
void MeshBuilder::addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
    Vec3 n = gfx::cross(b - a, c - a);
    // When a, b and c lie on one line, or two of them coincide, the first triangle has no
    // direction; the second one, a-c-d, then supplies the normal for both.
    if (gfx::length(n) < 1e-12f) n = gfx::cross(c - a, d - a);
    n = gfx::normalize(n);
    const std::uint32_t i0 = addVertex(a, n, 0, 0);
    const std::uint32_t i1 = addVertex(b, n, 1, 0);
    const std::uint32_t i2 = addVertex(c, n, 1, 1);
    const std::uint32_t i3 = addVertex(d, n, 0, 1);
    addIndexedTriangle(i0, i1, i2);
    addIndexedTriangle(i0, i2, i3);
}

// c is the centre and size the full extents. Each face gets four vertices of its own, 24 in all,
// which keeps the edges hard.
void MeshBuilder::addBox(const Vec3& c, const Vec3& size) {
    const Vec3 h = size * 0.5f;
    // Each face: its normal n and two in-plane axes with u x v = n, so corners (-,-) (+,-) (+,+)
    // (-,+) run counter-clockwise seen from outside and the texture stands upright on the sides.
    struct Face {
        Vec3 n, u, v;
    };
    const Face faces[6] = {
        {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}}, {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {0, 0, -1}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
    };
    // Stretches a unit axis to the half extents. For size (2, 4, 6) the +x face has its centre at
    // c + (1, 0, 0), with u = (0, 0, -3) and v = (0, 2, 0), so its first corner is c + (1, -2, 3).
    auto scaled = [&](const Vec3& axis) { return Vec3{axis.x * h.x, axis.y * h.y, axis.z * h.z}; };
    for (const Face& f : faces) {
        const Vec3 centre = c + scaled(f.n);
        const Vec3 u = scaled(f.u), v = scaled(f.v);
        addQuad(centre - u - v, centre + u - v, centre + u + v, centre - u + v);
    }
}

// b is the centre of the bottom disc, and the axis runs up from it. The smooth flag affects the
// side alone: the caps are flat triangles either way.
void MeshBuilder::addCylinder(const Vec3& b, float radius, float height, int segments, bool smooth) {
    segments = std::max(segments, 3);
    const float step = 2 * kPi / static_cast<float>(segments);
    // Angles run so that x = cos, z = -sin: counter-clockwise seen from above.
    auto rim = [&](int i, float y) {
        const float a = step * static_cast<float>(i);
        return Vec3{b.x + radius * std::cos(a), b.y + y, b.z - radius * std::sin(a)};
    };
    for (int i = 0; i < segments; ++i) {
        const Vec3 p0 = rim(i, 0), p1 = rim(i + 1, 0), p2 = rim(i + 1, height), p3 = rim(i, height);
        if (smooth) {
            // Smooth shading comes from radial normals, which are equal where two segments meet.
            // Vertices are still not shared between segments, so u can reach 1 at the last edge
            // while the first edge keeps 0.
            const float a0 = step * static_cast<float>(i), a1 = step * static_cast<float>(i + 1);
            const Vec3 n0{std::cos(a0), 0, -std::sin(a0)}, n1{std::cos(a1), 0, -std::sin(a1)};
            const float u0 = static_cast<float>(i) / static_cast<float>(segments);
            const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
            const std::uint32_t i0 = addVertex(p0, n0, u0, 0), i1 = addVertex(p1, n1, u1, 0);
            const std::uint32_t i2 = addVertex(p2, n1, u1, 1), i3 = addVertex(p3, n0, u0, 1);
            addIndexedTriangle(i0, i1, i2);
            addIndexedTriangle(i0, i2, i3);
        } else {
            addQuad(p0, p1, p2, p3);
        }
    }
    const Vec3 top{b.x, b.y + height, b.z};
    for (int i = 0; i < segments; ++i) {
        addTriangle(top, rim(i, height), rim(i + 1, height));
        // The rim is taken in the opposite order to the top cap, so that this face looks down.
        addTriangle(b, rim(i + 1, 0), rim(i, 0));
    }
}

// b is the centre of the base. Every side is a flat triangle, so the facets show; the second
// triangle of each step closes the base and faces down.
void MeshBuilder::addCone(const Vec3& b, float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float step = 2 * kPi / static_cast<float>(segments);
    auto rim = [&](int i) {
        const float a = step * static_cast<float>(i);
        return Vec3{b.x + radius * std::cos(a), b.y, b.z - radius * std::sin(a)};
    };
    const Vec3 apex{b.x, b.y + height, b.z};
    for (int i = 0; i < segments; ++i) {
        addTriangle(rim(i), rim(i + 1), apex);
        addTriangle(b, rim(i + 1), rim(i));
    }
}

void MeshBuilder::addSphere(const Vec3& c, float radius, int rings, int segments, bool smooth) {
    // With a single ring, the same ring would be both top and bottom cap and both of its triangles
    // would be left out, so nothing would be drawn.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    // Ring i from the top pole down, segment j around (x = cos, z = -sin, as the cylinder).
    auto dir = [&](int i, int j) {
        const float theta = kPi * static_cast<float>(i) / static_cast<float>(rings);
        const float phi = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
        return Vec3{std::sin(theta) * std::cos(phi), std::cos(theta), -std::sin(theta) * std::sin(phi)};
    };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < segments; ++j) {
            // Corners: lower ring j, j+1, then upper ring j+1, j (outward, as the cylinder's side).
            const Vec3 d[4] = {dir(i + 1, j), dir(i + 1, j + 1), dir(i, j + 1), dir(i, j)};
            Vec3 p[4];
            for (int k = 0; k < 4; ++k) p[k] = c + d[k] * radius;
            const bool topCap = i == 0, bottomCap = i == rings - 1;
            if (!smooth) {
                // The offset from the sphere's centre to the middle of the patch points outwards,
                // which is all addTriangleFacing needs. As in the smooth case, the triangle that
                // shrinks to a line at a pole is skipped.
                const Vec3 mid = (p[0] + p[1] + p[2] + p[3]) * 0.25f - c;
                if (!bottomCap) addTriangleFacing(p[0], p[1], p[2], mid);
                if (!topCap) addTriangleFacing(p[0], p[2], p[3], mid);
                continue;
            }
            const float u0 = static_cast<float>(j) / static_cast<float>(segments);
            const float u1 = static_cast<float>(j + 1) / static_cast<float>(segments);
            const float vLow = 1 - static_cast<float>(i + 1) / static_cast<float>(rings);
            const float vHigh = 1 - static_cast<float>(i) / static_cast<float>(rings);
            // On a sphere the unit direction from the centre is also the normal, so d serves for
            // both position and normal.
            const std::uint32_t i0 = addVertex(p[0], d[0], u0, vLow), i1 = addVertex(p[1], d[1], u1, vLow);
            const std::uint32_t i2 = addVertex(p[2], d[2], u1, vHigh), i3 = addVertex(p[3], d[3], u0, vHigh);
            // At the poles one of the two triangles has no area; leave it out.
            if (!bottomCap) addIndexedTriangle(i0, i1, i2);
            if (!topCap) addIndexedTriangle(i0, i2, i3);
        }
    }
}

// A single face that looks up, centred on c; it has no underside. The texture's v runs from 0 at
// the greatest z to 1 at the least.
void MeshBuilder::addPlane(const Vec3& c, float sizeX, float sizeZ) {
    const float hx = sizeX / 2, hz = sizeZ / 2;
    addQuad(Vec3{c.x - hx, c.y, c.z + hz}, Vec3{c.x + hx, c.y, c.z + hz}, Vec3{c.x + hx, c.y, c.z - hz},
            Vec3{c.x - hx, c.y, c.z - hz});
}

void MeshBuilder::addWheel(const Vec3& center, float radius, float width, int segments) {
    // The wheel changes both transform and colour for its own parts, so both are kept and put back
    // for whatever the caller adds next.
    const Mat4 saved = transform_;
    const std::uint8_t savedColor[4] = {color_[0], color_[1], color_[2], color_[3]};
    // Build upright along +y, then turn +y onto +x.
    setTransform(saved * Mat4::translation(center) * Mat4::rotationZ(-kPi / 2));
    setColor(rgb255(34, 34, 38));
    addCylinder(Vec3{0, -width / 2, 0}, radius, width, segments, true);
    setColor(rgb255(170, 172, 178));
    // The hub is 0.02 longer than the tyre at each end, so its discs stand clear of the tyre's and
    // do not flicker against them. Halving may give fewer than 3 segments; addCylinder raises that
    // to 3.
    addCylinder(Vec3{0, -width / 2 - 0.02f, 0}, radius * 0.55f, width + 0.04f, segments / 2, false);
    // Goes through setTransform so that the normal matrix and the mirror flag return together with
    // the transform.
    setTransform(saved);
    for (int i = 0; i < 4; ++i) color_[i] = savedColor[i];
}

// b is the centre of the footprint at ground level. The slope climbs from the edge of least z to
// full height at the edge of greatest z.
void MeshBuilder::addRamp(const Vec3& b, const Vec3& size) {
    const float hx = size.x / 2, hz = size.z / 2, sy = size.y;
    const Vec3 A{b.x - hx, b.y, b.z - hz}, B{b.x + hx, b.y, b.z - hz};
    const Vec3 C{b.x + hx, b.y, b.z + hz}, D{b.x - hx, b.y, b.z + hz};
    const Vec3 E{b.x + hx, b.y + sy, b.z + hz}, F{b.x - hx, b.y + sy, b.z + hz};
    addQuad(A, F, E, B);  // the slope
    addQuad(D, C, E, F);  // the high end
    addQuad(A, B, C, D);  // underside
    addTriangle(B, E, C);
    addTriangle(A, D, F);
}

void MeshBuilder::addTree(const Vec3& base, float height, std::uint32_t seed) {
    Random rnd(seed);
    const std::uint8_t savedColor[4] = {color_[0], color_[1], color_[2], color_[3]};
    // The lowest bit of the seed picks the kind of tree: even seeds give stacked cones, odd ones a
    // crown of two rocks.
    const bool pine = seed % 2 == 0;
    // One offset is added to red, green and blue alike, so trees differ in brightness within a
    // narrow band.
    const float shade = rnd.range(-0.06f, 0.06f);
    setColor(rgb255(110, 78, 50));
    if (pine) {
        addCylinder(base, height * 0.06f, height * 0.3f, 6, false);
        setColor(Rgba{0.16f + shade, 0.42f + shade, 0.22f + shade, 1});
        const int tiers = 3;
        for (int t = 0; t < tiers; ++t) {
            const float f = static_cast<float>(t) / tiers;
            const float r = height * (0.34f - 0.09f * static_cast<float>(t)) * rnd.range(0.9f, 1.1f);
            // The tiers overlap and narrow upwards. For height 10 they start at 2.2, 3.0 and 3.8
            // and end at 6.4, 7.2 and 8.0, so the tip stands at 0.8 of height, and the trunk's top
            // at 3.0 is inside the lowest cone.
            addCone(Vec3{base.x, base.y + height * (0.22f + 0.24f * f), base.z}, r, height * 0.42f, 7);
        }
    } else {
        addCylinder(base, height * 0.07f, height * 0.45f, 6, false);
        setColor(Rgba{0.30f + shade, 0.55f + shade, 0.20f + shade, 1});
        // Each rock runs its own generator, so the two crowns get seeds changed in different ways;
        // with the same seed they would be the same shape at two sizes.
        addRock(Vec3{base.x, base.y + height * 0.65f, base.z}, height * 0.36f, seed ^ 0x9e3779b9u);
        addRock(Vec3{base.x + height * 0.12f, base.y + height * 0.82f, base.z - height * 0.05f}, height * 0.22f,
                seed ^ 0x7f4a7c15u);
    }
    for (int i = 0; i < 4; ++i) color_[i] = savedColor[i];
}

// Starts from a regular icosahedron, whose corners are built from the golden ratio t, and pushes
// each corner in or out at random.
void MeshBuilder::addRock(const Vec3& center, float radius, std::uint32_t seed) {
    Random rnd(seed);
    const float t = 1.618034f;
    Vec3 p[12] = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                  {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    const int faces[20][3] = {{0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
                              {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
                              {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    const float squash = rnd.range(0.6f, 0.85f);
    // The corners are moved once, before any face is made, so faces that meet at a corner still
    // agree on where it is and no gaps open. For radius 1 a corner lands 0.75 to 1.1 from the
    // centre, and its height is then squashed.
    for (Vec3& v : p) {
        v = gfx::normalize(v) * (radius * rnd.range(0.75f, 1.1f));
        v.y *= squash;
        v = v + center;
    }
    for (const auto& f : faces) {
        const Vec3& a = p[f[0]];
        const Vec3& b = p[f[1]];
        const Vec3& c = p[f[2]];
        const Vec3 mid = (a + b + c) * (1.0f / 3.0f);
        // The face's middle, seen from the rock's centre, tells which way is out, so the order of
        // corners in the table does not matter.
        addTriangleFacing(a, b, c, mid - center);
    }
}

void MeshBuilder::addBuilding(const Vec3& b, const Vec3& size, int floors) {
    floors = std::max(floors, 1);
    const std::uint8_t savedColor[4] = {color_[0], color_[1], color_[2], color_[3]};
    addBox(Vec3{b.x, b.y + size.y / 2, b.z}, size);
    setColor(rgb255(savedColor[0] / 2, savedColor[1] / 2, savedColor[2] / 2));
    addBox(Vec3{b.x, b.y + size.y + 0.15f, b.z}, Vec3{size.x + 0.3f, 0.3f, size.z + 0.3f});

    setColor(rgb255(58, 78, 102));
    const float floorH = size.y / static_cast<float>(floors);
    const float winH = floorH * 0.45f, depth = 0.08f;
    // Puts windows on one wall: along is the wall's length, offset its distance from the
    // building's axis and sign the side it is on. Each window is a thin box whose back touches the
    // wall, so its front stands 0.08 out and does not fight with the wall for depth.
    auto facade = [&](float along, bool alongX, float offset, float sign) {
        // At least one column, however short the wall. A wall of 10 gets 4 columns spaced 2.5
        // apart, with windows 1.25 wide centred at -3.75, -1.25, 1.25 and 3.75.
        const int columns = std::max(1, static_cast<int>(along / 2.2f));
        const float spacing = along / static_cast<float>(columns);
        for (int f = 0; f < floors; ++f) {
            // With floors 3 high, a window is 1.35 high and centred 1.65 above its floor.
            const float y = b.y + floorH * (static_cast<float>(f) + 0.55f);
            for (int c = 0; c < columns; ++c) {
                const float s = -along / 2 + spacing * (static_cast<float>(c) + 0.5f);
                const float w = spacing * 0.5f;
                if (alongX) addBox(Vec3{b.x + s, y, b.z + sign * (offset + depth / 2)}, Vec3{w, winH, depth});
                else addBox(Vec3{b.x + sign * (offset + depth / 2), y, b.z + s}, Vec3{depth, winH, w});
            }
        }
    };
    facade(size.x, true, size.z / 2, 1);
    facade(size.x, true, size.z / 2, -1);
    facade(size.z, false, size.x / 2, 1);
    facade(size.z, false, size.x / 2, -1);
    for (int i = 0; i < 4; ++i) color_[i] = savedColor[i];
}

// Points along +z and lies flat, with c in the middle of its length and width but at its
// underside.
void MeshBuilder::addArrow(const Vec3& c, float length, float width, float thickness) {
    // The head takes at most 45% of the length, so a short, wide arrow keeps a shaft. Length 4 and
    // width 2 give a head of 1.8 and a shaft 0.84 wide.
    const float head = std::min(length * 0.45f, width * 1.2f);
    const float shaft = width * 0.42f;
    const float z0 = c.z - length / 2, z1 = c.z + length / 2 - head, z2 = c.z + length / 2;
    // Outline counter-clockwise seen from above.
    const Vec3 outline[7] = {{c.x - shaft / 2, 0, z0}, {c.x - shaft / 2, 0, z1}, {c.x - width / 2, 0, z1}, {c.x, 0, z2},
                             {c.x + width / 2, 0, z1}, {c.x + shaft / 2, 0, z1}, {c.x + shaft / 2, 0, z0}};
    const Vec3 up{0, 1, 0};
    auto at = [&](int i, float y) { return Vec3{outline[i].x, c.y + y, outline[i].z}; };
    // Top and bottom: the shaft rectangle and the head triangle.
    for (float y : {thickness, 0.0f}) {
        const Vec3 facing = y > 0 ? up : Vec3{0, -1, 0};
        // The outline is concave, so a fan from one corner would not do: corners 0, 1, 5, 6 make
        // the shaft and 2, 3, 4 the head.
        addTriangleFacing(at(0, y), at(1, y), at(5, y), facing);
        addTriangleFacing(at(0, y), at(5, y), at(6, y), facing);
        addTriangleFacing(at(2, y), at(3, y), at(4, y), facing);
    }
    for (int i = 0; i < 7; ++i) {
        const int j = (i + 1) % 7;
        const Vec3 a = at(i, 0), b = at(j, 0), d = at(i, thickness), e = at(j, thickness);
        // The outline runs counter-clockwise seen from above, so this points outwards.
        const Vec3 out = gfx::cross(b - a, up);
        addTriangleFacing(a, b, e, out);
        addTriangleFacing(a, e, d, out);
    }
}

// Lays a strip along the points with two vertices at each, left and right. The strip is level
// across, and its normals point straight up even where the path climbs.
void MeshBuilder::addRibbon(const Vec3* pts, int count, float width, float metresPerRepeat) {
    if (pts == nullptr || count < 2) return;
    if (metresPerRepeat <= 0) metresPerRepeat = width;
    const Vec3 up{0, 1, 0};
    float travelled = 0;
    std::uint32_t prevLeft = 0, prevRight = 0;
    for (int i = 0; i < count; ++i) {
        // The direction at a point runs from its previous to its next neighbour, which shares a
        // bend between both stretches; the ends use their single neighbour.
        const Vec3 ahead = pts[std::min(i + 1, count - 1)] - pts[std::max(i - 1, 0)];
        Vec3 side = gfx::normalize(gfx::cross(up, ahead));
        // A unit vector has length 1, so a shorter one means that there was no sideways direction,
        // as when the path goes straight up; the strip then spreads along x.
        if (gfx::length(side) < 0.5f) side = Vec3{1, 0, 0};
        if (i > 0) travelled += gfx::length(pts[i] - pts[i - 1]);
        // v follows the distance along the path, not the point count, so uneven spacing does not
        // stretch the texture. With 4 metres per repeat, a point 10 metres along gets 2.5.
        const float v = travelled / metresPerRepeat;
        const std::uint32_t left = addVertex(pts[i] + side * (width / 2), up, 0, v);
        const std::uint32_t right = addVertex(pts[i] - side * (width / 2), up, 1, v);
        if (i > 0) {
            // cross(up, ahead) points to the left of travel, so left-prev-right runs
            // counter-clockwise seen from above.
            addIndexedTriangle(prevLeft, prevRight, right);
            addIndexedTriangle(prevLeft, right, left);
        }
        prevLeft = left;
        prevRight = right;
    }
}

// Hands over the mesh and leaves an empty one, so the builder can start on the next. Transform and
// colour stay as they were set.
MeshData MeshBuilder::take() {
    MeshData out = std::move(data_);
    data_ = MeshData{};
    return out;
}

MeshData MeshBuilder::terrainGrid(const std::vector<float>& heights, int cols, int rows, float sizeX, float sizeZ,
                                  float heightScale, const std::vector<std::uint8_t>* weights) {
    MeshData mesh;
    // Sizes that do not fit give an empty mesh. Two samples each way is the least that makes a
    // cell, and the spacing below divides by cols - 1 and rows - 1.
    if (cols < 2 || rows < 2 || heights.size() != static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows))
        return mesh;
    // Weights of the wrong length are ignored as if none were given, and every vertex then takes
    // the first layer in full.
    const bool haveWeights = weights != nullptr && weights->size() == heights.size() * 4;
    const float dx = sizeX / static_cast<float>(cols - 1), dz = sizeZ / static_cast<float>(rows - 1);
    auto h = [&](int c, int r) {
        c = std::clamp(c, 0, cols - 1);
        r = std::clamp(r, 0, rows - 1);
        return heights[static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c)] *
               heightScale;
    };
    mesh.vertices.resize(heights.size());
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const std::size_t i =
                static_cast<std::size_t>(r) * static_cast<std::size_t>(cols) + static_cast<std::size_t>(c);
            MeshVertex& v = mesh.vertices[i];
            v.position = Vec3{static_cast<float>(c) * dx, h(c, r), static_cast<float>(r) * dz};
            // Central differences (one-sided at the edges, through the clamp).
            const float sx =
                (h(c + 1, r) - h(c - 1, r)) / (static_cast<float>(std::min(c + 1, cols - 1) - std::max(c - 1, 0)) * dx);
            // Inside the grid the difference spans two cells, on an edge one, and the divisor
            // follows. Without that, edge slopes would come out half as steep as they are.
            const float sz =
                (h(c, r + 1) - h(c, r - 1)) / (static_cast<float>(std::min(r + 1, rows - 1) - std::max(r - 1, 0)) * dz);
            v.normal = gfx::normalize(Vec3{-sx, 1, -sz});
            v.u = static_cast<float>(c) / static_cast<float>(cols - 1);
            v.v = static_cast<float>(r) / static_cast<float>(rows - 1);
            if (haveWeights) {
                v.r = (*weights)[i * 4 + 0];
                v.g = (*weights)[i * 4 + 1];
                v.b = (*weights)[i * 4 + 2];
                v.a = (*weights)[i * 4 + 3];
            } else {
                v.r = 255;
                v.g = v.b = v.a = 0;
            }
        }
    }
    mesh.indices.reserve(static_cast<std::size_t>(cols - 1) * static_cast<std::size_t>(rows - 1) * 6);
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < cols; ++c) {
            const auto v00 = static_cast<std::uint32_t>(r * cols + c);
            const auto v10 = v00 + 1;
            const auto v01 = v00 + static_cast<std::uint32_t>(cols);
            const auto v11 = v01 + 1;
            // Both triangles face up and share the diagonal from the corner of greatest x and
            // least z to that of least x and greatest z. GroundGrid::heightAt is described with
            // the same cut, so changing it here would make the drawn ground differ from the
            // heights it gives.
            mesh.indices.insert(mesh.indices.end(), {v00, v01, v10, v10, v01, v11});
        }
    }
    return mesh;
}

// Derives four layer weights per sample from the shape of the ground, in the layout that
// terrainGrid accepts as weights. It builds the grid first just to get heights and normals.
std::vector<std::uint8_t> MeshBuilder::autoTerrainWeights(const std::vector<float>& heights, int cols, int rows,
                                                          float sizeX, float sizeZ, float heightScale) {
    std::vector<std::uint8_t> out;
    if (cols < 2 || rows < 2 || heights.size() != static_cast<std::size_t>(cols) * static_cast<std::size_t>(rows))
        return out;
    const MeshData grid = terrainGrid(heights, cols, rows, sizeX, sizeZ, heightScale);
    float lo = grid.vertices[0].position.y, hi = lo;
    for (const MeshVertex& v : grid.vertices) {
        lo = std::min(lo, v.position.y);
        hi = std::max(hi, v.position.y);
    }
    // The lower bound keeps level ground, where hi equals lo, from dividing by zero.
    const float span = std::max(hi - lo, 1e-3f);
    out.resize(grid.vertices.size() * 4);
    for (std::size_t i = 0; i < grid.vertices.size(); ++i) {
        const MeshVertex& v = grid.vertices[i];
        const float slope = 1.0f - v.normal.y;  // 0 flat .. 1 vertical
        const float height01 = (v.position.y - lo) / span;
        // Steep ground: starts at a slope value of 0.06, about 20 degrees, and is full from about
        // 0.17, or 34 degrees.
        float w1 = std::clamp((slope - 0.06f) * 9.0f, 0.0f, 1.0f);
        // High ground: grows over the part from 0.7 to 0.95 of the height range, and gives way
        // where the ground is steep.
        float w2 = std::clamp((height01 - 0.7f) * 4.0f, 0.0f, 1.0f) * (1 - w1);
        // Patches about 20 units across, present where the noise exceeds 0.62, in what the first
        // two weights leave.
        float w3 = std::clamp((valueNoise(v.position.x * 0.05f, v.position.z * 0.05f) - 0.62f) * 5.0f, 0.0f, 1.0f) *
                   (1 - w1) * (1 - w2);
        float w0 = std::max(0.0f, 1 - w1 - w2 - w3);
        // The weights can add up to more than 1: w1 = 0.5, w2 = 0.5 and w3 = 0.25 make 1.25 with
        // w0 at 0, so they are scaled to 0.4, 0.4 and 0.2. The sum is never zero, because w0 fills
        // any shortfall.
        const float sum = w0 + w1 + w2 + w3;
        const float ws[4] = {w0 / sum, w1 / sum, w2 / sum, w3 / sum};
        int total = 0;
        for (int k = 1; k < 4; ++k) {
            out[i * 4 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(ws[k] * 255.0f);
            total += out[i * 4 + static_cast<std::size_t>(k)];
        }
        // Layers 1 to 3 are rounded down and layer 0 takes the rest, so the four bytes add up to
        // exactly 255. Four equal weights give 63, 63 and 63, and 66 for layer 0.
        out[i * 4] = static_cast<std::uint8_t>(255 - total);
    }
    return out;
}

}  // namespace lh::gfx
