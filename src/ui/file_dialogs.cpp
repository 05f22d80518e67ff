/*
 * Routes every file choice through one replaceable service. The desktop implementation runs a
 * modal QFileDialog set up from the request, opening an existing file or naming any file to save.
 * An installed service, not owned here, replaces it until nullptr is installed again.
 */
#include "ui/file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>

namespace tavrel::ui {

namespace {

FileDialogService* installed = nullptr;

std::optional<QString> Run(const FileDialogRequest& request, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(QApplication::activeWindow(), request.caption, request.folder, request.filter);
    dialog.setAcceptMode(mode);
    // Open accepts only an existing file; save accepts any name.
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setDefaultSuffix(request.defaultSuffix);
    // The proposed name is joined to the start folder so the dialog opens on that file.
    if (!request.fileName.isEmpty()) dialog.selectFile(QDir(request.folder).filePath(request.fileName));
    // Cancelling, or accepting with nothing selected, gives nullopt.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front();
}

}  // namespace

std::optional<QString> DesktopFileDialogs::OpenFileName(const FileDialogRequest& request) {
    return Run(request, QFileDialog::AcceptOpen);
}

std::optional<QString> DesktopFileDialogs::SaveFileName(const FileDialogRequest& request) {
    return Run(request, QFileDialog::AcceptSave);
}

FileDialogService& FileDialogs() {
    // The desktop service is created on first use and serves whenever none is installed.
    static DesktopFileDialogs desktop;
    return installed ? *installed : desktop;
}

// The previous service is returned so a test can put it back.
FileDialogService* SetFileDialogService(FileDialogService* service) {
    FileDialogService* previous = installed;
    installed = service;
    return previous;
}

}  // namespace tavrel::ui
