// The Search and Display window shows exactly what describeEntry gives, for a dozen species of
// the shipped data set chosen to cover no, one, two and three pictures and a recording.
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <memory>

#include "core/bytes.h"
#include "core/state.h"
#include "core/ui/widgets.h"
#include "core/ui/windows.h"
#include "regions/regionstatus.h"
#include "search/catalogue.h"
#include "search/speciesview.h"
#include "search/ui/searchwindow.h"

using namespace featherly;

// Runs the Search and Display window over the shipped data set and compares its labels, buttons,
// pictures and account text with what describeEntry returns for the same global state. The state
// is loaded once, in initTestCase, which also picks the twelve species; init then gives each test
// a window of its own and cleanup destroys it. Expected values are worked out from appState() at
// the moment of the call, so a test that changes the units or the book must ask for the
// description again after the change.
class SpeciesViewWindowTest : public QObject {
    Q_OBJECT
    WindowContext context_;

private:
    // Declared after context_, from which it is built, so it is destroyed before it.
    std::unique_ptr<SearchWindow> window_;
    // Filled once by initTestCase, without duplicates. Species 1 is always the first, since no
    // picture count has reached its limit when the search begins.
    QList<int> chosen_;  // speciesNumbers

    template <class T>
    T* child(const char* name) {
        // Looks the widget up by type as well as object name. A QVERIFY returns without a value
        // and so cannot stand in a function that returns one; qFatal ends the whole run instead.
        T* w = window_->findChild<T*>(QString::fromLatin1(name));
        if (!w) qFatal("no child %s", name);
        return w;
    }
    QString text(const char* name) { return child<QLabel>(name)->text(); }
    void select(int speciesNumber) {
        auto* list = child<QListWidget>("lstMain");
        // Species numbers start at 1 and rows at 0: species 37 is row 36. This holds only while
        // init fills the list in index order.
        list->setCurrentRow(speciesNumber - 1);
    }
    // Computed afresh on each call, so it follows the units and the reference book set at that
    // moment.
    SpeciesView described(int speciesNumber) {
        const auto view = describeEntry(appState(), speciesNumber);
        if (!view) qFatal("species %d is not in the index", speciesNumber);
        return *view;
    }
    // A failed comparison returns from this helper only; the test that called it is marked as
    // failed but runs on.
    void compareAbundance(const SpeciesView& view) {
        QCOMPARE(child<QGroupBox>("fraData")->title(), toQString(view.name));
        QCOMPARE(text("lblFam1"), toQString(view.family));
        // The size is optional and must be known to be there before the next line dereferences it.
        QVERIFY(view.size);
        QCOMPARE(text("lblSize1"), toQString(*view.size));
        QCOMPARE(text("lblStat1"), toQString(view.status[0]));
        QCOMPARE(text("lblStat2"), toQString(view.status[1]));
        QCOMPARE(text("lblStat3"), toQString(view.status[2]));
    }

private slots:
    void initTestCase() {
        const QByteArray dir = qgetenv("FEATHERLY_PROGRAM_DIR");
        QVERIFY2(!dir.isEmpty(), "FEATHERLY_PROGRAM_DIR is not set");
        // The index and region status loaded below serve every test, because init resets only the
        // units and the book.
        appState() = AppState{};
        appState().programDirectory = dir.toStdString();
        FileError error;
        QVERIFY2(loadSpeciesIndex(appState(), &error), error.message().c_str());
        QVERIFY2(loadRegionStatus(appState(), 62, &error), error.message().c_str());
        // Three of each picture count that occurs, the first with a recording among them,
        // then species spread through the index until there are twelve.
        QMap<int, int> taken;
        bool recording = false;
        for (int n = 1; n <= SpeciesCount && chosen_.size() < 9; ++n) {
            const SpeciesView view = described(n);
            const int count = static_cast<int>(view.pictures.size());
            // The first species with a recording is taken even when three with its picture count
            // are already chosen, so that count may reach four.
            if (view.hasRecording && !recording) {
                recording = true;
                chosen_.append(n);
                ++taken[count];
            } else if (taken[count] < 3 && !chosen_.contains(n)) {
                chosen_.append(n);
                ++taken[count];
            }
        }
        // Tries 37, 98, 159 and so on, passing over those already chosen, until there are twelve.
        for (int n = 37; chosen_.size() < 12 && n <= SpeciesCount; n += 61)
            if (!chosen_.contains(n)) chosen_.append(n);
        QCOMPARE(chosen_.size(), 12);
        QVERIFY(recording);
        // Without these the tests could pass with nothing to show for the arrow, the captions or
        // the song button. Species without pictures are not insisted on.
        QVERIFY(taken.value(3) > 0 && taken.value(2) > 0 && taken.value(1) > 0);
    }

