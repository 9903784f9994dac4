// The render cycle against the real zint encoder in a temporary program folder, and against a
// recording stand-in where the exact arguments or a failure zint cannot produce must be seen.
#include "testsupport.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "filelock.h"
#include "platform.h"
#include "widgets.h"
#include "workingimage.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>

class TestRenderCycle : public QObject {
    Q_OBJECT

    static void render(WindowFixture &f, const QString &data, int entry = 12) {
        f.child<QLineEdit>("ledKodeNomor")->setText(data);
        f.child<QListWidget>("ListBox1")->setCurrentRow(entry);
        f.window.RenderBarcode(0);
    }

  private slots:
    void successShowsTheEncodersPictureCentred() {
        WindowFixture f;
        f.window.show();
        render(f, "12345");
        const QLabel *image = f.child<QLabel>("Image1");
        const CaptionPanel *panel = f.child<CaptionPanel>("PanelBarcode");
        QVERIFY(image->isVisible());
        const QImage shown = image->pixmap().toImage();
        QVERIFY(!shown.isNull());
        QCOMPARE(image->size(), shown.size());
        QCOMPARE(image->pos(), QPoint(panel->width() / 2 - image->width() / 2,
                                      panel->height() / 2 - image->height() / 2));
        QCOMPARE(decodeBarcodes(shown), QStringList{"12345"});
        QVERIFY(panel->caption().isEmpty());
        QCOMPARE(exportPrintState(f), ActionsEnabled);
        QVERIFY(!f.program.exists("out.png"));
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    void encodingFailureShowsTheMessageAndTheEncodersReason() {
        WindowFixture f;
        f.window.show();
        render(f, "12345");
        render(f, "abc", 8); // EAN takes digits only
        const CaptionPanel *panel = f.child<CaptionPanel>("PanelBarcode");
        QCOMPARE(panel->caption(), QString("Kode nomor tidak dapat menghasilkan barcode"));
        QVERIFY2(panel->toolTip().contains("Invalid character"), qPrintable(panel->toolTip()));
        QVERIFY(!f.child<QLabel>("Image1")->isVisible());
        QCOMPARE(exportPrintState(f), ActionsDisabled);
        QVERIFY(f.dialogs.messages.isEmpty());

        render(f, "9780201379624", 8); // the next success clears message and reason
        QVERIFY(panel->caption().isEmpty());
        QVERIFY(panel->toolTip().isEmpty());
        QVERIFY(f.child<QLabel>("Image1")->isVisible());
    }

    void eachFailureShowsItsReasonUnderTheMessage() {
        WindowFixture f;
        f.window.show();
        const CaptionPanel *panel = f.child<CaptionPanel>("PanelBarcode");
        QStringList reasons;
        for (const QString data : {"abc", "123456789012345678901"}) {
            render(f, data, 8); // EAN
            QCOMPARE(panel->caption(), QString("Kode nomor tidak dapat menghasilkan barcode"));
            QVERIFY(!panel->detail().isEmpty());
            reasons << panel->detail();
            // The reason stands below the message, inside the panel.
            QVERIFY(panel->detailRect().top() > panel->captionRect().bottom());
            QVERIFY(panel->contentsRect().contains(panel->detailRect()));
        }
        // In Indonesian, with the encoder's own words as the tooltip.
        QCOMPARE(reasons, (QStringList{"Data berisi karakter yang tidak dapat dipakai jenis "
                                       "barcode ini (hanya angka dan \"+\").",
                                       "Data terlalu panjang: paling banyak 19 karakter."}));
        QCOMPARE(panel->toolTip(), QString("Error 283: Input too long (19 character maximum)"));

        // A long reason wraps inside a narrow panel instead of running off its sides.
        const int oneLine = panel->detailRect().height();
        f.window.resize(f.window.minimumSizeHint());
        QApplication::processEvents();
        f.child<CaptionPanel>("PanelBarcode")
            ->setDetail(reasons[0] + " " + reasons[1] + " " + QString(300, QChar('x')));
        QVERIFY(panel->detailRect().height() >= 3 * oneLine);
        QVERIFY(panel->contentsRect().contains(panel->detailRect()));

        render(f, "9780201379624", 8); // a success clears message and reason
        QVERIFY(panel->detail().isEmpty());
    }

    void emptyDataKeepsThePictureAndDisablesActions() {
        WindowFixture f;
        f.window.show();
        render(f, "12345");
        const QImage before = f.child<QLabel>("Image1")->pixmap().toImage();
        render(f, "");
        QVERIFY(f.child<QLabel>("Image1")->isVisible());
        QCOMPARE(f.child<QLabel>("Image1")->pixmap().toImage(), before);
        QCOMPARE(exportPrintState(f), ActionsDisabled);
    }

    void stalePictureIsNeverShownForAFailure() {
        WindowFixture f;
        f.window.show();
        f.program.write("out.png", pngBytes({40, 30}));
        render(f, "abc", 8);
        QCOMPARE(f.child<CaptionPanel>("PanelBarcode")->caption(),
                 QString("Kode nomor tidak dapat menghasilkan barcode"));
        QVERIFY(!f.child<QLabel>("Image1")->isVisible());
        QCOMPARE(exportPrintState(f), ActionsDisabled);
    }

    void scaleZeroBecomesOne() {
        WindowFixture f(TempProgramFolder::RecordingEncoder);
        f.child<QLineEdit>("ledSkala")->setText("0");
        render(f, "1");
        QCOMPARE(f.child<QLineEdit>("ledSkala")->text(), QString("1"));
        QCOMPARE(f.program.recordedCall().mid(1), (QStringList{"-b", "20", "-d", "1"}));
    }

    void argumentsArriveUnchanged_data() {
        QTest::addColumn<QString>("data");
        QTest::newRow("quotes and spaces") << " a \"quoted\" 'b' ";
        QTest::newRow("leading dash") << "-d --scale=9";
        QTest::newRow("shell metacharacters") << "$(touch pwned); `id` | x > y & z *";
        QTest::newRow("backslashes and non-ASCII") << "C:\\x\\ é ü 中";
    }
    void argumentsArriveUnchanged() {
        QFETCH(QString, data);
        WindowFixture f(TempProgramFolder::RecordingEncoder);
        f.child<QLineEdit>("ledSpasi")->setText("7");
        f.child<QCheckBox>("cbxBold")->setChecked(true);
        f.child<QCheckBox>("CbxSmall")->setChecked(true);
        f.child<QCheckBox>("cbxNoTeks")->setChecked(true);
        render(f, data, 0);
        const QStringList call = f.program.recordedCall();
        QCOMPARE(QDir(call.value(0)).canonicalPath(), QDir(f.program.path()).canonicalPath());
        QCOMPARE(call.mid(1),
                 (QStringList{"-b", "1", "-w", "7", "--bold", "--small", "--notext", "-d", data}));
        QVERIFY(!f.program.exists("pwned"));
    }

    void encoderThatCannotStartGoesToTheErrorBox() {
        WindowFixture f;
        f.window.show();
        render(f, "12345");
        QCOMPARE(exportPrintState(f), ActionsEnabled);
        const QImage before = f.child<QLabel>("Image1")->pixmap().toImage();
        QFile::remove(f.program.folder().encoder()); // the encoder is gone
        render(f, "67890");
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(f.dialogs.messages[0].caption, QString("Ombarik"));
        QCOMPARE(f.dialogs.messages[0].icon, MessageIcon::Error);
        QVERIFY2(f.dialogs.messages[0].text.contains(
                     QDir::toNativeSeparators(f.program.folder().encoder())),
                 qPrintable(f.dialogs.messages[0].text));
        // The preview and the actions stay as they were before the cycle.
        QCOMPARE(exportPrintState(f), ActionsEnabled);
        QCOMPARE(f.child<QLabel>("Image1")->pixmap().toImage(), before);
    }

    void unreadablePictureGoesToTheErrorBox() {
        WindowFixture f(TempProgramFolder::RecordingEncoder);
        f.program.write("reply.png", "not a picture");
        render(f, "12345");
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(f.dialogs.messages[0].caption, QString("Ombarik"));
        QVERIFY(f.dialogs.messages[0].text.contains("out.png"));
        QCOMPARE(exportPrintState(f), ActionsEnabled);
        QVERIFY(f.program.exists("out.png"));
    }

    void crashingEncoderIsAnEncodingFailure() {
        WindowFixture f(TempProgramFolder::RecordingEncoder);
        f.program.write("reply.crash", "");
        f.program.write("reply.err", "boom");
        render(f, "12345");
        QCOMPARE(f.child<CaptionPanel>("PanelBarcode")->caption(),
                 QString("Kode nomor tidak dapat menghasilkan barcode"));
        QCOMPARE(f.child<CaptionPanel>("PanelBarcode")->toolTip(), QString("boom"));
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    // A program folder whose encoder (holding_encoder) holds the instance that renders "HOLD"
    // inside its locked section until the test gives it the picture.
    static void writeHoldingEncoder(const TempProgramFolder &program) {
        QVERIFY(QFile::copy(HOLDING_ENCODER, program.folder().encoder()));
    }
    // What the holding encoder leaves once the instance rendering "HOLD" is held: a named pipe
    // for its picture, or on Windows (which has none in a folder) the note of its start.
    static QString held(const TempProgramFolder &program) {
        return program.file(platform::thisSystem() == platform::System::Windows ? "started-HOLD"
                                                                                : "out.png");
    }
    static bool release(const TempProgramFolder &program, const QByteArray &picture) {
#ifdef Q_OS_WIN
        QFile part(program.file("release.png.part"));
        if (!part.open(QIODevice::WriteOnly) || part.write(picture) != picture.size())
            return false;
        part.close();
        return QFile::rename(part.fileName(), program.file("release.png"));
#else
        QFile pipe(program.file("out.png"));
        return pipe.open(QIODevice::WriteOnly) && pipe.write(picture) == picture.size();
#endif
    }
    static void startInstance(QProcess &p, const TempProgramFolder &program, const QString &data) {
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(RENDER_INSTANCE, {program.path(), data, program.file(data + ".png")});
    }
    // Waits until the instance rendering "HOLD" waits on its picture, inside its locked section.
    static bool holding(const TempProgramFolder &program) {
        const QDeadlineTimer deadline(20000);
        while (!QFileInfo(held(program)).exists() && !deadline.hasExpired())
            QTest::qWait(5);
        return QFileInfo(held(program)).exists();
    }
    void eachInstanceHoldsTheLockUntilItsPictureIsInMemory() {
        TempProgramFolder program(TempProgramFolder::NoEncoder);
        writeHoldingEncoder(program);
        QProcess first;
        QProcess second;
        startInstance(first, program, "HOLD");
        QVERIFY(holding(program));
        // The first instance's encoder is done, its picture not yet read: the second waits.
        startInstance(second, program, "SECOND-222");
        QVERIFY(second.waitForStarted());
        QTest::qWait(1500);
        QVERIFY2(!program.exists("started-SECOND-222"),
                 "the second instance's encoder ran while the first one's picture was unread");
        const QByteArray picture = zintPng(20, "FIRST-111");
        QVERIFY(!picture.isEmpty());
        QVERIFY(release(program, picture));
        QVERIFY(first.waitForFinished(60000));
        QVERIFY(second.waitForFinished(60000));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(program.read("HOLD.png"), picture);
        QCOMPARE(decodeBarcodes(program.file("SECOND-222.png")), QStringList{"SECOND-222"});
        QVERIFY(!program.exists("out.png"));
        // Removed by the last holder; Windows keeps it for whoever may have it open.
        QCOMPARE(QFile::exists(program.folder().workingImageLock()),
                 platform::thisSystem() == platform::System::Windows);
    }

    void lockOfACrashedHolderIsFreeAtOnce() {
        WindowFixture f(TempProgramFolder::NoEncoder);
        writeHoldingEncoder(f.program);
        QProcess crashed;
        startInstance(crashed, f.program, "HOLD");
        QVERIFY(holding(f.program));
        const QString lockFile = f.program.folder().workingImageLock();
        platform::FileLock probe(lockFile);
        QCOMPARE(probe.lock(0), platform::FileLock::TimedOut); // held by the instance
        crashed.kill();
        QVERIFY(crashed.waitForFinished());
        QVERIFY(QFile::exists(lockFile)); // the file stays behind, the lock does not
        QCOMPARE(probe.lock(1000), platform::FileLock::Locked);
        probe.unlock();
        render(f, "12345");
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(decodeBarcodes(f.child<QLabel>("Image1")->pixmap().toImage()),
                 QStringList{"12345"});
    }

    void renderGivesUpOnALockHeldTooLongAndLeavesIt() {
        WindowFixture f;
        const QString lockFile = f.program.folder().workingImageLock();
        platform::FileLock hung(lockFile); // an instance that hangs inside its turn
        QCOMPARE(hung.lock(0), platform::FileLock::Locked);
        render(f, "12345");
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(f.dialogs.messages.constFirst().text,
                 QString("Ombarik lain memakai gambar kerja lebih dari 10 detik, sehingga barcode "
                         "tidak dibuat. Berkas kunci: %1\nTutup Ombarik lain yang tidak "
                         "menanggapi, lalu coba lagi.")
                     .arg(QDir::toNativeSeparators(lockFile)));
        QVERIFY(!f.program.exists("started-12345"));
        platform::FileLock other(lockFile);
        QCOMPARE(other.lock(0), platform::FileLock::TimedOut); // still the hung one's
    }

    void lockTakenJustAsTheHolderRemovesItsFile() {
        // An instance opens the lock file; before it locks it, the holder ends its turn and
        // removes the file. The lock taken must be on the file the path names now.
        QTemporaryDir dir;
        const QString lockFile = ProgramFolder(dir.path()).workingImageLock();
        platform::FileLock holder(lockFile);
        QCOMPARE(holder.lock(0), platform::FileLock::Locked);
        static platform::FileLock *endingTurn = nullptr;
        endingTurn = &holder;
        platform::FileLock::setOpenedHook([](const QString &) {
            if (endingTurn)
                endingTurn->unlock();
            endingTurn = nullptr;
        });
        platform::FileLock next(lockFile);
        const platform::FileLock::Outcome outcome = next.lock(1000);
        platform::FileLock::setOpenedHook(nullptr);
        QCOMPARE(outcome, platform::FileLock::Locked);
        QVERIFY(QFile::exists(lockFile));
        platform::FileLock another(lockFile);
        QCOMPARE(another.lock(0), platform::FileLock::TimedOut); // the next one's turn
    }

    void encoderFileNameOfEachSystem() {
        QCOMPARE(platform::encoderFileName(platform::System::Windows), QString("obkzint.exe"));
        QCOMPARE(platform::encoderFileName(platform::System::Other), QString("obkzint"));
        QCOMPARE(QFileInfo(ProgramFolder("/x").encoder()).fileName(), platform::encoderFileName());
    }
};

QTEST_MAIN(TestRenderCycle)
#include "tst_rendercycle.moc"
