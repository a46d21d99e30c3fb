// The Search and Display window on a small fixture program directory.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStyleOptionToolButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include "core/filereports.h"
#include "core/paths.h"
#include "core/recordfile.h"
#include "core/state.h"
#include "core/ui/windows.h"
#include "fieldmarks/groups.h"
#include "regions/regiontable.h"
#include "search/catalogue.h"
#include "search/formernames.h"
#include "search/texts.h"
#include "search/ui/searchwindow.h"
#include "search/ui/sound.h"
#include "testsupport/messageboxwatch.h"
#include "testsupport/programdirectory.h"
#include "testsupport/recordingservices.h"
#include "testsupport/searchfixture.h"

using namespace featherly;

class SearchWindowTest : public QObject {
    Q_OBJECT
    WindowContext context_;

private:
    testing::TemporaryProgramDirectory dir_;
    std::unique_ptr<SearchWindow> window_;
    testing::RecordingCommands commands_;
    testing::RecordingGroupWindows groups_;
    int& showAllEnabled_ = commands_.showAllEnabled;

    template <class T>
    T* child(const char* name) {
        T* w = window_->findChild<T*>(QString::fromLatin1(name));
        if (!w) qFatal("no child %s", name);
        return w;
    }
    QString text(const char* name) { return child<QLabel>(name)->text(); }
    // The species of index entry n.
    SpeciesId entry(int speciesNumber) { return speciesAt(appState(), speciesNumber); }
    void select(int speciesNumber) {
        auto* list = child<QListWidget>("lstMain");
        QListWidgetItem* item = nullptr;
        for (int row = 0; row < list->count() && !item; ++row)
            if (list->item(row)->data(Qt::UserRole).toInt() == entry(speciesNumber).dataRecord())
                item = list->item(row);
        if (!item) {
            window_->addEntry(entry(speciesNumber));
            item = list->item(list->count() - 1);
        }
        list->setCurrentItem(item);
    }

    // A new window over the program directory `program`, with the state afresh.
    void reopenOn(const QString& program) {
        window_.reset();
        appState() = AppState{};
        appState().programDirectory = program.toStdString();
        window_ = std::make_unique<SearchWindow>(context_);
    }

private slots:
    // Fixes the default locale so that number formatting does not depend on the machine's
    // settings. The directory is checked before anything is written to it, since a failed QVERIFY
    // leaves the function.
    void initTestCase() {
        QLocale::setDefault(QLocale::c());
        QVERIFY(dir_.isValid());
        testing::writeFixture(dir_.path());
    }

    void init() {
        forgetFileReports();
        appState() = AppState{};
        dir_.use();
        commands_ = testing::RecordingCommands();
        groups_ = testing::RecordingGroupWindows();
        context_.provide(&commands_);
        context_.provide(&groups_);
        window_ = std::make_unique<SearchWindow>(context_);
        window_->Form_Load();
        window_->show();
    }

    void cleanup() {
        window_.reset();
        context_.search = nullptr;
    }

    // Every species with a picture, those with two and three included.
    void loadListsEverySpeciesWithAPicture() {
        auto* list = child<QListWidget>("lstMain");
        QCOMPARE(list->count(), 4);
        // Entries are the index names as stored, padded to 30 characters, in index order.
        for (int row = 0; row < 4; ++row)
            QCOMPARE(list->item(row)->text(),
                     QString::fromStdString(testing::fixtureName(row < 3 ? row + 3 : 8))
                         .leftJustified(30));
        QCOMPARE(text("lblmatchNum"), QStringLiteral("4"));
        QCOMPARE(text("lblSearchType"), QStringLiteral("Show all pictures"));
        QCOMPARE(text("lblRegion"), QStringLiteral("North America"));
        QVERIFY(!child<QToolButton>("cmdMarks")->isEnabled());
        QVERIFY(!child<QToolButton>("cmdSearch")->isEnabled());
        QVERIFY(!child<QRadioButton>("optData0")->isEnabled());
        QCOMPARE(appState().currentSearchType, -1);
        QCOMPARE(appState().speciesIndex.size(), size_t(SpeciesCount));
    }

