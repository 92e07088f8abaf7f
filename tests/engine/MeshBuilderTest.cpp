// SPDX-License-Identifier: MIT
// The CPU side of the renderer: every built shape is a valid, outward-facing triangle mesh of the
// right size, terrain tiles lay their height grid out as the terrain data reads it, and our glTF
// files load with the right handedness or fail with a message that says where.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/GltfLoader.h"
#include "engine/scene/MeshBuilder.h"

namespace lh::gfx {
namespace {

// Signed volume by the divergence theorem: positive only when a closed mesh's triangles all face
// out; equal to the enclosed volume when it is also watertight.
double signedVolume(const MeshData& m) {
    double v = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec3& a = m.vertices[m.indices[t]].position;
        const Vec3& b = m.vertices[m.indices[t + 1]].position;
        const Vec3& c = m.vertices[m.indices[t + 2]].position;
        v += gfx::dot(a, gfx::cross(b, c)) / 6.0;
    }
    return v;
}

// Checks what the GPU relies on: whole triangles, indices in range, unit normals, and vertex
// normals on the same side as the winding (back-face culling uses the winding, lighting the
// normals; if they disagree a face is lit from behind or culled while facing the camera).
void expectWellFormed(const MeshData& m) {
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    for (const MeshVertex& v : m.vertices) ASSERT_NEAR(gfx::length(v.normal), 1.0f, 1e-4f);
    int disagreeing = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const MeshVertex& a = m.vertices[m.indices[t]];
        const MeshVertex& b = m.vertices[m.indices[t + 1]];
        const MeshVertex& c = m.vertices[m.indices[t + 2]];
        const Vec3 face = gfx::cross(b.position - a.position, c.position - a.position);
        if (gfx::length(face) < 1e-9f) continue;
        if (gfx::dot(face, a.normal + b.normal + c.normal) <= 0) ++disagreeing;
    }
    EXPECT_EQ(disagreeing, 0);
}

