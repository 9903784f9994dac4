#pragma once

#include "reportmodel.h"

#include <QStringList>

// The barcodes on the pages that fall outside GS1's sizes where they print, each problem said
// once: on a printer of `dpi` dots an inch, on its dot grid (`onDemand`: a label printer printing
// on demand, where EAN/UPC may go down to 75 %), or with `dpi` 0 in the pages' own units, as the
// PDF has them. The quiet zones count the light room beside each barcode inside its label (or
// the page) that no other view covers. Barcodes without GS1 sizes are not judged.
QStringList gs1Problems(const QList<ReportPage> &pages, int dpi, bool onDemand);
