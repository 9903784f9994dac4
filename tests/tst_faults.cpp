// What goes wrong outside the program: a broken encoder, a bad picture, a working image that
// will not go, hostile templates, oversized data. The program goes on, says what happened, and
// damages no file.
#include "testsupport.h"

#include "pagepainter.h"
#include "report.h"
#include "runfolder.h"
#include "widgets.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

// The slots share no state: a case builds its own program folder, so it can run alone or in any
// order. Where a slot has a partner ending in _data, Qt Test runs it once per row added there.
class TestFaults : public QObject {
    Q_OBJECT

    static void render(WindowFixture &f, const QString &data) {
        // The field is filled first because RenderBarcode gets no data as an argument.
        f.child<QLineEdit>("ledKodeNomor")->setText(data);
        f.window.RenderBarcode(0);
    }
    // Gives "caption: text" when exactly one message was recorded. With none or several it gives a
    // count such as "2 messages", which no expected text matches, so the failing check prints how
    // many there were.
    static QString onlyMessage(const WindowFixture &f) {
        return f.dialogs.messages.size() == 1
                   ? f.dialogs.messages[0].caption + ": " + f.dialogs.messages[0].text
                   : QString("%1 messages").arg(f.dialogs.messages.size());
    }

  private slots:
    void encoderNotExecutable() {
        WindowFixture f(TempProgramFolder::NoEncoder);
        f.program.write("obkzint", "#!/bin/sh\necho never\n");
        // The file is there but has no execute bit, so starting it fails even for root. This is a
        // different case from a missing encoder.
        QFile::setPermissions(f.program.file("obkzint"), QFile::ReadOwner | QFile::WriteOwner);
        render(f, "12345");
        QVERIFY2(
            onlyMessage(f).startsWith("Ombarik: Program pembuat barcode tidak dapat dijalankan"),
            qPrintable(onlyMessage(f)));
        QCOMPARE(exportPrintState(f), ActionsDisabled);
        render(f, "12345"); // and again: the program goes on
        // The fixture gathers messages over both renders, so the count is checked here;
        // onlyMessage would just return "2 messages".
        QCOMPARE(f.dialogs.messages.size(), 2);
    }

    void badPictures_data() {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty file") << QByteArray() << "tidak dapat dimuat";
        // A PNG begins with 8 bytes of signature and a 25-byte IHDR chunk, so 60 bytes keep a
        // readable header with the size 50 x 20 and break off after it.
        QTest::newRow("corrupt") << pngBytes({50, 20}).left(60) << "tidak dapat dimuat";
        // One bit per pixel keeps this at 2500 bytes a line, 50 MB in all, while the same picture
        // at 32 bits would need 1.6 GB.
        QImage huge(20000, 20000, QImage::Format_Mono);
        // A new QImage holds undefined pixels; filled evenly, it compresses to a small PNG.
        huge.fill(0);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        huge.save(&buffer, "PNG");
        QTest::newRow("20000 x 20000 pixels") << bytes << "terlalu besar";
    }
    void badPictures() {
        QFETCH(QByteArray, png);
        QFETCH(QString, message);
        WindowFixture f(TempProgramFolder::RecordingEncoder);
        f.program.write("reply.png", png);
        render(f, "12345");
        QVERIFY2(onlyMessage(f).contains(message), qPrintable(onlyMessage(f)));
        QVERIFY(f.program.exists("out.png")); // kept until the next good cycle
        QVERIFY(f.child<QLabel>("Image1")->pixmap().isNull());
        // The second cycle runs in the same window with the bad out.png still in place, which
        // shows that the leftover does not block a good picture.
        f.program.write("reply.png", pngBytes({50, 20}));
        render(f, "12345");
        QVERIFY(!f.program.exists("out.png"));
        QCOMPARE(f.child<QLabel>("Image1")->size(), QSize(50, 20));
    }

    void workingImageThatCannotBeDeleted() {
        WindowFixture f;
        QDir(f.program.path()).mkpath("out.png/inside"); // a folder with content: no removal
        render(f, "12345");
        QVERIFY2(onlyMessage(f).contains("Gambar lama tidak dapat dihapus"),
                 qPrintable(onlyMessage(f)));
        // The program must report the obstacle and leave it standing, not clear the folder with
        // all it contains.
        QVERIFY(QFileInfo(f.program.file("out.png")).isDir());
        QCOMPARE(exportPrintState(f), ActionsDisabled);
    }

