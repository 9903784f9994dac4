#pragma once

#include "encoderargs.h"

#include <QHash>
#include <QImage>
#include <QStringList>

#include <functional>

class ProgramFolder;

// The pictures of a batch, one per distinct code.
struct BatchPictures {
    QHash<QString, QImage> pictures; // by code
    QHash<QString, QString> refused; // by code: the encoder's reason, for the user
    QString stopped; // a problem that is no code's own (folder, lock, encoder): the run stopped
    bool cancelled = false;
};

// Encodes each code of `codes` with the "Barcode" options of `options` (its data replaced by the
// code), one encoder run each through the working-image cycle and its lock, and keeps each
// picture in memory once. `progress(done, total)` is called after every run; when it returns
// false the run stops there, within one encoder run of being asked.
BatchPictures encodeCodes(const ProgramFolder &folder, const BarcodeOptions &options,
                          const QStringList &codes,
                          const std::function<bool(int done, int total)> &progress = {});

// The codes of a list in order, each once.
QStringList distinctCodes(const QStringList &codes);
