#pragma once

#include "printers.h"
#include "reportmodel.h"

#include <QString>

// Before a job goes to a printer: the pages it cannot take without shrinking them (larger than
// every paper it takes and outside its range of sizes of its own), the copies that run past the
// paper's edge, and the copies that would fall, wholly or partly, in the margins it cannot print
// on (never where those are zero). Returns the warning that names the printer, the page size,
// the largest paper it takes, the copies cut by the page's edge, or its margins, and the copies
// by number; empty when there is nothing to say, or when the printer's papers are not known.
// Where the printer's resolution `dpi` is known, it also names the barcodes that fall outside
// GS1's sizes on its dots (a printer below 600 dpi taken as a label printer printing on demand),
// with the smallest "Skala" or "Tinggi" that meets them.
QString printerWarning(const QString &printer, const QList<ReportPage> &pages,
                       const platform::PrinterMedia &media, int dpi = 0);
