#pragma once

#include <QIcon>

// Pictures of the activate/deactivate buttons of the event monitor pages.
// Each monitor shows one button of its pair at a time, so the two pictures
// must tell the states apart at a glance: a lit green power disc on the
// activate button, a dark grey disc with a red power sign on the deactivate
// button. Both are 28 x 40 (with a double-size variant for high-DPI screens).
// Needs a QGuiApplication.
QIcon activateIcon();
QIcon deactivateIcon();
