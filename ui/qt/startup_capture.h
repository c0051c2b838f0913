// What is said while Qt's platform starts, kept back: a start that fails
// ends with one line of ours instead of Qt's several and an abort; a start
// that works passes it all on as it came.
#pragma once

#include <string>

#include "ui/qt/startup_failure.h"

namespace Ui {

// Prints the line for a start that cannot go on, and ends the program with
// status 1. Nothing has been shown or drawn yet, so nothing is lost.
[[noreturn]] void FailToStart(const std::string& Why);

// From construction on, Qt's messages are held, and what the libraries
// below Qt write to standard error waits in a file. PassOn hands both on.
// A fatal message from Qt fails the start with the line for it. A signal
// that ends the program meanwhile (Ctrl-C, or a hang cut off) first writes
// out everything held.
class TStartUpCapture {
  public:
    TStartUpCapture();
    ~TStartUpCapture();
    TStartUpCapture(const TStartUpCapture&) = delete;
    TStartUpCapture& operator=(const TStartUpCapture&) = delete;

    void PassOn();
};

} // namespace Ui
