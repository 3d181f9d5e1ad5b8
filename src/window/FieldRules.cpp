#include "window/FieldRules.h"

#include <QLineEdit>

namespace FieldRules {

void cleanToEnd(QLineEdit *box, Rule rule)
{
    QObject::connect(box, &QLineEdit::textChanged, box, [box, rule = std::move(rule)](const QString &text) {
        const QString cleaned = rule(text);
        // The corrected text changes nothing further, which ends the exchange.
        if (cleaned != text)
            box->setText(cleaned);
        box->setCursorPosition(int(box->text().size()));
    });
}

} // namespace FieldRules
