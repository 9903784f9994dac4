// The label designer's document without a window: its changes and their undo steps (one gesture
// one step), where a dragged edge comes to rest (the 0.5 mm grid, the label's centre lines,
// another object's edges), the lining up of selected objects, and what is said under the drawing
// about what cannot print.
#include "designchecks.h"
#include "designdoc.h"
#include "snap.h"
#include "testsupport.h"

#include <QTest>

using designer::Alignment;
using designer::Document;

Q_DECLARE_METATYPE(Alignment)

namespace {

label::Object boxAt(double x, double y, double width, double height) {
    return label::placed(x, y, width, height, label::Box{});
}

QRectF placeOf(const Document &document, int id) {
    return designer::box(*document.object(id));
}

} // namespace

class TestDesignDoc : public QObject {
    Q_OBJECT

  private slots:
    // A drag is many moves of one gesture: one undo step puts the object back where the drag
    // started; the next drag is a step of its own; redo takes each again.
    void undoStepsOfGestures() {
        Document document({50, 30});
        const int a = document.add(boxAt(5, 5, 10, 4));
        const int b = document.add(boxAt(20, 5, 10, 4));
        QCOMPARE(document.undoStack()->count(), 2);

        const int drag = document.newGesture();
        document.move({a}, {1, 0}, drag);
        document.move({a}, {1, 0.5}, drag);
        document.move({a}, {0.5, 0}, drag);
        const int second = document.newGesture();
        document.move({a}, {0, 3}, second);
        document.move({a}, {0, 1}, second);
        document.move({a, b}, {-1, 0}); // an arrow key: a step of its own
        QCOMPARE(document.undoStack()->count(), 5);
        QCOMPARE(placeOf(document, a), QRectF(6.5, 9.5, 10, 4));
        QCOMPARE(placeOf(document, b), QRectF(19, 5, 10, 4));

        document.undoStack()->undo();
        QCOMPARE(placeOf(document, a), QRectF(7.5, 9.5, 10, 4));
        QCOMPARE(placeOf(document, b), QRectF(20, 5, 10, 4));
        document.undoStack()->undo();
        QCOMPARE(placeOf(document, a), QRectF(7.5, 5.5, 10, 4));
        document.undoStack()->undo();
        QCOMPARE(placeOf(document, a), QRectF(5, 5, 10, 4));
        document.undoStack()->redo();
        QCOMPARE(placeOf(document, a), QRectF(7.5, 5.5, 10, 4));
        document.undoStack()->redo();
        QCOMPARE(placeOf(document, a), QRectF(7.5, 9.5, 10, 4));

        // A drag that ends where it began leaves no step.
        const int back = document.newGesture();
        document.move({a}, {2, 0}, back);
        document.move({a}, {-2, 0}, back);
        QCOMPARE(document.undoStack()->count(), 4);
    }

    // Removed, duplicated, put to the front: each a step, and the objects come back with the
    // numbers they are known by.
    void removeDuplicateOrder() {
        Document document({50, 30});
        const int a = document.add(boxAt(1, 1, 5, 5));
        const int b = document.add(boxAt(10, 1, 5, 5));
        const QList<int> copies = document.duplicate({a});
        QCOMPARE(copies.size(), 1);
        QCOMPARE(placeOf(document, copies.first()), QRectF(3, 3, 5, 5));
        QCOMPARE(document.ids(), (QList<int>{a, b, copies.first()}));
        document.toFront({a});
        QCOMPARE(document.ids(), (QList<int>{b, copies.first(), a}));
        document.toBack({a});
        QCOMPARE(document.ids(), (QList<int>{a, b, copies.first()}));
        document.remove({a, copies.first()});
        QCOMPARE(document.ids(), (QList<int>{b}));
        document.undoStack()->undo();
        QCOMPARE(document.ids(), (QList<int>{a, b, copies.first()}));
        document.undoStack()->undo();
        document.undoStack()->undo();
        document.undoStack()->undo();
        QCOMPARE(document.ids(), (QList<int>{a, b}));
    }

