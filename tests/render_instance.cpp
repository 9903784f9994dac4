// One Ombarik instance for the tests of instances that share a program folder: renders the data
// given on its command line in the program folder given, exports the picture to the path given
// and exits. Messages the window shows go to standard error and make it exit with 1.
#include "testsupport.h"

#include <QApplication>
#include <QLineEdit>

#include <cstdio>

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fputs("usage: render_instance PROGRAM-FOLDER DATA EXPORT-PATH\n", stderr);
        return 2;
    }
    ScriptedDialogs dialogs;
    dialogs.fileAnswers << args.at(3);
    FormMain window(ProgramFolder(args.at(1)), &dialogs);
    window.findChild<QLineEdit *>("ledKodeNomor")->setText(args.at(2));
    window.RenderBarcode(1);
    for (const auto &message : dialogs.messages)
        std::fprintf(stderr, "%s: %s\n", qPrintable(message.caption), qPrintable(message.text));
    return dialogs.messages.isEmpty() ? 0 : 1;
}
