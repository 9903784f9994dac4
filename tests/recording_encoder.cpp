// An encoder stand-in for tests: records its working directory and arguments in "args.bin"
// (NUL-separated) in its working directory, adds a line to "runs.txt" for every run, then acts on
// files the test left there: "reply.png" is copied to "out.png", "reply.err" goes to standard
// error, "reply.crash" aborts.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

int main(int argc, char **argv) {
    char cwd[4096] = {};
    if (!getcwd(cwd, sizeof cwd))
        return 2;
    std::ofstream record("args.bin", std::ios::binary);
    record << cwd << '\0';
    for (int i = 1; i < argc; ++i)
        record << argv[i] << '\0';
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
