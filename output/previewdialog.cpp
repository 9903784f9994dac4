#include "previewdialog.h"

#include "counts.h"
#include "dialogseam.h"
#include "gs1check.h"
#include "pagepainter.h"
#include "previewicons.h"
#include "printcheck.h"
#include "printjob.h"
#include "savefile.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr int kGap = 16; // screen pixels around and between pages
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;
const char *const kReportFilter = "Laporan Ombarik (*.lrp)";
const char *const kPdfFilter = "Dokumen PDF (*.pdf)";

// A length of the page in 1/100 inch, the preview's zoom unit.
double inHundredths(int units, const ReportPage &page) {
    // At 600 units per inch a page 4800 units wide is 8 inches, so 800: the pixels it takes at
    // zoom 1.
    return units * 100.0 / page.unitsPerInch;
}
} // namespace

// All pages in a column, each drawn by the page painter at the current zoom.
class PagesView : public QWidget {
  public:
    // Keeps a reference to the caller's list, which has to outlive the view. The tops and problems
    // are stale from a change to that list until pagesChanged or pagesAdded has run.
    PagesView(const QList<ReportPage> &pages, QWidget *parent) : QWidget(parent), m_pages(pages) {}

    double zoom() const { return m_zoom; }
    // Sets no limits: fitZoom tries out a zoom through this before the dialog's setZoom clamps the
    // final one.
    void setZoom(double zoom) {
        m_zoom = zoom;
        relayout();
    }
    // The pages have changed: what they do not hold whole is worked out once, not per paint.
    void pagesChanged() {
        m_problems.clear();
        pagesAdded();
    }
    // Pages were added at the end.
    void pagesAdded() {
        // Starts where the problems found so far end, so an added lot costs only its own pages;
        // after the clear in pagesChanged that is page 0.
        for (qsizetype i = m_problems.size(); i < m_pages.size(); ++i)
            m_problems.append(copiesOffPage(m_pages.at(i)));
        relayout();
    }
    // Called once, after the first paint.
    void setOnFirstPaint(std::function<void()> then) { m_onFirstPaint = std::move(then); }
    // Pages still to come take their room already, each the size of the last one here (a
    // batch's pages are alike): the scroll bar and the fitted zoom stay as they are. Taken at the
    // next relayout.
    void setPagesToCome(int count) { m_toCome = count; }

    // Stacks the pages from the top with a gap before each. Two pages 800 pixels high start at 16
    // and 16 + 800 + 16 = 832, and the view ends at 1648. Has to run after a change of pages, zoom
    // or pages to come, since painting and pageAt rely on the tops.
    void relayout() {
        int width = 0;
        int height = kGap;
        m_tops.clear();
        m_tops.reserve(m_pages.size());
        for (const ReportPage &page : m_pages) {
            m_tops.append(height);
            width = std::max(width, scaled(page, page.width));
            height += scaled(page, page.height) + kGap;
        }
        // There has to be a last page to measure, so with none laid out no room is kept for those
        // to come.
        if (!m_pages.isEmpty())
            height += m_toCome * (scaled(m_pages.constLast(), m_pages.constLast().height) + kGap);
        // A fixed size takes effect at once: fitZoom reads the new height straight after, and the
        // scroll area takes its range from it.
        setFixedSize(width + 2 * kGap, height);
        update();
    }
    int pageTop(int index) const {
        // An index out of range gives the nearest page; with no pages the gap is returned, so that
        // showPage scrolls to 0.
        return m_tops.isEmpty() ? kGap : m_tops.at(std::clamp(index, 0, int(m_tops.size()) - 1));
    }
    // The page at height y of the view.
    int pageAt(int y) const {
        // The first top beyond y, less one, is the page y falls on. With tops 16 and 832, y = 831
        // gives page 0 and y = 832 page 1. A gap counts to the page above it; y = 5 would give -1,
        // hence the max.
        const auto after = std::upper_bound(m_tops.begin(), m_tops.end(), y);
        return std::max(0, int(after - m_tops.begin()) - 1);
    }

