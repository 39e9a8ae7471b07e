// A stand-in for ffmpeg whose behaviour each test chooses, so the worker and the window can
// be tested for exact arguments, exit codes, timing and faults without real media.
//
// Behaviour comes from a script: the input file (the argument after "-i") when its first line
// is "#fake-ffmpeg", otherwise the FAKE_FFMPEG_SCRIPT environment variable (directives split
// by ';' or new lines). Directives run in order; the program exits 0 after the last one.
//
//   sleep MS            stderr TEXT         stdout TEXT        (TEXT takes \n \r \t \\ \xHH)
//   stderr-fill BYTES   stdout-fill BYTES   output             (writes the output file)
//   ignore-term         close-pipes         hang               (sleeps until killed)
//   signal N            exit N              stdin-report PATH  (what standard input is)
//   wait-for PATH       (sleeps until the file exists)
//   note PATH TEXT      (appends TEXT and a new line to the file, in one write)
//   ignore-tstp         (ignores SIGTSTP, the stop that a terminal's Ctrl-Z sends)
//   clear-death-signal  (no longer dies with its parent, as after a set-user-ID exec; Linux)
//   death-signal-report PATH  (appends the signal it gets when its parent dies, 0 for none;
//                       Linux)
//   stderr-file PATH    (copies the bytes of a file to stderr, for text no script can hold)
//   stats COUNT PAUSE_MS STEP_MS   COUNT stats lines as FFmpeg writes them, PAUSE_MS apart,
//                       each STEP_MS of media time (and a frame per 40 ms) past the last
//   stats-fill BYTES STEP_MS       stats lines moving on by STEP_MS each, as fast as it can
//
// Called as "ffprobe" (a link of that name), it runs only the script's lines that start with
// "probe", with that word taken off: "probe duration 30.5" prints the length as ffprobe does,
// and without one it prints "N/A", as ffprobe does for a stream; other directives work as
// above ("probe hang", "probe exit 1"). Called as ffmpeg, it skips those lines.
//
// Whatever the script, FAKE_FFMPEG_RECORD names a file that gets one line per run: every
// argument (program included) percent-encoded, separated by blanks; FAKE_FFMPEG_PIDS names a
// file that gets the process id, one per line.

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace {

void write_all(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return; // a closed pipe is part of some tests
        }
        data += written;
        size -= static_cast<size_t>(written);
    }
}

void append_line(const char* path, const std::string& line)
{
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (fd < 0)
        return;
    write_all(fd, line.data(), line.size()); // one write keeps lines whole under O_APPEND
    ::close(fd);
}

std::string percent_encode(const std::string& text)
{
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || std::strchr("._/:-", c) != nullptr) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::string unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        switch (next) {
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case 't':
            out += '\t';
            break;
        case 'x':
            if (i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            }
            break;
        default:
            out += next;
            break;
        }
    }
    return out;
}

void fill(int fd, long long bytes)
{
    static const std::string LINE =
        "frame=  120 fps= 60 q=28.0 size=     256kB time=00:00:04.00 bitrate= 524.3kbits/s "
        "speed=2.0x    \r";
    std::string block;
    while (block.size() < 64 * 1024)
        block += LINE;
    while (bytes > 0) {
        const size_t chunk = static_cast<size_t>(std::min<long long>(bytes, block.size()));
        write_all(fd, block.data(), chunk);
        bytes -= static_cast<long long>(chunk);
    }
}

// The k-th stats line of a run whose media time moves STEP_MS a line.
std::string stats_line(long long k, long long step_ms)
{
    const long long ms = k * step_ms;
    char line[160];
    std::snprintf(line, sizeof line,
                  "frame=%5lld fps= 25 q=28.0 size=%8lldkB time=%02lld:%02lld:%02lld.%02lld "
                  "bitrate= 400.0kbits/s speed=1.00x    \r",
                  ms / 40, ms / 20, ms / 3600000, ms / 60000 % 60, ms / 1000 % 60, ms / 10 % 100);
    return line;
}