TEST(MeshBuilder, ClosedShapesFaceOutAndEncloseTheirVolume) {
    const float polygon16 = 0.5f * 16 * std::sin(2 * kPi / 16);  // area of a 16-gon of radius 1
    const float polygon8 = 0.5f * 8 * std::sin(2 * kPi / 8);
    // Arrow 3 long, 1.6 wide, 0.2 thick: a shaft 0.672 wide up to a 1.35-long head.
    const float arrow = (0.672f * (3 - 1.35f) + 0.5f * 1.6f * 1.35f) * 0.2f;
    struct Row {
        const char* name;
        std::function<void(MeshBuilder&)> build;
        double volume;  // < 0: parts overlap, only the sign can be checked
    };
    const Row rows[] = {
        {"box",
         [](MeshBuilder& b) {
             b.addBox(Vec3{1, 2, 3}, Vec3{2, 3, 4});
         },
         24},
        {"cylinder",
         [](MeshBuilder& b) {
             b.addCylinder(Vec3{0, -1, 0}, 1, 2, 16, true);
         },
         polygon16 * 2},
        {"faceted cylinder",
         [](MeshBuilder& b) {
             b.addCylinder(Vec3{5, 0, 0}, 1, 2, 16, false);
         },
         polygon16 * 2},
        {"cone",
         [](MeshBuilder& b) {
             b.addCone(Vec3{0, 0, 0}, 1, 3, 8);
         },
         polygon8 * 3 / 3},
        {"ramp",
         [](MeshBuilder& b) {
             b.addRamp(Vec3{0, 0, 0}, Vec3{2, 1, 4});
         },
         4},
        {"arrow",
         [](MeshBuilder& b) {
             b.addArrow(Vec3{0, 0.5f, 0}, 3, 1.6f, 0.2f);
         },
         arrow},
        {"sphere",
         [](MeshBuilder& b) {
             b.addSphere(Vec3{0, 0, 0}, 1, 8, 12, true);
         },
         -1},
        {"faceted sphere",
         [](MeshBuilder& b) {
             b.addSphere(Vec3{0, 0, 0}, 1, 6, 8, false);
         },
         -1},
        {"wheel",
         [](MeshBuilder& b) {
             b.addWheel(Vec3{0, 0.5f, 0}, 0.5f, 0.4f);
         },
         -1},
        {"rock",
         [](MeshBuilder& b) {
             b.addRock(Vec3{0, 0, 0}, 1, 7);
         },
         -1},
        {"pine",
         [](MeshBuilder& b) {
             b.addTree(Vec3{0, 0, 0}, 8, 2);
         },
         -1},
        {"broadleaf",
         [](MeshBuilder& b) {
             b.addTree(Vec3{0, 0, 0}, 8, 3);
         },
         -1},
        {"building",
         [](MeshBuilder& b) {
             b.addBuilding(Vec3{0, 0, 0}, Vec3{10, 9, 8}, 3);
         },
         -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MeshBuilder b;
        r.build(b);
        const MeshData m = b.take();
        expectWellFormed(m);
        if (r.volume > 0) EXPECT_NEAR(signedVolume(m), r.volume, r.volume * 1e-4);
        else EXPECT_GT(signedVolume(m), 0);
    }
}

TEST(MeshBuilder, SphereStaysInsideItsRadiusAndTreesDifferBySeed) {
    MeshBuilder b;
    b.addSphere(Vec3{0, 0, 0}, 1, 8, 12);
    const MeshData sphere = b.take();
    EXPECT_LT(signedVolume(sphere), 4.0 / 3.0 * kPi);
    EXPECT_GT(signedVolume(sphere), 0.8 * 4.0 / 3.0 * kPi);
    // The same seed always gives the same tree; another seed of the same kind varies it.
    b.addTree(Vec3{0, 0, 0}, 8, 2);
    const MeshData a = b.take();
    b.addTree(Vec3{0, 0, 0}, 8, 2);
    const MeshData again = b.take();
    b.addTree(Vec3{0, 0, 0}, 8, 4);
    const MeshData other = b.take();
    EXPECT_EQ(a.vertices.size(), again.vertices.size());
    EXPECT_EQ(signedVolume(a), signedVolume(again));
    EXPECT_EQ(a.vertices.size(), other.vertices.size());
    EXPECT_GT(std::fabs(signedVolume(a) - signedVolume(other)), 1e-3);
}

TEST(MeshBuilder, TransformsScaleVolumeAndMirroringKeepsFacesOut) {
    struct Row {
        const char* name;
        Mat4 transform;
        double volume;
    };
    const Row rows[] = {
        {"stretched and turned",
         Mat4::translation(Vec3{3, 0, 1}) * Mat4::rotationY(0.7f) * Mat4::scale(Vec3{2, 1, 0.5f}), 1},
        {"mirrored in x", Mat4::scale(Vec3{-1, 1, 1}), 1},
        {"mirrored and tilted", Mat4::rotationX(0.4f) * Mat4::scale(Vec3{1, -2, 1}), 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MeshBuilder b;
        b.setTransform(r.transform);
        b.addBox(Vec3{0, 0, 0}, Vec3{1, 1, 1});
        b.addCylinder(Vec3{4, 0, 0}, 0.5f, 1, 12);
        const MeshData m = b.take();
        expectWellFormed(m);
        const double cylinder = 0.5 * 12 * std::sin(2 * kPi / 12) * 0.25;
        EXPECT_NEAR(signedVolume(m), r.volume * (1 + cylinder), 1e-3);
    }
}

TEST(MeshBuilder, OpenSurfacesFaceUp) {
    MeshBuilder b;
    b.addPlane(Vec3{0, 1, 0}, 4, 2);
    const Vec3 road[] = {{0, 0, 0}, {0, 0, 5}, {3, 0.5f, 10}, {8, 1, 12}};
    b.addRibbon(road, 4, 6, 6);
    const MeshData m = b.take();
    expectWellFormed(m);
    EXPECT_EQ(m.vertices.size(), 4u + 8u);
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3& a = m.vertices[m.indices[t]].position;
        const Vec3& bb = m.vertices[m.indices[t + 1]].position;
        const Vec3& c = m.vertices[m.indices[t + 2]].position;
        EXPECT_GT(gfx::cross(bb - a, c - a).y, 0) << "triangle " << t / 3;
    }
    // The ribbon is 6 wide and counts one texture repeat per 6 metres along it.
    const MeshVertex& left0 = m.vertices[4];
    const MeshVertex& right0 = m.vertices[5];
    EXPECT_NEAR(gfx::length(left0.position - right0.position), 6, 1e-4);
    EXPECT_NEAR(m.vertices[6].v, 5.0f / 6.0f, 1e-5);
}

TEST(MeshBuilder, TerrainGridLaysOutHeightsAsTheTerrainDataReadsThem) {
    const int cols = 5, rows = 4;
    std::vector<float> heights(cols * rows, 0.0f);
    heights[1 * cols + 3] = 0.5f;  // row 1 (z), column 3 (x)
    std::vector<std::uint8_t> weights(cols * rows * 4, 0);
    for (int i = 0; i < cols * rows; ++i) weights[i * 4 + 2] = 255;
    weights[(1 * cols + 3) * 4 + 2] = 0;
    weights[(1 * cols + 3) * 4 + 1] = 255;
    const MeshData m = MeshBuilder::terrainGrid(heights, cols, rows, 40, 30, 20, &weights);
    expectWellFormed(m);
    ASSERT_EQ(m.vertices.size(), static_cast<std::size_t>(cols * rows));
    EXPECT_EQ(m.triangleCount(), static_cast<std::size_t>(2 * (cols - 1) * (rows - 1)));
    // Corner at the origin, far corner at the size; the raised sample at x = 3·10, z = 1·10.
    EXPECT_EQ(m.vertices.front().position, (Vec3{0, 0, 0}));
    EXPECT_EQ(m.vertices.back().position, (Vec3{40, 0, 30}));
    const MeshVertex& peak = m.vertices[1 * cols + 3];
    EXPECT_EQ(peak.position, (Vec3{30, 10, 10}));
    EXPECT_EQ(peak.g, 255);
    EXPECT_EQ(peak.b, 0);
    EXPECT_EQ(m.vertices[0].b, 255);
    // Every triangle faces up, and the sample left of the peak leans away from it (towards -x).
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3& a = m.vertices[m.indices[t]].position;
        const Vec3& b = m.vertices[m.indices[t + 1]].position;
        const Vec3& c = m.vertices[m.indices[t + 2]].position;
        EXPECT_GT(gfx::cross(b - a, c - a).y, 0);
    }
    EXPECT_LT(m.vertices[1 * cols + 2].normal.x, -0.1f);
    EXPECT_GT(m.vertices[1 * cols + 4].normal.x, 0.1f);
}

