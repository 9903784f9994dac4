#include "printsystem.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cups/cups.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>

namespace {

void writeFile(const QString &path, const QByteArray &text) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(text);
}

} // namespace

PrintSystem::PrintSystem() {
    if (!m_dir.isValid()) {
        m_error = "no temporary folder";
        return;
    }
    // The scheduler's filters run as an ordinary user and need their way to the spool.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                            QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                            QFile::ExeOther);
    for (const char *sub : {"root", "spool", "tmp", "cache", "state", "log", "out"})
        QDir(m_dir.path()).mkpath(sub);
    // The filters (an ordinary user) write their temporary files and the devices' output here.
    for (const char *shared : {"tmp", "out"})
        chmod(QFile::encodeName(path(shared)).constData(), 01777);
    const QString socket = path("cups.sock");
    writeFile(path("root/cupsd.conf"), "Listen " + socket.toUtf8() + R"(
LogLevel warn
PreserveJobFiles Yes
Browsing No
DefaultAuthType None
WebInterface No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
)");
    writeFile(path("root/cups-files.conf"),
              "FileDevice Yes\nServerRoot " + path("root").toUtf8() + "\nRequestRoot " +
                  path("spool").toUtf8() + "\nTempDir " + path("tmp").toUtf8() + "\nCacheDir " +
                  path("cache").toUtf8() + "\nStateDir " + path("state").toUtf8() + "\nErrorLog " +
                  path("log/error_log").toUtf8() + "\nAccessLog " +
                  path("log/access_log").toUtf8() + "\nPageLog " + path("log/page_log").toUtf8() +
                  "\n");

    m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // Goes with this process, however it ends.
    m_cupsd.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_cupsd.start("/usr/sbin/cupsd",
                  {"-f", "-c", path("root/cupsd.conf"), "-s", path("root/cups-files.conf")});
    if (!m_cupsd.waitForStarted(10000)) {
        m_error = "cupsd did not start: " + m_cupsd.errorString();
        return;
    }
    m_hadServer = qEnvironmentVariableIsSet("CUPS_SERVER");
    m_oldServer = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", socket.toUtf8());
    cupsSetServer(socket.toUtf8().constData());
    const QDeadlineTimer deadline(20000);
    int rc = -1;
    while (!deadline.hasExpired()) {
        if (QFileInfo::exists(socket) && run("lpstat", {"-r"}, &rc).contains("is running"))
            return;
        if (m_cupsd.state() != QProcess::Running)
            break;
        QThread::msleep(50);
    }
    m_error = "cupsd is not answering on its socket:\n" +
              QString::fromLocal8Bit(m_cupsd.readAll()) + log();
}

PrintSystem::~PrintSystem() {
    if (m_cupsd.state() != QProcess::NotRunning) {
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished();
        }
    }
    if (m_hadServer)
        qputenv("CUPS_SERVER", m_oldServer);
    else
        qunsetenv("CUPS_SERVER");
    cupsSetServer(nullptr);
}

QString PrintSystem::run(const QString &program, QStringList args, int *exitCode) const {
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    args.prepend(path("cups.sock"));
    args.prepend("-h");
    p.start(program, args);
    p.waitForFinished(60000);
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromLocal8Bit(p.readAll());
}

bool PrintSystem::addQueue(const QString &name, const QString &driver, const QStringList &options,
                           QString *why) {
    QStringList args{"-p", name,  "-E", "-v", "file://" + path("out/" + name + ".out"),
                     "-m", driver};
    for (const QString &option : options)
        args << "-o" << option;
    int rc = 0;
    const QString out = run("lpadmin", args, &rc);
    if (rc != 0 && why)
        *why = out + log();
    return rc == 0;
}

QByteArray PrintSystem::waitForOutput(const QString &queue, int timeoutMs) {
    const QDeadlineTimer deadline(timeoutMs);
    const QString file = path("out/" + queue + ".out");
    int rc = 0;
    // A job is listed from the moment it is submitted until it is done or has failed.
    while (!deadline.hasExpired()) {
        if (run("lpstat", {"-o", queue}, &rc).trimmed().isEmpty()) {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }
        QThread::msleep(100);
    }
    return {};
}

