// A write that stops short (a full disk, a file grown past what the system allows) is a failure
// everywhere a file is saved, and the file that was there stays whole.
#include "testsupport.h"

#include "imageexport.h"
#include "labellist.h"
#include "listautosave.h"
#include "pagepainter.h"
#include "savefile.h"
#include "settingsfile.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

namespace {

enum class Writer { Whole, Settings, Picture, Pdf, KeptList };

#ifdef Q_OS_UNIX
// While it lives, no file of this process grows past `bytes`: writes past it stop short, as on
// a disk that is full.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        std::signal(SIGXFSZ, SIG_IGN); // the write fails instead of the process
        getrlimit(RLIMIT_FSIZE, &m_before);
        const rlimit limit{bytes, m_before.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &m_before); }

  private:
    rlimit m_before{};
};

QByteArray contents(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}
#endif

} // namespace

Q_DECLARE_METATYPE(Writer)

class TestFullDisk : public QObject {
    Q_OBJECT

  private slots:
    void aWriteThatStopsShortKeepsTheFileThere_data() {
        QTest::addColumn<Writer>("writer");
        QTest::newRow("a file written whole") << Writer::Whole;
        QTest::newRow("the settings file") << Writer::Settings;
        QTest::newRow("an exported picture") << Writer::Picture;
        QTest::newRow("a PDF of the pages") << Writer::Pdf;
        QTest::newRow("the kept list of Cetak Banyak") << Writer::KeptList;
    }
    void aWriteThatStopsShortKeepsTheFileThere() {
#ifndef Q_OS_UNIX
        QSKIP("The file size limit that stands in for a full disk is the system's on Unix.");
#else
        QFETCH(Writer, writer);
        QTemporaryDir folder;
        const QString path =
            folder.filePath(writer == Writer::KeptList ? "daftar-terakhir.json" : "berkas");
        const QByteArray before = "yang lama";
        {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly) && old.write(before) == before.size());
        }
        LabelList list;
        std::unique_ptr<ListAutosave> kept;
        if (writer == Writer::KeptList) {
            kept = std::make_unique<ListAutosave>(list, folder.path());
            QCOMPARE(kept->path(), path);
            QCOMPARE(list.add(codelist::parseList("8991234501017;2\n8991234501024;1\n")),
                     QString());
        }
        ReportPage page;
        page.width = 800;
        page.height = 600;
        ReportView text;
        text.kind = ReportView::Text;
        text.width = 400;
        text.height = 30;
        text.text = "Gudang A";
        page.views << text;

        bool ok = true;
        QString why;
        {
            const FileSizeLimit full(16); // room for what was there, not for more
            switch (writer) {
            case Writer::Whole:
                ok = platform::saveWhole(path, QByteArray(5000, 'x'), &why);
                break;
            case Writer::Settings:
                ok = settingsfile::write(path, settingsfile::defaultLines(), &why);
                break;
            case Writer::Picture:
                ok = exportPicture(pngBytes({300, 200}), path, &why);
                break;
            case Writer::Pdf:
                ok = writePdf(path, {page}, 600, &why, {}, nullptr);
                break;
            case Writer::KeptList:
                ok = kept->save(&why);
                break;
            }
        }
        QVERIFY(!ok);
        QVERIFY2(!why.isEmpty(), "no reason given");
        QCOMPARE(contents(path), before);
        // Nothing else is left in the folder: the temporary file went.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(),
                 writer == Writer::KeptList ? 2 : 1); // the kept list's lock beside it
        if (kept) {
            QCOMPARE(kept->error(), why);
            // With room again, the next change is kept.
            QSignalSpy failed(kept.get(), &ListAutosave::saveFailed);
            QVERIFY(kept->save());
            QVERIFY(contents(path).contains("8991234501024"));
            QCOMPARE(failed.count(), 0);
        }
#endif
    }

    // A change of the list written off the window's thread onto a full disk is told as a write
    // on it is: the copy stays whole, the reason is kept, and the status line hears it once.
    void aKeptListWrittenAsideOntoAFullDiskIsTold() {
#ifndef Q_OS_UNIX
        QSKIP("The file size limit that stands in for a full disk is the system's on Unix.");
#else
        QTemporaryDir folder;
        LabelList list;
        ListAutosave kept(list, folder.path());
        QCOMPARE(kept.restore(), QString()); // from here on every change is kept
        QCOMPARE(list.add(codelist::parseList("8991234501017;2\n")), QString());
        QVERIFY(kept.save());
        const QByteArray before = contents(kept.path());
        QVERIFY(before.contains("8991234501017"));
        QSignalSpy failed(&kept, &ListAutosave::saveFailed);
        {
            const FileSizeLimit full(16);
            QCOMPARE(list.add(codelist::parseList("8991234501024;1\n")), QString());
            QTRY_COMPARE(failed.count(), 1); // written off the window's thread, when it next waits
            QTRY_VERIFY(!kept.writing());
        }
        QCOMPARE(failed.count(), 1);
        QVERIFY(!kept.error().isEmpty());
        QCOMPARE(contents(kept.path()), before);
#endif
    }
};

QTEST_MAIN(TestFullDisk)
#include "tst_fulldisk.moc"
