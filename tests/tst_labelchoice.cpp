// The "Label" choice of "Cetak Banyak": the labels that come with Ombarik, the user's own made in
// "Label Baru", and gLabels' products, chosen and kept across starts; the form that makes a label
// refuses one that cannot work, and what it makes prints with every label in its place.
#include "testsupport.h"

#include "batchdialog.h"
#include "catalogue.h"
#include "designdoc.h"
#include "designview.h"
#include "labeldesigner.h"
#include "labelform.h"
#include "labellist.h"
#include "labelobject.h"
#include "labelstock.h"
#include "previewdialog.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A program folder with the templates Ombarik comes with, a data folder of the user's, and
// gLabels' product database as Debian installs it.
struct LabelFixture {
    LabelFixture() {
        QDir().mkpath(program.file("templates"));
        for (const QString &name : QDir(TEMPLATES_DIR).entryList({"*.lrf"}))
            QFile::copy(QString(TEMPLATES_DIR) + "/" + name, program.file("templates/" + name));
        options.symbologyNumber = "13";
        options.scale = "1";
    }
    // A dialog as "Cetak Banyak" opens it, once per start of the program.
    std::unique_ptr<BatchDialog> open() {
        return std::make_unique<BatchDialog>(
            BatchSetup{program.folder(), options, {}, data.path(), {QString(GLABELS_TEMPLATES)}},
            list, dialogs);
    }
    QStringList programFiles() const {
        QStringList files;
        for (const QFileInfo &info : QDir(program.path()).entryInfoList(QDir::Files))
            files << info.fileName();
        return files;
    }

    TempProgramFolder program;
    QTemporaryDir data;
    ScriptedDialogs dialogs;
    BarcodeOptions options;
    LabelList list;
};

QStringList itemTexts(const QComboBox *box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
        if (!box->itemText(i).isEmpty())
            texts << box->itemText(i);
    }
    return texts;
}

void activate(QComboBox *box, const QString &text) {
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
    emit box->activated(index);
}

// The form's fields as a box gives them.
struct Box {
    QString name;
    int paper = 0;   // A4, F4, A5, Letter, Legal, own size, roll
    int printer = 0; // office, 203 dpi, 300 dpi
    int columns = 1;
    int rows = 1;
    QStringList mm; // label width, height, left, top, gap across, down[, paper width, height]
};

} // namespace

Q_DECLARE_METATYPE(Box)

namespace {

void fill(QWidget *form, const Box &box) {
    form->findChild<QLineEdit *>("ledNama")->setText(box.name);
    form->findChild<QComboBox *>("cbxKertas")->setCurrentIndex(box.paper);
    form->findChild<QComboBox *>("cbxPrinter")->setCurrentIndex(box.printer);
    form->findChild<QSpinBox *>("spnKolom")->setValue(box.columns);
    form->findChild<QSpinBox *>("spnBaris")->setValue(box.rows);
    const QStringList edits{"ledLebarLabel",   "ledTinggiLabel", "ledMarginKiri",
                            "ledMarginAtas",   "ledJarakSamping", "ledJarakBawah",
                            "ledLebarKertas",  "ledTinggiKertas"};
    for (int i = 0; i < box.mm.size(); ++i)
        form->findChild<QLineEdit *>(edits.at(i))->setText(box.mm.at(i));
}

// Texts above and below one barcode, as a label of the earlier form has them: the designer lays
// them out as that form did.
void setTexts(QWidget *form, const QList<labelstock::LabelText> &texts) {
    auto *labelForm = qobject_cast<LabelForm *>(form);
    QVERIFY(labelForm);
    labelstock::LabelStock stock = labelForm->stock();
    stock.objects.clear();
    stock.texts = texts;
    labelForm->setStock(stock);
}

// Name above, price below in bold.
void shelfTexts(QWidget *form) {
    setTexts(form, {{"{Nama Barang}", 9, false, Qt::AlignHCenter, false},
                    {"{Harga}", 12, true, Qt::AlignHCenter, true}});
}

// The texts of the label in the form's designer, above the barcode, then below it:
// "text|size|bold|alignment".
QStringList textRows(QWidget *form) {
    QStringList rows;
    for (const labelstock::LabelText &t : qobject_cast<LabelForm *>(form)->stock().texts)
        rows << QString("%1|%2|%3|%4")
                    .arg(t.text)
                    .arg(t.fontSize)
                    .arg(t.bold ? "tebal" : "")
                    .arg(t.align == Qt::AlignLeft     ? "Kiri"
                         : t.align == Qt::AlignRight ? "Kanan"
                                                     : "Tengah");
    return rows;
}

// Two texts above the barcode and two below, each of its own size, weight and alignment.
void fourTexts(QWidget *form) {
    setTexts(form, {{"{Nama Barang}", 9, false, Qt::AlignLeft, false},
                    {"Isi 250 g", 7, false, Qt::AlignRight, false},
                    {"{Harga}", 12, true, Qt::AlignHCenter, true},
                    {"Promo", 8, true, Qt::AlignLeft, true}});
}

const QStringList kFourTexts{"{Nama Barang}|9||Kiri", "Isi 250 g|7||Kanan",
                             "{Harga}|12|tebal|Tengah", "Promo|8|tebal|Kiri"};

// A label file as "Ubah Label" reads it: its texts, "text|size|bold|below".
QStringList savedTexts(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {"not there: " + path};
    const auto stock = labelstock::readStock(file);
    if (!stock)
        return {"not read: " + path};
    QStringList texts;
    for (const labelstock::LabelText &t : stock->texts)
        texts << QString("%1|%2|%3|%4")
                     .arg(t.text)
                     .arg(t.fontSize)
                     .arg(t.bold ? "tebal" : "")
                     .arg(t.below ? "bawah" : "atas");
    return texts;
}

// What a job's progress shows each time it is drawn: "its text @ its bar's value", each state
// once.
class ProgressSeen : public QObject {
  public:
    ProgressSeen() { QApplication::instance()->installEventFilter(this); }
    ~ProgressSeen() override { QApplication::instance()->removeEventFilter(this); }
    QStringList states;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        const auto *progress =
            qobject_cast<QProgressDialog *>(static_cast<QWidget *>(watched)->window());
        if (!progress || progress->objectName() != "JobProgress")
            return false;
        const QString state = QString("%1 @%2").arg(progress->labelText()).arg(progress->value());
        if (states.isEmpty() || states.constLast() != state)
            states << state;
        return false;
    }
};

} // namespace

