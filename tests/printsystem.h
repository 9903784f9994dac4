#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A CUPS scheduler of the test's own: its configuration, socket, spool and logs in a temporary
// folder, queues with file: devices, and this process's print clients pointed at its socket.
// The scheduler stops when the object goes, and with this process if it dies first.
class PrintSystem {
  public:
    PrintSystem();
    ~PrintSystem();
    PrintSystem(const PrintSystem &) = delete;
    PrintSystem &operator=(const PrintSystem &) = delete;

    // Empty when the scheduler runs; otherwise why it does not.
    QString error() const { return m_error; }

    // Adds an enabled queue printing to a file, with a driver ("drv:///sample.drv/zebra.ppd")
    // and default options ("Resolution=300dpi").
    bool addQueue(const QString &name, const QString &driver, const QStringList &options,
                  QString *why);

    // What the queue's device received once every job is done; empty after `timeoutMs`.
    QByteArray waitForOutput(const QString &queue, int timeoutMs = 120000);

    // The newest job as the program submitted it: the document (Qt's PDF) and the paper it
    // asked for (the job's "media"). The scheduler keeps every job's files.
    struct SubmittedJob {
        QByteArray document;
        QString media;
    };
    SubmittedJob lastJob() const;
    // How many jobs have been submitted so far.
    int jobCount() const;

    QString log() const;

  private:
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString run(const QString &program, QStringList args, int *exitCode) const;

    QTemporaryDir m_dir;
    QProcess m_cupsd;
    QByteArray m_oldServer;
    bool m_hadServer = false;
    QString m_error;
};

// A printed page turned back into a picture: black where the printer puts a dot.
struct PrintedPage {
    QImage image; // Format_Grayscale8, 0 for a dot, 255 for none
    int dpi = 0;  // horizontal resolution, where the output says it (raster)
    QString error;
};

// A ZPL job as the CUPS label driver writes it: the first ~DG graphic, hex with ZPL's run-length
// letters, ',' and '!' for the rest of a row and ':' for a repeated row. `printWidth` is the
// job's ^PW (label width in dots) when it has one.
PrintedPage readZpl(const QByteArray &job, int *printWidth = nullptr);
// Every page of a ZPL job, one ~DG graphic each.
QList<PrintedPage> readZplPages(const QByteArray &job);

// The first page of a PCL job as CUPS's PCL driver writes it, on the paper its page size names
// (A4 or Letter): raster rows (ESC*b#W, uncompressed or TIFF-packed) and skipped rows (ESC*b#Y),
// from where the driver puts the raster (ESC&a#H and #V, in decipoints, from the driver's
// margins).
PrintedPage readPcl(const QByteArray &job);

// Where in a printed page a picture row's runs stand, each scaled by k: the left end of every
// match, with the rows it was found on. Reversed runs count too (a printer may turn the page).
QMap<int, QList<int>> findCopies(const QImage &page, const QList<int> &runs, int k);
// The copies findCopies found, one each for an unbroken stretch of rows at one left end, as
// rectangles one dot wide from their first row to their last, in reading order: by top, then
// from the left.
QList<QRect> copiesInReadingOrder(const QMap<int, QList<int>> &found);

// The first page of a CUPS or PWG raster stream (RaS2/RaS3/RaSt in either byte order;
// PWG's and CUPS's run-length compression).
PrintedPage readRaster(const QByteArray &stream);
