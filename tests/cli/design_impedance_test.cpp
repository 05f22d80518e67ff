// --impedance: every stage's capacitor choice stepped so that its resistors sit in the range,
// or as near its centre as the circuit allows, with the stage's function unchanged. Designs that
// together use every circuit of the catalog.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "circuits/catalog/circuit_definition.h"
#include "cli/cli.h"
#include "support/case_name.h"
#include "support/cli_run.h"

namespace tavrel::cli {
namespace {

using testing_support::CommandOutput;

// The six specifications are shared by the cases below, and a case adds only its own --circuits
// list. So several cases rerun one filter with a different choice of circuits.
const std::vector<std::string> kLowpass{"--kind", "lowpass", "--f1", "1k", "--f2", "3k", "--unit", "hz",
                                        "--approx", "bessel", "--force-order", "11"};
const std::vector<std::string> kHighpass{"--kind", "highpass", "--f1", "3k", "--f2", "1k", "--unit", "hz",
                                         "--approx", "bessel", "--force-order", "11"};
const std::vector<std::string> kBandpass{"--kind", "bandpass", "--f0", "2", "--f1", "1", "--f2", "3", "--unit", "khz",
                                         "--approx", "butterworth", "--force-order", "10"};
const std::vector<std::string> kLowpassNotch{"--kind", "lowpass", "--f1", "1k", "--f2", "1.5k", "--unit", "hz",
                                             "--approx", "inverse_chebyshev", "--force-order", "10", "--asb", "40"};
const std::vector<std::string> kHighpassNotch{"--kind", "highpass", "--f1", "1.5k", "--f2", "1k", "--unit", "hz",
                                              "--approx", "inverse_chebyshev", "--force-order", "10", "--asb", "40"};
const std::vector<std::string> kBandstop{"--kind", "bandstop", "--f0", "2", "--f1", "1", "--f2", "0.5", "--unit", "khz",
                                         "--approx", "butterworth", "--force-order", "10"};

// One parameter of the test. name labels it, and spec points at one of the shared argument lists
// above; those are defined earlier in this file, so they are initialised before kCases. circuits
// is the comma-separated list for --circuits that UseEveryCircuit also parses.
struct RangeCase {
    const char* name;
    const std::vector<std::string>* spec;
    const char* circuits;
};
// Google Test calls this overload to print a parameter, so a failing case is shown by its name
// alone.
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }

// Circuits 12, 27 and 42 give no buildable values at these targets and are left out.
const RangeCase kCases[] = {
    {"Lowpass1", &kLowpass, "1,11,13,14,15,16"},       {"Lowpass2", &kLowpass, "2,17,18,19,20,21"},
    {"Lowpass3", &kLowpass, "3,22,23,11,13,14"},       {"Highpass1", &kHighpass, "26,28,6,29,30,31"},
    {"Highpass2", &kHighpass, "32,33,7,34,35,26"},     {"Highpass3", &kHighpass, "28,29,8,30,31,32"},
    {"Highpass4", &kHighpass, "28,29,9,30,31,32"},     {"Bandpass1", &kBandpass, "41,43,44,45,46"},
    {"Bandpass2", &kBandpass, "47,48,49,50,51"},       {"Bandpass3", &kBandpass, "52,53,41,43,44"},
    {"LowpassNotch1", &kLowpassNotch, "56,57,58,59,60"}, {"LowpassNotch2", &kLowpassNotch, "61,62,63,64,65"},
    {"HighpassNotch1", &kHighpassNotch, "71,72,73,74,75"}, {"HighpassNotch2", &kHighpassNotch, "76,77,78,79,71"},
    {"Bandstop1", &kBandstop, "56,86,71,57,72"},       {"Bandstop2", &kBandstop, "58,87,73,59,74"},
    {"Bandstop3", &kBandstop, "60,88,75,61,76"},       {"Bandstop4", &kBandstop, "62,89,77,63,78"},
    {"Bandstop5", &kBandstop, "64,90,79,65,71"},       {"Bandstop6", &kBandstop, "56,91,72,57,73"},
    {"Bandstop7", &kBandstop, "58,92,74,59,75"},       {"Bandstop8", &kBandstop, "60,93,76,61,77"},
    {"Bandstop9", &kBandstop, "62,94,78,63,79"},
};

// Builds spec, then --circuits with the case's list, then the extra options, and runs the design
// command. Because extra comes last, a case can add --impedance with or without a value.
CommandOutput DesignOf(const RangeCase& c, const std::vector<std::string>& extra) {
    std::vector<std::string> args = *c.spec;
    args.insert(args.end(), {"--circuits", c.circuits});
    args.insert(args.end(), extra.begin(), extra.end());
    return testing_support::RunCommand("design", args);
}

// Keeps each positive resistor value in the stage's order and drops entries of 0 or less. The
// per-index comparisons below hold only while every run drops the same ones, which the count
// assertions check.
std::vector<double> Resistors(const nlohmann::json& stage) {
    std::vector<double> r;
    for (const auto& e : stage["resistors"])
        if (e["value"].get<double>() > 0) r.push_back(e["value"].get<double>());
    return r;
}

// The distance of the resistor farthest from the range's centre, in decades.
double Worst(const std::vector<double>& r, double low, double high) {
    // The centre is the mean of the logs, the geometric mean. For 2k and 50k it is log10 of 10k,
    // 4.0, so a 100k resistor lies 1.0 decade off and a 5k one about 0.3. An empty list gives 0.
    double worst = 0;
    for (const double x : r) worst = std::max(worst, std::fabs(std::log10(x) - (std::log10(low) + std::log10(high)) / 2));
    return worst;
}

class CliImpedance : public testing::TestWithParam<RangeCase> {};

TEST_P(CliImpedance, ResistorsMoveTowardTheRangeWithTheStagesUnchanged) {
    // These bounds must match the 2k,50k text passed to --impedance just below.
    const double low = 2e3, high = 50e3;
    const CommandOutput before = DesignOf(GetParam(), {});
    const CommandOutput after = DesignOf(GetParam(), {"--impedance", "2k,50k"});
    // A range a decade higher shows which resistors the capacitors move at all (a gain pair stays).
    const CommandOutput higher = DesignOf(GetParam(), {"--impedance", "20k,500k"});
    ASSERT_EQ(before.status, kDone) << before.err;
    ASSERT_EQ(after.status, kDone) << after.err;
    ASSERT_EQ(higher.status, kDone) << higher.err;
    const auto& a = before.doc["stages"];
    const auto& b = after.doc["stages"];
    ASSERT_EQ(a.size(), b.size());
    for (size_t s = 0; s < a.size(); ++s) {
        const std::string where = "stage " + std::to_string(s + 1) + " circuit " + std::to_string(b[s]["circuit"].get<int>());
        ASSERT_FALSE(b[s]["invalid"].get<bool>()) << where;
        // The realized pole frequency, Q and gain must agree to a relative 1e-9, so stepping a
        // capacitor rescales resistors without changing the stage's function. A figure of exactly
        // 0 would have to match exactly.
        for (const char* figure : {"wp", "qp", "gain"}) {
            const double x = a[s]["realized"][figure], y = b[s]["realized"][figure];
            EXPECT_NEAR(y, x, 1e-9 * std::fabs(x)) << where << " " << figure;
        }
        const std::vector<double> r0 = Resistors(a[s]), r1 = Resistors(b[s]), r2 = Resistors(higher.doc["stages"][s]);
        ASSERT_EQ(r0.size(), r1.size()) << where;
        // Equal counts let index i name the same resistor in all three runs.
        ASSERT_EQ(r0.size(), r2.size()) << where;
        // Never farther from the centre than before.
        EXPECT_LE(Worst(r1, low, high), Worst(r0, low, high) + 1e-12) << where;
        // Where the resistors that move all moved by one factor (C1 alone was stepped) and span
        // less than the range less one E12 step, a place with all of them inside exists: it was
        // found.
        std::vector<double> moved, ratio;
        // A resistor counts as moved if it changed in either the 2k-50k run or the decade-higher
        // run. So one that stayed put in the first run but moves in the second is still checked,
        // with its value and ratio taken from the first.
        for (size_t i = 0; i < r0.size(); ++i)
            if (std::fabs(r1[i] / r0[i] - 1) > 1e-12 || std::fabs(r2[i] / r0[i] - 1) > 1e-12)
                moved.push_back(r1[i]), ratio.push_back(r1[i] / r0[i]);
        // A stage whose resistors no capacitor step moves has nothing more to check.
        if (moved.empty()) continue;
        bool together = true;
        // together holds when every ratio equals the first to 1e-9, that is, when one factor
        // scaled all the moved resistors.
        for (const double q : ratio) together = together && std::fabs(q / ratio[0] - 1) < 1e-9;
        const auto [lo, hi] = std::minmax_element(moved.begin(), moved.end());
        // The range spans 50k/2k = 25, and 25 / 1.23 is about 20.3. Moved values from 3k to 40k, a
        // spread of 13.3 scaled together, must end inside 2k..50k; a spread of 22 is not checked.
        if (together && *hi / *lo < high / low / 1.23) {
            EXPECT_GE(*lo, low) << where;
            EXPECT_LE(*hi, high) << where;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Designs, CliImpedance, testing::ValuesIn(kCases), testing_support::PrintedName());

// Splits every case's list and checks that each catalog circuit appears in at least one case.
// Circuits 12, 27 and 42, the ones left out of the cases, are exempt.
TEST(CliImpedanceCases, UseEveryCircuit) {
    std::set<int> used;
    for (const RangeCase& c : kCases) {
        std::string list = c.circuits;
        for (size_t at = 0; at < list.size();) {
            // find gives npos for the last item, so substr takes the rest of the string and at
            // jumps to the end. For "1,11,13" this inserts 1, 11 and 13.
            const size_t comma = list.find(',', at);
            used.insert(std::stoi(list.substr(at, comma - at)));
            at = comma == std::string::npos ? list.size() : comma + 1;
        }
    }
    for (const CircuitDefinition& circuit : Circuits())
        if (circuit.circuitNo != 12 && circuit.circuitNo != 27 && circuit.circuitNo != 42) {
            EXPECT_TRUE(used.count(circuit.circuitNo)) << circuit.circuitNo;
        }
}

// Uses the first case three ways: without the option, with a bare --impedance and with 1k,100k
// written out.
TEST(CliImpedance, AloneTakesTheDefaultRangeAndWithoutItNothingMoves) {
    const RangeCase& c = kCases[0];
    const CommandOutput plain = DesignOf(c, {}), defaulted = DesignOf(c, {"--impedance"}), given = DesignOf(c, {"--impedance", "1k,100k"});
    ASSERT_EQ(defaulted.status, kDone) << defaulted.err;
    // A bare --impedance gives the same stages as 1k,100k, which is how the default range shows
    // here.
    EXPECT_EQ(defaulted.doc["stages"], given.doc["stages"]);
    // The explicit range changes something for this case, so the equality above is not just two
    // untouched designs agreeing.
    EXPECT_NE(plain.doc["stages"], given.doc["stages"]);
    // A range whose low bound is above its high one, and a range of a single value, are both
    // refused.
    EXPECT_EQ(DesignOf(c, {"--impedance", "100k,1k"}).status, kFailure);
    EXPECT_EQ(DesignOf(c, {"--impedance", "1k"}).status, kFailure);
}

}  // namespace
}  // namespace tavrel::cli
