// The quiz window over the shipped data set in Ontario, its cards in a temporary log and its
// clock in the test's hands.
#include <QComboBox>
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

namespace featherly {

class QuizWindowTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir home_;
    LogSession session_;
    WindowContext context_;
    int64_t now_ = 1'800'000'000;

    static Qt::Key keyOf(size_t index) { return static_cast<Qt::Key>(Qt::Key_1 + int(index)); }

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
};

}  // namespace featherly

QTEST_MAIN(featherly::QuizWindowTest)
#include "quizwindow_qtest.moc"
