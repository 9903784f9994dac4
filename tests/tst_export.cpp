// "Ekspor" / "Render dan Ekspor sebagai Gambar": a fresh render saved as the encoder's own PNG,
// or written afresh by the encoder as SVG, EPS or EMF; and "Salin", the barcode on the clipboard.
#include "testsupport.h"

#include "catalogue.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

// Most tests use a WindowFixture: a window whose program folder is temporary and whose dialogs
// take their answers from a queue and record what was asked. Answers are queued first, then the
// export is started as a user would start it, and finally the files, messages and requests are
// examined. Pictures are checked by reading the barcode back, so a file that looks right but does
// not scan fails.
class TestExport : public QObject {
    Q_OBJECT

    static void exportWith(WindowFixture &f, const QString &data, const QString &answer) {
        f.child<QLineEdit>("ledKodeNomor")->setText(data);
        // The answer has to be queued before the action is triggered, because the dialog is asked
        // during trigger(). A null string plays the part of a user who cancels.
        f.dialogs.fileAnswers << answer;
        // A disabled action ignores trigger(), so it is enabled by hand here; the test then does
        // not depend on an earlier render having enabled it.
        f.child<QAction>("MenuEksporKeGambar")->setEnabled(true);
        f.child<QAction>("MenuEksporKeGambar")->trigger();
    }

