#pragma once
// A species typed fast: English name, four-letter code or former name, with type-ahead that
// offers "English Name (CODE)" as the letters come.
#include <QLineEdit>
#include <functional>

class QCompleter;
class QStringListModel;

namespace featherly {

class Taxonomy;
struct Taxon;

class SpeciesLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit SpeciesLineEdit(const Taxonomy& taxonomy, QWidget* parent = nullptr);

    // The species the text names, or nullptr.
    const Taxon* species() const;
    void setSpecies(const Taxon* taxon);
    QCompleter* speciesCompleter() const { return completer_; }

    // "Canada Jay (CAJA)": how a species is shown and offered.
    static QString display(const Taxon& taxon);

    // How common a taxon is where and when the birder is (higher is commoner): the offered
    // names that begin alike are ordered by it.
    void setCommonness(std::function<int(const Taxon&)> commonness) {
        commonness_ = std::move(commonness);
    }

private:
    void offer(const QString& text);

    const Taxonomy& taxonomy_;
    QCompleter* completer_ = nullptr;
    QStringListModel* model_ = nullptr;
    std::function<int(const Taxon&)> commonness_;
};

}  // namespace featherly
