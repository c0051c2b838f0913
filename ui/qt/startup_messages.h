// Qt's messages while its platform starts, kept back: a start that fails
// ends with the one failure report instead of Qt's several lines and an
// abort; a start that works passes them on as they came.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include <QApplication>

namespace Ui {

// The failure of a start that cannot go on, for Why: thrown to the main
// block, whose report says it. Nothing has been shown or drawn yet.
std::runtime_error CannotStart(const std::string& Why);

// Constructs the application with Qt's messages held until it stands. A
// fatal one, Qt's word that no platform could start, ends the program at
// once with the report of CannotStart.
std::unique_ptr<QApplication> StartQt(int& Argc, char** Argv);

} // namespace Ui
