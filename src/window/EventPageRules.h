#pragma once

#include "window/ParameterFieldRules.h"

class MainWindow;

// The Events page: the rules of the monitor fields (two digits, at most 50
// rings, phone numbers), each leaving the caret at the end, and the
// activate/deactivate pairs, of which a click shows the other one.
namespace EventPageRules {

void install(MainWindow &window, const ParameterFieldRules::NumberRule &numbers);

} // namespace EventPageRules