  protected:
    void paintEvent(QPaintEvent *event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().dark());
        if (m_pages.isEmpty())
            return;
        // Only the pages in sight: a batch may have thousands.
        const int last = pageAt(event->rect().bottom());
        for (int i = pageAt(event->rect().top()); i <= last; ++i) {
            // Restored at the end of the pass, so that the shift, clip and scale of one page do
            // not carry over to the next.
            painter.save();
            painter.translate(kGap, pageTop(i));
            const ReportPage &page = m_pages.at(i);
            paintPage(painter, page, PageScale::uniform(perUnit(page), PaintTarget::Screen));
            // Clipped to the paper, like the copies themselves.
            painter.setClipRect(QRect(0, 0, scaled(page, page.width), scaled(page, page.height)));
            painter.setBrush(Qt::NoBrush);
            // The clip above is set in screen pixels and the boxes below are in page units, so the
            // scale has to come between them.
            painter.scale(perUnit(page), perUnit(page));
            // The labels of a label sheet, outlined on screen only.
            if (page.labels) {
                QPen outline(QColor(150, 150, 150), 1, Qt::DotLine);
                outline.setCosmetic(true);
                painter.setPen(outline);
                for (int n = 1; n <= page.labels->perPage(); ++n)
                    painter.drawRect(
                        page.labels->label(n).translated(page.marginLeft, page.marginTop));
            }
            // Copies the paper does not hold whole, outlined on screen only.
            QPen outline(QColor(200, 30, 30), 2, Qt::DashLine);
            outline.setCosmetic(true); // two screen pixels at any zoom
            painter.setPen(outline);
            for (const CopyProblem &problem : m_problems.value(i))
                painter.drawRect(problem.box);
            painter.restore();
        }
        // The exchange empties the member, so later paints queue nothing, and the zero timer lets
        // this paint finish before the callback changes the pages.
        if (m_onFirstPaint)
            QTimer::singleShot(0, this, std::exchange(m_onFirstPaint, {}));
    }

  private:
    // Zoom 1 shows an inch as 100 screen pixels, whatever the page's units.
    double perUnit(const ReportPage &page) const { return m_zoom * 100.0 / page.unitsPerInch; }
    // Cut down to whole pixels; layout and clip both use it, so they agree on a page's size.
    int scaled(const ReportPage &page, int units) const { return int(units * perUnit(page)); }

    const QList<ReportPage> &m_pages;
    QList<QList<CopyProblem>> m_problems; // per page
    QList<int> m_tops;                    // where each page starts
    double m_zoom = 1.0;
    std::function<void()> m_onFirstPaint;
    int m_toCome = 0;
};