    void speciesWithoutPictureShowsItsPage() {
        select(testing::NoPicture.speciesNumber);
        QCOMPARE(window_->displayedSpecies(), SpeciesId(testing::NoPicture.dataRecord));
        QCOMPARE(text("lblCode"), QStringLiteral("  Page  12"));
        QVERIFY(!child<QLabel>("picMain")->pixmap().isNull());  // note1.bmp
        QCOMPARE(child<QLabel>("picMain")->pixmap().width(), 120);
        QVERIFY(child<QToolButton>("picArrow")->isHidden());
        QVERIFY(child<QToolButton>("cmdSong")->isHidden());
        QCOMPARE(child<QGroupBox>("fraData")->title(), QStringLiteral("Number 002 Species"));
    }

    void firstSelectionSwitchesToAbundanceAndEnablesShowAll() {
        select(testing::OnePictureWithSong.speciesNumber);
        QVERIFY(child<QRadioButton>("optData0")->isEnabled());
        QVERIFY(child<QRadioButton>("optData0")->isChecked());
        // The hook must have run once by now, and the second selection further down must not run
        // it again.
        QCOMPARE(showAllEnabled_, 1);
        QVERIFY(child<QTextEdit>("txtColor")->isHidden());
        QCOMPARE(text("lblFam1"), QStringLiteral("Finches"));
        QCOMPARE(text("lblSize1"), QStringLiteral(" 7  To   9 Inches"));
        QCOMPARE(text("lblStat1"), QStringLiteral("Abundant Summer Breeder "));
        QCOMPARE(text("lblStat2"), QString());
        QCOMPARE(text("lblCode"), QStringLiteral("Adult Bird"));
        QVERIFY(!child<QToolButton>("cmdSong")->isHidden());
        QVERIFY(child<QToolButton>("picArrow")->isHidden());
        select(testing::NoPicture.speciesNumber);
        QCOMPARE(showAllEnabled_, 1);  // only the first selection
        QVERIFY(child<QToolButton>("cmdSong")->isHidden());
    }

    // The arrow and the song button are reached with Tab, show that they have the focus, and
    // the arrow works with Space and Enter; every control that takes the focus has a name a
    // screen reader can say.
    void arrowAndSongButtonWorkFromTheKeyboard() {
        // Keyboard focus exists only in an active window. Without this wait
        // QApplication::focusWidget() could be null and the key presses would have no target.
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        select(testing::ThreePictures.speciesNumber);
        auto* arrow = child<QToolButton>("picArrow");
        auto* list = child<QListWidget>("lstMain");
        list->setFocus();
        // Each Tab goes to whichever widget has the focus at that moment. The limit of 30 turns a
        // control that Tab cannot reach into a failed comparison below instead of an endless loop.
        for (int i = 0; i < 30 && QApplication::focusWidget() != arrow; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), arrow);
        QStyleOptionToolButton option;
        option.initFrom(arrow);
        QVERIFY(option.state & QStyle::State_HasFocus);  // what the style draws the mark from
        // Picture 1 is on display, so Space has to lead to picture 2 and Enter to picture 3: one
        // step for each key.
        QTest::keyClick(arrow, Qt::Key_Space);
        QCOMPARE(text("lblCode"), QStringLiteral("Adult Female"));
        QTest::keyClick(arrow, Qt::Key_Return);
        QCOMPARE(text("lblCode"), QStringLiteral("Immature"));

