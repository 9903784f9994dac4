// "Cetak Banyak" as a shop's user waits for it: Ombarik started with a list another program
// handed over (debaca.csv), "Pratinjau" pressed in the dialog the list opens, the print preview
// shown and painted, then "Simpan" as PDF until the file is closed. The program ends there.
//
//   batch_job PROGRAM_FOLDER DATA_FOLDER PDF MARKS
//
// MARKS receives two lines, the steady clock's nanoseconds when the preview was first painted
// and when the PDF was written, so that the caller, which knows when it started the process,
// can tell the wait for the preview from the wait for the file.
#include "benchsupport.h"
#include "formmain.h"
#include "language.h"
#include "pngpictures.h"
#include "previewdialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

long long now() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The save dialog answered with the PDF's name, as a user types it and presses Enter; a message
// ends the job: it would not be the job measured.
class JobDialogs : public SilentDialogs {
  public:
    explicit JobDialogs(QString pdf) : m_pdf(std::move(pdf)) {}
    std::optional<QString> askFile(QWidget *, FileDialogSetup &) override { return m_pdf; }
    void message(QWidget *, MessageIcon, const QString &caption, const QString &text) override {
        std::fprintf(stderr, "%s: %s\n", qPrintable(caption), qPrintable(text));
        std::_Exit(2);
    }

  private:
    QString m_pdf;
};

// Presses "Pratinjau" once "Cetak Banyak" is shown, and "Simpan" once the preview's pages are
// painted.
class Driver : public QObject {
  public:
    explicit Driver(QString marks) : m_marks(std::move(marks)) {}

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show && watched->objectName() == "BatchDialog" && !m_pressed) {
            m_pressed = true;
            auto *dialog = static_cast<QWidget *>(watched);
            QTimer::singleShot(0, dialog, [dialog] {
                if (auto *button = dialog->findChild<QAbstractButton *>("btnPratinjau"))
                    button->click();
            });
        }
        if (event->type() == QEvent::Paint && !m_previewed &&
            watched->objectName() == "PreviewPagesView") {
            m_previewed = now();
            auto *preview =
                qobject_cast<PreviewDialog *>(static_cast<QWidget *>(watched)->window());
            QTimer::singleShot(0, preview, [this, preview] {
                preview->saveReport();
                const long long saved = now();
                QFile marks(m_marks);
                if (marks.open(QIODevice::WriteOnly))
                    marks.write(QByteArray::number(m_previewed) + "\n" + QByteArray::number(saved) +
                                "\n");
                marks.close();
                std::_Exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    QString m_marks;
    bool m_pressed = false;
    long long m_previewed = 0;
};

} // namespace

int main(int argc, char *argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "batch_job PROGRAM_FOLDER DATA_FOLDER PDF MARKS\n");
        return 1;
    }
    QApplication::setApplicationName(QStringLiteral("Ombarik"));
    prepareIndonesian();
    QApplication app(argc, argv);
    QApplication::setStyle(new PngPictureStyle);
    useIndonesian();
    JobDialogs dialogs(QString::fromLocal8Bit(argv[3]));
    Driver driver(QString::fromLocal8Bit(argv[4]));
    app.installEventFilter(&driver);
    FormMain window{ProgramFolder(QString::fromLocal8Bit(argv[1])), &dialogs,
                    QString::fromLocal8Bit(argv[2])};
    window.show();
    return app.exec();
}
