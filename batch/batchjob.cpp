#include "batchjob.h"

#include "batchfit.h"
#include "labelstock.h"

#include "counts.h"

#include <QCache>
#include <QMap>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <vector>

// The job's pictures, each code's once: a bounded number held (the ones used last), the others
// made again by the encoder when a page that shows them is drawn, with the codes that follow
// them, since pages are drawn in order. Pages may be drawn from more than one thread.
class BatchPictureStore : public PictureSource {
  public:
    // `boxOf`: each code's box on the label (0 the label's own barcode, 1 and on its boxes with
    // a barcode of their own).
    BatchPictureStore(ProgramFolder folder, BarcodeOptions options, QList<BatchCode> codes,
                      QList<int> boxOf, qsizetype heldBytes)
        : m_folder(std::move(folder)), m_options(std::move(options)), m_codes(std::move(codes)),
          m_boxOf(std::move(boxOf)), m_sizes(m_codes.size()), m_held(heldBytes),
          m_bound(heldBytes) {}

    // From now on each picture is fitted to its box on the label: `boxes` by box, as boxOf
    // numbers them.
    void fitTo(const QList<QSize> &boxes, int unitsPerInch, bool onDemand) {
        QMutexLocker lock(&m_mutex);
        m_fitters.clear();
        for (const QSize &box : boxes) {
            // A box's barcode of its own holds its data as it is, never GS1 data of the row.
            BarcodeOptions options = m_options;
            options.gs1Data = options.gs1Data && m_fitters.empty();
            m_fitters.push_back(
                std::make_unique<BatchFitter>(options, box, unitsPerInch, onDemand));
        }
    }

    // Encodes codes [from, to): their sizes and reasons are known from then on.
    bool encode(int from, int to, const BatchJob::Progress &progress, bool *cancelled) {
        QMutexLocker lock(&m_mutex);
        QList<int> which;
        for (int i = from; i < to; ++i)
            which.append(i);
        return encodeLocked(which, progress, cancelled);
    }

    PagePicture picture(int key) override {
        QMutexLocker lock(&m_mutex);
        if (key < 0 || key >= m_codes.size())
            return {};
        if (const PagePicture *held = m_held.object(key))
            return *held;
        if (m_refused.contains(key) || !m_stopped.isEmpty())
            return {};
        // Made again with the stretch that follows it, as far as those were let go too.
        QList<int> which;
        const int end =
            int(std::min<qsizetype>(m_codes.size(), qsizetype(key) + BatchJob::kStretch));
        for (int i = key; i < end; ++i) {
            if (!m_held.contains(i) && !m_refused.contains(i) && !m_sizes.at(i).isEmpty())
                which.append(i);
        }
        bool cancelled = false;
        PagePicture made;
        encodeLocked(which, {}, &cancelled, key, &made);
        return made;
    }

    QSize size(int key) const {
        QMutexLocker lock(&m_mutex);
        return m_sizes.value(key);
    }
    QHash<int, QString> refused() const {
        QMutexLocker lock(&m_mutex);
        return m_refused;
    }
    QString stopped() const {
        QMutexLocker lock(&m_mutex);
        return m_stopped;
    }
    qsizetype heldBytes() const {
        QMutexLocker lock(&m_mutex);
        return m_held.totalCost();
    }

  private:
    // Encodes the codes `which`, in order, and holds their pictures, the first ones last, so
    // that they are the last to be let go; `wanted`'s picture is given in `made` too, however
    // small the store.
    bool encodeLocked(const QList<int> &which, const BatchJob::Progress &progress, bool *cancelled,
                      int wanted = -1, PagePicture *made = nullptr) {
        if (which.isEmpty())
            return true;
        // Each box's codes fitted to it, together.
        QMap<int, QList<int>> byBox;
        for (int i : which)
            byBox[m_fitters.empty() ? 0 : m_boxOf.value(i)].append(i);
        const int total = int(which.size());
        int done = 0;
        for (auto box = byBox.cbegin(); box != byBox.cend(); ++box) {
            QList<BatchCode> codes;
            codes.reserve(box.value().size());
            for (int i : box.value())
                codes.append(m_codes.at(i));
            const BatchJob::Progress counted = [&progress, done, total](int written, int) {
                return !progress || progress(done + written, total);
            };
            const size_t fitter = size_t(box.key());
            const BatchPictures encoded = fitter < m_fitters.size()
                                              ? m_fitters[fitter]->encode(m_folder, codes, counted)
                                              : encodeCodes(m_folder, m_options, codes, counted);
            if (!encoded.stopped.isEmpty()) {
                m_stopped = encoded.stopped;
                return false;
            }
            if (encoded.cancelled) {
                *cancelled = true;
                return false;
            }
            hold(box.value(), encoded, wanted, made);
            done += int(codes.size());
        }
        return true;
    }

