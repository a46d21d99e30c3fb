#pragma once
// frmAlpha, "Alphabetical Search": fourteen letter ranges; OK lists the chosen range in the
// Search and Display window.
#include <QDialog>

class QRadioButton;

namespace featherly {

class WindowContext;

class AlphaDialog : public QDialog {
    Q_OBJECT
public:
    // `context` must outlive the dialog.
    explicit AlphaDialog(const WindowContext& context, QWidget* parent = nullptr);
    void selectRange(int index);  // optAlpha(index).Value = True
    QRadioButton* option(int index) const { return optAlpha_[index]; }

public slots:
    void cmdOK_Click();
    void cmdCancel_Click();

private:
    const WindowContext& context_;
    QRadioButton* optAlpha_[14] = {};
};

}  // namespace featherly
