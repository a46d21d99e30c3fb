#pragma once
// The two reference-book dialogs. frmBook, "Current Reference Book": a click on a title makes
// that book current at once (there is no Cancel), OK closes. frmPage, "Reference Book Page":
// the five titles beside the species' page in each book, under the red headings BOOK and PAGE.
// Both are filled by their caller (bookcommands) before they are shown.
#include <QDialog>
#include <array>
#include <string>

#include "core/state.h"
#include "search/books.h"

class QButtonGroup;
class QLabel;
class QRadioButton;
class QToolButton;

namespace featherly {

class BookDialog : public QDialog {
    Q_OBJECT
public:
    explicit BookDialog(AppState& state, QWidget* parent = nullptr);

    void setTitles(const std::array<std::string, ReferenceBookCount>& titles);
    // Selects option referenceBook - 1; a number outside 1..5 leaves no option selected.
    void selectBook(int referenceBook);

    QRadioButton* option(int index) const { return optBook_[index]; }
    QToolButton* okButton() const { return cmdOK_; }

public slots:
    void optBook_Click(int index);
    void cmdOK_Click();

private:
    AppState& state_;
    QButtonGroup* group_ = nullptr;
    QRadioButton* optBook_[ReferenceBookCount] = {};
    QToolButton* cmdOK_ = nullptr;
};

class PageDialog : public QDialog {
    Q_OBJECT
public:
    explicit PageDialog(QWidget* parent = nullptr);

    void setTitles(const std::array<std::string, ReferenceBookCount>& titles);
    void setPages(const PageRecord& page);

    QLabel* bookLabel(int index) const { return lblBook1_[index]; }
    QLabel* pageLabel(int index) const { return lblPage_[index]; }
    QToolButton* okButton() const { return cmdOK_; }

public slots:
    void cmdOK_Click();

private:
    QLabel* lblBook1_[ReferenceBookCount] = {};
    QLabel* lblPage_[ReferenceBookCount] = {};
    QToolButton* cmdOK_ = nullptr;
};

}  // namespace featherly
