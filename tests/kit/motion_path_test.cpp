// Motion paths: the line and the cubic curve at given times, past the end, and without length.
#include "kit/motion_path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct PathCase {
    const char* what;
    double start, control1, control2, end, duration;
    double t;
    double linear; // NAN: not checked
    double bezier;
};

TEST(MotionPathTest, ValuesAlongTheLineAndTheCurve) {
    const PathCase cases[] = {
        {"slide at the start", 0, 0, 0, 100, 10, 0, 0, 0},
        {"slide half way", 0, 0, 0, 100, 10, 5, 50, NAN},
        {"slide at the end", 0, 0, 0, 100, 10, 10, 100, 100},
        {"slide past the end", 0, 0, 0, 100, 10, 12, 100, 100},
        {"slide before the start extrapolates", 0, 0, 0, 100, 10, -2, -20, NAN},
        {"hop at the start", 0, -40, -40, 0, 10, 0, 0, 0},
        {"hop early", 0, -40, -40, 0, 10, 2, NAN, -19.2},
        {"hop at the top", 0, -40, -40, 0, 10, 5, NAN, -30},
        {"hop landed", 0, -40, -40, 0, 10, 10, NAN, 0},
        {"ease in", 0, 0, 100, 100, 10, 2, NAN, 10.4},
        {"ease in half way", 0, 0, 100, 100, 10, 5, NAN, 50},
        // No length: the end at once, never a quotient without value.
        {"no duration at time 0", 5, 1, 2, 80, 0, 0, 80, 80},
        {"no duration later", 5, 1, 2, 80, 0, 3, 80, 80},
        {"no duration before", 5, 1, 2, 80, 0, -1, 80, 80},
    };
    for (const PathCase& c : cases) {
        CMotionPath path;
        path.Init(0.0, c.end, c.start, c.duration, c.control1, c.control2);
        if (!std::isnan(c.linear)) {
            EXPECT_NEAR(path.LinearAt(c.t), c.linear, 1e-9) << c.what;
        }
        if (!std::isnan(c.bezier)) {
            EXPECT_NEAR(path.BezierAt(c.t), c.bezier, 1e-9) << c.what;
        }
    }
}

TEST(MotionPathTest, SettersInitAndRewind) {
    CMotionPath path;
    EXPECT_EQ(path.GetControl1(), 0.0);
    path.SetStart(3);
    path.SetEnd(9);
    path.SetDuration(6);
    path.SetControl1(4);
    path.SetControl2(7);
    path.SetSpareValue(1);
    path.Rewind();
    EXPECT_EQ(path.GetCurrent(), 3.0);
    EXPECT_EQ(path.GetStart(), 3.0);
    EXPECT_EQ(path.GetEnd(), 9.0);
    EXPECT_EQ(path.GetControl1(), 4.0);
    EXPECT_EQ(path.GetSpareValue(), 1.0);
    EXPECT_DOUBLE_EQ(path.LinearAt(3), 6.0);
    // u = 1/2: (3 + 3 x 4 + 3 x 7 + 9) / 8.
    EXPECT_DOUBLE_EQ(path.BezierAt(3), 45.0 / 8.0);

    // Init takes the spare value, the end, the start, the duration, then the controls.
    path.Init(2, 10, 20, 4, 30, 40);
    EXPECT_EQ(path.GetSpareValue(), 2.0);
    EXPECT_EQ(path.GetEnd(), 10.0);
    EXPECT_EQ(path.GetStart(), 20.0);
    EXPECT_EQ(path.GetControl1(), 30.0);
    EXPECT_DOUBLE_EQ(path.LinearAt(1), 17.5);
    // Evaluating does not move the current value.
    EXPECT_EQ(path.GetCurrent(), 3.0);
}

} // namespace
