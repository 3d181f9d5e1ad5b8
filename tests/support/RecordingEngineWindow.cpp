/*
 * Logs each question as "title|text", runs the hook, then answers as preset.
 */
#include "support/RecordingEngineWindow.h"

bool RecordingEngineWindow::askYesNo(const QString &title, const QString &text)
{
    questions << title + QLatin1Char('|') + text;
    if (whileAsking)
        whileAsking();
    return answerYes;
}
