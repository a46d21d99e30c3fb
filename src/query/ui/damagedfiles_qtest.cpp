// Every data and user file in every damaged form, against the real windows (offscreen) and
// the real featherly-query: no crash, no hang, one message naming the file, nothing written.
//
// Each case is a program directory of its own holding links to the built data files, with
// one file replaced by its damaged form. Tests run as root, which reads any file whatever its
// mode, so the unreadable form runs the windows and the tool as the unprivileged user 65534
// (setpriv): this program runs itself again for that case (--windows-case).
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDirIterator>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "browse/ui/bookcommands.h"
#include "core/filereports.h"
#include "core/paths.h"
#include "core/state.h"
#include "core/ui/windows.h"
#include "fieldmarks/ui/groupwindows.h"
#include "regions/ui/regioncommands.h"
#include "search/ui/searchwindow.h"
#include "shell/ui/helpviewer.h"

using namespace featherly;
namespace fs = std::filesystem;

namespace {

// Blue Jay: a species with a picture, a folder and a song, shown by every case.
constexpr int BlueJay = 474;
const char* const BlueJayPicture = "474AA.bmp";
const char* const BlueJaySong = "WBLJA.wav";
const char* const CustomList = "lists/Yellowstone National Park.lst";

struct Target {
    const char* name;           // the row's name
    std::string file;           // relative to the program directory
    size_t recordSize;          // 0 for a file without records (a picture, a song, the help)
    bool readByQuery;           // featherly-query reads it for the commands below
    bool readByWindows = true;  // the windows driven below read it
};

const std::vector<Target>& targets() {
    static const std::vector<Target> t = {
        {"alpha1.dat", "alpha1.dat", 38, true},   {"DemoPic.dat", "DemoPic.dat", 27, true},
        {"Info.dat", "Info.dat", 708, true},      {"winstat.dat", "winstat.dat", 585, true},
        {"custom list", CustomList, 9, true},     {"settings.cfg", "settings.cfg", 420, true},
        {"ducks.dat", "ducks.dat", 20, true},     {"Song.dat", "Song.dat", 70, true},
        {"family.dat", "family.dat", 700, false}, {"book.dat", "book.dat", 50, false},
        {"page.dat", "page.dat", 75, true},       {"picture", BlueJayPicture, 0, false},
        {"recording", BlueJaySong, 0, false},     {"help", "help/index.html", 0, false},
        {"taxa.txt", "taxa.txt", 0, true},        {"regions.map", "regions.map", 0, true, false},
    };
    return t;
}

const QStringList Forms = {QStringLiteral("missing"),
                           QStringLiteral("empty"),
                           QStringLiteral("one byte short"),
                           QStringLiteral("a record short"),
                           QStringLiteral("one byte long"),
                           QStringLiteral("garbage"),
                           QStringLiteral("a directory"),
                           QStringLiteral("a FIFO"),
                           QStringLiteral("unreadable"),
                           QStringLiteral("huge"),
                           QStringLiteral("a dangling link"),
                           QStringLiteral("a planted link"),
                           QStringLiteral("rewritten while read")};

// A file of the kernel's that is longer than what a read of it gives: what a reader meets
// when a data file is cut or rewritten while it is read, without a race to win.
const char* const ShortReadFile = "/sys/devices/system/cpu/online";

// The forms after which a file may still be perfectly usable, so that no message is owed:
// a settings file may be deleted to start afresh; a group file has no fixed number of
// records; a picture, a song or the help may well survive a byte more or less.
bool messageOwed(const Target& t, const QString& form) {
    if (t.file == "settings.cfg" &&
        (form == QStringLiteral("missing") || form == QStringLiteral("a dangling link")))
        return false;
    // Without taxa.txt there are no former names, and the current names still work.
    if (t.file == "taxa.txt" && form == QStringLiteral("missing")) return false;
    if ((t.file == "ducks.dat" || t.file == "Song.dat") && form == QStringLiteral("a record short"))
        return false;
    if (t.recordSize == 0 &&
        (form == QStringLiteral("one byte short") || form == QStringLiteral("a record short") ||
         form == QStringLiteral("one byte long")))
        return false;
    return true;
}

std::vector<uint8_t> readBytes(const std::string& path) {
    auto bytes = readWholeFile(path, nullptr);
    return bytes ? *bytes : std::vector<uint8_t>{};
}

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    QVERIFY(f);
    if (!bytes.empty()) QCOMPARE(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
}

void garble(std::vector<uint8_t>& bytes) {
    uint32_t x = 2463534242u;
    for (uint8_t& b : bytes) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        b = static_cast<uint8_t>(x);
    }
}

