#pragma once

#include "encoderargs.h"

#include <QHash>
#include <QImage>
#include <QStringList>

#include <functional>

class ProgramFolder;

// A code of a batch and the symbology it is encoded in.
struct BatchCode {
    QString symbology;
    QString code;

    bool operator==(const BatchCode &) const = default;
};
inline size_t qHash(const BatchCode &key, size_t seed = 0) {
    return qHashMulti(seed, key.symbology, key.code);
}

// The pictures of a batch, one per distinct code and symbology.
struct BatchPictures {
    QHash<BatchCode, QImage> pictures;
    QHash<BatchCode, QString> refused; // the encoder's reason, for the user
    QString stopped; // a problem that is no code's own (folder, lock, encoder): the run stopped
    bool cancelled = false;
};

// Encodes each code of `codes` with the "Barcode" options of `options` (its data and symbology
// replaced by the code's), one encoder run each through the working-image cycle and its lock, and keeps each
// picture in memory once. `progress(done, total)` is called after every run; when it returns
// false the run stops there, within one encoder run of being asked.
BatchPictures encodeCodes(const ProgramFolder &folder, const BarcodeOptions &options,
                          const QList<BatchCode> &codes,
                          const std::function<bool(int done, int total)> &progress = {});

// The codes of a list in order, each once.
QList<BatchCode> distinctCodes(const QList<BatchCode> &codes);
