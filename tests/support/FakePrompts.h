#pragma once

#include "app/UserPrompts.h"

#include <QStringList>

// Answers the program's questions in place of a person and keeps what it
// was shown.
class FakePrompts : public UserPrompts
{
public:
    void showError(const QString &text) override { errors << text; }
    void showMessage(const QString &text) override { messages << text; }
    bool askYesNo(const QString &title, const QString &text) override
    {
        questions << title + QLatin1Char('|') + text;
        return answerYes;
    }
    int choosePort(const PortMap &) override
    {
        ++portDialogs;
        return portToChoose;
    }

    QStringList errors;
    QStringList messages;
    QStringList questions;
    bool answerYes = false;
    int portToChoose = 0;
    int portDialogs = 0;
};
