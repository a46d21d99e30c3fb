#pragma once
// "Quiz": drills the birds of a set (the region's regular birds in the chosen seasons, the
// targets not on the life list, a bird group, or the species selected in the Search and
// Display window) by picture, by song sketch or by the mark that tells two look-alikes apart.
// Each species and kind of question has a Leitner card in the sightings log, so a missed bird
// comes back sooner. Number keys answer, Space plays the song sketch, Enter goes on.
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "learn/quiz.h"
#include "learn/schedule.h"

class QComboBox;
class QLabel;
class QMainWindow;
class QMenu;
class QPushButton;

namespace featherly {

class LogSession;
class WindowContext;
class RecordingPlayer;

class QuizWindow : public QWidget {
    Q_OBJECT
public:
    QuizWindow(WindowContext& context, LogSession& session, QuizClock clock = systemQuizClock(),
               QWidget* parent = nullptr);
    ~QuizWindow() override;

    static QuizWindow* showWindow(WindowContext& context, LogSession& session);

    const std::optional<QuizQuestion>& question() const { return question_; }
    const std::vector<SpeciesId>& set() const { return set_; }
    QuizProgress progress() const;
    // Answers with choice `index` (0-based), as its number key does.
    void answer(size_t index);
    // The next question, as Enter does after an answer.
    void next();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void chooseSet();
    void showQuestion();
    void showProgress();  // the set's known / learning / new line
    void playSong();
    QuestionKind kind() const;
    // Writes the answered card to the log with any that could not be written before.
    void keep(const QuizCard& card);

    WindowContext& context_;
    LogSession& session_;
    QuizClock clock_;
    QComboBox* setChoice_ = nullptr;
    QComboBox* kindChoice_ = nullptr;
    QLabel* progress_ = nullptr;
    QLabel* prompt_ = nullptr;
    QLabel* picture_ = nullptr;
    QPushButton* play_ = nullptr;
    std::vector<QPushButton*> buttons_;
    QLabel* feedback_ = nullptr;
    QLabel* notKept_ = nullptr;  // why the birder's progress is not kept in the log
    std::vector<SpeciesId> set_;
    std::vector<QuizCard> cards_;
    std::vector<QuizCard> unsaved_;  // answered, but the log refused them
    std::optional<QuizQuestion> question_;
    bool answered_ = false;
    uint32_t seed_ = 1;
    std::unique_ptr<LookAlikeFacts> facts_;
    RecordingPlayer* player_ = nullptr;
};

// Adds "Learn" with "&Quiz…" to the frame's menu bar, before `before` (at the end for none).
void addLearnMenu(QMainWindow* frame, QMenu* before, WindowContext& context, LogSession& session);

}  // namespace featherly
