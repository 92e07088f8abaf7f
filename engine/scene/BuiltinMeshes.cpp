// Built-in unit meshes made with MeshBuilder.
#include "engine/scene/BuiltinMeshes.h"

#include <algorithm>  // max
#include <cmath>      // lround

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

bool builtinMesh(const std::string& name, MeshData& out) {
    MeshBuilder b;
    const Vec3 o{0, 0, 0};
    if (name == "box") {
        b.addBox(o, Vec3{1, 1, 1});
    } else if (name == "cylinder") {
        b.addCylinder(Vec3{0, -0.5f, 0}, 0.5f, 1, 16, true);
    } else if (name == "wheel") {
        b.addWheel(o, 0.5f, 1, 16);
    } else if (name == "ramp") {
        b.addRamp(Vec3{0, -0.5f, 0}, Vec3{1, 1, 1});
    } else if (name == "tree") {
        // The pine's crown tops out at 0.8 of its height: stretched to 1, then widened, as scenes
        // give trees a fifth of their height as width.
        b.setTransform(Mat4::scale(Vec3{2.2f, 1.25f, 2.2f}));
        b.addTree(o, 1, 2);
    } else if (name == "rock") {
        // The icosahedron reaches 1.1 radii at most and is squashed in y: fill the cube.
        b.setTransform(Mat4::scale(Vec3{1.0f, 1.45f, 1.0f}));
        b.setColor(Rgba{1, 1, 1, 1});
        b.addRock(o, 0.45f, 5);
    } else if (name == "building") {
        buildingMesh(Vec3{1, 1, 1}, out);
        return true;
    } else if (name == "arrow") {
        b.addArrow(Vec3{0, -0.05f, 0}, 1, 0.9f, 0.1f);
    } else if (name == "sphere") {
        b.addSphere(o, 0.5f, 10, 16, true);
    } else if (name == "plane") {
        b.addPlane(o, 1, 1);
    } else {
        return false;
    }
    out = b.take();
    return true;
}

}  // namespace lh::gfx
