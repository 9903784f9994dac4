// An encoder stand-in for tests: records its working directory and arguments in "args.bin"
// (UTF-8, NUL-separated) in its working directory, adds a line to "runs.txt" for every run, then
// acts on files the test left there: "reply.png" is copied to "out.png", "reply.err" goes to
// standard error, "reply.crash" aborts.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#ifdef _WIN32
#include <direct.h>
#include <windows.h>

// Windows hands a program its arguments as UTF-16; the narrow ones lose what the code page lacks.
static std::string utf8(const wchar_t *text) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size_t(n > 0 ? n - 1 : 0), '\0');
    if (n > 1)
        WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    return out;
}

static std::string workingDirectory() {
    wchar_t cwd[4096] = {};
    return _wgetcwd(cwd, 4096) ? utf8(cwd) : std::string();
}
#else
#include <unistd.h>

static std::string workingDirectory() {
    char cwd[4096] = {};
    return getcwd(cwd, sizeof cwd) ? std::string(cwd) : std::string();
}
#endif

static int record(const std::vector<std::string> &args) {
    const std::string cwd = workingDirectory();
    if (cwd.empty())
        return 2;
    std::ofstream record("args.bin", std::ios::binary);
    record << cwd << '\0';
    for (const std::string &arg : args)
        record << arg << '\0';
    record.close();
    std::ofstream("runs.txt", std::ios::app) << "run\n";

    std::ifstream err("reply.err", std::ios::binary);
    if (err) {
        std::string text((std::istreambuf_iterator<char>(err)), {});
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
    if (std::ifstream("reply.crash"))
        std::abort();
    std::ifstream png("reply.png", std::ios::binary);
    if (png) {
        std::ofstream out("out.png", std::ios::binary);
        out << png.rdbuf();
    }
    return 0;
}

#ifdef _WIN32
int wmain(int argc, wchar_t **argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(utf8(argv[i]));
    return record(args);
}
#else
int main(int argc, char **argv) {
    return record(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
