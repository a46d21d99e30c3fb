#pragma once
// frmSong, "Songbird Field Marks": fifteen colour lists in three frames, fifteen yes/no marks,
// the family and size lists; 34 criteria of the songbird table. Closing it leaves
// currentSearchType at -1, or at 12 after its Close button.
#include <array>

#include "fieldmarks/ui/fieldmarkwindow.h"

class QCheckBox;

namespace featherly {

class SongbirdWindow : public FieldMarkWindow {
    Q_OBJECT
public:
    explicit SongbirdWindow(WindowContext& context, const GroupInfo& group,
                            QWidget* parent = nullptr);

    static constexpr int ColourListCount = 15;
    static constexpr int YesNoCount = 15;

protected:
    void clearControls() override;
    int openingRaise() const override { return 200; }
    void listChosen(size_t index) override;

private:
    // Pair i: one of its boxes was ticked or unticked.
    void chkMark_Click(int pair, bool yesBox);

    std::array<QCheckBox*, YesNoCount> chkYesMark_{};
    std::array<QCheckBox*, YesNoCount> chkMark_{};
    std::array<const Mark*, YesNoCount> pairMark_{};
};

}  // namespace featherly
