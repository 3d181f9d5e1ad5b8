// The phone book file reader (.phb) on fuzzed files, through the phone
// book's own Load: the list, the row check and the sixteen mirror boxes,
// which clean their text and carry it back into the list. Beside the
// sanitizers it checks that
//   - every mirror box holds a clean number (its rule changes nothing),
//   - the list written to a file and read back is the same list, and
//     loading that file again changes nothing.
#include "CommandGrammar.h"
#include "FuzzSupport.h"
#include "support/MemoryPhoneBookUi.h"

#include "phonebook/PhoneBookEditor.h"
#include "phonebook/PhoneBookModel.h"
#include "phonebook/ReservedNames.h"
#include "phonebook/TextFilters.h"

namespace {

struct PhoneBook
{
    PhoneBookModel model;
    MemoryMirrorBoxes boxes;
    QuietPhoneBookUi screen;
    PhoneBookEditor editor{model, boxes, screen};

    PhoneBook() { boxes.editor = &editor; }

    void load(const QString &path)
    {
        const QString error = editor.loadFile([&path] { return path; });
        if (!error.isEmpty())
            FuzzSupport::broken(QStringLiteral("cannot load ") + error);
    }
    void save(const QString &path)
    {
        const QString error = editor.saveFile([&path] { return path; });
        if (!error.isEmpty())
            FuzzSupport::broken(QStringLiteral("cannot save ") + error);
    }
};

QString shown(const QStringList &lines)
{
    return CommandGrammar::printable(lines.join(QLatin1Char('|')).toLatin1());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString input = FuzzSupport::inputFile(FuzzSupport::input(data, size), QStringLiteral("input.phb"));
    const QString saved = FuzzSupport::inputFile({}, QStringLiteral("saved.phb"));

    PhoneBook first;
    first.load(input);
    for (int entry = 0; entry < ReservedNames::Count; ++entry) {
        const QString box = first.boxes.text(entry);
        if (TextFilters::filterNumber(box, 13) != box)
            FuzzSupport::finding("phbfile", QStringLiteral("a mirror box holds a text its rule would change"),
                                 QStringLiteral("the box of %1 holds \"%2\"")
                                     .arg(ReservedNames::key(entry), CommandGrammar::printable(box.toLatin1())));
    }
    first.save(saved);

    PhoneBook second;
    second.load(saved);
    if (second.model.lines() != first.model.lines())
        FuzzSupport::finding("phbfile", QStringLiteral("saved and loaded again, the list changes"),
                             QStringLiteral("from %1 to %2").arg(shown(first.model.lines()), shown(second.model.lines())));
    return 0;
}
