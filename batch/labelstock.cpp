#include "labelstock.h"

#include "barcodefit.h"
#include "gs1sizes.h"
#include "labelfile.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cmath>

namespace labelstock {

namespace {

// A name as an XML comment can hold it: no "--" in it (nor at its end, before the comment's).
QString commentText(const QString &name) {
    QString text = xmlText(name);
    while (text.contains(QLatin1String("--")))
        text.replace(QLatin1String("--"), QLatin1String("-"));
    return text;
}

struct PaperInfo {
    Paper paper;
    const char *name; // as the template's `size` and the stock's `paper` name it
    double width;
    double height;
};
constexpr PaperInfo kPapers[] = {
    {Paper::A4, "A4", 210, 297},          {Paper::F4, "F4", 215, 330},
    {Paper::A5, "A5", 148, 210},          {Paper::Letter, "Letter", 215.9, 279.4},
    {Paper::Legal, "Legal", 215.9, 355.6}};

const char *printerKey(Printer printer) {
    switch (printer) {
    case Printer::Thermal203:
        return "termal-203";
    case Printer::Thermal300:
        return "termal-300";
    case Printer::Office:
        break;
    }
    return "kantor";
}

QString paperKey(Paper paper) {
    if (paper == Paper::Custom)
        return QStringLiteral("sendiri");
    if (paper == Paper::Roll)
        return QStringLiteral("rol");
    return paperName(paper);
}

// A text line's box height: a quarter more than its size, room for one line.
int lineHeight(int fontSize, int unitsPerInch) {
    return int(std::lround(fontSize * 1.25 * unitsPerInch / 72.0));
}

// Millimetres kept in the template as written by a C program: "63.5".
QString mmAttribute(double mm) {
    return QString::number(mm, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

double unitsToMm(int units, int unitsPerInch) {
    return std::round(units * 25.4 / unitsPerInch * 10) / 10; // to a tenth of a millimetre
}

QString printerWords(Printer printer) {
    switch (printer) {
    case Printer::Thermal203:
        return QStringLiteral("printer label termal 203 dpi");
    case Printer::Thermal300:
        return QStringLiteral("printer label termal 300 dpi");
    case Printer::Office:
        break;
    }
    return QStringLiteral("printer kantor (laser, inkjet)");
}

} // namespace

QString paperName(Paper paper) {
    for (const PaperInfo &info : kPapers) {
        if (info.paper == paper)
            return QString::fromLatin1(info.name);
    }
    return {};
}

QSizeF paperSize(const LabelStock &stock) {
    if (stock.paper == Paper::Roll)
        return {stock.labelWidth, stock.labelHeight};
    for (const PaperInfo &info : kPapers) {
        if (info.paper == stock.paper)
            return {info.width, info.height};
    }
    return {stock.paperWidth, stock.paperHeight};
}

int unitsPerInch(Printer printer) {
    switch (printer) {
    case Printer::Thermal203:
        return 203;
    case Printer::Thermal300:
        return 300;
    case Printer::Office:
        break;
    }
    return 150;
}

int toUnits(double mm, int unitsPerInch) {
    return int(std::lround(mm * unitsPerInch / 25.4));
}

std::optional<double> parseMillimetres(const QString &text) {
    QString t = text.trimmed();
    if (t.endsWith(QLatin1String("mm"), Qt::CaseInsensitive))
        t = t.chopped(2).trimmed();
    if (t.contains(u',') && t.contains(u'.'))
        return std::nullopt;
    t.replace(u',', u'.');
    bool ok = false;
    const double value = t.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString formatMillimetres(double mm) {
    return mmAttribute(mm).replace(u'.', u',');
}

ReportPage templatePage(const LabelStock &stock) {
    ReportPage page;
    page.unitsPerInch = unitsPerInch(stock.printer);
    const int upi = page.unitsPerInch;
    const QSizeF paper = paperSize(stock);
    page.width = toUnits(paper.width(), upi);
    page.height = toUnits(paper.height(), upi);

    LabelGrid grid;
    const bool roll = stock.paper == Paper::Roll;
    grid.columns = roll ? 1 : stock.columns;
    grid.rows = roll ? 1 : stock.rows;
    grid.left = roll ? 0 : toUnits(stock.left, upi);
    grid.top = roll ? 0 : toUnits(stock.top, upi);
    grid.width = toUnits(stock.labelWidth, upi);
    grid.height = toUnits(stock.labelHeight, upi);
    // From one label to the next as measured on the box; each label at its own position in
    // the units, rounded on its own (x0, dx), so that the rows and columns do not drift apart.
    grid.gapX = roll ? 0 : toUnits(stock.labelWidth + stock.gapX, upi) - grid.width;
    grid.gapY = roll ? 0 : toUnits(stock.labelHeight + stock.gapY, upi) - grid.height;
    if (!roll) {
        // To a ten-thousandth of a unit, as the file keeps it.
        const auto exact = [upi](double mm) { return std::round(mm * upi / 25.4 * 1e4) / 1e4; };
        if (grid.columns > 1) {
            grid.x0 = exact(stock.left);
            grid.dx = exact(stock.labelWidth + stock.gapX);
        }
        if (grid.rows > 1) {
            grid.y0 = exact(stock.top);
            grid.dy = exact(stock.labelHeight + stock.gapY);
        }
    }

    if (!stock.objects.isEmpty()) {
        setObjects(grid, stock.objects, upi);
        page.labels = grid;
        return page;
    }
    // The label's inside: 1.5 mm from its sides, 0.5 mm from its top and bottom; texts above
    // from the top down, texts below from the bottom up, the barcode in what is left.
    const int side = std::min(toUnits(1.5, upi), grid.width / 10);
    const int edge = std::min(toUnits(0.5, upi), grid.height / 10);
    const int inner = grid.width - 2 * side;
    int top = edge;
    int bottom = grid.height - edge;
    QList<ReportView> above;
    QList<ReportView> below;
    for (const LabelText &line : stock.texts) {
        ReportView view;
        view.kind = ReportView::Text;
        view.text = line.text;
        view.fontSize = line.fontSize;
        view.bold = line.bold;
        view.align = line.align;
        view.left = side;
        view.width = inner;
        view.height = lineHeight(line.fontSize, upi);
        (line.below ? below : above).append(view);
    }
    for (ReportView &view : above) {
        view.top = top;
        top += view.height;
    }
    for (qsizetype i = below.size() - 1; i >= 0; --i) {
        bottom -= below[i].height;
        below[i].top = bottom;
    }
    ReportView picture;
    picture.kind = ReportView::Picture;
    picture.left = side;
    picture.top = top;
    picture.width = inner;
    picture.height = bottom - top;
    grid.views << above << picture << below;
    page.labels = grid;
    return page;
}

QSizeF barcodeBox(const LabelStock &stock) {
    const ReportPage page = templatePage(stock);
    for (const ReportView &view : page.labels->views) {
        if (view.kind == ReportView::Picture)
            return {view.width * 25.4 / page.unitsPerInch, view.height * 25.4 / page.unitsPerInch};
    }
    return {};
}

QList<label::Object> objectsOf(const LabelStock &stock) {
    if (!stock.objects.isEmpty())
        return stock.objects;
    const ReportPage page = templatePage(stock);
    QList<label::Object> out;
    for (const ReportView &view : page.labels->views)
        out.append(objectOf(view, page.unitsPerInch));
    return out;
}

QList<LabelText> textsOf(const LabelGrid &grid) {
    int pictureTop = -1;
    for (const ReportView &view : grid.views) {
        if (view.kind == ReportView::Picture && pictureTop < 0)
            pictureTop = view.top;
    }
    QList<LabelText> texts;
    for (const ReportView &view : grid.views) {
        if (view.kind != ReportView::Text)
            continue;
        texts.append({view.text, view.fontSize, view.bold, view.align,
                      pictureTop >= 0 && view.top > pictureTop});
    }
    return texts;
}

namespace {

barcodefit::BoxAdvice boxAdvice(const LabelStock &stock, const QString &symbology,
                                const QString &code) {
    const QSizeF box = barcodeBox(stock);
    if (symbology.isEmpty() || box.width() <= 0 || box.height() <= 0)
        return {};
    return barcodefit::adviseBox(symbology, code, box.width(), box.height(),
                                 unitsPerInch(stock.printer), stock.printer != Printer::Office);
}

} // namespace

QStringList warnings(const LabelStock &stock, const QString &symbology, const QString &code) {
    if (!problems(stock, symbology, code).isEmpty())
        return {};
    return boxAdvice(stock, symbology, code).warnings;
}

QStringList problems(const LabelStock &stock, const QString &symbology, const QString &code) {
    QStringList out;
    const auto mm = [](double value) { return formatMillimetres(value) + " mm"; };
    constexpr double kSlack = 0.05; // what the box's numbers round away
    if (stock.name.trimmed().isEmpty())
        out << QStringLiteral("Nama label masih kosong.");
    if (stock.labelWidth <= 0 || stock.labelHeight <= 0)
        return out << QStringLiteral("Lebar dan tinggi label harus lebih dari 0 mm.");
    if (stock.paper != Paper::Roll) {
        const QSizeF paper = paperSize(stock);
        if (paper.width() <= 0 || paper.height() <= 0)
            out << QStringLiteral("Lebar dan tinggi kertas harus lebih dari 0 mm.");
        if (stock.columns < 1 || stock.rows < 1)
            out << QStringLiteral("Kolom dan baris paling sedikit 1.");
        if (stock.left < 0 || stock.top < 0)
            out << QStringLiteral("Margin kiri dan atas tidak boleh negatif.");
        if (stock.gapX < 0 || stock.gapY < 0)
            out << QStringLiteral("Jarak antar label tidak boleh negatif.");
        if (!out.isEmpty())
            return out;
        const double right =
            stock.left + stock.columns * stock.labelWidth + (stock.columns - 1) * stock.gapX;
        const double bottom =
            stock.top + stock.rows * stock.labelHeight + (stock.rows - 1) * stock.gapY;
        if (right > paper.width() + kSlack)
            out << QStringLiteral("Label melewati tepi kanan kertas: %1 kolom berakhir %2 dari "
                                  "tepi kiri, kertas hanya selebar %3.")
                       .arg(stock.columns)
                       .arg(mm(right), mm(paper.width()));
        if (bottom > paper.height() + kSlack)
            out << QStringLiteral("Label melewati tepi bawah kertas: %1 baris berakhir %2 dari "
                                  "tepi atas, kertas hanya setinggi %3.")
                       .arg(stock.rows)
                       .arg(mm(bottom), mm(paper.height()));
    }
    const QSizeF box = barcodeBox(stock);
    if (!stock.objects.isEmpty() && box.isEmpty())
        out << QStringLiteral("Label belum punya barcode; tambahkan dengan \"Barcode\".");
    else if (box.width() <= 0 || box.height() <= 0)
        out << QStringLiteral("Teks memenuhi label: tidak ada ruang untuk barcode.");
    else if (const QString refusal = boxAdvice(stock, symbology, code).refusal; !refusal.isEmpty())
        out << refusal + QStringLiteral(" Perbesar label atau kurangi teks.");
    return out;
}

QByteArray templateFile(const LabelStock &stock) {
    const ReportPage page = templatePage(stock);
    const LabelGrid &grid = *page.labels;
    const QSizeF paper = paperSize(stock);
    const bool roll = stock.paper == Paper::Roll;
    const QString paperWords =
        roll ? QStringLiteral("rol label, satu label %1 x %2 mm per halaman")
                   .arg(formatMillimetres(stock.labelWidth), formatMillimetres(stock.labelHeight))
             : QStringLiteral("kertas %1%2 x %3 mm, %4 kolom x %5 baris label %6 x %7 mm, margin "
                              "kiri %8 mm dan atas %9 mm, jarak %10 mm ke samping dan %11 mm ke "
                              "bawah")
                   .arg(stock.paper == Paper::Custom ? QString()
                                                     : paperName(stock.paper) + QStringLiteral(" "),
                        formatMillimetres(paper.width()), formatMillimetres(paper.height()))
                   .arg(stock.columns)
                   .arg(stock.rows)
                   .arg(formatMillimetres(stock.labelWidth), formatMillimetres(stock.labelHeight),
                        formatMillimetres(stock.left), formatMillimetres(stock.top),
                        formatMillimetres(stock.gapX), formatMillimetres(stock.gapY));
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeComment(
        QStringLiteral(" Label Ombarik \"%1\", dibuat dengan \"Label Baru\" di Cetak Banyak:\n"
                       "     %2,\n     untuk %3.\n\n"
                       "     Satu satuan = 1/%4 inci, titik printer yang utuh; label %5 x %6 "
                       "satuan. Angka bertanda\n     \"-mm\" menyimpan ukuran seperti diketik; "
                       "ubah label ini lewat \"Ubah Label...\" di Cetak Banyak.\n"
                       "     {Nama Kolom} pada teks diisi dari kolom daftar yang bernama sama. ")
            .arg(commentText(stock.name), paperWords, printerWords(stock.printer))
            .arg(page.unitsPerInch)
            .arg(grid.width)
            .arg(grid.height));
    xml.writeStartElement("report");
    xml.writeAttribute("name", xmlText(stock.name));
    xml.writeStartElement("page");
    const QString named = paperName(stock.paper);
    if (!named.isEmpty()) {
        xml.writeAttribute("size", named);
    } else {
        xml.writeAttribute("width", QString::number(page.width));
        xml.writeAttribute("height", QString::number(page.height));
    }
    xml.writeAttribute("units-per-inch", QString::number(page.unitsPerInch));
    xml.writeAttribute("printer", printerKey(stock.printer));
    xml.writeAttribute("paper", paperKey(stock.paper));
    if (stock.paper == Paper::Custom) {
        xml.writeAttribute("width-mm", mmAttribute(stock.paperWidth));
        xml.writeAttribute("height-mm", mmAttribute(stock.paperHeight));
    }
    xml.writeStartElement("labels");
    const auto number = [&xml](const char *name, int value) {
        xml.writeAttribute(name, QString::number(value));
    };
    number("columns", grid.columns);
    number("rows", grid.rows);
    number("left", grid.left);
    number("top", grid.top);
    number("width", grid.width);
    number("height", grid.height);
    number("gap-x", grid.gapX);
    number("gap-y", grid.gapY);
    writeExactPositions(xml, grid);
    xml.writeAttribute("left-mm", mmAttribute(roll ? 0 : stock.left));
    xml.writeAttribute("top-mm", mmAttribute(roll ? 0 : stock.top));
    xml.writeAttribute("width-mm", mmAttribute(stock.labelWidth));
    xml.writeAttribute("height-mm", mmAttribute(stock.labelHeight));
    xml.writeAttribute("gap-x-mm", mmAttribute(roll ? 0 : stock.gapX));
    xml.writeAttribute("gap-y-mm", mmAttribute(roll ? 0 : stock.gapY));
    for (const label::Object &object : stock.objects)
        label::writeObject(xml, object);
    for (const ReportView &view : stock.objects.isEmpty() ? grid.views : QList<ReportView>()) {
        const bool picture = view.kind == ReportView::Picture;
        xml.writeStartElement(picture ? "picture" : "text");
        number("left", view.left);
        number("top", view.top);
        number("width", view.width);
        number("height", view.height);
        if (!picture) {
            number("font-size", view.fontSize);
            if (view.bold)
                xml.writeAttribute("bold", "1");
            if (view.align != Qt::AlignLeft)
                xml.writeAttribute("align", view.align == Qt::AlignRight ? "right" : "center");
            xml.writeCharacters(xmlText(view.text));
        }
        xml.writeEndElement();
    }
    xml.writeEndElement(); // labels
    xml.writeEndElement(); // page
    xml.writeEndElement(); // report
    xml.writeEndDocument();
    return out;
}

std::optional<LabelStock> readStock(QIODevice &device, QString *error) {
    const QByteArray bytes = device.readAll();
    QBuffer reportBuffer(const_cast<QByteArray *>(&bytes));
    reportBuffer.open(QIODevice::ReadOnly);
    QList<ReportPage> pages;
    QString why;
    if (!readReport(reportBuffer, pages, &why)) {
        if (error)
            *error = why;
        return std::nullopt;
    }
    const ReportPage &page = pages.constFirst();
    if (!page.labels) {
        if (error)
            *error = QStringLiteral("templat ini tidak punya susunan label (<labels>)");
        return std::nullopt;
    }
    // The numbers kept beside the units, where the file has them.
    QHash<QString, QString> kept;
    QXmlStreamReader xml(bytes);
    while (xml.readNextStartElement()) {
        const QString element = xml.name().toString();
        if (element == QLatin1String("report") || element == QLatin1String("page") ||
            element == QLatin1String("labels")) {
            for (const QXmlStreamAttribute &a : xml.attributes())
                kept.insert(element + u'/' + a.name().toString(), a.value().toString());
            if (element == QLatin1String("labels"))
                break;
        } else {
            xml.skipCurrentElement();
        }
    }
    const int upi = page.unitsPerInch;
    const LabelGrid &grid = *page.labels;
    const auto mm = [&kept, upi](const QString &key, int units) {
        const auto value = parseMillimetres(kept.value(key));
        return value && kept.contains(key) ? *value : unitsToMm(units, upi);
    };

    LabelStock stock;
    stock.name = kept.value(QStringLiteral("report/name"));
    const QString printer = kept.value(QStringLiteral("page/printer"));
    stock.printer = printer == QLatin1String("termal-203") || (printer.isEmpty() && upi == 203)
                        ? Printer::Thermal203
                    : printer == QLatin1String("termal-300") || (printer.isEmpty() && upi == 300)
                        ? Printer::Thermal300
                        : Printer::Office;
    stock.columns = grid.columns;
    stock.rows = grid.rows;
    stock.labelWidth = mm(QStringLiteral("labels/width-mm"), grid.width);
    stock.labelHeight = mm(QStringLiteral("labels/height-mm"), grid.height);
    stock.left = mm(QStringLiteral("labels/left-mm"), grid.left + page.marginLeft);
    stock.top = mm(QStringLiteral("labels/top-mm"), grid.top + page.marginTop);
    stock.gapX = mm(QStringLiteral("labels/gap-x-mm"), grid.gapX);
    stock.gapY = mm(QStringLiteral("labels/gap-y-mm"), grid.gapY);
    const QString paper = kept.value(QStringLiteral("page/paper"),
                                     kept.value(QStringLiteral("page/size")));
    stock.paper = Paper::Custom;
    for (const PaperInfo &info : kPapers) {
        if (paper.compare(QLatin1String(info.name), Qt::CaseInsensitive) == 0)
            stock.paper = info.paper;
    }
    const bool oneLabel = grid.columns * grid.rows == 1 && grid.left == 0 && grid.top == 0 &&
                          grid.width == page.width && grid.height == page.height;
    if (paper == QLatin1String("rol") || (paper.isEmpty() && oneLabel))
        stock.paper = Paper::Roll;
    stock.paperWidth = mm(QStringLiteral("page/width-mm"), page.width);
    stock.paperHeight = mm(QStringLiteral("page/height-mm"), page.height);

    stock.texts = textsOf(grid);
    // A label of objects keeps them; one of the earlier form keeps its texts where they stand as
    // the form lays them out, and is read as objects where they stand elsewhere (a template
    // written by hand), so that it opens as it prints.
    stock.objects = grid.objects;
    if (stock.objects.isEmpty() && templatePage(stock).labels->views != grid.views) {
        for (const ReportView &view : grid.views)
            stock.objects.append(objectOf(view, upi));
    }
    return stock;
}

QString templateName(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return xml.name() == QLatin1String("report")
                       ? xml.attributes().value(QLatin1String("name")).toString().trimmed()
                       : QString();
    }
    return {};
}

QString fileNameFor(const QString &name) {
    static const QRegularExpression other(QStringLiteral("[^\\p{L}\\p{N} _-]+"));
    QString base = QString(name).replace(other, QStringLiteral("-")).simplified();
    base = base.left(60).trimmed();
    while (base.startsWith(u'-') || base.startsWith(u'.'))
        base.remove(0, 1);
    return (base.isEmpty() ? QStringLiteral("label") : base) + QStringLiteral(".lrf");
}

} // namespace labelstock
