#pragma once

#include <QString>
#include <functional>

class QLineEdit;

// An edit box that cleans its own text: on every change, typed or set by
// the program, the rule's result replaces the text when it differs, and
// the caret goes to the end.
namespace FieldRules {

using Rule = std::function<QString(const QString &)>;

void cleanToEnd(QLineEdit *box, Rule rule);

} // namespace FieldRules
