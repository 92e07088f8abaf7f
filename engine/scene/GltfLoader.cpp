// SPDX-License-Identifier: MIT
// glTF 2.0 reading: JSON through nlohmann/json, embedded base64 buffers, typed accessors.
#include "engine/scene/GltfLoader.h"

#include <nlohmann/json.hpp>  // the document

#include <algorithm>  // min, max
#include <cmath>      // lround, isfinite
#include <cstdint>
#include <cstring>  // memcpy
#include <fstream>  // reading the file
#include <sstream>
#include <type_traits>  // is_integral_v
#include <vector>

#include "engine/scene/RenderMath.h"  // Mat4 for node transforms

namespace lh::gfx {
namespace {

using nlohmann::json;

// 2^21 is 2,097,152 vertices. The same constant bounds the indices at three times that, 6,291,456,
// and both totals are for the whole model, not one primitive.
constexpr std::size_t kMaxVertices = std::size_t{1} << 21;

// Thrown inside the loader only; turned into the error text at the top.
struct Failure {
    std::string where, what;
};

// Being noreturn, it lets the checks below stand as plain ifs: the code after one may rely on the
// condition having been met.
[[noreturn]] void fail(const std::string& where, const std::string& what) { throw Failure{where, what}; }

// Collects six bits per character in acc and emits a byte whenever eight or more are waiting.
// "TWE=" gives 19, 22 and 4: the byte 77 after the second character, 97 after the third, and the
// two bits left over are dropped. Missing padding is accepted, but a character outside the
// standard alphabet, white space included, returns false with out partly filled.
bool decodeBase64(std::string_view in, std::vector<std::uint8_t>& out) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    out.clear();
    out.reserve(in.size() * 3 / 4);
    std::uint32_t acc = 0;
    int bits = 0;
    std::size_t i = 0;
    for (; i < in.size() && in[i] != '='; ++i) {
        const int v = value(in[i]);
        if (v < 0) return false;
        // Old bits run off the top of acc harmlessly: fewer than eight are ever pending, and the
        // mask below takes just the byte wanted.
        acc = (acc << 6) | static_cast<std::uint32_t>(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((acc >> bits) & 0xFF));
        }
    }
    for (; i < in.size(); ++i)
        if (in[i] != '=') return false;  // data after the padding
    return true;
}

// Returns a reference into obj, so the result lives only as long as the parsed document. A value
// that is not an object is reported as a missing key.
const json& member(const json& obj, const char* key, const std::string& where) {
    if (!obj.is_object() || !obj.contains(key)) fail(where, std::string("missing \"") + key + "\"");
    return obj[key];
}

// Checks a reference to another array's element before anything uses it. Negative numbers,
// fractions and values written like 1.0 are refused, and with size 0 every index is.
std::size_t index(const json& v, std::size_t size, const std::string& where) {
    if (!v.is_number_unsigned() || v.get<std::size_t>() >= size)
        fail(where, "index " + v.dump() + " is out of range (" + std::to_string(size) + " defined)");
    return v.get<std::size_t>();
}

// An absent key is normal and gives the fallback; a key that is present with the wrong type is an
// error, not a reason to fall back.
std::size_t unsignedOr(const json& obj, const char* key, std::size_t fallback, const std::string& where) {
    if (!obj.contains(key)) return fallback;
    if (!obj[key].is_number_unsigned()) fail(where + "." + key, "expected a non-negative integer");
    return obj[key].get<std::size_t>();
}

// a + b, failing instead of wrapping round (offsets near 2^64 would otherwise pass the bounds checks).
std::size_t sum(std::size_t a, std::size_t b, const std::string& where) {
    std::size_t r = 0;
    if (__builtin_add_overflow(a, b, &r)) fail(where, "offset or length is too large");
    return r;
}

// The multiplying partner of sum, needed because a wrapped stride times count could look small
// enough to fit its view.
std::size_t product(std::size_t a, std::size_t b, const std::string& where) {
    std::size_t r = 0;
    if (__builtin_mul_overflow(a, b, &r)) fail(where, "count or stride is too large");
    return r;
}

