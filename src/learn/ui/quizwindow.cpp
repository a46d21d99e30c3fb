/*
 * Runs a spaced-repetition quiz in a window and adds the menu entry that opens it. Choosing a set
 * rebuilds set_ and calls next(), which picks a species that is due, builds question_ and has
 * showQuestion() lay it out. A number key or button leads to answer(), which updates the card in
 * cards_, hands it to keep() for the log and shows the feedback; Enter then calls next() again.
 * The cards in memory drive the schedule, so the quiz goes on when the log cannot be written, and
 * unsaved_ holds what is still to be written.
 */
#include "learn/ui/quizwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/state.h"
#include "core/ui/filepath.h"
#include "core/ui/helpcontexts.h"
#include "core/ui/look.h"
#include "core/ui/windows.h"
#include "fieldmarks/groups.h"
#include "learn/quizstore.h"
#include "learn/targets.h"
#include "log/ui/logsession.h"
#include "search/catalogue.h"
#include "search/likelihood.h"
#include "search/rankedmatches.h"
#include "search/speciesview.h"
#include "search/ui/sound.h"

namespace featherly {

namespace {

// The bytes are read as Latin-1, one character each, and the length is passed so that the text
// need not end in a zero byte.
QString fromStored(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString nameOf(SpeciesId s) { return fromStored(englishName(appState(), s)); }

// The sets: the first entries, then one per group.
enum SetChoice { Regular = 0, Targets = 1, Selected = 2, FirstGroup = 3 };

}  // namespace

// Keeps to one quiz per context: the constructor registers the window as "frmQuiz", and a later
// call finds it under that name and raises it. The cast gives null for no window as well as for
// one of another type, and a new window is then made with the default clock.
QuizWindow* QuizWindow::showWindow(WindowContext& context, LogSession& session) {
    if (auto* openWindow = qobject_cast<QuizWindow*>(context.openWindow("frmQuiz"))) {
        bringToFront(openWindow);
        return openWindow;
    }
    auto* window = new QuizWindow(context, session);
    showPlacedChildWindow(context, window, 660, 640);
    return window;
}

// The order matters: the widgets are built and the lists filled before any signal is connected,
// and the cards are read before chooseSet() asks the first question from them.
QuizWindow::QuizWindow(WindowContext& context, LogSession& session, QuizClock clock,
                       QWidget* parent)
    : QWidget(parent), context_(context), session_(session), clock_(std::move(clock)) {
    setObjectName(QStringLiteral("frmQuiz"));
    setWindowTitle(QStringLiteral("Quiz"));
    setProperty("helpContext", help::Quiz);
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    context.setOpenWindow("frmQuiz", this);
    facts_ = dataLookAlikeFacts(appState());
    player_ = new RecordingPlayer(this);

    auto* layout = new QVBoxLayout(this);
    auto* choices = new QHBoxLayout;
    setChoice_ = new QComboBox(this);
    setChoice_->setObjectName(QStringLiteral("cboSet"));
    setChoice_->addItem(
        QStringLiteral("Regular birds of %1").arg(fromStored(appState().regionName)));
    setChoice_->addItem(QStringLiteral("My targets (not on the life list)"));
    setChoice_->addItem(QStringLiteral("The species selected in the list"));
    // The groups follow the three fixed entries in the order of groups(), since chooseSet() turns
    // the list position back into an index there.
    for (const GroupInfo& g : groups()) setChoice_->addItem(QString::fromLatin1(g.listText));
    kindChoice_ = new QComboBox(this);
    kindChoice_->setObjectName(QStringLiteral("cboKind"));
    // These entries must stay in the order of the QuestionKind values, because kind() casts the
    // list position straight to that type.
    kindChoice_->addItem(QStringLiteral("Picture \u2192 name"));
    kindChoice_->addItem(QStringLiteral("Song sketch \u2192 name"));
    kindChoice_->addItem(QStringLiteral("Which mark tells these apart"));
    auto* learn = new QLabel(QStringLiteral("&Learn:"), this);
    learn->setBuddy(setChoice_);
    auto* ask = new QLabel(QStringLiteral("&Question:"), this);
    ask->setBuddy(kindChoice_);
    choices->addWidget(learn);
    choices->addWidget(setChoice_, 1);
    choices->addWidget(ask);
    choices->addWidget(kindChoice_);
    layout->addLayout(choices);
    notKept_ = noteLabel(this, "lblNotKept");
    layout->addWidget(notKept_);
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("lblProgress"));
    layout->addWidget(progress_);
    prompt_ = new QLabel(this);
    prompt_->setObjectName(QStringLiteral("lblPrompt"));
    prompt_->setWordWrap(true);
    QFont big = prompt_->font();
    big.setPointSizeF(big.pointSizeF() * 1.2);
    big.setBold(true);
    prompt_->setFont(big);
    layout->addWidget(prompt_);
    picture_ = new QLabel(this);
    picture_->setObjectName(QStringLiteral("imgPicture"));
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setMinimumHeight(180);
    layout->addWidget(picture_, 1);
    play_ = new QPushButton(QStringLiteral("Play the song sketch (Space)"), this);
    play_->setObjectName(QStringLiteral("cmdPlay"));
    // A button that took the focus would take Space as a click on itself; without focus it leaves
    // the keys to keyPressEvent().
    play_->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(play_);
    // Four buttons match the keys 1 to 4. Each lambda copies its own i, so the third button
    // answers with index 2.
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("cmdChoice%1").arg(i + 1));
        b->setFocusPolicy(Qt::NoFocus);
        layout->addWidget(b);
        buttons_.push_back(b);
        connect(b, &QPushButton::clicked, this, [this, i] { answer(static_cast<size_t>(i)); });
    }
    feedback_ = new QLabel(this);
    feedback_->setObjectName(QStringLiteral("lblFeedback"));
    feedback_->setWordWrap(true);
    feedback_->setMinimumHeight(120);
    feedback_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(feedback_);
    auto* note = new QLabel(
        QStringLiteral("Pictures are Featherly's diagrams and songs synthesised sketches of the "
                       "song's pattern, not recordings. Cards follow Leitner boxes: a bird you "
                       "miss comes back at once, one you know after 1, 2, 4, 8 and then 16 days."),
        this);
    note->setWordWrap(true);
    layout->addWidget(note);

    // Connected only now because adding the first entry to an empty combo box already changes its
    // current index, which would run chooseSet() before the other widgets exist.
    connect(play_, &QPushButton::clicked, this, &QuizWindow::playSong);
    connect(setChoice_, &QComboBox::currentIndexChanged, this, &QuizWindow::chooseSet);
    connect(kindChoice_, &QComboBox::currentIndexChanged, this, [this] { next(); });
    // The null argument asks for the log without a message. If it cannot be opened or its cards
    // cannot be read, cards_ stays empty and the quiz starts without any history.
    if (SightingsLog* log = session_.log(nullptr)) {
        FileError error;
        if (const auto stored = log->quizCards(&error)) cards_ = quizCardsOf(*stored);
    }
    if (session_.readOnly()) {
        notKept_->setText(session_.readOnlyMessage() +
                          QStringLiteral(" Its quiz cards are asked as they are; your progress "
                                         "is not kept."));
        notKept_->show();
    }
    chooseSet();
}

