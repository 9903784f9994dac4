#pragma once

#include "pagepainter.h"
#include "reportmodel.h"

#include <QString>

#include <memory>

class QPrinter;
class QProgressDialog;
class QWidget;

// The pages a print dialog chose on `printer`: all of them, those of its page range (numbered
// from 1; numbers past the last page are left out) or the page shown, `currentPage` (from 0).
QList<ReportPage> chosenPages(const QPrinter &printer, const QList<ReportPage> &pages,
                              int currentPage);

// While a job of more than a few pages is painted: "Mencetak halaman n dari m" (or the `doing`
// given) with "Batal". The program's windows repaint between pages, and "Batal" stops the job
// before its next page.
class JobProgress {
  public:
    static constexpr int kFewPages = 3; // shown for jobs longer than this

    JobProgress(QWidget *parent, const QString &doing, int total);
    ~JobProgress();
    JobProgress(const JobProgress &) = delete;
    JobProgress &operator=(const JobProgress &) = delete;

    // What the painting calls after each page.
    PageDone pageDone();

  private:
    std::unique_ptr<QProgressDialog> m_dialog;
    QString m_doing;
};
