// The shipped group files against what the windows offer: every code a record holds at a
// position its group uses is 0 (the bird does not show the mark) or the code of one of the
// entries, options or boxes that the group's window shows for that mark. A code outside them
// is a bird that no choice in the window can ever find.
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <map>
#include <set>

#include "core/paths.h"
#include "core/recordfile.h"
#include "core/records.h"
#include "fieldmarks/groups.h"
#include "fieldmarks/vocabulary.h"

using namespace featherly;

namespace {

std::map<int, std::set<int>> codesOffered(const GroupVocabulary& v) {
    std::map<int, std::set<int>> codes;
    for (const Mark& m : v.marks)
        for (const MarkEntry& e : m.entries)
            codes[m.kind == MarkKind::OneOfFlags ? e.criterion : m.criterion].insert(e.code);
    return codes;
}

template <class R>
QStringList strayCodes(const std::string& path, const GroupVocabulary& v, int* records) {
    FileError error;
    auto set = readAllRecords<R>(path, &error);
    if (!set) return {QString::fromStdString(error.message())};
    *records = static_cast<int>(set->records.size());
    const auto codes = codesOffered(v);
    QStringList stray;
    for (size_t r = 0; r < set->records.size(); ++r) {
        const R& record = set->records[r];
        for (int k : v.usedCriteria()) {
            const int code = record.marks[static_cast<size_t>(k)];
            const auto it = codes.find(k);
            if (code == 0 || (it != codes.end() && it->second.count(code))) continue;
            stray << QStringLiteral("record %1 (species %2): mark %3 holds %4")
                         .arg(r + 1)
                         .arg(record.speciesNumber)
                         .arg(k)
                         .arg(code);
        }
    }
    if (set->partial) stray << QStringLiteral("the file ends in part of a record");
    return stray;
}

}  // namespace

class ShippedGroupFilesTest : public QObject {
    Q_OBJECT

private slots:
    void codesAreOfferedByTheWindow_data() {
        QTest::addColumn<int>("searchType");
        for (const GroupInfo& g : groups()) QTest::newRow(g.file) << g.searchType;
    }
    void codesAreOfferedByTheWindow() {
        QFETCH(int, searchType);
        const QByteArray programDir = qgetenv("FEATHERLY_PROGRAM_DIR");
        QVERIFY2(!programDir.isEmpty(), "FEATHERLY_PROGRAM_DIR is not set");
        const GroupInfo& g = *groupBySearchType(searchType);
        const std::string path = dataPath(programDir.toStdString(), g.file);
        QVERIFY2(QFileInfo::exists(QString::fromStdString(path)),
                 "the group file has not been built");
        const GroupVocabulary& v = *vocabulary(searchType);
        int records = 0;
        const QStringList stray = g.kind == RecordKind::Songbird
                                      ? strayCodes<SongbirdMarkRecord>(path, v, &records)
                                      : strayCodes<FieldMarkRecord>(path, v, &records);
        QVERIFY2(stray.isEmpty(), qPrintable(stray.mid(0, 20).join(QLatin1Char('\n'))));
        if (records == 0) qInfo("%s holds no records yet", g.file);
    }
};

QTEST_MAIN(ShippedGroupFilesTest)
#include "shippedgroupfiles_qtest.moc"
