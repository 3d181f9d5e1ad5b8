#include "support/WindowFixture.h"

#include "link/PortMap.h"

#include <QTimer>

WindowFixture::WindowFixture()
{
    window = std::make_unique<MainWindow>(link, clock, prompts);
    window->timer1()->stop();
    window->timer2()->stop();
    routePortDialogToPrompts();
}

WindowFixture::~WindowFixture() = default;

void WindowFixture::routePortDialogToPrompts()
{
    link.chooser = [this] { return prompts.choosePort(PortMap()); };
}