// The document's top-level array `key`, or an empty one; read in place, never copied.
const json& arrayOr(const json& root, const char* key) {
    // Static because a reference to it is returned; a local array would be gone before the caller
    // looped over it.
    static const json empty = json::array();
    if (!root.contains(key)) return empty;
    const json& a = root[key];
    if (!a.is_array()) fail(key, "expected an array");
    return a;
}

// Turns one parsed document into a single flat mesh. load decodes the buffers, then walks the node
// tree with addNode, which passes each node's world transform down to addMesh and addPrimitive;
// these fetch their arrays through read and bufferView and append to the MeshData. Positions and
// normals are baked into world space, so no node or material survives in the result. The object
// serves one load: buffers_, placed_ and onPath_ are filled along the way, and a failure leaves
// them as they were.
class Document {
public:
    // Keeps a reference only, so the json must outlive the Document.
    explicit Document(const json& root) : root_(root) {}

    // The buffers have to come first, since bufferView checks its indices against buffers_, and
    // the two node flags must be sized before the first addNode. What gets placed is then the
    // chosen scene, or failing any scenes the root nodes, or failing any nodes every mesh once.
    void load(MeshData& out) {
        const json& asset = member(root_, "asset", "asset");
        const std::string version = asset.value("version", "");
        // Just the first character counts, so "2.0" and "2.1" both pass. A missing version reads
        // as empty and is refused.
        if (version.empty() || version[0] != '2')
            fail("asset.version", "only glTF 2.x is supported, found \"" + version + "\"");
        loadBuffers();

        const json& nodes = arrayOr(root_, "nodes");
        const json& scenes = arrayOr(root_, "scenes");
        placed_.assign(nodes.size(), false);
        onPath_.assign(nodes.size(), false);
        if (!scenes.empty()) {
            // A document that has scenes but names none as the default gets the first.
            const std::size_t s = root_.contains("scene") ? index(root_["scene"], scenes.size(), "scene") : 0;
            const std::string where = "scenes[" + std::to_string(s) + "]";
            for (const json& n : arrayOr(scenes[s], "nodes"))
                addNode(index(n, nodes.size(), where + ".nodes"), Mat4{}, 0, out);
        } else if (!nodes.empty()) {
            // Without scenes, the roots are the nodes that no other node lists as a child. Bad
            // child references are skipped here because addNode reports them when it reaches the
            // parent. If every node is in a cycle there is no root, nothing is placed, and
            // loadText reports a model without triangles.
            std::vector<bool> isChild(nodes.size(), false);
            for (const json& n : nodes)
                for (const json& c : arrayOr(n, "children"))
                    if (c.is_number_unsigned() && c.get<std::size_t>() < nodes.size())
                        isChild[c.get<std::size_t>()] = true;
            for (std::size_t i = 0; i < nodes.size(); ++i)
                if (!isChild[i]) addNode(i, Mat4{}, 0, out);
        } else {
            const std::size_t meshes = arrayOr(root_, "meshes").size();
            for (std::size_t m = 0; m < meshes; ++m) addMesh(m, Mat4{}, out);
        }
    }

private:
    // Byte offset and length within the buffer; a stride of 0 means the elements are tightly
    // packed.
    struct View {
        std::size_t buffer, offset, length, stride;
    };

