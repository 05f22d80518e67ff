/*
 * Turns the desktop program's argument list into options and an error text. ReadProgramArguments
 * walks the list once, takes option values as it goes, and returns at the first bad argument.
 * After the walk it checks which options may be combined. ProgramUsage supplies the text shown for
 * --help or for a refused command line.
 */
#include "io/program_arguments.h"

namespace tavrel {

ProgramArgumentsResult ReadProgramArguments(const std::vector<std::string>& arguments) {
    ProgramArgumentsResult result;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h") {
            result.arguments.help = true;
        } else if (argument == "--screenshots") {
            // The folder must be a following, non-empty argument; ++i takes it, so the loop does
            // not read it again.
            if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
                result.error = "--screenshots needs a folder";
                return result;
            }
            result.arguments.screenshots = arguments[++i];
        } else if (argument == "--export") {
            // Two non-empty values must follow. Example: "--export out" alone gives a list of size
            // 2 with i = 0, and 0 + 2 >= 2 refuses it.
            if (i + 2 >= arguments.size() || arguments[i + 1].empty() || arguments[i + 2].empty()) {
                result.error = "--export needs a folder and a design file";
                return result;
            }
            result.arguments.exportFolder = arguments[++i];
            result.arguments.exportFile = arguments[++i];
        } else if (argument == "--svg" || argument == "--png") {
            (argument == "--svg" ? result.arguments.svg : result.arguments.png) = true;
        } else if (!argument.empty() && argument[0] == '-') {
            // Any other argument that starts with a dash is unknown; the first plain argument is
            // the design file and a second one is refused.
            result.error = "unknown option " + argument;
            return result;
        } else if (!result.arguments.designFile) {
            result.arguments.designFile = argument;
        } else {
            result.error = "unexpected argument " + argument;
            return result;
        }
    }
    // A design file cannot be combined with --screenshots or --export. When this check and the
    // next one both fail, the second message replaces the first.
    if (result.arguments.designFile && (result.arguments.screenshots || result.arguments.exportFolder))
        result.error = "unexpected argument " + *result.arguments.designFile;
    // --svg and --png may appear in any position but count only together with --export; when both
    // are given, the message names --svg.
    if ((result.arguments.svg || result.arguments.png) && !result.arguments.exportFolder)
        result.error = std::string(result.arguments.svg ? "--svg" : "--png") + " goes with --export";
    return result;
}

std::vector<std::string> ProgramUsage() {
    return {"Usage: tavrel [FILE.tv3 | --screenshots FOLDER | --export FOLDER FILE.tv3 [--svg] [--png]] [--help]",
            "",
            "Designs active analog filters: from a filter specification to the op-amp",
            "circuits and their component values.",
            "",
            "  FILE.tv3              open the design file in the window",
            "  --screenshots FOLDER  save a picture of every window in FOLDER and exit",
            "                        (needs no display)",
            "  --export FOLDER FILE.tv3",
            "                        save every graph and every stage schematic of the",
            "                        design file in FOLDER and exit (needs no display)",
            "  --svg, --png          with --export: only these formats (default both)",
            "  -h, --help            show this text and exit",
            "",
            "The toolkit's options (-platform NAME, -style NAME, ...) are accepted too.",
            "For scripts, tavrel-cli offers the same calculations; see 'tavrel-cli --help'."};
}

}  // namespace tavrel
