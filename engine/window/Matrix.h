#pragma once
// 4x4 matrices for drawing: object poses, the camera's view and its projection.

#include "engine/core/Math.h"
#include "engine/render/CameraPose.h"

namespace engine {

// Column-major, as OpenGL reads it: m[column * 4 + row]. Points are columns (M * p).
struct Matrix4
{
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Matrix4 Identity() { return {}; }
    // Translation * rotation * scale: the local pose of a transform.
    static Matrix4 FromPose(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4 Scale(Vector3 scale);
    // Right-handed OpenGL projection of a vertical view angle in degrees; depth from `nearPlane`
    // to `farPlane` (both > 0).
    static Matrix4 Perspective(float viewAngleDegrees, float aspect, float nearPlane, float farPlane);
    // From world space to the camera's eye space as OpenGL expects it (looking down -z). Our
    // cameras look along their +z, so the eye's z is flipped.
    static Matrix4 View(const CameraPose& pose);

    float& At(int row, int column) { return m[column * 4 + row]; }
    float At(int row, int column) const { return m[column * 4 + row]; }

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const;
    // The point with its projective w, for clip-space tests.
    void TransformPoint4(Vector3 p, float out[4]) const;

    friend Matrix4 operator*(const Matrix4& a, const Matrix4& b);
};

// The 3x3 matrix that carries normals of the object whose pose is `model`: the cofactors of
// its upper 3x3 (the inverse transpose up to a positive factor, which the shader's normalising
// removes). Nine floats, column-major.
void NormalMatrix(const Matrix4& model, float out[9]);

} // namespace engine
