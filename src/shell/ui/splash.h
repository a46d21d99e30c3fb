#pragma once
// frmOpen: the borderless splash window shown modally for 3.5 seconds at start-up.
#include <QDialog>

namespace featherly {

class SplashWindow : public QDialog {
    Q_OBJECT
public:
    static constexpr int ShowMilliseconds = 3500;
    explicit SplashWindow(QWidget* parent = nullptr);
};

}  // namespace featherly
