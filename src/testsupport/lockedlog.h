#pragma once
// A sightings log the user cannot change, for the tests of the windows that meet one: its file
// or its folder made read-only, or a log of root's read as the unprivileged user 65534 reads it.
#include <QByteArray>
#include <QString>

namespace featherly::testing {

// What makes the log one the user cannot change.
enum class Locked { File, Folder, OtherUsers };

// The rows of such a test: "locked" (int, a Locked) and "reason" (what the user is told of it).
// Run as root, another user's log is a row too; a user other than root meets their own
// permissions in the first two.
void addLockedLogRows();

// Takes the write permissions from the log at `path` (the folder it lies in is its own, inside
// a temporary folder) as `how` says, and gives them back when destroyed; keeps the bytes the
// log held then.
class LockedLog {
public:
    LockedLog(QString path, Locked how);
    ~LockedLog();
    LockedLog(const LockedLog&) = delete;
    LockedLog& operator=(const LockedLog&) = delete;
    bool locked() const { return locked_; }
    // Whether the log holds the same bytes as when it was locked.
    bool unchanged() const;

private:
    QString path_;
    bool locked_ = false;
    QByteArray before_;
};

// While it lives, the program acts as the user who reads the log of the row: 65534 for another
// user's log (the effective ids only, so that root can come back), itself otherwise.
class AsReaderOf {
public:
    explicit AsReaderOf(Locked how);
    ~AsReaderOf();
    AsReaderOf(const AsReaderOf&) = delete;
    AsReaderOf& operator=(const AsReaderOf&) = delete;
    bool ok() const { return ok_; }

private:
    bool changed_ = false;
    bool ok_ = true;
};

}  // namespace featherly::testing
