#pragma once
// frmType, "Search Type": the sixteen kinds of search. A bird group opens its field-mark
// window; "Alphabetical", "By Song" and "Show all Pictures" fill the result list at once.
#include <QWidget>

class QListWidget;

namespace featherly {

class WindowContext;

class TypeChooser : public QWidget {
    Q_OBJECT
public:
    // `context` must outlive the chooser.
    explicit TypeChooser(WindowContext& context, QWidget* parent = nullptr);
    QListWidget* list() const { return lstType_; }

signals:
    void finished();  // OK or Cancel: the chooser is to be unloaded

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void listReadyMade(int t);
    WindowContext& context_;
    QListWidget* lstType_ = nullptr;
    bool done_ = false;
};

// Shows the chooser as a child window of the frame; a chooser already open comes to the front.
void showTypeChooser(WindowContext& context);

}  // namespace featherly