// The player is a child of this window and is deleted only later, by the QObject base, so it can
// still be called here.
QuizWindow::~QuizWindow() { player_->stop(); }

// A combo box with nothing selected reports -1; that is raised to 0, the first kind.
QuestionKind QuizWindow::kind() const {
    return static_cast<QuestionKind>(std::max(0, kindChoice_->currentIndex()));
}

QuizProgress QuizWindow::progress() const { return progressOf(set_, kind(), cards_); }

// Builds set_ anew from the current state, the log or the selection, then asks from it. A source
// that is missing or fails leaves the set empty, which showQuestion() reports in the prompt.
void QuizWindow::chooseSet() {
    // Override cursors are stacked, so each path below must reach the one restore call; an early
    // return would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const AppState& state = appState();
    set_.clear();
    const int choice = setChoice_->currentIndex();
    if (choice == Regular || choice == Targets) {
        // Stays empty for the regular birds, which are asked whether seen or not, and also when
        // the log, the taxonomy or the sightings cannot be had.
        SeenSpecies seen;
        if (choice == Targets)
            if (SightingsLog* log = session_.log(nullptr))
                if (const Taxonomy* taxonomy = session_.taxonomy(nullptr)) {
                    FileError error;
                    if (const auto all = log->list({}, &error))
                        seen = seenSpecies(*all, *taxonomy, TargetList::Life, 0, state.regionCode);
                }
        // Stands in when the session has no taxonomy, so that targetsOf() still gets an object to
        // refer to.
        const Taxonomy none;
        const Taxonomy* taxonomy = session_.taxonomy(nullptr);
        for (const Target& t :
             targetsOf(state, taxonomy ? *taxonomy : none, optionSeasons(state), seen))
            // The regular birds: uncommon or commoner; a target may be rare.
            if (choice == Targets || t.occurrence.rank >= abundanceRank('U'))
                set_.push_back(t.species);
    } else if (choice == Selected) {
        // Without a search window there is no selection, and the set stays empty.
        if (context_.search) set_ = context_.search->selectedSpecies();
    } else {
        // Undoes the offset of the fixed entries: list position 5 is groups()[2].
        const GroupInfo& g = groups()[static_cast<size_t>(choice - FirstGroup)];
        FileError error;
        if (const auto members = groupSpecies(state, g.searchType, &error))
            set_.assign(members->begin(), members->end());
    }
    QApplication::restoreOverrideCursor();
    next();
}

