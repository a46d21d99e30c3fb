#include "shell/ui/helpviewer.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "core/paths.h"
#include "core/ui/filepath.h"
#include "core/ui/widgets.h"
#include "core/ui/windows.h"

namespace featherly {

HelpViewer::HelpViewer(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("helpViewer"));
    setWindowTitle(QStringLiteral("Featherly Help"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    browser_ = new QTextBrowser(this);
    // Help pages only link to each other; nothing in them may start another program.
    browser_->setOpenExternalLinks(false);
    browser_->setOpenLinks(false);
    connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (!url.isRelative() && !url.isLocalFile()) return;
        // A page may only lead to another page of the help folder, never elsewhere on disk.
        const QUrl target = browser_->source().resolved(url);
        const QString helpFolder =
            QFileInfo(programFile(files::Help)).canonicalPath() + QLatin1Char('/');
        const QString file = QFileInfo(target.toLocalFile()).canonicalFilePath();
        if (file.isEmpty() || !file.startsWith(helpFolder)) return;
        if (!checkRegularFile(toFilePath(file), nullptr)) return;
        browser_->setSource(target);
    });
    layout->addWidget(browser_);
    resize(620, 520);
}

void HelpViewer::showTopic(int context) {
    // The viewer opens the page itself: a FIFO or a huge file in its place would hang it.
    // A page that is not UTF-8 text (garbage in its place) is not shown as garbage.
    FileError error;
    const QString helpFile = programFile(files::Help);
    auto bytes = readWholeFile(toFilePath(helpFile), &error);
    if (bytes) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(QByteArrayView(bytes->data(), bytes->size()));
        if (utf8.hasError() || text.contains(QChar(0)) || bytes->empty()) {
            error = FileError{toFilePath(helpFile), "this is not a help page (UTF-8 text)", 0};
            bytes.reset();
        }
    }
    if (!bytes) {
        showFileError(isVisible() ? this : parentWidget(), error);
        return;
    }
    const QUrl page = QUrl::fromLocalFile(helpFile);
    QUrl topic = page;
    if (context > 0) topic.setFragment(QString::number(context));
    browser_->setSource(topic);
    if (context > 0) browser_->scrollToAnchor(QString::number(context));
    show();
    raise();
    activateWindow();
}

void HelpViewer::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

QUrl HelpViewer::currentSource() const { return browser_->source(); }

int helpContextFor(QWidget* focus) {
    // The focused control's own number, else its window's (every ancestor up to the window).
    if (!focus) focus = QApplication::activeWindow();
    for (QWidget* w = focus; w; w = w->parentWidget()) {
        const QVariant v = w->property("helpContext");
        if (v.isValid()) return v.toInt();
    }
    return 0;
}

HelpKeyFilter::HelpKeyFilter(const WindowContext& context, QObject* parent)
    : QObject(parent), context_(context) {}

bool HelpKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        int context = 0;
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // The highlighted entry's own number, else its menu's or that of the menu it hangs
            // from.
            if (QAction* entry = menu->activeAction())
                if (const QVariant v = entry->property("helpContext"); v.isValid())
                    context = v.toInt();
            for (QWidget* w = menu; w && !context; w = w->parentWidget()) {
                const QVariant v = w->property("helpContext");
                if (v.isValid()) {
                    context = v.toInt();
                    break;
                }
            }
        } else {
            context = helpContextFor(QApplication::focusWidget());
        }
        context_.help().showHelp(context);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

ProgramHelp::ProgramHelp(const WindowContext& context) : context_(context) {}

ProgramHelp::~ProgramHelp() { delete viewer_.data(); }

HelpViewer* ProgramHelp::viewerFor(QWidget* modal) {
    if (!modal) return viewer();
    // A modal dialog blocks every window but its own, so its help opens in a viewer of its
    // own, which goes with the dialog.
    auto* viewer = modal->findChild<HelpViewer*>(QString(), Qt::FindDirectChildrenOnly);
    if (!viewer) {
        viewer = new HelpViewer(modal);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
    }
    return viewer;
}

HelpViewer* ProgramHelp::viewer() {
    if (!viewer_) viewer_ = new HelpViewer(context_.frame);
    return viewer_;
}

void ProgramHelp::showHelp(int context) {
    viewerFor(QApplication::activeModalWidget())->showTopic(context);
}

}  // namespace featherly
