/*
 * Resolves port numbers to device paths: overrides, limited to 1..50, win over the fixed ranges,
 * and names like " com7 " are parsed back to numbers.
 */
#include "link/PortMap.h"

#include <QRegularExpression>

namespace {

struct DeviceRange
{
    int firstNumber;
    int count;
    const char *prefix;
};

// A range covers firstNumber to firstNumber+count-1 and maps each number to prefix plus offset;
// e.g. 12 lies in 9..24 and gives "/dev/ttyUSB3". A number in no range gives an empty path.
constexpr DeviceRange kRanges[] = {
    {1, 8, "/dev/ttyS"},
    {9, 16, "/dev/ttyUSB"},
    {25, 16, "/dev/ttyACM"},
};

} // namespace

QString PortMap::ruleDevicePath(int number)
{
    for (const DeviceRange &range : kRanges) {
        if (number >= range.firstNumber && number < range.firstNumber + range.count)
            return QString::fromLatin1(range.prefix) + QString::number(number - range.firstNumber);
    }
    return {};
}

QString PortMap::devicePath(int number) const
{
    if (number < FirstNumber || number > LastNumber)
        return {};
    const auto it = m_overrides.constFind(number);
    if (it != m_overrides.constEnd())
        return it.value();
    return ruleDevicePath(number);
}

void PortMap::setOverride(int number, const QString &devicePath)
{
    if (number < FirstNumber || number > LastNumber)
        return;
    // The path is stored trimmed; a blank path removes the override, so the number falls back to
    // the rule.
    if (devicePath.trimmed().isEmpty())
        m_overrides.remove(number);
    else
        m_overrides.insert(number, devicePath.trimmed());
}

int PortMap::numberFromName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*COM(\\d{1,2})\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return 0;
    // At most two digits match, so "COM123" gives 0; "COM0" and "COM51" match but fall outside
    // 1..50 and also give 0.
    const int number = match.captured(1).toInt();
    return (number >= FirstNumber && number <= LastNumber) ? number : 0;
}
