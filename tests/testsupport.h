#pragma once

#include "dialogseam.h"
#include "formmain.h"
#include "glabelsproducts.h"
#include "programfolder.h"
#include "reportmodel.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// A program folder of its own for one test: the real encoder (or the recording stand-in) and
// the report template, in a temporary folder that is removed afterwards.
class TempProgramFolder {
  public:
    enum Encoder { RealEncoder, RecordingEncoder, NoEncoder };
    explicit TempProgramFolder(Encoder encoder = RealEncoder);
    // Leaves the folder first if it is the current directory (the program makes its folder the
    // current one), since Windows removes no folder that is some process's current directory.
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder &) = delete;
    TempProgramFolder &operator=(const TempProgramFolder &) = delete;

    ProgramFolder folder() const { return ProgramFolder(m_dir.path()); }
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

    void write(const QString &name, const QByteArray &bytes) const;
    QByteArray read(const QString &name) const;
    bool exists(const QString &name) const;

    // Arguments the recording encoder got (its working directory first).
    QStringList recordedCall() const;
    // How many times the recording encoder ran.
    int recordedRuns() const;
    // The files of a program folder that a finished render cycle leaves: the encoder and the
    // template, and on Windows the lock file (it stays: another instance may be waiting on it).
    static QStringList untouchedFiles();

  private:
    QTemporaryDir m_dir;
};

// Answers the program's questions from a script and remembers its messages.
class ScriptedDialogs : public DialogSeam {
  public:
    struct Message {
        MessageIcon icon;
        QString caption;
        QString text;
    };

    QStringList fileAnswers;   // a null QString cancels the dialog
    QStringList filterAnswers; // the filter chosen with each file answer; none: as it opened
    QStringList textAnswers;
    QString printerPdf; // when set, the print dialog "chooses" a PDF printer writing here
    int printerDpi = 600;
    QString printerName;        // when set, the print dialog chooses this print queue
    QStringList printerOptions; // and these job options, names and values in turn, as the
                                // printer's properties set them
    QString printerPages;       // the pages chosen: "" all, "2-3" a range, "current" the one shown
    QList<int> printerPageCounts; // how many pages each print dialog offered
    QList<bool> confirmAnswers; // for each warning with two answers; none left: the default
    QList<int> choiceAnswers;   // for each choice, the index chosen (-1 cancels); none left: 0
    QList<QStringList> choices; // the items of every choice asked
    QList<FileDialogSetup> asked;
    QList<Message> messages; // warnings with two answers too, as Warning

    std::optional<QString> askFile(QWidget *, FileDialogSetup &setup) override;
    void message(QWidget *, MessageIcon icon, const QString &caption, const QString &text) override;
    std::optional<QString> askText(QWidget *, const QString &, const QString &) override;
    bool askPrinter(QWidget *, QPrinter &printer, int pageCount) override;
    bool confirm(QWidget *, const QString &caption, const QString &text, const QString &accept,
                 const QString &reject) override;
    std::optional<int> askChoice(QWidget *, const QString &, const QString &,
                                 const QStringList &items) override;
};

// A window on a program folder, answered by scripted dialogs.
struct WindowFixture {
    explicit WindowFixture(TempProgramFolder::Encoder encoder = TempProgramFolder::RealEncoder)
        : program(encoder), window(program.folder(), &dialogs) {}
    // With files written into the program folder before the window is made, as another program
    // writes them before it starts Ombarik.
    WindowFixture(TempProgramFolder::Encoder encoder,
                  const std::function<void(const TempProgramFolder &)> &before)
        : program(encoder), window(written(program, before), &dialogs) {}

    template <typename T> T *child(const char *name) const { return window.findChild<T *>(name); }

    TempProgramFolder program;
    ScriptedDialogs dialogs;
    FormMain window;

  private:
    static ProgramFolder written(const TempProgramFolder &program,
                                 const std::function<void(const TempProgramFolder &)> &before) {
        before(program);
        return program.folder();
    }
};

// The README's shell example that writes `file` into the program folder, with its program folder
// set to `folder` and without the line that starts Ombarik; empty when the README has none.
QString readmeExample(const QString &file, const QString &folder);

// Rows of a code list as "code xN", for comparing with rows written out.
QStringList shownRows(const QList<CodeRow> &rows);

// A path as a program of the build machine (the barcode readers, Ghostscript, sh) sees it. Built
// for Windows, the tests run under Wine, where the build machine's root is drive Z:.
QString hostPath(const QString &path);
// Runs a program of the build machine to its end, for at most `timeoutMs`.
struct HostRun {
    bool finished = false; // it ran to its end within the time
    bool crashed = false;  // ended by a signal (an abort)
    int exitCode = -1;
    QByteArray output; // its standard output
};
HostRun runHostProgram(const QString &name, const QStringList &args, int timeoutMs = 120000);

// Decodes the barcodes in a picture with an independent reader (ZXing); empty when none found.
QStringList decodeBarcodes(const QString &imagePath);
QStringList decodeBarcodes(const QImage &image);

// The export and print actions share one state; Mixed means they disagree.
enum ActionsState { ActionsDisabled, ActionsEnabled, ActionsMixed };
ActionsState exportPrintState(const WindowFixture &f);

// False where the platform plugin finds no fonts at all (offscreen under Wine), where texts are
// drawn as boxes and measured as such.
bool platformHasFonts();

// A plain white PNG of the given size.
QByteArray pngBytes(const QSize &size);

// Runs `act` on the modal window as soon as one opens, then closes it.
void whenModal(std::function<void(QWidget *)> act);

// While it lives: runs `act` on every window that inherits `className` once it is shown (from
// its own event loop, for a modal dialog), then closes it; and counts them.
class OnOpen : public QObject {
  public:
    OnOpen(const char *className, std::function<void(QWidget *)> act = {});
    ~OnOpen() override;
    int count() const { return m_count; }

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    const char *m_className;
    std::function<void(QWidget *)> m_act;
    int m_count = 0;
};

// The PNG the real encoder writes for a symbology number and data, run by hand in a folder of
// its own with `options` before the data.
// The pages of a template or saved report given as its XML; `error` says why none were read.
QList<ReportPage> readTemplate(const QByteArray &xml, QString *error = nullptr);

QByteArray zintPng(int number, const QString &data, const QStringList &options = {});

// A page of a PDF (the first unless told) as a grey picture, rasterised by Ghostscript.
QImage rasterizePdf(const QString &pdf, int dpi, int page = 1);

// Horizontal runs of a picture's row: alternating dark and light lengths, starting with dark,
// from the first dark pixel to the last.
QList<int> darkAndLightRuns(const QImage &image, int y, int *firstDark = nullptr);

// gLabels' product database as Debian's glabels-data installs it, read once (a folder that is
// not there, first, is passed over), and one of its products by its id ("Avery 5160").
const QList<glabels::Product> &glabelsDatabase();
std::optional<glabels::Product> glabelsProduct(const QString &id);

// A zip archive of `parts` (name and data), deflated as spreadsheets write them: a workbook. A
// part in `claimed` says it unpacks to that many bytes, whatever it holds.
QByteArray zipArchive(const QList<std::pair<QByteArray, QByteArray>> &parts,
                      const QHash<QByteArray, quint32> &claimed = {});
