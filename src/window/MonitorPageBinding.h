#pragma once

#include <QObject>

class MainWindow;
class QPlainTextEdit;

// The MONITOR tab's service buttons, echo profile, baud buttons and scans,
// and the saving of either memo as a monitor file.
class MonitorPageBinding : public QObject
{
    Q_OBJECT
public:
    explicit MonitorPageBinding(MainWindow &window);

    // Writes a memo's lines to a file the user chooses.
    void saveMemo(const QPlainTextEdit *memo);

private:
    MainWindow &m_window;
};
