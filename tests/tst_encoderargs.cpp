#include "encoderargs.h"
#include "encodermessages.h"

#include <QTest>

class TestEncoderArgs : public QObject {
    Q_OBJECT
  private slots:
    void arguments_data() {
        QTest::addColumn<QStringList>("fields"); // scale, height, whitespace, border
        QTest::addColumn<QString>("ticks");      // bold, small, no text as "1"/"0"
        QTest::addColumn<QString>("data");
        QTest::addColumn<QStringList>("expected");
        const QStringList defaults{"1", "0", "0", "0"};
        QTest::newRow("defaults") << defaults << "000"
                                  << "12345" << QStringList{"-b", "20", "-d", "12345"};
        QTest::newRow("scale 2") << QStringList{"2", "0", "0", "0"} << "000"
                                 << "1" << QStringList{"-b", "20", "--scale=2", "-d", "1"};
        QTest::newRow("height kept as typed")
            << QStringList{"1", "05", "0", "0"} << "000"
            << "1" << QStringList{"-b", "20", "--height=05", "-d", "1"};
        QTest::newRow("whitespace is two arguments")
            << QStringList{"1", "0", "7", "0"} << "000"
            << "1" << QStringList{"-b", "20", "-w", "7", "-d", "1"};
        QTest::newRow("border") << QStringList{"1", "0", "0", "2"} << "000"
                                << "1" << QStringList{"-b", "20", "--border=2", "-d", "1"};
        QTest::newRow("all options in order")
            << QStringList{"3", "50", "4", "1"} << "111"
            << "x" << QStringList{"-b",         "20",     "--scale=3", "--height=50", "-w", "4",
                                  "--border=1", "--bold", "--small",   "--notext",    "-d", "x"};
        QTest::newRow("non-numbers and negatives add nothing")
            << QStringList{"", "abc", "-3", "1x"} << "000"
            << "1" << QStringList{"-b", "20", "-d", "1"};
        QTest::newRow("number too large adds nothing")
            << QStringList{"1", "99999999999", "0", "0"} << "000"
            << "1" << QStringList{"-b", "20", "-d", "1"};
        QTest::newRow("signed number counts")
            << QStringList{"1", "+5", "0", "0"} << "000"
            << "1" << QStringList{"-b", "20", "--height=+5", "-d", "1"};
        QTest::newRow("data is one argument")
            << defaults << "000"
            << "a \"b\" -w 9; $(rm) 'c'"
            << QStringList{"-b", "20", "-d", "a \"b\" -w 9; $(rm) 'c'"};
    }
    void arguments() {
        QFETCH(QStringList, fields);
        QFETCH(QString, ticks);
        QFETCH(QString, data);
        QFETCH(QStringList, expected);
        const BarcodeOptions options{
            "20",      fields[0],        fields[1],        fields[2],
            fields[3], ticks[0] == u'1', ticks[1] == u'1', ticks[2] == u'1',
            data};
        QCOMPARE(buildEncoderArgs(options), expected);
    }

