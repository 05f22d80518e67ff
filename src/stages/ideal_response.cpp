#include "stages/ideal_response.h"

#include <algorithm>
#include <cmath>

#include "core/arithmetic_failure.h"
#include "core/math_helpers.h"
#include "stages/stage_record.h"
#include "stages/transfer_function.h"

namespace tavrel {

namespace {

// One factor a s^2 + b s + c at s = jw: its squared magnitude, its angle in [0, pi] (its
// coefficients are never negative) and the derivative of that angle, b (c + a w^2) / |.|^2.
struct Factor {
    long double magnitude2, angle, angleSlope;
};

Factor FactorAt(long double a, long double b, long double c, long double w) {
    const long double re = c - a * w * w, im = b * w, m2 = re * re + im * im;
    return {m2, std::atan2(im, re), m2 > 0 ? b * (c + a * w * w) / m2 : 0};
}

bool UserDefined(const DesignState& state, int approx) {
    return state.FilterKind == FilterKind::UserDefined && approx == 0;
}

// The cascade of the entered stages at w: gain, phase lag (the negative of the angle of H, as
// the approximations give it) and group delay.
FrequencyPoint UserFilterResponseAt(const DesignState& state, const StageTables& stages, long double w) {
    long double gain = 1, lag = 0, delay = 0;
    for (int s = 1; s <= state.StageCount; ++s) {
        const Biquad q = BiquadOf(stages.Stage[static_cast<size_t>(s)], false);
        const auto& [A, B, C, D, E, F] = q.abcdef;
        const Factor num = FactorAt(A.value, B.value, C.value, w), den = FactorAt(D.value, E.value, F.value, w);
        gain *= std::fabs(q.To) * std::sqrt(num.magnitude2 / den.magnitude2);
        lag += den.angle - num.angle + (q.To < 0 ? -kPi : 0);
        delay += den.angleSlope - num.angleSlope;
    }
    FrequencyPoint point{};
    point.gainVv = gain;
    point.gainDb = gain > 1e-20L ? 20 * Log10(gain) : -400;
    point.phaseRad = lag;
    point.phaseDeg = lag * 180 / kPi;
    point.delaySec = delay;
    for (long double v : {point.gainVv, point.phaseRad, point.delaySec}) CheckFinite(v);
    return point;
}

}  // namespace

FrequencyPoint IdealFilterResponseAt(const DesignState& state, const StageTables& stages, int approx, long double w) {
    return UserDefined(state, approx) ? UserFilterResponseAt(state, stages, w) : IdealResponseAt(state, approx, w);
}

void ComputeIdealResponses(DesignState& state, const StageTables& stages, int approx, int first, int last) {
    if (!UserDefined(state, approx)) return ComputeResponses(state, approx, first, last);
    auto& table = state.IdealResponse[approx];
    for (int j = first; j <= last; ++j) {
        StoreFrequencyPoint(table[j], UserFilterResponseAt(state, stages, state.FreqGrid[j].W));
        table[j].Step = 0;  // a user-defined filter has no time responses
        table[j].Impulse = 0;
    }
}

void PrepareUserRanges(DesignState& state, const StageTables& stages) {
    long double lowest = 0, highest = 0;
    for (int s = 1; s <= state.StageCount; ++s) {
        const StageRecord& stage = stages.Stage[static_cast<size_t>(s)];
        const bool firstOrder = IsFirstOrderStage(stage.StageType);
        for (long double w : {firstOrder ? stage.Wc : stage.Wp, IsNotchStage(stage.StageType) ? stage.Wz : Real48{}}) {
            if (!(w > 0)) continue;
            lowest = lowest == 0 ? w : std::min(lowest, w);
            highest = std::max(highest, w);
        }
    }
    if (highest == 0) lowest = highest = 1;  // no stage yet: one decade either side of 1
    const long double toDisplay = state.HzUnits ? 1 / (2 * kPi) : 1;
    SetFrequencyRange(state, lowest / 10 * toDisplay, highest * 10 * toDisplay);
}

}  // namespace tavrel