TEST(MeshBuilder, TerrainSlopeNormalsAndDefaultWeights) {
    // A plane rising 1 m per metre along x: normal (-1, 1, 0)/√2 everywhere, edges included.
    const int n = 6;
    std::vector<float> heights(n * n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) heights[r * n + c] = static_cast<float>(c) * 2.0f;
    const MeshData m = MeshBuilder::terrainGrid(heights, n, n, 10, 10, 1);
    for (const MeshVertex& v : m.vertices) {
        EXPECT_NEAR(v.normal.x, -std::sqrt(0.5f), 1e-5);
        EXPECT_NEAR(v.normal.y, std::sqrt(0.5f), 1e-5);
        EXPECT_EQ(v.r, 255);  // without painted weights everything is layer 0
        EXPECT_EQ(v.g + v.b + v.a, 0);
    }
}

TEST(MeshBuilder, TerrainRefusesGridsThatDoNotMatchTheirSize) {
    struct Row {
        const char* name;
        int cols, rows;
        std::size_t samples;
    };
    const Row rows[] = {{"one column", 1, 4, 4},
                        {"one row", 4, 1, 4},
                        {"too few samples", 4, 4, 15},
                        {"too many samples", 4, 4, 17},
                        {"negative size", -2, -2, 4}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<float> heights(r.samples, 0.0f);
        EXPECT_TRUE(MeshBuilder::terrainGrid(heights, r.cols, r.rows, 10, 10, 1).vertices.empty());
        EXPECT_TRUE(MeshBuilder::autoTerrainWeights(heights, r.cols, r.rows, 10, 10, 1).empty());
    }
    // Painted weights of the wrong length are ignored rather than read past their end.
    const std::vector<float> heights(9, 0.0f);
    const std::vector<std::uint8_t> shortWeights(8, 7);
    const MeshData m = MeshBuilder::terrainGrid(heights, 3, 3, 10, 10, 1, &shortWeights);
    ASSERT_EQ(m.vertices.size(), 9u);
    EXPECT_EQ(m.vertices[8].r, 255);
}

TEST(MeshBuilder, AutoWeightsPutSlopesOnTheSecondLayer) {
    // Flat on the left half, a steep bank on the right half.
    const int n = 17;
    std::vector<float> heights(n * n);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) heights[r * n + c] = c < n / 2 ? 0.0f : static_cast<float>(c - n / 2) * 3.0f;
    const std::vector<std::uint8_t> w = MeshBuilder::autoTerrainWeights(heights, n, n, 32, 32, 1);
    ASSERT_EQ(w.size(), static_cast<std::size_t>(n * n * 4));
    for (int i = 0; i < n * n; ++i) EXPECT_EQ(w[i * 4] + w[i * 4 + 1] + w[i * 4 + 2] + w[i * 4 + 3], 255);
    const std::size_t flat = (8 * n + 2) * 4, steep = (8 * n + 12) * 4;
    EXPECT_EQ(w[flat + 1], 0);
    EXPECT_GT(w[steep + 1], 200);
}

