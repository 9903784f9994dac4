// "Cetak Banyak" in its window: a list handed over by another program, rows the encoder refuses,
// stopping a check, and the keys and commands that fill the list.
#include "testsupport.h"

#include "batchdialog.h"
#include "catalogue.h"
#include "gs1columns.h"
#include "labellist.h"
#include "previewdialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// A batch dialog on a program folder of its own, with the main window's options as they stand,
// and a shipped template as the program's own when one is named.
struct BatchFixture {
    explicit BatchFixture(const QString &symbology = "20", const QString &shipped = {}) {
        if (!shipped.isEmpty()) {
            QFile::remove(program.file("preprnbcd.lrf"));
            QFile::copy(QString(TEMPLATES_DIR) + "/" + shipped, program.file("preprnbcd.lrf"));
        }
        options.symbologyNumber = symbology;
        options.scale = "1";
        dialog = std::make_unique<BatchDialog>(BatchSetup{program.folder(), options, {}}, list,
                                               dialogs);
    }
    // The table's text at a row and column.
    QString cell(int row, int column) const {
        return list.index(row, column).data().toString();
    }
    template <typename T> T *child(const char *name) const { return dialog->findChild<T *>(name); }

    TempProgramFolder program;
    ScriptedDialogs dialogs;
    BarcodeOptions options;
    LabelList list;
    std::unique_ptr<BatchDialog> dialog;
};