PrintSystem::SubmittedJob PrintSystem::lastJob() const {
    SubmittedJob job;
    QDir spool(path("spool"));
    const QStringList documents =
        spool.entryList({"d*-001"}, QDir::Files, QDir::Name); // d00001-001, d00002-001 ...
    if (documents.isEmpty())
        return job;
    QFile document(spool.filePath(documents.constLast()));
    if (document.open(QIODevice::ReadOnly))
        job.document = document.readAll();
    // The paper the job asked for, as the scheduler recorded it.
    const int id = documents.constLast().mid(1, 5).toInt();
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(id);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
    if (ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/")) {
        if (ipp_attribute_t *media = ippFindAttribute(response, "media", IPP_TAG_ZERO))
            job.media = QString::fromUtf8(ippGetString(media, 0, nullptr));
        ippDelete(response);
    }
    return job;
}

int PrintSystem::jobCount() const {
    return QDir(path("spool")).entryList({"d*"}, QDir::Files).size();
}

QString PrintSystem::log() const {
    QFile f(path("log/error_log"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}

// Where in a printed page a picture row's runs stand, each scaled by k: the left end of every
// match, with the rows it was found on. Reversed runs count too (a printer may turn the page).
QMap<int, QList<int>> findCopies(const QImage &page, const QList<int> &runs, int k) {
    QList<int> want;
    for (const int r : runs)
        want << r * k;
    QList<int> reversed(want.rbegin(), want.rend());
    QMap<int, QList<int>> found;
    for (int y = 0; y < page.height(); ++y) {
        const uchar *line = page.constScanLine(y);
        QList<int> starts;
        QList<int> lengths;
        for (int x = 0; x < page.width();) {
            int end = x;
            while (end < page.width() && (line[end] < 128) == (line[x] < 128))
                ++end;
            starts << x;
            lengths << end - x;
            x = end;
        }
        for (int i = 0; i + want.size() <= lengths.size(); ++i) {
            if (page.constScanLine(y)[starts[i]] >= 128) // a match starts on a dark run
                continue;
            for (const QList<int> *sequence : {&want, &reversed}) {
                if (std::equal(sequence->begin(), sequence->end(), lengths.begin() + i))
                    found[starts[i]] << y;
            }
        }
    }
    return found;
}

QList<QRect> copiesInReadingOrder(const QMap<int, QList<int>> &found) {
    QList<QRect> copies;
    for (auto it = found.begin(); it != found.end(); ++it) {
        const QList<int> &rows = it.value();
        for (qsizetype first = 0; first < rows.size();) {
            qsizetype last = first;
            while (last + 1 < rows.size() && rows[last + 1] == rows[last] + 1)
                ++last;
            copies << QRect(QPoint(it.key(), rows[first]), QPoint(it.key(), rows[last]));
            first = last + 1;
        }
    }
    std::sort(copies.begin(), copies.end(), [](const QRect &a, const QRect &b) {
        return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
    });
    return copies;
}

QList<PrintedPage> readZplPages(const QByteArray &job) {
    QList<PrintedPage> pages;
    for (qsizetype at = job.indexOf("~DG"); at >= 0; at = job.indexOf("~DG", at + 3))
        pages << readZpl(job.mid(at));
    return pages;
}

PrintedPage readZpl(const QByteArray &job, int *printWidth) {
    PrintedPage page;
    if (printWidth) {
        *printWidth = 0;
        const qsizetype pw = job.indexOf("^PW");
        if (pw >= 0)
            *printWidth = job.mid(pw + 3, 6).split('^').first().trimmed().toInt();
    }
    const qsizetype dg = job.indexOf("~DG");
    if (dg < 0) {
        page.error = "no ~DG graphic";
        return page;
    }
    // ~DGname,total,bytesPerRow,data
    const qsizetype c1 = job.indexOf(',', dg);
    const qsizetype c2 = job.indexOf(',', c1 + 1);
    const qsizetype c3 = job.indexOf(',', c2 + 1);
    if (c1 < 0 || c2 < 0 || c3 < 0) {
        page.error = "malformed ~DG";
        return page;
    }
    const int total = job.mid(c1 + 1, c2 - c1 - 1).trimmed().toInt();
    const int perRow = job.mid(c2 + 1, c3 - c2 - 1).trimmed().toInt();
    if (total <= 0 || perRow <= 0 || total % perRow) {
        page.error = "bad ~DG sizes";
        return page;
    }
    const int rows = total / perRow;
    const int nibbles = perRow * 2;
    QByteArray data; // one hex digit value per nibble
    data.reserve(total * 2);
    QByteArray row;
    QByteArray previous(nibbles, 0);
    int repeat = 0;
    const auto endRow = [&](char fill) {
        row.append(QByteArray(std::max<qsizetype>(0, nibbles - row.size()), fill));
        row.truncate(nibbles);
        data += row;
        previous = row;
        row.clear();
    };
    for (qsizetype i = c3 + 1; i < job.size() && data.size() < total * 2; ++i) {
        const char ch = job.at(i);
        if (ch == '^' || ch == '~')
            break;
        if (ch >= 'G' && ch <= 'Y') {
            repeat += ch - 'G' + 1;
        } else if (ch >= 'g' && ch <= 'z') {
            repeat += (ch - 'g' + 1) * 20;
        } else if (ch == ',') {
            endRow(0);
        } else if (ch == '!') {
            endRow(15);
        } else if (ch == ':') {
            if (!row.isEmpty())
                endRow(0);
            data += previous;
        } else if (std::isxdigit(static_cast<unsigned char>(ch))) {
            const char value = char(QByteArray(1, ch).toInt(nullptr, 16));
            row.append(QByteArray(std::max(1, repeat), value));
            repeat = 0;
            if (row.size() >= nibbles)
                endRow(0);
        }
    }
    if (!row.isEmpty())
        endRow(0);
    if (data.size() < qsizetype(total) * 2) {
        page.error =
            QString("graphic ends after %1 of %2 rows").arg(data.size() / nibbles).arg(rows);
        return page;
    }
    page.image = QImage(perRow * 8, rows, QImage::Format_Grayscale8);
    for (int y = 0; y < rows; ++y) {
        uchar *line = page.image.scanLine(y);
        for (int n = 0; n < nibbles; ++n) {
            const int v = data.at(qsizetype(y) * nibbles + n);
            for (int b = 0; b < 4; ++b)
                line[n * 4 + b] = (v >> (3 - b)) & 1 ? 0 : 255;
        }
    }
    return page;
}

PrintedPage readRaster(const QByteArray &stream) {
    PrintedPage page;
    if (stream.size() < 4 + 1796) {
        page.error = "too short for a raster header";
        return page;
    }
    const QByteArray sync = stream.left(4);
    bool bigEndian = true;
    bool compressed = true;
    if (sync == "RaS2" || sync == "RaSt")
        bigEndian = true;
    else if (sync == "2SaR" || sync == "tSaR")
        bigEndian = false;
    else if (sync == "RaS3")
        compressed = false;
    else if (sync == "3SaR")
        bigEndian = false, compressed = false;
    else {
        page.error = "unknown raster sync word " + QString::fromLatin1(sync.toHex());
        return page;
    }
    const char *header = stream.constData() + 4;
    const auto field = [&](int offset) {
        return bigEndian ? qFromBigEndian<quint32>(header + offset)
                         : qFromLittleEndian<quint32>(header + offset);
    };
    page.dpi = int(field(276));
    const int width = int(field(372));
    const int height = int(field(376));
    const int bitsPerPixel = int(field(388));
    const int bytesPerLine = int(field(392));
    const int colorSpace = int(field(400));
    if (width <= 0 || height <= 0 || bytesPerLine <= 0 || bitsPerPixel <= 0 ||
        qint64(width) * height > 400'000'000) {
        page.error = "implausible raster size";
        return page;
    }
    const int bytesPerPixel = std::max(1, bitsPerPixel / 8);
    QByteArray pixels;
    pixels.reserve(qsizetype(bytesPerLine) * height);
    qsizetype at = 4 + 1796;
    if (!compressed) {
        pixels = stream.mid(at, qsizetype(bytesPerLine) * height);
    } else {
        // Each line group: a repeat count, then runs: 0-127 repeats the next pixel n+1 times,
        // 129-255 takes 257-n literal pixels, 128 clears the rest of the line.
        const char blank = colorSpace == 3 ? char(0) : char(0xff); // white
        while (pixels.size() < qsizetype(bytesPerLine) * height && at < stream.size()) {
            const int lines = uchar(stream.at(at++)) + 1;
            QByteArray line;
            while (line.size() < bytesPerLine && at < stream.size()) {
                const int n = uchar(stream.at(at++));
                if (n == 128) {
                    line.append(QByteArray(bytesPerLine - line.size(), blank));
                } else if (n < 128) {
                    const QByteArray pixel = stream.mid(at, bytesPerPixel);
                    at += bytesPerPixel;
                    for (int r = 0; r <= n; ++r)
                        line += pixel;
                } else {
                    const int count = (257 - n) * bytesPerPixel;
                    line += stream.mid(at, count);
                    at += count;
                }
            }
            line.truncate(bytesPerLine);
            for (int r = 0; r < lines; ++r)
                pixels += line;
        }
    }
    if (pixels.size() < qsizetype(bytesPerLine) * height) {
        page.error = "raster data ends early";
        return page;
    }
    // 3 is K (1 or 255 = ink), everything else here counts light values up (0 = black).
    const bool ink = colorSpace == 3;
    page.image = QImage(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        const uchar *src =
            reinterpret_cast<const uchar *>(pixels.constData()) + qsizetype(y) * bytesPerLine;
        uchar *dst = page.image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            int value = 0;
            if (bitsPerPixel == 1)
                value = (src[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
            else // the first colour of the pixel
                value = src[x * bytesPerPixel];
            const bool dark = ink ? value > 127 : value < 128;
            dst[x] = dark ? 0 : 255;
        }
    }
    return page;
}

PrintedPage readPcl(const QByteArray &job) {
    PrintedPage page;
    int width = 0;     // raster width in dots
    int mode = 0;      // compression
    QPoint origin;     // where the raster starts, in dots
    int row = 0;       // next raster row
    int paperCode = 0; // ESC&l#A
    for (qsizetype at = 0; at < job.size();) {
        if (job[at] != '\x1b' || at + 2 >= job.size()) {
            ++at;
            continue;
        }
        const char group = job[at + 1];
        const char kind = job[at + 2];
        qsizetype end = at + 3;
        while (end < job.size() && (std::isdigit(uchar(job[end])) || job[end] == '-'))
            ++end;
        if (end >= job.size())
            break;
        const int value = job.mid(at + 3, end - at - 3).toInt();
        const char command = job[end];
        at = end + 1;
        if (group == '&' && kind == 'l' && command == 'A') {
            paperCode = value;
            const QSizeF inches = value == 26 ? QSizeF(8.2677, 11.6929) : QSizeF(8.5, 11);
            page.image = QImage(); // made once the resolution is known
            page.image.setText("paper", QString("%1x%2").arg(inches.width()).arg(inches.height()));
        } else if (group == '*' && kind == 't' && command == 'R') {
            page.dpi = value;
        } else if (group == '*' && kind == 'r' && command == 'S') {
            width = value;
        } else if (group == '&' && kind == 'a' && command == 'H') {
            origin.setX(int(std::lround(value / 720.0 * page.dpi)));
        } else if (group == '&' && kind == 'a' && command == 'V') {
            origin.setY(int(std::lround(value / 720.0 * page.dpi)));
        } else if (group == '*' && kind == 'b' && command == 'M') {
            mode = value;
        } else if (group == '*' && kind == 'b' && command == 'Y') {
            row += value;
        } else if (group == '*' && kind == 'b' && command == 'W') {
            const QByteArray data = job.mid(at, value);
            at += value;
            if (page.image.isNull()) {
                if (!page.dpi || !paperCode) {
                    page.error = "PCL raster before its resolution and page size";
                    return page;
                }
                const QSizeF inches = paperCode == 26 ? QSizeF(8.2677, 11.6929) : QSizeF(8.5, 11);
                page.image =
                    QImage(int(std::lround(inches.width() * page.dpi)),
                           int(std::lround(inches.height() * page.dpi)), QImage::Format_Grayscale8);
                page.image.fill(255);
            }
            QByteArray bits;
            if (mode == 2) { // TIFF: a count n, then n+1 bytes, or -n and one byte n+1 times
                for (qsizetype i = 0; i < data.size();) {
                    const int n = qint8(data[i++]);
                    if (n >= 0) {
                        bits += data.mid(i, n + 1);
                        i += n + 1;
                    } else if (n != -128 && i < data.size()) {
                        bits += QByteArray(1 - n, data[i++]);
                    }
                }
            } else if (mode == 0) {
                bits = data;
            } else {
                page.error = QString("PCL compression %1 is not read").arg(mode);
                return page;
            }
            const int y = origin.y() + row++;
            if (y < 0 || y >= page.image.height())
                continue;
            uchar *line = page.image.scanLine(y);
            for (int x = 0; x < width && x / 8 < bits.size(); ++x) {
                const int px = origin.x() + x;
                if (px >= 0 && px < page.image.width() && (uchar(bits[x / 8]) & (0x80 >> (x % 8))))
                    line[px] = 0;
            }
        }
    }
    if (page.image.isNull() && page.error.isEmpty())
        page.error = "no PCL raster";
    return page;
}
