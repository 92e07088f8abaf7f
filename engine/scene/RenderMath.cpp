// SPDX-License-Identifier: MIT
// Matrix construction and inversion for the renderer.
#include "engine/scene/RenderMath.h"

namespace lh::gfx {

// Builds, multiplies and inverts the column-major 4x4 matrices that place objects, aim the camera
// and project to clip space. Each builder starts from the identity that a default Mat4 holds and
// writes just the elements that differ, so an element left unmentioned keeps its 0 or 1.
// Transforms are chained with the product, where the right-hand factor acts on a point first.
// Inputs that would cause a division by nearly zero in the quaternion and inversion code fall back
// to a finite result. The functions keep no shared state and can be called in any order.
Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int c = 0; c < 4; ++c) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[c * 4 + k];
            r.m[c * 4 + row] = sum;
        }
    }
    return r;
}

Mat4 Mat4::translation(const Vec3& t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::scale(const Vec3& s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

// Divides by the length first, because the formulas below hold for unit quaternions only; a
// near-zero quaternion has no direction and gives the identity. For example (0, 0, 2, 2) becomes z
// = w = 0.707, so at(0,0) = 0, at(0,1) = -1 and at(1,0) = 1: a quarter turn taking +x to +y.
Mat4 Mat4::rotation(const Quat& qIn) {
    float n = std::sqrt(qIn.x * qIn.x + qIn.y * qIn.y + qIn.z * qIn.z + qIn.w * qIn.w);
    if (n < 1e-20f) return Mat4{};
    const float x = qIn.x / n, y = qIn.y / n, z = qIn.z / n, w = qIn.w / n;
    Mat4 r;
    r.at(0, 0) = 1 - 2 * (y * y + z * z);
    r.at(0, 1) = 2 * (x * y - z * w);
    r.at(0, 2) = 2 * (x * z + y * w);
    r.at(1, 0) = 2 * (x * y + z * w);
    r.at(1, 1) = 1 - 2 * (x * x + z * z);
    r.at(1, 2) = 2 * (y * z - x * w);
    r.at(2, 0) = 2 * (x * z - y * w);
    r.at(2, 1) = 2 * (y * z + x * w);
    r.at(2, 2) = 1 - 2 * (x * x + y * y);
    return r;
}

// The negative sine sits below the diagonal here, unlike in the X and Z versions. This keeps the
// turn right-handed: a quarter turn takes +z to +x and +x to -z.
Mat4 Mat4::rotationY(float a) {
    Mat4 r;
    r.at(0, 0) = std::cos(a);
    r.at(0, 2) = std::sin(a);
    r.at(2, 0) = -std::sin(a);
    r.at(2, 2) = std::cos(a);
    return r;
}

Mat4 Mat4::rotationX(float a) {
    Mat4 r;
    r.at(1, 1) = std::cos(a);
    r.at(1, 2) = -std::sin(a);
    r.at(2, 1) = std::sin(a);
    r.at(2, 2) = std::cos(a);
    return r;
}

Mat4 Mat4::rotationZ(float a) {
    Mat4 r;
    r.at(0, 0) = std::cos(a);
    r.at(0, 1) = -std::sin(a);
    r.at(1, 0) = std::sin(a);
    r.at(1, 1) = std::cos(a);
    return r;
}

// The order matters: with scale 2, a quarter turn about y and translation (5, 0, 0), the point (1,
// 0, 0) goes to (2, 0, 0), then (0, 0, -2), then (5, 0, -2).
Mat4 Mat4::trs(const Vec3& t, const Quat& q, const Vec3& s) { return translation(t) * rotation(q) * scale(s); }

Mat4 Mat4::lookAt(const Vec3& eye, const Vec3& target, const Vec3& up) {
    const Vec3 f = gfx::normalize(Vec3{target.x - eye.x, target.y - eye.y, target.z - eye.z});
    Vec3 s = gfx::normalize(gfx::cross(f, up));
    // Parallel f and up have a zero cross product, which normalize leaves at zero. The length is
    // therefore about 0 or about 1, and 0.5 separates the two.
    if (gfx::length(s) < 0.5f) s = Vec3{1, 0, 0};  // looking straight along up
    // The up axis is recomputed from s and f, so the caller's up need not be perpendicular to the
    // view direction.
    return view(s, gfx::cross(s, f), f, eye);
}

// Writing the axes as rows transposes the camera's rotation, which inverts it only while the axes
// are unit length and mutually perpendicular.
Mat4 Mat4::view(const Vec3& right, const Vec3& up, const Vec3& forward, const Vec3& eye) {
    Mat4 r;
    r.at(0, 0) = right.x;
    r.at(0, 1) = right.y;
    r.at(0, 2) = right.z;
    r.at(1, 0) = up.x;
    r.at(1, 1) = up.y;
    r.at(1, 2) = up.z;
    r.at(2, 0) = -forward.x;
    r.at(2, 1) = -forward.y;
    r.at(2, 2) = -forward.z;
    // The last column moves the eye to the origin. The forward term is positive because its row is
    // already negated: an eye at (0, 0, 5) looking along -z gets -5, putting the world origin 5 in
    // front.
    r.at(0, 3) = -gfx::dot(right, eye);
    r.at(1, 3) = -gfx::dot(up, eye);
    r.at(2, 3) = gfx::dot(forward, eye);
    return r;
}

// Needs a non-zero aspect and distinct, positive near and far distances. With near 1 and far 3 the
// depth terms are -2 and -3: z = -1 gives -1 with w = 1, and z = -3 gives 3 with w = 3, so depth
// runs from -1 to 1 after the divide.
Mat4 Mat4::perspective(float fovY, float aspect, float zNear, float zFar) {
    const float f = 1.0f / std::tan(fovY * 0.5f);
    Mat4 r;
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    r.at(2, 2) = (zFar + zNear) / (zNear - zFar);
    r.at(2, 3) = 2 * zFar * zNear / (zNear - zFar);
    r.at(3, 2) = -1;
    // Clears the identity's 1, so that w is exactly -z, the distance in front of the eye.
    r.at(3, 3) = 0;
    return r;
}

// Opposite bounds must differ, since each pair is a divisor. The bottom row stays 0 0 0 1, so size
// does not change with distance.
Mat4 Mat4::orthographic(float l, float rt, float b, float t, float n, float f) {
    Mat4 r;
    r.at(0, 0) = 2 / (rt - l);
    r.at(1, 1) = 2 / (t - b);
    r.at(2, 2) = -2 / (f - n);
    r.at(0, 3) = -(rt + l) / (rt - l);
    r.at(1, 3) = -(t + b) / (t - b);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

// Adds the translation, so it suits positions and not directions.
Vec3 Mat4::transformPoint(const Vec3& p) const {
    return Vec3{m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Mat4 Mat4::inverse() const {
    // Cofactor expansion (the classic unrolled form).
    const float* a = m;
    // Holds the cofactors already transposed, so dividing by the determinant is all that remains.
    float inv[16];
    inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
             a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
    inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
             a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
    inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
             a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
    inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
              a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
    inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
             a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
    inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
             a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
    inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
             a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
    inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
              a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
    inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
             a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
    inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
             a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
    inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
              a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
    inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
              a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
    inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
             a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
    inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
             a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
    inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
              a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
    inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] + a[8] * a[1] * a[6] -
              a[8] * a[2] * a[5];
    // Reuses the first row of cofactors instead of expanding the determinant again.
    const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
    // The limit is absolute and the determinant shrinks with the cube of a uniform scale, so a
    // scale of 1e-11 already counts as singular.
    if (std::fabs(det) < 1e-30f) return Mat4{};
    Mat4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
    return r;
}

// Ignores translation. Mirroring one axis makes the sign negative; mirroring two restores it.
float Mat4::determinant3() const {
    return at(0, 0) * (at(1, 1) * at(2, 2) - at(1, 2) * at(2, 1)) -
           at(0, 1) * (at(1, 0) * at(2, 2) - at(1, 2) * at(2, 0)) +
           at(0, 2) * (at(1, 0) * at(2, 1) - at(1, 1) * at(2, 0));
}

// Scale (2, 1, 1) gives the diagonal 0.5, 1, 1, so the normal (1, 1, 0) becomes (0.5, 1, 0).
// Results are generally not unit length and need normalizing afterwards.
void Mat4::normalMatrix(float out[9]) const {
    // Inverse transpose of the upper 3x3 = cofactor matrix / determinant.
    const float a = at(0, 0), b = at(0, 1), c = at(0, 2);
    const float d = at(1, 0), e = at(1, 1), f = at(1, 2);
    const float g = at(2, 0), h = at(2, 1), i = at(2, 2);
    const float c00 = e * i - f * h, c01 = -(d * i - f * g), c02 = d * h - e * g;
    const float c10 = -(b * i - c * h), c11 = a * i - c * g, c12 = -(a * h - b * g);
    const float c20 = b * f - c * e, c21 = -(a * f - c * d), c22 = a * e - b * d;
    float det = a * c00 + b * c01 + c * c02;
    // Keeps the raw cofactors when the matrix is singular: a scale of (1, 0, 1) still maps a +y
    // normal to +y.
    if (std::fabs(det) < 1e-30f) det = 1;
    // out is column-major: out[col * 3 + row] = cofactor(row, col) / det.
    out[0] = c00 / det;
    out[1] = c10 / det;
    out[2] = c20 / det;
    out[3] = c01 / det;
    out[4] = c11 / det;
    out[5] = c21 / det;
    out[6] = c02 / det;
    out[7] = c12 / det;
    out[8] = c22 / det;
}

}  // namespace lh::gfx