    // Each buffer is either pushed or ends the load, so positions in buffers_ match the document's
    // buffer indices.
    void loadBuffers() {
        const json& buffers = arrayOr(root_, "buffers");
        for (std::size_t i = 0; i < buffers.size(); ++i) {
            const std::string where = "buffers[" + std::to_string(i) + "]";
            const std::string uri = buffers[i].value("uri", "");
            const std::size_t comma = uri.find(',');
            // A buffer without a uri, or one naming a separate file, fails here, so loading never
            // opens a second file.
            if (uri.rfind("data:", 0) != 0 || comma == std::string::npos ||
                uri.substr(0, comma).find(";base64") == std::string::npos)
                fail(where + ".uri", "only an embedded base64 data URI is supported");
            std::vector<std::uint8_t> bytes;
            if (!decodeBase64(std::string_view(uri).substr(comma + 1), bytes))
                fail(where + ".uri", "invalid base64 data");
            // More bytes than declared are accepted and kept; fewer are an error. Without a
            // byteLength the decoded size stands.
            const std::size_t declared = unsignedOr(buffers[i], "byteLength", bytes.size(), where);
            if (bytes.size() < declared)
                fail(where, "byteLength " + std::to_string(declared) + " but the data holds " +
                                std::to_string(bytes.size()) + " bytes");
            buffers_.push_back(std::move(bytes));
        }
    }

    // Places node n and, depth first, everything below it. The start node has depth 0, so depth 64
    // is the deepest allowed, which also bounds the recursion on the stack. onPath_ is tested
    // before placed_ because a node on the current path is placed as well, and a cycle would
    // otherwise be reported as a second parent.
    void addNode(std::size_t n, const Mat4& parent, int depth, MeshData& out) {
        const std::string where = "nodes[" + std::to_string(n) + "]";
        // A node its own ancestor makes the hierarchy endless: deeper than any limit.
        if (depth > 64 || onPath_[n]) fail(where, "node hierarchy is deeper than 64 (a cycle?)");
        // A node has one parent at most, so each is placed once: a graph that shares children
        // would otherwise be walked once per path, twice as often with every level.
        if (placed_[n]) fail(where, "is placed more than once (a child of two parents?)");
        placed_[n] = true;
        onPath_[n] = true;
        const json& node = arrayOr(root_, "nodes")[n];
        Mat4 local;
        // A matrix takes precedence: translation, rotation and scale are not read when one is
        // present. glTF writes it column by column, and the numbers are copied in that order.
        if (node.contains("matrix")) {
            const json& m = node["matrix"];
            if (!m.is_array() || m.size() != 16) fail(where + ".matrix", "expected 16 numbers");
            for (int i = 0; i < 16; ++i) local.m[i] = number(m[static_cast<std::size_t>(i)], where + ".matrix");
        } else {
            const Vec3 t = vec3(node, "translation", Vec3{0, 0, 0}, where);
            const Vec3 s = vec3(node, "scale", Vec3{1, 1, 1}, where);
            Quat r;
            if (node.contains("rotation")) {
                const json& q = node["rotation"];
                if (!q.is_array() || q.size() != 4) fail(where + ".rotation", "expected 4 numbers");
                // glTF's order is x, y, z, w. The values are passed on as they are, without
                // normalising.
                r = Quat{number(q[0], where), number(q[1], where), number(q[2], where), number(q[3], where)};
            }
            local = Mat4::trs(t, r, s);
        }
        // Parent on the left: a point goes through the node's own transform first, then its
        // ancestors'.
        const Mat4 world = parent * local;
        if (node.contains("mesh"))
            addMesh(index(node["mesh"], arrayOr(root_, "meshes").size(), where + ".mesh"), world, out);
        for (const json& c : arrayOr(node, "children"))
            addNode(index(c, placed_.size(), where + ".children"), world, depth + 1, out);
        // Cleared on the way out so that only ancestors stay marked; placed_ stays set for the
        // rest of the load.
        onPath_[n] = false;
    }

    // Appends a fresh copy of the mesh for each call, with the transform baked in, so two nodes
    // that use one mesh cost its vertices twice.
    void addMesh(std::size_t m, const Mat4& world, MeshData& out) {
        const std::string where = "meshes[" + std::to_string(m) + "]";
        const json& prims = member(arrayOr(root_, "meshes")[m], "primitives", where);
        for (std::size_t p = 0; p < prims.size(); ++p)
            addPrimitive(prims[p], world, where + ".primitives[" + std::to_string(p) + "]", out);
    }

