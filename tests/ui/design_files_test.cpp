// The design files in the window: Save As with its overwrite question, Save, the save question's
// Yes, Open and the recent files, and a design shown again as it was saved.
#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>

#include "support/scratch_directory.h"
#include "ui/tfm_graph.h"
#include "ui/tfm_par_ent.h"
#include "ui_test_support.h"

using namespace tavrel;
using namespace tavrel::ui;
using namespace tavrel::ui::test;
using testing_support::ScratchDirectory;

namespace {

QByteArray Contents(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// Every slot runs against a fresh ProgramSession. init builds the window with scripted boxes and
// dialogs, and cleanup destroys them, so queued answers and recorded boxes never carry over
// between slots.
class DesignFilesTest : public QObject {
    Q_OBJECT
private slots:
    void init() { session_.Start(); }
    void cleanup() { session_.Stop(); }

    // A lowpass design is taken to the cascading step, saved, closed and reopened from the recent
    // list. The test then checks that the changed apb entry, the step, the stage count and stage
    // 1's Wp all came back from the file.
    void savedClosedAndReopenedFromTheRecentList() {
        ScratchDirectory dir;
        const QString file = QString::fromStdString((dir / "lowpass.tv3").string());
        TfmMain* main = session_.main();
        // The save dialog's starting folder comes from here, which the check on the asked folder
        // confirms.
        main->UseDesignFolder(dir.path());
        main->Command("Lowpass")->trigger();
        Retype(Find<QLineEdit>(main->ParEnt(), "apb"), "1");  // a changed entry, kept by the file
        Click(main->ParEnt(), "calculate");
        Click(main->ParEnt(), "next");
        Click(main->Graph(), "next");  // automatic pairing and cascading: the stages are formed
        QCOMPARE(main->State().DesignStep, Step::CascadingDone);
        // The stage count and Wp are captured before saving so that, after reopening and browsing
        // forward, they can show the stages were not formed again.
        const int stages = main->State().StageCount;
        const long double wp = main->Tables().Stage[1].Wp;
        QVERIFY(stages > 0);
        QVERIFY(main->Command("Save Design As...")->isEnabled());

        // The file is queued before the command because the scripted dialog answers from its
        // queue; with an empty queue the dialog would be cancelled and nothing saved.
        session_.files()->Choose(QString::fromStdString((dir / "lowpass").string()));  // the suffix is added
        main->Command("Save Design")->trigger();  // no name yet: Save As
        QCOMPARE(session_.files()->Asked().back().folder, QString::fromStdString(dir.path().string()));
        QVERIFY(QFile::exists(file));
        QCOMPARE(main->windowTitle(), "Tavrel: " + file);
        QVERIFY(!main->State().DesignModified);
        QAction* recent = main->findChild<QAction*>("Recent 1");
        QVERIFY(recent);
        QCOMPARE(recent->text(), "&1 " + file);

        // A saved design closes without a question and comes back from the recent list as saved.
        main->CloseDesign();
        QVERIFY(session_.messages()->Boxes().empty());
        QCOMPARE(main->State().DesignStep, Step::NoDesign);
        recent->trigger();
        QCOMPARE(main->State().DesignFileName, file.toStdString());
        QCOMPARE(main->CurrentPage(), std::optional(WizardPage::Specification));
        QCOMPARE(Find<QLineEdit>(main->ParEnt(), "apb")->text(), QString("1"));
        QVERIFY(Find<QPushButton>(main->ParEnt(), "next")->isEnabled());
        QVERIFY(main->ParEnt()->ShowsResultTable());
        QVERIFY(main->Command("Save Design")->isEnabled());
        QVERIFY(!main->Command("Open Design...")->isEnabled());
        QCOMPARE(main->windowTitle(), "Tavrel: " + file);
        QCOMPARE(main->State().DesignStep, Step::CascadingDone);
        QVERIFY(main->Command("Show transfer function")->isEnabled());
        // Browsing forward keeps the stages the file holds: nothing is paired or cascaded again.
        Click(main->ParEnt(), "next");
        QCOMPARE(main->CurrentPage(), std::optional(WizardPage::Approximation));
        Click(main->Graph(), "next");
        QCOMPARE(main->State().StageCount, stages);
        // Only the unchanged stage count together with an exactly equal Wp shows that browsing
        // kept the file's stages.
        QCOMPARE(static_cast<long double>(main->Tables().Stage[1].Wp), wp);
        QVERIFY(!main->State().DesignModified);
    }

    // The first Save As is cancelled at the overwrite question: it returns false, the old bytes
    // stay and no file name is recorded. The second answers Ok and replaces the file.
    void theOverwriteQuestionAndItsCancel() {
        ScratchDirectory dir;
        const QString file = QString::fromStdString((dir / "old.tv3").string());
        {
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the old file");
        }
        session_.CalculateDefaults();
        session_.files()->Choose(file);
        // This Cancel answers the overwrite question, whose OkCancel buttons are checked below.
        session_.messages()->Answer(MessageAnswer::Cancel);
        QVERIFY(!session_.main()->SaveDesignAs());
        QCOMPARE(session_.messages()->Last(), QString("File already exists. OK to overwrite?"));
        QCOMPARE(session_.messages()->Boxes().back().buttons, MessageButtons::OkCancel);
        QCOMPARE(Contents(file), QByteArray("the old file"));
        QVERIFY(session_.main()->State().DesignFileName.empty());

        // Both the file and the answer are queued again, because each scripted entry is used only
        // once.
        session_.files()->Choose(file);
        session_.messages()->Answer(MessageAnswer::Ok);
        QVERIFY(session_.main()->SaveDesignAs());
        // The design replaced the old file: 224 + 3 + 7492 + 24 bytes for a design without stages.
        QCOMPARE(Contents(file).size(), qsizetype(224 + 3 + 7492 + 24));
    }

    // Yes to the close question saves first. The design has no name, so the save dialog takes the
    // queued file, and the design is closed only after that. Reopening the file brings back the
    // SpecificationDone step.
    void yesInTheSaveQuestionSavesBeforeClosing() {
        ScratchDirectory dir;
        const QString file = QString::fromStdString((dir / "kept.tv3").string());
        session_.CalculateDefaults();
        session_.messages()->Answer(MessageAnswer::Yes);
        session_.files()->Choose(file);
        session_.main()->CloseDesign();
        QCOMPARE(session_.messages()->Boxes().front().text, QString("Do you wish to save this design?"));
        QVERIFY(QFile::exists(file));
        QCOMPARE(session_.main()->State().DesignStep, Step::NoDesign);
        // The file holds the design that was open.
        QVERIFY(session_.main()->OpenFile(file.toStdString()));
        QCOMPARE(session_.main()->State().DesignStep, Step::SpecificationDone);
    }

    // Cancel at the save question stops OpenDesign before any file dialog. No then skips saving,
    // the junk file is refused with an error box, the open design stays, and nothing enters the
    // recent list.
    void openingAsksAboutTheDesignFirstAndRefusesAFileThatIsNotADesign() {
        ScratchDirectory dir;
        const QString junk = QString::fromStdString((dir / "junk.tv3").string());
        {
            QFile f(junk);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(400, 'x'));
        }
        session_.CalculateDefaults();
        session_.messages()->Answer(MessageAnswer::Cancel);
        session_.main()->OpenDesign();
        QCOMPARE(session_.messages()->Last(), QString("Do you wish to save this design?"));
        QVERIFY(session_.files()->Asked().empty());  // cancelled: no dialog

        session_.messages()->Answer(MessageAnswer::No);
        session_.files()->Choose(junk);
        session_.main()->OpenDesign();
        QCOMPARE(session_.files()->Asked().back().filter, QString("design file (*.tv2 *.tv3);;All files (*)"));
        QCOMPARE(session_.messages()->Last(), QString("Invalid Tavrel design file"));
        QCOMPARE(session_.messages()->Boxes().back().icon, MessageIcon::Error);
        // The design that was open is still there.
        QCOMPARE(session_.main()->State().DesignStep, Step::SpecificationDone);
        QVERIFY(session_.main()->RecentFiles().empty());
    }

    // The repeated /a.tv3 keeps its first place, leaving a, b, c, d, e, and only the first four
    // are kept. That gives actions Recent 1 to Recent 4 and no Recent 5.
    void theRecentListHoldsFourPathsWithoutRepeats() {
        session_.main()->SetRecentFiles({"/a.tv3", "/b.tv3", "/a.tv3", "/c.tv3", "/d.tv3", "/e.tv3"});
        QCOMPARE(session_.main()->RecentFiles(), (std::vector<std::string>{"/a.tv3", "/b.tv3", "/c.tv3", "/d.tv3"}));
        QVERIFY(session_.main()->findChild<QAction*>("Recent 4"));
        QVERIFY(!session_.main()->findChild<QAction*>("Recent 5"));
        // The items stand just before Exit, after a separator of their own.
        const QList<QAction*> items = session_.main()->menuBar()->actions().front()->menu()->actions();
        const qsizetype exit = items.indexOf(session_.main()->Command("Exit"));
        QVERIFY(items[exit - 1]->isSeparator());
        QCOMPARE(items[exit - 2]->objectName(), QString("Recent 4"));
        QVERIFY(items[exit - 6]->isSeparator());
    }

private:
    ProgramSession session_;
};

// QTEST_MAIN runs every private slot, with init called before each one and cleanup after it.
QTEST_MAIN(DesignFilesTest)
#include "design_files_test.moc"
