#include "report.h"

#include "previewdialog.h"

#include <QDir>
#include <QFile>

bool Report::loadFromFile(const QString &path, QString *error) {
    m_template.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Templat laporan tidak dapat dibuka: %1\n%2")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    QString why;
    if (!readReport(file, m_template, &why)) {
        m_template.clear();
        if (error)
            *error = QStringLiteral("Templat laporan rusak: %1\n%2")
                         .arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    return true;
}

QList<ReportPage> Report::prepare() const {
    QList<ReportPage> pages = m_template;
    for (ReportPage &page : pages) {
        for (ReportView &view : page.views) {
            if (view.kind == ReportView::Picture && m_enterRect)
                m_enterRect({}, view);
        }
    }
    return pages;
}

void Report::showPreview(const QList<ReportPage> &pages, QWidget *parent, DialogSeam &dialogs,
                         bool pdfFirst) {
    showPreview(pages, int(pages.size()), {}, parent, dialogs, pdfFirst);
}

void Report::showPreview(const QList<ReportPage> &first, int total,
                         std::function<QList<ReportPage>()> next, QWidget *parent,
                         DialogSeam &dialogs, bool pdfFirst, std::function<QString()> whyNot,
                         PreviewDialog::RemakeForPrinter remake) {
    PreviewDialog preview(first, dialogs, parent);
    preview.setSavesPdfFirst(pdfFirst);
    preview.setRemakeForPrinter(std::move(remake));
    if (next)
        preview.setPagesToCome(total, std::move(next), std::move(whyNot));
    preview.exec();
}