    // Holds the pictures of the codes `which` that `encoded` has, the first ones last, so that
    // they are the last to be let go; `wanted`'s in `made` too.
    void hold(const QList<int> &which, const BatchPictures &encoded, int wanted,
              PagePicture *made) {
        for (auto i = which.crbegin(); i != which.crend(); ++i) {
            const BatchCode &code = m_codes.at(*i);
            if (const auto reason = encoded.refused.constFind(code);
                reason != encoded.refused.cend()) {
                m_refused.insert(*i, *reason);
                continue;
            }
            const PagePicture picture = encoded.pictures.value(code);
            if (*i == wanted && made)
                *made = picture;
            m_sizes[*i] = picture.size();
            // One larger than the whole store stays until the next comes in.
            m_held.insert(*i, new PagePicture(picture),
                          std::min<qsizetype>(m_bound, picture.heldBytes() + 64));
        }
    }

    mutable QMutex m_mutex;
    const ProgramFolder m_folder;
    const BarcodeOptions m_options;
    const QList<BatchCode> m_codes;
    const QList<int> m_boxOf;
    QList<QSize> m_sizes;
    QCache<int, PagePicture> m_held;
    std::vector<std::unique_ptr<BatchFitter>> m_fitters; // by box
    const qsizetype m_bound;
    QHash<int, QString> m_refused;
    QString m_stopped;
};

BatchJob::BatchJob(BatchJobSetup setup, BatchRows rows)
    : m_setup(std::move(setup)), m_rows(std::move(rows)) {
    const QList<CodeRow> &list = m_rows.rows;
    m_reasons.resize(list.size());
    m_data.resize(list.size());
    m_captions.resize(list.size());
    const gs1columns::Setup &gs1 = m_setup.gs1;
    // The label's boxes with a barcode of their own, by their place among its picture boxes.
    if (m_setup.page.labels) {
        int ordinal = 0;
        for (const ReportView &view : std::as_const(m_setup.page.labels->views)) {
            if (view.kind != ReportView::Picture)
                continue;
            if (isOwnBarcodeBox(view))
                m_ownBoxes.append({ordinal, view});
            ++ordinal;
        }
        m_pictureBoxes = ordinal;
    }
    // Each row's own checks first; a row's barcode holds its code, or the GS1 data built from
    // its columns, with the text under it; each box of its own its column's value or its text.
    QHash<std::pair<BatchCode, int>, int> known;
    const auto codeFor = [&](const BatchCode &code, int box) {
        auto found = known.constFind({code, box});
        if (found == known.cend()) {
            found = known.insert({code, box}, int(m_codes.size()));
            m_codes.append(code);
            m_boxOf.append(box);
        }
        return *found;
    };
    for (int r = 0; r < list.size(); ++r) {
        if (list.at(r).quantity <= 0)
            continue; // no label, nothing to check
        const QString symbology = m_rows.symbologies.value(r);
        if (!codelist::isSymbologyNumber(symbology)) {
            m_reasons[r] =
                QString("Tipe \"%1\" bukan nomor simbologi dari daftar simbologi.").arg(symbology);
        } else if (list.at(r).code.isEmpty()) {
            m_reasons[r] = "Kode Nomor kosong.";
        } else if (gs1.enabled) {
            const gs1columns::RowData made =
                gs1columns::rowData(gs1, symbology, [this, r](const QString &name) {
                    return m_rows.value ? m_rows.value(r, name) : std::optional<QString>();
                });
            m_reasons[r] = made.problem;
            m_data[r] = made.data;
            m_captions[r] = made.caption;
        } else {
            m_data[r] = list.at(r).code;
        }
        QList<BatchCode> own;
        for (qsizetype b = 0; b < m_ownBoxes.size() && m_reasons.at(r).isEmpty(); ++b) {
            const ReportView &box = m_ownBoxes.at(b).view;
            const QString boxSymbology = box.ownSymbology.isEmpty() ? symbology : box.ownSymbology;
            QString data = m_data.at(r);
            if (box.dataSource == label::BarcodeData::Column)
                data =
                    m_rows.value ? m_rows.value(r, box.dataValue).value_or(QString()) : QString();
            else if (box.dataSource == label::BarcodeData::Fixed)
                data = box.dataValue;
            if (!codelist::isSymbologyNumber(boxSymbology))
                m_reasons[r] = QString("Tipe \"%1\" barcode kotak ke-%2 bukan nomor simbologi dari "
                                       "daftar simbologi.")
                                   .arg(boxSymbology)
                                   .arg(m_ownBoxes.at(b).ordinal + 1);
            else if (data.isEmpty())
                m_reasons[r] = box.dataSource == label::BarcodeData::Column
                                   ? QString("Kolom \"%1\" kosong: barcode kotak ke-%2 diambil "
                                             "darinya.")
                                         .arg(box.dataValue)
                                         .arg(m_ownBoxes.at(b).ordinal + 1)
                                   : QString("Barcode kotak ke-%1 tidak berisi apa-apa.")
                                         .arg(m_ownBoxes.at(b).ordinal + 1);
            own.append({boxSymbology, data});
        }
        if (!m_reasons.at(r).isEmpty())
            continue;
        const int code = codeFor({symbology, m_data.at(r)}, 0);
        QList<int> ownCodes;
        for (qsizetype b = 0; b < own.size(); ++b)
            ownCodes.append(codeFor(own.at(b), int(b) + 1));
        m_labelCount += list.at(r).quantity;
        m_labelled.append(r);
        m_labelEnds.append(m_labelCount);
        m_codeOf.append(code);
        m_ownCodesOf.append(ownCodes);
        m_codesUpTo.append(int(m_codes.size()));
    }
    // With "Tinggi" left at the encoder's default, the bars are as tall as GS1 asks on the
    // template's page.
    BarcodeOptions options = m_setup.options;
    options.gs1UnitsPerInch = m_setup.page.unitsPerInch;
    options.gs1Data = gs1.enabled && !gs1.digitalLink;
    m_store = std::make_shared<BatchPictureStore>(m_setup.folder, options, m_codes, m_boxOf,
                                                  m_setup.heldBytes);
}

