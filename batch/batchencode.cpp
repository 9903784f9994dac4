#include "batchencode.h"

#include "encodermessages.h"
#include "programfolder.h"
#include "workingimage.h"

#include <QSet>

BatchPictures encodeCodes(const ProgramFolder &folder, const BarcodeOptions &options,
                          const QList<BatchCode> &codes, const std::function<bool(int, int)> &progress) {
    BatchPictures result;
    BarcodeOptions one = options;
    one.scale = normalizedScale(options.scale);
    for (int i = 0; i < codes.size(); ++i) {
        const BatchCode &code = codes.at(i);
        one.data = code.code;
        one.symbologyNumber = code.symbology;
        const EncodedPicture encoded =
            encodeWorkingImage(folder, buildEncoderArgs(one), /*removeWhenRead=*/true);
        switch (encoded.outcome) {
        case EncodedPicture::Encoded:
            result.pictures.insert(code, encoded.picture);
            break;
        case EncodedPicture::NotEncoded:
            result.refused.insert(code, refusalReason(one, encoded.detail));
            break;
        case EncodedPicture::TooLarge:
        case EncodedPicture::Unreadable:
            result.refused.insert(code, workingImageProblem(encoded, folder));
            break;
        default:
            result.stopped = workingImageProblem(encoded, folder);
            return result;
        }
        if (progress && !progress(i + 1, int(codes.size()))) {
            result.cancelled = i + 1 < codes.size();
            return result;
        }
    }
    return result;
}

QList<BatchCode> distinctCodes(const QList<BatchCode> &codes) {
    QList<BatchCode> out;
    QSet<BatchCode> seen;
    for (const BatchCode &code : codes) {
        if (!seen.contains(code)) {
            seen.insert(code);
            out << code;
        }
    }
    return out;
}
