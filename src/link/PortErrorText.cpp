/*
 * Builds the user-facing text for a PortError; only an access-denied error gets the language text
 * for a refused port appended after a blank line.
 */
#include "link/PortErrorText.h"

#include "app/LanguageTexts.h"

QString withFullStop(const QString &text)
{
    return text.endsWith(QLatin1Char('.')) ? text : text + QLatin1Char('.');
}

QString portErrorMessage(const PortError &error, const LanguageTexts &texts)
{
    QString message = withFullStop(error.text());
    if (error.kind() == PortError::Kind::AccessDenied)
        message += QStringLiteral("\n\n") + texts.message(LanguageTexts::PortRefused);
    return message;
}
