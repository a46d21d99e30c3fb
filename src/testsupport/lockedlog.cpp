/*
 * Takes write permission from a log or its folder for as long as an object lives, and can switch
 * the process to an unprivileged user meanwhile. For another user's log, LockedLog must be made
 * before AsReaderOf and destroyed after it, because changing the modes of root's files needs
 * root's ids.
 */
#include "testsupport/lockedlog.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTest>

namespace featherly::testing {

namespace {

constexpr QFile::Permissions Readable =
    QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
constexpr QFile::Permissions Enterable =
    Readable | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    // A file that cannot be opened looks the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

void addLockedLogRows() {
    QTest::addColumn<int>("locked");
    QTest::addColumn<QString>("reason");
    QTest::newRow("file") << int(Locked::File) << QStringLiteral("the file is read-only");
    QTest::newRow("folder") << int(Locked::Folder) << QStringLiteral("its folder is read-only");
    // Only root can take on another user's id and come back.
    if (::geteuid() == 0)
        QTest::newRow("another user's")
            << int(Locked::OtherUsers) << QStringLiteral("the file is read-only");
}

LockedLog::LockedLog(QString path, Locked how) : path_(std::move(path)) {
    before_ = contentsOf(path_);
    const QString dir = QFileInfo(path_).path();
    if (how == Locked::File) locked_ = QFile::setPermissions(path_, Readable);
    // The file keeps its own mode; what is barred is creating, renaming or removing files in the
    // folder.
    if (how == Locked::Folder) locked_ = QFile::setPermissions(dir, Enterable);
    if (how == Locked::OtherUsers)
        // Root's own: the user 65534 may come in and read, never write.
        locked_ = QFile::setPermissions(QFileInfo(dir).path(), Enterable) &&
                  QFile::setPermissions(dir, Enterable | QFile::WriteOwner) &&
                  QFile::setPermissions(path_, Readable | QFile::WriteOwner);
}

LockedLog::~LockedLog() {
    QFile::setPermissions(QFileInfo(path_).path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner);
}

// Empty bytes may mean a failed read, so they never count as unchanged.
bool LockedLog::unchanged() const { return !before_.isEmpty() && contentsOf(path_) == before_; }

AsReaderOf::AsReaderOf(Locked how) {
    if (how != Locked::OtherUsers) return;
    changed_ = true;
    // The group goes first: once the user is no longer root, setegid() would be refused.
    ok_ = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
}

AsReaderOf::~AsReaderOf() {
    // The user comes back first, as the group needs root. Going on under the wrong user would
    // spoil later tests, so failure aborts.
    if (changed_ && (::seteuid(0) != 0 || ::setegid(0) != 0))
        qFatal("the test cannot act as root again");
}

}  // namespace featherly::testing