PreviewDialog::PreviewDialog(QList<ReportPage> pages, DialogSeam &dialogs, QWidget *parent)
    : QDialog(parent), m_pages(std::move(pages)), m_dialogs(dialogs) {
    setObjectName("PreviewDialog");
    setWindowTitle("Pratinjau Cetak");
    setModal(true);
    resize(900, 700);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *toolbar = new QToolBar(this);
    toolbar->setObjectName("PreviewToolBar");
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    layout->addWidget(toolbar);

    toolbar->setIconSize(QSize(previewicons::kSize, previewicons::kSize));
    const auto standard = [this](QStyle::StandardPixmap icon) {
        return previewicons::normalized(style()->standardIcon(icon));
    };
    const auto command = [this, toolbar](const char *name, const QString &text, const QIcon &icon,
                                         const QKeySequence &keys,
                                         void (PreviewDialog::*handler)()) {
        QAction *action = toolbar->addAction(icon, text);
        action->setObjectName(name);
        action->setShortcut(keys);
        action->setToolTip(QString("%1 (%2)").arg(text, keys.toString(QKeySequence::NativeText)));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QAction *zoomIn = command("actZoomIn", "Perbesar", previewicons::drawn(previewicons::ZoomIn),
                              QKeySequence::ZoomIn, &PreviewDialog::zoomIn);
    // Ctrl+= too: the key that carries "+" without Shift on most keyboards.
    zoomIn->setShortcuts({QKeySequence(QKeySequence::ZoomIn), QKeySequence("Ctrl+=")});
    command("actZoomOut", "Perkecil", previewicons::drawn(previewicons::ZoomOut),
            QKeySequence::ZoomOut, &PreviewDialog::zoomOut);
    command("actFitPage", "Satu Halaman", previewicons::drawn(previewicons::FitPage),
            QKeySequence("Ctrl+1"), &PreviewDialog::fitPage);
    command("actFitWidth", "Lebar Halaman", previewicons::drawn(previewicons::FitWidth),
            QKeySequence("Ctrl+2"), &PreviewDialog::fitWidth);
    toolbar->addSeparator();
    command("actOpen", "Buka", standard(QStyle::SP_DialogOpenButton), QKeySequence::Open,
            &PreviewDialog::openReport);
    command("actSave", "Simpan", standard(QStyle::SP_DialogSaveButton), QKeySequence::Save,
            &PreviewDialog::saveReport);
    command("actPrint", "Cetak", previewicons::drawn(previewicons::Print), QKeySequence::Print,
            &PreviewDialog::printReport);
    command("actFind", "Cari", standard(QStyle::SP_FileDialogContentsView), QKeySequence::Find,
            &PreviewDialog::find);
    toolbar->addSeparator();
    command("actHelp", "Bantuan", standard(QStyle::SP_DialogHelpButton), QKeySequence::HelpContents,
            &PreviewDialog::help);
    command("actExit", "Keluar", standard(QStyle::SP_DialogCloseButton),
            QKeySequence(Qt::Key_Escape), &QDialog::reject);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName("PreviewPages");
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Takes the member, not the argument `pages`, which has been moved from: the view keeps the
    // reference.
    m_view = new PagesView(m_pages, m_scroll);
    m_view->setObjectName("PreviewPagesView");
    m_scroll->setWidget(m_view);
    layout->addWidget(m_scroll, 1);
    // The status line counts the page at the top of the view as the current one.
    // Scrolled to the end, the last page is in sight whole: it is the current one.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int y) {
        // y > 0 keeps the first page current when everything fits and the maximum is 0. Otherwise
        // the gap is added back, because showPage scrolls to a page's top less the gap.
        const bool atEnd = y > 0 && y == m_scroll->verticalScrollBar()->maximum();
        m_currentPage = atEnd ? std::max(0, int(m_pages.size()) - 1) : m_view->pageAt(y + kGap);
        updateStatus();
    });

    auto *statusRow = new QHBoxLayout;
    m_status = new QLabel(this);
    m_status->setObjectName("PreviewStatus");
    m_status->setContentsMargins(6, 2, 6, 2);
    statusRow->addWidget(m_status);
    // What would not print as it looks: copies off the page, copies that touch.
    m_warning = new QLabel(this);
    m_warning->setObjectName("PreviewWarning");
    m_warning->setContentsMargins(6, 2, 6, 2);
    m_warning->setWordWrap(true);
    m_warning->setStyleSheet("color: #b00000; font-weight: bold;");
    statusRow->addWidget(m_warning, 1);
    layout->addLayout(statusRow);
    // Not before m_status exists: laying out can move the scroll bar, whose handler calls
    // updateStatus.
    m_view->pagesChanged();
    m_view->setOnFirstPaint([this] { layOutMore(); });
    showWarnings();
    updateStatus();
}

void PreviewDialog::setPagesToCome(int total, std::function<QList<ReportPage>()> next,
                                   std::function<QString()> whyNot) {
    m_total = total;
    m_next = std::move(next);
    m_whyNot = std::move(whyNot);
    m_view->setPagesToCome(pagesToCome());
    m_view->relayout();
    updateStatus();
}

