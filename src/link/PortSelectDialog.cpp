/*
 * Builds the port-choice dialog. existingPorts walks numbers 1..50 through the map and keeps those
 * whose path passes the existence test. The combo box lists them as "COMn", and showDetails shows
 * the selected entry's device path and an adapter description taken from Qt's port list. OK
 * accepts only when an entry is selected. The dialog holds its own copy of the map, so later
 * changes to the caller's map do not reach it.
 */
#include "link/PortSelectDialog.h"

#include "link/PortOpening.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSerialPortInfo>
#include <QVBoxLayout>

namespace {

// The path is matched both as given and with symlinks resolved, since a mapped path may differ
// from the location Qt reports. The text joins manufacturer, description and serial number,
// skipping empty ones. A path Qt does not list gives "Pseudo-terminal" under /dev/pts/, otherwise
// empty text.
QString adapterDescription(const QString &devicePath)
{
    const QString resolved = QFileInfo(devicePath).canonicalFilePath();
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        if (info.systemLocation() != devicePath && info.systemLocation() != resolved)
            continue;
        QStringList parts;
        if (!info.manufacturer().isEmpty())
            parts << info.manufacturer();
        if (!info.description().isEmpty())
            parts << info.description();
        if (!info.serialNumber().isEmpty())
            parts << QStringLiteral("S/N ") + info.serialNumber();
        // The first matching port ends the search, even when all three fields are empty and the
        // result is "".
        return parts.join(QStringLiteral(", "));
    }
    if (resolved.startsWith(QLatin1String("/dev/pts/")))
        return QStringLiteral("Pseudo-terminal");
    return {};
}

} // namespace

QList<int> PortSelectDialog::existingPorts(const PortMap &map, const ExistenceTest &exists)
{
    QList<int> numbers;
    for (int n = PortMap::FirstNumber; n <= PortMap::LastNumber; ++n) {
        const QString path = map.devicePath(n);
        // Without a test, portExists probes each device by opening and closing it. Paths the map
        // leaves empty, such as COM41..COM50 without an override, are skipped untested.
        if (!path.isEmpty() && (exists ? exists(path) : portExists(path)))
            numbers << n;
    }
    return numbers;
}

PortSelectDialog::PortSelectDialog(const PortMap &map, QWidget *parent, ExistenceTest exists)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint),
      m_map(map)
{
    setWindowTitle(QStringLiteral("Select Port"));
    setObjectName(QStringLiteral("PortSelectDialog"));

    auto *frame = new QFrame(this);
    frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto *frameLayout = new QVBoxLayout(frame);
    frameLayout->addWidget(new QLabel(QStringLiteral("The configured serial port is not valid."), frame));
    frameLayout->addWidget(new QLabel(QStringLiteral("Please choose another port."), frame));

    m_ports = new QComboBox(this);
    m_ports->setObjectName(QStringLiteral("PortsComboBox"));
    m_ports->setEditable(false);
    // Each item carries its number as data, but selectedNumber parses the shown text instead.
    for (int n : existingPorts(map, exists))
        m_ports->addItem(QStringLiteral("COM%1").arg(n), n);
    if (m_ports->count() > 0)
        m_ports->setCurrentIndex(0);

    m_device = new QLabel(this);
    m_device->setObjectName(QStringLiteral("PortDevice"));
    m_device->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_description = new QLabel(this);
    m_description->setObjectName(QStringLiteral("PortDescription"));
    m_description->setWordWrap(true);
    auto *details = new QVBoxLayout;
    details->addWidget(m_device);
    details->addWidget(m_description);
    auto *listRow = new QHBoxLayout;
    listRow->addWidget(m_ports);
    listRow->addLayout(details, 1);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("OkBtn"));
    m_ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("AbortBtn"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(listRow);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (selectedNumber() > 0)
            accept();
        else
            reject();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ports, &QComboBox::currentIndexChanged, this, &PortSelectDialog::showDetails);
    // Called once directly because the index was set before the signal was connected, so no
    // currentIndexChanged reaches showDetails for it.
    showDetails();

    adjustSize();
    // Centres on the parent's screen, or on the primary screen without a parent. adjustSize runs
    // first so that rect() has its final size.
    if (QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

int PortSelectDialog::selectedNumber() const
{
    // The index is -1 when the list is empty.
    if (m_ports->currentIndex() < 0)
        return 0;
    return PortMap::numberFromName(m_ports->currentText());
}

void PortSelectDialog::showDetails()
{
    const int number = selectedNumber();
    if (number == 0) {
        m_device->setText(QStringLiteral("No serial port found."));
        m_description->clear();
        return;
    }
    const QString path = m_map.devicePath(number);
    m_device->setText(path);
    m_description->setText(adapterDescription(path));
}
