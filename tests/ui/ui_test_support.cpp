/*
 * Test doubles stand in for the program's message boxes and file dialogs, and ProgramSession
 * drives the main window through them. Each double installs itself as the program's service when
 * constructed and puts the previous service back when destroyed. Scripted answers and file names
 * are used up first-in, first-out. ProgramSession builds both doubles before the window and
 * destroys the window first, so the window only ever talks to the scripted services.
 */
#include "ui_test_support.h"

#include <QApplication>

#include "ui/tfm_par_ent.h"

namespace tavrel::ui::test {

ScriptedMessages::ScriptedMessages() : previous_(SetMessageService(this)) {}

ScriptedMessages::~ScriptedMessages() { SetMessageService(previous_); }

MessageAnswer ScriptedMessages::Show(MessageIcon icon, const QString& text, MessageButtons buttons) {
    shown_.push_back({icon, text, buttons});
    // A box that offers only OK never uses up a scripted answer, so queued answers are kept for
    // real questions.
    if (buttons == MessageButtons::Ok) return MessageAnswer::Ok;
    // A question with no scripted answer is cancelled, so a test that forgets to script one takes
    // the cautious path.
    if (answers_.empty()) return MessageAnswer::Cancel;
    const MessageAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
}

ScriptedFileDialogs::ScriptedFileDialogs() : previous_(SetFileDialogService(this)) {}

ScriptedFileDialogs::~ScriptedFileDialogs() { SetFileDialogService(previous_); }

std::optional<QString> ScriptedFileDialogs::Next(const FileDialogRequest& request) {
    asked_.push_back(request);
    // Every request is recorded before the queue is checked, so Asked() also counts dialogs that
    // were cancelled.
    if (files_.empty()) return std::nullopt;
    const QString file = files_.front();
    files_.pop_front();
    return file;
}

void ProgramSession::Start() {
    messages_ = std::make_unique<ScriptedMessages>();
    files_ = std::make_unique<ScriptedFileDialogs>();
    // The calculation environment is given the Bessel table file from the build's binary
    // directory.
    main_ = std::make_unique<TfmMain>(CalcEnvironment{std::string(TAVREL_BIN_DIR) + "/BessRoot.dat"});
    main_->show();
}

void ProgramSession::Activate() {
    QApplication::setActiveWindow(main_.get());
    QVERIFY(QTest::qWaitForWindowActive(main_.get()));
}

void ProgramSession::CalculateDefaults(const char* kind) {
    main_->Command(kind)->trigger();
    Click(main_->ParEnt(), "calculate");
    Click(main_->ParEnt(), "next");
}

void ProgramSession::Stop() {
    // Teardown runs in the reverse order of Start, so the window is gone before the services it
    // uses are restored.
    main_.reset();
    files_.reset();
    messages_.reset();
}

// The keys go through the line edit's own key handling, so any validator on the box can reject
// characters just as it would for a user.
void Retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void Click(QWidget* window, const char* button) {
    QTest::mouseClick(Find<QPushButton>(window, button), Qt::LeftButton);
}

}  // namespace tavrel::ui::test