    // Works in two halves: first it reads and checks every array, then it appends vertices and
    // indices to out. Indices in the file count from the primitive's own first vertex, so they are
    // shifted by the vertices already in out.
    void addPrimitive(const json& prim, const Mat4& world, const std::string& where, MeshData& out) {
        // 4 is glTF's code for a triangle list, and its default when mode is absent.
        const std::size_t mode = unsignedOr(prim, "mode", 4, where);
        if (mode != 4) fail(where + ".mode", "mode " + std::to_string(mode) + " is not supported (triangles only)");
        const json& attrs = member(prim, "attributes", where);
        const std::string aw = where + ".attributes";
        std::vector<float> pos, nor, uv, col;
        int colComponents = 0;
        read(member(attrs, "POSITION", aw), aw + ".POSITION", 3, pos);
        // POSITION sets the vertex count, and it is passed to the other attribute reads so the
        // loops below can index all the arrays alike.
        const std::size_t count = pos.size() / 3;
        if (attrs.contains("NORMAL")) read(attrs["NORMAL"], aw + ".NORMAL", 3, nor, count);
        if (attrs.contains("TEXCOORD_0")) read(attrs["TEXCOORD_0"], aw + ".TEXCOORD_0", 2, uv, count);
        // 0 lets the accessor decide between RGB and RGBA; colComponents stays 0 when there are no
        // vertex colours.
        if (attrs.contains("COLOR_0")) colComponents = read(attrs["COLOR_0"], aw + ".COLOR_0", 0, col, count);

        // White, so a primitive without a material or colour factor keeps its vertex colours
        // unchanged. The factor is multiplied into those colours below, as the mesh has no other
        // place for it.
        float base[4] = {1, 1, 1, 1};
        if (prim.contains("material")) {
            const json& mats = arrayOr(root_, "materials");
            const json& mat = mats[index(prim["material"], mats.size(), where + ".material")];
            if (mat.contains("pbrMetallicRoughness") && mat["pbrMetallicRoughness"].contains("baseColorFactor")) {
                const json& f = mat["pbrMetallicRoughness"]["baseColorFactor"];
                if (!f.is_array() || f.size() != 4) fail(where + ".material", "baseColorFactor: expected 4 numbers");
                for (std::size_t k = 0; k < 4; ++k) base[k] = number(f[k], where + ".material");
            }
        }

        std::vector<std::uint32_t> idx;
        if (prim.contains("indices")) {
            read(prim["indices"], where + ".indices", 1, idx);
            // Checked before any index is used: smoothNormals reaches into the vertex array with
            // these values unchecked.
            for (std::uint32_t i : idx)
                if (i >= count)
                    fail(where + ".indices",
                         "index " + std::to_string(i) + " past the " + std::to_string(count) + " vertices");
        } else {
            // Without indices the vertices are taken in order, three to a triangle.
            for (std::uint32_t i = 0; i < count; ++i) idx.push_back(i);
        }
        if (idx.size() % 3 != 0)
            fail(where + ".indices", "count " + std::to_string(idx.size()) + " is not a multiple of 3");

        // A mesh placed by many nodes is copied once per node; this keeps a small file from
        // asking for more vertices than any model of the game has by far.
        if (out.vertices.size() + count > kMaxVertices || out.indices.size() + idx.size() > 3 * kMaxVertices)
            fail(where, "the model would hold more than " + std::to_string(kMaxVertices) + " vertices");
        // Normals need their own matrix: under a non-uniform scale the plain world matrix would
        // tilt them off the surface.
        float nm[9];
        world.normalMatrix(nm);
        // Has to be taken before the loop adds vertices, as it is the shift for this primitive's
        // indices.
        const auto first = static_cast<std::uint32_t>(out.vertices.size());
        for (std::size_t i = 0; i < count; ++i) {
            MeshVertex v;
            const Vec3 p = world.transformPoint(Vec3{pos[i * 3], pos[i * 3 + 1], pos[i * 3 + 2]});
            // Mirrors x after the world transform, so the assembled model is mirrored as a whole
            // and the node transforms can be used as the file gives them.
            v.position = Vec3{-p.x, p.y, p.z};
            if (!nor.empty()) {
                const Vec3 n{nor[i * 3], nor[i * 3 + 1], nor[i * 3 + 2]};
                const Vec3 wn = gfx::normalize(Vec3{nm[0] * n.x + nm[3] * n.y + nm[6] * n.z,
                                                    nm[1] * n.x + nm[4] * n.y + nm[7] * n.z,
                                                    nm[2] * n.x + nm[5] * n.y + nm[8] * n.z});
                v.normal = Vec3{-wn.x, wn.y, wn.z};
            }
            if (!uv.empty()) {
                v.u = uv[i * 2];
                v.v = 1.0f - uv[i * 2 + 1];  // glTF's v runs down the picture, ours up
            }
            // RGB colours fill three of the four, leaving alpha at 1.
            float c[4] = {1, 1, 1, 1};
            if (colComponents > 0)
                for (int k = 0; k < colComponents; ++k)
                    c[k] = col[i * static_cast<std::size_t>(colComponents) + static_cast<std::size_t>(k)];
            auto byte = [](float f) {
                if (!(f > 0.0f)) return std::uint8_t{0};  // NaN as well as below zero
                // Rounds to nearest and caps at 255: 0.5 becomes 127.5 and so 128, and a factor of
                // 2 becomes 255.
                return static_cast<std::uint8_t>(std::lround(std::min(f, 1.0f) * 255.0f));
            };
            v.r = byte(c[0] * base[0]);
            v.g = byte(c[1] * base[1]);
            v.b = byte(c[2] * base[2]);
            v.a = byte(c[3] * base[3]);
            out.vertices.push_back(v);
        }
        // The x mirror turns the winding round; swapping two corners turns it back.
        for (std::size_t t = 0; t < idx.size(); t += 3) {
            // For corners (0,0,0), (1,0,0), (0,1,0) the file's face looks along +z. Mirrored, the
            // second is (-1,0,0); taken in the order first, third, second, the cross product is
            // again (0,0,1).
            out.indices.push_back(first + idx[t]);
            out.indices.push_back(first + idx[t + 2]);
            out.indices.push_back(first + idx[t + 1]);
        }
        // Runs last because it needs this primitive's mirrored positions and reordered indices;
        // both starting points keep it off earlier primitives.
        if (nor.empty()) smoothNormals(out, first, out.indices.size() - idx.size());
    }