    void init() {
        // Set again before each test because abundanceFollowsUnitsAndBookChangedAfterTheSelection
        // leaves both changed.
        appState().useInches = SizeUnit::Inches;
        appState().referenceBook = 1;
        window_ = std::make_unique<SearchWindow>(context_);
        std::vector<SpeciesId> species;
        // Index order is what lets select() turn a species number into a row.
        for (const SpeciesIndexRecord& r : appState().speciesIndex)
            species.push_back(SpeciesId(r.dataRecord));
        window_->setEntries(species);
        window_->show();
    }

    void cleanup() { window_.reset(); }

    void abundanceViewShowsTheDescription() {
        for (int n : chosen_) {
            select(n);
            const SpeciesView view = described(n);
            QCOMPARE(window_->displayedSpecies(), view.species);
            compareAbundance(view);
            // The same label has two uses: the page text for a species without pictures, otherwise
            // the caption of the first picture.
            if (view.pictures.empty()) {
                QCOMPARE(text("lblCode"), toQString(view.pageText));
            } else {
                QVERIFY(view.pictures[0].caption);
                QCOMPARE(text("lblCode"), toQString(*view.pictures[0].caption));
            }
            QCOMPARE(child<QToolButton>("cmdSong")->isHidden(), !view.hasRecording);
            QCOMPARE(child<QToolButton>("picArrow")->isHidden(), view.pictures.size() < 2);
            // Only the sizes are compared, not the pixels.
            QCOMPARE(child<QLabel>("picMain")->pixmap().size(),
                     QPixmap(QString::fromStdString(view.firstPicturePath)).size());
        }
    }

    void arrowWalksThroughTheDescribedPictures() {
        for (int n : chosen_) {
            const SpeciesView view = described(n);
            if (view.pictures.size() < 2) continue;
            select(n);
            for (size_t i = 1; i <= view.pictures.size(); ++i) {
                window_->picArrow_Click();
                // The selection shows picture 0, and the last click must come back to it: with
                // three pictures the clicks show 1, 2 and 0.
                const SpeciesPicture& p = view.pictures[i % view.pictures.size()];
                QCOMPARE(text("lblCode"), toQString(*p.caption));
                QCOMPARE(child<QLabel>("picMain")->pixmap().size(),
                         QPixmap(QString::fromStdString(p.path)).size());
            }
        }
    }

    void dataViewShowsTheAccount() {
        select(chosen_.first());
        // Switched once, before the loop, so each later selection must refresh the text box while
        // this view stays open.
        child<QRadioButton>("optData1")->click();
        for (int n : chosen_) {
            select(n);
            QTextEdit expected;  // as a text box holds the account's line breaks
            expected.setPlainText(toQString(described(n).account));
            QCOMPARE(child<QTextEdit>("txtColor")->toPlainText(), expected.toPlainText());
        }
    }

    void abundanceFollowsUnitsAndBookChangedAfterTheSelection() {
        const int n = chosen_.last();
        select(n);
        appState().useInches = SizeUnit::Centimetres;
        appState().referenceBook = 2;
        // Going to the data view and back is what must bring the new units and book into the
        // labels; the selection itself does not change.
        child<QRadioButton>("optData1")->click();
        child<QRadioButton>("optData0")->click();
        compareAbundance(described(n));
        // Checks the unit in the window's own text, which a comparison with the description alone
        // would not prove.
        QVERIFY(text("lblSize1").contains(QStringLiteral("Centimetres")));
    }
};

QTEST_MAIN(SpeciesViewWindowTest)
#include "speciesview_qtest.moc"
