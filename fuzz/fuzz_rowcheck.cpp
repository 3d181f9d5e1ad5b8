// The phone book's row check and its exchange with the sixteen mirror boxes,
// on fuzzed edits: rows typed into the grid, boxes typed into, rows added,
// removed and sorted, rows from the SIM, searches. The check and the boxes
// call each other; beside the sanitizers (and a stack that does not run
// away) it checks after every edit that
//   - every mirror box holds a clean number: its rule changes nothing;
//   - the selected row is one the grid shows.
//
// The input is a list of edits, each a byte naming it (Edit) and its
// arguments: row numbers and box numbers as one byte, texts as a length
// byte and the text (Latin-1).
#include "CommandGrammar.h"
#include "FuzzSupport.h"
#include "support/MemoryPhoneBookUi.h"

#include "app/StartOptions.h"
#include "engine/GateModel.h"
#include "phonebook/PhoneBookEditor.h"
#include "phonebook/PhoneBookModel.h"
#include "phonebook/ReservedNames.h"
#include "phonebook/TextFilters.h"

namespace {

enum Edit : unsigned char {
    SetLine,
    SetName,
    SetNumber,
    TypeIntoBox,
    SelectRow,
    InsertLine,
    DeleteLine,
    AppendBlankRow,
    Sort,
    Verify,
    Find,
    FindNext,
    MirrorAll,
    RowFromSim,
    SimReadBegins,
    SimReadEnds,
    ClearList,
    EditCount
};


class Input
{
public:
    Input(const uint8_t *data, size_t size) : m_bytes(FuzzSupport::input(data, size)) {}
    bool atEnd() const { return m_at >= m_bytes.size(); }
    int byte() { return atEnd() ? 0 : static_cast<unsigned char>(m_bytes.at(m_at++)); }
    QString text()
    {
        const QByteArray part = m_bytes.mid(m_at, byte());
        m_at += part.size();
        return QString::fromLatin1(part);
    }

private:
    QByteArray m_bytes;
    qsizetype m_at = 0;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Input input(data, size);
    StartOptions options;
    options.maxLengthNumber = input.byte() % 20;
    GateModel gate;
    gate.simWildcard = input.byte() & 0x01 ? QLatin1Char('@') : QLatin1Char('*');
    PhoneBookModel model;
    MemoryMirrorBoxes boxes;
    QuietPhoneBookUi screen;
    PhoneBookEditor editor(model, boxes, screen);
    boxes.editor = &editor;
    editor.setOptions(&options);
    editor.setGateModel(&gate);

    QStringList edits;
    while (!input.atEnd()) {
        const int edit = input.byte() % EditCount;
        edits << QString::number(edit);
        switch (edit) {
        case SetLine: {
            const int row = input.byte();
            model.setLine(row, input.text());
            break;
        }
        case SetName: {
            const int row = input.byte();
            model.setName(row, input.text());
            break;
        }
        case SetNumber: {
            const int row = input.byte();
            model.setNumber(row, input.text());
            break;
        }
        case TypeIntoBox: {
            const int entry = input.byte() % ReservedNames::Count;
            boxes.setText(entry, input.text());
            break;
        }
        case SelectRow:
            editor.setSelectedRow(input.byte());
            break;
        case InsertLine:
            editor.insertLine();
            break;
        case DeleteLine:
            editor.deleteLine();
            break;
        case AppendBlankRow:
            editor.appendBlankRow();
            break;
        case Sort:
            editor.sort();
            break;
        case Verify:
            editor.verify();
            break;
        case Find:
            screen.name = input.text();
            screen.phone = input.text();
            editor.find();
            break;
        case FindNext:
            editor.findNext();
            break;
        case MirrorAll:
            editor.mirrorAllIntoBoxes();
            break;
        case RowFromSim: {
            const bool replace = input.byte() & 0x01;
            const QString name = input.text();
            const QString number = input.text();
            editor.addRow(name, number, replace);
            editor.mirrorSpecialEntry(name, number);
            break;
        }
        case SimReadBegins:
            editor.beginBatch();
            break;
        case SimReadEnds:
            editor.endBatch();
            break;
        default:
            editor.clear();
            break;
        }

        for (int entry = 0; entry < ReservedNames::Count; ++entry) {
            const QString box = boxes.text(entry);
            if (TextFilters::filterNumber(box, options.maxLengthNumber, gate.simWildcard) != box)
                FuzzSupport::finding("rowcheck", QStringLiteral("a mirror box holds a text its rule would change"),
                                     QStringLiteral("after the edits %1 the box of %2 holds \"%3\"")
                                         .arg(edits.join(QLatin1Char(',')), ReservedNames::key(entry),
                                              CommandGrammar::printable(box.toLatin1())));
        }
        if (editor.selectedRow() < 1 || editor.selectedRow() > model.shownRowCount())
            FuzzSupport::finding("rowcheck", QStringLiteral("a row the grid does not show is selected"),
                                 QStringLiteral("after the edits %1 row %2 of %3")
                                     .arg(edits.join(QLatin1Char(',')))
                                     .arg(editor.selectedRow())
                                     .arg(model.shownRowCount()));
    }
    return 0;
}