void sleep_ms(long long ms)
{
    timespec left{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000L};
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

std::vector<std::string> read_script(int argc, char** argv)
{
    std::string text;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-i") != 0)
            continue;
        std::ifstream input(argv[i + 1], std::ios::binary);
        std::string first;
        if (input && std::getline(input, first) && first == "#fake-ffmpeg") {
            std::stringstream rest;
            rest << input.rdbuf();
            text = rest.str();
        }
        break;
    }
    if (text.empty()) {
        if (const char* env = std::getenv("FAKE_FFMPEG_SCRIPT"))
            text = env;
    }
    std::vector<std::string> lines;
    std::string line;
    for (const char c : text) {
        if (c == ';' || c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    lines.push_back(line);
    return lines;
}

} // namespace

int main(int argc, char** argv)
{
    if (const char* record = std::getenv("FAKE_FFMPEG_RECORD")) {
        std::string line;
        for (int i = 0; i < argc; ++i) {
            if (i > 0)
                line += ' ';
            line += percent_encode(argv[i]);
        }
        append_line(record, line + '\n');
    }
    if (const char* pids = std::getenv("FAKE_FFMPEG_PIDS"))
        append_line(pids, std::to_string(::getpid()) + '\n');

    const std::string self = argv[0];
    const bool probing = self.substr(self.find_last_of('/') + 1) == "ffprobe";
    bool length_told = false;
    for (const std::string& raw : read_script(argc, argv)) {
        const size_t start = raw.find_first_not_of(" \t");
        if (start == std::string::npos)
            continue;
        std::string line = raw.substr(start);
        const bool probe_line = line.rfind("probe ", 0) == 0;
        if (probe_line != probing)
            continue;
        if (probe_line)
            line = line.substr(6);
        const size_t blank = line.find(' ');
        const std::string verb = line.substr(0, blank);
        const std::string arg = blank == std::string::npos ? std::string() : line.substr(blank + 1);

        if (verb == "duration") {
            const std::string text = arg + '\n';
            write_all(1, text.data(), text.size());
            length_told = true;
        } else if (verb == "sleep") {
            sleep_ms(std::atoll(arg.c_str()));
        } else if (verb == "stderr" || verb == "stdout") {
            const std::string bytes = unescape(arg);
            write_all(verb == "stderr" ? 2 : 1, bytes.data(), bytes.size());
        } else if (verb == "stderr-fill" || verb == "stdout-fill") {
            fill(verb == "stderr-fill" ? 2 : 1, std::atoll(arg.c_str()));
        } else if (verb == "stderr-file") {
            std::ifstream source(arg, std::ios::binary);
            std::stringstream bytes;
            bytes << source.rdbuf();
            const std::string data = bytes.str();
            write_all(2, data.data(), data.size());
        } else if (verb == "stats") {
            long long count = 0, pause = 0, step = 0;
            std::istringstream(arg) >> count >> pause >> step;
            for (long long k = 1; k <= count; ++k) {
                const std::string stats = stats_line(k, step);
                write_all(2, stats.data(), stats.size());
                sleep_ms(pause);
            }
        } else if (verb == "stats-fill") {
            long long bytes = 0, step = 0;
            std::istringstream(arg) >> bytes >> step;
            std::string block;
            for (long long k = 1; bytes > 0; ++k) {
                block += stats_line(k, step);
                if (block.size() >= 64 * 1024 || static_cast<long long>(block.size()) >= bytes) {
                    const size_t size = std::min<size_t>(block.size(), size_t(bytes));
                    write_all(2, block.data(), size);
                    bytes -= static_cast<long long>(size);
                    block.clear();
                }
            }
        } else if (verb == "output") {
            if (argc > 1)
                append_line(argv[argc - 1], "fake ffmpeg output\n");
        } else if (verb == "ignore-term") {
            std::signal(SIGTERM, SIG_IGN);
        } else if (verb == "ignore-tstp") {
            std::signal(SIGTSTP, SIG_IGN);
        } else if (verb == "close-pipes") {
            ::close(1);
            ::close(2);
        } else if (verb == "wait-for") {
            // Lets a test hold the child until it has done its part, instead of guessing a sleep.
            while (::access(arg.c_str(), F_OK) != 0)
                sleep_ms(5);
        } else if (verb == "note") {
            const size_t gap = arg.find(' ');
            const std::string path = arg.substr(0, gap);
            append_line(path.c_str(),
                        (gap == std::string::npos ? std::string() : arg.substr(gap + 1)) + '\n');
        } else if (verb == "clear-death-signal") {
#ifdef __linux__
            ::prctl(PR_SET_PDEATHSIG, 0);
#endif
        } else if (verb == "death-signal-report") {
            int death_signal = 0;
#ifdef __linux__
            ::prctl(PR_GET_PDEATHSIG, &death_signal);
#endif
            append_line(arg.c_str(), std::to_string(death_signal) + '\n');
        } else if (verb == "hang") {
            for (;;)
                ::pause();
        } else if (verb == "signal") {
            std::raise(std::atoi(arg.c_str()));
        } else if (verb == "exit") {
            return std::atoi(arg.c_str());
        } else if (verb == "stdin-report") {
            char target[4096] = {};
            const ssize_t size = ::readlink("/proc/self/fd/0", target, sizeof target - 1);
            append_line(arg.c_str(),
                        (size < 0 ? std::string("closed") : std::string(target)) + '\n');
        } else if (verb[0] != '#') {
            const std::string message = "fake ffmpeg: unknown directive " + verb + '\n';
            write_all(2, message.data(), message.size());
            return 99;
        }
    }
    if (probing && !length_told)
        write_all(1, "N/A\n", 4);
    return 0;
}