    // The picture with a quiet zone of white around it, for the reader.
    static QStringList decodeWithMargin(const QImage &image) {
        // 40 pixels on each side, hence 80 in each direction: a 404 x 120 picture lies on a page
        // of 484 x 200.
        QImage page(image.size() + QSize(80, 80), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter(&page).drawImage(40, 40, image);
        return decodeBarcodes(page);
    }

    // A vector file drawn as pixels by the build machine's own tools: SVG by librsvg, EPS by
    // Ghostscript, each at twice its size.
    static QImage rasterized(const QString &file, const QString &format) {
        QTemporaryDir dir;
        const QString png = dir.filePath("drawn.png");
        // The white background matters for SVG, whose unpainted parts would otherwise be
        // transparent. For EPS the page is cropped to the bounding box, and 144 dots per inch
        // against PostScript's 72 units give the doubling: 404 x 120 becomes 808 x 240.
        if (format == "svg")
            runHostProgram("rsvg-convert",
                           {"-z", "2", "-b", "white", "-o", hostPath(png), hostPath(file)});
        else
            runHostProgram("gs",
                           {"-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-dEPSCrop",
                            "-sDEVICE=pnggray", "-r144", "-o", hostPath(png), hostPath(file)});
        // The picture is loaded before `dir` removes its folder on return. If the tool wrote
        // nothing, the image is null, the reader sees a blank page and the comparison in the
        // calling test fails.
        return QImage(png);
    }

  private slots:
    void exportsTheEncodersPngByteForByte() {
        WindowFixture f(TempProgramFolder::RecordingEncoder);
        // The stand-in hands back a known PNG so the copy can be compared byte for byte.
        const QByteArray png = pngBytes({33, 7}) + QByteArray("trailing bytes kept");
        // The recording encoder answers with this file. Loading the picture and saving it again
        // would lose the trailing bytes, so equality shows that the file was copied and not
        // encoded anew.
        f.program.write("reply.png", png);
        const QString target = f.program.file("label.png");
        exportWith(f, "12345", target);
        QCOMPARE(f.program.read("label.png"), png);
        QVERIFY(!f.program.exists("out.png"));
        QCOMPARE(f.dialogs.asked.size(), 1);
        const FileDialogSetup &setup = f.dialogs.asked[0];
        QCOMPARE(setup.objectName, QString("SavePictureDialog1"));
        QCOMPARE(setup.filters, (QStringList{"Gambar PNG (*.png)", "Gambar vektor SVG (*.svg)",
                                             "PostScript EPS (*.eps)", "Windows EMF (*.emf)"}));
        // The dialog neither adds an extension nor asks before replacing a file, so the name typed
        // is exactly the name written.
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

    // The rows fix how the format is chosen: an extension that names one of the four formats wins,
    // whatever its case and whatever the filter; otherwise the filter decides; with neither it is
    // PNG. "label.v2" with the EPS filter is therefore EPS, as "v2" names no format, and
    // "kopi.1kg.svg" is SVG because only the last extension counts.
    void exportsEachFormat_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter"); // chosen in the dialog; empty: as it opened
        QTest::addColumn<QString>("format"); // what the file must be
        const QString svg = "Gambar vektor SVG (*.svg)";
        const QString eps = "PostScript EPS (*.eps)";
        QTest::newRow("SVG by its extension") << "label.svg" << QString() << "svg";
        QTest::newRow("EPS by its extension, in capitals") << "label.EPS" << QString() << "eps";
        QTest::newRow("EMF by its extension") << "label.emf" << QString() << "emf";
        QTest::newRow("PNG by its extension, whatever the filter") << "label.png" << svg << "png";
        QTest::newRow("no extension: the filter's, no extension added") << "label" << svg << "svg";
        QTest::newRow("another extension: the filter's") << "label.v2" << eps << "eps";
        QTest::newRow("no extension, no filter chosen: PNG") << "label" << QString() << "png";
        QTest::newRow("dots in the name: the last extension's") << "kopi.1kg.svg" << eps << "svg";
        QTest::newRow("dots in the name, PNG") << "rak.v2.png" << svg << "png";
    }
    void exportsEachFormat() {
        QFETCH(QString, name);
        QFETCH(QString, filter);
        QFETCH(QString, format);
        WindowFixture f;
        // Options that change the symbol's size: twice the modules, 30 high, no text.
        f.child<QLineEdit>("ledSkala")->setText("2");
        f.child<QLineEdit>("ledTinggi")->setText("30");
        f.child<QCheckBox>("cbxNoTeks")->setChecked(true);
        // An older file under the same name makes sure that it is replaced completely, for each
        // format.
        f.program.write(name, "an older file");
        f.dialogs.filterAnswers << filter;
        exportWith(f, "OMB-26", f.program.file(name));
        QVERIFY2(f.dialogs.messages.isEmpty(), qPrintable(f.dialogs.messages.value(0).text));
        const QByteArray bytes = f.program.read(name);
        // 202 x 119 at the default options; 404 x 120 with these.
        if (format == "png") {
            QVERIFY(bytes.startsWith("\x89PNG"));
            // Doubling the scale doubles the width, 2 x 202 = 404. Size and content are both
            // checked, as a picture rendered with the default options would scan just as well.
            QCOMPARE(QImage::fromData(bytes).size(), QSize(404, 120));
            QCOMPARE(decodeWithMargin(QImage::fromData(bytes)), QStringList{"OMB-26"});
        } else if (format == "svg") {
            QVERIFY(bytes.startsWith("<?xml"));
            QVERIFY2(bytes.contains("<svg width=\"404\" height=\"120\""), bytes.left(300));
            QCOMPARE(decodeWithMargin(rasterized(f.program.file(name), format)),
                     QStringList{"OMB-26"});
        } else if (format == "eps") {
            QVERIFY(bytes.startsWith("%!PS-Adobe-3.0 EPSF-3.0"));
            QVERIFY(bytes.contains("%%BoundingBox: 0 0 404 120"));
            QCOMPARE(decodeWithMargin(rasterized(f.program.file(name), format)),
                     QStringList{"OMB-26"});
        } else {
            // EMF: the header record (type 1), its bounds 0, 0, 404, 120 and the " EMF" mark.
            QCOMPARE(bytes.left(4), QByteArray("\x01\0\0\0", 4));
            // The bounds begin at byte 8, after the record's type and size of four bytes each.
            // Numbers are little-endian: \x94\x01 is 148 + 256 = 404 and \x78 is 120. The explicit
            // length is needed because the literal contains zero bytes, at which it would
            // otherwise end.
            QCOMPARE(bytes.mid(8, 16), QByteArray("\0\0\0\0\0\0\0\0\x94\x01\0\0\x78\0\0\0", 16));
            QCOMPARE(bytes.mid(40, 4), QByteArray(" EMF"));
        }
        // Nothing left behind in the program folder.
        QCOMPARE(QDir(f.program.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList());
        QVERIFY(!f.program.exists("out.png"));
    }

    void vectorExportGivesTheEncoderTheRendersOptions() {
        WindowFixture f(TempProgramFolder::RecordingEncoder);
        f.program.write("reply.png", pngBytes({33, 7}));
        f.child<QLineEdit>("ledSkala")->setText("3");
        f.child<QCheckBox>("cbxBold")->setChecked(true);
        f.child<QListWidget>("ListBox1")->setCurrentRow(catalogue::findByNumber("20"));
        f.program.write("label.svg", "kept");
        // The data begins with "-d" on purpose: it has to reach the encoder as a single argument
        // and must not be read as an option.
        exportWith(f, "-d 12345", f.program.file("label.svg"));
        // The stand-in writes no SVG: the export fails, the older file stays whole.
        QCOMPARE(f.program.read("label.svg"), QByteArray("kept"));
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(f.dialogs.messages[0].text,
                 "Gambar gagal disimpan ke " +
                     QDir::toNativeSeparators(f.program.file("label.svg")) +
                     "\nProgram pembuat barcode tidak menulis berkas SVG.");
        // The recorded call is the one for the vector file, as its --filetype shows. The working
        // folder comes first and is removed, which leaves eight arguments, the output at index 3.
        QStringList args = f.program.recordedCall();
        QVERIFY(!args.isEmpty());
        args.removeFirst(); // the working folder
        QCOMPARE(args.size(), 8);
        // The output path is relative to the working folder and has six random characters in its
        // folder name. It is checked by pattern and then masked, so that the whole list can be
        // compared at once.
        QVERIFY2(QRegularExpression("^--output=obk-gambar-\\w{6}/barcode\\.svg$")
                     .match(args[3])
                     .hasMatch(),
                 qPrintable(args[3]));
        args[3] = "--output=*";
        QCOMPARE(args, (QStringList{"-b", "20", "--filetype=SVG", "--output=*", "--scale=3",
                                    "--bold", "-d", "-d 12345"}));
        QCOMPARE(QDir(f.program.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList());
        // Where the encoder says why on standard error, the message gives its words.
        f.program.write("reply.err", "Error 772: Tidak ada ruang\n");
        // Emptied so that index 0 below is the message of the second export.
        f.dialogs.messages.clear();
        exportWith(f, "-d 12345", f.program.file("label.svg"));
        QCOMPARE(f.dialogs.messages.size(), 1);
        QCOMPARE(f.dialogs.messages[0].text,
                 "Gambar gagal disimpan ke " +
                     QDir::toNativeSeparators(f.program.file("label.svg")) +
                     "\nProgram pembuat barcode tidak menulis berkas SVG.\nError 772: Tidak ada "
                     "ruang");
    }

    void salinCopiesTheBarcodeAsPictureAndSvg() {
        WindowFixture f;
        f.window.show();
        // The shortcut needs a window that is really on the screen; keys sent before that might
        // not reach the field.
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // A known text, so that a copy with nothing rendered can be seen to leave the clipboard
        // alone.
        QGuiApplication::clipboard()->setText("earlier");
        auto *data = f.child<QLineEdit>("ledKodeNomor");
        data->setFocus();
        QTest::keyClick(data, Qt::Key_C, Qt::ControlModifier); // nothing rendered yet
        QCOMPARE(f.child<QStatusBar>("StatusBar1")->currentMessage(),
                 QString("Belum ada barcode untuk disalin: render dulu."));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("earlier"));

        data->setText("OMB-0042");
        f.window.RenderBarcode(0);
        QTest::keyClick(data, Qt::Key_C, Qt::ControlModifier); // no text selected: the barcode
        QCOMPARE(f.child<QStatusBar>("StatusBar1")->currentMessage(),
                 QString("Barcode disalin sebagai gambar dan SVG."));
        const QMimeData *copied = QGuiApplication::clipboard()->mimeData();
        QVERIFY(copied);
        // The clipboard offers the PNG bytes, a picture and the SVG. Each is decoded separately,
        // because a receiving program takes just one of them.
        const QByteArray png = copied->data("image/png");
        QVERIFY(png.startsWith("\x89PNG"));
        QCOMPARE(decodeWithMargin(QImage::fromData(png)), QStringList{"OMB-0042"});
        QCOMPARE(decodeWithMargin(qvariant_cast<QImage>(copied->imageData())),
                 QStringList{"OMB-0042"});
        const QByteArray svg = copied->data("image/svg+xml");
        QVERIFY2(svg.startsWith("<?xml") && svg.contains("<svg width=\"224\" height=\"119\""),
                 svg.left(300));
        QTemporaryDir dir;
        QFile file(dir.filePath("copied.svg"));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(svg) == svg.size());
        // Closed before the host tool reads the file, as buffered bytes might otherwise still be
        // missing from it.
        file.close();
        QCOMPARE(decodeWithMargin(rasterized(file.fileName(), "svg")), QStringList{"OMB-0042"});
        QVERIFY(!f.program.exists("out.png"));
        QCOMPARE(QDir(f.program.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList());

        // Text selected in a field: Ctrl+C copies the text, as anywhere.
        data->selectAll();
        QTest::keyClick(data, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("OMB-0042"));
        // A render the encoder refuses leaves nothing to copy.
        data->setText("not digits");
        // Symbology 13 refuses letters, so this render fails after an earlier one has succeeded;
        // the earlier barcode must no longer be offered for copying. The clipboard keeps the text
        // copied in the step before.
        f.child<QListWidget>("ListBox1")->setCurrentRow(catalogue::findByNumber("13"));
        f.window.RenderBarcode(0);
        f.child<QAction>("MenuSalin")->trigger();
        QCOMPARE(f.child<QStatusBar>("StatusBar1")->currentMessage(),
                 QString("Belum ada barcode untuk disalin: render dulu."));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("OMB-0042"));
    }

    void cancelLeavesNothing() {
        WindowFixture f;
        exportWith(f, "12345", QString());
        QCOMPARE(f.dialogs.asked.size(), 1);
        // Cancelling also removes the working image, so the folder holds just the files it started
        // with. The actions stay enabled, because the render itself succeeded.
        QCOMPARE(QDir(f.program.path()).entryList(QDir::Files),
                 TempProgramFolder::untouchedFiles());
        QCOMPARE(exportPrintState(f), ActionsEnabled);
    }

    void emptyDataStopsBeforeTheDialog() {
        WindowFixture f;
        // Enabled by hand, as a disabled button ignores click(). With no data the export stops
        // before a file name is asked for, and the actions end up disabled.
        f.child<QPushButton>("bbtnEksporKeGambar")->setEnabled(true);
        f.child<QPushButton>("bbtnEksporKeGambar")->click();
        QVERIFY(f.dialogs.asked.isEmpty());
        QCOMPARE(exportPrintState(f), ActionsDisabled);
    }

    void theWorkingImageIsRefusedAsTarget_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("its own name") << "out.png";
        // This path leads to the same file although its text differs, so comparing names as typed
        // would let it through. The test creates "sub" to make the path valid.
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
        // The refused export still clears its working image away, and the one that follows shows
        // that nothing of it lingers.
        QVERIFY(!f.program.exists("out.png"));
        // The next export, to a name of the user's own, is whole.
        exportWith(f, "12345", f.program.file("label.png"));
        QCOMPARE(decodeBarcodes(f.program.file("label.png")), QStringList{"12345"});
    }

