#include "formmain.h"
#include "language.h"
#include "pngpictures.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication::setApplicationName(QStringLiteral("Ombarik"));
    prepareIndonesian();
    QApplication app(argc, argv);
    QApplication::setStyle(new PngPictureStyle);
    QGuiApplication::setDesktopFileName(QStringLiteral("id.ombarik.Ombarik"));
    useIndonesian();
    FormMain window{ProgramFolder(QCoreApplication::applicationDirPath())};
    window.show();
    return app.exec();
}
