// "Ekspor" / "Render dan Ekspor sebagai Gambar": a fresh render saved as the encoder's own PNG.
#include "testsupport.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestExport : public QObject {
    Q_OBJECT

    static void exportWith(WindowFixture &f, const QString &data, const QString &answer) {
        f.child<QLineEdit>("ledKodeNomor")->setText(data);
        f.dialogs.fileAnswers << answer;
        f.child<QAction>("MenuEksporKeGambar")->setEnabled(true);
        f.child<QAction>("MenuEksporKeGambar")->trigger();
    }

  private slots:
    void exportsTheEncodersPngByteForByte() {
        WindowFixture f(TempProgramFolder::RecordingEncoder);
        // The stand-in hands back a known PNG so the copy can be compared byte for byte.
        const QByteArray png = pngBytes({33, 7}) + QByteArray("trailing bytes kept");
        f.program.write("reply.png", png);
        const QString target = f.program.file("label.png");
        exportWith(f, "12345", target);
        QCOMPARE(f.program.read("label.png"), png);
        QVERIFY(!f.program.exists("out.png"));
        QCOMPARE(f.dialogs.asked.size(), 1);
        const FileDialogSetup &setup = f.dialogs.asked[0];
        QCOMPARE(setup.objectName, QString("SavePictureDialog1"));
        QCOMPARE(setup.filters, QStringList{"Portable Network Graphic (*.png)"});
        QVERIFY(setup.defaultSuffix.isEmpty());
        QVERIFY(!setup.confirmOverwrite);
        QVERIFY(f.dialogs.messages.isEmpty());

        exportWith(f, "12345", QString()); // cancel: the last name is offered again
        QCOMPARE(f.dialogs.asked[1].fileName, target);
    }

    void exportedPictureScans() {
        WindowFixture f;
        f.window.show();
        const QString target = f.program.file("scan.png");
        f.program.write("scan.png", "an older file");
        exportWith(f, "OMB-0042", target); // replaces the older file without a question
        QCOMPARE(decodeBarcodes(target), QStringList{"OMB-0042"});
        QVERIFY(f.program.read("scan.png").startsWith("\x89PNG"));
        QVERIFY(!f.program.exists("out.png"));
    }

    void cancelLeavesNothing() {
        WindowFixture f;
        exportWith(f, "12345", QString());
        QCOMPARE(f.dialogs.asked.size(), 1);
        QCOMPARE(QDir(f.program.path()).entryList(QDir::Files),
                 TempProgramFolder::untouchedFiles());
        QCOMPARE(exportPrintState(f), ActionsEnabled);
    }

    void emptyDataStopsBeforeTheDialog() {
        WindowFixture f;
        f.child<QPushButton>("bbtnEksporKeGambar")->setEnabled(true);
        f.child<QPushButton>("bbtnEksporKeGambar")->click();
        QVERIFY(f.dialogs.asked.isEmpty());
        QCOMPARE(exportPrintState(f), ActionsDisabled);
    }

    void theWorkingImageIsRefusedAsTarget_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("its own name") << "out.png";
        QTest::newRow("another spelling") << "sub/../out.png";
    }
    void theWorkingImageIsRefusedAsTarget() {
        QFETCH(QString, target);
        WindowFixture f;
        QDir(f.program.path()).mkpath("sub");
        exportWith(f, "12345", f.program.file(target));
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(f.dialogs.messages[0].icon, MessageIcon::Error);
        QVERIFY2(
            f.dialogs.messages[0].text.startsWith("Gambar tidak dapat disimpan ke " +
                                                  QDir::toNativeSeparators(f.program.file(target))),
            qPrintable(f.dialogs.messages[0].text));
        QVERIFY(!f.program.exists("out.png"));
        // The next export, to a name of the user's own, is whole.
        exportWith(f, "12345", f.program.file("label.png"));
        QCOMPARE(decodeBarcodes(f.program.file("label.png")), QStringList{"12345"});
    }

    void aLinkToTheWorkingImageIsRefused_data() {
        QTest::addColumn<bool>("imagePresent"); // while the export dialog is open
        QTest::newRow("link to the working image") << true;
        QTest::newRow("link to where the working image was") << false;
    }
    void aLinkToTheWorkingImageIsRefused() {
        QFETCH(bool, imagePresent);
        // Another instance may have removed the working image while the dialog was open.
        struct Dialogs : ScriptedDialogs {
            QString removeFirst;
            std::optional<QString> askFile(QWidget *parent, const FileDialogSetup &s) override {
                if (!removeFirst.isEmpty())
                    QFile::remove(removeFirst);
                return ScriptedDialogs::askFile(parent, s);
            }
        } dialogs;
#ifdef Q_OS_WIN
        QSKIP("QFile::link makes a shortcut (.lnk) on Windows, which a save replaces, not follows");
#endif
        TempProgramFolder program(TempProgramFolder::RecordingEncoder);
        program.write("reply.png", pngBytes({33, 7}));
        QTemporaryDir elsewhere;
        const QString link = elsewhere.filePath("label.png");
        QVERIFY(QFile::link(program.file("out.png"), link));
        if (!imagePresent)
            dialogs.removeFirst = program.file("out.png");
        dialogs.fileAnswers << link;
        FormMain window(program.folder(), &dialogs);
        window.findChild<QLineEdit *>("ledKodeNomor")->setText("12345");
        window.RenderBarcode(1);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages[0].text.startsWith("Gambar tidak dapat disimpan ke " + link +
                                                     "\nBerkas itu adalah gambar kerja Ombarik"),
                 qPrintable(dialogs.messages[0].text));
        QCOMPARE(QFileInfo(link).symLinkTarget(), program.file("out.png")); // still the link
        QVERIFY(!program.exists("out.png"));
        QCOMPARE(program.read("reply.png"), pngBytes({33, 7}));
    }

    void dialogOpensInTheDocumentsFolderOrHome_data() {
        QTest::addColumn<bool>("documentsExists");
        QTest::addColumn<QString>("expected"); // under the home folder
        QTest::newRow("Documents exists") << true << "/home/ana/Documents";
        QTest::newRow("no Documents folder") << false << "/home/ana";
    }
    void dialogOpensInTheDocumentsFolderOrHome() {
        QFETCH(bool, documentsExists);
        QFETCH(QString, expected);
#ifdef Q_OS_WIN
        // Windows names the user's folders itself, whatever HOME says: the profile's Documents.
        if (!documentsExists)
            QSKIP("Windows always has the profile's Documents folder");
        WindowFixture w;
        exportWith(w, "12345", QString());
        QCOMPARE(w.dialogs.asked[0].directory,
                 QDir::fromNativeSeparators(qEnvironmentVariable("USERPROFILE")) + "/Documents");
        return;
#endif
        QTemporaryDir root;
        QVERIFY(QDir(root.path()).mkpath("home/ana"));
        if (documentsExists)
            QVERIFY(QDir(root.path()).mkpath("home/ana/Documents"));
        const QByteArray home = qgetenv("HOME");
        const QByteArray config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(root.path() + "/home/ana"));
        qunsetenv("XDG_CONFIG_HOME");
        WindowFixture f;
        qputenv("HOME", home);
        if (!config.isNull())
            qputenv("XDG_CONFIG_HOME", config);
        exportWith(f, "12345", QString());
        QCOMPARE(f.dialogs.asked[0].directory, root.path() + expected);
        QVERIFY(f.dialogs.asked[0].fileName.isEmpty());
    }

    void failedCopyIsReportedAndHarmsNothing_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("folder missing") << "missing/label.png";
        QTest::newRow("a folder of that name") << "folder";
    }
    void failedCopyIsReportedAndHarmsNothing() {
        QFETCH(QString, target);
        WindowFixture f;
        QDir(f.program.path()).mkpath("folder");
        f.program.write("folder/label.png", "kept");
        exportWith(f, "12345", f.program.file(target));
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(f.dialogs.messages[0].caption, QString("Error"));
        QCOMPARE(f.dialogs.messages[0].icon, MessageIcon::Error);
        QVERIFY(f.dialogs.messages[0].text.startsWith(
            "Gambar gagal disimpan ke " + QDir::toNativeSeparators(f.program.file(target))));
        QCOMPARE(f.program.read("folder/label.png"), QByteArray("kept"));
        QCOMPARE(QDir(f.program.path()).entryList(QDir::Files),
                 TempProgramFolder::untouchedFiles());
        QCOMPARE(exportPrintState(f), ActionsEnabled);
        QVERIFY(!f.child<QWidget>("Image1")->isHidden());
    }
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