class TestLabelChoice : public QObject {
    Q_OBJECT

  private slots:
    void everyKindIsChosenAndKeptAcrossStarts() {
        LabelFixture f;
        const QStringList before = f.programFiles();
        auto dialog = f.open();
        auto *box = dialog->findChild<QComboBox *>("cbxLabel");
        QCOMPARE(itemTexts(box), (QStringList{"Bawaan (preprnbcd.lrf)",
                                               "Label harga rak A4 3 x 7, 63,5 x 38,1 mm",
                                               "Label harga rak F4 3 x 8, 64 x 39 mm",
                                               "Label harga rak termal 3 kolom 33 x 15 mm, 203 dpi",
                                               "Label harga rak termal 3 kolom 33 x 15 mm, 300 dpi",
                                               "Label harga rak termal 40 x 30 mm, 203 dpi",
                                               "Label harga rak termal 40 x 30 mm, 300 dpi",
                                               "Label harga rak termal 50 x 30 mm, 203 dpi",
                                               "Label harga rak termal 50 x 30 mm, 300 dpi",
                                               "Rak A4 3 x 7, 63,5 x 38,1 mm",
                                               "Rak termal 50 x 30 mm, 203 dpi",
                                               "Termal 3 kolom 32 x 25 mm, 203 dpi (tanpa teks)",
                                               "Cari produk gLabels..."}));
        QCOMPARE(dialog->chosenLabel(), QString("bawaan"));

        // A shipped label found by typing its first letters; its texts' columns join the list.
        box->setFocus();
        QTest::keyClicks(box, "Rak");
        QCOMPARE(dialog->chosenLabel(), QString("ombarik:rak-a4-3x7.lrf"));
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(dialog->chosenLabel(), QString("ombarik:rak-203dpi-50x30.lrf"));
        QCOMPARE(f.list.fieldNames(), (QStringList{"Nama Barang", "Harga"}));
        dialog = f.open();
        QCOMPARE(dialog->chosenLabel(), QString("ombarik:rak-203dpi-50x30.lrf"));
        QCOMPARE(dialog->findChild<QComboBox *>("cbxLabel")->currentText(),
                 QString("Rak termal 50 x 30 mm, 203 dpi"));

        // A gLabels product, searched for; a search given up keeps the label there was.
        box = dialog->findChild<QComboBox *>("cbxLabel");
        {
            const OnOpen search("ProductDialog", [](QWidget *modal) {
                modal->findChild<QLineEdit *>("ledCari")->setText("avery 63,5 38,1");
                static_cast<QDialog *>(modal)->reject();
            });
            activate(box, "Cari produk gLabels...");
            QCOMPARE(search.count(), 1);
            QCOMPARE(dialog->chosenLabel(), QString("ombarik:rak-203dpi-50x30.lrf"));
            QCOMPARE(box->currentText(), QString("Rak termal 50 x 30 mm, 203 dpi"));
        }
        {
            QString found;
            const OnOpen search("ProductDialog", [&found](QWidget *modal) {
                modal->findChild<QLineEdit *>("ledCari")->setText("L7160");
                found = modal->findChild<QLabel *>("lblJumlahProduk")->text();
                static_cast<QDialog *>(modal)->accept();
            });
            activate(box, "Cari produk gLabels...");
            QVERIFY2(found.startsWith("1 dari "), qPrintable(found));
            QCOMPARE(dialog->chosenLabel(), QString("glabels:Avery L7160"));
        }
        dialog = f.open();
        QCOMPARE(dialog->findChild<QComboBox *>("cbxLabel")->currentText(),
                 QString("gLabels: Avery L7160, 64 x 38,1 mm, 3 x 7 (A4): Mailing labels"));
        // A product's geometry fills the form: from "Ubah Label", and from "Dari produk gLabels".
        {
            QStringList seen;
            const OnOpen product("ProductDialog", [](QWidget *modal) {
                modal->findChild<QLineEdit *>("ledCari")->setText("herma 4283");
                static_cast<QDialog *>(modal)->accept();
            });
            const OnOpen form("LabelForm", [&seen](QWidget *modal) {
                const auto shown = [modal] {
                    return QStringList{modal->findChild<QLineEdit *>("ledNama")->text(),
                                       modal->findChild<QSpinBox *>("spnKolom")->text(),
                                       modal->findChild<QSpinBox *>("spnBaris")->text(),
                                       modal->findChild<QLineEdit *>("ledLebarLabel")->text(),
                                       modal->findChild<QLineEdit *>("ledJarakBawah")->text()};
                };
                seen << shown();
                modal->findChild<QPushButton *>("btnDariGlabels")->click();
                seen << shown();
                static_cast<QDialog *>(modal)->reject();
            });
            f.dialogs.confirmAnswers = {true}; // its changes thrown away
            dialog->findChild<QPushButton *>("btnUbahLabel")->click();
            QCOMPARE(product.count(), 1);
            QCOMPARE(seen, (QStringList{"Avery L7160", "3", "7", "63,99", "0",
                                        "Avery L7160", "1", "6", "192", "8"}));
        }

        // The user's own, made in the form from the numbers on its box.
        {
            const OnOpen form("LabelForm", [](QWidget *modal) {
                fill(modal, {"Rak F4 toko", 1, 0, 3, 7, {"64", "40", "7,5", "12", "2", "2"}});
                QCOMPARE(modal->findChild<QLabel *>("lblMasalah")->text(), QString());
                modal->findChild<QPushButton *>("btnSimpan")->click();
            });
            dialog->findChild<QPushButton *>("btnLabelBaru")->click();
            QCOMPARE(form.count(), 1);
        }
        QCOMPARE(dialog->chosenLabel(), QString("saya:Rak F4 toko.lrf"));
        QVERIFY(QFile::exists(f.data.filePath("label/Rak F4 toko.lrf")));
        QVERIFY2(dialog->findChild<QLabel *>("lblRingkasan")->text().contains("Label disimpan ke"),
                 qPrintable(dialog->findChild<QLabel *>("lblRingkasan")->text()));
        dialog = f.open();
        QCOMPARE(dialog->chosenLabel(), QString("saya:Rak F4 toko.lrf"));
        QCOMPARE(dialog->findChild<QComboBox *>("cbxLabel")->currentText(),
                 QString("Label saya: Rak F4 toko"));

        // "Ubah Label" opens it as typed, and saves it under its new name in its place.
        const OnOpen change("LabelForm", [](QWidget *modal) {
            QCOMPARE(modal->findChild<QLineEdit *>("ledMarginKiri")->text(), QString("7,5"));
            QCOMPARE(modal->findChild<QComboBox *>("cbxKertas")->currentIndex(), 1);
            modal->findChild<QLineEdit *>("ledNama")->setText("Rak F4");
            modal->findChild<QPushButton *>("btnSimpan")->click();
        });
        dialog->findChild<QPushButton *>("btnUbahLabel")->click();
        QCOMPARE(change.count(), 1);
        QCOMPARE(QDir(f.data.filePath("label")).entryList(QDir::Files), QStringList{"Rak F4.lrf"});
        QCOMPARE(dialog->chosenLabel(), QString("saya:Rak F4.lrf"));

        // Nothing of it in the program folder.
        QCOMPARE(f.programFiles(), before);
    }

