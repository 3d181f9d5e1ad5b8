/*
 * Builds the main window on the fixture's link, clock and prompts, then sends port choices to the
 * scripted prompts.
 */
#include "support/WindowFixture.h"

#include "link/PortMap.h"

#include <QTimer>

WindowFixture::WindowFixture()
{
    window = std::make_unique<MainWindow>(link, clock, prompts);
    routePortDialogToPrompts();
}

WindowFixture::~WindowFixture() = default;

void WindowFixture::routePortDialogToPrompts()
{
    link.chooser = [this] { return prompts.choosePort(PortMap()); };
}