BatchJob::~BatchJob() = default;

bool BatchJob::rowsRefused() const {
    return std::any_of(m_reasons.cbegin(), m_reasons.cend(),
                       [](const QString &reason) { return !reason.isEmpty(); });
}

bool BatchJob::start(const Progress &progress) {
    m_started = true;
    if (m_codes.isEmpty())
        return false;
    if (m_setup.page.labels) {
        m_grid = *m_setup.page.labels;
        // Every barcode fitted to its box: the label's own to the smallest of the picture boxes
        // that show it, or the whole label where there is none; each barcode of its own to its
        // own box.
        QSize box(m_grid.width, m_grid.height);
        bool boxed = false;
        for (const ReportView &view : std::as_const(m_grid.views)) {
            if (view.kind != ReportView::Picture || view.width <= 0 || view.height <= 0 ||
                isOwnBarcodeBox(view))
                continue;
            const QSize size(view.width, view.height);
            box = boxed ? box.boundedTo(size) : size;
            boxed = true;
        }
        QList<QSize> boxes{box};
        for (const OwnBox &own : std::as_const(m_ownBoxes))
            boxes.append(QSize(std::max(1, own.view.width), std::max(1, own.view.height)));
        // A page of a label printer's own dots prints on demand: GS1 takes its modules down to
        // 75 % of the target there.
        const int upi = m_setup.page.unitsPerInch;
        const bool onDemand = upi == labelstock::unitsPerInch(labelstock::Printer::Thermal203) ||
                              upi == labelstock::unitsPerInch(labelstock::Printer::Thermal300);
        m_store->fitTo(boxes, upi, onDemand);
    } else {
        // A grid made from the largest picture needs them all first.
        if (!encodeUpTo(codeCount(), progress))
            return false;
        QSize largest;
        for (int i = 0; i < codeCount(); ++i)
            largest = largest.expandedTo(m_store->size(i));
        m_grid = labelGridFor(m_setup.page, largest, m_setup.fields);
    }
    if (m_setup.skip + 1 > m_grid.perPage()) {
        m_problem = QString("Mulai dari label harus 1 sampai %1: satu halaman templat ini "
                            "memuat %1 label.")
                        .arg(countText(m_grid.perPage()));
        return false;
    }
    // The first page's codes, and no more: it is shown while the others are made.
    const qint64 firstLabels = std::min<qint64>(m_labelCount, m_grid.perPage() - m_setup.skip);
    return encodeUpTo(m_codesUpTo.at(labelledRowOf(firstLabels - 1)), progress);
}

