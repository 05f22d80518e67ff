// The design-file commands of the main window: Save, Save As, Open, the recent files, and
// the windows rebuilt from a design that was read.
#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

#include "io/design_file/design_commands.h"
#include "ui/event_guard.h"
#include "ui/file_dialogs.h"
#include "ui/messages.h"
#include "ui/tfm_cascade.h"
#include "ui/tfm_graph.h"
#include "ui/tfm_main.h"
#include "ui/tfm_pairs.h"
#include "ui/tfm_par_ent.h"

namespace tavrel::ui {

namespace {

// Save As writes only .tv3 files, while Open also accepts .tv2 files and, through "All files", any
// name.
constexpr const char* kDesignFilter = "design file (*.tv3)";
constexpr const char* kOpenFilter = "design file (*.tv2 *.tv3);;All files (*)";
constexpr const char* kOverwriteQuestion = "File already exists. OK to overwrite?";

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void TfmMain::UseDesignFolder(const std::filesystem::path& folder) { designFolder_ = folder; }

void TfmMain::SetRecentFiles(const std::vector<std::string>& files) {
    recentFiles_ = CleanRecentFiles(files);
    RebuildRecentMenu();
}

bool TfmMain::SaveDesign() {
    // When SaveDesignAction asks for a name, Save becomes Save As; otherwise the design is written
    // to the file it already has, and a failure shows its message and returns false.
    if (SaveDesignAction(*design_) == SaveAction::AskForName) return SaveDesignAs();
    if (const auto failure = WriteDesign(state_->DesignFileName, *design_)) {
        ShowError(Q(*failure));
        return false;
    }
    UpdateStatus();
    return true;
}

bool TfmMain::SaveDesignAs() {
    // The dialog starts where the design was saved last, or in the design folder.
    const std::filesystem::path current = state_->DesignFileName;
    FileDialogRequest request{"Save Design As",
                              Q((current.empty() ? designFolder_ : current.parent_path()).string()),
                              current.empty() ? QString() : Q(current.filename().string()), kDesignFilter, "tv3"};
    const auto chosen = FileDialogs().SaveFileName(request);
    if (!chosen) return false;
    QString name = *chosen;
    // The extension is added before the overwrite check, so typing "filter" checks for and writes
    // "filter.tv3".
    if (QFileInfo(name).suffix().isEmpty()) name += ".tv3";
    if (QFileInfo::exists(name) &&
        Messages().Show(MessageIcon::Question, kOverwriteQuestion, MessageButtons::OkCancel) != MessageAnswer::Ok)
        return false;
    // The recent list is handed to the save, and the File menu and caption are refreshed from it
    // and from the new file name afterwards.
    if (const auto failure = tavrel::SaveDesignAs(name.toStdString(), *design_, recentFiles_)) {
        ShowError(Q(*failure));
        return false;
    }
    RebuildRecentMenu();
    UpdateCaption();
    UpdateStatus();
    return true;
}

void TfmMain::OpenDesign() {
    // Opening replaces the design in the window, which is kept only if the user wants it.
    if (!ConfirmDiscard()) return;
    FileDialogRequest request{"Open Design", Q(designFolder_.string()), {}, kOpenFilter, "tv3"};
    if (const auto chosen = FileDialogs().OpenFileName(request)) OpenFile(chosen->toStdString());
}

void TfmMain::OpenRecentFile(int index) {
    // An index outside the list is ignored.
    if (index < 0 || index >= static_cast<int>(recentFiles_.size())) return;
    // The name is copied before the save question, because a Yes there can go through Save As,
    // which is handed recentFiles_.
    const std::string file = recentFiles_[static_cast<size_t>(index)];
    if (!ConfirmDiscard()) return;
    OpenFile(file);
}

bool TfmMain::OpenFile(const std::filesystem::path& file) {
    WaitCursor wait;
    if (const auto refused = tavrel::OpenDesign(file, *design_, recentFiles_)) {
        // The wait cursor is given back before the error box, so the message is not shown under a
        // busy cursor.
        wait.Release();
        ShowError(Q(*refused));
        return false;
    }
    RebuildRecentMenu();
    DesignOpened(*design_);
    RebuildWindows();
    return true;
}

void TfmMain::RebuildWindows() {
    const FilterKind kind = state_->FilterKind;
    // The five kind commands are matched to the kind by its enum value, so exactly one is checked.
    for (int k = 0; k < 5; ++k) kindActions_[k]->setChecked(k == static_cast<int>(kind));
    // A user-defined design does not become the kind New starts, and it opens on the approximation
    // page instead of the specification page.
    if (kind != FilterKind::UserDefined) {
        SetLastKind(kind);
        parEnt_->ShowOpened();
    }
    state_->Recalculated = false;
    state_->ApproxIndex = state_->ChosenApprox;
    // Only the steps the saved design had reached are reopened, and the pairing and cascading
    // windows only if that step was done interactively.
    if (state_->DesignStep >= Step::ApproximationChosen) graph_->Open();
    if (state_->DesignStep >= Step::PairingDone && !state_->AutoPairing) pairs_->Open();
    if (state_->DesignStep >= Step::CascadingDone && !state_->AutoCascading) cascade_->Open();
    saveable_ = true;
    open_->setEnabled(false);
    SetTransferEnabled(state_->DesignStep >= Step::CascadingDone);
    allCapsStandard_->setChecked(design_->Options.AllCapsStandard);
    UpdateCaption();
    ShowPage(kind == FilterKind::UserDefined ? WizardPage::Approximation : WizardPage::Specification);
}

void TfmMain::RebuildRecentMenu() {
    // deleteLater, not delete, because the triggered recent item itself leads here through
    // OpenFile while its signal is still running.
    for (QAction* a : recentActions_) {
        fileMenu_->removeAction(a);
        a->deleteLater();
    }
    recentActions_.clear();
    if (recentFiles_.empty()) return;
    for (size_t k = 0; k < recentFiles_.size(); ++k) {
        // "&1 path" gives each item its digit as a keyboard accelerator.
        auto* item = new QAction(QString("&%1 %2").arg(k + 1).arg(Q(recentFiles_[k])), fileMenu_);
        item->setObjectName(QString("Recent %1").arg(k + 1));
        connect(item, &QAction::triggered, this, GuardedSlot([this, k] { OpenRecentFile(static_cast<int>(k)); }));
        fileMenu_->insertAction(exit_, item);
        recentActions_.push_back(item);
    }
    // The separator above Exit is kept with the items, so the next rebuild removes it too; an
    // empty list gets neither items nor separator.
    recentActions_.push_back(fileMenu_->insertSeparator(exit_));
}

}  // namespace tavrel::ui