void PreviewDialog::layOutMore() {
    if (!m_next || m_layingOut)
        return;
    m_layingOut = true;
    QList<ReportPage> more = m_next();
    m_layingOut = false;
    if (more.isEmpty() || m_pages.size() + more.size() >= m_total)
        m_next = {};
    m_pages.append(std::move(more));
    m_view->setPagesToCome(pagesToCome());
    m_view->pagesAdded();
    if (m_next) {
        QTimer::singleShot(0, this, &PreviewDialog::layOutMore);
    } else {
        m_total = 0;
        showWarnings(); // of every page, once all are there
    }
    updateStatus();
}

bool PreviewDialog::finishPages() {
    if (!m_next)
        return true;
    JobProgress progress(this, "Menyusun", m_total);
    const PageDone pageDone = progress.pageDone();
    while (m_next) {
        layOutMore();
        if (pageDone && m_next && !pageDone(int(m_pages.size()), m_total))
            return false;
    }
    return true;
}

bool PreviewDialog::mayGoOut(const QString &title) {
    const QString why = m_whyNot ? m_whyNot() : QString();
    if (why.isEmpty())
        return true;
    m_dialogs.message(this, MessageIcon::Warning, title, why);
    return false;
}

double PreviewDialog::zoom() const {
    return m_view->zoom();
}

void PreviewDialog::setZoom(double zoom) {
    m_view->setZoom(std::clamp(zoom, kMinZoom, kMaxZoom));
    updateStatus();
}

void PreviewDialog::zoomIn() {
    // The same factor both ways, so a step in and a step out cancel, except at the limits: from 7
    // a step in stops at 8, and a step out then gives 6.4.
    setZoom(zoom() * 1.25);
}
void PreviewDialog::zoomOut() {
    setZoom(zoom() / 1.25);
}

void PreviewDialog::fitZoom(const std::function<double(QSize room)> &zoomFor) {
    // The room beside the vertical scroll bar whenever the pages at that zoom need one, so that
    // no horizontal scroll bar appears. Pages are drawn a whole number of pixels wide.
    const int frame = 2 * m_scroll->frameWidth();
    const QSize outer = m_scroll->size() - QSize(frame, frame);
    const int barWidth =
        m_scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroll);
    // Takes the gaps off the room, then cuts the zoom down to a millionth so that rounding does
    // not make the pages wider than the room.
    const auto rounded = [&](QSize room) {
        return std::floor(zoomFor(room - QSize(2 * kGap, 2 * kGap)) * 1e6) / 1e6;
    };
    double zoom = rounded(outer);
    // Tried on the view to learn the column's height. For a page of 850 x 1100 fitted by width
    // into 900 x 640 pixels, the first zoom is 868 / 850 = 1.021176. The column is then taller
    // than 640, so with a bar 17 pixels wide it becomes 851 / 850 = 1.001176.
    m_view->setZoom(zoom);
    if (m_view->height() > outer.height())
        zoom = rounded(outer - QSize(barWidth, 0));
    setZoom(zoom);
    // The page tops have moved with the zoom, so the current page is scrolled to again.
    showPage(m_currentPage);
}

void PreviewDialog::fitPage() {
    if (m_pages.isEmpty())
        return;
    const ReportPage &page = m_pages.at(m_currentPage);
    // The tighter side decides: a room of 868 x 608 for a page of 827 x 1169 gives min(1.05, 0.52)
    // = 0.52. May run twice, the second time for the room beside the scroll bar.
    fitZoom([&](QSize room) {
        return std::min(room.width() / inHundredths(page.width, page),
                        room.height() / inHundredths(page.height, page));
    });
}

void PreviewDialog::fitWidth() {
    if (m_pages.isEmpty())
        return;
    // Pages may differ in size; the widest one laid out so far sets the zoom for all of them.
    double widest = 0;
    for (const ReportPage &page : m_pages)
        widest = std::max(widest, inHundredths(page.width, page));
    fitZoom([&](QSize room) { return room.width() / widest; });
}

void PreviewDialog::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // A dialog hidden and shown again keeps the zoom it had.
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The whole first page in sight.
    layout()->activate();
    // Needs the layout activated first, since fitZoom reads the scroll area's size.
    fitPage();
}

