// A program halfway through a batch, for the tests of what a killed program leaves: makes a run
// folder in the program folder given, writes a picture into it as the encoder would, prints the
// folder's path and waits until it is killed.
#include "programfolder.h"
#include "runfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cstdio>

int main(int argc, char *argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fputs("usage: run_folder_holder PROGRAM-FOLDER\n", stderr);
        return 2;
    }
    RunFolder dir(ProgramFolder(args.at(1)), QStringLiteral("batch"));
    QFile picture(dir.filePath(QStringLiteral("000001.bmp")));
    if (!dir.isValid() || !picture.open(QIODevice::WriteOnly) || picture.write("BM") != 2)
        return 1;
    picture.close();
    std::printf("%s\n", qPrintable(QDir::toNativeSeparators(dir.path())));
    std::fflush(stdout);
    for (;;)
        QThread::sleep(1);
}
