#include "benchsupport.h"

#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

extern char **environ;

BenchFolder::BenchFolder() {
    QFile::link(QCoreApplication::applicationDirPath() + "/obkzint", folder().encoder());
    QFile::copy(QCoreApplication::applicationDirPath() + "/preprnbcd.lrf",
                folder().reportTemplate());
}

// Starts a program the lightest way there is (posix_spawn) in `cwd`, its output discarded; the
// process id, or 0 when it could not be started.
pid_t spawn(const std::string &program, std::vector<std::string> args, const std::string &cwd) {
    std::vector<char *> argv{const_cast<char *>(program.c_str())};
    for (std::string &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0)
        pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Starts a program as `spawn` does and waits for it.
void spawnAndWait(const std::string &program, std::vector<std::string> args,
                  const std::string &cwd) {
    if (const pid_t pid = spawn(program, std::move(args), cwd))
        waitpid(pid, nullptr, 0);
}

double residentMiB() {
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakResidentMiB() {
    long kib = 0;
    if (FILE *f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld kB", &kib) == 1)
                break;
        std::fclose(f);
    }
    return double(kib) / 1024.0;
}