    void programFolderThatCannotBeWritten() {
#ifdef Q_OS_WIN
        QSKIP("a folder's read-only attribute does not keep files out of it on Windows");
#else
        if (geteuid() == 0) {
            // Root writes into any folder: this case runs again as an ordinary user.
            const QString setpriv = QStandardPaths::findExecutable("setpriv");
            if (setpriv.isEmpty())
                QSKIP("running as root and setpriv is missing: no ordinary user to test as");
            QProcess child;
            // The child's error output joins its normal output, so a failure in it can be shown in
            // full by the checks below.
            child.setProcessChannelMode(QProcess::MergedChannels);
            // Only this one case is named, and under user 65534 geteuid() is no longer 0, so the
            // child takes the path below instead of starting another child. Clearing the groups
            // drops any group right root had to the folder.
            child.start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups",
                                  QCoreApplication::applicationFilePath(),
                                  "programFolderThatCannotBeWritten"});
            QVERIFY(child.waitForFinished(120000));
            const QByteArray output = child.readAll();
            QVERIFY2(child.exitCode() == 0, output.constData());
            // Qt Test also exits with 0 when a case is skipped, so the exit code alone would not
            // prove that the child really ran it.
            QVERIFY2(output.contains("PASS   : TestFaults::programFolderThatCannotBeWritten()"),
                     output.constData());
            return;
        }
        WindowFixture f;
        const auto writable = QFile::permissions(f.program.path());
        // Read and execute let the folder be listed and entered; without write, no file can be
        // created or removed in it.
        QFile::setPermissions(f.program.path(), QFile::ReadOwner | QFile::ExeOwner);
        render(f, "12345");
        // The rights come back before any check, because a failing QCOMPARE leaves the function at
        // once and the folder could then not be cleared away.
        QFile::setPermissions(f.program.path(), writable);
        const QString expected = "Ombarik: Folder program tidak dapat ditulis, sehingga gambar "
                                 "barcode tidak dapat dibuat: " +
                                 QDir::toNativeSeparators(f.program.path()) + "\nPermission denied";
        QCOMPARE(onlyMessage(f), expected);
        // An empty panel tells this apart from data that cannot be encoded, which is reported in
        // the panel.
        QVERIFY(f.child<CaptionPanel>("PanelBarcode")->caption().isEmpty());
        QCOMPARE(exportPrintState(f), ActionsDisabled);