int BatchJob::pageCount() const {
    if (m_labelCount == 0 || m_grid.perPage() < 1)
        return 0;
    const qint64 places = qint64(m_setup.skip) + m_labelCount;
    return int((places + m_grid.perPage() - 1) / m_grid.perPage());
}

bool BatchJob::encodeUpTo(int codes, const Progress &progress) {
    if (codes <= m_encoded)
        return true;
    // A stretch at a time after the first page, so that the runs side by side each get a share.
    const int to =
        m_encoded == 0 ? codes : std::max(codes, std::min(codeCount(), m_encoded + kStretch));
    const int before = m_encoded;
    const int total = codeCount();
    const Progress counted = [&progress, before, total](int done, int) {
        return !progress || progress(before + done, total);
    };
    bool cancelled = false;
    if (!m_store->encode(m_encoded, to, counted, &cancelled)) {
        m_cancelled = cancelled;
        return false;
    }
    m_encoded = to;
    return true;
}

int BatchJob::labelledRowOf(qint64 label) const {
    // The first labelled row whose labels reach past `label`.
    return int(std::upper_bound(m_labelEnds.cbegin(), m_labelEnds.cend(), label) -
               m_labelEnds.cbegin());
}

LabelContent BatchJob::contentOf(int labelledRow) const {
    const int row = m_labelled.at(labelledRow);
    const int code = m_codeOf.at(labelledRow);
    LabelContent content{PagePicture::fromSource(m_store, code, m_store->size(code)), row,
                         m_codes.at(code).symbology, m_codes.at(code).code, m_captions.at(row)};
    const QList<int> &own = m_ownCodesOf.at(labelledRow);
    if (!own.isEmpty()) {
        content.boxes.resize(m_pictureBoxes);
        for (qsizetype b = 0; b < own.size(); ++b) {
            const int c = own.at(b);
            content.boxes[m_ownBoxes.at(b).ordinal] = {
                PagePicture::fromSource(m_store, c, m_store->size(c)), m_codes.at(c).symbology,
                m_codes.at(c).code};
        }
    }
    return content;
}

QList<ReportPage> BatchJob::next(int pages, const Progress &progress) {
    if (!m_started || m_cancelled || !stopped().isEmpty())
        return {};
    const int first = m_given;
    const int end = std::min(pageCount(), first + std::max(0, pages));
    if (first >= end)
        return {};
    const qint64 per = m_grid.perPage();
    const qint64 from = std::max<qint64>(0, first * per - m_setup.skip);
    const qint64 to = std::min<qint64>(m_labelCount, end * per - m_setup.skip);
    const int lastRow = labelledRowOf(to - 1);
    if (!encodeUpTo(m_codesUpTo.at(lastRow), progress))
        return {};
    QList<LabelContent> labels;
    labels.reserve(to - from);
    int labelledRow = labelledRowOf(from);
    LabelContent content = contentOf(labelledRow);
    for (qint64 label = from; label < to; ++label) {
        while (label >= m_labelEnds.at(labelledRow))
            content = contentOf(++labelledRow);
        labels.append(content);
    }
    m_given = end;
    const FieldValue value = [this](int row, const QString &name) {
        return m_rows.value ? m_rows.value(row, name).value_or(QString()) : QString();
    };
    return layOutLabels(m_setup.page, m_grid, labels, first == 0 ? m_setup.skip : 0, value);
}

QHash<int, QString> BatchJob::refusedRows() const {
    const QHash<int, QString> refused = m_store->refused();
    QHash<int, QString> rows;
    if (refused.isEmpty())
        return rows;
    for (int i = 0; i < m_labelled.size(); ++i) {
        if (const auto reason = refused.constFind(m_codeOf.at(i)); reason != refused.cend()) {
            rows.insert(m_labelled.at(i), *reason);
            continue;
        }
        for (qsizetype b = 0; b < m_ownCodesOf.at(i).size(); ++b) {
            if (const auto reason = refused.constFind(m_ownCodesOf.at(i).at(b));
                reason != refused.cend()) {
                rows.insert(m_labelled.at(i), QString("Barcode kotak ke-%1: %2")
                                                  .arg(m_ownBoxes.at(b).ordinal + 1)
                                                  .arg(*reason));
                break;
            }
        }
    }
    return rows;
}