    // A box 10 x 4 mm at (1.2, 3.3) moved on a 50 x 30 mm label with a box of its own at
    // (31, 20, 8 x 7), with lines taken within 1 mm.
    void snapMove_data() {
        QTest::addColumn<QPointF>("delta");
        QTest::addColumn<QPointF>("corner"); // where its corner comes to rest
        QTest::addColumn<double>("lineX");   // the line it took, -1 none
        QTest::addColumn<double>("lineY");
        QTest::newRow("grid, to the nearest half millimetre") << QPointF(2.0, 0.0)
                                                              << QPointF(3.0, 3.5) << -1.0 << -1.0;
        QTest::newRow("grid, a quarter rounds up") << QPointF(3.05, 1.95) << QPointF(4.5, 5.5)
                                                   << -1.0 << -1.0;
        QTest::newRow("right edge to the other's left") << QPointF(19.5, 5.0)
                                                        << QPointF(21.0, 8.5) << 31.0 << -1.0;
        QTest::newRow("centre to the label's centre lines") << QPointF(19.2, 10.2)
                                                            << QPointF(20.0, 13.0) << 25.0 << 15.0;
        QTest::newRow("top to the other's bottom") << QPointF(7.7, 23.4) << QPointF(9.0, 27.0)
                                                   << -1.0 << 27.0;
        QTest::newRow("left edge to the label's") << QPointF(-0.7, -2.0) << QPointF(0, 1.5)
                                                  << 0.0 << -1.0;
    }
    void snapMove() {
        QFETCH(QPointF, delta);
        QFETCH(QPointF, corner);
        QFETCH(double, lineX);
        QFETCH(double, lineY);
        const QRectF start(1.2, 3.3, 10, 4);
        const auto lines = designer::snapLines({50, 30}, {QRectF(31, 20, 8, 7)});
        const designer::Snapped snapped = designer::snapMove(start, delta, lines, 1.0);
        const QPointF rest = start.topLeft() + snapped.delta;
        QVERIFY2(std::abs(rest.x() - corner.x()) < 1e-9 && std::abs(rest.y() - corner.y()) < 1e-9,
                 qPrintable(QString("came to rest at (%1, %2)").arg(rest.x()).arg(rest.y())));
        QCOMPARE(snapped.lineX.value_or(-1), lineX);
        QCOMPARE(snapped.lineY.value_or(-1), lineY);
    }

    void snapEdge() {
        const QList<double> lines{25.0, 30.0};
        std::optional<double> line;
        QCOMPARE(designer::snapEdge(29.3, lines, 1.0, 0.5, &line), 30.0);
        QCOMPARE(line.value_or(-1), 30.0);
        QCOMPARE(designer::snapEdge(12.74, lines, 1.0, 0.5, &line), 12.5);
        QVERIFY(!line);
        QCOMPARE(designer::snapEdge(12.76, lines, 1.0, 0.5, &line), 13.0);
    }

    // Two boxes, (2, 3, 10 x 4) and (20, 10, 6 x 8), on a 50 x 30 mm label.
    void align_data() {
        QTest::addColumn<Alignment>("how");
        QTest::addColumn<QRectF>("first");
        QTest::addColumn<QRectF>("second");
        QTest::newRow("left") << Alignment::Left << QRectF(2, 3, 10, 4) << QRectF(2, 10, 6, 8);
        QTest::newRow("right") << Alignment::Right << QRectF(16, 3, 10, 4) << QRectF(20, 10, 6, 8);
        QTest::newRow("centres across") << Alignment::CentreAcross << QRectF(9, 3, 10, 4)
                                        << QRectF(11, 10, 6, 8);
        QTest::newRow("top") << Alignment::Top << QRectF(2, 3, 10, 4) << QRectF(20, 3, 6, 8);
        QTest::newRow("bottom") << Alignment::Bottom << QRectF(2, 14, 10, 4)
                                << QRectF(20, 10, 6, 8);
        QTest::newRow("centres down") << Alignment::CentreDown << QRectF(2, 8.5, 10, 4)
                                      << QRectF(20, 6.5, 6, 8);
        QTest::newRow("together on the label's centre across")
            << Alignment::LabelCentreAcross << QRectF(13, 3, 10, 4) << QRectF(31, 10, 6, 8);
        QTest::newRow("together on the label's centre down")
            << Alignment::LabelCentreDown << QRectF(2, 7.5, 10, 4) << QRectF(20, 14.5, 6, 8);
    }
    void align() {
        QFETCH(Alignment, how);
        QFETCH(QRectF, first);
        QFETCH(QRectF, second);
        const QList<QRectF> out =
            designer::aligned({QRectF(2, 3, 10, 4), QRectF(20, 10, 6, 8)}, how, {50, 30});
        QCOMPARE(out, (QList<QRectF>{first, second}));
    }

