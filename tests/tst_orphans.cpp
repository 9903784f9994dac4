// No encoder run outlives the program: Ombarik killed, crashed or ended in Task Manager while
// "Pratinjau" of "Cetak Banyak" runs the encoder takes its runs with it. And no run ends before
// its time because the thread that started it ended. A run starts as the system starts a
// program: with no input, the signals the program ignores ignored.
#include "platform.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <thread>

#ifdef Q_OS_WIN
#include <windows.h>

#include <tlhelp32.h> // after windows.h, which it needs
#else
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace {

// The encoder runs of `program`'s folder that are alive, by process id: on Linux every process
// whose program is that folder's encoder; on Windows, which keeps the id of a process's parent
// after the parent ended, the encoders that `instance` started.
QList<qint64> encoderRuns(const TempProgramFolder &program, qint64 instance) {
    QList<qint64> runs;
#ifdef Q_OS_WIN
    const QString encoder = QFileInfo(program.folder().encoder()).fileName();
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return {-1}; // seen as a run: the test cannot tell
    PROCESSENTRY32W entry = {};
    entry.dwSize = sizeof entry;
    for (bool more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        const QString name = QFileInfo(QString::fromWCharArray(entry.szExeFile)).fileName();
        if (qint64(entry.th32ParentProcessID) == instance &&
            name.compare(encoder, Qt::CaseInsensitive) == 0)
            runs << qint64(entry.th32ProcessID);
    }
    CloseHandle(snapshot);
#else
    Q_UNUSED(instance);
    // The encoder is started by its path, which is its first argument; a process that has
    // ended (a zombie) has none.
    const QByteArray encoder = QFile::encodeName(program.folder().encoder());
    for (const QString &entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isProcess = false;
        const qint64 pid = entry.toLongLong(&isProcess);
        QFile commandLine("/proc/" + entry + "/cmdline");
        if (isProcess && commandLine.open(QIODevice::ReadOnly) &&
            commandLine.readAll().split('\0').constFirst() == encoder)
            runs << pid;
    }
#endif
    return runs;
}

// Ends the runs a failed test left, so that none runs out its minute in a removed folder.
struct EndLeftovers {
    const TempProgramFolder &program;
    qint64 instance = 0;
    ~EndLeftovers() {
        for (const qint64 pid : encoderRuns(program, instance)) {
#ifdef Q_OS_WIN
            if (HANDLE run = OpenProcess(PROCESS_TERMINATE, FALSE, DWORD(pid))) {
                TerminateProcess(run, 1);
                CloseHandle(run);
            }
#else
            ::kill(pid_t(pid), SIGKILL);
#endif
        }
    }
};

} // namespace

class TestOrphans : public QObject {
    Q_OBJECT
  private slots:
    void encoderRunsEndWithTheProgram_data() {
        QTest::addColumn<bool>("crash");
        QTest::newRow("killed (SIGKILL; on Windows, Task Manager's End task)") << false;
#ifndef Q_OS_WIN
        QTest::newRow("crashed (SIGSEGV)") << true;
#endif
    }
    void encoderRunsEndWithTheProgram() {
        QFETCH(bool, crash);
        // A list of 400 codes handed over, whose runs (several side by side) the stand-in
        // encoder holds for a minute each, as a long batch runs.
        TempProgramFolder program;
        QFile::remove(program.folder().encoder());
        QVERIFY(QFile::copy(HOLDING_ENCODER, program.folder().encoder()));
        QByteArray list = "Kode Nomor;Jumlah\r\n";
        for (int i = 1; i <= 400; ++i)
            list += QByteArray("HOLD-") + QByteArray::number(i) + ";1\r\n";
        program.write("debaca.csv", list);
        QTemporaryDir data;
        QProcess instance;
        // Built with AddressSanitizer, the program crashes as built without it, by the signal.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        const QString sanitizer = environment.value("ASAN_OPTIONS");
        environment.insert("ASAN_OPTIONS",
                           sanitizer.isEmpty() ? "handle_segv=0" : sanitizer + ":handle_segv=0");
        instance.setProcessEnvironment(environment);
        instance.setProcessChannelMode(QProcess::ForwardedChannels);
        instance.start(BATCH_INSTANCE, {program.path(), data.path()});
        QVERIFY(instance.waitForStarted());
        EndLeftovers leftovers{program, instance.processId()};

        // "Pratinjau" under way: its runs started, the program still running.
        QTRY_VERIFY_WITH_TIMEOUT(!encoderRuns(program, instance.processId()).isEmpty(), 60000);
        QTest::qWait(1000);
        const QList<qint64> runs = encoderRuns(program, instance.processId());
        QCOMPARE(instance.state(), QProcess::Running);
#ifdef Q_OS_WIN
        Q_UNUSED(crash);
        instance.kill(); // TerminateProcess, as Task Manager ends a program
#else
        if (crash)
            ::kill(pid_t(instance.processId()), SIGSEGV);
        else
            instance.kill(); // SIGKILL
#endif
        QVERIFY(instance.waitForFinished());
        QCOMPARE(instance.exitStatus(), QProcess::CrashExit);

        // Its runs are gone within a few seconds, not a minute later.
        QTRY_VERIFY2_WITH_TIMEOUT(
            encoderRuns(program, leftovers.instance).isEmpty(),
            qPrintable(QString("%1 of %2 encoder runs are still there")
                           .arg(encoderRuns(program, leftovers.instance).size())
                           .arg(runs.size())),
            5000);
        QVERIFY(!program.exists("batch-ran-out"));
    }

