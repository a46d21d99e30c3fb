/*
 * Gathers one outing and its birds in a modal form and checks them before it closes as accepted.
 * The entry row feeds addEntered(), which resolves the species and count and writes the result
 * both to birds_ and to the table; row n of the table is element n of birds_, and adding and
 * removing keep the two in step. The outing itself is not stored but read from the fields whenever
 * outing() is called. accept() adds a pending entry, checks the list and time, then asks for notes
 * on unexpected birds, storing them in birds_. The result is therefore complete once accept() has
 * gone through.
 */
#include "log/ui/checklistdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/state.h"
#include "core/ui/helpcontexts.h"
#include "log/expectation.h"
#include "log/taxonomy.h"
#include "log/ui/logsession.h"
#include "log/ui/regionchoice.h"
#include "log/ui/sightingdialog.h"
#include "log/ui/specieslineedit.h"

namespace featherly {

// The taxonomy is held by reference and must outlive the dialog. The widgets get the dialog as
// parent or are placed in its layouts, so Qt deletes them with it.
ChecklistDialog::ChecklistDialog(const Taxonomy& taxonomy, QWidget* parent)
    : QDialog(parent), taxonomy_(taxonomy) {
    setObjectName(QStringLiteral("frmLogChecklist"));
    setWindowTitle(QStringLiteral("Log a Checklist"));
    setProperty("helpContext", help::Log);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    date_ = new QDateEdit(QDate::currentDate(), this);
    date_->setObjectName(QStringLiteral("dtDate"));
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);
    form->addRow(QStringLiteral("&Date:"), date_);
    time_ = new QLineEdit(this);
    time_->setObjectName(QStringLiteral("txtTime"));
    time_->setPlaceholderText(QStringLiteral("start, HH:MM, optional"));
    // The pattern also admits unfinished times such as "09:" or ":30", because a validator has to
    // let the user type through them; accept() therefore tests the time again. The hour needs two
    // digits, so a leading "7" is refused as it is typed.
    time_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^([01][0-9]|2[0-3])?(:[0-5]?[0-9]?)?$")), time_));
    form->addRow(QStringLiteral("&Time:"), time_);
    region_ = makeRegionChoice(this, QStringLiteral("(not given)"));
    region_->setObjectName(QStringLiteral("cmbRegion"));
    selectRegion(region_, currentSubnational());
    form->addRow(QStringLiteral("&Region:"), region_);
    place_ = new QLineEdit(this);
    place_->setObjectName(QStringLiteral("txtPlace"));
    form->addRow(QStringLiteral("&Place:"), place_);
    duration_ = new QSpinBox(this);
    duration_->setObjectName(QStringLiteral("spnDuration"));
    // The special text replaces the minimum, so 0 is shown as "not given" and outing() passes it
    // on as 0. The distance, area and party fields below work the same way, which is why their
    // ranges must keep starting at 0.
    duration_->setRange(0, 24 * 60);
    duration_->setSuffix(QStringLiteral(" min"));
    duration_->setSpecialValueText(QStringLiteral("not given"));
    form->addRow(QStringLiteral("D&uration:"), duration_);
    protocol_ = new QComboBox(this);
    protocol_->setObjectName(QStringLiteral("cmbProtocol"));
    // Empty data marks the protocol as not given; outing() takes the item's data, not the text
    // shown.
    protocol_->addItem(QStringLiteral("(not given)"), QString());
    // Paired by position with EffortProtocols: the second label is stored as EffortProtocols[1].
    // The two lists must keep the same order, and this one must not grow longer than the other.
    const char* shown[] = {"Incidental", "Stationary", "Traveling", "Area"};
    for (size_t i = 0; i < std::size(shown); ++i)
        protocol_->addItem(QString::fromLatin1(shown[i]), QString::fromLatin1(EffortProtocols[i]));
    form->addRow(QStringLiteral("Protoco&l:"), protocol_);
    distance_ = new QDoubleSpinBox(this);
    distance_->setObjectName(QStringLiteral("spnDistance"));
    distance_->setRange(0, 1000);
    distance_->setDecimals(2);
    distance_->setSuffix(QStringLiteral(" km"));
    distance_->setSpecialValueText(QStringLiteral("not given"));
    form->addRow(QStringLiteral("Distance (&km):"), distance_);
    area_ = new QDoubleSpinBox(this);
    area_->setObjectName(QStringLiteral("spnArea"));
    area_->setRange(0, 100000);
    area_->setDecimals(2);
    area_->setSuffix(QStringLiteral(" ha"));
    area_->setSpecialValueText(QStringLiteral("not given"));
    form->addRow(QStringLiteral("Area (&ha):"), area_);
    party_ = new QSpinBox(this);
    party_->setObjectName(QStringLiteral("spnParty"));
    party_->setRange(0, 999);
    party_->setSpecialValueText(QStringLiteral("not given"));
    form->addRow(QStringLiteral("Observers (part&y):"), party_);
    allReported_ = new QCheckBox(QStringLiteral("All species r&eported"), this);
    allReported_->setObjectName(QStringLiteral("chkAllReported"));
    form->addRow(QString(), allReported_);
    const auto coordinateField = [this](const char* name, const char* hint, double limit) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setPlaceholderText(QString::fromLatin1(hint));
        // The limit applies on both sides of zero, -90 to 90 or -180 to 180, with up to six
        // decimals. The field owns its validator.
        f->setValidator(new QDoubleValidator(-limit, limit, 6, f));
        return f;
    };
    latitude_ = coordinateField("txtLatitude", "decimal degrees, optional", 90);
    form->addRow(QStringLiteral("Lat&itude:"), latitude_);
    longitude_ = coordinateField("txtLongitude", "decimal degrees, west negative, optional", 180);
    form->addRow(QStringLiteral("Lon&gitude:"), longitude_);

    auto* entry = new QHBoxLayout;
    layout->addLayout(entry);
    auto* speciesLabel = new QLabel(QStringLiteral("&Species:"), this);
    species_ = new SpeciesLineEdit(taxonomy, this);
    species_->setObjectName(QStringLiteral("txtSpecies"));
    // The names offered come in the order of how common each bird is in the checklist's
    // region and month, after those that begin with what was typed.
    species_->setCommonness([this](const Taxon& t) {
        const std::string region = chosenRegion(region_);
        // The statuses are kept until the region changes, since this function can be called many
        // times while names are sorted. The starting value "\n" differs from the empty region too,
        // so the first call does read. A failed read is remembered as well and not repeated for
        // each taxon.
        if (region != expectationRegion_) {
            expectation_ = RegionExpectation::read(appState().programDirectory, region, nullptr);
            expectationRegion_ = region;
        }
        // The month is taken from the date field at each call, so a changed date needs no new
        // read. Without statuses each taxon gets 0, which leaves the order to the taxonomy.
        return expectation_
                   ? abundanceInMonth(expectation_->status(t.dataRecord), date_->date().month())
                   : 0;
    });
    speciesLabel->setBuddy(species_);
    count_ = new QLineEdit(QStringLiteral("1"), this);
    count_->setObjectName(QStringLiteral("txtCount"));
    count_->setMaximumWidth(70);
    count_->setToolTip(QStringLiteral("A number of birds, or X for present"));
    auto* countLabel = new QLabel(QStringLiteral("C&ount:"), this);
    countLabel->setBuddy(count_);
    auto* add = new QPushButton(QStringLiteral("&Add"), this);
    add->setObjectName(QStringLiteral("cmdAdd"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // this one from another field.
    add->setAutoDefault(false);
    entry->addWidget(speciesLabel);
    entry->addWidget(species_, 1);
    entry->addWidget(countLabel);
    entry->addWidget(count_);
    entry->addWidget(add);

    list_ = new QTableWidget(0, 2, this);
    list_->setObjectName(QStringLiteral("lstSpecies"));
    list_->setHorizontalHeaderLabels({QStringLiteral("Species"), QStringLiteral("Count")});
    list_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->verticalHeader()->hide();
    // An edit made in a cell would not reach birds_, so the table is for display; a count is
    // changed by entering the species again.
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    layout->addWidget(list_, 1);
    auto* remove = new QPushButton(QStringLiteral("&Remove"), this);
    remove->setObjectName(QStringLiteral("cmdRemove"));
    remove->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->addButton(remove, QDialogButtonBox::ActionRole);
    layout->addWidget(buttons);
    // Enter in the entry fields adds the species rather than closing the dialog.
    buttons->button(QDialogButtonBox::Ok)->setAutoDefault(false);
    buttons->button(QDialogButtonBox::Ok)->setDefault(false);

    connect(add, &QPushButton::clicked, this, &ChecklistDialog::addEntered);
    // Enter in the species field goes on to the count, Enter in the count adds the row; the
    // key stops there, so it never reaches the dialog's OK, which is for saving.
    species_->installEventFilter(this);
    count_->installEventFilter(this);
    connect(remove, &QPushButton::clicked, this, [this] {
        // currentRow() is -1 when no row is current. Otherwise the row number is also the index in
        // birds_, and both entries must go together or later removals would hit the wrong bird.
        const int row = list_->currentRow();
        if (row < 0) return;
        list_->removeRow(row);
        birds_.erase(birds_.begin() + row);
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &ChecklistDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ChecklistDialog::reject);
    resize(540, 680);
    species_->setFocus();
}

// Sees the events of the two entry fields before they do. Returning true ends the key press here;
// returning false lets it go on to the field.
bool ChecklistDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || (watched != species_ && watched != count_))
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Qt tells the main Enter key (Key_Return) from the one on the number pad (Key_Enter); both
    // count here.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return QDialog::eventFilter(watched, event);
    if (watched == species_) {
        // Enter in the offered names chooses one; the popup has its own keys.
        if (species_->speciesCompleter()->popup()->isVisible()) return false;
        count_->setFocus();
        // With the text selected, typing a number replaces the "1" that stands there by default.
        count_->selectAll();
    } else {
        // The result can be ignored: on failure addEntered() has already put the focus in the
        // field to correct, and the key is consumed either way.
        addEntered();
    }
    return true;
}