    void composites_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("EAN composite")
            << "130"
            << "8991234567891|[21]12345"
            << QStringList{"-b", "130", "--primary=8991234567891", "-d", "[21]12345"};
        QTest::newRow("the last composite")
            << "139"
            << "[01]09501101530003|[21]1"
            << QStringList{"-b", "139", "--primary=[01]09501101530003", "-d", "[21]1"};
        QTest::newRow("only the first bar splits")
            << "131"
            << "[01]09501101530003|[10]A|B"
            << QStringList{"-b", "131", "--primary=[01]09501101530003", "-d", "[10]A|B"};
        QTest::newRow("empty parts are passed as they are")
            << "132"
            << "|" << QStringList{"-b", "132", "--primary=", "-d", ""};
        QTest::newRow("composite without a bar: as before")
            << "130"
            << "[21]12345" << QStringList{"-b", "130", "-d", "[21]12345"};
        QTest::newRow("a bar in another symbology is data")
            << "20"
            << "A|B" << QStringList{"-b", "20", "-d", "A|B"};
        QTest::newRow("below the composites") << "129"
                                              << "1|2" << QStringList{"-b", "129", "-d", "1|2"};
        QTest::newRow("above the composites") << "140"
                                              << "1|2" << QStringList{"-b", "140", "-d", "1|2"};
    }
    void composites() {
        QFETCH(QString, symbology);
        QFETCH(QString, data);
        QFETCH(QStringList, expected);
        QCOMPARE(buildEncoderArgs({symbology, "1", "0", "0", "0", false, false, false, data}),
                 expected);
    }

    // GS1 data built from a list's columns goes to the symbologies that need the encoder's GS1
    // mode with "--gs1", and to every symbology with "--werror": its checks then refuse.
    void gs1Mode_data() {
        QTest::addColumn<QString>("symbology");
        QTest::addColumn<QStringList>("expected");
        const QString data = "[01]08991234567891[10]A1";
        QTest::newRow("Data Matrix")
            << "71" << QStringList{"-b", "71", "--gs1", "--werror", "-d", data};
        QTest::newRow("QR Code") << "58"
                                 << QStringList{"-b", "58", "--gs1", "--werror", "-d", data};
        QTest::newRow("Aztec Code")
            << "92" << QStringList{"-b", "92", "--gs1", "--werror", "-d", data};
        QTest::newRow("GS1-128 is GS1 by its nature")
            << "16" << QStringList{"-b", "16", "--werror", "-d", data};
        QTest::newRow("HIBC Data Matrix")
            << "102" << QStringList{"-b", "102", "--werror", "-d", data};
    }
    void gs1Mode() {
        QFETCH(QString, symbology);
        QFETCH(QStringList, expected);
        BarcodeOptions options{
            symbology, "1", "0", "0", "0", false, false, false, "[01]08991234567891[10]A1"};
        options.gs1Data = true;
        QCOMPARE(buildEncoderArgs(options), expected);
        options.gs1Data = false; // a Digital Link address, or the code as typed
        QCOMPARE(buildEncoderArgs(options), (QStringList{"-b", symbology, "-d", options.data}));
    }

    void reasonsInIndonesian_data() {
        QTest::addColumn<QString>("zint");
        QTest::addColumn<QString>("indonesian");
        QTest::newRow("EAN, letters")
            << "Error 284: Invalid character in data (digits and \"+\" only)"
            << "Data berisi karakter yang tidak dapat dipakai jenis barcode "
               "ini (hanya angka dan \"+\").";
        QTest::newRow("Code 128, outside Latin-1")
            << "Error 204: Invalid character in input data (ISO/IEC 8859-1 only)"
            << "Data berisi karakter yang tidak dapat dipakai jenis barcode ini (hanya huruf "
               "Latin-1 (ISO/IEC 8859-1)).";
        QTest::newRow("Code 39")
            << "Error 324: Invalid character in data (alphanumerics, space "
               "and \"-.$/+%\" only)"
            << "Data berisi karakter yang tidak dapat dipakai jenis barcode ini "
               "(hanya huruf dan angka, spasi dan \"-.$/+%\").";
        QTest::newRow("EAN too long") << "Error 283: Input too long (19 character maximum)"
                                      << "Data terlalu panjang: paling banyak 19 karakter.";
        QTest::newRow("EAN add-on too long")
            << "Error 294: Input too long (5 character maximum for add-on)"
            << "Tambahan (add-on) terlalu panjang: paling banyak 5 karakter.";
        QTest::newRow("check digit") << "Error 275: Invalid check digit '5', expecting '4'"
                                     << "Digit pemeriksa salah: '5', seharusnya '4'.";
        QTest::newRow("ISBN check digit")
            << "Error 280: Invalid ISBN check digit '5', expecting '4'"
            << "Digit pemeriksa ISBN salah: '5', seharusnya '4'.";
        QTest::newRow("QR too long")
            << "Error 561: Input too long for selected error correction level"
            << "Data terlalu panjang untuk tingkat koreksi kesalahan yang "
               "dipilih.";
        QTest::newRow("Data Matrix too long") << "Error 760: Data too long to fit in symbol"
                                              << "Data terlalu panjang untuk jenis barcode ini.";
        QTest::newRow("GS1 without AI") << "Error 252: Data does not start with an AI"
                                        << "Data GS1 harus diawali AI dalam kurung siku, misalnya "
                                           "[01]09501101530003.";
        QTest::newRow("GS1 AI length") << "Error 259: Invalid data length for AI (01)"
                                       << "Panjang data untuk AI (01) tidak sesuai.";
        QTest::newRow("GS1 brackets")
            << "Error 253: Malformed AI in input data (brackets don't match)"
            << "Kurung siku AI dalam data GS1 tidak berpasangan.";
        QTest::newRow("GS1 checksum")
            << "Warning 261: AI (01) position 14: Bad checksum '4', expected '1'"
            << "Digit pemeriksa pada AI (01), posisi 14, salah: '4', seharusnya '1'.";
        QTest::newRow("GS1 day") << "Error 261: AI (17) position 5: Invalid day '31'"
                                 << "Tanggal pada AI (17) tidak ada: hari '31' (posisi 5).";
        QTest::newRow("GS1 month") << "Error 261: AI (17) position 3: Invalid month '13'"
                                   << "Tanggal pada AI (17) tidak ada: bulan '13' (posisi 3).";
        QTest::newRow("GS1 digits only")
            << "Error 261: AI (01) position 14: Non-numeric character 'A'"
            << "AI (01) hanya berisi angka, bukan 'A' (posisi 14).";
        QTest::newRow("GS1 character set")
            << "Error 261: AI (10) position 2: Invalid CSET 82 character '#'"
            << "Karakter '#' pada AI (10), posisi 2, tidak termasuk karakter GS1.";
        QTest::newRow("GS1, another check")
            << "Error 261: AI (422) position 1: Unknown country code '999'"
            << "Data GS1 pada AI (422), posisi 1, ditolak: Unknown country code '999'";
        QTest::newRow("composite without linear part")
            << "Error 445: No primary (linear) message"
            << "Bagian linear simbol komposit tidak ada.";
        QTest::newRow("Codabar start")
            << "Error 358: Does not begin with \"A\", \"B\", \"C\" or \"D\""
            << "Data harus diawali \"A\", \"B\", \"C\" or \"D\".";
        // More of the texts Zint 2.11 prints, one for each entry of the table.
        QTest::newRow("Code 93, extended ASCII")
            << "Error 329: Invalid character in data, extended ASCII not allowed"
            << "Data berisi karakter yang tidak dapat dipakai jenis barcode ini.";
        QTest::newRow("too short") << "Error 362: Input too short (3 character minimum)"
                                   << "Data terlalu pendek: paling sedikit 3 karakter.";
        QTest::newRow("wrong length")
            << "Error 286: Input wrong length (2, 5, 7, 8, 12 or 13 characters only)"
            << "Panjang data tidak sesuai (2, 5, 7, 8, 12 or 13 characters only).";
        QTest::newRow("is wrong length") << "Error 780: Input is wrong length (should be 8 digits)"
                                         << "Panjang data tidak sesuai (should be 8 digits).";
        QTest::newRow("Codabar end") << "Error 359: Does not end with \"A\", \"B\", \"C\" or \"D\""
                                     << "Data harus diakhiri \"A\", \"B\", \"C\" or \"D\".";
        QTest::newRow("HIBC too long")
            << "Error 202: Data too long for HIBC LIC (110 character maximum)"
            << "Data terlalu panjang untuk jenis barcode ini.";
        QTest::newRow("GS1 AI not numeric")
            << "Error 257: Invalid AI in input data (non-numeric characters in AI)"
            << "AI dalam data GS1 tidak sah: di dalam kurung siku hanya angka.";
        QTest::newRow("GS1 empty field") << "Error 258: Empty data field in input data"
                                         << "Ada AI dalam data GS1 yang tidak diikuti data.";
        QTest::newRow("no data") << "Error 778: No input data" << "Data kosong.";
        QTest::newRow("unknown number keeps zint's text")
            << "Error 999: Something new happened"
            << "Pembuat barcode menolak data: Something new happened";
        QTest::newRow("two messages glued on one line")
            << "Warning 261: AI (01) position 14: Bad checksum '4', expected '1'Error 999: More"
            << "Digit pemeriksa pada AI (01), posisi 14, salah: '4', seharusnya '1'.\n"
               "Pembuat barcode menolak data: More";
        QTest::newRow("the program's own reason stays")
            << "Data berisi karakter NUL yang tidak dapat diteruskan ke program pembuat barcode."
            << "Data berisi karakter NUL yang tidak dapat diteruskan ke program pembuat barcode.";
    }
    void reasonsInIndonesian() {
        QFETCH(QString, zint);
        QFETCH(QString, indonesian);
        QCOMPARE(encoderReasonInIndonesian(zint), indonesian);
    }

    void scale_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("used");
        QTest::newRow("0 becomes 1") << "0"
                                     << "1";
        QTest::newRow("00 stays") << "00"
                                  << "00";
        QTest::newRow("5 stays") << "5"
                                 << "5";
        QTest::newRow("empty stays") << ""
                                     << "";
    }
    void scale() {
        QFETCH(QString, typed);
        QFETCH(QString, used);
        QCOMPARE(normalizedScale(typed), used);
    }
};

QTEST_APPLESS_MAIN(TestEncoderArgs)
#include "tst_encoderargs.moc"
