#pragma once

#include <QString>
#include <array>

// The gate's settings as the SIM holds them: slot k mirrors the number field
// of the SIM entry "PARAMk" (slot 15 only travels in files).
class GateParamRecord
{
public:
    static constexpr int SlotCount = 15;

    // 1-based, as the PARAM entries are numbered.
    QString &slot(int k) { return m_slots.at(std::size_t(k - 1)); }
    const QString &slot(int k) const { return m_slots.at(std::size_t(k - 1)); }

private:
    std::array<QString, SlotCount> m_slots;
};
