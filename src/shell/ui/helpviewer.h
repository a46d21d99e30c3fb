#pragma once
// The help: HTML topics beside the program, one anchor per help context number, shown in a
// viewer window of our own. F1 asks for the topic of the focused control, else of its window,
// else the contents.
#include <QObject>
#include <QUrl>
#include <QWidget>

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

// Installs the F1 handling for the whole program and registers windows().showHelp.
class HelpKeyFilter : public QObject {
    Q_OBJECT
public:
    explicit HelpKeyFilter(QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

void installHelp();
// The viewer window (created on first use).
HelpViewer* helpViewer();
// The viewer that can be used while `modal` is open: the program's own when `modal` is null,
// else one that belongs to the dialog.
HelpViewer* helpViewerFor(QWidget* modal);

}  // namespace featherly
