// CMotionPath: a value that travels from a start to an end over a duration, along a straight line
// or a cubic Bezier curve. The activities evaluate one at each animation step to slide and hop
// pictures across the stage, counting time in animation steps.
#pragma once

class CMotionPath {
public:
    CMotionPath() = default;

    // Sets every value the evaluations read, and the spare value the owner keeps, in this order.
    void Init(double spare, double end, double start, double duration, double control1,
              double control2);

    void SetSpareValue(double v) { m_spare = v; }
    double GetSpareValue() const { return m_spare; }
    void SetEnd(double v) { m_end = v; }
    void SetStart(double v) { m_start = v; }
    void SetDuration(double v) { m_duration = v; }
    void SetControl1(double v) { m_control1 = v; }
    void SetControl2(double v) { m_control2 = v; }
    double GetEnd() const { return m_end; }
    double GetStart() const { return m_start; }
    double GetControl1() const { return m_control1; }

    // The current value becomes the start.
    void Rewind();
    double GetCurrent() const { return m_current; }

    // The value at time t on the line from the start to the end. Past the duration, and for
    // any t when the duration is not above 0, the end exactly; a negative t extrapolates.
    double LinearAt(double t) const;
    // The value at time t on the cubic Bezier curve through start, control 1, control 2 and
    // end; past the duration, and for a duration not above 0, the end.
    double BezierAt(double t) const;

private:
    // Whether t lies beyond the path (or the path has no length), where both evaluations give
    // the end.
    bool IsPastEnd(double t) const { return m_duration < t || m_duration <= 0.0; }

    double m_duration{0.0};
    double m_start{0.0};
    double m_end{0.0};
    double m_control1{0.0};
    double m_control2{0.0};
    double m_current{0.0};
    double m_spare{0.0};
};
