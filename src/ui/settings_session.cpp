/*
 * Loads the settings file when the main window starts, applies it to the design and the window,
 * and writes it back once when the exit is confirmed. Writing happens only after a clean read:
 * with no file path or an unreadable file the program runs on defaults and the file is left as it
 * is.
 */
#include "ui/settings_session.h"

#include "io/user_directories.h"
#include "ui/messages.h"
#include "ui/tfm_main.h"

namespace tavrel::ui {

SettingsSession::SettingsSession(TfmMain& main, std::optional<std::filesystem::path> file)
    : main_(main), file_(std::move(file)) {
    // No settings file path: the default settings are applied below and nothing is written.
    if (!file_) {
        ShowInformation(kNoConfigDirectoryMessage);
    } else {
        SettingsFileText read = ReadSettingsFile(*file_);
        if (read.problem) {
            ShowWarning(QString("The settings file %1 cannot be read (%2). Tavrel runs on its default settings and "
                                "leaves the file as it is.")
                            .arg(QString::fromStdString(file_->string()), QString::fromStdString(*read.problem)));
        } else {
            // The text read is kept so that WriteSettings can rewrite it on exit.
            text_ = std::move(read.text);
            settings_ = ReadSettings(text_);
            keep_ = true;
        }
    }
    // Runs whether the settings were read or left at their defaults.
    ApplySettings(settings_, main_.CurrentDesign());
    main_.ApplyOptions();
    main_.SetRecentFiles(settings_.RecentFiles);
    main_.SetGeometry({settings_.MainLeft, settings_.MainTop, settings_.MainWidth, settings_.MainHeight,
                       settings_.MainMaximized});
    // Write runs on exitConfirmed, which the main window emits only after the close was confirmed.
    connect(&main_, &TfmMain::exitConfirmed, this, &SettingsSession::Write);
}

void SettingsSession::Write() {
    // Also guards a second exitConfirmed, since keep_ is cleared after the first write.
    if (!keep_) return;
    const WindowGeometry geometry = main_.Geometry();
    settings_.MainLeft = geometry.x;
    settings_.MainTop = geometry.y;
    settings_.MainWidth = geometry.width;
    settings_.MainHeight = geometry.height;
    settings_.MainMaximized = geometry.maximized;
    TakeSettings(main_.CurrentDesign(), settings_);
    settings_.RecentFiles = main_.RecentFiles();
    WriteSettings(settings_, text_);
    if (const auto error = WriteSettingsFile(*file_, text_))
        ShowWarning(QString("The settings were not kept: %1 (%2).")
                        .arg(QString::fromStdString(error->message), QString::fromStdString(error->reason)));
    // Written once: a second close event (the application quitting after the window) adds nothing.
    keep_ = false;
}

}  // namespace tavrel::ui
