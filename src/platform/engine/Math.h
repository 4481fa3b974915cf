/*
 * Everything here is a plain value computed inline, with no shared state. Points and directions
 * are held in the vectors, and Affine2D moves them between coordinate spaces, composing by
 * multiplication and going back through Inverse. Angles are passed in degrees and converted to
 * radians only for the trigonometric calls. The interpolation helpers differ in whether they clamp
 * their factor, so check the one you call.
 */
#pragma once
// Small value types of the engine: 2D/3D vectors, colours, rectangles and a 2D affine matrix.
// World units are scene units (y up); the UI canvas maps reference pixels onto them.
#include <algorithm>
#include <cmath>

namespace fp {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  // Exact float comparison with no tolerance, so values reached by different arithmetic may
  // compare unequal.
  constexpr bool operator==(const Vector2&) const = default;
  float magnitude() const { return std::sqrt(x * x + y * y); }
  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // The implicit conversion sets z to 0, so assigning a Vector2 to a Vector3 position loses its
  // depth.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like common engines
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr bool operator==(const Vector3&) const = default;
  constexpr Vector2 xy() const { return {x, y}; }
  float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  // t is not clamped: 1.5 overshoots b by half the distance, unlike Color::Lerp and mathf::Lerp.
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  // Moves `current` towards `target` by at most `maxDelta`, landing exactly on the target.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 d = target - current;
    const float dist = d.magnitude();
    // The zero test matters when maxDelta is negative: it keeps the division below from dividing
    // by zero.
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d / dist * maxDelta;
  }
  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static Color Lerp(Color x, Color y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: lower-left corner
  constexpr bool Contains(Vector2 p) const {
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both.
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
};

// Affine 2D transform: p' = (a*x + c*y + tx, b*x + d*y + ty); z is carried separately.
struct Affine2D {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  // Scales first, then rotates counter-clockwise, then translates. With t (5, 0), 90 degrees and s
  // (2, 1), the point (1, 0) becomes (2, 0), then (0, 2), then (5, 2).
  static Affine2D TRS(Vector2 t, float degrees, Vector2 s) {
    const float r = degrees * kDeg2Rad;
    const float cs = std::cos(r), sn = std::sin(r);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
  }
  // Order matters: a move by (5, 0) times a scale by 2 sends (1, 0) to (7, 0), while the scale
  // times the move sends it to (12, 0).
  Affine2D operator*(const Affine2D& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // Leaves out the translation, as directions and sizes have no position.
  Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2D Inverse() const {
    const float det = a * d - b * c;
    // A zero scale on either axis cannot be undone; the identity is returned, and callers get no
    // other sign of it.
    if (det == 0.0f) return {};
    const float id = 1.0f / det;
    Affine2D r{d * id, -b * id, -c * id, a * id, 0, 0};
    // Uses the already inverted linear part. For scale 2 and translation (5, 0), a is 0.5 and tx
    // is -2.5, so (7, 0) maps back to (1, 0).
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
  }
};

namespace mathf {
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float cur, float target, float maxDelta) {
  // Returning the target itself avoids overshoot and rounding drift, so callers can test for
  // arrival with ==.
  if (std::fabs(target - cur) <= maxDelta) return target;
  return cur + (target > cur ? maxDelta : -maxDelta);
}
// Shortest signed difference between two angles in degrees, in (-180, 180].
inline float DeltaAngle(float from, float to) {
  // fmod keeps the sign of the difference, leaving it between -360 and 360. From 350 to 10 gives
  // -340, which becomes 20; from 190 to 10 gives -180, which becomes 180.
  float d = std::fmod(to - from, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  if (d <= -180.0f) d += 360.0f;
  return d;
}
}  // namespace mathf

}  // namespace fp
