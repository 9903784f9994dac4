// The real dialogs the program opens (Qt's file, message, input and print dialogs, not the
// scripted stand-ins), driven as a user would: the name each file dialog hands back, and no
// English left in any of them with the program's Indonesian translation loaded.
#include "testsupport.h"

#include "language.h"
#include "previewdialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// English seen in the dialogs before they were translated, as whole captions.
const QStringList kEnglish = {"File name",
                              "Save",
                              "Cancel",
                              "Print",
                              "Options",
                              "Properties",
                              "Open",
                              "Look in",
                              "Files of type",
                              "Name",
                              "Size",
                              "Type",
                              "Kind",
                              "Date Modified",
                              "Back",
                              "Forward",
                              "Parent Directory",
                              "Create New Folder",
                              "List View",
                              "Detail View",
                              "Recent Places",
                              "My Computer",
                              "Computer",
                              "Yes",
                              "No",
                              "Close",
                              "Help",
                              "Printer Properties",
                              "Location",
                              "Output file",
                              "Local file",
                              "Write PDF file",
                              "Print to File (PDF)",
                              "Copies",
                              "Collate",
                              "Reverse",
                              "Print range",
                              "Print all",
                              "Pages from",
                              "to",
                              "Page Set",
                              "All Pages",
                              "Output Settings",
                              "Color Mode",
                              "Color",
                              "Grayscale",
                              "Double Sided Printing",
                              "Off",
                              "Long side binding",
                              "Short side binding",
                              "Page",
                              "Paper",
                              "Page size",
                              "Width",
                              "Height",
                              "Orientation",
                              "Portrait",
                              "Landscape",
                              "Margins",
                              "Page Layout",
                              "Pages per sheet",
                              "Page order",
                              "Job Options",
                              "Advanced",
                              "Enter a value",
                              "Show Details...",
                              "Directory",
                              "Millimeters (mm)",
                              "Custom"};

// Brings a shown text to the form used in kEnglish: the mnemonic markers go first, then outer
// spaces, then each listed ending at most once, in the order given. "&Options >>" becomes "Options
// >>", then "Options"; "File &name:" becomes "File name".
QString caption(QString text) {
    text.remove('&');
    text = text.trimmed();
    for (const QString end : {":", ">>", "<<", "..."})
        if (text.endsWith(end))
            text = text.chopped(end.size()).trimmed();
    return text;
}

// Every text a person can see in `root` (every page of its tab widgets included) and the
// tooltips on them, that is one of the English captions.
QStringList englishIn(QWidget *root) {
    QStringList found;
    // Only a whole caption counts, so a translated sentence that happens to contain a short entry
    // such as "to" is not reported. The class and object name are added because a failing test
    // prints nothing else by which to find the widget.
    const auto check = [&found](const QString &text, const QObject *where) {
        if (kEnglish.contains(caption(text), Qt::CaseInsensitive))
            found << QString("\"%1\" in %2 %3")
                         .arg(text, where->metaObject()->className(), where->objectName());
    };
    check(root->windowTitle(), root);
    // Tab titles are painted by the tab bar and belong to no label or button, so the loop over
    // child widgets below cannot meet them.
    for (QTabWidget *tabs : root->findChildren<QTabWidget *>()) {
        for (int i = 0; i < tabs->count(); ++i)
            check(tabs->tabText(i), tabs);
    }
    // The first test fails for widgets on a page that is not current, since the page itself is
    // hidden. The second looks no further than the widget's own parent, so those still count,
    // while a widget that is hidden itself fails both and is skipped.
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // A widget on any page of a tab widget counts: the user can open every page.
        if (!w->isVisibleTo(root) &&
            !(w->parentWidget() && w->window() == root && w->isVisibleTo(w->parentWidget())))
            continue;
        check(w->toolTip(), w);
        if (auto *label = qobject_cast<QLabel *>(w))
            check(label->text(), w);
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            check(button->text(), w);
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            check(group->title(), w);
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < combo->count(); ++i)
                check(combo->itemText(i), w);
        else if (auto *header = qobject_cast<QHeaderView *>(w); header && header->model())
            for (int i = 0; i < header->count(); ++i)
                check(header->model()->headerData(i, header->orientation()).toString(), w);
    }
    return found;
}

// Modal windows the tests did not expect, or expected widgets a dialog lacked: each closed the
// dialog at once, and the test that met it fails.
QStringList unexpected;
// Number of the watch now in force. Timers carry the number they were started with and do nothing
// once it differs, which keeps a pending timer of an earlier test or dialog from closing a later
// one.
int watchGeneration = 0;

QString describe(const QWidget *modal) {
    return QString("%1 \"%2\"").arg(modal->metaObject()->className(), modal->windowTitle());
}

// Closes whatever modal window is still open once the watch that `generation` began has ended,
// and names it, so that a test fails rather than waits for a person.
void closeLeftovers(int generation) {
    QTimer::singleShot(300, [generation] {
        if (generation != watchGeneration)
            return; // a newer watch has begun
        if (QWidget *modal = QApplication::activeModalWidget()) {
            unexpected << "unexpected modal window: " + describe(modal);
            modal->close();
            // Looks again, since closing one window can uncover another or let the code go on to
            // open a new one; the chain ends when no modal window is active.
            closeLeftovers(generation);
        }
    });
}

