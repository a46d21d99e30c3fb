#pragma once
// frmOther, "Other Species Search Screen": one of three families (swallows, swifts, pigeons
// and doves) from option buttons, each beside its description; only criterion 1 is used.
#include <QList>

#include "fieldmarks/ui/fieldmarkwindow.h"

class QRadioButton;

namespace featherly {

class OtherBirdWindow : public FieldMarkWindow {
    Q_OBJECT
public:
    explicit OtherBirdWindow(WindowContext& context, const GroupInfo& group,
                             QWidget* parent = nullptr);

protected:
    void clearControls() override;
    QWidget* firstControl() const override;

private:
    void optFam_Click(int index);

    const Mark* families_ = nullptr;
    QList<QRadioButton*> optFam_;
};

}  // namespace featherly