// Drops the old question first, so that if none can be found question_ stays empty and the window
// says so instead of showing a stale one.
void QuizWindow::next() {
    player_->stop();
    question_.reset();
    answered_ = false;
    // A species that cannot be asked fairly this way (no picture, no look-alike) is skipped
    // for this round; the first that can be is asked.
    std::vector<SpeciesId> left = set_;
    std::vector<QuizCard> cards = cards_;
    const int64_t now = clock_();
    const auto rows = comparedMarkRows(appState());
    // Each species that cannot be asked leaves the working copy, so the next pick is a different
    // one; set_ itself stays whole for the progress line and for makeQuestion(). The limit of 40
    // bounds the work on a large set.
    for (size_t tries = 0; tries < 40 && !left.empty(); ++tries) {
        // No pick means that no remaining species is due at this time, so further tries would be
        // pointless.
        const auto pick = nextQuestion(left, kind(), cards, now);
        if (!pick) break;
        // The seed moves on with every try, failed ones too, so no two calls in this window share
        // one. It starts at 1 in each window.
        question_ = makeQuestion(*pick, set_, kind(), *facts_, rows, seed_++);
        if (question_) break;
        left.erase(std::remove(left.begin(), left.end(), *pick), left.end());
    }
    showQuestion();
}

void QuizWindow::showProgress() {
    const QuizProgress p = progress();
    progress_->setText(QStringLiteral("%1 species: %2 known, %3 learning, %4 new")
                           .arg(set_.size())
                           .arg(p.known)
                           .arg(p.learning)
                           .arg(p.fresh));
}