void PreviewDialog::setPages(QList<ReportPage> pages) {
    // The source goes first: a layOutMore still queued then returns at once and does not add old
    // pages to the new ones.
    m_next = {};
    m_total = 0;
    // Comes before pagesChanged, whose relayout would otherwise still keep room for the old
    // report's pages.
    m_view->setPagesToCome(0);
    m_pages = std::move(pages);
    m_currentPage = 0;
    m_view->pagesChanged();
    showWarnings();
    showPage(0);
}

void PreviewDialog::showPage(int index) {
    // The max keeps the upper limit at 0 for an empty list, as clamp needs its limits in order.
    index = std::clamp(index, 0, std::max(0, int(m_pages.size()) - 1));
    // Leaves the gap above the page in sight. The scroll bar's handler writes m_currentPage too,
    // so the index asked for is stored after this.
    m_scroll->verticalScrollBar()->setValue(m_view->pageTop(index) - kGap);
    m_currentPage = index; // the last pages may not reach the top of the view
    updateStatus();
}

void PreviewDialog::updateStatus() {
    QString text =
        QString("Halaman %1 dari %2    Zoom %3%")
            .arg(countText(m_pages.isEmpty() ? 0 : m_currentPage + 1), countText(m_pages.size()))
            .arg(qRound(zoom() * 100));
    if (m_total > m_pages.size())
        text += QString("    Menyusun halaman: %1 lagi").arg(countText(m_total - m_pages.size()));
    if (!m_notice.isEmpty())
        text += "    " + m_notice; // what was last saved or printed, and where
    m_status->setText(text);
}

void PreviewDialog::showWarnings() {
    QString warnings = copyWarnings(m_pages);
    // Once every page is there, what keeps them from going out.
    if (const QString why = m_whyNot && !m_next ? m_whyNot() : QString(); !why.isEmpty())
        warnings = (warnings.isEmpty() ? "" : warnings + ".  ") + QString(why).replace('\n', "  ");
    m_warning->setText(warnings);
    m_warning->setVisible(!warnings.isEmpty());
}

// Works from the list alone and needs no dialog. Gathers the names by kind of problem, page by
// page, then gives one warning per kind. Without problems the string is empty, on which
// showWarnings hides the label.
QString PreviewDialog::copyWarnings(const QList<ReportPage> &pages) {
    QStringList offPage;
    QStringList tooLarge;
    QStringList cut;
    bool touching = false;
    for (int i = 0; i < pages.size(); ++i) {
        for (const CopyProblem &problem : copiesOffPage(pages.at(i)))
            offPage << onPage(problem.name, i, int(pages.size())) +
                           (problem.outside ? " di luar halaman" : " terpotong");
        for (const QString &name : picturesLargerThanLabels(pages.at(i)))
            tooLarge << onPage(name, i, int(pages.size()));
        for (const QString &name : textsCut(pages.at(i)))
            cut << onPage(name, i, int(pages.size()));
        // Once one page has touching copies the later ones are not checked for it: the warning
        // names no page.
        touching = touching || copiesTouch(pages.at(i));
    }
    QStringList warnings;
    if (!offPage.isEmpty())
        warnings << "Tidak muat di halaman: " + nameList(offPage);
    if (!tooLarge.isEmpty())
        warnings << "Barcode lebih besar dari labelnya: " + nameList(tooLarge);
    if (!cut.isEmpty())
        warnings << "Teks terlalu panjang, dipotong: " + nameList(cut);
    if (touching)
        warnings << "Salinan bersentuhan: pemindai dapat membacanya sebagai satu kode "
                    "(beri Spasi pada kelompok Print)";
    // The sizes GS1 sets, as the PDF has the pages. The printer is not chosen yet: a label
    // printer's allowance for printing on demand is given here, and "Cetak" checks the chosen
    // printer's own dots.
    const QStringList gs1 = gs1Problems(pages, 0, true);
    if (!gs1.isEmpty())
        warnings << "Di luar ukuran GS1: " + gs1.join(" ");
    return warnings.join(".  ");
}

