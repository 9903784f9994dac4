#include "formmain.h"

#include <QApplication>

int main(int argc, char *argv[]) {
    QApplication::setApplicationName(QStringLiteral("Ombarik"));
    QApplication app(argc, argv);
    QGuiApplication::setDesktopFileName(QStringLiteral("id.ombarik.Ombarik"));
    FormMain window{ProgramFolder(QCoreApplication::applicationDirPath())};
    window.show();
    return app.exec();
}