// Replaces the file at `path` (a link to the built file, never written through) by `form`.
void damage(const std::string& path, const Target& t, const QString& form) {
    std::vector<uint8_t> bytes = readBytes(path);
    fs::remove(path);
    const size_t record = t.recordSize ? t.recordSize : bytes.size() / 2;
    if (form == QStringLiteral("missing")) return;
    if (form == QStringLiteral("a dangling link")) {
        fs::create_symlink(path + ".gone", path);
        return;
    }
    if (form == QStringLiteral("a planted link")) {
        // Garbage of the right length elsewhere, reached through a link in the file's place.
        const std::string outside = fs::path(path).parent_path().parent_path().string() +
                                    "/planted-" + fs::path(path).filename().string();
        garble(bytes);
        writeBytes(outside, bytes);
        fs::create_symlink(outside, path);
        return;
    }
    if (form == QStringLiteral("rewritten while read")) {
        fs::create_symlink(ShortReadFile, path);
        return;
    }
    if (form == QStringLiteral("a directory")) {
        fs::create_directory(path);
        return;
    }
    if (form == QStringLiteral("a FIFO")) {
        QCOMPARE(::mkfifo(path.c_str(), 0644), 0);
        return;
    }
    if (form == QStringLiteral("huge")) {
        writeBytes(path, {});
        fs::resize_file(path, uint64_t{1} << 30);  // sparse: no disk is used
        return;
    }
    if (form == QStringLiteral("empty")) bytes.clear();
    if (form == QStringLiteral("one byte short") && !bytes.empty()) bytes.pop_back();
    if (form == QStringLiteral("a record short"))
        bytes.resize(bytes.size() - std::min(record, bytes.size()));
    if (form == QStringLiteral("one byte long")) bytes.push_back(' ');
    if (form == QStringLiteral("garbage")) garble(bytes);
    writeBytes(path, bytes);
    if (form == QStringLiteral("unreadable")) QCOMPARE(::chmod(path.c_str(), 0), 0);
}

// Every file under `dir` but `except`, with its size and time: what "nothing written" means.
QStringList snapshot(const QString& dir, const QString& except) {
    QStringList entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path == except || path.startsWith(except + QLatin1Char('/'))) continue;
        const QFileInfo info = it.fileInfo();
        entries << path + QLatin1Char(' ') + QString::number(info.size()) + QLatin1Char(' ') +
                       QString::number(info.lastModified().toMSecsSinceEpoch());
    }
    entries.sort();
    return entries;
}

// Answers every modal window while the windows are driven: message boxes are kept and
// accepted, any other dialog (the reference books) is cancelled.
class ModalAnswers {
public:
    ModalAnswers() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                texts << box->text();
                box->accept();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            }
        });
        timer_.start();
    }
    QStringList texts;

private:
    QTimer timer_;
};

// Drives the real windows over the program directory `dir`: start-up, the Blue Jay with its
// picture, song and page, a change to a province, two field-mark windows (their files and the group
// texts), the reference books and the help; then the same again, which must not repeat a message.
QStringList driveWindows(const QString& dir) {
    appState() = AppState{};
    appState().programDirectory = dir.toStdString();
    forgetFileReports();
    ModalAnswers answers;
    {
        WindowContext context;
        GroupWindowTable groups(context);
        ProgramHelp help(context);
        context.provide(&groups);
        SearchWindow search(context);
        context.search = &search;
        search.Form_Load();
        search.show();
        for (int round = 0; round < 2; ++round) {
            search.displaySpecies(SpeciesId(BlueJay));
            selectFixedRegion(context, appState(), 6, &search);  // Ontario: winstat.dat
            search.displaySpecies(SpeciesId(BlueJay));
            search.picArrow_Click();
            search.cmdSong_Click();
            for (int group : {3, 12}) {
                context.groupWindows().showGroupWindow(group);
                context.groupWindows().unloadGroupWindow(group);
            }
            mnuChange_Click(&search);
            mnuShow_Click(&search, search.displayedSpecies());
            help.viewer()->showTopic(200);
            help.viewer()->close();
            QApplication::processEvents();
        }
    }
    // Every box was answered while its command waited; one still queued is shown and answered
    // now, without waiting on the clock.
    QCoreApplication::sendPostedEvents();
    QApplication::processEvents();
    return answers.texts;
}

// The unprivileged user the unreadable form runs as.
QStringList asNobody(const QStringList& command) {
    return QStringList{QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                       QStringLiteral("--clear-groups")} +
           command;
}