// Runs `act` on each modal window that opens, in turn, until `act` returns false. A window that
// `act` leaves open, or none within ten seconds, counts as unexpected.
void onModal(std::function<bool(QWidget *)> act, int generation = ++watchGeneration,
             int waited = 0) {
    // Has to be set up before the call that opens the dialog: that call blocks, and the timer
    // fires inside the dialog's own event loop. The default argument raises watchGeneration
    // whenever a caller leaves it out, which retires the previous watch; the calls below pass
    // their number on and so remain the same watch.
    QTimer::singleShot(50, [act, generation, waited] {
        if (generation != watchGeneration)
            return;
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            // Each empty look adds 50, so 200 of them bring `waited` to 10000 and the next one
            // gives up. Once a window has been found, the count starts from 0 again for the
            // following one.
            if (waited < 10000)
                onModal(act, generation, waited + 50);
            else
                unexpected << "no modal window opened";
            return;
        }
        // On true the next look comes 50 ms later and may find the same window again, so an `act`
        // that returns true has to cope with that.
        if (act(modal))
            onModal(act, generation);
        else
            closeLeftovers(generation);
    });
}

// A widget the dialog must have; when it is missing the test fails and the dialog is closed.
template <typename T> T *need(QWidget *modal, const char *name) {
    // Finds the widget by type and object name, at any depth below the dialog. The result can be
    // null, so callers test it and return false, which leaves the dialog to closeLeftovers().
    T *widget = modal->findChild<T *>(name);
    if (!widget)
        unexpected << QString("%1 has no %2").arg(describe(modal), name);
    return widget;
}

} // namespace

// Each test arms a watch with onModal() and then makes the call that blocks in a real dialog. The
// watch plays the user and stores what it saw in the test's locals, which are compared once the
// call has returned: a failed QCOMPARE inside the watch would return from the lambda only, not
// from the test.
class TestDialogs : public QObject {
    Q_OBJECT

    WidgetDialogs m_dialogs;

  private slots:
    void cleanup() {
        ++watchGeneration; // the test's watch ends with it
        // Qt Test calls cleanup() after each test function and each data row. The list is emptied
        // before the check, so one failed row does not fail those that follow.
        const QStringList met = std::exchange(unexpected, {});
        QVERIFY2(met.isEmpty(), qPrintable(met.join("\n")));
    }

