#pragma once
// The help: HTML topics beside the program, one anchor per help context number, shown in a
// viewer window of our own. F1 asks for the topic of the focused control, else of its window,
// else the contents.
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "core/ui/windows.h"

class QTextBrowser;

namespace featherly {

class HelpViewer : public QWidget {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* parent = nullptr);
    void showTopic(int context);  // 0 = contents
    QUrl currentSource() const;

protected:
    // Escape closes the viewer, as it closes the program's dialogs.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTextBrowser* browser_ = nullptr;
};

// The help context that F1 asks for: the "helpContext" property of the widget with the focus
// or of its nearest ancestor (its window included) that has one, else 0; with no focus, that
// of the active window.
int helpContextFor(QWidget* focus);

// The F1 handling for the whole program (installed on the application): opens the help of
// `context` at the context number of what F1 was pressed on.
class HelpKeyFilter : public QObject {
    Q_OBJECT
public:
    // `context` must outlive the filter.
    explicit HelpKeyFilter(const WindowContext& context, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const WindowContext& context_;
};

// The program's help viewer, created on first use as a window of the frame of `context`, and
// the viewers of modal dialogs. The owner provides it to `context`, which must outlive it; the
// program's viewer goes with it.
class ProgramHelp : public HelpTopics {
public:
    explicit ProgramHelp(const WindowContext& context);
    ~ProgramHelp() override;
    ProgramHelp(const ProgramHelp&) = delete;
    ProgramHelp& operator=(const ProgramHelp&) = delete;

    // The program's viewer window (created on first use).
    HelpViewer* viewer();
    // The viewer that can be used while `modal` is open: the program's own when `modal` is
    // null, else one that belongs to the dialog.
    HelpViewer* viewerFor(QWidget* modal);
    // In the viewer that the active modal dialog, if any, leaves usable.
    void showHelp(int context) override;

private:
    const WindowContext& context_;
    QPointer<HelpViewer> viewer_;
};

}  // namespace featherly