    // Normals for a primitive that has none: each vertex the average of its faces.
    static void smoothNormals(MeshData& out, std::uint32_t firstVertex, std::size_t firstIndex) {
        for (std::size_t t = firstIndex; t + 2 < out.indices.size(); t += 3) {
            MeshVertex& a = out.vertices[out.indices[t]];
            MeshVertex& b = out.vertices[out.indices[t + 1]];
            MeshVertex& c = out.vertices[out.indices[t + 2]];
            // The cross product is left unnormalised, and its length is twice the triangle's area,
            // so large faces weigh more in the average. Only vertices shared through the indices
            // are smoothed: a primitive without indices comes out flat-shaded.
            const Vec3 n = gfx::cross(b.position - a.position, c.position - a.position);
            a.normal += n;
            b.normal += n;
            c.normal += n;
        }
        for (std::size_t i = firstVertex; i < out.vertices.size(); ++i) {
            Vec3& n = out.vertices[i].normal;
            // A vertex used by no triangle, or just by ones without area, has no direction to
            // normalise and gets straight up.
            n = gfx::length(n) > 0 ? gfx::normalize(n) : Vec3{0, 1, 0};
        }
    }

    static float number(const json& v, const std::string& where) {
        if (!v.is_number()) fail(where, "expected a number, found " + v.dump());
        const double d = v.get<double>();
        // The limit lies just under the largest float, about 3.4e38, so the cast below cannot
        // overflow.
        if (!std::isfinite(d) || std::fabs(d) > 3.0e38) fail(where, "number " + v.dump() + " is out of range");
        return static_cast<float>(d);
    }

