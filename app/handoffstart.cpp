/*
 * Starts the encoder on a hand-off file's data before there is a window. The hand-off is read
 * first, since without data nothing is started; then the settings lines and the hand-off become
 * one set of options, and those the arguments of the cycle.
 */
#include "handoffstart.h"

#include "catalogue.h"
#include "programfolder.h"
#include "settingsfile.h"
#include "textlines.h"
#include "workingimage.h"

#include <QFileInfo>

BarcodeOptions handoffOptions(const QStringList &settingsLines, const Handoff &handoff) {
    // With the defaults underneath, a short or empty settings list still fills each index read
    // below; lines past the defaults' count are ignored.
    QStringList lines = settingsfile::defaultLines();
    for (int i = 0; i < settingsLines.size() && i < lines.size(); ++i)
        lines[i] = settingsLines.at(i);
    return {catalogue::entryNumber(catalogue::findByCode(handoff.effectiveCode())),
            normalizedScale(lines.at(1)),
            lines.at(2),
            lines.at(3),
            lines.at(4),
            lines.at(5) == "1",
            lines.at(6) == "1",
            lines.at(7) == "1",
            handoff.data};
}

std::unique_ptr<WorkingImageCycle> beginHandoffCycle(const ProgramFolder &folder) {
    const Handoff handoff = readHandoff(folder.handoffFile());
    if (handoff.readFailed || handoff.data.isEmpty())
        return nullptr;
    const QString settings = folder.settingsFile();
    const QStringList lines = QFileInfo::exists(settings)
                                  ? readTextFile(settings, settingsfile::kLineCount).lines
                                  : QStringList();
    auto cycle = std::make_unique<WorkingImageCycle>(
        folder, buildEncoderArgs(handoffOptions(lines, handoff)), /*lockWaitMs=*/0);
    if (!cycle->running())
        return nullptr;
    return cycle;
}
