// The quiz window over the shipped data set in Ontario, its cards in a temporary log and its
// clock in the test's hands.
#include <sqlite3.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "core/state.h"
#include "core/ui/windows.h"
#include "learn/quizstore.h"
#include "learn/ui/quizwindow.h"
#include "log/ui/logsession.h"
#include "regions/regionstatus.h"
#include "search/catalogue.h"
#include "testsupport/lockedlog.h"
#include "testsupport/messageboxwatch.h"

namespace featherly {

class QuizWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir home_;
    LogSession session_;
    WindowContext context_;
    int64_t now_ = 1'800'000'000;

    static Qt::Key keyOf(size_t index) { return static_cast<Qt::Key>(Qt::Key_1 + int(index)); }
    static QLabel* notKept(QuizWindow& window) {
        return window.findChild<QLabel*>(QStringLiteral("lblNotKept"));
    }
    // Answers the question of `window` rightly or not, by its number key.
    static void answer(QuizWindow& window, bool rightly) {
        const size_t right = window.question()->right;
        QTest::keyClick(&window, keyOf(rightly ? right : (right == 0 ? 1 : 0)));
    }
    // The cards of the log at `path`, read as the windows read them.
    static std::vector<QuizCard> cardsIn(const QString& path) {
        FileError error;
        const auto log = SightingsLog::open(path.toStdString(), &error, LogAccess::ReadOnly);
        if (!log) return {};
        return quizCardsOf(log->quizCards(&error).value_or(std::vector<StoredQuizCard>{}));
    }

private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        qputenv("XDG_DATA_HOME", home_.filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home_.filePath(QStringLiteral("config")).toLocal8Bit());
        const QByteArray dir = qgetenv("FEATHERLY_PROGRAM_DIR");
        QVERIFY2(!dir.isEmpty(), "FEATHERLY_PROGRAM_DIR is not set");
        AppState& state = appState();
        state.programDirectory = dir.toStdString();
        QVERIFY(loadSpeciesIndex(state, nullptr));
        state.regionCode = 6;
        state.regionName = "Ontario";
        QVERIFY(loadRegionStatus(state, 6, nullptr));
        state.includeSummer = 1;
        state.includeMigrating = 0;
        state.includeWinter = 0;
    }

    void aMissedBirdComesBackAtOnceAndTheCardIsKept() {
        SpeciesId missed;
        {
            QuizWindow window(context_, session_, [this] { return now_; });
            window.resize(660, 640);
            window.show();
            QVERIFY(window.set().size() > 50);
            QVERIFY(window.question());
            const QuizQuestion first = *window.question();
            QVERIFY(first.choices.size() >= 2);
            QCOMPARE(std::count(first.choices.begin(), first.choices.end(), first.answer), 1);
            QVERIFY(!window.findChild<QLabel*>(QStringLiteral("imgPicture"))->pixmap().isNull());
            // A wrong answer by its number key: the right one is named with what tells it apart.
            const size_t wrong = first.right == 0 ? 1 : 0;
            QTest::keyClick(&window, keyOf(wrong));
            auto* feedback = window.findChild<QLabel*>(QStringLiteral("lblFeedback"));
            QVERIFY(feedback->text().startsWith(
                QStringLiteral("No: it is ") +
                QString::fromLatin1(englishName(appState(), first.answer))));
            QCOMPARE(window.progress().learning, 1);
            missed = first.answer;
            // Enter goes on, and the missed bird is asked again before any new one.
            QTest::keyClick(&window, Qt::Key_Return);
            QVERIFY(window.question());
            QCOMPARE(window.question()->answer, missed);
            QTest::keyClick(&window, keyOf(window.question()->right));
            QVERIFY(feedback->text().startsWith(QStringLiteral("Right: ")));
            QTest::keyClick(&window, Qt::Key_Return);
            QVERIFY(window.question()->answer != missed);

            // Which mark tells these apart: the right mark is one that tells them apart.
            window.findChild<QComboBox*>(QStringLiteral("cboKind"))->setCurrentIndex(2);
            QVERIFY(window.question());
            const QuizQuestion& mark = *window.question();
            QVERIFY(mark.marks.size() >= 2);
            QVERIFY(!mark.telling.empty());
            QVERIFY(
                mark.telling.front().rfind(mark.marks[mark.right], 0) == 0 ||
                std::any_of(mark.telling.begin(), mark.telling.end(), [&](const std::string& t) {
                    return t.rfind(mark.marks[mark.right] + ":", 0) == 0;
                }));
            const QString shot = qEnvironmentVariable("FEATHERLY_QUIZ_SHOT");
            if (!shot.isEmpty()) {
                window.findChild<QComboBox*>(QStringLiteral("cboKind"))->setCurrentIndex(0);
                QTest::keyClick(&window, keyOf(window.question()->right));
                window.grab().save(shot);
            }
        }
        // The card is in the log: box 2 after a miss and a right answer, due in two days.
        FileError error;
        const auto cards = quizCardsOf(*session_.log(nullptr)->quizCards(&error));
        const auto card = std::find_if(cards.begin(), cards.end(), [&](const QuizCard& c) {
            return c.species == missed && c.kind == QuestionKind::Picture;
        });
        QVERIFY(card != cards.end());
        QCOMPARE(card->box, 2);
        QCOMPARE(card->due, now_ + 2 * 24 * 60 * 60);
        QuizWindow again(context_, session_, [this] { return now_; });
        QVERIFY(again.question());
        QVERIFY(again.question()->answer != missed);  // it waits its two days
        session_.setDatabasePath({});
    }

    // A log the birder cannot change: its cards are asked, the note says at once and once only
    // that the progress is not kept, naming the file, and the log is left as it is.
    void aReadOnlyLogIsAskedFromAndLeftAsItIs_data() { testing::addLockedLogRows(); }
    void aReadOnlyLogIsAskedFromAndLeftAsItIs() {
        QFETCH(int, locked);
        QFETCH(QString, reason);
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("kept/sightings.db"));
        SpeciesId missed;
        {
            LogSession writer(path.toStdString());
            QuizWindow window(context_, writer, [this] { return now_; });
            QVERIFY(window.question());
            missed = window.question()->answer;
            answer(window, false);
            QVERIFY(notKept(window) && notKept(window)->isHidden());
        }
        const testing::LockedLog lock(path, testing::Locked(locked));
        QVERIFY(lock.locked());
        {
            const testing::AsReaderOf reader{testing::Locked(locked)};
            QVERIFY(reader.ok());
            LogSession session(path.toStdString());
            QuizWindow window(context_, session, [this] { return now_; });
            window.show();
            QVERIFY(notKept(window));
            const QString note = notKept(window)->text();
            QVERIFY(notKept(window)->isVisible());
            QVERIFY2(note.startsWith(QStringLiteral("The sightings log ") + path +
                                     QStringLiteral(" cannot be changed: ") + reason),
                     qPrintable(note));
            QVERIFY2(note.contains(QStringLiteral("your progress is not kept")), qPrintable(note));
            // The missed bird comes back first, from the log's card; the answers count here.
            QVERIFY(window.question());
            QCOMPARE(window.question()->answer, missed);
            const testing::MessageBoxWatch boxes;
            answer(window, true);
            QTest::keyClick(&window, Qt::Key_Return);
            answer(window, false);
            QCOMPARE(window.progress().learning, 2);
            QCOMPARE(boxes.texts, QStringList());
            QCOMPARE(notKept(window)->text(), note);
        }
        QVERIFY(lock.unchanged());
    }

    // Another program holds the log's write lock: the note names the log and why, and the
    // answers it could not keep are written with the next one that can be.
    void cardsTheLogRefusedAreKeptWithTheNextAnswer() {
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("sightings.db"));
        LogSession session(path.toStdString());
        session.setBusyWait(20);
        QuizWindow window(context_, session, [this] { return now_; });
        window.show();
        QVERIFY(notKept(window));
        QVERIFY(window.question());
        const SpeciesId first = window.question()->answer;
        sqlite3* holder = nullptr;
        QCOMPARE(sqlite3_open(path.toUtf8().constData(), &holder), SQLITE_OK);
        QCOMPARE(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        const testing::MessageBoxWatch boxes;
        answer(window, true);
        QVERIFY(notKept(window)->isVisible());
        const QString note = notKept(window)->text();
        QVERIFY2(note.startsWith(QStringLiteral("Your progress could not be kept: ") + path +
                                 QStringLiteral(": ")),
                 qPrintable(note));
        QCOMPARE(sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(holder);
        QCOMPARE(boxes.texts, QStringList());

        QTest::keyClick(&window, Qt::Key_Return);
        QVERIFY(window.question());
        const SpeciesId second = window.question()->answer;
        QVERIFY(second != first);
        answer(window, false);
        QVERIFY(!notKept(window)->isVisible());
        // The right answer waits a day, the wrong one is due at once.
        std::vector<std::pair<SpeciesId, int64_t>> kept;
        for (const QuizCard& c : cardsIn(path)) kept.emplace_back(c.species, c.due);
        std::sort(kept.begin(), kept.end());
        std::vector<std::pair<SpeciesId, int64_t>> answered{{first, now_ + 24 * 60 * 60},
                                                            {second, now_}};
        std::sort(answered.begin(), answered.end());
        QCOMPARE(kept, answered);
    }

    // A log that cannot be opened is told of once, with why, by a message; the note then says
    // that the progress is not kept instead of a message at every answer.
    void aLogThatCannotBeOpenedIsToldOfOnce() {
        QTemporaryDir scratch;
        const QString path = scratch.filePath(QStringLiteral("sightings.db"));
        {
            QFile junk(path);
            QVERIFY(junk.open(QIODevice::WriteOnly));
            junk.write("a birder's notes, not a database\n");
        }
        LogSession session(path.toStdString());
        QuizWindow window(context_, session, [this] { return now_; });
        window.show();
        QVERIFY(notKept(window) && notKept(window)->isHidden());
        const testing::MessageBoxWatch boxes;
        answer(window, false);
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.front().contains(path + QStringLiteral(": is not a Featherly")),
                 qPrintable(boxes.texts.front()));
        QTest::keyClick(&window, Qt::Key_Return);
        answer(window, true);
        QCOMPARE(boxes.texts.size(), 1);
        QVERIFY(!notKept(window)->isHidden());
        QCOMPARE(notKept(window)->text(),
                 QStringLiteral("The sightings log ") + path +
                     QStringLiteral(" cannot be opened: your progress is not kept."));
    }
};

}  // namespace featherly

QTEST_MAIN(featherly::QuizWindowTest)
#include "quizwindow_qtest.moc"
