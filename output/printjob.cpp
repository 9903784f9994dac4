#include "printjob.h"

#include "counts.h"
#include <QCoreApplication>
#include <QPrinter>
#include <QProgressDialog>

QList<ReportPage> chosenPages(const QPrinter &printer, const QList<ReportPage> &pages,
                              int currentPage) {
    switch (printer.printRange()) {
    case QPrinter::CurrentPage:
        if (currentPage >= 0 && currentPage < pages.size())
            return {pages.at(currentPage)};
        return {};
    case QPrinter::PageRange: {
        const QPageRanges ranges = printer.pageRanges();
        if (ranges.isEmpty())
            return pages;
        QList<ReportPage> chosen;
        for (int number = 1; number <= pages.size(); ++number) {
            if (ranges.contains(number))
                chosen.append(pages.at(number - 1));
        }
        return chosen;
    }
    case QPrinter::AllPages:
    case QPrinter::Selection: // never offered: the preview has no selection
        break;
    }
    return pages;
}

JobProgress::JobProgress(QWidget *parent, const QString &doing, int total) : m_doing(doing) {
    if (total <= kFewPages)
        return;
    m_dialog = std::make_unique<QProgressDialog>(
        QString("%1 halaman 1 dari %2").arg(doing, countText(total)), "Batal", 0, total, parent);
    m_dialog->setObjectName("JobProgress");
    m_dialog->setWindowTitle("Ombarik");
    m_dialog->setWindowModality(Qt::WindowModal);
    m_dialog->setMinimumDuration(0);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setValue(0);
    m_dialog->show();
    QCoreApplication::processEvents();
}

JobProgress::~JobProgress() = default;

PageDone JobProgress::pageDone() {
    if (!m_dialog)
        return {};
    return [this](int done, int total) {
        // The page next sent named before the bar moves: a modal dialog's setValue repaints it
        // there and then, and would show the page done as the one being sent.
        if (done < total)
            m_dialog->setLabelText(QString("%1 halaman %2 dari %3")
                                       .arg(m_doing, countText(done + 1), countText(total)));
        m_dialog->setValue(done);
        QCoreApplication::processEvents(); // repaint; "Batal" is heard here
        return !m_dialog->wasCanceled();
    };
}