void PreviewDialog::openReport() {
    FileDialogSetup setup{.mode = FileDialogSetup::Open,
                          .objectName = "OpenReportDialog",
                          .title = "Buka Laporan",
                          .filters = {kReportFilter},
                          .fileMustExist = true,
                          .kind = "laporan",
                          .fileName = m_lastSaved};
    const auto path = m_dialogs.chooseFile(this, setup);
    if (!path)
        return;
    QFile file(*path);
    // Read into a list of its own, so a file that fails to read leaves the shown report as it was.
    QList<ReportPage> pages;
    QString why;
    if (!file.open(QIODevice::ReadOnly)) {
        why = file.errorString();
    } else if (readReport(file, pages, &why)) {
        setPages(std::move(pages));
        return;
    }
    m_dialogs.message(
        this, MessageIcon::Error, "Error",
        QString("Laporan tidak dapat dibuka: %1\n%2").arg(QDir::toNativeSeparators(*path), why));
}

void PreviewDialog::saveReport() {
    if (!finishPages() || !mayGoOut("Simpan"))
        return;
    FileDialogSetup setup{.mode = FileDialogSetup::Save,
                          .objectName = "SaveReportDialog",
                          // Labels from a list are saved as a PDF first.
                          .title = m_pdfFirst ? "Simpan Label" : "Simpan Laporan",
                          .filters = m_pdfFirst ? QStringList{kPdfFilter, kReportFilter}
                                                : QStringList{kReportFilter, kPdfFilter},
                          .defaultSuffix = m_pdfFirst ? "pdf" : "lrp",
                          .confirmOverwrite = true,
                          .kind = "laporan",
                          .fileName = m_lastSaved};
    const auto path = m_dialogs.chooseFile(this, setup);
    if (!path)
        return;
    m_lastSaved = *path;
    QString why;
    bool ok = false;
    bool stopped = false;
    if (path->endsWith(".pdf", Qt::CaseInsensitive)) {
        JobProgress progress(this, "Menyimpan", int(m_pages.size()));
        ok = writePdf(*path, m_pages, 600, &why, progress.pageDone(), &stopped);
    } else {
        QSaveFile file(*path);
        ok = file.open(QIODevice::WriteOnly) && writeReport(file, m_pages);
        // A file that took every byte: what failed is the report's own text.
        if (!ok)
            why = file.error() != QFileDevice::NoError
                      ? file.errorString()
                      : QStringLiteral("isi laporan tidak dapat ditulis sebagai XML");
        else
            ok = platform::finishSave(file, &why);
    }
    // A picture that could not be made again while it was drawn leaves its label bare.
    if (ok && !stopped && m_whyNot && !m_whyNot().isEmpty()) {
        ok = false;
        why = m_whyNot();
        QFile::remove(*path);
    }
    if (stopped) {
        m_dialogs.message(this, MessageIcon::Information, "Simpan",
                          QString("Penyimpanan dibatalkan: %1 tidak ditulis.")
                              .arg(QDir::toNativeSeparators(*path)));
    } else if (!ok) {
        m_dialogs.message(
            this, MessageIcon::Error, "Error",
            QString("Laporan gagal disimpan ke %1\n%2").arg(QDir::toNativeSeparators(*path), why));
    } else {
        m_notice = QString("Disimpan ke %1").arg(QDir::toNativeSeparators(*path));
        updateStatus();
    }
}

