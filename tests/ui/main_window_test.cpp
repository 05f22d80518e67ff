// The main window: enabling, the save question with its three answers, closing, the
// converter and the About box.
#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>

#include "ui/tfm_db_conv.h"
#include "ui/tfm_graph.h"
#include "ui/tfm_help.h"
#include "ui/tfm_par_ent.h"
#include "ui_test_support.h"

using namespace tavrel;
using namespace tavrel::ui;
using namespace tavrel::ui::test;

// The same fresh-session pattern is used: each slot gets a new window, new scripted boxes and new
// dialogs.
class MainWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init() {
        session_.Start();
    }
    void cleanup() { session_.Stop(); }

    // QVERIFY2 reports the command's text, so a failure names the command that was wrongly on or
    // off.
    void atStartOnlyTheStartingCommandsAreEnabled() {
        for (const char* on : {"New Design", "Open Design...", "Lowpass", "Highpass", "Bandpass", "Bandstop", "Hz",
                               "dB<-->V/V", "Contents", "About Tavrel"})
            QVERIFY2(session_.main()->Command(on)->isEnabled(), on);
        // Saving and printing wait for a design and their pages; until then they stay off.
        for (const char* off : {"Save Design", "Save Design As...", "Close Design",
                                "Copy to Clipboard", "Save data to Ascii File", "Save SPICE Netlist", "Print",
                                "Show transfer function", "Next", "Back"})
            QVERIFY2(!session_.main()->Command(off)->isEnabled(), off);
        QCOMPARE(session_.main()->windowTitle(), QString("Tavrel - [Untitled]"));
        QVERIFY(session_.main()->StatusText().startsWith("No design"));
    }

    // Only one kind command stays checked. Highpass brings its own default f1 of 2, and closing
    // the design clears the check.
    void theKindButtonStaysDown() {
        session_.main()->Command("Highpass")->trigger();
        QVERIFY(session_.main()->Command("Highpass")->isChecked());
        QVERIFY(!session_.main()->Command("Lowpass")->isChecked());
        QCOMPARE(session_.main()->State().FilterKind, FilterKind::Highpass);
        QCOMPARE(Find<QLineEdit>(session_.main()->ParEnt(), "f1")->text(), QString("2"));
        session_.main()->CloseDesign();
        QVERIFY(!session_.main()->Command("Highpass")->isChecked());
    }

    // The design was never calculated, so closing its entry window raises no question and simply
    // hides it.
    void anUnchangedDesignClosesWithoutAQuestion() {
        session_.main()->Command("Lowpass")->trigger();
        session_.main()->ParEnt()->close();
        QVERIFY(session_.messages()->Boxes().empty());
        QVERIFY(!session_.main()->ParEnt()->isVisible());
    }

    // Each pass takes a new design to SpecificationDone and closes it with the graph's close
    // button. Only No discards the design. Yes opens the save dialog once, which is cancelled
    // because no file is queued, so the design stays. Cancel asks no dialog at all.
    void theSaveQuestionAndItsAnswers() {
        for (MessageAnswer answer : {MessageAnswer::Cancel, MessageAnswer::Yes, MessageAnswer::No}) {
            session_.messages()->Clear();
            StartAndCalculate();
            Click(session_.main()->ParEnt(), "next");
            QCOMPARE(session_.main()->State().DesignStep, Step::SpecificationDone);
            session_.messages()->Answer(answer);
            // The count is taken first so that the difference covers only this pass's dialogs.
            const size_t dialogs = session_.files()->Asked().size();
            Click(session_.main()->Graph(), "close");
            QCOMPARE(session_.messages()->Boxes().front().text, QString("Do you wish to save this design?"));
            QCOMPARE(session_.messages()->Boxes().front().buttons, MessageButtons::YesNoCancel);
            const bool discarded = answer == MessageAnswer::No;
            QCOMPARE(session_.main()->Graph()->isVisible(), !discarded);
            QCOMPARE(session_.main()->State().DesignStep, discarded ? Step::NoDesign : Step::SpecificationDone);
            // Yes saves: the design has no name yet, so the save dialog asks for one; cancelled,
            // nothing was saved and the design stays.
            QCOMPARE(session_.files()->Asked().size() - dialogs, size_t(answer == MessageAnswer::Yes ? 1 : 0));
            // A design kept by Yes or Cancel is closed with a scripted No, so the next pass starts
            // without one.
            if (!discarded) {
                session_.messages()->Answer(MessageAnswer::No);
                session_.main()->CloseDesign();
            }
            QVERIFY(!session_.main()->Command("Save Design")->isEnabled());
        }
    }

    // With Cancel, close() returns false and the window stays up. With No, closing succeeds and
    // the graph window goes as well.
    void exitAsksForAChangedDesign() {
        StartAndCalculate();
        Click(session_.main()->ParEnt(), "next");
        session_.messages()->Answer(MessageAnswer::Cancel);
        QVERIFY(!session_.main()->close());
        QVERIFY(session_.main()->isVisible());
        session_.messages()->Answer(MessageAnswer::No);
        QVERIFY(session_.main()->close());
        QVERIFY(!session_.main()->Graph()->isVisible());
    }

    // The force box is clicked and the gain changed to 6. A new Lowpass then clears the box, shows
    // gain 0 and stores OverallGain 1.0, since 0 dB is a factor of 1.
    void aNewLowpassResetsGainAndForceBox() {
        StartAndCalculate();
        QTest::mouseClick(Find<QCheckBox>(session_.main()->ParEnt(), "force"), Qt::LeftButton, {}, QPoint(4, 4));
        Retype(Find<QLineEdit>(session_.main()->ParEnt(), "gain"), "6");
        session_.main()->Command("Lowpass")->trigger();  // never Next: no question
        QVERIFY(!Find<QCheckBox>(session_.main()->ParEnt(), "force")->isChecked());
        QCOMPARE(Find<QLineEdit>(session_.main()->ParEnt(), "gain")->text(), QString("0"));
        QCOMPARE(static_cast<double>(session_.main()->State().OverallGain), 1.0);
    }

    // The clipboard gets an image the same size as the entry window's Picture.
    void copyPutsTheResultTableOnTheClipboard() {
        StartAndCalculate();
        session_.main()->Command("Copy to Clipboard")->trigger();
        const QImage image = QGuiApplication::clipboard()->image();
        QCOMPARE(image.size(), session_.main()->ParEnt()->Picture().size());
    }

    // The converter starts at 0.0000. 20 dB converts to 10 V/V, shown as 1.000000E+1, and back to
    // 20. An input of 800 is over the limit: it raises an information box and the text is left as
    // typed.
    void dbConverter() {
        session_.main()->Command("dB<-->V/V")->trigger();
        TfmDbConv* converter = session_.main()->DbConv();
        QVERIFY(converter->isVisible());
        auto* box = Find<QLineEdit>(converter, "number");
        QCOMPARE(box->text(), QString("0.0000"));
        Retype(box, "20x\t");  // the letter and the tab are swallowed
        QCOMPARE(box->text(), QString("20"));
        Click(converter, "vv");
        QCOMPARE(box->text(), QString(" 1.000000E+1"));
        Click(converter, "db");
        QCOMPARE(box->text(), QString("20"));
        Retype(box, "800");
        Click(converter, "vv");
        QCOMPARE(session_.messages()->Last(), QString("dB limited here to +/- 700"));
        QCOMPARE(session_.messages()->Boxes().back().icon, MessageIcon::Information);
        QCOMPARE(box->text(), QString("800"));
    }

    // Contents shows the help window with the expected text, and About puts up a box whose text
    // begins with Tavrel.
    void helpAndAbout() {
        session_.main()->Command("Contents")->trigger();
        QVERIFY(session_.main()->Help()->isVisible());
        QVERIFY(session_.main()->Help()->Text().contains("Force Filter Order"));
        session_.main()->Command("About Tavrel")->trigger();
        QVERIFY(session_.messages()->Last().startsWith("Tavrel"));
    }

private:
    // Unlike CalculateDefaults, this does not press next, so the design stays on the specification
    // page. Callers that need SpecificationDone click next themselves.
    void StartAndCalculate() {
        session_.main()->Command("Lowpass")->trigger();
        Click(session_.main()->ParEnt(), "calculate");
        QVERIFY(session_.main()->Command("Close Design")->isEnabled());
        QVERIFY(session_.main()->Command("Copy to Clipboard")->isEnabled());
    }

    ProgramSession session_;
};

// QTEST_MAIN drives every private slot between init and cleanup.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
