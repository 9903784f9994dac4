// "Cetak Banyak" in its window: a list handed over by another program, rows the encoder refuses,
// stopping a check, and the keys and commands that fill the list.
#include "testsupport.h"

#include "batchdialog.h"
#include "catalogue.h"
#include "previewdialog.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace {

// A batch dialog on a program folder of its own, with the main window's options as they stand.
struct BatchFixture {
    explicit BatchFixture(const QString &symbology = "20") {
        options.symbologyNumber = symbology;
        options.scale = "1";
        dialog = std::make_unique<BatchDialog>(BatchSetup{program.folder(), options, {}}, dialogs);
    }
    template <typename T> T *child(const char *name) const { return dialog->findChild<T *>(name); }

    TempProgramFolder program;
    ScriptedDialogs dialogs;
    BarcodeOptions options;
    std::unique_ptr<BatchDialog> dialog;
};

} // namespace

class TestBatchDialog : public QObject {
    Q_OBJECT

  private slots:
    void listFromAnotherProgramOpensTheDialogFilled() {
        WindowFixture f;
        f.program.write("debaca.csv", "\xEF\xBB\xBF"
                                      "Kode Nomor;Jumlah\r\n"
                                      "8991234501017;2\r\n"
                                      "\"INV;00002\";1\r\n"
                                      "8991234501031\r\n");
        QStringList rows;
        const OnOpen batch("BatchDialog", [&](QWidget *modal) {
            rows = shownRows(static_cast<BatchDialog *>(modal)->rows());
            // Read once, then gone: the next start does not open it again.
            QVERIFY(!f.program.exists("debaca.csv"));
        });
        f.window.show();
        QTRY_COMPARE(batch.count(), 1);
        QCOMPARE(rows, (QStringList{"8991234501017 x2", "INV;00002 x1", "8991234501031 x1"}));
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    void theReadmeExampleWorks() {
        // The shop program's example from the README, run as it stands with its folder pointing
        // at a program folder of the test's own.
        WindowFixture f;
        const QString script = readmeExample("debaca.csv", hostPath(f.program.path()));
        QVERIFY(!script.isEmpty());
        QCOMPARE(runHostProgram("sh", {"-c", script}).exitCode, 0);
        QVERIFY(f.program.exists("debaca.csv"));
        QStringList rows;
        const OnOpen batch("BatchDialog", [&](QWidget *modal) {
            rows = shownRows(static_cast<BatchDialog *>(modal)->rows());
        });
        f.window.show();
        QTRY_COMPARE(batch.count(), 1);
        QCOMPARE(rows, (QStringList{"8991234501017 x2", "8991234501024 x1", "8991234501031 x3"}));
        QVERIFY(!f.program.exists("debaca.csv"));
    }

    void aBadListFromAnotherProgramIsNamedAndNotOpened() {
        WindowFixture f;
        f.program.write("debaca.csv", "A;1\nB;banyak\n");
        const OnOpen batch("BatchDialog");
        f.window.show();
        QTRY_COMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(batch.count(), 0);
        QCOMPARE(f.dialogs.messages.constFirst().text,
                 QString("Daftar dari program lain tidak diambil: %1\nBaris 2: jumlah \"banyak\" "
                         "bukan bilangan bulat 1 sampai 9999.")
                     .arg(QDir::toNativeSeparators(f.program.file("debaca.csv"))));
    }

    void aRefusedRowBlocksThePreviewAndShowsItsReason() {
        BatchFixture f("13"); // EAN: digits only
        QVERIFY(f.dialog->addRows({{"8991234501017", 2}, {"89912A", 1}, {"8991234501031", 1}}));
        {
            const OnOpen preview("PreviewDialog");
            f.dialog->preview();
            QCOMPARE(preview.count(), 0);
        }
        QCOMPARE(f.dialogs.messages.size(), 1);
        const QString text = f.dialogs.messages.constFirst().text;
        QVERIFY2(text.startsWith("1 baris tidak dapat dibuat barcodenya dan ditandai merah.") &&
                     text.contains("Baris 2 (\"89912A\"): ") && text.contains("karakter"),
                 qPrintable(text));
        auto *table = f.child<QTableWidget>("tblDaftar");
        QVERIFY2(table->item(1, 2)->text().contains("karakter"),
                 qPrintable(table->item(1, 2)->text()));
        QVERIFY(table->item(0, 2)->text().isEmpty());
        QCOMPARE(table->item(1, 0)->background().color(), QColor(255, 215, 215));
        QCOMPARE(table->currentRow(), 1);

        // Mended, the same list goes through.
        table->item(1, 0)->setText("8991234501024");
        QVERIFY(table->item(1, 2)->text().isEmpty());
        f.dialogs.messages.clear();
        int labels = 0;
        QSet<qint64> pictures; // each code's picture held once, whatever its quantity
        const OnOpen preview("PreviewDialog", [&](QWidget *modal) {
            for (const ReportPage &page : static_cast<PreviewDialog *>(modal)->pages()) {
                labels += page.views.size();
                for (const ReportView &view : page.views)
                    pictures.insert(view.picture.cacheKey());
            }
        });
        f.dialog->preview();
        QCOMPARE(preview.count(), 1);
        QCOMPARE(labels, 4);
        QCOMPARE(pictures.size(), 3);
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    void batalStopsTheCheckAfterTheRunUnderWay() {
        BatchFixture f;
        QList<CodeRow> rows;
        for (int i = 0; i < 40; ++i)
            rows.append({QString("KODE-%1").arg(i), 1});
        QVERIFY(f.dialog->addRows(rows));
        auto *progress = f.child<QProgressBar>("prgPeriksa");
        // Pressed while the first code is being encoded, heard once that run is done.
        QTimer::singleShot(0, f.child<QPushButton>("btnBatal"), &QPushButton::click);
        const OnOpen preview("PreviewDialog");
        f.dialog->preview();
        QCOMPARE(progress->value(), 1);
        QCOMPARE(progress->maximum(), 40);
        QCOMPARE(preview.count(), 0);
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(f.child<QPushButton>("btnPratinjau")->isEnabled());
    }

    void enterEndsAnEditAndOtherwisePreviews() {
        BatchFixture f;
        f.dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
        auto *table = f.child<QTableWidget>("tblDaftar");
        table->setFocus();
        table->setCurrentCell(0, 0);
        table->editItem(table->item(0, 0));
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != table);
        const OnOpen preview("PreviewDialog");
        QTest::keyClicks(editor, "OMB-7");
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(200);
        QCOMPARE(preview.count(), 0);
        QCOMPARE(shownRows(f.dialog->rows()), QStringList{"OMB-7 x1"});
        // The same in "Jumlah", a spin box.
        table->setCurrentCell(0, 1);
        table->editItem(table->item(0, 1));
        editor = QApplication::focusWidget();
        QVERIFY(editor && editor != table);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "3");
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(200);
        QCOMPARE(preview.count(), 0);
        QCOMPARE(shownRows(f.dialog->rows()), QStringList{"OMB-7 x3"});
        // Not editing: Enter presses "Pratinjau", the default button; so does Alt+P.
        QTRY_VERIFY(table->hasFocus());
        QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(preview.count(), 1);
        f.dialog->activateWindow(); // back from the preview
        QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
        QCOMPARE(QApplication::focusWidget(), table); // where the user left off
        QTest::keyClick(table, Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(preview.count(),
                     2); // a button's access key presses it visibly, a moment later
    }

    void rowsArePastedGeneratedImportedAndDeleted() {
        BatchFixture f;
        auto *table = f.child<QTableWidget>("tblDaftar");
        QApplication::clipboard()->setText("A-1\t3\nA-2\t1\n");
        table->findChild<QAction *>("actTempel")->trigger(); // Ctrl+V
        {
            const OnOpen series("SeriesDialog", [](QWidget *modal) {
                modal->findChild<QLineEdit *>("ledAwalan")->setText("INV-");
                modal->findChild<QLineEdit *>("ledNomorAwal")->setText("1");
                modal->findChild<QSpinBox *>("spnBanyaknya")->setValue(100);
                modal->findChild<QLineEdit *>("ledLangkah")->setText("1");
                modal->findChild<QSpinBox *>("spnDigit")->setValue(5);
                QCOMPARE(modal->findChild<QLabel *>("lblContoh")->text(),
                         QString("INV-00001 ... INV-00100"));
                static_cast<QDialog *>(modal)->accept();
            });
            f.dialog->addSeries();
            QCOMPARE(series.count(), 1);
        }
        QList<CodeRow> rows = f.dialog->rows();
        QCOMPARE(rows.size(), 102);
        QCOMPARE(shownRows(rows.mid(0, 3)), (QStringList{"A-1 x3", "A-2 x1", "INV-00001 x1"}));
        QCOMPARE(rows.constLast().code, QString("INV-00100"));
        // A paste goes where the current row is.
        QApplication::clipboard()->setText("P-1;2");
        table->setCurrentCell(1, 0);
        table->findChild<QAction *>("actTempel")->trigger();
        QCOMPARE(shownRows(f.dialog->rows().mid(0, 3)),
                 (QStringList{"A-1 x3", "P-1 x2", "A-2 x1"}));
        table->setCurrentCell(1, 0);
        table->findChild<QAction *>("actHapusBaris")->trigger();

        // A file with a bad line adds nothing and names the line.
        f.program.write("list.csv", "Kode;Jumlah\nB-1;2\nB-2;2,5\n");
        f.dialogs.fileAnswers = {f.program.file("list.csv")};
        f.dialog->importList();
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(f.dialogs.messages.constFirst().text,
                 QString("Daftar tidak diimpor.\nBaris 3: jumlah \"2,5\" bukan bilangan bulat 1 "
                         "sampai 9999."));
        QCOMPARE(f.dialog->rows().size(), 102);

        // Past 100,000 labels nothing is added.
        f.dialogs.messages.clear();
        QVERIFY(!f.dialog->addRows(QList<CodeRow>(10, CodeRow{"X", 9999})));
        QCOMPARE(f.dialogs.messages.constFirst().text,
                 QString("Daftar menjadi 100.094 label, lebih dari batas 100.000 label. Tidak ada "
                         "baris yang diambil."));
        QCOMPARE(f.dialog->rows().size(), 102);

        table->clearSelection();
        table->setCurrentCell(1, 0);
        table->selectRow(1);
        table->findChild<QAction *>("actHapusBaris")->trigger(); // Delete
        QCOMPARE(f.dialog->rows().value(1).code, QString("INV-00001"));
        table->findChild<QAction *>("actKosongkan")->trigger();
        QVERIFY(f.dialog->rows().isEmpty());
        QCOMPARE(table->rowCount(), 1); // the row to type into
    }

    void startingLabelIsWithinOnePage() {
        BatchFixture f;
        QFile shipped(LABEL_TEMPLATE_FILE);
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        f.program.write("preprnbcd.lrf", shipped.readAll());
        QVERIFY(f.dialog->addRows({{"OMB-1", 2}}));
        f.child<QSpinBox>("spnMulaiDariLabel")->setValue(4);
        {
            const OnOpen preview("PreviewDialog");
            f.dialog->preview();
            QCOMPARE(preview.count(), 0);
        }
        QCOMPARE(f.dialogs.messages.constFirst().text,
                 QString("Mulai dari label harus 1 sampai 3: satu halaman templat ini memuat 3 "
                         "label."));
        // From the third label: one on the first page, one on the next.
        f.child<QSpinBox>("spnMulaiDariLabel")->setValue(3);
        QList<ReportPage> pages;
        const OnOpen preview("PreviewDialog", [&](QWidget *modal) {
            pages = static_cast<PreviewDialog *>(modal)->pages();
        });
        f.dialog->preview();
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages.at(0).views.constFirst().label, 3);
        QCOMPARE(pages.at(1).views.constFirst().label, 1);
    }
};

QTEST_MAIN(TestBatchDialog)
#include "tst_batchdialog.moc"