// ---- glTF -------------------------------------------------------------------------------------

std::string base64(const std::vector<std::uint8_t>& bytes) {
    static const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) v |= bytes[i + 2];
        out += abc[(v >> 18) & 63];
        out += abc[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? abc[(v >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? abc[v & 63] : '=';
    }
    return out;
}

template <class T> void append(std::vector<std::uint8_t>& out, const std::vector<T>& values) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(values.data());
    out.insert(out.end(), p, p + values.size() * sizeof(T));
}

// One triangle in the xy plane facing +z (counter-clockwise seen from +z, as glTF winds it),
// 16-bit indices, uvs, a red material, under a node moved 10 along x.
std::string triangleGltf(const std::string& indexCount = "3", const std::string& extraNode = "",
                         const std::vector<float>& positions = {0, 0, 0, 1, 0, 0, 0, 1, 0}) {
    std::vector<std::uint8_t> bin;
    append(bin, positions);                               // 36 bytes of positions
    append(bin, std::vector<float>{0, 0, 1, 0, 0, 1});    // 24 bytes of uvs
    append(bin, std::vector<std::uint16_t>{0, 1, 2, 0});  // 8 bytes (padded) of indices
    return R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],
      "nodes":[{"mesh":0,"translation":[10,0,0]})" +
           extraNode + R"(],
      "materials":[{"pbrMetallicRoughness":{"baseColorFactor":[1,0,0,1]}}],
      "meshes":[{"primitives":[{"attributes":{"POSITION":0,"TEXCOORD_0":1},"indices":2,"material":0}]}],
      "buffers":[{"byteLength":68,"uri":"data:application/octet-stream;base64,)" +
           base64(bin) + R"("}],
      "bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":36},{"buffer":0,"byteOffset":36,"byteLength":24},
                     {"buffer":0,"byteOffset":60,"byteLength":8}],
      "accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3"},
                   {"bufferView":1,"componentType":5126,"count":3,"type":"VEC2"},
                   {"bufferView":2,"componentType":5123,"count":)" +
           indexCount + R"(,"type":"SCALAR"}]})";
}

TEST(GltfLoader, LoadsATriangleMirroredIntoOurAxes) {
    MeshData m;
    std::string error;
    ASSERT_TRUE(GltfLoader::loadText(triangleGltf(), "tri.gltf", m, error)) << error;
    ASSERT_EQ(m.vertices.size(), 3u);
    expectWellFormed(m);
    // x is mirrored after the node moves it: the corner at x = 1 lands at -(10 + 1).
    EXPECT_EQ(m.vertices[0].position, (Vec3{-10, 0, 0}));
    EXPECT_EQ(m.vertices[1].position, (Vec3{-11, 0, 0}));
    // The face still points towards +z, the side it faced in the file, and so does its normal.
    const Vec3 face = gfx::cross(m.vertices[m.indices[1]].position - m.vertices[m.indices[0]].position,
                                 m.vertices[m.indices[2]].position - m.vertices[m.indices[0]].position);
    EXPECT_GT(face.z, 0);
    EXPECT_NEAR(m.vertices[0].normal.z, 1, 1e-5);
    EXPECT_EQ(m.vertices[0].r, 255);
    EXPECT_EQ(m.vertices[0].g, 0);
    EXPECT_NEAR(m.vertices[2].v, 0, 1e-6);  // glTF v = 1 is the bottom of the picture
}

TEST(GltfLoader, BadFilesNameWhereTheyGoWrong) {
    struct Row {
        const char* name;
        std::string text;
        const char* expected;
    };
    std::string external = triangleGltf();
    external.replace(external.find("data:application"), 5, "file:");
    std::string badBase64 = triangleGltf();
    badBase64.insert(badBase64.find(";base64,") + 8, "@@");
    std::string points = triangleGltf();
    points.replace(points.find("\"indices\":2"), 11, "\"indices\":2,\"mode\":0");
    const Row rows[] = {
        {"not JSON", "{\"asset\":", "tri.gltf: not valid JSON"},
        {"no asset", "{}", "tri.gltf: asset: missing \"asset\""},
        {"glTF 1", R"({"asset":{"version":"1.0"}})", "asset.version: only glTF 2.x"},
        {"external buffer", external, "buffers[0].uri: only an embedded base64 data URI"},
        {"broken base64", badBase64, "buffers[0].uri: invalid base64"},
        {"index count reads past its view", triangleGltf("5"), "accessors[2]: reads past the end"},
        {"not triangles", points, "meshes[0].primitives[0].mode: mode 0 is not supported"},
        {"child out of range", triangleGltf("3", R"(,{"children":[7]})"), nullptr},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MeshData m;
        m.vertices.resize(1);
        std::string error;
        const bool ok = GltfLoader::loadText(r.text, "tri.gltf", m, error);
        if (r.expected == nullptr) {
            // Node 1 is not in the scene, so its bad child is never reached.
            EXPECT_TRUE(ok) << error;
            continue;
        }
        EXPECT_FALSE(ok);
        EXPECT_NE(error.find(r.expected), std::string::npos) << error;
        EXPECT_EQ(error.rfind("tri.gltf: ", 0), 0u) << error;
        EXPECT_EQ(m.vertices.size(), 1u);  // untouched on failure
    }
}

