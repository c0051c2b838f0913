// Qt's messages while its platform starts, kept back: a start that fails
// ends with one line of ours instead of Qt's several and an abort; a start
// that works passes them on as they came.
#pragma once

#include <memory>
#include <string>

#include <QApplication>

namespace Ui {

// Prints the line for a start that cannot go on, and ends the program with
// status 1. Nothing has been shown or drawn yet, so nothing is lost.
[[noreturn]] void FailToStart(const std::string& Why);

// Constructs the application with Qt's messages held until it stands. A
// fatal one, Qt's word that no platform could start, fails the start with
// the line for it.
std::unique_ptr<QApplication> StartQt(int& Argc, char** Argv);

} // namespace Ui
