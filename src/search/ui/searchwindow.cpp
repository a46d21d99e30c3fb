#include "search/ui/searchwindow.h"

#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/ui/twips.h"

namespace featherly {

SearchWindow::SearchWindow(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Search and Display"));
    auto* layout = new QVBoxLayout(this);
    lblSearchType_ = new QLabel(this);
    lblRegion_ = new QLabel(this);
    lblmatchNum_ = new QLabel(this);
    lstMain_ = new QListWidget(this);
    cmdSearch_ = new QToolButton(this);
    cmdMarks_ = new QToolButton(this);
    for (QWidget* w : {static_cast<QWidget*>(lblSearchType_), static_cast<QWidget*>(lblRegion_),
                       static_cast<QWidget*>(lblmatchNum_), static_cast<QWidget*>(lstMain_)})
        layout->addWidget(w);
    resize(px(8750), px(6255));
}

void SearchWindow::Form_Load() {}
void SearchWindow::clearList() { lstMain_->clear(); }
void SearchWindow::addEntry(const QString& indexName) { lstMain_->addItem(indexName); }
void SearchWindow::setEntries(const QStringList& names) {
    lstMain_->clear();
    lstMain_->addItems(names);
}
int SearchWindow::entryCount() const { return lstMain_->count(); }
void SearchWindow::setMatchCount(int count) { lblmatchNum_->setText(QString::number(count)); }
void SearchWindow::setSearchTypeCaption(const QString& c) { lblSearchType_->setText(c); }
void SearchWindow::setRegionCaption(const QString& c) { lblRegion_->setText(c); }
void SearchWindow::setSearchEnabled(bool e) { cmdSearch_->setEnabled(e); }
void SearchWindow::setMarksEnabled(bool e) { cmdMarks_->setEnabled(e); }
void SearchWindow::pressSearch() {}
void SearchWindow::activate() {
    QWidget* w = parentWidget() ? parentWidget() : this;
    w->raise();
    w->activateWindow();
    lstMain_->setFocus();
}
void SearchWindow::focusList() { lstMain_->setFocus(); }

}  // namespace featherly