// Checks species first, then count, and changes neither birds_ nor the table until both are
// understood. On failure the typed text stays in place for correction.
bool ChecklistDialog::addEntered() {
    const Taxon* taxon = species_->species();
    if (!taxon) {
        // An empty field gets no message, just the focus, so a stray Enter or click on Add is not
        // answered with a box.
        if (!species_->text().trimmed().isEmpty())
            QMessageBox::information(
                this, windowTitle(),
                QStringLiteral("No species is named \"%1\".").arg(species_->text().trimmed()));
        species_->setFocus();
        return false;
    }
    const auto count = parseCountText(count_->text());
    if (!count) {
        QMessageBox::information(
            this, windowTitle(),
            QStringLiteral("The count is a number of birds, or X for present."));
        count_->setFocus();
        return false;
    }
    Sighting s;
    s.code = taxon->code;
    s.scientificName = taxon->scientificName;
    s.englishName = taxon->englishName;
    s.count = *count;
    // Looks for the species by code. If none matches, row ends at birds_.size(), which is the
    // index of both the new element and the new table row.
    int row = 0;
    while (row < static_cast<int>(birds_.size()) && birds_[static_cast<size_t>(row)].code != s.code)
        ++row;
    if (row == static_cast<int>(birds_.size())) {
        birds_.push_back(s);
        list_->insertRow(row);
    } else {
        // Replaces the whole sighting, including a note that an earlier, interrupted accept() may
        // have stored; accept() will then ask for that note again.
        birds_[static_cast<size_t>(row)] = s;
    }
    // The table takes ownership of the new items and deletes those they replace, so this serves
    // new and existing rows alike.
    list_->setItem(row, 0, new QTableWidgetItem(SpeciesLineEdit::display(*taxon)));
    list_->setItem(row, 1, new QTableWidgetItem(QString::fromStdString(countText(s.count))));
    list_->scrollToItem(list_->item(row, 0));
    // Reset only after success, ready for the next bird with a count of one.
    species_->clear();
    count_->setText(QStringLiteral("1"));
    species_->setFocus();
    return true;
}

