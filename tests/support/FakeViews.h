/*
 * Phone book and SMS views kept as string lists, with rows and slots indexed from 1.
 * FakePhoneBookView stores each row as a "name=number" line and counts batch and selection calls.
 * FakeSmsView holds SlotCount numbers and texts plus the listing lines.
 */
#pragma once

#include "phonebook/PhoneBookView.h"
#include "sms/SmsView.h"

#include <QStringList>

// The phone book list as lines "name=number", as the SIM transfer sees it.
class FakePhoneBookView : public PhoneBookView
{
public:
    Row row(int r) const override
    {
        // r is 1-based. A row past the end reads as an empty line, so it gives an empty name and
        // an empty number.
        const QString line = lines.value(r - 1);
        // The last '=' splits the line, so "A=B=123" gives name "A=B" and number "123". A line
        // without '=' is all number.
        const qsizetype eq = line.lastIndexOf(QLatin1Char('='));
        return eq < 0 ? Row{QString(), line} : Row{line.left(eq), line.mid(eq + 1)};
    }
    void clear() override { lines.clear(); }
    void addRow(const QString &name, const QString &number, bool replaceList) override
    {
        if (replaceList)
            lines.clear();
        lines << name + QLatin1Char('=') + number;
    }
    // An empty list still reports one row.
    int rowCount() const override { return qMax(1, int(lines.size())); }
    void showRowCount(int rows) override { shownCount = rows; }
    void mirrorSpecialEntry(const QString &name, const QString &number) override
    {
        mirrored << name + QLatin1Char('=') + number;
    }
    void selectFirstRow() override { ++firstRowSelections; }
    void beginBatch() override { ++batchesBegun; }
    void endBatch() override { ++batchesEnded; }

    QStringList lines;
    int shownCount = 0;
    QStringList mirrored; // every arriving row offered to the mirror boxes
    int firstRowSelections = 0;
    int batchesBegun = 0;
    int batchesEnded = 0;
};

// The six SMS slots and the listing memo, with the page's filters left out.
class FakeSmsView : public SmsView
{
public:
    FakeSmsView() : numbers(SlotCount), texts(SlotCount) {}

    // k runs from 1 to SlotCount. The getters return empty text outside that range, but the
    // setters need k inside it.
    QString slotNumber(int k) const override { return numbers.value(k - 1); }
    QString slotText(int k) const override { return texts.value(k - 1); }
    void setSlotNumber(int k, const QString &number) override { numbers[k - 1] = number; }
    void setSlotText(int k, const QString &text) override { texts[k - 1] = text; }
    void clearSlots() override
    {
        // Clearing restores SlotCount empty entries rather than an empty list, so the setters
        // still have places to write.
        numbers = QStringList(SlotCount);
        texts = QStringList(SlotCount);
    }
    void clearListing() override { listing.clear(); }
    void appendListing(const QString &line) override { listing << line; }

    QStringList numbers;
    QStringList texts;
    QStringList listing;
};