    // Both rows expect a refusal. With the working image gone the link points at nothing, so a
    // comparison that needs both files to exist would not recognise it.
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
            std::optional<QString> askFile(QWidget *parent, FileDialogSetup &s) override {
                // Removing the file inside askFile() puts the loss between the render, which has
                // already written the image, and the save, which is about to read it.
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
        // The link is made before the first render and so points at a file that does not exist
        // yet, which a symbolic link allows. It lies in another folder under another name, so its
        // path alone does not give it away.
        QVERIFY(QFile::link(program.file("out.png"), link));
        if (!imagePresent)
            dialogs.removeFirst = program.file("out.png");
        dialogs.fileAnswers << link;
        FormMain window(program.folder(), &dialogs);
        window.findChild<QLineEdit *>("ledKodeNomor")->setText("12345");
        // RenderBarcode(1) renders and goes on to the export, while the copying test passes 0 to
        // render only.
        window.RenderBarcode(1);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages[0].text.startsWith("Gambar tidak dapat disimpan ke " + link +
                                                     "\nBerkas itu adalah gambar kerja Ombarik"),
                 qPrintable(dialogs.messages[0].text));
        // The link has to survive as a link: saving over it would have replaced it, and saving
        // through it would have created out.png again, which the next check rules out.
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
        // Qt looks up the Documents folder from HOME and from a user folder list under
        // XDG_CONFIG_HOME. The latter is unset so that the real user's list cannot name another
        // folder.
        qputenv("HOME", QFile::encodeName(root.path() + "/home/ana"));
        qunsetenv("XDG_CONFIG_HOME");
        WindowFixture f;
        exportWith(f, "12345", QString()); // the folder is looked up as the dialog opens
        // Restored before the comparisons, since a failed QCOMPARE returns at once and would leave
        // the changed environment to the tests that follow. A null value means that the variable
        // was not set at all, so it then stays unset.
        qputenv("HOME", home);
        if (!config.isNull())
            qputenv("XDG_CONFIG_HOME", config);
        QCOMPARE(f.dialogs.asked[0].directory, root.path() + expected);
        // No export has been made with this window yet, so there is no last name to offer.
        QVERIFY(f.dialogs.asked[0].fileName.isEmpty());
    }

    // Two ways for the save to fail after a good render: the folder does not exist, or the name
    // already belongs to a folder, which must keep its content.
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
        // Just files are listed, so "folder", made by the test itself, does not disturb the
        // comparison; a half-written file or a leftover working image would.
        QCOMPARE(QDir(f.program.path()).entryList(QDir::Files),
                 TempProgramFolder::untouchedFiles());
        // Only the save failed, so the barcode stays on view and the user can export it again
        // under another name.
        QCOMPARE(exportPrintState(f), ActionsEnabled);
        QVERIFY(!f.child<QWidget>("Image1")->isHidden());
    }
};

// Creates the application object before the tests run, which the windows and the clipboard used
// here require.
QTEST_MAIN(TestExport)
#include "tst_export.moc"
