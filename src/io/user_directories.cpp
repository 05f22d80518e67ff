/*
 * Finds the program's per-user folders from the XDG variables or HOME, and decides where the
 * settings, the inventory file and the design files live. The two-argument directory functions
 * take the variable values directly, while the versions without arguments read them from the
 * environment. The functions further down take those optional results and make folders only when
 * they need them. MakeDirectory and IsWritableDirectory are the checks the placement rules are
 * built on.
 */
#include "io/user_directories.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "io/atomic_file.h"
#include "io/inventory_file.h"
#include "io/settings_file.h"

namespace tavrel {

namespace {

namespace fs = std::filesystem;

constexpr const char* kProgramFolder = "tavrel";

// The XDG variable wins when it is non-empty and absolute; otherwise HOME plus the default subpath
// is used. Example: with XDG_CONFIG_HOME unset and HOME=/home/u the result is
// /home/u/.config/tavrel.
std::optional<fs::path> UserDirectory(const char* xdgVariable, const char* home, const fs::path& belowHome) {
    if (xdgVariable && *xdgVariable && fs::path(xdgVariable).is_absolute()) return fs::path(xdgVariable) / kProgramFolder;
    if (home && *home && fs::path(home).is_absolute()) return fs::path(home) / belowHome / kProgramFolder;
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> ConfigDirectory(const char* xdgConfigHome, const char* home) {
    return UserDirectory(xdgConfigHome, home, ".config");
}

std::optional<fs::path> DataDirectory(const char* xdgDataHome, const char* home) {
    return UserDirectory(xdgDataHome, home, fs::path(".local") / "share");
}

std::optional<fs::path> ConfigDirectory() { return ConfigDirectory(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")); }
std::optional<fs::path> DataDirectory() { return DataDirectory(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")); }

bool MakeDirectory(const fs::path& directory) {
    std::error_code error;
    // Errors are ignored here; success is judged by whether a folder exists afterwards, so a
    // folder that already existed counts too.
    fs::create_directories(directory, error);
    return fs::is_directory(directory, error);
}

bool IsWritableDirectory(const fs::path& directory) {
    std::error_code error;
    // Creating files in a folder needs both write and search permission on it.
    return fs::is_directory(directory, error) && ::access(directory.c_str(), W_OK | X_OK) == 0;
}

std::optional<fs::path> PrepareSettingsFile(const std::optional<fs::path>& configDirectory,
                                            const fs::path& templateFile) {
    if (!configDirectory || !MakeDirectory(*configDirectory)) return std::nullopt;
    const fs::path file = *configDirectory / kSettingsFileName;
    std::error_code error;
    // symlink_status makes even a dangling link count as an existing file, so it is not
    // overwritten. Without a template the path is returned and nothing is written.
    if (fs::exists(fs::symlink_status(file, error)) || !fs::is_regular_file(templateFile, error)) return file;
    // Without a copy the file is made at exit from the defaults.
    std::ifstream in(templateFile);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // A trailing carriage return is dropped, so the lines of a template with CRLF line ends
        // are stored without it.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    // After a read error no file is written; the path is returned either way.
    if (!in.bad()) WriteLinesAtomically(file, lines);
    return file;
}

fs::path InventoryFilePath(const fs::path& programDirectory, const std::optional<fs::path>& dataDirectory) {
    // The program folder wins when it is writable. It is also the fallback when there is no data
    // folder or it cannot be made.
    if (IsWritableDirectory(programDirectory) || !dataDirectory || !MakeDirectory(*dataDirectory))
        return programDirectory / kInventoryFileName;
    return *dataDirectory / kInventoryFileName;
}

fs::path DesignFolder(const fs::path& programDirectory, const std::optional<fs::path>& dataDirectory) {
    // An existing folder in either spelling is used before any folder is made.
    for (const char* name : {"Designs", "DESIGNS"}) {
        const fs::path folder = programDirectory / name;
        if (IsWritableDirectory(folder)) return folder;
    }
    // A new folder is made beside the program only when that folder is writable; otherwise it is
    // made in the data folder.
    if (IsWritableDirectory(programDirectory) && MakeDirectory(programDirectory / "Designs"))
        return programDirectory / "Designs";
    if (dataDirectory && MakeDirectory(*dataDirectory / "Designs")) return *dataDirectory / "Designs";
    return programDirectory;
}

}  // namespace tavrel
