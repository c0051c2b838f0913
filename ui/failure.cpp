#include "ui/failure.h"

#include <algorithm>

namespace Ui {

std::string FailureText(const std::exception_ptr& Failure)
{
    std::string What = "an unknown failure";
    try {
        if (Failure) std::rethrow_exception(Failure);
    } catch (const std::exception& Thrown) {
        What = Thrown.what();
    } catch (...) {
    }
    // One line, whatever the failure's own text holds.
    std::replace_if(
        What.begin(), What.end(), [](char C) { return C == '\n' || C == '\r'; }, ' ');
    return "frustum: " + What;
}

int ReportFatal(const std::exception_ptr& Failure) noexcept
{
    try {
        ShowFatal(FailureText(Failure));
    } catch (...) {
        // Nothing is left to tell it with; the status still says it.
    }
    return 1;
}

} // namespace Ui