    static Vec3 vec3(const json& obj, const char* key, Vec3 fallback, const std::string& where) {
        if (!obj.contains(key)) return fallback;
        const json& a = obj[key];
        if (!a.is_array() || a.size() != 3) fail(where + "." + key, "expected 3 numbers");
        return Vec3{number(a[0], where + "." + key), number(a[1], where + "." + key), number(a[2], where + "." + key)};
    }

    // Reads accessor `ref` as floats. components 0 accepts VEC3 or VEC4 and returns which; a
    // non-zero expectedCount must match the accessor's count.
    template <class T> int read(const json& ref, const std::string& where, int components, std::vector<T>& out,
                                std::size_t expectedCount = 0) {
        const json& accessors = arrayOr(root_, "accessors");
        const std::size_t a = index(ref, accessors.size(), where);
        const std::string aw = "accessors[" + std::to_string(a) + "]";
        const json& acc = accessors[a];
        const std::string type = acc.value("type", "");
        // The matrix types end up as 0 and are refused, as is a missing type.
        const int n = type == "SCALAR" ? 1 : type == "VEC2" ? 2 : type == "VEC3" ? 3 : type == "VEC4" ? 4 : 0;
        if (n == 0) fail(aw + ".type", "unsupported type \"" + type + "\"");
        if (components == 0 ? (n != 3 && n != 4) : n != components)
            fail(aw + ".type", "\"" + type + "\" does not fit " + where);
        const std::size_t count = unsignedOr(acc, "count", 0, aw);
        if (expectedCount != 0 && count != expectedCount)
            fail(aw + ".count", std::to_string(count) + " elements, but POSITION has " + std::to_string(expectedCount));
        const std::size_t ct = unsignedOr(acc, "componentType", 0, aw);
        // Bytes per component, matching the cases of the switch below; a code added here needs a
        // case there too.
        const std::size_t size = ct == 5126 || ct == 5125   ? 4
                                 : ct == 5123 || ct == 5122 ? 2
                                 : ct == 5121 || ct == 5120 ? 1
                                                            : 0;
        if (size == 0) fail(aw + ".componentType", "unsupported component type " + std::to_string(ct));
        // With T an integer type, floats and signed values are refused, so a negative index can
        // never turn into a huge unsigned one.
        if constexpr (std::is_integral_v<T>)
            if (ct == 5126 || ct == 5122 || ct == 5120)
                fail(aw + ".componentType", "indices must be unsigned integers");
        // Integer colours and texture coordinates are scaled to 0..1 even when the file leaves out
        // the flag. The test searches the where text, so that string is more than an error label:
        // changing how addPrimitive builds it would change the values read.
        const bool normalized = acc.value("normalized", false) ||
                                (ct != 5126 && where.find("COLOR_0") != std::string::npos) ||
                                (ct != 5126 && where.find("TEXCOORD_0") != std::string::npos);

        const View view = bufferView(acc, aw);
        const std::size_t elem = size * static_cast<std::size_t>(n);
        const std::size_t stride = view.stride != 0 ? view.stride : elem;
        const std::size_t offset = unsignedOr(acc, "byteOffset", 0, aw);
        // The last element needs only its own bytes, not a full stride: 3 elements of 12 bytes at
        // stride 16 and offset 4 end at 4 + 32 + 12 = 48. As stride is at least 1 here, passing
        // also limits count by the view's length before out is resized.
        if (count > 0 && sum(sum(offset, product(stride, count - 1, aw), aw), elem, aw) > view.length)
            fail(aw, "reads past the end of its buffer view");
        const std::uint8_t* base = buffers_[view.buffer].data() + view.offset + offset;
        out.resize(count * static_cast<std::size_t>(n));
        for (std::size_t i = 0; i < count; ++i) {
            for (int k = 0; k < n; ++k) {
                const std::uint8_t* p = base + i * stride + static_cast<std::size_t>(k) * size;
                T f = 0;
                switch (ct) {
                    case 5126: {
                        float x;
                        // Copied rather than read through a cast pointer, since offsets and
                        // strides may leave the value unaligned.
                        std::memcpy(&x, p, 4);
                        if (!std::isfinite(x)) fail(aw, "holds a value that is not a finite number");
                        f = static_cast<T>(x);
                        break;
                    }
                    case 5125: {
                        std::uint32_t u;
                        std::memcpy(&u, p, 4);
                        f = static_cast<T>(u);
                        break;
                    }
                    case 5123: {
                        std::uint16_t u;
                        std::memcpy(&u, p, 2);
                        // The conditional has type float even for indices, which loses nothing:
                        // floats hold every 16-bit integer exactly.
                        f = static_cast<T>(normalized ? u / 65535.0f : u);
                        break;
                    }
                    case 5122: {
                        std::int16_t s;
                        std::memcpy(&s, p, 2);
                        // The lowest value, -32768, would give slightly less than -1, hence the
                        // max; the signed byte case does the same for -128.
                        f = static_cast<T>(normalized ? std::max(s / 32767.0f, -1.0f) : s);
                        break;
                    }
                    case 5121: f = static_cast<T>(normalized ? *p / 255.0f : *p); break;
                    case 5120: {
                        const auto s = static_cast<std::int8_t>(*p);
                        f = static_cast<T>(normalized ? std::max(s / 127.0f, -1.0f) : s);
                        break;
                    }
                }
                out[i * static_cast<std::size_t>(n) + static_cast<std::size_t>(k)] = f;
            }
        }
        // Lets the caller that passed 0 learn how many components each element has.
        return n;
    }