#endif
    }

    // A program killed halfway through a batch leaves its run folder, with the list and the
    // pictures its encoder wrote; the next start removes it, and nothing else, while a folder
    // another running instance uses stays however old it is.
    void aRunFolderLeftByAKilledProgramGoesAtTheNextStart() {
        const TempProgramFolder program(TempProgramFolder::NoEncoder);
        // Taken before the run folder exists, as the measure for the last check: afterwards the
        // same names must be there, no more and no fewer.
        const QStringList programFiles =
            QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QProcess holder;
        holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The holder has to be a process of its own, since it must die without any cleanup while
        // this test goes on.
        holder.start(RUN_FOLDER_HOLDER, {program.path()});
        QVERIFY(holder.waitForStarted());
        QDeadlineTimer deadline(60000);
        // Output may arrive in pieces, so this waits for a whole line, for 60 seconds at most. If
        // none comes, the path is empty or cut short and the check for the picture fails.
        while (!holder.canReadLine() && !deadline.hasExpired())
            holder.waitForReadyRead(100);
        const QString left = QDir::fromNativeSeparators(QString::fromLocal8Bit(holder.readLine()).trimmed());
        QVERIFY2(QFileInfo::exists(left + "/000001.bmp"), qPrintable(left));
        QVERIFY2(QRegularExpression("^obk-batch-\\w{6}$").match(QFileInfo(left).fileName()).hasMatch(),
                 qPrintable(left));
        const QString lockFile = left + "/dipakai.lock";
        const QDateTime made = QFileInfo(lockFile).lastModified();
        // The second argument stands for the time of the start, so a day passes without waiting.
        // The result is the number of folders removed: 0, because the holder still has the lock.
        QCOMPARE(removeLeftRunFolders(program.folder(), made.addDays(1)), 0); // in use
        QVERIFY(QFileInfo::exists(left + "/000001.bmp"));

        holder.kill();
        QVERIFY(holder.waitForFinished());
        // A killed process runs no destructors, so the folder and its picture must still be there;
        // otherwise the removal below would prove nothing.
        QVERIFY(QFileInfo::exists(left + "/000001.bmp"));
        // Its lock was taken two minutes before this start.
        QFile lock(lockFile);
        QVERIFY(lock.open(QIODevice::ReadWrite));
        // The window goes by the real clock, so the file itself is made older: 120 seconds is past
        // the 60 from which a free lock counts as left behind.
        QVERIFY(lock.setFileTime(made.addSecs(-120), QFileDevice::FileModificationTime));
        // Closed before the window starts, as Windows would refuse to delete a file that is still
        // open here.
        lock.close();
        {
            ScriptedDialogs dialogs;
            FormMain window(program.folder(), &dialogs);
            // The removal may finish after the constructor returns, so the check is repeated while
            // events are processed.
            QTRY_VERIFY(!QFileInfo::exists(left));
            QVERIFY(dialogs.messages.isEmpty());
        }
        QCOMPARE(QDir(program.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 programFiles);
    }

    // Which folders the start takes for left behind: `age` is how long before the start their
    // lock file was made, or, without one, when the folder last changed.
    void whatTheStartTakesForLeftBehind_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("lock"); // "free", "held", or "none": no lock file
        QTest::addColumn<int>("age");
        QTest::addColumn<bool>("removed");
        // The limits are inclusive: with a free lock 60 seconds is enough and 59 is not; without a
        // lock file it takes 3600 seconds, and 3599 is too few.
        QTest::newRow("its lock free for a minute") << "obk-batch-Ab12Cd" << "free" << 60 << true;
        QTest::newRow("its lock free, made 59 s ago") << "obk-batch-Ab12Cd" << "free" << 59 << false;
        QTest::newRow("its lock held for a day") << "obk-batch-Ab12Cd" << "held" << 86400 << false;
        QTest::newRow("an export's, no lock, an hour") << "obk-gambar-xY9zQ1" << "none" << 3600
                                                       << true;
        QTest::newRow("no lock, changed 59:59 ago") << "obk-batch-Ab12Cd" << "none" << 3599
                                                    << false;
        // A run's name ends in exactly six characters. "lama" has four and "Ab12Cd7" seven, so
        // both folders stay although they are a day old.
        QTest::newRow("not a run's name") << "obk-batch-lama" << "none" << 86400 << false;
        QTest::newRow("not a run's name, lock free") << "obk-batch-Ab12Cd7" << "free" << 86400
                                                     << false;
    }
    void whatTheStartTakesForLeftBehind() {
        QFETCH(QString, name);
        QFETCH(QString, lock);
        QFETCH(int, age);
        QFETCH(bool, removed);
        const TempProgramFolder program(TempProgramFolder::NoEncoder);
        QVERIFY(QDir(program.path()).mkdir(name));
        const QString folder = program.file(name);
        // Declared at function level so that a lock taken below lasts through the removal; in the
        // other rows it is never locked.
        platform::FileLock held(folder + "/dipakai.lock"); // another instance's run
        if (lock == "held")
            QCOMPARE(held.lock(0), platform::FileLock::Locked);
        else if (lock == "free")
            program.write(name + "/dipakai.lock", {}); // as its killed holder left it
        program.write(name + "/kode.txt", "8991234501017\n");
        program.write(name + "/000001.bmp", "BM");
        // Read after the files are written, because creating an entry changes the folder's own
        // modification time, which is the base when there is no lock file.
        const QDateTime base =
            QFileInfo(lock == "none" ? folder : folder + "/dipakai.lock").lastModified();
        QCOMPARE(removeLeftRunFolders(program.folder(), base.addSecs(age)), removed ? 1 : 0);
        QCOMPARE(QFileInfo::exists(folder), !removed);
    }

    void dataWithNulIsNotShortened() {
        WindowFixture f(TempProgramFolder::RecordingEncoder);
        // With a good reply ready, an encoder run on the shortened data would succeed and show a
        // barcode, so the mistake could not pass unnoticed.
        f.program.write("reply.png", pngBytes({50, 20}));
        render(f, QString("123") + QChar(0) + "456");
        QVERIFY(!f.program.exists("args.bin")); // the encoder never saw "123"
        QCOMPARE(f.child<CaptionPanel>("PanelBarcode")->caption(),
                 QString("Kode nomor tidak dapat menghasilkan barcode"));
        QVERIFY(f.child<CaptionPanel>("PanelBarcode")->toolTip().contains("NUL"));
        QCOMPARE(exportPrintState(f), ActionsDisabled);
    }

    // Linux limits a single argument to 128 KiB: 100 KiB (102400 digits) still reaches the
    // encoder, 200 KiB (204800) does not. Both must end in the same kind of message.
    void hugeDataInTheField_data() {
        QTest::addColumn<int>("kib");
        QTest::addColumn<QString>("reason");
        QTest::newRow("100 KiB: the encoder refuses it") << 100 << "terlalu panjang";
        QTest::newRow("200 KiB: more than the system passes on") << 200 << "terlalu panjang";
    }
    void hugeDataInTheField() {
        QFETCH(int, kib);
        QFETCH(QString, reason);
        WindowFixture f;
        // A good barcode comes first, so the checks after the failure also show that its state is
        // cleared: export and print are disabled again.
        render(f, "12345");
        render(f, QString(kib * 1024, QChar('7')));
        // An encoding failure in the panel, with its reason; no error box.
        const auto *panel = f.child<CaptionPanel>("PanelBarcode");
        QCOMPARE(panel->caption(), QString("Kode nomor tidak dapat menghasilkan barcode"));
        QVERIFY2(panel->detail().contains(reason, Qt::CaseInsensitive),
                 qPrintable(panel->detail()));
        QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(onlyMessage(f)));
        QCOMPARE(exportPrintState(f), ActionsDisabled);
        QVERIFY(!f.program.exists("out.png"));
        render(f, "12345");
        // The window is not shown in this case, so isVisible() would be false regardless;
        // isVisibleTo asks whether the label would appear along with the window.
        QVERIFY(f.child<QLabel>("Image1")->isVisibleTo(&f.window));
    }

    void templates_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("pictures"); // placed picture views; -1: refused
        QByteArray many = "<report><page>";
        // The names repeat from Picture0 to Picture6, and views sharing a name must each get the
        // picture: all 10000 count.
        for (int i = 0; i < 10000; ++i)
            many += "<picture name=\"Picture" + QByteArray::number(i % 7) + "\"/>";
        many += "</page></report>";
        QTest::newRow("10,000 views") << many << 10000;
        // Being off the page is no reason for refusal, so the picture still counts as placed. For
        // the text, left plus width is far above 2147483647, the largest 32-bit int.
        QTest::newRow("views outside the page")
            << QByteArray("<report><page width=\"100\" height=\"100\">"
                          "<picture name=\"Picture1\" left=\"-5000\"/>"
                          "<text left=\"2147483000\" top=\"2147483000\" width=\"2147483000\" "
                          "height=\"9\">far</text></page></report>")
            << 1;
        // The entities expand to just 80 characters (two times four times ten), so it is not the
        // size of the result that gets this template refused.
        QTest::newRow("entity expansion")
            << QByteArray("<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                          "<report><page><text>&b;&b;</text></page></report>")
            << -1;
        // The length is given because the data starts with a zero byte; without it QByteArray
        // would stop there and be empty.
        QTest::newRow("not XML at all") << QByteArray("\x00\xff\x10garbage", 11) << -1;
        QTest::newRow("page too large")
            << QByteArray("<report><page width=\"999999999\"/></report>") << -1;
    }
    void templates() {
        QFETCH(QByteArray, file);
        QFETCH(int, pictures);
        WindowFixture f;
        f.program.write("preprnbcd.lrf", file);
        f.child<QLineEdit>("ledCopy")->setText("5");
        // The largest 32-bit int: adding even 1 to it in int arithmetic would overflow, so the
        // offset is tested together with the template's own extremes.
        f.child<QLineEdit>("ledPosX")->setText("2147483647");
        // Prepare as the print step does (the preview itself is shown elsewhere).
        QImage picture(40, 10, QImage::Format_Mono);
        picture.fill(1);
        const auto pages = f.window.preparePrint(picture);
        if (pictures < 0) {
            QVERIFY(!pages);
            QVERIFY2(onlyMessage(f).startsWith("Ombarik: Templat laporan rusak"),
                     qPrintable(onlyMessage(f)));
            return;
        }
        QVERIFY(pages);
        int placed = 0;
        // The comparison adds 1 or 0. The size 40 x 10 identifies the picture passed in, so a
        // picture view left empty is not counted.
        for (const ReportView &view : pages->constFirst().views)
            placed += view.kind == ReportView::Picture && view.picture.size() == QSize(40, 10);
        QCOMPARE(placed, pictures);
        QImage sheet(900, 1200, QImage::Format_RGB32);
        // Declared after the sheet, so the painter is destroyed first; a QPainter must not outlive
        // the image it paints on.
        QPainter painter(&sheet);
        for (const ReportPage &page : *pages)
            paintPage(painter, page,
                      PageScale::uniform(1.0)); // nothing out of range is drawn, nothing crashes
    }
};

// Supplies the application object the widgets need, and a main that accepts test names as
// arguments, on which the rerun as an ordinary user relies.
QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