// Runs `act` on a window that inherits `className` as it is shown, before its first paint.
class OnShow : public QObject {
  public:
    OnShow(const char *className, std::function<void(QWidget *)> act)
        : m_className(className), m_act(std::move(act)) {
        qApp->installEventFilter(this);
    }
    ~OnShow() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            static_cast<QWidget *>(watched)->isWindow() && watched->inherits(m_className))
            m_act(static_cast<QWidget *>(watched));
        return false;
    }

  private:
    const char *m_className;
    std::function<void(QWidget *)> m_act;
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

    // A long batch's preview opens on its first page, lays out the others while it is shown and
    // counts them in the status line; "Simpan" pressed before they are all there saves them all.
    void aLongBatchShowsItsFirstPageWhileTheRestAreLaidOut_data() {
        QTest::addColumn<bool>("saveAtOnce");
        QTest::newRow("saved once every page is there") << false;
        QTest::newRow("saved at once") << true;
    }
    void aLongBatchShowsItsFirstPageWhileTheRestAreLaidOut() {
        QFETCH(bool, saveAtOnce);
        // 30 codes on the roll of three labels across: ten pages.
        BatchFixture f("20", "label-3-kolom-203dpi.lrf");
        QList<CodeRow> rows;
        for (int i = 1; i <= 30; ++i)
            rows.append({QString("KODE-%1").arg(i, 2, 10, QChar('0')), 1, {}});
        f.dialog->addRows(rows);
        const QString pdf = f.program.file("roll.pdf");
        f.dialogs.fileAnswers = {pdf};
        struct Seen {
            int pages = 0;
            int toCome = 0;
            QString status;
            QString warning;
        } atShow, laidOut;
        std::pair<int, double> firstFit, lastFit;
        const auto seen = [](PreviewDialog *preview) {
            return Seen{int(preview->pages().size()), preview->pagesToCome(),
                        preview->findChild<QLabel *>("PreviewStatus")->text(),
                        preview->findChild<QLabel *>("PreviewWarning")->text()};
        };
        OnShow shown("PreviewDialog", [&](QWidget *window) {
            auto *preview = static_cast<PreviewDialog *>(window);
            atShow = seen(preview);
            QTimer::singleShot(0, preview, [&, preview] {
                // The pages to come have their room from the start: the scroll bar and the
                // fitted zoom do not change as they come.
                const QWidget *view = preview->findChild<QWidget *>("PreviewPagesView");
                firstFit = {view->height(), preview->zoom()};
                if (!saveAtOnce)
                    QTRY_COMPARE(preview->pagesToCome(), 0);
                preview->findChild<QAction *>("actSave")->trigger(); // Ctrl+S
                lastFit = {view->height(), preview->zoom()};
                laidOut = seen(preview);
                preview->close();
            });
        });
        f.dialog->preview();
        QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.value(0).text));
        QCOMPARE(atShow.pages, 1);
        QCOMPARE(atShow.toCome, 9);
        QVERIFY2(atShow.status.startsWith("Halaman 1 dari 1 ") &&
                     atShow.status.contains("Menyusun halaman: 9 lagi"),
                 qPrintable(atShow.status));
        QCOMPARE(atShow.warning, QString());
        QCOMPARE(lastFit, firstFit);
        QCOMPARE(laidOut.pages, 10);
        QCOMPARE(laidOut.toCome, 0);
        QCOMPARE(laidOut.warning, QString());
        QVERIFY2(laidOut.status.startsWith("Halaman 1 dari 10 ") &&
                     !laidOut.status.contains("Menyusun"),
                 qPrintable(laidOut.status));
        // Every page in the PDF, the last label's code on the last.
        const QString info = QString::fromUtf8(runHostProgram("pdfinfo", {hostPath(pdf)}).output);
        QVERIFY2(info.contains(QRegularExpression("Pages:\\s+10\\n")), qPrintable(info));
        const QImage last = rasterizePdf(pdf, 300, 10);
        QCOMPARE(decodeBarcodes(last), (QStringList{"KODE-28", "KODE-29", "KODE-30"}));
    }

    // "Simpan" pressed before the pages are all there lays them out with "Menyusun halaman" and
    // "Batal"; "Batal" there stops the save before its file is asked for: nothing written,
    // nothing said, the preview still open.
    void batalWhileThePagesAreLaidOutStopsTheSave() {
        BatchFixture f("20", "label-3-kolom-203dpi.lrf");
        QList<CodeRow> rows;
        for (int i = 1; i <= 30; ++i)
            rows.append({QString("KODE-%1").arg(i, 2, 10, QChar('0')), 1, {}});
        f.dialog->addRows(rows);
        const QString pdf = f.program.file("roll.pdf");
        f.dialogs.fileAnswers = {pdf};
        QString progressText;
        OnShow cancel("QProgressDialog", [&](QWidget *window) {
            auto *progress = static_cast<QProgressDialog *>(window);
            progressText = progress->labelText();
            progress->cancel();
        });
        bool stillOpen = false;
        OnShow shown("PreviewDialog", [&](QWidget *window) {
            auto *preview = static_cast<PreviewDialog *>(window);
            QTimer::singleShot(0, preview, [&, preview] {
                preview->findChild<QAction *>("actSave")->trigger(); // Ctrl+S at once
                stillOpen = preview->isVisible();
                preview->close();
            });
        });
        f.dialog->preview();
        QVERIFY2(progressText.startsWith("Menyusun halaman ") && progressText.endsWith(" dari 10"),
                 qPrintable(progressText));
        QVERIFY(stillOpen);
        QCOMPARE(f.dialogs.messages.size(), 0);
        QCOMPARE(f.dialogs.fileAnswers.size(), 1); // the file was never asked for
        QVERIFY(!QFileInfo::exists(pdf));
    }

    // A code the encoder refuses on a later page: the preview opens on the first page all the
    // same; "Simpan" then says which row keeps the labels from going out and writes nothing,
    // and the row is marked once the preview closes.
    void aCodeRefusedOnALaterPageKeepsTheLabelsIn() {
        BatchFixture f("13", "label-3-kolom-203dpi.lrf");
        QList<CodeRow> rows;
        for (int i = 1; i <= 30; ++i)
            rows.append({QString("899123450%1").arg(i, 3, 10, QChar('0')), 1, {}});
        rows[25].code = "89912X";
        f.dialog->addRows(rows);
        const QString pdf = f.program.file("roll.pdf");
        f.dialogs.fileAnswers = {pdf};
        int shownPages = -1;
        QString warning;
        OnShow shown("PreviewDialog", [&](QWidget *window) {
            auto *preview = static_cast<PreviewDialog *>(window);
            shownPages = int(preview->pages().size());
            QTimer::singleShot(0, preview, [&, preview] {
                preview->findChild<QAction *>("actSave")->trigger(); // Ctrl+S
                warning = preview->findChild<QLabel *>("PreviewWarning")->text();
                preview->close();
            });
        });
        f.dialog->preview();
        QCOMPARE(shownPages, 1);
        const QString why = "1 baris tidak dapat dibuat barcodenya dan ditandai merah. Perbaiki "
                            "atau hapus baris itu, lalu tekan Pratinjau lagi.\nBaris 26 "
                            "(\"89912X\"): ";
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY2(f.dialogs.messages.at(0).text.startsWith(why),
                 qPrintable(f.dialogs.messages.at(0).text));
        QVERIFY2(warning.contains("Baris 26 (\"89912X\")"), qPrintable(warning));
        QVERIFY(!QFileInfo::exists(pdf));
        QVERIFY(!f.list.reason(25).isEmpty());
        QCOMPARE(f.list.reason(24), QString());
    }

    void theReadmeShelfLabelsPrintWithNameBarcodeAndPrice() {
        // The shop's export from the README, written by its example as it stands (its folder
        // pointing at a program folder of the test's own), printed on the A4 sheet to PDF.
        WindowFixture f;
        QDir().mkpath(f.program.file("templates"));
        QFile::copy(QString(TEMPLATES_DIR) + "/rak-a4-3x7.lrf",
                    f.program.file("templates/rak-a4-3x7.lrf"));
        const QString script = readmeExample("debaca.csv", hostPath(f.program.path()));
        QVERIFY(!script.isEmpty());
        QCOMPARE(runHostProgram("sh", {"-c", script}).exitCode, 0);
        QVERIFY(f.program.read("debaca.csv").contains("\x96")); // Windows-1252, as exported
        const QString pdf = f.program.file("rak.pdf");
        f.dialogs.fileAnswers = {pdf};
        const OnOpen preview("PreviewDialog", [](QWidget *modal) {
            modal->findChild<QAction *>("actSave")->trigger(); // Ctrl+S
        });
        QStringList rows;
        QStringList columns;
        const OnOpen batch("BatchDialog", [&](QWidget *modal) {
            auto *dialog = static_cast<BatchDialog *>(modal);
            rows = shownRows(dialog->rows());
            const QAbstractItemModel *model = dialog->findChild<QTableView *>("tblDaftar")->model();
            for (int c = 0; c < model->columnCount(); ++c)
                columns << model->headerData(c, Qt::Horizontal).toString();
            dialog->findChild<QComboBox *>("cbxSimbologi")->setCurrentIndex(
                catalogue::findByCode("13"));
            // The README's label, chosen as it says.
            auto *label = dialog->findChild<QComboBox *>("cbxLabel");
            const int rak = label->findText("Rak A4 3 x 7, 63,5 x 38,1 mm");
            label->setCurrentIndex(rak);
            emit label->activated(rak);
            dialog->findChild<QPushButton *>("btnPratinjau")->click();
        });
        f.window.show();
        QTRY_COMPARE(batch.count(), 1);
        QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.value(0).text));
        QCOMPARE(rows, (QStringList{"8991234501017 x2", "8991234501024 x1", "8991234501031 x3"}));
        QCOMPARE(columns,
                 (QStringList{"Kode Nomor", "Jumlah", "Nama Barang", "Harga", "Keterangan"}));
        QCOMPARE(preview.count(), 1);
        QVERIFY(!f.program.exists("debaca.csv"));
        // The EAN chosen in the dialog is the main window's symbology too.
        QCOMPARE(f.child<QListWidget>("ListBox1")->currentRow(), catalogue::findByCode("13"));

        // Every label scans as its row's code: 150 units an inch, labels 375 x 225 from (43, 89),
        // 390 apart across; at 300 dpi each unit is two dots.
        const QImage page = rasterizePdf(pdf, 300);
        QVERIFY(!page.isNull());
        const QStringList codes{"8991234501017", "8991234501017", "8991234501024",
                                "8991234501031", "8991234501031", "8991234501031"};
        for (int n = 0; n < 7; ++n) {
            const QRect label(2 * (43 + (n % 3) * 390), 2 * (89 + (n / 3) * 225), 750, 450);
            QCOMPARE(decodeBarcodes(page.copy(label)),
                     n < 6 ? QStringList{codes.at(n)} : QStringList());
        }
        // Each barcode is one 1-bit image, written once however many labels carry it.
        const QStringList images =
            QString::fromUtf8(runHostProgram("pdfimages", {"-list", hostPath(pdf)}).output)
                .split('\n', Qt::SkipEmptyParts)
                .mid(2);
        QCOMPARE(images.size(), 6);
        QSet<QString> objects;
        for (const QString &line : images) {
            const QStringList column = line.simplified().split(' ');
            QCOMPARE(column.value(6), QString("1")); // bits per component
            objects.insert(column.value(10));        // object number
        }
        QCOMPARE(objects.size(), 3);
        if (!platformHasFonts())
            QSKIP("The platform plugin has no fonts here (offscreen under Wine).");
        // Names and prices are text in the PDF.
        const HostRun text = runHostProgram("pdftotext", {"-layout", hostPath(pdf), "-"});
        const QString words = QString::fromUtf8(text.output).simplified();
        QStringList order;
        for (const QString word : {"Kopi Arabika Gayo #1", "Rp 45.000", "Cr\u00E8me \"Kacang\"",
                                    "Rp 12.500", "Keripik \u2013 Level 5", "Rp 9.000"})
            order << (words.contains(word) ? word : "(missing) " + word);
        QVERIFY2(!order.join("").contains("(missing)"), qPrintable(order.join(", ") + "\n" + words));
    }

    // A shop's workbook, its first of two sheets, printed on the A4 shelf sheet to PDF: every
    // label scans as its row's EAN, and its name is found in the PDF's text as it reads.
    void aWorkbookPrintsAsItsSheetShowsIt() {
        BatchFixture f("13", "rak-a4-3x7.lrf");
        const QString pdf = f.program.file("rak.pdf");
        f.dialogs.fileAnswers = {QString(LISTS_DIR) + "/workbook.xlsx", pdf};
        f.dialog->importList();
        QCOMPARE(f.dialogs.choices, (QList<QStringList>{{"Harga", "Stok"}}));
        QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.value(0).text));
        QCOMPARE(f.child<QLabel>("lblRingkasan")->text(),
                 QString("3 baris, 6 label. Kode dari kolom \"EAN\", jumlah dari kolom \"Jumlah\""));
        const OnOpen preview("PreviewDialog", [](QWidget *modal) {
            modal->findChild<QAction *>("actSave")->trigger();
        });
        f.child<QPushButton>("btnPratinjau")->click();
        QTRY_COMPARE(preview.count(), 1);
        QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.value(0).text));

        // Labels 375 x 225 units at 150 an inch from (43, 89), 390 apart across; two dots a
        // unit at 300 dpi.
        const QImage page = rasterizePdf(pdf, 300);
        QVERIFY(!page.isNull());
        const QStringList codes{"8991234567891", "8991234567891", "8991234567907",
                                "8991234567914", "8991234567914", "8991234567914"};
        for (int n = 0; n < 7; ++n) {
            const QRect label(2 * (43 + (n % 3) * 390), 2 * (89 + (n / 3) * 225), 750, 450);
            QCOMPARE(decodeBarcodes(page.copy(label)),
                     n < 6 ? QStringList{codes.at(n)} : QStringList());
        }
        if (!platformHasFonts())
            QSKIP("The platform plugin has no fonts here (offscreen under Wine).");
        const QString words = QString::fromUtf8(
            runHostProgram("pdftotext", {"-layout", hostPath(pdf), "-"}).output).simplified();
        // The shelf label writes its "Harga" as a price, whatever the sheet holds.
        for (const QString word :
             {"Kopi Gayo", "Sabun Refill", "Rp 45.000", "Rp 12.500", "Rp 9.000,50"})
            QVERIFY2(words.contains(word), qPrintable(word + " in: " + words));
    }

    // A producer's list with its batch and expiry columns, printed on the A4 shelf sheet as GS1
    // DataMatrix, GS1 QR Code and a Digital Link QR: each label decodes (ZXing) to its row's data
    // in GS1's form, with the text GS1 asks for under it. A row that is no GS1 data is refused
    // before anything is encoded.
    void gs1DataFromTheColumnsPrints_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<int>("dataChoice");
        QTest::addColumn<QStringList>("decoded"); // ZXing's symbology identifier, then its text
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("GS1 DataMatrix") << "71" << 1
                                        << QStringList{"]d2 01089912345678911727123110A123",
                                                       "]d2 01089912345679071728063010B-7"}
                                        << QStringList{"(01) 08991234567891 (17) 271231 (10) A123",
                                                       "(01) 08991234567907 (17) 280630 (10) B-7"};
        QTest::newRow("GS1 QR Code") << "58" << 1
                                     << QStringList{"]Q3 01089912345678911727123110A123",
                                                    "]Q3 01089912345679071728063010B-7"}
                                     << QStringList{"(01) 08991234567891 (17) 271231 (10) A123",
                                                    "(01) 08991234567907 (17) 280630 (10) B-7"};
        QTest::newRow("GS1 Digital Link QR")
            << "58" << 2
            << QStringList{"]Q1 https://id.gs1.org/01/08991234567891/10/A123?17=271231",
                           "]Q1 https://id.gs1.org/01/08991234567907/10/B-7?17=280630"}
            << QStringList{"(01) 08991234567891", "(01) 08991234567907"};
    }
    void gs1DataFromTheColumnsPrints() {
        QFETCH(QString, symbology);
        QFETCH(int, dataChoice);
        QFETCH(QStringList, decoded);
        QFETCH(QStringList, texts);
        BatchFixture f(symbology, "rak-a4-3x7.lrf");
        QVERIFY(f.dialog->addRows(
            codelist::parseList("Kode Nomor;Jumlah;Nama Barang;Harga;No. Batch;Kedaluwarsa\n"
                                "8991234567891;1;Sambal Bawang;Rp 18.000;A123;31/12/2027\n"
                                "8991234567907;1;Sambal Ijo;Rp 19.000;B-7;2028-06-30\n")));
        auto *data = f.child<QComboBox>("cbxDataBarcode");
        data->setCurrentIndex(dataChoice);
        emit data->activated(dataChoice);
        QCOMPARE(f.list.gs1().columns.at(size_t(gs1::Field::Batch)), QString("No. Batch"));
        QCOMPARE(f.list.gs1().columns.at(size_t(gs1::Field::Expiry)), QString("Kedaluwarsa"));
        QVERIFY(f.child<QPushButton>("btnKolomGs1")->isEnabled());

        const QString pdf = f.program.file("gs1.pdf");
        f.dialogs.fileAnswers = {pdf};
        const OnOpen preview("PreviewDialog", [](QWidget *modal) {
            modal->findChild<QAction *>("actSave")->trigger();
        });
        f.dialog->preview();
        QCOMPARE(preview.count(), 1);
        QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.value(0).text));
        QCOMPARE(f.dialogs.asked.last().title, QString("Simpan Label"));
        // Labels 375 x 225 units at 150 an inch from (43, 89), 390 apart across; two dots a
        // unit at 300 dpi.
        const QImage page = rasterizePdf(pdf, 300);
        QVERIFY(!page.isNull());
        for (int n = 0; n < 3; ++n) {
            const QString file = f.program.file(QString("label%1.png").arg(n));
            QVERIFY(page.copy(QRect(2 * (43 + n * 390), 2 * 89, 750, 450)).save(file));
            const QString out =
                QString::fromUtf8(runHostProgram("ZXingReader", {hostPath(file)}).output);
            static const QRegularExpression found(
                "^Text:\\s+\"(.*)\"$[\\s\\S]*?^Identifier:\\s+(\\S+)$",
                QRegularExpression::MultilineOption);
            QStringList read;
            for (auto it = found.globalMatch(out); it.hasNext();) {
                const auto match = it.next();
                read << match.captured(2) + " " + match.captured(1);
            }
            QCOMPARE(read, n < 2 ? QStringList{decoded.at(n)} : QStringList());
        }
        if (!platformHasFonts())
            QSKIP("The platform plugin has no fonts here (offscreen under Wine).");
        const QString words =
            QString::fromUtf8(runHostProgram("pdftotext", {"-layout", hostPath(pdf), "-"}).output)
                .simplified();
        for (const QString &text : texts + QStringList{"Sambal Bawang", "Rp 19.000"})
            QVERIFY2(words.contains(text), qPrintable(text + " in: " + words));
    }

    // "Kolom GS1": a field's column changed, a producer's domain typed, the example line
    // following; taken with OK, left as it was with "Batal".
    void theGs1ColumnsAreChosenInTheirDialog() {
        BatchFixture f("58");
        QVERIFY(f.dialog->addRows(
            codelist::parseList("Kode Nomor;Jumlah;Lot;Exp\n8991234567891;1;A1;31/12/2027\n")));
        auto *data = f.child<QComboBox>("cbxDataBarcode");
        QVERIFY(!f.child<QPushButton>("btnKolomGs1")->isEnabled()); // the code as it is
        data->setCurrentIndex(2);
        emit data->activated(2);
        QStringList examples;
        for (const bool accept : {false, true}) {
            const OnOpen columns("Gs1Dialog", [&](QWidget *modal) {
                auto *lot = modal->findChild<QComboBox *>("cbxAi10");
                QCOMPARE(lot->currentText(), QString("Lot"));
                if (!accept) {
                    // Without its GTIN the row is no GS1 data, and the example says so.
                    auto *gtin = modal->findChild<QComboBox *>("cbxAi01");
                    gtin->setCurrentIndex(gtin->findText("(tidak dipakai)"));
                }
                lot->setCurrentIndex(lot->findText("(tidak dipakai)"));
                modal->findChild<QLineEdit *>("ledDomain")->setText("contoh.co.id");
                modal->findChild<QCheckBox *>("cbxTeksBiasa")->setChecked(true);
                examples << modal->findChild<QLabel *>("lblContohGs1")->text();
                if (accept)
                    static_cast<QDialog *>(modal)->accept();
            });
            f.child<QPushButton>("btnKolomGs1")->click();
            QCOMPARE(columns.count(), 1);
        }
        QCOMPARE(examples.first(),
                 QString("Baris 1: AI (17) harus disertai GTIN (AI 01), tetapi GTIN-nya kosong."));
        QCOMPARE(examples.last(), QString("Baris 1, simbologi 58: https://contoh.co.id/01/"
                                          "08991234567891?17=271231\nTeks di bawahnya: GTIN "
                                          "08991234567891  Exp 31/12/2027"));
        const gs1columns::Setup setup = f.list.gs1();
        QVERIFY(setup.enabled && setup.digitalLink && setup.plainText);
        QCOMPARE(setup.domain, QString("contoh.co.id"));
        QCOMPARE(setup.columns.at(size_t(gs1::Field::Batch)), QString());
        QCOMPARE(setup.columns.at(size_t(gs1::Field::Expiry)), QString("Exp"));
        // Back to the code as it is: the columns are kept for the next time.
        data->setCurrentIndex(0);
        emit data->activated(0);
        QVERIFY(!f.list.gs1().enabled);
        QCOMPARE(f.list.gs1().domain, QString("contoh.co.id"));
        QVERIFY(!f.child<QPushButton>("btnKolomGs1")->isEnabled());
        // A list whose GS1 choice comes back (restored) shows it.
        gs1columns::Setup restored = f.list.gs1();
        restored.enabled = true;
        restored.digitalLink = true;
        f.list.setGs1(restored);
        QCOMPARE(data->currentIndex(), 2);
        QVERIFY(f.child<QPushButton>("btnKolomGs1")->isEnabled());
    }

    // Counts are grouped by thousands as Indonesian writes them; a list without a quantity
    // column says it makes one label a row.
    void countsAreWrittenTheIndonesianWay() {
        BatchFixture f;
        const QString list = f.program.file("daftar.csv");
        f.program.write("daftar.csv", "Kode Nomor;Nama\nA1;Kopi\nA2;Teh\n");
        f.dialogs.fileAnswers = {list};
        f.dialog->importList();
        const QString said = f.child<QLabel>("lblRingkasan")->text();
        QVERIFY2(said.startsWith("2 baris, 2 label. Kode dari kolom \"Kode Nomor\", tanpa kolom "
                                 "jumlah (1 label per baris)."),
                 qPrintable(said));
        QVERIFY(f.list.setData(f.list.index(0, LabelList::QuantityColumn), 1999, Qt::EditRole));
        QVERIFY2(f.child<QLabel>("lblRingkasan")->text().startsWith("2 baris, 2.000 label."),
                 qPrintable(f.child<QLabel>("lblRingkasan")->text()));
    }

    void aRowThatIsNoGs1DataIsRefused() {
        BatchFixture f("71", "rak-a4-3x7.lrf");
        QVERIFY(f.dialog->addRows(
            codelist::parseList("Kode Nomor;Jumlah;Nama Barang;Harga;Batch;Exp\n"
                                "8991234567891;1;Sambal Bawang;Rp 18.000;A123;31/12/2027\n"
                                "8991234567892;1;Sambal Ijo;Rp 19.000;B7;31/12/2027\n"
                                "8991234567907;1;Sambal Roa;Rp 21.000;C7;310231\n")));
        auto *data = f.child<QComboBox>("cbxDataBarcode");
        data->setCurrentIndex(1);
        emit data->activated(1);
        const OnOpen preview("PreviewDialog");
        f.dialog->preview();
        QCOMPARE(preview.count(), 0);
        QCOMPARE(f.dialogs.messages.size(), 1);
        QVERIFY2(f.dialogs.messages.constFirst().text.startsWith(
                     "2 baris tidak dapat dibuat barcodenya dan ditandai merah."),
                 qPrintable(f.dialogs.messages.constFirst().text));
        const int reason = f.list.reasonColumn();
        QCOMPARE(f.cell(0, reason), QString());
        QCOMPARE(f.cell(1, reason),
                 QString("GTIN 8991234567892: digit pemeriksa 2 salah, seharusnya 1."));
        QCOMPARE(f.cell(2, reason),
                 QString("Kedaluwarsa (AI 17): \"310231\" bukan tanggal (tulis misalnya "
                         "31/12/2027)."));
        QCOMPARE(f.list.index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(255, 215, 215));
    }

    // Warnings in the status line: counted, the list's own word, and the columns taken; a row
    // of quantity 0 makes no label and is not checked.
    void theStatusLineCountsWarningsAndNamesTheColumns() {
        BatchFixture f("13");
        f.dialogs.fileAnswers = {QString(LISTS_DIR) + "/upc-stock.csv"};
        f.dialog->importList();
        auto *summary = f.child<QLabel>("lblRingkasan");
        // The program's own template has no labels for the list's "Nama": the line says so.
        const QString noGrid("Label \"Bawaan (preprnbcd.lrf)\" tidak punya susunan label: "
                             "barcode dicetak berderet tanpa nama dan harga. Pilih kertas label "
                             "Anda di \"Label\" (Alt+L), atau buat dengan \"Label Baru...\"");
        QCOMPARE(summary->text(), QString("2 baris, 2 label, 1 peringatan (kuning). Kode dari "
                                          "kolom \"Kode\", jumlah dari kolom \"Jumlah\". ") +
                                      noGrid);
        f.child<QComboBox>("cbxSimbologi")->setCurrentIndex(catalogue::findByCode("20"));
        QCOMPARE(summary->text(), QString("2 baris, 2 label. Kode dari kolom \"Kode\", jumlah dari "
                                          "kolom \"Jumlah\". Semua kode tampak UPC-A; "
                                          "Simbologi sekarang 20 Code 128. ") +
                                      noGrid);
        f.dialogs.confirmAnswers = {true};
        f.dialog->clearRows();
        QCOMPARE(summary->text(), QString("0 baris, 0 label"));
        f.dialogs.messages.clear();

        // "ABC" is no EAN, but its row makes no label.
        f.child<QComboBox>("cbxSimbologi")->setCurrentIndex(catalogue::findByCode("13"));
        QApplication::clipboard()->setText("Kode\tJumlah\n8991234501017\t2\nABC\t0\n");
        f.child<QTableView>("tblDaftar")->findChild<QAction *>("actTempel")->trigger();
        QCOMPARE(f.cell(1, LabelList::QuantityColumn), QString("0"));
        const OnOpen preview("PreviewDialog", [](QWidget *modal) { modal->close(); });
        f.child<QPushButton>("btnPratinjau")->click();
        QTRY_COMPARE(preview.count(), 1);
        QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.value(0).text));
        QCOMPARE(f.list.reason(1), QString());
    }

    void aBadListFromAnotherProgramIsKeptAndNamed() {
        WindowFixture f;
        f.program.write("debaca-ditolak.csv", "an older one");
        f.program.write("debaca.csv", "A;1\nB;banyak\n");
        const OnOpen batch("BatchDialog");
        f.window.show();
        QTRY_COMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(batch.count(), 0);
        QCOMPARE(f.dialogs.messages.constFirst().text,
                 QString("Daftar dari program lain tidak diambil: %1\nBaris 2, kolom 2 (Jumlah): "
                         "jumlah \"banyak\" bukan bilangan bulat 0 sampai 9999.\nBerkasnya "
                         "disimpan sebagai %2.")
                     .arg(QDir::toNativeSeparators(f.program.file("debaca.csv")),
                          QDir::toNativeSeparators(f.program.file("debaca-ditolak.csv"))));
        QVERIFY(!f.program.exists("debaca.csv"));
        QCOMPARE(f.program.read("debaca-ditolak.csv"), QByteArray("A;1\nB;banyak\n"));
    }

    // A list handed over as a pipe is never opened (the program would wait for its writer): it
    // is set aside as a list that is none.
    void aListFromAnotherProgramThatIsAPipeIsSetAside() {
#ifndef Q_OS_UNIX
        QSKIP("Pipes in a folder are the system's own on Unix.");
#else
        WindowFixture f(TempProgramFolder::RealEncoder, [](const TempProgramFolder &program) {
            QCOMPARE(runHostProgram("mkfifo", {hostPath(program.file("debaca.csv"))}).exitCode, 0);
        });
        const OnOpen batch("BatchDialog");
        f.window.show();
        QTRY_COMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(batch.count(), 0);
        QVERIFY2(f.dialogs.messages.constFirst().text.contains("bukan berkas biasa"),
                 qPrintable(f.dialogs.messages.constFirst().text));
        QVERIFY(!f.program.exists("debaca.csv"));
        QVERIFY(QFileInfo(f.program.file("debaca-ditolak.csv")).exists());
#endif
    }

    void theListOutlivesTheDialog() {
        WindowFixture f;
        f.program.write("preprnbcd.lrf", R"(<report><page size="A4"><labels columns="2" rows="2"
            width="300" height="150"><text width="300" height="20">{Harga}</text></labels>
            </page></report>)");
        int opened = 0;
        QStringList seen;
        const OnOpen batch("BatchDialog", [&](QWidget *modal) {
            auto *dialog = static_cast<BatchDialog *>(modal);
            auto *table = dialog->findChild<QTableView *>("tblDaftar");
            QAbstractItemModel *model = table->model();
            if (opened++ == 0) {
                // The template's {Harga} is a column to type into from the start.
                QCOMPARE(model->headerData(2, Qt::Horizontal).toString(), QString("Harga"));
                QVERIFY(dialog->addRows({{"A-1", 2, {}}, {"A-2", 1, {}}}));
                QVERIFY(model->setData(model->index(1, 2), "Rp 5.000"));
                QVERIFY(model->setData(model->index(2, 0), "A-3")); // the row to type into
                QTest::keyClick(dialog, Qt::Key_Escape); // closed, the list kept
                return;
            }
            for (int r = 0; r < model->rowCount(); ++r)
                seen << QString("%1 %2 %3").arg(model->index(r, 0).data().toString(),
                                                 model->index(r, 1).data().toString(),
                                                 model->index(r, 2).data().toString());
            // Only "Kosongkan Daftar" empties it, after a question: "Tidak" keeps it.
            f.dialogs.confirmAnswers = {false, true};
            auto *clear = dialog->findChild<QPushButton *>("btnKosongkan");
            clear->click();
            QCOMPARE(dialog->rows().size(), 3);
            clear->click();
            QVERIFY(dialog->rows().isEmpty());
        });
        f.window.show();
        f.window.findChild<QAction *>("MenuCetakBanyak")->trigger();
        f.window.findChild<QAction *>("MenuCetakBanyak")->trigger();
        QCOMPARE(batch.count(), 2);
        QCOMPARE(seen, (QStringList{"A-1 2 ", "A-2 1 Rp 5.000", "A-3 1 ", "  "}));
        QCOMPARE(f.dialogs.messages.size(), 2); // the two questions
        QCOMPARE(
            f.dialogs.messages.constFirst().text,
            QString("Kosongkan daftar? 3 baris beserta kolomnya akan dihapus.\n[&Ya] [&Tidak]"));
    }

    void aRefusedRowBlocksThePreviewAndShowsItsReason() {
        BatchFixture f("20"); // Code 128 takes any of these; a row's own "Tipe" 13 (EAN) does not
        QVERIFY(f.dialog->addRows(
            codelist::parseList("Kode;Jumlah;Tipe\n8991234501017;2\nABC;1;13\n8991234501031;1;"
                                "13\n899123450104;1;\n")));
        // A symbology typed in the table that is none is not taken, and the status line says so.
        QVERIFY(!f.list.setData(f.list.index(3, 2), "EAN", Qt::EditRole));
        QVERIFY(!f.list.setData(f.list.index(3, 2), "QR", Qt::EditRole));
        QCOMPARE(f.child<QLabel>("lblRingkasan")->text(),
                 QString("4 baris, 5 label. Tipe \"QR\" bukan nomor simbologi dari daftar "
                         "simbologi; isi nomornya, misalnya 13 untuk EAN."));
        {
            const OnOpen preview("PreviewDialog");
            f.dialog->preview();
            QCOMPARE(preview.count(), 0);
        }
        QCOMPARE(f.dialogs.messages.size(), 1);
        const QString text = f.dialogs.messages.constFirst().text;
        QVERIFY2(text.startsWith("1 baris tidak dapat dibuat barcodenya dan ditandai merah.") &&
                     text.contains("Baris 2 (\"ABC\"): ") && text.contains("karakter"),
                 qPrintable(text));
        const int reason = f.list.reasonColumn();
        QVERIFY2(f.cell(1, reason).contains("karakter"), qPrintable(f.cell(1, reason)));
        QVERIFY(f.cell(0, reason).isEmpty());
        QVERIFY(f.cell(2, reason).isEmpty()); // its own "Tipe": an EAN
        QVERIFY(f.cell(3, reason).isEmpty());
        QCOMPARE(f.list.index(1, 0).data(Qt::BackgroundRole).value<QBrush>().color(),
                 QColor(255, 215, 215));
        QCOMPARE(f.child<QTableView>("tblDaftar")->currentIndex().row(), 1);

        // Mended, the same list goes through.
        QVERIFY(f.list.setData(f.list.index(1, 0), "8991234501024", Qt::EditRole));
        QVERIFY(f.cell(1, reason).isEmpty());
        QCOMPARE(f.child<QLabel>("lblRingkasan")->text(), QString("4 baris, 5 label"));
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
        QCOMPARE(labels, 5);
        QCOMPARE(pictures.size(), 4);
        QVERIFY(f.dialogs.messages.isEmpty());
    }

    void aLabelTextNamingAColumnTheListLacksBlocksThePreview() {
        BatchFixture f;
        QVERIFY(f.dialog->addRows({{"OMB-1", 1, {}}}));
        // The template changed while the dialog was open: its labels now show {Harga}.
        f.program.write("preprnbcd.lrf", R"(<report><page size="A4"><labels columns="2" rows="2"
            width="300" height="150"><text width="300" height="20">{Harga} {Kode Nomor}</text>
            </labels></page></report>)");
        {
            const OnOpen preview("PreviewDialog");
            f.dialog->preview();
            QCOMPARE(preview.count(), 0);
        }
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(f.dialogs.messages.constFirst().text,
                 QString("Templat label memakai kolom yang tidak ada di daftar: {Harga}. Kolom itu "
                         "sudah ditambahkan ke daftar; isi lalu tekan Pratinjau lagi."));
        QCOMPARE(f.list.fieldNames(), QStringList{"Harga"});
        // Filled in, it goes through, and "Simpan" offers PDF first.
        QVERIFY(f.list.setData(f.list.index(0, 2), "Rp 5.000", Qt::EditRole));
        f.dialogs.messages.clear();
        QString text;
        const OnOpen preview("PreviewDialog", [&](QWidget *modal) {
            text = static_cast<PreviewDialog *>(modal)->pages().constFirst().views.constFirst().text;
            f.dialogs.fileAnswers = {QString()};
            modal->findChild<QAction *>("actSave")->trigger();
        });
        f.dialog->preview();
        QCOMPARE(preview.count(), 1);
        QCOMPARE(text, QString("Rp 5.000 OMB-1"));
        QCOMPARE(f.dialogs.asked.constLast().filters.constFirst(), QString("Dokumen PDF (*.pdf)"));
        QCOMPARE(f.dialogs.asked.constLast().defaultSuffix, QString("pdf"));
    }

    // "Batal" while the codes are being encoded: single runs stop after the one under way; a batch
    // run (held by the stand-in encoder, as a long one runs) is ended at once and its pictures'
    // folder removed.
    void batalStopsTheCheck_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<int>("stoppedAt");
        QTest::newRow("single runs (PDF417)") << "55" << 1;
        QTest::newRow("one batch run (Code 128)") << "20" << 0;
    }
    void batalStopsTheCheck() {
        QFETCH(QString, symbology);
        QFETCH(int, stoppedAt);
        BatchFixture f(symbology);
        QFile::remove(f.program.folder().encoder());
        QVERIFY(QFile::copy(HOLDING_ENCODER, f.program.folder().encoder()));
        // The stand-in holds a batch whose first line is "HOLD" (a single run of it is not wanted).
        QList<CodeRow> rows{{stoppedAt == 0 ? "HOLD" : "KODE", 1, {}}};
        for (int i = 0; i < 39; ++i)
            rows.append({QString("KODE-%1").arg(i), 1, {}});
        QVERIFY(f.dialog->addRows(rows));
        auto *progress = f.child<QProgressBar>("prgPeriksa");
        bool labelChoosable = true;
        QTimer::singleShot(0, f.dialog.get(), [&] {
            labelChoosable = f.child<QComboBox>("cbxLabel")->isEnabled();
            f.child<QPushButton>("btnBatal")->click();
        });
        const OnOpen preview("PreviewDialog");
        f.dialog->preview();
        QVERIFY(!labelChoosable); // not while the codes are checked
        QVERIFY(f.child<QComboBox>("cbxLabel")->isEnabled());
        // Without the user's data folder there is nowhere to keep a label of one's own.
        QVERIFY(!f.child<QPushButton>("btnLabelBaru")->isEnabled());
        QCOMPARE(progress->maximum(), 40);
        QCOMPARE(progress->value(), stoppedAt);
        QCOMPARE(preview.count(), 0);
        QVERIFY(f.dialogs.messages.isEmpty());
        QVERIFY(f.child<QPushButton>("btnPratinjau")->isEnabled());
        // Nothing left behind, and the held encoder did not run out its minute.
        QCOMPARE(QDir(f.program.path()).entryList({"obk-batch-*"}, QDir::AllEntries),
                 QStringList());
        QVERIFY(!f.program.exists("batch-ran-out"));
    }

    void enterEndsAnEditAndOtherwisePreviews() {
        BatchFixture f;
        f.list.addFields({"Nama"});
        f.dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
        auto *table = f.child<QTableView>("tblDaftar");
        table->setFocus();
        table->setCurrentIndex(f.list.index(0, 0));
        table->edit(f.list.index(0, 0));
        QWidget *editor = QApplication::focusWidget();
        QVERIFY(editor && editor != table);
        const OnOpen preview("PreviewDialog");
        QTest::keyClicks(editor, "OMB-7");
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(200);
        QCOMPARE(preview.count(), 0);
        QCOMPARE(shownRows(f.dialog->rows()), QStringList{"OMB-7 x1"});
        // The same in "Jumlah", a spin box.
        table->setCurrentIndex(f.list.index(0, 1));
        table->edit(f.list.index(0, 1));
        editor = QApplication::focusWidget();
        QVERIFY(editor && editor != table);
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, "3");
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::qWait(200);
        QCOMPARE(preview.count(), 0);
        QCOMPARE(shownRows(f.dialog->rows()), QStringList{"OMB-7 x3"});
        // Tab moves through the cells that can be edited: past "Nama", "Keterangan" is skipped.
        QTRY_VERIFY(table->hasFocus());
        QTest::keyClick(table, Qt::Key_Tab);
        QCOMPARE(table->currentIndex(), f.list.index(0, 2));
        QTest::keyClick(table, Qt::Key_Tab);
        QCOMPARE(table->currentIndex(), f.list.index(1, 0));
        QTest::keyClick(table, Qt::Key_Backtab);
        QCOMPARE(table->currentIndex(), f.list.index(0, 2));
        // Not editing: Enter presses "Pratinjau", the default button; so does Alt+P.
        QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(preview.count(), 1);
        f.dialog->activateWindow(); // back from the preview
        QVERIFY(QTest::qWaitForWindowActive(f.dialog.get()));
        QCOMPARE(QApplication::focusWidget(), table); // where the user left off
        QTest::keyClick(table, Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(preview.count(),
                     2); // a button's access key presses it visibly, a moment later
        // Every button has its access key.
        for (QPushButton *button : f.dialog->findChildren<QPushButton *>())
            QVERIFY2(button->text().contains('&'), qPrintable(button->text()));
        // Typing in the symbology finds it as the main window's list does.
        auto *symbology = f.child<QComboBox>("cbxSimbologi");
        QCOMPARE(symbology->count(), 88);
        QTest::keyClicks(symbology, "matrix");
        QCOMPARE(symbology->currentText(), catalogue::entryText(catalogue::findTyped("matrix")));
        QVERIFY(symbology->currentText().contains("Data Matrix"));
    }

    // Alt+P with the symbology chosen and the list empty: "Pratinjau" says the list is empty; no
    // "p" (nor the "q" of Alt+Q, nor the "c" of Ctrl+C) is typed into the symbology, here or in the
    // main window.
    void anAccessKeyIsNeverTypedIntoTheSymbology() {
        WindowFixture f;
        QString chosen;
        const OnOpen batch("BatchDialog", [&](QWidget *modal) {
            QVERIFY(QTest::qWaitForWindowActive(modal));
            auto *symbology = modal->findChild<QComboBox *>("cbxSimbologi");
            symbology->setFocus();
            QTest::keyClick(symbology, Qt::Key_P, Qt::AltModifier);
            QTest::keyClick(symbology, Qt::Key_Q, Qt::AltModifier); // no access key of this dialog
            QTest::keyClick(symbology, Qt::Key_C, Qt::ControlModifier);
            QTRY_COMPARE(f.dialogs.messages.size(), 1);
            chosen = symbology->currentText();
        });
        f.window.show();
        auto *mainList = f.child<QListWidget>("ListBox1");
        mainList->setCurrentRow(catalogue::findByCode("13"));
        f.window.findChild<QAction *>("MenuCetakBanyak")->trigger();
        QCOMPARE(batch.count(), 1);
        QVERIFY(f.dialogs.messages.constFirst().text.startsWith("Daftar masih kosong."));
        QCOMPARE(chosen, catalogue::entryText(catalogue::findByCode("13")));
        QCOMPARE(mainList->currentRow(), catalogue::findByCode("13"));
    }

    void rowsArePastedGeneratedImportedSavedAndDeleted() {
        BatchFixture f;
        auto *table = f.child<QTableView>("tblDaftar");
        QApplication::clipboard()->setText("A-1\t3\nA-2\t1\n");
        table->findChild<QAction *>("actTempel")->trigger(); // Ctrl+V
        {
            const OnOpen series("SeriesDialog", [](QWidget *modal) {
                const QSize size = modal->size();
                modal->findChild<QLineEdit *>("ledAwalan")->setText("INV-");
                modal->findChild<QLineEdit *>("ledNomorAwal")->setText("1");
                modal->findChild<QSpinBox *>("spnBanyaknya")->setValue(100);
                modal->findChild<QLineEdit *>("ledLangkah")->setText("1");
                modal->findChild<QSpinBox *>("spnDigit")->setValue(5);
                modal->findChild<QLineEdit *>("ledAkhiran")->setText("-GUDANG-UTARA-RAK-12");
                QCOMPARE(modal->findChild<QLabel *>("lblContoh")->text(),
                         QString("INV-00001-GUDANG-UTARA-RAK-12 ... INV-00100-GUDANG-UTARA-RAK-12"));
                QCOMPARE(modal->size(), size); // the dialog keeps its size while typing
                modal->findChild<QLineEdit *>("ledAkhiran")->clear();
                static_cast<QDialog *>(modal)->accept();
            });
            f.dialog->addSeries();
            QCOMPARE(series.count(), 1);
        }
        QList<CodeRow> rows = f.dialog->rows();
        QCOMPARE(rows.size(), 102);
        QCOMPARE(shownRows(rows.mid(0, 3)), (QStringList{"A-1 x3", "A-2 x1", "INV-00001 x1"}));
        QCOMPARE(rows.constLast().code, QString("INV-00100"));
        // A paste lands at the current row, over it and the next, as in a spreadsheet.
        QApplication::clipboard()->setText("P-1;2\nP-2;5");
        table->setCurrentIndex(f.list.index(1, 0));
        table->findChild<QAction *>("actTempel")->trigger();
        QCOMPARE(shownRows(f.dialog->rows().mid(0, 4)),
                 (QStringList{"A-1 x3", "P-1 x2", "P-2 x5", "INV-00002 x1"}));
        QCOMPARE(f.dialog->rows().size(), 102);

        // A file with a bad line adds nothing and names the line.
        f.program.write("list.csv", "Kode;Jumlah\nB-1;2\nB-2;2,5\n");
        f.dialogs.fileAnswers = {f.program.file("list.csv")};
        f.dialog->importList();
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(f.dialogs.messages.constFirst().text,
                 QString("Daftar tidak diimpor.\nBaris 3, kolom 2 (Jumlah): jumlah \"2,5\" bukan "
                         "bilangan bulat 0 sampai 9999."));
        QCOMPARE(f.dialog->rows().size(), 102);

        // Past 1,000,000 labels nothing is added.
        f.dialogs.messages.clear();
        QVERIFY(!f.dialog->addRows(QList<CodeRow>(100, CodeRow{"X", 9999, {}})));
        QCOMPARE(f.dialogs.messages.constFirst().text,
                 QString("Daftar menjadi 1.000.009 label, lebih dari batas 1.000.000 label. Tidak "
                         "ada baris yang diambil."));
        QCOMPARE(f.dialog->rows().size(), 102);

        // "Simpan Daftar..." writes what "Impor..." reads back as it was, fields included.
        f.dialogs.messages.clear();
        QApplication::clipboard()->setText("Kode;Nama Barang\nA-1;\"Kopi; \"\"Gayo\"\"\"");
        table->setCurrentIndex(f.list.index(0, 0));
        table->findChild<QAction *>("actTempel")->trigger();
        f.dialogs.fileAnswers = {f.program.file("saved.csv")};
        f.child<QPushButton>("btnSimpanDaftar")->click();
        QCOMPARE(f.dialogs.asked.constLast().defaultSuffix, QString("csv"));
        LabelList again;
        const codelist::ReadResult read = codelist::readListFile(f.program.file("saved.csv"));
        QVERIFY2(read.error.isEmpty(), qPrintable(read.error));
        QVERIFY(again.add(read).isEmpty());
        QCOMPARE(again.fieldNames(), QStringList{"Nama Barang"});
        QCOMPARE(again.rows(), f.list.rows());
        QCOMPARE(again.rows().constFirst().fields, QStringList{"Kopi; \"Gayo\""});
        QVERIFY(f.dialogs.messages.isEmpty());

        table->clearSelection();
        table->setCurrentIndex(f.list.index(1, 0));
        table->selectRow(1);
        table->findChild<QAction *>("actHapusBaris")->trigger(); // Delete
        QCOMPARE(f.dialog->rows().value(1).code, QString("P-2"));
        f.dialogs.confirmAnswers = {true};
        table->findChild<QAction *>("actKosongkan")->trigger();
        QVERIFY(f.dialog->rows().isEmpty());
        QCOMPARE(f.list.rowCount(), 1); // the row to type into
    }

    // Paste, Delete and "Kosongkan Daftar" as a user meets them.
    void pastedRowsAreKeptDeletedAndCleared() {
        BatchFixture f;
        auto *table = f.child<QTableView>("tblDaftar");
        // A first row whose last column happens to be a column's name is a row all the same.
        QApplication::clipboard()->setText("8991234501017;2;EAN\n8991234501024;1;EAN\n");
        table->findChild<QAction *>("actTempel")->trigger();
        QCOMPARE(shownRows(f.dialog->rows()),
                 (QStringList{"8991234501017 x2", "8991234501024 x1"}));
        QCOMPARE(f.list.fieldNames(), QStringList{"Kolom 3"});
        QVERIFY(f.dialogs.messages.isEmpty());
        // Delete with a current cell and nothing selected removes the current row.
        table->setCurrentIndex(f.list.index(0, 1));
        table->clearSelection();
        table->findChild<QAction *>("actHapusBaris")->trigger();
        QCOMPARE(shownRows(f.dialog->rows()), QStringList{"8991234501024 x1"});
        table->setCurrentIndex(f.list.index(0, 0));
        table->clearSelection();
        table->findChild<QAction *>("actHapusBaris")->trigger();
        QVERIFY(f.dialog->rows().isEmpty());
        // No rows left, but a column: "Kosongkan Daftar" asks, then removes it.
        QCOMPARE(f.list.columnCount(), 4);
        f.dialogs.confirmAnswers = {true};
        f.child<QPushButton>("btnKosongkan")->click();
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(
            f.dialogs.messages.constFirst().text,
            QString("Kosongkan daftar? 0 baris beserta kolomnya akan dihapus.\n[&Ya] [&Tidak]"));
        QCOMPARE(f.list.fieldNames(), QStringList());
        QCOMPARE(f.list.columnCount(), 3); // Kode Nomor, Jumlah, Keterangan
    }

    // A row's own "Tipe" of three digits or zero-padded, pasted, goes through "Pratinjau" in
    // its own symbology.
    void symbologyNumbersOfEveryFormGoThrough() {
        BatchFixture f; // Code 128 in the dialog
        QApplication::clipboard()->setText("Kode;Tipe\n8991234501017;013\nABC123;102\n"
                                           "331234567890|[99]1234-abcd;130\nA-1;\n");
        f.child<QTableView>("tblDaftar")->findChild<QAction *>("actTempel")->trigger();
        QCOMPARE(f.dialog->rows().size(), 4);
        QStringList pictures;
        const OnOpen preview("PreviewDialog", [&](QWidget *modal) {
            for (const ReportView &view : static_cast<PreviewDialog *>(modal)->pages().constFirst().views)
                pictures << QString("%1x%2").arg(view.picture.width()).arg(view.picture.height());
        });
        f.dialog->preview();
        QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.value(0).text));
        QCOMPARE(preview.count(), 1);
        // Each as the encoder draws it in that symbology on its own; the EAN with bars as tall
        // as GS1 asks at 100 units an inch (70 modules).
        QStringList expected;
        for (const auto &[number, code] :
             {std::pair{13, "8991234501017"}, {102, "ABC123"}, {130, "331234567890|[99]1234-abcd"},
              {20, "A-1"}}) {
            const QStringList parts = QString(code).split('|');
            const QImage single = QImage::fromData(zintPng(
                number, parts.constLast(),
                parts.size() > 1 ? QStringList{"--primary=" + parts.constFirst()}
                : number == 13   ? QStringList{"--height=70"}
                                 : QStringList()));
            expected << QString("%1x%2").arg(single.width()).arg(single.height());
        }
        QCOMPARE(pictures, expected);
    }

    // A label's {Jumlah} is the row's quantity, and two rows of one code keep their own fields.
    void labelTextsShowEachRowsOwnValues() {
        BatchFixture f("13");
        f.program.write("preprnbcd.lrf", R"(<report><page size="A4"><labels columns="2" rows="2"
            width="300" height="150"><text width="300" height="20">{Harga} x{Jumlah}</text>
            <picture top="20" width="300" height="130"/></labels></page></report>)");
        QVERIFY(f.dialog->addRows(codelist::parseList(
            "Kode;Jumlah;Harga\n8991234501017;2;Rp 5.000\n8991234501017;1;Rp 6.000\n")));
        QStringList texts;
        const OnOpen preview("PreviewDialog", [&](QWidget *modal) {
            for (const ReportView &view : static_cast<PreviewDialog *>(modal)->pages().constFirst().views) {
                if (view.kind == ReportView::Text)
                    texts << view.text;
            }
        });
        f.dialog->preview();
        QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.value(0).text));
        QCOMPARE(preview.count(), 1);
        QCOMPARE(texts, (QStringList{"Rp 5.000 x2", "Rp 5.000 x2", "Rp 6.000 x1"}));
        QCOMPARE(f.list.fieldNames(), QStringList{"Harga"}); // no column added for {Jumlah}
    }

    void startingLabelIsWithinOnePage() {
        // A sheet of 2 x 2 labels, 100 x 50 units from (10, 20), 10 apart across and 5 down.
        BatchFixture f;
        f.program.write("preprnbcd.lrf", R"(<report><page width="400" height="300">
            <labels columns="2" rows="2" left="10" top="20" width="100" height="50" gap-x="10"
                    gap-y="5"/></page></report>)");
        QVERIFY(f.dialog->addRows({{"A", 1, {}}, {"B", 1, {}}, {"C", 1, {}}, {"D", 1, {}}}));
        f.child<QSpinBox>("spnMulaiDariLabel")->setValue(5);
        {
            const OnOpen preview("PreviewDialog");
            f.dialog->preview();
            QCOMPARE(preview.count(), 0);
        }
        QCOMPARE(f.dialogs.messages.constFirst().text,
                 QString("Mulai dari label harus 1 sampai 4: satu halaman templat ini memuat 4 "
                         "label."));
        // The last label of the sheet is a start.
        f.dialogs.messages.clear();
        f.child<QSpinBox>("spnMulaiDariLabel")->setValue(4);
        QStringList last;
        {
            const OnOpen preview("PreviewDialog", [&](QWidget *modal) {
                for (const ReportPage &page : static_cast<PreviewDialog *>(modal)->pages())
                    last << QString::number(page.views.constFirst().label);
            });
            f.dialog->preview();
            QCOMPARE(preview.count(), 1);
        }
        QVERIFY(f.dialogs.messages.isEmpty());
        QCOMPARE(last, (QStringList{"4", "1"}));
        // From the second label, in the middle of the sheet: across the first row, then the
        // second row, then the next page.
        f.child<QSpinBox>("spnMulaiDariLabel")->setValue(2);
        QStringList seen;
        const OnOpen preview("PreviewDialog", [&](QWidget *modal) {
            const QList<ReportPage> pages = static_cast<PreviewDialog *>(modal)->pages();
            for (int p = 0; p < pages.size(); ++p) {
                for (const ReportView &view : pages.at(p).views)
                    seen << QString("%1:%2 label %3 in %4,%5")
                                .arg(p + 1)
                                .arg(f.list.rows().at(seen.size()).code)
                                .arg(view.label)
                                .arg(view.left + view.width / 2)
                                .arg(view.top + view.height / 2);
            }
        });
        f.dialog->preview();
        QCOMPARE(preview.count(), 1);
        QCOMPARE(seen, (QStringList{"1:A label 2 in 170,45", "1:B label 3 in 60,100",
                                    "1:C label 4 in 170,100", "2:D label 1 in 60,45"}));
    }
};

QTEST_MAIN(TestBatchDialog)
#include "tst_batchdialog.moc"
