#pragma once
#include <complex>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "analysis/spice_options.h"

namespace tavrel {

// The filter's output voltage as ngspice computed it for V1 = 1: one complex value per frequency.
struct SimulatedResponse {
    std::vector<double> hz;
    std::vector<std::complex<double>> output;
};

// What is simulated: the stages (the netlist is written in the ngspice dialect with the single
// pole of each stage's GBW), the sweep, the time ngspice is given, and the program to run (a
// bare name is looked up on PATH).
struct SimulationRequest {
    std::vector<SpiceStage> stages;
    long double startHz = 10, endHz = 1e5L;
    int pointsPerDecade = 100;
    double timeLimitSeconds = 60;
    std::string program = "ngspice";
};

// The response, or why there is none: the program's own sentence, followed by ngspice's first
// error line where it wrote one.
struct SimulationOutcome {
    std::optional<SimulatedResponse> response;
    std::string failure;
};

inline constexpr const char* kNgspiceNotRun = "ngspice could not be run";
inline constexpr const char* kNgspiceFailed = "ngspice could not simulate the filter";
inline constexpr const char* kNgspiceTimedOut = "ngspice did not finish in time and was stopped";
inline constexpr const char* kNgspiceCancelled = "The simulation was cancelled";

// Writes the netlist into a folder of its own below the system's temporary folder (readable
// by the user alone, removed afterwards: no file of the user's is touched), runs ngspice on it
// as a separate process in batch mode without any start-up file, and reads the output voltage
// of the last stage back. Blocking; meant for a worker thread: a stop request (or the time
// limit) ends the ngspice process and returns at once.
SimulationOutcome SimulateWithNgspice(const SimulationRequest& request, std::stop_token stop = {});

}  // namespace tavrel
