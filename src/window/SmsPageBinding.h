#pragma once

#include <QObject>

class MainWindow;
class SmsPageView;

// The SMS page's behaviour: the slot boxes' filters, the SIM buttons and
// the SMS files.
class SmsPageBinding : public QObject
{
    Q_OBJECT
public:
    SmsPageBinding(MainWindow &window, SmsPageView &view);

    void saveToFile();   // `SaveSMSPC`
    void loadFromFile(); // `LoadSMSPC`

private:
    MainWindow &m_window;
    SmsPageView &m_view;
};
