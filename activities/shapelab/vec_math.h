// The lab's 3-D maths: float vectors and 3 x 3 matrices, rotation about an axis, and the view
// transform that turns the current solid for display.
//
// Everything is 32-bit float, as the solids, the renderer and the rotation controls expect;
// angles are given in degrees by the callers and turned into radians with kDegToRadF.
#pragma once

#include <array>
#include <numbers>

// Angle constants, as floats and as doubles.
inline constexpr float kHalfPiF = std::numbers::pi_v<float> / 2.0f;
inline constexpr float kTwoPiF = std::numbers::pi_v<float> * 2.0f;
inline constexpr float kDegToRadF = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRadToDegF = 180.0f / std::numbers::pi_v<float>;
inline constexpr double kHalfPi = std::numbers::pi / 2.0;
inline constexpr double kTwoPi = std::numbers::pi * 2.0;
inline constexpr double kDegToRad = std::numbers::pi / 180.0;
inline constexpr double kRadToDeg = 180.0 / std::numbers::pi;

// A position, a direction or a normal.
struct Vector3f {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3f& operator+=(const Vector3f& other);
    // Exact equality of all three components.
    bool operator==(const Vector3f& other) const = default;
};

// a - b.
Vector3f operator-(const Vector3f& a, const Vector3f& b);
// a x b.
Vector3f Cross(const Vector3f& a, const Vector3f& b);
float Dot(const Vector3f& a, const Vector3f& b);
// v divided by its length; a zero-length vector comes back unchanged.
Vector3f Normalize(const Vector3f& v);

// Nine floats, row-major: m[0] m[1] m[2] / m[3] m[4] m[5] / m[6] m[7] m[8].
struct CMatrix3 {
    std::array<float, 9> m{};

    static CMatrix3 Identity();
    // Row or column k (0..2).
    Vector3f Row(int k) const;
    Vector3f Column(int k) const;
    // The transpose of the cofactor matrix.
    CMatrix3 Adjugate() const;
    bool operator==(const CMatrix3& other) const = default;
};

// (A x B)[i][j] = row i of A . column j of B.
CMatrix3 operator*(const CMatrix3& a, const CMatrix3& b);
// The determinant, as the triple product row 0 . (row 1 x row 2).
float Determinant3(const CMatrix3& m);

// Rotation by `angle` radians about the unit vector `axis`.
CMatrix3 RotationMatrixAboutAxis(const Vector3f& axis, float angle);

// The rotation that turns object space to the screen: a point p projects to
// (row 0 . p, row 1 . p) on the screen, plus the centre, with depth row 2 . p.
struct ViewTransform {
    CMatrix3 rotation = CMatrix3::Identity();
    // Kept by Update: adjugate / determinant, or all zero for a singular rotation.
    CMatrix3 inverse = CMatrix3::Identity();
    // The negated unit third row of the rotation, in object space: a face whose normal has a
    // positive dot product with it faces the viewer.
    Vector3f viewDirection{0.0f, 0.0f, -1.0f};
    // Screen offset added to projected x and y; the renderer sets it to its viewport's centre.
    int centreX = 319;
    int centreY = 239;

    // Recomputes the inverse and the view direction; call after every change of the rotation.
    void Update();
    // Replaces the rotation by rotation x RotationMatrixAboutAxis(normalized row k, degrees),
    // then updates. The turn is about the view's own axis, so it looks the same on the screen
    // whatever the solid's orientation.
    void TurnAboutRow(int row, float degrees);
};
