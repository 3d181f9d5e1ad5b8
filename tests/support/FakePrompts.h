#pragma once

#include "app/UserPrompts.h"

#include <QStringList>
#include <functional>

// Answers the program's questions in place of a person and keeps what it
// was shown.
class FakePrompts : public UserPrompts
{
public:
    void showError(const QString &text) override
    {
        errors << text;
        if (whileShowing)
            whileShowing();
    }
    void showMessage(const QString &text) override
    {
        messages << text;
        if (whileShowing)
            whileShowing();
    }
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
    QString chooseOpenFile(const QString &filter) override
    {
        fileFilters << filter;
        return fileToChoose;
    }
    QString chooseSaveFile(const QString &filter) override
    {
        fileFilters << filter;
        return fileToChoose;
    }

    QStringList errors;
    QStringList messages;
    QStringList questions;
    bool answerYes = false;
    int portToChoose = 0;
    int portDialogs = 0;
    // The file the open and save dialogs choose ("" cancels), and their filters.
    QString fileToChoose;
    QStringList fileFilters;
    // Runs while a message box is open, as the event loop would.
    std::function<void()> whileShowing;
};
