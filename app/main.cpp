#include <exception>
#include <new>

#include "app/App.h"

// Whatever escapes the program becomes one line and status 1, never an abort.
int main(int argc, char** argv) {
    using trimensa::ExitError;
    try {
        return trimensa::RunApp(argc, argv);
    } catch (const std::bad_alloc&) {
        return trimensa::ExitWith(ExitError{"out of memory"});  // short enough to need no memory
    } catch (const std::exception& error) {
        return trimensa::ExitWith(ExitError{error.what()});
    } catch (...) {
        return trimensa::ExitWith(ExitError{"an unexpected failure ended the program"});
    }
}
