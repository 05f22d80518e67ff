// The ngspice runner's ways of failing: a program that is not there, one that reports an error,
// one that does not finish, and a stop asked for while it runs. A stand-in script plays ngspice.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <thread>

#include "analysis/simulation/ngspice_simulation.h"
#include "circuits/catalog/circuit_definition.h"
#include "support/scratch_directory.h"

namespace tavrel {
namespace {

using testing_support::ScratchDirectory;
using Clock = std::chrono::steady_clock;

SimulationRequest OneStage(const std::string& program) {
    SpiceStage stage;
    stage.circuit = FindCircuit(11);
    stage.values.R[1] = stage.values.R[2] = 10e3L;
    stage.values.C[1] = 10e-9L;
    stage.values.C[2] = 20e-9L;
    stage.gbwHz = 1e6L;
    SimulationRequest request;
    request.stages = {stage};
    request.program = program;
    return request;
}

// A stand-in for ngspice: a shell script with the given body.
std::string Script(const ScratchDirectory& dir, const std::string& body) {
    const auto path = dir / "fake-ngspice";
    testing_support::WriteWholeFile(path, "#!/bin/sh\n" + body + "\n");
    chmod(path.c_str(), 0755);
    return path.string();
}

// The private folder of each run goes below TMPDIR: pointed at a scratch folder, it shows that
// the run leaves nothing behind.
class NgspiceRunner : public testing::Test {
protected:
    void SetUp() override { setenv("TMPDIR", temp_.path().c_str(), 1); }
    void TearDown() override {
        EXPECT_TRUE(std::filesystem::is_empty(temp_.path()));
        unsetenv("TMPDIR");
    }
    ScratchDirectory temp_{"tavrel-tmp"};
    ScratchDirectory bin_{"tavrel-bin"};
};

TEST_F(NgspiceRunner, MissingProgramIsReported) {
    const SimulationOutcome outcome = SimulateWithNgspice(OneStage((bin_ / "no-such-ngspice").string()));
    EXPECT_FALSE(outcome.response);
    EXPECT_EQ(outcome.failure, std::string(kNgspiceNotRun) + ": No such file or directory.");
}

TEST_F(NgspiceRunner, FirstErrorLineOfNgspiceIsQuoted) {
    const std::string program =
        Script(bin_, "echo 'Circuit: x'\necho '  Error on line 4: unknown model'\necho 'error: second'\nexit 1");
    const SimulationOutcome outcome = SimulateWithNgspice(OneStage(program));
    EXPECT_FALSE(outcome.response);
    EXPECT_EQ(outcome.failure, std::string(kNgspiceFailed) + ": Error on line 4: unknown model");
}

TEST_F(NgspiceRunner, RunWithoutOutputIsAFailure) {
    const SimulationOutcome outcome = SimulateWithNgspice(OneStage(Script(bin_, "exit 0")));
    EXPECT_EQ(outcome.failure, std::string(kNgspiceFailed) + ".");
}

TEST_F(NgspiceRunner, TimeLimitEndsTheRun) {
    SimulationRequest request = OneStage(Script(bin_, "exec sleep 20"));
    request.timeLimitSeconds = 0.3;
    const auto start = Clock::now();
    const SimulationOutcome outcome = SimulateWithNgspice(request);
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(outcome.failure, std::string(kNgspiceTimedOut) + ".");
}

TEST_F(NgspiceRunner, StopFromAnotherThreadEndsTheRun) {
    const SimulationRequest request = OneStage(Script(bin_, "exec sleep 20"));
    std::stop_source stop;
    std::jthread canceller([&stop] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        stop.request_stop();
    });
    const auto start = Clock::now();
    const SimulationOutcome outcome = SimulateWithNgspice(request, stop.get_token());
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(outcome.failure, std::string(kNgspiceCancelled) + ".");
}

// The one case that runs ngspice itself.
TEST(SpiceRunner, NgspiceGivesTheOutputVoltage) {
    SimulationRequest request = OneStage("ngspice");
    request.startHz = 10;
    request.endHz = 1e5L;
    request.pointsPerDecade = 10;
    const SimulationOutcome outcome = SimulateWithNgspice(request);
    ASSERT_TRUE(outcome.response) << outcome.failure;
    // A unity-gain Sallen-Key lowpass: 1 at low frequency, falling at 40 dB per decade far above.
    EXPECT_EQ(outcome.response->hz.size(), 41u);
    EXPECT_NEAR(std::abs(outcome.response->output.front()), 1.0, 1e-3);
    EXPECT_LT(std::abs(outcome.response->output.back()), 1e-3);
}

}  // namespace
}  // namespace tavrel
