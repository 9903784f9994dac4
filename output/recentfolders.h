#pragma once

#include <QHash>
#include <QString>

// The folder each kind of file was last chosen in ("daftar", "ekspor", "laporan", "seting"), so
// that a file dialog opens there again, after a restart too when the memory has a file; the
// documents folder until a kind has one, or when its folder is gone.
class RecentFolders {
  public:
    // `file`: where the folders are kept between runs (an INI file); empty: for this run only.
    explicit RecentFolders(QString file = {}) : m_file(std::move(file)) {}

    QString folderFor(const QString &kind) const;
    // The folder of `chosenFile` becomes the kind's.
    void remember(const QString &kind, const QString &chosenFile);

  private:
    QString m_file;
    QHash<QString, QString> m_folders; // this run's, before the file's
};
