/*
 * Ties a QLineEdit's textChanged signal to a cleaning rule. The rule's result is written back only
 * when it differs from the text, and the caret is then placed at the end or where the caller's
 * function says.
 */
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

void clean(QLineEdit *box, Rule rule, Caret caret)
{
    QObject::connect(box, &QLineEdit::textChanged, box,
                     [box, rule = std::move(rule), caret = std::move(caret)](const QString &text) {
                         const QString cleaned = rule(text);
                         if (cleaned == text)
                             return;
                         // The caret is computed from the typed text before setText moves it, then
                         // clamped to the cleaned length: 7 in a text cut to 5 characters becomes
                         // 5, and -1 becomes 0.
                         const int position = caret(text, box->cursorPosition());
                         box->setText(cleaned);
                         box->setCursorPosition(qBound(0, position, int(cleaned.size())));
                     });
}

} // namespace FieldRules
