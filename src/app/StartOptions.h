#pragma once

#include "app/CodePage.h"

#include <QString>

// The options of the settings file's section "Form", read once at start.
struct StartOptions
{
    int top = 200;
    int left = 200;
    int maxLengthNumber = 13;
    bool testerMode = false;
    int port = 0;
    QString pset = QStringLiteral("0,0,-1,2,50,-20,12,6,6,18,0,32");
    bool loaderMode = false;
    // Offers the SMS page, which the window otherwise keeps hidden.
    bool smsPage = false;
    // Lines the `Monitor` and `GSMmonitor` memos keep; the oldest go first.
    int monitorLines = 10000;
    // Of the files and of the text exchanged with the module.
    CodePage codePage;
};
