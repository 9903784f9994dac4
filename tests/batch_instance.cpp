// One Ombarik as its own process, for the tests that end it halfway through "Cetak Banyak": it
// starts on the program folder given with the list that folder hands over (debaca.csv), presses
// "Pratinjau" once the dialog opens on it, and runs until it is ended. Messages the program shows
// go to standard error.
//
//   batch_instance PROGRAM-FOLDER DATA-FOLDER
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <cstdio>

namespace {

class PressPratinjau : public QObject {
  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && watched->objectName() == "BatchDialog" &&
            !m_pressed) {
            m_pressed = true;
            auto *dialog = static_cast<QWidget *>(watched);
            QTimer::singleShot(0, dialog, [dialog] {
                if (auto *button = dialog->findChild<QAbstractButton *>("btnPratinjau"))
                    button->click();
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    bool m_pressed = false;
};

class ToStandardError : public ScriptedDialogs {
  public:
    void message(QWidget *, MessageIcon, const QString &caption, const QString &text) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
    }
};

} // namespace

int main(int argc, char *argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fputs("usage: batch_instance PROGRAM-FOLDER DATA-FOLDER\n", stderr);
        return 2;
    }
    PressPratinjau press;
    app.installEventFilter(&press);
    ToStandardError dialogs;
    FormMain window(ProgramFolder(args.at(1)), &dialogs, args.at(2));
    window.show();
    return app.exec();
}
