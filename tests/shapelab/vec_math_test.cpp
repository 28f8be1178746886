/*
 * Checks the vector, matrix and rotation helpers and the ViewTransform built on them, against
 * values worked out by hand or against identities that must hold. Results that are exact in float
 * are compared with EXPECT_EQ, and those that pass through a square root, sine or cosine go
 * through ExpectNear. Matrices are written as nine numbers, row after row. A ViewTransform's
 * inverse and view direction follow from its rotation, so a test that assigns the rotation calls
 * Update before reading them.
 */
#include "activities/shapelab/vec_math.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr float kTolerance = 1e-5f;

void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = kTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void ExpectNear(const CMatrix3& actual, const CMatrix3& expected, float tolerance = kTolerance) {
    for (int i = 0; i < 9; ++i) {
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "entry " << i;
    }
}

TEST(VectorTest, Operations) {
    const Vector3f a{1.0f, 2.0f, 3.0f};
    const Vector3f b{-4.0f, 5.0f, 0.5f};
    EXPECT_EQ(a - b, (Vector3f{5.0f, -3.0f, 2.5f}));
    // Gives (-14, -12.5, 13). All the products fit a float exactly, so no tolerance is needed.
    EXPECT_EQ(Cross(a, b), (Vector3f{2.0f * 0.5f - 3.0f * 5.0f, 3.0f * -4.0f - 1.0f * 0.5f, 1.0f * 5.0f - 2.0f * -4.0f}));
    EXPECT_EQ(Cross(Vector3f{1, 0, 0}, Vector3f{0, 1, 0}), (Vector3f{0, 0, 1}));
    EXPECT_FLOAT_EQ(Dot(a, b), -4.0f + 10.0f + 1.5f);
    Vector3f sum = a;
    sum += b;
    EXPECT_EQ(sum, (Vector3f{-3.0f, 7.0f, 3.5f}));
    // Equality has no tolerance, so a difference of 0.0001 in one component counts.
    EXPECT_FALSE((a == Vector3f{1.0f, 2.0f, 3.0001f}));
}

TEST(VectorTest, NormalizeGivesUnitLengthAndLeavesZeroAlone) {
    struct Case {
        Vector3f in;
        Vector3f out;
    };
    // Zero must come back as it is, with no division by its length. 1e-20 must still reach length
    // 1 although its square, 1e-40, is below the smallest normal float, so a cut-off on the
    // squared length would break it.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{3, 0, 4}, {0.6f, 0, 0.8f}},
        {{0, -2, 0}, {0, -1, 0}},
        {{1e-20f, 0, 0}, {1, 0, 0}},
        {{1, 1, 1}, {0.57735027f, 0.57735027f, 0.57735027f}},
    };
    for (const Case& c : cases) {
        ExpectNear(Normalize(c.in), c.out);
    }
}

TEST(MatrixTest, RowsColumnsAndProduct) {
    const CMatrix3 a{{1, 2, 3, 4, 5, 6, 7, 8, 10}};
    EXPECT_EQ(a.Row(1), (Vector3f{4, 5, 6}));
    EXPECT_EQ(a.Column(2), (Vector3f{3, 6, 10}));
    const CMatrix3 b{{0, 1, 0, -1, 0, 0, 0, 0, 2}};
    // The first entry is row 0 of a times column 0 of b: 1 x 0 + 2 x -1 + 3 x 0 = -2. The other
    // order would give 4 there.
    EXPECT_EQ(a * b, (CMatrix3{{-2, 1, 6, -5, 4, 12, -8, 7, 20}}));
    EXPECT_EQ(a * CMatrix3::Identity(), a);
    EXPECT_EQ(CMatrix3::Identity() * a, a);
}

TEST(MatrixTest, AdjugateAndDeterminant) {
    struct Case {
        CMatrix3 m;
        float determinant;
    };
    // The last matrix is singular because its second row is twice its first.
    const Case cases[] = {
        {CMatrix3::Identity(), 1.0f},
        {{{1, 2, 3, 4, 5, 6, 7, 8, 10}}, -3.0f},
        {{{2, 0, 0, 0, 3, 0, 0, 0, 4}}, 24.0f},
        {{{1, 2, 3, 2, 4, 6, 0, 1, 1}}, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Determinant3(c.m), c.determinant);
        // m x adj(m) = det(m) x I, singular or not.
        CMatrix3 scaled{};
        // Entries 0, 4 and 8 are the diagonal. The rest stay zero from the initialiser.
        scaled.m[0] = scaled.m[4] = scaled.m[8] = c.determinant;
        ExpectNear(c.m * c.m.Adjugate(), scaled);
    }
    // The cofactors are transposed: entry 1 is -(2 x 10 - 3 x 8) = 4, while entry 3 is -(4 x 10 -
    // 6 x 7) = 2.
    EXPECT_EQ((CMatrix3{{1, 2, 3, 4, 5, 6, 7, 8, 10}}).Adjugate(),
              (CMatrix3{{2, 4, -3, 2, -11, 6, -3, 6, -3}}));
}

