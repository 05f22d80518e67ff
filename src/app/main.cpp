/*
 * Entry point that sends each run one of four ways: print usage, take screenshots, export a
 * design, or open the main window. The order of steps matters. The offscreen platform must be
 * chosen before the application object exists. The application object must exist before the
 * program arguments are read, because the toolkit takes its own options out of argc/argv. The
 * window gets its inventory file and design folder before the settings session attaches and before
 * it is shown.
 */
#include <QApplication>
#include <QDir>
#include <QTextStream>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/design_export.h"
#include "app/screenshot_tour.h"
#include "io/program_arguments.h"
#include "io/settings_file.h"
#include "io/user_directories.h"
#include "ui/event_guard.h"
#include "ui/guarded_application.h"
#include "ui/settings_session.h"
#include "ui/tfm_main.h"

namespace {

// Qt aborts when it cannot reach a display; say what to do instead.
bool DisplayAvailable(int argc, char** argv) {
    // These options count as having a display, since such runs pick their own platform.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--screenshots") == 0 ||
            std::strcmp(argv[i], "--export") == 0)
            return true;
    // A variable set to an empty string is treated as unset.
    for (const char* variable : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return true;
    }
    return false;
}

std::vector<std::string> ArgumentsAfterName(int argc, char** argv) {
    // Drops argv[0]; with argc of 1 the result is empty.
    return std::vector<std::string>(argv + 1, argv + argc);
}

// 0 after --help, 1 after a refused command line; nothing when the program goes on.
std::optional<int> AnswerWithoutWindow(const tavrel::ProgramArgumentsResult& read) {
    // An error wins over --help, so usage then goes to stderr after the message.
    if (!read.error.empty()) {
        QTextStream err(stderr);
        err << "tavrel: " << QString::fromStdString(read.error) << "\n";
        for (const std::string& line : tavrel::ProgramUsage()) err << QString::fromStdString(line) << "\n";
        return 1;
    }
    if (read.arguments.help) {
        QTextStream out(stdout);
        for (const std::string& line : tavrel::ProgramUsage()) out << QString::fromStdString(line) << "\n";
        return 0;
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    if (!DisplayAvailable(argc, argv)) {
        // Without a display the toolkit cannot take its own options out of the command line, so
        // only --help is answered here.
        const auto read = tavrel::ReadProgramArguments(ArgumentsAfterName(argc, argv));
        // The empty error sends AnswerWithoutWindow into its help branch, so the optional always
        // holds 0 here.
        if (read.arguments.help) return *AnswerWithoutWindow({read.arguments, ""});
        QTextStream(stderr) << "tavrel: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
                               "Start it from a desktop session, over 'ssh -X', or under a virtual display\n"
                               "such as 'xvfb-run tavrel'. To take pictures of all windows without a display:\n"
                               "  tavrel --screenshots FOLDER\n";
        // Exit code 2 keeps a missing display apart from a refused command line, which gives 1.
        return 2;
    }
    // Pictures need no display: choose the offscreen platform before the application starts.
    for (int i = 1; i + 1 < argc; ++i)
        if ((std::strcmp(argv[i], "--screenshots") == 0 || std::strcmp(argv[i], "--export") == 0) &&
            !std::getenv("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");

    // Built before ReadProgramArguments so toolkit options such as -platform are gone from argv
    // when the program's own arguments are read.
    tavrel::ui::GuardedApplication app(argc, argv);
    const tavrel::ProgramArgumentsResult read = tavrel::ReadProgramArguments(ArgumentsAfterName(argc, argv));
    if (const auto answer = AnswerWithoutWindow(read)) return *answer;
    const QString screenshots = QString::fromStdString(read.arguments.screenshots.value_or(""));
    QApplication::setApplicationName("Tavrel");
    const tavrel::CalcEnvironment environment{
        QDir(QCoreApplication::applicationDirPath()).filePath("BessRoot.dat").toStdString()};
    // Screenshots take precedence over export; an empty folder string means none was given.
    if (!screenshots.isEmpty()) return tavrel::app::RunScreenshotTour(environment, screenshots);
    if (read.arguments.exportFolder) {
        // Naming neither format exports both. With only --png the formats are {false, true}.
        const bool both = !read.arguments.svg && !read.arguments.png;
        return tavrel::app::ExportDesign(QString::fromStdString(*read.arguments.exportFolder),
                                         QString::fromStdString(*read.arguments.exportFile),
                                         {both || read.arguments.svg, both || read.arguments.png});
    }

    const std::filesystem::path programDirectory = QCoreApplication::applicationDirPath().toStdString();
    tavrel::ui::TfmMain window(environment);
    window.UseInventoryFile(tavrel::InventoryFilePath(programDirectory, tavrel::DataDirectory()));
    window.UseDesignFolder(tavrel::DesignFolder(programDirectory, tavrel::DataDirectory()));
    // Lives until main returns, so it spans the whole event loop.
    const tavrel::ui::SettingsSession settings(
        window, tavrel::PrepareSettingsFile(tavrel::ConfigDirectory(), programDirectory / tavrel::kSettingsFileName));
    window.show();
    // Opened only after show, so the window is already visible when the file loads.
    if (read.arguments.designFile)
        tavrel::ui::Guarded([&] { window.OpenFile(*read.arguments.designFile); });
    // The event loop's result becomes the process exit code.
    return QApplication::exec();
}
