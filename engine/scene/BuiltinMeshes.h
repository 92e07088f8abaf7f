// SPDX-License-Identifier: MIT
// The meshes behind MeshRenderer's built-in names, in the unit sizes scenes are written for: each
// shape fills the unit cube centred on its object (x, y, z in -0.5..0.5, as its collider does), so
// the object's scale is its size in metres. Trees stand on their object instead (0..1 up) and
// spread wider than the unit square, so a level's slim scale still reads as a tree.
#pragma once

#include <string>

#include "engine/core/Math.h"  // Vec3
#include "engine/scene/MeshData.h"

namespace lh::gfx {

// One built-in shape. Most are unit shapes the object's scale stretches; a shape made to size
// bakes the object's scale into its mesh (one mesh per size, drawn unscaled, with its own
// texture layout instead of tiled ground pictures), as a building's windows must not stretch.
struct BuiltinShape {
    const char* name;
    void (*build)(const Vec3& size, MeshData& out);  // size is (1, 1, 1) for unit shapes
    bool madeToSize = false;
};

// The shape of a built-in name; nullptr for any other name.
const BuiltinShape* builtinShape(const std::string& name);
// "box, cylinder, …, plane": every built-in name, for error messages.
std::string builtinShapeNames();

// Fills `out` with the shape for a built-in name ("box", "cylinder", "wheel", "ramp", "tree",
// "rock", "building", "arrow", "sphere", "plane", "ring"); false, with `out` untouched, for any other name.
bool builtinMesh(const std::string& name, MeshData& out);

// A building of the given size in metres, centred on its object like the unit one, with a row
// of windows every three metres of height and every two of width (a unit mesh stretched to a
// farmhouse would get one huge window per wall).
void buildingMesh(const Vec3& size, MeshData& out);

// A guard rail of the given size: posts two metres apart behind a steel band, the band on the -x
// side; made to size, so the posts keep their spacing along a rail of any length.
void guardRailMesh(const Vec3& size, MeshData& out);

// Whether a MeshRenderer's mesh names a model file rather than a built-in shape.
bool isModelFile(const std::string& name);

}  // namespace lh::gfx