        select(testing::OnePictureWithSong.speciesNumber);
        auto* song = child<QToolButton>("cmdSong");
        list->setFocus();
        for (int i = 0; i < 30 && QApplication::focusWidget() != song; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), song);

        for (QWidget* w : window_->findChildren<QWidget*>()) {
            // Skips controls that take no focus and those hidden in the present state, so what is
            // checked here is what shows for the species with a song.
            if (w->focusPolicy() == Qt::NoFocus || !w->isVisibleTo(window_.get())) continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY(a);
            QVERIFY2(!a->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
        }
    }

    // A picture folder that is a link to another folder: its name passes the plain-name check,
    // and before the mend the window showed the picture it found outside the program folder.
    void aPictureFolderLinkedElsewhereIsNotShown() {
        QTemporaryDir outer;
        QVERIFY(outer.isValid());
        const QString program = outer.filePath(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(program));
        testing::writeFixture(program);
        const QString elsewhere = outer.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkpath(elsewhere));
        const QString folder =
            program + QStringLiteral("/P") + QString::number(testing::ThreePictures.dataRecord);
        for (const char* name : {"006AM", "006AF", "006II"})
            testing::writeBitmap(
                elsewhere + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".bmp"), 77, 77,
                Qt::red);
        QVERIFY(QDir(folder).removeRecursively());
        QVERIFY(QFile::link(elsewhere, folder));

        forgetFileReports();
        reopenOn(program);
        testing::MessageBoxWatch boxes;
        window_->Form_Load();
        window_->show();
        auto* picture = child<QLabel>("picMain");
        select(testing::ThreePictures.speciesNumber);
        QCOMPARE(picture->pixmap().width(), 100);  // picture 1 lies beside the program
        window_->picArrow_Click();
        QVERIFY(picture->pixmap().isNull());  // picture 2 would come from "elsewhere"
        window_->picArrow_Click();
        QVERIFY(picture->pixmap().isNull());
        QCOMPARE(boxes.texts.filter(QStringLiteral("outside the program folder")).size(), 1);
    }

    void arrowCyclesThePicturesFromTheSubFolder() {
        select(testing::ThreePictures.speciesNumber);
        QVERIFY(!child<QToolButton>("picArrow")->isHidden());
        QCOMPARE(text("lblCode"), QStringLiteral("Adult Male"));
        QCOMPARE(child<QLabel>("picMain")->pixmap().width(), 100);  // picture 1, main folder
        const QStringList captions = {QStringLiteral("Adult Female"), QStringLiteral("Immature"),
                                      QStringLiteral("Adult Male"), QStringLiteral("Adult Female")};
        // The four clicks show pictures 2, 3, 1 and 2. The third proves the wrap to the first
        // picture, and the fourth that cycling goes on normally after it.
        const int widths[] = {110, 120, 100, 110};
        for (int i = 0; i < captions.size(); ++i) {
            window_->picArrow_Click();
            QCOMPARE(text("lblCode"), captions[i]);
            QCOMPARE(child<QLabel>("picMain")->pixmap().width(), widths[i]);
        }
    }

    void unknownPlumageCodeKeepsThePreviousCaption() {
        // This selection comes first to put a known caption in the label; species 8 must then
        // leave that caption standing.
        select(testing::ThreePictures.speciesNumber);
        QCOMPARE(text("lblCode"), QStringLiteral("Adult Male"));
        select(8);
        QCOMPARE(text("lblCode"), QStringLiteral("Adult Male"));
    }

    void duplicateNameShowsTheFirstRecord() {
        select(1);
        QCOMPARE(window_->displayedSpecies(), SpeciesId(1));
    }

    // Entry 6 has entry 1's name but a species of its own: its row shows its own species, not
    // the first one of that name (the rows once found their species by their text).
    void aRowShowsItsOwnSpeciesWhateverItsName() {
        window_->setEntries({entry(1), entry(6)});
        auto* list = child<QListWidget>("lstMain");
        QCOMPARE(list->item(0)->text(), list->item(1)->text());
        QVERIFY(entry(6) != entry(1));
        list->setCurrentRow(1);
        QCOMPARE(window_->displayedSpecies(), entry(6));
        list->setCurrentRow(0);
        QCOMPARE(window_->displayedSpecies(), entry(1));
    }

    // With two entries selected for a comparison, the current one is on display, also when
    // the current entry moves to the other selected one (Ctrl+Up) and the selection stays.
    void theCurrentOfSeveralSelectedIsOnDisplay() {
        window_->setEntries({entry(2), entry(3), entry(4)});
        auto* list = child<QListWidget>("lstMain");
        list->setCurrentRow(0);
        list->setCurrentRow(1, QItemSelectionModel::Select);
        QCOMPARE(list->selectedItems().size(), 2);
        QCOMPARE(window_->displayedSpecies(), entry(3));
        list->selectionModel()->setCurrentIndex(list->model()->index(0, 0),
                                                QItemSelectionModel::NoUpdate);
        QCOMPARE(list->selectedItems().size(), 2);
        QCOMPARE(window_->displayedSpecies(), entry(2));
        QCOMPARE(child<QGroupBox>("fraData")->title(), QStringLiteral("Number 002 Species"));
    }

    // The caption names the species by its whole English name from taxa.txt; the row keeps
    // the index name.
    void captionShowsTheWholeEnglishName() {
        const QString taxa = dir_.filePath(QStringLiteral("taxa.txt"));
        QFile file(taxa);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("S\tNUMT\tSpecies secunda\tSecond Species of the Fixture's Long Name\t700\t2\n");
        file.close();
        QVERIFY(loadFormerNames(appState(), nullptr));
        window_->setEntries({entry(testing::NoPicture.speciesNumber)});
        child<QListWidget>("lstMain")->setCurrentRow(0);
        QCOMPARE(child<QGroupBox>("fraData")->title(),
                 QStringLiteral("Second Species of the Fixture's Long Name"));
        QCOMPARE(child<QListWidget>("lstMain")->item(0)->text(),
                 QString::fromStdString(testing::fixtureName(2)).leftJustified(30));
        QFile::remove(taxa);
    }

    void viewSwitchRereadsOnlyForAbundance() {
        select(testing::OnePictureWithSong.speciesNumber);
        auto* data = child<QRadioButton>("optData1");
        data->click();
        QCOMPARE(window_->viewMode(), 1);
        QVERIFY(child<QTextEdit>("txtColor")->isVisible());
        QCOMPARE(child<QTextEdit>("txtColor")->toPlainText(),
                 QStringLiteral("Account of data record 5."));

        // Change the file on disk: Data keeps what was read, Abundance reads it again.
        const std::string path = dataPath(appState().programDirectory, files::SpeciesInfo);
        auto bytes = *readWholeFile(path, nullptr);
        const auto original = bytes;
        SpeciesInfoRecord changed;
        changed.infoText = "Changed.";
        changed.minSize = changed.maxSize = 7;
        changed.encode(bytes.data() + 4 * SpeciesInfoRecord::Size);
        QVERIFY(writeFileAtomically(path, bytes, nullptr));
        appState().useInches = SizeUnit::Centimetres;
        data->click();
        QCOMPARE(child<QTextEdit>("txtColor")->toPlainText(),
                 QStringLiteral("Account of data record 5."));
        child<QRadioButton>("optData0")->click();
        QCOMPARE(text("lblSize1"), QStringLiteral("Averages 18 Centimetres"));
        QVERIFY(child<QTextEdit>("txtColor")->isHidden());
        data->click();
        QCOMPARE(child<QTextEdit>("txtColor")->toPlainText(), QStringLiteral("Changed."));
        QVERIFY(writeFileAtomically(path, original, nullptr));
    }

    void unitsOutsideZeroAndOneKeepTheSizeText() {
        select(testing::OnePictureWithSong.speciesNumber);
        appState().useInches = SizeUnit::Other;
        select(testing::ThreePictures.speciesNumber);
        QCOMPARE(text("lblSize1"), QStringLiteral(" 7  To   9 Inches"));
    }

    void missingPictureDoesNotStopTheWindow() {
        // This is the picture of the species selected below, taken away under another name and
        // renamed back at the end for the tests that follow.
        QFile::rename(dir_.filePath(QStringLiteral("005AA.bmp")),
                      dir_.filePath(QStringLiteral("gone.bmp")));
        // The message box would wait for a click: answer it at once.
        QTimer::singleShot(0, [] {
            // The timer has to be started before the selection: select() does not return while the
            // modal box is open, and it is the box's own event loop that runs this call.
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        select(testing::OnePictureWithSong.speciesNumber);
        QCOMPARE(text("lblCode"), QStringLiteral("Adult Bird"));
        QFile::rename(dir_.filePath(QStringLiteral("gone.bmp")),
                      dir_.filePath(QStringLiteral("005AA.bmp")));
    }

    void marksWithoutGroupDoesNothing() {
        int& activated = groups_.activations;
        appState().currentSearchType = -1;
        window_->cmdMarks_Click();
        QCOMPARE(activated, 0);
        appState().currentSearchType = 3;
        window_->cmdMarks_Click();
        QCOMPARE(activated, 1);
    }

    void focusOnANewListShowsNothingUntilTheUserSelects() {
        select(testing::OnePictureWithSong.speciesNumber);
        window_->setEntries({entry(2)});
        window_->activate();
        window_->focusList();
        // The species on display is not in the new list, so it has left the display.
        QCOMPARE(window_->displayedSpecies(), SpeciesId(0));
        QCOMPARE(text("picMain"), SearchWindow::selectHint());
        QTest::keyClick(child<QListWidget>("lstMain"), Qt::Key_Down);
        QCOMPARE(window_->displayedSpecies(), SpeciesId(testing::NoPicture.dataRecord));
    }

    // After a search the list has the focus but nothing selected: the first Down shows the
    // first species of the list, not the second; the next one moves on.
    void firstDownShowsTheFirstEntry() {
        window_->setEntries({entry(2), entry(3)});
        window_->activate();
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        auto* list = child<QListWidget>("lstMain");
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(window_->displayedSpecies(), SpeciesId(0));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(window_->displayedSpecies(), SpeciesId(testing::NoPicture.dataRecord));
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(window_->displayedSpecies(), SpeciesId(testing::OnePictureWithSong.dataRecord));
    }

    // Every plumage caption, search type and fixed region shows whole in its label at the
    // window's font.
    void captionsFitTheirLabels() {
        // Measures the text in the label's own font against the width inside its frame and
        // margins, at the size the window has when first shown.
        const auto fits = [this](const char* label, const QString& text) {
            QLabel* l = child<QLabel>(label);
            return l->fontMetrics().horizontalAdvance(text) <= l->contentsRect().width();
        };
        for (const PlumageCaption& p : plumageCaptionTable())
            QVERIFY2(fits("lblCode", QString::fromLatin1(p.text)), p.text);
        for (const std::string& t : searchTypeTexts())
            QVERIFY2(fits("lblSearchType", QString::fromStdString(t)), t.c_str());
        // All 65 codes from 0 to 64 must be known to findRegion; a gap fails the test before its
        // name is measured.
        for (int code = 0; code <= 64; ++code) {
            const RegionInfo* r = findRegion(code);
            QVERIFY(r);
            // The name is converted with its explicit length, so the conversion does not rely on a
            // terminating zero.
            const QString name = QString::fromLatin1(r->name.data(), qsizetype(r->name.size()));
            QVERIFY2(fits("lblRegion", name), qPrintable(name));
        }
    }

    void unplayableRecordingsReturnAtOnce() {
        QVERIFY(!playRecordingAndWait(dir_.filePath(QStringLiteral("none.wav"))));
        QFile notWave(dir_.filePath(QStringLiteral("bad.wav")));
        QVERIFY(notWave.open(QIODevice::WriteOnly));
        // About 60 bytes, more than the 44-byte header of a plain PCM wave file, so the file has
        // to be refused for its content and not for being too short.
        notWave.write("this is not a wave file at all, not even its header..........");
        // Closing writes out the buffered text before the player opens the file.
        notWave.close();
        QVERIFY(!playRecordingAndWait(notWave.fileName()));
        // The sound button of a species whose file is missing says so once and leaves the
        // window working.
        select(testing::OnePictureWithSong.speciesNumber);
        {
            // Two clicks on the same missing recording may produce only one box, and its text has
            // to name the .wav file.
            testing::MessageBoxWatch boxes;
            window_->cmdSong_Click();
            window_->cmdSong_Click();
            QCOMPARE(boxes.texts.size(), 1);
            QVERIFY(boxes.texts.first().contains(QStringLiteral(".wav")));
        }
        QCOMPARE(QApplication::overrideCursor(), nullptr);  // the hourglass is gone again
    }

    // A picture or folder name in DemoPic.dat with "..", a separator or a drive is a missing
    // picture: before the mend the window loaded a bitmap from outside the program directory.
    // However many pictures are missing, one box says so.
    void pictureNamesNeverLeaveTheProgramDirectory() {
        QTemporaryDir outer;
        QVERIFY(outer.isValid());
        const QString program = outer.filePath(QStringLiteral("program"));
        QVERIFY(QDir().mkpath(program));
        testing::writeFixture(program);
        testing::writeBitmap(outer.filePath(QStringLiteral("ev.bmp")), 50, 50, Qt::red);
        const std::string demoPic = dataPath(program.toStdString(), files::PictureSound);
        auto records = readAllRecords<PictureSoundRecord>(demoPic, nullptr)->records;
        records[testing::OnePictureWithSong.dataRecord - 1].picture1 = "../ev";
        PictureSoundRecord& three = records[testing::ThreePictures.dataRecord - 1];
        three.pictureFolder = "..";
        three.picture2 = "ev";
        for (int n = 100; n < 140; ++n) {  // forty species whose pictures are not there
            records[static_cast<size_t>(n - 1)].pictureCount = 1;
            records[static_cast<size_t>(n - 1)].picture1 = "N" + std::to_string(n);
        }
        QVERIFY(writeFileAtomically(demoPic, encodeAll(records), nullptr));

        reopenOn(program);
        testing::MessageBoxWatch boxes;
        window_->Form_Load();
        window_->show();
        auto* picture = child<QLabel>("picMain");
        select(testing::OnePictureWithSong.speciesNumber);
        QVERIFY(picture->pixmap().isNull());
        select(testing::ThreePictures.speciesNumber);
        QVERIFY(!picture->pixmap().isNull());  // picture 1 is a plain name
        window_->picArrow_Click();
        QVERIFY(picture->pixmap().isNull());  // picture 2 lies in the folder ".."
        window_->picArrow_Click();
        QVERIFY(picture->pixmap().isNull());  // and so does picture 3
        for (int i = 0; i < 40; ++i) {
            auto* list = child<QListWidget>("lstMain");
            const auto items = list->findItems(QStringLiteral("Species"), Qt::MatchStartsWith);
            list->setCurrentItem(items.at(i % items.size()));
        }
        // One box for the damaged DemoPic.dat records, one for all the missing pictures.
        QTRY_COMPARE(boxes.texts.size(), 2);
        const QString damaged = boxes.texts.filter(QStringLiteral("DemoPic.dat")).value(0);
        QVERIFY2(damaged.contains(QStringLiteral("../ev\", which is not a plain file name")),
                 qPrintable(boxes.texts.join(QLatin1Char('|'))));
        QCOMPARE(boxes.texts.filter(QStringLiteral("further pictures")).size(), 1);
        for (const QString& t : boxes.texts)
            QVERIFY(!t.contains(outer.filePath(QStringLiteral("ev.bmp"))));
    }

    // Enter presses the focused button (Type, Options); in the list it selects nothing more.
    void enterPressesTheFocusedButton() {
        int& chooser = commands_.typeChoosers;
        int& options = commands_.options;
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        auto* type = child<QToolButton>("cmdType");
        type->setFocus();
        QTest::keyClick(type, Qt::Key_Return);
        QCOMPARE(chooser, 1);
        auto* optionsButton = child<QToolButton>("cmdOptions");
        optionsButton->setFocus();
        QTest::keyClick(optionsButton, Qt::Key_Enter);
        QCOMPARE(options, 1);
        window_->focusList();
        QTest::keyClick(child<QListWidget>("lstMain"), Qt::Key_Return);
        QCOMPARE(chooser + options, 2);
    }

    // The list holds four entries after loading, so a count of 0 shows that the search replaced
    // them even though it found nothing.
    void searchWithNothingLoadedListsNothing() {
        window_->cmdSearch_Click();
        QCOMPARE(child<QListWidget>("lstMain")->count(), 0);
        QCOMPARE(text("lblmatchNum"), QStringLiteral("0"));
    }
};

// Supplies main() with a QApplication, which widgets need. The include after it brings in the
// generated meta-object code, necessary because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(SearchWindowTest)
#include "searchwindow_qtest.moc"
