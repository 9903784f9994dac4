#pragma once

#include "placement.h"
#include "reportmodel.h"

#include <QImage>
#include <QList>
#include <QSize>

// The label grid of a template page: its <labels> element, or else one made from the "Print"
// fields for pictures of at most `largest` units: "H.Copy" columns (1 to 5) from "Pos. X", the
// widest picture plus "Spasi" apart, and from "Pos. Y" as many rows, the tallest picture plus
// "Spasi" apart, as fit inside the margins (at least one).
LabelGrid labelGridFor(const ReportPage &page, QSize largest, const PrintFields &fields);

// The pages of a batch: the template page once per page with its text views and without its
// picture views, and the pictures in the grid's labels in reading order, page after page, each
// centred in its label. The first `skip` labels of the first page stay empty. No page is
// produced for nothing.
QList<ReportPage> layOutLabels(const ReportPage &page, const LabelGrid &grid,
                               const QList<QImage> &pictures, int skip = 0);