// Builds a new value from the fields at each call, so two calls can differ if a field was changed
// between them.
Outing ChecklistDialog::outing() const {
    Outing o;
    o.date = date_->date().toString(Qt::ISODate).toStdString();
    const QString time = typedTime(time_->text());
    o.time = time.toStdString();
    o.region = chosenRegion(region_);
    o.place = place_->text().trimmed().toStdString();
    // 0 stands for "not given" here, as it does for distance, area and party below.
    o.durationMinutes = duration_->value();
    o.effort.protocol = protocol_->currentData().toString().toStdString();
    o.effort.distanceKm = distance_->value();
    o.effort.areaHa = area_->value();
    o.effort.party = party_->value();
    o.effort.allReported = allReported_->isChecked();
    // Parsed in the C locale, with a point as decimal sign, and kept only if the validator accepts
    // it too: "95" is a number but no latitude, so it yields no coordinate. An empty field fails
    // to parse and gives the same result.
    const auto coordinate = [](const QLineEdit* f) -> std::optional<double> {
        bool ok = false;
        const double v = QLocale::c().toDouble(f->text().trimmed(), &ok);
        return ok && f->hasAcceptableInput() ? std::optional<double>(v) : std::nullopt;
    };
    o.effort.latitude = coordinate(latitude_);
    o.effort.longitude = coordinate(longitude_);
    return o;
}