    void fileDialogs_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("filter"); // picked in the file type box; empty: the first
        QTest::addColumn<QString>("selectedFilter");
        QTest::newRow("Simpan sebagai Berkas adds .cfg")
            << "SaveDialog1" << "seting" << "seting.cfg" << QString()
            << "Konfigurasi OBK Barcode (*.cfg)";
        QTest::newRow("Buka Berkas Seting adds .*.cfg as designed")
            << "OpenDialog1" << "seting" << "seting.*.cfg" << QString()
            << "Konfigurasi OBK Barcode (*.cfg)";
        QTest::newRow("export adds nothing")
            << "SavePictureDialog1" << "label" << "label" << QString() << "Gambar PNG (*.png)";
        QTest::newRow("export as SVG adds nothing, and says SVG was picked")
            << "SavePictureDialog1" << "label" << "label" << "Gambar vektor SVG (*.svg)"
            << "Gambar vektor SVG (*.svg)";
    }
    void fileDialogs() {
        QFETCH(QString, dialog);
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(QString, filter);
        QFETCH(QString, selectedFilter);
        TempProgramFolder program(TempProgramFolder::NoEncoder);
        FormMain window(program.folder(), &m_dialogs);
        // A copy, so the folder set below and the filter that askFile() writes back stay out of
        // the window's own setup.
        FileDialogSetup setup = dialog == "SaveDialog1"   ? window.SaveDialog1
                                : dialog == "OpenDialog1" ? window.OpenDialog1
                                                          : window.SavePictureDialog1;
        setup.directory = program.path();
        QStringList english;
        onModal([&](QWidget *modal) {
            auto *files = qobject_cast<QFileDialog *>(modal);
            if (!files)
                return false;
            english = englishIn(files);
            auto *name = need<QLineEdit>(files, "fileNameEdit");
            auto *types = need<QComboBox>(files, "fileTypeCombo");
            if (!name || !types)
                return false;
            // The type is chosen before Return is pressed, as Return accepts the dialog with the
            // filter then current.
            if (!filter.isEmpty())
                types->setCurrentIndex(types->findText(filter));
            name->setText(typed);
            QTest::keyClick(name, Qt::Key_Return);
            return false;
        });
        // Blocks until the dialog is gone, so the locals that the lambda holds by reference
        // outlive its use. `unexpected` is checked first because it names the cause, where a
        // missing answer shows only the effect.
        const auto answer = m_dialogs.askFile(&window, setup);
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join("\n")));
        QVERIFY(answer);
        QCOMPARE(QFileInfo(*answer).fileName(), chosen);
        QCOMPARE(setup.selectedFilter, selectedFilter);
        QVERIFY2(english.isEmpty(), qPrintable(english.join("\n")));
    }

    void reportSavedAsPdfByChoosingTheFilter() {
        TempProgramFolder program(TempProgramFolder::NoEncoder);
        QDir::setCurrent(program.path());
        PreviewDialog preview({ReportPage{}}, m_dialogs);
        QString filter;
        onModal([&](QWidget *modal) {
            auto *files = qobject_cast<QFileDialog *>(modal);
            if (!files)
                return false;
            files->setDirectory(program.path());
            auto *types = need<QComboBox>(files, "fileTypeCombo");
            auto *name = need<QLineEdit>(files, "fileNameEdit");
            if (!types || !name)
                return false;
            // A key press makes the combo box emit activated(), as a user's choice does;
            // setCurrentIndex() would not.
            QTest::keyClick(types, Qt::Key_Down); // as a user picks the second type
            filter = files->selectedNameFilter();
            name->setText("laporan");
            QTest::keyClick(name, Qt::Key_Return);
            return false;
        });
        preview.saveReport();
        QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join("\n")));
        QCOMPARE(filter, QString("Dokumen PDF (*.pdf)"));
        // Only "laporan" was typed, so finding this name shows that ".pdf" was added, and the
        // signature shows that the content is PDF as well.
        QVERIFY(program.read("laporan.pdf").startsWith("%PDF"));
    }

    void messageAndInputDialogsInIndonesian() {
        QStringList english;
        QStringList buttons;
        onModal([&](QWidget *modal) {
            english << englishIn(modal);
            for (auto *b : modal->findChildren<QAbstractButton *>())
                if (b->isVisibleTo(modal) && !b->text().isEmpty())
                    buttons << b->text().remove('&');
            modal->close();
            return false;
        });
        m_dialogs.message(nullptr, MessageIcon::Error, "Error", "Teks");
        // This second watch raises watchGeneration, so the look that closeLeftovers() may still
        // have pending from the message box cannot close the input dialog.
        onModal([&](QWidget *modal) {
            english << englishIn(modal);
            for (auto *b : modal->findChildren<QAbstractButton *>())
                if (b->isVisibleTo(modal))
                    buttons << b->text().remove('&');
            modal->close();
            return false;
        });
        QVERIFY(!m_dialogs.askText(nullptr, "Cari", "Teks yang dicari:"));
        QVERIFY2(english.isEmpty(), qPrintable(english.join("\n")));
        // The first "OK" is the message box's, the second and "Batal" are the input dialog's; a
        // missing or extra button changes the list.
        QCOMPARE(buttons, (QStringList{"OK", "OK", "Batal"}));
    }

    void printDialogAndItsPropertiesInIndonesian() {
#ifdef Q_OS_WIN
        QSKIP("Windows' print dialog is the system's own, in the system's language");
#endif
        QStringList english;
        bool sawProperties = false;
        // The watch meets three windows in turn: the print dialog, whose texts are read and whose
        // properties are opened; the properties dialog, read and closed; and the print dialog
        // again, now closed because sawProperties is set. Without that flag it would open the
        // properties over and over.
        onModal([&](QWidget *modal) {
            if (modal->inherits("QPrintPropertiesDialog")) {
                sawProperties = true;
                english << englishIn(modal);
                modal->close();
                return true; // back to the print dialog
            }
            if (!modal->inherits("QPrintDialog"))
                return false;
            if (sawProperties) {
                modal->close();
                return false;
            }
            english << englishIn(modal);
            // The options, then the printer's properties, as a user opens them.
            for (auto *b : modal->findChildren<QPushButton *>()) {
                if (b->text().endsWith(">>"))
                    b->click();
            }
            // Read a second time because the options just opened show widgets that were hidden
            // before. Texts reported by both readings are reduced to one at the end.
            english << englishIn(modal);
            auto *properties = modal->findChild<QPushButton *>("properties");
            if (!properties) {
                modal->close();
                return false;
            }
            // The click is put off until `act` has returned. Clicked here, the properties dialog
            // would run its own event loop inside `act`, and as the next look is armed only after
            // `act` returns, nothing would close it.
            QTimer::singleShot(0, properties, &QPushButton::click);
            return true;
        });
        QPrinter printer(QPrinter::HighResolution);
        QVERIFY(!m_dialogs.askPrinter(nullptr, printer, 1));
        // Without this check the test would pass even if the properties dialog had not opened, as
        // no English would have been found in it.
        QVERIFY(sawProperties);
        english.removeDuplicates();
        QVERIFY2(english.isEmpty(), qPrintable(english.join("\n")));
    }
};

// A main() of its own in place of QTEST_MAIN, because there is work on both sides of the
// QApplication constructor: prepareIndonesian() before it and useIndonesian() after. If the latter
// fails, the program ends with 1 and no test runs.
int main(int argc, char *argv[]) {
    prepareIndonesian();
    QApplication app(argc, argv);
    if (!useIndonesian())
        return 1;
    TestDialogs test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dialogs.moc"