// Clears and hides everything the three kinds of question use before showing what this one needs,
// so nothing of the previous question is left behind.
void QuizWindow::showQuestion() {
    showProgress();
    feedback_->clear();
    picture_->clear();
    play_->setVisible(false);
    for (QPushButton* b : buttons_) b->setVisible(false);
    if (!question_) {
        prompt_->setText(set_.empty() ? QStringLiteral("The set holds no species.")
                                      : QStringLiteral("Nothing is due now in this set for "
                                                       "this kind of question."));
        return;
    }
    const QuizQuestion& q = *question_;
    QStringList texts;
    if (q.kind == QuestionKind::Mark) {
        prompt_->setText(
            QStringLiteral("Which mark tells %1 from %2?").arg(nameOf(q.answer), nameOf(q.other)));
        for (const std::string& m : q.marks) texts << fromStored(m);
    } else {
        for (SpeciesId s : q.choices) texts << nameOf(s);
        if (q.kind == QuestionKind::Picture) {
            prompt_->setText(QStringLiteral("Which bird is this?"));
            if (const auto view = describeSpecies(appState(), q.answer))
                if (!view->pictures.empty())
                    picture_->setPixmap(
                        QPixmap(QString::fromStdString(view->pictures.front().path))
                            .scaled(360, 260, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        } else {
            prompt_->setText(QStringLiteral("Whose song sketch is this?"));
            play_->setVisible(true);
            // The sketch plays as soon as the question appears; the button and Space repeat it.
            playSong();
        }
    }
    // Buttons beyond the number of texts stay hidden. The ampersand makes the digit an access key
    // as well, and enabling is needed because answer() disabled some buttons for the previous
    // question.
    for (int i = 0; i < texts.size() && i < 4; ++i) {
        buttons_[static_cast<size_t>(i)]->setText(
            QStringLiteral("&%1  %2").arg(i + 1).arg(texts[i]));
        buttons_[static_cast<size_t>(i)]->setVisible(true);
        buttons_[static_cast<size_t>(i)]->setEnabled(true);
    }
}

// Space calls this whatever is being asked, hence the check of the kind. It does not look at
// answered_, so the sketch can be heard again after the answer.
void QuizWindow::playSong() {
    if (!question_ || question_->kind != QuestionKind::Song) return;
    if (const auto view = describeSpecies(appState(), question_->answer);
        view && view->hasRecording)
        player_->play(QString::fromStdString(view->recordingPath));
}

// Takes one answer per question: later clicks and keys are ignored until next() clears answered_.
// The index is checked against the choices because keys 1 to 4 arrive here even when fewer buttons
// are shown.
void QuizWindow::answer(size_t index) {
    if (!question_ || answered_) return;
    const QuizQuestion& q = *question_;
    const size_t count = q.kind == QuestionKind::Mark ? q.marks.size() : q.choices.size();
    if (index >= count) return;
    answered_ = true;
    const bool right = index == q.right;
    // A card belongs to a species and a kind together, so knowing a bird by its picture says
    // nothing about its song.
    const auto found = std::find_if(cards_.begin(), cards_.end(), [&](const QuizCard& c) {
        return c.species == q.answer && c.kind == q.kind;
    });
    const int64_t now = clock_();
    QuizCard saved;
    if (found == cards_.end()) {
        saved = firstAnswer(q.answer, q.kind, right, now);
        cards_.push_back(saved);
    } else {
        // The card is replaced in place, which keeps one per species and kind. A miss followed by
        // a right answer ends in box 2, due 172,800 seconds (two days) after now.
        saved = *found = answered(*found, right, now);
    }
    keep(saved);
    // Leaves only the right choice and the one taken enabled: with choice 3 taken and choice 1
    // right, buttons 2 and 4 are greyed.
    for (size_t i = 0; i < buttons_.size(); ++i)
        buttons_[i]->setEnabled(i == q.right || i == index);
    const QString rightText =
        q.kind == QuestionKind::Mark ? fromStored(q.marks[q.right]) : nameOf(q.answer);
    QString text =
        (right ? QStringLiteral("Right: %1.") : QStringLiteral("No: it is %1.")).arg(rightText);
    if (!q.telling.empty()) {
        text += QStringLiteral("\nWhat tells %1 apart (%1 / the other):").arg(nameOf(q.answer));
        // telling and tellingOther run in parallel: entry i of one names the mark, entry i of the
        // other the species it sets the answer apart from.
        for (size_t i = 0; i < q.telling.size(); ++i)
            text += QStringLiteral("\n  from %1, %2")
                        .arg(nameOf(q.tellingOther[i]), fromStored(q.telling[i]));
    }
    text += QStringLiteral("\nPress Enter for the next question.");
    feedback_->setText(text);
    showProgress();
}

void QuizWindow::keep(const QuizCard& card) {
    // A log that may not be changed is never written; its note, shown from the start, says so.
    if (session_.readOnly()) return;
    // Only the newest state of a card may wait. The queue is written from the back, so an older
    // copy left in it would be written after the newer one.
    std::erase_if(unsaved_, [&](const QuizCard& c) {
        return c.species == card.species && c.kind == card.kind;
    });
    unsaved_.push_back(card);
    // Why the log cannot be opened is told once; the note then stands for it.
    SightingsLog* log = session_.log(notKept_->isHidden() ? this : nullptr);
    if (!log) {
        notKept_->setText(QStringLiteral("The sightings log %1 cannot be opened: your progress "
                                         "is not kept.")
                              .arg(fromFilePath(session_.databasePath())));
        notKept_->show();
        return;
    }
    FileError error;
    // A card leaves the queue only once it is written, so a failure keeps it for the next answer.
    // If A was refused and B is answered next, B is written first, then A, and the note is hidden.
    while (!unsaved_.empty()) {
        if (!log->saveQuizCard(storedCard(unsaved_.back()), &error)) {
            notKept_->setText(QStringLiteral("Your progress could not be kept: %1. It is written "
                                             "to the log with your next answer.")
                                  .arg(fromFilePath(error.message())));
            notKept_->show();
            return;
        }
        unsaved_.pop_back();
    }
    notKept_->hide();
}

// Qt numbers the digit keys in sequence, so key 3 gives index 2. Return is the main key and Enter
// the one on the keypad.
void QuizWindow::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_1 && key <= Qt::Key_4) {
        answer(static_cast<size_t>(key - Qt::Key_1));
    } else if (key == Qt::Key_Space) {
        playSong();
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // An open question cannot be skipped with Enter. With no question showing, Enter looks
        // again for one that has come due.
        if (answered_ || !question_) next();
    } else {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void addLearnMenu(QMainWindow* frame, QMenu* before, WindowContext& context, LogSession& session) {
    // Every letter of the name is taken as an access key by a menu or a window of the frame
    // (Alt+L logs, Alt+E, Alt+A, Alt+R and Alt+N are in use), so the menu is reached with F10
    // or Alt and the arrows.
    auto* menu = new QMenu(QStringLiteral("Learn"), frame);
    menu->setObjectName(QStringLiteral("mnuLearn"));
    QAction* quiz = menu->addAction(QStringLiteral("&Quiz\u2026"));
    quiz->setObjectName(QStringLiteral("miQuiz"));
    // The lambda holds references, so context and session must outlive the menu; the connection
    // itself ends with the menu.
    QObject::connect(quiz, &QAction::triggered, menu,
                     [&context, &session] { QuizWindow::showWindow(context, session); });
    // Given a null action, Qt puts the menu at the end of the bar.
    frame->menuBar()->insertMenu(before ? before->menuAction() : nullptr, menu);
}

}  // namespace featherly
