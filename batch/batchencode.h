#pragma once

#include "encoderargs.h"
#include "pagepicture.h"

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
    QHash<BatchCode, PagePicture> pictures; // compacted (PagePicture::compacted)
    QHash<BatchCode, QString> refused; // the encoder's reason, for the user
    QString stopped; // a problem that is no code's own (folder, lock, encoder): the run stopped
    bool cancelled = false;
};

// Encodes each code of `codes` with the "Barcode" options of `options` (its data and symbology
// replaced by the code's) and keeps each picture in memory once, one bit a pixel, held by its
// rows (PagePicture::compacted). The codes of a symbology that batchCarries go to the encoder in
// batch mode, in runs side by side (one a processor core, from 48 codes a run), each writing
// into a folder of its own in the program folder, its pictures read and removed as it goes; the
// others one run each, through the working-image cycle and its lock. `progress(done, total)` is
// called as pictures are read (a few times a second during batch runs) and after every single
// run; when it returns false the batch runs are ended at once and their folders removed, or the
// single runs stop after the one under way.
BatchPictures encodeCodes(const ProgramFolder &folder, const BarcodeOptions &options,
                          const QList<BatchCode> &codes,
                          const std::function<bool(int done, int total)> &progress = {});

// True when the encoder's batch mode, a code a line, makes the same picture of `code` as a run of
// its own: not for the stacked and composite symbols, nor for a code holding a line end, ending
// in a carriage return, holding a NUL or longer than a line is read.
bool batchCarries(const QString &symbology, const QString &code);

// The codes of a list in order, each once.
QList<BatchCode> distinctCodes(const QList<BatchCode> &codes);