    // Looks up the accessor's view and proves it lies within its buffer. read then only has to
    // check its elements against the view's length. An accessor without a bufferView is refused,
    // and a view without a byteLength has length 0, so any element read from it fails.
    View bufferView(const json& acc, const std::string& aw) {
        const json& views = arrayOr(root_, "bufferViews");
        const std::size_t v = index(member(acc, "bufferView", aw), views.size(), aw + ".bufferView");
        const std::string vw = "bufferViews[" + std::to_string(v) + "]";
        View view;
        view.buffer = index(member(views[v], "buffer", vw), buffers_.size(), vw + ".buffer");
        view.offset = unsignedOr(views[v], "byteOffset", 0, vw);
        view.length = unsignedOr(views[v], "byteLength", 0, vw);
        view.stride = unsignedOr(views[v], "byteStride", 0, vw);
        if (sum(view.offset, view.length, vw) > buffers_[view.buffer].size())
            fail(vw, "lies past the end of its buffer");
        return view;
    }

    const json& root_;
    std::vector<std::vector<std::uint8_t>> buffers_;
    std::vector<bool> placed_;  // per node: already placed in the scene
    std::vector<bool> onPath_;  // per node: an ancestor of the node being placed
};

}  // namespace

// Reads the whole file in binary and hands it on with the path as the name used in errors. An
// empty file passes the open check and is then reported as invalid JSON.
bool GltfLoader::loadFile(const std::filesystem::path& file, MeshData& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot open the file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return loadText(text.str(), file.string(), out, error);
}

// Reports every Failure and JSON error as false plus a message. The model is built in a local mesh
// and moved into out at the very end, so on failure out is untouched; error is written only on
// failure.
bool GltfLoader::loadText(std::string_view text, const std::string& name, MeshData& out, std::string& error) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::exception& e) {
        // Also a number too large for a double (out_of_range, not parse_error).
        error = name + ": not valid JSON: " + e.what();
        return false;
    }
    MeshData mesh;
    try {
        Document(root).load(mesh);
    } catch (const Failure& f) {
        error = name + ": " + f.where + ": " + f.what;
        return false;
    } catch (const json::exception& e) {
        error = name + ": malformed document: " + e.what();
        return false;
    }
    // A document can be well formed and still place no mesh; that counts as a failure, so success
    // always means at least one triangle.
    if (mesh.indices.empty()) {
        error = name + ": no triangles in the default scene";
        return false;
    }
    out = std::move(mesh);
    return true;
}

}  // namespace lh::gfx
