#pragma once

#include "phonebook/MirrorBoxes.h"
#include "phonebook/PhoneBookEditor.h"
#include "phonebook/PhoneBookUi.h"

#include <QObject>
#include <array>
#include <memory>

namespace Ui {
class PhonePage;
}

class GateSession;
class MainWindow;
class PhoneBookTable;
class QLineEdit;

// The "PHONE book" page at work: the grid `PhoneBook1` over the phone book
// list, the sixteen mirror boxes, the editing buttons, the file buttons of
// the "PC" group and the SIM buttons of the "SIM" group. The list's rules
// are PhoneBookEditor's; this class shows them on the page's controls and
// hands the page's clicks and keys to them.
class PhoneBookPage : public QObject, private PhoneBookUi, private MirrorBoxes
{
    Q_OBJECT
public:
    static inline const QString FileFilter = QStringLiteral("PhoneBook files (*.phb)");

    PhoneBookPage(MainWindow &window, Ui::PhonePage &ui);
    ~PhoneBookPage() override;

    PhoneBookEditor &editor() { return *m_editor; }
    PhoneBookTable &table() { return *m_table; }

    // The SIM buttons run the engine's phone book transfer; the filters
    // follow the gate model's SIM wildcard.
    void attachEngine(GateSession &engine);

    // Start-up: fills the list from `path` (see PhoneBookEditor::seed).
    QString seed(const QString &path) { return m_editor->seed(path); }

    // The button handlers.
    void loadFileClick(); // `LoadSIMPC`
    void saveFileClick(); // `SaveSIMPC`
    void loadSimClick();  // `LoadPHONE`
    void saveSimClick();  // `SavePhone`

private:
    // PhoneBookUi
    void showMessage(const QString &text) override;
    void setRefusedColour(bool refused) override;
    void selectRow(int row) override;
    void focusGrid() override;
    void showRowCount(int rows) override;
    void showProgress(int maximum) override;
    void hideProgress() override;
    QString findName() const override;
    void setFindName(const QString &text) override;
    QString findPhone() const override;
    // MirrorBoxes
    QString text(int entry) const override;
    void setText(int entry, const QString &text) override;

    MainWindow &m_window;
    Ui::PhonePage &m_ui;
    PhoneBookTable *m_table;
    std::array<QLineEdit *, 16> m_boxes{};
    std::unique_ptr<PhoneBookEditor> m_editor;
    GateSession *m_engine = nullptr;
};