TEST(RotationTest, AngleZeroIsTheIdentityForAnyAxis) {
    const Vector3f axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, Normalize({1, 2, 3}), Normalize({-1, 1, -1})};
    for (const Vector3f& axis : axes) {
        // Exact, because sin 0 is 0 and cos 0 is 1, so the axis terms drop out completely.
        EXPECT_EQ(RotationMatrixAboutAxis(axis, 0.0f), CMatrix3::Identity());
    }
}

TEST(RotationTest, QuarterTurnsAboutTheAxes) {
    struct Case {
        Vector3f axis;
        CMatrix3 expected;
    };
    // Row i is where axis i lands: a quarter turn about z takes x to y and y to -x. This fixes the
    // direction of positive turns.
    const Case cases[] = {
        {{0, 0, 1}, {{0, 1, 0, -1, 0, 0, 0, 0, 1}}},
        {{1, 0, 0}, {{1, 0, 0, 0, 0, 1, 0, -1, 0}}},
        {{0, 1, 0}, {{0, 0, -1, 0, 1, 0, 1, 0, 0}}},
    };
    for (const Case& c : cases) {
        ExpectNear(RotationMatrixAboutAxis(c.axis, kHalfPiF), c.expected);
    }
}

TEST(RotationTest, TurnsKeepTheAxisAndAreOrthonormal) {
    const Vector3f axis = Normalize({1, -2, 2});
    const CMatrix3 r = RotationMatrixAboutAxis(axis, 37.0f * kDegToRadF);
    // The matrix times the axis must give the axis back. The three products are packed into a
    // matrix's first row to reuse ExpectNear.
    ExpectNear(CMatrix3{{Dot(r.Row(0), axis), Dot(r.Row(1), axis), Dot(r.Row(2), axis)}},
               CMatrix3{{axis.x, axis.y, axis.z}});
    ExpectNear(r * r.Adjugate(), CMatrix3::Identity());
    EXPECT_NEAR(Determinant3(r), 1.0f, kTolerance);
}

TEST(ViewTransformTest, StartsAtTheIdentityAndTheStageCentre) {
    const ViewTransform view;
    EXPECT_EQ(view.rotation, CMatrix3::Identity());
    EXPECT_EQ(view.inverse, CMatrix3::Identity());
    EXPECT_EQ(view.centreX, 319);
    EXPECT_EQ(view.centreY, 239);
}

TEST(ViewTransformTest, UpdateOnTheIdentity) {
    ViewTransform view;
    // Both derived values are wiped first, so the expected ones can come from Update alone.
    view.inverse = CMatrix3{};
    view.viewDirection = {};
    view.Update();
    EXPECT_EQ(view.inverse, CMatrix3::Identity());
    EXPECT_EQ(view.viewDirection, (Vector3f{0, 0, -1}));
}

TEST(ViewTransformTest, UpdateInvertsAndLooksAlongTheThirdRow) {
    ViewTransform view;
    view.rotation = RotationMatrixAboutAxis(Normalize({2, 1, -1}), 1.1f);
    view.Update();
    ExpectNear(view.rotation * view.inverse, CMatrix3::Identity());
    const Vector3f third = view.rotation.Row(2);
    ExpectNear(view.viewDirection, {-third.x, -third.y, -third.z});

    // A scaled matrix still inverts, and the view direction stays a unit vector.
    view.rotation = CMatrix3{{2, 0, 0, 0, 2, 0, 0, 0, 2}};
    view.Update();
    ExpectNear(view.inverse, CMatrix3{{0.5f, 0, 0, 0, 0.5f, 0, 0, 0, 0.5f}});
    ExpectNear(view.viewDirection, {0, 0, -1});
}

TEST(ViewTransformTest, SingularRotationGivesAZeroInverse) {
    ViewTransform view;
    view.rotation = CMatrix3{{1, 2, 3, 2, 4, 6, 0, 1, 1}};
    // Its determinant is -2 - 4 + 6, exactly 0 in float, so there is nothing to divide by and the
    // inverse is zero.
    view.Update();
    EXPECT_EQ(view.inverse, CMatrix3{});
    view.rotation = CMatrix3{};
    view.Update();
    EXPECT_EQ(view.inverse, CMatrix3{});
    // Negating a zero row gives -0.0, which compares equal to 0.0. The direction stays zero and
    // does not become NaN.
    EXPECT_EQ(view.viewDirection, (Vector3f{-0.0f, -0.0f, -0.0f}));
}

TEST(ViewTransformTest, TurnAboutARowActsAboutTheViewsOwnAxis) {
    ViewTransform view;
    view.rotation = RotationMatrixAboutAxis(Normalize({1, 1, 0}), 0.7f);
    view.Update();
    const CMatrix3 before = view.rotation;
    // The angle is in degrees here, whereas RotationMatrixAboutAxis takes radians.
    view.TurnAboutRow(2, 90.0f);
    // Turning about row 2 of the view keeps the depth row and swaps the screen rows.
    ExpectNear(view.rotation.Row(2), before.Row(2));
    ExpectNear(view.rotation.Row(0), before.Row(1));
    const Vector3f row0 = before.Row(0);
    ExpectNear(view.rotation.Row(1), {-row0.x, -row0.y, -row0.z});
    // TurnAboutRow has brought the inverse up to date as well, without a call to Update here.
    ExpectNear(view.rotation * view.inverse, CMatrix3::Identity());
}

}  // namespace
