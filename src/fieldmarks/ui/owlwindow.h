#pragma once
// frmOwl, "Owl Field Marks": size, colour and special-mark lists, the "Ear Tufts" and
// "Yellow Eyes" tick boxes (ticked 1, unticked AnyMark) and the owls' family text.
#include <QList>

#include "fieldmarks/ui/fieldmarkwindow.h"

class QCheckBox;

namespace featherly {

class OwlWindow : public FieldMarkWindow {
    Q_OBJECT
public:
    explicit OwlWindow(WindowContext& context, const GroupInfo& group, QWidget* parent = nullptr);

protected:
    void clearControls() override;

private:
    QList<QCheckBox*> flags_;
};

}  // namespace featherly
