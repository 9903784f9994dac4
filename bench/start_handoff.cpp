// Ombarik's start as a user gets it, ending as soon as the window (with the hand-off barcode) is
// painted. The program folder is the first argument.
#include "exit_when_painted.h"
#include "formmain.h"
#include "language.h"
#include "pngpictures.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication::setApplicationName(QStringLiteral("Ombarik"));
    prepareIndonesian();
    QApplication app(argc, argv);
    QApplication::setStyle(new PngPictureStyle);
    useIndonesian();
    FormMain window{ProgramFolder(QString::fromLocal8Bit(argv[1]))};
    ExitWhenPainted exit;
    window.installEventFilter(&exit);
    window.show();
    return app.exec();
}
