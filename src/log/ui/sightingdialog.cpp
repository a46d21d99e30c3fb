/*
 * Builds the form that records a new sighting or edits a stored one, and turns its fields into a
 * Sighting. The caller fills it with prepareNew() or setSighting(), runs it, and reads sighting()
 * once accept() has let it close. An edit starts from a copy kept in edited_, so a species the
 * catalogue no longer knows keeps its stored code and names. accept() checks the very record that
 * sighting() builds, so the caller receives what was checked.
 */
#include "log/ui/sightingdialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <optional>

#include "core/state.h"
#include "core/ui/helpcontexts.h"
#include "log/expectation.h"
#include "log/taxonomy.h"
#include "log/ui/logsession.h"
#include "log/ui/regionchoice.h"
#include "log/ui/specieslineedit.h"
#include "search/speciesview.h"

namespace featherly {

// Outer spaces are dropped and "x" counts as "X". Numbers run from 1 to 999999; "", "0" and "12a"
// give nullopt, which sighting() turns into -1 and accept() then refuses.
std::optional<int> parseCountText(const QString& text) {
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("X"), Qt::CaseInsensitive) == 0) return Sighting::Present;
    bool ok = false;
    const int n = t.toInt(&ok);
    if (!ok || n < 1 || n > 999999) return std::nullopt;
    return n;
}

// Splits at the first colon and pads both halves to two digits: "7:5" gives "07:05", "07" gives
// "07:00" and ":5" gives "00:05". The range is not checked here, which is why accept() still
// passes the result to isValidTime().
QString typedTime(const QString& text) {
    QString time = text.trimmed();
    if (time.isEmpty()) return time;
    const int colon = time.indexOf(QLatin1Char(':'));
    const QString hours = colon < 0 ? time : time.left(colon);
    const QString minutes = colon < 0 ? QString() : time.mid(colon + 1);
    return hours.rightJustified(2, QLatin1Char('0')) + QLatin1Char(':') +
           minutes.rightJustified(2, QLatin1Char('0'));
}

SightingDialog::SightingDialog(const Taxonomy& taxonomy, QWidget* parent)
    : QDialog(parent), taxonomy_(taxonomy) {
    setObjectName(QStringLiteral("frmLogSighting"));
    setWindowTitle(QStringLiteral("Log Sighting"));
    setProperty("helpContext", help::Log);
    auto* form = new QFormLayout(this);
    species_ = new SpeciesLineEdit(taxonomy, this);
    species_->setObjectName(QStringLiteral("txtSpecies"));
    form->addRow(QStringLiteral("&Species:"), species_);
    date_ = new QDateEdit(QDate::currentDate(), this);
    date_->setObjectName(QStringLiteral("dtDate"));
    date_->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    date_->setCalendarPopup(true);
    date_->setMinimumDate(QDate(1800, 1, 1));
    form->addRow(QStringLiteral("&Date:"), date_);
    time_ = new QLineEdit(this);
    time_->setObjectName(QStringLiteral("txtTime"));
    time_->setPlaceholderText(QStringLiteral("HH:MM, optional"));
    // Lets half-written times such as "7", "7:" and ":5" stand, because typedTime() completes
    // them. Hours above 23 and minutes above 59 cannot be typed.
    time_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^([01]?[0-9]|2[0-3])?(:[0-5]?[0-9]?)?$")), time_));
    form->addRow(QStringLiteral("&Time:"), time_);
    region_ = makeRegionChoice(this, QStringLiteral("(not given)"));
    region_->setObjectName(QStringLiteral("cmbRegion"));
    form->addRow(QStringLiteral("&Region:"), region_);
    place_ = new QLineEdit(this);
    place_->setObjectName(QStringLiteral("txtPlace"));
    form->addRow(QStringLiteral("&Place:"), place_);
    count_ = new QLineEdit(QStringLiteral("1"), this);
    count_->setObjectName(QStringLiteral("txtCount"));
    count_->setToolTip(QStringLiteral("A number of birds, or X for present but not counted"));
    // Six digits match the upper limit of parseCountText(). An empty field and "0" pass here and
    // are refused only on OK.
    count_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^([0-9]{0,6}|[Xx])$")), count_));
    form->addRow(QStringLiteral("&Count:"), count_);
    plumage_ = new QComboBox(this);
    plumage_->setObjectName(QStringLiteral("cmbPlumage"));
    form->addRow(QStringLiteral("P&lumage seen:"), plumage_);
    identification_ = new QLineEdit(this);
    identification_->setObjectName(QStringLiteral("txtIdentification"));
    identification_->setPlaceholderText(QStringLiteral("How you named it"));
    form->addRow(QStringLiteral("&Identified by:"), identification_);
    note_ = new QPlainTextEdit(this);
    note_->setObjectName(QStringLiteral("txtNote"));
    note_->setTabChangesFocus(true);
    note_->setFixedHeight(note_->fontMetrics().lineSpacing() * 4 + 12);
    form->addRow(QStringLiteral("&Note:"), note_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &SightingDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &SightingDialog::reject);
    // Refills the plumages as the species is typed, handing over the current choice so that a
    // keystroke does not lose it. While the text names no species, species() is null and just the
    // blank entry and that choice remain.
    connect(species_, &QLineEdit::textChanged, this,
            [this] { fillPlumages(species_->species(), plumage_->currentText()); });
    setMinimumWidth(440);
    fillPlumages(nullptr, {});
}

