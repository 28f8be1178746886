/*
 * Blends start and end by the fraction t / duration, with or without two control values; the end
 * check comes first, so a zero duration is never divided by.
 */
#include "kit/motion_path.h"

void CMotionPath::Init(double spare, double end, double start, double duration,
                       double control1, double control2) {
    m_spare = spare;
    m_end = end;
    m_start = start;
    m_duration = duration;
    m_control1 = control1;
    m_control2 = control2;
}

void CMotionPath::Rewind() {
    // Init leaves m_current alone, so it is stale until this runs.
    m_current = m_start;
}

double CMotionPath::LinearAt(double t) const {
    if (IsPastEnd(t)) {
        return m_end;
    }
    const double u = t / m_duration;
    return (1.0 - u) * m_start + u * m_end;
}

double CMotionPath::BezierAt(double t) const {
    if (IsPastEnd(t)) {
        return m_end;
    }
    const double u = t / m_duration;
    const double v = 1.0 - u;
    // At u = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8: start 0, controls 8 and 8, end 0 give 6.
    return v * v * v * m_start + 3.0 * u * v * v * m_control1 + 3.0 * u * u * v * m_control2 +
           u * u * u * m_end;
}
