#pragma once
// The read-only family text of a field-mark window. It is never a place to type: whenever it
// receives the keyboard focus (a click or Tab), it hands the focus on to its window's Search
// button, so Tab from Clear passes through it and lands on Search.
#include <QPlainTextEdit>
#include <QPointer>

namespace featherly {

class FamilyTextPanel : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit FamilyTextPanel(QWidget* parent = nullptr);

    void setFocusTarget(QWidget* target) { focusTarget_ = target; }
    // Puts `text` into the panel. A panel without a scroll bar cannot be scrolled (it never
    // keeps the focus), so there a text longer than the panel is drawn smaller until it fits.
    void setFamilyText(const QString& text);
    // Whether the whole text fits the panel at the panel's font.
    bool textFits() const;

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    QPointer<QWidget> focusTarget_;
};

}  // namespace featherly
