// The response with single-pole op amps against ngspice's simulation of the netlist the program
// writes for the same filter, against the ideal final response when the op amps are fast, and
// what compensation does to it.
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <cstdio>
#include <numbers>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "analysis/final_response/final_grid.h"
#include "analysis/final_response/final_response.h"
#include "analysis/final_response/gbw_response.h"
#include "analysis/simulation/ngspice_simulation.h"
#include "analysis/spice_netlist.h"
#include "circuits/catalog/circuit_catalog.h"
#include "core/math_helpers.h"
#include "support/case_name.h"
#include "support/listed_circuits_design.h"

namespace tavrel {
namespace {

using testing_support::FilterSpec;
using testing_support::ListedCircuitsDesign;

constexpr long double kGbwHz = 200e3L;  // a few hundred times the filters' frequencies: the op amps show

struct GbwCase {
    const char* name;
    const FilterSpec* spec;
    std::vector<int> circuits;  // catalog number per stage
    Compensation compensation;
};
void PrintTo(const GbwCase& c, std::ostream* os) { *os << c.name; }

// Every circuit of the catalog, and every compensated variant, in some design. Circuits 12, 27
// and 42 are left out: their design gives no buildable values at these targets.
const std::vector<GbwCase> kCases = {
    {"LowpassSallenKeyActive", &testing_support::kLowpass11, {1, 11, 13, 14, 16, 15}, Compensation::Active},
    {"LowpassFirst", &testing_support::kLowpass11, {2, 11, 13, 14, 15, 16}, Compensation::Neither},
    {"LowpassSecond", &testing_support::kLowpass11, {3, 17, 18, 19, 20, 21}, Compensation::Neither},
    {"LowpassThirdPredistorted", &testing_support::kLowpass11, {1, 22, 23, 17, 18, 19}, Compensation::Predistortion},
    {"HighpassFirst", &testing_support::kHighpass11, {26, 28, 6, 29, 30, 31}, Compensation::Neither},
    {"HighpassSecondPredistorted", &testing_support::kHighpass11, {32, 33, 7, 34, 35, 26}, Compensation::Predistortion},
    {"HighpassActive", &testing_support::kHighpass11, {26, 28, 8, 29, 30, 31}, Compensation::Active},
    {"HighpassThird", &testing_support::kHighpass11, {33, 34, 9, 35, 29, 30}, Compensation::Neither},
    {"BandpassFirst", &testing_support::kBandpass10, {41, 43, 44, 45, 46}, Compensation::Neither},
    {"BandpassActive", &testing_support::kBandpass10, {41, 43, 44, 45, 46}, Compensation::Active},
    {"BandpassSecond", &testing_support::kBandpass10, {47, 48, 49, 50, 51}, Compensation::Neither},
    {"BandpassThirdPredistorted", &testing_support::kBandpass10, {52, 53, 41, 43, 44}, Compensation::Predistortion},
    {"LowpassNotchFirst", &testing_support::kLowpassNotch10, {56, 57, 58, 59, 60}, Compensation::Neither},
    {"LowpassNotchActive", &testing_support::kLowpassNotch10, {56, 57, 58, 59, 60}, Compensation::Active},
    {"LowpassNotchSecond", &testing_support::kLowpassNotch10, {61, 62, 63, 64, 65}, Compensation::Neither},
    {"HighpassNotchFirst", &testing_support::kHighpassNotch10, {71, 72, 73, 74, 75}, Compensation::Neither},
    {"HighpassNotchSecondActive", &testing_support::kHighpassNotch10, {76, 77, 78, 79, 71}, Compensation::Active},
    {"Bandstop86", &testing_support::kBandstop10, {56, 86, 71, 57, 72}, Compensation::Neither},
    {"Bandstop87", &testing_support::kBandstop10, {58, 87, 73, 59, 74}, Compensation::Neither},
    {"Bandstop88", &testing_support::kBandstop10, {60, 88, 75, 61, 76}, Compensation::Neither},
    {"Bandstop89", &testing_support::kBandstop10, {62, 89, 77, 63, 78}, Compensation::Neither},
    {"Bandstop90", &testing_support::kBandstop10, {64, 90, 79, 65, 71}, Compensation::Neither},
    {"Bandstop91", &testing_support::kBandstop10, {56, 91, 72, 57, 73}, Compensation::Neither},
    {"Bandstop92", &testing_support::kBandstop10, {58, 92, 74, 59, 75}, Compensation::Neither},
    {"Bandstop93", &testing_support::kBandstop10, {60, 93, 76, 61, 77}, Compensation::Neither},
    {"Bandstop94", &testing_support::kBandstop10, {62, 94, 78, 63, 79}, Compensation::Predistortion},
};

class GbwAgainstNgspice : public testing::TestWithParam<GbwCase> {};

TEST_P(GbwAgainstNgspice, SimulationOfTheNetlistLiesOnTheCurve) {
    const GbwCase& c = GetParam();
    const auto design = ListedCircuitsDesign(*c.spec, c.circuits, kGbwHz, c.compensation);
    ASSERT_NE(design, nullptr) << "the stages are not of the listed circuits' types";
    SimulationRequest request;
    int inversions = 0;
    for (int s = 1; s <= design->State.StageCount; ++s) {
        ASSERT_FALSE(design->Circuit(s).Invalid) << "stage " << s;
        request.stages.push_back(SpiceStageOf(design->Circuit(s)));
        inversions += request.stages.back().circuit->inverting ? 1 : 0;
    }
    request.startHz = 100;
    request.endHz = 20e3L;
    request.pointsPerDecade = 20;
    const SimulationOutcome outcome = SimulateWithNgspice(request);
    ASSERT_TRUE(outcome.response) << outcome.failure;
    const SimulatedResponse& r = *outcome.response;
    ASSERT_GE(r.hz.size(), 40u);

    std::vector<std::complex<long double>> curve;
    long double peak = 0;
    for (const double hz : r.hz) {
        const auto p = GbwResponseAt(*design, AllStages(*design), 2 * kPi * hz);
        // The curve leaves out the inversions of inverting stages, as the final response does.
        curve.push_back(std::polar(p->gain, p->phase) * (inversions % 2 ? -1.0L : 1.0L));
        peak = std::max(peak, p->gain);
    }
    long double worstDb = 0, worstDeg = 0, opAmpsDb = 0;
    for (size_t k = 0; k < r.hz.size(); ++k) {
        if (std::abs(curve[k]) < peak * 1e-3L) continue;  // more than 60 dB below the peak
        const std::complex<long double> simulated(r.output[k].real(), r.output[k].imag());
        worstDb = std::max(worstDb, std::fabs(ToDb(std::abs(simulated) / std::abs(curve[k]))));
        worstDeg = std::max(worstDeg, std::fabs(std::arg(simulated / curve[k])) * 180 / kPi);
        const auto ideal = FinalResponseAt(*design, AllStages(*design), {}, 2 * kPi * r.hz[k]);
        opAmpsDb = std::max(opAmpsDb, std::fabs(ToDb(std::abs(curve[k]) / ideal->gain[0])));
    }
    EXPECT_LT(worstDb, 0.05L);
    EXPECT_LT(worstDeg, 0.5L);
    // The op amps move the curve well beyond the tolerance: the comparison is not of two ideal filters.
    EXPECT_GT(opAmpsDb, 0.05L);
    char figures[96];
    std::snprintf(figures, sizeof figures, "%.2g dB, %.2g deg; op amps %.3g dB", static_cast<double>(worstDb),
                  static_cast<double>(worstDeg), static_cast<double>(opAmpsDb));
    RecordProperty("deviation", figures);
}

INSTANTIATE_TEST_SUITE_P(Spice, GbwAgainstNgspice, testing::ValuesIn(kCases), testing_support::PrintedName());

TEST(GbwAgainstNgspiceCases, UseEveryCircuitAndEveryCompensatedVariant) {
    std::set<int> plain, compensated;
    for (const GbwCase& c : kCases)
        for (const int no : c.circuits) (c.compensation == Compensation::Active ? compensated : plain).insert(no);
    const std::set<int> leftOut{12, 27, 42};
    for (const CircuitDefinition& circuit : Circuits()) {
        if (leftOut.count(circuit.circuitNo)) continue;
        EXPECT_TRUE(plain.count(circuit.circuitNo) || (compensated.count(circuit.circuitNo) && !circuit.compensated))
            << circuit.circuitNo;
        if (circuit.compensated) {
            EXPECT_TRUE(compensated.count(circuit.circuitNo)) << circuit.circuitNo << " compensated";
        }
    }
}

// With op amps whose GBW in Hz is a thousand times the filter's highest pole frequency in rad/s
// the curve is the ideal final response, over the 20 dB below its peak (farther down, the walls
// of a notch turn the slightest shift into more than the hundredth of a decibel looked for).
struct FastCase {
    const char* name;
    const FilterSpec* spec;
    std::vector<int> circuits;
};
void PrintTo(const FastCase& c, std::ostream* os) { *os << c.name; }

class GbwWithFastOpAmps : public testing::TestWithParam<FastCase> {};

TEST_P(GbwWithFastOpAmps, EqualsTheIdealFinalResponse) {
    const FastCase& c = GetParam();
    auto design = ListedCircuitsDesign(*c.spec, c.circuits, 1e6L, Compensation::Neither);
    ASSERT_NE(design, nullptr);
    long double fastest = 0;
    for (int s = 1; s <= design->State.StageCount; ++s)
        fastest = std::max({fastest, static_cast<long double>(design->Stage(s).Wp), static_cast<long double>(design->Stage(s).Wc)});
    for (int s = 1; s <= design->State.StageCount; ++s) design->Circuit(s).OpAmpGBW = 1000 * fastest;
    const std::vector<GridPoint> grid = FinalGrid(FinalAxisOf(design->State));
    FinalResponseTable ideal;
    ComputeGainCurves(*design, AllStages(*design), {}, grid, ideal);
    const auto gbw = GbwResponse(*design, AllStages(*design), grid);
    ASSERT_TRUE(gbw);
    long double peak = 0, worst = 0;
    for (const FinalResponsePoint& p : ideal) peak = std::max(peak, static_cast<long double>(p.gain[0]));
    for (size_t k = 0; k < grid.size(); ++k) {
        const long double g = ideal[k].gain[0];
        if (g < peak * 0.1L) continue;
        worst = std::max(worst, std::fabs(ToDb(gbw->gain[k] / g)));
    }
    EXPECT_LT(worst, 0.01L);
    RecordProperty("worst_db", std::to_string(static_cast<double>(worst)));
}

// Low orders: a steep skirt turns the op amps' small shift of frequency into more than the
// hundredth of a decibel looked for.
const FilterSpec kLowpass4{FilterKind::Lowpass, Bessel, "4", "1", "3"};
const FilterSpec kHighpass3{FilterKind::Highpass, Bessel, "3", "3", "1"};
const FilterSpec kBandpass4{FilterKind::Bandpass, Butterworth, "4", "1", "3", "2"};
const FilterSpec kLowpassNotch4{FilterKind::Lowpass, InverseChebyshev, "4", "1", "3", "", "30"};

INSTANTIATE_TEST_SUITE_P(FastOpAmps, GbwWithFastOpAmps,
                         testing::Values(FastCase{"Lowpass", &kLowpass4, {14, 21}},
                                         FastCase{"Highpass", &kHighpass3, {31, 6}},
                                         FastCase{"Bandpass", &kBandpass4, {44, 46}},
                                         FastCase{"LowpassNotch", &kLowpassNotch4, {57, 63}}),
                         testing_support::PrintedName());

// Predistortion and active compensation bring the curve back toward the ideal one: the largest
// deviation over the passband shrinks.
long double PassbandDeviation(Compensation compensation) {
    const auto design = ListedCircuitsDesign(testing_support::kLowpass11, {1, 11, 13, 14, 16, 11}, 100e3L, compensation);
    long double worst = 0;
    for (long double hz = 100; hz <= 1000; hz *= 1.05L) {
        const auto gbw = GbwResponseAt(*design, AllStages(*design), 2 * kPi * hz);
        const auto ideal = FinalResponseAt(*design, AllStages(*design), {}, 2 * kPi * hz);
        worst = std::max(worst, std::fabs(ToDb(gbw->gain / ideal->gain[0])));
    }
    return worst;
}

TEST(GbwCompensation, BringsThePassbandBackTowardTheIdeal) {
    const long double neither = PassbandDeviation(Compensation::Neither);
    const long double predistorted = PassbandDeviation(Compensation::Predistortion);
    const long double active = PassbandDeviation(Compensation::Active);
    EXPECT_LT(predistorted, neither / 2);
    EXPECT_LT(active, neither / 2);
    char figures[96];
    std::snprintf(figures, sizeof figures, "neither %.3g dB, predistortion %.3g dB, active %.3g dB",
                  static_cast<double>(neither), static_cast<double>(predistorted), static_cast<double>(active));
    RecordProperty("passband_deviation", figures);
}

}  // namespace
}  // namespace tavrel
