// What the program says of itself when asked on the command line.
#pragma once

#include <optional>

// Answers --help and --version, and gives the exit status then; for any
// other command line, nothing: the program starts.
std::optional<int> AnswerInformationRequest(int Argc, char** Argv);
