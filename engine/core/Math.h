#pragma once
// Vectors, quaternions, colours and the scalar helpers the game's numbers rely on.

#include <cmath>
#include <cstdint>

namespace engine {

namespace Scalar {

inline constexpr float Pi = 3.14159265358979f;
inline constexpr float DegreesPerRadian = 57.29578f;   // single-precision degrees per radian
inline constexpr float RadiansPerDegree = Pi / 180.0f;
inline constexpr float TinyFloat = 1.17549435e-38f;

inline float Clamp(float value, float low, float high) { return value < low ? low : (value > high ? high : value); }
inline int Clamp(int value, int low, int high) { return value < low ? low : (value > high ? high : value); }
inline float ClampUnit(float value) { return Clamp(value, 0.0f, 1.0f); }
// ClampUnit for stored fractions (alpha, fill): a value that is not a number counts as 0.
inline float ClampFraction(float value) { return std::isnan(value) ? 0.0f : ClampUnit(value); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * ClampUnit(t); }
inline float LerpBeyond(float a, float b, float t) { return a + (b - a) * t; }
inline bool NearlyEqual(float a, float b)
{
    return std::fabs(b - a) < std::fmax(1e-6f * std::fmax(std::fabs(a), std::fabs(b)), TinyFloat * 8.0f);
}

// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4), whatever the current rounding mode says
// elsewhere: the default mode is round-to-nearest-even and nothing in the program changes it.
inline double RoundHalfToEven(double value) { return std::nearbyint(value); }
inline int RoundToWhole(float value) { return static_cast<int>(std::nearbyint(static_cast<double>(value))); }
inline int CeilToWhole(float value) { return static_cast<int>(std::ceil(value)); }
inline int FloorToWhole(float value) { return static_cast<int>(std::floor(value)); }

// Wraps an angle in degrees into [0, 360).
inline float WrapDegrees(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f)
        wrapped += 360.0f;
    if (wrapped >= 360.0f)
        wrapped -= 360.0f;
    return wrapped;
}

} // namespace Scalar

struct Vector2
{
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    float SquaredLength() const { return x * x + y * y; }
    float Length() const { return std::sqrt(SquaredLength()); }
    // Unit vector, or zero when the length is 0.00001 or less.
    Vector2 Normalized() const
    {
        float length = Length();
        return length > 1e-5f ? Vector2(x / length, y / length) : Vector2();
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    Vector2& operator+=(Vector2 b) { x += b.x; y += b.y; return *this; }
    Vector2& operator-=(Vector2 b) { x -= b.x; y -= b.y; return *this; }
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;
};

struct Vector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3 Zero() { return {0, 0, 0}; }
    static constexpr Vector3 One() { return {1, 1, 1}; }
    static constexpr Vector3 Up() { return {0, 1, 0}; }
    static constexpr Vector3 Forward() { return {0, 0, 1}; }
    static constexpr Vector3 Right() { return {1, 0, 0}; }

    float SquaredLength() const { return x * x + y * y + z * z; }
    float Length() const { return std::sqrt(SquaredLength()); }
    // Unit vector, or zero when the length is 0.00001 or less.
    Vector3 Normalized() const
    {
        float length = Length();
        return length > 1e-5f ? Vector3(x / length, y / length, z / length) : Vector3();
    }
    float& operator[](int axis) { return axis == 0 ? x : (axis == 1 ? y : z); }
    float operator[](int axis) const { return axis == 0 ? x : (axis == 1 ? y : z); }

    static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vector3 Cross(Vector3 a, Vector3 b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vector3 Lerp(Vector3 a, Vector3 b, float t)
    {
        t = Scalar::ClampUnit(t);
        return a + (b - a) * t;
    }
    static Vector3 LerpBeyond(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
    static Vector3 StepToward(Vector3 current, Vector3 target, float maxDistance)
    {
        Vector3 delta = target - current;
        float distance = delta.Length();
        if (distance <= maxDistance || distance == 0.0f)
            return target;
        return current + delta / distance * maxDistance;
    }

    friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(Vector3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, Vector3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(Vector3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    Vector3& operator+=(Vector3 b) { x += b.x; y += b.y; z += b.z; return *this; }
    Vector3& operator-=(Vector3 b) { x -= b.x; y -= b.y; z -= b.z; return *this; }
    Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    friend constexpr bool operator==(Vector3 a, Vector3 b) = default;
};

// Unit quaternion for rotations. Euler angles are in degrees and apply about z, then x, then y
// (the y turn outermost), so a pure yaw is Euler(0, yaw, 0).
struct Quaternion
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
    static Quaternion AboutAxis(float degrees, Vector3 axis);
    static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // Rotation that turns +z toward forward (and +y toward up as far as possible).
    static Quaternion Facing(Vector3 forward, Vector3 up = Vector3::Up());
    // Spherical interpolation along the shorter arc; t is clamped into [0, 1].
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpBeyond(Quaternion a, Quaternion b, float t);
    static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quaternion a, Quaternion b);   // degrees between two rotations

    // Euler angles in degrees, each in [0, 360).
    Vector3 Angles() const;
    Quaternion Normalized() const;
    Quaternion Inverse() const { return {-x, -y, -z, w}; }

    friend Quaternion operator*(Quaternion a, Quaternion b);
    friend Vector3 operator*(Quaternion q, Vector3 v);
    friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

// Colour with channels in 0..1.
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Lerp(Color from, Color to, float t)
    {
        t = Scalar::ClampUnit(t);
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
                from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
    }
    friend constexpr bool operator==(Color a, Color b) = default;
};

} // namespace engine
