/*
 * Offers matching species while the user types and turns the finished text back into a taxon. Each
 * edit refills the completer's list from the taxonomy, and an offered entry carries its code in
 * brackets, by which species() finds it again. The form written by display() and the pattern in
 * species() must therefore change together.
 */
#include "log/ui/specieslineedit.h"

#include <QCompleter>
#include <QRegularExpression>
#include <QStringListModel>

#include "log/taxonomy.h"

namespace featherly {

SpeciesLineEdit::SpeciesLineEdit(const Taxonomy& taxonomy, QWidget* parent)
    : QLineEdit(parent), taxonomy_(taxonomy) {
    setPlaceholderText(QStringLiteral("Name, code or former name"));
    model_ = new QStringListModel(this);
    completer_ = new QCompleter(model_, this);
    // The list is already what matches (codes and former names included), so the completer
    // shows it as it is.
    completer_->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    completer_->setMaxVisibleItems(10);
    setCompleter(completer_);
    // textEdited comes from the user's edits and not from setText(), so setSpecies() does not open
    // the list.
    connect(this, &QLineEdit::textEdited, this, &SpeciesLineEdit::offer);
}

QString SpeciesLineEdit::display(const Taxon& taxon) {
    return QString::fromStdString(taxon.englishName) + QStringLiteral(" (") +
           QString::fromStdString(taxon.code) + QLatin1Char(')');
}

void SpeciesLineEdit::offer(const QString& text) {
    QStringList names;
    // At most 12 names are offered; the popup shows 10 at a time and scrolls to the rest.
    for (const Taxon* t : taxonomy_.complete(text.toStdString(), 12, commonness_))
        names.append(display(*t));
    model_->setStringList(names);
    if (!names.isEmpty()) completer_->complete();
}

const Taxon* SpeciesLineEdit::species() const {
    QString text = this->text().trimmed();
    static const QRegularExpression code(QStringLiteral("^(.*) \\(([A-Za-z]{4})\\)$"));
    // For "Canada Jay (CAJA)" only CAJA is looked up and the name before it is ignored. Text
    // without a code in brackets, or with one the taxonomy does not know, goes whole to find().
    if (const auto m = code.match(text); m.hasMatch())
        if (const Taxon* t = taxonomy_.byCode(m.captured(2).toStdString())) return t;
    return taxonomy_.find(text.toStdString());
}

void SpeciesLineEdit::setSpecies(const Taxon* taxon) {
    setText(taxon ? display(*taxon) : QString());
}

}  // namespace featherly
