#pragma once

#include <QChar>
#include <functional>

class CodePage;
class MainWindow;

// The rules the gate parameter controls clean and keep each other
// consistent with, on every change: the direction codes, the password, the
// number boxes, the two-digit lists, and the status SMS, pulse and
// rejection-SMS options. Edit boxes run theirs on every text change (the
// program's too), check boxes and radio groups on every change of state,
// drop-down lists only on the user's own choices.
namespace ParameterFieldRules {

struct NumberRule
{
    std::function<int()> maxLength;
    std::function<QChar()> simWildcard;
    // Of the files and the module, for the boxes of free text.
    std::function<const CodePage &()> codePage;
};

void install(MainWindow &window, const NumberRule &numbers);

} // namespace ParameterFieldRules
