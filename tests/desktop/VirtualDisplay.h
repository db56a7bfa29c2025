// An X server of the test's own (Xvfb) for the tests that open a real window: it picks a free display
// number itself, so tests running side by side never share one, and it is stopped with the object.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class VirtualDisplay {
public:
    // Whether Xvfb is installed; without it the windowed tests are skipped.
    static bool available() { return std::system("command -v Xvfb >/dev/null 2>&1") == 0; }

    // Starts Xvfb with a 1280 x 800 screen; `name()` is empty when it did not come up.
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        _server = fork();
        if (_server == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            // The server writes the display number it took to the pipe once it takes connections.
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten",
                   "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (_server < 0) {
            close(fds[0]);
            return;
        }
        std::string number;
        char c = 0;
        while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) _name = ":" + number;
    }
    ~VirtualDisplay() {
        if (_server <= 0) return;
        kill(_server, SIGTERM);
        waitpid(_server, nullptr, 0);
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":<number>", for DISPLAY.
    const std::string& name() const { return _name; }

private:
    pid_t _server = -1;
    std::string _name;
};