void PreviewDialog::printReport() {
    if (!finishPages() || !mayGoOut("Cetak"))
        return;
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer, m_pages);
    if (!m_dialogs.askPrinter(this, printer, int(m_pages.size())))
        return;
    const int dpi = printerResolution(printer);
    // On a printer whose dots are not whole units of the pages, the pages made again in its dots.
    QList<ReportPage> all = m_pages;
    std::function<QString()> whyNot = m_whyNot;
    if (m_remake && !m_pages.isEmpty() && dpi > 0 &&
        !dotsAreWholeUnits(dpi, m_pages.constFirst().unitsPerInch)) {
        PrinterPages remade;
        {
            JobProgress progress(this, "Menyusun", int(m_pages.size()));
            remade = m_remake(dpi, progress.pageDone());
        }
        if (remade.cancelled)
            return;
        if (!remade.problem.isEmpty()) {
            m_dialogs.message(this, MessageIcon::Error, "Cetak", remade.problem);
            return;
        }
        all = std::move(remade.pages);
        whyNot = std::move(remade.whyNot);
    }
    // Only the pages chosen go out, and only they are checked.
    const QList<ReportPage> pages = chosenPages(printer, all, m_currentPage);
    if (pages.isEmpty()) {
        m_dialogs.message(this, MessageIcon::Warning, "Cetak",
                          QString("Tidak ada halaman yang dicetak: laporan ini hanya %1 halaman.")
                              .arg(all.size()));
        return;
    }
    // Nothing goes out that the printer would shrink or cut without the user knowing.
    const QString warning = printerWarning(printer.printerName(), pages, printerMedia(printer), dpi);
    if (!warning.isEmpty() &&
        !m_dialogs.confirm(this, "Periksa Sebelum Mencetak", warning, "Cetak", "Batal"))
        return;
    // On the printer's own dot grid, where the print system tells its resolution.
    int sent = 0;
    {
        JobProgress progress(this, "Mencetak", int(pages.size()));
        sent = paintPages(printer, pages, dpi, progress.pageDone());
    }
    const QString where = printer.outputFormat() == QPrinter::PdfFormat
                              ? QDir::toNativeSeparators(printer.outputFileName())
                              : QString("printer \"%1\"").arg(printer.printerName());
    if (sent < pages.size()) {
        m_dialogs.message(this, MessageIcon::Information, "Cetak",
                          QString("Pencetakan dihentikan: %1 dari %2 halaman terkirim ke %3.")
                              .arg(countText(sent), countText(pages.size()), where));
    }
    if (whyNot && !whyNot().isEmpty()) {
        m_dialogs.message(this, MessageIcon::Error, "Cetak",
                          QString("Sebagian label tercetak tanpa barcode: %1").arg(whyNot()));
    }
    m_notice = QString("%1 halaman dikirim ke %2").arg(countText(sent), where);
    updateStatus();
}

void PreviewDialog::find() {
    if (!finishPages())
        return;
    const auto wanted = m_dialogs.askText(this, "Cari", "Teks yang dicari:");
    if (!wanted || wanted->isEmpty())
        return;
    for (int i = 0; i < m_pages.size(); ++i) {
        for (const ReportView &view : m_pages.at(i).views) {
            if (view.kind == ReportView::Text && view.text.contains(*wanted, Qt::CaseInsensitive)) {
                showPage(i);
                return;
            }
        }
    }
    m_dialogs.message(this, MessageIcon::Information, "Cari",
                      QString("Teks \"%1\" tidak ditemukan.").arg(*wanted));
}

// The keys named here repeat those the constructor gives its commands, so a shortcut changed there
// has to be changed here too.
QString PreviewDialog::helpText() {
    return QStringLiteral("Perintah pratinjau cetak:\n"
                          "Perbesar (Ctrl++) dan Perkecil (Ctrl+-): mengubah zoom.\n"
                          "Satu Halaman (Ctrl+1), Lebar Halaman (Ctrl+2): menyesuaikan zoom.\n"
                          "Buka (Ctrl+O): membuka laporan yang pernah disimpan.\n"
                          "Simpan (Ctrl+S): menyimpan laporan, atau sebagai PDF bila nama "
                          "berkas berakhiran .pdf.\n"
                          "Cetak (Ctrl+P): mencetak ke printer.\n"
                          "Cari (Ctrl+F): mencari teks pada halaman.\n"
                          "Keluar (Esc): menutup pratinjau.");
}

void PreviewDialog::help() {
    m_dialogs.message(this, MessageIcon::Information, "Bantuan", helpText());
}
