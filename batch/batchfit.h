#pragma once

#include "barcodefit.h"
#include "batchencode.h"

#include <QHash>
#include <QSize>

// A batch's barcodes fitted to their box on the label, each at the largest whole module of the
// label's units that holds it and its quiet zones, its bars as tall as the box leaves: the encoder
// first draws each code at one unit a module (a symbology whose width follows the code's length
// alone, EAN, UPC and ITF-14, once a length), then each at its own module and height. "Skala"
// (the largest module, two units a step) and "Tinggi" bound the fit where the user typed them.
// A code that fits its box at no module is refused with the box's size it needs.
class BatchFitter {
  public:
    // A box of `box` units on a page of `unitsPerInch`, printed on demand (a label printer) or
    // not.
    BatchFitter(BarcodeOptions options, QSize box, int unitsPerInch, bool onDemand = false);

    QSize box() const { return m_box; }

    // As encodeCodes, each picture fitted to the box.
    BatchPictures encode(const ProgramFolder &folder, const QList<BatchCode> &codes,
                         const std::function<bool(int done, int total)> &progress = {});

    // The fit found for a code, once encoded.
    barcodefit::Fit fitOf(const BatchCode &code) const { return m_fits.value(code); }

  private:
    // Where the symbol's width does not follow from its data alone, each code is drawn.
    static bool widthFollowsLength(const QString &symbology);
    QString probeKey(const BatchCode &code) const;
    int textUnits(const ProgramFolder &folder, const BatchCode &code, int module);

    BarcodeOptions m_options;
    QSize m_box;
    int m_unitsPerInch;
    bool m_onDemand;
    QHash<QString, barcodefit::Symbol> m_symbols; // by probeKey
    QHash<QString, int> m_textUnits;              // by symbology and module
    QHash<BatchCode, barcodefit::Fit> m_fits;
};
