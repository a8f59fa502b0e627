/*
 * Builds, combines and blends rotations held as quaternions, and converts them to and from Euler
 * degrees. In a product a * b the right factor turns a vector first, and Euler and Angles both
 * rest on that order. A zero axis, forward vector or quaternion yields the identity instead of a
 * division by zero.
 */
#include "engine/core/Math.h"

#include <algorithm>

namespace engine {

Quaternion Quaternion::AboutAxis(float degrees, Vector3 axis)
{
    Vector3 unit = axis.Normalized();
    if (unit.SquaredLength() == 0.0f)
        return Identity();
    // A quaternion stores half the angle: 90 degrees about +y gives (0, 0.707, 0, 0.707).
    float half = degrees * Scalar::RadiansPerDegree * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees)
{
    // z first, then x, then y: q = qy * qx * qz.
    Quaternion qx = AboutAxis(xDegrees, Vector3::Right());
    Quaternion qy = AboutAxis(yDegrees, Vector3::Up());
    Quaternion qz = AboutAxis(zDegrees, Vector3::Forward());
    return qy * qx * qz;
}

Quaternion Quaternion::Facing(Vector3 forward, Vector3 up)
{
    Vector3 f = forward.Normalized();
    if (f.SquaredLength() == 0.0f)
        return Identity();
    Vector3 r = Vector3::Cross(up, f).Normalized();
    if (r.SquaredLength() == 0.0f)
    {
        // Looking straight along up: any right vector will do.
        r = Vector3::Cross(Vector3::Forward(), f).Normalized();
        // Still zero when forward lies along z as well, as happens when the caller's up is on the
        // z axis; +x is then perpendicular to it.
        if (r.SquaredLength() == 0.0f)
            r = Vector3::Right();
    }
    Vector3 u = Vector3::Cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // The four branches divide by the largest component or one big enough, which keeps s away from
    // zero. Facing -z with +y up has diagonal (-1, 1, -1) and trace -1, so the y branch runs with
    // s = 4 and y = 1.
    if (trace > 0.0f)
    {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    }
    else if (m00 > m11 && m00 > m22)
    {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    }
    else if (m11 > m22)
    {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    }
    else
    {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t)
{
    return SlerpBeyond(a, b, Scalar::ClampUnit(t));
}

Quaternion Quaternion::SlerpBeyond(Quaternion a, Quaternion b, float t)
{
    float cosTheta = Dot(a, b);
    // q and -q are the same rotation; a negative dot means the blend would take the longer arc, so
    // one end is flipped.
    if (cosTheta < 0.0f)
    {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosTheta = -cosTheta;
    }
    float wa;
    float wb;
    if (cosTheta > 0.9995f)
    {
        // Nearly the same rotation: a normalised straight blend is exact enough.
        wa = 1.0f - t;
        wb = t;
    }
    else
    {
        float theta = std::acos(std::min(cosTheta, 1.0f));
        float sinTheta = std::sin(theta);
        // For unit inputs the cutoff above keeps sinTheta at about 0.03 or more. With theta at 60
        // degrees and t = 0.5, both weights are 0.5 / 0.866 = 0.577.
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    Quaternion q{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
    return q.Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b)
{
    // The absolute value makes q and -q count as equal, and the cap keeps rounding from pushing
    // acos out of its domain.
    float d = std::min(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
    // Differences below roughly 0.16 degrees are reported as exactly 0.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Scalar::DegreesPerRadian;
}

Vector3 Quaternion::Angles() const
{
    // Inverse of q = qy * qx * qz, read from the rotation matrix.
    Quaternion q = Normalized();
    float sinX = 2.0f * (q.w * q.x - q.y * q.z);
    // Rounding can carry the sine just past 1, where asin would return NaN.
    sinX = Scalar::Clamp(sinX, -1.0f, 1.0f);
    float ex;
    float ey;
    float ez;
    if (std::fabs(sinX) > 0.99999f)
    {
        // Gimbal lock: put the whole turn about the vertical into y.
        ex = std::copysign(90.0f, sinX);
        // With x at 90 or -90 degrees, y and z turn about the same line, so only their combination
        // can be recovered and z is set to 0.
        ey = std::atan2(2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * -Scalar::DegreesPerRadian;
        ez = 0.0f;
    }
    else
    {
        ex = std::asin(sinX) * Scalar::DegreesPerRadian;
        ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * Scalar::DegreesPerRadian;
        ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Scalar::DegreesPerRadian;
    }
    // Negative results wrap upward: an x of -90 is returned as 270.
    return {Scalar::WrapDegrees(ex), Scalar::WrapDegrees(ey), Scalar::WrapDegrees(ez)};
}

Quaternion Quaternion::Normalized() const
{
    float length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length < 1e-12f)
        return Identity();
    return {x / length, y / length, z / length, w / length};
}

Quaternion operator*(Quaternion a, Quaternion b)
{
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// Holds for a unit q only. A 90 degree turn about +y takes (0, 0, 1) to (1, 0, 0): t is (1.414, 0,
// 0), and the three terms add up to that.
Vector3 operator*(Quaternion q, Vector3 v)
{
    // v' = v + 2w(u x v) + 2u x (u x v), with u the vector part.
    Vector3 u{q.x, q.y, q.z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * q.w + Vector3::Cross(u, t);
}

} // namespace engine
