// "Cetak Banyak"'s list outlives the program: the program killed while its list is open, started
// again, shows the list; emptied, it stays empty after the next start.
#include "testsupport.h"

#include "batchdialog.h"
#include "folders.h"
#include "formmain.h"
#include "listautosave.h"
#include "labellist.h"

#include <QAction>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

class TestKeptList : public QObject {
    Q_OBJECT

    // What "Cetak Banyak" shows when the program starts on `dataFolder`: its rows and status line.
    struct Opened {
        QList<CodeRow> rows;
        QString summary;
        QString mainStatus;
        QString changedSummary; // after a row added and taken away again
        QString symbology;      // the dialog's
        QString mainSymbology;  // the main window's, while the dialog is open
    };
    static Opened openOn(const QString &dataFolder, bool empty = false) {
        TempProgramFolder program;
        ScriptedDialogs dialogs;
        dialogs.confirmAnswers = {true}; // "Kosongkan Daftar": yes
        FormMain window(program.folder(), &dialogs, dataFolder);
        Opened opened;
        opened.mainStatus = window.statusBar()->currentMessage();
        const OnOpen batch("BatchDialog", [&](QWidget *modal) {
            auto *dialog = static_cast<BatchDialog *>(modal);
            opened.rows = dialog->rows();
            opened.summary = dialog->findChild<QLabel *>("lblRingkasan")->text();
            opened.symbology = dialog->symbology();
            opened.mainSymbology =
                window.findChild<QListWidget *>("ListBox1")->currentItem()->text();
            if (empty) {
                // Changed and changed back, the list is no longer the one restored.
                QVERIFY(dialog->addRows(QList<CodeRow>{{"8991234501048", 1, {"Susu"}}}));
                auto *list = qobject_cast<LabelList *>(
                    dialog->findChild<QTableView *>()->model());
                list->removeRowsAt({3});
                opened.changedSummary = dialog->findChild<QLabel *>("lblRingkasan")->text();
                dialog->clearRows();
            }
        });
        window.findChild<QAction *>("MenuCetakBanyak")->trigger();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(); // the emptied list is written when the program waits
        return opened;
    }