// Damaged or hostile files: each is refused with its line, never a crash, a sanitizer report or
// a walk that never ends.
TEST(GltfLoader, HostileNumbersOffsetsAndGraphsAreRefused) {
    struct Row {
        const char* name;
        std::string text;
        const char* expected;
    };
    auto replaced = [](std::string text, const std::string& from, const std::string& to) {
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::string tri = triangleGltf();
    // Twenty levels of nodes that each name the next one twice: 2^20 paths to one node.
    std::string shared = R"({"asset":{"version":"2.0"},"nodes":[)";
    for (int i = 0; i < 20; ++i)
        shared += R"({"children":[)" + std::to_string(i + 1) + "," + std::to_string(i + 1) + "]},";
    shared += R"({"mesh":0}],"meshes":[{"primitives":[]}]})";
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Row rows[] = {
        {"number past a double", R"({"asset":{"version":"2.0"},"x":1e400})", "tri.gltf: not valid JSON"},
        {"view offset near 2^64", replaced(tri, "\"byteOffset\":36", "\"byteOffset\":18446744073709551600"),
         "bufferViews[1]: offset or length is too large"},
        {"accessor offset near 2^64",
         replaced(tri, "\"bufferView\":1,", "\"bufferView\":1,\"byteOffset\":18446744073709551600,"),
         "accessors[1]: offset or length is too large"},
        {"count times stride wraps",
         replaced(tri, "\"count\":3,\"type\":\"VEC3\"", "\"count\":2305843009213693953,\"type\":\"VEC3\""),
         "accessors[0]: count or stride is too large"},
        {"colour past a float", replaced(tri, "[1,0,0,1]", "[1e300,0,0,1]"), "material: number 1e+300 is out of range"},
        {"translation past a float", replaced(tri, "[10,0,0]", "[10,-1e39,0]"), "translation: number -1e+39 is out of range"},
        {"NaN position", triangleGltf("3", "", {0, 0, 0, nan, 0, 0, 0, 1, 0}),
         "accessors[0]: holds a value that is not a finite number"},
        {"shared children", shared, "is placed more than once"},
        {"arrays that are not arrays", R"({"asset":{"version":"2.0"},"meshes":{"a":1}})", "meshes: expected an array"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        MeshData m;
        std::string error;
        EXPECT_FALSE(GltfLoader::loadText(r.text, "tri.gltf", m, error));
        EXPECT_EQ(error.rfind("tri.gltf: ", 0), 0u) << error;
        EXPECT_NE(error.find(r.expected), std::string::npos) << error;
    }
}

TEST(GltfLoader, IndicesPastTheVerticesAndCyclesAreRefused) {
    std::string past = triangleGltf();
    // Make the fourth (padding) index part of a second triangle: 0, 1, 2 | 0, and point POSITION's
    // count down to 2 so index 2 is past the end.
    past.replace(past.find("\"count\":3,\"type\":\"VEC3\""), 9, "\"count\":2");
    past.replace(past.find("\"count\":3,\"type\":\"VEC2\""), 9, "\"count\":2");
    MeshData m;
    std::string error;
    EXPECT_FALSE(GltfLoader::loadText(past, "tri.gltf", m, error));
    EXPECT_NE(error.find("indices: index 2 past the 2 vertices"), std::string::npos) << error;

    std::string cycle = triangleGltf("3", R"(,{"children":[1]})");
    cycle.replace(cycle.find("\"scenes\":[{\"nodes\":[0]}]"), 24, "\"scenes\":[{\"nodes\":[1]}]");
    EXPECT_FALSE(GltfLoader::loadText(cycle, "loop.gltf", m, error));
    EXPECT_NE(error.find("deeper than 64"), std::string::npos) << error;

    EXPECT_FALSE(GltfLoader::loadFile("/nonexistent/model.gltf", m, error));
    EXPECT_EQ(error, "/nonexistent/model.gltf: cannot open the file");
}

}  // namespace
}  // namespace lh::gfx