    void alignOneWithTheLabel() {
        QCOMPARE(designer::aligned({QRectF(2, 3, 10, 4)}, Alignment::Right, {50, 30}),
                 QList<QRectF>{QRectF(40, 3, 10, 4)});
        QCOMPARE(designer::aligned({QRectF(2, 3, 10, 4)}, Alignment::CentreDown, {50, 30}),
                 QList<QRectF>{QRectF(2, 13, 10, 4)});
    }

    // A text is filled from the row as it prints, its fields in their formats; without a row it
    // shows its fields as typed.
    void filledFromTheRow() {
        designer::Row row;
        row.values = {{"Nama Barang", "Kopi Gayo"}, {"Harga", "45000"}};
        QCOMPARE(designer::filledText("{Nama Barang}: {Harga:rupiah}", row),
                 QString("Kopi Gayo: Rp 45.000"));
        QCOMPARE(designer::filledText("{Nama Barang}: {Harga:rupiah}", designer::Row{}),
                 QString("{Nama Barang}: {Harga:rupiah}"));
    }

    // What is said under the drawing, for a row of the list.
    void checks() {
        // A text's fit is measured in its font.
        if (!platformHasFonts())
            QSKIP("The platform plugin has no fonts here (offscreen under Wine).");
        designer::Row row;
        row.values = {{"Nama Barang", "Kopi Arabika Gayo Premium Giling Halus 250 g"}};
        row.symbology = "13";
        row.code = "8991234501017";

        label::Object name;
        name.x = 2;
        name.y = 1;
        name.width = 20;
        name.height = 5;
        name.content = label::Text{"{Nama Barang}", {}, 9};
        label::Object barcode;
        barcode.x = 2;
        barcode.y = 8;
        barcode.width = 46;
        barcode.height = 19.5;
        barcode.content = label::Barcode{};
        const label::Object off = boxAt(45, 26, 8, 6);

        const QStringList said =
            designer::checks({name, barcode, off}, {50, 30}, row, 203, true);
        QCOMPARE(said.size(), 4);
        // 44 letters at 6 pt in the labels' font (Liberation Sans, as Arial measures).
        QCOMPARE(said.at(0), "Teks 1 terpotong: tidak muat 20 mm walau dikecilkan sampai 6 pt; "
                             "lebarkan menjadi 45 mm.");
        QCOMPARE(said.at(1), "Kotak barcode terlalu pendek 1,0 mm untuk ukuran GS1; tinggikan "
                             "menjadi 20,5 mm.");
        QCOMPARE(said.at(2), "Kotak 1 melewati tepi kanan label 3 mm; geser ke kiri 3 mm atau "
                             "perkecil.");
        QCOMPARE(said.at(3), "Kotak 1 melewati tepi bawah label 2 mm; geser ke atas 2 mm atau "
                             "perkecil.");

        // Within the label and wide enough: nothing to say of them.
        name.width = 46;
        name.content = label::Text{"Rp 45.000", {}, 9};
        barcode.height = 21;
        QCOMPARE(designer::checks({name, barcode}, {50, 30}, row, 203, true), QStringList());
        // A box the code fits at no module: the one finding that keeps the label from being saved.
        barcode.width = 12;
        barcode.height = 10;
        const QList<designer::Finding> found =
            designer::findings({name, barcode}, {50, 30}, row, 203, true);
        QCOMPARE(found, (QList<designer::Finding>{
                            {"Kotak barcode 12,0 x 10,0 mm terlalu kecil untuk barcode ini: "
                             "paling sedikit 14,1 x 1,1 mm.",
                             true}}));
        // Wholly off it.
        QCOMPARE(designer::checks({boxAt(51, 2, 5, 5)}, {50, 30}, row, 203, true),
                 QStringList{"Kotak 1 di luar label; geser ke dalam label."});
    }
};

QTEST_MAIN(TestDesignDoc)
#include "tst_designdoc.moc"
