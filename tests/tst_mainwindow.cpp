// The main window as a person meets it: controls, texts, limits, typing, menus, layout.
#include "testsupport.h"

#include "catalogue.h"
#include "previewdialog.h"
#include "widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>

#include <QWheelEvent>
#include <functional>

class TestMainWindow : public QObject {
    Q_OBJECT

    // An icon whose picture is really there: one made from a file name that the binary lacks
    // is not null, but draws nothing.
    static bool drawable(const QIcon &icon) { return !icon.pixmap(16, 16).isNull(); }

  private slots:
    void fieldsStartAsDescribed_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("upDown");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::newRow("Kode Nomor") << "ledKodeNomor"
                                    << "Kode Nomor"
                                    << ""
                                    << "" << 0 << 0;
        QTest::newRow("Skala") << "ledSkala"
                               << "Skala"
                               << "1"
                               << "UpDown1" << 1 << 100;
        QTest::newRow("Tinggi") << "ledTinggi"
                                << "Tinggi"
                                << "0"
                                << "UpDown2" << 0 << 1000;
        QTest::newRow("Spasi") << "ledSpasi"
                               << "Spasi"
                               << "0"
                               << "UpDown3" << 0 << 1000;
        QTest::newRow("Bingkai") << "ledBorder"
                                 << "Bingkai"
                                 << "0"
                                 << "UpDown4" << 0 << 1000;
        QTest::newRow("H.Copy") << "ledCopy"
                                << "H.Copy"
                                << "1"
                                << "UpDown5" << 1 << 5;
        QTest::newRow("Spasi (Print)") << "ledSpasiAntarImg"
                                       << "Spasi"
                                       << "0"
                                       << "UpDown6" << 0 << 100;
        QTest::newRow("Pos. X") << "ledPosX"
                                << "Pos. X"
                                << "0"
                                << "UpDown7" << 0 << 100;
        QTest::newRow("Pos. Y") << "ledPosY"
                                << "Pos. Y"
                                << "0"
                                << "UpDown8" << 0 << 100;
    }
    void fieldsStartAsDescribed() {
        QFETCH(QString, name);
        QFETCH(QString, label);
        QFETCH(QString, text);
        QFETCH(QString, upDown);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        WindowFixture f(TempProgramFolder::NoEncoder);
        auto *edit = f.window.findChild<QLineEdit *>(name);
        QVERIFY(edit);
        QCOMPARE(edit->text(), text);
        QCOMPARE(f.window.findChild<QLabel *>(name + "Label")->text(), label);
        if (upDown.isEmpty())
            return;
        auto *arrows = f.window.findChild<UpDown *>(upDown);
        QVERIFY(arrows);
        QCOMPARE(arrows->minimum(), minimum);
        QCOMPARE(arrows->maximum(), maximum);
        // Stepping never wraps: past either end the text stays at the end. The typing limit
        // does not cut a text set by code or by the arrows.
        edit->setText(QString::number(maximum));
        arrows->stepBy(1);
        QCOMPARE(edit->text(), QString::number(maximum));
        edit->setText(QString::number(minimum));
        arrows->stepBy(-1);
        QCOMPARE(edit->text(), QString::number(minimum));
        arrows->stepBy(1);
        QCOMPARE(edit->text(), QString::number(minimum + 1));
    }

    void arrowsLeaveANumberBeyondTheirLimits_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("upDown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("steps");
        QTest::addColumn<QString>("result");
        QTest::newRow("Pos. X 500, Up") << "ledPosX"
                                        << "UpDown7"
                                        << "500" << 1 << "500";
        QTest::newRow("Pos. X 500, Down") << "ledPosX"
                                          << "UpDown7"
                                          << "500" << -1 << "500";
        QTest::newRow("Pos. Y 101, Up") << "ledPosY"
                                        << "UpDown8"
                                        << "101" << 1 << "101";
        QTest::newRow("print Spasi 250, Page Up") << "ledSpasiAntarImg"
                                                  << "UpDown6"
                                                  << "250" << 10 << "250";
        QTest::newRow("Bingkai -3, Down") << "ledBorder"
                                          << "UpDown4"
                                          << "-3" << -1 << "-3";
        QTest::newRow("Bingkai -3, Up") << "ledBorder"
                                        << "UpDown4"
                                        << "-3" << 1 << "-3";
        QTest::newRow("within the limits it steps") << "ledPosX"
                                                    << "UpDown7"
                                                    << "99" << 1 << "100";
        QTest::newRow("not a number starts at the minimum") << "ledBorder"
                                                            << "UpDown4"
                                                            << "abc" << 1 << "1";
    }
    void arrowsLeaveANumberBeyondTheirLimits() {
        QFETCH(QString, name);
        QFETCH(QString, upDown);
        QFETCH(QString, typed);
        QFETCH(int, steps);
        QFETCH(QString, result);
        WindowFixture f(TempProgramFolder::NoEncoder);
        auto *edit = f.window.findChild<QLineEdit *>(name);
        edit->setText(typed);
        f.window.findChild<UpDown *>(upDown)->stepBy(steps);
        QCOMPARE(edit->text(), result);
    }

    void typing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("Skala drops letters") << "ledSkala"
                                             << "a7"
                                             << "17";
        QTest::newRow("Skala takes two") << "ledSkala"
                                         << "234"
                                         << "12";
        QTest::newRow("Tinggi takes three digits") << "ledTinggi"
                                                   << "x1234"
                                                   << "012";
        QTest::newRow("Spasi drops a minus") << "ledSpasi"
                                             << "-5"
                                             << "05";
        QTest::newRow("Bingkai has no filter") << "ledBorder"
                                               << "abc"
                                               << "0ab";
        QTest::newRow("H.Copy takes one") << "ledCopy"
                                          << "23"
                                          << "1";
        QTest::newRow("Print Spasi filtered") << "ledSpasiAntarImg"
                                              << "9 z"
                                              << "09";
        QTest::newRow("Pos. X filtered") << "ledPosX"
                                         << "+3"
                                         << "03";
        QTest::newRow("Pos. Y filtered") << "ledPosY"
                                         << ".4"
                                         << "04";
        QTest::newRow("Pos. Y has no length limit") << "ledPosY"
                                                    << "123456789"
                                                    << "0123456789";
        QTest::newRow("Kode Nomor takes anything") << "ledKodeNomor"
                                                   << "Ab 1-\""
                                                   << "Ab 1-\"";
    }
    void typing() {
        QFETCH(QString, name);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        WindowFixture f(TempProgramFolder::NoEncoder);
        auto *edit = f.window.findChild<QLineEdit *>(name);
        edit->setCursorPosition(edit->text().size());
        QTest::keyClicks(edit, typed);
        QCOMPARE(edit->text(), result);
        QTest::keyClick(edit, Qt::Key_Backspace); // backspace passes the filter
        QCOMPARE(edit->text(), result.chopped(1));
    }

    void controlsAndCaptions() {
        WindowFixture f(TempProgramFolder::NoEncoder);
        QCOMPARE(f.window.windowTitle(), QString("Ombarik 17.1"));
        // The texts a person reads, with an underlined access key (Alt+R, Alt+E, Alt+C).
        QCOMPARE(f.child<QPushButton>("bbtnRender")->text(), QString("&Render Barcode"));
        QCOMPARE(f.child<QPushButton>("bbtnEksporKeGambar")->text(), QString("&Ekspor"));
        QCOMPARE(f.child<QPushButton>("bbtnCetak")->text(), QString("&Cetak"));
        QCOMPARE(f.child<QCheckBox>("cbxBold")->text(), QString("Teks Tebal"));
        QCOMPARE(f.child<QCheckBox>("CbxSmall")->text(), QString("Teks Kecil"));
        QCOMPARE(f.child<QCheckBox>("cbxNoTeks")->text(), QString("Tanpa Teks"));
        for (const char *box : {"cbxBold", "CbxSmall", "cbxNoTeks"})
            QVERIFY(!f.child<QCheckBox>(box)->isChecked());
        QCOMPARE(f.child<QGroupBox>("GroupBox2")->title(), QString("Barcode"));
        QCOMPARE(f.child<QGroupBox>("GroupBox1")->title(), QString("Print"));
        QCOMPARE(f.child<QLabel>("Label1")->text(), QString("Tipe Barcode"));
        const auto *list = f.child<QListWidget>("ListBox1");
        QCOMPARE(list->count(), 88);
        QCOMPARE(list->currentRow(), 12);
        QCOMPARE(list->item(87)->text(), QString("142 Grid Matrix"));
        for (const char *name : {"bbtnRender", "bbtnEksporKeGambar", "bbtnCetak"}) {
            const auto *button = f.child<QPushButton>(name);
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
            QVERIFY2(drawable(button->icon()), name);
        }
        f.window.show(); // the icon comes with the first paint
        QTRY_VERIFY(drawable(f.window.windowIcon()));
        QCOMPARE(f.window.windowIcon().availableSizes().size(), 7); // 16 to 256 pixels
    }

    void menusInOrder() {
        WindowFixture f(TempProgramFolder::NoEncoder);
        QStringList seen;
        for (QAction *top : f.window.menuBar()->actions()) {
            seen << top->menu()->objectName() + "=" + top->text();
            for (QAction *a : top->menu()->actions()) {
                seen << a->objectName() + "=" + (a->isSeparator() ? "-" : a->text()) +
                            (drawable(a->icon()) ? "+icon" : "");
                QVERIFY(a->shortcut().isEmpty());
            }
        }
        // The captions as written, each with its underlined letter for the keyboard.
        QCOMPARE(seen, (QStringList{"MenuItem1=&File", "MenuRender=&Render Barcode+icon",
                                    "MenuEksporKeGambar=Render dan &Ekspor sebagai Gambar+icon",
                                    "MenuPraCetak=Render dan &PraCetak+icon",
                                    "MenuCetakBanyak=Cetak &Banyak...", "MenuItem5=-",
                                    "MenuKeluar=&Keluar", "MenuItem2=&Seting",
                                    "MenuItem3=&Simpan..+icon", "MenuItem4=Simpan sebagai &Berkas",
                                    "MenuItem6=-", "MenuItem8=B&uka Berkas Seting",
                                    "MenuItem7=&Bantuan", "MenuAbout=&Tentang Program"}));
    }

    void buttonsShareTheMenuCommands() {
        WindowFixture f(TempProgramFolder::RecordingEncoder);
        f.child<QLineEdit>("ledKodeNomor")->setText("5");
        f.child<QPushButton>("bbtnRender")->click();
        QCOMPARE(f.program.recordedCall().mid(1), (QStringList{"-b", "20", "-d", "5"}));
        QCOMPARE(exportPrintState(f), ActionsDisabled); // the stand-in wrote no picture
        f.program.write("reply.png", pngBytes({20, 10}));
        f.child<QAction>("MenuRender")->trigger();
        QCOMPARE(exportPrintState(f), ActionsEnabled);
        f.child<QPushButton>("bbtnEksporKeGambar")->click(); // export asks for a name
        QCOMPARE(f.dialogs.asked.size(), 1);
        QCOMPARE(f.dialogs.asked[0].objectName, QString("SavePictureDialog1"));
    }

    void renderExportAndPrintByClicks() {
        // As a user works: the buttons and the File menu's items clicked with the mouse, the
        // save dialog answered and the preview looked at.
        WindowFixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.child<QLineEdit>("ledKodeNomor")->setText("OMB-7");
        QTest::mouseClick(f.child<QPushButton>("bbtnRender"), Qt::LeftButton);
        QCOMPARE(exportPrintState(f), ActionsEnabled);

        QMenu *file = f.child<QMenu>("MenuItem1");
        const auto clickMenuItem = [&](const char *item) {
            QMenuBar *bar = f.window.menuBar();
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              bar->actionGeometry(file->menuAction()).center());
            QTRY_VERIFY(file->isVisible());
            QAction *action = f.child<QAction>(item);
            QTest::mouseClick(file, Qt::LeftButton, {}, file->actionGeometry(action).center());
        };
        const auto printed = [&](const std::function<void()> &click) {
            QString shown;
            whenModal([&shown](QWidget *modal) {
                if (auto *preview = qobject_cast<PreviewDialog *>(modal))
                    shown = decodeBarcodes(preview->pages()[0].views[0].picture.image()).join(",");
            });
            click();
            QApplication::processEvents();
            return shown;
        };
        QCOMPARE(
            printed([&] { QTest::mouseClick(f.child<QPushButton>("bbtnCetak"), Qt::LeftButton); }),
            QString("OMB-7"));
        QCOMPARE(printed([&] { clickMenuItem("MenuPraCetak"); }), QString("OMB-7"));

        f.dialogs.fileAnswers << f.program.file("button.png") << f.program.file("menu.png");
        QTest::mouseClick(f.child<QPushButton>("bbtnEksporKeGambar"), Qt::LeftButton);
        clickMenuItem("MenuEksporKeGambar");
        QCOMPARE(decodeBarcodes(f.program.file("button.png")), QStringList{"OMB-7"});
        QCOMPARE(decodeBarcodes(f.program.file("menu.png")), QStringList{"OMB-7"});

        // A failing render from here disables them; a click on them then does nothing.
        f.child<QListWidget>("ListBox1")->setCurrentRow(catalogue::findByCode("13"));
        clickMenuItem("MenuRender");
        QCOMPARE(exportPrintState(f), ActionsDisabled);
        const int asked = f.dialogs.asked.size();
        QCOMPARE(
            printed([&] { QTest::mouseClick(f.child<QPushButton>("bbtnCetak"), Qt::LeftButton); }),
            QString());
        QTest::mouseClick(f.child<QPushButton>("bbtnEksporKeGambar"), Qt::LeftButton);
        QCOMPARE(f.dialogs.asked.size(), asked);
    }

    void firstShowAndLayout() {
        WindowFixture f(TempProgramFolder::NoEncoder);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        QCOMPARE(exportPrintState(f), ActionsDisabled);
        QVERIFY(f.child<QAction>("MenuRender")->isEnabled());
        QVERIFY(f.child<QPushButton>("bbtnRender")->isEnabled());
        QCOMPARE(f.child<QLineEdit>("ledKodeNomor")->width(), 290);
        QCOMPARE(f.child<QWidget>("PanelBarcodeEditor")->width(), 290);

        // The preview image stays centred as the window grows and shrinks.
        auto *image = f.child<QLabel>("Image1");
        image->resize(201, 31);
        for (const QSize size : {QSize(900, 600), QSize(500, 400)}) {
            f.window.resize(size);
            QApplication::processEvents();
            const auto *panel = f.child<QWidget>("PanelBarcode");
            QCOMPARE(image->pos(), QPoint(panel->width() / 2 - 201 / 2, panel->height() / 2 - 15));
            QCOMPARE(f.child<QLineEdit>("ledKodeNomor")->width(), 290);
            QVERIFY(f.child<QScrollBar>("PanelBarcodeHScroll")->isHidden());
        }
    }

    void aPictureLargerThanThePreviewScrolls() {
        WindowFixture f;
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        // 52 characters of Code 128: a picture 1214 pixels wide, in a preview about 470 wide.
        f.child<QLineEdit>("ledKodeNomor")->setText(QString(52, QChar('A')));
        f.window.RenderBarcode(0);
        QApplication::processEvents();
        auto *panel = f.child<CaptionPanel>("PanelBarcode");
        auto *image = f.child<QLabel>("Image1");
        auto *bar = f.child<QScrollBar>("PanelBarcodeHScroll");
        const QImage picture = image->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(picture.width(), 1214);
        QVERIFY(bar->isVisible());
        QVERIFY(f.child<QScrollBar>("PanelBarcodeVScroll")->isHidden());
        // The wheel moves it, and it goes as far as the picture's right edge.
        const int before = bar->value();
        QWheelEvent wheel(QPointF(10, 10), panel->mapToGlobal(QPointF(10, 10)), {}, {0, -120},
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(image, &wheel);
        QVERIFY(bar->value() > before);
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        const QImage shot = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const int right = panel->contentsRect().left() + bar->width() - 1; // last column shown
        const int top = image->y();
        for (int x = 0; x < 40; ++x)
            for (int y = 0; y < 60; ++y)
                QCOMPARE(shot.pixel(right - x, top + y), picture.pixel(picture.width() - 1 - x, y));
        bar->setValue(0); // and back to its left edge
        QCOMPARE(image->x(), panel->contentsRect().left());
        QVERIFY(decodeBarcodes(picture) == QStringList{QString(52, QChar('A'))});
    }

    void menusFromTheKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("menu");
        QTest::newRow("Alt+F") << int(Qt::Key_F) << int(Qt::AltModifier) << "MenuItem1";
        QTest::newRow("Alt+S") << int(Qt::Key_S) << int(Qt::AltModifier) << "MenuItem2";
        QTest::newRow("Alt+B") << int(Qt::Key_B) << int(Qt::AltModifier) << "MenuItem7";
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << "MenuItem1";
    }
    void menusFromTheKeyboard() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, menu);
        WindowFixture f(TempProgramFolder::NoEncoder);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowActive(&f.window));
        auto *data = f.child<QLineEdit>("ledKodeNomor");
        data->setFocus();
        QTest::keyClick(data, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(QApplication::activePopupWidget());
        QCOMPARE(QApplication::activePopupWidget()->objectName(), menu);
        QVERIFY(data->text().isEmpty()); // nothing typed into the field
        QApplication::activePopupWidget()->close();
    }

    void numberFieldsStepFromTheKeyboardAndWheel() {
        WindowFixture f(TempProgramFolder::RecordingEncoder);
        f.window.show();
        auto *skala = f.child<QLineEdit>("ledSkala");
        QTest::keyClick(skala, Qt::Key_Up);
        QCOMPARE(skala->text(), QString("2"));
        f.child<QLineEdit>("ledKodeNomor")->setText("5");
        f.window.RenderBarcode(0);
        QCOMPARE(f.program.recordedCall().mid(1),
                 (QStringList{"-b", "20", "--scale=2", "-d", "5"}));
        QTest::keyClick(skala, Qt::Key_PageDown);
        QTest::keyClick(skala, Qt::Key_Down); // the lower end holds
        QCOMPARE(skala->text(), QString("1"));

        auto *copies = f.child<QLineEdit>("ledCopy");
        const auto wheel = [copies](int notches) {
            QWheelEvent event(QPointF(5, 5), copies->mapToGlobal(QPointF(5, 5)), QPoint(),
                              QPoint(0, notches * QWheelEvent::DefaultDeltasPerStep), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(copies, &event);
        };
        for (int i = 0; i < 7; ++i)
            wheel(1);
        QCOMPARE(copies->text(), QString("5")); // the upper end holds
        wheel(-2);
        QCOMPARE(copies->text(), QString("3"));
        QTest::keyClick(copies, Qt::Key_PageUp);
        QCOMPARE(copies->text(), QString("4"));
    }

    void smallestWindowKeepsEverythingApart() {
        WindowFixture f(TempProgramFolder::NoEncoder);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        f.window.resize(1, 1);
        QApplication::processEvents();
        QVERIFY(f.window.width() >= f.window.minimumSizeHint().width());
        // The parts of the left column follow one another without overlapping, the list shows
        // several entries, and the preview keeps room for a barcode.
        QWidget *column = f.child<QWidget>("PanelBarcodeEditor");
        int bottom = 0;
        for (const char *name :
             {"PanelKodeChain", "GroupBox2", "GroupBox1", "Label1", "ListBox1"}) {
            const QRect r = f.child<QWidget>(name)->geometry();
            QVERIFY2(r.top() >= bottom, name);
            bottom = r.bottom() + 1;
        }
        QVERIFY(bottom <= column->height());
        QVERIFY(f.child<QListWidget>("ListBox1")->viewport()->height() >= 6 * 15);
        QVERIFY(f.child<QWidget>("PanelBarcode")->width() >= 200);
        QVERIFY(f.child<QWidget>("PanelBarcode")->geometry().left() >= column->geometry().right());
    }

    void longEntriesShowTheirTextAsTooltip() {
        WindowFixture f(TempProgramFolder::NoEncoder);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        auto *list = f.child<SymbologyList>("ListBox1");
        // The mouse rests on an entry: the list shows its tooltip, or none.
        const auto restOn = [list](int row) {
            list->scrollToItem(list->item(row));
            const QPoint at = list->visualItemRect(list->item(row)).center();
            QHelpEvent rest(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
            QApplication::sendEvent(list->viewport(), &rest);
        };
        for (const char *code : {"130", "132", "137", "138"}) {
            const int row = catalogue::findByCode(code);
            restOn(row);
            QVERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), list->item(row)->text());
        }
        restOn(0); // "01 Code 11" fits
        QTRY_VERIFY(!QToolTip::isVisible());
        // Wide enough for every entry: none has a tooltip.
        list->setFixedWidth(1000);
        QTRY_VERIFY(list->viewport()->width() > 900);
        restOn(catalogue::findByCode("138"));
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void typingInTheListSelectsByCode() {
        WindowFixture f(TempProgramFolder::NoEncoder);
        f.window.show();
        auto *list = f.child<QListWidget>("ListBox1");
        list->setFocus();
        QTest::keyClicks(list, "13");
        QCOMPARE(list->currentItem()->text(), QString("13 EAN (Including EAN-8 and EAN-13)"));
        QTest::qWait(QApplication::keyboardInputInterval() + 50);
        QTest::keyClicks(list, "130");
        QCOMPARE(list->currentItem()->text(),
                 QString("130 Composite Symbol with EAN linear component"));
    }

    void theListShowsAFrameWhenTabbedInto() {
        WindowFixture f(TempProgramFolder::NoEncoder);
        f.window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.window));
        auto *list = f.child<SymbologyList>("ListBox1");
        const auto frameShown = [list] {
            const QImage shot = list->viewport()->grab().toImage();
            return shot.pixelColor(1, shot.height() / 2) ==
                   list->palette().color(QPalette::Highlight);
        };
        list->setFocus(Qt::MouseFocusReason);
        QVERIFY(!list->showsFocusFrame());
        QVERIFY(!frameShown());
        f.child<QLineEdit>("ledPosY")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), list);
        QVERIFY(list->showsFocusFrame());
        QVERIFY(frameShown());
    }

    void typingLettersFindsNames_data() {
        QTest::addColumn<int>("start");        // the entry selected before typing
        QTest::addColumn<QStringList>("keys"); // each item typed in one go, with a pause after
        QTest::addColumn<QString>("entry");    // selected at the end
        QTest::addColumn<QString>("hint");
        QTest::newRow("matrix from Code 128")
            << 12 << QStringList{"matrix"} << "71 Data Matrix (ECC200, GS1 DataMatrix)"
            << "";
        QTest::newRow("ean from below EAN")
            << 60 << QStringList{"ean"} << "13 EAN (Including EAN-8 and EAN-13)"
            << "";
        QTest::newRow("matrix typed again moves on")
            << 0 << QStringList{"matrix", "matrix"} << "102 HIBC Data Matrix ECC200"
            << "";
        QTest::newRow("and again")
            << 0 << QStringList{"matrix", "matrix", "matrix"} << "142 Grid Matrix"
            << "";
        // After GS1-128 and the three GS1 DataBar: the 2-D symbols that carry GS1 data.
        QTest::newRow("gs1 typed a fifth time")
            << 0 << QStringList(5, "gs1") << "58 QR Code (GS1 QR Code, GS1 Digital Link)"
            << "";
        QTest::newRow("gs1 typed a sixth time")
            << 0 << QStringList(6, "gs1") << "71 Data Matrix (ECC200, GS1 DataMatrix)"
            << "";
        QTest::newRow("keys that match nothing restart from the last")
            << 0 << QStringList{"qrm"} << "47 MSI Plessey"
            << "";
        QTest::newRow("no match keeps the selection")
            << 45 << QStringList{"zz"} << "71 Data Matrix (ECC200, GS1 DataMatrix)"
            << "\"z\" tidak ditemukan";
    }
    void typingLettersFindsNames() {
        QFETCH(int, start);
        QFETCH(QStringList, keys);
        QFETCH(QString, entry);
        QFETCH(QString, hint);
        WindowFixture f(TempProgramFolder::NoEncoder);
        f.window.show();
        auto *list = f.child<SymbologyList>("ListBox1");
        list->setCurrentRow(start);
        list->setFocus();
        for (const QString &text : keys) {
            QTest::keyClicks(list, text);
            QTest::qWait(QApplication::keyboardInputInterval() + 50);
        }
        QCOMPARE(list->currentItem()->text(), entry);
        QCOMPARE(list->hint(), hint);
    }

    void aboutBox() {
        WindowFixture f(TempProgramFolder::NoEncoder);
        f.child<QAction>("MenuAbout")->trigger();
        QCOMPARE(f.dialogs.messages.size(), 1);
        const auto &box = f.dialogs.messages[0];
        QCOMPARE(box.caption, QString("Tentang Program"));
        QCOMPARE(box.icon, MessageIcon::Information);
        QVERIFY(box.text.startsWith("Ombarik (OBK 17.1)\r\n\r\n"
                                    "Perangkat aplikasi ini digunakan untuk \r\n"
                                    "mengkonversi kode nomor menjadi kode batang atau \r\n"
                                    "yang lebih umum disebut sebagai barcode. OBK 17.1\r\n"
                                    "menyediakan konversi berbagai format barcode\r\n\r\n"));
    }

    void keluarClosesTheWindow() {
        WindowFixture f(TempProgramFolder::NoEncoder);
        f.window.show();
        f.child<QAction>("MenuKeluar")->trigger();
        QVERIFY(!f.window.isVisible());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
