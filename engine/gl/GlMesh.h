// SPDX-License-Identifier: MIT
// A mesh in GL buffers: one vertex array object over a MeshVertex buffer and 32-bit indices.
// Attribute locations: 0 position, 1 normal, 2 uv, 3 colour (normalised bytes).
#pragma once

#include <cstddef>  // size_t

#include "engine/gl/GlApi.h"        // GLuint
#include "engine/scene/MeshData.h"  // MeshVertex, MeshData

namespace lh::gfx {

class GlMesh {
public:
    GlMesh() = default;
    ~GlMesh();
    GlMesh(GlMesh&& other) noexcept;
    GlMesh& operator=(GlMesh&& other) noexcept;
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    // Uploads (or replaces) the mesh. Reuses the buffers when the new data fits in them.
    void upload(const MeshData& data);
    void destroy();

    bool valid() const { return vao_ != 0 && indexCount_ > 0; }
    std::size_t indexCount() const { return indexCount_; }
    // Bounding sphere of the vertices in mesh coordinates, for shadow fitting and culling.
    const Vec3& boundsCentre() const { return centre_; }
    float boundsRadius() const { return radius_; }

    void draw() const;  // binds the VAO and draws every triangle

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    std::size_t indexCount_ = 0, vertexCapacity_ = 0, indexCapacity_ = 0;
    Vec3 centre_;
    float radius_ = 0;
};

}  // namespace lh::gfx
