// `design --user`: a user-defined filter through the same circuit steps as a specified one.
#include <gtest/gtest.h>

#include <cmath>

#include "cli/cli.h"
#include "support/case_name.h"
#include "support/cli_run.h"
#include "support/scratch_directory.h"

namespace tavrel::cli {
namespace {

using testing_support::CommandOutput;
using testing_support::RunCommand;
using testing_support::ScratchDirectory;

// Three stages of orders 2, 1 and 2 give order 5. The gains 2, none given and 1.5 multiply to the
// overall 3, which puts the first-order stage's gain at 1. wc is 2π·1000 rad/s, the same frequency
// as the first stage's 1 kHz.
const std::vector<std::string> kStages{"--user", "slp:wp_hz=1k,qp=0.707,to=2", "--user", "flp:wc=6283.185307179586",
                                       "--user", "slpn:wp_hz=1500,qp=3,wz_hz=3000,to=1.5"};

TEST(CliUserDesign, EntersTheStagesAsTheEntryWindowDoesAndCarriesThemToComponents) {
    const CommandOutput r = RunCommand("design", kStages);
    ASSERT_EQ(r.status, kDone) << r.err;
    EXPECT_EQ(r.doc["kind"], "user");
    EXPECT_EQ(r.doc["approx"], "user");
    EXPECT_EQ(r.doc["order"], 5);
    EXPECT_EQ(r.doc["design_step"], 7);
    EXPECT_NEAR(r.doc["overall_gain"].get<double>(), 3, 1e-9);
    const auto& stages = r.doc["stages"];
    ASSERT_EQ(stages.size(), 3u);
    const double w1k = 2 * M_PI * 1000;
    // The type names come padded to four characters in the document.
    EXPECT_EQ(stages[0]["type"], "SLP ");
    EXPECT_NEAR(stages[0]["wp"].get<double>() / w1k, 1, 1e-11);
    EXPECT_NEAR(stages[0]["qp"].get<double>(), 0.707, 1e-11);
    EXPECT_EQ(stages[1]["type"], "FLP ");
    EXPECT_NEAR(stages[1]["wc"].get<double>() / w1k, 1, 1e-11);
    EXPECT_EQ(stages[2]["type"], "SLPN");
    // A lowpass notch is entered by its gain at DC: To is scaled by (wp/wz)^2.
    EXPECT_NEAR(stages[2]["to"].get<double>(), 1.5 / 4, 1e-11);
    // The stage gains stay as entered: each stage's To is its desired gain.
    for (size_t s = 0; s < 3; ++s)
        EXPECT_NEAR(stages[s]["desired_gain"].get<double>(), stages[s]["to"].get<double>(), 1e-11) << s;
    // Every stage has its circuit and values, and the realized stages are the stages entered.
    for (const auto& stage : stages) {
        EXPECT_FALSE(stage["invalid"].get<bool>());
        EXPECT_NEAR(stage["realized"]["wp"].get<double>(), stage["wp"].get<double>(),
                    1e-9 * stage["wp"].get<double>());
    }
}

// Saves the design, reopens the file with --open alone, and requires the whole document to be the
// same.
TEST(CliUserDesign, AReopenedUserDesignIsTheDesignThatWasSaved) {
    ScratchDirectory dir;
    std::vector<std::string> args = kStages;
    args.insert(args.end(), {"--save", (dir / "u.tv3").string()});
    const CommandOutput saved = RunCommand("design", args);
    ASSERT_EQ(saved.status, kDone) << saved.err;
    const CommandOutput opened = RunCommand("design", {"--open", (dir / "u.tv3").string()});
    ASSERT_EQ(opened.status, kDone) << opened.err;
    EXPECT_EQ(opened.doc, saved.doc);
}

// name labels the case, args is the whole argument list and status is the expected exit status.
struct RefusedStage {
    std::string name;
    std::vector<std::string> args;
    int status;
    std::string text;  // in the error document (status 2) or on standard error (status 1)
};
void PrintTo(const RefusedStage& c, std::ostream* os) { *os << c.name; }

class CliUserDesignRefusal : public ::testing::TestWithParam<RefusedStage> {};

// For status 2 the document's error field must match exactly; for any other status text is looked
// for inside standard error.
TEST_P(CliUserDesignRefusal, SaysWhy) {
    const RefusedStage& c = GetParam();
    const CommandOutput r = RunCommand("design", c.args);
    EXPECT_EQ(r.status, c.status);
    if (c.status == 2)
        EXPECT_EQ(r.doc["error"], c.text);
    else
        EXPECT_NE(r.err.find(c.text), std::string::npos) << r.err;
}

// Eleven second-order stages add up to order 22. Ten reach the limit of 20, so the eleventh is the
// one refused.
std::vector<std::string> ElevenSecondOrderStages() {
    std::vector<std::string> args;
    for (int k = 0; k < 11; ++k) args.insert(args.end(), {"--user", "slp:wp=" + std::to_string(1000 + k) + ",qp=1"});
    return args;
}

// The two cases with status 2 leave an error document; the rest exit with status 1 and their
// reason on standard error. In the notch case wz=300 lies below wp=1000, so the message names shpn
// although slpn was asked for.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliUserDesignRefusal,
    ::testing::Values(RefusedStage{"QOfOneHalf", {"--user", "slp:wp=1000,qp=0.5"}, 2, "Q must be >0.5."},
                      RefusedStage{"OrderAboveTwenty", ElevenSecondOrderStages(), 2,
                                   "Unable to add section as maximum filter order of 20 will be exceeded."},
                      RefusedStage{"UnknownType", {"--user", "sxx:wp=1000,qp=1"}, 1, "unknown stage type"},
                      RefusedStage{"MissingQ", {"--user", "slp:wp=1000"}, 1, "needs qp"},
                      RefusedStage{"BothUnits", {"--user", "slp:wp=1000,wp_hz=100,qp=1"}, 1, "one of wp and wp_hz"},
                      RefusedStage{"KeyOfAnotherType", {"--user", "slp:wp=1000,qp=1,wz=300"}, 1, "takes no wz"},
                      RefusedStage{"NotchTypeAgainstItsFrequencies", {"--user", "slpn:wp=1000,qp=1,wz=300"}, 1,
                                   "makes a shpn stage"},
                      RefusedStage{"ZeroGain", {"--user", "flp:wc=1000,to=0"}, 1, "to must not be 0"},
                      RefusedStage{"WithASpecification", {"--user", "flp:wc=1000", "--asb", "40"}, 1, "excludes"}),
    testing_support::PrintedName());

}  // namespace
}  // namespace tavrel::cli