// Offers a blank entry, then the picture captions of the species, listing a caption shared by two
// pictures once. `keep` is selected afterwards, and added at the end if no caption equals it; an
// empty `keep` leaves the blank entry selected.
void SightingDialog::fillPlumages(const Taxon* taxon, const QString& keep) {
    plumage_->clear();
    plumage_->addItem(QString());
    if (taxon)
        if (const auto view = describeSpecies(appState(), SpeciesId(taxon->dataRecord)))
            for (const SpeciesPicture& p : view->pictures)
                if (p.caption && plumage_->findText(QString::fromLatin1(p.caption->c_str())) < 0)
                    plumage_->addItem(QString::fromLatin1(p.caption->c_str()));
    const int i = plumage_->findText(keep);
    if (i >= 0) {
        plumage_->setCurrentIndex(i);
    } else if (!keep.isEmpty()) {
        plumage_->addItem(keep);  // an edited record keeps what it says
        plumage_->setCurrentIndex(plumage_->count() - 1);
    }
}

// `picture` counts from 1, so picture 2 reads pictures[1]. With 0, a number past the last picture
// or a picture without a caption, the plumage stays blank.
void SightingDialog::prepareNew(const Taxon* taxon, int picture,
                                const std::string& identification) {
    species_->setSpecies(taxon);
    QString caption;
    if (taxon && picture > 0)
        if (const auto view = describeSpecies(appState(), SpeciesId(taxon->dataRecord)))
            if (picture <= static_cast<int>(view->pictures.size()))
                if (const auto& c = view->pictures[static_cast<size_t>(picture - 1)].caption)
                    caption = QString::fromLatin1(c->c_str());
    // Has to follow setSpecies(): a change of the species text refills the list with the old
    // choice, and this call then puts the caption in its place.
    fillPlumages(taxon, caption);
    selectRegion(region_, currentSubnational());
    identification_->setText(QString::fromStdString(identification));
    (taxon ? static_cast<QWidget*>(place_) : species_)->setFocus();
}

void SightingDialog::setSighting(const Sighting& s) {
    setWindowTitle(QStringLiteral("Edit Sighting"));
    // The whole record is kept, not just what the widgets show, because sighting() starts from it
    // and accept() compares the species text with its English name.
    edited_ = s;
    if (const Taxon* t = taxonomy_.byCode(s.code))
        species_->setSpecies(t);
    else
        species_->setText(QString::fromStdString(s.englishName));
    date_->setDate(QDate::fromString(QString::fromStdString(s.date), Qt::ISODate));
    time_->setText(QString::fromStdString(s.time));
    selectRegion(region_, s.region);
    place_->setText(QString::fromStdString(s.place));
    count_->setText(QString::fromStdString(countText(s.count)));
    // Runs after the species is set, so that the stored plumage is the one selected at the end.
    // For a code the catalogue lacks, the list holds the blank entry and the stored plumage.
    fillPlumages(taxonomy_.byCode(s.code), QString::fromStdString(s.plumage));
    identification_->setText(QString::fromStdString(s.identification));
    note_->setPlainText(QString::fromStdString(s.note));
}

// Overwrites a copy of edited_ with the fields. The code and names change only when the text
// resolves to a species; otherwise those of the edited record stay.
Sighting SightingDialog::sighting() const {
    Sighting s = edited_;
    if (const Taxon* t = species_->species()) {
        s.code = t->code;
        s.scientificName = t->scientificName;
        s.englishName = t->englishName;
    }
    s.date = date_->date().toString(Qt::ISODate).toStdString();
    const QString time = typedTime(time_->text());
    s.time = time.toStdString();
    s.region = chosenRegion(region_);
    s.place = place_->text().trimmed().toStdString();
    // -1 marks a count that could not be read; accept() does not let the dialog close with it.
    s.count = parseCountText(count_->text()).value_or(-1);
    s.plumage = plumage_->currentText().toStdString();
    s.identification = identification_->text().trimmed().toStdString();
    s.note = note_->toPlainText().trimmed().toStdString();
    return s;
}

// Checks species, time, count and then rarity, and stops at the first failure: refuse() shows the
// message, moves the focus to the field at fault and leaves the dialog open.
void SightingDialog::accept() {
    auto refuse = [this](QWidget* field, const QString& message) {
        QMessageBox::information(this, windowTitle(), message);
        field->setFocus();
    };
    // A species the catalogue no longer knows keeps its stored names when edited.
    const bool keepsStored =
        !edited_.code.empty() && species_->text() == QString::fromStdString(edited_.englishName);
    // The stored names count as an answer only while the text still equals the stored English
    // name. A new sighting has no stored code, so it needs a species the catalogue knows.
    if (!species_->species() && !keepsStored)
        return refuse(species_, QStringLiteral("Type the species' name, code or former name."));
    // Built after the species check and used for the remaining ones, so they see the completed
    // time and the trimmed note; a note of spaces alone counts as empty.
    const Sighting s = sighting();
    if (!isValidTime(s.time))
        return refuse(time_, QStringLiteral("The time is written HH:MM, or left empty."));
    if (s.count < 0)
        return refuse(count_, QStringLiteral("The count is a number of birds, or X for present."));
    // A bird its statuses do not lead anyone to expect there then wants a word on how it was
    // told, as a regional filter asks; with a note it is saved.
    if (const Taxon* t = species_->species(); t && s.note.empty())
        if (const auto region =
                RegionExpectation::read(appState().programDirectory, s.region, nullptr))
            if (const auto warning = rarityWarning(*region, t->dataRecord, t->englishName, s.date))
                return refuse(note_, QString::fromStdString(*warning) +
                                         QStringLiteral(" Say in the note how you identified it."));
    QDialog::accept();
}

}  // namespace featherly