    // The user's own label opened in "Ubah Label" shows its texts above and below in their rows,
    // as typed; saved again under its own name it is saved over, and reads back the same.
    void aLabelChangedKeepsItsNameAndItsTexts() {
        LabelFixture f;
        auto dialog = f.open();
        {
            const OnOpen form("LabelForm", [](QWidget *modal) {
                fill(modal, {"Rak toko", 0, 0, 3, 7, {"63,5", "38,1", "7,2", "15,1", "2,5", "0"}});
                fourTexts(modal);
                modal->findChild<QPushButton *>("btnSimpan")->click();
            });
            dialog->findChild<QPushButton *>("btnLabelBaru")->click();
            QCOMPARE(form.count(), 1);
        }
        const QString path = f.data.filePath("label/Rak toko.lrf");
        const QStringList saved{"{Nama Barang}|9||atas", "Isi 250 g|7||atas",
                                "{Harga}|12|tebal|bawah", "Promo|8|tebal|bawah"};
        QCOMPARE(savedTexts(path), saved);
        QCOMPARE(dialog->chosenLabel(), QString("saya:Rak toko.lrf"));

        QStringList shown;
        QString problems = "not shown";
        bool canSave = false;
        const OnOpen change("LabelForm", [&](QWidget *modal) {
            shown = textRows(modal);
            modal->findChild<QLineEdit *>("ledMarginAtas")->setText("16");
            problems = modal->findChild<QLabel *>("lblMasalah")->text();
            canSave = modal->findChild<QPushButton *>("btnSimpan")->isEnabled();
            modal->findChild<QPushButton *>("btnSimpan")->click();
            if (modal->isVisible()) { // refused: closed, what was typed thrown away
                f.dialogs.confirmAnswers = {true};
                static_cast<QDialog *>(modal)->reject();
            }
        });
        dialog->findChild<QPushButton *>("btnUbahLabel")->click();
        QCOMPARE(change.count(), 1);
        QCOMPARE(shown, kFourTexts);
        QCOMPARE(problems, QString());
        QVERIFY(canSave);
        QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.value(0).text));
        // Saved over, in its place, with the change and its texts as they were.
        QCOMPARE(QDir(f.data.filePath("label")).entryList(QDir::Files),
                 QStringList{"Rak toko.lrf"});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(labelstock::readStock(file)->top, 16.0);
        QCOMPARE(savedTexts(path), saved);
        QCOMPARE(dialog->chosenLabel(), QString("saya:Rak toko.lrf"));
    }

    // "Ubah Label" of a label of the earlier form, the shipped shelf label (its name above the
    // barcode box, its price below, in 1/150 inch), opens in the designer as it prints; the
    // barcode moved down a millimetre there with Shift+Down is saved with the other objects in
    // mm, and opens so again.
    void aLabelOfTextsIsChangedInTheDesigner() {
        LabelFixture f;
        auto dialog = f.open();
        activate(dialog->findChild<QComboBox *>("cbxLabel"), "Rak A4 3 x 7, 63,5 x 38,1 mm");
        const auto boxes = [](const QList<label::Object> &objects) {
            QStringList out;
            for (const label::Object &o : objects)
                out << QString("%1 %2 %3 %4 %5")
                           .arg(label::kindName(o.kind()))
                           .arg(o.x, 0, 'f', 3)
                           .arg(o.y, 0, 'f', 3)
                           .arg(o.width, 0, 'f', 3)
                           .arg(o.height, 0, 'f', 3);
            return out;
        };
        QStringList opened;
        QStringList reopened;
        const OnOpen change("LabelForm", [&](QWidget *modal) {
            auto *designer = modal->findChild<designer::LabelDesigner *>();
            opened = boxes(designer->document()->objects());
            QWidget *view = designer->view();
            view->setFocus();
            QTest::keyClick(view, Qt::Key_Tab);
            QTest::keyClick(view, Qt::Key_Tab); // the barcode
            QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
            modal->findChild<QPushButton *>("btnSimpan")->click();
        });
        dialog->findChild<QPushButton *>("btnUbahLabel")->click();
        QCOMPARE(change.count(), 1);
        QCOMPARE(opened, (QStringList{"teks 2.032 0.677 59.436 5.419",
                                      "barcode 2.032 6.096 59.436 26.755",
                                      "teks 2.032 33.020 59.436 4.741"}));
        QCOMPARE(dialog->chosenLabel(), QString("saya:Rak A4 3 x 7- 63-5 x 38-1 mm -salinan-.lrf"));
        QFile file(f.data.filePath("label/Rak A4 3 x 7- 63-5 x 38-1 mm -salinan-.lrf"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        QVERIFY2(saved.contains("<barcode x-mm=\"2.032\" y-mm=\"7.096\" width-mm=\"59.436\""),
                 saved.constData());
        const OnOpen again("LabelForm", [&](QWidget *modal) {
            reopened = boxes(modal->findChild<designer::LabelDesigner *>()->document()->objects());
            static_cast<QDialog *>(modal)->reject();
        });
        dialog->findChild<QPushButton *>("btnUbahLabel")->click();
        QCOMPARE(again.count(), 1);
        QCOMPARE(reopened, (QStringList{"teks 2.032 0.677 59.436 5.419",
                                        "barcode 2.032 7.096 59.436 26.755",
                                        "teks 2.032 33.020 59.436 4.741"}));
    }

    // "Dari produk gLabels" takes the product's paper and grid, its left and top margins as
    // such, and leaves the texts typed as they were.
    void aProductFillsTheGridAndKeepsTheTexts() {
        LabelFixture f;
        auto dialog = f.open();
        QStringList before;
        QStringList after;
        QStringList grid;
        const OnOpen product("ProductDialog", [](QWidget *modal) {
            modal->findChild<QLineEdit *>("ledCari")->setText("L7160");
            static_cast<QDialog *>(modal)->accept();
        });
        const OnOpen form("LabelForm", [&](QWidget *modal) {
            fill(modal, {"Rak", 1, 1, 2, 5, {"50", "30", "3", "4", "1", "1"}});
            fourTexts(modal);
            before = textRows(modal);
            modal->findChild<QPushButton *>("btnDariGlabels")->click();
            after = textRows(modal);
            for (const char *name : {"ledNama", "ledLebarLabel", "ledTinggiLabel", "ledMarginKiri",
                                     "ledMarginAtas", "ledJarakSamping", "ledJarakBawah"})
                grid << modal->findChild<QLineEdit *>(name)->text();
            grid << modal->findChild<QComboBox *>("cbxKertas")->currentText()
                 << modal->findChild<QComboBox *>("cbxPrinter")->currentText()
                 << modal->findChild<QSpinBox *>("spnKolom")->text()
                 << modal->findChild<QSpinBox *>("spnBaris")->text();
            f.dialogs.confirmAnswers = {true}; // closed: what was typed is thrown away
            static_cast<QDialog *>(modal)->reject();
        });
        dialog->findChild<QPushButton *>("btnLabelBaru")->click();
        QCOMPARE(product.count(), 1);
        QCOMPARE(before, kFourTexts);
        QCOMPARE(after, kFourTexts);
        // Avery L7160: 181.4 x 108 pt from x0 21.2 pt, y0 43.9 pt, 187.2 pt apart across.
        QCOMPARE(grid,
                 (QStringList{"Rak", "63,99", "38,1", "7,48", "15,49", "2,05", "0",
                              "A4 (210 x 297 mm)", "Printer label termal 203 dpi", "3", "7"}));
    }

    // A job of a few pages says which page it is on while that page is done: "halaman 1" from
    // the start, the next once one is done.
    void theProgressNamesThePageBeingDone() {
        LabelFixture f;
        f.options.symbologyNumber = "20";
        auto dialog = f.open();
        QVERIFY(dialog->addRows(codelist::parseList("Kode Nomor;Jumlah\nRAK-01;5\n")));
        const OnOpen form("LabelForm", [](QWidget *modal) {
            fill(modal, {"Rol 203", 6, 1, 1, 1, {"50", "32"}});
            modal->findChild<QPushButton *>("btnSimpan")->click();
        });
        dialog->findChild<QPushButton *>("btnLabelBaru")->click();
        QCOMPARE(form.count(), 1);
        f.dialogs.fileAnswers = {f.program.file("rol.pdf")};
        QStringList seen;
        const OnOpen preview("PreviewDialog", [&seen](QWidget *modal) {
            const ProgressSeen progress;
            modal->findChild<QAction *>("actSave")->trigger();
            for (const QString &state : progress.states) {
                if (state.startsWith("Menyimpan"))
                    seen << state;
            }
        });
        dialog->findChild<QPushButton *>("btnPratinjau")->click();
        QTRY_COMPARE(preview.count(), 1);
        QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.value(0).text));
        QCOMPARE(seen,
                 (QStringList{"Menyimpan halaman 1 dari 5 @0", "Menyimpan halaman 2 dari 5 @1",
                              "Menyimpan halaman 3 dari 5 @2", "Menyimpan halaman 4 dari 5 @3",
                              "Menyimpan halaman 5 dari 5 @4", "Menyimpan halaman 5 dari 5 @5"}));
    }

    // Labels whose list holds a control character (a cell pasted from elsewhere) are saved as a
    // report all the same: it prints as nothing and is left out.
    void aReportOfLabelsIsSavedWhateverTheListHolds() {
        LabelFixture f;
        f.options.symbologyNumber = "20";
        auto dialog = f.open();
        QVERIFY(dialog->addRows(codelist::parseList(
            "Kode Nomor;Jumlah;Nama Barang;Harga\nRAK-01;1;Kopi\x01 Gayo\x1b;Rp\x0b 45.000\n")));
        const OnOpen form("LabelForm", [](QWidget *modal) {
            fill(modal, {"Rak", 0, 0, 3, 7, {"63,5", "38,1", "7,2", "15,1", "2,5", "0"}});
            shelfTexts(modal);
            modal->findChild<QPushButton *>("btnSimpan")->click();
        });
        dialog->findChild<QPushButton *>("btnLabelBaru")->click();
        QCOMPARE(form.count(), 1);
        const QString saved = f.program.file("rak.lrp");
        f.dialogs.fileAnswers = {saved};
        const OnOpen preview("PreviewDialog", [](QWidget *modal) {
            modal->findChild<QAction *>("actSave")->trigger();
        });
        dialog->findChild<QPushButton *>("btnPratinjau")->click();
        QTRY_COMPARE(preview.count(), 1);
        QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.value(0).text));
        QFile file(saved);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QList<ReportPage> pages;
        QString error;
        QVERIFY2(readReport(file, pages, &error), qPrintable(error));
        QStringList texts;
        for (const ReportView &view : pages.constFirst().views) {
            if (view.kind == ReportView::Text)
                texts << view.text;
        }
        QCOMPARE(texts, (QStringList{"Kopi Gayo", "Rp 45.000"}));
    }

    // "Batal" or Esc in a form with changes typed asks before they are lost; "Tidak" (the
    // default) keeps the form open as it was. A roll has no paper size to type.
    void changesAreLostOnlyWhenTheUserSaysSo() {
        LabelFixture f;
        auto dialog = f.open();
        {
            // Nothing typed: Esc closes it without a word.
            bool paperSizeShown = false;
            const OnOpen form("LabelForm", [&](QWidget *modal) {
                paperSizeShown =
                    modal->findChild<QLineEdit *>("ledLebarKertas")->isVisibleTo(modal);
                QTest::keyClick(modal, Qt::Key_Escape);
            });
            dialog->findChild<QPushButton *>("btnLabelBaru")->click();
            QCOMPARE(form.count(), 1);
            QVERIFY(paperSizeShown);
            QCOMPARE(f.dialogs.messages.size(), 0);
        }
        bool stillOpen = false;
        bool paperSizeForRoll = true;
        const OnOpen form("LabelForm", [&](QWidget *modal) {
            modal->findChild<QComboBox *>("cbxKertas")->setCurrentIndex(6); // roll
            paperSizeForRoll = modal->findChild<QLineEdit *>("ledLebarKertas")->isVisibleTo(modal);
            f.dialogs.confirmAnswers = {false};
            QTest::keyClick(modal, Qt::Key_Escape);
            stillOpen = modal->isVisible();
            f.dialogs.confirmAnswers = {true}; // as the test closes it
        });
        dialog->findChild<QPushButton *>("btnLabelBaru")->click();
        QCOMPARE(form.count(), 1);
        QVERIFY(!paperSizeForRoll);
        QVERIFY(stillOpen);
        QCOMPARE(f.dialogs.messages.size(), 2);
        QCOMPARE(f.dialogs.messages.at(0).text,
                 QString("Buang perubahan pada label ini?\n[&Ya] [&Tidak]"));
    }

    // "Label Baru" offers the layouts a shop starts from: "Label harga rak" fills the label
    // with the list's name and price columns and the barcode under them, as wide as the label
    // less 1,5 mm at each edge, and follows the label's width while it stays as laid out; a
    // list whose prices are written as prices shows them as they are.
    // A gLabels product chosen in "Label" prints what the list has to show: its name and price
    // over each barcode, the name alone, or the barcode alone where there is neither.
    void aGlabelsProductShowsTheListsNameAndPrice_data() {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("texts"); // on the first label
        QTest::newRow("a name and a price")
            << "Kode;Nama Barang;Harga\n8991234501017;Kopi Gayo;Rp 45.000\n"
            << QStringList{"Kopi Gayo", "Rp 45.000"};
        QTest::newRow("a name alone") << "Kode;Nama Produk\n8991234501017;Kopi Gayo\n"
                                      << QStringList{"Kopi Gayo"};
        QTest::newRow("codes alone") << "Kode\n8991234501017\n" << QStringList();
    }
    void aGlabelsProductShowsTheListsNameAndPrice() {
        QFETCH(QString, list);
        QFETCH(QStringList, texts);
        LabelFixture f;
        auto dialog = f.open();
        QVERIFY(dialog->addRows(codelist::parseList(list)));
        const OnOpen search("ProductDialog", [](QWidget *modal) {
            modal->findChild<QLineEdit *>("ledCari")->setText("L7163");
            static_cast<QDialog *>(modal)->accept();
        });
        activate(dialog->findChild<QComboBox *>("cbxLabel"), "Cari produk gLabels...");
        QCOMPARE(dialog->chosenLabel(), QString("glabels:Avery L7163"));
        QStringList shown;
        int barcodes = 0;
        const OnOpen preview("PreviewDialog", [&](QWidget *modal) {
            for (const ReportView &view : static_cast<PreviewDialog *>(modal)->pages().at(0).views) {
                if (view.label != 1)
                    continue;
                if (view.kind == ReportView::Text)
                    shown << QString(view.text).replace('\n', ' ');
                barcodes += view.kind == ReportView::Picture && !view.picture.isNull();
            }
        });
        dialog->findChild<QPushButton *>("btnPratinjau")->click();
        QTRY_COMPARE(preview.count(), 1);
        QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.value(0).text));
        QCOMPARE(shown, texts);
        QCOMPARE(barcodes, 1);
    }

    void aNewLabelStartsFromAShopsLayout_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("shown");
        QTest::newRow("prices as numbers") << "45000"
                                           << "{Harga:rupiah}";
        QTest::newRow("prices as prices") << "Rp 45.000"
                                          << "{Harga}";
    }
    void aNewLabelStartsFromAShopsLayout() {
        QFETCH(QString, price);
        QFETCH(QString, shown);
        LabelFixture f;
        auto dialog = f.open();
        QVERIFY(dialog->addRows(
            codelist::parseList("Kode;Nama Barang;Harga\n8991234501017;Kopi;" + price + "\n")));
        QStringList offered;
        QStringList texts;
        QList<double> barcodeWidths;
        const auto barcodeWidth = [](QWidget *modal) {
            for (const label::Object &object : qobject_cast<LabelForm *>(modal)->stock().objects)
                if (object.as<label::Barcode>())
                    return object.width;
            return -1.0;
        };
        const OnOpen form("LabelForm", [&](QWidget *modal) {
            auto *layouts = modal->findChild<QComboBox *>("cbxSusunan");
            offered = itemTexts(layouts);
            activate(layouts, "Label harga rak");
            for (const label::Object &object : qobject_cast<LabelForm *>(modal)->stock().objects)
                if (const auto *text = object.as<label::Text>())
                    texts << text->text;
            barcodeWidths << barcodeWidth(modal);
            modal->findChild<QLineEdit *>("ledLebarLabel")->setText("50");
            barcodeWidths << barcodeWidth(modal);
            f.dialogs.confirmAnswers = {true};
        });
        dialog->findChild<QPushButton *>("btnLabelBaru")->click();
        QCOMPARE(form.count(), 1);
        QCOMPARE(offered, (QStringList{"(susunan label ini)", "Label harga rak", "Barcode dan nama",
                                       "Barcode saja"}));
        QCOMPARE(texts, (QStringList{"{Nama Barang}", shown}));
        QCOMPARE(barcodeWidths, (QList<double>{60.5, 47}));
    }

    void aLabelThatCannotWorkIsRefusedWithItsMessage() {
        LabelFixture f;
        auto dialog = f.open();
        QVERIFY(dialog->addRows(
            codelist::parseList("Kode;Jumlah;Nama Barang;Harga\n8991234501017;1;Kopi;Rp 45.000\n")));
        QStringList said;
        bool saveEnabled = true;
        bool topRefused = false;
        QString shortOfGs1;
        bool lowBoxSaves = false;
        const OnOpen form("LabelForm", [&](QWidget *modal) {
            auto *problems = modal->findChild<QLabel *>("lblMasalah");
            said << problems->text(); // a new label has no name yet
            fill(modal, {"Rak", 0, 0, 4, 7, {"63,5", "38,1", "7,2", "15,1", "2,5", "0"}});
            said << problems->text();
            saveEnabled = modal->findChild<QPushButton *>("btnSimpan")->isEnabled();
            modal->findChild<QPushButton *>("btnSimpan")->click(); // refused
            shelfTexts(modal);
            fill(modal, {"Rak", 0, 0, 3, 13, {"63,5", "20", "7,2", "15,1", "2,5", "0"}});
            said << problems->text();
            shortOfGs1 = modal->findChild<QLabel *>("lblMasalahDesain")->text();
            lowBoxSaves = modal->findChild<QPushButton *>("btnSimpan")->isEnabled();
            fill(modal, {"Rak", 0, 0, 3, 7, {"63,5", "38,l", "7,2", "15,1", "-1", "0"}});
            said << problems->text();
            fill(modal, {"Rak", 0, 0, 3, 7, {"63,5", "38,1", "7,2", "-0,5", "2,5", "0"}});
            said << problems->text();
            topRefused = !modal->findChild<QPushButton *>("btnSimpan")->isEnabled();
            // A sheet that fits A4 is checked again as soon as the paper is A5.
            fill(modal, {"Rak", 0, 0, 3, 7, {"63,5", "38,1", "7,2", "15,1", "2,5", "0"}});
            said << problems->text();
            modal->findChild<QComboBox *>("cbxKertas")->setCurrentIndex(2);
            said << problems->text();
            f.dialogs.confirmAnswers = {true}; // closed: what was typed is thrown away
        });
        dialog->findChild<QPushButton *>("btnLabelBaru")->click();
        QCOMPARE(form.count(), 1);
        QCOMPARE(said,
                 (QStringList{"Nama label masih kosong.",
                              "Label melewati tepi kanan kertas: 4 kolom berakhir 268,7 mm dari "
                              "tepi kiri, kertas hanya selebar 210 mm.",
                              // A box of 9,82 mm holds an EAN-13 short of GS1: said apart.
                              "", "Tinggi label bukan angka: \"38,l\".",
                              "Margin kiri dan atas tidak boleh negatif.", "",
                              "Label melewati tepi kanan kertas: 3 kolom berakhir 202,7 mm dari "
                              "tepi kiri, kertas hanya selebar 148 mm.\nLabel melewati tepi bawah "
                              "kertas: 7 baris berakhir 281,8 mm dari tepi atas, kertas hanya "
                              "setinggi 210 mm."}));
        QVERIFY(!saveEnabled);
        QVERIFY(topRefused);
        QCOMPARE(shortOfGs1, QString("Kotak barcode terlalu pendek 16,6 mm untuk ukuran GS1; "
                                     "tinggikan menjadi 26,4 mm."));
        QVERIFY(lowBoxSaves);
        QVERIFY(!QDir(f.data.filePath("label")).exists() ||
                QDir(f.data.filePath("label")).entryList(QDir::Files).isEmpty());
        QCOMPARE(dialog->chosenLabel(), QString("bawaan"));
    }

    // A label made in the form for each kind of printer, printed to PDF: every label's barcode
    // where the box says it is, in the list's order, its texts in the PDF, the paper as chosen.
    void aLabelMadeInTheFormPrints_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<Box>("box");
        QTest::addColumn<QSizeF>("paper"); // mm
        QTest::addColumn<QList<QRectF>>("labels"); // mm from the corner of each page's paper
        QTest::addColumn<int>("perPage");
        // F4: 3 x 7 labels of 64 x 40 mm from (7,5; 12), 66 and 42 mm apart.
        QList<QRectF> f4;
        for (int n = 0; n < 5; ++n)
            f4 << QRectF(7.5 + (n % 3) * 66, 12 + (n / 3) * 42, 64, 40);
        QTest::newRow("office printer, F4")
            << "13" << Box{"F4 kantor", 1, 0, 3, 7, {"64", "40", "7,5", "12", "2", "2"}}
            << QSizeF(215, 330) << f4 << 21;
        QTest::newRow("thermal 203 dpi, roll of 50 x 32 mm")
            << "13" << Box{"Rol 203", 6, 1, 1, 1, {"50", "32"}} << QSizeF(50, 32)
            << QList<QRectF>(5, QRectF(0, 0, 50, 32)) << 1;
        // Three across, 40 x 32 mm, on a liner 130 mm wide; Code 128, which has no GS1 sizes.
        QList<QRectF> three;
        for (int n = 0; n < 5; ++n)
            three << QRectF(3 + (n % 3) * 42, 0, 40, 32);
        QTest::newRow("thermal 300 dpi, three across")
            << "20"
            << Box{"Tiga 300", 5, 2, 3, 1, {"40", "32", "3", "0", "2", "0", "130", "32"}}
            << QSizeF(130, 32) << three << 3;
    }
    void aLabelMadeInTheFormPrints() {
        QFETCH(QString, symbology);
        QFETCH(Box, box);
        QFETCH(QSizeF, paper);
        QFETCH(QList<QRectF>, labels);
        QFETCH(int, perPage);
        LabelFixture f;
        f.options.symbologyNumber = symbology;
        const QStringList codes = symbology == "13"
                                      ? QStringList{"8991234501017", "8991234501024",
                                                    "8991234501031", "8991234501048",
                                                    "8991234501055"}
                                      : QStringList{"RAK-01", "RAK-02", "RAK-03", "RAK-04",
                                                    "RAK-05"};
        const QStringList names{"Kopi Gayo", "Teh Melati", "Gula Aren", "Sabun Sereh",
                                "Kecap Manis"};
        const QStringList prices{"Rp 45.000", "Rp 8.500", "Rp 21.000", "Rp 6.000", "Rp 14.500"};
        QString list = "Kode Nomor;Jumlah;Nama Barang;Harga\n";
        for (int i = 0; i < codes.size(); ++i)
            list += codes.at(i) + ";1;" + names.at(i) + ";" + prices.at(i) + "\n";
        auto dialog = f.open();
        QVERIFY(dialog->addRows(codelist::parseList(list)));
        const OnOpen form("LabelForm", [&](QWidget *modal) {
            fill(modal, box);
            shelfTexts(modal);
            QCOMPARE(modal->findChild<QLabel *>("lblMasalah")->text(), QString());
            modal->findChild<QPushButton *>("btnSimpan")->click();
        });
        dialog->findChild<QPushButton *>("btnLabelBaru")->click();
        QCOMPARE(form.count(), 1);
        QCOMPARE(dialog->chosenLabel(), "saya:" + box.name + ".lrf");

        const QString pdf = f.program.file("label.pdf");
        f.dialogs.fileAnswers = {pdf};
        const OnOpen preview("PreviewDialog", [](QWidget *modal) {
            modal->findChild<QAction *>("actSave")->trigger();
        });
        dialog->findChild<QPushButton *>("btnPratinjau")->click();
        QTRY_COMPARE(preview.count(), 1);
        QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.value(0).text));

        // The paper as chosen, in points.
        const QString info = QString::fromUtf8(runHostProgram("pdfinfo", {hostPath(pdf)}).output);
        const QRegularExpressionMatch size =
            QRegularExpression("Page size:\\s+([0-9.]+) x ([0-9.]+) pts").match(info);
        QVERIFY2(size.hasMatch(), qPrintable(info));
        QVERIFY2(std::abs(size.captured(1).toDouble() * 25.4 / 72 - paper.width()) < 0.2 &&
                     std::abs(size.captured(2).toDouble() * 25.4 / 72 - paper.height()) < 0.2,
                 qPrintable(info));

        // Every label's barcode in its place, in order.
        constexpr int kDpi = 300;
        QImage page;
        for (int n = 0; n < codes.size(); ++n) {
            if (n % perPage == 0)
                page = rasterizePdf(pdf, kDpi, n / perPage + 1);
            QVERIFY(!page.isNull());
            const QRectF mm = labels.at(n);
            const QRect label(qRound(mm.x() * kDpi / 25.4), qRound(mm.y() * kDpi / 25.4),
                              qRound(mm.width() * kDpi / 25.4), qRound(mm.height() * kDpi / 25.4));
            QImage alone(label.size() + QSize(60, 60), QImage::Format_RGB32);
            alone.fill(Qt::white);
            QPainter(&alone).drawImage(30, 30, page.copy(label));
            QCOMPARE(decodeBarcodes(alone), QStringList{codes.at(n)});
        }
        if (!platformHasFonts())
            QSKIP("The platform plugin has no fonts here (offscreen under Wine).");
        const QString words = QString::fromUtf8(
            runHostProgram("pdftotext", {"-layout", hostPath(pdf), "-"}).output).simplified();
        for (int i = 0; i < names.size(); ++i)
            QVERIFY2(words.contains(names.at(i)) && words.contains(prices.at(i)),
                     qPrintable(names.at(i) + " in: " + words));
    }
};

QTEST_MAIN(TestLabelChoice)
#include "tst_labelchoice.moc"
