// The label designer driven as a user drives it, on the offscreen platform: objects dragged with
// the mouse by a known distance and read back in millimetres (snapped to the grid, to another
// object's edge, to the label's centre line, and with Alt held not at all), moved with the arrow
// keys, resized by a handle, undone and redone (one drag one step), their properties typed as
// numbers are written in Indonesia ("12,5"), the rows of the list stepped through.
#include "designdoc.h"
#include "designscene.h"
#include "designview.h"
#include "labeldesigner.h"
#include "labelform.h"
#include "testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QBuffer>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include <memory>

using designer::LabelDesigner;

namespace {

label::Object boxAt(double x, double y, double width, double height) {
    return label::placed(x, y, width, height, label::Box{});
}

// A 60 x 40 mm label at 10 pixels a millimetre, with box A at (5, 5, 10 x 4) and box B at
// (41, 25, 10 x 8).
struct Canvas {
    std::unique_ptr<LabelDesigner> designer = std::make_unique<LabelDesigner>(nullptr);
    int a = 0;
    int b = 0;

    Canvas() {
        designer->resize(1100, 700);
        designer->document()->setLabelSize({60, 40});
        designer->document()->setObjects({boxAt(5, 5, 10, 4), boxAt(41, 25, 10, 8)});
        a = designer->document()->ids().at(0);
        b = designer->document()->ids().at(1);
        designer->show();
        designer->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(designer.get()));
        designer->view()->setTransform(QTransform::fromScale(10, 10));
        designer->scene()->setPixelsPerMm(10);
        designer->view()->setFocus();
    }
    QWidget *viewport() const { return designer->view()->viewport(); }
    QPoint at(QPointF mm) const { return designer->view()->mapFromScene(mm); }
    QRectF place(int id) const { return designer::box(*designer->document()->object(id)); }
    void send(QEvent::Type type, QPoint pixel, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers) const {
        const QPointF local(pixel);
        QMouseEvent event(type, local, viewport()->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                          modifiers);
        QApplication::sendEvent(viewport(), &event);
    }
    // Pressed at `from` mm, moved in three steps by `by` mm, released.
    void drag(QPointF from, QPointF by, Qt::KeyboardModifiers modifiers = {}) const {
        const QPoint start = at(from);
        const QPoint shift(qRound(by.x() * 10), qRound(by.y() * 10));
        send(QEvent::MouseButtonPress, start, Qt::LeftButton, modifiers);
        send(QEvent::MouseMove, start + shift / 3, Qt::LeftButton, modifiers);
        send(QEvent::MouseMove, start + shift * 2 / 3 + QPoint(7, -3), Qt::LeftButton, modifiers);
        send(QEvent::MouseMove, start + shift, Qt::LeftButton, modifiers);
        send(QEvent::MouseButtonRelease, start + shift, Qt::NoButton, modifiers);
    }
};

bool near(const QRectF &a, const QRectF &b) {
    const auto same = [](double x, double y) { return std::abs(x - y) < 1e-6; };
    return same(a.x(), b.x()) && same(a.y(), b.y()) && same(a.width(), b.width()) &&
           same(a.height(), b.height());
}

