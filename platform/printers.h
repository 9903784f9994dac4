#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The horizontal resolution in a resolution's text as print systems write it ("203dpi",
// "300x600dpi", "118dpcm"); 0 when the text is none.
int resolutionFromText(const QString &text);

// The resolution, in dots per inch, at which the print system rasterises a job for the printer
// `printerName`: a resolution among `jobOptions` (names and values in turn, as the print
// dialog's printer properties set them), otherwise the printer's saved option or its default.
// 0 when none can be found.
int printerResolution(const QString &printerName, const QStringList &jobOptions);

} // namespace platform
