#pragma once
// frmStates, "American Regions": the fifty state entries, codes 12..61, in five columns of
// ten filled column by column.
#include "regions/ui/regionchoicedialog.h"

namespace featherly {

class StateDialog : public RegionChoiceDialog {
    Q_OBJECT
public:
    explicit StateDialog(AppState& state, QWidget* parent = nullptr);

    void Form_Load();

public slots:
    void cmdOK_Click();
    void cmdprovCancel_Click();
};

}  // namespace featherly
