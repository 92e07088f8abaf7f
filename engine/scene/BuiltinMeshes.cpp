// SPDX-License-Identifier: MIT
// Built-in unit meshes made with MeshBuilder.
#include "engine/scene/BuiltinMeshes.h"

#include <algorithm>  // max
#include <cmath>      // lround, cos, sin

#include "engine/scene/MeshBuilder.h"

namespace lh::gfx {

bool isModelFile(const std::string& name) {
    auto endsWith = [&](const char* s) {
        const std::string suffix(s);
        return name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
    };
    return endsWith(".gltf");
}

void buildingMesh(const Vec3& size, MeshData& out) {
    MeshBuilder b;
    b.setColor(Rgba{1, 1, 1, 1});
    const int floors = std::max(1, static_cast<int>(std::lround(size.y / 3.0f)));
    // The roof slab (0.3 m, overhanging a little as roofs do) tops out at the size's height.
    b.addBuilding(Vec3{0, -size.y / 2, 0}, Vec3{size.x, std::max(size.y - 0.3f, size.y * 0.5f), size.z}, floors);
    out = b.take();
}

void guardRailMesh(const Vec3& size, MeshData& out) {
    MeshBuilder b;
    // Posts every two metres behind a steel band at bumper height, the band on the road's side
    // (-x) of the object; the object's height is from the road up to the band's top.
    const float length = std::max(size.z, 0.5f);
    const int posts = std::max(2, static_cast<int>(std::lround(length / 2.0f)) + 1);
    b.setColor(Rgba{0.62f, 0.63f, 0.64f, 1});
    for (int i = 0; i < posts; ++i) {
        const float z = -length / 2 + 0.1f + (length - 0.2f) * static_cast<float>(i) / static_cast<float>(posts - 1);
        b.addBox(Vec3{size.x * 0.15f, -0.04f * size.y, z}, Vec3{0.1f, size.y * 0.92f, 0.12f});
    }
    b.setColor(Rgba{1, 1, 1, 1});
    b.addBox(Vec3{-size.x * 0.1f, size.y * 0.25f, 0}, Vec3{0.05f, size.y * 0.36f, length});
    b.setColor(Rgba{0.8f, 0.81f, 0.82f, 1});
    b.addBox(Vec3{-size.x * 0.1f - 0.03f, size.y * 0.25f, 0}, Vec3{0.02f, size.y * 0.12f, length});
    out = b.take();
}

namespace {

// Runs a MeshBuilder recipe into `out`.
template <typename Recipe> void built(MeshData& out, Recipe recipe) {
    MeshBuilder b;
    recipe(b);
    out = b.take();
}

constexpr Vec3 kCentre{0, 0, 0};

// A flat hoop one unit tall (y from -0.5 to 0.5) between two radii.
void addRing(MeshBuilder& b, float outer, float inner, int segments) {
    const float step = 2 * 3.14159265f / static_cast<float>(segments);
    // Counter-clockwise seen from above, as the cylinder's rim.
    auto at = [&](float r, int i, float y) {
        const float a = step * static_cast<float>(i);
        return Vec3{r * std::cos(a), y, -r * std::sin(a)};
    };
    for (int i = 0; i < segments; ++i) {
        const Vec3 o0 = at(outer, i, -0.5f), o1 = at(outer, i + 1, -0.5f), o2 = at(outer, i + 1, 0.5f),
                   o3 = at(outer, i, 0.5f);
        const Vec3 n0 = at(inner, i, -0.5f), n1 = at(inner, i + 1, -0.5f), n2 = at(inner, i + 1, 0.5f),
                   n3 = at(inner, i, 0.5f);
        b.addQuad(o0, o1, o2, o3);  // outside
        b.addQuad(n3, n2, n1, n0);  // inside, facing the middle
        b.addTriangle(n3, o3, o2);  // top
        b.addTriangle(n3, o2, n2);
        b.addTriangle(n0, o1, o0);  // bottom
        b.addTriangle(n0, n1, o1);
    }
}

const BuiltinShape kShapes[] = {
    {"box", [](const Vec3&, MeshData& out) { built(out, [](MeshBuilder& b) {
                                                 b.addBox(kCentre, Vec3{1, 1, 1});
                                             }); }},
    {"cylinder",
     [](const Vec3&, MeshData& out) {
         built(out, [](MeshBuilder& b) { b.addCylinder(Vec3{0, -0.5f, 0}, 0.5f, 1, 16, true); });
     }},
    {"wheel", [](const Vec3&, MeshData& out) { built(out, [](MeshBuilder& b) { b.addWheel(kCentre, 0.5f, 1, 16); }); }},
    {"ramp",
     [](const Vec3&, MeshData& out) {
         built(out, [](MeshBuilder& b) { b.addRamp(Vec3{0, -0.5f, 0}, Vec3{1, 1, 1}); });
     }},
    {"tree",
     [](const Vec3&, MeshData& out) {
         built(out, [](MeshBuilder& b) {
             // The pine's crown tops out at 0.8 of its height: stretched to 1, then widened, as
             // scenes give trees a fifth of their height as width.
             b.setTransform(Mat4::scale(Vec3{2.2f, 1.25f, 2.2f}));
             b.addTree(kCentre, 1, 2);
         });
     }},
    {"rock",
     [](const Vec3&, MeshData& out) {
         built(out, [](MeshBuilder& b) {
             // The icosahedron reaches 1.1 radii at most and is squashed in y: fill the cube.
             b.setTransform(Mat4::scale(Vec3{1.0f, 1.45f, 1.0f}));
             b.setColor(Rgba{1, 1, 1, 1});
             b.addRock(kCentre, 0.45f, 5);
         });
     }},
    {"building", [](const Vec3& size, MeshData& out) { buildingMesh(size, out); }, true},
    {"guardrail", [](const Vec3& size, MeshData& out) { guardRailMesh(size, out); }, true},
    {"arrow",
     [](const Vec3&, MeshData& out) {
         built(out, [](MeshBuilder& b) { b.addArrow(Vec3{0, -0.05f, 0}, 1, 0.9f, 0.1f); });
     }},
    {"sphere",
     [](const Vec3&, MeshData& out) { built(out, [](MeshBuilder& b) { b.addSphere(kCentre, 0.5f, 10, 16, true); }); }},
    {"plane", [](const Vec3&, MeshData& out) { built(out, [](MeshBuilder& b) { b.addPlane(kCentre, 1, 1); }); }},
    // A hoop lying in the xz-plane, as wide as the cylinder and open in the middle: a checkpoint
    // gate the truck drives through.
    {"ring", [](const Vec3&, MeshData& out) { built(out, [](MeshBuilder& b) { addRing(b, 0.5f, 0.43f, 24); }); }},
    // A road-side post filling the unit cube: white, with a black band near the top and a
    // reflector on its front and back (+z and -z, along the road) in the band.
    {"post",
     [](const Vec3&, MeshData& out) {
         built(out, [](MeshBuilder& b) {
             b.setColor(Rgba{0.92f, 0.92f, 0.9f, 1});
             b.addBox(Vec3{0, -0.13f, 0}, Vec3{1, 0.74f, 1});
             b.addBox(Vec3{0, 0.46f, 0}, Vec3{1, 0.08f, 1});
             b.setColor(Rgba{0.08f, 0.08f, 0.08f, 1});
             b.addBox(Vec3{0, 0.33f, 0}, Vec3{1, 0.18f, 1});
             b.setColor(Rgba{1.0f, 0.62f, 0.12f, 1});
             b.addBox(Vec3{0, 0.33f, 0}, Vec3{0.7f, 0.12f, 1.06f});
         });
     }},
};

}  // namespace

const BuiltinShape* builtinShape(const std::string& name) {
    for (const BuiltinShape& s : kShapes)
        if (name == s.name) return &s;
    return nullptr;
}

std::string builtinShapeNames() {
    std::string names;
    for (const BuiltinShape& s : kShapes) names += (names.empty() ? "" : ", ") + std::string(s.name);
    return names;
}

bool builtinMesh(const std::string& name, MeshData& out) {
    const BuiltinShape* shape = builtinShape(name);
    if (!shape) return false;
    shape->build(Vec3{1, 1, 1}, out);
    return true;
}

}  // namespace lh::gfx
