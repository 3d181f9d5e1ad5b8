#pragma once

#include "link/PortMap.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;

// "Select Port": lists COM1..COM50 that exist on this machine, the first one
// preselected. Beside the list it shows the device behind the selected entry
// and the adapter's description, so two USB adapters can be told apart.
class PortSelectDialog : public QDialog
{
    Q_OBJECT
public:
    using ExistenceTest = std::function<bool(const QString &devicePath)>;

    explicit PortSelectDialog(const PortMap &map, QWidget *parent = nullptr,
                              ExistenceTest exists = ExistenceTest());

    // The number of the selected entry; 0 when the list is empty, so "OK" on
    // an empty list acts as "Cancel".
    int selectedNumber() const;
    QComboBox *portsComboBox() const { return m_ports; }

    // The port numbers the dialog would list.
    static QList<int> existingPorts(const PortMap &map, const ExistenceTest &exists);

private:
    void showDetails();

    PortMap m_map;
    QComboBox *m_ports;
    QLabel *m_device;
    QLabel *m_description;
    QPushButton *m_ok;
};
