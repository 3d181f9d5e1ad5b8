#pragma once

#include "phonebook/PhoneBookView.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>

class MirrorBoxes;
class PhoneBookModel;
class PhoneBookUi;
struct GateModel;
struct LanguageTexts;
struct StartOptions;

// The rules of the phone book list: the row check that runs after every
// change of the list, the exchange between the special entries and their
// mirror boxes, the editing commands, the phone book files, and the list as
// the SIM transfer fills it.
//
// The check always works on the selected row (the grid's current row, kept
// here and shown by the grid). A change of many rows made by the program
// (a SIM read, a sort, a file load) is a batch: its row check messages are
// held back and the one that stands at its end is shown once.
class PhoneBookEditor : public QObject, public PhoneBookView
{
    Q_OBJECT
public:
    // Blank rows of a fresh start-up phone book.
    static constexpr int StartupRows = 17;
    // Longest name the row check lets pass.
    static constexpr int MaxNameLength = 14;

    PhoneBookEditor(PhoneBookModel &model, MirrorBoxes &boxes, PhoneBookUi &ui, QObject *parent = nullptr);
    ~PhoneBookEditor() override;

    // `MaxLengthNumber`, `SimWildcard` and the message texts; built-in
    // defaults until set.
    void setOptions(const StartOptions *options);
    void setGateModel(const GateModel *gateModel);
    void setTexts(const LanguageTexts *texts);

    PhoneBookModel &model() { return m_model; }

    int selectedRow() const { return m_selectedRow; }
    // The user moved the grid's current row; this is no change of the list.
    void setSelectedRow(int row);
    // The last row check refused its row (`RowCheckFailed`).
    bool rowCheckFailed() const { return m_rowCheckFailed; }
    // The row of the last hit of Find or Find Next (`LastFoundRow`).
    int lastFoundRow() const { return m_lastFoundRow; }

    // The row check of the selected row; true when it passed. A passed
    // special entry sets its mirror box.
    bool checkSelectedRow();
    // A mirror box's text changed: filter it, then carry it into the list.
    void boxChanged(int entry);
    // Every special entry of the list into its box, in the table's order;
    // the first row of a key, whatever its letter case, counts.
    void mirrorAllIntoBoxes();

    // The editing commands.
    void verify();     // `Test`
    void insertLine(); // `InsLine`
    void deleteLine(); // `DelLine`
    void sort();       // `Sort`
    void find();       // `Find`
    void findNext();   // `FindNext`
    // A blank row below the last one, selected (moving down past the end).
    void appendBlankRow();

    // The phone book files. `choose` shows the file dialog and gives the
    // chosen path, or "" when cancelled. They return the error to show, or "".
    using FileChooser = std::function<QString()>;
    QString saveFile(const FileChooser &choose); // `SaveSIMPC`
    QString loadFile(const FileChooser &choose); // `LoadSIMPC`
    // Start-up: the list from `path`; when it cannot be read, 17 blank rows,
    // written to `path` as empty lines. Returns the system's reason when that
    // write fails, or "".
    QString seed(const QString &path);

    // PhoneBookView, for the SIM transfer.
    Row row(int r) const override;
    void clear() override;
    void addRow(const QString &name, const QString &number, bool replaceList) override;
    int rowCount() const override;
    void showRowCount(int rows) override;
    void mirrorSpecialEntry(const QString &name, const QString &number) override;
    void selectFirstRow() override;
    void beginBatch() override;
    void endBatch() override;

private:
    class Batch;

    // `PhoneBook1StringsChange`.
    void listChanged();
    void select(int row);
    // From row `first` on, the first row whose name holds `name`, or with no
    // name given whose number holds `phone`: selected, focused and noted as
    // the last hit.
    void selectMatch(int first, const QString &name, const QString &phone);
    void report(const QString &messageKey);
    void boxToList(int entry, const QString &text);
    // Row `row`, named `name`, sets its key's box to `number` when it is the
    // first row of that key and the number is something once filtered.
    void mirrorIntoBox(int row, const QString &name, const QString &number);
    int firstRowWithKey(const QString &key) const;
    QString filtered(const QString &text) const;

    PhoneBookModel &m_model;
    MirrorBoxes &m_boxes;
    PhoneBookUi &m_ui;
    const StartOptions *m_options;
    const GateModel *m_gateModel;
    const LanguageTexts *m_texts;

    int m_selectedRow = 1;
    bool m_rowCheckFailed = false;
    int m_lastFoundRow = 0;
    int m_checkDepth = 0;
    std::array<bool, 16> m_boxBusy{};
    std::array<bool, 16> m_boxAgain{};
    int m_batchDepth = 0;
    QString m_batchMessage;
};
