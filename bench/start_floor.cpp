// The least a start with a barcode can cost: Qt started, a main window with one line of text
// shown (so the font set-up any window with a label pays is paid here too), the encoder run
// once. Ends as soon as the window is painted. The program folder is the first argument.
#include "encoder.h"
#include "exit_when_painted.h"
#include "programfolder.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const ProgramFolder folder(QString::fromLocal8Bit(argv[1]));
    QMainWindow window;
    window.setCentralWidget(new QLabel(QStringLiteral("Kode Nomor"), &window));
    window.resize(770, 521);
    ExitWhenPainted exit;
    window.installEventFilter(&exit);
    window.show();
    runEncoder(folder, {"-b", "13", "-d", "9780201379624"});
    QFile::remove(folder.workingImage());
    return app.exec();
}
