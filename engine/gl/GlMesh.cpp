// SPDX-License-Identifier: MIT
// Vertex and index buffer management for GlMesh.
#include "engine/gl/GlMesh.h"

#include <algorithm>  // min, max
#include <cmath>      // sqrt
#include <utility>    // exchange

namespace lh::gfx {

// Keeps a triangle mesh in GL buffers and draws it. The first upload() creates the vertex array
// and its two buffers; later ones refill them, allocating new storage only when the data exceeds a
// buffer's capacity, and then work out the bounding sphere. draw() does nothing until an upload
// has brought in indices. Each set of GL names has one owner, so a move hands them over and leaves
// zeros behind, and uploading, drawing and destroying need a current GL context.
GlMesh::~GlMesh() { destroy(); }

// The zero member defaults are in place before the assignment runs, so its destroy() finds nothing
// to delete.
GlMesh::GlMesh(GlMesh&& o) noexcept { *this = std::move(o); }

GlMesh& GlMesh::operator=(GlMesh&& o) noexcept {
    if (this != &o) {
        destroy();
        vao_ = std::exchange(o.vao_, 0);
        vbo_ = std::exchange(o.vbo_, 0);
        ebo_ = std::exchange(o.ebo_, 0);
        indexCount_ = std::exchange(o.indexCount_, 0);
        vertexCapacity_ = std::exchange(o.vertexCapacity_, 0);
        indexCapacity_ = std::exchange(o.indexCapacity_, 0);
        centre_ = o.centre_;
        radius_ = o.radius_;
    }
    return *this;
}

void GlMesh::destroy() {
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
    if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
    if (ebo_ != 0) glDeleteBuffers(1, &ebo_);
    // Zero names make a second call harmless and send the next upload() down its creation path;
    // the capacities must go with them, or that upload would write into buffers that have no
    // storage yet.
    vao_ = vbo_ = ebo_ = 0;
    indexCount_ = vertexCapacity_ = indexCapacity_ = 0;
}

void GlMesh::upload(const MeshData& data) {
    if (vao_ == 0) {
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ebo_);
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        // The element buffer binding belongs to the vertex array's state, so the other branch has
        // to rebind only the array buffer.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
        const GLsizei stride = sizeof(MeshVertex);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offsetof(MeshVertex, r)));
    } else {
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    }
    const std::size_t vbytes = data.vertices.size() * sizeof(MeshVertex);
    const std::size_t ibytes = data.indices.size() * sizeof(std::uint32_t);
    // Capacities count elements, not bytes. After 100 vertices, an upload of 60 overwrites the
    // front of the buffer and the capacity stays 100.
    if (data.vertices.size() > vertexCapacity_) {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vbytes), data.vertices.data(), GL_STATIC_DRAW);
        vertexCapacity_ = data.vertices.size();
    } else if (vbytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vbytes), data.vertices.data());
    }
    if (data.indices.size() > indexCapacity_) {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(ibytes), data.indices.data(), GL_STATIC_DRAW);
        indexCapacity_ = data.indices.size();
    } else if (ibytes > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(ibytes), data.indices.data());
    }
    // Unbound so that a later element buffer binding elsewhere cannot change this vertex array.
    glBindVertexArray(0);
    indexCount_ = data.indices.size();

    // Bounding sphere: centre of the box, radius to the farthest vertex.
    if (data.vertices.empty()) {
        centre_ = Vec3{};
        radius_ = 0;
        return;
    }
    Vec3 lo = data.vertices[0].position, hi = lo;
    for (const MeshVertex& v : data.vertices) {
        lo = Vec3{std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = Vec3{std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
    }
    // Vertices at x = 0 and x = 2 on one axis give centre 1 and radius 1.
    centre_ = (lo + hi) * 0.5f;
    float r2 = 0;
    for (const MeshVertex& v : data.vertices) {
        const Vec3 d = v.position - centre_;
        r2 = std::max(r2, d.x * d.x + d.y * d.y + d.z * d.z);
    }
    radius_ = std::sqrt(r2);
}

void GlMesh::draw() const {
    if (!valid()) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount_), GL_UNSIGNED_INT, nullptr);
}

}  // namespace lh::gfx
