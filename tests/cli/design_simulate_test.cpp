// The design command's curve with single-pole op amps, ngspice's simulation beside it
// (--simulate), what happens when ngspice cannot be run, and the resistor range (--impedance).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "support/case_name.h"
#include "support/child_process.h"
#include "support/cli_run.h"
#include "support/scratch_directory.h"

namespace tavrel::cli {
namespace {

using testing_support::CommandOutput;

// A Chebyshev lowpass of order 5 with a gain of 10 on a grid of two decades, so that ngspice's
// sweep of 175 points per decade falls on the grid; the multiple-feedback stage inverts.
CommandOutput Design(std::vector<std::string> extra) {
    // --range 100,10000 is the two-decade grid, and --gbw 100k gives the op amps a gain-bandwidth
    // of 100 kHz. So the response carries a gbw curve beside the ideal one.
    std::vector<std::string> args{"--apb", "0.5", "--asb", "40", "--f1", "1k", "--f2", "2.5k", "--unit", "hz",
                                  "--approx", "chebyshev", "--gain", "10", "--circuits", "1,13,11",
                                  "--range", "100,10000", "--gbw", "100k"};
    args.insert(args.end(), extra.begin(), extra.end());
    return testing_support::RunCommand("design", args);
}

// compensate is passed as the value of --compensate; name labels the case.
struct OverlayCase {
    const char* name;
    const char* compensate;
};
void PrintTo(const OverlayCase& c, std::ostream* os) { *os << c.name; }

class CliSimulate : public testing::TestWithParam<OverlayCase> {};

TEST_P(CliSimulate, SimulatedCurveLiesOnTheGbwCurve) {
    const CommandOutput r = Design({"--simulate", "--compensate", GetParam().compensate});
    ASSERT_EQ(r.status, kDone) << r.err;
    const auto& response = r.doc["response"];
    const auto f = response["f_hz"].get<std::vector<double>>();
    const auto ideal = response["gain_db"][0].get<std::vector<double>>();
    const auto gain = response["gbw"]["gain_db"].get<std::vector<double>>();
    const auto phase = response["gbw"]["phase_deg"].get<std::vector<double>>();
    // Only the length of the delay curve is checked, against the frequency grid.
    ASSERT_EQ(response["gbw"]["delay_s"].size(), f.size());
    const auto& simulated = response["simulated"];
    const auto sf = simulated["f_hz"].get<std::vector<double>>();
    const auto sg = simulated["gain_db"].get<std::vector<double>>();
    const auto sp = simulated["phase_deg"].get<std::vector<double>>();
    ASSERT_EQ(sf.size(), f.size());
    const double peak = *std::max_element(gain.begin(), gain.end());
    double worstDb = 0, worstDeg = 0, opAmps = 0;
    for (size_t k = 0; k < f.size(); ++k) {
        // Each simulated point must sit on the design's own frequency to a relative 1e-6, so
        // values at index k compare like with like.
        ASSERT_NEAR(sf[k], f[k], 1e-6 * f[k]) << k;
        // Points more than 60 dB under the gbw curve's peak are skipped. With a gain of 10 the
        // peak is near 20 dB, so anything below about -40 dB is left out.
        if (gain[k] < peak - 60) continue;
        worstDb = std::max(worstDb, std::fabs(sg[k] - gain[k]));
        worstDeg = std::max(worstDeg, std::fabs(sp[k] - phase[k]));
        // opAmps is the largest gap between the gbw curve and the ideal curve gain_db[0].
        opAmps = std::max(opAmps, std::fabs(gain[k] - ideal[k]));
    }
    EXPECT_LT(worstDb, 0.05);
    // The same branch as the curve: no turn and no inversion between them.
    EXPECT_LT(worstDeg, 0.5);
    // The gbw curve must differ from the ideal one by more than 0.05 dB somewhere. So the close
    // match to ngspice above is a match to the op-amp model, not just to the ideal filter.
    EXPECT_GT(opAmps, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Spice, CliSimulate,
                         testing::Values(OverlayCase{"Plain", "none"}, OverlayCase{"Predistorted", "predistort"},
                                         OverlayCase{"ActivelyCompensated", "active"}),
                         testing_support::PrintedName());

// With PATH set to an empty folder for the child run, ngspice cannot be found. The outcome string
// packs the status, whether a document came back and standard error, so one comparison checks all
// three.
TEST(CliSimulate, WithoutNgspiceTheReasonIsGivenAndNothingWritten) {
    testing_support::ScratchDirectory dir("tavrel-nongspice");
    std::filesystem::create_directory(dir / "empty-bin");
    const auto save = dir / "filter.tv3", netlist = dir / "filter.cir", ascii = dir / "filter.dat";
    const std::string outcome = testing_support::RunInChild(
        [&] { return setenv("PATH", (dir / "empty-bin").c_str(), 1) == 0; },
        [&] {
            const CommandOutput r = Design({"--simulate", "--save", save.string(), "--netlist", netlist.string(),
                                            "--ascii", ascii.string()});
            return std::to_string(r.status) + "|" + (r.doc.is_null() ? "" : "document") + "|" + r.err;
        });
    EXPECT_EQ(outcome, "1||ngspice could not be run: No such file or directory.\n");
    // None of the three requested files is written when the simulation cannot run.
    EXPECT_FALSE(std::filesystem::exists(save));
    EXPECT_FALSE(std::filesystem::exists(netlist));
    EXPECT_FALSE(std::filesystem::exists(ascii));
}

TEST(CliSimulate, DocumentHasTheGbwCurveWithoutSimulating) {
    const CommandOutput r = Design({});
    ASSERT_EQ(r.status, kDone) << r.err;
    // 351 points: 175 per decade over two decades, plus the end point.
    EXPECT_EQ(r.doc["response"]["gbw"]["gain_db"].size(), 351u);
    EXPECT_FALSE(r.doc["response"].contains("simulated"));
}

}  // namespace
}  // namespace tavrel::cli
