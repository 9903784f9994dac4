#pragma once

#include "batchencode.h"
#include "codelist.h"
#include "gs1columns.h"
#include "labellayout.h"
#include "pageunits.h"
#include "placement.h"
#include "programfolder.h"
#include "reportmodel.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class BatchPictureStore;
class BatchJob;

// The pictures a job holds at once, in bytes: a stretch of pages, never the whole of a large job.
constexpr qsizetype kBatchHeldBytes = 24 * 1024 * 1024;

// What a "Cetak Banyak" job is made with: the program folder whose encoder makes the pictures,
// the "Barcode" options, the label template's page, the "Print" fields (for a template without a
// label grid), the GS1 data taken from the list's columns, and the labels left empty at the start
// of the first page ("Mulai dari label" less one).
struct BatchJobSetup {
    ProgramFolder folder;
    BarcodeOptions options;
    ReportPage page;
    PrintFields fields;
    gs1columns::Setup gs1;
    int skip = 0;
    qsizetype heldBytes = kBatchHeldBytes;
};

// The list as the job reads it: its rows, each row's symbology number, and the value of a
// column on a row (none where the list has no such column).
struct BatchRows {
    QList<CodeRow> rows;
    QStringList symbologies;
    std::function<std::optional<QString>(int row, const QString &name)> value;
};

// A "Cetak Banyak" job as one pipeline: every row checked at once, then the codes encoded in
// the order their labels come, page by page, by the encoder's runs side by side, and the pages
// laid out as their pictures come in. The pages hold their pictures through the job's store,
// which holds at most the setup's heldBytes of them and makes again, a stretch of codes at a time,
// those it let go when a page is drawn again. The job lives as long as its pages.
class BatchJob {
  public:
    // The codes encoded at a time after the first page's: enough for every run side by side.
    static constexpr int kStretch = 1024;

    // `done` of `total` codes encoded; false ends the encoding at once ("Batal").
    using Progress = std::function<bool(int done, int total)>;

    BatchJob(BatchJobSetup setup, BatchRows rows);
    ~BatchJob();
    BatchJob(const BatchJob &) = delete;
    BatchJob &operator=(const BatchJob &) = delete;

    // Why each row cannot be printed, found before anything is encoded (an unknown symbology,
    // an empty code, GS1 data that is none); empty for a row that can, or that has no label.
    const QStringList &rowReasons() const { return m_reasons; }
    bool rowsRefused() const;

    // The grid, and the first page's codes encoded (every code, for a template whose grid is made
    // from the largest picture). False when the job cannot go on: stopped(), cancelled(), or
    // problem() (a start past the page's labels).
    bool start(const Progress &progress = {});
    // Why the job cannot start though the encoder made its pictures, in Indonesian.
    QString problem() const { return m_problem; }
    const LabelGrid &grid() const { return m_grid; }

    qint64 labelCount() const { return m_labelCount; }
    int pageCount() const;
    int pagesGiven() const { return m_given; }
    int codeCount() const { return int(m_codes.size()); }
    // The codes encoded so far (each at least once).
    int codesEncoded() const { return m_encoded; }

    // The next `pages` pages (fewer at the end, none once all are given), their codes encoded
    // first where they are not yet, a stretch ahead at a time. None when the encoding stopped
    // or was cancelled.
    QList<ReportPage> next(int pages, const Progress &progress = {});
    bool atEnd() const { return m_given >= pageCount(); }

    // Rows whose code the encoder refused so far, with its reason; every label's once atEnd().
    QHash<int, QString> refusedRows() const;
    // A problem that is no code's own (the folder, its lock, the encoder), once it has stopped
    // the encoding or the making again of a picture let go.
    QString stopped() const;
    bool cancelled() const { return m_cancelled; }
    // Why the pages cannot go out as they are: codes refused, the encoding stopped, pages not
    // yet laid out. Empty when every label holds its barcode.
    QString whyNotPrintable() const;

    // The memory the held pictures take now, in bytes.
    qsizetype heldBytes() const;

    // Every page made again for a printer of `dpi` dots an inch (pageInUnits): the same rows,
    // labels and pages, each barcode fitted to its box in the printer's dots. `progress` is told
    // the pages laid out of all and ends it with false ("Batal"). A job whose page has no label
    // grid has no boxes to fit: it gives no pages and no problem.
    PrinterPages remadeFor(int dpi, const Progress &progress = {}) const;

  private:
    bool encodeUpTo(int codes, const Progress &progress);
    // The labelled row the label `label` (from 0, in the order labels come) is of.
    int labelledRowOf(qint64 label) const;
    LabelContent contentOf(int labelledRow) const;

    BatchJobSetup m_setup;
    BatchRows m_rows;
    QStringList m_reasons;
    QStringList m_data;        // each row's barcode data
    QStringList m_captions;    // each row's text under a 2-D symbol
    QList<int> m_labelled;     // the rows with labels, in order
    QList<qint64> m_labelEnds; // labels up to and with each labelled row
    QList<int> m_codeOf;       // each labelled row's code, an index into m_codes
    // A picture box with a barcode of its own: its place among the label's picture boxes, and
    // its object.
    struct OwnBox {
        int ordinal = 0;
        ReportView view;
    };
    QList<OwnBox> m_ownBoxes;
    int m_pictureBoxes = 0;         // the label's picture boxes
    QList<QList<int>> m_ownCodesOf; // each labelled row's codes of its own boxes
    QList<int> m_boxOf;             // each code's box: 0 the label's own, 1 and on m_ownBoxes
    QList<int> m_codesUpTo;    // distinct codes up to and with each labelled row
    QList<BatchCode> m_codes;  // distinct, in the order their first labels come
    std::shared_ptr<BatchPictureStore> m_store;
    qint64 m_labelCount = 0;
    int m_encoded = 0;
    int m_given = 0;
    bool m_started = false;
    bool m_cancelled = false;
    LabelGrid m_grid;
    QString m_problem;
};

// The single "Cetak" on a template with a label grid: `copies` labels of one code laid out as a
// job lays out its labels, each barcode fitted to its box, their texts showing the code where
// they name its column and nothing for the list's other columns. The job (for the printer's own
// dots, remadeFor) and its pages, or why there are none, in Indonesian.
struct LabelCopies {
    std::shared_ptr<BatchJob> job;
    QList<ReportPage> pages;
    QString problem;
};
LabelCopies labelCopies(const ProgramFolder &folder, const BarcodeOptions &options,
                        const ReportPage &page, const BatchCode &code, int copies);