struct Run {
    bool finished = false;
    bool crashed = false;
    int status = -1;
    QString out, err;
};

Run runProcess(const QString& program, const QStringList& args, bool unprivileged) {
    QProcess p;
    if (unprivileged)
        p.start(QStringLiteral("setpriv"), asNobody(QStringList{program} + args));
    else
        p.start(program, args);
    Run r;
    r.finished = p.waitForFinished(120000);
    if (!r.finished) p.kill();
    p.waitForFinished(5000);
    r.crashed = p.exitStatus() == QProcess::CrashExit;
    r.status = p.exitCode();
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Gives up the whole program when one case hangs, naming it: a blocking open cannot be
// interrupted by the event loop.
class Watchdog {
public:
    Watchdog(QString what, int seconds) : what_(what.toStdString()) {
        thread_ = std::thread([this, seconds] {
            for (int i = 0; i < seconds * 10 && !done_; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!done_) {
                std::fprintf(stderr, "HANG: %s did not finish\n", what_.c_str());
                std::_Exit(3);
            }
        });
    }
    ~Watchdog() {
        done_ = true;
        thread_.join();
    }

private:
    std::string what_;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

}  // namespace

class DamagedFilesTest : public QObject {
    Q_OBJECT

    QString built_;  // the build's program directory
    bool haveSetpriv_ = false;

    // A program directory of links to the files the cases read.
    void makeProgramDirectory(const QString& dir) {
        const std::string from = built_.toStdString(), to = dir.toStdString();
        for (const auto& entry : fs::directory_iterator(from)) {
            const std::string name = entry.path().filename().string();
            const bool wanted = name.ends_with(".dat") || name.ends_with(".cfg") ||
                                name.ends_with(".lst") || name == BlueJayPicture ||
                                name == BlueJaySong || name == "note1.bmp" || name == "P0474" ||
                                name == "help" || name == "lists" || name == "featherly-query" ||
                                name == "taxa.txt" || name == "regions.map";
            if (!wanted) continue;
            if (entry.is_directory()) {
                fs::create_directory(to + "/" + name);
                for (const auto& inner : fs::directory_iterator(entry.path()))
                    fs::create_hard_link(inner.path(),
                                         to + "/" + name + "/" + inner.path().filename().string());
            } else {
                fs::create_hard_link(entry.path(), to + "/" + name);
            }
        }
        // featherly-query draws its map with the module beside it.
        fs::create_hard_link(
            fs::path(from).parent_path() / "lib" / "featherly" / "featherly-draw.so",
            to + "/featherly-draw.so");
        // The saved region is the custom list, by a path relative to the program directory.
        const std::string settings = to + "/settings.cfg";
        std::vector<uint8_t> record = readBytes(settings);
        fs::remove(settings);
        SettingsRecord r;
        std::copy(record.begin(), record.end(), r.bytes.begin());
        r.setIntegerAt(14, 100);
        r.setTextAt(SettingsRecord::CustomPathOffset, SettingsRecord::CustomPathWidth, CustomList);
        r.setTextAt(SettingsRecord::RegionNameOffset, SettingsRecord::RegionNameWidth, CustomList);
        writeBytes(settings, std::vector<uint8_t>(r.bytes.begin(), r.bytes.end()));
    }

private slots:
    void initTestCase() {
        built_ = QString::fromLocal8Bit(qgetenv("FEATHERLY_PROGRAM_DIR"));
        QVERIFY2(!built_.isEmpty() && QFileInfo::exists(built_ + QStringLiteral("/alpha1.dat")),
                 "FEATHERLY_PROGRAM_DIR holds no built data set");
        haveSetpriv_ = !QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty();
    }

    void damagedFile_data() {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("form");
        for (size_t t = 0; t < targets().size(); ++t)
            for (const QString& form : Forms)
                QTest::addRow("%s %s", targets()[t].name, qPrintable(form))
                    << static_cast<int>(t) << form;
    }

    void damagedFile() {
        QFETCH(int, target);
        QFETCH(QString, form);
        const Target& t = targets()[static_cast<size_t>(target)];
        const bool unreadable = form == QStringLiteral("unreadable");
        if (unreadable && ::geteuid() == 0 && !haveSetpriv_)
            QSKIP("setpriv (util-linux) is not installed");
        const bool unprivileged = unreadable && ::geteuid() == 0;
        if (form == QStringLiteral("rewritten while read"))
            QVERIFY2(QFileInfo::exists(QString::fromLatin1(ShortReadFile)),
                     "the kernel's file under /sys that reads shorter than its length is missing");

        // The program folder has a name beyond ASCII, as a user's may ("Vögel").
        QTemporaryDir scratch;
        QVERIFY(scratch.isValid());
        const QString dir = scratch.path() + QStringLiteral("/V\u00f6gel");
        QVERIFY(QDir().mkpath(dir));
        makeProgramDirectory(dir);
        const QString damaged = dir + QLatin1Char('/') + QString::fromStdString(t.file);
        damage(damaged.toStdString(), t, form);
        if (unprivileged) {
            // The user 65534 reads everything but the damaged file.
            QVERIFY(::chmod(scratch.path().toLocal8Bit().constData(), 0755) == 0);
            QVERIFY(::chmod(dir.toLocal8Bit().constData(), 0755) == 0);
        }
        const QStringList before = snapshot(dir, damaged);
        const QString fileName = QFileInfo(QString::fromStdString(t.file)).fileName();
        Watchdog watchdog(QStringLiteral("%1 %2").arg(QString::fromLatin1(t.name), form), 600);

        // The windows.
        QStringList boxes;
        if (unprivileged) {
            const Run r = runProcess(QCoreApplication::applicationFilePath(),
                                     {QStringLiteral("--windows-case"), dir}, true);
            QVERIFY2(r.finished && !r.crashed && r.status == 0, qPrintable(r.err));
            boxes = r.out.split(QStringLiteral("\n--box--\n"), Qt::SkipEmptyParts);
        } else {
            boxes = driveWindows(dir);
        }
        const QStringList naming = boxes.filter(fileName);
        if (!t.readByWindows)
            QVERIFY2(naming.isEmpty(), qPrintable(boxes.join(QStringLiteral("\n----\n"))));
        else if (messageOwed(t, form))
            QVERIFY2(naming.size() == 1,
                     qPrintable(
                         QStringLiteral("%1 messages name %2:\n").arg(naming.size()).arg(fileName) +
                         boxes.join(QStringLiteral("\n----\n"))));
        else
            QVERIFY2(naming.size() <= 1, qPrintable(boxes.join(QStringLiteral("\n----\n"))));

        // The command-line tool, from the damaged program directory itself.
        const QString query = dir + QStringLiteral("/featherly-query");
        const QList<QStringList> commands = {
            {QStringLiteral("show"), QStringLiteral("Blue Jay")},
            {QStringLiteral("show"), QStringLiteral("Blue Jay"), QStringLiteral("--region"),
             QStringLiteral("Ontario")},
            {QStringLiteral("search"), QStringLiteral("Duck-Like Birds")},
            {QStringLiteral("search"), QStringLiteral("Songbirds"), QStringLiteral("--mark"),
             QStringLiteral("Wing Bars=Y")},
            {QStringLiteral("list"), QStringLiteral("pictures")},
            {QStringLiteral("map"), QStringLiteral("Blue Jay"), QStringLiteral("--output"),
             scratch.filePath(QStringLiteral("map.png"))}};
        bool named = false;
        for (const QStringList& args : commands) {
            const Run r = runProcess(query, args, unprivileged);
            QVERIFY2(r.finished,
                     qPrintable(args.join(QLatin1Char(' ')) + QStringLiteral(": hangs")));
            QVERIFY2(!r.crashed,
                     qPrintable(args.join(QLatin1Char(' ')) + QStringLiteral(": ") + r.err));
            QVERIFY2(r.status == 0 || r.status == 1,
                     qPrintable(args.join(QLatin1Char(' ')) + QStringLiteral(": ") + r.err));
            if (r.status == 1) QVERIFY2(r.err.contains(QStringLiteral(".")), qPrintable(r.err));
            named = named || r.err.contains(fileName);
        }
        if (t.readByQuery && messageOwed(t, form))
            QVERIFY2(named, "featherly-query never names the file");

        QCOMPARE(snapshot(dir, damaged), before);
        if (unprivileged) ::chmod(damaged.toLocal8Bit().constData(), 0644);
    }
};

int main(int argc, char** argv) {
    // The unreadable form's windows, run again as the unprivileged user: the boxes' texts go
    // to the standard output for the test to check.
    if (argc == 3 && std::string(argv[1]) == "--windows-case") {
        QApplication app(argc, argv);
        const QStringList boxes = driveWindows(QString::fromLocal8Bit(argv[2]));
        for (const QString& b : boxes) std::printf("%s\n--box--\n", b.toUtf8().constData());
        return 0;
    }
    QApplication app(argc, argv);
    DamagedFilesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "damagedfiles_qtest.moc"