// Returns a copy in table order. Notes are filled in by accept(), so before that they may be
// empty.
std::vector<Sighting> ChecklistDialog::birds() const { return birds_; }

void ChecklistDialog::accept() {
    // A species typed but not yet added is what the birder meant to add.
    if (!species_->text().trimmed().isEmpty() && !addEntered()) return;
    // Comes after the pending entry has been added, so a single bird typed and confirmed with OK
    // is enough.
    if (birds_.empty()) {
        QMessageBox::information(this, windowTitle(), QStringLiteral("Add the species you saw."));
        species_->setFocus();
        return;
    }
    // Tests the time as outing() delivers it, after typedTime(), so what is checked is what will
    // be handed over.
    if (!isValidTime(outing().time)) {
        QMessageBox::information(this, windowTitle(),
                                 QStringLiteral("The time is written HH:MM, or left empty."));
        time_->setFocus();
        return;
    }
    // Each bird its statuses do not lead anyone to expect there then wants a note on how it
    // was told; without one the checklist stays open.
    const Outing o = outing();
    // Reads the statuses afresh instead of relying on expectation_, which is filled only when name
    // suggestions ask for it. If nothing can be read for the region, no notes are asked for.
    if (const auto region =
            RegionExpectation::read(appState().programDirectory, o.region, nullptr)) {
        for (Sighting& bird : birds_) {
            // Birds noted in an earlier attempt are passed over, so pressing OK again resumes with
            // the first one still lacking a note.
            if (!bird.note.empty()) continue;
            // byCode may return nullptr; such a bird gets no warning and is kept as it is.
            const Taxon* t = taxonomy_.byCode(bird.code);
            const auto warning =
                t ? rarityWarning(*region, t->dataRecord, t->englishName, o.date) : std::nullopt;
            if (!warning) continue;
            bool ok = false;
            const QString note = QInputDialog::getMultiLineText(
                this, windowTitle(),
                QString::fromStdString(*warning) +
                    QStringLiteral("\n\nHow did you identify it? (kept as its note)"),
                QString(), &ok);
            // Cancelling or leaving the text blank stops the saving, but notes already given stay
            // in birds_. With three unexpected birds and a cancel at the second, the next OK
            // starts at the second.
            if (!ok || note.trimmed().isEmpty()) return;
            bird.note = note.trimmed().toStdString();
        }
    }
    // Reached when each check has passed; this closes the dialog with the Accepted result.
    QDialog::accept();
}

}  // namespace featherly