    // A run started on a thread that then ends runs to its own end.
    void aRunOutlivesTheThreadThatStartedIt() {
#ifdef Q_OS_WIN
        QSKIP("the job object holds runs whatever thread started them, and ends none of them");
#else
        QTemporaryDir cwd;
        platform::Process run;
        std::thread([&] {
            run.start("/bin/sh", {"-c", "sleep 0.5; echo ran out >&2"}, cwd.path(), 100);
        }).join();
        const platform::ProcessRun ran = run.wait();
        QVERIFY(ran.started);
        QCOMPARE(ran.errorOutput, QByteArray("ran out\n"));
#endif
    }

    // A run reads no input, not even what the program was given: here the program's standard
    // input is a pipe holding a line.
    void aRunReadsNoneOfTheProgramsInput() {
#ifdef Q_OS_WIN
        QSKIP("the /bin/sh of this test is not there");
#else
        int typed[2];
        QVERIFY(pipe(typed) == 0);
        QCOMPARE(write(typed[1], "typed\n", 6), ssize_t(6));
        close(typed[1]);
        const int input = dup(0);
        QCOMPARE(dup2(typed[0], 0), 0);
        close(typed[0]);
        QTemporaryDir cwd;
        const platform::ProcessRun ran =
            platform::runProcess("/bin/sh", {"-c", "cat >&2; echo read >&2"}, cwd.path(), 100);
        if (input >= 0) {
            dup2(input, 0);
            close(input);
        } else {
            close(0);
        }
        QVERIFY(ran.started);
        QCOMPARE(ran.errorOutput, QByteArray("read\n"));
#endif
    }

    // A run holds its three standard files and those the program was given to pass on (the
    // ones not closed on exec), no other: the /dev/null its input and output come from is not
    // left open beside them.
    void aRunHoldsOnlyItsStandardFiles() {
#ifdef Q_OS_WIN
        QSKIP("the /bin/sh of this test is not there");
#else
        QList<int> expected{0, 1, 2};
        const QStringList listed =
            QDir("/proc/self/fd").entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
        for (const QString &name : listed) {
            const int fd = name.toInt();
            const int flags = fcntl(fd, F_GETFD);
            if (fd > 2 && flags >= 0 && !(flags & FD_CLOEXEC))
                expected << fd;
        }
        std::sort(expected.begin(), expected.end());
        QTemporaryDir cwd;
        const platform::ProcessRun ran =
            platform::runProcess("/bin/sh", {"-c", "exec >&2; ls /proc/$$/fd; :"}, cwd.path(), 100);
        QVERIFY(ran.started);
        QList<int> held;
        for (const QByteArray &fd : ran.errorOutput.split('\n')) {
            if (!fd.isEmpty())
                held << fd.toInt();
        }
        std::sort(held.begin(), held.end());
        QCOMPARE(held, expected);
#endif
    }

    // A signal the program ignores, its runs ignore too, as the system starts programs: Ombarik
    // started with nohup goes on making barcodes when its terminal closes.
    void aRunIgnoresTheSignalsTheProgramIgnores() {
#ifdef Q_OS_WIN
        QSKIP("Windows has no hangup signal");
#else
        struct sigaction ignore = {};
        ignore.sa_handler = SIG_IGN;
        struct sigaction before = {};
        QCOMPARE(sigaction(SIGHUP, &ignore, &before), 0);
        QTemporaryDir cwd;
        const platform::ProcessRun ran = platform::runProcess(
            "/bin/sh", {"-c", "kill -HUP $$; echo ran on >&2"}, cwd.path(), 100);
        sigaction(SIGHUP, &before, nullptr);
        QVERIFY(ran.started);
        QCOMPARE(ran.errorOutput, QByteArray("ran on\n"));
#endif
    }
};

QTEST_MAIN(TestOrphans)
#include "tst_orphans.moc"
