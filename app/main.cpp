/*
 * Starts the program: the locale goes into the environment before the application object exists,
 * and style and translation are in place before the window is built.
 */
#include "folders.h"
#include "formmain.h"
#include "language.h"
#include "pngpictures.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication::setApplicationName(QStringLiteral("Ombarik"));
    prepareIndonesian();
    QApplication app(argc, argv);
    // The application owns the style from here on.
    QApplication::setStyle(new PngPictureStyle);
    QGuiApplication::setDesktopFileName(QStringLiteral("id.ombarik.Ombarik"));
    useIndonesian();
    // "Cetak Banyak"'s list is kept in the user's own data folder.
    FormMain window{ProgramFolder(QCoreApplication::applicationDirPath()), nullptr,
                    platform::userDataFolder()};
    window.show();
    return app.exec();
}
