// The one report of a failure the program cannot go on after: worded here,
// shown by the backend the platform's way.
#pragma once

#include <exception>
#include <string>

namespace Ui {

// The report of Failure, one line, the same on every platform.
std::string FailureText(const std::exception_ptr& Failure);

// Words the report of Failure, has the platform show it and gives the exit
// status for it. The main block calls it once the application object and
// its windows are gone; a page, whose loop never returns, when the loop ends.
int ReportFatal(const std::exception_ptr& Failure) noexcept;

// Defined by the backend: shows the finished Text to the user and returns
// once it has been seen: a line on standard error, a message box that stays
// until it is answered, a line in place of the page's form.
void ShowFatal(const std::string& Text);

} // namespace Ui
