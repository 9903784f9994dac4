#pragma once

#include "reportmodel.h"

#include <QList>
#include <QString>

#include <functional>

// A label template's page at another number of units an inch: a printer's own dots, where the
// dots of the printer chosen at "Cetak" are not whole units of the page the labels were made
// for (a label for a 300-dpi printer sent to one of 203 dpi, an office sheet of 150 units an
// inch sent to a 360-dpi inkjet). Laid out again at the printer's dots, every barcode is fitted
// to its box in those dots, instead of its picture's pixels being drawn a rounded number of dots
// each, larger or smaller than its box.

// True where every unit of a page of `unitsPerInch` is a whole number of a `dpi` printer's dots.
bool dotsAreWholeUnits(int dpi, int unitsPerInch);

// The page at `unitsPerInch`: its size, margins and views each edge at the nearest new unit
// (a line's two ends so too), thicknesses to a fraction, fonts in points as they were; its label
// grid's labels at their exact places from the first label's corner and the pitch between them;
// a label made of objects made into views anew from their millimetres.
ReportPage pageInUnits(const ReportPage &page, int unitsPerInch);

// The pages a job makes again for a printer: every page, or why there are none (`problem`, in
// Indonesian), or none because "Batal" was pressed.
// `whyNot`, asked once the pages are drawn, says why some were drawn without a picture (one that
// could not be made again), as PreviewDialog::setPagesToCome has it.
struct PrinterPages {
    QList<ReportPage> pages;
    QString problem;
    bool cancelled = false;
    std::function<QString()> whyNot{};
};
