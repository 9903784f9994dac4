#pragma once

// What the benchmarks share: a program folder, answers to every dialog, the lightest process
// start there is, and the memory a process holds.
#include "dialogseam.h"
#include "programfolder.h"

#include <QTemporaryDir>

#include <string>
#include <sys/types.h>
#include <vector>

class SilentDialogs : public DialogSeam {
  public:
    std::optional<QString> askFile(QWidget *, const FileDialogSetup &) override { return {}; }
    void message(QWidget *, MessageIcon, const QString &, const QString &) override {}
    std::optional<QString> askText(QWidget *, const QString &, const QString &) override {
        return {};
    }
    bool askPrinter(QWidget *, QPrinter &) override { return false; }
    bool confirm(QWidget *, const QString &, const QString &, const QString &,
                 const QString &) override {
        return false;
    }
};

// A program folder with the real encoder and the report template, as the build lays it out.
struct BenchFolder {
    BenchFolder();
    ProgramFolder folder() const { return ProgramFolder(dir.path()); }
    QTemporaryDir dir;
};

// Starts a program the lightest way there is (posix_spawn) in `cwd`, its output discarded; the
// process id, or 0 when it could not be started.
pid_t spawn(const std::string &program, std::vector<std::string> args, const std::string &cwd);

// Starts a program as `spawn` does and waits for it.
void spawnAndWait(const std::string &program, std::vector<std::string> args,
                  const std::string &cwd);

// This process's resident memory now, and the most it has held, in MiB.
double residentMiB();
double peakResidentMiB();
