#pragma once

#include <QString>
#include <functional>

class QLineEdit;

// An edit box that cleans its own text: on every change, typed or set by
// the program, the rule's result replaces the text when it differs.
namespace FieldRules {

using Rule = std::function<QString(const QString &)>;
// Where the caret goes after a correction, from the text as it was typed
// and the caret in it.
using Caret = std::function<int(const QString &typed, int caret)>;

// The caret goes to the end after every change.
void cleanToEnd(QLineEdit *box, Rule rule);
// The caret goes where `caret` says after a correction, and stays put otherwise.
void clean(QLineEdit *box, Rule rule, Caret caret);

} // namespace FieldRules