  private slots:
    void theListOutlivesAKill() {
        // The program as built, in a program folder of its own, handed a list by another program.
        QTemporaryDir home;
        QTemporaryDir folder;
        for (QDirIterator it(PROGRAM_DIR, QDir::Files); it.hasNext();) {
            const QString from = it.next();
            QVERIFY(QFile::copy(from, folder.filePath(QFileInfo(from).fileName())));
            QFile::setPermissions(folder.filePath(QFileInfo(from).fileName()),
                                  QFileInfo(from).permissions());
        }
        // Its main window set to 13 EAN: the list handed over is printed in EAN.
        QFile settings(folder.filePath("obkset.cfg"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("13\r\n1\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n");
        settings.close();
        QFile list(folder.filePath("debaca.csv"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("Kode Nomor;Jumlah;Nama\n8991234501017;2;Kopi Gayo\n8991234501024;1;Teh\n"
                   "8991234501031;0;Gula\n");
        list.close();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        QProcess ombarik;
        ombarik.setProcessEnvironment(env);
        ombarik.setProcessChannelMode(QProcess::ForwardedChannels);
        ombarik.start(folder.filePath("ombarik"), {});
        QVERIFY(ombarik.waitForStarted());
        // The list is kept as soon as it is taken; then the program dies without a word.
        const QString dataFolder = home.filePath("data/Ombarik");
        const QString kept = dataFolder + "/daftar-terakhir.json";
        QDeadlineTimer deadline(60000);
        while (!QFile::exists(kept) && !deadline.hasExpired())
            QTest::qWait(20);
        QTest::qWait(200);
        QVERIFY2(QFile::exists(kept), "the list was not kept");
        QCOMPARE(ombarik.state(), QProcess::Running); // it did not get there by quitting
        ombarik.kill(); // SIGKILL
        QVERIFY(ombarik.waitForFinished());

        // Started again: the list is there, fields and quantity 0 included, and said so.
        const Opened again = openOn(dataFolder, true);
        QCOMPARE(again.rows, (QList<CodeRow>{{"8991234501017", 2, {"Kopi Gayo"}},
                                             {"8991234501024", 1, {"Teh"}},
                                             {"8991234501031", 0, {"Gula"}}}));
        // In the symbology and on the label it was made with, though this start's main window
        // has 20 Code 128.
        const QString restored = "Daftar terakhir dipulihkan: 3 baris, 3 label, 13 EAN (Including "
                                 "EAN-8 and EAN-13), label Bawaan (preprnbcd.lrf).";
        QCOMPARE(again.mainStatus, restored);
        QVERIFY2(again.summary.startsWith(restored), qPrintable(again.summary));
        QCOMPARE(again.symbology, QString("13"));
        QCOMPARE(again.mainSymbology, QString("13 EAN (Including EAN-8 and EAN-13)"));
        QVERIFY2(again.changedSummary.startsWith("3 baris, 3 label"),
                 qPrintable(again.changedSummary));
        // Emptied with "Kosongkan Daftar": the next start has nothing to restore.
        const Opened emptied = openOn(dataFolder);
        QCOMPARE(emptied.rows, QList<CodeRow>());
        QCOMPARE(emptied.mainStatus, QString());
        QVERIFY2(emptied.summary.startsWith("0 baris, 0 label"), qPrintable(emptied.summary));
    }

    void aListHandedOverAsksBeforeReplacingTheKeptOne_data() {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("summary"); // how the status line begins
        QTest::newRow("Ganti") << true << QStringList{"INV-2"} << "1 baris, 1 label";
        QTest::newRow("Tambahkan (the default)")
            << false << QStringList{"INV-1", "INV-2"} << "2 baris, 2 label";
    }
    void aListHandedOverAsksBeforeReplacingTheKeptOne() {
        QFETCH(bool, replace);
        QFETCH(QStringList, codes);
        QFETCH(QString, summary);
        QTemporaryDir data;
        {
            LabelList kept;
            ListAutosave keeper(kept, data.path());
            keeper.restore();
            QCOMPARE(kept.add(codelist::parseList("INV-1\n")), QString());
            QVERIFY(keeper.save());
        }
        TempProgramFolder program;
        program.write("debaca.csv", "INV-2\n");
        ScriptedDialogs dialogs;
        dialogs.confirmAnswers = {replace};
        FormMain window(program.folder(), &dialogs, data.path());
        QStringList shown;
        QString said;
        const OnOpen batch("BatchDialog", [&](QWidget *modal) {
            for (const CodeRow &row : static_cast<BatchDialog *>(modal)->rows())
                shown << row.code;
            said = modal->findChild<QLabel *>("lblRingkasan")->text();
        });
        window.show();
        QTRY_COMPARE(batch.count(), 1);
        QCOMPARE(shown, codes);
        // A list replaced is no longer the one restored, even with as many rows.
        QVERIFY2(said.startsWith(summary), qPrintable(said));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.constFirst().text,
                 QString("Cetak Banyak masih berisi daftar terakhir (1 baris). Ganti dengan "
                         "daftar dari program lain, atau tambahkan daftar itu di belakangnya?\n"
                         "[&Ganti] [T&ambahkan]"));
    }

    // A list handed over that the kept one cannot take beside it (past the limit of labels) is
    // refused whole and kept as debaca-ditolak.csv; the kept list stays as it was.
    void aListHandedOverPastTheLimitIsKept() {
        QTemporaryDir data;
        QString many;
        for (int i = 0; i < 100; ++i)
            many += QString("INV-%1;9999\n").arg(i);
        {
            LabelList kept;
            ListAutosave keeper(kept, data.path());
            keeper.restore();
            QCOMPARE(kept.add(codelist::parseList(many)), QString());
            QVERIFY(keeper.save());
        }
        TempProgramFolder program;
        program.write("debaca.csv", "INV-X;200\n");
        ScriptedDialogs dialogs;
        dialogs.confirmAnswers = {false}; // "Tambahkan"
        FormMain window(program.folder(), &dialogs, data.path());
        const OnOpen batch("BatchDialog");
        window.show();
        QTRY_COMPARE(dialogs.messages.size(), 2);
        QCOMPARE(batch.count(), 0);
        QVERIFY(!program.exists("debaca.csv"));
        QCOMPARE(program.read("debaca-ditolak.csv"), QByteArray("INV-X;200\n"));
        const QString said = dialogs.messages.at(1).text;
        QVERIFY2(
            said.contains("Daftar menjadi 1.000.100 label, lebih dari batas 1.000.000 label.") &&
                said.contains("debaca-ditolak.csv"),
            qPrintable(said));
        // The kept list is untouched.
        QCoreApplication::processEvents();
        QFile kept(data.filePath("daftar-terakhir.json"));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        const QByteArray json = kept.readAll();
        QVERIFY(json.contains("INV-9") && !json.contains("INV-X"));
    }

    // Each kind of file opens where it was last chosen, after a restart too; the documents
    // folder until then, or when that folder is gone.
    void fileDialogsRememberTheirFolderPerKind() {
        QTemporaryDir data;
        QTemporaryDir lists;
        QTemporaryDir settings;
        QFile list(lists.filePath("rak.csv"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("8991234501017\n");
        list.close();
        const auto run = [&](const QStringList &answers) {
            TempProgramFolder program;
            ScriptedDialogs dialogs;
            dialogs.fileAnswers = answers;
            FormMain window(program.folder(), &dialogs, data.path());
            const OnOpen batch("BatchDialog", [&](QWidget *modal) {
                modal->findChild<QPushButton *>("btnImpor")->click();
            });
            window.findChild<QAction *>("MenuCetakBanyak")->trigger();
            window.findChild<QAction *>("MenuItem4")->trigger(); // "Simpan sebagai Berkas"
            QStringList opened;
            for (const FileDialogSetup &setup : dialogs.asked)
                opened << setup.directory;
            return opened;
        };
        const QString documents = platform::documentsFolder();
        QCOMPARE(run({list.fileName(), settings.filePath("toko.cfg")}),
                 (QStringList{documents, documents}));
        QCOMPARE(run({list.fileName(), QString()}),
                 (QStringList{lists.path(), settings.path()}));
        settings.remove();
        QCOMPARE(run({QString(), QString()}), (QStringList{lists.path(), documents}));
    }
};

QTEST_MAIN(TestKeptList)
#include "tst_keptlist.moc"
