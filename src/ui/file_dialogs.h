#pragma once
#include <QString>
#include <optional>

namespace tavrel::ui {

// What a file dialog is asked for: its caption, the folder it starts in, the file name it
// proposes, its filter in Qt's form ("design file (*.tv3)") and the suffix added to a name
// typed without one.
struct FileDialogRequest {
    QString caption;
    QString folder;
    QString fileName;
    QString filter;
    QString defaultSuffix;
};

// Every file dialog of the program goes through this interface, so that tests can choose
// the files without a modal loop. Nothing chosen (the dialog cancelled) is nullopt. The save
// dialog does not ask about an existing file: the program asks its own question.
class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual std::optional<QString> OpenFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> SaveFileName(const FileDialogRequest& request) = 0;
};

// The desktop's dialogs.
class DesktopFileDialogs : public FileDialogService {
public:
    std::optional<QString> OpenFileName(const FileDialogRequest& request) override;
    std::optional<QString> SaveFileName(const FileDialogRequest& request) override;
};

// The service the windows use; DesktopFileDialogs until another is installed.
FileDialogService& FileDialogs();
// Installs a service (nullptr: back to the desktop's dialogs); returns the previous one.
FileDialogService* SetFileDialogService(FileDialogService* service);

}  // namespace tavrel::ui
