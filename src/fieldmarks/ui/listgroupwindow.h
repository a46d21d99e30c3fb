#pragma once
// The list-based field-mark window of nine groups (prey, duck, goose, ground, gull,
// hummingbird, perching, tree, wader), built from the group table and the group's vocabulary:
// the "Field Marks" frame with one or two columns of drop-down lists, each under its label,
// the family text panel and the button panel to its right.
#include "fieldmarks/ui/fieldmarkwindow.h"

namespace featherly {

class ListGroupWindow : public FieldMarkWindow {
    Q_OBJECT
public:
    explicit ListGroupWindow(WindowContext& context, const GroupInfo& group,
                             QWidget* parent = nullptr);
};

}  // namespace featherly
