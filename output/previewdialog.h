#pragma once

#include "pagepainter.h"
#include "pageunits.h"
#include "reportmodel.h"

#include <QDialog>

#include <functional>

class DialogSeam;
class QLabel;
class QScrollArea;
class PagesView;

// The modal print preview: zoom, load and save a prepared report (or save it as PDF), print,
// find text, help and exit.
class PreviewDialog : public QDialog {
    Q_OBJECT
  public:
    PreviewDialog(QList<ReportPage> pages, DialogSeam &dialogs, QWidget *parent = nullptr);
    // "Simpan" offers PDF first, and a name without an extension becomes a PDF.
    void setSavesPdfFirst(bool pdfFirst) { m_pdfFirst = pdfFirst; }

    // Pages that are still to come: `total` pages in all, those after the first ones given by
    // `next` a few at a time (none once all are given). They are laid out once the first page
    // is painted, one lot each turn of the event loop, while the status line counts the rest;
    // "Simpan", "Cetak" and "Cari" take every page, laying out the rest first. `whyNot`, when
    // given, says why the pages cannot go out once all are there (a batch's codes the encoder
    // refused): "Simpan" and "Cetak" then show it instead, and it is asked again after they
    // wrote, for a picture that could not be made again while it was drawn.
    void setPagesToCome(int total, std::function<QList<ReportPage>()> next,
                        std::function<QString()> whyNot = {});
    // Where the pages' barcodes are fitted to their boxes in the pages' units: `remake(dpi,
    // progress)` makes every page again for a printer whose dots are not whole units of them
    // (dotsAreWholeUnits), which "Cetak" then sends instead, each barcode fitted to its box in
    // that printer's dots. Printers whose dots are whole units print the pages as they are.
    using RemakeForPrinter = std::function<PrinterPages(int dpi, const PageDone &progress)>;
    void setRemakeForPrinter(RemakeForPrinter remake) { m_remake = std::move(remake); }

    // Lays out every page still to come, with "Menyusun halaman n dari m" and "Batal" while it
    // takes long; false when "Batal" was pressed.
    bool finishPages();
    // How many pages are still to come.
    int pagesToCome() const { return m_next ? m_total - int(m_pages.size()) : 0; }

    // The pages laid out so far.
    const QList<ReportPage> &pages() const { return m_pages; }
    double zoom() const;
    int currentPage() const { return m_currentPage; }

    void zoomIn();
    void zoomOut();
    void fitPage();
    void fitWidth();
    void openReport();
    void saveReport();
    void printReport();
    void find();
    void help();

    static QString helpText();
    // The status line's warnings: copies the pages do not hold whole, copies that touch.
    static QString copyWarnings(const QList<ReportPage> &pages);

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    void setZoom(double zoom);
    // The zoom `zoomFor` gives for the room the pages have, beside the scroll bar where needed.
    void fitZoom(const std::function<double(QSize room)> &zoomFor);
    void setPages(QList<ReportPage> pages);
    void showPage(int index);
    void updateStatus();
    void showWarnings();
    // True when the pages may be saved or printed; otherwise says why, titled `title`.
    bool mayGoOut(const QString &title);
    void layOutMore();

    QList<ReportPage> m_pages;
    DialogSeam &m_dialogs;
    QScrollArea *m_scroll;
    PagesView *m_view;
    QLabel *m_status;
    QLabel *m_warning;
    int m_currentPage = 0;
    bool m_shownOnce = false;
    QString m_lastSaved;
    QString m_notice; // the status line's word on what was saved or printed last
    bool m_pdfFirst = false;
    int m_total = 0; // the pages there will be, once all are laid out
    std::function<QList<ReportPage>()> m_next;
    std::function<QString()> m_whyNot;
    RemakeForPrinter m_remake;
    bool m_layingOut = false; // a lot is being laid out: a turn of the event loop waits for it
};