QString BatchJob::stopped() const {
    return m_store->stopped();
}

QString BatchJob::whyNotPrintable() const {
    if (const QString why = stopped(); !why.isEmpty())
        return why;
    const QHash<int, QString> refused = refusedRows();
    if (!refused.isEmpty()) {
        const int first = *std::min_element(refused.keyBegin(), refused.keyEnd());
        return QString("%1 baris tidak dapat dibuat barcodenya dan ditandai merah. Perbaiki atau "
                       "hapus baris itu, lalu tekan Pratinjau lagi.\nBaris %2 (\"%3\"): %4")
            .arg(countText(refused.size()))
            .arg(first + 1)
            .arg(m_rows.rows.at(first).code, refused.value(first));
    }
    if (!atEnd())
        return QString("Halaman belum selesai disusun: %1 dari %2.")
            .arg(countText(m_given), countText(pageCount()));
    return {};
}

qsizetype BatchJob::heldBytes() const {
    return m_store->heldBytes();
}

PrinterPages BatchJob::remadeFor(int dpi, const Progress &progress) const {
    PrinterPages remade;
    if (!m_setup.page.labels || dpi <= 0)
        return remade;
    BatchJobSetup setup = m_setup;
    setup.page = pageInUnits(m_setup.page, dpi);
    const auto made = std::make_shared<BatchJob>(std::move(setup), m_rows);
    BatchJob &job = *made;
    // "Batal" is heard while the codes are encoded too, the pages laid out standing still.
    const Progress codes = [&progress, &job](int, int) {
        return !progress || progress(job.pagesGiven(), std::max(1, job.pageCount()));
    };
    const auto whyNot = [&job, &remade, dpi, this] {
        remade.pages.clear();
        remade.cancelled = job.cancelled();
        const QHash<int, QString> refused = job.refusedRows();
        if (remade.cancelled) {
            remade.problem.clear();
        } else if (!job.stopped().isEmpty()) {
            remade.problem = job.stopped();
        } else if (!refused.isEmpty()) {
            const int first = *std::min_element(refused.keyBegin(), refused.keyEnd());
            remade.problem = QString("Pada printer %1 dpi ini, barcode %2 baris tidak muat di "
                                     "kotaknya, jadi tidak ada yang dicetak.\nBaris %3 "
                                     "(\"%4\"): %5")
                                 .arg(dpi)
                                 .arg(countText(refused.size()))
                                 .arg(first + 1)
                                 .arg(m_rows.rows.at(first).code, refused.value(first));
        } else {
            remade.problem = job.problem();
        }
        return remade;
    };
    if (!job.start(codes))
        return whyNot();
    while (!job.atEnd()) {
        const QList<ReportPage> pages = job.next(1, codes);
        if (pages.isEmpty())
            return whyNot();
        remade.pages.append(pages);
        if (progress && !progress(job.pagesGiven(), job.pageCount())) {
            remade.cancelled = true;
            remade.pages.clear();
            return remade;
        }
    }
    // A code that fits its box at the label's units may fit at no module of the printer's dots.
    if (!job.refusedRows().isEmpty() || !job.stopped().isEmpty())
        return whyNot();
    remade.whyNot = [made] { return made->whyNotPrintable(); };
    return remade;
}

LabelCopies labelCopies(const ProgramFolder &folder, const BarcodeOptions &options,
                        const ReportPage &page, const BatchCode &code, int copies) {
    BatchRows rows{{CodeRow{code.code, copies, {}}},
                   {code.symbology},
                   [code](int, const QString &name) -> std::optional<QString> {
                       return codelist::columnRole(name) == codelist::ColumnRole::Code ? code.code
                                                                                      : QString();
                   }};
    LabelCopies made;
    made.job =
        std::make_shared<BatchJob>(BatchJobSetup{folder, options, page, PrintFields{}, {}, 0},
                                   std::move(rows));
    BatchJob &job = *made.job;
    if (job.rowsRefused())
        made.problem = job.rowReasons().value(0);
    else if (!job.start())
        made.problem = !job.stopped().isEmpty() ? job.stopped() : job.problem();
    else if (const QHash<int, QString> refused = job.refusedRows(); !refused.isEmpty())
        made.problem = refused.value(0);
    else
        made.pages = job.next(job.pageCount());
    if (!made.problem.isEmpty())
        made.job.reset();
    return made;
}
