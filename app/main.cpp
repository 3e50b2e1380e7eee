#include "app/App.h"

int main(int argc, char** argv) {
    return trimensa::RunApp(argc, argv);
}
