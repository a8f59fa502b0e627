/*
 * Builds the matrices that take a point from an object's local space to clip space, and the
 * matching one for normals. Products apply right to left, so a full chain reads Perspective * View
 * * pose. View is itself made from FromPose and Scale, and the factories that start from a default
 * Matrix4 rely on it being the identity, writing only the elements that differ.
 */
#include "engine/window/Matrix.h"

#include <cmath>

namespace engine {

// The rotation must be a unit quaternion: these formulas leave out the division by its squared
// length, so any other length would distort the axes.
Matrix4 Matrix4::FromPose(Vector3 position, Quaternion rotation, Vector3 scale)
{
    const float x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    const float xx = x * x, yy = y * y, zz = z * z;
    const float xy = x * y, xz = x * z, yz = y * z;
    const float wx = w * x, wy = w * y, wz = w * z;
    Matrix4 r;
    // Columns are the rotated axes, each stretched by its scale.
    r.m[0] = (1 - 2 * (yy + zz)) * scale.x;
    r.m[1] = (2 * (xy + wz)) * scale.x;
    r.m[2] = (2 * (xz - wy)) * scale.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * scale.y;
    r.m[5] = (1 - 2 * (xx + zz)) * scale.y;
    r.m[6] = (2 * (yz + wx)) * scale.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * scale.z;
    r.m[9] = (2 * (yz - wx)) * scale.z;
    r.m[10] = (1 - 2 * (xx + yy)) * scale.z;
    r.m[11] = 0;
    r.m[12] = position.x;
    r.m[13] = position.y;
    r.m[14] = position.z;
    r.m[15] = 1;
    return r;
}

Matrix4 Matrix4::Scale(Vector3 scale)
{
    Matrix4 r;
    r.m[0] = scale.x;
    r.m[5] = scale.y;
    r.m[10] = scale.z;
    return r;
}

Matrix4 Matrix4::Perspective(float viewAngleDegrees, float aspect, float nearPlane, float farPlane)
{
    // The cotangent of half the angle: 90 degrees gives 1, and a narrower view gives more, which
    // enlarges the picture.
    const float f = 1.0f / std::tan(viewAngleDegrees * Scalar::RadiansPerDegree * 0.5f);
    Matrix4 r;
    r.m[0] = f / aspect;
    r.m[5] = f;
    // With element 14 this maps eye z = -nearPlane to -1 and z = -farPlane to +1 after the
    // division by w.
    r.m[10] = (farPlane + nearPlane) / (nearPlane - farPlane);
    r.m[11] = -1;
    r.m[14] = 2 * farPlane * nearPlane / (nearPlane - farPlane);
    // Clears the identity's 1, so that w is exactly -z, the distance in front of the eye.
    r.m[15] = 0;
    return r;
}

Matrix4 Matrix4::View(const CameraPose& pose)
{
    // Inverse of the camera's pose: rotate back, after moving the camera to the origin.
    Matrix4 inverse = FromPose(Vector3(), pose.rotation.Inverse(), Vector3::One());
    // The inverse's translation is the negated position seen in the camera's axes. An unrotated
    // camera at z = -10 puts the world origin at z = 10, and the flip below makes that -10, in
    // front of the eye.
    Vector3 moved = inverse.TransformDirection(-pose.position);
    inverse.m[12] = moved.x;
    inverse.m[13] = moved.y;
    inverse.m[14] = moved.z;
    return Scale({1, 1, -1}) * inverse;
}

Vector3 Matrix4::TransformPoint(Vector3 p) const
{
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

// Leaves the translation out, so moving an object doesn't alter its directions; scale still
// changes their length.
Vector3 Matrix4::TransformDirection(Vector3 d) const
{
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

void Matrix4::TransformPoint4(Vector3 p, float out[4]) const
{
    for (int row = 0; row < 4; ++row)
        out[row] = m[row] * p.x + m[4 + row] * p.y + m[8 + row] * p.z + m[12 + row];
}

Matrix4 operator*(const Matrix4& a, const Matrix4& b)
{
    Matrix4 r;
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
            r.m[column * 4 + row] = a.m[row] * b.m[column * 4] + a.m[4 + row] * b.m[column * 4 + 1] +
                                    a.m[8 + row] * b.m[column * 4 + 2] + a.m[12 + row] * b.m[column * 4 + 3];
    return r;
}

void NormalMatrix(const Matrix4& model, float out[9])
{
    auto a = [&](int row, int column) { return model.At(row, column); };
    // cofactor(r, c) of the upper 3x3; the cofactor matrix is det * inverse-transpose.
    float c[3][3];
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
        {
            // Wrapping the indices cyclically gives each cofactor its sign, with no separate
            // checkerboard of plus and minus. Nothing is divided by the determinant, so a scale of
            // zero on an axis still yields finite numbers.
            int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (col + 1) % 3, c2 = (col + 2) % 3;
            c[r][col] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
        }
    float det = a(0, 0) * c[0][0] + a(0, 1) * c[0][1] + a(0, 2) * c[0][2];
    // A mirrored pose (negative scale) has a negative determinant; the sign keeps normals outward.
    float sign = det < 0.0f ? -1.0f : 1.0f;
    for (int col = 0; col < 3; ++col)
        for (int r = 0; r < 3; ++r)
            out[col * 3 + r] = c[r][col] * sign;
}

} // namespace engine
