#pragma once
// frmShore, "Shorebirds Field Marks": one kind of shorebird (criterion 1) and one habitat
// (one of criteria 2 to 9) from two frames of option buttons.
#include <QList>

#include "fieldmarks/ui/fieldmarkwindow.h"

class QLabel;
class QRadioButton;

namespace featherly {

class ShorebirdWindow : public FieldMarkWindow {
    Q_OBJECT
public:
    explicit ShorebirdWindow(WindowContext& context, const GroupInfo& group,
                             QWidget* parent = nullptr);

protected:
    void clearControls() override;
    QWidget* firstControl() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void optMark_Click(int index);
    void optHab_Click(int index);

    const Mark* kinds_ = nullptr;
    const Mark* habitats_ = nullptr;
    QList<QRadioButton*> optMark_;
    QList<QRadioButton*> optHab_;
    QList<QLabel*> descriptions_;
};

}  // namespace featherly
