#include "analysis/simulation/ngspice_simulation.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "analysis/spice_netlist.h"

extern char** environ;

namespace tavrel {

namespace {

namespace fs = std::filesystem;

// A fresh folder that only this user may enter, removed with its contents when done.
class PrivateFolder {
public:
    PrivateFolder() {
        std::error_code error;
        std::string pattern = (fs::temp_directory_path(error) / "tavrel-ngspice-XXXXXX").string();
        if (!error && mkdtemp(pattern.data()) != nullptr) path_ = pattern;  // mkdtemp makes it 0700
    }
    ~PrivateFolder() {
        std::error_code ignored;
        if (!path_.empty()) fs::remove_all(path_, ignored);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    bool Made() const { return !path_.empty(); }
    fs::path operator/(const char* name) const { return path_ / name; }

private:
    fs::path path_;
};

SimulationOutcome Failed(const std::string& text) { return {std::nullopt, text}; }

// ngspice's first line that reports an error, or nothing.
std::string FirstErrorLine(const fs::path& log) {
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
        std::string lower = line;
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (lower.find("error") != std::string::npos) {
            const size_t first = line.find_first_not_of(" \t");
            return line.substr(first == std::string::npos ? 0 : first);
        }
    }
    return "";
}

SimulationOutcome FailedWithLog(const char* sentence, const fs::path& log) {
    const std::string line = FirstErrorLine(log);
    return Failed(std::string(sentence) + (line.empty() ? "." : ": " + line));
}

// Rows of frequency, real and imaginary part, a triple per probed voltage; the last triple is
// the filter's output.
std::optional<SimulatedResponse> ReadOutput(const fs::path& data) {
    std::ifstream in(data);
    SimulatedResponse r;
    for (std::string row; std::getline(in, row);) {
        std::istringstream columns(row);
        std::vector<double> x;
        for (double value; columns >> value;) x.push_back(value);
        if (x.empty()) continue;
        if (x.size() % 3 != 0) return std::nullopt;
        const size_t last = x.size() - 3;
        r.hz.push_back(x[last]);
        r.output.emplace_back(x[last + 1], x[last + 2]);
    }
    if (r.hz.empty()) return std::nullopt;
    return r;
}

// Starts the program with its output and errors in `log`; the process id, or an errno.
struct Started {
    pid_t pid = -1;
    int error = 0;
};

Started Start(const std::string& program, const fs::path& netlist, const fs::path& log) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    // Batch mode, and no start-up file of the user's that could change the simulation.
    std::string a0 = program, a1 = "-b", a2 = "-n", a3 = netlist.string();
    char* argv[] = {a0.data(), a1.data(), a2.data(), a3.data(), nullptr};
    Started started;
    started.error = posix_spawnp(&started.pid, program.c_str(), &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    if (started.error != 0) started.pid = -1;
    return started;
}

enum class Ending { Exited, TimedOut, Cancelled };

// Waits for the process, ending it on a stop request or at the time limit.
Ending WaitFor(pid_t pid, double seconds, const std::stop_token& stop) {
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        int status = 0;
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid || (done < 0 && errno != EINTR)) return Ending::Exited;
        const bool cancelled = stop.stop_requested();
        if (cancelled || Clock::now() >= deadline) {
            kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            return cancelled ? Ending::Cancelled : Ending::TimedOut;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace

SimulationOutcome SimulateWithNgspice(const SimulationRequest& request, std::stop_token stop) {
    PrivateFolder folder;
    if (!folder.Made()) return Failed(std::string(kNgspiceNotRun) + ": no temporary folder could be made.");
    const fs::path netlist = folder / "filter.cir", data = folder / "output.dat", log = folder / "ngspice.log";
    SpiceOptions options;
    options.dialect = SpiceDialect::Ngspice;
    options.opAmpModel = SpiceOpAmp::SinglePole;
    options.startHz = request.startHz;
    options.endHz = request.endHz;
    options.pointsPerDecade = request.pointsPerDecade;
    options.ngspiceDataFile = data.string();
    {
        std::ofstream out(netlist);
        for (const std::string& line : SpiceNetlistLines(request.stages, options)) out << line << '\n';
        if (!out.flush()) return Failed(std::string(kNgspiceNotRun) + ": the netlist could not be written.");
    }
    const Started started = Start(request.program, netlist, log);
    if (started.pid < 0) return Failed(std::string(kNgspiceNotRun) + ": " + std::strerror(started.error) + ".");
    switch (WaitFor(started.pid, request.timeLimitSeconds, stop)) {
        case Ending::Cancelled: return Failed(std::string(kNgspiceCancelled) + ".");
        case Ending::TimedOut: return Failed(std::string(kNgspiceTimedOut) + ".");
        case Ending::Exited: break;
    }
    // In batch mode ngspice ends a run with a control block by a nonzero status even when it
    // went through: its log and the data file tell.
    if (!FirstErrorLine(log).empty()) return FailedWithLog(kNgspiceFailed, log);
    auto response = ReadOutput(data);
    if (!response) return FailedWithLog(kNgspiceFailed, log);
    return {std::move(response), ""};
}

}  // namespace tavrel
