#pragma once

#include "previewdialog.h"
#include "reportmodel.h"

#include <QStringList>

#include <functional>

class DialogSeam;
class QWidget;

// The report component: a template loaded from its file, prepared into pages by handing every
// picture view to the enter-rect handler, and shown in the modal print preview.
class Report {
  public:
    // Called for each picture view on each prepared page, with the view's text lines (none for
    // a picture) and the view, whose picture, left, top, width and height it may change.
    using EnterRect = std::function<void(const QStringList &memo, ReportView &view)>;

    void setEnterRect(EnterRect handler) { m_enterRect = std::move(handler); }

    // Loads the template anew. On failure the message names the file and, for a malformed
    // file, the line and column.
    bool loadFromFile(const QString &path, QString *error);

    QList<ReportPage> prepare() const;

    // The template as loaded.
    const QList<ReportPage> &templatePages() const { return m_template; }

    // Shows prepared pages in the modal print preview; returns when the preview closes. With
    // `pdfFirst` its "Simpan" offers PDF first.
    static void showPreview(const QList<ReportPage> &pages, QWidget *parent, DialogSeam &dialogs,
                            bool pdfFirst = false);
    // The same with the first of `total` pages, the others laid out by `next` while the preview
    // is shown (PreviewDialog::setPagesToCome).
    // `whyNot` as PreviewDialog::setPagesToCome has it, `remake` as setRemakeForPrinter.
    static void showPreview(const QList<ReportPage> &first, int total,
                            std::function<QList<ReportPage>()> next, QWidget *parent,
                            DialogSeam &dialogs, bool pdfFirst = false,
                            std::function<QString()> whyNot = {},
                            PreviewDialog::RemakeForPrinter remake = {});

  private:
    EnterRect m_enterRect;
    QList<ReportPage> m_template;
};