QString text(const QRectF &r) {
    return QString("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class TestDesigner : public QObject {
    Q_OBJECT

  private slots:
    // Box A grabbed at its centre (10, 7) and dragged.
    void drag_data() {
        QTest::addColumn<QPointF>("by");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<QRectF>("placed");
        QTest::newRow("onto the 0.5 mm grid") << QPointF(8.3, 3.2) << false
                                              << QRectF(13.5, 8, 10, 4);
        QTest::newRow("right edge onto the other box's left edge")
            << QPointF(25.8, 0) << false << QRectF(31, 5, 10, 4);
        QTest::newRow("centre onto the label's centre lines") << QPointF(19.8, 12.8) << false
                                                              << QRectF(25, 18, 10, 4);
        QTest::newRow("Alt held: where the mouse leaves it") << QPointF(19.8, 12.8) << true
                                                             << QRectF(24.8, 17.8, 10, 4);
    }
    void drag() {
        QFETCH(QPointF, by);
        QFETCH(bool, alt);
        QFETCH(QRectF, placed);
        Canvas canvas;
        canvas.drag({10, 7}, by, alt ? Qt::AltModifier : Qt::NoModifier);
        QVERIFY2(near(canvas.place(canvas.a), placed), qPrintable(text(canvas.place(canvas.a))));
        QCOMPARE(canvas.place(canvas.b), QRectF(41, 25, 10, 8));
        QCOMPARE(canvas.designer->scene()->selectedIds(), QList<int>{canvas.a});
        // The whole drag is one step.
        QCOMPARE(canvas.designer->document()->undoStack()->count(), 1);
        QTest::keyClick(canvas.designer->view(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(canvas.place(canvas.a), QRectF(5, 5, 10, 4));
    }

    // The arrow keys move the selected objects 0.1 mm, with Shift 1 mm.
    void arrowKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QPointF>("corner"); // after three presses
        QTest::newRow("right") << int(Qt::Key_Right) << false << QPointF(5.3, 5);
        QTest::newRow("left, Shift") << int(Qt::Key_Left) << true << QPointF(2, 5);
        QTest::newRow("down") << int(Qt::Key_Down) << false << QPointF(5, 5.3);
        QTest::newRow("up, Shift") << int(Qt::Key_Up) << true << QPointF(5, 2);
    }
    void arrowKeys() {
        QFETCH(int, key);
        QFETCH(bool, shift);
        QFETCH(QPointF, corner);
        Canvas canvas;
        canvas.designer->scene()->select({canvas.a});
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(canvas.designer->view(), Qt::Key(key),
                            shift ? Qt::ShiftModifier : Qt::NoModifier);
        QVERIFY2(near(canvas.place(canvas.a), QRectF(corner, QSizeF(10, 4))),
                 qPrintable(text(canvas.place(canvas.a))));
        QCOMPARE(canvas.place(canvas.b), QRectF(41, 25, 10, 8));
    }

    // Tab selects the objects in turn, back to front, and the arrow keys move the one selected.
    void tabSelects() {
        Canvas canvas;
        QTest::keyClick(canvas.designer->view(), Qt::Key_Tab);
        QCOMPARE(canvas.designer->scene()->selectedIds(), QList<int>{canvas.a});
        QTest::keyClick(canvas.designer->view(), Qt::Key_Tab);
        QCOMPARE(canvas.designer->scene()->selectedIds(), QList<int>{canvas.b});
        QTest::keyClick(canvas.designer->view(), Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(canvas.place(canvas.b), QRectF(42, 25, 10, 8));
        QTest::keyClick(canvas.designer->view(), Qt::Key_Tab);
        QCOMPARE(canvas.designer->scene()->selectedIds(), QList<int>{canvas.a});
    }

    // Box A's bottom-right handle dragged by (4.8, 2.1) mm.
    void resizeByHandle_data() {
        QTest::addColumn<bool>("alt");
        QTest::addColumn<QRectF>("placed");
        QTest::newRow("its corner onto the grid") << false << QRectF(5, 5, 15, 6);
        QTest::newRow("Alt held") << true << QRectF(5, 5, 14.8, 6.1);
    }
    void resizeByHandle() {
        QFETCH(bool, alt);
        QFETCH(QRectF, placed);
        Canvas canvas;
        canvas.designer->scene()->select({canvas.a});
        canvas.drag({15, 9}, {4.8, 2.1}, alt ? Qt::AltModifier : Qt::NoModifier);
        QVERIFY2(near(canvas.place(canvas.a), placed), qPrintable(text(canvas.place(canvas.a))));
        QCOMPARE(canvas.designer->document()->undoStack()->count(), 1);
    }

    // Two drags, a key and a property: each one step, undone and redone in order with Ctrl+Z and
    // Ctrl+Y.
    void undoRedo() {
        Canvas canvas;
        QWidget *view = canvas.designer->view();
        canvas.drag({10, 7}, {8.3, 3.2});            // A to (13.5, 8)
        canvas.drag({18.5, 10}, {0, 10.2});          // A to (13.5, 18)
        QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier); // (14.5, 18)
        auto *x = canvas.designer->findChild<QLineEdit *>("ledX");
        x->setFocus();
        x->selectAll();
        QTest::keyClicks(x, "20");
        QTest::keyClick(x, Qt::Key_Return);
        QCOMPARE(canvas.place(canvas.a).topLeft(), QPointF(20, 18));
        view->setFocus();
        const QList<QPointF> back{{14.5, 18}, {13.5, 18}, {13.5, 8}, {5, 5}};
        for (const QPointF &corner : back) {
            QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
            QVERIFY2(near(canvas.place(canvas.a), QRectF(corner, QSizeF(10, 4))),
                     qPrintable(text(canvas.place(canvas.a))));
        }
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier); // nothing more to undo
        QCOMPARE(canvas.place(canvas.a), QRectF(5, 5, 10, 4));
        const QList<QPointF> again{{13.5, 8}, {13.5, 18}, {14.5, 18}, {20, 18}};
        for (const QPointF &corner : again) {
            QTest::keyClick(view, Qt::Key_Y, Qt::ControlModifier);
            QVERIFY2(near(canvas.place(canvas.a), QRectF(corner, QSizeF(10, 4))),
                     qPrintable(text(canvas.place(canvas.a))));
        }
    }

    // Numbers typed with a comma into the property panel place the object; what is no number
    // changes nothing.
    void propertiesTyped_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QRectF>("placed");
        QTest::newRow("X 12,5") << "ledX" << "12,5" << QRectF(12.5, 5, 10, 4);
        QTest::newRow("Y with a point") << "ledY" << "7.25" << QRectF(5, 7.25, 10, 4);
        QTest::newRow("width in mm") << "ledLebar" << "20,4 mm" << QRectF(5, 5, 20.4, 4);
        QTest::newRow("height 0,8") << "ledTinggi" << "0,8" << QRectF(5, 5, 10, 0.8);
        QTest::newRow("no number") << "ledX" << "dua" << QRectF(5, 5, 10, 4);
    }
    void propertiesTyped() {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QRectF, placed);
        Canvas canvas;
        canvas.designer->scene()->select({canvas.a});
        auto *field = canvas.designer->findChild<QLineEdit *>(edit);
        QVERIFY(field && field->isVisible());
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, typed);
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY2(near(canvas.place(canvas.a), placed), qPrintable(text(canvas.place(canvas.a))));
        QCOMPARE(field->text(), QString(edit == "ledLebar" ? "20,4" : typed == "dua" ? "5" : typed)
                                    .replace('.', ','));
    }

    // Copied and pasted, duplicated and deleted from the keyboard, each one step.
    void copyPasteDuplicateDelete() {
        Canvas canvas;
        QWidget *view = canvas.designer->view();
        designer::Document *document = canvas.designer->document();
        canvas.designer->scene()->select({canvas.a});
        QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(document->entries().size(), 3);
        const int pasted = document->ids().at(2);
        QCOMPARE(canvas.place(pasted), QRectF(7, 7, 10, 4)); // over the copied one, 2 mm away
        QCOMPARE(canvas.designer->scene()->selectedIds(), QList<int>{pasted});
        QTest::keyClick(view, Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(document->entries().size(), 4);
        const int duplicated = document->ids().at(3);
        QCOMPARE(canvas.place(duplicated), QRectF(9, 9, 10, 4));
        canvas.designer->scene()->select({canvas.a, canvas.b});
        QTest::keyClick(view, Qt::Key_Delete);
        QCOMPARE(document->ids(), (QList<int>{pasted, duplicated}));
        QCOMPARE(document->undoStack()->count(), 3);
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(document->entries().size(), 4);
        QCOMPARE(canvas.place(canvas.b), QRectF(41, 25, 10, 8));
    }

    // In the label form, Enter in the panel takes the number typed and leaves the form open: it
    // is not the form's "Simpan".
    void enterInThePanelOfTheForm() {
        LabelForm::Setup setup;
        setup.stock.name = "Rak";
        setup.stock.labelWidth = 50;
        setup.stock.labelHeight = 30;
        LabelForm form(setup);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        designer::LabelDesigner *designer = form.designer();
        const int barcode = designer->document()->ids().at(0);
        designer->scene()->select({barcode});
        auto *x = form.findChild<QLineEdit *>("ledX");
        x->setFocus();
        x->selectAll();
        QTest::keyClicks(x, "12,5");
        QTest::keyClick(x, Qt::Key_Return);
        QVERIFY(form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QCOMPARE(designer->document()->object(barcode)->x, 12.5);
        QCOMPARE(form.stock().objects.at(0).x, 12.5);
    }

    // "Gambar..." asks for the logo's file and places it, its proportions kept, 10 mm tall on a
    // label of 40 mm; a file that is no picture is refused with a message and adds nothing.
    void anImageIsAdded() {
        QTemporaryDir dir;
        QImage logo(300, 150, QImage::Format_RGB32);
        logo.fill(Qt::darkGreen);
        QVERIFY(logo.save(dir.filePath("logo.png")));
        QFile text(dir.filePath("bukan.png"));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("bukan gambar");
        text.close();
        ScriptedDialogs dialogs;
        dialogs.fileAnswers = {dir.filePath("logo.png"), dir.filePath("bukan.png")};
        LabelDesigner designer(&dialogs);
        designer.document()->setLabelSize({60, 40});
        designer.show();
        designer.findChild<QAction *>("actGambar")->trigger();
        QCOMPARE(designer.document()->entries().size(), 1);
        const label::Object image = designer.document()->objects().at(0);
        QCOMPARE(image.kind(), label::Kind::Image);
        QCOMPARE(QRectF(image.x, image.y, image.width, image.height), QRectF(20, 15, 20, 10));
        QFile file(dir.filePath("logo.png"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(image.as<label::Image>()->bytes, file.readAll());
        QCOMPARE(designer.scene()->selectedIds(), designer.document()->ids());
        designer.findChild<QAction *>("actGambar")->trigger();
        QCOMPARE(designer.document()->entries().size(), 1);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.at(0).text.startsWith("Gambar ini tidak dapat dipakai: "),
                 qPrintable(dialogs.messages.at(0).text));
    }

    // "+ Kolom" beside a text puts the column chosen into it as a field, one undo step; the
    // choice "+ Kolom" itself puts nothing.
    void aColumnIsPutIntoAText() {
        Canvas canvas;
        canvas.designer->document()->setObjects(
            {label::placed(2, 2, 30, 5, label::Text{"Rp ", {}, 9})});
        canvas.designer->setColumns({"Nama Barang", "Harga"});
        const int text = canvas.designer->document()->ids().at(0);
        canvas.designer->scene()->select({text});
        auto *columns = canvas.designer->findChild<QComboBox *>("cbxKolomTeks");
        QCOMPARE(columns->itemText(0), QString("+ Kolom"));
        emit columns->activated(0);
        QCOMPARE(canvas.designer->document()->undoStack()->count(), 0);
        emit columns->activated(columns->findText("Harga"));
        const auto written = [&] {
            return canvas.designer->document()->object(text)->as<label::Text>()->text;
        };
        QCOMPARE(written(), QString("Rp {Harga}"));
        QCOMPARE(columns->currentIndex(), 0);
        QCOMPARE(canvas.designer->document()->undoStack()->count(), 1);
        canvas.designer->document()->undoStack()->undo();
        QCOMPARE(written(), QString("Rp "));
    }

    // The label is filled from the list's row, stepped with the buttons under the drawing, and
    // what cannot print for that row is said there.
    void rowsAndChecks() {
        Canvas canvas;
        label::Object name;
        name.x = 2;
        name.y = 2;
        name.width = 30;
        name.height = 5;
        name.content = label::Text{"{Nama Barang}", {}, 9};
        canvas.designer->document()->setObjects({name});
        const QList<designer::Row> rows{
            {{{"Nama Barang", "Teh Melati"}}, "13", "8991234501017"},
            {{{"Nama Barang", "Kopi Arabika Gayo Premium Giling Halus 250 g Kemasan Hemat"}},
             "13", "8991234501024"}};
        canvas.designer->setPrinter(203, true);
        canvas.designer->setRows(int(rows.size()), [&rows](int row) { return rows.at(row); });
        auto *rowText = canvas.designer->findChild<QLabel *>("lblBaris");
        auto *checks = canvas.designer->findChild<QLabel *>("lblMasalahDesain");
        QCOMPARE(rowText->text(), "Baris 1 dari 2");
        QVERIFY(checks->isHidden());
        auto *next = canvas.designer->findChild<QToolButton *>("btnBarisBerikut");
        QTest::mouseClick(next, Qt::LeftButton);
        QCOMPARE(rowText->text(), "Baris 2 dari 2");
        QVERIFY(!next->isEnabled());
        QVERIFY(checks->isVisible());
        QVERIFY2(checks->text().startsWith("Teks 1 terpotong: tidak muat 30 mm walau dikecilkan "
                                           "sampai 6 pt; lebarkan menjadi "),
                 qPrintable(checks->text()));
    }
};

QTEST_MAIN(TestDesigner)
#include "tst_designer.moc"
