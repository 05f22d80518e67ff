#include "circuits/calculation/resistor_range.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "circuits/calculation/capacitor_settings.h"
#include "circuits/calculation/recalculate.h"
#include "circuits/catalog/circuit_definition.h"
#include "circuits/values/e12_series.h"

namespace tavrel {

namespace {

// How far C1 may move: three decades either way; C2 against C1: one decade either way.
constexpr int kC1Steps = 36;
constexpr int kC2Steps = 12;
// A gain that differs by less than this, relatively, is the same gain.
constexpr long double kSameGain = 1e-10L;

// The resistors the " All Capacitors" step scales: all of the plain circuit's but a gain pair,
// and none left out of the circuit (value 0).
std::vector<long double> ScaledResistors(const StageCircuitRecord& r) {
    const CircuitDefinition* circuit = FindCircuit(r.CircuitNo);
    const int plain = circuit ? circuit->resistorCount : r.ResistorCount;
    const int scaled = r.GainPair ? plain - 2 : plain;
    std::vector<long double> values;
    for (int i = 1; i <= scaled; ++i) {
        const long double v = r.Resistors[static_cast<size_t>(i - 1)].Value;
        if (v > 0) values.push_back(v);
    }
    return values;
}

// The E12 place `steps` places from `from` (upward in value for positive steps).
CapacitorStep Moved(CapacitorStep from, int steps) {
    const int linear = from.index - kE12Count * from.decade + steps;
    const int decade = -static_cast<int>(std::floor(static_cast<double>(linear) / kE12Count));
    return {linear + kE12Count * decade, decade};
}

// The log distance from the centre of the resistor farthest from it, with every resistor
// divided by `factor`.
long double WorstDistance(const std::vector<long double>& resistors, long double factor, long double logCentre) {
    long double worst = 0;
    for (const long double r : resistors) worst = std::max(worst, std::fabs(std::log(r / factor) - logCentre));
    return worst;
}

struct Choice {
    int c2Steps = 0, c1Steps = 0;
    long double worst = 0;
    bool found = false;

    // Smaller worst distance; among equals (to rounding), fewer steps.
    bool BetterThan(const Choice& other) const {
        if (!other.found) return true;
        constexpr long double kSame = 1e-9L;
        if (worst < other.worst - kSame) return true;
        if (worst > other.worst + kSame) return false;
        return std::abs(c1Steps) + std::abs(c2Steps) < std::abs(other.c1Steps) + std::abs(other.c2Steps);
    }
};

// The best C1 place for the resistors the record has now, C2 having been moved `c2Steps`.
Choice BestC1(const StageCircuitRecord& r, int c2Steps, long double logCentre) {
    const std::vector<long double> resistors = ScaledResistors(r);
    // The step drops capacitors trimmed by hand first, and scales from C1 as it then is.
    const long double c1 = r.CapsAdjusted ? r.Capacitors[0].PrevValue : r.Capacitors[0].Value;
    const CapacitorStep from{r.C1Index, r.C1Decade};
    Choice best;
    if (resistors.empty() || !(c1 > 0)) return best;
    for (int steps = -kC1Steps; steps <= kC1Steps; ++steps) {
        const long double factor = CapacitorFromStep(Moved(from, steps)) / c1;
        const Choice c{c2Steps, steps, WorstDistance(resistors, factor, logCentre), true};
        if (c.BetterThan(best)) best = c;
    }
    return best;
}

void StepTimes(Design& design, int s, CapacitorChoice choice, int steps) {
    for (int k = 0; k < std::abs(steps); ++k) StepCapacitors(design, s, choice, steps > 0 ? 1 : -1);
}

}  // namespace

void FitResistorRange(Design& design, int s, const ResistorRange& range) {
    const StageCircuitRecord& r = design.Circuit(s);
    if (r.Invalid || r.CapacitorCount < 1) return;
    const long double logCentre = (std::log(range.low) + std::log(range.high)) / 2;
    Choice best = BestC1(r, 0, logCentre);
    // C2 walks away from its place on a copy, one direction at a time; a ratio the circuit
    // cannot realise is passed over. A stage whose gain the circuit forces keeps its ratio
    // (the ratio is what sets that gain), and a ratio that would force or move the gain of a
    // free stage is passed over as well: the fit keeps the stage's function.
    if (Offers(r, CapacitorChoice::C2Only) && !r.GainForced) {
        Design same = design;
        DesignAndAnalyse(same, s);
        const long double gain = same.Circuit(s).ActualGain;
        for (const int direction : {-1, 1}) {
            Design trial = design;
            for (int steps = direction; std::abs(steps) <= kC2Steps; steps += direction) {
                StepCapacitors(trial, s, CapacitorChoice::C2Only, direction);
                const StageCircuitRecord& t = trial.Circuit(s);
                if (t.Invalid || t.GainForced || std::fabs(t.ActualGain - gain) > kSameGain * std::fabs(gain))
                    continue;
                const Choice c = BestC1(trial.Circuit(s), steps, logCentre);
                if (c.found && c.BetterThan(best)) best = c;
            }
        }
    }
    if (!best.found) return;
    StepTimes(design, s, CapacitorChoice::C2Only, best.c2Steps);
    StepTimes(design, s, CapacitorChoice::AllCapacitors, best.c1Steps);
}

void FitResistorRanges(Design& design, const ResistorRange& range) {
    for (int s = 1; s <= design.State.StageCount; ++s) FitResistorRange(design, s, range);
}

}  // namespace tavrel
