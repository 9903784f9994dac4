#pragma once

#include "recentfolders.h"

#include <QString>
#include <QStringList>

#include <optional>

class QWidget;
class QPrinter;

// How a file dialog is set up: what the window owns as SaveDialog1, OpenDialog1 and
// SavePictureDialog1. The dialog remembers the last chosen name in `fileName`, and the filter
// chosen with it in `selectedFilter`.
struct FileDialogSetup {
    enum Mode { Save, Open };
    Mode mode = Save;
    QString objectName = {};
    QString title = {};
    QStringList filters = {};   // Qt form: "Description (*.ext)"
    QString defaultSuffix = {}; // appended when the chosen name has none; empty for none
    bool confirmOverwrite = false;
    bool fileMustExist = false;
    QString kind = {};           // the kind of file, whose folder is remembered ("daftar", ...)
    QString directory = {};      // where the dialog opens while no name has been chosen yet
    QString fileName = {};       // last chosen name, offered again next time
    QString selectedFilter = {}; // selected as the dialog opens (empty: the first); set by
                                 // askFile to the one chosen
};

enum class MessageIcon { Information, Warning, Error };

// Every question and message the program puts to the user passes through here, so that tests
// can answer them without a person.
class DialogSeam {
  public:
    virtual ~DialogSeam() = default;
    // A file dialog that opens, until a name has been chosen with it, in the folder last used for
    // the setup's kind of file (the documents folder the first time), and remembers the folder
    // of the file chosen.
    std::optional<QString> chooseFile(QWidget *parent, FileDialogSetup &setup);
    // Where the folders are remembered.
    void setRecentFolders(RecentFolders folders) { m_recent = std::move(folders); }
    virtual std::optional<QString> askFile(QWidget *parent, FileDialogSetup &setup) = 0;
    virtual void message(QWidget *parent, MessageIcon icon, const QString &caption,
                         const QString &text) = 0;
    virtual std::optional<QString> askText(QWidget *parent, const QString &caption,
                                           const QString &label) = 0;
    // Lets the user choose and set up a printer, and which of `pageCount` pages to print (all, a
    // range or the current page, left in the printer's print range); false when cancelled.
    virtual bool askPrinter(QWidget *parent, QPrinter &printer, int pageCount) = 0;
    // A warning with two answers, `reject` the default; true when the user chose `accept`.
    virtual bool confirm(QWidget *parent, const QString &caption, const QString &text,
                         const QString &accept, const QString &reject) = 0;
    // One of `items`, the first offered; its index, or none when cancelled.
    virtual std::optional<int> askChoice(QWidget *parent, const QString &caption,
                                         const QString &label, const QStringList &items) = 0;

  private:
    RecentFolders m_recent;
};

// The real dialogs: Qt's file dialog, message box, input dialog and print dialog.
class WidgetDialogs : public DialogSeam {
  public:
    std::optional<QString> askFile(QWidget *parent, FileDialogSetup &setup) override;
    void message(QWidget *parent, MessageIcon icon, const QString &caption,
                 const QString &text) override;
    std::optional<QString> askText(QWidget *parent, const QString &caption,
                                   const QString &label) override;
    bool askPrinter(QWidget *parent, QPrinter &printer, int pageCount) override;
    bool confirm(QWidget *parent, const QString &caption, const QString &text,
                 const QString &accept, const QString &reject) override;
    std::optional<int> askChoice(QWidget *parent, const QString &caption, const QString &label,
                                 const QStringList &items) override;
};
