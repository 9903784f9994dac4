// An encoder stand-in for the tests of instances that share a program folder: notes each start
// in "started-DATA" (DATA its last argument) and runs the real encoder, except for the data
// "HOLD", whose instance it holds inside its locked section until the test gives the picture:
// it leaves a named pipe as "out.png" for the test to write into, or on Windows (which has no
// pipe in a folder) waits until the test leaves "release.png" and makes that "out.png".
// In batch mode ("--batch", the file last) a file whose first line is "HOLD" holds it for a minute,
// as a long batch would run, and if it was not ended by then it leaves "batch-ran-out" beside
// itself; one whose first line is "JUNK" gets a first picture, beside the file, that is no
// picture; one whose first line is "SLOW" is encoded by the real encoder under other names, then
// each picture is written under its own name in two halves a third of a second apart, as a slow
// machine writes them (not on Windows).
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <process.h>
#include <windows.h>

#define WIDE_(text) L##text
#define WIDE(text) WIDE_(text)

std::string batchFirstLine(int argc, wchar_t **argv) {
    bool batch = false;
    for (int i = 1; i < argc; ++i)
        batch = batch || std::wcscmp(argv[i], L"--batch") == 0;
    char first[5] = {};
    if (FILE *list = batch ? _wfopen(argv[argc - 1], L"rb") : nullptr) {
        std::fread(first, 1, 4, list);
        std::fclose(list);
    }
    return first;
}

int wmain(int argc, wchar_t **argv) {
    const std::wstring data = argc > 1 ? argv[argc - 1] : L"";
    if (batchFirstLine(argc, argv) == "JUNK") {
        std::wstring picture = argv[argc - 1];
        picture = picture.substr(0, picture.find_last_of(L"\\/") + 1) + L"000001.bmp";
        if (FILE *junk = _wfopen(picture.c_str(), L"wb")) {
            std::fputs("no picture", junk);
            std::fclose(junk);
        }
        return 0;
    }
    if (batchFirstLine(argc, argv) == "HOLD") {
        Sleep(60000);
        std::wstring marker = argv[0];
        marker = marker.substr(0, marker.find_last_of(L"\\/") + 1) + L"batch-ran-out";
        if (FILE *ran = _wfopen(marker.c_str(), L"wb"))
            std::fclose(ran);
        return 1;
    }
    if (FILE *started = _wfopen((L"started-" + data).c_str(), L"wb"))
        std::fclose(started);
    if (data == L"HOLD") {
        for (int waited = 0; waited < 120000; waited += 10) {
            if (MoveFileExW(L"release.png", L"out.png", MOVEFILE_REPLACE_EXISTING))
                return 0;
            Sleep(10);
        }
        return 1;
    }
    // _wspawnv joins the arguments with spaces: each is quoted the way Windows splits them.
    std::vector<std::wstring> quoted;
    for (int i = 0; i < argc; ++i) {
        std::wstring q = L"\"";
        size_t slashes = 0;
        for (const wchar_t c : std::wstring(i == 0 ? WIDE(ZINT_EXECUTABLE) : argv[i])) {
            if (c == L'\\') {
                ++slashes;
            } else {
                q.append(c == L'"' ? slashes * 2 + 1 : slashes, L'\\');
                slashes = 0;
            }
            q += c;
        }
        q.append(slashes * 2, L'\\');
        quoted.push_back(q + L"\"");
    }
    std::vector<const wchar_t *> args;
    for (const std::wstring &q : quoted)
        args.push_back(q.c_str());
    args.push_back(nullptr);
    return int(_wspawnv(_P_WAIT, WIDE(ZINT_EXECUTABLE), args.data()));
}
#else
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

std::string batchFirstLine(int argc, char **argv) {
    bool batch = false;
    for (int i = 1; i < argc; ++i)
        batch = batch || std::strcmp(argv[i], "--batch") == 0;
    char first[5] = {};
    if (FILE *list = batch ? std::fopen(argv[argc - 1], "rb") : nullptr) {
        std::fread(first, 1, 4, list);
        std::fclose(list);
    }
    return first;
}

int main(int argc, char **argv) {
    const std::string data = argc > 1 ? argv[argc - 1] : "";
    if (batchFirstLine(argc, argv) == "JUNK") {
        std::string picture = argv[argc - 1];
        picture = picture.substr(0, picture.find_last_of('/') + 1) + "000001.bmp";
        if (FILE *junk = std::fopen(picture.c_str(), "wb")) {
            std::fputs("no picture", junk);
            std::fclose(junk);
        }
        return 0;
    }
    if (batchFirstLine(argc, argv) == "SLOW") {
        std::vector<std::string> args(argv, argv + argc);
        args[0] = ZINT_EXECUTABLE;
        std::string folder;
        for (size_t i = 1; i + 1 < args.size(); ++i) {
            if (args[i] == "-o") {
                folder = args[i + 1].substr(0, args[i + 1].find_last_of('/') + 1);
                args[i + 1] = folder + "slow~~~~~~.bmp";
            }
        }
        std::vector<char *> real;
        for (std::string &arg : args)
            real.push_back(arg.data());
        real.push_back(nullptr);
        const pid_t pid = fork();
        if (pid == 0) {
            execv(ZINT_EXECUTABLE, real.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        for (int line = 1; line < 100000; ++line) {
            char name[16];
            std::snprintf(name, sizeof name, "%06d.bmp", line);
            FILE *from = std::fopen((folder + "slow" + name).c_str(), "rb");
            if (!from)
                break; // the last line, or a refused one: enough for the test
            std::vector<char> bytes(1 << 20);
            bytes.resize(std::fread(bytes.data(), 1, bytes.size(), from));
            std::fclose(from);
            FILE *to = std::fopen((folder + name).c_str(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size() / 2, to);
            std::fflush(to);
            usleep(333000);
            std::fwrite(bytes.data() + bytes.size() / 2, 1, bytes.size() - bytes.size() / 2, to);
            std::fclose(to);
        }
        return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
    }
    if (batchFirstLine(argc, argv) == "HOLD") {
        sleep(60);
        std::string marker = argv[0];
        marker = marker.substr(0, marker.find_last_of('/') + 1) + "batch-ran-out";
        if (FILE *ran = std::fopen(marker.c_str(), "wb"))
            std::fclose(ran);
        return 1;
    }
    if (FILE *started = std::fopen(("started-" + data).c_str(), "wb"))
        std::fclose(started);
    if (data == "HOLD")
        return mkfifo("out.png", 0600) == 0 ? 0 : 1;
    argv[0] = const_cast<char *>(ZINT_EXECUTABLE);
    execv(ZINT_EXECUTABLE, argv);
    return 127;
}
#endif
