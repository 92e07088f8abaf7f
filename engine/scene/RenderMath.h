// SPDX-License-Identifier: MIT
// The renderer's matrix type (column-major, as GL wants it) and the few vector helpers the render
// code needs on top of the core's Vec3/Quat. Helpers are always called qualified (gfx::dot) so
// they never compete with the core's own free functions through argument-dependent lookup.
#pragma once

#include <cmath>    // sqrt, tan
#include <cstdint>  // uint8_t colours

#include "engine/core/Math.h"  // Vec3, Quat, kPi

namespace lh::gfx {

// A linear colour with alpha, components nominally 0..1.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

inline float dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vec3 cross(const Vec3& a, const Vec3& b) {
    return Vec3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float length(const Vec3& v) { return std::sqrt(gfx::dot(v, v)); }
// Unit vector along v; the zero vector stays zero rather than becoming NaN.
inline Vec3 normalize(const Vec3& v) {
    const float len = gfx::length(v);
    return len > 1e-20f ? Vec3{v.x / len, v.y / len, v.z / len} : Vec3{0, 0, 0};
}
inline Vec3 lerp(const Vec3& a, const Vec3& b, float t) {
    return Vec3{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// 4x4 matrix, column-major: element (row r, column c) is m[c * 4 + r]. Points are columns, so
// a * b applies b first.
struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    static Mat4 identity() { return Mat4{}; }
    static Mat4 translation(const Vec3& t);
    static Mat4 scale(const Vec3& s);
    static Mat4 rotation(const Quat& q);  // q need not be normalised
    static Mat4 rotationY(float radians);
    static Mat4 rotationX(float radians);
    static Mat4 rotationZ(float radians);
    // translation * rotation * scale: the world matrix of a transform.
    static Mat4 trs(const Vec3& t, const Quat& r, const Vec3& s);
    // Right-handed view matrix looking from eye towards target (GL convention: -z forward).
    static Mat4 lookAt(const Vec3& eye, const Vec3& target, const Vec3& up);
    // The view matrix of an eye with these right, up and forward axes (forward maps to -z).
    static Mat4 view(const Vec3& right, const Vec3& up, const Vec3& forward, const Vec3& eye);
    // GL clip space (z in -1..1); fovY in radians.
    static Mat4 perspective(float fovY, float aspect, float zNear, float zFar);
    static Mat4 orthographic(float left, float right, float bottom, float top, float zNear, float zFar);

    Vec3 transformPoint(const Vec3& p) const;  // w = 1, no perspective divide
    Vec3 translationPart() const { return Vec3{m[12], m[13], m[14]}; }
    // General inverse; a singular matrix gives the identity.
    Mat4 inverse() const;
    // Upper 3x3 of the inverse transpose, written as 9 floats column-major: turns normals
    // correctly under non-uniform scale.
    void normalMatrix(float out[9]) const;
    // Determinant of the upper 3x3: negative when the matrix mirrors.
    float determinant3() const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);

// Colour from 0..255 components, for readable palettes.
inline Rgba rgb255(int r, int g, int b, int a = 255) {
    return Rgba{static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
}

}  // namespace lh::gfx
