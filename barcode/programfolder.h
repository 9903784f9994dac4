#pragma once

#include <QDir>
#include <QString>

// Where the program's own files live: the folder of the running executable. It is handed to
// the window and the operations as a value so tests can use a temporary folder instead.
class ProgramFolder {
  public:
    explicit ProgramFolder(QString path) : m_dir(std::move(path)) {}

    QString path() const { return m_dir.absolutePath(); }
    QString file(const QString &name) const { return m_dir.absoluteFilePath(name); }

    QString encoder() const;
    QString workingImage() const { return file(QStringLiteral("out.png")); }
    // Held by the instance whose render cycle is using the working image.
    QString workingImageLock() const { return file(QStringLiteral("out.png.lock")); }
    QString settingsFile() const { return file(QStringLiteral("obkset.cfg")); }
    QString handoffFile() const { return file(QStringLiteral("debaca.txt")); }
    // A list of codes from another program, for "Cetak Banyak".
    QString batchHandoffFile() const { return file(QStringLiteral("debaca.csv")); }
    // Where a refused debaca.csv is kept.
    QString batchRefusedFile() const { return file(QStringLiteral("debaca-ditolak.csv")); }
    QString reportTemplate() const { return file(QStringLiteral("preprnbcd.lrf")); }

  private:
    QDir m_dir;
};
