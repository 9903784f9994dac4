#pragma once

#include "encoderargs.h"
#include "handoff.h"

#include <QStringList>

#include <memory>

class ProgramFolder;
class WorkingImageCycle;

// A start with a hand-off file shows its barcode in the first window. The encoder runs as a
// process of its own, so it is started before the window is built and runs beside it; the window
// takes its picture when it renders the hand-off, if it renders exactly what was started.

// The options the window renders the hand-off with: the settings file's lines over the
// defaults (`settingsLines` as read, possibly fewer than twelve), the hand-off's symbology and
// its data, the scale as the render normalises it.
BarcodeOptions handoffOptions(const QStringList &settingsLines, const Handoff &handoff);

// Begins the render cycle of the hand-off file in `folder`, leaving the file where it is. None
// when there is no hand-off with data, or when another instance holds the working image now:
// the window's own render then does the work as it always does.
std::unique_ptr<WorkingImageCycle> beginHandoffCycle(const ProgramFolder &folder);
