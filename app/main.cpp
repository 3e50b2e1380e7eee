#include <exception>
#include <iostream>
#include <new>

#include "app/App.h"
#include "app/Text.h"

// Whatever escapes the program becomes one line and status 1, never an abort.
int main(int argc, char** argv) {
    try {
        return trimensa::RunApp(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "trimensa: out of memory\n";
    } catch (const std::exception& error) {
        std::cerr << "trimensa: " << trimensa::Printable(error.what()) << "\n";
    } catch (...) {
        std::cerr << "trimensa: an unexpected failure ended the program\n";
    }
    return 1;
}
