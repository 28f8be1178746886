/*
 * Vector and matrix arithmetic for turning a solid, with ViewTransform building on the free
 * functions. TurnAboutRow replaces the rotation and then calls Update, which derives the inverse
 * and the view direction from it, so these stay in step with the rotation.
 */
#include "activities/shapelab/vec_math.h"

#include <cmath>
#include <cstddef>

Vector3f& Vector3f::operator+=(const Vector3f& other) {
    x += other.x;
    y += other.y;
    z += other.z;
    return *this;
}

Vector3f operator-(const Vector3f& a, const Vector3f& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3f Cross(const Vector3f& a, const Vector3f& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Dot(const Vector3f& a, const Vector3f& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

Vector3f Normalize(const Vector3f& v) {
    const float length = std::sqrt(Dot(v, v));
    // Avoids dividing by zero, which would fill the result with NaN.
    if (length == 0.0f) {
        return v;
    }
    return {v.x / length, v.y / length, v.z / length};
}

CMatrix3 CMatrix3::Identity() {
    return CMatrix3{{1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f}};
}

Vector3f CMatrix3::Row(int k) const {
    const auto first = static_cast<std::size_t>(k) * 3;
    return {m[first], m[first + 1], m[first + 2]};
}

Vector3f CMatrix3::Column(int k) const {
    const auto first = static_cast<std::size_t>(k);
    return {m[first], m[first + 3], m[first + 6]};
}

CMatrix3 CMatrix3::Adjugate() const {
    // Entry (i, j) of the adjugate is the cofactor (j, i); the cyclic index form keeps the signs.
    CMatrix3 result;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // For i = 0, j = 1 this takes rows 2, 0 and columns 1, 2: m[7] * m[2] - m[8] * m[1],
            // which already carries the cofactor's minus sign.
            const int r1 = (j + 1) % 3;
            const int r2 = (j + 2) % 3;
            const int c1 = (i + 1) % 3;
            const int c2 = (i + 2) % 3;
            result.m[3 * i + j] = m[3 * r1 + c1] * m[3 * r2 + c2] - m[3 * r1 + c2] * m[3 * r2 + c1];
        }
    }
    return result;
}

CMatrix3 operator*(const CMatrix3& a, const CMatrix3& b) {
    CMatrix3 result;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            result.m[3 * i + j] = Dot(a.Row(i), b.Column(j));
        }
    }
    return result;
}

float Determinant3(const CMatrix3& m) {
    return Dot(m.Row(0), Cross(m.Row(1), m.Row(2)));
}

// The axis must have unit length, or the result also scales. About z by 90 degrees the rows are
// about (0, 1, 0), (-1, 0, 0), (0, 0, 1), so the point (1, 0, 0) goes to (0, -1, 0).
CMatrix3 RotationMatrixAboutAxis(const Vector3f& axis, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    const float t = 1.0f - c;
    const float x = axis.x;
    const float y = axis.y;
    const float z = axis.z;
    return CMatrix3{{
        t * x * x + c,     t * x * y + s * z, t * x * z - s * y,
        t * x * y - s * z, t * y * y + c,     t * y * z + s * x,
        t * x * z + s * y, t * y * z - s * x, t * z * z + c,
    }};
}

void ViewTransform::Update() {
    const float d = Determinant3(rotation);
    // A full inverse also holds for a matrix that rounding has moved away from a pure rotation,
    // where the transpose would not. The zero matrix used for a singular one turns the
    // rasterizer's light to zero, leaving the minimum shade.
    if (std::fabs(d) > 1e-15f) {
        inverse = rotation.Adjugate();
        for (float& value : inverse.m) {
            value /= d;
        }
    } else {
        inverse = CMatrix3{};
    }
    const Vector3f third = Normalize(rotation.Row(2));
    viewDirection = {-third.x, -third.y, -third.z};
}

void ViewTransform::TurnAboutRow(int row, float degrees) {
    // Multiplying on the right by a turn about row k leaves that row as it was, up to rounding,
    // and swings the other two around it.
    rotation = rotation * RotationMatrixAboutAxis(Normalize(rotation.Row(row)), degrees * kDegToRadF);
    Update();
}
