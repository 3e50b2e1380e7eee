#pragma once
// The steps of the program that a failure report names. The number is the position shown in the
// report; the name follows "STOP in".

#include <string_view>

namespace trimensa {

enum class Step : int {
    startUp = 100,
    titleScreen = 110,
    mainMenu = 200,
    clearMemory = 300,
    endProgram = 310,
    createPoints = 1000,
    createLines = 1100,
    editMenu = 1200,
    pointListing = 1300,
    lineListing = 1400,
    changePoint = 1500,
    changeLine = 1600,
    resetBounds = 2000,
    measureBounds = 2010,
    centreFigure = 2020,
    transformPass = 2030,
    screenSetup = 2040,
    drawLines = 2050,
    rerunCheck = 2060,
    viewWait = 2070,
    moveCommand = 2100,
    scaleCommand = 2200,
    rotateCommand = 2300,
    colourCommand = 2400,
    angleUnitToggle = 2500,
    helpMenu = 2600,
    helpOpen = 2610,  // guarded
    helpPager = 2620,
    saveAsk = 3000,
    saveOpen = 3010,  // guarded
    saveWrite = 3020,
    loadAsk = 3100,
    loadOpen = 3110,  // guarded
    loadRead = 3120,
    directoryAsk = 3200,
    directoryList = 3210,  // guarded
    errorRecovery = 9000,
};

inline int StepPosition(Step step) {
    return static_cast<int>(step);
}
std::string_view StepName(Step step);

}  // namespace trimensa
