/*
 * Builds, blends and applies rotations, and turns them into matrices and back into angles. Angles
 * come in as degrees and are halved in radians for the quaternion. The matrix code here and
 * eulerAngles share one layout, so a change to the rotation terms in TRS must be matched in the
 * elements eulerAngles reads.
 */
#include "engine/core/Quaternion.h"

namespace engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    auto axis = [](float deg, int which) {
        float h = deg * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h), c = std::cos(h);
        Quaternion q{0, 0, 0, c};
        (which == 0 ? q.x : which == 1 ? q.y : q.z) = s;
        return q;
    };
    // The rightmost factor acts first on a vector, so the order of this product is the euler
    // order.
    return axis(yDeg, 1) * axis(xDeg, 0) * axis(zDeg, 2);
}

// The half angle goes into the parts: 90 degrees about z gives about (0, 0, 0.707, 0.707).
Quaternion Quaternion::AngleAxis(float deg, Vector3 a) {
    a = a.Normalized();
    float h = deg * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quaternion Quaternion::Normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    // A length near zero has no direction to keep, and dividing by it would blow up.
    if (n < 1e-8f) return Identity();
    return {x / n, y / n, z / n, w / n};
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping one when the dot is negative makes the blend take
    // the shorter way.
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .Normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Close rotations make sin(theta) tiny, and both weights divide by it. The limit is a theta of
    // about 1.8 degrees.
    if (d > 0.9995f) return Lerp(a, b, t);
    float theta = std::acos(d);
    float sa = std::sin((1 - t) * theta) / std::sin(theta);
    float sb = std::sin(t * theta) / std::sin(theta);
    return Quaternion{a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb}
        .Normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value treats q and -q as equal, and the cap keeps rounding from pushing acos
    // out of its domain.
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Vector3 Quaternion::operator*(Vector3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    Vector3 q{x, y, z};
    auto cross = [](Vector3 a, Vector3 b) {
        return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    };
    Vector3 t = cross(q, v) * 2.0f;
    return v + t * w + cross(q, t);
}

Vector3 Quaternion::eulerAngles() const {
    Matrix4x4 r = Matrix4x4::TRS({}, *this, Vector3::One());
    auto wrap = [](float rad) {
        float d = rad * Mathf::Rad2Deg;
        d = std::fmod(d, 360.0f);
        if (d < 0) d += 360.0f;
        // A tiny negative angle plus 360 can round to 360 itself, which would leave the range; it
        // becomes 0 instead.
        if (d >= 359.9999f) d = 0;
        return d;
    };
    // This element is -sin(x) for the z, x, y order.
    float sx = Mathf::Clamp(-r.m[1][2], -1.0f, 1.0f);
    float ax = std::asin(sx);
    float ay, az;
    if (std::fabs(sx) < 0.99999f) {
        ay = std::atan2(r.m[0][2], r.m[2][2]);
        az = std::atan2(r.m[1][0], r.m[1][1]);
    } else {
        // With x at 90 or -90 degrees, y and z turn about the same axis, so z is set to 0 and y
        // carries the whole turn.
        az = 0;
        ay = std::atan2(-r.m[2][0], r.m[0][0]);
    }
    return {wrap(ax), wrap(ay), wrap(az)};
}

// Expects a unit quaternion. Scale multiplies the columns of the rotation, so it acts before the
// turn, and translation comes last.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    float rot[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                       {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                       {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
    float sc[3] = {s.x, s.y, s.z};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = rot[i][j] * sc[j];
    r.m[0][3] = t.x;
    r.m[1][3] = t.y;
    r.m[2][3] = t.z;
    return r;
}

// Undoes the steps in reverse, so the inverse scale multiplies rows. With no turn, t.x = 4 and
// scale 2, the x row is 0.5 and -2, which takes 6 back to 1.
Matrix4x4 Matrix4x4::InverseTRS(Vector3 t, Quaternion q, Vector3 s) {
    auto inv = [](float v) { return std::fabs(v) < 1e-12f ? 0.0f : 1.0f / v; };
    Matrix4x4 rinv = TRS({}, Quaternion::Inverse(q), Vector3::One());
    float si[3] = {inv(s.x), inv(s.y), inv(s.z)};
    Matrix4x4 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) r.m[i][j] = si[i] * rinv.m[i][j];
    Vector3 nt = r.MultiplyVector(t);
    r.m[0][3] = -nt.x;
    r.m[1][3] = -nt.y;
    r.m[2][3] = -nt.z;
    return r;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
            r.m[i][j] = sum;
        }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

// Leaves out the translation column, as suits directions and offsets.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

}  // namespace engine
