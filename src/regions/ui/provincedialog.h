#pragma once
// frmProv, "Canadian Provinces & Territories": the twelve provinces and territories, codes
// 0..11, in two columns of six.
#include "regions/ui/regionchoicedialog.h"

namespace featherly {

class ProvinceDialog : public RegionChoiceDialog {
    Q_OBJECT
public:
    explicit ProvinceDialog(AppState& state, QWidget* parent = nullptr);

    void Form_Load();

public slots:
    void cmdprovOK_Click();
    void cmdProvCancel_Click();
};

}  // namespace featherly
