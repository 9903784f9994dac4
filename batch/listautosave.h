#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <future>
#include <memory>

class LabelList;
namespace platform {
class FileLock;
}

// Keeps the "Cetak Banyak" list (rows, columns, reasons) in the user's data folder, so that
// neither quitting nor a crash loses it: written whole through a temporary file after every
// change (changes made together are written once, when the program next waits), off the
// window's thread, so that typing in a list of 200,000 rows goes on while it is written; one
// write at a time, the last change written after the one under way. Read back at the next
// start. Each running instance keeps its own copy: the first "daftar-terakhir.json",
// a second one started meanwhile "daftar-terakhir-2.json", and so on, each held by a lock that
// ends with its holder; so two instances never write over each other's list, and a start after
// they have all ended takes the first copy again.
class ListAutosave : public QObject {
    Q_OBJECT
  public:
    static constexpr int kMaxCopies = 9;

    // Takes the first copy no running instance holds, in `folder` (made when missing). With no
    // copy to take, nothing is kept and `path()` is empty.
    ListAutosave(LabelList &list, const QString &folder);
    // Waits for the write under way and writes what changed after it.
    ~ListAutosave() override;

    // Fills the empty list with the copy's rows, the symbology and label it was printed with, and
    // its GS1 data; returns "Daftar terakhir dipulihkan: 40 baris, 86 label, 13 EAN (...), label
    // Rak A4 3 x 7, 63,5 x 38,1 mm." when there were any rows, otherwise an empty text. A copy
    // that cannot be what this program wrote (cut short, no JSON, of another shape, a value out of
    // its range, past the list's limits) is set aside as daftar-terakhir-rusak-<date>.json and
    // named instead; a data folder that cannot be written is named too. From then on every
    // change is kept.
    QString restore();
    // What restore() makes of a copy's bytes in the empty `list`: its summary (empty for a copy
    // without rows), or, the list left empty, why the copy cannot be what this program wrote
    // (`problem`).
    static QString restoreFrom(LabelList &list, const QByteArray &bytes, QString *problem);
    // Writes the list now, once the write under way is done; false with the reason when the
    // copy cannot be written.
    bool save(QString *why = nullptr);
    // True while a write runs off the window's thread.
    bool writing() const { return m_writing.valid(); }

    QString path() const { return m_path; }
    // Why the last write failed; empty after a write that succeeded.
    QString error() const { return m_error; }

  signals:
    // A write failed where the one before did not (or was the first), and why.
    void saveFailed(const QString &why);

  private:
    void changed();
    // Starts writing the list as it is now off the window's thread.
    void startWrite();
    // The write `number` off the thread is done: `why` it failed, empty when it did not.
    void written(int number, const QString &why);
    // Takes what a write tells: false with the reason where it failed.
    bool took(const QString &reason, QString *why);
    // Renames the unreadable copy at `path` to daftar-terakhir-rusak-<date>.json and says so; where
    // it cannot, keeps nothing, so that nothing writes over it.
    QString setAside(const QString &path, const QString &why);

    LabelList &m_list;
    QString m_path;
    QString m_readOnlyPath; // the copy read where the data folder cannot be written
    QString m_unkept;       // why no change is kept, for the user
    QString m_error;
    std::unique_ptr<platform::FileLock> m_lock;
    bool m_pending = false;    // a change waits to be written
    std::future<void> m_writing; // the write under way
    int m_writes = 0;            // writes started off the thread
    bool m_restored = false;
};
